// Helpers shared by the dictionary sources; not for other callers.
#pragma once

#include <cstddef>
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

// The entry text held in memory with its line index (dictsearch.cpp).
// Positions count from the start of the text. With a text, all of it is
// there (and stays the caller's); without, the file's text at file_offset
// is mapped into memory, and the file is asked whether it holds a part
// when that is first reached. The index cells (file offsets) tell where
// the text may be cut into pieces for the index.
DicTextIndex* text_index_open(char* text, std::int32_t length, int fd, std::int32_t file_offset,
                              const std::int32_t* cells, std::int32_t cell_count);
void text_index_close(DicTextIndex* ix);
const char* text_index_text(const DicTextIndex* ix);
// Makes the bytes [from, to) present; false when the file no longer holds
// them.
bool text_index_load(DicTextIndex* ix, std::int32_t from, std::int32_t to);
// True once a read of the file's text failed under a search (the file
// shrank, or could not deliver a page): what the search read since is
// zeros, and the index is to be closed.
bool text_index_failed(const DicTextIndex* ix);
// Asks the file again whether it holds the text up to `to`: for text that
// looks cut short (bytes past a file's new end read as zeros up to the end
// of their page).
bool text_index_holds(const DicTextIndex* ix, std::int32_t to);

// Where a listing's test, named by memo, went from the line at from in a
// stretch that ends at end: to the line at *to (-1: the listing ended)
// after passing over *count lines. recall is false when it is not known.
bool text_index_recall_skip(DicTextIndex* ix, const char* memo, std::size_t memo_length, std::int32_t from,
                            std::int32_t end, std::int32_t* to, std::int32_t* count);
void text_index_remember_skip(DicTextIndex* ix, const char* memo, std::size_t memo_length, std::int32_t from,
                              std::int32_t end, std::int32_t to, std::int32_t count);

// The line breaks the index already knows from pos on: [*next, *end) are
// the breaks at or after pos in the piece that holds pos, none when that
// piece has not been indexed yet; *until is where that piece ends (ask
// again from there). The breaks are every line break of the piece.
void text_index_breaks(const DicTextIndex* ix, std::int32_t pos, const std::int32_t** next,
                       const std::int32_t** end, std::int32_t* until);

// A search remembered by its word and search mode, which tell the rest:
// the position of the line it found (-1: none) and the end of the stretch
// it searched. recall is false when it is not known.
bool text_index_recall_find(DicTextIndex* ix, const char* word, std::size_t wlen, int mode,
                            std::int32_t* line, std::int32_t* end);
void text_index_remember_find(DicTextIndex* ix, const char* word, std::size_t wlen, int mode,
                              std::int32_t line, std::int32_t end);

enum class TextFind { none, hit, failed, no_memory };
// The first line whose line break lies in [lo, hi) and that begins with
// the word (followed by "*" when exact), the whole of that lying before
// hi: *line receives the position of its first byte.
TextFind text_index_find(DicTextIndex* ix, std::int32_t lo, std::int32_t hi, const char* word, bool exact,
                         std::int32_t* line);

}  // namespace gorvan::dict_internal
