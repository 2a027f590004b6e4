// The final pass on whole phrases: the operations of final_group_rules,
// applied with the stopping loop to the sentence grouped by BuildGroupsC.
// They fix verb forms, verb flags and person across phrases, insert the
// conjunctions and commas the output needs, choose German prepositions from
// the "&" grammar of nouns and set the generator's ordering marks.

#include "kernel/german.h"
#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {

using namespace ops;

namespace {

// Ends the rule: the loop tries no further start with it.
bool stop(RuleStep& st) {
    st.go = false;
    return true;
}

// What the word opening a clause tells its verb: a finite verb, a verb form,
// a negation or a blank before its prefix.
void tell_verb_of_clause(CDeEnParser& p, RuleStep& st) {
    in_word* F = p.Entry1(st.s);
    in_word* L = p.Entry1(st.e);
    if (has(F, gl::kTakenAsVerb) && st.s >= 6) {
        F->mark = '1';
        return;
    }
    if (tcls_is(F, wc::kSubordinator)) {
        set_cls(F, wc::kSubordinator);
        p.RebuildWords();
        return;
    }
    if (s0_any(F, 0x10) && has(F, gl::kVerbForm1)) {
        if (L->verb_form == 0) {
            L->verb_form = 2;
            L->verb_flag = 1;
        }
        return;
    }
    if (has(F, gl::kDassClause) && has(F, gl::kVerbForm1)) {
        if (has_class(L, wc::kVerb)) {
            L->verb_form = 1;
            return;
        }
        if (has_class(L, wc::kTiedAuxiliary)) {
            set_cls(L, wc::kAuxiliary);
            L->verb_form = 1;
            p.RebuildWords();
            return;
        }
    }
    if (s0_any(F, 0x100) && L->verb_form == 1) {
        L->flags &= static_cast<std::uint8_t>(~0x2);
        return;
    }
    if (has(F, gl::kObjectPronoun)) {
        prefix_translation_insert(L, " ");
    } else if (has(F, gl::kPronounMovedBefore) && F->verb_form != 2) {
        prefix_translation_insert(L, "nicht ");
        L->verb_form = L->verb_flag = 1;
    } else if (has(F, gl::kW2Bit8) && !has_class(L, wc::kAuxiliary)) {
        L->flags |= 0x10;
        set_text(F, "");
    }
    if (F->verb_form == 2) {
        L->verb_form = 2;
        if (has_class(L, wc::kTiedAuxiliary0)) {
            set_cls(L, wc::kTiedAuxiliary);
            p.RebuildWords();
        }
        L->verb_flag = 1;
        L->parser_byte = 'F';
    }
}

// A word after an auxiliary or pronoun and the particle is a particle.
bool particle_after_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, wc::kParticle);
    p.RebuildWords();
    return true;
}

// A word after an auxiliary is a particle unless a manner word asks otherwise.
bool particle_after_auxiliary_unless_manner(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->saved_cls != wc::kManner || has(F, gl::kW3Bit29)) {
        set_cls(L, wc::kParticle);
        p.RebuildWords();
    }
    return true;
}

// A participle between commas is a finite past; the table ends for this rule.
bool participle_finite_past(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->verb_flag = 1;
    L->verb_form = 1;
    return stop(st);
}

// A noun's "&" grammar chooses the German preposition after it; the verb is labelled.
bool german_preposition_by_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(P, wc::kPreposition) && P->link == link_mark::kPreposition) return true;
    if (L->link != link_mark::kPart && L->mark == 0 && amp_letters_fit(F, L))
        choose_preposition(german_preposition_rows, F, L);
    if (has(L, gl::kTakenAsVerb)) add_bit(F, gl::kTakenAsVerb);
    if (F->link != link_mark::kPart && lacks(F, gl::kTakenAsVerb | gl::kGrammarByte1) &&
        lacks(F, gl::kW3Bit19) && F->gbyte2 == 0 && !has_class(F, wc::kVerbFormE) &&
        !has_class(F, wc::kParticiple) && !has_class(P, wc::kReflexive) && !has_class(P, wc::kNoun)) {
        if (L->link == link_mark::kPreposition && lacks(F, gl::kPronounF))
            F->link = link_mark::kLabelA8;
        else if (lacks(F, gl::kPronounF))
            F->mark = mark_letter::kLabelA8;
    }
    if (L->link == link_mark::kPreposition) {
        const in_word* after = p.Entry1(static_cast<short>(e + 1));
        if (has_class(after, wc::kReflexive) && has(after, gl::kPronounMinusF)) set_text(L, "");
    }
    return true;
}

