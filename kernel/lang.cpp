#include "kernel/lang.h"

#include <cstring>

#include "kernel/chars.h"
#include "kernel/codepage.h"
#include "kernel/german.h"

namespace gorvan {

namespace {

using uchar = unsigned char;

constexpr uchar U(char ch) { return static_cast<uchar>(ch); }
constexpr char C(unsigned v) { return static_cast<char>(static_cast<uchar>(v)); }

// True when text begins with the two capitals of code, letter case ignored.
bool begins_with_code(const char* text, const char* code) {
    if (!text || text[0] == '\0') return false;
    return ascii_toupper(text[0]) == code[0] && ascii_toupper(text[1]) == code[1];
}

// The bilingual Cyrillic-Latin pairs, as written.
bool is_cyrillic_latin_pair(const char* pair) {
    return pair && (std::strcmp(pair, "ENRU") == 0 || std::strcmp(pair, "RUEN") == 0);
}

// The comparisons' language test: a leading capital R.
bool r_language(const char* language) { return language && language[0] == 'R'; }

// The constant language codes, handed out by pointer.
const char kRu[] = "RU";
const char kEn[] = "EN";
const char kDe[] = "DE";

// Special letters: 850 for German, 866 for Russian.
constexpr uchar kDeSpecial[] = {0x84, 0x8E, 0x94, 0x99, 0x81, 0x9A, 0xE1};
constexpr uchar kOemSharpS = 0xE1;
constexpr uchar kRuSmallYo = 0xF1;
constexpr uchar kRuSmallYe = 0xA5;

// Letter sets.
const char kDeVowels[] = "aeiouy\x84\x81\x94";
const char kConsonants[] = "bcdfghjklmnpqrstvwxz";
const char kEnVowels[] = "aeiouy";
// short i, soft sign, a, ye, i, o, u, e, yu, ya, y
const char kRuVowels[] = "\xa9\xec\xa0\xa5\xa8\xae\xe3\xed\xee\xef\xeb";
// b v g d zh z k l m n p r s t f kh ts ch sh shch hard sign
const char kRuConsonants[] =
    "\xa1\xa2\xa3\xa4\xa6\xa7\xaa\xab\xac\xad\xaf\xe0\xe1\xe2\xe4\xe5\xe6\xe7\xe8\xe9\xea";
// Paired by position: s p t k f sh against z b d g v zh.
const char kRuVoiceless[] = "\xe1\xaf\xe2\xaa\xe4\xe8";
const char kRuVoiced[] = "\xa7\xa1\xa4\xa3\xa2\xa6";

// The position of ch in set, or -1; the NUL byte is in no set.
int find_in(const char* set, char ch) {
    if (ch == '\0') return -1;
    const char* p = std::strchr(set, ch);
    return p ? static_cast<int>(p - set) : -1;
}

char member(const char* set, char ch) { return find_in(set, ch) >= 0 ? ch : '\0'; }

int diff(char a, char b) { return static_cast<int>(U(a)) - static_cast<int>(U(b)); }

// Bounded and unbounded scans shared by the comparisons. The unbounded form
// goes on past equal bytes and past differing letters that fold to the same
// key; the bounded form takes every differing byte through the key (an
// equal byte has an equal key, and most bytes compared are equal).
template <typename IsLetter, typename Key>
int fold_compare(const char* a, const char* b, IsLetter is_letter, Key key) {
    for (;; ++a, ++b) {
        if (*a == *b) {
            if (*a == '\0') return 0;
            continue;
        }
        if (!is_letter(*a) || !is_letter(*b)) return diff(*a, *b);
        char ka = key(*a), kb = key(*b);
        if (ka != kb) return diff(ka, kb);
    }
}

template <typename Key>
int fold_ncompare(const char* a, const char* b, int n, Key key) {
    for (int i = 0; i < n; ++i, ++a, ++b) {
        if (*a == *b) {
            if (*a == '\0') return 0;
            continue;
        }
        char ka = key(*a), kb = key(*b);
        if (ka != kb) return diff(ka, kb);
        if (*a == '\0') return 0;
    }
    return 0;
}

// Copies src to dst replacing each byte from by the two-letter text to.
short expand(const char* src, char* dst, std::size_t dst_size, uchar from, const char* to) {
    if (!dst || dst_size == 0) return 0;
    std::size_t used = 0;
    short count = 0;
    if (src) {
        for (; *src; ++src) {
            bool rep = U(*src) == from;
            std::size_t need = rep ? 2 : 1;
            if (used + need >= dst_size) break;
            if (rep) {
                dst[used++] = to[0];
                dst[used++] = to[1];
                ++count;
            } else {
                dst[used++] = *src;
            }
        }
    }
    dst[used] = '\0';
    return count;
}

struct ScriptCount {
    int cyrillic = 0;
    int latin = 0;
};

void count_letter(ScriptCount& n, char ch, bool other_latin) {
    if (isruoemalpha(ch))
        ++n.cyrillic;
    else if (_isalpha(ch))
        ++n.latin;
    else if (other_latin && isoemalpha(ch))
        ++n.latin;
}

// Latin letters beyond ASCII count unless the pair is bilingual or absent.
bool counts_other_latin(const char* pair) { return pair && !is_cyrillic_latin_pair(pair); }

}  // namespace

// ---- language codes ---------------------------------------------------------

short vq_locl_is_ru_language(const char* language) { return begins_with_code(language, kRu); }
short vq_locl_is_en_language(const char* language) { return begins_with_code(language, kEn); }
short vq_locl_is_de_language(const char* language) { return begins_with_code(language, kDe); }

const char* vq_locl_language(const char* code) {
    if (vq_locl_is_ru_language(code)) return kRu;
    if (vq_locl_is_en_language(code)) return kEn;
    if (vq_locl_is_de_language(code)) return kDe;
    return nullptr;
}

char* InvertLanguages(char* pair) {
    if (!pair) return pair;
    std::size_t len = std::strlen(pair);
    if (len < 3) return pair;
    char out[5] = {};
    out[0] = pair[2];
    if (len >= 4) {
        out[1] = pair[3];
        out[2] = pair[0];
        out[3] = pair[1];
    }
    std::memcpy(pair, out, std::strlen(out) + 1);
    return pair;
}

short vq_codr_is_language(const char* a, const char* b) {
    if (!a || !b || !*a || !*b) return 0;
    bool same = ascii_iequal(a, b) || (vq_locl_is_en_language(a) && vq_locl_is_en_language(b)) ||
                (vq_locl_is_de_language(a) && vq_locl_is_de_language(b)) ||
                (vq_locl_is_ru_language(a) && vq_locl_is_ru_language(b));
    return same ? static_cast<short>(U(a[0])) : 0;
}

// ---- special letters -------------------------------------------------------

short vq_codr_is_spec_char(char ch, const char* language) {
    uchar c = U(ch);
    if (c == 0 || !language) return 0;
    if (vq_locl_is_ru_language(language)) return c == kRuSmallYo ? c : 0;
    if (vq_locl_is_de_language(language))
        for (uchar s : kDeSpecial)
            if (s == c) return c;
    return 0;
}

namespace {

constexpr char de_base_member(char ch) {
    switch (U(ch)) {
        case 's':
        case 'S':
        case kOemSharpS:
            return 's';
        case 'a':
        case 'A':
        case 0x84:
        case 0x8E:
            return 'a';
        case 'o':
        case 'O':
        case 0x94:
        case 0x99:
            return 'o';
        case 'u':
        case 'U':
        case 0x81:
        case 0x9A:
            return 'u';
        default:
            return ch;
    }
}

constexpr char ru_base_member(char ch) { return U(ch) == kRuSmallYo ? C(kRuSmallYe) : ch; }

struct ByteMap {
    char to[256];
};

constexpr ByteMap byte_map(char (*f)(char)) {
    ByteMap m{};
    for (int i = 0; i < 256; ++i) m.to[i] = f(C(static_cast<unsigned>(i)));
    return m;
}

constexpr ByteMap kDeBaseMember = byte_map(de_base_member);
constexpr ByteMap kRuBaseMember = byte_map(ru_base_member);

// vq_codr_base_member with the language settled once, for the comparisons
// that map every byte of both texts.
class BaseMember {
public:
    explicit BaseMember(const char* language)
        : map_(vq_locl_is_ru_language(language)   ? &kRuBaseMember
               : vq_locl_is_de_language(language) ? &kDeBaseMember
                                                  : nullptr) {}
    char operator()(char ch) const { return map_ ? map_->to[U(ch)] : ch; }

private:
    const ByteMap* map_;
};

}  // namespace

char vq_codr_base_member(char ch, const char* language) { return BaseMember(language)(ch); }

void vq_codr_oem_ee(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (U(*text) == kRuSmallYo) *text = C(kRuSmallYe);
}

void vq_codr_ansi_ee(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (U(*text) == 0xB8) *text = C(0xE5);
}

short vq_codr_oem_ss(const char* src, char* dst, std::size_t dst_size) {
    return expand(src, dst, dst_size, kOemSharpS, "ss");
}

short vq_codr_ansi_ss(const char* src, char* dst, std::size_t dst_size) {
    return expand(src, dst, dst_size, 0xDF, "ss");
}

short vq_codr_ansi_oe(const char* src, char* dst, std::size_t dst_size) {
    return expand(src, dst, dst_size, 0x9C, "oe");
}

char* vq_codr_create_spec_chars(char* dst, const char* src, const char* language) {
    if (!dst || !src || !language || !vq_locl_is_de_language(language)) return nullptr;
    while (*src) {
        if (src[1] == '"') {
            uchar umlaut = 0;
            switch (*src) {
                case 'a':
                    umlaut = 0x84;
                    break;
                case 'A':
                    umlaut = 0x8E;
                    break;
                case 'o':
                    umlaut = 0x94;
                    break;
                case 'O':
                    umlaut = 0x99;
                    break;
                case 'u':
                    umlaut = 0x81;
                    break;
                case 'U':
                    umlaut = 0x9A;
                    break;
                default:
                    break;
            }
            if (umlaut) {
                *dst++ = C(umlaut);
                src += 2;
                continue;
            }
        }
        if (src[0] == 'S' && src[1] == 's') {
            *dst++ = C(kOemSharpS);
            src += 2;
            continue;
        }
        *dst++ = *src++;
    }
    *dst = '\0';
    return dst;
}

// ---- comparisons ------------------------------------------------------------

int vq_codr_accompare(const char* a, const char* b, const char* language) {
    if (r_language(language)) return diff(*a, *b);
    bool sa = vq_codr_is_spec_char(*a, language) != 0;
    bool sb = vq_codr_is_spec_char(*b, language) != 0;
    if (sa && sb) {
        short ia = lat_oem_abc_index(*a), ib = lat_oem_abc_index(*b);
        if (ia < kLatAbcSize && ib < kLatAbcSize) return ia - ib;
    } else if (sa) {
        return U(*a);
    } else if (sb) {
        return -static_cast<int>(U(*b));
    }
    return diff(*a, *b);
}

int vq_codr_taccompare(const char* a, const char* b, const char* language, short* tie) {
    if (r_language(language)) return diff(*a, *b);
    if (!vq_codr_is_spec_char(*a, language) && !vq_codr_is_spec_char(*b, language)) return diff(*a, *b);
    int d = diff(vq_codr_base_member(*a, language), vq_codr_base_member(*b, language));
    if (tie && *tie == 0) *tie = static_cast<short>(lat_oem_abc_index(*a) - lat_oem_abc_index(*b));
    return d;
}

int stroemicmp(const char* a, const char* b) { return fold_compare(a, b, isoemalpha, tooemupper); }

int stroemnicmp(const char* a, const char* b, int n) { return fold_ncompare(a, b, n, tooemupper); }

int strruoemicmp(const char* a, const char* b) { return fold_compare(a, b, isruoemalpha, toruoemupper); }

int strruoemnicmp(const char* a, const char* b, int n) { return fold_ncompare(a, b, n, toruoemupper); }

int stroemacmp(const char* a, const char* b, const char* language) {
    const BaseMember base(language);
    if (r_language(language))
        return fold_compare(
            a, b, [](char) { return false; }, base);
    return fold_compare(a, b, isoemalpha, base);
}

int stroemaicmp(const char* a, const char* b, const char* language) {
    if (r_language(language)) return strruoemicmp(a, b);
    const BaseMember base(language);
    auto key = [&base](char c) { return tooemupper(base(c)); };
    return fold_compare(a, b, isoemalpha, key);
}

int stroemancmp(const char* a, const char* b, int n, const char* language) {
    if (r_language(language)) return fold_ncompare(a, b, n, [](char c) { return c; });
    return fold_ncompare(a, b, n, BaseMember(language));
}

const char* stroemancmp_keys(const char* language) {
    static constexpr ByteMap kSame = byte_map([](char c) { return c; });
    if (r_language(language)) return kSame.to;
    if (vq_locl_is_ru_language(language)) return kRuBaseMember.to;
    if (vq_locl_is_de_language(language)) return kDeBaseMember.to;
    return kSame.to;
}

int stroemanicmp(const char* a, const char* b, int n, const char* language) {
    if (r_language(language)) return strruoemnicmp(a, b, n);
    const BaseMember base(language);
    auto key = [&base](char c) { return tooemupper(base(c)); };
    return fold_ncompare(a, b, n, key);
}

// ---- script of a text -----------------------------------------------------

short vq_codr_is_buf_ru_language(const char* text, short length, const char* pair) {
    if (!text) return -1;
    ScriptCount n;
    bool other = counts_other_latin(pair);
    for (int i = 0; i < length && text[i]; ++i) count_letter(n, text[i], other);
    if (n.cyrillic == n.latin) return -1;
    if (n.latin > n.cyrillic) return 0;
    return static_cast<short>(n.cyrillic);
}

short vq_word_is_rus_language(const char* word, const char* pair) {
    if (!word || !*word) return -1;
    ScriptCount n;
    bool other = counts_other_latin(pair);
    for (; *word; ++word) count_letter(n, *word, other);
    if (n.latin > 0 && n.latin >= n.cyrillic) return 0;
    if (n.cyrillic > 0) return static_cast<short>(n.cyrillic > 0x7FFF ? 0x7FFF : n.cyrillic);
    return -1;
}

// ---- dictionary text ----------------------------------------------------

char* strdicansitooem(const char* src, char* dst, const char* language) {
    if (is_cyrillic_latin_pair(language)) return strruansitooem(src, dst);
    return stransitooem(src, dst);
}

char* strdicoemtoansi(const char* src, char* dst, const char* language) {
    if (is_cyrillic_latin_pair(language)) return strruoemtoansi(src, dst);
    if (!src || !dst) return dst;
    const char* target = language;
    if (target && std::strlen(target) >= 3) target += 2;
    ScriptCount n;
    // Byte for byte (two at a time at most), so dst may be src.
    while (*src) {
        uchar c = U(*src);
        if (!target || !vq_codr_is_spec_char(*src, target)) {
            if (_isalpha(*src)) {
                *dst = *src;
                ++n.latin;
            } else if (isruoemalpha(*src)) {
                *dst = _ruoemtoansi(*src);
                ++n.cyrillic;
            } else if (_isdigit(*src)) {
                *dst = *src;
            } else {
                *dst = _ruoemtoansi(*src);
                if (!std::strchr(".-/&", c)) n = ScriptCount{};
            }
            ++src, ++dst;
            continue;
        }
        if (n.cyrillic > n.latin) {
            *dst++ = _ruoemtoansi(*src++);
            ++n.cyrillic;
        } else if (n.latin > n.cyrillic) {
            *dst++ = _oemtoansi(*src++);
            ++n.latin;
        } else if (_isalpha(src[1])) {
            *dst++ = _oemtoansi(*src++);
            *dst++ = *src++;
            n.latin += 2;
        } else {
            *dst++ = _ruoemtoansi(*src++);
            ++n.cyrillic;
        }
    }
    *dst = '\0';
    return dst;
}

// ---- letter sets ------------------------------------------------------------

const char* GetDeVowel() { return kDeVowels; }
const char* GetDeConsonant() { return kConsonants; }
const char* GetEnVowel() { return kEnVowels; }
const char* GetEnConsonant() { return kConsonants; }
const char* GetRuVowel() { return kRuVowels; }
const char* GetRuConsonant() { return kRuConsonants; }

char IsDeVowel(char ch) { return member(kDeVowels, ch); }
char IsDeConsonant(char ch) { return member(kConsonants, ch); }
char IsEnVowel(char ch) { return member(kEnVowels, ch); }
char IsEnConsonant(char ch) { return member(kConsonants, ch); }
char IsRuVowel(char ch) { return member(kRuVowels, ch); }
char IsRuConsonant(char ch) { return member(kRuConsonants, ch); }
char IsRuVoicedConsonant(char ch) { return member(kRuVoiced, ch); }
char IsRuVoiceLessConsonant(char ch) { return member(kRuVoiceless, ch); }

char ToRuVoiceLessConsonant(char ch) {
    int i = find_in(kRuVoiced, ch);
    return i >= 0 ? kRuVoiceless[i] : ch;
}

char ToRuVoicedConsonant(char ch) {
    int i = find_in(kRuVoiceless, ch);
    return i >= 0 ? kRuVoiced[i] : ch;
}

short isvowel(char ch) {
    int i = find_in("aeiouyAEIOUY", ch);
    return static_cast<short>(i + 1);
}

short isrvowel(char ch) {
    char up = isruoemlower(ch) ? toruoemupper(ch) : ch;
    switch (U(up)) {
        case 0x80:
        case 0x85:
        case 0x88:
        case 0x8E:
        case 0x93:
        case 0x9B:
            return 1;
        default:
            return 0;
    }
}

const char* de_contracted_article(const char* word) {
    const contraction_row* c = german::find_contraction(word);
    return c ? c->article : nullptr;
}

}  // namespace gorvan
