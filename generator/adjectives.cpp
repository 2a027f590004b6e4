// Adjective forms and the forms of the context classes of adjectives and
// determiners: endings by the word's parser flags and the number and gender
// of the record after it.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "generator/capitals.h"
#include "generator/form_text.h"
#include "kernel/chars.h"
#include "kernel/german.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

// The letters after which an ending is appended whole ("ß" is 0xE1).
constexpr char kFinalLetters[] = "n\xE1ghdtpzbfkumirlsv";

bool in_final_set(unsigned char c) { return c && std::strchr(kFinalLetters, c); }

// The classes, in the order of the rule table, whose source letter is
// lowered always, or only with the translation class given.
bool lowers_source(const in_word* w) {
    switch (w->cls) {
        case wc::kContextA3:
            return w->tran_cls == wc::kContextA3;
        case wc::kContextE0:
            return w->tran_cls == wc::kContextE0;
        case wc::kContextE8:
        case wc::kContextFC:
            return w->tran_cls == wc::kNegation;
        default:
            return true;
    }
}

// Asked for every word the generator forms: the classes of the table are
// read once.
bool has_rules(std::uint8_t cls) {
    static const std::array<bool, 256> classes = [] {
        std::array<bool, 256> c{};
        for (const adjective_rule* r = adjective_rules; r->next; ++r) c[r->cls] = true;
        return c;
    }();
    return classes[cls];
}

// "+7+1-2": every flag after "+" set and every flag after "-" not set.
bool flags_hold(const in_word* w, const char* flags) {
    if (!flags) return true;
    for (const char* p = flags; *p; ++p) {
        const bool want = *p == '+';
        int n = 0;
        while (p[1] >= '0' && p[1] <= '9') n = n * 10 + (*++p - '0');
        if (n < 1 || n > 14 || pflag(w, n) != want) return false;
    }
    return true;
}

// "S:Mh", "P:*", "*:F|P:*": the next record's number and gender letters.
bool next_holds(const in_word* next, const char* spec) {
    if (!next) return false;
    const in_gram& g = next->ga;
    for (const char* p = spec; *p;) {
        const char number = p[0];
        bool ok =
            (number == '*') || (number == 'S' && next->number == 0) || (number == 'P' && next->number == 1);
        p += 2;  // the number and the colon
        bool gender = false;
        for (; *p && *p != '|'; ++p) {
            switch (*p) {
                case '*':
                    gender = true;
                    break;
                case 'M':
                    gender = gender || gram_has(g, gl::kMasculine);
                    break;
                case 'F':
                    gender = gender || gram_has(g, gl::kFeminine);
                    break;
                case 'U':
                    gender = gender || gram_has(g, gl::kNeuter);
                    break;
                case 'h':
                    gender = gender || gram_has(g, gl::kWeakNoun);
                    break;
            }
        }
        if (ok && gender) return true;
        if (*p == '|') ++p;
    }
    return false;
}

// Appends an ending. Before an ending that begins with "e", an adjective
// in "el" after a consonant drops that "e" ("dunkle"), and so does one in
// "euer" or "auer" ("teure").
void append_ending(FormText& t, const char* ending) {
    if (ending[0] == 'e') {
        const unsigned char before = t.last(2);
        if (t.ends("el") && before && !std::strchr("aeiou\x84\x94\x81", before)) {
            t.replace(2, "l");
        } else if (t.ends("euer") || t.ends("auer")) {
            t.replace(2, "r");
        }
    }
    t.append(ending);
}

// One rule on the text as it stands. An adjective (translation class A,
// or a present participle) is never taken for an inflected determiner: it keeps its text and takes
// the ending ("offen": "offener", "sauber": "sauberer"); only endings that
// extend the text apply to it.
void apply_rule(const adjective_rule& r, bool adjective, FormText& t) {
    if (r.endings) {
        const char* p = r.endings;
        while (*p) {
            const char* eq = std::strchr(p, '=');
            const char* end = std::strchr(p, ';');
            if (!end) end = p + std::strlen(p);
            const std::string from(p, static_cast<std::size_t>(eq - p));
            const std::string to(eq + 1, static_cast<std::size_t>(end - eq - 1));
            const bool extends = to.size() > from.size() && to.compare(0, from.size(), from) == 0;
            if (t.ends(from.c_str()) && (!adjective || extends)) {
                if (!to.empty()) t.replace(from.size(), to.c_str());
                return;
            }
            p = *end ? end + 1 : end;
        }
    }
    if (!r.test) return;
    const unsigned char last = t.last();
    bool holds = in_final_set(last);
    // The stricter test keeps a determiner that is already inflected
    // ("welchen", "jenen"); an adjective in "n" takes its ending ("kleinen").
    if (holds && !adjective && std::strcmp(r.test, "set-en") == 0) holds = t.last(1) != 'e' && last != 'n';
    if (holds) {
        if (r.in_set) append_ending(t, r.in_set);
    } else if (r.otherwise && !in_final_set(last) && last == 'e') {
        // A final letter other than "e" ("rosa", "lila") marks a word
        // that takes no endings.
        t.append(r.otherwise);
    }
}

// Whether a text is an adjective ending, a comparative or superlative one
// included: "e", "en", "em", "er", "es", "er" + one of them, "st" or "est"
// + one of them.
bool is_adjective_ending(const char* rest) {
    static const char* const kDegrees[] = {"er", "est", "st", ""};
    static const char* const kEndings[] = {"e", "en", "em", "er", "es"};
    for (const char* degree : kDegrees) {
        const std::size_t n = std::strlen(degree);
        if (std::strncmp(rest, degree, n) != 0) continue;
        if (n && std::strcmp(degree, "er") == 0 && rest[n] == 0) return true;  // "schneller"
        for (const char* e : kEndings)
            if (std::strcmp(rest + n, e) == 0) return true;
    }
    return false;
}

// The ending after a stem or comparative in "er" or "el" that was typed
// without its "e" ("innern", "h\x94hern", "neuern": "-en"), as the ending
// it stands for; the ending itself otherwise.
std::string full_ending(const std::string& before, const std::string& ending) {
    const std::size_t n = before.size();
    const bool er_el = n > 2 && before[n - 2] == 'e' && (before[n - 1] == 'r' || before[n - 1] == 'l');
    return er_el && (ending == "n" || ending == "m") ? "e" + ending : ending;
}

}  // namespace

