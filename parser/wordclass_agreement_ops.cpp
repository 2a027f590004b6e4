// The agreement operations of the first word-class table: determiners,
// contracted prepositions and auxiliaries take the form that the noun's
// gender and number and the marked case require.
//
// The sentences are German already, so a determiner is rewritten only where
// its typed form cannot stand before the noun in the case that the mark or
// the position gives, or that a preposition before it governs alone; a form
// that can is kept as typed. One that cannot takes the form of its own
// paradigm that agrees, the noun's gender and number winning.

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/codes.h"
#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "parser/correction_vocabulary.h"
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

bool nominative(const in_word* w) { return ops::has_flag(w, parser_flag::kNominative); }
bool accusative(const in_word* w) { return ops::has_flag(w, parser_flag::kAccusative); }
bool case3(const in_word* w) { return ops::has_flag(w, parser_flag::kGenitive); }
bool dative(const in_word* w) { return ops::has_flag(w, parser_flag::kDative); }

// The first part of a hyphenated compound ("VW" of "VW-Bosse", "Welt" of
// "Welt- und Menschenkind") is no head: the phrase's gender and number
// are those of the last part.
bool compound_part(const in_word* noun) {
    const in_word* next = ops::after(const_cast<in_word*>(noun));
    return next && next->kind == word_kind::kDelimiter && next->src[0] == '-';
}

// Whether the agreement reads the form as a determiner: a contraction's, or
// one of the paradigms the list names.
bool read_as_determiner(const determiner_form& f) {
    if (f.paradigm == Paradigm::none) return true;
    const determiner_paradigm* p = german::paradigm(f.paradigm);
    return p && german::listed(Lists::agreement_paradigms, p->name);
}

// The forms (data/grammar/determiner_forms.txt) by the lowered first byte
// of their words, with their lengths, read once: a word is compared whole
// only with the forms that agree in both, and most words begin with a byte
// no form begins with. The first form that fits, in table order, is the
// one.
const determiner_form* find_form_text(const char* text, std::size_t len) {
    struct Key {
        std::size_t len;
        const determiner_form* form;
    };
    static const std::array<std::vector<Key>, 256> by_first = [] {
        std::array<std::vector<Key>, 256> k;
        for (const determiner_form* f = determiner_forms; f->word; ++f)
            if (read_as_determiner(*f))
                k[static_cast<unsigned char>(ascii_tolower(f->word[0]))].push_back({std::strlen(f->word), f});
        return k;
    }();
    if (!text || !len) return nullptr;
    for (const Key& k : by_first[static_cast<unsigned char>(ascii_tolower(text[0]))])
        if (k.len == len && ascii_iequal(text, len, k.form->word, k.len)) return k.form;
    return nullptr;
}

const determiner_form* find_form(const in_word* w) {
    return w ? find_form_text(w->src, strnlen(w->src, sizeof w->src)) : nullptr;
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

int form_fits(const determiner_form* f, const in_word* noun, unsigned cases, int number);
bool may_be_plural_form(const in_word* noun);

// The number the noun's form allows, as form_fits takes it: either where
// the form may be a plural, else the singular.
int form_number(const in_word* noun) { return may_be_plural_form(noun) ? 2 : 0; }

// An adjective between a determiner and its noun that the finder read as
// the verb form it also is ("von der wahren Religion": "wahren"): typed
// small, with an adjective's ending, and with an adjective among its
// readings ("wahrenAwahr"; not "geben").
bool adjective_read_as_verb(const in_word* w) {
    if (!w || (w->cls != wc::kVerb && w->cls != wc::kVerbPlural) ||
        !isoemlower(static_cast<unsigned char>(w->src[0])) || !w->cur || !w->cur[0] ||
        !std::strchr(w->cur + 1, wc::kAdjective))
        return false;
    for (const char* const* e = german::words(Lists::adjective_endings); *e; ++e)
        if (ops::ends_in(w, *e)) return true;
    return false;
}

// A capitalised word in "-er" before a noun is the place adjective that
// never declines ("das M\x81nchner Fest", "die Berliner Luft"), not the
// noun of the phrase, where the determiner can stand before the noun after
// it.
bool place_adjective(const in_word* det, const in_word* word) {
    const in_word* next = ops::after(const_cast<in_word*>(word));
    return next && next->kind == word_kind::kWord && next->cls == wc::kNoun && isoemupper(next->src[0]) &&
           ends_in(word, "er") && determiner_fits(det, next, kAnyCase) == 1;
}

// "das" right after a verb that opens its clause, before a noun it cannot
// stand before, is the subject pronoun and the noun the complement or
// object ("Ergibt das Sinn?", "Ist das Zucker?", "Dann macht das Spa\xE1."),
// not a wrong article.
bool demonstrative_subject(const in_word* det, const in_word* noun, const in_word* verb,
                           const in_word* first) {
    if (!ops::is_one_of(det, Lists::demonstrative_subject_forms) || !verb ||
        determiner_fits(det, noun, kAnyCase) != 0)
        return false;
    const std::uint8_t v = verb->cls;
    if (v != wc::kVerb && v != wc::kAuxiliary && v != wc::kThirdPersonVerb && v != wc::kVerbThird &&
        v != wc::kVerbPlural && v != wc::kNounOrVerb)
        return false;
    // After a form of "sein" the noun is the complement wherever the
    // clause starts ("Bei uns ist das Kunst.").
    if (ops::is_one_of(verb, Lists::forms_of_sein)) return true;
    return !first || first->cls == wc::kFrame || first->cls == wc::kAdverb ||
           first->cls == wc::kCoordinator || first->cls == wc::kManner ||
           ops::is_one_of(first, Lists::sentence_openers);
}

// The paradigm whose other forms the determiner form may take ("kein" of
// "keinem", "dies" of "dieser"); none for a contraction, a variant
// spelling and a word that is no form.
Paradigm paradigm_of(const determiner_form* f) { return f && !f->variant ? f->paradigm : Paradigm::none; }

// A personal pronoun of the dative or accusative ("dir", "ihm", "uns").
bool is_object_pronoun(const in_word* w) {
    return (w->cls == wc::kReflexive || w->cls == wc::kPossessive || w->cls == wc::kPersonalPronoun) &&
           ops::is_one_of(w, Lists::object_pronouns);
}

// Whether the form at k, right after a comma, is a pronoun of its own:
// "dieser", "eines", "welche" may stand alone; a form of "der" opens a
// relative clause only where it agrees with a noun of the clause before
// the comma ("die Leute, die Geld haben"); where none agrees ("Er kommt,
// des Tisch ist alt") it is the article of the noun after it. "das" stays
// a pronoun ("etwas, das Jugend verleiht", "das andere Schlaffheit") or
// is "dass" typed short.
bool stands_alone_after_comma(const Match& m, int k) {
    const in_word* det = m.at(k);
    const in_word* before = m.at(k - 1);
    if (det->cls == wc::kPreposition || !before || before->cls != wc::kComma ||
        !ops::is_one_of(det, Lists::pronoun_forms_after_comma))
        return false;
    const determiner_form* f = find_form(det);
    if (paradigm_of(f) != Paradigm::der) return true;
    if (!ops::is_one_of(det, Lists::relative_forms_of_der)) return true;
    for (int i = k - 2; i > 0 && m.at(i) && m.at(i)->cls != wc::kFrame; --i) {
        const in_word* w = m.at(i);
        if (w->cls == wc::kComma && i < k - 2) break;
        if (ops::is_one_of(w, Lists::relative_antecedent_pronouns)) return true;
        if ((w->cls != wc::kNoun && w->cls != wc::kName && w->cls != wc::kKept && w->cls != wc::kUnknown) ||
            !isoemupper(static_cast<unsigned char>(w->src[0])))
            continue;
        // A noun the dictionaries hold without a gender, or a name, may be
        // of any.
        if (w->cls != wc::kNoun || !noun_gender(w) || form_fits(f, w, kAnyCase, 2) == 1) return true;
    }
    return false;
}

// Whether the entry at k is the determiner of the noun at e: the noun is
// written with a capital (a small word read as a noun is some other word),
// is no first part of a compound, nothing but adjectives stand between
// them, and no comma right before a form that may be a pronoun of its own
// (there "der", "die", "das", "welche" open a relative clause and agree
// with the noun before the comma; "dieser", "eines" may stand alone). After
// a comma "eine", "keine", "jede", "mein" are the noun's own.
bool determines(const Match& m, int k) {
    const in_word* det = m.at(k);
    const in_word* noun = m.E();
    // The entry readers lower-case the first letter of a verb reading
    // ("Gast" read beside "gasten"); the tokenizer's count of the capitals
    // typed still tells.
    if (!det || !noun || compound_part(noun) || !(isoemupper(noun->src[0]) || noun->q.did > 0)) return false;
    for (int i = k + 1; i < m.e(); ++i)
        if (!m.at(i) || !(is_adjective_class(m.at(i)->cls) || adjective_read_as_verb(m.at(i)))) return false;
    if (place_adjective(det, noun)) return false;
    if (stands_alone_after_comma(m, k)) return false;
    // Object pronouns may stand between the verb and the subject pronoun
    // ("Macht dir das Spa\xE1?").
    int v = k - 1;
    while (v > 1 && m.at(v) && is_object_pronoun(m.at(v))) --v;
    return !demonstrative_subject(det, noun, m.at(v), m.at(v - 1));
}

// The form of the typed determiner's paradigm that agrees with the noun in
// one of `cases`: the noun's gender and number win over the determiner's
// ("die Mann" becomes "der Mann", "den Frau" "die Frau" or "der Frau"). With
// more than one case possible, the cases the typed form itself has come
// first, nominative before accusative, dative and genitive. Null when the
// paradigm has no such form.
const char* agreeing_form(const in_word* det, const in_word* noun, unsigned cases) {
    const determiner_form* typed = find_form(det);
    const Paradigm paradigm = paradigm_of(typed);
    if (paradigm == Paradigm::none) return nullptr;
    const std::uint32_t w1 = noun_gender(noun);
    unsigned genders = 0;
    if (w1 & (0x1u | 0x8u)) genders |= 1u << 0;
    if (w1 & 0x2u) genders |= 1u << 1;
    if (w1 & 0x4u) genders |= 1u << 2;
    if (!genders) return nullptr;
    const bool plural = noun->number == 1 && may_be_plural_form(noun);
    if (plural) genders = 1u << 3;
    unsigned typed_cases = 0;
    for (unsigned g = 0; g < 4; ++g) typed_cases |= (typed->readings >> (4 * g)) & 0xFu;
    static constexpr unsigned kOrder[] = {kCaseNomBit, kCaseAccBit, kCaseDatBit, kCaseGenBit};
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned c : kOrder) {
            if (!(cases & c) || ((pass == 0) != ((typed_cases & c) != 0))) continue;
            for (const determiner_form* f = determiner_forms; f->word; ++f) {
                if (paradigm_of(f) != paradigm) continue;
                for (unsigned g = 0; g < 4; ++g)
                    if ((genders & (1u << g)) && ((f->readings >> (4 * g)) & c)) return f->word;
            }
        }
    }
    return nullptr;
}

// The cases a phrase after the word can stand in when the word is a
// preposition: the one it governs alone, or any but the nominative (a
// preposition of two cases settles nothing by itself); 0 when the word is
// no preposition.
unsigned preposition_cases(const in_word* w, const in_word* before) {
    // A fixed phrase the finder took as one preposition ("nur nicht")
    // settles nothing either.
    if (!w || w->cls != wc::kPreposition || de_contracted_article(w->src) ||
        std::memchr(w->src, ' ', strnlen(w->src, sizeof w->src)))
        return 0;
    // "was f\x81r ein Kerl" asks for a kind, and "bis" before a phrase
    // mostly opens a clause ("bis ein glatter Teig entsteht").
    if ((is(w, "f\x81r") && is(before, "was")) || is(w, "bis")) return 0;
    const unsigned governs = gram_cases(w->ga) & (kCaseGenBit | kCaseDatBit | kCaseAccBit);
    if (governs == kCaseGenBit || governs == kCaseDatBit || governs == kCaseAccBit) return governs;
    return kCaseGenBit | kCaseDatBit | kCaseAccBit;
}

