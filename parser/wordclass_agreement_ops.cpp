// The agreement operations of the first word-class table: determiners,
// contracted prepositions and auxiliaries take the form that the noun's
// gender and number and the marked case require.
//
// The sentences are German already, so a determiner is rewritten only where
// its typed form cannot stand before the noun in the case that the mark or
// the position gives; a form that can is kept as typed.

#include <array>
#include <cstring>
#include <vector>

#include "kernel/codes.h"
#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "parser/ops.h"
#include "parser/rules.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::ends_in;
using ops::is;
using ops::Match;

// Whether a form whose last letters read as a past ("-te", "-ten") is a
// present form of its verb: the infinitive itself ("warten", "halten") or
// the infinitive without its final "n" ("arbeite", "bitte"). The verb is
// the first word of the current translation, which the dictionaries give
// as the infinitive.
bool present_form_of_its_verb(const in_word* w) {
    if (!w->cur) return false;
    std::size_t n = 0;
    while (n < sizeof w->tran) {
        const unsigned char c = static_cast<unsigned char>(w->cur[n]);
        if (!((c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x81 || c == 0xE1)) break;
        ++n;
    }
    const std::size_t len = strnlen(w->src, sizeof w->src);
    if (n == 0 || (len != n && len + 1 != n) || w->cur[n - 1] != 'n') return false;
    return stroemnicmp(w->src, w->cur, static_cast<int>(len)) == 0;
}

bool nominative(const in_word* w) { return w->pflag[0] != 0; }
bool accusative(const in_word* w) { return w->pflag[1] != 0; }
bool case3(const in_word* w) { return w->pflag[2] != 0; }
bool dative(const in_word* w) { return w->pflag[4] != 0; }

// The first part of a hyphenated compound ("VW" of "VW-Bosse", "Welt" of
// "Welt- und Menschenkind") is no head: the phrase's gender and number
// are those of the last part.
bool compound_part(const in_word* noun) {
    const in_word* next = ops::after(const_cast<in_word*>(noun));
    return next && next->kind == word_kind::kDelimiter && next->src[0] == '-';
}

// The forms by the lowered first byte of their words, with their lengths,
// read once: a word is compared whole only with the forms that agree in
// both, and most words begin with a byte no form begins with. The first
// form that fits, in table order, is the one.
const determiner_form* find_form(const in_word* w) {
    struct Key {
        std::size_t len;
        const determiner_form* form;
    };
    static const std::array<std::vector<Key>, 256> by_first = [] {
        std::array<std::vector<Key>, 256> k;
        for (const determiner_form* f = determiner_forms; f->word; ++f)
            k[static_cast<unsigned char>(ascii_tolower(f->word[0]))].push_back({std::strlen(f->word), f});
        return k;
    }();
    if (!w) return nullptr;
    const std::size_t len = strnlen(w->src, sizeof w->src);
    for (const Key& k : by_first[static_cast<unsigned char>(ascii_tolower(w->src[0]))])
        if (k.len == len && ascii_iequal(w->src, len, k.form->word, k.len)) return k.form;
    return nullptr;
}

bool cond_holds(agree_cond c, const in_word* det) {
    switch (c) {
        case agree_cond::none:
            return true;
        case agree_cond::no_other_marks:
            return !accusative(det) && !dative(det) && !case3(det);
        case agree_cond::no_dative_no_case3:
            return !dative(det) && !case3(det);
        case agree_cond::accusative_mark:
            return accusative(det);
    }
    return false;
}

bool is_adjective_class(std::uint8_t c) {
    return c == wc::kAdjective || c == wc::kContextDC || c == wc::kContextE0 || c == wc::kContextE4 ||
           c == wc::kContextE7 || c == wc::kContextE8 || c == wc::kContextE9 || c == wc::kContextFC;
}

// Whether the entry at k is the determiner of the noun at e: the noun is
// written with a capital (a small word read as a noun is some other word),
// is no first part of a compound, nothing but adjectives stand between
// them, and no comma right before the determiner (there "der", "die",
// "das" open a relative clause and agree with the noun before the comma).
bool determines(const Match& m, int k) {
    const in_word* det = m.at(k);
    const in_word* noun = m.E();
    if (!det || !noun || compound_part(noun) || !isoemupper(noun->src[0])) return false;
    for (int i = k + 1; i < m.e(); ++i)
        if (!m.at(i) || !is_adjective_class(m.at(i)->cls)) return false;
    const in_word* before = m.at(k - 1);
    return det->cls == 'P' || !before || before->cls != ',';
}

// Tries the rows of one operation (and step) in order on the determiner
// at entry k and the noun at e; the first that matches rewrites the
// determiner. `cases` are the cases the determiner is taken to stand in:
// a form that fits the noun in one of them is kept. Returns whether a row
// matched.
bool run_rows(const Match& m, std::uint8_t step, int k, unsigned cases) {
    in_word* det = m.at(k);
    const in_word* noun = m.E();
    if (!determines(m, k)) return false;
    if (cases && determiner_fits(det, noun, cases) == 1) return false;
    // The rows of each operation, in table order, with their steps and the
    // lengths of their words, read once: a row is read only where both fit.
    struct Row {
        const agreement_row* row;
        std::size_t len;
        std::uint8_t step;
    };
    static const std::array<std::vector<Row>, 256> rows_of = [] {
        std::array<std::vector<Row>, 256> rows;
        for (const agreement_row* r = agreement_rows; r->word; ++r)
            rows[r->op].push_back({r, std::strlen(r->word), r->step});
        return rows;
    }();
    const std::size_t len = strnlen(det->src, sizeof det->src);
    for (const Row& row : rows_of[m.st.rule->op]) {
        if (row.step != step || row.len != len) continue;
        const agreement_row* r = row.row;
        if (!ascii_iequal(det->src, len, r->word, row.len)) continue;
        if (r->gender && !(noun_gender(noun) & r->gender)) continue;
        if (r->number >= 0 && noun->number != r->number) continue;
        if (!cond_holds(r->cond, det)) continue;
        if (r->text)
            ops::set_text(det, r->text);
        else
            det->number = 0;
        return true;
    }
    return false;
}

// The auxiliary of the perfect tense, person by person.
const char* const kSein[] = {"ist", "bin", "bist", "sind", "seid", nullptr};
const char* const kHaben[] = {"hat", "habe", "hast", "haben", "habt", nullptr};

// When the auxiliary is one of `from`, its current translation becomes the
// form of `to` in the same place.
bool change_auxiliary(in_word* aux, const char* const* from, const char* const* to) {
    for (int i = 0; from[i]; ++i) {
        if (is(aux, from[i])) {
            ops::set_text(aux, to[i]);
            aux->pflag[ops::kFormChosenFlag - 1] = 1;
            return true;
        }
    }
    return false;
}

// The perfect auxiliary that the participle's verb code asks for: "h"
// haben, "s" sein.
constexpr std::uint32_t kWithHaben = 0x800000u;
constexpr std::uint32_t kWithSein = 0x1000000u;

// Whether the participle's perfect takes only the given auxiliary. A verb
// coded for both keeps the auxiliary as typed; so does an infinitive ("zu
// sehen ist", "Kopieren ist billig"), which is no participle. "sein" with
// the participle of a "haben" verb is the passive of a state ("die T\x81r
// ist ge\x94ffnet", "das Feuer ist gel\x94scht"), not a perfect, for every
// verb that can take an object: it becomes "haben" only for a verb whose
// entry names the cases it governs without the accusative.
bool perfect_with(const in_word* participle, std::uint32_t aux) {
    const std::uint32_t w1 = participle->ga.w[1];
    if (!(w1 & aux) || (w1 & (kWithHaben | kWithSein)) != aux) return false;
    if (typed_as_infinitive(participle)) return false;
    const std::uint8_t governs = gram_gov(participle->ga);
    return aux != kWithHaben || (governs && !(governs & kCaseAcc));
}

}  // namespace