// The second verb of a coordination is marked and takes the first one's flag.
bool second_verb_of_coordination_flagged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->flags |= 0x8;
    if (F1) L->verb_flag = F1->verb_flag;
    return stop(st);
}

// A particle after a noun that asks for it is a particle.
bool particle_after_is_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* n = F1 ? F1->group_noun : nullptr;
    if (has_class(n, wc::kNoun) && has(n, gl::kW3Bit29)) {
        set_cls(P, wc::kParticle);
        p.RebuildWords();
        return true;
    }
    return stop(st);
}

// A coordinated verb takes the verb form and flags of the first verb.
bool coordinated_verb_takes_first_verbs_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* j = p.Entry1(first_of_class(p, s, e, wc::kVerb));
    if (!j) return true;
    if (j->flags & 0x4) {
        L->flags = j->flags;
    } else if (j->verb_form == 2) {
        if (j->flags & 0x8) L->flags |= 0x8;
    } else if (has(j, gl::kGrammarByte1) && tcls_is(L, wc::kParticiple)) {
        add_bit(L, gl::kGrammarByte1);
        L->verb_flag = 1;
        L->gbyte1 = j->gbyte1;
        L->gbyte2 = j->gbyte2;
    }
    // A verb typed in a tense of its own keeps it ("Es geht
    // nicht, sagte er"); an infinitive or participle takes the
    // first verb's.
    if (typed_as_infinitive(L) || L->cls0 == 'E') L->verb_form = j->verb_form;
    st.next = s1;
    return true;
}

// An undecided word before a verb with a person is a noun.
bool undecided_before_verb_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->person != 0 && next_of_F) {
        set_cls(next_of_F, wc::kNoun);
        p.RebuildWords();
    }
    return true;
}

// A participle from a marked participle is the further verb form.
bool participle_kept_as_participle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->mark == mark_letter::kFromMarkedParticiple || s0_any(F, 0x8000)) {
        set_cls(F, wc::kVerbFormE);
        p.RebuildWords();
    }
    // A participle stays a participle: the sentence keeps its perfect
    // ("ist geworden"), which a finite past form in its place
    // would not.
    st.next = static_cast<short>(s + 2);
    return true;
}

// A tied auxiliary whose grammar allows it is read in the third person.
bool tied_auxiliary_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kVerbL)) {
        set_cls(F, wc::kThirdPersonVerb);
        p.RebuildWords();
    }
    return true;
}

// A clause word moves before its clause.
bool clause_word_moves_to_its_clause(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const short j = first_of_class(p, s, e, wc::kClauseWord);
    if (has_class(p.Entry1(j), wc::kClauseWord)) p.MoveEntries(s, j, static_cast<short>(e - j + 1));
    return true;
}

// A participle form whose grammar asks for it is labelled.
bool participle_form_labelled(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW3Bit19) && lacks(F, gl::kTakenAsVerb) && F->gbyte1 == 0) F->mark = mark_letter::kLabelA8;
    return true;
}

// The first word is labelled when its grammar asks for it and nothing made
// it finite.
void label_verb_form(in_word* F) {
    if (has(F, gl::kW3Bit15 | gl::kNoVerbFlag) && F->gbyte1 == 0 && F->gbyte2 == 0)
        F->mark = mark_letter::kLabelA8;
}

// A verb form that asks for it is labelled unless it is a translation part.
bool verb_form_labelled(CDeEnParser& p, RuleStep& st) {
    in_word* F = p.Entry1(st.s);
    if (F->link != link_mark::kPart) label_verb_form(F);
    return true;
}

