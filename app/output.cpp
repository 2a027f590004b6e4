// The output: the output text of a sentence, built from its word queue once
// the translator has run over it, its re-wrapping to the line widths of the
// source lines, and every write of text for the user (the output file or
// standard output, with the echo on standard error under -SO), recoded for
// the output code mode.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/codemode.h"
#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/dict.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "kernel/translit.h"
#include "kernel/word.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// The parser's mark on a delimiter it read as a clause break, written into
// the spacing field.
constexpr std::uint8_t kClauseBreakMark = '=';

// The number of capitals of a text (code page 850; "\xE1" is none).
int capitals(const char* text) {
    int n = 0;
    for (; text && *text; ++text) {
        if (isoemcapital(*text)) ++n;
    }
    return n;
}

// A text written in capitals: after its first letter (which the word
// forms may have lowered) a capital and no small letter ("USA", "OK",
// "IM MOMENT"); "McDonald", "T-Shirt" and "Im Moment" are not, and their
// translations take the capital of the first letter only.
bool in_capitals(const char* text) {
    if (!text || !*text) return false;
    for (const char* p = text + 1; *p; ++p) {
        if (isoemsmall(*p)) return false;
    }
    return capitals(text + 1) > 0;
}

// Whether a text holds a letter at all.
bool has_letter(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (isoemcapital(*p) || isoemsmall(*p)) return true;
    }
    return false;
}

// A combination ("am Ende", "zur Zeit") whose translation is its own words
// takes the letter case they were typed with: the entries are stored in
// small letters, and the capitals of a single word cover only its first.
// Written out in its own language, a single word does the same after its
// first letter ("CeBIT", "LaTeX", "PCs"); its first letter, which the
// finder may have changed, follows the capitals count. A word typed with a
// small first letter and a capital after it ("kB", "mDNS") is written so
// in no other way: it keeps its first letter too, whatever the entry's.
bool typed_first_capital(const in_word* w);

// A word typed with a small first letter and a capital after it ("kB",
// "mDNS"): no rule of capitals writes it otherwise, though the noun forms
// raise its first letter.
bool small_then_capital(const in_word* w) {
    return !w->prefix[0] && !std::strchr(w->src, ' ') && capitals(w->src + 1) > 0 && !typed_first_capital(w);
}

void take_typed_case(const in_word* w, char* cur, bool own_language) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    const bool combination = std::memchr(w->src, ' ', n) != nullptr;
    if ((!combination && !own_language) || n == 0 || std::strlen(cur) != n) return;
    for (std::size_t i = 0; i < n; ++i)
        if (tooemlower(cur[i]) != tooemlower(w->src[i])) return;
    const std::size_t from = combination ? 0 : 1;
    std::memcpy(cur + from, w->src + from, n - from);
    if (small_then_capital(w)) cur[0] = tooemlower(cur[0]);
}

// The capitals typed in a word itself. The finder splits a hyphenated or
// slashed word into parts that each count the capitals from their own
// start to the end of the whole word ("A-Klasse": 2 and 1); the count of
// the part after them is not theirs.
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

// Whether the first letter of a word's source was typed as a capital.
bool typed_first_capital(const in_word* w) {
    return own_capitals(w) > capitals(w->prefix) + capitals(w->src[0] ? w->src + 1 : w->src);
}

