// The operations of phrase_rules, the phrase pass's table on the flat
// sentence: agreement marks between articles, adjectives and nouns, person
// and number of verbs from their subjects, and article forms.

#include <cstring>

#include "kernel/chars.h"
#include "kernel/edit.h"
#include "kernel/lang.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

using namespace ops;

namespace {

// Class or translation class "N".
bool noun_like(const in_word* w) { return reads_as(w, wc::kNoun); }

// Whether the word has a translation (up to the class letter of the next
// variant or a stored form) other than its source text, letter case aside.
bool translated_otherwise(const in_word* w) {
    if (!w->cur) return false;
    std::size_t n = 0;
    while (w->cur[n] && !_isupper(w->cur[n]) && !_isdigit(w->cur[n]) && w->cur[n] != '#') ++n;
    if (n == 0) return false;
    return strnlen(w->src, sizeof w->src) != n || stroemnicmp(w->src, w->cur, static_cast<int>(n)) != 0;
}

// The source text differs from the headword the finder found, compared as
// the finder compares: letter case does not count (a capitalised noun is
// not an inflected form of its lower-case headword), nor do accents (the
// headwords are stored without them: "S\x81nde" is found as "sunde"). A
// form with an entry of its own is its own headword; it is inflected when
// it is not its own translation ("K\x81he": "kuh").
bool inflected(const in_word* w) {
    if (!w || !w->headword) return false;
    return stroemaicmp(w->src, w->headword, "DE") != 0 || translated_otherwise(w);
}

// Whether the word was typed with an umlaut where its translation has the
// plain vowel, and otherwise as its translation with an ending ("B\x81cher":
// "buch", "Ratschl\x84ge": "ratschlag"): no singular form of a German noun
// has an umlaut that its base lacks.
bool umlaut_of_translation(const in_word* w) {
    if (!w->cur) return false;
    std::size_t n = 0;
    while (w->cur[n] && !_isupper(w->cur[n]) && !_isdigit(w->cur[n]) && w->cur[n] != '#') ++n;
    if (n == 0 || strnlen(w->src, sizeof w->src) < n) return false;
    static constexpr struct {
        unsigned char umlaut, vowel;
    } kUmlauts[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}};
    bool umlaut = false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto typed = static_cast<unsigned char>(tooemlower(w->src[i]));
        const auto base = static_cast<unsigned char>(w->cur[i]);
        if (typed == base) continue;
        bool fits = false;
        for (const auto& u : kUmlauts) fits = fits || (typed == u.umlaut && base == u.vowel);
        if (!fits) return false;
        umlaut = true;
    }
    return umlaut;
}

// The article forms that an accusative mark asks for: the first row whose
// word and gender bits of the noun fit gives the article's text. A typed
// form that can stand before the noun in some case keeps it ("flieht ein
// Dieb", "bis der Motor anspringt", "von der Leiter"): it tells the
// case better than the mark, which the position alone set.
void article_form(in_word* art, const in_word* noun) {
    if (determiner_fits_as(art, noun, kAnyCase, noun->number) == 1) return;
    // Bit 0x8 stands beside the gender letters of weak nouns of either
    // gender; a feminine noun never takes "einen" or "den".
    const bool masc = has(noun, gl::kMasculine) || (has(noun, gl::kWeakNoun) && !has(noun, gl::kFeminine));
    const bool neut = has(noun, gl::kNeuter);
    const char* text = nullptr;
    if ((is(art, "ein") || is(art, "eine")) && masc)
        text = "einen";
    else if (is(art, "jede") && masc)
        text = "jeden";
    else if (is(art, "welche") && masc)
        text = "welchen";
    else if (is(art, "jede") && neut)
        text = "jedes";
    else if (is(art, "welche") && neut)
        text = "welches";
    else if (is(art, "der") && masc)
        text = "den";
    else if (is(art, "der") && has(noun, gl::kFeminine))
        text = "die";
    if (text) set_text(art, text);
}

