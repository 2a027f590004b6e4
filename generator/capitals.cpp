// A noun's capital, decided for the whole sentence after the generator's
// last pass (see capitals.h).
#include "generator/capitals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/german.h"
#include "kernel/gram.h"
#include "kernel/word.h"
#include "parser/corrections.h"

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

// The length of the list's ending the text (n bytes) ends in, ASCII
// letters compared without their case, with at least `before` bytes before
// it; 0 where it ends in none.
std::size_t listed_ending(const char* src, std::size_t n, Lists list, std::size_t before = 1) {
    for (const char* const* e = german::words(list); *e; ++e) {
        const std::size_t k = std::strlen(*e);
        if (n >= k + before && ascii_iequal(src + n - k, k, *e, k)) return k;
    }
    return 0;
}

// Whether a word ends like an ordinal, a superlative or a comparative with
// an ending ("dritten", "allerbesten", "untere", "obern"): typed small after
// a determiner it stands for a noun left out ("der zweite", "die
// ungeheure") more often than it is a noun.
bool adjective_like_ending(const char* src) {
    const std::size_t n = std::strlen(src);
    // The plurals of nouns in "-heit", "-keit", "-schaft" are none.
    return !listed_ending(src, n, Lists::abstract_plural_endings) &&
           listed_ending(src, n, Lists::graded_adjective_endings);
}

// Whether a word ends in an adjective's ending: "-e", "-en", "-er", "-es",
// "-em".
bool inflected_like_adjective(const char* src) {
    const std::size_t n = std::strlen(src);
    return n >= 3 && listed_ending(src, n, Lists::adjective_endings);
}

