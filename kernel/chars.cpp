#include "kernel/chars.h"

#include <cstring>

#include "kernel/lang.h"

namespace gorvan {

namespace {

using uchar = unsigned char;

inline uchar U(char ch) { return static_cast<uchar>(ch); }
inline char C(unsigned v) { return static_cast<char>(static_cast<uchar>(v)); }

// The one process-wide value; nothing changes it.
constexpr short kInternalCode = CODE_OEM;

// First pair whose lower (or upper) byte equals ch; null when none.
const CasePair* find_lower(const CasePair* t, uchar ch) {
    for (; t->lower || t->upper; ++t)
        if (t->lower == ch) return t;
    return nullptr;
}

const CasePair* find_upper(const CasePair* t, uchar ch) {
    for (; t->lower || t->upper; ++t)
        if (t->upper == ch) return t;
    return nullptr;
}

constexpr bool ascii_upper(uchar c) { return c >= 'A' && c <= 'Z'; }
constexpr bool ascii_lower(uchar c) { return c >= 'a' && c <= 'z'; }
constexpr bool ascii_digit(uchar c) { return c >= '0' && c <= '9'; }

template <char (*F)(char)>
char* map_in_place(char* s) {
    if (!s) return s;
    for (char* p = s; *p; ++p) *p = F(*p);
    return s;
}

}  // namespace

// Pair order matters: searches take the first match, and the converters
// map pair i of one table onto pair i of the other.
const CasePair ansi_case_pairs[kCasePairCount + 1] = {
    {0xE4, 0xC4},  // a umlaut
    {0xF6, 0xD6},  // o umlaut
    {0xFC, 0xDC},  // u umlaut
    {0xE0, 0xC0},  // a grave
    {0xE2, 0xC2},  // a circumflex
    {0xE7, 0xC7},  // c cedilla
    {0xE8, 0xC8},  // e grave
    {0xE9, 0xC9},  // e acute
    {0xEA, 0xCA},  // e circumflex
    {0xEB, 0xCB},  // e diaeresis
    {0xEE, 0xCE},  // i circumflex
    {0xEF, 0xCF},  // i diaeresis
    {0xF4, 0xD4},  // o circumflex
    {0xF9, 0xD9},  // u grave
    {0xFB, 0xDB},  // u circumflex
    {0xDF, 0xDF},  // sharp s, its own capital
    {0x9C, 0x8C},  // oe ligature
    {0x00, 0x00},
};

constexpr CasePair oem_case_pairs[kCasePairCount + 1] = {
    {0x84, 0x8E},
    {0x94, 0x99},
    {0x81, 0x9A},
    {0x85, 0xB7},
    {0x83, 0xB6},
    {0x87, 0x80},
    {0x8A, 0xD4},
    {0x82, 0x90},
    {0x88, 0xD2},
    {0x89, 0xD3},
    {0x8C, 0xD7},
    {0x8B, 0xD8},
    {0x93, 0xE2},
    {0x97, 0xEB},
    {0x96, 0xEA},
    {0xE1, 0xE1},
    {kOemSmallOe, kOemCapitalOe},
    {0x00, 0x00},
};

namespace {

constexpr OemCaseTable make_case_table(const CasePair* pairs) {
    OemCaseTable t{};
    for (int i = 0; i < 256; ++i) {
        const auto c = static_cast<uchar>(i);
        t.upper[c] = ascii_upper(c);
        t.lower[c] = ascii_lower(c);
        t.to_upper[c] = ascii_lower(c) ? static_cast<uchar>(c - 0x20) : c;
        t.to_lower[c] = ascii_upper(c) ? static_cast<uchar>(c + 0x20) : c;
    }
    // The first pair of a byte decides its mapping: the pairs are read from
    // the last, so that an earlier one overwrites a later one.
    int n = 0;
    while (pairs[n].lower || pairs[n].upper) ++n;
    for (int i = n - 1; i >= 0; --i) {
        const CasePair& p = pairs[i];
        t.upper[p.upper] = true;
        t.lower[p.lower] = true;
        if (!ascii_lower(p.lower)) t.to_upper[p.lower] = p.upper;
        if (!ascii_upper(p.upper)) t.to_lower[p.upper] = p.lower;
    }
    return t;
}

}  // namespace

constexpr OemCaseTable oem_case_table = make_case_table(oem_case_pairs);

// a a` a^ a: b c c, d e e` e' e^ e: f g h i i^ i: j k l m n o o^ o: oe p q
// r s ss t u u` u^ u: v w x y z
constexpr unsigned char lat_oem_abc[kLatAbcSize + 1] = {
    'a', 0x85, 0x83, 0x84, 'b', 'c',  0x87, 'd',  'e', 0x8A, 0x82, 0x88, 0x89,        'f',  'g',
    'h', 'i',  0x8C, 0x8B, 'j', 'k',  'l',  'm',  'n', 'o',  0x93, 0x94, kOemSmallOe, 'p',  'q',
    'r', 's',  0xE1, 't',  'u', 0x97, 0x96, 0x81, 'v', 'w',  'x',  'y',  'z',         0x00,
};

short vq_codr_get_internal_code() { return kInternalCode; }

char lat_oem_index_abc(short position) {
    if (position < 0 || position >= kLatAbcSize) return '\0';
    return C(lat_oem_abc[position]);
}

namespace {

// The position of every byte in the alphabet (the first, for a byte the
// alphabet held twice), kLatAbcSize for one it lacks: a key's letters are
// placed for every dictionary look-up.
struct AbcIndex {
    short of[256];
};
constexpr AbcIndex make_abc_index() {
    AbcIndex x{};
    for (short& i : x.of) i = kLatAbcSize;
    for (short i = kLatAbcSize - 1; i >= 0; --i) x.of[lat_oem_abc[i]] = i;
    return x;
}
constexpr AbcIndex kLatAbcIndex = make_abc_index();

}  // namespace

short lat_oem_abc_index(char ch) { return kLatAbcIndex.of[U(ch)]; }

char ru_oem_index_abc(short position) {
    if (position >= 0 && position < 16) return C(0xA0 + position);
    if (position >= 16 && position < kRuAbcSize) return C(0xE0 + position - 16);
    return '\0';
}

short ru_oem_abc_index(char ch) {
    uchar c = U(ch);
    if (c >= 0xA0 && c <= 0xAF) return static_cast<short>(c - 0xA0);
    if (c >= 0xE0 && c <= 0xEF) return static_cast<short>(c - 0xE0 + 16);
    return kRuAbcSize;
}

// ---- dispatch -------------------------------------------------------------

short ischalpha(char ch, const char* language, short code) {
    bool ru = vq_locl_is_ru_language(language);
    switch (code) {
        case CODE_OEM:
            return ru ? isruoemalpha(ch) : isoemalpha(ch);
        case CODE_ANSI:
            return ru ? isruansialpha(ch) : isansialpha(ch);
        default:
            return _isalpha(ch);
    }
}

short IsUCharAlpha(char ch, const char* language, short code) { return ischalpha(ch, language, code); }

short ischupper(char ch, const char* language, short code) {
    bool ru = vq_locl_is_ru_language(language);
    switch (code) {
        case CODE_OEM:
            return ru ? isruoemupper(ch) : isoemupper(ch);
        case CODE_ANSI:
            return ru ? isruansiupper(ch) : isansiupper(ch);
        default:
            return _isupper(ch);
    }
}

short ischlower(char ch, const char* language, short code) {
    bool ru = vq_locl_is_ru_language(language);
    switch (code) {
        case CODE_OEM:
            return ru ? isruoemlower(ch) : isoemlower(ch);
        case CODE_ANSI:
            return ru ? isruansilower(ch) : isansilower(ch);
        default:
            return _islower(ch);
    }
}

// ---- punctuation ----------------------------------------------------------

short ischpunct(char ch, short code) {
    if (_isalnum(ch)) return 0;
    if (code == CODE_ANSI) return !isruansialpha(ch);
    return !isruoemalpha(ch);
}

short iscomma(char ch, short code) {
    uchar c = U(ch);
    return c == ',' || (code == CODE_ANSI && c == 0x82);
}

short isdash(char ch, short code) {
    uchar c = U(ch);
    return c == '-' || (code == CODE_ANSI && (c == 0x96 || c == 0x97 || c == 0xAD));
}

short isapostrophe(char ch, short code) {
    uchar c = U(ch);
    return c == '\'' || c == 0x60 || (code == CODE_ANSI && (c == 0x91 || c == 0x92 || c == 0xB4));
}

short isqmark(char ch, short code) {
    uchar c = U(ch);
    return c == '"' || (code == CODE_ANSI && (c == 0x84 || c == 0x93 || c == 0x94 || c == 0xAB || c == 0xBB));
}

short IsSourcePunct(char ch) { return ischpunct(ch, vq_codr_get_internal_code()); }
short IsSourceComma(char ch) { return iscomma(ch, vq_codr_get_internal_code()); }
short IsSourceDash(char ch) { return isdash(ch, vq_codr_get_internal_code()); }
short IsSourceApostrophe(char ch) { return isapostrophe(ch, vq_codr_get_internal_code()); }
short IsSourceQmark(char ch) { return isqmark(ch, vq_codr_get_internal_code()); }

// ---- ASCII ----------------------------------------------------------------

short _isxdigit(char ch) {
    uchar c = U(ch);
    return ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

short _isspace(char ch) {
    uchar c = U(ch);
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

short _iscntrl(char ch) {
    uchar c = U(ch);
    return c < 0x20 || c == 0x7F;
}

// ---- code page 850 ----------------------------------------------------------

short isoemalnum(char ch) { return ascii_digit(U(ch)) || isoemalpha(ch); }

// ---- code page 1252 ---------------------------------------------------------

short isansiupper(char ch) { return ascii_upper(U(ch)) || find_upper(ansi_case_pairs, U(ch)) != nullptr; }

short isansilower(char ch) { return ascii_lower(U(ch)) || find_lower(ansi_case_pairs, U(ch)) != nullptr; }

short isansialpha(char ch) {
    uchar c = U(ch);
    if (ascii_upper(c) || ascii_lower(c)) return 1;
    return find_lower(ansi_case_pairs, c) || find_upper(ansi_case_pairs, c);
}

short isansialnum(char ch) { return ascii_digit(U(ch)) || isansialpha(ch); }

// ---- code page 866 ----------------------------------------------------------

short isruoemupper(char ch) {
    uchar c = U(ch);
    return (c >= 0x80 && c <= 0x9F) || c == 0xF0;
}

short isruoemlower(char ch) {
    uchar c = U(ch);
    return (c >= 0xA0 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF) || c == 0xF1;
}

short isruoemalpha(char ch) {
    uchar c = U(ch);
    return (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

short isruoemalnum(char ch) { return ascii_digit(U(ch)) || isruoemalpha(ch); }

// ---- code page 1251 ---------------------------------------------------------

short isruansiupper(char ch) {
    uchar c = U(ch);
    return (c >= 0xC0 && c <= 0xDF) || c == 0xA8;
}

short isruansilower(char ch) {
    uchar c = U(ch);
    return c >= 0xE0 || c == 0xB8;
}

short isruansialpha(char ch) {
    uchar c = U(ch);
    return c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

short isruansialnum(char ch) { return ascii_digit(U(ch)) || isruansialpha(ch); }

// ---- case mappings ----------------------------------------------------------

bool ascii_iequal(const char* a, std::size_t a_len, const char* b, std::size_t b_len) {
    if (a_len != b_len) return false;
    for (std::size_t i = 0; i < a_len; ++i)
        if (ascii_tolower(a[i]) != ascii_tolower(b[i])) return false;
    return true;
}

bool ascii_iequal_field(const char* a, std::size_t a_size, const char* b) {
    for (std::size_t i = 0; i < a_size; ++i) {
        const char x = ascii_tolower(a[i]), y = ascii_tolower(b[i]);
        if (x != y) return false;
        if (x == '\0') return true;
    }
    // The field is full: b is as long only when it ends here.
    return b[a_size] == '\0';
}

bool ascii_iequal(const char* a, const char* b) {
    // One pass: no byte lowers to NUL, so the texts end together or differ.
    for (;; ++a, ++b) {
        const char x = ascii_tolower(*a), y = ascii_tolower(*b);
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

// 1252 by ranges, as Windows does: the Latin-1 letters and the three
// letters of 0x80..0x9F; the multiplication and division signs stay.
char toansiupper(char ch) {
    uchar c = U(ch);
    if (ascii_lower(c) || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return C(c - 0x20);
    switch (c) {
        case 0x9A:
            return C(0x8A);
        case 0x9C:
            return C(0x8C);
        case 0xFF:
            return C(0x9F);
        default:
            return ch;
    }
}

char toansilower(char ch) {
    uchar c = U(ch);
    if (ascii_upper(c) || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return C(c + 0x20);
    switch (c) {
        case 0x8A:
            return C(0x9A);
        case 0x8C:
            return C(0x9C);
        case 0x9F:
            return C(0xFF);
        default:
            return ch;
    }
}

char toruoemupper(char ch) {
    uchar c = U(ch);
    if (c >= 0xA0 && c <= 0xAF) return C(c - 0x20);
    if (c >= 0xE0 && c <= 0xEF) return C(c - 0x50);
    if (c == 0xF1) return C(0xF0);
    return ch;
}

char toruoemlower(char ch) {
    uchar c = U(ch);
    if (c >= 0x80 && c <= 0x8F) return C(c + 0x20);
    if (c >= 0x90 && c <= 0x9F) return C(c + 0x50);
    if (c == 0xF0) return C(0xF1);
    return ch;
}

char toruansiupper(char ch) {
    uchar c = U(ch);
    if (c >= 0xE0 && c <= 0xFE) return C(c - 0x20);
    if (c == 0xFF) return C(0xDF);
    if (c == 0xB8) return C(0xA8);
    if (ascii_lower(c)) return C(c - 0x20);
    return ch;
}

char toruansilower(char ch) {
    uchar c = U(ch);
    if (c >= 0xC0 && c <= 0xDF) return C(c + 0x20);
    if (c == 0xA8) return C(0xB8);
    if (ascii_upper(c)) return C(c + 0x20);
    return ch;
}

char* ascii_strupr(char* s) { return map_in_place<ascii_toupper>(s); }
char* ascii_strlwr(char* s) { return map_in_place<ascii_tolower>(s); }
char* stroemupr(char* s) { return map_in_place<tooemupper>(s); }
char* stroemlwr(char* s) { return map_in_place<tooemlower>(s); }
char* stransiupr(char* s) { return map_in_place<toansiupper>(s); }
char* stransilwr(char* s) { return map_in_place<toansilower>(s); }
char* strruoemupr(char* s) { return map_in_place<toruoemupper>(s); }
char* strruoemlwr(char* s) { return map_in_place<toruoemlower>(s); }
char* strruansiupr(char* s) { return map_in_place<toruansiupper>(s); }
char* strruansilwr(char* s) { return map_in_place<toruansilower>(s); }

}  // namespace gorvan