// A verb form before a clause that asks for it is labelled.
bool verb_form_before_clause_labelled(CDeEnParser& p, RuleStep& st) {
    label_verb_form(p.Entry1(st.s));
    return true;
}

// A verb after a noun and a separable participle is the infinitive.
bool verb_after_separable_participle_infinitive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW3Bit29)) {
        set_cls(L, wc::kVerb);
        L->verb_form = 0;
        p.RebuildWords();
    }
    return stop(st);
}

// A tied auxiliary after a noun is read in the third person where it can be.
bool tied_auxiliary_after_noun_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kVerbL)) {
        set_cls(L, wc::kThirdPersonVerb);
        p.RebuildWords();
    }
    return true;
}

// A finite auxiliary of the present keeps the word it was typed as.
bool finite_auxiliary_keeps_typed_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // A finite auxiliary of the present keeps its word: emptying its
    // text (or writing "-") would drop a word of a correct sentence,
    // and its translation is the infinitive, which the word forms do
    // not inflect for an auxiliary. The form the sentence has is the
    // one it needs, unless a correction rule changed it (an auxiliary
    // made to agree with its participle or its subject).
    if (!translation_empty(F) && F->verb_form == 0 && !has_flag(F, parser_flag::kCorrected)) typed_form(F);
    st.next = static_cast<short>(s + 2);
    return true;
}

// "required" before a particle is applied unless the word is a participle.
bool required_before_particle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kParticiple) || has_class(F, wc::kVerbFormE)) return false;
    st.stop_applies = false;
    return stop(st);
}

// The verb after an auxiliary between nouns governs the accusative.
bool verb_after_auxiliary_between_nouns(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (next_of_F && next_of_F->verb_form == 0) {
        set_cls(next_of_F, wc::kVerb);
        gram_set_gov(next_of_F->gb, kCaseIns);
        gram_set(next_of_F->gb, gl::kPronounX);
        p.RebuildWords();
    }
    return true;
}

// A participle after a verb marker is a past verb.
bool participle_as_past_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* w = p.Entry1(first_of_class(p, s1, e, wc::kParticiple));
    if (w) {
        set_cls(w, wc::kVerb);
        w->saved_cls = wc::kVerb;
        w->gbyte1 = 0;
        w->verb_form = 1;
    }
    p.RebuildWords();
    return true;
}

// A verb that asks for it gets a preposition before its object.
bool preposition_inserted_for_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kTakenAsVerb) && has(F, gl::kPronounZ) && (F->sem[1] & 0x2) && s0_any(F, 0x200000))
        p.InsertRecord(wc::kPreposition, "\xAE", e, 32);
    return stop(st);
}

// A verb whose grammar asks for it is marked.
bool verb_marked_for_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW4Bit5)) add_bit(F, gl::kTakenAsVerb);
    return stop(st);
}

// "it" before a tied auxiliary and an adverb has no text; the adverb stays an adverb.
bool it_before_tied_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kAdverbReading) || has(L, gl::kClauseAfter)) {
        set_text(F, "");
        F->gender = 0;
        set_cls(L, wc::kAdverb);
        in_word* after = p.Entry1(static_cast<short>(e + 1));
        if (has_class(after, wc::kVerbParticle)) set_cls(after, wc::kParticle);
        p.RebuildWords();
    }
    return true;
}

// A verb after a reflexive verb's particle is in the first person singular.
bool first_person_verb_after_particle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F1, gl::kW3Bit30) && has(F1, gl::kFlagsBit4) && F1->person == 0) {
        L->verb_flag = 1;
        L->person = 1;
        L->number = 1;
        L->verb_form = 2;
        return false;
    }
    return true;
}

// A verb after a third-person verb is finite where neither forbids it.
bool verb_after_third_person_verb_flagged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(L, wc::kVerb) && lacks(L, gl::kNoVerbFlag) && lacks(F, gl::kNoVerbFlag) &&
        L->mark != mark_letter::kLabelA8)
        L->verb_flag = 1;
    return true;
}

