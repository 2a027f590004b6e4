// The pattern language: models matched against a word array and its class
// picture, and replacements applied to the entries a model matched.
//
// Models come from the built-in rule tables and from dictionary entries, so
// a model is outside input: every malformed or oversized model fails quietly
// (no match) instead of reading or writing past a buffer.

#include <cstring>

#include "kernel/chars.h"
#include "parser/parser.h"

namespace gorvan {

const char noun_group_classes[] = "TANOMD?#\"()'[]";
const char model_delimiters[] = "`~<[!";

namespace {

// Fixed scratch sizes of one match; a model needing more is rejected.
constexpr int kClassBuf = 512;  // classes of a set or gap, "_N" expanded
constexpr int kTextBuf = 256;   // text of a word or label test

using AltTable = char[kMaxAlternatives][kMaxAltLen + 1];

// The word an entry stands for: a group head's noun, else the entry itself.
in_word* word_of(in_word* entry) { return entry->group_noun ? entry->group_noun : entry; }

bool is_delimiter(char c) { return c != '\0' && std::strchr(model_delimiters, c) != nullptr; }

// Reads classes up to (not including) a byte of `stop`, a backquote, "!"
// or the end, expanding "_N". Returns the position after the classes, or
// null when the buffer would overflow.
const char* read_classes(const char* m, char stop, char* out) {
    int n = 0;
    while (*m && *m != stop && *m != '`' && *m != '!') {
        if (m[0] == '_' && m[1] == 'N') {
            const int k = static_cast<int>(sizeof noun_group_classes) - 1;
            if (n + k >= kClassBuf) return nullptr;
            std::memcpy(out + n, noun_group_classes, k);
            n += k;
            m += 2;
            continue;
        }
        if (n + 1 >= kClassBuf) return nullptr;
        out[n++] = *m++;
    }
    out[n] = '\0';
    return m;
}

// Reads the alternatives that may follow the classes of a set or a gap:
// each a word between backquotes or a label between "!" marks, followed by
// one separator byte. Labels are stored with ")" appended. Returns the
// position after the list, or null for an unterminated alternative, more
// than kMaxAlternatives, or one longer than kMaxAltLen.
const char* read_alternatives(const char* m, AltTable& alts, short* count) {
    *count = 0;
    while (*m == '`' || *m == '!') {
        const char quote = *m;
        const char* end = std::strchr(m + 1, quote);
        if (!end) return nullptr;
        const std::size_t len = static_cast<std::size_t>(end - (m + 1));
        const std::size_t stored = len + (quote == '!' ? 1 : 0);
        if (*count >= kMaxAlternatives || stored > static_cast<std::size_t>(kMaxAltLen)) return nullptr;
        char* slot = alts[*count];
        std::memcpy(slot, m + 1, len);
        if (quote == '!') slot[len] = ')';
        slot[stored] = '\0';
        ++*count;
        m = end + 1;
        if (*m) ++m;  // the separator, whatever it is
    }
    return m;
}

// Copies the text between m+1 and the next `quote`; null when unterminated
// or too long for the buffer. *after is set past the closing quote.
bool read_quoted(const char* m, char quote, char* out, const char** after) {
    const char* end = std::strchr(m + 1, quote);
    if (!end) return false;
    const std::size_t len = static_cast<std::size_t>(end - (m + 1));
    if (len >= static_cast<std::size_t>(kTextBuf)) return false;
    std::memcpy(out, m + 1, len);
    out[len] = '\0';
    *after = end + 1;
    return true;
}

// Label test: the word's current translation holds the label and ")".
bool has_label(in_word* word, const char* label_with_paren) {
    return word->cur && std::strstr(word->cur, label_with_paren) != nullptr;
}

bool label_test(in_word* word, const char* label) {
    char needle[kTextBuf + 2];
    const std::size_t len = std::strlen(label);
    if (len >= static_cast<std::size_t>(kTextBuf)) return false;
    std::memcpy(needle, label, len);
    needle[len] = ')';
    needle[len + 1] = '\0';
    return has_label(word, needle);
}

bool class_in(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// A gap as read from the model, with its anchor.
struct Gap {
    char classes[kClassBuf];
    AltTable alts;
    short nalts = 0;
    enum Kind { kSet, kWord, kLabel, kRun } kind = kRun;
    char anchor[kClassBuf];       // set classes, word or label text, or class run
    int anchor_len = 0;           // length of a class run
    const char* after = nullptr;  // model position after the anchor
};

// Reads the gap at m ("<" classes alternatives ">") and its anchor. False
// when the gap or its anchor is malformed.
bool read_gap(CStrLex& lexer, const char* m, Gap& g) {
    const char* p = read_classes(m + 1, '>', g.classes);
    if (!p) return false;
    p = read_alternatives(p, g.alts, &g.nalts);
    if (!p || *p != '>') return false;
    ++p;
    if (*p == '[') {
        // A set anchor is taken as written, up to "]" or the end of the model.
        const char* end = std::strchr(p + 1, ']');
        const std::size_t len = end ? static_cast<std::size_t>(end - (p + 1)) : std::strlen(p + 1);
        if (len >= static_cast<std::size_t>(kClassBuf)) return false;
        std::memcpy(g.anchor, p + 1, len);
        g.anchor[len] = '\0';
        g.kind = Gap::kSet;
        g.after = end ? end + 1 : p + 1 + len;
        return true;
    }
    if (*p == '`' || *p == '!') {
        g.kind = *p == '`' ? Gap::kWord : Gap::kLabel;
        return read_quoted(p, *p, g.anchor, &g.after);
    }
    // A literal class run, cut at the next delimiter. The lexer would pass
    // over delimiters in front of the run; a run that begins with one is
    // empty.
    g.kind = Gap::kRun;
    g.anchor[0] = '\0';
    g.anchor_len = 0;
    g.after = p;
    if (!*p || is_delimiter(*p)) return true;
    if (!lexer.First(p, g.anchor, sizeof g.anchor) || lexer.LastLen() >= kClassBuf) return false;
    g.anchor_len = lexer.LastLen();
    g.after = p + g.anchor_len;
    return true;
}

// Skips one non-gap element (or a "~") at m; returns the next position.
const char* skip_element(const char* m) {
    switch (*m) {
        case '[': {
            char classes[kClassBuf];
            AltTable alts;
            short n;
            const char* p = read_classes(m + 1, ']', classes);
            if (!p) return nullptr;
            p = read_alternatives(p, alts, &n);
            if (!p) return nullptr;
            return *p == ']' ? p + 1 : p;
        }
        case '`':
        case '!': {
            const char* end = std::strchr(m + 1, *m);
            return end ? end + 1 : nullptr;
        }
        default:
            return m + 1;
    }
}

}  // namespace

short CParser::IsWordText(in_word* word, const char* text) {
    if (!word || !text) return 0;
    if (ascii_iequal(word->src, strnlen(word->src, sizeof word->src), text, std::strlen(text))) return 1;
    if (word->headword && std::strcmp(word->headword, text) == 0) return 1;
    return 0;
}

short CParser::IsTextLetter(const char* text) {
    if (!text) return 0;
    return isruoemalpha(text[0]) ? 1 : 0;
}

bool stays_no_noun(const in_word* w, std::uint8_t c) {
    // The tokenizer counts the capitals a word was typed with (the entry
    // readers lower-case the first letter of verb readings, so the source
    // text no longer tells).
    if (c != wc::kNoun || !w || w->sub.first || w->kind != word_kind::kWord || !w->src[0] || w->q.did != 0)
        return false;
    // Words the finder could not read as anything else may still be names.
    return w->cls != wc::kNoun && w->cls != wc::kNounPlural && w->cls != wc::kUnknown &&
           w->cls != wc::kKept && w->cls != wc::kName && w->cls != wc::kUnderscored;
}

// The class bookkeeping of a class change: the replaced class goes to the
// translation class; a group head's saved class takes the new class, so the
// change survives when the grouping is undone.
void set_class_record(in_word* w, std::uint8_t c) {
    if (stays_no_noun(w, c)) return;
    if (w->saved_cls == 0) {
        w->tran_cls = w->cls;
        w->cls = c;
    } else {
        w->cls = c;
        w->tran_cls = w->saved_cls;
        w->saved_cls = c;
    }
}

static in_word* entry1(CParser* p, short index) {
    if (index < 0 || index >= kParserArraySize) return nullptr;
    return p->array1[index];
}

void CParser::SetClassAt(short index, const char* cls) { CParser::SetClass(index, cls); }

void CParser::OnClassSet(short, const char*) {}

void CParser::SetClass(short index, const char* cls) {
    in_word* w = entry1(this, index);
    if (!w || !cls) return;
    set_class_record(w, static_cast<std::uint8_t>(cls[0]));
}

short CParser::AllInSet(const char* set, const char* classes) {
    for (const char* c = classes; *c; ++c)
        if (!class_in(set, *c)) return 0;
    return 1;
}

short CParser::AnyInSet(const char* set, const char* classes) {
    for (const char* c = classes; *c; ++c)
        if (class_in(set, *c)) return 1;
    return 0;
}

bool CParser::MeetsAlternatives(in_word* word, const char (*alts)[kMaxAltLen + 1], short count) {
    if (!word) return false;
    for (short i = 0; i < count; ++i) {
        const char* a = alts[i];
        const std::size_t len = std::strlen(a);
        // A label was stored with ")" appended: test it as a label first.
        if (len > 0 && a[len - 1] == ')' && has_label(word, a)) return true;
        if (IsWordText(word, a)) return true;
    }
    return false;
}

short CParser::MatchFeature(short index, char (*alts)[kMaxAltLen + 1], short count) {
    in_word* e = entry1(this, index);
    return e && MeetsAlternatives(word_of(e), alts, count) ? 1 : 0;
}

// A gap meets its alternatives when any of its words does.
short CParser::MatchFeatureAt(short first, short length, char (*alts)[kMaxAltLen + 1], short count) {
    for (short i = 0; i < length; ++i)
        if (MatchFeature(static_cast<short>(first + i), alts, count)) return 1;
    return 0;
}

short CParser::MatchModel(short start, const char* model) {
    return MatchModelAt(array1, picture1, start, count1, model);
}

short CParser::MatchModel2(short start, const char* model) {
    return MatchModelAt(array2, picture2, start, count2, model);
}

short CParser::ApplyModel(short first, short last, const char* model, const char* replacement) {
    return ApplyModelAt(array1, picture1, first, last, model, replacement);
}

void CParser::NormalizeWord(in_word*) {}

namespace {

// Finds the gap's anchor at or after entry cur; its position in *pos.
bool find_anchor(CParser* p, in_word** array, const char* picture, short cur, short count, const Gap& g,
                 short* pos) {
    switch (g.kind) {
        case Gap::kSet:
            for (short i = cur; i < count && picture[i]; ++i)
                if (class_in(g.anchor, picture[i])) {
                    *pos = i;
                    return true;
                }
            return false;
        case Gap::kWord:
        case Gap::kLabel:
            for (short i = cur; i < count && array[i]; ++i) {
                in_word* w = word_of(array[i]);
                if (g.kind == Gap::kWord ? p->IsWordText(w, g.anchor) != 0 : label_test(w, g.anchor)) {
                    *pos = i;
                    return true;
                }
            }
            return false;
        case Gap::kRun: {
            // First occurrence of the run in the picture, not past count.
            for (short i = cur; i + g.anchor_len <= count; ++i) {
                if (std::memcmp(picture + i, g.anchor, static_cast<std::size_t>(g.anchor_len)) == 0) {
                    *pos = i;
                    return true;
                }
                if (!picture[i]) break;
            }
            return false;
        }
    }
    return false;
}

// Entries consumed by the anchor itself.
int anchor_length(const Gap& g) { return g.kind == Gap::kRun ? g.anchor_len : 1; }

}  // namespace

short CParser::MatchModelAt(in_word** array, const char* picture, short start, short count,
                            const char* model) {
    if (!array || !picture || !model || start < 0) return 0;
    short cur = start;
    bool neg = false;
    const char* m = model;
    while (*m) {
        if (cur >= count || !array[cur]) return 0;
        const char c = *m;
        if (c == '~') {
            neg = true;
            ++m;
            continue;
        }
        bool ok;
        if (c == '[') {
            char classes[kClassBuf];
            AltTable alts;
            short nalts;
            const char* p = read_classes(m + 1, ']', classes);
            if (!p) return 0;
            p = read_alternatives(p, alts, &nalts);
            if (!p) return 0;
            if (*p == ']') ++p;  // a set left open at the end counts as closed there
            m = p;
            // An empty set holds no class, so it matches no entry ("~[]" is any
            // entry); a set of "$" alone matches every entry.
            ok = std::strcmp(classes, "$") == 0 || class_in(classes, picture[cur]);
            if (ok && nalts > 0) ok = MeetsAlternatives(word_of(array[cur]), alts, nalts);
            ++cur;
        } else if (c == '`' || c == '!') {
            char text[kTextBuf];
            if (!read_quoted(m, c, text, &m)) return 0;
            in_word* w = word_of(array[cur]);
            ok = c == '`' ? IsWordText(w, text) != 0 : label_test(w, text);
            ++cur;
        } else if (c == '@') {
            const in_word* e = array[cur];
            ok = e->cls == wc::kNoun && ((e->ga.w[4] & 0x400u) != 0 || (e->gb.w[4] & 0x400u) != 0);
            ++m;
            ++cur;
        } else if (c == '<') {
            Gap g;
            if (!read_gap(lexer, m, g)) return 0;
            short pos;
            if (!find_anchor(this, array, picture, cur, count, g, &pos)) return 0;
            const short len = static_cast<short>(pos - cur);
            if (len == 0) {
                if (neg) return 0;
            } else if (g.classes[0] != '$') {
                char gap_classes[kClassBuf];
                if (len >= kClassBuf) return 0;
                std::memcpy(gap_classes, picture + cur, static_cast<std::size_t>(len));
                gap_classes[len] = '\0';
                bool in_alts = false;
                if (!neg) {
                    if (g.classes[0] && !AllInSet(g.classes, gap_classes)) return 0;
                    if (g.nalts > 0) {
                        for (short i = cur; i < pos && !in_alts; ++i)
                            in_alts = MeetsAlternatives(word_of(array[i]), g.alts, g.nalts);
                        if (!in_alts) return 0;
                    }
                } else {
                    if (g.classes[0] && AnyInSet(g.classes, gap_classes)) return 0;
                    if (g.nalts > 0) {
                        for (short i = cur; i < pos && !in_alts; ++i)
                            in_alts = MeetsAlternatives(word_of(array[i]), g.alts, g.nalts);
                        if (in_alts) return 0;
                    }
                }
            }
            cur = static_cast<short>(pos + anchor_length(g));
            m = g.after;
            neg = false;
            continue;
        } else {
            ok = picture[cur] == c;
            ++m;
            ++cur;
        }
        if (ok == neg) return 0;
        neg = false;
    }
    // A model that consumed no entry matched nothing (its "end" would lie
    // before the start).
    if (cur == start) return 0;
    return static_cast<short>(cur - 1);
}

short CParser::ApplyModelAt(in_word** array, char* picture, short first, short last, const char* model,
                            const char* replacement) {
    changed = 0;
    if (!array || !picture || !replacement || first < 0) return 0;
    const char* r = replacement;
    const char* m = model;  // where the search for the next gap goes on
    short cur = first;

    // One replacement byte (or class-and-text form) on entry cur; returns the
    // position after it.
    auto apply_one = [&](const char* rp, bool run_path) -> const char* {
        const char b = *rp;
        if (b == '.' || (run_path && b == '$')) return rp + 1;
        if (!run_path) OnClassSet(cur, rp);
        if (b == '@') return rp + 1;
        if (b == '`') {
            in_word* w = word_of(array[cur]);
            const char x = rp[1];
            if (x == '\0') return rp + 1;
            const char* text;
            if (x == '?' || x == '@') {
                text = rp + 2;
            } else if (IsTextLetter(rp + 1)) {
                text = rp + 1;
            } else {
                set_class_record(w, static_cast<std::uint8_t>(x));
                picture[cur] = w == array[cur] ? static_cast<char>(w->cls) : x;
                if (x == ' ') changed = 1;
                text = rp + 2;
            }
            std::size_t len = 0;
            while (text[len] && text[len] != '`') ++len;
            const char* after = text[len] ? text + len + 1 : text + len;
            if (len > 80) len = 80;
            // The text goes into the record's own translation buffer, which the
            // current-translation pointer is then made to designate.
            std::memcpy(w->tran, text, len);
            w->tran[len] = '\0';
            w->cur = w->tran;
            return after;
        }
        if (run_path) {
            SetClassAt(cur, rp);
        } else {
            SetClass(cur, rp);
        }
        // The picture shows the class the record took (a class change may
        // be refused).
        picture[cur] = array == array1 ? static_cast<char>(array[cur]->cls) : b;
        if (b == ' ') changed = 1;
        return rp + 1;
    };

    while (*r && cur <= last && array[cur]) {
        if (*r != '$') {
            r = apply_one(r, false);
            ++cur;
            continue;
        }
        ++r;
        // Skip to the model's next gap and find it again from here.
        while (m && *m && *m != '<') m = skip_element(m);
        if (!m || *m != '<') break;
        Gap g;
        if (!read_gap(lexer, m, g)) break;
        short pos;
        if (!find_anchor(this, array, picture, cur, static_cast<short>(last + 1), g, &pos)) break;
        cur = pos;
        m = g.after;
        if (g.kind == Gap::kRun) {
            for (int k = 0; k < g.anchor_len && *r && cur <= last && array[cur]; ++k) {
                r = apply_one(r, true);
                ++cur;
            }
        }
    }
    return changed;
}

// German hooks.

void CDeGroupParser::SetClassAt(short index, const char* cls) {
    in_word* w = entry1(this, index);
    if (!w || !cls) return;
    if (cls[0] == 'V') {
        if (w->saved_cls == 0 && w->tran_cls == wc::kVerbPlural) w->number = 0;
        if (w->saved_cls == wc::kNounOrVerb) w->number = 0;
    }
    set_class_record(w, static_cast<std::uint8_t>(cls[0]));
}

void CDeGroupParser::OnClassSet(short index, const char* cls) {
    in_word* w = entry1(this, index);
    if (!w || !cls || cls[0] != 'V') return;
    if (w->tran_cls == wc::kRuleVerb && (w->ga.w[2] & 0x800u) == 0) w->verb_form = 0;
    if (w->tran_cls == wc::kVerbPlural) w->number = 0;
}

void CDeGroupParser::NormalizeWord(in_word* w) {
    if (!w) return;
    if (w->cls == wc::kNoun && (w->tran_cls == wc::kNounOrVerb || w->tran_cls == wc::kVerbPlural)) {
        w->ga.w[1] &= ~0x02000000u;
        w->ga.w[2] &= ~0x4000u;
        w->ga.w[3] &= ~(0x20000000u | 0x00400000u);
        w->ga.w[4] &= ~0x8u;
    }
    if ((w->cls == wc::kUndecided || w->cls == wc::kParticiple) &&
        (w->tran_cls == wc::kNounOrVerb || w->tran_cls == wc::kVerb))
        w->tran_cls = w->cls;
    if (w->cls == wc::kVerb && w->tran_cls == wc::kRuleVerb) w->tran_cls = w->cls;
    if ((w->cls == wc::kVerb || w->cls == wc::kPluralPronoun) && w->cls != w->saved_cls)
        w->saved_cls = w->cls;
}

}  // namespace gorvan