// A verb whose complement stands in the nominative ("ist ein Narr", "bleibt
// der Anfang"): the first word of its translation is the infinitive.
bool copula(const in_word* w) {
    if (!w || !w->cur) return false;
    for (const char* const* i = german::words(Lists::copula_infinitives); *i; ++i) {
        const char* v = *i;
        const std::size_t n = std::strlen(v);
        const unsigned char after = static_cast<unsigned char>(w->cur[n]);
        if (std::strncmp(w->cur, v, n) == 0 && !(after >= 'a' && after <= 'z')) return true;
    }
    return false;
}

// Whether the phrase after a noun may be its genitive attribute, by what
// was typed: a determiner that cannot stand in the genitive before the
// noun ("der Professor seinen Sohn") says it is not, and so does a noun
// right after the noun whose form does not end in "s" ("jede Menge Wissen").
// `span` is the distance from the first noun to the second.
bool genitive_allowed(const in_word* first_after, const in_word* noun, int span) {
    if (span == 1) return ends_in(noun, "s");
    return !form_excludes(first_after, noun, kCaseGenBit);
}

}  // namespace

namespace {

// A noun set off by commas that names a unit is written close to its commas.
bool noun_between_commas_joins_them(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(next_of_F, gl::kMayBeName) && s0_any(next_of_F, 0x10000)) {
        if (P) P->spacing = '=';
        F->spacing = '=';
    }
    return true;
}

// An undecided word after an article, adjective or participle is an adjective where it can be one, else a
// noun.
bool undecided_word_as_adjective_or_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const short j = first_of_class(p, s, e, wc::kUndecided);
    in_word* w = p.Entry1(j);
    if (has(w, gl::kAdjectiveReading) && !has_class(p.Entry1(static_cast<short>(j + 1)), wc::kFrame))
        set_cls(w, wc::kAdjective);
    else if (w && !has(w, gl::kW3Bit15))
        set_cls(w, wc::kNoun);
    p.RebuildWords();
    return true;
}

// An undecided word after a verb is a noun, unless the verb itself takes the word as its complement.
bool undecided_after_verb_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // Applied unless the verb is one that takes this reading itself.
    return has_class(F, wc::kVerb) && has(F, gl::kW3Bit19 | gl::kW3Bit29);
}

// An adverb between commas is written close to them.
bool adverb_between_commas_joined(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->spacing = '=';
    if (next_of_F) next_of_F->spacing = '=';
    return true;
}

// A noun-or-verb after an article or preposition is the noun where its translation has one.
bool noun_or_verb_after_article_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (holds(L, wc::kNounOrVerb) && holds(L, wc::kNoun)) {
        set_cls(L, wc::kNoun);
        p.RebuildWordsAfterEntries(st, e, e);
    }
    return true;
}

// After a particle a singular noun-or-verb is a verb; a plural one is a noun and the particle its
// preposition.
bool noun_or_verb_after_particle_by_number(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->number == 0) {
        set_cls(L, wc::kVerb);
    } else {
        set_cls(L, wc::kNoun);
        set_cls(F, wc::kPreposition);
    }
    p.RebuildWords();
    return true;
}

// The adjective of a phrase after a verb stands in the accusative, unless the verb takes a nominative
// complement.
bool adjective_after_verb_marks_accusative(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // The accusative mark, except after a verb that takes a
    // nominative complement.
    if (!copula(F)) set_flag(P, parser_flag::kAccusative);
    set_cls(P, wc::kContextE7);
    p.RebuildWords();
    return true;
}

// The adjective of a masculine noun after a verb takes the accusative class.
bool adjective_before_masculine_noun_after_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kMasculine | gl::kWeakNoun)) {
        set_cls(P, wc::kContextE7);
        p.RebuildWords();
    }
    return true;
}

// A verb after an auxiliary whose grammar allows it is read as the participle form.
bool verb_after_auxiliary_as_participle_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kVerb9)) {
        set_flag(L, parser_flag::kVerbCoded9);
        set_cls(L, wc::kVerbFormF);
        p.RebuildWords();
    }
    return true;
}

