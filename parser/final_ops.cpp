// The operations of final_rules, the final pass's table on the flat
// sentence: number and person of verbs and nouns, and the verb forms and
// flags by which the generator orders and drops words.

#include "kernel/chars.h"
#include "parser/operations.h"
#include "parser/parser.h"

namespace gorvan {

using namespace ops;

namespace {

// A verb in "-en" after a masculine noun in "-en" is plural.
bool plural_verb_after_plural_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kMasculine) && ends_in(F, "en") && ends_in(L, "en")) {
        L->number = 1;
        p.RebuildWords();
    }
    return true;
}

// A word after a number and before a singular noun is an adjective.
bool adjective_after_number(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (P && P->number == 0 && !s0_any(P, 0x10 | 0x8000000)) {
        set_cls(F, wc::kAdjective);
        p.RebuildWords();
    }
    return true;
}

// The first of two place adjectives takes the adjective form class.
bool first_of_two_adjectives_as_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x4000000) && s0_any(L, 0x4000000)) {
        set_cls(F, wc::kAdjectiveForm);
        p.RebuildWords();
    }
    return true;
}

// Applied to an auxiliary unless it has person or number and its particle stands for no clause.
bool auxiliary_particle_verb_merged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // Applied to an auxiliary with person or number whose particle
    // does not stand for a clause.
    return !((F->person != 0 || F->number != 0) && F1 && !has(F1, gl::kClauseAfter) && !translation_empty(F));
}

// A particle after an auxiliary that asks for a clause is "dass".
bool particle_after_auxiliary_as_dass(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x4)) {
        set_cls(L, wc::kParticle);
        set_text(L, "dass");
        p.RebuildWords();
    }
    return true;
}

// The first word of a list takes back the class its translation gave it.
bool first_list_word_back_to_translation(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    back_to_translation_class(F);
    p.RebuildWords();
    return true;
}

// The word after the list joiner takes back the class its translation gave it.
bool second_list_word_back_to_translation(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    back_to_translation_class(next_word(F));
    p.RebuildWords();
    return true;
}

// A list joiner that is its own translation class is a coordinator.
bool list_joiner_as_coordinator(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F->cls == F->tran_cls) {
        set_cls(F, wc::kCoordinator);
        p.RebuildWords();
    }
    return true;
}

// A clause opener whose grammar asks for it marks its verb; some lose their text.
bool clause_opener_before_verb_flagged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW5Bit9) || has(F, gl::kW2Bit8)) {
        L->flags |= 0x10;
        if (has(F, gl::kW2Bit8)) set_text(F, "");
        p.RebuildWords();
    }
    return true;
}

// An adverb that can open a clause does so, its particle stays a particle.
bool adverb_opens_clause(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kVerbL) && !has(F, gl::kW3Bit29)) {
        set_cls(F, wc::kClauseOpener);
        set_cls(P, wc::kParticle);
        L->flags |= 0x10;
        p.RebuildWords();
    }
    return true;
}

// A participle opening the sentence that allows it is the participle form, verb form 0.
bool participle_at_start_as_verb_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kNoVerbFlag)) {
        set_cls(L, wc::kVerbFormF);
        L->verb_form = 0;
        L->gbyte1 = L->gbyte2 = 0;
        p.RebuildWords();
    }
    return true;
}

// A particle before a verb: a noun-or-verb is the noun, else ", dass" is written.
bool preposition_before_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(F, wc::kVerbParticle)) {
        if (tcls_is(L, wc::kNounOrVerb))
            set_cls(L, wc::kNoun);
        else
            set_text(F, ", dass");
        back_to_translation_class(F);
        p.RebuildWords();
    }
    return true;
}

// A verb after an adjective and particle is finite.
bool verb_after_particle_finite(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->verb_flag = 1;
    return true;
}

// "one" after an auxiliary or adjective has no text.
bool one_dropped(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (P && P->link != link_mark::kPart) set_text(P, "");
    return true;
}

// "one" at the start before a third-person verb is marked.
bool one_at_start_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->gbyte2 = 1;
    p.RebuildWords();
    return true;
}

// A verb in "-en" after a clause opener stands for both numbers.
bool plural_verb_in_en(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (ends_in(L, "en")) {
        L->number = 2;
        p.RebuildWords();
    }
    return true;
}

// Applied unless the participle's translation left it undecided.
bool participle_between_nouns(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return !tcls_is(F, wc::kUndecided);
}

// A tied auxiliary whose grammar allows it is read in the third person.
bool auxiliary_before_auxiliary_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kVerbL) && has(F, gl::kW3Bit24)) {
        set_cls(F, wc::kThirdPersonVerb);
        p.RebuildWords();
    }
    return true;
}

// An adverb that asks for a clause marks the subordinator after it.
bool adverb_before_subordinator_marks(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kDassClause)) L->mark = 0xA9;
    return true;
}

// A negated verb before an object that asks for it reads as negated with the genitive.
bool negated_verb_before_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kObjectPronoun) && has(F, gl::kPronounT)) {
        set_cls(F, wc::kNegatedVerb);
        F->cases = 2;
        p.RebuildWords();
    }
    return true;
}

// A blank goes before the verb's prefix when the object asks for it.
bool blank_before_negated_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kObjectPronoun)) prefix_translation_insert(F, " ");
    return true;
}

// A personal pronoun ties to the auxiliary after it; the auxiliary keeps its verb form.
bool pronoun_tied_to_auxiliary_after_adverb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F1, wc::kTiedAuxiliary) && !has(F1, gl::kNumeralSingular) && P) {
        P->verb_form = 2;
        P->person = 3;
    }
    set_cls(F, wc::kTiedPronoun);
    if (P) set_cls(P, P->verb_form == 0 ? wc::kTiedAuxiliary0 : wc::kTiedAuxiliary);
    p.RebuildWords();
    return true;
}

