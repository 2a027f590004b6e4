// The word-form rule lists of the generator. Each table is generated at
// build time from its data file in generator/data/ (the dictionary
// builder's model of the generator reads the same files) and ends with a
// record whose first text is null.
#pragma once

#include <cstdint>

namespace gorvan {

// An ending rule: a text that ends with `ending` loses `cut` letters and
// gets `append`; a null `append` matches and changes nothing.
struct ending_rule {
    const char* ending;
    std::uint8_t cut;
    const char* append;
};

// A verb whose present tense changes its stem: it loses `cut` letters and
// gets the ending of the person; a null ending is the regular form.
struct strong_verb {
    const char* verb;
    std::uint8_t cut;
    const char* third;
    const char* second;
    const char* first;
};

// A verb prefix: 's' separable (a participle takes "ge" after it), 'i'
// inseparable, 'b' both (taken as inseparable).
struct verb_prefix {
    const char* prefix;
    char kind;
};
inline constexpr char kSeparablePrefix = 's';

// An ending rule of adjectives (class "A") and of the nine context classes
// of adjectives and determiners; the fields are read as the data file
// (generator/data/adjective_rules.txt) describes them.
struct adjective_rule {
    std::uint8_t cls;
    const char* flags;      // "+n" parser flag n set, "-n" not set; null: none
    const char* next;       // the next record: number, ":", genders; "|" alternatives
    const char* endings;    // "X=Y;...": a text ending with X ends with Y instead
    const char* test;       // "set" or "set-en"; null: none
    const char* in_set;     // appended when the test holds
    const char* otherwise;  // appended when the last letter is no final letter
};

// The person endings of a finite form on its stem: `tense` "past" (the
// stem of the past or of a subjunctive, "lebte", "nahm", "k\x94nne") or
// "present" (a weak verb's stem); the row applies to a stem whose last
// letter is one of `letters` ("*": any); the endings of the first, second
// and third person singular, then plural, null where none is added.
struct finite_ending {
    const char* tense;
    const char* letters;
    const char* ending[6];
};

// A stem that is the past of one verb and the present of another, which
// leads.
struct shared_stem {
    const char* stem;
    const char* past_of;
    const char* present_of;
};

// A verb of the strong list whose present is weak as well.
struct weak_present {
    const char* verb;
};

// The six forms of an auxiliary's or a modal's tense: the first, second
// and third person singular, then plural.
struct auxiliary_row {
    const char* form[6];
};

extern const adjective_rule adjective_rules[];
extern const auxiliary_row auxiliary_forms[];
extern const finite_ending finite_endings[];
extern const shared_stem shared_stems[];
extern const strong_verb strong_verbs[];
extern const verb_prefix verb_prefixes[];
extern const weak_present weak_presents[];
extern const ending_rule noun_feminine[];
extern const ending_rule noun_masculine[];
extern const ending_rule noun_neuter[];

}  // namespace gorvan
