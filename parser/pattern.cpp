// The pattern language: models matched against a word array and its class
// picture, and replacements applied to the entries a model matched.
//
// Models come from the built-in rule tables and from dictionary entries, so
// a model is outside input: every malformed or oversized model fails quietly
// (no match) instead of reading or writing past a buffer.

#include <cstring>

#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

// The word an entry stands for: a group head's noun, else the entry itself.
in_word* word_of(in_word* entry) { return entry->group_noun ? entry->group_noun : entry; }

// Label test: the word's current translation holds the label and ")".
bool has_label(in_word* word, const char* label_with_paren) {
    return word->cur && std::strstr(word->cur, label_with_paren) != nullptr;
}

// Whether the word's text or its headword begins with the letter, as a
// word test of a text that begins with it needs (IsWordText): most words
// fail here, without the whole comparison.
bool may_be_word_text(const in_word* w, unsigned char first) {
    return letter_key(w->src[0]) == letter_key(static_cast<char>(first)) ||
           (w->headword && static_cast<unsigned char>(w->headword[0]) == first);
}

bool class_in(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

short CParser::IsWordText(in_word* word, const char* text) {
    if (!word || !text) return 0;
    if (ascii_iequal_field(word->src, sizeof word->src, text)) return 1;
    // A combination ("ein wenig") keeps the headword of its first word,
    // which is not the combination's.
    if (word->headword && std::strcmp(word->headword, text) == 0 &&
        !std::memchr(word->src, ' ', strnlen(word->src, sizeof word->src)))
        return 1;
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

// Whether the word is typed as the noun variant that follows its first
// translation: a word that is a verb form and a noun translates first as
// the verb ("Stimme": "stimmen", then "N" "stimme"), which says nothing of
// the noun's number.
bool typed_as_noun_variant(const in_word* w) {
    if (!w->cur) return false;
    std::size_t n = 0;
    while (w->cur[n] && !_isupper(w->cur[n]) && !_isdigit(w->cur[n]) && w->cur[n] != '#') ++n;
    if (n == 0 || w->cur[n] != 'N') return false;
    const char* noun = w->cur + n + 1;
    std::size_t k = 0;
    while (noun[k] && !_isupper(noun[k]) && !_isdigit(noun[k]) && noun[k] != '#') ++k;
    return k > 0 && strnlen(w->src, sizeof w->src) == k &&
           stroemnicmp(w->src, noun, static_cast<int>(k)) == 0;
}

// The class bookkeeping of a class change: the replaced class goes to the
// translation class; a group head's saved class takes the new class, so the
// change survives when the grouping is undone.
void set_class_record(in_word* w, std::uint8_t c) {
    if (stays_no_noun(w, c)) return;
    if (c == wc::kNoun) take_noun_gender(w->ga);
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
bool find_anchor(CParser* p, in_word** array, const char* picture, short cur, short count,
                 const CompiledModel& model, const ModelElement& g, short* pos) {
    switch (g.anchor) {
        case ModelElement::Anchor::set:
            for (short i = cur; i < count && picture[i]; ++i)
                if (model.anchor_set_of(g).has(static_cast<unsigned char>(picture[i]))) {
                    *pos = i;
                    return true;
                }
            return false;
        case ModelElement::Anchor::word:
        case ModelElement::Anchor::label: {
            const char* text = model.text_of(g);
            const auto first = static_cast<unsigned char>(text[0]);
            for (short i = cur; i < count && array[i]; ++i) {
                in_word* w = word_of(array[i]);
                if (g.anchor == ModelElement::Anchor::word
                        ? may_be_word_text(w, first) && p->IsWordText(w, text) != 0
                        : has_label(w, text)) {
                    *pos = i;
                    return true;
                }
            }
            return false;
        }
        case ModelElement::Anchor::run: {
            // First occurrence of the run in the picture, not past count.
            const char* run = model.text_of(g);
            const auto len = static_cast<int>(g.text_len);
            if (cur + len > count) return false;
            if (len == 0) {
                *pos = cur;
                return true;
            }
            // Starts up to the picture's end (its first NUL), where the
            // run's first class stands. The run holds no NUL, so a run
            // found there lies before the end.
            const char first = run[0];
            const char* end = picture + (count - len + 1);
            for (const char* at = picture + cur; at < end && *at; ++at) {
                if (*at != first) continue;
                // Runs are a few classes long: compared here, not by a call.
                int k = 1;
                while (k < len && at[k] == run[k]) ++k;
                if (k == len) {
                    *pos = static_cast<short>(at - picture);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

// Entries consumed by the anchor itself.
int anchor_length(const ModelElement& g) {
    return g.anchor == ModelElement::Anchor::run ? static_cast<int>(g.text_len) : 1;
}

// The classes of a gap's entries, up to the first NUL, against a set: all
// of them in it, or any of them.
bool all_in(const ClassSet& set, const char* picture, short from, short to) {
    for (short i = from; i < to && picture[i]; ++i)
        if (!set.has(static_cast<unsigned char>(picture[i]))) return false;
    return true;
}

bool any_in(const ClassSet& set, const char* picture, short from, short to) {
    for (short i = from; i < to && picture[i]; ++i)
        if (set.has(static_cast<unsigned char>(picture[i]))) return true;
    return false;
}

}  // namespace

short CParser::MatchModelAt(in_word** array, const char* picture, short start, short count,
                            const char* model) {
    if (!model) return 0;
    compile_model(model, match_scratch_);
    return MatchCompiled(match_scratch_, array, picture, start, count);
}

short CParser::MatchCompiled(const CompiledModel& model, in_word** array, const char* picture, short start,
                             short count, std::size_t settled) {
    if (!array || !picture || start < 0 || model.never || settled > model.elements.size()) return 0;
    short cur = static_cast<short>(start + settled);
    for (std::size_t k = settled; k < model.elements.size(); ++k) {
        const ModelElement& el = model.elements[k];
        if (cur >= count || !array[cur]) return 0;
        bool ok = false;
        switch (el.kind) {
            case ModelElement::Kind::cls:
                ok = static_cast<unsigned char>(picture[cur]) == el.cls;
                break;
            case ModelElement::Kind::set:
                // An empty set holds no class, so it matches no entry ("~[]" is
                // any entry); a set of "$" alone matches every entry.
                ok = el.any || el.classes.has(static_cast<unsigned char>(picture[cur]));
                if (ok && el.nalts > 0)
                    ok = MeetsAlternatives(word_of(array[cur]), model.alts_of(el), el.nalts);
                break;
            case ModelElement::Kind::word:
                ok = IsWordText(word_of(array[cur]), model.text_of(el)) != 0;
                break;
            case ModelElement::Kind::label:
                ok = has_label(word_of(array[cur]), model.text_of(el));
                break;
            case ModelElement::Kind::noun: {
                const in_word* e = array[cur];
                ok = e->cls == wc::kNoun &&
                     (gram_has(e->ga, gl::kPronounAt) || gram_has(e->gb, gl::kPronounAt));
                break;
            }
            case ModelElement::Kind::check:
                continue;  // a "~" at the end asks only for one more entry
            case ModelElement::Kind::gap: {
                short pos;
                if (!find_anchor(this, array, picture, cur, count, model, el, &pos)) return 0;
                const short len = static_cast<short>(pos - cur);
                if (len == 0) {
                    if (el.neg) return 0;
                } else if (!el.free) {
                    if (el.tested && (el.neg ? any_in(el.classes, picture, cur, pos)
                                             : !all_in(el.classes, picture, cur, pos)))
                        return 0;
                    if (el.nalts > 0) {
                        bool in_alts = false;
                        for (short i = cur; i < pos && !in_alts; ++i)
                            in_alts = MeetsAlternatives(word_of(array[i]), model.alts_of(el), el.nalts);
                        if (in_alts == el.neg) return 0;
                    }
                }
                cur = static_cast<short>(pos + anchor_length(el));
                continue;
            }
        }
        if (ok == el.neg) return 0;
        ++cur;
    }
    // A model that consumed no entry matched nothing (its "end" would lie
    // before the start).
    if (cur == start) return 0;
    return static_cast<short>(cur - 1);
}

short CParser::ApplyModelAt(in_word** array, char* picture, short first, short last, const char* model,
                            const char* replacement) {
    compile_model(model, apply_scratch_);
    return ApplyCompiled(array, picture, first, last, apply_scratch_, replacement);
}

short CParser::ApplyCompiled(in_word** array, char* picture, short first, short last,
                             const CompiledModel& model, const char* replacement) {
    changed = 0;
    if (!array || !picture || !replacement || first < 0) return 0;
    const char* r = replacement;
    std::size_t next_element = 0;  // where the search for the next gap goes on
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
        // The model's next gap, found again from here.
        while (next_element < model.elements.size() &&
               model.elements[next_element].kind != ModelElement::Kind::gap)
            ++next_element;
        if (next_element == model.elements.size()) break;
        const ModelElement& g = model.elements[next_element++];
        short pos;
        if (!find_anchor(this, array, picture, cur, static_cast<short>(last + 1), model, g, &pos)) break;
        cur = pos;
        if (g.anchor == ModelElement::Anchor::run) {
            for (std::uint32_t k = 0; k < g.text_len && *r && cur <= last && array[cur]; ++k) {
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
    if (w->tran_cls == wc::kRuleVerb && !gram_has(w->ga, gl::kVerbFlagOn)) w->verb_form = 0;
    if (w->tran_cls == wc::kVerbPlural) w->number = 0;
}

}  // namespace gorvan
