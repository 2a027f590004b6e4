// The phrase pass on whole phrases: the operations of phrase_group_rules,
// applied to the sentence grouped into phrases. They settle subject and
// object pronouns, relative clauses, finite and infinite verbs and the
// commas inside enumerations. Every entry here is a group head.

#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"

namespace gorvan {

using namespace ops;

namespace {

// A "Z" (noun or verb) settled by number against the noun before it.
void settle_by_number(in_word* z, const in_word* before) {
    if (!z) return;
    const in_word* noun = before ? before->group_noun : nullptr;
    set_cls(z, !noun || noun->number != z->number ? wc::kVerb : wc::kNoun);
}

// Clears what makes a verb form finite.
void clear_finite(in_word* w) {
    w->parser_byte = 0;
    w->verb_flag = 0;
    w->gbyte2 = 0;
}

}  // namespace

namespace {

// An undecided word before a subordinator after a noun is the participle form.
bool undecided_before_subordinator_as_participle_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F1, gl::kClauseAfter)) {
        add_bit(F1, gl::kW3Bit19);
        set_cls(F1, wc::kVerbFormF);
        p.RebuildWords();
    }
    return true;
}

// A separable verb before an object and a second verb joins its prefix; the second verb is a verb.
bool separable_verb_over_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    bool rebuild = false;
    if (has(F, gl::kW3Bit29 | gl::kW3Bit30) && L->number == 0) {
        if (has_class(L, wc::kNounOrVerb)) {
            set_cls(L, wc::kVerb);
            rebuild = true;
        }
        F->mark = mark_letter::kJoinPrefix;
    }
    if (has(F, gl::kW3Bit30) && L->number == 0) {
        if (F->verb_form == 1) F->verb_flag = 1;
        if (has_class(P, wc::kPersonalPronoun)) {
            set_cls(P, wc::kReflexive);
            rebuild = true;
        }
        L->flags = 8;
    }
    if (rebuild) p.RebuildWords();
    return true;
}

// The object pronoun after the first word goes before the verb group it
// belongs to: an auxiliary at the end loses its text, the particle opens the
// clause, a reflexive pronoun becomes personal (and, with `possessive_plural`,
// a possessive the plural pronoun).
void move_object_pronoun(CDeEnParser& p, const RuleStep& st, bool possessive_plural) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(L, wc::kAuxiliary)) set_text(L, "");
    set_cls(P, wc::kSubordinator);
    if (has_class(F1, wc::kReflexive) || has_class(F1, wc::kPronounM))
        set_cls(F1, wc::kPersonalPronoun);
    else if (possessive_plural && has_class(F1, wc::kPossessive))
        set_cls(F1, wc::kPluralPronoun);
    p.MoveEntries(s1, static_cast<short>(e - 1), 1);
}

// After a verb that asks for a clause the object pronoun goes before the verb group it belongs to.
bool object_pronoun_before_verb_group(CDeEnParser& p, RuleStep& st) {
    in_word* F = p.Entry1(st.s);
    if (has(F, gl::kW3Bit22) && has(F, gl::kClauseAfter)) {
        set_cls(F, wc::kVerb);
        move_object_pronoun(p, st, false);
    }
    return true;
}

// After an undecided word that asks for a clause the object pronoun goes before the verb group.
bool object_pronoun_before_particle_verb(CDeEnParser& p, RuleStep& st) {
    if (has(p.Entry1(st.s), gl::kW4Bit4)) move_object_pronoun(p, st, true);
    return true;
}

// A verb that asks for a clause makes the subordinator a clause opener.
bool verb_before_clause_opener(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kClauseAfter)) {
        set_cls(F, wc::kVerb);
        set_cls(L, wc::kClauseOpener);
        add_bit(F, gl::kTakenAsVerb);
        F->gbyte1 = 0;
        p.RebuildWords();
    }
    return true;
}

// A pronoun after a subordinator is the possessive unless the verb asks for a clause.
bool possessive_after_subordinator(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (!has(F, gl::kClauseAfter) && !has(F, gl::kW3Bit22) && L->saved_cls != wc::kDeterminer) {
        set_cls(F1, wc::kPossessive);
        if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kNoun);
        p.RebuildWords();
    }
    return true;
}

