// A word record of the finder shown on one line: its source, class,
// headword, translation and grammar (the realdict sentence tests and the
// realdict_words tool).
#pragma once

#include <cstdio>
#include <string>

#include "finder/finder_fixture.h"

namespace gorvan::testing {

inline std::string show(const in_word* w) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "src=%s cls=%c head=%s tran=%s g=%d n=%d p=%d vf=%d c=%d prefix=%s link=%c state=%d",
                  w->src, w->cls ? w->cls : '0', headword(w).c_str(), cur(w).c_str(), w->gender, w->number,
                  w->person, w->verb_form, w->cases, w->prefix, w->link ? w->link : '0', w->state);
    return buf;
}

}  // namespace gorvan::testing