namespace {

// The letters of a stem compared without umlauts: a comparative or
// superlative ("gr\x94\xE1er", "kl\x81gste") is a form of the base ("gro\xE1").
char without_umlaut(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x84:
            return 'a';
        case 0x94:
            return 'o';
        case 0x81:
            return 'u';
        default:
            return c;
    }
}

bool stem_matches(const char* src, const std::string& stem) {
    for (std::size_t i = 0; i < stem.size(); ++i)
        if (!src[i] || without_umlaut(src[i]) != without_umlaut(stem[i])) return false;
    return true;
}

// The source form as a form of the text: its length and the ending after
// the stem it shares with the text ("gesamte": "e", "gr\x94\xE1" "eren":
// "eren"); false when the source is no form of the text.
bool typed_form(const in_word* w, const char* base, std::string& src, std::size_t& rest_at) {
    char lower[sizeof w->src];
    copy_text(lower, sizeof lower, w->src);
    stroemlwr(lower);
    src = lower;
    const std::string text(base);
    if (text.empty()) return false;
    // The stems the endings go on: the text itself, without a final "e"
    // ("leise": "leisen"), and without the "e" of a final "el" or "er"
    // ("dunkel": "dunkle", "teuer": "teure").
    std::string stems[3] = {text, "", ""};
    if (text.back() == 'e') stems[1] = text.substr(0, text.size() - 1);
    if (text.size() > 2 && text[text.size() - 2] == 'e' && (text.back() == 'l' || text.back() == 'r'))
        stems[2] = text.substr(0, text.size() - 2) + text.back();
    for (const std::string& stem : stems) {
        if (stem.empty() || !stem_matches(lower, stem)) continue;
        const char* rest = lower + stem.size();
        if (!*rest) continue;
        // The ending as typed, or one without its "e" after the stem or its
        // comparative.
        const std::string degree = std::strncmp(rest, "er", 2) == 0 ? stem + "er" : stem;
        if (!is_adjective_ending(rest) &&
            !is_adjective_ending(full_ending(degree, rest + (degree.size() - stem.size())).c_str()))
            continue;
        rest_at = stem.size();
        return true;
    }
    return false;
}

// Attributive endings by case and by gender or plural: one bit a slot.
enum Case { kNominative, kAccusative, kDative, kGenitive };
enum Column { kMasculine, kFeminine, kNeuter, kPlural };
using Slots = std::uint16_t;
constexpr Slots slot(int c, int column) { return static_cast<Slots>(1u << (c * 4 + column)); }
constexpr Slots kAllSlots = 0xFFFF;

// The case of the shared tables (kernel/german.h) for a case here.
constexpr int kTableCase[] = {german::kNominative, german::kAccusative, german::kDative, german::kGenitive};

// After a determiner that shows the case itself the adjective declines
// weak; without one, or after "ein", "kein", "mein" without an ending, it
// shows the case (strong).
const char* weak_ending(int c, int column) { return german::adjective_ending(false, column, kTableCase[c]); }

const char* strong_ending(int c, int column) { return german::adjective_ending(true, column, kTableCase[c]); }

// What a determiner says of the phrase: the slots it stands in, and of
// those the ones after which the adjective declines strong.
struct DeterminerReading {
    Slots slots = 0;
    Slots strong = 0;
};

// The determiner a typed word is (data/grammar/determiner_forms.txt, of
// the paradigms whose adjectives the list names, or a contraction): the
// slots its readings give, and those after which the adjective declines
// strong ("ein", "unser" without an ending); false for any other word.
// The readings there are the determiner's own: "einer" is no masculine
// nominative before a noun (it is a pronoun), and "eine" no plural.
bool determiner_reading(const char* text, DeterminerReading& r) {
    const determiner_form* f = german::find_determiner(text);
    if (!f) return false;
    if (f->paradigm != Paradigm::none) {
        const determiner_paradigm* p = german::paradigm(f->paradigm);
        if (!p || !german::listed(Lists::adjective_agreement_paradigms, p->name)) return false;
    }
    DeterminerReading read;
    for (int c = kNominative; c <= kGenitive; ++c) {
        for (int column = kMasculine; column <= kPlural; ++column) {
            if (!(f->readings & german::reading_bit(column, kTableCase[c]))) continue;
            read.slots = static_cast<Slots>(read.slots | slot(c, column));
            if (german::strong_after(*f, column, kTableCase[c]))
                read.strong = static_cast<Slots>(read.strong | slot(c, column));
        }
    }
    r = read;
    return true;
}

// The slots of the forms in "-er" that decline as the article: the
// masculine nominative, the feminine dative and genitive, the plural
// genitive ("der", "dieser", "jeder").
Slots masculine_nominative_slots() {
    static const Slots slots = [] {
        DeterminerReading r;
        determiner_reading("der", r);
        return r.slots;
    }();
    return slots;
}

bool context_class(std::uint8_t cls) { return has_rules(cls) && cls != wc::kAdjective; }

// The word was typed with a capital, though the finder or a pass may
// have lowered its first letter since (the tokenizer's count of capitals
// keeps it).
bool typed_capital(const in_word* w) {
    if (isoemupper(static_cast<unsigned char>(w->src[0]))) return true;
    int n = 0;
    for (const char* p = w->src; *p; ++p) n += isoemupper(static_cast<unsigned char>(*p)) ? 1 : 0;
    return w->q.did > n;
}

// A noun typed with its capital, though its translation may be an
// adjective's ("auf dem rechten Wege", "ein gro\xE1" "es Licht").
bool capital_noun(const in_word* w) { return w->cls == wc::kNoun && typed_capital(w); }

std::string typed_lower(const in_word* w) {
    char lower[sizeof w->src];
    copy_text(lower, sizeof lower, w->src);
    stroemlwr(lower);
    return lower;
}

Slots noun_slots(const in_word* w, bool by_number, bool like_singular, bool second_gender);

