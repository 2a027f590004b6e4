// The phrase pass's closing rules: the operations of phrase_rules2, applied
// word by word after the grouping is undone. They mark translation parts,
// choose prepositions and case marks from the "&" grammar of nouns, mark
// number agreement in noun phrases and move or merge words.

#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {

using namespace ops;

namespace ops {

bool amp_letters_fit(const in_word* noun, const in_word* prep) {
    if (!noun || !prep) return false;
    const unsigned char n = gram_amp_letter(noun->ga);
    if (tcls_is(prep, wc::kVerbParticle) && n == 0xA0) return true;
    return gram_amp_letter(prep->ga) == n && n > 0xA0 && n < 0xAA;
}

bool choose_preposition(const preposition_row* rows, in_word* noun, in_word* prep) {
    if (!noun || !prep) return false;
    for (const preposition_row* r = rows; r->case_mark; ++r) {
        // The row's case mark is one of the "&" case marks of W5.
        if (!gram_has(noun->ga, GramBit{5, r->case_mark})) continue;
        noun->mark = r->mark_letter;
        prep->cases = r->case_set;
        prep->link = link_mark::kPreposition;
        const std::uint32_t n = gram_amp_number(noun->ga);
        set_text(prep, n >= 1 && n <= 7 && r->text[n - 1] ? r->text[n - 1] : "");
        return true;
    }
    return false;
}

}  // namespace ops

namespace {

// A verb after a particle is finite.
bool verb_after_particle_finite(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->verb_flag = 1;
    return true;
}

// A separable particle after its verb joins it as prefix.
bool separable_particle_joins_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW3Bit29)) {
        set_cls(L, wc::kParticle);
        F->mark = mark_letter::kJoinPrefix;
        p.RebuildWords();
    }
    return true;
}

// "of" between a noun and a name: both are translation parts.
bool of_before_name_as_parts(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kPronounMovedBefore) && has(L, gl::kPronounMinusT) && has(L, gl::kMayBeName) &&
        s0_any(L, 0x10000)) {
        set_cls(P, wc::kPart);
        set_cls(L, wc::kPart);
        F->mark = '1';
        p.RebuildWords();
    }
    st.next = static_cast<short>(s + 2);
    return true;
}

// The phrase stays as typed; the rule's replacement is not applied.
bool phrase_left_as_typed(CDeEnParser&, RuleStep&) { return true; }

// A participle after a noun is read as infinitive; the replacement applies.
bool participle_after_noun_as_infinitive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(L, gl::kW3Bit19);
    L->gbyte1 = 1;
    L->verb_form = 0;
    return false;
}

// The word after a noun and "number" gets the number mark.
bool number_after_noun_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (F1 && F1->link != link_mark::kPart) F1->mark = 0x8D;
    return true;
}

// "see" opening a clause is marked.
bool see_at_clause_start_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(L, gl::kDassClause);
    L->mark = 0xA3;
    p.RebuildWords();
    return true;
}

// An auxiliary before "on" is finite unless it is a translation part.
bool auxiliary_before_particle_finite(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (P && P->link != link_mark::kPart) {
        P->verb_flag = P->verb_form = P->gbyte2 = P->gbyte1 = 1;
        return false;
    }
    return true;
}

// A noun after a possessive, both of the "@" kind, gets their mark.
bool noun_after_possessive_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kPronounAt) && has(L, gl::kPronounAt)) L->mark = 0x80;
    return true;
}

// A verb preposition before a pronoun is a preposition when it governs no case.
bool verb_preposition_without_case(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return F->cases == 0;
}

// A list before an undecided word is joined where the word allows it.
bool list_before_undecided_word(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return has(P, gl::kW3Bit15);
}

// An adjective before a preposition is an adverb where it can be one.
bool adjective_before_preposition_as_adverb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kW4Bit29)) {
        set_cls(P, wc::kAdverb);
        p.RebuildWords();
    }
    return true;
}

// A noun's "&" grammar chooses the preposition after it.
bool preposition_chosen_by_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->link == link_mark::kPart) return true;
    if (amp_letters_fit(F, L)) {
        if (has_class(F, wc::kAdjectiveD)) {
            set_cls(F, wc::kAdjective);
            p.picture1[s] = static_cast<char>(wc::kAdjective);
        }
        choose_preposition(preposition_choice_rows, F, L);
    }
    if (has_class(F, wc::kNoun) && L->link == link_mark::kPreposition) L->verb_flag = 1;
    return true;
}

// An adverb before a noun is an adjective where it can be one.
bool adverb_before_noun_as_adjective(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kPronounT)) {
        set_cls(P, wc::kAdjective);
        p.RebuildWords();
    }
    return true;
}

// A participle after an adverb is linked to it.
bool participle_after_adverb_linked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->link = 'K';
    return true;
}

// A list takes back the class its translation gave it.
bool list_back_to_translation_class(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    back_to_translation_class(F);
    p.RebuildWords();
    return true;
}