// A particle between two verbs joins the first verb.
bool particle_between_verbs(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(L, wc::kAuxiliary) && has_class(p.Entry1(static_cast<short>(e + 1)), wc::kParticiple))
        return true;
    if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kVerb);
    if (has(F, gl::kW3Bit29)) {
        short b = s;
        for (short k = s1; k < e; ++k)
            if (has_class(p.Entry1(k), wc::kVerbParticle)) b = k;
        set_cls(p.Entry1(b), wc::kParticle);
        F->mark = mark_letter::kJoinPrefix;
    }
    p.RebuildWords();
    st.next = e;
    return true;
}

// Applied unless the verb is separable.
bool particle_between_verbs_unless_separable(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return !has(F, gl::kW3Bit29);
}

// A particle after a participle or verb joins it as prefix.
bool verb_prefix_particle_joined(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kVerb);
    F->mark = mark_letter::kJoinPrefix;
    if (has(F, gl::kW3Bit29)) return false;
    p.RebuildWords();
    return true;
}

// A subordinator after a verb is a relative pronoun, or a clause opener when the verb asks for a clause.
bool relative_or_clause_opener_after_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* j = p.Entry1(first_of_class(p, s1, e, wc::kSubordinator));
    if (!has_class(j, wc::kSubordinator)) j = nullptr;
    if (!has(F, gl::kClauseAfter) && !has(F, gl::kGrammarByte1)) {
        set_cls(j, wc::kRelative);
        add_bit(L, gl::kTakenAsVerb);
    } else {
        set_cls(j, wc::kClauseOpener);
        add_bit(F, gl::kTakenAsVerb);
    }
    p.RebuildWords();
    return true;
}

// A verb's clause word takes its person, or the subordinator opens its finite clause.
bool clause_word_after_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x8000) && has(F, gl::kW4Bit5)) return true;
    if (has(F, gl::kW3Bit24)) {
        L->person = F->person;
        set_cls(F, wc::kClauseWord);
        p.RebuildWords();
    } else if (has(F, gl::kW3Bit22) && has(F, gl::kW4Bit4)) {
        set_cls(P, wc::kSubordinator);
        L->verb_form = 2;
        L->verb_flag = 1;
        p.RebuildWords();
    }
    return true;
}

// A verb that asks for a clause marks it; its subordinator opens the clause.
bool clause_opener_after_verb_with_tied_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kClauseAfter)) {
        add_bit(F, gl::kTakenAsVerb);
        if (has(P, gl::kNumeralSingular)) {
            in_word* j = p.Entry1(first_of_class(p, s1, e, wc::kSubordinator));
            if (has_class(j, wc::kSubordinator)) set_cls(j, wc::kClauseOpener);
            L->verb_form = 2;
            L->verb_flag = 1;
        }
        p.RebuildWords();
    }
    return true;
}

// Applied when the verb asks for a clause.
bool reflexive_after_clause_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return has(F, gl::kClauseAfter);
}

// A noun that asks for a clause gets ", dass" after it.
bool dass_clause_after_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* n = F->group_noun;
    if (has(n, gl::kDassClause)) {
        n->mark = 0xA9;
        set_cls(F1, wc::kClauseOpener);
        set_text(F1, ", dass");
        L->verb_form = 1;
        p.RebuildWords();
    }
    return true;
}

// The second of two verbs is taken for an infinitive.
bool second_verb_infinitive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (!tcls_is(L, wc::kUndecided) && !has_class(P, wc::kParticle) &&
        ((F->flags & 0x2) || has(F, gl::kW3Bit22 | gl::kW3Bit29)))
        L->verb_flag = 1;
    // The second of two verbs is taken for an infinitive; a verb
    // typed in the past keeps its tense ("zu tun pflegte").
    if (typed_as_infinitive(L) || L->cls0 == 'E') L->verb_form = 0;
    return true;
}

// A word between two verb markers is a third-person verb.
bool verb_between_markers_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->verb_form = F->verb_form;
    L->person = 3;
    set_cls(L, wc::kVerb);
    p.RebuildWords();
    return true;
}