// A word joined by a hyphen or a slash to the word before or after it
// ("Bild-der-Frau"): it carries the capitals count of the whole.
bool hyphen_joined(const in_word* prev, const in_word* w) {
    auto joiner = [](const in_word* d) {
        return d && d->kind == word_kind::kDelimiter && (d->src[0] == '-' || d->src[0] == '/');
    };
    const in_word* next = w->q.next ? as_word(w->q.next) : nullptr;
    return (joiner(prev) && w->spacing != out_spacing::kTight) ||
           (joiner(next) && next->spacing == out_spacing::kTight);
}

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
    if (w->cls == wc::kPreposition) {
        for (const char* c : {"am", "im", "zum", "zur", "vom", "beim", "ins", "ans", "aufs"})
            if (!std::strcmp(src, c)) return true;
        return false;
    }
    for (const char* a : {"der", "die", "das", "den", "dem", "des"})
        if (!std::strcmp(src, a)) return true;
    static const char* const kStems[] = {"ein",   "kein", "mein",  "dein",  "sein",   "ihr",   "unser",
                                         "euer",  "eur",  "dies",  "jed",   "jen",    "manch", "welch",
                                         "solch", "viel", "wenig", "einig", "mehrer", "all"};
    for (const char* stem : kStems) {
        const std::size_t k = std::strlen(stem);
        if (std::strncmp(src, stem, k) != 0) continue;
        const char* ending = src + k;
        // "dies", "jed", "jen", "eur", "manch", "welch", "solch", "einig",
        // "mehrer", "all" take an ending; "euer" none; "viel" and "wenig"
        // without one are adverbs as often ("viel n\x84her").
        bool bare_ok = true;
        for (const char* b : {"dies", "jed", "jen", "eur", "manch", "welch", "solch", "einig", "mehrer",
                              "all", "viel", "wenig"})
            bare_ok = bare_ok && std::strcmp(stem, b) != 0;
        if (!*ending ? bare_ok
            : !std::strcmp(stem, "euer")
                ? false
                : (!std::strcmp(ending, "e") || !std::strcmp(ending, "en") || !std::strcmp(ending, "em") ||
                   !std::strcmp(ending, "er") || !std::strcmp(ending, "es")))
            return true;
    }
    return false;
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
bool graded_adjective_ending(const char* src) {
    const std::size_t n = std::strlen(src);
    const bool superlative =
        (n > 4 && ascii_iequal(src + n - 3, 3, "ste", 3) && tooemlower(src[n - 4]) != 'i') ||
        (n > 5 && ascii_iequal(src + n - 4, 4, "sten", 4) && tooemlower(src[n - 5]) != 'i');
    if (superlative) return true;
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
bool plural_after_singular(const char* det, const char* src) {
    const std::size_t n = std::strlen(src), d = std::strlen(det);
    const bool plural_form =
        n > 2 && (ascii_iequal(src + n - 2, 2, "rn", 2) || ascii_iequal(src + n - 2, 2, "ln", 2));
    return plural_form && !(d > 2 && ascii_iequal(det + d - 2, 2, "en", 2));
}

// Whether a typed article can stand before the noun by the noun's gender
// and number: "das" before a masculine noun ("das rat ich") is a pronoun.
// The genders of the forms: bit 1 masculine, 2 feminine, 4 neuter, 8 plural.
bool article_fits(const char* det, const in_word* noun) {
    char d[sizeof noun->src];
    std::size_t n = 0;
    for (; n + 1 < sizeof d && det[n]; ++n) d[n] = tooemlower(det[n]);
    d[n] = 0;
    static constexpr struct {
        const char* ending;
        unsigned genders;
    } kEndings[] = {{"der", 1 | 2 | 8}, {"die", 2 | 8}, {"das", 4},    {"den", 1 | 8},    {"dem", 1 | 4},
                    {"des", 1 | 4},     {"zur", 2},     {"ins", 4},    {"ans", 4},        {"aufs", 4},
                    {"m", 1 | 4},       {"e", 2 | 8},   {"en", 1 | 8}, {"er", 1 | 2 | 8}, {"es", 1 | 4}};
    // A bare "ein", "mein", "unser", "euer", "ihr": masculine or neuter.
    unsigned genders = 1 | 4;
    if (std::strcmp(d, "unser") != 0 && std::strcmp(d, "euer") != 0) {
        for (const auto& e : kEndings) {
            const std::size_t k = std::strlen(e.ending);
            if (n >= k && std::strcmp(d + n - k, e.ending) == 0) {
                genders = e.genders;
                break;
            }
        }
    }
    const std::uint32_t w1 = noun->ga.w[1];
    unsigned noun_genders = (w1 & 0x1u ? 1u : 0u) | (w1 & 0x2u ? 2u : 0u) | (w1 & 0x4u ? 4u : 0u);
    if (!noun_genders) noun_genders = 1 | 2 | 4;
    if (noun->number != 0) noun_genders |= 8;
    // A masculine or neuter noun whose plural is its singular ("die
    // fehler", "die fenster") may be the plural the finder did not guess.
    if (w1 & 0x5u) {
        const std::size_t len = std::strlen(noun->src);
        for (const char* e : {"er", "el", "en", "chen", "lein"}) {
            const std::size_t k = std::strlen(e);
            if (len > k && ascii_iequal(noun->src + len - k, k, e, k)) noun_genders |= 8;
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

inline bool is_frame(const in_word* w) {
    return w && w->kind == word_kind::kDelimiter && w->cls == wc::kFrame;
}

// The text of an alternative as it is shown: one that begins with "W" has
// its capitals blanked and, from a "#" or "{" on, only the text up to the
// matching "#" or "}"; one leading blank goes.
std::string alternative_text(const char* text) {
    if (!text) return std::string();
    if (text[0] != entry_mark::kMembersWithFirst) return text;
    std::string shown;
    for (const char* p = text + 1; *p; ++p) {
        if (*p == '#' || *p == '{') {
            const char close = *p == '#' ? '#' : '}';
            const char* end = std::strchr(p + 1, close);
            shown += ' ';
            shown.append(p + 1, end ? static_cast<std::size_t>(end - (p + 1)) : std::strlen(p + 1));
            break;
        }
        shown += (*p >= 'A' && *p <= 'Z') ? ' ' : *p;
    }
    if (!shown.empty() && shown[0] == ' ') shown.erase(0, 1);
    return shown;
}

void report_write_error(int err, const char* name) {
    con_printf(stderr, "Error %d writing file %s", err, con_text_from_locale(name).c_str());
    if (err != 0) con_printf(stderr, ": %s", std::strerror(err));
    con_fputs("\n", stderr);
}

// Internal text to the output: transliterated first under -X, then recoded
// for the output code mode.
std::string to_output(const char* text, bool transliterate) {
    std::string out;
    if (transliterate) {
        out.assign(std::strlen(text) * kStrlatxCharMax + 1, '\0');
        strlatx(text, out.data(), out.size());
        out.resize(std::strlen(out.c_str()));
    } else {
        out = text;
    }
    return out;
}

// Whether the word after `w` stands after a determiner and nothing but
// adjectives (`determined`: `w` does); `det_text` becomes the determiner
// as typed where `w` is one.
bool next_determined(const in_word* w, bool determined, const char*& det_text) {
    if (w->kind != word_kind::kWord) return false;
    if (!typed_article(w)) return determined && (adjective_class(w->cls) || adjective_read_as_verb(w));
    det_text = w->src;
    return true;
}

// A delimiter, with the blank its spacing asks for; a delimiter that
// joins the word after it sets that word's spacing.
void write_delimiter(const QUE* r, const in_word* w, const in_word* prev, std::string& text) {
    const char c = w->src[0];
    // The parser marks a comma or dash it read as a clause break in
    // the spacing field; a dash typed after a blank keeps the blank
    // ("ja - aber"), as its column tells.
    const bool marked_after_blank = w->spacing == kClauseBreakMark && c == '-' && prev &&
                                    prev->kind == word_kind::kWord && prev->column < w->column &&
                                    prev->column + prev->src_len < w->column;
    if (w->spacing == out_spacing::kBlank || marked_after_blank) {
        text += ' ';
        text += c;
    } else if (w->spacing != out_spacing::kFrame && w->spacing != out_spacing::kHidden &&
               w->spacing != out_spacing::kHidden2 && c) {
        // The finder splits a word at "--" into one delimiter of both
        // ("rwx--rwx"): it is written whole.
        if (w->link == link_mark::kDoubleHyphen)
            text += w->src;
        else
            text += c;
    }
    // A delimiter written right before its word joins it; a comma
    // that is a member of a combination ("ginge, um") does not.
    if (w->link && w->link != link_mark::kMember && w->link != link_mark::kPart && r->next &&
        as_word(r->next)->kind == word_kind::kWord)
        as_word(r->next)->spacing = out_spacing::kJoined;
    // An opening bracket typed against its word (the word's column
    // is its token's) stays so, whatever link a pass gave it.
    if ((c == '(' || c == '[') && r->next && as_word(r->next)->kind == word_kind::kWord &&
        as_word(r->next)->column == w->column && as_word(r->next)->spacing == out_spacing::kTight)
        as_word(r->next)->spacing = out_spacing::kJoined;
}

// Whether a word written out in its own language takes a capital as typed:
// typed with one, or a noun that stands as one (after its determiner and
// adjectives, `det_text` that determiner as typed, or where a noun stands
// with none). `word_before`: a word of the sentence came before.
bool takes_typed_capital(const in_word* w, const in_word* prev, const in_word* next, bool determined,
                         const char* det_text, bool word_before) {
    // A noun entry typed small right before a noun typed with a
    // capital is a noun of its own ("der bauer H\x81hneraugen",
    // "das wort Gottesdienst") when it has no adjective's ending
    // and is no plural, nor an entry made of an adjective ("die
    // finale Komponente"), nor "bisschen" ("ein bisschen Zeit").
    // Before an adjective it is one too ("mit der kunst begabt",
    // "die natur besser") unless it has an adjective's ending
    // itself ("den almen alten Mann"). Before "nichts" or
    // "etwas" too ("mit seinem gl\x81ck nichts anfangen").
    const bool noun_only = w->tran_cls == wc::kNoun && only_noun_readings(w);
    // A masculine or neuter noun in "-er" of one gender, read in
    // the singular ("der bauer", "dem leser"), is no adjective;
    // a decade in "-iger" is ("der siebziger Jahre").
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
    // A dash with blanks on both sides opens an aside ("gegen den
    // egoismus - zumal ..."); one against the word after it is an
    // option ("die option -f").
    const in_word* after_dash = next && next->q.next ? as_word(next->q.next) : nullptr;
    const bool aside_dash =
        next && next->kind == word_kind::kDelimiter && next->src[0] == '-' && !next->src[1] &&
        next->column > w->column + static_cast<int>(strnlen(w->src, sizeof w->src)) && after_dash &&
        after_dash->kind == word_kind::kWord && after_dash->column > next->column + 1;
    const bool after_hyphen =
        (next && next->kind == word_kind::kDelimiter && next->src[0] == '-' && !aside_dash) ||
        hyphen_joined(prev, w);
    // A word still undecided between noun and verb that the
    // parser settled as the noun after its article counts as one.
    const bool noun_reading = noun_only || w->tran_cls == wc::kNounOrVerb;
    // A word ending like an ordinal or an adjective ("-te",
    // "-re", "-ten") is a noun all the same where its only
    // reading is a noun (or a noun and a verb: "die haare
    // gerauft") that is no adjective made noun, nor
    // graded, nor a plural after a singular determiner, and no
    // word typed with a capital follows ("die jahre machen",
    // "den kartoffeln", but "zum zehnten Mal").
    const bool noun_with_adjective_ending =
        noun_reading && !graded_adjective_ending(w->src) && !adjective_made_noun(w) &&
        !plural_after_singular(det_text, w->src) &&
        !(next && next->kind == word_kind::kWord && typed_first_capital(next));
    const bool determined_noun = determined && w->cls == wc::kNoun && noun_reading && !before_noun &&
                                 !is_part(w) && !w->prefix[0] && strnlen(w->src, sizeof w->src) > 2 &&
                                 (!adjective_like_ending(w->src) || noun_with_adjective_ending) &&
                                 article_fits(det_text, w) && !after_hyphen && !ascii_iequal(w->src, "paar");
    // A word whose readings are all nouns takes its capital,
    // as the noun forms give every noun one, where it stands as
    // a noun with no article before it: first in its sentence
    // ("Hunde bellen.") and typed as a plural form after a
    // number word ("zwei Hunde"; not "mit f\x81nfzig n\x84her").
    // Not a part of a split word nor one joined by a hyphen
    // (their letters are the compound's). Elsewhere the
    // dictionaries' noun readings of function words, verb forms
    // and names ("ein paar", "ich krieg", "mit less") would
    // raise what is no noun.
    const bool noun_place =
        !word_before || (gram_has(w->ga, gl::kPlural) && prev && prev->kind == word_kind::kWord &&
                         (prev->cls == wc::kNumeral || prev->cls0 == wc::kNumeral) && prev->number == 1);
    const bool noun_by_every_reading =
        w->cls == wc::kNoun && noun_only && noun_place && !is_part(w) && !w->prefix[0] && !after_hyphen;
    return typed_first_capital(w) || determined_noun || noun_by_every_reading;
}

// What the capitals of a sentence's words carry from one word to the next.
struct CapitalsSoFar {
    int first_caps = 0;       // the capitals of the sentence's first word, counted
    bool first_done = false;  // the first word is written
    bool kept_caps = false;   // the previous word was written in capitals
};

// The capitals of a translated word's text `cur`: as typed (`src_cap`, the
// first letter), the whole word where it was typed in capitals, the first
// word of the sentence as its count says. `upper` raises a letter of the
// output.
template <class Upper>
void write_capitals(in_word* w, const in_word* prev, char* cur, bool src_cap, bool has_tran,
                    bool source_letters_translate, CapitalsSoFar& so_far, Upper upper) {
    auto upper_first = [&](char* text) {
        if (text && *text) *text = upper(*text);
    };
    auto upper_rest = [&](char* text) {
        for (char* p = text; p && *p; ++p) *p = upper(*p);
    };
    bool src_shouts = in_capitals(w->src);
    // A word typed with a small first letter and a capital
    // after it ("kB", "mDNS") neither starts with a capital nor
    // is written in capitals, whatever letter the noun forms
    // gave its source.
    if (source_letters_translate && small_then_capital(w)) {
        src_cap = false;
        src_shouts = false;
    }
    if ((w->link == link_mark::kTranslit || w->link == link_mark::kPercent) &&
        !(src_cap && has_tran && !isoemupper(cur[0]))) {
        src_cap = false;
        src_shouts = false;
    }
    // A part carries on the capitals of the part before it only
    // when it stands for no typed word of its own: a member
    // that does takes them from its own source ("F\x84ngt er
    // an?", "h\x94rst du zu?", not "Er An", "Du Zu").
    if (is_part(w) && is_part(prev) && !has_letter(w->src)) {
        const char* prev_tran = prev->cur ? prev->cur : prev->tran;
        if (isoemupper(prev_tran[0]) || src_cap) upper_first(cur);
        if (so_far.kept_caps) upper_rest(cur);
    } else if (!so_far.first_done && so_far.first_caps > 0) {
        so_far.first_done = true;
        // The first word's count stands in for a source that
        // holds no letters of its own (a word the passes put
        // there).
        const bool first_shouts = !has_letter(w->src) && so_far.first_caps >= 2;
        if (w->prefix_tran[0]) {
            upper_first(w->prefix_tran);
            if (in_capitals(w->prefix) || (!has_letter(w->prefix) && first_shouts))
                upper_rest(w->prefix_tran);
        }
        const bool shouts = src_shouts || first_shouts;
        if (!shouts) {
            // After a prefix that opens the sentence the word
            // keeps its letter as typed ("Zuviel").
            char* p = cur;
            if (*p == ',') ++p;
            if (*p == ' ') ++p;
            if (!source_letters_translate || !w->prefix_tran[0] || src_cap) upper_first(p);
        } else {
            upper_rest(cur);
        }
        so_far.kept_caps = shouts;
    } else {
        so_far.first_done = true;
        if (w->prefix_tran[0]) {
            if (isoemupper(w->prefix[0])) upper_first(w->prefix_tran);
            if (in_capitals(w->prefix)) upper_rest(w->prefix_tran);
        }
        if (src_cap) upper_first(cur);
        // A word the finder raised to look it up and the
        // generator wrote back as typed ("zugegen").
        else if (source_letters_translate && !w->prefix_tran[0] && !is_part(w) && isoemcapital(cur[0]) &&
                 !typed_first_capital(w) && isoemcapital(w->src[0]))
            cur[0] = tooemlower(cur[0]);
        if (src_shouts) upper_rest(cur);
        so_far.kept_caps = src_shouts;
    }
}

// An untranslated word, written as it was typed (`kept`: a number or a
// word kept untranslated, which no stage raised to look it up).
void write_as_typed(const in_word* w, bool kept, bool source_letters_translate, std::string& text) {
    if (w->spacing == out_spacing::kTight) text += ' ';
    if (w->cls == wc::kKept && std::strchr(w->prefix_tran, '-'))
        text += w->prefix_tran;
    else
        text += w->prefix;
    // The finder raises the first letter of a word it looks up
    // after a prefix it split off; in its own language the word
    // is written as it was typed.
    // A word typed in capitals ("UMGEBUNG") was not raised.
    // So is a word typed with a small first letter (and perhaps
    // capitals after it) that a stage raised to read it as a
    // name or a noun ("mDNS", "seconds").
    const bool raised = source_letters_translate && !kept && isoemcapital(w->src[0]) &&
                        ((w->prefix[0] && !typed_first_capital(w) && !in_capitals(w->src)) ||
                         (!w->prefix[0] && own_capitals(w) < capitals(w->src)));
    // A word whose reading as a verb lowered its first letter
    // ("Siehe" of a sentence the passes left untranslated) is
    // written with the capital it was typed with.
    const bool lowered = !w->prefix[0] && isoemsmall(w->src[0]) && own_capitals(w) > capitals(w->src);
    if (raised) text += tooemlower(w->src[0]);
    if (lowered) text += tooemupper(w->src[0]);
    text += raised || lowered ? w->src + 1 : w->src;
}

// The other translations of a translated word, in brackets after it
// (`open`, `close`): only those that differ from the word as written and
// from each other. Returns whether any is shown.
template <class Upper>
bool write_alternatives(const in_word* w, const char* cur, const std::string& written, const char* open,
                        const char* close, std::string& text, Upper upper) {
    std::vector<std::string> shown_alts;
    for (in_word* a = w->next_alt; a; a = a->next_alt) {
        std::string shown = alternative_text(a->cur ? a->cur : a->tran);
        if (!shown.empty() && isoemupper(cur[0])) {
            shown[0] = upper(shown[0]);
            if (cur[1] && isoemupper(cur[1])) {
                for (char& c : shown) c = upper(c);
            }
        }
        std::string alt = w->prefix_tran;
        alt += shown;
        if (alt == written || std::find(shown_alts.begin(), shown_alts.end(), alt) != shown_alts.end())
            continue;
        shown_alts.push_back(std::move(alt));
    }
    if (shown_alts.empty()) return false;
    text += open;
    for (std::size_t i = 0; i < shown_alts.size(); ++i) {
        if (i > 0) text += ';';
        text += shown_alts[i];
    }
    text += close;
    return true;
}

}  // namespace

short CEngine::BuildOutput(QUE_PAIR* queue, std::string& out, short flag) {
    sentence_flagged = 0;
    if (!queue) return 0;
    const char* language = settings.LanguagePair;
    const bool source_letters_translate = translates_into_source_language(dics, language);
    auto upper = [this](char c) { return ToDstUpper(c); };

    const bool alternatives = (flag == 0 || settings.AltAlways) &&
                              (settings.AltOnMeanings || settings.ShowAlternatives || settings.SkipSyntax);
    const in_word* frame = queue->first ? as_word(queue->first) : nullptr;
    CapitalsSoFar capitals_so_far;
    capitals_so_far.first_caps = is_frame(frame) ? frame->q.did : 0;
    bool word_before = false;  // a word of the sentence came before (a number too)

    // Written straight onto the output text, whose room serves every
    // sentence.
    std::string& text = out;
    in_word* prev = nullptr;
    bool determined = false;          // the word before is a determiner or its adjective
    const char* det_text = "";        // that determiner as typed
    in_word* last_unknown = nullptr;  // the last word counted as unknown
    std::string written;              // the word with alternatives, as written
    for (QUE* r = queue->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->lead_marks[0]) {
            text += w->lead_marks;
            w->lead_marks[0] = '\0';
        }

        if (w->kind == word_kind::kDelimiter) {
            write_delimiter(r, w, prev, text);
        } else {
            char* cur = w->cur ? w->cur : w->tran;
            const bool has_tran = cur[0] != '\0';
            written.clear();

            // A word kept as typed that a parser rule gave another class
            // ("(s)" as a masked bracket's content) has no translation: it is
            // written as typed, not lost.
            const bool kept_without_text = !has_tran && (w->cls0 == wc::kKept || w->tran_cls == wc::kKept);
            const bool translated = w->state >= word_state::kFound && !kept_without_text &&
                                    (source_letters_translate || !vq_codr_is_spec_char(cur[0], language));
            if (translated && has_tran) take_typed_case(w, cur, source_letters_translate);

            // Capitals as the source had them.
            if (w->cls != wc::kUnknown && (has_tran || w->prefix[0] || w->prefix_tran[0])) {
                // A whole translation is upper-cased only for a source
                // written in capitals: the count of capitals alone would
                // upper-case "T-Shirt", "Fu\xE1" and a combination such as
                // "von Zeit zu Zeit".
                // The word forms lower the first letter of some sources (a
                // verb or adjective reading); the count of capitals typed
                // still tells ("Heben Sie", "Ricco Gro\xE1") where the text
                // is written out in its own language (another language need
                // not write a capital there: "das Gute", "the good"); a part
                // of a word carries the count of the whole word.
                bool src_cap = isoemupper(w->src[0]) != 0 ||
                               (source_letters_translate && !is_part(w) && !hyphen_joined(prev, w) &&
                                w->q.did > capitals(w->prefix) + capitals(w->src));
                // Written out in its own language, a word typed without a
                // capital at its first letter keeps its small letter: the
                // noun forms raise the first letter of every noun, and the
                // finder that of a word after a prefix or a hyphen it split
                // off, but a small word read as one is none as typed ("ein
                // paar", "500 g", "Anton", "4-j\x84hrige"). A member of a
                // combination that stands for a typed word counts its own
                // capitals ("mit verstellter Stimme an").
                // A noun after its article (and adjectives) is a noun as
                // typed too: it takes its capital ("ein haus", "die neue
                // wohnung"). Not so a word with another reading beside the
                // noun ("der zweite"), a part of a split word, a word before
                // a hyphen, "paar" (the quantity), a word whose article
                // cannot stand before its gender ("das rat ich"), nor one
                // before a word that may be the noun or go on the phrase: a
                // noun ("ein bisschen Zeit"), a number, an adjective, a
                // personal pronoun ("das schaff ich"), an unknown word or a
                // name ("die w\x94chentlichen Debian-Nachrichten", "eine vita
                // propria").
                const in_word* next = r->next ? as_word(r->next) : nullptr;
                const bool typed_first_cap =
                    takes_typed_capital(w, prev, next, determined, det_text, word_before);
                const bool own_word = !is_part(w) || has_letter(w->src);
                if (source_letters_translate && !typed_first_cap && own_word && !std::strchr(w->src, ' '))
                    src_cap = false;
                else if (source_letters_translate && typed_first_cap && own_word &&
                         (hyphen_joined(prev, w) || is_part(w)))
                    src_cap = true;
                write_capitals(w, prev, cur, src_cap, has_tran, source_letters_translate, capitals_so_far,
                               upper);
            } else if (!translated && has_letter(w->src)) {
                // A word written out as typed ("Linux") opens the sentence
                // itself: the word after it keeps its small letter.
                capitals_so_far.first_done = true;
            }
            if (!translated) {
                // A word that the finder split at a hyphen or a slash was
                // counted as one word: it counts as one unknown word.
                const bool split_part =
                    prev && prev->kind == word_kind::kDelimiter &&
                    (prev->link == link_mark::kSlash || prev->link == link_mark::kDoubleHyphen) &&
                    last_unknown && last_unknown->q.next == &prev->q;
                // Numbers and words kept untranslated are no unknown words,
                // also when the parser has given them another class since
                // (the class a parser rule replaced stays in the translation
                // class).
                auto kept_class = [](std::uint8_t c) { return c == wc::kNumber || c == wc::kKept; };
                const bool kept = kept_class(w->cls) || kept_class(w->cls0) || kept_class(w->tran_cls);
                if (!kept && w->src[0] != '_') {
                    if (!split_part) ++settings.UnknownCount;
                    sentence_flagged = 1;
                    last_unknown = w;
                }
                write_as_typed(w, kept, source_letters_translate, text);
            } else if (has_tran) {
                if (w->spacing == out_spacing::kTight && cur[0] != ',' && cur[0] != ':') text += ' ';
                const std::size_t word_at = text.size();
                text += w->prefix_tran;
                const char* t = cur;
                if (t[0] == ',' && prev && prev->kind == word_kind::kDelimiter &&
                    (is_frame(prev) || prev->src[0] == '(' || prev->src[0] == ',')) {
                    ++t;
                    if (prev->src[0] != ',' && *t == ' ') ++t;
                }
                text += t;
                if (alternatives && w->next_alt) written.assign(text, word_at, std::string::npos);
            }

            if (translated && alternatives && w->next_alt &&
                write_alternatives(w, cur, written, settings.AltOpen, settings.AltClose, text, upper))
                sentence_flagged = 1;
        }
        if (w->trail_marks[0]) {
            text += w->trail_marks;
            w->trail_marks[0] = '\0';
        }
        if (w->kind == word_kind::kWord) word_before = true;
        determined = next_determined(w, determined, det_text);
        prev = w;
    }
    return 0;
}

short CEngine::RewrapOutput(const std::string& whole, const char* tail, short n) {
    rewrapped.clear();
    if (!lines || n < 1) return 0;
    const int width = settings.LineWidth > 0 ? settings.LineWidth : 72;
    n = static_cast<short>(std::min<int>(n, open_max_lines));
    const char* p = whole.c_str();
    int col = 0;

    // Copies text onto the line while the column stays below the bound,
    // completes the word in hand within the width, and breaks the line at
    // the last blank. A line takes at least one word, and a word is never
    // cut: one longer than the line stands on it whole.
    auto fill = [&](std::string& line, int bound) {
        const std::size_t start = line.size();
        while (*p && col < bound) {
            line += *p++;
            ++col;
        }
        if (*p && col < width) {
            while (*p && *p != ' ' && col < width) {
                line += *p++;
                ++col;
            }
        }
        if (*p && *p != ' ') {
            const std::size_t blank = line.rfind(' ');
            if (blank != std::string::npos && blank >= start) {
                const std::size_t back = line.size() - blank;
                p -= back;
                col -= static_cast<int>(back);
                line.resize(blank);
            } else {
                while (*p && *p != ' ') {
                    line += *p++;
                    ++col;
                }
            }
        }
        if (line.size() == start) {
            while (*p && *p != ' ') {
                line += *p++;
                ++col;
            }
        }
    };

    // The source lines first, each keeping its prefix and bullet.
    int i = 0;
    for (; i < n && (i == 0 || *p); ++i) {
        if (*p == ' ') ++p;
        const text_line& rec = lines[i];
        const std::size_t start = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<int>(rec.text_start, 0)), std::strlen(rec.text));
        std::string line(rec.text, start);
        col = (i == 0 && cut_rest) ? rewrap_column + 1 + static_cast<int>(start) : static_cast<int>(start);
        int bound = width;
        if (n >= 2) bound = std::min<int>(bound, lines[i == n - 1 && i > 0 ? i - 1 : i].length);
        fill(line, bound);
        rewrapped.push_back(line + "\n");
    }

    // Further lines carry the last source line's indentation.
    if (*p) {
        const text_line& last = lines[n - 1];
        std::string lead;
        if (cut_rest) {
            lead = prefix_copy;
        } else {
            lead.assign(last.text,
                        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(last.prefix_length, 0)),
                                              std::strlen(last.text)));
            if (last.text_start > last.prefix_length) {
                lead.append(static_cast<std::size_t>(last.text_start - last.prefix_length), ' ');
            }
        }
        const int bound = n >= 2 ? std::min<int>(width, lines[n - 2].length) : width;
        while (*p) {
            if (*p == ' ') ++p;
            if (!*p) break;
            std::string line = lead;
            col = static_cast<int>(lead.size());
            fill(line, bound);
            rewrapped.push_back(line + "\n");
        }
    }

    // The sentence's terminator takes the place of the last line end.
    if (tail && std::strcmp(tail, "\n") != 0) {
        std::string& line = rewrapped.back();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        line += tail;
    }
    rewrap_column = static_cast<std::int16_t>(col);
    return static_cast<short>(rewrapped.size());
}