// A participle after a coordinator joining participles is a verb.
bool participle_after_coordinator_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(F, wc::kParticiple) && F->gbyte1 == 0) {
        set_cls(L, wc::kVerb);
        L->saved_cls = wc::kVerb;
        L->gbyte1 = 0;
        p.RebuildWords();
    }
    return true;
}

// A verb without person takes the person of its grammar, else is finite.
bool verb_person_from_its_grammar(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const auto own = static_cast<std::uint8_t>(gram_person(L->ga));
    if (L->person == 0 && own != 0) {
        L->person = own;
    } else if ((!tcls_is(L, wc::kParticiple) && L->person == 0 && own == 0) || has(L, gl::kFlagsBit4)) {
        if (!has_class(P, wc::kNegation) && !has(L, gl::kNoVerbFlag) && !has(L, gl::kVerbFlagOff))
            L->verb_flag = 1;
        L->flags |= 0x4;
    }
    return true;
}

// A verb after a negated verb is finite.
bool verb_after_negated_verb_flagged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kFlagsBit4)) {
        if (!has(L, gl::kNoVerbFlag) && !has(L, gl::kVerbFlagOff)) L->verb_flag = 1;
        L->flags |= 0x4;
    }
    return true;
}

// The object takes the case the verb governs.
bool object_case_from_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kGovernsDative)) F->cases = gram_gov(L->ga);
    return stop(st);
}

// A verb after a third-person verb is finite where the first asks for it.
bool verb_flag_from_third_person_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW5Bit13)) L->verb_flag = 1;
    return stop(st);
}

// A verb after a labelled subordinator is in the past.
bool verb_after_subordinator_past(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->mark == 0xA9) L->verb_form = 1;
    return true;
}

// The pronoun after a clause opener opens a pronoun group.
bool pronoun_group_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->group_mark = group_mark::kPronoun;
    return stop(st);
}

// A finite verb after a relative pronoun moves.
bool flagged_verb_moved_after_relative(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->verb_flag) p.MoveEntries(s, e, 1);
    return stop(st);
}

// A German sentence writes its relative pronouns itself: none is inserted.
bool no_relative_pronoun_inserted(CDeEnParser&, RuleStep& st) {
    // A German sentence writes its relative pronouns itself: one
    // inserted between a noun and its verb ("dem Affen, wer kein
    // Geld leihen") makes wrong German. So op 38, 39, 41 and 42
    // insert no ", wer".
    return stop(st);
}

// A relative pronoun after a pronoun group, in a question or after a manner word is applied.
bool relative_pronoun_kept(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->group_mark == group_mark::kPronoun || p.end_character == '?' ||
        (F1 && F1->saved_cls == wc::kManner))
        return false;
    return stop(st);
}

// A verb after a noun is in the third person; both plural when the noun allows it.
bool verb_after_noun_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->person = 3;
    in_word* n = F->group_noun;
    if (has_class(n, wc::kNoun) && n->number == 2 && L->number == 0) n->number = L->number = 1;
    return true;
}

// A verb that asks for a clause gets ", dass" before it.
bool dass_inserted_before_object_clause(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F1 && F1->saved_cls == wc::kManner) {
        add_bit(L, gl::kTakenAsVerb);
        return stop(st);
    }
    if (has(F, gl::kClauseAfter) && lacks(F, gl::kW3Bit30))
        p.InsertRecord(wc::kSubordinator, ", dass", static_cast<short>(e - 1), 4);
    return stop(st);
}

// A verb that asks for a clause gets ", dass" after it.
bool dass_inserted_after_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kClauseAfter) && lacks(F, gl::kW3Bit30) && next_of_F &&
        next_of_F->saved_cls != wc::kManner)
        p.InsertRecord(wc::kSubordinator, ", dass", s1);
    return stop(st);
}

// A verb that asks for a clause: its subordinator and verb form.
bool subordinator_after_verb_clause(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    F->mark = 0xA9;
    if (has(F, gl::kDassClause)) {
        set_text(F1, ", dass");
        L->verb_form = 1;
    }
    if (has(F, gl::kWoClause)) {
        set_text(F1, "wo");
        L->verb_form = 1;
    }
    if (has(F, gl::kW3Bit22) && has(F, gl::kW4Bit4) && lacks(F, gl::kWoClause) &&
        !has_class(L, wc::kAuxiliary) && L->verb_form == 0) {
        L->verb_form = 2;
        L->verb_flag = 1;
    }
    return stop(st);
}

