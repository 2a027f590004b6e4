// Single-byte code pages and their mapping to and from Unicode. The console
// layer uses them to show internal DOS text on a UTF-8 terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gorvan {

enum class CodePage : std::uint8_t { Cp850, Cp866, Cp1252, Cp1251, Koi8r, Iso8859_5, Iso8859_1, Iso8859_15 };

// The 256-entry byte -> Unicode table of a code page.
const char32_t* codepage_table(CodePage cp);

inline char32_t codepage_decode(CodePage cp, unsigned char b) { return codepage_table(cp)[b]; }

// The byte of a code point in a code page, or -1 when the page lacks it.
int codepage_encode(CodePage cp, char32_t c);

// A letter followed by a combining mark (decomposed text, as macOS and
// text taken from PDF files write it) is one letter when a code page the
// program knows holds it composed: that letter, else 0.
char32_t compose_letter(char32_t base, char32_t mark);
inline bool is_combining_mark(long c) { return c >= 0x300 && c <= 0x36F; }

// The number of continuation bytes a UTF-8 lead byte announces (0 for
// ASCII), or -1 for a byte that cannot begin a character.
int utf8_extra(unsigned char lead);

// Decodes the UTF-8 character at pos and moves pos past it. A broken
// sequence gives -1 and moves pos past its first byte only, so the byte
// that broke it starts the next character; a complete sequence that is no
// scalar value (overlong, surrogate) gives -1 and is passed over whole.
long utf8_decode(std::string_view s, std::size_t& pos);

// The UTF-8 form of a code point (the replacement character for values
// that are no scalar values): written to out, which has room for 4 bytes;
// its length comes back. utf8_append appends it to a string.
std::size_t utf8_encode(char32_t c, char* out);
void utf8_append(std::string& out, char32_t c);

// Whole-text conversions. Input that is not valid UTF-8 and characters the
// code page lacks become '?'; a letter and its combining mark that the
// code page holds as one letter become that letter.
std::string cp_to_utf8(CodePage cp, std::string_view text);
std::string utf8_to_cp(CodePage cp, std::string_view text);

}  // namespace gorvan