std::uint32_t noun_gender(const in_word* noun) {
    const std::uint32_t w1 = noun->ga.w[1];
    return (w1 & 0x7u) ? (w1 & 0x7u) : (w1 & 0x8u);
}

int determiner_fits(const in_word* det, const in_word* noun, unsigned cases) {
    // Number 0 is also what a noun gets whose plural has the singular's
    // form ("die Fehler"): only the singular code makes it singular alone.
    int number = noun ? noun->number : 2;
    if (number == 0 && !(noun->ga.w[1] & gl::kW1Singular)) number = 2;
    return determiner_fits_as(det, noun, cases, number);
}

int determiner_fits_as(const in_word* det, const in_word* noun, unsigned cases, int number) {
    const determiner_form* f = find_form(det);
    if (!f) return -1;
    unsigned genders = 0;  // bit g of the gender rows that the noun allows
    const std::uint32_t w1 = noun ? noun_gender(noun) : 0;
    unsigned singular = 0;
    if (w1 & (0x1u | 0x8u)) singular |= 1u << 0;
    if (w1 & 0x2u) singular |= 1u << 1;
    if (w1 & 0x4u) singular |= 1u << 2;
    if (singular == 0) singular = 0x7u;
    if (number != 1) genders |= singular;
    if (number != 0) genders |= 1u << 3;
    for (unsigned g = 0; g < 4; ++g) {
        if (!(genders & (1u << g))) continue;
        if ((f->readings >> (4 * g)) & cases & 0xFu) return 1;
    }
    return 0;
}

