// The German word lists that the stages share, each written once in
// data/grammar/ and generated into the program: a test of a word against a
// list names the list (Lists::subject_pronouns), and a correction rule
// names it by its name ("subject-pronouns").
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/german_names.h"

namespace gorvan {

// One named list as generated: its name, its words (null-ended) and their
// number.
struct named_word_list {
    const char* name;
    const char* const* words;
    std::size_t size;
};

namespace german {

// The list's words, null-ended, in the order of the data file.
const char* const* words(Lists list);
std::size_t size(Lists list);
const char* name(Lists list);

// The list of the name; false when there is none.
bool find_list(const char* name, Lists* list);

// Whether the text (len bytes) is one of the list's words, ASCII letters
// compared without their case.
bool listed(Lists list, const char* text, std::size_t len);
bool listed(Lists list, const char* text);

// The place of the text in the list (compared as by listed), -1 when it is
// none of its words.
int place_in(Lists list, const char* text);

}  // namespace german
}  // namespace gorvan