// The second of two verbs takes the first one's marks and is an infinitive.
bool second_verb_keeps_marks(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kTakenAsVerb)) add_bit(L, gl::kTakenAsVerb);
    if (has(F, gl::kPronounT)) L->verb_flag = 1;
    // The second of two verbs is taken for an infinitive; a finite
    // form there ("verlassen hei\xE1t", "stehen bleibt") keeps
    // its person.
    if (typed_as_infinitive(L)) L->person = 0;
    return true;
}

// The last verb of a question is marked.
bool question_verb_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (p.end_character == '?' || p.end_character == ':') {
        for (short k = e; k >= s; --k)
            if (has_class(p.Entry1(k), wc::kVerb)) {
                add_bit(p.Entry1(k), gl::kTakenAsVerb);
                break;
            }
    }
    return true;
}

// A verb before a noun whose meaning asks for it is marked.
bool noun_after_verb_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const in_word* n = L->group_noun;
    if (has(F, gl::kVerbG) && has_class(n, wc::kNoun) && s0_any(n, 0x1)) F->mark = 0xA3;
    return true;
}

// A verb after a relative pronoun is marked, unless the pronoun follows a verb preposition.
bool verb_after_relative_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (!(has_class(F, wc::kRelative) && s > 1 &&
          has_class(p.Entry1(static_cast<short>(s - 1)), wc::kVerbPreposition)))
        add_bit(L, gl::kTakenAsVerb);
    return true;
}

// A verb that nothing else ties is labelled.
bool verb_labelled_when_free(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (lacks(F, gl::kTakenAsVerb | gl::kGrammarByte1) && lacks(L, gl::kVerbL) && lacks(L, gl::kW5Bit9) &&
        lacks(L, gl::kTakenAsVerb) && (lacks(F, gl::kW4Bit5) || has(F, gl::kPrepositionKeepsTranslation)) &&
        lacks(F, gl::kW3Bit19) && (F->flags == 0 || (F->flags & (0x8 | 0x4 | 0x2))) &&
        F->link != link_mark::kPart)
        F->mark = mark_letter::kLabelA8;
    return true;
}

// A verb before a labelled or finite verb is labelled.
bool subordinate_verb_labelled(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (!(F->flags & 0x1) && F->gbyte1 == 0 && lacks(F, gl::kFlagsBit1Off) && lacks(F, gl::kW4Bit5) &&
        lacks(F, gl::kTakenAsVerb) && lacks(F, gl::kW3Bit19 | gl::kW3Bit23) &&
        (L->gbyte1 || L->mark == mark_letter::kLabelA8))
        F->mark = mark_letter::kLabelA8;
    return true;
}

// A blank goes before the verb's prefix; a past verb there is not finite.
void blank_before_prefix(in_word* w) {
    prefix_translation_insert(w, " ");
    if (w->verb_form == 1) w->verb_flag = 0;
}

// A blank goes before the verb's prefix after a negation.
bool blank_before_verb_after_negation(CDeEnParser& p, RuleStep& st) {
    blank_before_prefix(p.Entry1(st.e));
    return true;
}

// A blank goes before the verb's prefix before a negation.
bool blank_before_verb_before_negation(CDeEnParser& p, RuleStep& st) {
    blank_before_prefix(p.Entry1(st.s));
    return true;
}

// A word after an auxiliary that can be an adjective is one.
bool adjective_reading_after_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kW4Bit30)) {
        set_cls(L, wc::kAdjective);
        p.RebuildWords();
    }
    return true;
}

// A particle that governs a case has no text; the verb loses its person.
bool particle_case_drops_translation(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kParticle) && F->cases != 0 && !tcls_is(F, wc::kVerbPreposition)) {
        set_text(F, "");
        L->person = L->number = L->verb_form = 0;
    }
    return true;
}

