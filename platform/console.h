// The console streams. Inside the program all text is 8-bit DOS text (code
// page 850, 866 for Cyrillic). When the user's locale uses UTF-8 (or ISO
// 8859-1 or -15), every byte written to standard output or standard error
// is shown as its character in that set and every character read from
// standard input is turned into one byte of the internal code page;
// otherwise bytes pass unchanged. A file may be
// attached to a stream and is then read or written the same way. All
// program output to the standard streams goes through here.
//
// A character the internal code page lacks (an emoji, a Chinese character,
// a typographic quote) gets a byte of its own among a few control bytes
// that text does not otherwise hold, so that it stays one character where
// it stood, and is written back as itself wherever text goes out as UTF-8.
// A byte that is not UTF-8 is read as U+FFFD and counted; a byte-order
// mark that begins a stream is dropped.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace gorvan {

enum ConStream { kConIn = 0, kConOut = 1, kConErr = 2 };

// Detects whether the locale's character set is UTF-8. Only the character
// type category is consulted, and it is set back to "C" afterwards, so
// formatting and case mapping stay those of the "C" locale. Sets up the
// streams' buffers (con_buffer_streams).
void con_init();

// Standard error, when it is no terminal, is buffered like standard output;
// when both reach one place, each is flushed before the other is written,
// so they keep the order of the writes. A read from standard input at a
// terminal flushes both first, and so does a fatal end (std::terminate);
// a fault (bad address, bad instruction) still writes out what standard
// error holds before it ends the program.
// Once; before anything is written.
void con_buffer_streams();

// Writes out what standard output and standard error hold.
void con_flush();

// The character sets of a locale that the streams convert from and to;
// any other passes bytes unchanged.
enum class LocaleCharset { Bytes, Utf8, Latin1, Latin9 };
// The set a locale's codeset name ("UTF-8", "ISO-8859-15"...) stands for.
LocaleCharset charset_of_codeset(const char* codeset);

// Switches the conversion on or off (con_init decides it from the locale).
void con_set_charset(LocaleCharset set);
LocaleCharset con_charset();
void con_set_utf8(bool on);  // Utf8 or Bytes
bool con_utf8();             // the set is UTF-8
bool con_converting();       // the set is not Bytes

// The user's own text files (word lists, prefix lists, option lines,
// unknown-word files) are in the locale's set, as the streams are. To
// internal text (code page 850): under UTF-8 a text that is valid UTF-8
// (a byte-order mark dropped), while a text that is not stays as it is,
// taken to be code page 850 already; under ISO 8859 each byte. Characters
// code page 850 lacks become "?". The length never grows.
std::string con_text_from_locale(std::string_view text);
// The same, noting for each "?" that stands for a character the code page
// lacks its position in the result and the character, so that the text
// can keep it (see con_foreign_byte_if_free).
using ForeignChars = std::vector<std::pair<std::size_t, char32_t>>;
std::string con_text_from_locale(std::string_view text, ForeignChars* foreign);
// Internal text (code page 850) in the locale's set, for a user's file.
std::string con_text_to_locale(std::string_view text);

// Reads and writes a file as the standard stream of that slot is read or
// written (converted when conversion is on), until detached; a stream that
// is attached starts afresh (a byte-order mark at its start is dropped).
void con_attach(ConStream stream, std::FILE* f);
void con_detach(ConStream stream);

// The bytes that stand for characters the code page lacks: the character a
// byte stands for (0 for any other byte), and the byte for a character
// (given one when it has none yet; when every byte is taken, the last one,
// which stands for U+FFFD).
char32_t con_foreign_char(unsigned char b);
unsigned char con_foreign_byte(char32_t c);
// The byte for a character as con_foreign_byte gives it, but 0 instead of
// the last byte when every byte is taken: text the program itself puts in
// (a replacement of the user's lists) then holds "?" there rather than
// taking the place of what was read.
int con_foreign_byte_if_free(char32_t c);

// What reading has met since the last reset: bytes that are not UTF-8, and
// characters that found no byte of their own (each written as U+FFFD).
std::size_t con_invalid_bytes();
std::size_t con_unheld_chars();
// Starts afresh: no byte stands for a foreign character, the counts are 0.
void con_reset_foreign();
// Frees the bytes for other characters once all text that held them has
// been written out (the counts stay): a run then holds any number of
// different ones, so long as no text read between two releases holds more
// than the bytes.
void con_release_foreign();
// Whether the bytes ran out since they were last freed: the text read since
// holds the last byte for characters that found none, and is written back
// as it was read by con_utf8_as_read, never analysed.
bool con_foreign_ran_out();
// Text read since the bytes were last freed, as it was read, in UTF-8: each
// byte's character in code page cp, a foreign character's byte that
// character; the last byte stands, in turn, for each character that found
// no byte, in the order they were read. Texts are given in the order they
// were read.
std::string con_utf8_as_read(std::string_view text, CodePage cp);

// The internal code page of one stream (850 by default).
void con_set_codepage(ConStream stream, CodePage cp);
CodePage con_codepage(ConStream stream);

// Writes n bytes of internal text; converted when the stream is standard
// output or standard error and conversion is on. Returns n, or 0 on a
// write error.
std::size_t con_write(std::FILE* f, const char* text, std::size_t n);
int con_fputs(const char* text, std::FILE* f);
// Writes text that is UTF-8 already, as it is (for a stream that is written
// in UTF-8). Returns its length, or 0 on a write error.
std::size_t con_write_utf8(std::FILE* f, std::string_view text);
int con_printf(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads one character as an internal byte (converted from UTF-8 when the
// stream is standard input and conversion is on); EOF at the end.
int con_getc(std::FILE* f);
// Whether con_getc(f) gives the stream's bytes as they come (no conversion,
// nothing written to show first): a reader may then take them itself.
bool con_plain_bytes(std::FILE* f);

// Reads a line like fgets: at most size - 1 bytes, up to and including the
// line feed; null at the end of input when nothing was read.
char* con_gets(char* buf, int size, std::FILE* f);

// The converting primitives, usable on any stream.
std::size_t write_as_utf8(std::FILE* f, CodePage cp, const char* text, std::size_t n);
int getc_from_utf8(std::FILE* f, CodePage cp);

// Internal text for an output of code page cp that is not UTF-8: each byte
// that stands for a foreign character becomes that character's byte in cp,
// or "?" when cp lacks it too. In place.
void con_foreign_to_page(char* text, CodePage cp);

}  // namespace gorvan
