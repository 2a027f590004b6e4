// The small plain helpers the whole system shares: console message boxes,
// number conversion of switch values, path and file-name functions, ending
// tests, a few text functions and thin wrappers over the runtime's file and
// memory calls. None keeps state.
//
// Functions that write into a caller's buffer take its size right after
// it and never write past it (texts are cut and stay NUL-terminated); for
// fixed char arrays the overloads without a size take it from the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace gorvan {

// Console message boxes, all on standard error. The answers are the usual
// message-box codes.
inline constexpr short kAnswerYes = 6;
inline constexpr short kAnswerNo = 7;
inline constexpr short kAnswerCancel = 2;

void msg_box(const char* text);
// Writes the text and reads one character from standard input: "Y" gives
// 6, "C" gives 2, anything else (also the end of input) 7.
short MsgBox(const char* text);
short Message_Box(const char* text, const char* caption, short style);

// Numbers. A leading "$" means hexadecimal. Bad digits among the first 12
// characters (up to the first white space) are reported on standard error
// and the value is still taken.
unsigned char hex_to_byte(const char* text);
std::int16_t convert_number(const char* text);
std::int32_t convert_lnumber(const char* text);

// Paths: "\" and "/" separate directories, ":" ends a drive name.
char* set_pathsep(char* path, std::size_t size);
template <std::size_t N>
char* set_pathsep(char (&path)[N]) {
    return set_pathsep(path, N);
}

void SetExt(char* dst, std::size_t size, const char* name, const char* ext);
template <std::size_t N>
void SetExt(char (&dst)[N], const char* name, const char* ext) {
    SetExt(dst, N, name, ext);
}

const char* GetFileName(const char* path);
inline char* GetFileName(char* path) {
    return const_cast<char*>(GetFileName(static_cast<const char*>(path)));
}
const char* GetExt(const char* path);
inline char* GetExt(char* path) { return const_cast<char*>(GetExt(static_cast<const char*>(path))); }
int HasWildCards(const char* path);

// Splits a path into directory, base name (cut to 8 characters when there
// is an extension; a leading separator counts) and extension without its
// dot. Any out may be null. Returns the base name's length.
short split_path(const char* path, char* dir, std::size_t dir_size, char* base, std::size_t base_size,
                 char* ext, std::size_t ext_size);
template <std::size_t D, std::size_t B, std::size_t E>
short split_path(const char* path, char (&dir)[D], char (&base)[B], char (&ext)[E]) {
    return split_path(path, dir, D, base, B, ext, E);
}

// Ending tests: the ending's length when the word of the given length ends
// with it, else 0. isiflex ignores the case of ASCII letters.
short isflex(const char* word, short len, const char* ending);
short isiflex(const char* word, short len, const char* ending);

// Copies len bytes of text into dst (size bytes), cut to size - 1 and
// ended with a NUL; a null text copies nothing; text may lie inside dst.
// Returns the length copied.
std::size_t copy_text(char* dst, std::size_t size, const char* text, std::size_t len);
std::size_t copy_text(char* dst, std::size_t size, const char* text);

// Appends text (or its first len bytes) to the text in dst, cut to fit.
void append_text(char* dst, std::size_t size, const char* text, std::size_t len);
void append_text(char* dst, std::size_t size, const char* text);

// Puts prefix in front of text (in place).
char* insfst(char* text, std::size_t size, const char* prefix);
template <std::size_t N>
char* insfst(char (&text)[N], const char* prefix) {
    return insfst(text, N, prefix);
}

// Appends src to the text in dst with its line ends made CR LF (a lone CR
// is dropped); returns the new terminating NUL.
char* strcatrn(char* dst, std::size_t size, const char* src);
template <std::size_t N>
char* strcatrn(char (&dst)[N], const char* src) {
    return strcatrn(dst, N, src);
}

void beep();

// Runtime wrappers: each forwards its arguments and returns the runtime's
// result.
void* vq_misc_calloc(std::size_t count, std::size_t size);
void* vq_misc_malloc(std::size_t size);
void* vq_misc_realloc(void* block, std::size_t size);
void vq_misc_free(void* block);
char* vq_misc_strdup(const char* text);

std::FILE* vq_misc_file_fopen(const char* name, const char* mode);
int vq_misc_file_fclose(std::FILE* f);
int vq_misc_file_fseek(std::FILE* f, long offset, int origin);
long vq_misc_file_ftell(std::FILE* f);
// Flushes the stream and commits it to disk.
int vq_misc_flflush(std::FILE* f);

// Files by handle. Flags 0 open for reading.
int vq_misc_file_open(const char* name, int flags);
// Opens for reading and writing, created when missing, truncated.
int vq_misc_file_create(const char* name);
int vq_misc_file_close(int handle);
long vq_misc_file_read(int handle, void* buffer, unsigned long count);
long vq_misc_file_write(int handle, const void* buffer, unsigned long count);
long vq_misc_file_lseek(int handle, long offset, int origin);
long vq_misc_file_tell(int handle);
int vq_misc_file_unlink(const char* name);
int vq_misc_file_rename(const char* old_name, const char* new_name);
// -1 when the file cannot be queried, 0 when it is empty, 1 otherwise.
short vq_misc_not_empty_file(const char* name);
// Copies a file: 0 when done, else the error number; an incomplete
// destination is removed.
int vq_misc_file_copy(const char* src, const char* dst);

}  // namespace gorvan