// A verb after an adverb and a particle is marked.
bool verb_after_adverb_particle_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(F, wc::kAdjectiveD)) add_bit(L, gl::kTakenAsVerb);
    return true;
}

// An adverb that asks for it opens a clause.
bool clause_opener_from_adverb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW5Bit9)) {
        set_cls(F, wc::kClauseOpener);
        L->flags |= 0x10;
        if (has_class(F1, wc::kVerbParticle)) set_cls(F1, wc::kParticle);
        p.RebuildWords();
    }
    return true;
}

// "if" with "were": the subject is marked, the verb loses person and number.
bool if_were_subjunctive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(F, gl::kNumeralSingular);
    F->flags = 2;
    L->number = L->person = 0;
    return true;
}

// A lone participle is the participle form or finite.
bool participle_alone_settled(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x20000) && s0_any(F, 0x800000)) {
        set_cls(F, wc::kAdjective);
        p.RebuildWords();
        st.next = 4;
        return true;
    }
    if (has_class(next_of_F, wc::kNoun) || has_class(next_of_F, wc::kList)) {
        F->verb_flag = F->gbyte1 = 0;
        drop_bit(F, gl::kVerbFlag | gl::kGrammarByte2);
        F->tran_cls = F->cls = F->saved_cls = wc::kVerbFormF;
    } else {
        F->gbyte1 = F->verb_flag = 1;
    }
    if (has_class(F, wc::kVerbFormE)) {
        F->tran_cls = F->cls = F->saved_cls = wc::kParticiple;
        p.RebuildWords();
    }
    st.next = static_cast<short>(s + 2);
    return true;
}

// The word before an auxiliary is an adverb.
bool adverb_before_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(P, wc::kAdverb);
    p.RebuildWords();
    return true;
}

// A verb that asks for a clause gets ", dass" after it.
bool dass_inserted_between_verbs(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kClauseAfter) && lacks(F, gl::kW3Bit30) && has(F, gl::kW3Bit31))
        p.InsertRecord(wc::kSubordinator, ", dass", s1);
    return stop(st);
}

// A participle takes its flag from the verb's grammar.
bool verb_flag_of_participle_from_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(F, wc::kParticiple) && F->gbyte1 == 0 && F->flags == 0) {
        if (has(L, gl::kNoVerbFlag))
            F->verb_flag = 0;
        else if (has(L, gl::kW4Bit22))
            F->verb_flag = 1;
    }
    if (has(F, gl::kPronounMovedBefore) && has(L, gl::kW5Bit9)) p.RebuildWords();
    return true;
}

// Reloads the sentence where the verb is reflexive.
bool reload_after_reflexive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F1, gl::kImpersonalPronoun)) p.RebuildWords();
    return true;
}

// A third-person verb before a negation is marked.
bool negation_after_third_person_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(F, gl::kNoVerbFlag);
    return true;
}

// A comma after a preposition before a list joins it.
bool list_after_preposition_joined(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if ((has_class(P, wc::kComma) || has_class(P, wc::kCoordinator)) && P->spacing != '=') {
        set_cls(P, wc::kListJoiner);
        p.RebuildWords();
    }
    return true;
}

// The verb pair stays as it is.
bool verb_pair_left_as_is(CDeEnParser&, RuleStep&) { return true; }

// A marker is inserted before the last entry.
bool marker_inserted(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    p.InsertRecord(wc::kContextA3, "", e);
    return true;
}

// Participles before the marker are the further verb form.
bool participles_before_marker_as_verb_forms(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    for (short k = s1; k < e; ++k) {
        in_word* w = p.Entry1(k);
        if (!w || has_class(w, wc::kContextA3)) break;
        if (has_class(w, wc::kParticiple)) set_cls(w, wc::kVerbFormE);
    }
    p.RebuildWords();
    return true;
}

// Participles of the match are the further verb form.
bool participles_as_verb_forms(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    bool any = false;
    for (short k = static_cast<short>(s + 2); k < e; ++k) {
        if (any) p.RebuildWords();
        in_word* w = p.Entry1(k);
        if (has_class(w, wc::kParticiple)) {
            set_cls(w, wc::kVerbFormE);
            any = true;
        }
    }
    return true;
}