// The first preposition of the match belongs to its verb.
bool preposition_belongs_to_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    short j = e + 1;
    for (short k = s1; k <= e; ++k)
        if (has_class(p.Entry1(k), wc::kPreposition)) {
            j = k;
            break;
        }
    if (j <= e) {
        set_cls(p.Entry1(j), wc::kVerbPreposition);
        p.Entry1(j)->verb_flag = 1;
        p.RebuildWords();
    }
    return true;
}

// A word after an auxiliary is a noun or an adjective where its grammar says so.
bool word_after_auxiliary_as_noun_or_adjective(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kNounReading))
        set_cls(F, wc::kNoun);
    else if (has(F, gl::kW4Bit30))
        set_cls(F, wc::kAdjective);
    p.RebuildWords();
    return true;
}

// A noun before the sentence's end after an article is an adverb where it can be one.
bool adverb_reading_before_sentence_end(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kPronounF) && has(P, gl::kAdverbReading)) {
        set_cls(P, wc::kAdverb);
        p.RebuildWords();
    }
    return true;
}

// The word before the last is an adverb where it can be one.
bool adverb_reading_before_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kAdverbReading)) {
        set_cls(P, wc::kAdverb);
        p.RebuildWords();
    }
    return true;
}

// A noun before a list of adjectives moves behind them.
bool noun_moved_after_adjective_list(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->link != link_mark::kPart) p.MoveEntries(s1, static_cast<short>(e - 3), 3);
    return true;
}

// An adjective after a noun moves before it.
bool adjective_moved_before_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->link = link_mark::kPercent;
    p.MoveEntries(s, e, 1);
    return true;
}

// A preposition before a number of the right kind is marked.
bool number_after_preposition_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const unsigned char famp = gram_amp_letter(F->ga);
    if (famp == 0xA8 || famp == 0xE4) {
        F->mark = 0x8C;
        add_bit(F, gl::kTakenAsVerb);
    }
    return true;
}

// "by" before a number is marked.
bool number_after_by_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    F->mark = 0x92;
    return true;
}

// A preposition before a counted noun governs the accusative.
bool preposition_before_noun_accusative(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(L, 0x10) && s0_any(L, 0x200000)) F->cases = 8;
    return true;
}

// A preposition takes its mark from the meaning of its noun.
bool preposition_marked_by_noun_meaning(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const unsigned char famp = gram_amp_letter(F->ga);
    if (s0_any(F, 0x10) && s0_any(L, 0x10) && F->link != link_mark::kPart) {
        F->mark = 0x92;
        F->verb_form = 1;
    } else if (s0_any(F, 0x100) && s0_any(L, 0x100)) {
        F->mark = '1';
    } else if (((famp == 0xA8 || famp == 0xA3) && s0_any(L, 0x4000 | 0x8000000)) ||
               (famp == 0xA7 && s0_any(L, 0x4000))) {
        F->mark = 0x8C;
    }
    return true;
}

// "middle" before a unit becomes a translation part.
bool middle_before_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(L, 0x10) || tcls_is(L, wc::kNumeral)) {
        s0_set(F, 0x10);
        F->link = link_mark::kPercent;
    }
    return true;
}

// "by" before a number is marked.
bool by_before_number_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if ((tcls_is(L, wc::kNumeral) || s0_any(L, 0x10)) && F->link != link_mark::kPart) F->mark = 0x92;
    return true;
}

// "over" before a number has no text.
bool over_before_number_dropped(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(L, 0x10) || tcls_is(L, wc::kNumeral)) set_text(F, "");
    return true;
}

// A preposition before a place noun is marked, a verb particle there governs the accusative.
bool preposition_before_place_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x80) && s0_any(L, 0x4000000)) {
        F->mark = 0x9F;
    } else if (tcls_is(F, wc::kVerbParticle) && s0_any(L, 0x4000000)) {
        F->cases = 8;
        F->link = 'l';
        F->verb_flag = 1;
    }
    return true;
}

// The first noun of the match is an adjective when it is singular and can be
// one (and, unless `undecided_too`, its translation did not leave it open).
void singular_noun_as_adjective(CDeEnParser& p, const RuleStep& st, bool undecided_too) {
    in_word* w = p.Entry1(first_of_class(p, st.s, st.e, wc::kNoun));
    if (w && w->number == 0 && (has(w, gl::kAdjectiveReading) || s0_any(w, 0x20000)) &&
        (undecided_too || w->tran_cls != wc::kUndecided)) {
        set_cls(w, wc::kAdjective);
        p.RebuildWords();
    }
}

// A singular noun in a list that can be an adjective is one; the rule goes on after its start.
bool noun_in_list_as_adjective(CDeEnParser& p, RuleStep& st) {
    singular_noun_as_adjective(p, st, true);
    st.next = static_cast<short>(st.s + 1);
    return true;
}

// A singular noun after a name that can be an adjective is one.
bool noun_after_name_as_adjective(CDeEnParser& p, RuleStep& st) {
    singular_noun_as_adjective(p, st, false);
    return true;
}

// Applied where the word before the noun reads as a noun.
bool numeral_adjective_after_preposition(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return tcls_is(P, wc::kNoun);
}

// A number word before a plural is the numeral.
bool numeral_before_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x8000000) && L->number != 0) {
        set_cls(F, wc::kNumeralWord);
        p.RebuildWords();
    }
    return true;
}