// A verb marker is finite; the replacement applies.
bool verb_marker_finite(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(F, gl::kGrammarByte1);
    return false;
}

// A verb at the end of its clause is a verb or a third-person verb.
bool clause_end_verb_settled(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (!has(F, gl::kGovernsDative) || F->person == 0 || has(F, gl::kPronounMinusT) ||
        has_class(next_of_F, wc::kPreposition)) {
        set_cls(F, wc::kVerb);
    } else {
        set_cls(F, wc::kVerbThird);
        F->verb_flag = 1;
        F->number = 1;
        F->gbyte1 = 0;
        if (F->parser_byte) clear_finite(F);
        F->flags = 0;
    }
    if (has(F, gl::kClearsVerbFlag)) {
        drop_bit(F, gl::kGrammarByte1);
        clear_finite(F);
        F->gbyte1 = 0;
        F->flags = 0;
    }
    add_bit(F, gl::kGrammarByte1);
    p.RebuildWords();
    return true;
}

// A verb marker before a noun is a third-person verb.
bool verb_marker_before_noun_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kGovernsDative)) {
        set_cls(F, wc::kVerbThird);
        F->verb_flag = 1;
        F->number = 1;
        F->person = 3;
        F->gbyte1 = 0;
        F->flags = 0;
        p.RebuildWords();
    }
    return true;
}

// A negated tied auxiliary moves behind its subject.
bool negated_tied_auxiliary_moved(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(next_of_F, gl::kVerbL)) set_cls(next_of_F, wc::kThirdPersonVerb);
    p.MoveEntries(s1, static_cast<short>(s + 2), static_cast<short>(e - (s + 2)));
    return true;
}

// A word whose grammar drops it is deleted.
bool ending_word_deleted(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPronounMinusF)) {
        set_cls(L, wc::kDeleted);
        F->mark = 'z';
        p.RebuildWords();
    }
    return true;
}

// An infinitive before its finite verb stays where German has it.
bool infinitive_before_finite_stays(CDeEnParser&, RuleStep&) {
    // An infinitive before its finite verb ("widerlegen kann")
    // stays where German has it: putting the finite verb first with
    // a particle between makes English word order, not German.
    return true;
}

// A word that reads as plural is the plural pronoun.
bool plural_pronoun_reading(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPluralWithoutEnding)) {
        set_cls(L, wc::kPluralPronoun);
        p.RebuildWords();
    }
    return true;
}

// The verb takes person and number of the word before; the replacement applies.
bool verb_takes_auxiliary_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->person = F->person;
    L->number = F->number;
    return false;
}

// A verb preposition after a counted phrase gets the comparison mark; the replacement applies.
bool comparison_mark(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->cases != 0 && F->gbyte2 == 0 && e - s > 1 && s0_any(F, 0x10) && s0_any(L, 0x10)) F->mark = 0x92;
    return false;
}

// A participle after a verb preposition opening a clause is a third-person verb.
bool participle_after_verb_preposition_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->gbyte2 == 0) {
        set_cls(F, wc::kClauseOpener);
        in_word* w = p.Entry1(first_of_class(p, s, e, wc::kParticiple));
        set_cls(w, wc::kVerb);
        if (w) {
            w->gender = 0;
            w->flags = 1;
            w->person = 3;
        }
        p.RebuildWords();
    }
    return true;
}

// The object between two verbs of a reflexive verb is reflexive.
bool reflexive_after_reflexive_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW3Bit30)) {
        set_cls(F1, wc::kReflexive);
        p.RebuildWords();
    }
    return true;
}

// A pronoun after a noun changes place with it.
bool pronoun_after_noun_exchanged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->group_noun && tcls_is(F->group_noun, wc::kUndecided))
        set_cls(L, wc::kReflexive);
    else
        set_cls(L, F->saved_cls == wc::kDeterminer ? wc::kDeterminerObject : wc::kPossessive);
    p.ExchangeEntries(s, e);
    p.RebuildWords();
    return true;
}

// The last undecided word of the match is a noun.
bool last_undecided_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    short g = e;
    for (short k = e; k >= s; --k)
        if (has_class(p.Entry1(k), wc::kUndecided)) {
            g = k;
            break;
        }
    set_cls(p.Entry1(g), wc::kNoun);
    p.RebuildWords();
    return true;
}

