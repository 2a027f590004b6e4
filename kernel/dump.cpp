// Word-queue dumps and the grammar-letter formatters.
#include "kernel/dump.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/gram.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

constexpr int kLineSize = 512;

// Pseudo-words of the letter tables: fields written by rule, not by bit.
enum : std::uint8_t { kWordPerson = 10, kWordCases, kWordCasesNotNomAlone, kWordNumber, kWordGoverned };

struct Letter {
    const char* text;  // one letter, or "-" and a letter
    std::uint8_t word;
    std::uint32_t bit;
};

constexpr Letter kNoun[] = {
    {"M", 1, 0x1},        {"F", 1, 0x2},        {"U", 1, 0x4},
    {"h", 1, 0x8},        {"0", 1, 0x20},       {"Q", 1, 0x80},
    {"\xED", 1, 0x10},    {"H", 1, 0x100000},   {"P", 1, 0x4000},
    {"S", 1, 0x2000},     {"C", 4, 0x4000},     {"L", 4, 0x2000},
    {"N", 4, 0x200},      {"T", 1, 0x10000},    {"i", 1, 0x8000},
    {"5", 1, 0x200000},   {"", kWordPerson, 0}, {"", kWordCasesNotNomAlone, 0},
    {"", kWordNumber, 0},
};

constexpr Letter kAdjective[] = {
    {"P", 1, 0x4000},   {"S", 1, 0x2000},    {"M", 1, 0x1},
    {"F", 1, 0x2},      {"5", 1, 0x200000},  {"", kWordCasesNotNomAlone, 0},
    {"q", 5, 0x200},    {"o", 5, 0x400},     {"m", 5, 0x800},
    {"r", 5, 0x1000},   {"e", 4, 0x400000},  {"c", 5, 0x2000},
    {"s", 5, 0x4000},   {"N", 3, 0x4000000}, {"-T", 2, 0x400},
    {"f", 4, 0x100000}, {"-f", 4, 0x200000}, {"", kWordNumber, 0},
};

constexpr Letter kVerb[] = {
    {"P", 1, 0x4000},     {"S", 1, 0x2000},     {"M", 1, 0x1},        {"0", 1, 0x20},
    {"F", 1, 0x2},        {"n", 2, 0x1000000},  {"", kWordPerson, 0}, {"", kWordCases, 0},
    {"<", 1, 0x8000000},  {">", 1, 0x80000000}, {"i", 1, 0x8000},     {"9", 1, 0x1000},
    {"5", 1, 0x200000},   {"T", 1, 0x2000000},  {"I", 3, 0x80000},    {"e", 1, 0x4000000},
    {"V", 1, 0x10000000}, {"h", 1, 0x800000},   {"s", 1, 0x1000000},  {"\x8A", 1, 0x80000},  // К
    {"r", 2, 0x80},       {"!", 1, 0x20000000}, {"U", 2, 0x1},        {"-E", 2, 0x1000},
    {"E", 2, 0x800},      {"-V", 3, 0x100000},  {"Y", 3, 0x200000},   {"X", 2, 0x4000},
    {"R", 2, 0x2000},     {"L", 4, 0x1},        {"g", 3, 0x40},       {"-g", 3, 0x800000},
    {"N", 3, 0x4000000},  {"O", 3, 0x10000000}, {"D", 3, 0x8000000},  {"", kWordGoverned, 0},
    {"", kWordNumber, 0},
};

constexpr Letter kNumeral[] = {
    {"P", 1, 0x4000},
    {"S", 2, 0x1},
    {"", kWordCases, 0},
};

constexpr Letter kPronoun[] = {
    {"@", 4, 0x400},     {"R", 2, 0x80},  {"P", 1, 0x4000},    {"S", 1, 0x2000},   {"Q", 1, 0x80},
    {"M", 1, 0x1},       {"F", 1, 0x2},   {"I", 2, 0x1000000}, {"?", 3, 0x20000},  {"N", 3, 0x20},
    {"A", 3, 0x2000000}, {"T", 2, 0x200}, {"-T", 2, 0x400},    {"f", 4, 0x100000}, {"-f", 4, 0x200000},
    {"x", 3, 0x2},       {"y", 3, 0x4},   {"z", 3, 0x8},
};

struct SemLetter {
    char letter;
    std::uint8_t word;
    std::uint32_t bit;
};

// The order in which the semantic letters are written.
constexpr SemLetter kSemOrder[] = {
    {'@', 0, 0x100000},      {'N', 0, 0x400},      {'A', 0, 0x1},       {'W', 0, 0x2},
    {'S', 0, 0x4},           {'O', 0, 0x8},        {'T', 0, 0x10},      {'P', 0, 0x20},
    {'D', 0, 0x80},          {'I', 0, 0x100},      {'Q', 0, 0x200},     {'n', 0, 0x8000000},
    {'Z', 0, 0x800},         {'C', 0, 0x1000},     {'p', 0, 0x2000},    {'M', 0, 0x4000},
    {'F', 0, 0x8000},        {'G', 0, 0x10000},    {'L', 0, 0x4000000}, {'a', 0, 0x20000},
    {'b', 0, 0x40000},       {'r', 0, 0x10000000}, {'d', 0, 0x80000},   {'1', 0, 0x200000},
    {'2', 0, 0x400000},      {'3', 0, 0x800000},   {'4', 0, 0x1000000}, {'o', 0, 0x40000000},
    {'\x82', 0, 0x80000000},  // В
    {'\x92', 1, 0x1},         // Т
    {'\x8F', 1, 0x2},         // П
};

char* put_text(char* out, const char* s) {
    while (*s) *out++ = *s++;
    return out;
}

