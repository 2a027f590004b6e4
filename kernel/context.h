// The part of the application object that the kernel and the language
// stages read: the settings record, the dictionary system, the sentence
// queue, the engine's prefix list, the label tables and the word lists.
// The application's CEngine derives from it and adds its own operations.
#pragma once

#include <cstdint>

#include "kernel/que.h"
#include "kernel/settings.h"

namespace gorvan {

class DictionarySystem;
class CListFile;

// One entry of a semantic-label table.
struct LabelEntry {
    std::uint8_t used;
    std::uint8_t index;  // 1..32
    std::uint32_t mask;
    std::int32_t count;  // use count
    char name[9];
};

inline constexpr int kLabelTableSize = 33;  // 32 usable entries

// One of the engine's word lists (never allocated by this program).
struct WordListEntry {
    std::uint8_t used;
    char* word;  // owned copy
};

struct WordList {
    WordListEntry* entries;
    std::int32_t capacity;
    std::int32_t count;
};

inline constexpr int kWordLists = 5;

class EngineContext {
public:
    EngineContext() { settings.owner = this; }
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    tagENGINE_SETTINGS settings{};       // embedded record
    tagENGINE_SETTINGS* sp = &settings;  // the pointer every stage keeps
    DictionarySystem* dics = nullptr;    // owned by the application
    CListFile* prefix_list = nullptr;    // the engine's prefix list
    char* subject_list1 = nullptr;       // into the settings record
    char* subject_list2 = nullptr;
    LabelEntry* labels[2] = {nullptr, nullptr};  // 0: the run, 1: the sentence
    std::int32_t label_count[2] = {0, 0};
    WordList word_lists[kWordLists] = {};
    QUE_PAIR sentence{nullptr, que_self(&sentence)};  // words of the sentence in hand

protected:
    ~EngineContext() = default;
};

// The engine that owns a settings record, or null.
inline EngineContext* settings_owner(const tagENGINE_SETTINGS* s) { return s ? s->owner : nullptr; }

}  // namespace gorvan
