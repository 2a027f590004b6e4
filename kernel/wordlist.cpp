#include "kernel/wordlist.h"

#include <cstdio>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

WordList* list_at(EngineContext* e, int i) {
    if (!e || i < 0 || i >= kWordLists) return nullptr;
    WordList* l = &e->word_lists[i];
    return l->entries ? l : nullptr;
}

bool is_all(const char* filter) {
    const char* all = "all";
    for (int k = 0; k < 4; ++k)
        if (ascii_tolower(filter[k]) != all[k]) return false;
    return true;
}

// New words are kept under the setting that also lists alternatives.
bool keeps_new_words(EngineContext* e) { return e && e->sp && e->sp->AltAlways; }

}  // namespace

int wordlist_cmp(const WordListEntry* entry, const char* text) {
    return std::strcmp(entry->word ? entry->word : "", text);
}

int wordlist_add(EngineContext* e, int i, const char* text) {
    WordList* l = list_at(e, i);
    if (!l || !text) return 0;
    for (int k = 0; k < l->count && k < l->capacity; ++k)
        if (wordlist_cmp(&l->entries[k], text) == 0) return l->count > l->capacity ? 0 : 1;
    if (l->count >= l->capacity) return 0;  // full: there is no slot to write
    char* copy = vq_misc_strdup(text);
    if (!copy) return 0;
    l->entries[l->count].used = 1;
    l->entries[l->count].word = copy;
    ++l->count;
    return 1;
}

int wordlist_save(EngineContext* e, int i, const char* text) {
    WordList* l = list_at(e, i);
    if (!l || !text || !*text || l->count >= l->capacity) return 0;
    return wordlist_add(e, i, text);
}

int save_entry(EngineContext* e, const char* text, char cls) {
    if (cls == '\0' || cls == entry_mark::kMembersWithFirst || cls == entry_mark::kMembers)
        return wordlist_save(e, 0, text);
    if (!e) return 0;
    const char* filter = e->sp->SaveClassFilter;
    if (filter[0] && !is_all(filter) &&
        !std::memchr(filter, cls, strnlen(filter, sizeof e->sp->SaveClassFilter)))
        return 0;
    return wordlist_save(e, 0, text);
}

int save_new(EngineContext* e, const char* word) {
    if (!keeps_new_words(e) || !word) return 0;
    char text[kWordListText];
    std::snprintf(text, sizeof text, "%s*", word);
    return wordlist_save(e, 1, text);
}

int save_rus(EngineContext* e, const char* word, char cls) {
    if (!keeps_new_words(e) || !word || e->sp->LanguagePair[0] == 'R') return 0;
    char text[kWordListText];
    std::snprintf(text, sizeof text, "%s*%c", word, cls);
    return wordlist_save(e, 2, text);
}

}  // namespace gorvan