// Whether a word typed small in "-te", "-ten", "-re", "-rn" or "-ln" is
// still an adjective when its only reading is a noun: a superlative
// ("im mindesten"; not "-iste", "-isten": "Polizisten"), a comparative in
// "-ere" ("die bessere"), or an old short form of an adjective of place
// ("in den mittlern").
bool graded_adjective_ending(const in_word* w) {
    const char* src = w->src;
    const std::size_t n = std::strlen(src);
    const std::size_t k = listed_ending(src, n, Lists::superlative_endings, 2);
    const bool superlative = k && tooemlower(src[n - k - 1]) != 'i';
    // The entry tells: a masculine or feminine noun of one gender in
    // "-ste" or "-sten" is a noun ("die eingabetaste", "den kasten"), no
    // superlative; a neuter one is the superlative made a noun ("im
    // mindesten").
    const std::uint32_t genders = w->ga.w[1] & gl::kGenders.mask;
    const bool one_gender = genders == gl::kMasculine.mask || genders == gl::kFeminine.mask;
    if (superlative && !one_gender) return true;
    return german::listed(Lists::short_place_adjectives, src, n) ||
           listed_ending(src, n, Lists::comparative_endings);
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
    const bool plural_form = w->number != 0 && listed_ending(src, n, Lists::dative_plural_endings);
    return plural_form && !listed_ending(det, d, Lists::plural_determiner_endings);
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
        if (listed_ending(noun->src, std::strlen(noun->src), Lists::unchanged_plural_endings))
            noun_genders |= 8;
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

inline bool is_word(const in_word* w) { return w && w->kind == word_kind::kWord; }

// The word written against a dash (or two: "--fqdn") after it; null
// where a blank or another sign comes first.
const in_word* word_after_dash(const in_word* dash) {
    const in_word* after = dash->q.next ? as_word(dash->q.next) : nullptr;
    if (after && after->kind == word_kind::kDelimiter && after->src[0] == '-' &&
        after->spacing == out_spacing::kTight)
        after = after->q.next ? as_word(after->q.next) : nullptr;
    return is_word(after) && after->column <= dash->column + 2 ? after : nullptr;
}

// Whether a dash is written against a word after it typed with a capital
// and small letters: the end of a compound written apart ("mit jedem less
// -Befehl", "und -zuweisung"), no option ("-J", "-Multi").
bool dash_before_noun(const in_word* dash) {
    const in_word* after = word_after_dash(dash);
    return after && after == as_word(dash->q.next) && typed_first_capital(after) &&
           own_capitals(after) == 1 && strnlen(after->src, sizeof after->src) > 1;
}

inline bool is_part(const in_word* w) {
    return is_word(w) && (w->link == link_mark::kPart || w->link == link_mark::kMember);
}

// Whether a word is read as a number or a number word ("zwei", "16").
bool number_word(const in_word* w) {
    return is_word(w) && (w->cls == wc::kNumeral || w->cls0 == wc::kNumeral || w->cls == wc::kNumber ||
                          w->cls0 == wc::kNumber);
}

// The place of a word in its sentence, where a capitals rule tests it:
// the sentence's items, the word's own place, the determiner the rule's
// match found before it (null: none) and the rule.
struct CapitalSite {
    const std::vector<in_word*>& items;
    std::size_t at;
    const in_word* det;
    bool after_hyphen;
    const correction_rule* rule;
    const SmallWords* small;

    const in_word* word() const { return items[at]; }
    const in_word* prev() const { return at > 0 ? items[at - 1] : nullptr; }
    const in_word* next() const { return at + 1 < items.size() ? items[at + 1] : nullptr; }
};

using CapitalTest = bool (*)(const CapitalSite& s, const correction_arg* args);

// The determiner and nothing but adjectives before the word ("die neue
// wohnung"): the nearest typed article before it; null when another word
// or a delimiter comes first.
const in_word* article_before(const CapitalSite& s) {
    for (std::size_t i = s.at; i-- > 0;) {
        const in_word* x = s.items[i];
        if (!is_word(x)) return nullptr;
        if (typed_article(x)) return x;
        if (!adjective_class(x->cls) && !adjective_read_as_verb(x)) return nullptr;
    }
    return nullptr;
}

// The conditions of the capitals rules.

// The word is a noun as the parser read it, whose readings are all nouns,
// or which it settled as the noun where it was still undecided between
// noun and verb.
bool noun_reading(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    return w->cls == wc::kNoun &&
           ((w->tran_cls == wc::kNoun && only_noun_readings(w)) || w->tran_cls == wc::kNounOrVerb);
}

bool only_noun_readings_test(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    return w->cls == wc::kNoun && w->tran_cls == wc::kNoun && only_noun_readings(w);
}

// A part of a split word, a word with a prefix split off, or one beside a
// hyphen: their letters are the compound's.
bool part_of_word(const CapitalSite& s, const correction_arg*) {
    return is_part(s.word()) || s.word()->prefix[0] || s.after_hyphen;
}

bool short_word(const CapitalSite& s, const correction_arg*) {
    return strnlen(s.word()->src, sizeof s.word()->src) <= 2;
}

// Whether the item at i is a name of code, or a word of another tongue
// taken as a name, by its form: a word no dictionary holds or one taken as
// a name, with a capital after its first letter ("MAC", "PGP"), a digit
// ("sm3600"), or a sign written into it or after it ("umount(8)",
// "fsck.cramfs", "SYSTEMD_WANTS=").
bool code_name_by_form(const std::vector<in_word*>& items, std::size_t i) {
    if (i >= items.size() || !is_word(items[i])) return false;
    const in_word* x = items[i];
    if (x->cls != wc::kUnknown && x->cls != wc::kKept && x->cls != wc::kName &&
        !(x->found_by & found_by::kUnknown))
        return false;
    const in_word* sign = i + 1 < items.size() ? items[i + 1] : nullptr;
    const in_word* after = i + 2 < items.size() ? items[i + 2] : nullptr;
    const bool tight_sign =
        sign && sign->kind == word_kind::kDelimiter && sign->spacing == out_spacing::kTight;
    // The front of a hyphenated compound whose last part is a noun typed
    // with its capital is none: the compound is the phrase's noun ("das
    // unicast DNS-Protokoll").
    if (tight_sign && sign->src[0] == '-' && is_word(after) && typed_first_capital(after)) return false;
    if (own_capitals(x) > (typed_first_capital(x) ? 1 : 0)) return true;
    for (const char* c = x->src; *c; ++c) {
        if ((*c >= '0' && *c <= '9') || (c != x->src && std::strchr("/._=(:", *c) && c[1])) return true;
    }
    if (!tight_sign || !sign->src[0]) return false;
    if (std::strchr("/*=(_", sign->src[0])) return true;
    // A point or hyphen inside the name: a word follows against it.
    return std::strchr(".-:", sign->src[0]) && is_word(after) && after->spacing == out_spacing::kJoined;
}

// A noun whose readings are all nouns, right before the name of its thing
// (a close apposition): the name is no noun of its phrase. A name of code
// by its form follows ("die umgebungsvariable PATH", "das schl¸sselwort
// MAC", "der befehl fsck.cramfs"), or any word the dictionaries do not know
// after a noun of a kind that takes a name ("der befehl mmount", "das paket
// psutils"; not "eine vita propria").
bool before_its_name(const CapitalSite& s, bool noun_only) {
    const in_word* w = s.word();
    // A word with an adjective's ending may be the adjective of the name,
    // where its entry makes an adjective a noun ("der Obere") or its small
    // form is a word written small ("den parallelen NFS").
    const bool adjective_ending =
        inflected_like_adjective(w->src) &&
        (adjective_made_noun(w) || !s.small || !s.small->Loaded() || s.small->Holds(w->src));
    if (!(noun_only || noun_reading(s, nullptr)) || adjective_ending ||
        german::listed(Lists::measuring_nouns, w->src))
        return false;
    if (code_name_by_form(s.items, s.at + 1)) return true;
    const in_word* next = s.next();
    const std::size_t n = std::strlen(w->src);
    return is_word(next) && (next->found_by & found_by::kUnknown) && !typed_first_capital(next) &&
           listed_ending(w->src, n, Lists::naming_nouns, 0);
}

// A word that may be the noun or go on the phrase follows: a noun ("ein
// bisschen Zeit"), a number, an adjective after a word with an adjective's
// ending, a personal pronoun ("das schaff ich"), an unknown word or a name
// ("die w\x94chentlichen Debian-Nachrichten", "eine vita propria"). A noun
// entry typed small right before a noun typed with a capital is a noun of
// its own ("der bauer H\x81hneraugen", "das wort Gottesdienst") when it has
// no adjective's ending and is no plural, nor an entry made of an adjective
// ("die finale Komponente"), nor a noun that measures the one after it.
// Before an adjective it is one too ("mit der kunst begabt") unless it has
// an adjective's ending itself ("den almen alten Mann"); before a pronoun
// that may follow a noun too ("mit seinem gl\x81ck nichts anfangen").
// Before a name in apposition to it it is a noun too ("der befehl mmount",
// "die umgebungsvariable PATH").
bool before_its_noun(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    const in_word* next = s.next();
    const bool noun_only = w->tran_cls == wc::kNoun && only_noun_readings(w);
    // A masculine or neuter noun in "-er" of one gender, read in the
    // singular ("der bauer", "dem leser"), is no adjective; a decade in
    // "-iger" is ("der siebziger Jahre").
    const std::size_t src_len = std::strlen(w->src);
    const bool singular_noun_in_er = noun_only && src_len > 4 &&
                                     listed_ending(w->src, src_len, Lists::noun_endings_like_adjective) &&
                                     !listed_ending(w->src, src_len, Lists::decade_endings) &&
                                     gram_has(w->ga, gl::kMasculine | gl::kNeuter) &&
                                     !gram_has(w->ga, gl::kPlural) && !adjective_made_noun(w);
    const bool adjective_ending = inflected_like_adjective(w->src) && !singular_noun_in_er;
    const bool noun_before_noun = is_word(next) && next->cls == wc::kNoun && noun_only &&
                                  typed_first_capital(next) && !adjective_ending &&
                                  !gram_has(w->ga, gl::kPlural) && !adjective_made_noun(w) &&
                                  !german::listed(Lists::measuring_nouns, w->src);
    if (before_its_name(s, noun_only)) return false;
    return is_word(next) &&
           ((next->cls == wc::kNoun && !noun_before_noun) || next->cls == wc::kNumber ||
            next->cls == wc::kNumeral ||
            (next->cls == wc::kPersonalPronoun && !german::listed(Lists::pronouns_after_a_noun, next->src)) ||
            next->cls == wc::kTiedPronoun || next->cls == wc::kUnknown || next->cls == wc::kKept ||
            next->cls == wc::kName || (adjective_ending && adjective_class(next->cls)));
}

// A word ending like an ordinal or an adjective ("-te", "-re", "-ten") that
// is not a noun for all that: a noun all the same where its only reading
// is a noun (or a noun and a verb: "die haare gerauft") that is no
// adjective made noun, nor graded, nor a plural after a singular
// determiner, and no word typed with a capital follows ("die jahre
// machen", "den kartoffeln", but "zum zehnten Mal").
bool adjective_ending_stands(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    const in_word* next = s.next();
    if (!adjective_like_ending(w->src)) return false;
    const bool noun_with_adjective_ending =
        noun_reading(s, nullptr) && !graded_adjective_ending(w) && !adjective_made_noun(w) &&
        !plural_after_singular(s.det ? s.det->src : "", w) && !(is_word(next) && typed_first_capital(next));
    return !noun_with_adjective_ending;
}

bool article_cannot_stand(const CapitalSite& s, const correction_arg*) {
    return !article_fits(s.det ? s.det->src : "", s.word());
}

bool target_in(const CapitalSite& s, const correction_arg* args) {
    return german::listed(static_cast<Lists>(args[0].value), s.word()->src);
}

bool after_its_article(const CapitalSite& s, const correction_arg*) { return article_before(s) != nullptr; }

// A quantifier that stands before a determiner ("all diese Ressourcen",
// "all die Jahre", "all meine Freunde") goes with the phrase that follows:
// it is no noun of its own, whatever article stands before it.
bool quantifier_before_determiner(const CapitalSite& s, const correction_arg* args) {
    const in_word* next = s.next();
    return german::listed(static_cast<Lists>(args[0].value), s.word()->src) && is_word(next) &&
           next->cls != wc::kPreposition && typed_article(next);
}

bool after_number(const CapitalSite& s, const correction_arg*) { return number_word(s.prev()); }

// The word's form is a plural as the finder read it.
bool plural_form(const CapitalSite& s, const correction_arg*) {
    return gram_has(s.word()->ga, gl::kPlural) && s.word()->number == 1;
}

// The number word before is a plural's ("zwei", not "ein" or "1").
bool plural_number_before(const CapitalSite& s, const correction_arg*) {
    return is_word(s.prev()) && s.prev()->number == 1;
}

// An infinitive typed small: a word the finder or the parser read as a
// verb, of four letters or more ending in "n".
bool infinitive_reading(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    const bool verb_reading =
        w->cls0 == wc::kVerb || w->cls0 == wc::kNounOrVerb || w->tran_cls == wc::kNounOrVerb;
    const std::size_t n = strnlen(w->src, sizeof w->src);
    return verb_reading && n >= 4 && ascii_iequal(w->src + n - 1, 1, "n", 1) && !typed_first_capital(w);
}

// A word typed with a capital or an adjective follows: the word is an
// adjective of the phrase ("im hei\xE1en Wasserbad", "im gleichen Moment").
bool before_capital_or_adjective(const CapitalSite& s, const correction_arg*) {
    const in_word* next = s.next();
    return is_word(next) && (typed_first_capital(next) || adjective_class(next->cls));
}

bool article_in(const CapitalSite& s, const correction_arg* args) {
    return s.det && german::listed(static_cast<Lists>(args[0].value), s.det->src);
}

// A sign written against the word follows that makes it a name of code
// ("type=", "execve(2)"); not a sentence's sign nor a closing one.
// So does an option after a blank ("von hostname --fqdn", "stattdessen
// hostname -d"); not the end of a compound written apart ("-Befehl").
bool before_code_sign(const CapitalSite& s, const correction_arg*) {
    const in_word* next = s.next();
    if (!next || next->kind != word_kind::kDelimiter || !next->src[0]) return false;
    if (next->src[0] == '-' && next->spacing != out_spacing::kTight)
        return word_after_dash(next) && !dash_before_noun(next);
    return next->spacing == out_spacing::kTight && !std::strchr(".,;:!?)]}\"'\xAF\xAE", next->src[0]);
}

// The item at i is a name of code typed small: a word no dictionary holds
// ("dnsdomainname") or one with a sign of code written against it
// ("fd/*", "type=").
bool code_name_at(const CapitalSite& s, std::size_t i) {
    if (i >= s.items.size()) return false;
    const in_word* x = s.items[i];
    if (!is_word(x) || typed_first_capital(x)) return false;
    if (x->found_by & found_by::kUnknown) return true;
    const in_word* sign = i + 1 < s.items.size() ? s.items[i + 1] : nullptr;
    return sign && sign->kind == word_kind::kDelimiter && sign->spacing == out_spacing::kTight &&
           sign->src[0] && std::strchr("/*=(_", sign->src[0]);
}

// A word of the list joins the word to a name of code typed small, after
// or before it: the word is a name of the same kind ("mit hostname oder
// dnsdomainname", "wie exe und fd/*").
bool joined_to_code_name(const CapitalSite& s, const correction_arg* args) {
    const auto joiner = [&](std::size_t i) {
        return i < s.items.size() && is_word(s.items[i]) &&
               german::listed(static_cast<Lists>(args[0].value), s.items[i]->src);
    };
    return (joiner(s.at + 1) && code_name_at(s, s.at + 2)) ||
           (s.at >= 2 && joiner(s.at - 1) && code_name_at(s, s.at - 2));
}

// A word typed small that no dictionary holds and the finder read as a
// compound by its last part ("portnummer"): a noun after its determiner,
// elsewhere as often a name of code ("mit reportbug", "von scanimage").
bool small_compound(const CapitalSite& s, const correction_arg*) {
    return (s.word()->found_by & found_by::kCompound) && !typed_first_capital(s.word());
}

// A personal pronoun stands before or after the word, or a reflexive or
// dative one after it: the place of a verb whose form the dictionaries
// know only as a noun ("nun sch\x84tz ich", "dann sach mir").
bool beside_pronoun(const CapitalSite& s, const correction_arg*) {
    auto pronoun = [](const in_word* x) { return is_word(x) && x->cls == wc::kPersonalPronoun; };
    const in_word* next = s.next();
    return pronoun(s.prev()) || pronoun(next) || (is_word(next) && next->cls == wc::kReflexive);
}

// The word before is one of the list's and the word ends like an
// infinitive: the infinitive after "zu" ("zu speichern").
bool infinitive_after(const CapitalSite& s, const correction_arg* args) {
    const in_word* prev = s.prev();
    if (!is_word(prev) || !german::listed(static_cast<Lists>(args[0].value), prev->src)) return false;
    const std::size_t n = std::strlen(s.word()->src);
    for (const char* const* e = german::words(Lists::infinitive_endings); *e; ++e) {
        const std::size_t k = std::strlen(*e);
        if (n > k && ascii_iequal(s.word()->src + n - k, k, *e, k)) return true;
    }
    return false;
}

// The word's small form is a word written small, or there is no list to
// tell.
bool small_form_is_word(const CapitalSite& s, const correction_arg*) {
    return !s.small || !s.small->Loaded() || s.small->Holds(s.word()->src);
}

// The word is an adjective as read, or has an adjective's reading (the
// parser may read one alone after "nichts" as an adverb).
bool adjective_reading(const CapitalSite& s, const correction_arg*) {
    const in_word* w = s.word();
    if (adjective_class(w->cls) || w->cls0 == wc::kAdjective || w->tran_cls == wc::kAdjective) return true;
    if (!w->variants) return false;
    for (int i = 0; i < kVariantSlots; ++i)
        if (w->variants[i].used && w->variants[i].cls == wc::kAdjective) return true;
    return false;
}

// The word ends in one of the list's endings, with a letter before it.
bool ends_in(const CapitalSite& s, const correction_arg* args) {
    const std::size_t n = std::strlen(s.word()->src);
    for (const char* const* e = german::words(static_cast<Lists>(args[0].value)); *e; ++e) {
        const std::size_t k = std::strlen(*e);
        if (n > k && ascii_iequal(s.word()->src + n - k, k, *e, k)) return true;
    }
    return false;
}

// After the word and any adjectives, a noun follows, or a word typed with
// a capital or one the dictionaries do not know ("etwas neues Spielzeug",
// "nichts gutes altes Brot"); a participle ending the clause is none
// ("viel sch√∂nes gesehen").
bool noun_follows(const CapitalSite& s, const correction_arg*) {
    for (std::size_t i = s.at + 1; i < s.items.size(); ++i) {
        const in_word* x = s.items[i];
        if (!is_word(x)) return false;
        if (x->cls == wc::kNoun || x->cls == wc::kName || x->cls == wc::kUnknown || typed_first_capital(x))
            return true;
        if (!(adjective_class(x->cls) || adjective_read_as_verb(x)) || !inflected_like_adjective(x->src))
            return false;
    }
    return false;
}

struct CapitalConditionDef {
    Predicate id;
    const char* name;
    const char* args;
    CapitalTest test;
    const char* says;
};

const CapitalConditionDef kCapitalConditions[] = {
    {Predicate::noun_reading, "noun-reading", "", &noun_reading,
     "the word is read as a noun, and all its readings are nouns or the parser settled it as the noun"},
    {Predicate::only_noun_readings, "only-noun-readings", "", &only_noun_readings_test,
     "every reading of the word is a noun's"},
    {Predicate::part_of_word, "part-of-word", "", &part_of_word,
     "the word is a part of a split word, has a prefix split off, or stands beside a hyphen"},
    {Predicate::short_word, "short-word", "", &short_word, "the word has two letters or fewer"},
    {Predicate::before_its_noun, "before-its-noun", "", &before_its_noun,
     "a word follows that may be the phrase's noun or go on the phrase (a noun, a number, a pronoun, a "
     "name), and is no name in apposition to the word (\"der befehl mmount\")"},
    {Predicate::adjective_ending_stands, "adjective-ending-stands", "", &adjective_ending_stands,
     "the word ends like an ordinal, a superlative or a comparative, and its entry does not make it a noun"},
    {Predicate::article_cannot_stand, "article-cannot-stand", "", &article_cannot_stand,
     "the determiner cannot stand before the word's gender and number (\"das rat ich\")"},
    {Predicate::target_in, "target-in", "l", &target_in, "the word is one of the list's words"},
    {Predicate::quantifier_before_determiner, "quantifier-before-determiner", "l",
     &quantifier_before_determiner,
     "the word is one of the list's quantifiers and a determiner follows it (\"all diese\", \"all meine\")"},
    {Predicate::after_its_article, "after-its-article", "", &after_its_article,
     "the word stands after a determiner and nothing but adjectives"},
    {Predicate::after_number, "after-number", "", &after_number,
     "the word before is a number or number word"},
    {Predicate::plural_form, "plural-form", "", &plural_form, "the word's form is a plural"},
    {Predicate::plural_number_before, "plural-number-before", "", &plural_number_before,
     "the number word before is a plural's"},
    {Predicate::infinitive_reading, "infinitive-reading", "", &infinitive_reading,
     "the word, typed small, may be an infinitive"},
    {Predicate::before_capital_or_adjective, "before-capital-or-adjective", "", &before_capital_or_adjective,
     "a word typed with a capital or an adjective follows"},
    {Predicate::article_in, "article-in", "l", &article_in,
     "the determiner the match found is one of the list's"},
    {Predicate::before_code_sign, "before-code-sign", "", &before_code_sign,
     "a sign written against the word follows that makes it a name of code (\"type=\", \"execve(2)\"), or an "
     "option after a blank (\"hostname -d\")"},
    {Predicate::joined_to_code_name, "joined-to-code-name", "l", &joined_to_code_name,
     "a word of the list joins the word to a name of code typed small, one no dictionary holds or with a "
     "sign of code against it (\"hostname oder dnsdomainname\", \"exe und fd/*\")"},
    {Predicate::small_compound, "small-compound", "", &small_compound,
     "the word is typed small, and no dictionary holds it but as a compound read by its last part "
     "(\"portnummer\")"},
    {Predicate::beside_pronoun, "beside-pronoun", "", &beside_pronoun,
     "a personal pronoun stands before or after the word, or a reflexive or dative one after it"},
    {Predicate::infinitive_after, "infinitive-after", "l", &infinitive_after,
     "the word before is one of the list's, and the word ends like an infinitive"},
    {Predicate::small_form_is_word, "small-form-is-word", "", &small_form_is_word,
     "the word with its letters made small is a word written small, German or English (\"los\", \"leid\", "
     "\"less\"), or there is no list of them"},
    {Predicate::adjective_reading, "adjective-reading", "", &adjective_reading,
     "the word is read as an adjective, or one of its readings is an adjective's"},
    {Predicate::ends_in, "ends-in", "l", &ends_in, "the word ends in one of the list's endings"},
    {Predicate::noun_follows, "noun-follows", "", &noun_follows,
     "after the word and any adjectives with their endings a noun follows, or a word typed with a capital "
     "or unknown to the dictionaries"},
};

const CapitalConditionDef* capital_condition(Predicate p) {
    for (const CapitalConditionDef& d : kCapitalConditions)
        if (d.id == p) return &d;
    return nullptr;
}

// The places a capitals rule's match names, read from the word before the
// target backwards and from the word after it forwards; "NAME*" any number
// of them, "`word`" the word as typed, "^" the sentence's start (no word
// before).
struct PlaceDef {
    const char* name;
    bool (*test)(const in_word* w);
    const char* says;
};

const PlaceDef kPlaces[] = {
    {"article", [](const in_word* w) { return is_word(w) && typed_article(w); },
     "a determiner, or a preposition holding its article"},
    {"contraction",
     [](const in_word* w) { return is_word(w) && w->cls == wc::kPreposition && typed_article(w); },
     "a preposition holding its article (\"beim\")"},
    {"adjective",
     [](const in_word* w) { return is_word(w) && (adjective_class(w->cls) || adjective_read_as_verb(w)); },
     "an adjective, or an adjective with its ending read as a verb"},
    {"number", &number_word, "a number or number word"},
    {"quantifier",
     [](const in_word* w) { return is_word(w) && german::listed(Lists::nominalising_quantifiers, w->src); },
     "a word of an indefinite quantity (\"etwas\", \"nichts\", \"viel\")"},
    {"preposition", [](const in_word* w) { return is_word(w) && w->cls == wc::kPreposition; },
     "a preposition"},
    {"adverb", [](const in_word* w) { return is_word(w) && w->cls == wc::kAdverb; }, "an adverb"},
    {"verb", [](const in_word* w) { return is_word(w) && w->cls == wc::kVerb; }, "a verb"},
    {"finite",
     [](const in_word* w) {
         return is_word(w) &&
                (w->cls == wc::kVerb || w->cls == wc::kAuxiliary || w->cls == wc::kAuxiliaryAcc);
     },
     "a verb or an auxiliary"},
    {"end",
     [](const in_word* w) {
         return w && w->kind == word_kind::kDelimiter &&
                (w->cls == wc::kFrame || w->src[0] == '.' || w->src[0] == '!' || w->src[0] == '?');
     },
     "the end of the sentence"},
};

const PlaceDef* place(const std::string& name) {
    for (const PlaceDef& p : kPlaces)
        if (name == p.name) return &p;
    return nullptr;
}

// One element of a match, with what it names read once: a place, a word
// as typed (its text without the backquotes), the target or the
// sentence's start.
struct PlaceToken {
    enum class Kind : std::uint8_t { place, literal, target, start, unknown };
    std::string name;
    bool any_number = false;
    Kind kind = Kind::unknown;
    std::string text;               // literal: the word
    std::size_t place = 0;          // place: its index in kPlaces
    bool notes_determiner = false;  // "article" or "contraction"
};

std::vector<PlaceToken> tokens_of(const char* model) {
    std::vector<PlaceToken> out;
    std::string t;
    for (const char* p = model;; ++p) {
        if (*p && *p != ' ') {
            t += *p;
            continue;
        }
        if (!t.empty()) {
            PlaceToken k;
            k.any_number = t.size() > 1 && t.back() == '*';
            if (k.any_number) t.pop_back();
            k.name = t;
            if (t.size() > 2 && t.front() == '`' && t.back() == '`') {
                k.kind = PlaceToken::Kind::literal;
                k.text = t.substr(1, t.size() - 2);
            } else if (t == "target") {
                k.kind = PlaceToken::Kind::target;
            } else if (t == "^") {
                k.kind = PlaceToken::Kind::start;
            } else if (const PlaceDef* d = place(t)) {
                k.kind = PlaceToken::Kind::place;
                k.place = static_cast<std::size_t>(d - kPlaces);
            }
            k.notes_determiner = t == "article" || t == "contraction";
            out.push_back(k);
            t.clear();
        }
        if (!*p) break;
    }
    return out;
}

// What the places say of the sentence's words, each asked once a sentence:
// every rule asks them again around every word, and a place reads only the
// word, which the pass leaves as it is but for its capital mark.
class PlaceAnswers {
public:
    explicit PlaceAnswers(const std::vector<in_word*>& items)
        : items_(items), known_(items.size() * std::size(kPlaces), 0) {}

    bool holds(const PlaceToken& t, std::size_t i) {
        const in_word* w = items_[i];
        switch (t.kind) {
            case PlaceToken::Kind::literal:
                return is_word(w) && ascii_iequal(w->src, t.text.c_str());
            case PlaceToken::Kind::place: {
                std::uint8_t& k = known_[i * std::size(kPlaces) + t.place];
                if (!k) k = kPlaces[t.place].test(w) ? 2 : 1;
                return k == 2;
            }
            default:
                return false;
        }
    }

private:
    const std::vector<in_word*>& items_;
    std::vector<std::uint8_t> known_;  // 0 not asked, 1 no, 2 yes
};

// Whether the match holds around the word at `at`; the determiner a token
// "article" or "contraction" found goes to `det`. A token repeated any
// number of times takes as few words as it can.
bool match_holds(const std::vector<PlaceToken>& tokens, const std::vector<in_word*>& items, std::size_t at,
                 PlaceAnswers& answers, const in_word** det) {
    std::size_t target = 0;
    while (target < tokens.size() && tokens[target].kind != PlaceToken::Kind::target) ++target;
    if (target == tokens.size()) return false;
    auto note = [&](const PlaceToken& t, const in_word* w) {
        if (t.notes_determiner) *det = w;
    };
    // Backwards from the word before.
    std::size_t i = at;
    for (std::size_t k = target; k-- > 0;) {
        const PlaceToken& t = tokens[k];
        if (t.kind == PlaceToken::Kind::start) {
            for (std::size_t j = 0; j < i; ++j)
                if (is_word(items[j])) return false;
            continue;
        }
        if (t.any_number) {
            while (i > 0 && answers.holds(t, i - 1) && !(k > 0 && answers.holds(tokens[k - 1], i - 1))) --i;
            continue;
        }
        if (i == 0 || !answers.holds(t, i - 1)) return false;
        note(t, items[i - 1]);
        --i;
    }
    // Forwards from the word after.
    i = at + 1;
    for (std::size_t k = target + 1; k < tokens.size(); ++k) {
        const PlaceToken& t = tokens[k];
        if (t.any_number) {
            while (i < items.size() && answers.holds(t, i)) ++i;
            continue;
        }
        if (i >= items.size() || !answers.holds(t, i)) return false;
        note(t, items[i]);
        ++i;
    }
    return true;
}

// Whether a word stands before a hyphen written against it ("Ein- und
// Ausgabe", "journal-Dateien") or is joined by one to the word before it.
// A dash with a blank before it is none: it opens an aside ("gegen den
// egoismus - zumal ...") or an option ("die option -f", "der schalter
// --rtc").
bool beside_hyphen(const in_word* prev, const in_word* w, const in_word* next) {
    const bool dash_after = next && next->kind == word_kind::kDelimiter && next->src[0] == '-';
    const bool blank_before_dash =
        dash_after && next->column > w->column + static_cast<int>(strnlen(w->src, sizeof w->src));
    return (dash_after && (!blank_before_dash || dash_before_noun(next))) || hyphen_joined(prev, w);
}

// The tokens of each rule of the capitals pass, read once.
const std::vector<std::vector<PlaceToken>>& rule_tokens() {
    static const std::vector<std::vector<PlaceToken>> tokens = [] {
        std::vector<std::vector<PlaceToken>> t;
        for (const correction_rule* const* r = corrections_capitals; *r; ++r)
            t.push_back(tokens_of((*r)->model));
        return t;
    }();
    return tokens;
}

// Whether the rule gives the word at `at` its capital: its match holds,
// every "when" and no "unless". A trace hears of a word typed small that
// the rule raises, or that one of its conditions keeps small.
bool capital_rule_applies(const correction_rule& r, const std::vector<PlaceToken>& tokens,
                          const std::vector<in_word*>& items, std::size_t at, bool after_hyphen,
                          PlaceAnswers& answers, const SmallWords* small) {
    const in_word* det = nullptr;
    if (!match_holds(tokens, items, at, answers, &det)) return false;
    const CapitalSite site{items, at, det, after_hyphen, &r, small};
    for (int i = 0; i < r.when_count; ++i) {
        const CapitalConditionDef* d = capital_condition(r.when[i].what);
        if (!d || !d->test(site, r.when[i].args)) return false;
    }
    const in_word* w = items[at];
    const bool typed_small = !typed_first_capital(w);
    for (int i = 0; i < r.unless_count; ++i) {
        const CapitalConditionDef* d = capital_condition(r.unless[i].what);
        if (!d || !d->test(site, r.unless[i].args)) continue;
        if (typed_small && corrections::tracing())
            corrections::report({&r, false, w->src, "", "", r.unless[i].text});
        return false;
    }
    if (typed_small && corrections::tracing())
        corrections::report({&r, true, w->src, "small", "capital", ""});
    return true;
}

}  // namespace