// The rule steps back two entries without applying.
bool step_back_two(CDeEnParser&, RuleStep& st) {
    st.back_off = 2;
    return false;
}

// A second verb in the translation class of the first is finite.
bool second_verb_as_finite(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->tran_cls == wc::kVerbFormE) F->tran_cls = wc::kParticiple;
    if (L->cls == F->tran_cls) {
        if (has_class(p.Entry1(static_cast<short>(e + 1)), wc::kVerbParticle) ||
            (F->flags == 1 && !has_class(L, wc::kParticiple)))
            return true;
        set_cls(L, wc::kVerb);
        L->gbyte1 = 0;
        p.RebuildWords();
        st.next = s1;
    }
    return true;
}

// A noun-or-verb after a verb and comma of its person is a verb.
bool verb_after_comma_same_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->person == L->person || F->link == 'p') {
        st.next = s1;
        if (!tcls_is(F, wc::kParticiple) && !tcls_is(F, wc::kUndecided)) {
            set_cls(L, wc::kVerb);
            p.RebuildWords();
        }
    }
    return true;
}

// The participle of a relative clause is a verb.
bool participle_in_relative_clause_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* w = p.Entry1(first_of_class(p, s1, e, wc::kParticiple));
    set_cls(w, wc::kVerb);
    if (w) w->gbyte1 = 0;
    p.RebuildWords();
    return true;
}

// A verb after a tied auxiliary is in the past; the replacement applies.
bool past_verb_after_tied_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->verb_form = 2;
    return false;
}

// An adverb between nouns is a preposition where it can be one, else an adjective.
bool adverb_between_nouns(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(P, has(P, gl::kPrepositionKeepsTranslation) ? wc::kPreposition : wc::kAdjective);
    p.RebuildWords();
    return true;
}

// The first noun-or-verb after a clause verb is a noun.
bool noun_or_verb_after_clause_verb_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(p.Entry1(first_of_class(p, s, e, wc::kNounOrVerb)), wc::kNoun);
    p.RebuildWords();
    st.go = false;
    return true;
}

// A noun-or-verb after an article phrase without a unit is a verb.
bool verb_after_article_phrase(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* n = word_of(L);
    if (!s0_any(n, 0x10) && (L->saved_cls == wc::kDeterminer || L->saved_cls == wc::kPossessive)) {
        set_cls(P, wc::kVerb);
        p.RebuildWords();
    }
    return true;
}

// A noun-or-verb is a noun when it has the number of the noun before, else a verb.
bool noun_or_verb_by_number_of_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    settle_by_number(p.Entry1(first_of_class(p, s, e, wc::kNounOrVerb)), F1);
    p.RebuildWords();
    st.go = false;
    return true;
}

// A noun-or-verb after a number is a verb in the singular, a noun in the plural.
bool noun_or_verb_after_numeral(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, L->number == 0 ? wc::kVerb : wc::kNoun);
    p.RebuildWords();
    st.go = false;
    return true;
}

// A singular noun-or-verb is a verb.
bool singular_noun_or_verb_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* z = p.Entry1(first_of_class(p, s, e, wc::kNounOrVerb));
    if (z && z->number == 0) {
        set_cls(z, wc::kVerb);
        p.RebuildWords();
    }
    st.go = false;
    return true;
}

// An adjective form before a verb is a noun or an adverb where it can be one.
bool adjective_form_before_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kNounReading)) {
        set_cls(F, wc::kNoun);
        add_bit(F, gl::kW3Bit29);
    } else if (has(F, gl::kAdverbReading)) {
        set_cls(F, wc::kAdverb);
    }
    p.RebuildWords();
    return true;
}

// A noun-or-verb after a noun is settled by the number of the noun.
bool noun_or_verb_after_noun_by_number(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const short j = first_of_class(p, s1, e, wc::kNounOrVerb);
    const short k = first_of_class(p, s1, j, wc::kNoun);
    settle_by_number(p.Entry1(j), p.Entry1(k));
    p.RebuildWords();
    st.next = s1;
    return true;
}

