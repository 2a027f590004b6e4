#include "kernel/translit.h"

#include <cstring>

#include "kernel/chars.h"
#include "kernel/lang.h"

namespace gorvan {

namespace {

using uchar = unsigned char;

inline uchar U(char ch) { return static_cast<uchar>(ch); }

// ---- keyboard layouts --------------------------------------------------
// The 66 keys of the Russian layout in 866 and the Latin characters on the
// same keys: the small letters row by row, yo last, then the capitals.
const char kRusLayout[] =
    "\xa9\xe6\xe3\xaa\xa5\xad\xa3\xe8\xe9\xa7\xe5\xea"  // y ts u k ye n g sh shch z kh hard
    "\xe4\xeb\xa2\xa0\xaf\xe0\xae\xab\xa4\xa6\xed"      // f y v a p r o l d zh e
    "\xef\xe7\xe1\xac\xa8\xe2\xec\xa1\xee\xf1"          // ya ch s m i t soft b yu yo
    "\x89\x96\x93\x8a\x85\x8d\x83\x98\x99\x87\x95\x9a"
    "\x94\x9b\x82\x80\x8f\x90\x8e\x8b\x84\x86\x9d"
    "\x9f\x97\x91\x8c\x88\x92\x9c\x81\x9e\xf0";
const char kLatLayout[] =
    "qwertyuiop[]asdfghjkl;'zxcvbnm,.`"
    "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
static_assert(sizeof kRusLayout == 67 && sizeof kLatLayout == 67);

// ---- look-alike letters --------------------------------------------------
// a v ye i k m o p r s u kh / A V YE I K M N O R S U KH
const char kRusSmallAlike[] = "\xa0\xa2\xa5\xa8\xaa\xac\xae\xaf\xe0\xe1\xe3\xe5";
const char kLatSmallAlike[] = "abeukmonpcyx";
const char kRusCapitalAlike[] = "\x80\x82\x85\x88\x8a\x8c\x8d\x8e\x90\x91\x93\x95";
const char kLatCapitalAlike[] = "ABEUKMHOPCYX";

// Position of ch in set; -1 when absent (the NUL byte is never found).
int find_in(const char* set, char ch) {
    if (ch == '\0') return -1;
    const char* p = std::strchr(set, ch);
    return p ? static_cast<int>(p - set) : -1;
}

char swap_set(const char* from, const char* to, char ch) {
    int i = find_in(from, ch);
    return i >= 0 ? to[i] : ch;
}

// ---- Cyrillic to Latin ----------------------------------------------------
// The Latin text of the 866 capitals 0x80 (A) to 0x9F (YA).
const char* const kLatinOfCapital[32] = {
    "A", "B", "V", "G", "D", "E", "J", "Z",  "I",  "J",  "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "H", "C", "CH", "SH", "SC", "J", "Y", "J", "E", "IU", "YA",
};

const char* latin_of_sign(char ch) {
    switch (ch) {
        case ';':
            return ",";
        case '<':
        case '[':
            return "(";
        case '>':
        case ']':
            return ")";
        case '@':
            return "::";
        case '{':
            return "{";
        case '}':
            return "}";
        case ' ':
            return " ";
        case ',':
            return ",";
        case '.':
            return ".";
        case '(':
            return "(";
        case ')':
            return ")";
        case '+':
            return "+";
        case '-':
            return "-";
        case ':':
            return ":";
        case '\n':
            return "\n";
        default:
            return nullptr;
    }
}

// ---- English to Cyrillic ------------------------------------------------
// The source as the rules see it: characters around a position, compared
// without regard to case. Nothing beyond the end is ever read.
struct Source {
    const char* s;
    std::size_t len;
    std::size_t pos;