void mark_noun_capitals(QUE_PAIR* words, const SmallWords* small) {
    if (!words) return;
    std::vector<in_word*> items;
    for (QUE* r = words->first; r; r = r->next) items.push_back(as_word(r));
    const std::vector<std::vector<PlaceToken>>& tokens = rule_tokens();
    PlaceAnswers answers(items);
    for (std::size_t at = 0; at < items.size(); ++at) {
        in_word* w = items[at];
        if (w->kind != word_kind::kWord) continue;
        const in_word* prev = at > 0 ? items[at - 1] : nullptr;
        const in_word* next = at + 1 < items.size() ? items[at + 1] : nullptr;
        const bool after_hyphen = beside_hyphen(prev, w, next);
        w->gen_flags &= static_cast<std::uint8_t>(~kGenNounCapital);
        for (std::size_t k = 0; corrections_capitals[k]; ++k) {
            if (capital_rule_applies(*corrections_capitals[k], tokens[k], items, at, after_hyphen, answers,
                                     small)) {
                w->gen_flags |= kGenNounCapital;
                break;
            }
        }
    }
}

namespace {

// The list is searched by blocks of this size; a line (a word) is far
// shorter than kLongestLine.
constexpr std::size_t kBlock = 4096;
constexpr std::size_t kLongestLine = 256;

// Reads up to length bytes at offset; what was read, short at the file's
// end or on a failed read.
std::string read_at(int fd, std::size_t offset, std::size_t length) {
    std::string out(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = pread(fd, out.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

// The line starting at `at` of the text, without its CR.
std::string_view line_at(std::string_view text, std::size_t at) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Where the first line that starts at or after the text's second byte
// begins: the text is read from one byte before a block, so that a line
// starting right at the block is found too.
std::size_t first_line_start(std::string_view text) {
    const std::size_t nl = text.find('\n');
    return nl == std::string_view::npos ? text.size() : nl + 1;
}

}  // namespace

SmallWords::~SmallWords() { Close(); }

void SmallWords::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    size_ = 0;
    keys_.clear();
    key_read_.clear();
    answers_.clear();
}

bool SmallWords::Load(const std::string& path) {
    Close();
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (fstat(fd_, &st) != 0 || st.st_size <= 0) {
        Close();
        return false;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    const std::size_t blocks = (size_ + kBlock - 1) / kBlock;
    keys_.assign(blocks, std::string());
    key_read_.assign(blocks, false);
    return true;
}

std::string SmallWords::FirstLine(std::size_t block) const {
    if (block < key_read_.size() && key_read_[block]) return keys_[block];
    std::string key = ReadFirstLine(block);
    if (block < key_read_.size()) {
        keys_[block] = key;
        key_read_[block] = true;
    }
    return key;
}

std::string SmallWords::ReadFirstLine(std::size_t block) const {
    if (block == 0) {
        const std::string text = read_at(fd_, 0, kLongestLine);
        return std::string(line_at(text, 0));
    }
    const std::string text = read_at(fd_, block * kBlock - 1, kBlock + kLongestLine + 1);
    const std::size_t at = first_line_start(text);
    if (at > kBlock || at >= text.size()) return std::string();
    return std::string(line_at(text, at));
}

bool SmallWords::Holds(const char* word) const {
    char small[sizeof(in_word::src)];
    std::size_t n = 0;
    for (; word[n] && n + 1 < sizeof small; ++n) small[n] = tooemlower(word[n]);
    if (n == 0 || fd_ < 0) return false;
    const std::string_view key(small, n);
    const auto known = answers_.find(std::string(key));
    if (known != answers_.end()) return known->second;
    const bool held = Search(key);
    answers_.emplace(std::string(key), held);
    return held;
}

bool SmallWords::Search(std::string_view key) const {
    // The last block whose key is not after the word: a line holding the
    // word starts in it. A block without a key of its own is taken as after
    // the word.
    std::size_t lo = 0, hi = (size_ + kBlock - 1) / kBlock;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::string first = FirstLine(mid);
        if (!first.empty() && std::string_view(first) <= key)
            lo = mid;
        else
            hi = mid;
    }
    const std::size_t from = lo == 0 ? 0 : lo * kBlock - 1;
    const std::string text = read_at(fd_, from, kBlock + kLongestLine + 1);
    for (std::size_t at = lo == 0 ? 0 : first_line_start(text);
         at < text.size() && from + at < (lo + 1) * kBlock;) {
        const std::string_view line = line_at(text, at);
        if (line == key) return true;
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return false;
}

std::string capital_vocabulary() {
    std::string out = "conditions of the capitals pass (when, unless):\n";
    for (const CapitalConditionDef& d : kCapitalConditions)
        out += "  " + std::string(d.name) + (d.args[0] ? "(list)" : "") + ": " + d.says + "\n";
    out +=
        "places of a capitals match (\"target\" the word; NAME* any number; `word` as typed; ^ the "
        "sentence's start):\n";
    for (const PlaceDef& p : kPlaces) out += "  " + std::string(p.name) + ": " + p.says + "\n";
    out +=
        "action of the capitals pass (do):\n  noun-takes-capital: the word is written with a noun's "
        "capital\n";
    return out;
}

std::string check_capital_rules() {
    for (const correction_rule* r = correction_rules; r->name; ++r) {
        if (std::strcmp(r->pass, "capitals") != 0) continue;
        const std::string name = r->name;
        if (r->action.what != Action::noun_takes_capital || r->action.count != 0)
            return name + ": the capitals pass's action is noun-takes-capital";
        int targets = 0;
        for (const PlaceToken& t : tokens_of(r->model)) {
            if (t.name == "target") {
                ++targets;
                continue;
            }
            const bool literal = t.name.size() > 2 && t.name.front() == '`' && t.name.back() == '`';
            if (!literal && t.name != "^" && !place(t.name)) return name + ": no place " + t.name;
        }
        if (targets != 1) return name + ": the match names its target once";
        for (int part = 0; part < 2; ++part) {
            const correction_condition* c = part ? r->unless : r->when;
            for (int i = 0; i < (part ? r->unless_count : r->when_count); ++i) {
                const CapitalConditionDef* d = capital_condition(c[i].what);
                if (!d) return name + ": " + c[i].text + " is no condition of the capitals pass";
                const bool wants_list = d->args[0] != 0;
                if (c[i].count != (wants_list ? 1 : 0) ||
                    (wants_list && c[i].args[0].kind != CorrectionArg::list))
                    return name + ": " + c[i].text + (wants_list ? " takes a list" : " takes no argument");
            }
        }
    }
    return std::string();
}

}  // namespace gorvan
