// The word-form frame: the final German form of a translated word.
#include <cstring>

#include "generator/gener.h"

namespace gorvan {

// So far only the stored forms behind a digit are cut off: the word keeps
// the text its meaning chose.
void CEnGener::GenerForm(in_word* w) {
    if (!w->cur) return;
    w->cur[std::strcspn(w->cur, "0123456789")] = 0;
}

}  // namespace gorvan
