// The header line of the output banner: the input and output file names
// and the date and time, 72 columns and a line feed.
#pragma once

#include <ctime>

namespace gorvan {

inline constexpr int kHeaderWidth = 72;  // the line holds 73 bytes with its NUL

// Fills line (at least 73 bytes) with the upper-cased names (base name and
// extension) from the first column and the local date and time at the
// right end; the second name may be null. Returns line.
char* init_header(char* line, const char* first, const char* second);

// The same for a given calendar time.
char* init_header_at(char* line, const char* first, const char* second, std::time_t when);

}  // namespace gorvan