// A word typed as a determiner that a pass read as an adverb, a pronoun,
// a clause's first word or an adjective ("wenn wir die ganze Welt", "der
// gleichen Sache"): before an adjective it is the article, but after a punctuation
// mark, where it is a relative pronoun ("Software, die st\x84ndiger
// Betreuung bedarf").
bool determiner_read_otherwise(const QUE_PAIR* words, const in_word* w) {
    if (w->kind != word_kind::kWord || !wc::one_of(w->cls, "DJOLA") || w->cls0 != wc::kDeterminer)
        return false;
    const in_word* before = previous_word(words, w);
    if (!before || (before->kind != word_kind::kWord && before->cls != wc::kFrame)) return false;
    DeterminerReading r;
    if (!determiner_reading(typed_lower(w).c_str(), r)) return false;
    // A pronoun of its own fits no noun after it ("da\xE1 das fairer
    // Wettbewerb ist").
    const in_word* adjective = next_word(const_cast<in_word*>(w));
    const Slots noun = adjective ? noun_slots(adjective, false, true, false) : kAllSlots;
    return noun != kAllSlots && (r.slots & noun);
}

// A word that stands in a phrase like an adjective: read as one, or in an
// adjective's context class.
bool adjective_like(const in_word* w) {
    return w->cls == wc::kAdjective || w->tran_cls == wc::kAdjective || context_class(w->cls);
}

bool typed_ends(const in_word* w, const char* ending) {
    char lower[sizeof w->src];
    copy_text(lower, sizeof lower, w->src);
    stroemlwr(lower);
    const std::size_t n = std::strlen(lower), e = std::strlen(ending);
    return n > e && std::strcmp(lower + n - e, ending) == 0;
}

bool is_delimiter(const in_word* w, char c) { return w->kind == word_kind::kDelimiter && w->src[0] == c; }

// The word that ends the adjective's phrase before it: back over adverbs,
// commas and hyphens, and over adjectives with the same ending or none;
// null at the start of the sentence.
// "zu" between a determiner and a present participle that takes an
// adjective's ending ("das zu lesende", "zur meist langwierig zu
// kl\x84renden Frage"), adverbs between; after a verb it is the preposition
// ("gehe zu laufenden Kursen").
bool gerundive_zu(const QUE_PAIR* words, const in_word* p) {
    if (typed_lower(p) != "zu") return false;
    // The preposition "zu" governs the dative: a participle after it with
    // an ending that no strong dative has ("der zum Bearbeiten zu
    // verwendende Editor", "ein als Standard zu nutzendes Format") is one
    // of necessity, whatever stands before the "zu".
    if (const in_word* n = next_word(const_cast<in_word*>(p));
        n && n->kind == word_kind::kWord && isoemlower(static_cast<unsigned char>(n->src[0]))) {
        const std::string text = typed_lower(n);
        const std::string_view suffix = german::words(Lists::present_participle_suffixes)[0];
        const std::size_t at = text.rfind(suffix);
        if (at != std::string::npos && at > 0 && is_adjective_ending(text.c_str() + at + suffix.size())) {
            bool dative = false;
            for (int column = kMasculine; column <= kPlural; ++column)
                dative = dative || text.compare(at + suffix.size(), std::string::npos,
                                                strong_ending(kDative, column)) == 0;
            if (!dative) return true;
        }
    }
    const in_word* before = previous_word(words, p);
    while (before && before->kind == word_kind::kWord &&
           (before->cls == wc::kAdverb ||
            (adjective_like(before) && before->cur && stroemicmp(before->cur, before->src) == 0)))
        before = previous_word(words, before);
    DeterminerReading r;
    if (!before || before->kind != word_kind::kWord || !determiner_reading(typed_lower(before).c_str(), r))
        return false;
    const in_word* n = next_word(const_cast<in_word*>(p));
    if (!n || n->kind != word_kind::kWord) return false;
    for (const char* e : {"ende", "enden", "endem", "ender", "endes"})
        if (typed_ends(n, e)) return true;
    return false;
}

// The word is typed small with the ending, and so are the words before it
// back to a determiner, commas between ("der effektiven, erlaubten und
// vererbbaren Menge"): one of a list of adjectives, whatever class the
// passes gave it. A determiner itself is none ("welcher die"), but for
// "solch" and "jed" after an article ("ein solches generisches").
bool listed_after_determiner(const QUE_PAIR* words, const in_word* w, const char* ending) {
    for (const in_word* p = w; p; p = previous_word(words, p)) {
        if (p != w && is_delimiter(p, ',')) continue;
        if (p->kind != word_kind::kWord) return false;
        DeterminerReading r;
        const std::string text = typed_lower(p);
        if (determiner_reading(text.c_str(), r)) {
            if (p != w) return true;
            // "ein solches", "ein jeder" decline as adjectives after the
            // article.
            if (text.rfind("solch", 0) != 0 && text.rfind("jed", 0) != 0) return false;
            continue;
        }
        if (!typed_ends(p, ending) || !isoemlower(static_cast<unsigned char>(p->src[0]))) return false;
    }
    return false;
}

const in_word* phrase_start(const QUE_PAIR* words, const in_word* w, const char* ending) {
    for (const in_word* p = previous_word(words, w); p; p = previous_word(words, p)) {
        if (is_delimiter(p, ',') || is_delimiter(p, '-')) continue;
        // A quotation mark opened inside the phrase ("der \"mittleren\"
        // Schnittstelle") is no end of it.
        if (p->kind == word_kind::kDelimiter && (p->cls == '"' || p->cls == '\'') &&
            p->link == link_mark::kBeforeWord)
            continue;
        if (p->kind != word_kind::kWord) return p;
        // A determiner the passes read as an adverb or adjective ("wenn er
        // keinen anderen Ausweg", "jede gro\xE1" "e Idee") opens the phrase.
        if (p->cls0 == wc::kDeterminer && determiner_read_otherwise(words, p)) return p;
        if (p->cls == wc::kAdverb || p->cls == wc::kNegation) continue;
        // "das zu lesende Buch": the "zu" of a participle of necessity is no
        // preposition of the phrase.
        if (gerundive_zu(words, p)) continue;
        if (adjective_like(p) && (typed_ends(p, ending) || (p->cur && stroemicmp(p->cur, p->src) == 0)))
            continue;
        // "der westlichen oder \x94stlichen H\x84lfte": back over the
        // coordinator (which the passes may have made a list's joiner) to
        // the adjective before it.
        // Also where the adjective before it was read as a verb form ("in
        // der erlaubten und effektiven Menge", "von einer florentinischen
        // und r\x94mischen Schule"): the next round passes it as listed.
        const in_word* before = previous_word(words, p);
        if ((p->cls == wc::kCoordinator || p->cls == wc::kListJoiner) && before &&
            ((adjective_like(before) && typed_ends(before, ending)) ||
             listed_after_determiner(words, before, ending)))
            continue;
        if (listed_after_determiner(words, p, ending)) continue;
        return p;
    }
    return nullptr;
}

