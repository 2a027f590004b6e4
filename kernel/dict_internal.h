// Helpers shared by the dictionary sources; not for other callers.
#pragma once

#include <cstdint>

#include "kernel/dict.h"

namespace gorvan::dict_internal {

extern std::int16_t dic_errno;
extern std::int16_t sys_errno;

void set_error(std::int16_t code);
void set_sys_errno();  // keeps errno of the failed file call
void clear_errors();

// Reads up to n bytes, fewer only at the end of the file or on failure.
long read_bytes(int fd, void* buf, long n);

// Status and modification times of a file, by descriptor when fd >= 0.
bool file_times(const char* name, int fd, std::int64_t* ctime, std::int64_t* mtime, std::int64_t* mtime_nsec);

// The header checks that opening shares with the header check.
bool header_ok(const DicHeader& h, std::int64_t file_length);

// Cell number of [a][b][c], -1 outside the index.
std::int32_t cell(std::int16_t n, std::int16_t depth, std::int16_t a, std::int16_t b, std::int16_t c);

// The lower-case test of a dictionary's language, chosen by its first letter.
bool is_language_lower(char ch, char language_letter);

}  // namespace gorvan::dict_internal