short CEngine::OpenOutputFile(const char* name) {
    // Written afresh, the old file gives way only when the run is done.
    output_fresh = settings.OutputOpenMode == 'N';
    out_file = output_fresh ? fresh_output.Open(name) : pf_fopen(name, "a");
    if (!out_file) {
        report_open_error(errno, name);
        return -1;
    }
    return 0;
}

void CEngine::CloseOutputFile(const char* out_name) {
    if (!out_file) return;
    errno = 0;
    // A run that could not write or read all leaves a file written afresh
    // as it was before.
    const int closed = output_fresh ? fresh_output.Close(!write_failed && !read_failed) : pf_fclose(out_file);
    output_fresh = false;
    if (closed != 0 && !write_failed) {
        report_write_error(errno, out_name ? out_name : settings.OutputName);
        write_failed = 1;
    }
    out_file = nullptr;
}

void CEngine::WriteOut(const char* text) {
    if (!text || !*text || write_failed) return;
    if (settings.EchoToStderr && !stdout_tty) con_fputs(text, stderr);
    if (output_to_file) {
        WriteOutFile(text);
        return;
    }
    errno = 0;
    if (con_fputs(text, stdout) != 0) {
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
    }
}

void CEngine::WriteOutFile(const char* text) {
    if (!text || !*text || !out_file || write_failed) return;
    // A file that is not UTF-8 gets the byte of its own code page for a
    // character the internal one lacks, or "?".
    std::string in_page;
    if (con_converting() && settings.OutputCode != kCodeOem) {
        in_page = text;
        con_foreign_to_page(in_page.data(), con_codepage(kConOut));
        text = in_page.c_str();
    }
    errno = 0;
    if (con_fputs(text, out_file) != 0) {
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
        return;
    }
    ++settings.LinesWritten;
}

