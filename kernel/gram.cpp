// Decoders of the grammar and semantic code letters of dictionary entries.
#include "kernel/gram.h"

#include "kernel/chars.h"

namespace gorvan {

namespace {

struct LetterBit {
    unsigned char letter;
    std::uint8_t word;
    std::uint32_t bit;
    std::uint32_t bit_after_minus;  // pronoun "T"/"f" after "-"; 0 = none
};

// Feature letters of each class group (case letters, person digits and the
// verb's "C" are handled in the decoder).
constexpr LetterBit kNounLetters[] = {
    {'0', 1, 0x20, 0},   {'5', 1, 0x200000, 0}, {'C', 4, 0x4000, 0},  {'F', 1, 0x2, 0},
    {'H', 1, 0x40, 0},   {'M', 1, 0x1, 0},      {'O', 1, 0x800, 0},   {'P', 1, 0x4000, 0},
    {'Q', 1, 0x80, 0},   {'S', 1, 0x2000, 0},   {'T', 1, 0x10000, 0}, {'U', 1, 0x4, 0},
    {'h', 1, 0x8, 0},    {'i', 1, 0x8000, 0},   {0xED, 1, 0x10, 0},  // э
    {'m', 4, 0x8000, 0}, {'f', 4, 0x10000, 0},  {'u', 4, 0x80000, 0},
};
constexpr LetterBit kAdjectiveLetters[] = {
    {'5', 1, 0x200000, 0},
};
constexpr LetterBit kVerbLetters[] = {
    {'5', 1, 0x200000, 0}, {'9', 1, 0x1000, 0},    {'<', 1, 0x8000000, 0}, {'>', 1, 0x80000000, 0},
    {'L', 4, 0x1, 0},      {'P', 1, 0x4000, 0},    {'S', 1, 0x2000, 0},    {'h', 1, 0x800000, 0},
    {'i', 1, 0x8000, 0},   {'s', 1, 0x1000000, 0}, {0x8A, 1, 0x80000, 0},  // К
};
constexpr LetterBit kNumeralLetters[] = {
    {'P', 1, 0x4000, 0},
    {'S', 2, 0x1, 0},
};
constexpr LetterBit kPronounLetters[] = {
    {'?', 3, 0x20000, 0},
    {'@', 4, 0x400, 0},
    {'A', 3, 0x2000000, 0},
    {'F', 1, 0x2, 0},
    {'I', 2, 0x1000000, 0},
    {'M', 1, 0x1, 0},
    {'N', 3, 0x20, 0},
    {'P', 1, 0x4000, 0},
    {'Q', 1, 0x80, 0},
    {'R', 2, 0x80, 0},
    {'S', 1, 0x2000, 0},
    {'T', 2, 0x200, 0x400},
    {'f', 4, 0x100000, 0x200000},
    {'x', 3, 0x2, 0},
    {'y', 3, 0x4, 0},
    {'z', 3, 0x8, 0},
};

template <std::size_t N>
const LetterBit* find_letter(const LetterBit (&table)[N], unsigned char c) {
    for (const LetterBit& e : table)
        if (e.letter == c) return &e;
    return nullptr;
}

const LetterBit* group_letter(ClassGroup g, unsigned char c) {
    switch (g) {
        case ClassGroup::noun:
            return find_letter(kNounLetters, c);
        case ClassGroup::adjective:
            return find_letter(kAdjectiveLetters, c);
        case ClassGroup::verb:
            return find_letter(kVerbLetters, c);
        case ClassGroup::numeral:
            return find_letter(kNumeralLetters, c);
        case ClassGroup::pronoun:
            return find_letter(kPronounLetters, c);
        case ClassGroup::none:
            break;
    }
    return nullptr;
}

// The classes whose entries may carry the gender of the noun the word is
// too, apart from their own grammar: the verb, the adjective and the adverb.
bool carries_noun_gender(std::uint8_t cls) {
    return cls == wc::kVerb || cls == wc::kAdjective || cls == wc::kAdverb;
}

// Whether a case letter replaces the case set ("=") rather than adding to it.
bool case_replaces(ClassGroup g, std::uint8_t c) {
    if (g == ClassGroup::numeral) return true;
    if (g == ClassGroup::verb) return c != kCaseAcc && c != kCasePrep;
    return false;
}

bool gov_range(unsigned char c) { return c >= kLetterAcc && c <= kLetterIns; }

// Reads a run of bytes from "В" to "Т"; the last case letter stands.
const unsigned char* read_gov(const unsigned char* p, std::uint8_t* gov) {
    while (gov_range(*p)) {
        if (std::uint8_t c = case_of_letter(*p)) *gov = c;
        ++p;
    }
    return p;
}

bool block_end(unsigned char c) { return c == 0 || c == ']' || c == '\\' || c == '|'; }

struct SemLetter {
    unsigned char letter;
    std::uint8_t word;
    std::uint32_t bit;
};

constexpr SemLetter kSemLetters[] = {
    {'A', 0, 0x1},        {'W', 0, 0x2},         {'S', 0, 0x4},       {'O', 0, 0x8},
    {'T', 0, 0x10},       {'P', 0, 0x20},        {'D', 0, 0x80},      {'I', 0, 0x100},
    {'Q', 0, 0x200},      {'N', 0, 0x400},       {'Z', 0, 0x800},     {'C', 0, 0x1000},
    {'p', 0, 0x2000},     {'M', 0, 0x4000},      {'F', 0, 0x8000},    {'G', 0, 0x10000},
    {'a', 0, 0x20000},    {'b', 0, 0x40000},     {'d', 0, 0x80000},   {'@', 0, 0x100000},
    {'1', 0, 0x200000},   {'2', 0, 0x400000},    {'3', 0, 0x800000},  {'4', 0, 0x1000000},
    {'i', 0, 0x2000000},  {'L', 0, 0x4000000},   {'n', 0, 0x8000000}, {'r', 0, 0x10000000},
    {'o', 0, 0x40000000}, {0x82, 0, 0x80000000},  // В
    {0x92, 1, 0x1},                               // Т
    {0x8F, 1, 0x2},                               // П
};

}  // namespace

std::uint8_t case_of_letter(unsigned char c) {
    switch (c) {
        case kLetterNom:
            return kCaseNom;
        case kLetterGen:
            return kCaseGen;
        case kLetterDat:
            return kCaseDat;
        case kLetterAcc:
            return kCaseAcc;
        case kLetterIns:
            return kCaseIns;
        case kLetterPrep:
            return kCasePrep;
        default:
            return 0;
    }
}

ClassGroup class_group(unsigned char cls) {
    switch (cls) {
        case '#':
        case 'N':
        case 'n':
        case 'z':
        case 0x84:
        case 0x89:
        case 0x94:  // Д Й Ф
            return ClassGroup::noun;
        case 'A':
        case 'D':
        case 'a':
        case 'd':
        case 'i':
        case 0x8F:
        case 0xAD:  // П н
            return ClassGroup::adjective;
        case 'B':
        case 'E':
        case 'F':
        case 'G':
        case 'J':
        case 'P':
        case 'U':
        case 'V':
        case 'X':
        case 'Y':
        case 'Z':
        case 'e':
        case 'f':
        case 'g':
        case 'p':
        case 'u':
        case 'v':
        case 'x':
        case 'y':
        case 0x81:
        case 0x97:
        case 0x9D:
        case 0x9E:
        case 0xA2:
        case 0xA4:
        case 0xAF:  // Б Ч Э Ю в д п
            return ClassGroup::verb;
        case 'I':
            return ClassGroup::numeral;
        case 'L':
        case 'M':
        case 'O':
        case 'Q':
        case 'R':
        case 'S':
        case 'T':
        case 'm':
        case 'q':
        case 'r':
        case 't':
        case 0x92:
        case 0xAC:  // Т м
            return ClassGroup::pronoun;
        default:
            return ClassGroup::none;
    }
}

const char* get_semantics(const char* text, std::uint32_t sem[2]) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (; *p && *p != ']' && *p != '\\'; ++p) {
        for (const SemLetter& e : kSemLetters) {
            if (e.letter == *p) {
                sem[e.word] |= e.bit;
                break;
            }
        }
    }
    return reinterpret_cast<const char*>(p);
}

