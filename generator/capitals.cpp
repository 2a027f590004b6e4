// A noun's capital, decided for the whole sentence after the generator's
// last pass (see capitals.h).
#include "generator/capitals.h"

#include <cstring>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/german.h"
#include "kernel/gram.h"
#include "kernel/word.h"

namespace gorvan {

int capital_count(const char* text) {
    int n = 0;
    for (; text && *text; ++text) {
        if (isoemcapital(*text)) ++n;
    }
    return n;
}

// The finder splits a hyphenated or slashed word into parts that each
// count the capitals from their own start to the end of the whole word
// ("A-Klasse": 2 and 1); the count of the part after them is not theirs.
int own_capitals(const in_word* w) {
    int n = w->q.did;
    const in_word* d = w->q.next ? as_word(w->q.next) : nullptr;
    if (d && d->kind == word_kind::kDelimiter &&
        (d->link == link_mark::kSlash || d->link == link_mark::kDoubleHyphen) && d->q.next) {
        const in_word* part = as_word(d->q.next);
        if (part->kind == word_kind::kWord) n -= part->q.did;
    }
    return n;
}

bool typed_first_capital(const in_word* w) {
    return own_capitals(w) > capital_count(w->prefix) + capital_count(w->src[0] ? w->src + 1 : w->src);
}

// A delimiter linked to the word after it is written against that word,
// whatever blank the word had before it.
bool hyphen_joined(const in_word* prev, const in_word* w) {
    auto joiner = [](const in_word* d) {
        return d && d->kind == word_kind::kDelimiter && (d->src[0] == '-' || d->src[0] == '/');
    };
    const bool linked =
        joiner(prev) && prev->link && prev->link != link_mark::kMember && prev->link != link_mark::kPart;
    const std::uint8_t spacing = linked ? out_spacing::kJoined : w->spacing;
    const in_word* next = w->q.next ? as_word(w->q.next) : nullptr;
    return (joiner(prev) && spacing != out_spacing::kTight) ||
           (joiner(next) && next->spacing == out_spacing::kTight);
}

namespace {

// The classes of an adjective, plain or by its context in the phrase.
bool adjective_class(std::uint8_t c) {
    return c == wc::kAdjective || c == wc::kContextA2 || c == wc::kContextA3 || c == wc::kContextDC ||
           c == wc::kContextE0 || c == wc::kContextE4 || c == wc::kContextE7 || c == wc::kContextE8 ||
           c == wc::kContextE9 || c == wc::kContextFC;
}

// Whether the word is typed as an article, a possessive, a demonstrative
// or a quantifier before a noun, or a preposition holding the article
// ("im", "zum"). Whatever class the parser gave it (a relative or
// demonstrative pronoun, an adverb): a noun typed small after it is a noun
// all the same ("die maus", "viele menschen"); the noun's own tests below
// keep a word that may be another.
bool typed_article(const in_word* w) {
    char src[sizeof w->src];
    std::size_t n = 0;
    for (; n + 1 < sizeof src && w->src[n]; ++n) src[n] = tooemlower(w->src[n]);
    src[n] = 0;
    if (w->cls == wc::kPreposition) return german::listed(Lists::article_contractions, src, n);
    // A form of the table, not a spelling read only ("unsre") nor the
    // bare "dies", "viel" or "all", which the table does not hold.
    const determiner_form* f = german::find_determiner(src, n);
    if (!f || f->variant || f->paradigm == Paradigm::none) return false;
    const determiner_paradigm* p = german::paradigm(f->paradigm);
    return p && german::listed(Lists::typed_article_paradigms, p->name);
}

// Whether a word ends like an ordinal, a superlative or a comparative with
// an ending ("dritten", "allerbesten", "untere", "obern"): typed small after
// a determiner it stands for a noun left out ("der zweite", "die
// ungeheure") more often than it is a noun.
bool adjective_like_ending(const char* src) {
    const std::size_t n = std::strlen(src);
    // The plurals of nouns in "-heit", "-keit", "-schaft" are none.
    for (const char* e : {"heiten", "keiten", "schaften"}) {
        const std::size_t k = std::strlen(e);
        if (n > k && ascii_iequal(src + n - k, k, e, k)) return false;
    }
    for (const char* e : {"te", "ten", "re", "rn", "ln"}) {
        const std::size_t k = std::strlen(e);
        if (n > k && ascii_iequal(src + n - k, k, e, k)) return true;
    }
    return false;
}

// Whether a word ends in an adjective's ending: "-e", "-en", "-er", "-es",
// "-em".
bool inflected_like_adjective(const char* src) {
    const std::size_t n = std::strlen(src);
    if (n < 3) return false;
    const char last = tooemlower(src[n - 1]);
    return last == 'e' || (tooemlower(src[n - 2]) == 'e' && std::strchr("nrsm", last));
}

// Whether a word typed small in "-te", "-ten", "-re", "-rn" or "-ln" is
// still an adjective when its only reading is a noun: a superlative
// ("im mindesten"; not "-iste", "-isten": "Polizisten"), a comparative in
// "-ere" ("die bessere"), or an old short form of an adjective of place
// ("in den mittlern").
bool graded_adjective_ending(const in_word* w) {
    const char* src = w->src;
    const std::size_t n = std::strlen(src);
    const bool superlative =
        (n > 4 && ascii_iequal(src + n - 3, 3, "ste", 3) && tooemlower(src[n - 4]) != 'i') ||
        (n > 5 && ascii_iequal(src + n - 4, 4, "sten", 4) && tooemlower(src[n - 5]) != 'i');
    // The entry tells: a masculine or feminine noun of one gender in
    // "-ste" or "-sten" is a noun ("die eingabetaste", "den kasten"), no
    // superlative; a neuter one is the superlative made a noun ("im
    // mindesten").
    const std::uint32_t genders = w->ga.w[1] & gl::kGenders.mask;
    const bool one_gender = genders == gl::kMasculine.mask || genders == gl::kFeminine.mask;
    if (superlative && !one_gender) return true;
    for (const char* a : {"obern", "untern", "mittlern", "innern",
                          "\x84u\xE1"
                          "ern",
                          "vordern"})
        if (ascii_iequal(src, n, a, std::strlen(a))) return true;
    return (n > 3 && ascii_iequal(src + n - 3, 3, "ere", 3)) ||
           (n > 4 && ascii_iequal(src + n - 4, 4, "eren", 4));
}

// A noun entry made of an adjective: one of several genders ("der, die,
// das Zweite", "der Obere"), or a neuter with an adjective's ending and
// without a plural or declension code ("das Ungeheure", "das Teure").
bool adjective_made_noun(const in_word* w) {
    const int genders = (gram_has(w->ga, gl::kMasculine) || gram_has(w->ga, gl::kAlsoMasculine) ? 1 : 0) +
                        (gram_has(w->ga, gl::kFeminine) || gram_has(w->ga, gl::kAlsoFeminine) ? 1 : 0) +
                        (gram_has(w->ga, gl::kNeuter) || gram_has(w->ga, gl::kAlsoNeuter) ? 1 : 0);
    return genders > 1 || ((w->ga.w[1] & 0xFFFFu) == gl::kNeuter.mask && inflected_like_adjective(w->src));
}

// A form in "-rn" or "-ln" is a dative plural ("den kindern"): after a
// determiner of the singular ("einem freiern") it is an adjective.
bool plural_after_singular(const char* det, const in_word* w) {
    const char* src = w->src;
    const std::size_t n = std::strlen(src), d = std::strlen(det);
    // The entry tells: a singular noun in "-rn" or "-ln" is its own form
    // ("das gehirn", "der kern"), no dative plural.
    const bool plural_form = w->number != 0 && n > 2 &&
                             (ascii_iequal(src + n - 2, 2, "rn", 2) || ascii_iequal(src + n - 2, 2, "ln", 2));
    return plural_form && !(d > 2 && ascii_iequal(det + d - 2, 2, "en", 2));
}

// Whether a typed article can stand before the noun by the noun's gender
// and number: "das" before a masculine noun ("das rat ich") is a pronoun.
// The genders are those the determiner table gives the form in any case (a
// contraction's in the case it holds its article in): bit 1 masculine, 2
// feminine, 4 neuter, 8 plural.
bool article_fits(const char* det, const in_word* noun) {
    unsigned genders = 1 | 4;
    if (const determiner_form* f = german::find_determiner(det)) {
        genders = 0;
        for (int column = german::kMasculine; column <= german::kPlural; ++column)
            if ((f->readings >> (4 * column)) & 0xFu) genders |= 1u << column;
    }
    const std::uint32_t w1 = noun->ga.w[1];
    unsigned noun_genders = (w1 & 0x1u ? 1u : 0u) | (w1 & 0x2u ? 2u : 0u) | (w1 & 0x4u ? 4u : 0u);
    if (!noun_genders) noun_genders = 1 | 2 | 4;
    if (noun->number != 0) noun_genders |= 8;
    // A masculine or neuter noun whose plural is its singular ("die
    // fehler", "die fenster") may be the plural the finder did not guess.
    if (w1 & 0x5u) {
        const std::size_t len = std::strlen(noun->src);
        for (const char* const* e = german::words(Lists::unchanged_plural_endings); *e; ++e) {
            const std::size_t k = std::strlen(*e);
            if (len > k && ascii_iequal(noun->src + len - k, k, *e, k)) noun_genders |= 8;
        }
    }
    return (genders & noun_genders) != 0;
}

// Whether every translation variant of the word is a noun's.
bool only_noun_readings(const in_word* w) {
    if (!w->variants) return false;
    for (int i = 0; i < kVariantSlots; ++i)
        if (w->variants[i].used && w->variants[i].cls != wc::kNoun) return false;
    return true;
}

// An adjective with its ending that the parser read as a verb ("auf einem
// hei\xE1en ofen", "der dunkle schatten"): the word after it still stands
// after the determiner and its adjectives.
bool adjective_read_as_verb(const in_word* w) {
    if (!w->variants || w->cls != wc::kVerb || !inflected_like_adjective(w->src)) return false;
    for (int i = 0; i < kVariantSlots; ++i)
        if (w->variants[i].used && w->variants[i].cls == wc::kAdjective) return true;
    return false;
}

inline bool is_part(const in_word* w) {
    return w && w->kind == word_kind::kWord && (w->link == link_mark::kPart || w->link == link_mark::kMember);
}

// What the words before a word tell of its place: whether a word of the
// sentence came before it (a number too), and whether it stands after a
// determiner and nothing but adjectives, with that determiner as typed.
struct noun_place_state {
    const in_word* prev = nullptr;
    bool word_before = false;
    bool determined = false;
    const char* det_text = "";
    const in_word* det = nullptr;  // that determiner
    bool det_opens = false;        // it opens the sentence
};

// A noun typed small after its article (and adjectives) is a noun as typed
// too: it takes its capital ("ein haus", "die neue wohnung"). Not so a word
// with another reading beside the noun ("der zweite"), a part of a split
// word, a word before a hyphen, "paar" (the quantity), a word whose article
// cannot stand before its gender ("das rat ich"), nor one before a word
// that may be the noun or go on the phrase: a noun ("ein bisschen Zeit"), a
// number, an adjective, a personal pronoun ("das schaff ich"), an unknown
// word or a name ("die w\x94chentlichen Debian-Nachrichten", "eine vita
// propria").
bool noun_after_its_article(const noun_place_state& s, const in_word* w, const in_word* next,
                            bool after_hyphen) {
    if (!s.determined || w->cls != wc::kNoun) return false;
    // A noun entry typed small right before a noun typed with a capital is
    // a noun of its own ("der bauer H\x81hneraugen", "das wort
    // Gottesdienst") when it has no adjective's ending and is no plural,
    // nor an entry made of an adjective ("die finale Komponente"), nor
    // "bisschen" ("ein bisschen Zeit"). Before an adjective it is one too
    // ("mit der kunst begabt", "die natur besser") unless it has an
    // adjective's ending itself ("den almen alten Mann"). Before "nichts" or
    // "etwas" too ("mit seinem gl\x81ck nichts anfangen").
    const bool noun_only = w->tran_cls == wc::kNoun && only_noun_readings(w);
    // A masculine or neuter noun in "-er" of one gender, read in the
    // singular ("der bauer", "dem leser"), is no adjective; a decade in
    // "-iger" is ("der siebziger Jahre").
    const std::size_t src_len = std::strlen(w->src);
    const bool singular_noun_in_er =
        noun_only && src_len > 4 && ascii_iequal(w->src + src_len - 2, 2, "er", 2) &&
        !ascii_iequal(w->src + src_len - 4, 4, "iger", 4) && gram_has(w->ga, gl::kMasculine | gl::kNeuter) &&
        !gram_has(w->ga, gl::kPlural) && !adjective_made_noun(w);
    const bool adjective_ending = inflected_like_adjective(w->src) && !singular_noun_in_er;
    const bool noun_before_noun = next && next->kind == word_kind::kWord && next->cls == wc::kNoun &&
                                  noun_only && typed_first_capital(next) && !adjective_ending &&
                                  !gram_has(w->ga, gl::kPlural) && !adjective_made_noun(w) &&
                                  !ascii_iequal(w->src, "bisschen") &&
                                  !ascii_iequal(w->src,
                                                "bi\xE1"
                                                "chen");
    const bool before_noun =
        next && next->kind == word_kind::kWord &&
        ((next->cls == wc::kNoun && !noun_before_noun) || next->cls == wc::kNumber ||
         next->cls == wc::kNumeral ||
         (next->cls == wc::kPersonalPronoun && !ascii_iequal(next->src, "nichts") &&
          !ascii_iequal(next->src, "etwas")) ||
         next->cls == wc::kTiedPronoun || next->cls == wc::kUnknown || next->cls == wc::kKept ||
         next->cls == wc::kName || (adjective_ending && adjective_class(next->cls)));
    // A word still undecided between noun and verb that the parser settled
    // as the noun after its article counts as one.
    const bool noun_reading = noun_only || w->tran_cls == wc::kNounOrVerb;
    // A word ending like an ordinal or an adjective ("-te", "-re", "-ten")
    // is a noun all the same where its only reading is a noun (or a noun
    // and a verb: "die haare gerauft") that is no adjective made noun, nor
    // graded, nor a plural after a singular determiner, and no word typed
    // with a capital follows ("die jahre machen", "den kartoffeln", but "zum
    // zehnten Mal").
    const bool noun_with_adjective_ending =
        noun_reading && !graded_adjective_ending(w) && !adjective_made_noun(w) &&
        !plural_after_singular(s.det_text, w) &&
        !(next && next->kind == word_kind::kWord && typed_first_capital(next));
    return noun_reading && !before_noun && !is_part(w) && !w->prefix[0] &&
           strnlen(w->src, sizeof w->src) > 2 &&
           (!adjective_like_ending(w->src) || noun_with_adjective_ending) && article_fits(s.det_text, w) &&
           !after_hyphen && !ascii_iequal(w->src, "paar");
}

// A word whose readings are all nouns takes its capital, as the noun forms
// give every noun one, where its place asks for a noun: first in its
// sentence ("Hunde bellen."), typed as a plural after a number word
// ("zwei Hunde") or as the object that ends the sentence ("Er liest
// B\x81cher."). Elsewhere the dictionaries know many adverbs, verb forms,
// adjectives and foreign words only as nouns ("also los", "es tut mir
// leid", "schau mal", "n\x84her", "um ... willen", "has"), and after a
// preposition many words of man pages ("auf yes", "zu less"): their
// letters are kept. Nor where its place says it is no noun as typed:
// - after a determiner and its adjectives, where the article's rule above
//   decides ("ein paar");
// - after a number, a form typed in the singular ("mit f\x81nfzig
//   n\x84her", "16 bit");
// - beside a personal pronoun, the place of a verb whose form the
//   dictionaries know only as a noun ("ich krieg das", "gew\x84hr ich");
// - before a word typed with a capital, where it is an adjective before
//   its noun ("mit inkompatiblen Datenformaten").
// Not a part of a split word nor one joined by a hyphen (their letters are
// the compound's).
bool noun_by_every_reading(const noun_place_state& s, const in_word* w, const in_word* next,
                           bool after_hyphen) {
    if (w->cls != wc::kNoun || w->tran_cls != wc::kNoun || !only_noun_readings(w) || is_part(w) ||
        w->prefix[0] || after_hyphen || s.determined)
        return false;
    if (!s.word_before) return true;
    const in_word* prev = s.prev;
    const bool word_before = prev && prev->kind == word_kind::kWord;
    const bool plural = gram_has(w->ga, gl::kPlural) && w->number == 1;
    const bool number_before = word_before && (prev->cls == wc::kNumeral || prev->cls0 == wc::kNumeral ||
                                               prev->cls == wc::kNumber || prev->cls0 == wc::kNumber);
    if (number_before) return plural && prev->number == 1;
    auto pronoun = [](const in_word* x) {
        return x && x->kind == word_kind::kWord && x->cls == wc::kPersonalPronoun;
    };
    if (pronoun(prev) || pronoun(next)) return false;
    const bool sentence_end =
        next && next->kind == word_kind::kDelimiter &&
        (next->cls == wc::kFrame || next->src[0] == '.' || next->src[0] == '!' || next->src[0] == '?');
    // A plural form as the object that ends the sentence ("Er liest
    // B\x81cher."); elsewhere a plural-looking form is as often an adverb
    // or a verb ("sollte grade", "und achteln").
    return plural && word_before && prev->cls == wc::kVerb && sentence_end;
}

// An infinitive made a noun takes its capital: right after a preposition
// holding the article ("beim lesen", "zum essen", "ins rutschen"; not
// "zur", which is feminine), and after "das" opening the sentence before
// its finite verb ("Das fahren ist einfach."), where the two are one
// phrase before the verb. Not before a pronoun or an article ("Das fahren
// wir.", "Das wissen die Leute.": the finite verb itself), nor inside the
// sentence ("dass er das lesen kann": "das" its object).
bool infinitive_made_noun(const noun_place_state& s, const in_word* w, const in_word* next,
                          bool after_hyphen) {
    if (!s.det || s.prev != s.det || is_part(w) || w->prefix[0] || after_hyphen) return false;
    const bool verb_reading =
        w->cls0 == wc::kVerb || w->cls0 == wc::kNounOrVerb || w->tran_cls == wc::kNounOrVerb;
    const std::size_t n = strnlen(w->src, sizeof w->src);
    if (!verb_reading || n < 4 || !ascii_iequal(w->src + n - 1, 1, "n", 1) || typed_first_capital(w))
        return false;
    // Before a word typed with a capital or an adjective it is an
    // adjective of the phrase ("im hei\xE1en Wasserbad", "im gleichen
    // Moment").
    if (next && next->kind == word_kind::kWord && (typed_first_capital(next) || adjective_class(next->cls)))
        return false;
    if (s.det->cls == wc::kPreposition) return !ascii_iequal(s.det->src, "zur");
    const bool finite_next =
        next && next->kind == word_kind::kWord &&
        (next->cls == wc::kVerb || next->cls == wc::kAuxiliary || next->cls == wc::kAuxiliaryAcc);
    return s.det_opens && ascii_iequal(s.det->src, "das") && finite_next;
}

// Whether a word stands before a hyphen (not a dash with blanks on both
// sides, which opens an aside: "gegen den egoismus - zumal ..."; one
// against the word after it is an option: "die option -f") or is joined by
// one to the word before it.
bool beside_hyphen(const in_word* prev, const in_word* w, const in_word* next) {
    const in_word* after_dash = next && next->q.next ? as_word(next->q.next) : nullptr;
    const bool aside_dash =
        next && next->kind == word_kind::kDelimiter && next->src[0] == '-' && !next->src[1] &&
        next->column > w->column + static_cast<int>(strnlen(w->src, sizeof w->src)) && after_dash &&
        after_dash->kind == word_kind::kWord && after_dash->column > next->column + 1;
    return (next && next->kind == word_kind::kDelimiter && next->src[0] == '-' && !aside_dash) ||
           hyphen_joined(prev, w);
}

}  // namespace

void mark_noun_capitals(QUE_PAIR* words) {
    if (!words) return;
    noun_place_state s;
    for (QUE* r = words->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->kind == word_kind::kWord) {
            const in_word* next = r->next ? as_word(r->next) : nullptr;
            const bool after_hyphen = beside_hyphen(s.prev, w, next);
            w->gen_flags &= static_cast<std::uint8_t>(~kGenNounCapital);
            if (noun_after_its_article(s, w, next, after_hyphen) ||
                noun_by_every_reading(s, w, next, after_hyphen) ||
                infinitive_made_noun(s, w, next, after_hyphen))
                w->gen_flags |= kGenNounCapital;
            const bool opens = !s.word_before;
            s.word_before = true;
            if (typed_article(w)) {
                s.det_text = w->src;
                s.det = w;
                s.det_opens = opens;
                s.determined = true;
            } else {
                s.determined = s.determined && (adjective_class(w->cls) || adjective_read_as_verb(w));
            }
        } else {
            s.determined = false;
        }
        s.prev = w;
    }
}

}  // namespace gorvan
