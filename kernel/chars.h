// Character classes and case mapping of the internal text.
//
// Internal text is 8-bit DOS text: code page 850 for Latin script and 866
// for Cyrillic; the language of the text decides which. The functions here
// class and case-map single bytes of that text and of its Windows
// counterparts (1252 and 1251), and of plain ASCII. They never look at the
// process locale.
//
// Characters travel as char and are always read as unsigned bytes. Tests
// return 1 or 0. String forms change a NUL-terminated text in place and
// return the same pointer; a null pointer comes back unchanged.
#pragma once

#include <cstddef>

namespace gorvan {

// Code kinds taken by the dispatching tests.
enum CodeKind : short {
    CODE_OEM = 0,   // DOS: 850 / 866
    CODE_ANSI = 1,  // Windows: 1252 / 1251
    // any other value: plain ASCII
};

// {lower, upper} pairs, 17 letters and a closing zero pair. Pair i of one
// table is the same letter as pair i of the other (1252 and 850).
struct CasePair {
    unsigned char lower;
    unsigned char upper;
};
inline constexpr int kCasePairCount = 17;
extern const CasePair ansi_case_pairs[kCasePairCount + 1];
extern const CasePair oem_case_pairs[kCasePairCount + 1];

// Internal text carries the small oe ligature as 0x9C (its 1252 byte);
// code page 850 has no such letter. The capital is carried as 0xF0, the
// 850 soft hyphen, which no 1252 character converts to (the 1252 soft
// hyphen becomes "-") and which the punctuation test reads as a letter.
inline constexpr unsigned char kOemSmallOe = 0x9C;
inline constexpr unsigned char kOemCapitalOe = 0xF0;

// Dictionary alphabets.
inline constexpr short kLatAbcSize = 43;  // a .. z with accents; 43 = not there
inline constexpr short kRuAbcSize = 32;   // a .. ya without yo; 32 = not there
extern const unsigned char lat_oem_abc[kLatAbcSize + 1];

short vq_codr_get_internal_code();

char lat_oem_index_abc(short position);
short lat_oem_abc_index(char ch);
char ru_oem_index_abc(short position);
short ru_oem_abc_index(char ch);

// Dispatch by code kind and language ("RU..." selects the Cyrillic page).
short ischalpha(char ch, const char* language, short code);
short IsUCharAlpha(char ch, const char* language, short code);
short ischupper(char ch, const char* language, short code);
short ischlower(char ch, const char* language, short code);

// Punctuation tests; the Source forms use the internal code.
short ischpunct(char ch, short code);
short iscomma(char ch, short code);
short isdash(char ch, short code);
short isapostrophe(char ch, short code);
short isqmark(char ch, short code);
short IsSourcePunct(char ch);
short IsSourceComma(char ch);
short IsSourceDash(char ch);
short IsSourceApostrophe(char ch);
short IsSourceQmark(char ch);

// ASCII. Inline, as the case tests below: the word tests, the parser's
// rules and the dictionary keys run them for every byte they look at.
inline short _isupper(char ch) { return ch >= 'A' && ch <= 'Z'; }
inline short _islower(char ch) { return ch >= 'a' && ch <= 'z'; }
inline short _isalpha(char ch) { return _isupper(ch) || _islower(ch); }
inline short _isdigit(char ch) { return ch >= '0' && ch <= '9'; }
inline short _isalnum(char ch) { return _isalpha(ch) || _isdigit(ch); }
short _isxdigit(char ch);
short _isspace(char ch);
short _iscntrl(char ch);

// Code page 850 (ASCII letters and the 17 pairs), by byte, made once from
// the pairs.
struct OemCaseTable {
    bool upper[256];
    bool lower[256];
    unsigned char to_upper[256];
    unsigned char to_lower[256];
};
extern const OemCaseTable oem_case_table;

inline short isoemupper(char ch) { return oem_case_table.upper[static_cast<unsigned char>(ch)]; }
inline short isoemlower(char ch) { return oem_case_table.lower[static_cast<unsigned char>(ch)]; }
inline short isoemalpha(char ch) { return isoemupper(ch) || isoemlower(ch); }
short isoemalnum(char ch);
// How a word is written: a capital is an upper-case letter and a small
// letter a lower-case one that has a distinct other case; "\xE1" (sharp s,
// its own capital) is neither.
inline short isoemcapital(char ch) { return isoemupper(ch) && !isoemlower(ch); }
inline short isoemsmall(char ch) { return isoemlower(ch) && !isoemupper(ch); }

// Code page 1252 (ASCII letters and the 17 pairs).
short isansiupper(char ch);
short isansilower(char ch);
short isansialpha(char ch);
short isansialnum(char ch);

// Code page 866 (Cyrillic letters only).
short isruoemupper(char ch);
short isruoemlower(char ch);
short isruoemalpha(char ch);
short isruoemalnum(char ch);

// Code page 1251 (Cyrillic letters only).
short isruansiupper(char ch);
short isruansilower(char ch);
short isruansialpha(char ch);
short isruansialnum(char ch);

// Case mappings; every byte not named by a mapping comes back unchanged.
// The ASCII ones change only the letters a to z and A to Z.
// Inline: the parser's word tests run them for every word and rule.
inline char ascii_toupper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 0x20) : ch; }
inline char ascii_tolower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 0x20) : ch; }
char* ascii_strupr(char* s);
char* ascii_strlwr(char* s);

// Texts equal when the case of ASCII letters is ignored (every other byte
// must match as it is).
bool ascii_iequal(const char* a, const char* b);
bool ascii_iequal(const char* a, std::size_t a_len, const char* b, std::size_t b_len);
// The same of a text in a field of a_size bytes (it ends at its NUL or the
// field's end) and a NUL-terminated one, in one pass over them: the
// parser's word tests ask it of every word they look at.
bool ascii_iequal_field(const char* a, std::size_t a_size, const char* b);

inline char tooemupper(char ch) {
    return static_cast<char>(oem_case_table.to_upper[static_cast<unsigned char>(ch)]);
}
inline char tooemlower(char ch) {
    return static_cast<char>(oem_case_table.to_lower[static_cast<unsigned char>(ch)]);
}
char* stroemupr(char* s);
char* stroemlwr(char* s);

char toansiupper(char ch);
char toansilower(char ch);
char* stransiupr(char* s);
char* stransilwr(char* s);

char toruoemupper(char ch);
char toruoemlower(char ch);
char* strruoemupr(char* s);
char* strruoemlwr(char* s);

char toruansiupper(char ch);
char toruansilower(char ch);
char* strruansiupr(char* s);
char* strruansilwr(char* s);

}  // namespace gorvan