// "hat ihn gesehen": the pronoun before a participle is the object, the participle stays one.
bool possessive_before_participle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // "hat ihn gesehen": the pronoun's participle. A word typed in
    // lower case before a noun is the noun's adjective, after a
    // possessive ("seinen neuen Weg", "seine gekauften Sachen").
    if (!capitalised(L) && has_class(next_word(L), wc::kNoun)) return true;
    set_cls(F, wc::kPossessive);
    set_cls(L, wc::kParticiple);
    p.RebuildWords();
    return true;
}

// After a number the rule applies where a singular noun stands before a plural one.
bool numeral_before_singular_and_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // Applied when a number stands before a singular and a plural.
    return !(next_of_F && next_of_F->number == 0 && L->number != 0);
}

// A verb after an auxiliary is its participle, the auxiliary the one read with the accusative.
bool participle_after_accusative_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, wc::kParticiple);
    set_cls(F, wc::kAuxiliaryAcc);
    p.RebuildWords();
    return true;
}

// A clause word after a noun opens the clause, the word before the particle its subordinator.
bool clause_word_before_particle_and_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(p.Entry1(static_cast<short>(s + 1)), gl::kVerbL)) {
        set_cls(p.Entry1(static_cast<short>(s + 1)), wc::kClauseWord);
        set_cls(P, wc::kSubordinator);
        p.RebuildWords();
    }
    return true;
}

// The second of two coordinated auxiliaries takes the first one's S mark.
bool coordinated_auxiliary_takes_mark(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x4)) s0_set(L, 0x4);
    return true;
}

// The verb after "ohne zu" is left undecided.
bool verb_after_ohne_zu_undecided(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(L, wc::kUndecided);
    p.RebuildWords();
    return true;
}

// A verb after an auxiliary and an adverb is finite with the auxiliary's person and number.
bool verb_after_adverb_takes_auxiliary_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* w = p.Entry1(static_cast<short>(e - 2));
    if (has(w, gl::kVerbL) && has(w, gl::kW3Bit29)) {
        set_cls(w, wc::kAdverb);
        L->verb_form = 2;
        L->verb_flag = 1;
        L->person = F->person ? F->person : 3;
        L->number = F->number;
        p.RebuildWords();
    }
    return true;
}

// "meine liebe Frau": the singular after a possessive and an adjective is the participle form.
bool possessive_adjective_before_singular(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // "meine liebe Frau"; the plural stays a noun.
    if (has_class(F, wc::kPossessive) && L->number == 0) {
        set_cls(L, wc::kVerbFormF);
        p.RebuildWords();
    }
    return true;
}

// A verb after "sie" that follows a participle or auxiliary is a noun.
bool verb_after_sie_after_auxiliary_as_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kParticiple) || has_class(F, wc::kAuxiliary)) {
        set_cls(L, wc::kNoun);
        p.RebuildWords();
    }
    return true;
}

// In a question the word after auxiliary and "das" is the participle form.
bool das_after_auxiliary_in_question(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (p.end_character == '?') {
        set_cls(L, wc::kVerbFormF);
        p.RebuildWords();
    }
    return true;
}

// "die" before a verb is a pronoun, plural before a plural verb.
bool die_before_verb_as_pronoun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // "die" before a plural verb is a plural pronoun; typed in lower
    // case it stays one (a noun would be written with a capital).
    set_cls(F, !ends_in(L, "n")              ? wc::kPersonalPronoun
               : stays_no_noun(F, wc::kNoun) ? wc::kPluralPronoun
                                             : wc::kNoun);
    p.RebuildWords();
    return true;
}

// The word after a noun and "Nummer" is the participle form; the rule may fire again one word on.
bool nummer_after_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(F, 0x10000)) {
        set_cls(L, wc::kVerbFormF);
        p.RebuildWords();
    }
    st.next = static_cast<short>(s + 1);
    return true;
}

// A word before "nach" and a noun is the possessive; the rule may fire again one word on.
bool noun_after_nach(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (s0_any(L, 0x10000)) {
        set_cls(F, wc::kPossessive);
        p.RebuildWords();
    }
    st.next = static_cast<short>(s + 1);
    return true;
}