// A masculine or neuter noun whose plural is its singular ("Fehler",
// "Würfel", "Wagen", "Mädchen").
bool plural_like_singular(const in_word* n) {
    if (!gram_has(n->ga, gl::kMasculine | gl::kNeuter | gl::kWeakNoun)) return false;
    for (const char* e : {"er", "el", "en", "chen", "lein"})
        if (typed_ends(n, e)) return true;
    return false;
}

// The slots the noun after the adjective allows: by its genders and, with
// by_number, its number (with like_singular, a masculine or neuter noun
// whose plural is its singular may be either); every slot when no noun
// follows (an adjective standing for its noun) or the noun's grammar is
// unknown.
Slots noun_slots(const in_word* w, bool by_number = true, bool like_singular = true,
                 bool second_gender = false);
Slots noun_slots(const in_word* w, bool by_number, bool like_singular, bool second_gender) {
    bool after_part = false;
    for (const in_word* n = next_word(const_cast<in_word*>(w)); n; n = next_word(const_cast<in_word*>(n))) {
        if (is_delimiter(n, ',') || is_delimiter(n, '-')) continue;
        if (n->kind != word_kind::kWord) return kAllSlots;
        if (n->cls == wc::kAdverb || (adjective_like(n) && !capital_noun(n))) continue;
        // The compound's parts before its hyphens, and those joined to it
        // by "und" or "oder", say nothing of the phrase: its last part is
        // its noun ("des rechten Maus-Knopfes", "die aktuelle Speicher- und
        // Auslagerungsspeichernutzung", "die fl\x81" "chtige Pfad-, Socket-
        // oder Timer-Unit").
        if (after_part && (n->cls == wc::kCoordinator || n->cls == wc::kListJoiner)) continue;
        // A dash with a blank before it ("in jeder neuen Lage - lebt") is
        // no compound's hyphen.
        const in_word* after_n = next_word(const_cast<in_word*>(n));
        after_part = after_n && is_delimiter(after_n, '-') && after_n->spacing != out_spacing::kBlank &&
                     (n->cls == wc::kNoun || n->cls == wc::kName);
        if (after_part) {
            // "Benutzer-/Gruppendatens\x84tze": the slash joins the parts.
            const in_word* joiner = next_word(const_cast<in_word*>(after_n));
            if (joiner && is_delimiter(joiner, '/')) n = joiner;
            continue;
        }
        if (n->cls != wc::kNoun && n->cls != wc::kName) return kAllSlots;
        const in_gram& g = n->ga;
        if (n->cls == wc::kName || !gram_has(g, gl::kMasculine | gl::kFeminine | gl::kNeuter | gl::kWeakNoun))
            return kAllSlots;
        Slots columns = 0;
        if (n->number != 1 || !by_number) {
            // With second_gender, a noun of two genders has the second
            // one its entry carries too ("der Teil", "der Virus", "die
            // See"); a second neuter of a masculine noun is mostly another
            // word or a trade's use ("das Tag" of markup), which an
            // adjective typed before it does not settle.
            if (gram_has(g, gl::kMasculine | gl::kWeakNoun) ||
                (second_gender && gram_has(g, gl::kAlsoMasculine)))
                columns |= 1u << kMasculine;
            if (gram_has(g, gl::kFeminine) || (second_gender && gram_has(g, gl::kAlsoFeminine)))
                columns |= 1u << kFeminine;
            if (gram_has(g, gl::kNeuter)) columns |= 1u << kNeuter;
        }
        if (n->number != 0 || !by_number || (like_singular && plural_like_singular(n)))
            columns |= 1u << kPlural;
        Slots s = 0;
        for (int c = kNominative; c <= kGenitive; ++c) s = static_cast<Slots>(s | (columns << (c * 4)));
        return s;
    }
    return kAllSlots;
}

// The slots of a noun by its own genders and number (either number where
// its plural is like its singular).
Slots own_noun_slots(const in_word* n) {
    const in_gram& g = n->ga;
    Slots columns = 0;
    if (n->number != 1) {
        if (gram_has(g, gl::kMasculine | gl::kWeakNoun)) columns |= 1u << kMasculine;
        if (gram_has(g, gl::kFeminine)) columns |= 1u << kFeminine;
        if (gram_has(g, gl::kNeuter)) columns |= 1u << kNeuter;
    }
    if (n->number != 0 || plural_like_singular(n)) columns |= 1u << kPlural;
    if (!gram_has(g, gl::kMasculine | gl::kFeminine | gl::kNeuter | gl::kWeakNoun)) return kAllSlots;
    Slots s = 0;
    for (int c = kNominative; c <= kGenitive; ++c) s = static_cast<Slots>(s | (columns << (c * 4)));
    return s;
}

std::string last_word_lower(const char* text) {
    const char* blank = std::strrchr(text, ' ');
    std::string word(blank ? blank + 1 : text);
    for (char& c : word) c = tooemlower(c);
    return word;
}

// Whether the ending is the one the determiner's reading gives in a slot
// the noun allows.
bool ending_fits(const DeterminerReading& r, Slots noun, const char* ending) {
    const Slots allowed = static_cast<Slots>(r.slots & noun);
    for (int c = kNominative; c <= kGenitive; ++c) {
        for (int column = kMasculine; column <= kPlural; ++column) {
            if (!(allowed & slot(c, column))) continue;
            const bool strong = r.strong & slot(c, column);
            if (!std::strcmp(ending, strong ? strong_ending(c, column) : weak_ending(c, column))) return true;
        }
    }
    return false;
}

