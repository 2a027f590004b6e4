// The finder's first pass and the look-up of one word.
#include <cstring>

#include "finder/finder.h"

namespace gorvan {

// ---- Not built yet: the look-up itself ---------------------------------------
// Until it is built the first pass leaves every word as it is.

short CFinder::FindWords(short, QUE_PAIR*) { return 1; }

in_word* CFinder::FindWord(short, in_word* word, in_word** last) {
    if (last) *last = word;
    return word ? next_word(word) : nullptr;
}

char* CFinder::GetSource(char*, char** , short) { return nullptr; }

char* CFinder::PrefAnalys(char*, in_word*) { return nullptr; }

void CFinder::XLiterate(char*, char*, char*) {}

void CFinder::DefUnknownWord(in_word*) {}

char* CFinder::GetGram(char* data, in_word*, short, short) { return data; }

}  // namespace gorvan
