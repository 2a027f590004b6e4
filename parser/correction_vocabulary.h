// The vocabulary of the correction rules, as the engine
// (parser/corrections.cpp) calls it: each condition tests a site (the
// match and the word the rule's action changes), each action finds that
// word and changes it. Written once each, beside the code of its kind
// (the determiners' in parser/wordclass_agreement_ops.cpp).
#pragma once

#include "parser/corrections.h"
#include "parser/ops.h"

namespace gorvan::correction_vocabulary {

// Where a rule acts: its match, the entry of the word its action changes
// (the target), and the rule.
struct Site {
    const ops::Match& m;
    int target;
    const correction_rule* rule;

    // The entry a role names; -1 outside the array.
    int at(Role r) const;
    in_word* word(Role r) const { return m.at(at(r)); }
    in_word* target_word() const { return m.at(target); }
};

// The entry of a word argument at the site, the target and the word
// before it included; -1 where the argument is no word.
int role_entry(const Site& s, const correction_arg& a);
// The same where no target is found yet (an action finding its target):
// the target and the word before it are -1 there.
int role_entry(const ops::Match& m, const correction_arg& a);
// The cases of an argument (0 where it is none).
inline unsigned cases_of(const correction_arg& a) { return a.kind == CorrectionArg::cases ? a.value : 0u; }
inline Lists list_of(const correction_arg& a) { return static_cast<Lists>(a.value); }

using Test = bool (*)(const Site& s, const correction_arg* args);
using Target = int (*)(const ops::Match& m, const correction_arg* args);
using Act = void (*)(const Site& s, const correction_arg* args);

// The word the first argument names.
int word_target(const ops::Match& m, const correction_arg* args);

// Conditions of the determiners and the auxiliaries.
bool marked(const Site& s, const correction_arg* args);
bool governs_dative(const Site& s, const correction_arg* args);
bool was_auxiliary(const Site& s, const correction_arg* args);
bool perfect_takes_haben(const Site& s, const correction_arg* args);
bool perfect_takes_sein(const Site& s, const correction_arg* args);
bool phrase_before_participle(const Site& s, const correction_arg* args);
bool in_prepositional_phrase(const Site& s, const correction_arg* args);
bool contraction_fits(const Site& s, const correction_arg* args);
bool det_changed_before(const Site& s, const correction_arg* args);
bool det_read_otherwise(const Site& s, const correction_arg* args);
bool noun_typed_small(const Site& s, const correction_arg* args);
bool not_its_determiner(const Site& s, const correction_arg* args);
bool target_in(const Site& s, const correction_arg* args);
bool capital_between(const Site& s, const correction_arg* args);
bool noun_not_head(const Site& s, const correction_arg* args);
bool slash_alternatives(const Site& s, const correction_arg* args);
bool noun_in_capitals(const Site& s, const correction_arg* args);
bool pronoun_after_verb(const Site& s, const correction_arg* args);
bool after_determiner(const Site& s, const correction_arg* args);
bool beside_personal_pronoun(const Site& s, const correction_arg* args);
bool relative_after_preposition(const Site& s, const correction_arg* args);
bool typed_case_stands(const Site& s, const correction_arg* args);
bool das_before_plural_in_clause(const Site& s, const correction_arg* args);
bool nominalised_infinitive(const Site& s, const correction_arg* args);
bool pronoun_before_phrase_noun(const Site& s, const correction_arg* args);
bool pronoun_after_comma(const Site& s, const correction_arg* args);
bool noun_inside_attribute(const Site& s, const correction_arg* args);
bool noun_before_foreign_word(const Site& s, const correction_arg* args);
bool noun_before_foreign_term(const Site& s, const correction_arg* args);
bool object_of(const Site& s, const correction_arg* args);
bool dative_object_of(const Site& s, const correction_arg* args);
bool before_accusative_object(const Site& s, const correction_arg* args);
bool typed_det_fits(const Site& s, const correction_arg* args);
bool verbs_settle_two_way_case(const Site& s, const correction_arg* args);
bool phrase_ends_clause(const Site& s, const correction_arg* args);
bool subject_before(const Site& s, const correction_arg* args);
bool det_fits_only(const Site& s, const correction_arg* args);
bool det_fits_singular(const Site& s, const correction_arg* args);
bool adjective_of_other_phrase(const Site& s, const correction_arg* args);
bool after_numeral(const Site& s, const correction_arg* args);
bool noun_in(const Site& s, const correction_arg* args);
bool noun_typed_singular(const Site& s, const correction_arg* args);
bool genitive_place(const Site& s, const correction_arg* args);
bool noun_ends_in(const Site& s, const correction_arg* args);
bool compound_front(const Site& s, const correction_arg* args);
bool noun_without_gender(const Site& s, const correction_arg* args);
bool noun_weak(const Site& s, const correction_arg* args);
bool noun_typed_as_headword(const Site& s, const correction_arg* args);
// For the trace: the determiner fits its noun in no case.
bool det_fits_no_case(const Site& s, const correction_arg* args);

// Actions of the determiners and the auxiliaries.
int det_agrees_target(const ops::Match& m, const correction_arg* args);
void det_agrees(const Site& s, const correction_arg* args);
void det_agrees_as_object(const Site& s, const correction_arg* args);
int det_follows_its_noun_target(const ops::Match& m, const correction_arg* args);
void det_follows_its_noun(const Site& s, const correction_arg* args);
void det_takes_case(const Site& s, const correction_arg* args);
void noun_takes_case(const Site& s, const correction_arg* args);
void noun_takes_plural(const Site& s, const correction_arg* args);
void auxiliary_becomes(const Site& s, const correction_arg* args);
void phrase_takes_case(const Site& s, const correction_arg* args);
// For the trace: the determiner does not fit its noun in the case.
bool det_fits_not_case(const Site& s, const correction_arg* args);

// Conditions of the verbs' persons (parser/verb_agreement.cpp): the
// subject is the match's first word, its verb the last.
bool personal_subject(const Site& s, const correction_arg* args);
bool verb_may_be_finite(const Site& s, const correction_arg* args);
bool opens_no_clause(const Site& s, const correction_arg* args);
bool verb_before_infinitive(const Site& s, const correction_arg* args);
bool verb_inside_clause(const Site& s, const correction_arg* args);
bool dative_ihr(const Site& s, const correction_arg* args);
bool subject_before_joiner(const Site& s, const correction_arg* args);
bool shortened_form(const Site& s, const correction_arg* args);
bool subjunctive_after_er(const Site& s, const correction_arg* args);
bool object_pronoun(const Site& s, const correction_arg* args);
bool pronoun_of_no_person(const Site& s, const correction_arg* args);
// For the trace: the verb's typed form does not stand with its subject's
// person.
bool verb_disagrees(const Site& s, const correction_arg* args);

// Conditions of the verb before its subject pronoun (the match's first
// and last words).
bool participle_read(const Site& s, const correction_arg* args);
bool person_settled(const Site& s, const correction_arg* args);
bool verb_after(const Site& s, const correction_arg* args);
bool joined_after(const Site& s, const correction_arg* args);
bool word_in(const Site& s, const correction_arg* args);
bool subjunctive_before_er(const Site& s, const correction_arg* args);
bool condition_before_er(const Site& s, const correction_arg* args);
bool imperative_before_du(const Site& s, const correction_arg* args);
bool first_in_sentence(const Site& s, const correction_arg* args);
// Conditions of the subordinate clauses a subject pronoun opens.
bool opens_subordinate(const Site& s, const correction_arg* args);
bool after_relative_of_der(const Site& s, const correction_arg* args);
bool after_clause_comparison(const Site& s, const correction_arg* args);
bool clause_goes_on(const Site& s, const correction_arg* args);
bool clause_breaks_between(const Site& s, const correction_arg* args);
bool target_next(const Site& s, const correction_arg* args);
bool form_in_en(const Site& s, const correction_arg* args);
// Conditions of "ihr" as a subject, which may be a dative as well.
bool front_holds_no_subject(const Site& s, const correction_arg* args);
bool subject_may_stand_after(const Site& s, const correction_arg* args);
bool third_singular_form(const Site& s, const correction_arg* args);
bool imperative_first(const Site& s, const correction_arg* args);
bool opener_before_verb(const Site& s, const correction_arg* args);

// Actions of the verbs' persons.
void verb_takes_subject_person(const Site& s, const correction_arg* args);
void verb_takes_form_person(const Site& s, const correction_arg* args);
void verb_takes_following_subject(const Site& s, const correction_arg* args);
// The first verb after the word, which the phrases that open the sentence
// there may settle.
int opening_verb_target(const ops::Match& m, const correction_arg* args);
void opening_phrase_settles_verb(const Site& s, const correction_arg* args);
void following_phrase_settles_verb(const Site& s, const correction_arg* args);
// The finite verb that ends the clause of the subject pronoun at the
// argument; -1 where the clause ends in another word.
int clause_end_target(const ops::Match& m, const correction_arg* args);
void clause_end_verb_takes_person(const Site& s, const correction_arg* args);
bool verb_disagrees_at_end(const Site& s, const correction_arg* args);
// Formal address: "Sie" before a verb typed in the second person
// singular; its verb, right after it or ending its clause, takes the
// third person plural.
bool formal_address(const Site& s, const correction_arg* args);
int formal_verb_target(const ops::Match& m, const correction_arg* args);
void verb_takes_formal_person(const Site& s, const correction_arg* args);

// The adjectives after a preposition that holds its article
// (parser/contractions.cpp).
bool holds_article(const Site& s, const correction_arg* args);
// The first of the adjectives after the contraction at the argument, where
// a noun follows them; -1 where none or no noun does.
int declined_adjectives(const ops::Match& m, const correction_arg* args);
void adjectives_decline_after_article(const Site& s, const correction_arg* args);

}  // namespace gorvan::correction_vocabulary