// A participle after an auxiliary and a reflexive at a clause start is the infinitive that changes place.
bool participle_after_reflexive_as_infinitive(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (p.Entry1(static_cast<short>(s + 1)) && p.Entry1(static_cast<short>(s + 1))->person == 0) {
        L->verb_form = 0;
        set_cls(L, wc::kVerb);
        L->tran_cls = wc::kParticiple;
        add_bit(L, gl::kFlagsBit4);
        p.ExchangeEntries(static_cast<short>(s + 2), e);
        p.RebuildWords();
    }
    return true;
}

// A verb between a noun and an auxiliary is read as the participle form where its grammar allows.
bool verb_before_auxiliary_as_participle_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(P, gl::kVerb9)) {
        set_flag(P, parser_flag::kVerbCoded9);
        set_cls(P, wc::kVerbFormF);
        p.RebuildWords();
    }
    return true;
}

// A personal pronoun before an auxiliary is tied to it.
bool pronoun_tied_to_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(F, wc::kTiedPronoun);
    set_cls(P, wc::kTiedAuxiliary);
    p.RebuildWords();
    return true;
}

// A phrase after a verb is its accusative object, unless its determiner cannot stand in the accusative.
bool phrase_after_verb_is_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // A phrase after the verb is its object, unless the typed
    // determiner cannot stand in the accusative: then it is the
    // subject after the verb ("Heute kommt der Mann").
    if ((class_in(F, "VXYU") || tcls_is(F, wc::kVerb) || F->verb_form == 1) && !copula(F) &&
        !form_excludes(F1, L, kCaseAccBit)) {
        set_flag(P, parser_flag::kAccusative);
        p.RebuildWords();
    }
    return true;
}

// A participle before "bei" takes the further verb form where it was one.
bool participle_before_bei_as_verb_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (tcls_is(F, wc::kVerbFormE) || F->mark == mark_letter::kFromMarkedParticiple ||
        has(F, gl::kGrammarByte1)) {
        set_cls(F, wc::kVerbFormE);
        p.RebuildWords();
    }
    return true;
}

// A participle after "als" or a clause word is the further verb form or the finite verb.
bool participle_after_als_or_clause_word(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kVerbPreposition)) F->gbyte2 = 1;
    in_word* w = p.Entry1(first_of_class(p, static_cast<short>(s + 1), e, wc::kParticiple));
    if (w && !has(w, gl::kNoVerbFlag)) {
        w->verb_flag = w->gbyte1 = w->gbyte2 = 1;
        set_cls(w, wc::kVerbFormE);
    } else if (w) {
        set_cls(w, wc::kVerb);
        w->verb_form = 0;
        w->flags = 1;
        w->person = 3;
    }
    p.RebuildWords();
    return true;
}

// The word before an adjective and preposition after a clause participle is marked.
bool adjective_after_clause_participle(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (P) P->gbyte2 = 1;
    return true;
}

// The first participle before "als" or a clause word takes the further verb form.
bool participle_before_als_as_verb_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_cls(p.Entry1(first_of_class(p, s, e, wc::kParticiple)), wc::kVerbFormE);
    p.RebuildWords();
    return true;
}

// A verb before a third-person verb is marked.
bool verb_before_third_person_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(F, parser_flag::kKeepsEn);
    p.RebuildWords();
    return true;
}

// Tied auxiliaries merge; a negated first one marks the last.
bool tied_auxiliary_chain_merged(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kNumeralSingular)) L->flags |= 0x2;
    return false;
}

// A noun after "von" is marked.
bool noun_after_von(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(L, parser_flag::kNoCaseEnding);
    p.RebuildWords();
    return true;
}

// An undecided word after a verb with a present participle is one.
bool present_participle_after_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kW3Bit19)) {
        set_cls(L, wc::kPresentParticiple);
        p.RebuildWords();
    }
    return true;
}

// A verb after "sie" takes the number its form allows.
bool verb_after_sie_takes_number(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (is(F, "sie")) {
        settle_both_numbers(L, F->person);
        p.RebuildWords();
    }
    return true;
}

// The phrase after a noun is its genitive attribute where the typed form allows it.
bool genitive_attribute_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (noun_like(F) && noun_like(L) && genitive_allowed(F1, L, e - s)) {
        set_flag(P, parser_flag::kGenitive);
        p.RebuildWords();
    }
    return true;
}

