// The phrase pass: how words belong together. Agreement marks between
// articles, adjectives and nouns, person and number of verbs from their
// subjects, article forms, and the operations of phrase_rules, the table
// applied to the flat sentence first.

#include <cstring>

#include "kernel/chars.h"
#include "kernel/edit.h"
#include "kernel/lang.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

using namespace ops;

short CDeEnParser::PhraseAnalys() {
    if (!picture1) return 1;
    RebuildWords();
    ApplyRuleTable(RuleTableId::phrase);
    count1 = BuildGroupsA(queue, array1, picture1);
    if (end_character == '?') {
        changed = QuestionAnalys();
        if (changed) RebuildWords();
    }
    ApplyRuleTable(RuleTableId::phrase_group);
    RestoreWords();
    RebuildWords();
    ApplyRuleTable(RuleTableId::phrase2);
    return 1;
}

short CDeEnParser::QuestionAnalys() {
    changed = 0;
    ApplyRuleTable(RuleTableId::question);
    return changed;
}

// The question table holds no rules, so no operation of it is ever reached.
bool CDeEnParser::QuestionOperation(RuleStep&) { return false; }

bool CDeEnParser::InsertRecord(std::uint8_t cls, const char* text, short index, std::uint8_t cases) {
    // insert_wrd links a record only before an entry from 2 to the last; a
    // record it would leave out is not made at all.
    const short len = picture1 ? static_cast<short>(std::strlen(picture1)) : 0;
    if (index <= 1 || index >= len || !queue) return false;
    in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
    if (!w) return false;
    w->state = 3;
    if (cases) w->cases = cases;
    count1 = insert_wrd(queue, array1, picture1, w, index);
    return true;
}

void CDeEnParser::MoveEntries(short before, short from, short n) {
    if (!queue || !picture1) return;
    count1 = move_seg(queue, array1, picture1, before, from, n);
}

void CDeEnParser::ExchangeEntries(short i, short j) {
    if (picture1) change_wrd(array1, picture1, i, j);
}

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
    const bool masc = a_any(noun, 1, 0x1) || (a_any(noun, 1, 0x8) && !a_any(noun, 1, 0x2));
    const bool neut = a_any(noun, 1, 0x4);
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
    else if (is(art, "der") && a_any(noun, 1, 0x2))
        text = "die";
    if (text) set_text(art, text);
}