// A verb after a tied pronoun and a negation is the negated verb.
bool negated_verb_after_tied_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kObjectPronoun) || tcls_is(P, wc::kNegation)) {
        set_cls(L, wc::kNegatedVerb);
        p.RebuildWords();
    }
    return true;
}

// A tied auxiliary after a pronoun and a negation carries the negation.
bool negation_mark_after_tied_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kObjectPronoun) || tcls_is(P, wc::kNegation)) add_bit(L, gl::kImpersonalPronoun);
    return true;
}

// A plural noun in a list moves after the joiner.
bool plural_noun_moved_in_list(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (P && P->number != 0) {
        P->link = link_mark::kPercent;
        p.MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
    }
    return true;
}

// Two nouns before a number move after it.
bool numbered_noun_moved(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F1) F1->link = link_mark::kPercent;
    p.MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 2), 2);
    return true;
}

// A preposition and its part move before the adverb between commas.
bool particle_moved_before_adverb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    p.MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 2), 3);
    return true;
}

// "present" after an auxiliary is a verb with the auxiliary's person and number.
bool present_after_auxiliary_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, wc::kVerb);
    L->number = F->number;
    L->verb_form = F->verb_form;
    L->person = F->person;
    drop_bit(L, gl::kW4Bit5);
    p.RebuildWords();
    return true;
}

// The adjective before a hyphen moves with its noun.
bool hyphenated_compound_moved(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->link = link_mark::kPercent;
    if (has_class(F, wc::kAdjective)) p.MoveEntries(s, e, 1);
    return true;
}

// The first verb's flag follows the grammar of the adverb after it.
bool verb_flag_from_adverb_after(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kW4Bit22))
        F->verb_flag = 1;
    else if (has(L, gl::kNoVerbFlag))
        F->verb_flag = 0;
    return true;
}

// The verb's flag follows the grammar of the adverb before it.
bool verb_flag_from_adverb_before(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW4Bit22)) {
        L->verb_flag = 1;
    } else if (has(F, gl::kNoVerbFlag)) {
        L->verb_flag = 0;
        add_bit(L, gl::kNoVerbFlag);
    }
    return true;
}

// After two nouns and an article the second noun is accusative, the third genitive.
bool genitive_after_two_nouns_cases(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x80000) && F1) {
        F1->cases = 4;
        L->cases = 2;
        F1->gbyte2 = L->gbyte2 = 1;
    }
    return true;
}

// A verb after a tied auxiliary is finite, third person or negated as their grammar says.
bool verb_after_tied_auxiliary_settled(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kVerbL) && !has(F, gl::kW3Bit24) && has_class(F1, wc::kNegation)) {
        set_cls(F, wc::kVerb);
        F->verb_form = 1;
        drop_bit(F, gl::kVerbL);
        drop_bit(F, gl::kNumeralSingular);
    } else if (has(F, gl::kVerbL)) {
        set_cls(F, wc::kThirdPersonVerb);
    } else {
        L->person = 3;
        const in_word* after = p.Entry1(static_cast<short>(e + 1));
        if (L->parser_byte == 0 && !tcls_is(L, wc::kParticiple) && !has_class(after, wc::kCoordinator) &&
            !has_class(after, wc::kComma)) {
            L->verb_form = 2;
            L->verb_flag = 1;
        } else {
            L->parser_byte = 'F';
            L->flags |= 0x8;
        }
    }
    p.RebuildWords();
    return true;
}

}  // namespace

// The operations by the numbers the rule rows carry.
constexpr Operations kFinalOperations{{
    {3, &plural_verb_after_plural_noun},
    {4, &adjective_after_number},
    {5, &first_of_two_adjectives_as_form},
    {6, &auxiliary_particle_verb_merged},
    {7, &particle_after_auxiliary_as_dass},
    {8, &first_list_word_back_to_translation},
    {9, &second_list_word_back_to_translation},
    {10, &list_joiner_as_coordinator},
    {11, &clause_opener_before_verb_flagged},
    {12, &adverb_opens_clause},
    {13, &participle_at_start_as_verb_form},
    {14, &preposition_before_verb},
    {15, &verb_after_particle_finite},
    {16, &one_dropped},
    {17, &one_at_start_marked},
    {18, &plural_verb_in_en},
    {20, &participle_between_nouns},
    {21, &auxiliary_before_auxiliary_third_person},
    {24, &adverb_before_subordinator_marks},
    {25, &negated_verb_before_object},
    {26, &blank_before_negated_object},
    {27, &pronoun_tied_to_auxiliary_after_adverb},
    {28, &negated_verb_after_tied_pronoun},
    {29, &negation_mark_after_tied_pronoun},
    {30, &plural_noun_moved_in_list},
    {31, &numbered_noun_moved},
    {32, &particle_moved_before_adverb},
    {34, &present_after_auxiliary_verb},
    {36, &hyphenated_compound_moved},
    {38, &verb_flag_from_adverb_after},
    {39, &verb_flag_from_adverb_before},
    {41, &genitive_after_two_nouns_cases},
    {45, &verb_after_tied_auxiliary_settled},
}};
static_assert(missing_operation(kFinalOperations, row_operations::final_rules) == 0,
              "a rule of final_rules names an operation with no entry");

bool CDeEnParser::FinalOperation(RuleStep& st) { return run_operation(kFinalOperations, *this, st); }

}  // namespace gorvan