// Whether the ending the adjective was typed with agrees with the
// determiner and noun it was typed with, and the determiner comes out as
// typed (a determiner a rule rewrote takes the adjective's ending along).
bool typed_ending_agrees(const QUE_PAIR* words, const in_word* w, const char* ending, bool own_noun) {
    if (!words || !*ending) return false;
    const in_word* det = phrase_start(words, w, ending);
    // No determiner: the adjective shows the case itself. After a pronoun
    // or a noun the phrase may have begun earlier ("der uns bekannten
    // Form", "das in der Kasse befindliche Geld"): either declension.
    DeterminerReading r{kAllSlots, kAllSlots};
    bool either = false;
    if (det && det->kind == word_kind::kWord) {
        char typed[sizeof det->src];
        copy_text(typed, sizeof typed, det->src);
        stroemlwr(typed);
        const bool may_determine = det->cls == wc::kDeterminer || det->cls == wc::kPossessive ||
                                   det->cls == wc::kPreposition || context_class(det->cls) ||
                                   determiner_read_otherwise(words, det);
        const bool reading = may_determine && determiner_reading(typed, r);
        // A determiner that fits the noun in no case, gender or number is
        // a pronoun of its own ("Sind das schwarze Johannisbeeren?").
        // Not where the parser rewrote it to agree with the noun.
        const bool rewritten = det->cur && last_word_lower(det->cur) != typed;
        const bool pronoun =
            reading && !rewritten && !(r.slots & (own_noun ? kAllSlots : noun_slots(w, false)));
        if (reading && !pronoun) {
            // A determiner a rule rewrote takes the ending along.
            const std::string out = det->cur ? last_word_lower(det->cur) : typed;
            DeterminerReading now;
            if (out != typed && (!determiner_reading(out.c_str(), now) || now.slots != r.slots)) return false;
        } else {
            r = {kAllSlots, kAllSlots};
            either = pronoun || wc::one_of(det->cls, "ORMSNL") || det->cls == wc::kName;
        }
    }
    // A noun of two genders agrees in either.
    Slots noun = own_noun ? kAllSlots : noun_slots(w, true, true, true);
    // A noun's number is the finder's guess where the forms are alike
    // ("eines guten T-Shirts", "die \x81brigen Fehler"): where it fits no
    // reading of the determiner, the determiner decides.
    if (!(noun & r.slots)) noun = noun_slots(w, false, true, true);
    return ending_fits(r, noun, ending) || (either && ending_fits({kAllSlots, 0}, noun, ending));
}

// The determiner right before the adjective, itself right before its noun,
// where it is no pronoun of its own: not one after a punctuation mark (a
// relative pronoun), nor "einem" or "einen" ("man") but after a
// preposition, and the adjective is
// no part after a hyphen ("dem A-Klasse Mercedes"); at the sentence's start
// the determiner opens the phrase too. Its typed reading is written to r.
bool article_right_before(const QUE_PAIR* words, const in_word* w, const char* ending, DeterminerReading& r) {
    const in_word* before_w = previous_word(words, w);
    if (!before_w || before_w->kind != word_kind::kWord) return false;
    // Right before its noun: a comparative standing as an adverb ("das
    // weiter oben beschriebene Ziel") is none of the phrase's adjectives.
    const in_word* after = next_word(const_cast<in_word*>(w));
    if (!after || after->kind != word_kind::kWord || after->cls != wc::kNoun ||
        (adjective_like(after) && !capital_noun(after)))
        return false;
    // A noun before a hyphen is the first part of the phrase's noun
    // ("die oberen Datei-Handles"), whose number it need not share.
    const in_word* after_noun = next_word(const_cast<in_word*>(after));
    if (after_noun && is_delimiter(after_noun, '-')) return false;
    const in_word* det = phrase_start(words, w, ending);
    if (det != before_w || (det->cls != wc::kDeterminer && !determiner_read_otherwise(words, det)))
        return false;
    char typed[sizeof det->src];
    copy_text(typed, sizeof typed, det->src);
    stroemlwr(typed);
    const in_word* before = previous_word(words, det);
    // After a preposition "einem" and "einen" are articles ("zu einem
    // erf\x81llten Leben").
    const bool after_preposition = before && before->kind == word_kind::kWord &&
                                   (before->cls == wc::kPreposition || before->cls == wc::kVerbPreposition);
    // So are they where the parser rewrote them to another determiner
    // ("einen neue Auto" made "ein").
    const bool rewritten = det->cur && last_word_lower(det->cur) != typed;
    if ((!std::strcmp(typed, "einem") || !std::strcmp(typed, "einen")) && !after_preposition && !rewritten)
        return false;
    const bool opens = before && before->kind == word_kind::kDelimiter && before->cls == wc::kFrame;
    if (!before || (before->kind != word_kind::kWord && !opens)) return false;
    return determiner_reading(typed, r);
}

// Whether the typed ending follows the typed determiner in no case, gender
// or number at all ("das \x94konomischem Wohlergehen"), where that
// determiner stands right before the adjective.
bool never_after(const QUE_PAIR* words, const in_word* w, const char* ending) {
    DeterminerReading r;
    return article_right_before(words, w, ending, r) && !ending_fits(r, kAllSlots, ending);
}

// Whether the article right before the adjective, as it comes out, rules
// the typed ending out before the noun in the noun's genders, its second
// ones counting (in either number where the plural is like the singular
// or the noun ends in "s": the finder guesses the number there), so that
// the ending it settles replaces the typed one ("eine dunklen Seite", "die
// ganzen Welt", "der lieben Gott").
bool article_rules_out(const QUE_PAIR* words, const in_word* w, const char* ending) {
    DeterminerReading typed_reading;
    if (!article_right_before(words, w, ending, typed_reading)) return false;
    const in_word* det = previous_word(words, w);
    // The noun's number is the finder's guess: a determiner the passes
    // read otherwise does not rule an ending out by it ("f\x81r die meisten
    // Zwecke").
    if (det->cls != wc::kDeterminer) return false;
    DeterminerReading r = typed_reading;
    if (det->cur && !determiner_reading(last_word_lower(det->cur).c_str(), r)) return false;
    if (noun_slots(w) == kAllSlots) return false;
    const in_word* n = next_word(const_cast<in_word*>(w));
    const bool number_guessed = plural_like_singular(n) || typed_ends(n, "s");
    return !ending_fits(r, noun_slots(w, !number_guessed, true, true), ending);
}

