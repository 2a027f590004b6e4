// What the operation files of the word-class pass share: the case marks
// on determiners and the agreement operations.
#pragma once

#include <cstdint>

#include "parser/corrections.h"
#include "parser/operation_table.h"
#include "parser/ops.h"

namespace gorvan {

enum class MarkCase : std::uint8_t { nominative, accusative, dative };

// The cases as bits of a determiner form's readings.
inline constexpr unsigned kCaseNomBit = 1u << 0;
inline constexpr unsigned kCaseGenBit = 1u << 1;
inline constexpr unsigned kCaseDatBit = 1u << 2;
inline constexpr unsigned kCaseAccBit = 1u << 3;
inline constexpr unsigned kAnyCase = 0xFu;

// The noun's gender bits as the agreement rows test them: 0x1 masculine,
// 0x2 feminine, 0x4 neuter, 0x8 the second masculine code. The dictionaries
// also write "h" (0x8) as a plural code on nouns of any gender, so 0x8
// counts only for a noun that names none of the other three.
std::uint32_t noun_gender(const in_word* noun);

// Whether the typed determiner can stand before the noun in one of the
// cases (bits above): 1 yes, 0 no, -1 when the word is no determiner form
// the parser knows. A noun without gender bits may have any gender.
int determiner_fits(const in_word* determiner, const in_word* noun, unsigned cases);
// The same with the noun's number given: 0 singular, 1 plural, 2 either.
int determiner_fits_as(const in_word* determiner, const in_word* noun, unsigned cases, int number);

// Whether the typed noun ends as a German plural can ("Fehler", "Skripte",
// "Links"; not "Mann").
bool noun_may_be_plural(const in_word* noun);

// Whether the typed determiner fits the noun in some case but in none of
// `cases`: its form says the phrase stands in another case.
bool form_excludes(const in_word* determiner, const in_word* noun, unsigned cases);

// The noun of the phrase that the entry k opens: the first noun after it
// within a few entries, null when there is none.
in_word* noun_after(const ops::Match& m, int k);

// Sets the case mark on the word. The mark tells the agreement operations
// and the word forms in which case the phrase stands, so it is set only
// where the typed determiner (the word, or the determiner before an
// adjective) can stand in that case; a dative mark after a preposition
// only where the preposition governs the dative alone.
void mark_case(const ops::Match& m, in_word* word, const in_word* noun, MarkCase c,
               const in_word* preposition = nullptr);

// Whether the preposition governs the dative and not the accusative.
bool governs_dative(const in_word* preposition);

// The class that the first "A" or "N" of the word's current translation
// names; 0 when it has neither.
std::uint8_t a_or_n_reading(const in_word* w);

// The agreement operations of the first table (parser/wordclass_agreement_ops.cpp).
namespace agreement {
void adjective_in_n_makes_noun_plural(const ops::Match& m);
void verb_form_from_past_ending(const ops::Match& m);
void decade_is_number(const ops::Match& m);
void acronym_in_capitals(const ops::Match& m);
void die_before_plural_verb(const ops::Match& m);
void noun_after_possessive_phrase_marked(const ops::Match& m);
}  // namespace agreement

// An operation of the word-class tables, and a table of them by number.
using WordClassOp = void (*)(const ops::Match&);
using WordClassOperations = OperationTable<WordClassOp>;

// Runs the correction rule or the operation that the matched rule names.
// False, with nothing done, when the table has no function of that number
// or the match's first or last entry is missing: the loop then takes the
// default step.
inline bool run_operation(const WordClassOperations& table, const ops::Match& m) {
    if (m.st.rule->correction) return corrections::run(*m.st.rule->correction, m);
    const WordClassOp op = table[m.st.rule->op];
    if (!op || !m.S() || !m.E()) return false;
    op(m);
    return true;
}

}  // namespace gorvan