// A genitive's article opens no clause: after a noun it is the article of
// its attribute ("in der Ausgabe des Befehls lokalisiert angezeigt").
bool genitive_article_at(CDeEnParser& p, short k) {
    const in_word* w = p.Entry1(k);
    return w && german::listed(Lists::genitive_only_articles, w->src);
}

// A comma is inserted before the clause.
bool comma_before_clause_inserted(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (genitive_article_at(p, static_cast<short>(e - 1))) return true;
    p.InsertRecord(wc::kClauseComma, ",", static_cast<short>(e - 1));
    return stop(st);
}

// A comma is inserted before a clause, unless a phrase stands before an infinitive.
bool comma_before_clause_unless_infinitive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // A phrase before an infinitive is its subject or object ("h\x94rt
    // in seinem Loch ein Lerchenlied erklingen", "blieb vor Schreck
    // der Wecker stehen"): no clause begins there.
    if (typed_as_infinitive(L)) return true;
    if (genitive_article_at(p, static_cast<short>(e - 1))) return true;
    p.InsertRecord(wc::kClauseBreak, ",", static_cast<short>(e - 1));
    return stop(st);
}

// A verb form takes the verb form of the verb before.
bool verb_form_from_preceding_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(L, wc::kVerbFormE) && F1) L->verb_form = F1->verb_form;
    return true;
}

// Two nouns that ask for them get "von" and "zu".
bool von_zu_prepositions(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->link == 0 && L->link == 0 && F->mark == 0 && L->mark == 0 && gram_amp_letter(F->ga) == 0xA4 &&
        gram_amp_letter(L->ga) == 0xA0) {
        F->cases = L->cases = 2;
        F->link = L->link = link_mark::kPreposition;
        set_text(F, "von");
        set_text(L, "zu");
    }
    return true;
}

// "if" with a past verb: the verb is "sein".
bool if_takes_sein(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->verb_form == 1 && F1) {
        F1->verb_form = 1;
        set_text(F1, "sein");
    }
    return true;
}

// The second verb takes the verb form of the first.
bool verb_form_carried_to_second_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F1 && F1->verb_form != 0 && L->verb_form == 0) {
        L->verb_form = F1->verb_form;
        L->verb_flag = F1->verb_flag;
    }
    return true;
}

// A past verb after a clause opener that asks for it is finite.
bool verb_after_clause_opener_flagged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kVerbForm1) && L->verb_form == 1) L->verb_flag = 1;
    return true;
}

// What the word opening a clause tells its verb.
bool clause_opener_settles_verb(CDeEnParser& p, RuleStep& st) {
    tell_verb_of_clause(p, st);
    return true;
}

// A blank goes before the verb's prefix after a clause opener that asks for it.
bool blank_before_verb_after_clause_opener(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kObjectPronoun)) prefix_translation_insert(L, " ");
    return true;
}

// A word takes its mark from the meanings both words share.
bool verb_marks_from_noun_meaning(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x80) && s0_any(L, 0x80))
        L->mark = 0xA4;
    else if (has(F, gl::kPronounAt) && has(L, gl::kPronounAt))
        L->mark = 0x80;
    else if (s0_any(F, 0x200000) && s0_any(L, 0x200000))
        L->mark = '1';
    else if (s0_any(F, 0x400000) && s0_any(L, 0x400000))
        L->mark = '2';
    if (has_class(L, wc::kAdjectiveD)) {
        set_cls(L, wc::kAdverb);
        p.RebuildWords();
    }
    return true;
}

// An adverb after a negation is marked.
bool negation_before_adverb_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(L, 0x20)) L->mark = 0xAD;
    return true;
}

// A reflexive and a preposition change place.
bool reflexive_and_preposition_moved(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(F, wc::kReflexive);
    set_cls(L, wc::kPreposition);
    p.MoveEntries(s, e, 1);
    return stop(st);
}

}  // namespace