// An article before a genitive noun is marked.
bool genitive_article_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(F, parser_flag::kGenitive);
    p.RebuildWords();
    return true;
}

// An undecided word after an object that allows it is a present participle.
bool present_participle_after_object(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if ((has(P, gl::kW4Bit11) && has(P, gl::kW3Bit7)) || has(P, gl::kNounReading)) {
        set_cls(L, wc::kPresentParticiple);
        p.RebuildWordsAfterEntries(st, e, e);
    }
    return true;
}

// A feminine noun after a noun is marked.
bool feminine_noun_after_noun_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kFeminine)) {
        set_flag(L, parser_flag::kNoCaseEnding);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// A verb after a tied auxiliary is the third-person verb, or a finite verb.
bool verb_after_tied_auxiliary_as_third_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    in_word* w = p.Entry1(static_cast<short>(s + 1));
    if (w && !s0_any(w, 0x4)) {
        set_cls(w, wc::kThirdPersonVerb);
        if (has(F, gl::kNumeralSingular)) w->flags |= 0x2;
    } else if (w) {
        w->verb_form = 2;
    }
    p.RebuildWords();
    return true;
}

// A noun after a noun is its genitive where the form allows, or a noun after a genitive "s".
bool genitive_or_noun_after_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    const unsigned char l0 = static_cast<unsigned char>(L->src[0]);
    if (noun_like(F) && noun_like(L) && !holds(F, wc::kAdjective) && !ends_in(F, "s") &&
        genitive_allowed(F1, L, e - s))
        set_flag(L, parser_flag::kGenitive);
    else if (ends_in(F, "s") && l0 >= 'A' && l0 <= 'Z')
        set_cls(L, wc::kNoun);
    p.RebuildWordsAfterEntries(st, e, e);
    return true;
}

// After an article an adjective reading and a noun reading settle as adjective and noun.
bool adjective_and_noun_after_article(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (holds(L, wc::kNoun) && holds(P, wc::kAdjective)) {
        set_cls(P, wc::kAdjective);
        set_cls(L, wc::kNoun);
        p.RebuildWordsAfterEntries(st, static_cast<short>(e - 1), e);
    }
    return true;
}

