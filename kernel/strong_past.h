// Strong pasts whose stem ends in "t" ("hielt", "tat", "trat"): the first
// and third person singular, though their letters end as a second plural
// does ("nahmt"), and stems that take "-est", "-et" and "-en" whole.
#pragma once

#include <cstring>
#include <initializer_list>

#include "kernel/chars.h"

namespace gorvan {

inline bool ends_as_strong_t_past(const char* text, std::size_t n) {
    for (const char* stem : {"tat", "bat", "trat", "bot", "riet", "hielt", "galt", "schalt", "focht",
                             "flocht", "ritt", "litt", "glitt", "schnitt", "sott"}) {
        const std::size_t k = std::strlen(stem);
        if (n >= k && ascii_iequal(text + n - k, k, stem, k)) return true;
    }
    return false;
}

}  // namespace gorvan
