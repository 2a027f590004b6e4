// The parser's constant rule tables. Each table is generated at build time
// from its data file in parser/data/ and ends with a record whose model (or
// word) is null.
#pragma once

#include <cstdint>

namespace gorvan {

struct correction_rule;

// A pattern rule: the model, the replacement applied on a match (null: none)
// and the number of the pass operation that handles the match (0: apply the
// replacement). Operation numbers are per table. The label is the rule's
// number in its data file, which tests name it by (0 for a correction rule
// placed after or before another); a correction rule of the table's pass
// (parser/corrections.h) handles the match instead where one is given.
struct parse_rule {
    const char* model;
    const char* replacement;
    std::uint8_t op;
    std::uint16_t label = 0;
    const correction_rule* correction = nullptr;
};

// A rule whose match means what its type says to the caller.
struct typed_rule {
    const char* model;
    std::int16_t type;
};

// Further condition of a determiner rule's form line (parser/corrections.h),
// tested on the determiner's case marks.
enum class agree_cond : std::uint8_t {
    none,
    no_other_marks,      // neither the accusative nor the dative mark nor case mark 3
    no_dative_no_case3,  // neither the dative mark nor case mark 3
    accusative_mark,     // the accusative mark is set
};

// The prepositions chosen from a noun's "&" grammar: the noun's first case
// mark picks the row, which gives the noun's mark letter and the
// preposition's case set; the noun's &-number (1 to 7) picks the text. A
// null text empties the preposition's translation.
struct preposition_row {
    std::uint32_t case_mark;
    std::uint8_t mark_letter;
    std::uint8_t case_set;
    const char* text[7];
};

extern const parse_rule wordclass_rules[];
extern const parse_rule wordclass_rules2[];
extern const parse_rule wordclass_group_rules[];
extern const parse_rule phrase_rules[];
extern const parse_rule question_rules[];
extern const parse_rule phrase_group_rules[];
extern const parse_rule phrase_rules2[];
extern const parse_rule final_rules[];
extern const parse_rule final_group_rules[];
extern const typed_rule aftergen_rules[];
extern const typed_rule bullet_rules[];
extern const preposition_row preposition_choice_rows[];
extern const preposition_row german_preposition_rows[];

// Number of records before the end record.
int rule_count(const parse_rule* table);
// The index of the rule numbered `label` in its data file; -1 when the
// table has none.
int rule_index(const parse_rule* table, int label);
int rule_count(const typed_rule* table);
int rule_count(const preposition_row* table);

}  // namespace gorvan
