// Readers of dictionary-entry data: they carry the extension code, the
// information text and the grammar of an entry into a word record.
//
// Grammar is read in two orders. The "er" readers serve the German source
// side and take the first bracketed block as block A; the "re" readers
// serve the target side and take the first block as block B.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kernel/word.h"

namespace gorvan {

// The extension code at the start of an entry's data (after the class
// letter): up to 6 characters before "[", "{", "]", "=", "%", a blank, a
// backslash or a code page 866 lower-case letter.
struct ExtensionCode {
    bool read = false;       // false: a "W" in third place leaves no room for a code
    std::size_t length = 0;  // 0: none (also for a run of 7 or more characters)
    std::size_t next = 0;    // where the text after the code (and one blank) begins
};
ExtensionCode extension_code(std::string_view data);

// Copies an extension code (up to 6 characters) from the data into the
// word; returns the position after it (and one blank), or the data
// unchanged when there is none.
const char* GetExtSyn(const char* data, in_word* w);

// Position where the next translation part begins: the first NUL, blank,
// "#" or upper-case letter (ASCII or code page 866) outside "{...}" and
// "[...]".
const char* GetNextPart(const char* text);
inline char* GetNextPart(char* text) {
    return const_cast<char*>(GetNextPart(static_cast<const char*>(text)));
}

// Makes the information text at the start of text the word's (owned)
// information text; returns the position of the character that ended it, or
// null when the text ended.
const char* GetInf(const char* text, in_word* w);

// Position after the first character of marker in text; failing that the
// first character equal to marker's first or an upper-case letter outside
// "{...}" and "[...]"; null at the end of the text.
const char* get_equ(const char* text, const char* marker);

// "V" for the verb classes "E", "G", "V", "Z", "e", "g", "v"; any other
// class unchanged.
std::uint8_t xv_syn(std::uint8_t cls);

// The kind argument of the bracketed-list readers: which grammar block the
// first block of the list fills, and whether a block after "|" is read.
inline constexpr int kReadB = 0;       // er: the first into B; re: as kReadBThenA
inline constexpr int kReadA = 1;       // the first into A
inline constexpr int kReadBThenA = 2;  // re: the first into B, after "|" the next into A
inline constexpr int kReadAThenB = 3;  // er: the first into A, after "|" the next into B

// Reads a bracketed grammar list into the word and sets its attributes;
// returns the position after what was read.
const char* er_get_wgram(int kind, const char* text, in_word* w, std::uint8_t cls);
const char* re_get_wgram(int kind, const char* text, in_word* w, std::uint8_t cls);

// Grammar of one translation part: source side and target side.
const char* er_get_rgram_gt(const char* text, in_word* w);
const char* re_get_egram_gt(const char* text, in_word* w);

// Attribute setters from grammar block A (egram) or B (rgram).
void er_set_egram(in_word* w, std::uint8_t cls);
void er_set_rgram(in_word* w, std::uint8_t cls);
void re_set_egram(in_word* w, std::uint8_t cls, const char* rest);
void re_set_rgram(in_word* w, std::uint8_t cls);

// Verb attributes from one grammar block.
void er_set_vgram(in_word* w, const in_gram* g);
void re_set_vgram(in_word* w, const in_gram* g);

}  // namespace gorvan
