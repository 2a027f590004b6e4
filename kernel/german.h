// The German word lists and paradigms that the stages share, each written
// once in data/grammar/ and generated into the program: a test of a word
// against a list names the list (Lists::subject_pronouns), and a
// correction rule names it by its name ("subject-pronouns"); every form of
// a determiner (and of the words that decline like one) carries the
// genders, numbers and cases it stands in.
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

// How an adjective after a paradigm's forms declines: weak after every
// form, strong after every form, or mixed: strong after the forms without
// an ending ("ein", "unser"), weak after the others.
enum class Declension : std::uint8_t { weak, mixed, strong };

struct determiner_paradigm {
    const char* name;
    Declension adjectives;
    const char* what;
};

// One form of a determiner or of a contracted preposition, with the
// genders and cases it can stand for: bit 4 * g + c, g 0 masculine, 1
// feminine, 2 neuter, 3 plural; c 0 nominative, 1 genitive, 2 dative, 3
// accusative. A contraction's form has no paradigm (Paradigm::none); a
// variant is a spelling read but never written ("unsre").
struct determiner_form {
    const char* word;
    std::uint16_t readings;
    Paradigm paradigm;
    bool variant;
};

// A preposition that holds its article ("im": "in", "dem").
struct contraction_row {
    const char* contraction;
    const char* preposition;
    const char* article;
};

// A row of the adjective endings: the declension ("strong", "weak"), the
// case ("nominative" ...) and the endings in the masculine, feminine,
// neuter and plural.
struct adjective_ending_row {
    const char* declension;
    const char* grammatical_case;
    const char* masculine;
    const char* feminine;
    const char* neuter;
    const char* plural;
};

// The forms, paradigms and contractions of data/grammar, each table ended
// by a record whose first field is null. The forms of a paradigm stand in
// the order of the data file; the contractions' forms follow all others.
extern const determiner_form determiner_forms[];
extern const determiner_paradigm determiner_paradigms[];
extern const contraction_row contractions[];
extern const adjective_ending_row adjective_endings[];

namespace german {

// The gender columns and cases of a form's readings.
enum Column : int { kMasculine = 0, kFeminine = 1, kNeuter = 2, kPlural = 3 };
enum Case : int { kNominative = 0, kGenitive = 1, kDative = 2, kAccusative = 3 };
constexpr std::uint16_t reading_bit(int column, int c) {
    return static_cast<std::uint16_t>(1u << (4 * column + c));
}

// The form of the typed text (len bytes, ASCII letters compared without
// their case), a contraction's included; null for any other word.
const determiner_form* find_determiner(const char* text, std::size_t len);
const determiner_form* find_determiner(const char* text);

// The paradigm's record; null for Paradigm::none.
const determiner_paradigm* paradigm(Paradigm p);

// The standard form of the paradigm in the column and case, the first of
// the data file's order; null where the paradigm has none ("ein" in the
// plural).
const char* form_of(Paradigm p, int column, int c);

// Whether an adjective after the form, standing in the column and case,
// declines strong.
bool strong_after(const determiner_form& f, int column, int c);

// The ending of an attributive adjective, strong or weak, in the column
// and case (data/grammar/adjective_endings.txt).
const char* adjective_ending(bool strong, int column, int c);

// The contraction's row for the text (ASCII letters compared without
// their case); null for any other word.
const contraction_row* find_contraction(const char* text);

// The case a contraction holds its article in, as its form's readings
// say: kDative ("im", "zur") or kAccusative ("ins"); -1 for any other
// word.
int held_case(const char* text);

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