// Where the noun's gender is unknown (an entry without one): the ending
// that the article right before the adjective, as it comes out, gives in
// every slot it stands in ("das", "dem", "den", "eine"), when the typed
// ending fits none of them ("eine leisem Stimme"); empty otherwise.
std::string article_alone_ending(const QUE_PAIR* words, const in_word* w, const char* ending) {
    if (noun_slots(w) != kAllSlots) return std::string();
    DeterminerReading r;
    if (!article_right_before(words, w, ending, r)) return std::string();
    const in_word* det = previous_word(words, w);
    if (det->cur && !determiner_reading(last_word_lower(det->cur).c_str(), r)) return std::string();
    if (ending_fits(r, kAllSlots, ending)) return std::string();
    // Only an ending that no form of such an article takes: after one that
    // shows the case the weak "e" or "en" may be right where the article is
    // wrong ("das sadistischen Ideal" for "des sadistischen Ideals").
    const bool weak_only = r.strong == 0;
    if (!std::strcmp(ending, "en") || (weak_only && !std::strcmp(ending, "e")) ||
        (!weak_only && std::strcmp(ending, "em") != 0))
        return std::string();
    std::string wanted;
    for (int c = kNominative; c <= kGenitive; ++c) {
        for (int column = kMasculine; column <= kPlural; ++column) {
            if (!(r.slots & slot(c, column))) continue;
            const char* e = (r.strong & slot(c, column)) ? strong_ending(c, column) : weak_ending(c, column);
            if (!wanted.empty() && wanted != e) return std::string();
            wanted = e;
        }
    }
    return wanted;
}

// The ending that the determiner, as it comes out, and the noun after the
// adjective settle together: the one ending of every slot they share
// ("eine leisem Stimme": "e"; "einen neue Auto" with the determiner made
// "ein": "es"). Empty where no determiner or no noun of known gender
// stands around the adjective, where they share no slot, or where the
// slots they share leave a choice.
std::string settled_ending(const QUE_PAIR* words, const in_word* w, const char* typed_ending) {
    const in_word* det = phrase_start(words, w, typed_ending);
    if (!det || det->kind != word_kind::kWord) return std::string();
    const bool may_determine = det->cls == wc::kDeterminer || det->cls == wc::kPossessive ||
                               det->cls == wc::kPreposition || context_class(det->cls) ||
                               determiner_read_otherwise(words, det);
    if (!may_determine) return std::string();
    char typed[sizeof det->src];
    copy_text(typed, sizeof typed, det->src);
    stroemlwr(typed);
    const std::string out = det->cur ? last_word_lower(det->cur) : std::string(typed);
    DeterminerReading r;
    if (!determiner_reading(out.c_str(), r)) return std::string();
    if (noun_slots(w) == kAllSlots) return std::string();
    // Determiner and adjective as typed agree with each other in a gender
    // the noun's entry does not give ("ein gro\xE1" "er Teil", "ein neuer
    // Virus"): the noun may have two, and the adjective stands.
    if (out == typed) {
        // The noun's number, any gender: the plural column is every
        // fourth slot.
        const Slots noun = noun_slots(w);
        const Slots by_number = static_cast<Slots>((noun & 0x8888u) | ((noun & 0x7777u) ? 0x7777u : 0u));
        // A noun of two genders carries the second in its entry, so that
        // after a bare "ein" word a masculine ending before a noun of
        // neuter gender alone, or a neuter one before a masculine noun, is
        // wrong ("ein sch\x94nes Tag", "ein guter Fr\x81hst\x81" "ck"). Only
        // with the noun, typed with its capital, right after the adjective
        // and no part of a phrase joined by a hyphen ("ein nur-lesbares
        // Container- oder VM-Abbild").
        const in_word* n = next_word(const_cast<in_word*>(w));
        const in_word* after_n = n ? next_word(const_cast<in_word*>(n)) : nullptr;
        const in_word* before_w = previous_word(words, w);
        const bool wrong_gender =
            r.strong && !ending_fits(r, noun_slots(w, true, true, true), typed_ending) && n &&
            n->kind == word_kind::kWord && n->cls == wc::kNoun && isoemupper(n->src[0]) &&
            !adjective_like(n) && !(after_n && (is_delimiter(after_n, '-') || is_delimiter(after_n, '/'))) &&
            before_w == det;
        // After "der", "jeder", "dieser" the noun's genders, its second
        // ones counting, settle between the masculine nominative and the
        // feminine dative or genitive ("der lieben Gott", "der wei\xE1" "e
        // Linie"), where the noun is no plural read as a singular (a
        // masculine or neuter one in "-e": "der passenden Prinzipale").
        // Not at the sentence's start, where the phrase is mostly the
        // subject and the article the word at fault ("Der alte Hose").
        const in_word* before_det = previous_word(words, det);
        const bool by_gender =
            r.slots == masculine_nominative_slots() && before_det && before_det->kind == word_kind::kWord &&
            n && n->kind == word_kind::kWord && n->cls == wc::kNoun && n->number == 0 && typed_capital(n) &&
            !plural_like_singular(n) &&
            !(typed_ends(n, "e") && gram_has(n->ga, gl::kMasculine | gl::kNeuter)) &&
            !(after_n && (is_delimiter(after_n, '-') || is_delimiter(after_n, '/'))) && before_w == det;
        if (!wrong_gender && ending_fits(r, by_number, typed_ending) &&
            !(by_gender && !ending_fits(r, noun_slots(w, true, true, true), typed_ending)))
            return std::string();
    }
    // The noun's number as the finder read it first; a plural like the
    // singular only where that fits no reading of the determiner.
    Slots allowed = 0;
    for (int pass = 0; pass < 2 && !allowed; ++pass)
        allowed = static_cast<Slots>(r.slots & noun_slots(w, true, pass == 1));
    std::string ending;
    for (int c = kNominative; c <= kGenitive; ++c) {
        for (int column = kMasculine; column <= kPlural; ++column) {
            if (!(allowed & slot(c, column))) continue;
            const char* e = (r.strong & slot(c, column)) ? strong_ending(c, column) : weak_ending(c, column);
            if (!ending.empty() && ending != e) return std::string();
            ending = e;
        }
    }
    return ending;
}