void CEngine::WriteOutUtf8(const std::string& text) {
    if (text.empty() || write_failed) return;
    if (settings.EchoToStderr && !stdout_tty) con_write_utf8(stderr, text);
    std::FILE* f = output_to_file ? out_file : stdout;
    errno = 0;
    if (!f || con_write_utf8(f, text) != text.size()) {
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
        return;
    }
    if (output_to_file) ++settings.LinesWritten;
}

// Internal text of the source language (code page 850 or 866), recoded for
// the output code mode; the console shows it in the page it now has.
void CEngine::PutText(const char* text) {
    if (!text) return;
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    OemToOutput(out.c_str(), out.data());
    const ConsolePage page(OutputCodePage(TextKind::Source));
    WriteOut(out.c_str());
}

// Banner and statistics texts, held in the internal code page of the
// message language. The prompt and the header line are Latin text in
// either language: they are recoded as such.
void CEngine::PutConvertedText(const char* text) {
    if (!text) return;
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    const std::int16_t language = settings.MessageLanguage;
    if (language == 1 &&
        vq_codr_is_buf_ru_language(out.c_str(), static_cast<short>(std::min<std::size_t>(out.size(), 0x7FFF)),
                                   settings.LanguagePair) <= 0) {
        settings.MessageLanguage = 0;
    }
    MessageToOutput(out.c_str(), out.data());
    {
        const ConsolePage page(OutputCodePage(TextKind::Message));
        WriteOut(out.c_str());
    }
    settings.MessageLanguage = language;
}

