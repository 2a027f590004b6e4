// Sentence editing (exchange, move, insert) and the split of a translation
// into part records.
#include "kernel/edit.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "kernel/chars.h"
#include "kernel/entry.h"
#include "kernel/labels.h"

namespace gorvan {

namespace {

int picture_length(const char* classes) { return static_cast<int>(std::strlen(classes)); }

QUE* link_of(in_word* w) { return &w->q; }

// The end of a part introduced by "#": the next "#", or the end of the text.
char* hash_part_end(char* p) {
    while (*p && *p != '#') ++p;
    return p;
}

bool is_letter(char c) { return _isalpha(c) || isruoemalpha(c); }

// Passes over what stands before the first part in the numbering split:
// anything but letters, blanks, "#" and "&", brackets whole.
char* skip_to_first_part(char* p) {
    while (*p && !is_letter(*p) && *p != ' ' && *p != '#' && *p != '&') {
        if (*p == '{' || *p == '[') {
            const char close = *p == '{' ? '}' : ']';
            while (*p && *p != close) ++p;
            if (!*p) break;
        }
        ++p;
    }
    return p;
}

struct SplitMode {
    bool numbered;  // get_tran_wc: numbered parts, reuse, leading-class rules of its own
};

// Gives a part record the attributes every part gets from its head.
void shape_part(in_word* part, const in_word* head, char sep) {
    part->state = word_state::kTranslated;
    part->link = link_mark::kPart;
    if (part->cls == wc::kVerb) {
        if (head->cls == wc::kUndecided || head->cls == wc::kParticiple)
            part->cls = head->cls;
        else if (head->person == 3)
            part->person = 3;
    }
    if (part->cls == wc::kNoun && head->number == 1) part->number = 1;
    part->tran_cls =
        static_cast<std::uint8_t>(sep) == wc::kNounPlural ? wc::kNoun : static_cast<std::uint8_t>(sep);
}

// Puts new text and class into a part record left by an earlier split.
bool reuse_part(in_word* part, std::uint8_t cls, const char* text) {
    std::strncpy(part->tran, text, sizeof part->tran - 1);
    part->tran[sizeof part->tran - 1] = 0;
    part->cur = part->tran;
    part->cls = cls;
    part->number = 0;
    part->cases = 0;
    part->verb_form = 0;
    part->flags = 0;
    if (part->variants && part->variant_idx < kVariantSlots) {
        TranslationVariant& v = part->variants[part->variant_idx];
        if (v.text) {
            char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
            if (!copy) return false;
            std::strcpy(copy, text);
            variant_text_free(part->variants, v.text);
            v.text = copy;
        }
    }
    return true;
}

std::uint8_t split_translation(in_word* w, SplitMode mode) {
    if (!w->cur) return w->cls;
    char* t = w->cur;
    if (*t == 'W') ++t;
    if (!mode.numbered) {
        if (*t == '#' || _isupper(*t)) {
            if (w->cls == wc::kVerb) w->cls = w->tran_cls = static_cast<std::uint8_t>(*t);
            ++t;
        }
    } else {
        auto c = static_cast<std::uint8_t>(*t);
        if (c == wc::kNounPlural) {
            w->number = 1;
            c = wc::kNoun;
        }
        if (c == wc::kKept || _isupper(static_cast<char>(c))) {
            if (c == wc::kAdverb) {
                if (w->cls != wc::kParticiple) w->cls = w->tran_cls = wc::kAdverb;
            } else if (c != wc::kUndecided && c != wc::kVerb && c != wc::kParticiple) {
                w->cls = w->tran_cls = c;
            }
            if (c == wc::kKept) w->person = 3;
            ++t;
        }
        t = skip_to_first_part(t);
    }

    w->cur = t;
    if (char* slash = std::strchr(t, '/')) *slash = 0;
    w->link = link_mark::kPart;

    char* end = w->cls == wc::kKept ? hash_part_end(t) : GetNextPart(t);
    char sep = *end;
    if (sep) *end = 0;

    in_word* prev = w;
    std::int16_t number = 0;
    while (sep) {
        char* start = end + 1;
        char* next_end = sep == '#' ? hash_part_end(start) : GetNextPart(start);
        const char next_sep = *next_end;
        if (next_sep) *next_end = 0;
        const std::uint8_t cls = sep == ' ' ? wc::kPart : static_cast<std::uint8_t>(sep);
        ++number;

        in_word* part = nullptr;
        if (mode.numbered) {
            in_word* after = next_word(prev);
            if (after && after->link == link_mark::kPart && after->q.id == number) {
                if (!reuse_part(after, cls, start)) {
                    *end = sep;
                    if (next_sep) *next_end = next_sep;
                    w->state = word_state::kSplitFailed;
                    return 0;
                }
                part = after;
            }
        }
        if (!part) {
            part = enque_word(nullptr, static_cast<char>(cls), start);
            if (!part) {
                *end = sep;
                if (next_sep) *next_end = next_sep;
                w->state = word_state::kSplitFailed;
                return 0;
            }
            part->q.next = prev->q.next;
            prev->q.next = link_of(part);
        }
        if (mode.numbered) part->q.id = number;
        shape_part(part, w, sep);
        part->cur = mode.numbered ? const_cast<char*>(er_get_rgram_gt(part->cur, part))
                                  : const_cast<char*>(re_get_egram_gt(part->cur, part));
        prev = part;
        end = next_end;
        sep = next_sep;
    }

    if (mode.numbered) {
        // Parts of an earlier, longer split that follow the last part.
        for (in_word* stale = next_word(prev);
             stale && stale->link == link_mark::kPart && stale->q.id == number + 1; stale = next_word(prev)) {
            prev->q.next = stale->q.next;
            free_wrd(stale);
            std::free(stale);
            ++number;
        }
    }
    return w->cls;
}

using SkipLabels = char* (*)(EngineContext*, char*, std::uint32_t*, int);

// Whether the last meaning of the text (after its last ";") holds a "W"
// right after that ";" or after a ")".
bool last_meaning_has_w(const std::string& t) {
    const std::size_t semi = t.rfind(';');
    const std::size_t from = semi == std::string::npos ? 0 : semi + 1;
    for (std::size_t k = from; k < t.size(); ++k) {
        if (t[k] != 'W') continue;
        if ((k == from && semi != std::string::npos) || (k > 0 && t[k - 1] == ')')) return true;
    }
    return false;
}

void join_meanings(EngineContext* e, char* prefix, in_word* w, SkipLabels skip) {
    std::string t = prefix ? prefix : "";
    if (last_meaning_has_w(t) && t.back() != '/' && t.back() != ';') t += '/';
    if (t.empty() || t.back() != ';') t += ';';
    if (char* cur = w->cur) {
        if (*cur == '.') ++cur;
        t += skip(e, cur, nullptr, 0);
    }
    if (prefix) *prefix = 0;
    // The translation text holds 254 characters and a NUL: cut the rest.
    const std::size_t n = t.size() < sizeof w->tran - 1 ? t.size() : sizeof w->tran - 1;
    std::memcpy(w->tran, t.data(), n);
    w->tran[n] = 0;
    w->cur = w->tran;
}

}  // namespace

int change_wrd(in_word** words, char* classes, int i, int j) {
    const int len = picture_length(classes);
    // The exchange relinks through the predecessors in the array; it needs
    // i before j, and a last record of the queue would leave the queue's
    // last pointer behind.
    if (i <= 0 || j <= 0 || i >= len || j >= len || i >= j) return len;
    if (!words[j]->q.next) return len;
    swab1(words[i - 1], words[i], words[j - 1], words[j]);
    std::swap(classes[i], classes[j]);
    std::swap(words[i], words[j]);
    return len;
}

std::int16_t change_seg(QUE_PAIR* q, in_word** words, char* classes, int i, int j, int n) {
    if (n == 1) return static_cast<std::int16_t>(change_wrd(words, classes, i, j));
    const int len = picture_length(classes);
    if (n > 1 && 0 < i && i < j && j + n - 1 < len && i + n - 1 < j) {
        in_word* pred1 = words[i - 1];
        in_word* first1 = words[i];
        in_word* last1 = words[i + n - 1];
        in_word* pred2 = words[j - 1];
        in_word* first2 = words[j];
        in_word* last2 = words[j + n - 1];
        QUE* after1 = last1->q.next;
        QUE* after2 = last2->q.next;
        pred1->q.next = link_of(first2);
        if (pred2 == last1) {  // the second segment follows the first directly
            last2->q.next = link_of(first1);
        } else {
            last2->q.next = after1;
            pred2->q.next = link_of(first1);
        }
        last1->q.next = after2;
        if (q->last == link_of(last2)) q->last = link_of(last1);
    }
    return copysynw(q, words, classes);
}

std::int16_t insert_wrd(QUE_PAIR* q, in_word** words, char* classes, in_word* w, int i) {
    const int len = picture_length(classes);
    if (w && 1 < i && i < len) {
        w->q.next = link_of(words[i]);
        words[i - 1]->q.next = link_of(w);
    }
    return copysynw(q, words, classes);
}

std::int16_t move_seg(QUE_PAIR* q, in_word** words, char* classes, int i, int j, int n) {
    const int len = picture_length(classes);
    // A target inside the segment or right after it has no place to go:
    // relinking there would cut the segment out of the queue.
    const bool target_outside = i < j || i > j + n;
    if (n >= 1 && 0 < i && i < len && 0 < j && j < len && j + n - 1 < len && target_outside) {
        in_word* pred = words[j - 1];
        in_word* first = words[j];
        in_word* last = words[j + n - 1];
        pred->q.next = last->q.next;
        if (q->last == link_of(last)) q->last = link_of(pred);
        last->q.next = link_of(words[i]);
        words[i - 1]->q.next = link_of(first);
    }
    return copysynw(q, words, classes);
}

std::uint32_t wrdsemcmp(const in_word* a, const in_word* b) {
    if (!a || !b) return 0;
    return a->sem[0] & b->sem[0];
}

void get_sem1(EngineContext* e, char* prefix, in_word* w) { join_meanings(e, prefix, w, skipsems); }

void get_sem1r(EngineContext* e, char* prefix, in_word* w) { join_meanings(e, prefix, w, skipsemsr); }

std::uint8_t get_tran_wcr(void*, in_word* w) { return split_translation(w, SplitMode{false}); }

std::uint8_t get_tran_wc(void*, in_word* w) { return split_translation(w, SplitMode{true}); }

}  // namespace gorvan