const char* get_rgramc(const char* text, std::uint8_t* out_cls, in_gram* g, std::uint32_t sem[2],
                       std::uint8_t cls, char* amp) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    bool minus = false;
    while (*p && *p != ']' && *p != '\\') {
        const unsigned char c = *p;
        switch (c) {
            case '$':
                g->w[0] |= gl::kW0Dollar;
                ++p;
                continue;
            case '.':
                g->w[0] |= gl::kW0Dot;
                ++p;
                continue;
            case '-':
                minus = true;
                ++p;
                continue;
            case '=':
                ++p;
                if (*p) cls = *p++;
                continue;
            case '|':
                return reinterpret_cast<const char*>(p);
            case '%': {
                p = reinterpret_cast<const unsigned char*>(
                    get_semantics(reinterpret_cast<const char*>(p + 1), sem));
                if (*p) ++p;
                return reinterpret_cast<const char*>(p);
            }
            case '&': {
                ++p;
                if (_isalpha(static_cast<char>(*p))) {
                    char first = static_cast<char>(*p++);
                    char second = 0;
                    // The character after the letter belongs to the code; a
                    // block end is never taken, so "&a]" still ends the block.
                    if (!block_end(*p)) {
                        if (_isdigit(static_cast<char>(*p))) second = static_cast<char>(*p);
                        ++p;
                    }
                    if (amp) {
                        amp[0] = first;
                        amp[1] = second;
                    }
                    continue;
                }
                if (isruoemlower(static_cast<char>(*p))) {
                    g->w[5] = (g->w[5] & ~gl::kAmpLetterBits) | (std::uint32_t{*p} << gl::kAmpLetterShift);
                    ++p;
                }
                if (isruoemupper(static_cast<char>(*p))) {
                    switch (*p) {
                        case kLetterGen:
                            g->w[5] |= gl::kAmpGen;
                            break;
                        case kLetterDat:
                            g->w[5] |= gl::kAmpDat;
                            break;
                        case kLetterAcc:
                            g->w[5] |= gl::kAmpAcc;
                            break;
                        case kLetterIns:
                            g->w[5] |= gl::kAmpIns;
                            break;
                        case kLetterPrep:
                            g->w[5] |= gl::kAmpPrep;
                            break;
                        default:
                            break;
                    }
                    ++p;
                }
                if (_isdigit(static_cast<char>(*p))) {
                    std::uint32_t n = 0;
                    while (_isdigit(static_cast<char>(*p))) n = (n * 10 + (*p++ - '0')) % 32;
                    g->w[5] = (g->w[5] & ~gl::kAmpNumberBits) | (n << gl::kAmpNumberShift);
                }
                continue;
            }
            default:
                break;
        }

        ++p;
        const ClassGroup grp = class_group(cls);
        if (grp == ClassGroup::none) continue;
        if (out_cls) *out_cls = cls;

        if (std::uint8_t k = case_of_letter(c)) {
            if (case_replaces(grp, k))
                gram_set_cases(*g, k);
            else
                gram_set_cases(*g, gram_cases(*g) | k);
            if (grp == ClassGroup::noun && k == kCaseIns) g->w[1] |= 0x400;
            continue;
        }
        if (c >= '1' && c <= '3' && (grp == ClassGroup::verb || grp == ClassGroup::pronoun)) {
            gram_set_person(*g, static_cast<std::uint32_t>(c - '0'));
            continue;
        }
        if (c == 'C' && grp == ClassGroup::verb) {
            if (gov_range(*p)) {
                std::uint8_t gov = gram_gov(*g);
                p = read_gov(p, &gov);
                gram_set_gov(*g, gov);
                if (*p == ':') {
                    std::uint8_t gov2 = gram_gov2(*g);
                    p = read_gov(p + 1, &gov2);
                    gram_set_gov2(*g, gov2);
                }
            }
            continue;
        }
        // A word still undecided between noun and verb carries its noun
        // reading's gender, which agreement needs once it is settled as a
        // noun; read as a verb the gender bits are unused. A verb, an
        // adjective or an adverb that is a noun too ("wert" and "der Wert",
        // "das Schreiben") keeps the noun's gender apart, so that it is no
        // noun's where it stands as its own class.
        if ((c == 'M' || c == 'F' || c == 'U') && (cls == wc::kNounOrVerb || carries_noun_gender(cls))) {
            if (const LetterBit* e = find_letter(kNounLetters, c))
                g->w[cls == wc::kNounOrVerb ? e->word : 0] |= cls == wc::kNounOrVerb ? e->bit : e->bit << 8;
            continue;
        }
        if (const LetterBit* e = group_letter(grp, c)) {
            if (e->bit_after_minus && minus) {
                g->w[e->word] |= e->bit_after_minus;
                minus = false;
            } else {
                g->w[e->word] |= e->bit;
            }
        }
    }
    if (*p) ++p;
    return reinterpret_cast<const char*>(p);
}

}  // namespace gorvan