// A verb whose complement stands in the nominative ("ist ein Narr", "bleibt
// der Anfang"): the first word of its translation is the infinitive.
bool copula(const in_word* w) {
    if (!w || !w->cur) return false;
    for (const char* v : {"sein", "werden", "bleiben"}) {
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

bool CDeEnParser::PhraseOperation(RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(*this, st);
    switch (st.rule->op) {
        case 1:
            if (a_any(next_of_F, 4, 0x200) && s0_any(next_of_F, 0x10000)) {
                if (P) P->spacing = '=';
                F->spacing = '=';
            }
            return true;
        case 2: {
            const short j = first_of_class(*this, s, e, wc::kUndecided);
            in_word* w = Entry1(j);
            if (a_any(w, 3, 0x2000000) && !has_class(Entry1(static_cast<short>(j + 1)), wc::kFrame))
                set_cls(w, wc::kAdjective);
            else if (w && !a_any(w, 3, 0x8000))
                set_cls(w, wc::kNoun);
            RebuildWords();
            return true;
        }
        case 3:
            // Applied unless the verb is one that takes this reading itself.
            return has_class(F, wc::kVerb) && a_any(F, 3, 0x80000 | 0x20000000);
        case 4:
            L->spacing = '=';
            if (next_of_F) next_of_F->spacing = '=';
            return true;
        case 5:
            if (holds(L, wc::kNounOrVerb) && holds(L, wc::kNoun)) {
                set_cls(L, wc::kNoun);
                RebuildWordsAfterEntries(st, e, e);
            }
            return true;
        case 8:
            if (L->number == 0) {
                set_cls(L, wc::kVerb);
            } else {
                set_cls(L, wc::kNoun);
                set_cls(F, wc::kPreposition);
            }
            RebuildWords();
            return true;
        case 9:
            // The accusative mark, except after a verb that takes a
            // nominative complement.
            if (P && !copula(F)) P->pflag[1] = 1;
            set_cls(P, wc::kContextE7);
            RebuildWords();
            return true;
        case 10:
            if (a_any(L, 1, 0x1 | 0x8)) {
                set_cls(P, wc::kContextE7);
                RebuildWords();
            }
            return true;
        case 11:
            if (a_any(L, 1, 0x1000)) {
                set_flag(L, 10);
                set_cls(L, wc::kVerbFormF);
                RebuildWords();
            }
            return true;
        case 12:
            // "hat ihn gesehen": the pronoun's participle. A word typed in
            // lower case before a noun is the noun's adjective, after a
            // possessive ("seinen neuen Weg", "seine gekauften Sachen").
            if (!capitalised(L) && has_class(next_word(L), wc::kNoun)) return true;
            set_cls(F, wc::kPossessive);
            set_cls(L, wc::kParticiple);
            RebuildWords();
            return true;
        case 13:
            // Applied when a number stands before a singular and a plural.
            return !(next_of_F && next_of_F->number == 0 && L->number != 0);
        case 14:
            set_cls(L, wc::kParticiple);
            set_cls(F, wc::kAuxiliaryAcc);
            RebuildWords();
            return true;
        case 15:
            if (a_any(Entry1(static_cast<short>(s + 1)), 4, 0x1)) {
                set_cls(Entry1(static_cast<short>(s + 1)), wc::kClauseWord);
                set_cls(P, wc::kSubordinator);
                RebuildWords();
            }
            return true;
        case 16:
            if (s0_any(F, 0x4)) s0_set(L, 0x4);
            return true;
        case 17:
            set_cls(L, wc::kUndecided);
            RebuildWords();
            return true;
        case 18: {
            in_word* w = Entry1(static_cast<short>(e - 2));
            if (a_any(w, 4, 0x1) && a_any(w, 3, 0x20000000)) {
                set_cls(w, wc::kAdverb);
                L->verb_form = 2;
                L->verb_flag = 1;
                L->person = F->person ? F->person : 3;
                L->number = F->number;
                RebuildWords();
            }
            return true;
        }
        case 20:
            // "meine liebe Frau"; the plural stays a noun.
            if (has_class(F, wc::kPossessive) && L->number == 0) {
                set_cls(L, wc::kVerbFormF);
                RebuildWords();
            }
            return true;
        case 21:
            if (has_class(F, wc::kParticiple) || has_class(F, wc::kAuxiliary)) {
                set_cls(L, wc::kNoun);
                RebuildWords();
            }
            return true;
        case 22:
            if (end_character == '?') {
                set_cls(L, wc::kVerbFormF);
                RebuildWords();
            }
            return true;
        case 23:
            // "die" before a plural verb is a plural pronoun; typed in lower
            // case it stays one (a noun would be written with a capital).
            set_cls(F, !ends_in(L, "n")              ? wc::kPersonalPronoun
                       : stays_no_noun(F, wc::kNoun) ? wc::kPluralPronoun
                                                     : wc::kNoun);
            RebuildWords();
            return true;
        case 24:
            if (s0_any(F, 0x10000)) {
                set_cls(L, wc::kVerbFormF);
                RebuildWords();
            }
            st.next = static_cast<short>(s + 1);
            return true;
        case 25:
            if (s0_any(L, 0x10000)) {
                set_cls(F, wc::kPossessive);
                RebuildWords();
            }
            st.next = static_cast<short>(s + 1);
            return true;
        case 26: {
            if (Entry1(static_cast<short>(s + 1)) && Entry1(static_cast<short>(s + 1))->person == 0) {
                L->verb_form = 0;
                set_cls(L, wc::kVerb);
                L->tran_cls = wc::kParticiple;
                a_set(L, 1, 0x20000000);
                ExchangeEntries(static_cast<short>(s + 2), e);
                RebuildWords();
            }
            return true;
        }
        case 27:
            if (a_any(P, 1, 0x1000)) {
                set_flag(P, 10);
                set_cls(P, wc::kVerbFormF);
                RebuildWords();
            }
            return true;
        case 28:
            set_cls(F, wc::kTiedPronoun);
            set_cls(P, wc::kTiedAuxiliary);
            RebuildWords();
            return true;
        case 30:
            // A phrase after the verb is its object, unless the typed
            // determiner cannot stand in the accusative: then it is the
            // subject after the verb ("Heute kommt der Mann").
            if ((class_in(F, "VXYU") || tcls_is(F, wc::kVerb) || F->verb_form == 1) && !copula(F) &&
                !form_excludes(F1, L, kCaseAccBit)) {
                set_flag(P, 2);
                RebuildWords();
            }
            return true;
        case 32:
            if (tcls_is(F, wc::kVerbFormE) || F->mark == mark_letter::kFromMarkedParticiple ||
                a_any(F, 1, 0x10000000)) {
                set_cls(F, wc::kVerbFormE);
                RebuildWords();
            }
            return true;
        case 33: {
            if (has_class(F, wc::kVerbPreposition)) F->gbyte2 = 1;
            in_word* w = Entry1(first_of_class(*this, static_cast<short>(s + 1), e, wc::kParticiple));
            if (w && !a_any(w, 3, 0x40000)) {
                w->verb_flag = w->gbyte1 = w->gbyte2 = 1;
                set_cls(w, wc::kVerbFormE);
            } else if (w) {
                set_cls(w, wc::kVerb);
                w->verb_form = 0;
                w->flags = 1;
                w->person = 3;
            }
            RebuildWords();
            return true;
        }
        case 34:
            if (P) P->gbyte2 = 1;
            return true;
        case 35:
            set_cls(Entry1(first_of_class(*this, s, e, wc::kParticiple)), wc::kVerbFormE);
            RebuildWords();
            return true;
        case 36:
            set_flag(F, 8);
            RebuildWords();
            return true;
        case 37:
            if (a_any(F, 2, 0x1)) L->flags |= 0x2;
            return false;
        case 38:
            set_flag(L, 4);
            RebuildWords();
            return true;
        case 39:
            if (a_any(F, 3, 0x80000)) {
                set_cls(L, wc::kPresentParticiple);
                RebuildWords();
            }
            return true;
        case 40:
            if (is(F, "sie")) {
                settle_both_numbers(L, F->person);
                RebuildWords();
            }
            return true;
        case 41:
            if (noun_like(F) && noun_like(L) && genitive_allowed(F1, L, e - s)) {
                set_flag(P, 3);
                RebuildWords();
            }
            return true;
        case 42:
            set_flag(F, 3);
            RebuildWords();
            return true;
        case 43:
            if ((a_any(P, 4, 0x800) && a_any(P, 3, 0x80)) || a_any(P, 3, 0x4000000)) {
                set_cls(L, wc::kPresentParticiple);
                RebuildWordsAfterEntries(st, e, e);
            }
            return true;
        case 44:
            if (a_any(L, 1, 0x2)) {
                set_flag(L, 4);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 47: {
            in_word* w = Entry1(static_cast<short>(s + 1));
            if (w && !s0_any(w, 0x4)) {
                set_cls(w, wc::kThirdPersonVerb);
                if (a_any(F, 2, 0x1)) w->flags |= 0x2;
            } else if (w) {
                w->verb_form = 2;
            }
            RebuildWords();
            return true;
        }
        case 48: {
            const unsigned char l0 = static_cast<unsigned char>(L->src[0]);
            if (noun_like(F) && noun_like(L) && !holds(F, wc::kAdjective) && !ends_in(F, "s") &&
                genitive_allowed(F1, L, e - s))
                set_flag(L, 3);
            else if (ends_in(F, "s") && l0 >= 'A' && l0 <= 'Z')
                set_cls(L, wc::kNoun);
            RebuildWordsAfterEntries(st, e, e);
            return true;
        }
        case 49:
            if (holds(L, wc::kNoun) && holds(P, wc::kAdjective)) {
                set_cls(P, wc::kAdjective);
                set_cls(L, wc::kNoun);
                RebuildWordsAfterEntries(st, static_cast<short>(e - 1), e);
            }
            return true;
        case 50:
            if (has_class(F, wc::kPreposition)) {
                set_flag(L, 5);
                set_flag(L, 7);
                set_flag(P, 5);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 51:
            if (has_class(F, wc::kPreposition)) {
                set_flag(P, 5);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 53:
            if (holds(L, wc::kNoun)) {
                set_cls(L, wc::kVerb);
                RebuildWordsAfterEntries(st, e, e);
            }
            return true;
        case 54:
            set_flag(L, 5);
            set_flag(L, 6);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 55:
            set_flag(P, 5);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 56: {
            L->src[0] = ascii_toupper(L->src[0]);
            RebuildWordsAfterOtherFields(st);
            return true;
        }
        case 58:
            if (F->pflag[1] == 1) article_form(F, L);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 59:
            set_flag(L, 8);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 60:
            // A noun keeps the number its own form gives: a singular noun or
            // pronoun before it says nothing about it ("Ich will Frauen",
            // "die Zukunft unserer Kinder", "zwei Arten von Menschen").
            return true;
        case 61:
            if (L->number == 1) {
                F->number = 1;
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 62:
            return true;
        case 63:
            L->number = 1;
            RebuildWordsAfterOtherFields(st);
            return true;
        case 64:
            if (inflected(F) && ends_in(F, "e")) {
                F->person = 1;
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 65:
            // Also a noun of any gender typed with an umlaut its translation
            // lacks ("gute Ratschl\x84ge", "man sieht B\x81cher").
            if ((inflected(F) && ends_in(F, "e") && a_any(F, 1, 0x2)) || umlaut_of_translation(F)) {
                F->number = 1;
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 66:
            if (is(F, "der") || is(F, "das")) {
                set_text(F, "die");
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 67:
            set_flag(L, 7);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 68:
            if (has_class(F, wc::kPreposition)) {
                set_flag(L, 5);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 69:
            if (noun_like(F) && noun_like(L) && genitive_allowed(F1, L, e - s)) {
                set_flag(P, 3);
                set_flag(L, 3);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 70:
            if (a_any(L, 1, 0x80)) {
                L->number = 1;
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 71:
            if (class_in(F, "TKDAO\xE9")) {
                set_flag(L, 7);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 72:
            if (reads_as(F, wc::kAdjective)) {
                set_flag(F, 6);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 73:
            if (reads_as(L, wc::kAdjective) || tcls_is(L, wc::kAdverb)) {
                set_flag(L, 6);
                RebuildWordsAfterOtherFields(st);
            }
            return true;
        case 74:
            take_person(L, F, false);
            RebuildWordsAfterOtherFields(st);
            return true;
        case 75:
            if (a_any(L, 1, 0x8000)) {
                set_cls(L, wc::kAdjective);
                RebuildWordsAfterEntries(st, e, e);
            }
            return true;
        case 76:
            if (a_any(F, 1, 0x8000)) {
                set_cls(F, wc::kAdjective);
                RebuildWords();
            }
            return true;
        case 77:
            if (a_any(L, 1, 0x8000)) {
                set_flag(L, 9);
                RebuildWords();
            }
            return true;
        case 78:
            if (a_any(F, 1, 0x8000)) {
                set_flag(F, 9);
                RebuildWords();
            }
            return true;
        case 79:
            RebuildWords();
            return true;
        case 83:
            if (a_any(L, 1, 0x200000) && holds(L, wc::kPersonalPronoun) && is(F, "die")) {
                set_cls(L, wc::kPersonalPronoun);
                set_text(F, "die");
                RebuildWords();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace gorvan