    char at(std::size_t i) const { return i < len ? ascii_tolower(s[i]) : '\0'; }
    char next() const { return at(pos + 1); }
    // After next is read only when next is there.
    char after() const { return next() ? at(pos + 2) : '\0'; }
    char before() const { return pos > 0 ? at(pos - 1) : '\0'; }
    static bool vowel(char c) { return c && isvowel(c); }
    static bool end(char c) { return c == '\0' || _isspace(c); }
    // The text just after the letter begins with w (small letters).
    bool begins(const char* w, std::size_t from_offset = 1) const {
        std::size_t i = pos + from_offset;
        for (; *w; ++w, ++i)
            if (at(i) != *w) return false;
        return true;
    }
};

struct Rendering {
    const char* text;
    short taken;
};

// The Cyrillic vowel that follows y before a vowel.
const char* y_vowel(char v) {
    switch (v) {
        case 'a':
            return "\xa9\xa0";  // ya
        case 'e':
            return "\xa9\xa5";
        case 'i':
            return "\xa9\xa8";
        case 'o':
            return "\xa9\xae";
        case 'u':
            return "\xa9\xe3";
        default:
            return "\xa9\xeb";  // y
    }
}

Rendering render(const Source& q, char letter) {
    const char n = q.next();
    const char nn = q.after();
    const bool n_consonant = n && !Source::vowel(n);
    const bool nn_e_or_y = nn == 'e' || nn == 'y';

    switch (letter) {
        case 'b':
            return {"\xa1", 1};
        case 'f':
            return {"\xe4", 1};
        case 'h':
            return {"\xe5", 1};
        case 'l':
            return {"\xab", 1};
        case 'm':
            return {"\xac", 1};
        case 'n':
            return {"\xad", 1};
        case 'q':
            return {"\xaa", 1};
        case 'v':
            return {"\xa2", 1};
        case 'z':
            return {"\xa7", 1};

        case 'a':
            if (n == 'u' || n == 'w') return {"\xae", 2};
            if (n == 'i') return {nn == 'r' ? "\xa5\xa0" : "\xa5\xa9", 2};
            if (n == 'l' && nn && !Source::vowel(nn)) {
                // "alk" is written as one sound; "all" keeps its second l.
                if (nn == 'k') return {"\xae\xaa", 3};
                if (nn == 'l') return {"\xae\xab", 2};
                return {"\xa0", 1};
            }
            if (n == 'y') return {"\xa5\xa9", 2};
            if (n_consonant && nn_e_or_y) return {"\xa5\xa9", 1};
            if (q.begins("ble")) return {"\xa5\xa9\xa1", 2};
            return {"\xa0", 1};

        case 'c':
            if (n == 'h') return {"\xe7", 2};
            if (n == 'e' || n == 'i' || n == 'y') return {"\xe1", 1};
            if (n == 'k') return {"\xaa", 2};
            return {"\xaa", 1};

        case 'd':
            if (q.begins("ge")) return {Source::end(q.at(q.pos + 3)) ? "\xa4\xa6" : "\xa4\xa6\xa5", 3};
            return {"\xa4", 1};

        case 'e':
            if (n == 'u' || n == 'w') return {q.pos == 0 ? "\xee" : "\xec\xee", 2};
            if (n == 'a' || n == 'e') return {nn == 'r' ? "\xa8\xa0" : "\xa8", 2};
            if (n == 'i') return {nn == 'r' ? "\xa5\xa0" : "\xa5\xa9", 2};
            if (n == 'y') return {"\xa5\xa9", 2};
            if (n_consonant && nn_e_or_y) return {"\xa8", 1};
            if (q.pos >= 3 && !Source::vowel(q.before()) && Source::end(n)) return {"", 1};
            if (q.pos >= 3 && n == 's' && Source::end(nn)) return {"\xa7", 2};
            return {"\xa5", 1};

        case 'g':
            // A soft g is "dzh" with its vowel; a final e stays silent.
            if (n == 'e') return {Source::end(nn) ? "\xa4\xa6" : "\xa4\xa6\xa5", 2};
            if (n == 'i' || n == 'y') return {"\xa4\xa6\xa8", 2};
            if (n == 'h') return {"", 1};
            return {"\xa3", 1};

        case 'i':
            if (n_consonant && nn_e_or_y) return {"\xa0\xa9", 1};
            if (q.begins("ld") || q.begins("nd")) return {"\xa0\xa9", 1};
            return {"\xa8", 1};

        case 'j':
            return {"\xa4\xa6", 1};

        case 'k':
            if (n == 'n') return {"\xad", 2};
            return {"\xaa", 1};

        case 'o':
            if (n == 'o') return {nn == 'r' ? "\xe3\xa0" : "\xe3", 2};
            if (n == 'a') return {nn == 'r' ? "\xae" : "\xae\xe3", 2};
            if (n == 'e' || (n && q.begins("ld", 2))) return {"\xae\xe3", 2};
            if (n == 'u' && q.begins("ght", 2)) return {"\xae", 1};
            if (n == 'u') return {nn == 'r' ? "\xa0\xa0" : "\xa0\xe3", 2};
            if (n_consonant && nn_e_or_y) return {"\xae\xe3", 1};
            return {"\xae", 1};

        case 'p':
            if (n == 'h') return {"\xe4", 2};
            return {"\xaf", 1};

        case 'r':
            if (q.begins("ui")) return {"\xe0\xe3", 3};
            return {"\xe0", 1};

        case 's':
            if (n == 'h') return {"\xe8", 2};
            if (q.begins("tion")) return {"\xe1\xe7\xad", 5};
            if (q.begins("sion")) return {"\xe8\xad", 5};
            if (q.begins("ion")) return {Source::vowel(q.before()) ? "\xa6\xad" : "\xe8\xad", 4};
            return {"\xe1", 1};

        case 't':
            if (n == 'h') {
                if (q.pos == 0 && nn == 'e' && Source::end(q.at(3))) return {"", 3};
                if (Source::end(nn)) return {"\xe2", 2};
                if (q.pos >= 1 && Source::vowel(q.before()) && nn == 'e') return {"\xa7\xa5", 3};
                return {"\xe2", 2};
            }
            if (q.begins("ch")) return {"\xe7", 3};
            if (q.begins("ion")) return {"\xe8\xad", 4};
            return {"\xe2", 1};

        case 'u':
            if (n_consonant && nn_e_or_y) return {"\xec\xe3", 1};
            return {"\xe3", 1};

        case 'w':
            if (n == 'r') return {"\xe0", 2};
            if (n == 'a') return {"\xe3\xae", 2};
            if (n == 'h') return {nn == 'o' ? "\xe5" : "\xe3", 2};
            return {"\xe3", 1};

        case 'x':
            if (q.begins("ion")) return {"\xaa\xe8\xad", 4};
            if (q.begins("ious")) return {"\xaa\xe8\xa5\xe1", 5};
            return {"\xaa\xe1", 1};

        case 'y':
            if (Source::vowel(n)) return {y_vowel(n), 2};
            if (n_consonant && nn_e_or_y) return {"\xa5\xa9", 1};
            return {"\xa8", 1};

        default:
            return {nullptr, 1};
    }
}

}  // namespace

// ---- English to Cyrillic ------------------------------------------------

namespace {

// The rendering of src[pos] into out; returns the characters taken.
std::size_t render_at(const char* src, std::size_t len, std::size_t pos, char* out) {
    char ch = src[pos];
    out[0] = ch;
    out[1] = '\0';
    if (!_isalpha(ch)) return 1;
    Rendering r = render(Source{src, len, pos}, ascii_tolower(ch));
    if (!r.text) return 1;
    std::memcpy(out, r.text, std::strlen(r.text) + 1);
    // Never step past the end of the source.
    std::size_t left = len - pos;
    return static_cast<std::size_t>(r.taken) > left ? left : static_cast<std::size_t>(r.taken);
}

}  // namespace

short xliterate_char(short position, const char* src, char ch, char* out) {
    out[0] = ch;
    out[1] = '\0';
    if (!src || position < 0) return 1;
    std::size_t len = std::strlen(src);
    if (static_cast<std::size_t>(position) >= len || src[position] != ch) {
        // A character outside the source has no context: it stands alone.
        char alone[2] = {ch, '\0'};
        return ch ? static_cast<short>(render_at(alone, 1, 0, out)) : 1;
    }
    return static_cast<short>(render_at(src, len, static_cast<std::size_t>(position), out));
}

char* xliterate(char* dst, const char* src, short capitalise, std::size_t dst_size) {
    if (!dst || dst_size == 0) return dst;
    std::size_t used = 0;
    if (src) {
        std::size_t len = std::strlen(src);
        std::size_t pos = 0;
        while (pos < len) {
            char piece[kXliterateCharMax];
            std::size_t taken = render_at(src, len, pos, piece);
            std::size_t n = std::strlen(piece);
            if (used + n >= dst_size) break;
            if (capitalise && _isupper(src[pos]) && n > 0) {
                bool all = _isupper(src[pos + 1]);
                for (std::size_t i = 0; i < n; ++i)
                    if (i == 0 || all) piece[i] = toruoemupper(piece[i]);
            }
            std::memcpy(dst + used, piece, n);
            used += n;
            pos += taken;
        }
    }
    dst[used] = '\0';
    return dst + used;
}

// ---- Cyrillic to Latin ----------------------------------------------------

char* strlatx_char(char ch, char* out) {
    out[0] = '\0';
    const char* text = nullptr;
    char letter[2] = {ch, '\0'};
    if (_isalpha(ch)) {
        text = letter;
    } else {
        uchar up = U(isruoemlower(ch) ? toruoemupper(ch) : ch);
        if (up >= 0x80 && up <= 0x9F)
            text = kLatinOfCapital[up - 0x80];
        else if (up >= '0' && up <= '9')
            text = letter;
        else
            text = latin_of_sign(ch);
    }
    if (!text) return nullptr;
    std::strcpy(out, text);
    return out;
}

char* strlatx(const char* src, char* dst, std::size_t dst_size) {
    if (!dst || dst_size == 0) return dst;
    std::size_t used = 0;
    for (; src && *src; ++src) {
        char piece[kStrlatxCharMax];
        if (!strlatx_char(*src, piece)) continue;
        std::size_t n = std::strlen(piece);
        if (used + n >= dst_size) break;
        std::memcpy(dst + used, piece, n);
        used += n;
    }
    dst[used] = '\0';
    return dst + used;
}

// ---- keyboard layouts --------------------------------------------------

char latcase_char(char ch) { return swap_set(kRusLayout, kLatLayout, ch); }
char ruscase_char(char ch) { return swap_set(kLatLayout, kRusLayout, ch); }

char* strlatcase(char* text) {
    if (!text) return text;
    for (; *text; ++text) *text = latcase_char(*text);
    return text;
}

char* strruscase(char* text) {
    if (!text) return text;
    for (; *text; ++text) *text = ruscase_char(*text);
    return text;
}

// ---- look-alike letters --------------------------------------------------

char strlat_char(char ch) {
    if (isruoemlower(ch)) return swap_set(kRusSmallAlike, kLatSmallAlike, ch);
    if (isruoemupper(ch)) return swap_set(kRusCapitalAlike, kLatCapitalAlike, ch);
    return ch;
}

char strrus_char(char ch) {
    if (ch >= 'a' && ch <= 'z') return swap_set(kLatSmallAlike, kRusSmallAlike, ch);
    if (_isupper(ch)) return swap_set(kLatCapitalAlike, kRusCapitalAlike, ch);
    return ch;
}

char* strlat(char* text, char stop) {
    if (!text) return text;
    for (; *text && *text != stop; ++text) *text = strlat_char(*text);
    return text;
}

char* strrus(char* text, char stop) {
    if (!text) return text;
    for (; *text && *text != stop; ++text) *text = strrus_char(*text);
    return text;
}

}  // namespace gorvan