// A noun-or-verb after a pronoun is a noun where it reads as one, else an adjective.
bool noun_or_adjective_after_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, holds(L, wc::kNoun) || holds(L, wc::kNounPlural) ? wc::kNoun : wc::kAdjective);
    p.RebuildWords();
    st.next = s1;
    return true;
}

// A word after an auxiliary is a preposition and changes place with the auxiliary.
bool preposition_exchanged_after_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(P, wc::kPreposition);
    p.ExchangeEntries(s, static_cast<short>(e - 1));
    p.RebuildWords();
    return true;
}

// A plural noun-or-verb is a verb.
bool plural_noun_or_verb_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* z = p.Entry1(first_of_class(p, s, e, wc::kNounOrVerb));
    if (z && z->number != 0) set_cls(z, wc::kVerb);
    p.RebuildWords();
    st.go = false;
    return true;
}

// A word before a verb is a present participle after a finite verb, else a noun.
bool present_participle_or_noun_before_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(P, has(F, gl::kGrammarByte1) ? wc::kPresentParticiple : wc::kNoun);
    p.RebuildWords();
    st.go = false;
    return true;
}

// The auxiliary takes the S mark of its noun.
bool auxiliary_takes_mark_of_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* n = F->group_noun;
    if (has_class(n, wc::kNoun) && s0_any(n, 0x4))
        s0_set(p.Entry1(first_of_class(p, s, e, wc::kAuxiliary)), 0x4);
    return true;
}

// A verb group is written close; a finite auxiliary of verb form 0 is a verb.
bool verb_group_joined(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(F, gl::kTakenAsVerb);
    if (P) P->spacing = '=';
    if (next_of_F) next_of_F->spacing = '=';
    if (has_class(F, wc::kAuxiliary) && F->person != 0 && F->verb_form == 0) {
        set_cls(F, wc::kVerb);
        gram_set_gov2(F->ga, kCaseIns);
        s0_set(F, 0x1);
        p.RebuildWords();
    }
    return true;
}

// The first comma or coordinator of the match breaks the clause.
bool clause_break_at_comma(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    short j = e;
    for (short k = s1; k < e; ++k)
        if (has_class(p.Entry1(k), wc::kComma) || has_class(p.Entry1(k), wc::kCoordinator)) {
            j = k;
            break;
        }
    set_cls(p.Entry1(j), wc::kClauseBreak);
    in_word* after = p.Entry1(static_cast<short>(j + 1));
    if (has_class(after, wc::kCoordinator)) set_cls(after, wc::kClauseBreak);
    p.RebuildWords();
    return true;
}

// Commas of the match are written close.
bool commas_joined(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    for (short k = s1; k <= e; ++k)
        if (has_class(p.Entry1(k), wc::kComma)) p.Entry1(k)->spacing = '=';
    return true;
}

// A verb that asks for it moves to the end of its clause.
bool verb_moved_to_clause_end(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const short j = first_of_class(p, s1, e, wc::kVerb);
    in_word* v = p.Entry1(j);
    if (has(v, gl::kTakenAsVerb) && !has(v, gl::kGrammarByte1))
        p.MoveEntries(j, static_cast<short>(j + 1), static_cast<short>(e - j));
    return true;
}

// Applied where the word before the last was a determiner.
bool after_determiner_phrase(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return P && P->saved_cls == wc::kDeterminer;
}

// The auxiliary before a verb preposition is in the past.
bool past_before_verb_preposition(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kVerbForm1)) F->verb_form = 1;
    return true;
}

// An auxiliary after a verb's particle has no text.
bool auxiliary_dropped_after_particle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x8000) && has(F, gl::kW4Bit5)) {
        set_text(L, "");
        add_bit(L, gl::kPronounX);
        p.RebuildWords();
    }
    return true;
}

// A verb before the clause's end verb is a third-person verb, the end verb a verb.
bool third_person_verb_before_clause_end(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kGovernsDative)) {
        set_cls(F, wc::kVerbThird);
        gram_set_gov(F->ga, kCaseGen);
        add_bit(F, gl::kGovernsDative);
        F->number = 1;
        set_cls(L, wc::kVerb);
        L->verb_form = 0;
        L->gbyte1 = 0;
        if (L->parser_byte) clear_finite(L);
        L->flags = 8;
        p.RebuildWords();
    }
    return true;
}