// Whether a phrase after the word stands where a clause's subject does:
// at the start of the sentence or a clause, or after an adverb or a
// conjunction that opens one ("Nur die Frau kann", "wenn der Mensch").
bool opens_clause(const in_word* before) {
    if (!before) return true;
    static constexpr wc::ClassBytes kOpeners{wc::kFrame,        wc::kComma,      wc::kClauseBreak,
                                             wc::kCoordinator,  wc::kAdverb,     wc::kSubordinator,
                                             wc::kClauseOpener, wc::kClauseComma};
    return wc::one_of(before->cls, kOpeners);
}

bool finite_verb(const in_word* w);

// The words from i to the clause's end hold "zu" and a verb after it and
// no verb before: the rest of an infinitive clause.
bool infinitive_clause_from(const Match& m, int i) {
    for (; m.at(i) && m.at(i)->cls != wc::kFrame && m.at(i)->cls != wc::kComma &&
           m.at(i)->kind == word_kind::kWord;
         ++i) {
        if (finite_verb(m.at(i))) return false;
        if (is(m.at(i), "zu") && m.at(i + 1) && m.at(i + 1)->cls == wc::kVerb) return true;
    }
    return false;
}

// A preposition whose entry governs the dative and the accusative.
bool preposition_of_two_cases(const in_word* w) {
    return w && w->cls == wc::kPreposition &&
           (gram_cases(w->ga) & (kCaseGenBit | kCaseDatBit | kCaseAccBit)) == (kCaseDatBit | kCaseAccBit);
}

// "f\x81r" with a question's "was" and its verb before it asks for a kind
// and governs no case ("Was ist das f\x81r ein Unterschied", not "was du
// f\x81r dein Land tun kannst").
bool asks_for_a_kind(const Match& m, int k) {
    static const char kFuer[] = "f\x81r";
    if (!is(m.at(k - 1), kFuer)) return false;
    for (int i = k - 2; i > 0 && i >= k - 6 && m.at(i) && m.at(i)->cls != wc::kComma; --i)
        if (is(m.at(i), "was") && finite_verb(m.at(i + 1))) return true;
    return false;
}

// A word that ends the clause a preposition opens: a comma, a semicolon,
// a colon, a bracket, the sentence's frame; quotation marks go on it.
bool ends_opened_clause(const in_word* w) {
    if (!w || w->cls == wc::kFrame || w->cls == wc::kComma) return true;
    return w->kind != word_kind::kWord && std::strchr(";:()[]", w->src[0]) && w->src[0];
}

// From i to the clause's end stands a finite verb: the clause a
// preposition that may open one opens ("au\xE1er das Feld \xAFKennung\xAE
// legt es fest", "seit das Verzeichnis gelesen wurde").
bool finite_verb_in_clause_from(const Match& m, int i) {
    for (; !ends_opened_clause(m.at(i)); ++i)
        if (m.at(i)->kind == word_kind::kWord && finite_verb(m.at(i))) return true;
    return false;
}

// From i to the clause's end stands an infinitive with "zu", apart or
// inside it ("zu verwenden", "abzulegen"): the rest of an infinitive
// clause that "statt" or "ohne" open.
bool zu_infinitive_in_clause_from(const Match& m, int i) {
    for (; !ends_opened_clause(m.at(i)); ++i) {
        const in_word* w = m.at(i);
        if (w->kind != word_kind::kWord) continue;
        if (ops::is_one_of(w, Lists::infinitive_markers) && m.at(i + 1) &&
            (m.at(i + 1)->cls == wc::kVerb || m.at(i + 1)->cls == wc::kNounOrVerb))
            return true;
        if (w->cls != wc::kVerb || !ops::ends_in(w, "n")) continue;
        for (const char* const* marker = german::words(Lists::infinitive_markers); *marker; ++marker) {
            const char* zu = std::strstr(w->src, *marker);
            if (zu && zu != w->src) return true;
        }
    }
    return false;
}

// The word before the phrase at k looks like a preposition that governs
// it, but the typed determiner keeps its case: after "f\x81r" that asks for
// a kind; after "au\xE1er", "seit" or "bis" that open a clause with its
// finite verb, a subject in the nominative ("au\xE1er der Dienst ben\x94tigt
// es"); after "statt" or "ohne" that open an infinitive clause, its object
// ("statt die Datei zu \x84ndern"); after a preposition of the genitive,
// which may be read as a conjunction ("w\x84hrend des Betrieb"), a genitive
// that fits the noun's gender lacks the noun's ending, not the right
// article.
bool typed_case_stands(const Match& m, int k) {
    if (asks_for_a_kind(m, k)) return true;
    const in_word* before = m.at(k - 1);
    const in_word* noun = m.E();
    if (!before || !noun) return false;
    if (ops::is_one_of(before, Lists::clause_opening_prepositions) &&
        finite_verb(ops::after(const_cast<in_word*>(noun))))
        return true;
    const int number = form_number(noun);
    if (ops::is_one_of(before, Lists::clause_opening_prepositions) &&
        form_fits(find_form(m.at(k)), noun, kCaseNomBit, number) == 1 &&
        finite_verb_in_clause_from(m, m.e() + 1))
        return true;
    if (ops::is_one_of(before, Lists::infinitive_clause_prepositions) &&
        form_fits(find_form(m.at(k)), noun, kCaseAccBit | kCaseDatBit, number) == 1 &&
        zu_infinitive_in_clause_from(m, m.e() + 1))
        return true;
    return ops::is_one_of(before, Lists::genitive_prepositions) &&
           form_fits(find_form(m.at(k)), noun, kCaseGenBit, 0) == 1;
}

// Tries the forms of the rule (its form lines) in order on the determiner
// at entry k and the noun at e; the first that matches rewrites the
// determiner. `cases` are the cases the determiner is taken to stand in:
// a form that fits the noun in one of them is kept. `fallback`, where
// given, is the case a form that fits in none of them is rebuilt in (a
// verb's object: the accusative). Returns whether a row matched or the form
// was rebuilt.
bool run_rows(const Match& m, const correction_form* forms, int form_count, int k, unsigned cases,
              unsigned fallback = 0) {
    in_word* det = m.at(k);
    const in_word* noun = m.E();
    if (!determines(m, k) || typed_case_stands(m, k)) return false;
    // A preposition right before the phrase settles its case where it
    // governs one alone ("mit", "f\x81r", "wegen"); after any preposition
    // the phrase is no subject. Where the mark asks for a case the
    // preposition rules out, the preposition wins and no row of the mark's
    // case applies.
    bool rows_apply = true;
    unsigned settled = 0;
    if (cases) {
        settled = preposition_cases(m.at(k - 1), m.at(k - 2));
        if (settled && !(cases & settled)) rows_apply = false;
        if (settled) cases = cases & settled ? cases & settled : settled;
    }
    if (cases && determiner_fits(det, noun, cases) == 1) return false;
    // A form that fits the noun in no case at all is left to the last
    // step (determiner_follows_its_noun), which weighs the whole clause;
    // a mark that the position alone set knows less.
    if (!settled && cases != kAnyCase && paradigm_of(find_form(det)) != Paradigm::none &&
        determiner_fits(det, noun, kAnyCase) == 0)
        return false;
    const std::size_t len = strnlen(det->src, sizeof det->src);
    for (int i = 0; rows_apply && i < form_count; ++i) {
        const correction_form& r = forms[i];
        if (!ascii_iequal(det->src, len, r.word, std::strlen(r.word))) continue;
        if (r.gender && !(noun_gender(noun) & r.gender)) continue;
        if (r.number >= 0 && noun->number != r.number) continue;
        if (!cond_holds(r.cond, det)) continue;
        ops::set_text(det, r.text);
        return true;
    }
    // No row knows the pair: a determiner that cannot stand before the
    // noun in the case takes the form of its paradigm that can.
    const in_word* before = m.at(k - 1);
    // Not a number word after an article ("der eine Teil", "zum einen
    // Ohr"), nor "ihr", which before a noun it does not fit is the pronoun
    // ("in ihr Mensch und Mann").
    const bool after_determiner =
        before && (before->cls == wc::kDeterminer || before->cls == wc::kPossessive ||
                   de_contracted_article(before->src));
    // The other case marks on the determiner count too where no
    // preposition settles the case: a form that fits one of them is kept
    // ("der Frau" marked dative as well). The nominative, which the
    // position alone gives, counts only for a phrase where a subject
    // stands and yields to any other mark ("sehe die Mann": the
    // accusative).
    const unsigned marked = (nominative(det) ? kCaseNomBit : 0) | (accusative(det) ? kCaseAccBit : 0) |
                            (dative(det) ? kCaseDatBit : 0) | (case3(det) ? kCaseGenBit : 0);
    const bool yields =
        !settled && ((cases == kCaseNomBit && ((marked & ~kCaseNomBit) || !opens_clause(before))) ||
                     determiner_fits(det, noun, cases | (marked & ~kCaseNomBit)) == 1);
    // Only where the case is settled: by a preposition of one case, or at
    // the start of the sentence, where the phrase is the subject.
    const bool case_settled = (settled && settled != (kCaseGenBit | kCaseDatBit | kCaseAccBit)) ||
                              (cases == kCaseNomBit && (!before || before->cls == wc::kFrame));
    if (cases && case_settled && !yields && !after_determiner && !is(det, "ihr") &&
        determiner_fits(det, noun, cases) == 0) {
        if (const char* text = agreeing_form(det, noun, fallback && !settled ? fallback : cases)) {
            if (!ascii_iequal(det->src, len, text, std::strlen(text))) {
                ops::set_text(det, text);
                return true;
            }
        }
    }
    return false;
}

// The auxiliary of the perfect tense, person by person.
constexpr Lists kSein = Lists::present_of_sein;
constexpr Lists kHaben = Lists::present_of_haben;

// When the auxiliary is one of `from`, its current translation becomes the
// form of `to` in the same place.
bool change_auxiliary(in_word* aux, Lists from, Lists to) {
    const int i = german::place_in(from, aux->src);
    if (i < 0 || static_cast<std::size_t>(i) >= german::size(to)) return false;
    ops::set_text(aux, german::words(to)[i]);
    ops::set_flag(aux, parser_flag::kCorrected);
    return true;
}

// The perfect auxiliary that the participle's verb code asks for: "h"
// haben, "s" sein.
constexpr GramBit kWithHaben = gl::kPerfectWithHaben;
constexpr GramBit kWithSein = gl::kPerfectWithSein;

// Whether the participle's perfect takes only the given auxiliary. A verb
// coded for both keeps the auxiliary as typed; so does an infinitive ("zu
// sehen ist", "Kopieren ist billig"), which is no participle. "sein" with
// the participle of a "haben" verb is the passive of a state ("die T\x81r
// ist ge\x94ffnet", "das Feuer ist gel\x94scht"), not a perfect, for every
// verb that can take an object: it becomes "haben" only for a verb whose
// entry names the cases it governs without the accusative.
bool perfect_with(const in_word* participle, GramBit aux) {
    if (!gram_has(participle->ga, aux) || gram_has_all(participle->ga, kWithHaben | kWithSein)) return false;
    if (typed_as_infinitive(participle)) return false;
    const std::uint8_t governs = gram_gov(participle->ga);
    return aux.mask != kWithHaben.mask || (governs && !(governs & kCaseAcc));
}

}  // namespace

std::uint32_t noun_gender(const in_word* noun) {
    const in_gram& g = noun->ga;
    const std::uint32_t genders = g.w[gl::kGenders.word] & gl::kGenders.mask;
    return genders ? genders : g.w[gl::kWeakNoun.word] & gl::kWeakNoun.mask;
}

namespace {

// Whether the typed noun ends as a German plural can: in "-e", "-en",
// "-ln", "-rn", "-er", "-el", "-lein" or "-s" (a plural without ending or with an
// umlaut alone ends so too: "Fehler", "V\x84ter", "\x8Epfel"). "Mann",
// "Frau", "Kind", "Auto" cannot be plurals.
// The noun ends in an ending no plural has ("Ergebnis": "Ergebnisse").
bool singular_ending(const in_word* noun) {
    // Of a noun of either gender the form settles nothing the determiner
    // could be checked against.
    if (ops::is_one_of(noun, Lists::either_gender_nouns)) return false;
    for (const char* const* e = german::words(Lists::singular_endings); *e; ++e)
        if (ops::ends_in(noun, *e)) return true;
    return false;
}

bool may_be_plural_form(const in_word* noun) {
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len < 2) return true;
    if (singular_ending(noun)) return false;
    const auto last = static_cast<unsigned char>(ascii_tolower(noun->src[len - 1]));
    const auto before = static_cast<unsigned char>(ascii_tolower(noun->src[len - 2]));
    switch (last) {
        case 'e':
        case 's':
            return true;
        case 'n':
            return before == 'e' || before == 'l' || before == 'r' || ops::ends_in(noun, "lein");
        case 'r':
        case 'l': {
            // Not "-iel", "-eel", "-eer": "Spiel", "Ziel", "Meer" ("-ier"
            // is: "die Vegetarier").
            const auto third = len > 2 ? static_cast<unsigned char>(ascii_tolower(noun->src[len - 3])) : 0;
            return before == 'e' && !(third == 'i' && last == 'l') && third != 'e';
        }
        default:
            return false;
    }
}

}  // namespace