bool form_excludes(const in_word* det, const in_word* noun, unsigned cases) {
    return det && determiner_fits(det, noun, cases) == 0 && determiner_fits(det, noun, kAnyCase) == 1;
}

in_word* noun_after(const Match& m, int k) {
    for (int i = k + 1; i <= k + 4; ++i) {
        in_word* w = m.at(i);
        if (!w || w->cls == wc::kFrame) return nullptr;
        if (w->cls == 'N') return w;
    }
    return nullptr;
}

bool governs_dative(const in_word* p) {
    const std::uint8_t cases = gram_cases(p->ga);
    return (cases & kCaseDat) && !(cases & kCaseAcc);
}

void mark_case(const Match& m, in_word* word, const in_word* noun, MarkCase c, const in_word* preposition) {
    if (!word) return;
    if (c == MarkCase::dative && preposition && !governs_dative(preposition)) return;
    const unsigned bit = c == MarkCase::nominative   ? kCaseNomBit
                         : c == MarkCase::accusative ? kCaseAccBit
                                                     : kCaseDatBit;
    // The determiner whose form decides: the word itself, or the one
    // before an adjective. A form that fits the noun in other cases but not
    // in this one says the phrase stands in another case; a form that fits
    // in none says nothing, and the position decides.
    const in_word* det = word;
    if (determiner_fits(det, noun, kAnyCase) < 0) {
        det = nullptr;
        for (int k = 1; k < kParserArraySize && m.at(k); ++k) {
            if (m.at(k) != word) continue;
            det = m.at(k - 1);
            break;
        }
    }
    if (form_excludes(det, noun, bit)) return;
    word->pflag[c == MarkCase::nominative ? 0 : c == MarkCase::accusative ? 1 : 4] = 1;
}

