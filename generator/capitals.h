// A noun's capital: which words of the sentence are written with it,
// decided once the generator has chosen every word's readings, where a
// word's neighbours and the readings its entry gives are known. The output
// writer reads the mark and the capitals typed; it decides nothing itself.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/que.h"
#include "kernel/word.h"

namespace gorvan {

// Generator flag of a word record (beside those of gener.h and
// form_text.h): the word is a noun and takes its capital.
inline constexpr std::uint8_t kGenNounCapital = 0x10;

// The number of capitals of a text (code page 850; "\xE1" is none).
int capital_count(const char* text);

// The capitals typed in a word itself (the tokenizer's count, less that of
// a part the finder split off after it).
int own_capitals(const in_word* w);

// Whether the first letter of a word's source was typed as a capital.
bool typed_first_capital(const in_word* w);

// A word joined by a hyphen or a slash to the word before or after it
// ("Bild-der-Frau"): it carries the capitals count of the whole.
bool hyphen_joined(const in_word* prev, const in_word* w);

// Marks every word of the sentence that takes a noun's capital: the rules
// of the capitals pass (parser/data/corrections_capitals.txt), tried in
// their order at each word; the first that holds gives it.
void mark_noun_capitals(QUE_PAIR* words);

// The conditions, places and action the capitals rules may name, one line
// each.
std::string capital_vocabulary();

// The first fault of a capitals rule's record against that vocabulary;
// empty when there is none.
std::string check_capital_rules();

inline bool takes_noun_capital(const in_word* w) { return (w->gen_flags & kGenNounCapital) != 0; }

}  // namespace gorvan