// The adjective stands between a determiner and a noun in the singular
// typed with its capital: a comparative there takes an ending ("eine
// leisere Stimme"). Before a plural, or a noun of unknown gender after a
// determiner that may be a dative or genitive pronoun, "-er" may be the
// genitive plural's ("als das anderer Leute", "von dem anderer
// Direktiven").
bool attributive(const QUE_PAIR* words, const in_word* w) {
    const in_word* det = previous_word(words, w);
    const in_word* n = next_word(const_cast<in_word*>(w));
    DeterminerReading r;
    if (!det || det->kind != word_kind::kWord ||
        (det->cls != wc::kDeterminer && !determiner_read_otherwise(words, det)) ||
        !determiner_reading(typed_lower(det).c_str(), r))
        return false;
    if (noun_slots(w) == kAllSlots && (r.slots & 0xFF00u)) return false;
    return n && n->kind == word_kind::kWord && n->cls == wc::kNoun && n->number == 0 && typed_capital(n) &&
           !adjective_like(n);
}

}  // namespace

bool keep_source_ending(const in_word* w, FormText& t) {
    std::string src;
    std::size_t rest_at = 0;
    if (!typed_form(w, t.text(), src, rest_at)) return false;
    t.assign(src.c_str());
    return true;
}

bool keep_agreeing_form(const QUE_PAIR* words, const in_word* w, FormText& t, bool own_noun,
                        std::string* settled) {
    std::string src;
    std::size_t rest_at = 0;
    if (!typed_form(w, t.text(), src, rest_at)) return false;
    const std::string rest = src.substr(rest_at);
    // The inflection after the degree; "er" alone is a comparative or the
    // ending itself.
    bool agrees = false;
    for (const char* degree : {"", "er", "est", "st"}) {
        const std::size_t n = std::strlen(degree);
        if (rest.compare(0, n, degree) != 0) continue;
        const std::string ending = full_ending(src.substr(0, rest_at + n), rest.substr(n));
        if (ending.empty() && n == 2 && (own_noun || (noun_slots(w) == kAllSlots && !attributive(words, w))))
            agrees = true;
        if (!ending.empty() && is_adjective_ending(ending.c_str()) &&
            typed_ending_agrees(words, w, ending.c_str(), own_noun))
            agrees = true;
    }
    if (agrees) {
        t.assign(src.c_str());
        return true;
    }
    // A wrong ending that determiner and noun settle is replaced by theirs,
    // on the stem and degree as typed: the longest degree that leaves an
    // ending of its own ("gr\x94\xE1" "er" "en"; "lieb" "er" is the ending).
    if (own_noun) return false;
    for (const char* degree : {"est", "st", "er", ""}) {
        const std::size_t n = std::strlen(degree);
        if (rest.compare(0, n, degree) != 0) continue;
        const std::string stem = src.substr(0, rest_at + n);
        const std::string ending = full_ending(stem, rest.substr(n));
        if (ending.empty() || !is_adjective_ending(ending.c_str()) || ending.size() > 2) continue;
        const std::string wanted = settled_ending(words, w, ending.c_str());
        if (wanted.empty()) {
            const std::string alone = article_alone_ending(words, w, ending.c_str());
            if (alone.empty()) return false;
            t.assign((stem + alone).c_str());
            return true;
        }
        // "dunkl" "e", "teur" "em": the stem typed without its "e" takes
        // every ending that begins with "e".
        // An ending that fits the noun in some case may be right where the
        // determiner is wrong or a pronoun ("einem gute Gedanken"): it is
        // only handed out, for the caller to weigh against the rules.
        const Slots noun = noun_slots(w);
        if ((ending_fits({kAllSlots, kAllSlots}, noun, ending.c_str()) ||
             ending_fits({kAllSlots, 0}, noun, ending.c_str())) &&
            !never_after(words, w, ending.c_str()) && !article_rules_out(words, w, ending.c_str())) {
            if (settled) *settled = stem + wanted;
            return false;
        }
        t.assign((stem + wanted).c_str());
        return true;
    }
    return false;
}

namespace {

// The word after w is a noun typed with its capital.
bool capital_noun_follows(const in_word* w) {
    const in_word* n = next_word(const_cast<in_word*>(w));
    return n && n->kind == word_kind::kWord && n->cls == wc::kNoun && isoemupper(n->src[0]);
}

}  // namespace

bool small_adjective_read_as_noun(const QUE_PAIR* words, const in_word* w, FormText& t) {
    // The finder may have raised or lowered the first letter of a word it
    // read as a noun; the tokenizer's count of capitals tells how it was
    // typed.
    if (typed_first_capital(w) || !capital_noun_follows(w)) return false;
    const std::string text(t.text());
    for (const char* e : {"es", "er", "en", "em", "e"}) {
        const std::size_t n = std::strlen(e);
        if (text.size() <= n + 1 || text.compare(text.size() - n, n, e) != 0) continue;
        const std::string stem = text.substr(0, text.size() - n);
        char lower[sizeof w->src];
        copy_text(lower, sizeof lower, w->src);
        stroemlwr(lower);
        if (std::strncmp(lower, stem.c_str(), stem.size()) != 0) return false;
        const char* ending = lower + stem.size();
        if (!*ending || std::strlen(ending) > 2 || !is_adjective_ending(ending)) return false;
        if (typed_ending_agrees(words, w, ending, false)) {
            t.assign(lower);
            return true;
        }
        // A wrong ending: the adjective's stem takes the one that
        // determiner and noun settle ("das zweiter Argument", "keinen
        // drittes Weltkrieg", "in die hinterster Ecke"). Not where the word
        // is typed as the form of a noun whose plural is its singular ("der
        // Bauer", "die Bauer") and the determiner fits that noun: it is the
        // noun typed small ("der bauer H\x81hneraugen", "die neandertaler
        // Atomkraftwerke").
        const in_word* det = phrase_start(words, w, ending);
        DeterminerReading r;
        if (!det || det->kind != word_kind::kWord || !determiner_reading(typed_lower(det).c_str(), r) ||
            (text == lower && plural_like_singular(w) && (r.slots & own_noun_slots(w))))
            return false;
        t.assign(stem.c_str());
        if (keep_agreeing_form(words, w, t, false, nullptr)) return true;
        t.assign(text.c_str());
        return false;
    }
    return false;
}