// Two verbs before a participle are one verb group.
bool verb_pair_before_participle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(F, wc::kVerb);
    const in_word* after = next_word(L);
    set_cls(L, !after || has_class(after, wc::kCoordinator) || has_class(after, wc::kComma)
                   ? wc::kClauseEndVerb
                   : wc::kVerb);
    add_bit(F, gl::kGrammarByte1);
    add_bit(L, gl::kGrammarByte1);
    L->number = F->number;
    L->verb_form = F->verb_form;
    p.RebuildWords();
    st.next = static_cast<short>(s + 2);
    return true;
}

// A word whose grammar makes it plural is the plural pronoun.
bool plural_pronoun_by_grammar(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kW1Bit8)) {
        set_cls(L, wc::kPluralPronoun);
        p.RebuildWords();
    }
    return true;
}

// Commas of an enumeration join its items.
bool enumeration_commas_join(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    for (short j = s; j <= e - 2; ++j) {
        in_word* w = p.Entry1(j);
        if (!w || has_class(w, wc::kFrame)) break;
        if ((has_class(w, wc::kComma) || has_class(w, wc::kCoordinator)) && w->spacing != '=' &&
            !has_class(p.Entry1(static_cast<short>(j - 1)), wc::kVerb))
            set_cls(w, wc::kListJoiner);
    }
    p.RebuildWords();
    return true;
}

// Commas between list items join them, except before a clause.
bool enumeration_commas_join_lists(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const short k =
        has_class(F, wc::kNoun) || has_class(F, wc::kPreposition) ? s1 : static_cast<short>(s + 2);
    for (short j = k; j <= e - 2; ++j) {
        in_word* w = p.Entry1(j);
        if (!w || has_class(w, wc::kFrame)) break;
        if (!(has_class(w, wc::kComma) || has_class(w, wc::kCoordinator)) || w->spacing == '=') continue;
        if (class_in(p.Entry1(static_cast<short>(j + 1)), "EGFgPpSJ")) continue;
        if (has_class(p.Entry1(static_cast<short>(j + 2)), wc::kParticiple)) continue;
        if (class_in(p.Entry1(static_cast<short>(j - 1)), "EFVM")) continue;
        set_cls(w, wc::kListJoiner);
    }
    p.RebuildWords();
    st.next = e;
    return true;
}

// The participle of the match is the further verb form.
bool participle_as_verb_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* w = p.Entry1(first_of_class(p, s, e, wc::kParticiple));
    if (w) {
        const bool was_e = w->tran_cls == wc::kVerbFormE;
        set_cls(w, wc::kVerbFormE);
        if (was_e) w->mark = mark_letter::kFromMarkedParticiple;
    }
    p.RebuildWords();
    return true;
}

// A verb preposition that governs no case opens a clause.
bool clause_opener_without_case(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->cases == 0) {
        set_cls(F, wc::kClauseOpener);
        p.RebuildWords();
    }
    return true;
}

// An accusative auxiliary before an infinitive is a verb; the particle stays a particle.
bool auxiliary_before_infinitive_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* n = word_of(F1);
    if (has_class(F1, wc::kNoun) && has(n, gl::kMayBeName) && !has(n, gl::kPronounMovedBefore)) return true;
    if (has_class(F, wc::kAuxiliaryAcc)) set_cls(F, wc::kVerb);
    if (has_class(P, wc::kVerbParticle)) set_cls(P, wc::kParticle);
    F->mark = 0xE5;
    if (F->verb_form != 0) F->verb_flag = 1;
    p.RebuildWords();
    return true;
}

// Applied where the third entry was a determiner.
bool determiner_at_third_entry(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* w = p.Entry1(static_cast<short>(s + 2));
    return w && w->saved_cls == wc::kDeterminer;
}