short CEngine::PutSentence(short /*unused*/, short with_terminator, const char* tail, short n) {
    PutSourceWords(with_terminator, n);
    if (settings.KeepLayout) n = RewrapOutput(output_text, tail, n);
    PutMeanings(tail, n);
    return 2;
}

void CEngine::PutSourceWords(short with_terminator, short n) {
    if (!settings.EchoSource) return;
    std::string echo = "\n";
    for (int i = 0; i < n; ++i) echo += lines[i].text;
    if (with_terminator && std::strcmp(terminator, "\n") != 0) echo += terminator;
    echo += "\n";
    OemToOutput(echo.c_str(), echo.data());
    const ConsolePage page(OutputCodePage(TextKind::Source));
    WriteOut(echo.c_str());
}

// The translation: target-language text.
void CEngine::WriteTarget(const char* text) {
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    OemToTargetOutput(out.c_str(), out.data());
    const ConsolePage page(OutputCodePage(TextKind::Target));
    WriteOut(out.c_str());
}

// The same for a text the caller has no more use for: recoded where it
// stands unless it is transliterated.
void CEngine::WriteTarget(std::string& text) {
    if (settings.TransliterateOutput) {
        WriteTarget(text.c_str());
        return;
    }
    OemToTargetOutput(text.c_str(), text.data());
    const ConsolePage page(OutputCodePage(TextKind::Target));
    WriteOut(text.c_str());
}

void CEngine::PutMeanings(const char* tail, short n) {
    if (settings.KeepLayout && n) {
        output_text.clear();
        for (int i = 0; i < n && i < static_cast<int>(rewrapped.size()); ++i)
            WriteTarget(rewrapped[i].c_str());
        return;
    }
    const text_line& first = lines[0];
    const std::size_t prefix = std::min<std::size_t>(
        static_cast<std::size_t>(first.text_start > 0 ? first.text_start : 0), std::strlen(first.text));
    // Its room is kept from sentence to sentence.
    std::string& out = target_text;
    out.assign(first.text, prefix);
    const char* text = output_text.c_str();
    if (*text == ' ') ++text;
    out += text;
    out += tail ? tail : "";
    WriteTarget(out);
}

}  // namespace gorvan