// The operations by the numbers the rule rows carry.
constexpr Operations kFinalGroupOperations{{
    {1, &particle_after_auxiliary},
    {2, &particle_after_auxiliary_unless_manner},
    {3, &participle_finite_past},
    {4, &german_preposition_by_noun},
    {5, &second_verb_of_coordination_flagged},
    {6, &particle_after_is_verb},
    {7, &coordinated_verb_takes_first_verbs_form},
    {9, &undecided_before_verb_as_noun},
    {10, &participle_kept_as_participle},
    {11, &tied_auxiliary_third_person},
    {12, &clause_word_moves_to_its_clause},
    {13, &participle_form_labelled},
    {14, &verb_form_labelled},
    {15, &verb_after_separable_participle_infinitive},
    {17, &tied_auxiliary_after_noun_third_person},
    {18, &finite_auxiliary_keeps_typed_form},
    {19, &required_before_particle},
    {20, &verb_after_auxiliary_between_nouns},
    {21, &participle_as_past_verb},
    {22, &preposition_inserted_for_object},
    {23, &verb_marked_for_object},
    {24, &it_before_tied_auxiliary},
    {25, &verb_form_before_clause_labelled},
    {26, &first_person_verb_after_particle},
    {27, &verb_after_third_person_verb_flagged},
    {28, &participle_after_coordinator_as_verb},
    {29, &verb_person_from_its_grammar},
    {30, &verb_after_negated_verb_flagged},
    {31, &object_case_from_verb},
    {32, &verb_flag_from_third_person_verb},
    {35, &verb_after_subordinator_past},
    {36, &pronoun_group_marked},
    {37, &flagged_verb_moved_after_relative},
    {38, &no_relative_pronoun_inserted},
    {39, &relative_pronoun_kept},
    {40, &verb_after_noun_third_person},
    {41, &relative_pronoun_kept},
    {42, &dass_inserted_before_object_clause},
    {43, &dass_inserted_after_verb},
    {44, &subordinator_after_verb_clause},
    {45, &second_verb_keeps_marks},
    {46, &question_verb_marked},
    {47, &noun_after_verb_marked},
    {49, &verb_after_relative_marked},
    {50, &verb_labelled_when_free},
    {51, &subordinate_verb_labelled},
    {53, &blank_before_verb_after_negation},
    {54, &blank_before_verb_before_negation},
    {55, &adjective_reading_after_auxiliary},
    {56, &particle_case_drops_translation},
    {58, &verb_after_adverb_particle_marked},
    {59, &clause_opener_from_adverb},
    {61, &if_were_subjunctive},
    {63, nullptr},  // its rows carry no replacement: nothing happens
    {64, &participle_alone_settled},
    {65, &adverb_before_auxiliary},
    {66, &dass_inserted_between_verbs},
    {67, &verb_flag_of_participle_from_verb},
    {68, &reload_after_reflexive},
    {69, &negation_after_third_person_verb},
    {70, &list_after_preposition_joined},
    {71, &verb_pair_left_as_is},
    {72, &marker_inserted},
    {73, &participles_before_marker_as_verb_forms},
    {74, &participles_as_verb_forms},
    {75, &comma_before_clause_inserted},
    {76, &comma_before_clause_unless_infinitive},
    {77, &verb_form_from_preceding_verb},
    {78, &von_zu_prepositions},
    {79, nullptr},  // its rows carry no replacement: nothing happens
    {80, &if_takes_sein},
    {81, &verb_form_carried_to_second_verb},
    {82, &verb_after_clause_opener_flagged},
    {87, &clause_opener_settles_verb},
    {88, &blank_before_verb_after_clause_opener},
    {90, &verb_marks_from_noun_meaning},
    {91, &negation_before_adverb_marked},
    {95, &reflexive_and_preposition_moved},
}};
static_assert(missing_operation(kFinalGroupOperations, row_operations::final_group_rules) == 0,
              "a rule of final_group_rules names an operation with no entry");

bool CDeEnParser::FinalGroupOperation(RuleStep& st) {
    return run_operation(kFinalGroupOperations, *this, st);
}

}  // namespace gorvan
