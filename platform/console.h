// The console streams. Inside the program all text is 8-bit DOS text (code
// page 850, 866 for Cyrillic). When the user's locale uses UTF-8, every byte
// written to standard output or standard error is shown as its UTF-8 form
// and every character read from standard input is turned into one byte of
// the internal code page ('?' when the page lacks it); otherwise bytes pass
// unchanged. All program output to the standard streams goes through here.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/codepage.h"

namespace gorvan {

enum ConStream { kConIn = 0, kConOut = 1, kConErr = 2 };

// Detects whether the locale's character set is UTF-8. Only the character
// type category is consulted, and it is set back to "C" afterwards, so
// formatting and case mapping stay those of the "C" locale.
void con_init();

// Switches the conversion on or off (con_init decides it from the locale).
void con_set_utf8(bool on);
bool con_utf8();

// The internal code page of one stream (850 by default).
void con_set_codepage(ConStream stream, CodePage cp);
CodePage con_codepage(ConStream stream);

// Writes n bytes of internal text; converted when the stream is standard
// output or standard error and conversion is on. Returns n, or 0 on a
// write error.
std::size_t con_write(std::FILE* f, const char* text, std::size_t n);
int con_fputs(const char* text, std::FILE* f);
int con_printf(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads one character as an internal byte (converted from UTF-8 when the
// stream is standard input and conversion is on); EOF at the end.
int con_getc(std::FILE* f);

// Reads a line like fgets: at most size - 1 bytes, up to and including the
// line feed; null at the end of input when nothing was read.
char* con_gets(char* buf, int size, std::FILE* f);

// The converting primitives, usable on any stream.
std::size_t write_as_utf8(std::FILE* f, CodePage cp, const char* text, std::size_t n);
int getc_from_utf8(std::FILE* f, CodePage cp);

}  // namespace gorvan
