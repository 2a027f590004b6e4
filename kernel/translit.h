// Conversions between Latin and Cyrillic script on internal text (Cyrillic
// in 866): English written in Cyrillic letters by sound, Cyrillic written
// in Latin capitals, text typed on the wrong keyboard layout, and letters
// that merely look alike.
#pragma once

#include <cstddef>

namespace gorvan {

// English to Cyrillic by sound. Writes the rendering of src into dst (at
// most dst_size bytes, NUL included; a rendering that would not fit whole
// ends the text) and returns a pointer to the NUL written. With capitalise,
// a source capital gives a Cyrillic capital, and a word in capitals stays
// in capitals. A null dst or a dst_size of 0 writes nothing; a null src
// writes an empty text.
char* xliterate(char* dst, const char* src, short capitalise, std::size_t dst_size);

// Writes the rendering of the letter ch at src[position] into out (at most
// four characters and a NUL; kXliterateCharMax bytes) and returns how many
// source characters it took (at least 1).
inline constexpr std::size_t kXliterateCharMax = 5;
short xliterate_char(short position, const char* src, char ch, char* out);

// Cyrillic to Latin capitals: ASCII letters stay, Cyrillic letters and a
// few signs get their Latin text, everything else is dropped. Writes at
// most dst_size bytes as xliterate does; returns a pointer to the NUL.
char* strlatx(const char* src, char* dst, std::size_t dst_size);
// The Latin text of one character into out (kStrlatxCharMax bytes), or null
// with out empty when the character has none.
inline constexpr std::size_t kStrlatxCharMax = 3;
char* strlatx_char(char ch, char* out);

// Keyboard layouts, key by key, in place: Russian to Latin (latcase) and
// Latin to Russian (ruscase). Return a pointer to the text's NUL.
char latcase_char(char ch);
char ruscase_char(char ch);
char* strlatcase(char* text);
char* strruscase(char* text);

// Look-alike letters, in place: Cyrillic to Latin (lat) and back (rus),
// stopping at the first stop character (at the end when stop is NUL).
// Return a pointer to where the conversion stopped.
char strlat_char(char ch);
char strrus_char(char ch);
char* strlat(char* text, char stop);
char* strrus(char* text, char stop);

}  // namespace gorvan