namespace agreement {

// Most agreement operations write only translations, numbers, forms and
// case marks, none of which a reload reads; a class change needs the reload.
namespace {
void after_fields(const Match& m) { m.rebuild_after_other_fields(); }
}  // namespace

// A determiner marked nominative takes the form its noun asks for.
void nominative_determiner_agrees(const Match& m) {
    if (nominative(m.S())) run_rows(m, 0, m.s(), kCaseNomBit);
    after_fields(m);
}

// "sein" after a participle whose perfect takes "haben" becomes "haben".
void auxiliary_after_participle_takes_haben(const Match& m) {
    in_word* e = m.E();
    if (e->tran_cls == 'X' && perfect_with(m.S(), kWithHaben)) change_auxiliary(e, kSein, kHaben);
    after_fields(m);
}

// "sein" before a participle whose perfect takes "haben" becomes "haben".
void auxiliary_before_participle_takes_haben(const Match& m) {
    in_word* s = m.S();
    if (s->tran_cls == 'X' && perfect_with(m.E(), kWithHaben)) change_auxiliary(s, kSein, kHaben);
    after_fields(m);
}

// "haben" with a participle whose perfect takes "sein" becomes "sein".
void perfect_auxiliary_becomes_sein(const Match& m) {
    if (perfect_with(m.E(), kWithSein)) change_auxiliary(m.S(), kHaben, kSein);
    after_fields(m);
}

// "sein" with a participle whose perfect takes "haben" becomes "haben".
void perfect_auxiliary_becomes_haben(const Match& m) {
    if (perfect_with(m.E(), kWithHaben)) change_auxiliary(m.S(), kSein, kHaben);
    after_fields(m);
}

// A determiner after a verb, marked accusative, takes the accusative form.
void accusative_determiner_after_verb_agrees(const Match& m) {
    const in_word* det = m.at(m.e() - 1);
    if (det && accusative(det)) run_rows(m, 0, m.e() - 1, kCaseAccBit);
    after_fields(m);
}

// A determiner after a preposition that governs the dative alone takes the dative form.
void dative_determiner_after_preposition_agrees(const Match& m) {
    if (governs_dative(m.S())) run_rows(m, 0, m.e() - 1, kCaseDatBit);
    after_fields(m);
}

// A determiner after a noun takes the genitive form its noun asks for.
void genitive_determiner_after_noun_agrees(const Match& m) {
    run_rows(m, 0, m.e() - 1, kAnyCase);
    after_fields(m);
}

// A preposition contracted with its article ("zum", "im") fits the noun's gender.
void contracted_preposition_agrees(const Match& m) {
    if (!nominative(m.S())) run_rows(m, 0, m.s(), 0);
    after_fields(m);
}

// An adjective in "-n" makes the noun plural only where the determiner
// cannot stand before it in the singular: "der gleichen Denkweise" is
// singular; a plural noun makes the adjective plural.
void adjective_in_n_makes_noun_plural(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    in_word* before_e = m.at(m.e() - 1);
    if (!nominative(s)) {
        if (ends_in(before_e, "n")) {
            if (determiner_fits_as(s, e, kAnyCase, 0) != 1) e->number = 1;
        } else if (e->number == 1) {
            before_e->number = 1;
        }
    }
    after_fields(m);
}

// A determiner before an adjective, marked accusative, takes the accusative form.
void accusative_determiner_before_adjective_agrees(const Match& m) {
    if (accusative(m.S())) run_rows(m, 0, m.s(), kCaseAccBit);
    after_fields(m);
}

// The determiner of a verb's object agrees in three steps; "der" before a
// singular neuter noun skips the last.
void object_determiner_after_verb_agrees(const Match& m) {
    const in_word* e = m.E();
    const in_word* before_e = m.at(m.e() - 1);
    run_rows(m, 1, m.e() - 1, kAnyCase);
    if (!run_rows(m, 2, m.e() - 1, kAnyCase) || !is(before_e, "der") || !(e->ga.w[1] & 0x4u) || e->number != 0)
        run_rows(m, 3, m.e() - 1, kAnyCase);
    after_fields(m);
}

// An article marked accusative alone, outside a prepositional phrase, takes the accusative form.
void accusative_article_agrees(const Match& m) {
    const in_word* s = m.S();
    if (accusative(s) && !nominative(s) && !s->pfield[4]) run_rows(m, 0, m.s(), kCaseAccBit);
    after_fields(m);
}

// A verb's ending tells its form: "-te" past, "-ten" past plural, "-t" a verb.
// A present form that ends like a past keeps its verb form, and a
// participle the finder read stays one: after a noun it closes a clause
// ("wo Menschen angebetet werden").
void verb_form_from_past_ending(const Match& m) {
    in_word* e = m.E();
    if (ends_in(e, "te")) {
        if (!present_form_of_its_verb(e)) e->verb_form = 1;
    } else if (ends_in(e, "ten")) {
        if (!present_form_of_its_verb(e)) {
            e->verb_form = 1;
            e->number = 1;
        }
    } else if (ends_in(e, "t") && e->cls != wc::kParticiple) {
        ops::set_class(e, 'V');
        m.rebuild();
        return;
    }
    after_fields(m);
}

// A determiner marked dative takes the dative form.
void dative_determiner_agrees(const Match& m) {
    if (dative(m.S())) run_rows(m, 0, m.s(), kCaseDatBit);
    after_fields(m);
}

// A determiner marked accusative and neither nominative nor dative takes the accusative form.
void accusative_determiner_agrees(const Match& m) {
    const in_word* s = m.S();
    if (accusative(s) && !nominative(s) && !dative(s)) run_rows(m, 0, m.s(), kCaseAccBit);
    after_fields(m);
}

// A determiner before a genitive adjective takes the form its noun asks for.
void genitive_determiner_agrees(const Match& m) {
    run_rows(m, 0, m.s(), kAnyCase);
    after_fields(m);
}

// After a relative word the accusative comes from the position alone: a
// typed form that fits the noun in another case keeps it ("bis der Motor
// anspringt", "bis ein glatter Teig entsteht").
void relative_determiner_agrees_by_position(const Match& m) {
    run_rows(m, 0, m.s(), kAnyCase);
    after_fields(m);
}

// "60er" is a number.
void decade_is_number(const Match& m) {
    in_word* s = m.S();
    if (is(s, "60er")) {
        ops::set_class(s, 'H');
        m.rebuild();
        return;
    }
    after_fields(m);
}

// "EU" and "UNO" are written in capitals.
void acronym_in_capitals(const Match& m) {
    in_word* s = m.S();
    if (is(s, "eu")) {
        s->src[1] = ascii_toupper(s->src[1]);
    } else if (is(s, "uno")) {
        s->src[1] = ascii_toupper(s->src[1]);
        s->src[2] = ascii_toupper(s->src[2]);
    }
    after_fields(m);
}

// "die" before a noun and a plural verb is the plural article, the noun plural.
void die_before_plural_verb(const Match& m) {
    in_word* e = m.E();
    in_word* before_e = m.at(m.e() - 1);
    if (ends_in(e, "n") || (is(e, "sind") && (before_e->ga.w[1] & (0x1u | 0x2u | 0x4u | 0x8u)))) {
        ops::set_text(m.S(), "die");
        before_e->number = 1;
    }
    after_fields(m);
}

// The noun after a noun, a possessive and an adjective gets case mark 3.
void noun_after_possessive_phrase_marked(const Match& m) {
    in_word* after = ops::after(m.E());
    if (after && after->cls == 'N') after->pflag[2] = 1;
    after_fields(m);
}

}  // namespace agreement

}  // namespace gorvan