// Writes a small number in decimal.
char* put_number(char* out, std::uint32_t n) {
    char digits[10];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n && k < 10);
    while (k) *out++ = digits[--k];
    return out;
}

template <std::size_t N>
char* put_group(const Letter (&table)[N], const in_gram& g, char* out) {
    for (const Letter& e : table) {
        switch (e.word) {
            case kWordPerson:
                if (std::uint32_t p = gram_person(g)) *out++ = static_cast<char>('0' + p);
                break;
            case kWordCases:
                out = c_case(gram_cases(g), out);
                break;
            case kWordCasesNotNomAlone:
                if (gram_cases(g) != kCaseNom) out = c_case(gram_cases(g), out);
                break;
            case kWordNumber:
                if (gram_number(g) != gl::kNoNumber) {
                    *out++ = '#';
                    out = put_number(out, gram_number(g));
                }
                break;
            case kWordGoverned: {
                bool c_written = false;
                if (gram_gov(g)) {
                    *out++ = 'C';
                    c_written = true;
                    out = c_case(gram_gov(g), out);
                }
                if (gram_gov2(g)) {
                    if (!c_written) *out++ = 'C';
                    *out++ = ':';
                    out = c_case(gram_gov2(g), out);
                }
                break;
            }
            default:
                if (g.w[e.word] & e.bit) out = put_text(out, e.text);
                break;
        }
    }
    return out;
}

// Whether the only conversions of a format are "%s".
bool only_strings(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%')) {
        if (p[1] != 's') return false;
    }
    return true;
}

}  // namespace

int wnprintf(const char* format, ...) {
    // Texts whose only conversions are "%s" (the line feed and the class
    // picture of every sentence) are put together without the formatter; a
    // null text is left to it.
    if (format && only_strings(format)) {
        std::string out;
        bool whole = true;
        va_list ap;
        va_start(ap, format);
        for (const char* p = format; *p;) {
            const char* conversion = std::strchr(p, '%');
            if (!conversion) {
                out += p;
                break;
            }
            out.append(p, static_cast<std::size_t>(conversion - p));
            const char* s = va_arg(ap, const char*);
            if (!s) {
                whole = false;
                break;
            }
            out += s;
            p = conversion + 2;
        }
        va_end(ap);
        if (whole) {
            con_write(stderr, out.data(), out.size());
            return static_cast<int>(out.size());
        }
    }
    char line[kLineSize];
    va_list ap;
    va_start(ap, format);
    va_list again;
    va_copy(again, ap);
    const int n = vformat_c(line, sizeof line, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(again);
        return n;
    }
    if (n < kLineSize) {
        va_end(again);
        con_write(stderr, line, static_cast<std::size_t>(n));
        return n;
    }
    // Longer than the line buffer: format again into room of its own.
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    vformat_c(big.data(), big.size(), format, again);
    va_end(again);
    con_write(stderr, big.data(), static_cast<std::size_t>(n));
    return n;
}

int wrque(QUE_PAIR*) { return wnprintf("\n"); }

void wrsegs(QUE_PAIR* q) {
    int n = 0;
    for (QUE* r = q->first; r; r = r->next, ++n) {
        in_word* w = as_word(r);
        wnprintf("\n%d %c|%c = %c %s", n, w->cls, w->group_mark, w->saved_cls, w->src);
        for (QUE* s = w->sub.first; s; s = s->next) {
            in_word* m = as_word(s);
            wnprintf(" %c", m->cls);
            wnprintf(" %s", m->src);
        }
    }
}

int x_case(std::uint8_t cases) {
    constexpr std::uint8_t order[] = {kCaseGen, kCaseDat, kCaseAcc, kCaseIns, kCasePrep};
    for (int k = 0; k < 5; ++k)
        if (cases & order[k]) return k + 1;
    return 0;
}

char* c_case(std::uint8_t cases, char* out) {
    constexpr struct {
        std::uint8_t value;
        unsigned char letter;
    } order[] = {{kCaseNom, kLetterNom}, {kCaseGen, kLetterGen}, {kCaseDat, kLetterDat},
                 {kCaseAcc, kLetterAcc}, {kCaseIns, kLetterIns}, {kCasePrep, kLetterPrep}};
    for (const auto& e : order)
        if (cases & e.value) *out++ = static_cast<char>(e.letter);
    return out;
}

char* set_semantics(char* out, const std::uint32_t sem[2]) {
    if (sem[0] == 0) return out;
    *out++ = '%';
    for (const SemLetter& e : kSemOrder)
        if (sem[e.word] & e.bit) *out++ = e.letter;
    return out;
}

char* set_crgram(std::uint8_t cls, const in_gram* g, const std::uint32_t* sem, char* out) {
    char* p = out;
    if (g->w[0] & gl::kW0Dollar) *p++ = '$';
    if (g->w[0] & gl::kW0Dot) *p++ = '.';
    if (std::uint32_t n = gram_amp_number(*g)) {
        *p++ = '&';
        p = put_number(p, n);
    }
    switch (class_group(cls)) {
        case ClassGroup::noun:
            p = put_group(kNoun, *g, p);
            break;
        case ClassGroup::adjective:
            p = put_group(kAdjective, *g, p);
            break;
        case ClassGroup::verb:
            p = put_group(kVerb, *g, p);
            break;
        case ClassGroup::numeral:
            p = put_group(kNumeral, *g, p);
            break;
        case ClassGroup::pronoun:
            p = put_group(kPronoun, *g, p);
            break;
        case ClassGroup::none:
            break;
    }
    if (sem) p = set_semantics(p, sem);
    *p = 0;
    return out;
}

}  // namespace gorvan
