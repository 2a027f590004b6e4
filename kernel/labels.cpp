#include "kernel/labels.h"

#include <algorithm>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/registry.h"

namespace gorvan {

namespace {

// The entries of table t in use, or null when the table is absent.
LabelEntry* table(EngineContext* e, int t, int* count) {
    if (!e || t < 0 || t > 1 || !e->labels[t]) return nullptr;
    int n = e->label_count[t];
    *count = n < 0 ? 0 : (n > kMaxLabels ? kMaxLabels : n);
    return e->labels[t];
}

LabelEntry* find_entry(LabelEntry* tab, int count, const char* label) {
    for (int i = 0; i < count; ++i)
        if (lab_name_cmp(&tab[i], label) == 0) return &tab[i];
    return nullptr;
}

LabelEntry* add_entry(EngineContext* e, int t, const char* label, std::uint32_t mask, int lookup_only) {
    int count;
    LabelEntry* tab = table(e, t, &count);
    if (!tab || !label) return nullptr;
    if (LabelEntry* hit = find_entry(tab, count, label)) {
        ++hit->count;
        if (mask) hit->mask = mask;
        return hit;
    }
    std::size_t len = std::strlen(label);
    if (lookup_only || count >= kMaxLabels || len > kMaxLabelLen) return nullptr;
    LabelEntry* ent = &tab[count];
    int n = count + 1;
    ent->used = 1;
    ent->index = static_cast<std::uint8_t>(n);
    ent->mask = mask ? mask : (std::uint32_t{1} << (n - 1));
    ent->count = 1;
    std::memcpy(ent->name, label, len);
    ent->name[len] = '\0';
    e->label_count[t] = n;
    return ent;
}

bool labels_on(EngineContext* e) { return e && e->sp && e->sp->LabelsOn; }

short latin_label_char(char c) { return _isalnum(c); }
short cyrillic_label_char(char c) { return isruoemalnum(c); }

// Steps over the labels at the start of text; returns the position after
// the last one. This runs for every translation the finder reads, and
// nearly all of them begin with no label.
template <short (*letter)(char)>
char* skip_labels(EngineContext* e, char* text, std::uint32_t* mask, int lookup_only) {
    if (!text) return text;
    bool lookup = mask && labels_on(e);
    std::uint32_t running = 0;
    char* pos = text;
    for (;;) {
        // A label and its ")" take at most 9 characters: the ")" is looked
        // for first, the letters before it tested only when it is there.
        int n = 0;
        while (n < kMaxLabelLen + 1 && pos[n] != ')' && pos[n] != '\0') ++n;
        if (n == kMaxLabelLen + 1 || pos[n] != ')') break;
        int letters = 0;
        while (letters < n && letter(pos[letters])) ++letters;
        if (letters < n) break;
        if (lookup) {
            char label[kMaxLabelLen + 2];
            std::memcpy(label, pos, static_cast<std::size_t>(n));
            label[n] = '\0';
            running |= GetLabMask(e, label, lookup_only);
        }
        pos += n + 1;
    }
    if (mask) *mask |= running;
    return pos;
}

// Searches text for any label of table t followed by ")"; the first entry
// (in table order) found wins. Returns its position and sets *hit.
char* find_label_in(LabelEntry* tab, int count, char* text, LabelEntry** hit) {
    for (int i = 0; i < count; ++i) {
        char key[kMaxLabelLen + 2];
        std::size_t len = strnlen(tab[i].name, kMaxLabelLen);
        std::memcpy(key, tab[i].name, len);
        key[len] = ')';
        key[len + 1] = '\0';
        if (char* p = std::strstr(text, key)) {
            *hit = &tab[i];
            return p;
        }
    }
    return nullptr;
}

// Whether a user subject-name list (16 records of 9 bytes, an empty record
// ends it) holds the label.
bool name_list_has(const char* list, const char* label) {
    for (int i = 0; i < 16; ++i) {
        const char* name = list + i * (kMaxLabelLen + 1);
        if (name[0] == '\0') break;
        if (std::strncmp(name, label, kMaxLabelLen + 1) == 0) return true;
    }
    return false;
}

}  // namespace

int lab_name_cmp(const LabelEntry* entry, const char* label) {
    return std::strncmp(entry->name, label, sizeof entry->name);
}

int lab_count_cmp(const void* a, const void* b) {
    auto ca = static_cast<const LabelEntry*>(a)->count;
    auto cb = static_cast<const LabelEntry*>(b)->count;
    return ca > cb ? -1 : (ca < cb ? 1 : 0);
}

int lab_add(EngineContext* e, int t, const char* label, std::uint32_t mask, int lookup_only) {
    LabelEntry* ent = add_entry(e, t, label, mask, lookup_only);
    return ent ? ent->index : 0;
}

int lab_find(EngineContext* e, int t, const char* label) {
    int count;
    LabelEntry* tab = table(e, t, &count);
    if (!tab || !label || std::strlen(label) < 2) return 0;
    LabelEntry* ent = find_entry(tab, count, label);
    return ent ? ent->index : 0;
}

int lab_find_by_mask(EngineContext* e, int t, int start, std::uint32_t mask) {
    int count;
    LabelEntry* tab = table(e, t, &count);
    if (!tab) return 0;
    for (int i = start < 1 ? 0 : start - 1; i < count; ++i)
        if (tab[i].mask & mask) return tab[i].index;
    return 0;
}

int lab_subject_allowed(EngineContext* e, const char* label) {
    if (!e || !label) return 0;
    const char* list1 = e->subject_list1 ? e->subject_list1 : e->sp->SubjectList1;
    const char* list2 = e->subject_list2 ? e->subject_list2 : e->sp->SubjectList2;
    if (name_list_has(list1, label)) return 1;
    if (list2[0] == '\0') return 0;
    return name_list_has(list2, label) ? 0 : 1;
}

std::uint32_t GetLabMask(EngineContext* e, const char* label, int lookup_only) {
    if (!e || !label || std::strlen(label) < 2) return 0;
    std::uint32_t mask = 0;
    if (e->labels[0]) {
        if (LabelEntry* ent = add_entry(e, 0, label, 0, lookup_only)) mask = ent->mask;
    }
    if (e->labels[1]) {
        if (LabelEntry* ent = add_entry(e, 1, label, mask, 0)) return ent->mask;
    }
    return mask;
}

char* skipsems(EngineContext* e, char* text, std::uint32_t* mask, int lookup_only) {
    return skip_labels<cyrillic_label_char>(e, text, mask, lookup_only);
}

char* skipsemsr(EngineContext* e, char* text, std::uint32_t* mask, int lookup_only) {
    return skip_labels<latin_label_char>(e, text, mask, lookup_only);
}

char* skipsem(EngineContext* e, in_word* w, std::uint32_t* mask, int lookup_only) {
    w->cur = skipsems(e, w->cur, mask, lookup_only);
    return w->cur;
}

char* skipsemr(EngineContext* e, in_word* w, std::uint32_t* mask, int lookup_only) {
    w->cur = skipsemsr(e, w->cur, mask, lookup_only);
    return w->cur;
}

char* sem_parse(EngineContext* e, char* text) {
    if (!text) return text;
    int count1 = 0, count0 = 0;
    LabelEntry* tab1 = table(e, 1, &count1);
    LabelEntry* tab0 = table(e, 0, &count0);
    LabelEntry* hit = nullptr;
    if (tab1 && count1 > 0) {
        char* p = find_label_in(tab1, count1, text, &hit);
        if (!p) return text;
        ++hit->count;
        // The run's count of the same label, which the run's sorting reads.
        if (tab0) {
            if (LabelEntry* run = find_entry(tab0, count0, hit->name)) ++run->count;
        }
        return p;
    }
    if (!tab0) return text;
    char* p = find_label_in(tab0, count0, text, &hit);
    if (!p) return text;
    ++hit->count;
    if (hit != &tab0[0]) --tab0[0].count;
    return p;
}

int srt_tab(EngineContext* e, int t) {
    int count;
    LabelEntry* tab = table(e, t, &count);
    if (!tab || count == 0) return 0;
    std::stable_sort(tab, tab + count,
                     [](const LabelEntry& a, const LabelEntry& b) { return lab_count_cmp(&a, &b) < 0; });
    return count;
}

int print_tab(EngineContext* e, int t) {
    int count;
    return table(e, t, &count) ? count : 0;
}

char* sem_parse(char* text) { return sem_parse(kernel_engine.engine, text); }
int srt_tab(int t) { return srt_tab(kernel_engine.engine, t); }
int print_tab(int t) { return print_tab(kernel_engine.engine, t); }

void SetWordLabelMask(QUE_PAIR* q, std::uint32_t* mask) {
    int counted = 0;
    int single = 0;
    std::uint32_t all = 0;
    for (QUE* r = q->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->kind != word_kind::kWord ||
            !(w->state > word_state::kPrefixSplit || w->link == link_mark::kTranslit) ||
            w->cls == wc::kUnknown || w->label_mask == 0)
            continue;
        ++counted;
        if (!w->several) ++single;
        all |= w->label_mask;
    }
    if (single == 0 && counted < 2) return;
    *mask |= all;
}

}  // namespace gorvan