bool noun_may_be_plural(const in_word* noun) { return noun && may_be_plural_form(noun); }

namespace {

std::uint32_t all_genders(const in_word* noun);

// Whether the typed noun may be a singular declined as an adjective
// outside the nominative ("dem Beamten", "des Weisen"): its dictionary
// form (the first word of the current translation) in "-e" with an "-n"
// added, or a masculine or neuter form in "-en" that the dictionary lists
// as it is.
bool adjectival_singular(const in_word* noun) {
    if (!noun->cur || (noun_gender(noun) & 0x2u)) return false;
    std::size_t lemma = 0;
    while (lemma < sizeof noun->tran && noun->cur[lemma] &&
           !(noun->cur[lemma] >= 'A' && noun->cur[lemma] <= 'Z') && noun->cur[lemma] != ' ')
        ++lemma;
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len < 3 || !ascii_iequal(noun->src, std::min(len, lemma), noun->cur, std::min(len, lemma)))
        return false;
    if (lemma == len) return ops::ends_in(noun, "en");
    return len == lemma + 1 && noun->cur[lemma - 1] == 'e' && noun->src[len - 1] == 'n';
}

// Whether the typed noun is its own dictionary form, the first word of its
// current translation ("Wespe" of "wespe", not "Frauen" of "frau").
bool typed_as_headword(const in_word* noun) {
    if (!noun->cur) return false;
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    // The comparison stops at the translation's end, so the byte after it
    // is read only where the translation is as long as the typed word.
    if (len == 0 || !ascii_iequal(noun->src, len, noun->cur, len)) return false;
    const auto after = static_cast<unsigned char>(noun->cur[len]);
    return !(after >= 'a' && after <= 'z') && after < 0x80;
}

// Whether the typed noun is its dictionary form in "-er" with an "-n" added,
// of a noun that is not weak: the dative plural ("den H\x94rern", "den
// Fingern"), not a singular as "dem Bauern" is.
bool dative_plural_in_ern(const in_word* noun) {
    if (!noun->cur || (noun_gender(noun) & 0x8u)) return false;
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len < 4 || !ascii_iequal(noun->src, len - 1, noun->cur, len - 1)) return false;
    const auto after = static_cast<unsigned char>(noun->cur[len - 1]);
    return noun->cur[len - 3] == 'e' && noun->cur[len - 2] == 'r' && !(after >= 'a' && after <= 'z') &&
           after < 0x80;
}

// The number the noun may stand in, as form_fits takes it.
int typed_number(const in_word* noun) {
    // Number 0 is also what a noun gets whose plural has the singular's
    // form ("die Fehler"): the singular code, or a typed form that no
    // plural can have, makes it singular alone. A form in "-s", or one in
    // "-e" of a noun that is not feminine (whose plural would end in "-en"),
    // may be a plural still, whatever the entry says ("Ihre Scans", "dieser
    // Skripte").
    int number = noun ? noun->number : 2;
    if (number == 0 && ((!gram_has(noun->ga, gl::kSingular) && may_be_plural_form(noun)) ||
                        (ops::ends_in(noun, "s") && !singular_ending(noun)) ||
                        (ops::ends_in(noun, "e") && !(noun_gender(noun) & 0x2u))))
        number = 2;
    // The parser's plural is a guess from the ending too ("Bahn" after
    // "die"): a typed form that no plural has, a feminine noun (whose
    // singular has no case endings), one whose plural is its singular and
    // one in "-rn" ("dem Bauern") may be singular still, and so may one
    // in "-s" or "-e", the endings of the genitive and the old dative
    // ("des Jobs", "seinem Inhalte"), and one declined as an adjective
    // ("dem Beamten", "dem Klugen").
    if (number == 1 && (!may_be_plural_form(noun) || (noun_gender(noun) & 0x2u) ||
                        gram_has(noun->ga, gl::kPluralWithoutEnding) ||
                        (ops::ends_in(noun, "rn") && !dative_plural_in_ern(noun)) ||
                        ops::ends_in(noun, "s") || ops::ends_in(noun, "e") || adjectival_singular(noun)))
        number = 2;
    // No feminine plural has the singular's form: a noun of that gender
    // alone typed as its dictionary form is singular ("den Wespe").
    if (number == 2 && noun->number == 0 && all_genders(noun) == 0x2u && typed_as_headword(noun)) number = 0;
    return number;
}

}  // namespace

int determiner_fits(const in_word* det, const in_word* noun, unsigned cases) {
    return determiner_fits_as(det, noun, cases, noun ? typed_number(noun) : 2);
}

namespace {

// The noun's gender bits with the further genders of its other meanings.
std::uint32_t all_genders(const in_word* noun) {
    std::uint32_t g = noun_gender(noun);
    if (g && gram_has(noun->ga, gl::kAlsoMasculine)) g |= 0x1u;
    if (g && gram_has(noun->ga, gl::kAlsoFeminine)) g |= 0x2u;
    if (g && gram_has(noun->ga, gl::kAlsoNeuter)) g |= 0x4u;
    return g;
}

// Whether the typed noun can be the genitive singular of a masculine or
// neuter noun: that ends in "-s" ("des Mannes", "des Autos"), or in "-en",
// "-rn" or "-ln" for a weak noun, which is masculine ("des Menschen", "des
// Bauern"); "des Mann", "eines Plan", "des Wesen" cannot be.
bool may_be_genitive_form(const in_word* noun) {
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len == 0) return true;
    const auto last = static_cast<unsigned char>(ascii_tolower(noun->src[len - 1]));
    const auto before = len > 1 ? static_cast<unsigned char>(ascii_tolower(noun->src[len - 2])) : 'e';
    // A masculine noun not marked weak, typed as its headword ("Daumen",
    // "Glauben"), shows no genitive either.
    const bool strong_headword = gram_has(noun->ga, gl::kMasculine) && !gram_has(noun->ga, gl::kWeakNoun) &&
                                 !gram_has(noun->ga, gl::kPlural) && typed_as_headword(noun);
    const bool weak_ending = last == 'n' && (before == 'e' || before == 'r' || before == 'l') &&
                             (all_genders(noun) & 0x5u) != 0x4u && !strong_headword;
    return last == 's' || weak_ending || last == 'x' || last == 'z' || last == 0xE1 ||
           !isoemlower(noun->src[len - 1]);
}

// Whether the typed noun, read as a plural, can be a dative plural: that
// ends in "-n" or "-s" ("den B\x84umen", "den Autos"). A form in "-e" or
// with an umlaut that ends otherwise is a plural of another case ("den
// B\x84ume", "den V\x94gel"); the ending analysis also reads a singular in
// "-er" as a plural ("Master" of "Mast"), which says nothing.
bool may_be_dative_plural(const in_word* noun) {
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len == 0) return true;
    const auto last = static_cast<unsigned char>(noun->src[len - 1]);
    if (last == 'n' || last == 's' || !isoemlower(noun->src[len - 1])) return true;
    if (last == 'e') return false;
    for (std::size_t i = 0; i < len; ++i) {
        const auto c = static_cast<unsigned char>(noun->src[i]);
        if (c == 0x84 || c == 0x94 || c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A) return false;
    }
    // A neuter plural in "-er" of another headword ("Kinder" of "Kind")
    // takes the dative's "-n"; a masculine one may be the ending
    // analysis's reading of a singular ("Master" of "Mast").
    if (last == 'r' && len > 2 && noun->src[len - 2] == 'e' && gram_has(noun->ga, gl::kPlural) &&
        all_genders(noun) == 0x4u && !typed_as_headword(noun))
        return false;
    return true;
}

// As form_fits below; with `by_noun_form`, a masculine or neuter singular
// noun whose typed form cannot be a genitive rules the genitive out.
int form_fits_typed(const determiner_form* f, const in_word* noun, unsigned cases, int number,
                    bool by_noun_form);

int form_fits(const determiner_form* f, const in_word* noun, unsigned cases, int number) {
    return form_fits_typed(f, noun, cases, number, false);
}

int form_fits_typed(const determiner_form* f, const in_word* noun, unsigned cases, int number,
                    bool by_noun_form) {
    if (!f) return -1;
    unsigned genders = 0;  // bit g of the gender rows that the noun allows
    const std::uint32_t w1 = noun ? all_genders(noun) : 0;
    unsigned singular = 0;
    if (w1 & (0x1u | 0x8u)) singular |= 1u << 0;
    if (w1 & 0x2u) singular |= 1u << 1;
    if (w1 & 0x4u) singular |= 1u << 2;
    if (singular == 0) singular = 0x7u;
    if (number != 1) genders |= singular;
    if (number != 0) genders |= 1u << 3;
    const bool no_genitive = by_noun_form && noun && !may_be_genitive_form(noun);
    for (unsigned g = 0; g < 4; ++g) {
        if (!(genders & (1u << g))) continue;
        unsigned allowed = no_genitive && (g == 0 || g == 2) ? cases & ~kCaseGenBit : cases;
        if (g == 3 && noun && number != 0 && !may_be_dative_plural(noun)) allowed &= ~kCaseDatBit;
        if ((f->readings >> (4 * g)) & allowed & 0xFu) return 1;
    }
    return 0;
}

}  // namespace

int determiner_fits_as(const in_word* det, const in_word* noun, unsigned cases, int number) {
    return form_fits(find_form(det), noun, cases, number);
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
    ops::set_flag(word, c == MarkCase::nominative   ? parser_flag::kNominative
                        : c == MarkCase::accusative ? parser_flag::kAccusative
                                                    : parser_flag::kDative);
}

