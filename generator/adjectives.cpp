// Adjective forms and the forms of the context classes of adjectives and
// determiners: endings by the word's parser flags and the number and gender
// of the record after it.
#include <cstring>
#include <string>

#include "generator/form_text.h"
#include "kernel/chars.h"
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

bool has_rules(std::uint8_t cls) {
    for (const adjective_rule* r = adjective_rules; r->next; ++r)
        if (r->cls == cls) return true;
    return false;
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
    const std::uint32_t w1 = next->ga.w[1];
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
                    gender = gender || (w1 & gw1::M);
                    break;
                case 'F':
                    gender = gender || (w1 & gw1::F);
                    break;
                case 'U':
                    gender = gender || (w1 & gw1::U);
                    break;
                case 'h':
                    gender = gender || (w1 & gw1::h);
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

// One rule on the text as it stands. An adjective (translation class A)
// is never taken for an inflected determiner: it keeps its text and takes
// the ending ("offen": "offener", "sauber": "sauberer"); only endings that
// extend the text apply to it.
void apply_rule(const adjective_rule& r, in_word* w, FormText& t) {
    const bool adjective = w->tran_cls == wc::kAdjective;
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

}  // namespace

bool keep_source_ending(const in_word* w, FormText& t) {
    char src[sizeof w->src];
    copy_text(src, sizeof src, w->src);
    stroemlwr(src);
    const std::string base(t.text());
    if (base.empty()) return false;
    // The stems the endings go on: the base itself, without a final "e"
    // ("leise": "leisen"), and without the "e" of a final "el" or "er"
    // ("dunkel": "dunkle", "teuer": "teure").
    std::string stems[3] = {base, "", ""};
    if (base.back() == 'e') stems[1] = base.substr(0, base.size() - 1);
    if (base.size() > 2 && base[base.size() - 2] == 'e' && (base.back() == 'l' || base.back() == 'r'))
        stems[2] = base.substr(0, base.size() - 2) + base.back();
    for (const std::string& stem : stems) {
        if (stem.empty() || std::strncmp(src, stem.c_str(), stem.size()) != 0) continue;
        const char* rest = src + stem.size();
        if (!*rest || !is_adjective_ending(rest)) continue;
        t.replace(base.size(), (stem + rest).c_str());
        return true;
    }
    return false;
}

bool adjective_form(in_word* w, FormText& t, PhraseTail& tail) {
    if (!has_rules(w->cls)) return false;
    if (lowers_source(w)) w->src[0] = tooemlower(w->src[0]);
    t.cut_at_digit();
    // An alternative has no record after it: no rule applies to it.
    const in_word* next = next_word(w);
    const std::size_t before = t.length();
    // A determiner that the word-class rules read as an adjective between
    // two nouns ("das Haus eines Mannes", "die T\x81r dieses Hauses") is
    // declined already: an ending would make "einesen".
    const bool declined_determiner = w->cls == wc::kAdjective && w->tran_cls == wc::kDeterminer;
    // An adjective typed as its bare translation before a noun is one that
    // takes no ending there ("viel Geld", "zwei Tage", "wenig Zeit").
    const bool typed_bare = w->tran_cls == wc::kAdjective && t.typed_with();
    for (const adjective_rule* r = adjective_rules; r->next && !declined_determiner && !typed_bare; ++r) {
        if (r->cls != w->cls || !flags_hold(w, r->flags) || !next_holds(next, r->next)) continue;
        apply_rule(*r, w, t);
    }
    // The word's context gave it no ending: it keeps the one its source
    // form had ("Ein Bekannter", "das gesamte"), as German source and
    // target decline alike.
    if (t.length() == before && w->tran_cls == wc::kAdjective) keep_source_ending(w, t);
    tail.append_to(t);
    if (w->mark == mark_letter::kJoinPrefix) {
        t.append(w->prefix_tran);
        w->prefix_tran[0] = 0;
    }
    if (w->cls != wc::kAdjective && w->cls != wc::kContextE9 && w->flags == 1) t.append(" von");
    return true;
}

}  // namespace gorvan