bool adjective_read_as_adverb(const QUE_PAIR* words, const in_word* w, FormText& t) {
    if (w->cls != wc::kAdverb || w->cls0 != wc::kAdjective || w->tran_cls != wc::kAdjective ||
        !isoemlower(static_cast<unsigned char>(w->src[0])))
        return false;
    const in_word* next = next_word(const_cast<in_word*>(w));
    if (!next || next->kind != word_kind::kWord || !adjective_like(next) ||
        !isoemlower(static_cast<unsigned char>(next->src[0])))
        return false;
    const std::string text(t.text());
    t.cut_at_digit();
    std::string src;
    std::size_t rest_at = 0;
    if (typed_form(w, t.text(), src, rest_at) && keep_agreeing_form(words, w, t, false, nullptr)) return true;
    t.assign(text.c_str());
    return false;
}

namespace {

// A form in "-e" that the finder read as the verb it also is ("wahre",
// "gr\x81ne": "wahren", "gr\x81nen") stands as typed before a noun typed
// with its capital where its ending agrees ("das ist wahre Philosophie").
bool adjective_read_as_verb(const QUE_PAIR* words, const in_word* w, FormText& t) {
    if (w->cls0 != 'V' || w->tran_cls == wc::kAdjective || isoemupper(w->src[0]) || !typed_ends(w, "e") ||
        !capital_noun_follows(w))
        return false;
    char lower[sizeof w->src];
    copy_text(lower, sizeof lower, w->src);
    stroemlwr(lower);
    if (std::string(lower) + "n" != t.text() || !typed_ending_agrees(words, w, "e", false)) return false;
    t.assign(lower);
    return true;
}

}  // namespace

bool present_participle_base(const in_word* w, FormText& t) {
    if (!wc::one_of(w->tran_cls, "AVvZzGgEeh")) return false;
    if (!t.ends("en") && !t.ends("rn") && !t.ends("ln")) return false;
    char lower[sizeof w->src];
    copy_text(lower, sizeof lower, w->src);
    stroemlwr(lower);
    const std::size_t n = t.length();
    if (std::strncmp(lower, t.text(), n) != 0 || lower[n] != 'd') return false;
    if (lower[n + 1] && !is_adjective_ending(lower + n + 1)) return false;
    t.append("d");
    return true;
}

bool adjective_form(const QUE_PAIR* words, in_word* w, FormText& t, PhraseTail& tail) {
    if (adjective_read_as_verb(words, w, t)) return true;
    if (!has_rules(w->cls)) return false;
    // A word the finder read only as a noun (or a noun or verb), typed
    // with its capital after another word, is that noun, whatever class
    // the passes gave it ("mit einer Schale Milch").
    const in_word* before_w = previous_word(words, w);
    const in_word* after_w = next_word(w);
    if (wc::one_of(w->cls0, "NZ") && typed_capital(w) && before_w && before_w->kind == word_kind::kWord &&
        !(after_w && (is_delimiter(after_w, '-') || is_delimiter(after_w, '/'))) && t.may_keep_typed()) {
        t.assign_typed();
        tail.append_to(t);
        return true;
    }
    if (lowers_source(w)) w->src[0] = tooemlower(w->src[0]);
    t.cut_at_digit();
    // A present participle typed with an adjective ending and translated
    // as its infinitive ("denkende": "denken") declines as the adjective
    // it is, on its participle ("denkend").
    const bool participle = present_participle_base(w, t);
    const bool adjective = w->tran_cls == wc::kAdjective || participle;
    // An alternative has no record after it: no rule applies to it.
    const in_word* next = next_word(w);
    const std::size_t before = t.length();
    // A determiner that the word-class rules read as an adjective between
    // two nouns ("das Haus eines Mannes", "die T\x81r dieses Hauses") is
    // declined already: an ending would make "einesen".
    const bool declined_determiner = w->cls == wc::kAdjective && w->tran_cls == wc::kDeterminer;
    // An adjective typed as its bare translation before a noun is one that
    // takes no ending there ("viel Geld", "zwei Tage", "wenig Zeit").
    // So does an adverb or a verb form a pass read as an adjective ("mit
    // nur drei", "ohne zuvor eine Bestellung"): it takes no ending at all.
    const bool typed_bare = wc::one_of(w->tran_cls, "ADVZGEev") && t.typed_with();
    // The form typed agrees with the determiner and noun typed around it:
    // it stands, whatever the parser's marks say.
    std::string settled;
    const bool kept = adjective && keep_agreeing_form(words, w, t, false, &settled);
    for (const adjective_rule* r = adjective_rules; r->next && !declined_determiner && !typed_bare && !kept;
         ++r) {
        if (r->cls != w->cls || !flags_hold(w, r->flags) || !next_holds(next, r->next)) continue;
        apply_rule(*r, adjective, t);
    }
    // The word's context gave it no ending: it keeps the one its source
    // form had ("Ein Bekannter", "das gesamte"), as German source and
    // target decline alike.
    if (!kept && t.length() == before && adjective) keep_source_ending(w, t);
    // A typed ending that determiner and noun rule out, but that fits the
    // noun in another case, stands where the parser's marks build it too;
    // elsewhere determiner and noun settle it.
    if (!kept && !settled.empty() && !declined_determiner && !typed_bare && stroemicmp(t.text(), w->src) != 0)
        t.assign(settled.c_str());
    tail.append_to(t);
    if (w->mark == mark_letter::kJoinPrefix) {
        t.append(w->prefix_tran);
        w->prefix_tran[0] = 0;
    }
    if (w->cls != wc::kAdjective && w->cls != wc::kContextE9 && w->flags == 1) t.append(" von");
    return true;
}

}  // namespace gorvan
