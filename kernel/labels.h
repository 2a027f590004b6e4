// Subject labels: short runs of letters or digits closed by ")" at the start
// of a translation or meaning ("med)tech)..."). They are stripped from the
// text and turned into a 32-bit mask, one bit per distinct label, through
// two tables held by the engine: table 0 for the run, table 1 for the
// sentence in hand. A table that is not allocated is skipped.
#pragma once

#include <cstdint>

#include "kernel/context.h"
#include "kernel/word.h"

namespace gorvan {

inline constexpr int kMaxLabels = 32;   // usable entries of a table
inline constexpr int kMaxLabelLen = 8;  // characters of a label

// Exact compare of an entry's name with a label (strcmp order).
int lab_name_cmp(const LabelEntry* entry, const char* label);
// Orders entries by descending use count (for qsort-style sorting).
int lab_count_cmp(const void* a, const void* b);

// Looks the label up in table t, entering it when it is new (unless
// lookup_only is set or the table is full). A found entry's count rises and
// a non-zero mask replaces its mask. Returns the entry's index (1..32) or 0.
int lab_add(EngineContext* e, int t, const char* label, std::uint32_t mask, int lookup_only);
// The index of the label in table t (labels of 2 characters or more), or 0;
// enters nothing.
int lab_find(EngineContext* e, int t, const char* label);
// From the start-th entry of table t (counting from 1), the index of the
// first entry whose mask shares a bit with mask, or 0.
int lab_find_by_mask(EngineContext* e, int t, int start, std::uint32_t mask);
// 1 when the label passes the two user subject-name lists.
int lab_subject_allowed(EngineContext* e, const char* label);

// The mask of a label (0 for labels shorter than 2 characters): read from
// table 0 (entered there unless lookup_only) and, when the sentence table
// exists, entered into table 1 with the table-0 mask.
std::uint32_t GetLabMask(EngineContext* e, const char* label, int lookup_only);

// Step over the labels at the start of a word's current translation (which
// is moved past them) or of a text. With subject labels on and a mask out
// given, the labels' masks are ORed into it. skipsem/skipsems read
// Cyrillic (code page 866) labels, skipsemr/skipsemsr Latin ones.
char* skipsem(EngineContext* e, in_word* w, std::uint32_t* mask, int lookup_only);
char* skipsemr(EngineContext* e, in_word* w, std::uint32_t* mask, int lookup_only);
char* skipsems(EngineContext* e, char* text, std::uint32_t* mask, int lookup_only);
char* skipsemsr(EngineContext* e, char* text, std::uint32_t* mask, int lookup_only);

// The position in text of the first known label followed by ")" (sentence
// labels first, else the run's), or text itself. Raises the label's count.
char* sem_parse(EngineContext* e, char* text);
char* sem_parse(char* text);  // with the kernel's engine

// Sorts table t by descending use count; indexes and masks stay with their
// entries. Returns the entry count.
int srt_tab(EngineContext* e, int t);
int srt_tab(int t);  // with the kernel's engine
// The entry count of table t.
int print_tab(EngineContext* e, int t);
int print_tab(int t);  // with the kernel's engine

// ORs the label masks of the translated words of the queue into *mask,
// unless there is only one such word and it has several meanings.
void SetWordLabelMask(QUE_PAIR* q, std::uint32_t* mask);

}  // namespace gorvan