// The adjective and noun after a preposition and article are marked as its phrase.
bool prepositional_phrase_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kPreposition)) {
        set_flag(L, parser_flag::kDative);
        set_flag(L, parser_flag::kAfterArticle);
        set_flag(P, parser_flag::kDative);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// The adjective of a prepositional phrase is marked.
bool prepositional_adjective_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kPreposition)) {
        set_flag(P, parser_flag::kDative);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// A noun reading after an auxiliary is a verb.
bool noun_after_auxiliary_as_verb(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (holds(L, wc::kNoun)) {
        set_cls(L, wc::kVerb);
        p.RebuildWordsAfterEntries(st, e, e);
    }
    return true;
}

// An adjective right after a preposition is marked.
bool adjective_after_preposition_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(L, parser_flag::kDative);
    set_flag(L, parser_flag::kStrong);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// The adjective between a preposition and its noun is marked.
bool adjective_in_prepositional_phrase_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(P, parser_flag::kDative);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// A pronoun opening the sentence is written with a capital.
bool sentence_initial_pronoun_capitalised(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->src[0] = ascii_toupper(L->src[0]);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// An article marked as accusative takes the form its noun needs.
bool accusative_article_form(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_flag(F, parser_flag::kAccusative)) article_form(F, L);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// A verb after a third-person verb is marked.
bool verb_after_third_person_verb_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(L, parser_flag::kKeepsEn);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// A noun keeps the number its own form gives.
bool noun_keeps_own_number(CDeEnParser&, RuleStep&) {
    // A noun keeps the number its own form gives: a singular noun or
    // pronoun before it says nothing about it ("Ich will Frauen",
    // "die Zukunft unserer Kinder", "zwei Arten von Menschen").
    return true;
}

// An auxiliary before a number and a plural noun is plural.
bool plural_noun_makes_auxiliary_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (L->number == 1) {
        F->number = 1;
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// Two nouns after a verb are left as they are.
bool two_nouns_after_verb_left_alone(CDeEnParser&, RuleStep&) { return true; }

// A noun after a number is plural.
bool noun_after_numeral_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    L->number = 1;
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// An inflected verb in "-e" is in the first person, unless its subject
// settled another ("Es gebe" is "Es gibt").
bool inflected_verb_in_e_first_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (inflected(F) && ends_in(F, "e") && !has_flag(F, parser_flag::kPersonFromSubject)) {
        F->person = 1;
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// An inflected noun in "-e", or one typed with an umlaut its translation lacks, is plural.
bool inflected_noun_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    // Also a noun of any gender typed with an umlaut its translation
    // lacks ("gute Ratschl\x84ge", "man sieht B\x81cher").
    if ((inflected(F) && !typed_as_noun_variant(F) && ends_in(F, "e") && has(F, gl::kFeminine)) ||
        umlaut_of_translation(F)) {
        F->number = 1;
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// "der" or "das" before a number becomes "die".
bool article_before_number_as_die(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (is(F, "der") || is(F, "das")) {
        set_text(F, "die");
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// An adjective after a verb and its article is marked.
bool adjective_after_verb_and_article_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    set_flag(L, parser_flag::kAfterArticle);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// A noun after a preposition and article is marked.
bool article_after_preposition_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has_class(F, wc::kPreposition)) {
        set_flag(L, parser_flag::kDative);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// The phrase after a noun is its genitive where the typed form allows it.
bool genitive_phrase_after_noun(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (noun_like(F) && noun_like(L) && genitive_allowed(F1, L, e - s)) {
        set_flag(P, parser_flag::kGenitive);
        set_flag(L, parser_flag::kGenitive);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// A noun after "die" that allows it is plural.
bool noun_after_die_plural(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kPluralWithoutEnding)) {
        L->number = 1;
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// An adjective after an article is marked.
bool adjective_after_article_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (class_in(F, "TKDAO\xE9")) {
        set_flag(L, parser_flag::kAfterArticle);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// An adjective before a noun is marked.
bool adjective_before_noun_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (reads_as(F, wc::kAdjective)) {
        set_flag(F, parser_flag::kStrong);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// An adjective or adverb after a verb is marked.
bool adjective_after_verb_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (reads_as(L, wc::kAdjective) || tcls_is(L, wc::kAdverb)) {
        set_flag(L, parser_flag::kStrong);
        p.RebuildWordsAfterOtherFields(st);
    }
    return true;
}

// A verb takes person and number from its subject.
bool verb_takes_subject_person(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    take_person(L, F, false);
    p.RebuildWordsAfterOtherFields(st);
    return true;
}

// A verb form that can be an adjective after an auxiliary is one.
bool adjectival_verb_after_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kUndeclined)) {
        set_cls(L, wc::kAdjective);
        p.RebuildWordsAfterEntries(st, e, e);
    }
    return true;
}

// A verb form that can be an adjective before an auxiliary is one.
bool adjectival_verb_before_auxiliary(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kUndeclined)) {
        set_cls(F, wc::kAdjective);
        p.RebuildWords();
    }
    return true;
}

// A verb form that can be an adjective after an auxiliary is marked.
bool adjectival_verb_after_auxiliary_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kUndeclined)) {
        set_flag(L, parser_flag::kKeepsEnTenLn);
        p.RebuildWords();
    }
    return true;
}

// A verb form that can be an adjective before an auxiliary is marked.
bool adjectival_verb_before_auxiliary_marked(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(F, gl::kUndeclined)) {
        set_flag(F, parser_flag::kKeepsEnTenLn);
        p.RebuildWords();
    }
    return true;
}

// Reloads the sentence after an auxiliary and an unknown word.
bool reload_after_auxiliary(CDeEnParser& p, RuleStep&) {
    p.RebuildWords();
    return true;
}

// After "die" and an adjective a word with a pronoun reading is the pronoun.
bool die_before_pronoun_reading(CDeEnParser& p, RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(p, st);
    if (has(L, gl::kCoded5) && holds(L, wc::kPersonalPronoun) && is(F, "die")) {
        set_cls(L, wc::kPersonalPronoun);
        set_text(F, "die");
        p.RebuildWords();
    }
    return true;
}

}  // namespace

