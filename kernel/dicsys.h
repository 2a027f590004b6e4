// The dictionary system: the open dictionaries of one engine in priority
// queues (all, the finder's type "C", the Russian ones, the rest), a read
// buffer that every disk-searched dictionary shares, two work buffers the
// application borrows, and a search cursor per type queue.
#pragma once

#include <cstdint>

#include "kernel/dict.h"
#include "kernel/que.h"

namespace gorvan {

inline constexpr int kDicWorkBufferSize = 3073;
inline constexpr int kDicSharedBufferSize = kDicBlockSize + 16;

// The dictionary that answered the last search of a queue and the one
// after it. No current dictionary: the next search starts at the head.
struct DicCursor {
    DicHandler* current;
    DicHandler* next;
};

class DictionarySystem {
public:
    std::uint8_t shared;       // buffers allocated
    std::uint8_t lend_buffer;  // dicopensys lends the shared read buffer
    char language[5];          // language pair, e.g. "DEEN"
    char* gbuf;                // work buffers
    char* ebuf;
    char* read_buffer;  // shared by the disk-searched dictionaries
    DicCursor cursor1;  // queue 1 and any queue but 2 and 3
    DicCursor cursor3;
    DicCursor cursor2;
    DicHandler* iter;         // iteration position
    std::int16_t iter_type;   // queue walked, 0 to 3
    QUE_PAIR que0;            // all dictionaries, through the second link
    QUE_PAIR que1;            // type "C": searched by the finder
    QUE_PAIR que2;            // other dictionaries whose language begins with "R"
    QUE_PAIR que3;            // all others
    DicHandler* buffer_user;  // the dictionary whose lines the shared buffer holds
};

DictionarySystem* CreateDictionarySystem(std::int16_t shared, const char* language_pair);
void DestroyDictionarySystem(DictionarySystem* sys);
char* lt_dic_get_gbuf(DictionarySystem* sys);
char* lt_dic_get_ebuf(DictionarySystem* sys);

DicHandler* dic_load(DictionarySystem* sys, std::int16_t priority, const char* name, int mode);
DicHandler* dic_unload(DictionarySystem* sys, const char* name, int mode);
void clr_dic_que(DictionarySystem* sys);
std::int16_t is_dic_que1_dirty(DictionarySystem* sys, std::int16_t type);
std::int16_t is_dic_que_dirty(DictionarySystem* sys);
std::int16_t vq_dict_clr_dic_que(DictionarySystem* sys, const char* language_pair);

// True when every dictionary the finder searches (queue 1) gives its
// translations in its own source language ("DE", "DEDE"), and, with a
// pair given, that source is the pair's ("DEEN"): the typed word is then a
// word of the output. False with no such dictionary.
bool translates_into_source_language(const DictionarySystem* sys, const char* pair = nullptr);

// The queue is the address of one of the system's queues. A line from a
// disk-searched dictionary lives in the shared buffer until the next search
// on any dictionary of the system: callers copy what they keep.
char* dic_find(DictionarySystem* sys, QUE_PAIR* queue, const char* word, int mode);
char* dic_find_rest(DictionarySystem* sys, QUE_PAIR* queue, const char* word, int mode);
DicHandler* dic_get_next(DictionarySystem* sys, QUE_PAIR* queue);

// The cursor pair that searches of the queue use.
DicCursor* dic_cursor(DictionarySystem* sys, QUE_PAIR* queue);

DicHandler* dic_que_first(DictionarySystem* sys, std::int16_t type);
DicHandler* dic_que_next(DictionarySystem* sys);
DicHandler* dic_que_next_back(DictionarySystem* sys);

}  // namespace gorvan