namespace {

// A verb whose complement stands in the nominative: the first word of its
// translation is the infinitive "sein", "werden", "bleiben" or "hei\xE1en".
bool copula(const in_word* w) {
    if (ops::is_one_of(w, Lists::copula_forms)) return true;
    if (!w || !w->cur) return false;
    for (const char* const* i = german::words(Lists::copula_infinitives); *i; ++i) {
        const char* v = *i;
        const std::size_t n = std::strlen(v);
        const unsigned char after = static_cast<unsigned char>(w->cur[n]);
        if (std::strncmp(w->cur, v, n) == 0 && !(after >= 'a' && after <= 'z')) return true;
    }
    return false;
}

bool ends_clause(const in_word* w) {
    if (!w) return true;
    static constexpr wc::ClassBytes kBounds{wc::kFrame,       wc::kComma,        wc::kClauseBreak,
                                            wc::kClauseComma, wc::kSubordinator, wc::kClauseOpener,
                                            wc::kRelative,    wc::kCoordinator};
    if (wc::one_of(w->cls, kBounds)) return true;
    return w->kind == word_kind::kDelimiter && std::strchr(":;\"()-", w->src[0]);
}

// Whether a personal pronoun that is only ever a subject ("ich", "du",
// "er", "wir") stands before the entry k in its clause and no copula in
// the clause takes a second nominative: then the phrase at k is no
// subject ("Ich sehe einen alten Mann", but "Ich bin ein Mann").
bool pronoun_subject_before(const Match& m, int k) {
    int start = k;
    bool subject = false;
    for (int i = k - 1; i > 0; --i) {
        const in_word* w = m.at(i);
        if (ends_clause(w)) break;
        start = i;
        if ((w->cls == wc::kPersonalPronoun || w->cls == wc::kTiedPronoun) &&
            ops::is_one_of(w, Lists::nominative_only_pronouns))
            subject = true;
    }
    if (!subject) return false;
    // A second finite verb between them ends the pronoun's clause where no
    // comma does ("Kaum hat er ausgesprochen kommt ein Furz").
    int verbs = 0;
    for (int i = start; i < k; ++i) {
        const std::uint8_t c = m.at(i)->cls;
        if (c == wc::kVerb || c == wc::kAuxiliary || c == wc::kAuxiliaryAcc || c == wc::kThirdPersonVerb)
            ++verbs;
    }
    if (verbs > 1) return false;
    for (int i = start; i < kParserArraySize; ++i) {
        const in_word* w = m.at(i);
        if (i > k && ends_clause(w)) break;
        if (copula(w)) return false;
    }
    return true;
}

bool finite_verb(const in_word* w) {
    const std::uint8_t c = w ? w->cls : 0;
    return c == wc::kVerb || c == wc::kAuxiliary || c == wc::kAuxiliaryAcc || c == wc::kThirdPersonVerb;
}

// The case of a phrase at k after a finite verb (adverbs and pronouns may
// stand between): the nominative after a copula, and where nothing before
// it can be the subject ("So darf der Mensch", "Na, schmeckt der
// Einlauf?"); else the accusative of the object ("dann stecken sie die
// Nachricht", "Die Poesie hat deswegen den Vorzug"). 0 when no verb
// stands before it.
unsigned case_after_verb(const Match& m, int k) {
    constexpr Lists kSubjects = Lists::subject_pronouns;
    int v = k - 1;
    bool subject = false;
    for (; v > 0 && !finite_verb(m.at(v)); --v) {
        const in_word* w = m.at(v);
        if (ops::is_one_of(w, kSubjects))
            subject = true;
        else if (w->cls != wc::kAdverb && w->cls != wc::kNegation && w->cls != wc::kReflexive &&
                 w->cls != wc::kPossessive)
            return 0;
    }
    if (v <= 0) return 0;
    if (copula(m.at(v))) return kCaseNomBit;
    // A verb right after "und" shares the subject of the clause before
    // ("gehen spazieren und sehen einen Igel").
    if (m.at(v - 1) && m.at(v - 1)->cls == wc::kCoordinator) return kCaseAccBit;
    for (int i = v - 1; i > 0 && !subject && !ends_clause(m.at(i)); --i) {
        const in_word* w = m.at(i);
        subject = w->cls == wc::kNoun || w->cls == wc::kName || ops::is_one_of(w, kSubjects);
    }
    return subject ? kCaseAccBit : kCaseNomBit;
}

// Whether a word from entry i to the end of its clause can be a subject: a
// pronoun that can stand in the nominative, or a noun or name that stands
// with no determiner, or with one that can be nominative before it, and
// after no preposition. Only a comma, a clause's opener or the sentence's
// end bounds the clause here: past a dash or a quote a subject may follow.
bool subject_from(const Match& m, int i) {
    static constexpr wc::ClassBytes kBounds{wc::kFrame,       wc::kComma,        wc::kClauseBreak,
                                            wc::kClauseComma, wc::kSubordinator, wc::kClauseOpener};
    // An article read as the opener of a clause without a comma before it
    // is the article still ("Heute sieht den Mann die Frau").
    for (; i < kParserArraySize; ++i) {
        const in_word* w = m.at(i);
        if (!w || (wc::one_of(w->cls, kBounds) && !(w->cls == wc::kClauseOpener && find_form(w))) ||
            (w->kind == word_kind::kDelimiter && std::strchr(".;:!?", w->src[0])))
            return false;
        // A determiner that can be nominative before its noun, or alone
        // ("ein h\x84\xE1liches"); "der" before a noun it cannot be the
        // nominative of is no pronoun ("das Zeitalter der Aufkl\x84rung").
        if (const determiner_form* f = find_form(w); f && w->cls != wc::kPreposition) {
            const in_word* n = noun_after(m, i);
            if (form_fits(f, n, kCaseNomBit, n ? typed_number(n) : 2) != 0) return true;
            if (n) continue;
        }
        if (ops::is_one_of(w, Lists::subject_words) || w->cls == wc::kPersonalPronoun ||
            w->cls == wc::kTiedPronoun || w->cls == wc::kPluralPronoun || w->cls == wc::kRelative)
            return true;
        // A noun typed with its capital ("beizeiten" read as a noun is none).
        if (!isoemupper(w->src[0]) && !(w->cls == wc::kNoun && w->q.did > 0)) continue;
        int j = i - 1;
        while (j > 0 && m.at(j) && is_adjective_class(m.at(j)->cls) && !find_form(m.at(j))) --j;
        const in_word* d = m.at(j);
        if (d && (d->cls == wc::kPreposition || de_contracted_article(d->src))) continue;
        const determiner_form* f = find_form(d);
        if (!f || form_fits(f, w, kCaseNomBit, typed_number(w)) != 0) return true;
    }
    return false;
}

// A full verb in the third person ("lernt", "greift", "folgte"), no
// auxiliary, copula, infinitive or command.
bool third_person_full_verb(const in_word* w) {
    return w && (w->cls == wc::kVerb || w->cls == wc::kThirdPersonVerb) &&
           (ops::ends_in(w, "t") || ops::ends_in(w, "te")) && !copula(w) && !typed_as_infinitive(w);
}

// Whether the adjectives between the determiner at k and the singular noun
// at e end as they do in the nominative after the determiner's paradigm:
// "-e" after "der", "die", "das", "dieser"...; after "ein", "kein", "mein"...
// "-er" before a masculine, "-es" before a neuter, "-e" before a feminine
// noun ("einer bleibender Schaden", "dem neue Reflektor"). Outside the
// nominative and the accusative of feminines and neuters, every adjective
// after a determiner ends in "-en".
bool adjectives_ask_nominative(const Match& m, int k, const determiner_form* typed) {
    const int e = m.e();
    const in_word* noun = m.E();
    // A plural takes "-en" after every determiner: the singular only, or a
    // feminine that the parser read as a plural but that has no plural's
    // "-n" ("Biographie").
    const int number = typed_number(noun);
    if (k + 1 >= e || number == 1 ||
        (number == 2 && !(noun_gender(noun) == 0x2u && !ops::ends_in(noun, "n"))))
        return false;
    // The paradigms after which an adjective declines weak show the case
    // themselves ("der", "dieser").
    const determiner_paradigm* p = german::paradigm(paradigm_of(typed));
    const bool definite = p && p->adjectives == Declension::weak;
    const std::uint32_t g = noun_gender(noun);
    int column = -1;
    if (g == 0x1u || g == 0x8u || g == (0x1u | 0x8u))
        column = german::kMasculine;
    else if (g == 0x2u)
        column = german::kFeminine;
    else if (g == 0x4u)
        column = german::kNeuter;
    if (column < 0) return false;
    // Weak after the definite paradigms, strong after the others (of their
    // forms, only one without an ending stands before such adjectives).
    const char* ending = german::adjective_ending(!definite, column, german::kNominative);
    const std::size_t n = std::strlen(ending);
    for (int i = k + 1; i < e; ++i) {
        const in_word* a = m.at(i);
        const std::size_t len = strnlen(a->src, sizeof a->src);
        // The ending follows no "e" itself ("teuer", "leise" are stems).
        if (len <= n + 2 || !ops::ends_in(a, ending) || a->src[len - n - 1] == 'e') return false;
    }
    return true;
}

// The case the clause settles for the phrase of the determiner at k and
// the noun at e, where the typed form fits the noun in some case: the
// nominative of the subject at the start of a sentence before its finite
// verb, or after a verb that nothing before it can be the subject of,
// where nothing after the phrase can be one either ("Eine kluge Frau lernt
// beizeiten", "Da greift ihn ein L\x94we an"); the genitive of a noun
// typed with the genitive's "-s" right after another noun ("Letzte Worte
// eines Brieftr\x84gers"). 0 where the clause settles nothing.
unsigned clause_case(const Match& m, int k, const determiner_form* typed) {
    const int e = m.e();
    const in_word* noun = m.E();
    const in_word* before = m.at(k - 1);
    const in_word* next = m.at(e + 1);
    // A masculine or neuter noun typed with the genitive's "-es" after a
    // consonant, or "-s" after "-er" or "-el" ("Tages", "Brieftr\x84gers",
    // "Himmels"), which few other nouns end in ("Paradies"), after a noun:
    // the genitive. No plural ends in "-es" after a consonant or in "-ers";
    // one in "-els" may ("die Preise der Hotels").
    // English plurals in "-hes" and "-xes" ("die Patches") are the
    // exception. Words typed with a capital between make a phrase of their
    // own ("der Liebe Gottes"), and so does a name before a capital ("der
    // Mercedes A-Klasse").
    bool small_between = !(next && isoemupper(next->src[0]));
    for (int i = k + 1; i < e; ++i) small_between = small_between && m.at(i)->q.did == 0;
    if (before && before->cls == wc::kNoun && isoemupper(before->src[0]) && small_between &&
        (noun_gender(noun) & (0x1u | 0x4u | 0x8u)) && !(noun_gender(noun) & 0x2u) &&
        strnlen(noun->src, sizeof noun->src) > 5) {
        const bool es =
            ends_in(noun, "es") &&
            !std::strchr("aeiouAEIOU\x84\x94\x81", noun->src[strnlen(noun->src, sizeof noun->src) - 3]);
        const bool no_plural = (es && !ends_in(noun, "hes") && !ends_in(noun, "xes")) || ends_in(noun, "ers");
        if (no_plural || ((es || ends_in(noun, "els")) && form_fits(typed, noun, kAnyCase, 1) == 0))
            return kCaseGenBit;
    }
    // The subject at the start of the sentence, before its verb. A phrase
    // there whose form can be an accusative is an object put first ("Den
    // Spargel anrichten", "Den Mann sieht die Frau").
    const int number = typed_number(noun);
    const bool nominative_adjectives = adjectives_ask_nominative(m, k, typed);
    if ((!before || before->cls == wc::kFrame) &&
        (third_person_full_verb(next) || (nominative_adjectives && finite_verb(next))) &&
        (nominative_adjectives || form_fits(typed, noun, kCaseAccBit, number) == 0) &&
        !subject_from(m, e + 2))
        return kCaseNomBit;
    // After a verb in the third person that an adverb opening the sentence
    // stands before, with object pronouns between.
    int v = k - 1;
    while (v > 0 && m.at(v) && (m.at(v)->cls == wc::kPossessive || m.at(v)->cls == wc::kReflexive)) --v;
    const in_word* verb = m.at(v);
    // The complement of a form of "sein" that closes the clause, or stands
    // before a genitive or a phrase of a preposition, with the adjectives of
    // the nominative ("Der Tod ist ein bleibender Schaden."); other phrases
    // after "sein" stand in any case ("dem Tode unterworfen", "der
    // \x9Aberzeugung").
    constexpr Lists kSein = Lists::forms_of_sein;
    if (nominative_adjectives && v > 0 && next && ops::is_one_of(verb, kSein)) {
        const determiner_form* f = find_form(next);
        const bool genitive = f && next->cls == wc::kDeterminer && (f->readings & 0x2222u);
        if (ends_clause(next) || next->kind == word_kind::kDelimiter || next->cls == wc::kPreposition ||
            genitive)
            return kCaseNomBit;
    }
    // A form that is an accusative alone, after a form of "sein", closing
    // the sentence or standing before a comma, is the complement ("Es ist
    // ein Knie, sonst nichts!"); one before more words may be a time
    // ("Ich war einen Tag in Berlin").
    if (v > 0 && k + 1 == e && next && ops::is_one_of(verb, kSein) &&
        form_fits(typed, noun, kCaseAccBit, number) == 1 &&
        form_fits(typed, noun, kAnyCase & ~kCaseAccBit, number) == 0 &&
        (next->cls == wc::kFrame || next->cls == wc::kComma || next->cls == wc::kClauseComma ||
         (next->kind == word_kind::kDelimiter && std::strchr(".!?", next->src[0]))))
        return kCaseNomBit;
    if (!third_person_full_verb(verb)) return 0;
    constexpr Lists kOpeners = Lists::time_and_place_openers;
    constexpr Lists kSubjects = Lists::subject_pronouns;
    // What stands before the verb is an adverb that opens the sentence, or
    // a phrase of a preposition ("Am Abend besucht ihn ein Freund"): no
    // subject.
    bool front = v == 2 && ops::is_one_of(m.at(1), kOpeners);
    if (!front && v > 2 && m.at(1)->cls == wc::kPreposition && m.at(v - 1)->cls == wc::kNoun) {
        front = true;
        for (int i = 2; i < v - 1; ++i)
            front = front && (m.at(i)->cls == wc::kDeterminer || is_adjective_class(m.at(i)->cls));
    }
    if (!front) return 0;
    for (int i = v + 1; i < k; ++i)
        if (ops::is_one_of(m.at(i), kSubjects)) return 0;
    if (subject_from(m, e + 1)) return 0;
    return kCaseNomBit;
}

// Whether the form has a dative reading in some gender or the plural.
bool has_dative_reading(const determiner_form* f) {
    for (unsigned g = 0; g < 4; ++g)
        if ((f->readings >> (4 * g)) & kCaseDatBit) return true;
    return false;
}

// Whether the determiner stands after another that takes it in: a number
// word of the "ein" paradigm after an article or a contraction ("der eine
// Teil", "zum einen Ohr", "auf der einen Seite"), or any form after a
// possessive. After "der", "das", "diese" as pronouns ("der der Problem
// nicht l\x94sen mu\xE1", "da diese kein Beachtung findet") and after an
// object pronoun ("greift ihn einer L\x94we an") the form is the noun's own.
bool after_a_determiner(const in_word* det, const in_word* before) {
    if (de_contracted_article(before->src)) return true;
    if (before->cls != wc::kDeterminer && before->cls != wc::kPossessive) return false;
    const determiner_form* f = find_form(before);
    if (!f) return before->cls == wc::kDeterminer;
    const Paradigm p = paradigm_of(f);
    return before->cls == wc::kPossessive ||
           (p != Paradigm::none && p != Paradigm::der && p != Paradigm::dies) ||
           paradigm_of(find_form(det)) == Paradigm::ein;
}

// The entry of the determiner before the noun at e and the adjectives
// between them; -1 where it is none of a paradigm.
int determiner_before_noun(const Match& m) {
    int k = m.e() - 1;
    while (k > 0 && m.at(k) && (is_adjective_class(m.at(k)->cls) || adjective_read_as_verb(m.at(k))) &&
           !find_form(m.at(k)))
        --k;
    return paradigm_of(find_form(m.at(k))) == Paradigm::none ? -1 : k;
}

// The cases a preposition before the phrase of the determiner at k
// settles ("f\x81r" that asks for a kind settles none). After a
// preposition of two cases a genitive stands only before a noun that
// shows it ("\x81ber des Kaisers Bart", not "\x81ber meines Tod").
unsigned settled_by_preposition(const Match& m, int k) {
    if (asks_for_a_kind(m, k)) return 0;
    const in_word* before = m.at(k - 1);
    const unsigned settled = preposition_cases(before, m.at(k - 2));
    if (settled == (kCaseGenBit | kCaseDatBit | kCaseAccBit) && preposition_of_two_cases(before) &&
        !may_be_genitive_form(m.E()))
        return kCaseDatBit | kCaseAccBit;
    return settled;
}

bool verb_in(const in_word* w, Lists list);

// A word the passes read as a verb form: finite, a participle or an
// infinitive.
bool read_as_verb(const in_word* w) {
    static constexpr wc::ClassBytes kVerbs{
        wc::kVerb,        wc::kAuxiliary,     wc::kAuxiliaryAcc, wc::kThirdPersonVerb, wc::kParticiple,
        wc::kVerbFormE,   wc::kVerbFormF,     wc::kRuleVerb,     wc::kTiedAuxiliary,   wc::kTiedAuxiliary0,
        wc::kNegatedVerb, wc::kClauseEndVerb, wc::kVerbThird,    wc::kVerbPlural,      wc::kPastVerb};
    return w && w->kind == word_kind::kWord && wc::one_of(w->cls, kVerbs);
}

// Whether the verbs of the clause of the phrase at k, right after a
// preposition of two cases that a verb may settle, settle its case as
// those of `verbs` do: one of them stands in the clause, typed small, and
// beside it only auxiliaries and modals.
bool clause_verbs_settle(const Match& m, int k, Lists verbs) {
    const in_word* preposition = m.at(k - 1);
    const in_word* first = m.at(k - 2);
    // A phrase opening the sentence is mostly a time or a circumstance
    // ("In diesem Fall kommt es zu ..."), whatever the verb.
    if (!preposition_of_two_cases(preposition) || !ops::is_one_of(preposition, Lists::local_prepositions) ||
        !first || first->cls == wc::kFrame)
        return false;
    // The phrase belongs to a noun of another phrase of a preposition
    // ("mit den F\x81\xE1en in der Luft", "am Ausflusse der Ostsee in die
    // Elbe"), or to an attribute before its noun ("die in dieser Datei
    // festgelegten Werte").
    const auto in_phrase = [](const in_word* w) {
        return w->cls == wc::kNoun || w->cls == wc::kName || w->cls == wc::kUnknown || w->cls == wc::kKept ||
               is_adjective_class(w->cls) || find_form(w);
    };
    int i = k - 2;
    if (m.at(i)->cls == wc::kNoun || m.at(i)->cls == wc::kName) {
        while (i > 1 && m.at(i) && in_phrase(m.at(i))) --i;
        if (m.at(i) && (m.at(i)->cls == wc::kPreposition || de_contracted_article(m.at(i)->src)))
            return false;
    }
    const in_word* after = m.at(m.e() + 1);
    if (after && is_adjective_class(after->cls)) return false;
    int start = k - 1;
    while (start > 1 && m.at(start - 1) && !ends_clause(m.at(start - 1))) --start;
    int end = m.e() + 1;
    while (m.at(end) && !ends_clause(m.at(end))) ++end;
    // A separable verb's particle closing the clause makes another verb
    // ("legt ... ab", "stellt ... sicher").
    const in_word* last = m.at(end - 1);
    if (end - 1 > m.e() && last &&
        (last->cls == wc::kVerbParticle || ops::is_one_of(last, Lists::verb_particles)))
        return false;
    int settling = 0;
    for (int j = start; j < end; ++j) {
        const in_word* w = m.at(j);
        if ((j >= k - 1 && j <= m.e()) || !read_as_verb(w)) continue;
        // A verb typed with its capital inside the sentence is a noun
        // made of it ("zum Kopieren").
        const bool small = isoemlower(static_cast<unsigned char>(w->src[0])) || j == 1;
        if (small && verb_in(w, verbs))
            ++settling;
        else if (!verb_in(w, Lists::auxiliary_verbs))
            return false;  // a verb of another kind settles nothing
    }
    return settling > 0;
}

// The determiner that opens the phrase of the noun at e is wrong where the
// words themselves show it: its typed form fits the noun in no case (nor
// in the genitive, where the noun's form is no genitive: "des Gast"), or
// in the nominative alone where a pronoun is the clause's subject ("Ich
// sehe ein alter Mann"). The noun's gender and number win, and the
// determiner takes the form of its paradigm in the case the context asks
// for: the one a preposition governs, not the nominative beside a
// pronoun subject, else the typed form's own cases first, the smallest
// change. Where the words do not show it wrong the conditions of the rule
// (parser/data/corrections_determiners.txt) keep it.
void determiner_follows_its_noun(const Match& m, int k) {
    const int e = m.e();
    in_word* noun = m.E();
    in_word* det = m.at(k);
    const determiner_form* typed = find_form(det);
    const in_word* before = m.at(k - 1);
    constexpr Lists kLikeBefore = Lists::comparison_words;
    constexpr Lists kJoiners = Lists::joiners;
    // Prepositions whose phrase or case varies (see below); the last three
    // close a phrase before them as often ("dem anderen gegen\x81ber eine
    // \x9Aberlegenheit"), and "nach" does so after a noun ("seinem Wesen
    // nach ein Schiffbruch").
    constexpr Lists kLooseCase = Lists::loose_case_prepositions;
    constexpr Lists kPostpositions = Lists::postpositions;
    unsigned settled = settled_by_preposition(m, k);
    const bool two_cases_only = settled == (kCaseDatBit | kCaseAccBit);
    const int number = typed_number(noun);
    const bool subject_pronoun = pronoun_subject_before(m, k);
    // The cases to try, in order of preference, each alone; the typed
    // form's own cases come first where nothing else tells.
    unsigned order[4] = {0, 0, 0, 0};
    unsigned within = kAnyCase;
    // A masculine or neuter singular typed without the genitive's ending
    // ("des Gast", "eines Tag") stands in no genitive, unless it follows a
    // noun or a preposition, where a genitive may stand and foreign and
    // technical words often go without the ending ("des Benutzer").
    const bool by_form =
        two_cases_only || (!settled && !(before && (before->cls == wc::kNoun || before->cls == wc::kName ||
                                                    before->cls == wc::kPreposition)));
    const unsigned clause = settled || subject_pronoun ? 0 : clause_case(m, k, typed);
    if (form_fits_typed(typed, noun, kAnyCase, number, by_form) == 1) {
        // The clause's case comes with the singular: the genitive's ending
        // or the adjectives' show it.
        if (clause && form_fits_typed(typed, noun, clause, 0, by_form) == 0) {
            order[0] = clause;
            noun->number = 0;
        } else if ((settled == kCaseDatBit || settled == kCaseAccBit) &&
                   !ops::is_one_of(before, kLooseCase) &&
                   !(ops::is_one_of(before, kPostpositions) && m.at(k - 2) &&
                     (m.at(k - 2)->cls == wc::kNoun || is_adjective_class(m.at(k - 2)->cls))) &&
                   form_fits_typed(typed, noun, settled, 2, false) == 0) {
            // A form of another case after a preposition that governs
            // this one alone, where no rule on the phrase's classes saw
            // it ("von die wahren Religion", the adjective read as a verb).
            // Not "um", mostly a clause's ("um dem Dienst ... zu
            // erlauben", "um des Reimes willen"), nor the prepositions
            // whose case usage varies ("gem\x84\xE1 des", "entlang der",
            // "au\xE1er eine erh\x94hte Laufzeit"). Either number of the
            // noun counts: the passes guess it ("f\x81r den Rekorder").
            within = settled;
            order[0] = settled;
        } else {
            if (settled || form_fits_typed(typed, noun, kAnyCase & ~kCaseNomBit, number, by_form) == 1 ||
                ops::is_one_of(before, kLikeBefore) || ops::is_one_of(before, kJoiners) || !subject_pronoun)
                return;
            order[0] = kCaseAccBit;
        }
    } else if (settled == kCaseGenBit || settled == kCaseDatBit || settled == kCaseAccBit) {
        order[0] = settled;
    } else if (settled) {
        // After a preposition of two cases, a form that has a dative
        // reading ("den", "seinen") takes the dative: the place ("an der
        // Farbe") is the commoner reading; after "\x81ber" the topic ("\x81ber
        // die Welt") is.
        within = kCaseAccBit | kCaseDatBit;
        static const char kUeber[] =
            "\x81"
            "ber";
        const bool adverbial = ops::is_one_of(noun, Lists::adverbial_nouns);
        if (!adverbial && clause_verbs_settle(m, k, Lists::direction_verbs))
            order[0] = kCaseAccBit;
        else if ((!adverbial && clause_verbs_settle(m, k, Lists::place_verbs)) ||
                 ops::is_one_of(before, Lists::place_prepositions) ||
                 (has_dative_reading(typed) && !is(before, kUeber)))
            order[0] = kCaseDatBit;
    } else if (clause) {
        order[0] = clause;
        noun->number = 0;
    } else if (number == 1 && ops::ends_in(noun, "n") && has_dative_reading(typed)) {
        // A plural typed with the dative's "-n" after a form with a dative
        // reading: "dem H\x94rern" is "den H\x94rern".
        order[0] = kCaseDatBit;
    } else if (subject_pronoun) {
        order[0] = kCaseAccBit;
        order[1] = kCaseDatBit;
    } else if (ops::is_one_of(before, kLikeBefore)) {
        order[0] = kCaseNomBit;
        order[1] = kCaseAccBit;
    } else if (const unsigned after_verb_case = case_after_verb(m, k)) {
        order[0] = after_verb_case;
    } else if (opens_clause(before)) {
        // The phrase opening an infinitive clause is its object ("versuchen,
        // den Gegner zu zerm\x81rben").
        order[0] = infinitive_clause_from(m, e + 1) ? kCaseAccBit : kCaseNomBit;
    }
    // A masculine or neuter singular noun typed without the genitive's
    // ending stands in no genitive.
    const bool no_genitive =
        by_form && number != 1 && !may_be_genitive_form(noun) && !(noun_gender(noun) & 0x2u);
    const char* text = nullptr;
    for (const unsigned c : order)
        if (c && !text && !(no_genitive && c == kCaseGenBit)) text = agreeing_form(det, noun, c);
    if (!text) text = agreeing_form(det, noun, no_genitive ? within & ~kCaseGenBit : within);
    if (text && !ascii_iequal(det->src, text)) ops::set_text(det, text);
}

// Whether the verb's infinitive, the first word of its translation, or its
// typed form is one of the list's ("gibt" is "geben"; an auxiliary keeps
// its typed form: "hat").
bool verb_in(const in_word* w, Lists list) {
    if (!w || !w->cur) return false;
    if (ops::is_one_of(w, list)) return true;
    for (const char* const* i = german::words(list); *i; ++i) {
        const std::size_t n = std::strlen(*i);
        const unsigned char after = static_cast<unsigned char>(w->cur[n]);
        if (std::strncmp(w->cur, *i, n) == 0 && !(after >= 'a' && after <= 'z')) return true;
    }
    return false;
}

// Whether the words from 1 to v - 1 are the clause's subject alone: a
// pronoun of the list, a name, or a phrase (a determiner, adjectives and a
// noun) whose determiner can stand before its noun in the nominative and
// not in the dative ("Der Mann", not "Der Frau"). The sentence opens with
// them. `accusative` tells whether they may be an accusative as well ("Die
// Frau", "sie").
bool subject_opens_sentence(const Match& m, int v, Lists pronouns, bool* accusative) {
    if (v == 2) {
        const in_word* w = m.at(1);
        *accusative = !ops::is_one_of(w, Lists::nominative_only_pronouns);
        return ops::is_one_of(w, pronouns) || w->cls == wc::kName;
    }
    if (v < 3 || m.at(v - 1)->cls != wc::kNoun) return false;
    const in_word* noun = m.at(v - 1);
    for (int i = 2; i < v - 1; ++i)
        if (!is_adjective_class(m.at(i)->cls)) return false;
    const determiner_form* f = find_form(m.at(1));
    const int number = typed_number(noun);
    *accusative = form_fits(f, noun, kCaseAccBit, number) == 1;
    return f && m.at(1)->cls != wc::kPreposition && form_fits(f, noun, kCaseNomBit, number) == 1 &&
           form_fits(f, noun, kCaseDatBit, number) == 0;
}

// The finite verb whose first object is the phrase of the determiner at k:
// a verb of the list before it, with adverbs, a negation or a subject
// pronoun (one of `pronouns`) between, whose subject is that pronoun or
// opens the sentence before the verb. Where the verb takes an accusative
// and its subject may be one too ("Die Frau sieht der Mann"), a phrase
// typed in the nominative may be the subject: none. -1 where there is
// none.
int verb_of_object(const Match& m, int k, Lists verbs, Lists pronouns, bool takes_accusative) {
    bool subject = false;
    bool ambiguous = false;
    int v = k - 1;
    for (; v > 0 && m.at(v) && !finite_verb(m.at(v)); --v) {
        const in_word* w = m.at(v);
        if (ops::is_one_of(w, pronouns) && !subject) {
            subject = true;
            ambiguous = !ops::is_one_of(w, Lists::nominative_only_pronouns);
        } else if (w->cls != wc::kAdverb && w->cls != wc::kNegation) {
            return -1;
        }
    }
    if (v <= 0 || !verb_in(m.at(v), verbs)) return -1;
    if (!subject && !subject_opens_sentence(m, v, pronouns, &ambiguous)) return -1;
    const in_word* noun = m.E();
    if (takes_accusative && ambiguous &&
        form_fits(find_form(m.at(k)), noun, kCaseNomBit, typed_number(noun)) == 1)
        return -1;
    return v;
}

// The entry of the noun of a phrase that starts at i (a determiner,
// adjectives, a noun); -1 where none does.
int phrase_noun_from(const Match& m, int i) {
    if (!find_form(m.at(i)) || m.at(i)->cls == wc::kPreposition) return -1;
    int j = i + 1;
    while (m.at(j) && is_adjective_class(m.at(j)->cls)) ++j;
    return m.at(j) && m.at(j)->cls == wc::kNoun ? j : -1;
}

}  // namespace

