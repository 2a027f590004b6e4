// Language codes and the letters that set one language apart from another:
// the special letters of German and Russian and their base letters,
// comparisons that ignore case or accents, the script of a text, letter
// sets, and the conversion of dictionary text by language.
// Text is internal text (850 for Latin script, 866 for Cyrillic) unless a
// function says otherwise.
#pragma once

#include <cstddef>

namespace gorvan {

// ---- language codes -------------------------------------------------------
// A language code names a language by its first two letters ("RU", "EN",
// "DE"); a language pair is four letters, source then target ("DEEN").
// The pairs "ENRU" and "RUEN" are recognised only as written.

short vq_locl_is_ru_language(const char* language);
short vq_locl_is_en_language(const char* language);
short vq_locl_is_de_language(const char* language);

// The table's own "RU", "EN" or "DE" for a code beginning with one of them
// (letter case ignored), else null.
const char* vq_locl_language(const char* code);

// "DEEN" becomes "ENDE" in place; characters after the fourth are dropped,
// a three-character text keeps its third character alone; null and texts
// shorter than three come back unchanged.
char* InvertLanguages(char* pair);

// The first character of a when a and b name the same language (equal
// ignoring case, or both beginning with EN, DE or RU), else 0.
short vq_codr_is_language(const char* a, const char* b);

// ---- special letters ------------------------------------------------------

// The byte (as an unsigned value) when ch is a special letter of the
// language (German: the umlauts and sharp s in 850; Russian: 866 yo), else 0.
short vq_codr_is_spec_char(char ch, const char* language);

// The base letter: German s S sharp-s -> s, a A a-umlaut A-umlaut -> a, and
// so for o and u; Russian yo -> ye; every other byte is its own.
char vq_codr_base_member(char ch, const char* language);

// In place: every small yo becomes ye (866 0xF1 -> 0xA5, 1251 0xB8 -> 0xE5).
void vq_codr_oem_ee(char* text);
void vq_codr_ansi_ee(char* text);

// Copy src into dst (dst_size bytes), writing "ss" for each sharp s (850
// 0xE1; 1252 0xDF) or "oe" for each 1252 oe (0x9C). The copy stops before
// a character that would not fit; dst is always NUL-terminated when
// dst_size > 0. Returns the number of replacements written.
short vq_codr_oem_ss(const char* src, char* dst, std::size_t dst_size);
short vq_codr_ansi_ss(const char* src, char* dst, std::size_t dst_size);
short vq_codr_ansi_oe(const char* src, char* dst, std::size_t dst_size);

// German only: copies src into dst, writing the 850 umlaut for a, A, o, O,
// u, U followed by a double quote and sharp s for "Ss". The result is never
// longer than src, so dst must hold strlen(src) + 1 bytes. Returns a pointer
// to the NUL written, or null (writing nothing) for a null argument or a
// language other than German.
char* vq_codr_create_spec_chars(char* dst, const char* src, const char* language);

// ---- comparisons ------------------------------------------------------------
// Results are negative, zero or positive from unsigned byte differences.
// The language test of the comparisons looks only at a leading capital "R".

// Single letters in dictionary order; special letters sort after the rest.
int vq_codr_accompare(const char* a, const char* b, const char* language);
// Compares base letters; the first accent difference goes into *tie.
int vq_codr_taccompare(const char* a, const char* b, const char* language, short* tie);

int stroemicmp(const char* a, const char* b);  // 850 case
int stroemnicmp(const char* a, const char* b, int n);
int strruoemicmp(const char* a, const char* b);  // 866 case
int strruoemnicmp(const char* a, const char* b, int n);
int stroemacmp(const char* a, const char* b, const char* language);   // accents
int stroemaicmp(const char* a, const char* b, const char* language);  // accents, case
int stroemancmp(const char* a, const char* b, int n, const char* language);
// The bytes stroemancmp compares in place of each byte (256 of them), for
// callers that compare many texts with one.
const char* stroemancmp_keys(const char* language);
int stroemanicmp(const char* a, const char* b, int n, const char* language);

// ---- script of a text -----------------------------------------------------

// Counts Cyrillic and Latin letters of at most length bytes: -1 for a null
// text or equal counts, 0 for more Latin, else the number of Cyrillic.
short vq_codr_is_buf_ru_language(const char* text, short length, const char* pair);
// The same over a whole word, but a tie with at least one Latin letter is 0.
short vq_word_is_rus_language(const char* word, const char* pair);

// ---- dictionary text ----------------------------------------------------

// Windows to internal text by language: 1251 -> 866 for "ENRU" and "RUEN",
// else 1252 -> 850. dst must hold strlen(src) + 1 bytes (may be src).
// Return a pointer to the NUL written.
char* strdicansitooem(const char* src, char* dst, const char* language);
// Internal text to Windows text, deciding word by word between 866 and 850
// where the target language has special letters.
char* strdicoemtoansi(const char* src, char* dst, const char* language);

// ---- letter sets ------------------------------------------------------------

const char* GetDeVowel();
const char* GetDeConsonant();
const char* GetEnVowel();
const char* GetEnConsonant();
const char* GetRuVowel();
const char* GetRuConsonant();

// The character when it is in the set, else 0.
char IsDeVowel(char ch);
char IsDeConsonant(char ch);
char IsEnVowel(char ch);
char IsEnConsonant(char ch);
char IsRuVowel(char ch);
char IsRuConsonant(char ch);
char IsRuVoicedConsonant(char ch);
char IsRuVoiceLessConsonant(char ch);

// Voiced and voiceless partners (z-s, b-p, d-t, g-k, v-f, zh-sh); any other
// character comes back unchanged.
char ToRuVoiceLessConsonant(char ch);
char ToRuVoicedConsonant(char ch);

// The article a German preposition holds (data/grammar/contractions.txt:
// "im", "zum": "dem"; "zur": "der"; "ins", "aufs": "das"), the case of
// ASCII letters ignored; null for any other word.
const char* de_contracted_article(const char* word);

// Position 1..12 of ch in "aeiouyAEIOUY", else 0.
short isvowel(char ch);
// 1 for the 866 vowels a, ye, i, o, u, y (either case), else 0.
short isrvowel(char ch);

}  // namespace gorvan
