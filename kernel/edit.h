// Editing the sentence in place and splitting translations into parts.
//
// The parser keeps the sentence as a queue of word records, a word array in
// queue order and a class picture (one class letter per array entry, entry
// 0 the opening frame). The editing functions reorder the queue and bring
// the array and picture back in line. Positions outside a function's window
// change nothing.
#pragma once

#include <cstdint>

#include "kernel/context.h"
#include "kernel/que.h"
#include "kernel/word.h"

namespace gorvan {

// Exchanges the records at positions i and j (0 < i < j < length; the record
// at j must not end the queue, whose last pointer is not at hand). Returns
// the length of the class picture.
int change_wrd(in_word** words, char* classes, int i, int j);

// Exchanges the n records from i with the n records from j (0 < i,
// i + n - 1 < j, j + n - 1 < length); then rebuilds array and picture.
std::int16_t change_seg(QUE_PAIR* q, in_word** words, char* classes, int i, int j, int n);

// Links the record in before position i (1 < i < length); then rebuilds.
// A record not linked stays the caller's.
std::int16_t insert_wrd(QUE_PAIR* q, in_word** words, char* classes, in_word* w, int i);

// Moves the n records from j to stand before position i; i may not lie
// inside the segment or directly after it. Then rebuilds.
std::int16_t move_seg(QUE_PAIR* q, in_word** words, char* classes, int i, int j, int n);

// The common bits of the first semantic masks of two records; 0 when either
// is null.
std::uint32_t wrdsemcmp(const in_word* a, const in_word* b);

// Splits the record's current translation into parts: the record keeps the
// first, each further part becomes a record (link mark "w", state 3) linked
// right after it. Returns the record's class letter, or 0 when a part record
// could not be made (the record's state is then 255).
std::uint8_t get_tran_wcr(void* unused, in_word* w);

// The same, numbering the parts and reusing the part records of an earlier
// split.
std::uint8_t get_tran_wc(void* unused, in_word* w);

// Joins a prefix text of earlier meanings and the word's current
// translation (without a leading "." and without its subject labels) into
// the word's translation text, which becomes its current translation; the
// prefix text is cleared. A result longer than the translation text holds
// is cut. get_sem1 skips Cyrillic labels, get_sem1r Latin ones.
void get_sem1(EngineContext* e, char* prefix, in_word* w);
void get_sem1r(EngineContext* e, char* prefix, in_word* w);

}  // namespace gorvan