namespace agreement {

// Most agreement operations write only translations, numbers, forms and
// case marks, none of which a reload reads; a class change needs the reload.
namespace {
void after_fields(const Match& m) { m.rebuild_after_other_fields(); }
}  // namespace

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

// A verb's ending tells its form: "-te" past, "-ten" past plural, "-t" a verb.
// A present form that ends like a past keeps its verb form, and a
// participle the finder read stays one: after a noun it closes a clause
// ("wo Menschen angebetet werden"). A number its subject settled stays
// ("Er kauften" is "er kaufte").
void verb_form_from_past_ending(const Match& m) {
    in_word* e = m.E();
    if (ends_in(e, "te")) {
        if (!present_form_of_its_verb(e)) e->verb_form = 1;
    } else if (ends_in(e, "ten")) {
        if (!present_form_of_its_verb(e)) {
            e->verb_form = 1;
            // The ending's plural is a guess: a number the verb's subject
            // settled stands.
            if (!ops::has_flag(e, parser_flag::kPersonFromSubject)) e->number = 1;
        }
    } else if (ends_in(e, "t") && e->cls != wc::kParticiple) {
        ops::set_class(e, 'V');
        m.rebuild();
        return;
    }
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
    if (ends_in(e, "n") || (is(e, "sind") && gram_has(before_e->ga, gl::kGenders | gl::kWeakNoun))) {
        ops::set_text(m.S(), "die");
        before_e->number = 1;
    }
    after_fields(m);
}

// The noun after a noun, a possessive and an adjective gets case mark 3.
void noun_after_possessive_phrase_marked(const Match& m) {
    in_word* after = ops::after(m.E());
    if (after && after->cls == 'N') ops::set_flag(after, parser_flag::kGenitive);
    after_fields(m);
}

}  // namespace agreement