// The operations by the numbers the rule rows carry.
constexpr Operations kPhraseOperations{{
    {1, &noun_between_commas_joins_them},
    {2, &undecided_word_as_adjective_or_noun},
    {3, &undecided_after_verb_as_noun},
    {4, &adverb_between_commas_joined},
    {5, &noun_or_verb_after_article_as_noun},
    {8, &noun_or_verb_after_particle_by_number},
    {9, &adjective_after_verb_marks_accusative},
    {10, &adjective_before_masculine_noun_after_verb},
    {11, &verb_after_auxiliary_as_participle_form},
    {12, &possessive_before_participle},
    {13, &numeral_before_singular_and_plural},
    {14, &participle_after_accusative_auxiliary},
    {15, &clause_word_before_particle_and_verb},
    {16, &coordinated_auxiliary_takes_mark},
    {17, &verb_after_ohne_zu_undecided},
    {18, &verb_after_adverb_takes_auxiliary_person},
    {20, &possessive_adjective_before_singular},
    {21, &verb_after_sie_after_auxiliary_as_noun},
    {22, &das_after_auxiliary_in_question},
    {23, &die_before_verb_as_pronoun},
    {24, &nummer_after_noun},
    {25, &noun_after_nach},
    {26, &participle_after_reflexive_as_infinitive},
    {27, &verb_before_auxiliary_as_participle_form},
    {28, &pronoun_tied_to_auxiliary},
    {30, &phrase_after_verb_is_object},
    {32, &participle_before_bei_as_verb_form},
    {33, &participle_after_als_or_clause_word},
    {34, &adjective_after_clause_participle},
    {35, &participle_before_als_as_verb_form},
    {36, &verb_before_third_person_verb},
    {37, &tied_auxiliary_chain_merged},
    {38, &noun_after_von},
    {39, &present_participle_after_verb},
    {40, &verb_after_sie_takes_number},
    {41, &genitive_attribute_marked},
    {42, &genitive_article_marked},
    {43, &present_participle_after_object},
    {44, &feminine_noun_after_noun_marked},
    {47, &verb_after_tied_auxiliary_as_third_person},
    {48, &genitive_or_noun_after_noun},
    {49, &adjective_and_noun_after_article},
    {50, &prepositional_phrase_marked},
    {51, &prepositional_adjective_marked},
    {53, &noun_after_auxiliary_as_verb},
    {54, &adjective_after_preposition_marked},
    {55, &adjective_in_prepositional_phrase_marked},
    {56, &sentence_initial_pronoun_capitalised},
    {58, &accusative_article_form},
    {59, &verb_after_third_person_verb_marked},
    {60, &noun_keeps_own_number},
    {61, &plural_noun_makes_auxiliary_plural},
    {62, &two_nouns_after_verb_left_alone},
    {63, &noun_after_numeral_plural},
    {64, &inflected_verb_in_e_first_person},
    {65, &inflected_noun_plural},
    {66, &article_before_number_as_die},
    {67, &adjective_after_verb_and_article_marked},
    {68, &article_after_preposition_marked},
    {69, &genitive_phrase_after_noun},
    {70, &noun_after_die_plural},
    {71, &adjective_after_article_marked},
    {72, &adjective_before_noun_marked},
    {73, &adjective_after_verb_marked},
    {74, &verb_takes_subject_person},
    {75, &adjectival_verb_after_auxiliary},
    {76, &adjectival_verb_before_auxiliary},
    {77, &adjectival_verb_after_auxiliary_marked},
    {78, &adjectival_verb_before_auxiliary_marked},
    {79, &reload_after_auxiliary},
    {83, &die_before_pronoun_reading},
}};
static_assert(missing_operation(kPhraseOperations, row_operations::phrase_rules) == 0,
              "a rule of phrase_rules names an operation with no entry");

bool CDeEnParser::PhraseOperation(RuleStep& st) { return run_operation(kPhraseOperations, *this, st); }

}  // namespace gorvan
