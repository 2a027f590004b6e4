// Correction rules as data: each rule is a record of parser/data/
// corrections_*.txt (README, "Correction rules") with its pattern, the pass
// it runs in, its conditions, its action and its own examples; the build
// generates them into correction_rules. This engine knows no German of its
// own: it runs a rule's conditions and its action, each a name of the small
// vocabulary below, written once in C++, whose arguments are words of the
// match, cases and the word lists of data/grammar.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/german.h"
#include "kernel/word.h"
#include "parser/rules.h"

namespace gorvan {

class CDeEnParser;
struct RuleStep;

namespace ops {
struct Match;
}

// The words of a match a condition or an action names: the first and the
// last matched, the one before the last, the one after the first; the
// target, the word the action changes, and the word before it.
enum class Role : std::uint8_t { first, last, before_last, second, target, before };

// The conditions ("when", "unless"); parser/corrections.cpp lists each with
// what it tests.
enum class Predicate : std::uint8_t {
    marked,
    governs_dative,
    was_auxiliary,
    perfect_takes_haben,
    perfect_takes_sein,
    phrase_before_participle,
    in_prepositional_phrase,
    contraction_fits,
    det_changed_before,
    det_read_otherwise,
    noun_typed_small,
    not_its_determiner,
    target_in,
    capital_between,
    noun_not_head,
    slash_alternatives,
    noun_in_capitals,
    pronoun_after_verb,
    after_determiner,
    beside_personal_pronoun,
    relative_after_preposition,
    typed_case_stands,
    das_before_plural_in_clause,
    nominalised_infinitive,
    pronoun_before_phrase_noun,
    pronoun_after_comma,
    noun_inside_attribute,
    noun_before_foreign_word,
    noun_before_foreign_term,
    object_of,
    dative_object_of,
    before_accusative_object,
    typed_det_fits,
    verbs_settle_two_way_case,
    phrase_ends_clause,
    subject_before,
    det_fits_only,
    det_fits_singular,
    adjective_of_other_phrase,
    after_numeral,
    noun_in,
    noun_typed_singular,
    genitive_place,
    noun_ends_in,
    compound_front,
    noun_without_gender,
    noun_weak,
    noun_typed_as_headword,
    personal_subject,
    finite_verb,
    opens_no_clause,
    verb_before_infinitive,
    verb_inside_clause,
    dative_ihr,
    subject_before_joiner,
    shortened_form,
    subjunctive_after_er,
    object_pronoun,
    pronoun_of_no_person,
    // Those of a noun's capital, tested by the generator's capitals stage
    // (generator/capitals.cpp lists them).
    noun_reading,
    only_noun_readings,
    part_of_word,
    short_word,
    before_its_noun,
    adjective_ending_stands,
    article_cannot_stand,
    after_its_article,
    after_number,
    plural_form,
    plural_number_before,
    infinitive_reading,
    before_capital_or_adjective,
    article_in,
    small_form_is_word,
    beside_pronoun,
    infinitive_after,
    before_code_sign,
    adjective_reading,
    ends_in,
    noun_follows,
    joined_to_code_name,
    small_compound,
    quantifier_before_determiner,
    participle_read,
    person_settled,
    verb_after,
    joined_after,
    word_in,
    subjunctive_before_er,
    condition_before_er,
    imperative_before_du,
    first_in_sentence,
    opens_subordinate,
    after_relative_of_der,
    after_clause_comparison,
    clause_goes_on,
    clause_breaks_between,
    target_next,
    form_in_en,
    holds_article,
    formal_address,
    front_holds_no_subject,
    subject_may_stand_after,
    third_singular_form,
    imperative_first,
    opener_before_verb,
};

// The actions ("do").
enum class Action : std::uint8_t {
    det_agrees,
    det_agrees_as_object,
    det_follows_its_noun,
    det_takes_case,
    noun_takes_case,
    noun_takes_plural,
    auxiliary_becomes,
    phrase_takes_case,
    verb_takes_subject_person,
    verb_takes_form_person,
    noun_takes_capital,
    verb_takes_following_subject,
    opening_phrase_settles_verb,
    clause_end_verb_takes_person,
    adjectives_decline_after_article,
    verb_takes_formal_person,
    following_phrase_settles_verb,
};

// An argument of a condition or action: a word of the match (Role), cases
// (the bits nominative 1, genitive 2, dative 4, accusative 8) or a word
// list (Lists).
enum class CorrectionArg : std::uint8_t { none, role, cases, list };
struct correction_arg {
    CorrectionArg kind;
    std::uint16_t value;
};

struct correction_condition {
    Predicate what;
    correction_arg args[3];
    std::uint8_t count;
    const char* text;  // as the record writes it
};

struct correction_action {
    Action what;
    correction_arg args[3];
    std::uint8_t count;
};

// A rule's example: wrong (the text, and what the program makes of it),
// keep (a text that comes back as it is), miss (as wrong, not managed yet).
enum class ExampleKind : std::uint8_t { wrong, keep, miss };
struct correction_example {
    ExampleKind kind;
    const char* text;
    const char* wanted;
};

// A form a determiner rule knows (the record's form lines): the typed
// determiner `word` (ASCII case ignored) before a noun with one of the
// `gender` bits (0x1 masculine, 0x2 feminine, 0x4 neuter, 0x8 the second
// masculine code; 0: any) in the `number` (0, 1; -1 any), where `cond`
// holds on its case marks, becomes `text`.
struct correction_form {
    const char* word;
    std::uint32_t gender;
    std::int8_t number;
    agree_cond cond;
    const char* text;
};

struct correction_rule {
    const char* name;
    const char* does;
    const char* pass;
    const char* model;
    const correction_condition* when;
    std::uint8_t when_count;
    const correction_condition* unless;
    std::uint8_t unless_count;
    correction_action action;
    const correction_form* forms;
    std::uint8_t form_count;
    const correction_example* examples;
    std::uint8_t example_count;
    // The record's "else": the action done where its conditions keep the
    // first from acting.
    bool has_otherwise;
    correction_action otherwise;
};

// The rules of every file, ended by a record whose name is null; and the
// rules of the passes that try their rules at each word, in order, each
// list ended by a null.
extern const correction_rule correction_rules[];
extern const correction_rule* const corrections_capitals[];
extern const correction_rule* const corrections_settle[];
extern const correction_rule* const corrections_decline[];

namespace corrections {

// The rule of the name; null when there is none.
const correction_rule* find(const char* name);

// Runs the rule on a match of its pass's table: its conditions, then its
// action. True: the match is handled (the table's default step does not
// apply).
bool run(const correction_rule& rule, const ops::Match& m);

// Runs the rules of a pass that tries its rules at each word in turn.
void run_sweep(const correction_rule* const* rules, CDeEnParser& p);

// What a trace reports: a rule changed a word (its text, or its person,
// number or case marks: before and after say how), or a condition kept the
// word the rule would have changed as it was typed.
struct TraceEvent {
    const correction_rule* rule;
    bool changed;
    std::string word;
    std::string before, after;
    std::string condition;  // the unless that held (kept)
};
using TraceSink = void (*)(const TraceEvent& event, void* context);

// A developer's trace (gorvan-trace): every event goes to the sink; null
// switches it off.
void set_trace(TraceSink sink, void* context);

// Whether a trace is on, and an event of a stage that runs its rules
// itself (the capitals) to it.
bool tracing();
void report(const TraceEvent& event);

// One line per condition and action: its name, its arguments and what it
// does.
std::string vocabulary();

// The first fault of the rules' records against the vocabulary (an
// argument of the wrong kind, a missing one); empty when there is none.
// The rules of the capitals pass are the generator's to check.
std::string check_rules();

}  // namespace corrections
}  // namespace gorvan
