// Diagnostic output on standard error, and the formatters that write the
// grammar and semantic bits of a word back as code letters.
#pragma once

#include <cstdint>

#include "kernel/que.h"
#include "kernel/word.h"

namespace gorvan {

// Formats like printf and writes the result to standard error unchanged;
// returns the formatted length. Texts of 512 characters or more (a long
// sentence's class picture) are written whole.
int wnprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes a line break to standard error; returns what wnprintf returns.
int wrque(QUE_PAIR* q);

// Writes the parser's grouped queue: one line per record, its grouped
// records after it.
void wrsegs(QUE_PAIR* q);

// The first case of the set in the order genitive 1, dative 2, accusative 3,
// instrumental 4, prepositional 5; 0 when none (nominative alone gives 0).
int x_case(std::uint8_t cases);

// Appends the case letters of the set (code page 866, order И Р Д В Т П);
// returns the position after them. No NUL is added.
char* c_case(std::uint8_t cases, char* out);

// Appends "%" and the semantic letters of the masks (nothing when S0 is 0);
// returns the position after them. No NUL is added.
char* set_semantics(char* out, const std::uint32_t sem[2]);

// Room that set_crgram may need, terminating NUL included.
inline constexpr int kCrgramSize = 160;

// Writes the grammar letters of the block for the class group of cls, then
// the semantic letters when sem is given, then a NUL. out must hold
// kCrgramSize bytes. Returns out.
char* set_crgram(std::uint8_t cls, const in_gram* g, const std::uint32_t* sem, char* out);

}  // namespace gorvan