namespace correction_vocabulary {

int Site::at(Role r) const {
    switch (r) {
        case Role::first:
            return m.s();
        case Role::last:
            return m.e();
        case Role::before_last:
            return m.e() - 1;
        case Role::second:
            return m.s() + 1;
        case Role::target:
            return target;
        case Role::before:
            return target - 1;
    }
    return -1;
}

int role_entry(const Site& s, const correction_arg& a) {
    return a.kind == CorrectionArg::role ? s.at(static_cast<Role>(a.value)) : -1;
}

int role_entry(const Match& m, const correction_arg& a) {
    if (a.kind != CorrectionArg::role) return -1;
    const auto r = static_cast<Role>(a.value);
    return r == Role::target || r == Role::before ? -1 : Site{m, -1, nullptr}.at(r);
}

int word_target(const Match& m, const correction_arg* args) { return role_entry(m, args[0]); }

namespace {

// The word the argument names: a word of the match, else the target.
in_word* word_of(const Site& s, const correction_arg& a) {
    return a.kind == CorrectionArg::role ? s.word(static_cast<Role>(a.value)) : s.target_word();
}

}  // namespace

bool marked(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    switch (cases_of(args[1])) {
        case kCaseNomBit:
            return nominative(w);
        case kCaseAccBit:
            return accusative(w);
        case kCaseDatBit:
            return dative(w);
        case kCaseGenBit:
            return case3(w);
        default:
            return false;
    }
}

bool governs_dative(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    return w && gorvan::governs_dative(w);
}

bool was_auxiliary(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    return w && w->tran_cls == 'X';
}

bool perfect_takes_haben(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    return w && perfect_with(w, kWithHaben);
}

bool perfect_takes_sein(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    return w && perfect_with(w, kWithSein);
}

// Across a phrase ("habe nach Hause gegangen") the word must be read as a
// participle and end as one, in "-t" or "-n": a verb form or a declined
// participle there belongs to the phrase ("hat ein eignes ...").
bool phrase_before_participle(const Site& s, const correction_arg* args) {
    const in_word* participle = word_of(s, args[0]);
    if (!participle) return false;
    bool phrase_between = false;
    for (int i = s.m.s() + 1; i < s.m.e(); ++i) {
        const char c = static_cast<char>(s.m.at(i)->cls);
        phrase_between |= c == 0 || !std::strchr("DdKk", c);
    }
    const bool ends_as_participle = ops::ends_in(participle, "t") || ops::ends_in(participle, "n");
    return phrase_between && !(participle->cls == wc::kParticiple && ends_as_participle);
}

bool in_prepositional_phrase(const Site& s, const correction_arg* args) {
    const in_word* w = word_of(s, args[0]);
    return w && w->pfield[parser_field::kPrepositionalPhrase];
}

// A contraction whose own article can stand before the noun is kept as
// typed ("am Montag", "ins Kino"): written out it is correct but not what
// German writes.
bool contraction_fits(const Site& s, const correction_arg* args) {
    const int k = role_entry(s, args[0]);
    const in_word* w = s.m.at(k);
    const char* article = w ? de_contracted_article(w->src) : nullptr;
    if (!article || !determines(s.m, k)) return false;
    const unsigned cases = german::held_case(w->src) == german::kAccusative ? kCaseAccBit : kCaseDatBit;
    return form_fits(find_form_text(article, std::strlen(article)), s.m.E(), cases, 0) == 1;
}

bool det_changed_before(const Site& s, const correction_arg*) {
    const in_word* det = s.target_word();
    return !det->cur || !ascii_iequal(det->cur, det->src);
}

// A determiner that fits its noun in no case, in a number the noun's form
// allows, is still its article where a pass read it as an adverb or a
// preposition ("da\xE1 wir der Spiel gewinnen", "die Periode dem
// Nachahmung") or after "was ... f\x81r" ("Was ist das f\x81r eine
// Unterschied"); one read as a pronoun is one ("die Striche, die jetzo
// Meer sind").
bool det_read_otherwise(const Site& s, const correction_arg*) {
    const in_word* det = s.target_word();
    const in_word* noun = s.m.E();
    const bool misread =
        det->cls0 == wc::kDeterminer &&
        (det->cls == wc::kAdverb || det->cls == wc::kPreposition || asks_for_a_kind(s.m, s.target)) &&
        noun_gender(noun) && form_fits(find_form(det), noun, kAnyCase, form_number(noun)) == 0;
    return det->cls != wc::kDeterminer && det->cls != wc::kPossessive && det->cls != wc::kNegation &&
           !misread;
}

bool noun_typed_small(const Site& s, const correction_arg*) { return s.m.E()->q.did == 0; }

bool not_its_determiner(const Site& s, const correction_arg*) { return !determines(s.m, s.target); }

bool target_in(const Site& s, const correction_arg* args) {
    return ops::is_one_of(s.target_word(), list_of(args[0]));
}

// A capitalised adjective between is a noun of its own ("\x81ber das
// Lebendige Herrschaft").
bool capital_between(const Site& s, const correction_arg*) {
    // A rule on the noun asks it of the words after the noun's determiner.
    const int k = s.target_word()->cls == wc::kNoun ? determiner_before_noun(s.m) : s.target;
    if (k < 0) return false;
    for (int i = k + 1; i < s.m.e(); ++i)
        if (isoemupper(s.m.at(i)->src[0]) || s.m.at(i)->q.did > 0) return true;
    return false;
}

// A noun before another noun or a bracket is no head ("des Weisen Amt",
// "einer Netzwerk Verbindung"); nor is one of nouns joined with "und"
// that share a determiner ("die weitergeleiteten Display und
// Vermittler"), but for two of one gender, which share its corrected form
// ("den Niederschlagung und Verh\x81tung": "die").
bool noun_not_head(const Site& s, const correction_arg*) {
    const in_word* noun = s.m.E();
    const auto same_gender = [&](const in_word* other) {
        return other && other->cls == wc::kNoun && noun_gender(noun) &&
               noun_gender(other) == noun_gender(noun);
    };
    const in_word* next = ops::after(const_cast<in_word*>(noun));
    return next &&
           ((next->cls == wc::kNoun && isoemupper(next->src[0])) ||
            (next->kind == word_kind::kDelimiter && next->src[0] == '(') ||
            (ops::is_one_of(next, Lists::joiners) && !find_form(ops::after(const_cast<in_word*>(next))) &&
             !same_gender(ops::after(const_cast<in_word*>(next)))));
}

bool slash_alternatives(const Site& s, const correction_arg*) {
    return is(s.m.at(s.target - 1), "/") || is(s.m.at(s.target + 1), "/");
}

bool noun_in_capitals(const Site& s, const correction_arg*) {
    const in_word* noun = s.m.E();
    return strnlen(noun->src, sizeof noun->src) > 1 && isoemupper(noun->src[1]);
}

// A form that is also a pronoun of its own, right after a verb and before
// a noun, mostly is that pronoun ("Was n\x81tzt einem Gesundheit", "kann
// jeder Talent haben").
bool pronoun_after_verb(const Site& s, const correction_arg* args) {
    const in_word* before = s.m.at(s.target - 1);
    const bool after_verb =
        before && (before->cls == wc::kVerb || before->cls == wc::kAuxiliary ||
                   before->cls == wc::kAuxiliaryAcc || before->cls == wc::kThirdPersonVerb);
    if (!(s.target + 1 == s.m.e() && after_verb && ops::is_one_of(s.target_word(), list_of(args[0]))))
        return false;
    // Beside a subject pronoun the form is no subject of its own ("Er
    // malt jeder Bild"): a pronoun of the dative stays one only where the
    // verb's entry gives it a dative or names no cases ("Er macht einem
    // Angst").
    if (!pronoun_subject_before(s.m, s.target)) return true;
    const std::uint8_t governs = gram_gov(before->ga);
    return ops::is_one_of(s.target_word(), Lists::dative_pronoun_forms) && (!governs || (governs & kCaseDat));
}

bool after_determiner(const Site& s, const correction_arg*) {
    const in_word* before = s.m.at(s.target - 1);
    return before && after_a_determiner(s.target_word(), before);
}

// A determiner right after a personal pronoun stands beside it where it
// fits its noun in a number the noun's form allows ("Du mein Sohn", "wir
// die Alten", "es dem Rekorder erlauben"); one that does not is an
// object's ("wenn man das Farbe sogar zu f\x81hlen glaubt", "erblickt es
// die b\x94sen Wolf"). A possessive stands so after any ("er sein Leben
// lang").
bool beside_personal_pronoun(const Site& s, const correction_arg*) {
    const in_word* det = s.target_word();
    const in_word* noun = s.m.E();
    const in_word* before = s.m.at(s.target - 1);
    return before && before->cls == wc::kPersonalPronoun &&
           (det->cls == wc::kPossessive || form_fits(find_form(det), noun, kAnyCase, form_number(noun)) != 0);
}

// An article after a preposition after a comma opens a relative clause
// ("einen Fragebogen, in dem Daten stehen"); the passes may have read the
// comma as one between clauses. The relative pronoun stands in a case its
// preposition governs ("mit die zweiten Schlag" is no relative clause),
// and a clause whose verb is an infinitive with "zu" is none ("um den
// Motor abzuschalten").
bool relative_after_preposition(const Site& s, const correction_arg*) {
    const in_word* before = s.m.at(s.target - 1);
    const in_word* comma = s.m.at(s.target - 2);
    const determiner_form* form = find_form(s.target_word());
    if (!before || before->cls != wc::kPreposition || paradigm_of(form) != Paradigm::der || !comma ||
        !(comma->cls == wc::kComma || ((comma->cls == wc::kClauseBreak || comma->cls == wc::kClauseComma) &&
                                       comma->src[0] == ',' && !comma->src[1])))
        return false;
    const std::uint8_t governed = gram_cases(before->ga);
    std::uint16_t readings = 0;
    for (int column = german::kMasculine; column <= german::kPlural; ++column) {
        if (governed & kCaseGen) readings |= german::reading_bit(column, german::kGenitive);
        if (governed & kCaseDat) readings |= german::reading_bit(column, german::kDative);
        if (governed & kCaseAcc) readings |= german::reading_bit(column, german::kAccusative);
    }
    if (readings && !(form->readings & readings)) return false;
    return !zu_infinitive_in_clause_from(s.m, s.m.e() + 1);
}

// "Was ist das f\x81r eine Unterschied": after "was ... f\x81r" the phrase
// takes its noun's gender in the clause's case, which "f\x81r" does not
// give.
bool typed_case_stands(const Site& s, const correction_arg*) {
    return !asks_for_a_kind(s.m, s.target) && gorvan::typed_case_stands(s.m, s.target);
}

// "das" before a plural inside a clause is the pronoun ("wie sich das
// Sicherheitsbeamte tr\x84umen", "das anderer Menschen"); at the clause's
// start it is a wrong article ("Das Kinder spielen").
bool das_before_plural_in_clause(const Site& s, const correction_arg*) {
    const in_word* before = s.m.at(s.target - 1);
    if (!(is(s.target_word(), "das") && typed_number(s.m.E()) != 0 &&
          !settled_by_preposition(s.m, s.target) && !opens_clause(before) && before->cls != wc::kNoun))
        return false;
    // Beside a subject pronoun the plural is an object; beside the pronoun
    // "das" only a dative one ("Er gibt das Kindern"): a plural that is no
    // dative, or one after a verb whose entry gives it no dative, makes
    // "das" its wrong article ("Er malt das Bilder").
    if (!pronoun_subject_before(s.m, s.target)) return true;
    const in_word* noun = s.m.E();
    if (!may_be_dative_plural(noun) || !ops::ends_in(noun, "n")) return false;
    const std::uint8_t governs = finite_verb(before) ? gram_gov(before->ga) : 0;
    return !governs || (governs & kCaseDat);
}

// A noun that forms a fixed phrase with a verb of its clause takes no
// article there ("Recht haben", "Spa\xE1 machen"): a demonstrative right
// before it that fits it in no case is a pronoun of its own ("Dann haben
// diese Recht", "dass das Spa\xE1 macht"). The first list holds the phrases
// as "noun:verb", the verb as its infinitive; the verb stands before or
// after the noun, in any form; the third holds the forms of "haben".
bool pronoun_before_phrase_noun(const Site& s, const correction_arg* args) {
    const in_word* det = s.target_word();
    const in_word* noun = s.m.E();
    if (s.target + 1 != s.m.e() || !ops::is_one_of(det, list_of(args[1])) ||
        form_fits(find_form(det), noun, kAnyCase, form_number(noun)) != 0)
        return false;
    const auto clause_ends = [](const in_word* w) {
        return ends_opened_clause(w) || w->cls == wc::kClauseComma || w->cls == wc::kClauseBreak ||
               (w->kind == word_kind::kDelimiter && std::strchr(".!?", w->src[0]) && w->src[0]);
    };
    const Lists typed_forms = list_of(args[2]);
    const auto verb_is = [typed_forms](const in_word* w, const std::string& infinitive) {
        const std::uint8_t c = w->cls;
        const bool verb = finite_verb(w) || c == wc::kParticiple || c == wc::kVerbFormE ||
                          c == wc::kVerbFormF || c == wc::kRuleVerb || c == wc::kTiedAuxiliary ||
                          c == wc::kTiedAuxiliary0;
        if (!verb || !w->cur) return false;
        // The finder leaves the forms of an auxiliary as typed ("hat",
        // "hatte"): one of the third list stands for its infinitive there.
        if (ops::is_one_of(w, typed_forms))
            for (const char* const* f = german::words(typed_forms); *f; ++f)
                if (ascii_iequal_field(*f, std::strlen(*f) + 1, infinitive.c_str())) return true;
        if (std::strncmp(w->cur, infinitive.c_str(), infinitive.size()) != 0) return false;
        const unsigned char after = static_cast<unsigned char>(w->cur[infinitive.size()]);
        return !(after >= 'a' && after <= 'z');
    };
    for (const char* const* p = german::words(list_of(args[0])); *p; ++p) {
        const char* colon = std::strchr(*p, ':');
        if (!colon || !is(noun, std::string(*p, colon).c_str())) continue;
        const std::string infinitive(colon + 1);
        for (int i = s.target - 1; s.m.at(i) && !clause_ends(s.m.at(i)); --i)
            if (verb_is(s.m.at(i), infinitive)) return true;
        for (int i = s.m.e() + 1; s.m.at(i) && !clause_ends(s.m.at(i)); ++i)
            if (verb_is(s.m.at(i), infinitive)) return true;
    }
    return false;
}

// "das" before a noun in "-en", "-ln" or "-rn" is the article of an
// infinitive used as a noun ("das Fensterputzen", "das Nasepopeln", "das
// Wandern"), whatever the dictionary reads; "das Fahrbahn" is none.
bool nominalised_infinitive(const Site& s, const correction_arg* args) {
    if (!is(s.target_word(), "das")) return false;
    for (const char* const* end = german::words(list_of(args[0])); *end; ++end)
        if (ops::ends_in(s.m.E(), *end)) return true;
    return false;
}

bool pronoun_after_comma(const Site& s, const correction_arg*) {
    // A rule on the noun asks it of the noun's determiner.
    const int k = s.target_word()->cls == wc::kNoun ? determiner_before_noun(s.m) : s.target;
    return k >= 0 && stands_alone_after_comma(s.m, k);
}

// The noun is the object inside an attribute of the phrase's real noun
// ("einen Hochwasser f\x81hrenden Fluss", "ein dem Vater \x84hnlicher Sohn"):
// declined adjectives or participles typed small follow it, then a noun
// the determiner fits.
bool noun_inside_attribute(const Site& s, const correction_arg*) {
    const determiner_form* f = find_form(s.target_word());
    const in_word* w = ops::after(s.m.E());
    const in_word* last = nullptr;
    for (; w && w->kind == word_kind::kWord && isoemlower(static_cast<unsigned char>(w->src[0])) &&
           (is_adjective_class(w->cls) || adjective_read_as_verb(w) || w->cls == wc::kPresentParticiple ||
            w->cls == wc::kParticiple);
         w = ops::after(const_cast<in_word*>(w)))
        last = w;
    // The last of them is declined ("f\x81hrenden"), no verb form read as
    // an adjective ("Des P\x94bel achtet Pedanten").
    bool declined = false;
    for (const char* const* e = german::words(Lists::adjective_endings); last && *e && !declined; ++e)
        declined = ops::ends_in(last, *e);
    return declined && w && w->cls == wc::kNoun && isoemupper(static_cast<unsigned char>(w->src[0])) &&
           form_fits(f, w, kAnyCase, form_number(w)) == 1;
}

// A word no dictionary holds, and a further word, after the noun: the
// noun is the first word of a name or a foreign term ("in unserer Hall of
// Fame"), whose gender the determiner follows. A particle left as typed at
// the clause's end ("bildet ... ein") is none.
bool noun_before_foreign_word(const Site& s, const correction_arg*) {
    const in_word* next = ops::after(s.m.E());
    if (!next || next->kind != word_kind::kWord || find_form(next) ||
        !(next->cls == wc::kKept || next->cls == wc::kUnknown || next->cls == wc::kName))
        return false;
    const in_word* then = ops::after(const_cast<in_word*>(next));
    return then && then->kind == word_kind::kWord;
}

// The noun, typed with its capital, and a capitalised word no dictionary
// holds after it are the first words of a foreign term ("die Maximum
// Transmission Unit"), whose gender the determiner follows; a name of code
// typed small after it stands in apposition ("die Befehl dh_pycentral").
bool noun_before_foreign_term(const Site& s, const correction_arg* args) {
    const in_word* noun = s.m.E();
    const in_word* next = noun ? ops::after(const_cast<in_word*>(noun)) : nullptr;
    return next && isoemupper(static_cast<unsigned char>(noun->src[0])) &&
           isoemupper(static_cast<unsigned char>(next->src[0])) && noun_before_foreign_word(s, args);
}

bool det_fits_no_case(const Site& s, const correction_arg*) {
    return determiner_fits(s.target_word(), s.m.E(), kAnyCase) == 0;
}

int det_agrees_target(const Match& m, const correction_arg* args) { return role_entry(m, args[0]); }

void det_agrees(const Site& s, const correction_arg* args) {
    run_rows(s.m, s.rule->forms, s.rule->form_count, s.target, cases_of(args[1]));
}

// After a form of "sein", "werden" or "bleiben" the phrase is the
// complement, in the nominative ("Liebe ist der Wunsch").
void det_agrees_as_object(const Site& s, const correction_arg*) {
    const unsigned object = copula(s.m.S()) ? kCaseNomBit : kCaseAccBit;
    run_rows(s.m, s.rule->forms, s.rule->form_count, s.target, kAnyCase, object);
}

int det_follows_its_noun_target(const Match& m, const correction_arg*) { return determiner_before_noun(m); }

void det_follows_its_noun(const Site& s, const correction_arg*) {
    determiner_follows_its_noun(s.m, s.target);
}

void auxiliary_becomes(const Site& s, const correction_arg* args) {
    change_auxiliary(s.target_word(), list_of(args[1]), list_of(args[2]));
}

bool det_fits_not_case(const Site& s, const correction_arg* args) {
    return determiner_fits(s.target_word(), s.m.E(), cases_of(args[2])) == 0;
}

// A singular phrase whose determiner stands in the first case (its form
// fits the noun there: the paradigm says so) takes the second. A plural
// keeps the ending it was typed with ("den Leuten"), which the generator
// does not rebuild: it is left as typed. The noun's case marks say which
// ending the generator writes ("des Wetters"): where its determiner took
// the case, the noun holds that case alone.
void phrase_takes_case(const Site& s, const correction_arg* args) {
    const unsigned from = cases_of(args[1]), c = cases_of(args[2]);
    in_word* noun = s.m.E();
    if (noun->number != 0 || determiner_fits(s.target_word(), noun, from) != 1) return;
    if (!run_rows(s.m, s.rule->forms, s.rule->form_count, s.target, c)) return;
    const int marks[] = {parser_flag::kNominative, parser_flag::kGenitive, parser_flag::kDative,
                         parser_flag::kAccusative};
    const unsigned bits[] = {kCaseNomBit, kCaseGenBit, kCaseDatBit, kCaseAccBit};
    for (int i = 0; i < 4; ++i) noun->pflag[marks[i] - 1] = (c & bits[i]) ? 1 : 0;
    // The genitive's ending is the rule's, whatever the noun was typed as.
    if (c == kCaseGenBit) ops::set_flag(noun, parser_flag::kGenitiveS);
}

bool object_of(const Site& s, const correction_arg* args) {
    return verb_of_object(s.m, s.target, list_of(args[0]), list_of(args[1]), true) > 0;
}

bool dative_object_of(const Site& s, const correction_arg* args) {
    return verb_of_object(s.m, s.target, list_of(args[0]), list_of(args[1]), false) > 0;
}

// The phrase after the noun is one whose determiner stands before its noun
// in the accusative and not in the dative: the second object ("einen
// Apfel", "das Bild"), so that the first is the dative.
bool before_accusative_object(const Site& s, const correction_arg*) {
    const int j = phrase_noun_from(s.m, s.m.e() + 1);
    if (j < 0) return false;
    const determiner_form* f = find_form(s.m.at(s.m.e() + 1));
    const in_word* noun = s.m.at(j);
    const int number = typed_number(noun);
    return form_fits(f, noun, kCaseAccBit, number) == 1 && form_fits(f, noun, kCaseDatBit, number) == 0;
}

// The determiner as it was typed: a rule before may have changed the text
// it is written as (det-changed-before), not the typed one.
bool typed_det_fits(const Site& s, const correction_arg* args) {
    return form_fits(find_form(s.target_word()), s.m.E(), cases_of(args[0]), typed_number(s.m.E())) == 1;
}

bool verbs_settle_two_way_case(const Site& s, const correction_arg* args) {
    return clause_verbs_settle(s.m, s.target, list_of(args[0]));
}

bool phrase_ends_clause(const Site& s, const correction_arg*) {
    const in_word* next = s.m.at(s.m.e() + 1);
    return !next || next->cls == wc::kFrame || next->cls == wc::kComma || next->cls == wc::kClauseComma ||
           (next->kind == word_kind::kDelimiter && std::strchr(".!?;", next->src[0]));
}

// The phrase opens the sentence right before a verb form of the list, no
// other word of the clause can be its subject, the verb's number is the
// noun's, and its determiner stands
// before its noun neither in the dative nor in the genitive ("Dem Mann
// ist kalt", "Der Frau ist kalt" stay).
bool subject_before(const Site& s, const correction_arg* args) {
    const in_word* before = s.m.at(s.target - 1);
    if (before && before->cls != wc::kFrame) return false;
    const in_word* noun = s.m.E();
    const determiner_form* f = find_form(s.target_word());
    const in_word* verb = s.m.at(s.m.e() + 1);
    if (!f || !ops::is_one_of(verb, list_of(args[0])) || subject_from(s.m, s.m.e() + 2)) return false;
    // A verb in the plural before a noun read as a singular ("Das Menschen
    // sind") leaves the number open.
    if (verb->number == 1 && noun->number != 1) return false;
    // A plural stands in the dative only with its "-n" ("den Computern";
    // "-s" plurals have none).
    const int number = typed_number(noun);
    const bool dative_ending = ops::ends_in(noun, "n") || ops::ends_in(noun, "s");
    return form_fits(f, noun, kCaseGenBit, number) == 0 &&
           form_fits(f, noun, kCaseDatBit, dative_ending ? number : 0) == 0;
}

// The noun holds the case alone, so that the generator writes its ending:
// the genitive's "-s" or "-es" of a masculine or neuter singular ("des
// Mannes"), the dative's "-n" of a plural ("den Bildern").
void give_noun_case(in_word* noun, unsigned c) {
    const int marks[] = {parser_flag::kNominative, parser_flag::kGenitive, parser_flag::kDative,
                         parser_flag::kAccusative};
    const unsigned bits[] = {kCaseNomBit, kCaseGenBit, kCaseDatBit, kCaseAccBit};
    // Only the genitive of the singular and the dative of the plural have
    // an ending of their own to write.
    const bool genitive = c == kCaseGenBit && noun->number == 0;
    const bool dative_plural = c == kCaseDatBit && noun->number == 1;
    if (!genitive && !dative_plural) return;
    for (int i = 0; i < 4; ++i) noun->pflag[marks[i] - 1] = (c & bits[i]) ? 1 : 0;
    ops::set_flag(noun, genitive ? parser_flag::kGenitiveS : parser_flag::kFormByRule);
}

// The determiner takes its noun's gender and number in the case where its
// typed form cannot stand before the noun in it; a plural noun typed
// without the dative's "-n" takes it, as the determiner alone would not
// make the dative ("den Kinder").
void det_takes_case(const Site& s, const correction_arg* args) {
    const unsigned c = cases_of(args[0]);
    in_word* det = s.target_word();
    in_word* noun = s.m.E();
    // The form it is written as now: a rule before may have changed it.
    const char* now = det->cur ? det->cur : det->src;
    const determiner_form* written =
        find_form_text(now, std::strcspn(now, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#"));
    if (!written || form_fits(written, noun, c, typed_number(noun)) == 1) return;
    const char* text = agreeing_form(det, noun, c);
    if (!text || find_form_text(text, std::strlen(text)) == written) return;
    ops::set_text(det, text);
    // A plural in the dative takes its "-n" with its determiner ("Er hilft
    // den Kindern").
    if (c == kCaseDatBit && noun->number == 1 && may_be_plural_form(noun) && !ops::ends_in(noun, "n") &&
        !ops::ends_in(noun, "s"))
        give_noun_case(noun, c);
}

// The determiner before the noun (and its adjectives), as typed, stands
// before it in the case and in no other ("des Mann": the genitive alone;
// "den Bilder": the dative plural alone).
bool det_fits_only(const Site& s, const correction_arg* args) {
    const int k = determiner_before_noun(s.m);
    if (k < 0) return false;
    // A determiner a rule before changed was the wrong word, not the noun
    // ("Er kauft dieses Tisch" -> "diesen Tisch").
    const in_word* det = s.m.at(k);
    if (!det->cur || !ascii_iequal(det->cur, det->src)) return false;
    const determiner_form* f = find_form(det);
    const in_word* noun = s.m.E();
    const unsigned c = cases_of(args[0]);
    const int number = typed_number(noun);
    // A plural's fit is read from the determiner's plural forms alone: the
    // noun lacks the ending the rule gives it ("den Bilder").
    if (number == 1 && f) return ((f->readings >> 12) & 0xFu) == c;
    return form_fits(f, noun, c, number) == 1 && form_fits(f, noun, kAnyCase & ~c, number) == 0;
}

// The determiner as typed stands before the noun in the singular in the
// case as well: the typed form is one of the case ("dem Tode").
bool det_fits_singular(const Site& s, const correction_arg* args) {
    const int k = determiner_before_noun(s.m);
    return k >= 0 && form_fits(find_form(s.m.at(k)), s.m.E(), cases_of(args[0]), 0) == 1;
}

// An adjective between the determiner and the noun has the strong "-er"
// that no adjective after a determiner with its ending takes: the noun is
// an attribute of its own in the genitive plural ("von dem anderer Leute").
bool adjective_of_other_phrase(const Site& s, const correction_arg*) {
    const int k = determiner_before_noun(s.m);
    if (k < 0) return false;
    for (int i = k + 1; i < s.m.e(); ++i)
        if (s.m.at(i) && is_adjective_class(s.m.at(i)->cls) &&
            ops::ends_in(s.m.at(i), german::adjective_ending(true, german::kPlural, german::kGenitive)))
            return true;
    return false;
}

// A number word of the list stands before the noun, with adjectives
// between ("zwei kleine Kind").
bool after_numeral(const Site& s, const correction_arg* args) {
    // A number word may be read as an adjective itself ("f\x81nf Tisch").
    int k = s.m.e() - 1;
    while (k > 0 && s.m.at(k) && is_adjective_class(s.m.at(k)->cls) && !find_form(s.m.at(k)) &&
           !ops::is_one_of(s.m.at(k), list_of(args[0])))
        --k;
    return k > 0 && ops::is_one_of(s.m.at(k), list_of(args[0]));
}

bool noun_in(const Site& s, const correction_arg* args) { return ops::is_one_of(s.m.E(), list_of(args[0])); }

// The noun typed in the singular alone: no plural has its form.
bool noun_typed_singular(const Site& s, const correction_arg*) {
    const in_word* noun = s.m.E();
    return typed_number(noun) == 0 && !may_be_plural_form(noun);
}

// A genitive has its place right after a noun, as its attribute ("das
// Auto des Mannes"), or after a preposition that governs it; elsewhere a
// lone "des" is as likely a mistyped article of another case ("Jetzt
// rei\xE1t er des Frosch ...").
bool genitive_place(const Site& s, const correction_arg* args) {
    const int k = determiner_before_noun(s.m);
    const in_word* before = k > 0 ? s.m.at(k - 1) : nullptr;
    return before && before->kind == word_kind::kWord &&
           ((before->cls == wc::kNoun &&
             (before->q.did > 0 || isoemupper(static_cast<unsigned char>(before->src[0])))) ||
            ops::is_one_of(before, list_of(args[0])));
}

bool noun_ends_in(const Site& s, const correction_arg* args) {
    for (const char* const* e = german::words(list_of(args[0])); *e; ++e)
        if (ops::ends_in(s.m.E(), *e)) return true;
    return false;
}

// The front of a compound keeps the form it has before the compound's
// end, whatever the phrase asks of the end ("des Start- und des
// Endwertes", "eines Match -Blocks").
bool compound_front(const Site& s, const correction_arg*) {
    const in_word* noun = s.m.E();
    const std::size_t len = strnlen(noun->src, sizeof noun->src);
    if (len > 0 && noun->src[len - 1] == '-') return true;
    const in_word* next = ops::after(const_cast<in_word*>(noun));
    return next && next->src[0] == '-';
}

// A name or a word no dictionary holds has no gender, and no dictionary
// says how it declines ("den Meier").
bool noun_without_gender(const Site& s, const correction_arg*) { return noun_gender(s.m.E()) == 0; }

bool noun_weak(const Site& s, const correction_arg*) { return gram_has(s.m.E()->ga, gl::kWeakNoun); }

// A noun typed otherwise than its dictionary form is some form of its own
// already ("drei Werw\x94lf", the plural without its "-e").
bool noun_typed_as_headword(const Site& s, const correction_arg*) { return typed_as_headword(s.m.E()); }

void noun_takes_case(const Site& s, const correction_arg* args) {
    give_noun_case(s.target_word(), cases_of(args[1]));
}

// The noun is a plural, which the generator writes ("zwei Kinder").
void noun_takes_plural(const Site& s, const correction_arg*) {
    in_word* noun = s.target_word();
    noun->number = 1;
    ops::set_flag(noun, parser_flag::kFormByRule);
}

}  // namespace correction_vocabulary

}  // namespace gorvan