// A subordinator after a noun is a relative pronoun, or a clause opener when the noun asks for a clause.
bool relative_pronoun_after_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* n = F->group_noun;
    if (!n || !has(n, gl::kClauseAfter)) {
        set_cls(P, wc::kRelative);
    } else {
        set_cls(P, wc::kClauseOpener);
        n->mark = 0xA9;
    }
    p.RebuildWords();
    return true;
}

// Applied where the last entry was a determiner.
bool plural_pronoun_before_article_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return L->saved_cls == wc::kDeterminer;
}

// The group stays as it is; the replacement is not applied.
bool group_left_as_is(CDeEnParser&, RuleStep&) { return true; }

}  // namespace

// The operations by the numbers the rule rows carry.
constexpr Operations kPhraseGroupOperations{{
    {1, &undecided_before_subordinator_as_participle_form},
    {2, &separable_verb_over_object},
    {3, &object_pronoun_before_verb_group},
    {4, &verb_before_clause_opener},
    {5, &possessive_after_subordinator},
    {6, &particle_between_verbs},
    {7, &particle_between_verbs_unless_separable},
    {8, &verb_prefix_particle_joined},
    {9, &relative_or_clause_opener_after_verb},
    {10, &clause_word_after_verb},
    {11, &clause_opener_after_verb_with_tied_auxiliary},
    {12, &reflexive_after_clause_verb},
    {13, &dass_clause_after_noun},
    {14, &second_verb_infinitive},
    {15, &verb_between_markers_third_person},
    {16, &verb_marker_finite},
    {17, &clause_end_verb_settled},
    {18, &verb_marker_before_noun_third_person},
    {19, &negated_tied_auxiliary_moved},
    {20, &ending_word_deleted},
    {21, &infinitive_before_finite_stays},
    {22, &plural_pronoun_reading},
    {23, &verb_takes_auxiliary_person},
    {24, &comparison_mark},
    {25, &participle_after_verb_preposition_as_verb},
    {26, &reflexive_after_reflexive_verb},
    {27, &object_pronoun_before_particle_verb},
    {30, &pronoun_after_noun_exchanged},
    {31, &last_undecided_as_noun},
    {32, &step_back_two},
    {33, &second_verb_as_finite},
    {34, &verb_after_comma_same_person},
    {35, &participle_in_relative_clause_as_verb},
    {36, &past_verb_after_tied_auxiliary},
    {37, &adverb_between_nouns},
    {38, &noun_or_verb_after_clause_verb_as_noun},
    {39, &verb_after_article_phrase},
    {40, &noun_or_verb_by_number_of_noun},
    {41, &noun_or_verb_after_numeral},
    {42, &singular_noun_or_verb_as_verb},
    {43, &adjective_form_before_verb},
    {44, &noun_or_verb_after_noun_by_number},
    {45, &noun_or_adjective_after_pronoun},
    {46, &preposition_exchanged_after_auxiliary},
    {47, &plural_noun_or_verb_as_verb},
    {48, &present_participle_or_noun_before_verb},
    {49, &auxiliary_takes_mark_of_noun},
    {50, &verb_group_joined},
    {51, &clause_break_at_comma},
    {52, &commas_joined},
    {53, &verb_moved_to_clause_end},
    {54, &after_determiner_phrase},
    {55, &past_before_verb_preposition},
    {56, &auxiliary_dropped_after_particle},
    {57, &third_person_verb_before_clause_end},
    {58, &verb_pair_before_participle},
    {59, &plural_pronoun_by_grammar},
    {60, &enumeration_commas_join},
    {61, &enumeration_commas_join_lists},
    {63, &participle_as_verb_form},
    {64, &clause_opener_without_case},
    {66, &auxiliary_before_infinitive_as_verb},
    {67, &determiner_at_third_entry},
    {69, &relative_pronoun_after_noun},
    {70, &plural_pronoun_before_article_noun},
    {71, &group_left_as_is},
    {73, &group_left_as_is},
}};
static_assert(missing_operation(kPhraseGroupOperations, row_operations::phrase_group_rules) == 0,
              "a rule of phrase_group_rules names an operation with no entry");

bool CDeEnParser::PhraseGroupOperation(RuleStep& st) {
    return run_operation(kPhraseGroupOperations, *this, st);
}

}  // namespace gorvan
