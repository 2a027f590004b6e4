// The little the program needs from the operating system beyond the C and
// C++ runtime: the terminal, the console device name, the program's own
// directory, the current directory, and formatting in the "C" locale.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

namespace gorvan {

// The path separator the program appends to directories.
inline constexpr char kPathSep = '/';

// Opens /dev/null on each of the descriptors 0 to 2 that is closed (a
// program started with a standard stream closed), so that no file opened
// later takes its place. Before anything else is opened.
void open_standard_descriptors();

// True when standard output (standard input) is a terminal.
bool stdout_is_terminal();
bool stdin_is_terminal();

// Waits for one key at the controlling terminal and returns it, without
// echo and without waiting for Enter. Returns -1 at once when the process
// has no controlling terminal, or when none of its standard streams is a
// terminal (it runs under another program: pipes, tests, CI).
int read_key();

// True for the console device name "CON" (any letter case).
bool is_console_name(const char* name);

// Opens a file like fopen; the name "CON" opens the console: standard
// input for reading, standard output for writing or appending.
std::FILE* pf_fopen(const char* name, const char* mode);

// Closes a file from pf_fopen; the standard streams are only flushed.
int pf_fclose(std::FILE* f);

// Opens a data file for reading, like open(name, O_RDONLY) and fopen(name,
// mode): only a regular file. Anything else (a FIFO, which would block the
// open or the read for ever, a device, a directory) is closed again at
// once; errno is then EISDIR for a directory and ENODEV otherwise. A file
// opened is noted as a data file (platform/files.h).
int open_regular(const char* name);
std::FILE* fopen_regular(const char* name, const char* mode);

// True when a regular file of that name can be opened for reading.
bool file_readable(const char* path);

// True when the path names a directory.
bool directory_exists(const char* path);

// The directory of the running program, ending with a separator; false
// when the system does not tell it.
bool program_directory(std::string& dir);

// The current directory, ending with a separator; false when unknown.
bool current_directory(std::string& dir);

// Changes the current directory; 0 on success.
int change_directory(const char* path);

// snprintf and vsnprintf with the "C" locale pinned for the call, so that
// numbers never take a locale's decimal comma or grouping.
int format_c(char* buf, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int vformat_c(char* buf, std::size_t size, const char* format, va_list ap);

}  // namespace gorvan