// A plural pronoun after a masculine noun changes place with it.
bool plural_pronoun_after_masculine_exchanged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPluralWithoutEnding)) p.ExchangeEntries(static_cast<short>(e - 1), e);
    return true;
}

// A number range after a unit noun moves before it.
bool range_moved_before_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kMayBeName) && s0_any(F, 0x10)) p.MoveEntries(s, static_cast<short>(e - 2), 3);
    return true;
}

// A number after a unit noun changes place with it.
bool number_exchanged_with_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kMayBeName) && s0_any(F, 0x10)) p.ExchangeEntries(s, static_cast<short>(e - 1));
    return true;
}

// The preposition before a masculine noun and a pronoun is deleted, the two change places.
bool preposition_dropped_before_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPluralWithoutEnding | gl::kW1Bit8)) {
        set_cls(F, wc::kDeleted);
        p.ExchangeEntries(static_cast<short>(e - 1), e);
    }
    return true;
}

// The article before a number and a unit has no text.
bool article_dropped_before_number(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kMayBeName) && s0_any(L, 0x10)) {
        set_cls(F, wc::kDeterminer);
        set_text(F, "");
        p.RebuildWords();
    }
    return true;
}

// Applied unless the numeral's grammar forbids it.
bool numeral_word_after_preposition(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return !has(L, gl::kPronounT);
}

// The adjectives of a plural noun are marked plural.
bool adjectives_of_plural_noun_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->number != 0)
        for (short k = s; k < e; ++k) {
            in_word* w = p.Entry1(k);
            if (!w || has_class(w, wc::kFrame)) break;
            if (has_class(w, wc::kAdjective)) add_bit(w, gl::kSingular);
        }
    return true;
}

// A verb after a manner word is marked.
bool verb_after_manner_word_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    add_bit(L, gl::kTakenAsVerb);
    return true;
}

// The link of a word whose grammar says so is cleared.
bool link_cleared_by_grammar(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kPronounMinusF)) F->link = 0;
    return true;
}

// Applied where the noun is plural.
bool superlative_before_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    return L->number != 0;
}

// The article before a masculine noun and a pronoun is deleted.
bool article_deleted_before_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPluralWithoutEnding | gl::kW1Bit8)) set_cls(F, wc::kDeleted);
    return true;
}

}  // namespace

// The operations by the numbers the rule rows carry.
constexpr Operations kClosingOperations{{
    {1, &verb_after_particle_finite},
    {2, &separable_particle_joins_verb},
    {3, &of_before_name_as_parts},
    {4, &phrase_left_as_typed},
    {5, &phrase_left_as_typed},
    {7, &participle_after_noun_as_infinitive},
    {9, &number_after_noun_marked},
    {12, &see_at_clause_start_marked},
    {13, &auxiliary_before_particle_finite},
    {14, &noun_after_possessive_marked},
    {17, &verb_preposition_without_case},
    {18, &list_before_undecided_word},
    {19, nullptr},  // its rows carry no replacement: nothing happens
    {21, &adjective_before_preposition_as_adverb},
    {22, nullptr},  // its rows carry no replacement: nothing happens
    {24, &preposition_chosen_by_noun},
    {26, &adverb_before_noun_as_adjective},
    {27, &participle_after_adverb_linked},
    {29, &list_back_to_translation_class},
    {30, &preposition_belongs_to_verb},
    {31, &word_after_auxiliary_as_noun_or_adjective},
    {32, &adverb_reading_before_sentence_end},
    {33, &adverb_reading_before_noun},
    {35, &noun_moved_after_adjective_list},
    {37, &adjective_moved_before_noun},
    {40, &number_after_preposition_marked},
    {43, &number_after_by_marked},
    {44, &preposition_before_noun_accusative},
    {45, &preposition_marked_by_noun_meaning},
    {46, &middle_before_noun},
    {47, &by_before_number_marked},
    {48, &over_before_number_dropped},
    {50, &preposition_before_place_noun},
    {51, nullptr},  // its rows carry no replacement: nothing happens
    {52, &noun_in_list_as_adjective},
    {53, &noun_after_name_as_adjective},
    {54, &numeral_adjective_after_preposition},
    {55, &numeral_before_plural},
    {56, &plural_pronoun_after_masculine_exchanged},
    {57, &range_moved_before_noun},
    {58, &number_exchanged_with_noun},
    {59, &preposition_dropped_before_pronoun},
    {60, &article_dropped_before_number},
    {61, &numeral_word_after_preposition},
    {62, &adjectives_of_plural_noun_marked},
    {64, &verb_after_manner_word_marked},
    {65, &link_cleared_by_grammar},
    {66, &superlative_before_plural},
    {67, &article_deleted_before_pronoun},
}};
static_assert(missing_operation(kClosingOperations, row_operations::phrase_rules2) == 0,
              "a rule of phrase_rules2 names an operation with no entry");

bool CDeEnParser::PhraseOperation2(RuleStep& st) { return run_operation(kClosingOperations, *this, st); }

}  // namespace gorvan
