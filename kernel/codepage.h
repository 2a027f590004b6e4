// Byte converters between the internal code (850 for Latin script, 866 for
// Cyrillic) and the other code pages of input and output: 1252 against
// 850; 1251, KOI8-R, ISO 8859-5 and Mac Cyrillic against 866; 1251 against
// KOI8-R and ISO 8859-5 ("ansi" is 1251 in the KOI8-R and ISO converters).
//
// Every byte maps to one byte. A character that both pages hold keeps its
// identity; the typographic quotes and dashes of 1252 and 1251 become their
// ASCII forms; box drawing becomes ":", "-", "=" or "+"; any other
// character the target page lacks becomes its nearest letter or an ASCII
// sign. Internal 850 text carries the oe ligature as 0x9C (small) and 0xF0
// (capital) and the pound sign as 0xF2 (850 gives 0x9C to the pound sign).
//
// String forms write the converted text and its NUL into dst and return a
// pointer to that NUL. dst must hold strlen(src) + 1 bytes; src and dst may
// be the same buffer. A null src writes nothing and returns dst.
#pragma once

namespace gorvan {

inline constexpr unsigned char kOemPound = 0xF2;

char _mactooem(char ch);     // Mac Cyrillic -> 866
char _oemtomac(char ch);     // 866 -> Mac Cyrillic
char _ruansitooem(char ch);  // 1251 -> 866
char _ruoemtoansi(char ch);  // 866 -> 1251
char _ansitokoi8(char ch);   // 1251 -> KOI8-R
char _koi8toansi(char ch);   // KOI8-R -> 1251
char _oemtokoi8(char ch);    // 866 -> KOI8-R
char _koi8tooem(char ch);    // KOI8-R -> 866
char _ansitoiso(char ch);    // 1251 -> ISO 8859-5
char _isotoansi(char ch);    // ISO 8859-5 -> 1251
char _oemtoiso(char ch);     // 866 -> ISO 8859-5
char _isotooem(char ch);     // ISO 8859-5 -> 866
char _ansitooem(char ch);    // 1252 -> 850
char _oemtoansi(char ch);    // 850 -> 1252

char* strmactooem(const char* src, char* dst);
char* strrumactooem(const char* src, char* dst);
char* stroemtomac(const char* src, char* dst);
char* strruoemtomac(const char* src, char* dst);
char* strruansitooem(const char* src, char* dst);
char* strruoemtoansi(const char* src, char* dst);
char* stransitokoi8(const char* src, char* dst);
char* strkoi8toansi(const char* src, char* dst);
char* stroemtokoi8(const char* src, char* dst);
char* strkoi8tooem(const char* src, char* dst);
char* stransitoiso(const char* src, char* dst);
char* strisotoansi(const char* src, char* dst);
char* stroemtoiso(const char* src, char* dst);
char* strisotooem(const char* src, char* dst);
char* stransitooem(const char* src, char* dst);
char* stroemtoansi(const char* src, char* dst);

}  // namespace gorvan
