#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/codepage_tables.h"

namespace gorvan {

namespace {

// ISO 8859-1: each byte is its own code point. ISO 8859-15 differs from it
// in eight places (the euro sign, S, s, Z, z with caron, OE, oe, Y with
// diaeresis).
struct LatinTables {
    char32_t latin1[256];
    char32_t latin9[256];
    LatinTables() {
        for (char32_t b = 0; b < 256; ++b) latin1[b] = latin9[b] = b;
        static constexpr std::pair<unsigned char, char32_t> kLatin9[] = {
            {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
            {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
        };
        for (const auto& [b, c] : kLatin9) latin9[b] = c;
    }
};

const LatinTables& latin_tables() {
    static const LatinTables tables;
    return tables;
}

// The inverse of one table: (code point, byte) sorted by code point, and
// the answer for each ASCII code point at hand (text is mostly ASCII).
struct InverseTable {
    std::array<std::pair<char32_t, unsigned char>, 256> sorted;
    std::array<std::int16_t, 0x80> ascii;
};

int find_byte(const InverseTable& inv, char32_t c) {
    auto it =
        std::lower_bound(inv.sorted.begin(), inv.sorted.end(), std::pair<char32_t, unsigned char>{c, 0});
    if (it == inv.sorted.end() || it->first != c) return -1;
    return it->second;
}

InverseTable make_inverse(const char32_t* table) {
    InverseTable inv{};
    for (int b = 0; b < 256; ++b) inv.sorted[b] = {table[b], static_cast<unsigned char>(b)};
    std::sort(inv.sorted.begin(), inv.sorted.end());
    for (char32_t c = 0; c < 0x80; ++c) inv.ascii[c] = static_cast<std::int16_t>(find_byte(inv, c));
    return inv;
}

const InverseTable& inverse(CodePage cp) {
    static const InverseTable tables[] = {
        make_inverse(codepage_tables::kCp850),  make_inverse(codepage_tables::kCp866),
        make_inverse(codepage_tables::kCp1252), make_inverse(codepage_tables::kCp1251),
        make_inverse(codepage_tables::kKoi8r),  make_inverse(codepage_tables::kIso8859_5),
        make_inverse(latin_tables().latin1),    make_inverse(latin_tables().latin9),
    };
    return tables[static_cast<int>(cp)];
}

}  // namespace

char32_t compose_letter(char32_t base, char32_t mark) {
    const codepage_tables::Composition* begin = codepage_tables::kCompositions;
    const codepage_tables::Composition* end = begin + codepage_tables::kCompositionCount;
    const auto* it =
        std::lower_bound(begin, end, std::pair<char32_t, char32_t>{base, mark},
                         [](const codepage_tables::Composition& c, std::pair<char32_t, char32_t> key) {
                             return c.base < key.first || (c.base == key.first && c.mark < key.second);
                         });
    return it != end && it->base == base && it->mark == mark ? it->letter : 0;
}

int utf8_extra(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

long utf8_decode(std::string_view s, std::size_t& pos) {
    const unsigned char lead = static_cast<unsigned char>(s[pos]);
    const int extra = utf8_extra(lead);
    ++pos;
    if (extra <= 0) return extra == 0 ? lead : -1;
    static constexpr unsigned char kLeadBits[] = {0, 0x1F, 0x0F, 0x07};
    static constexpr long kMin[] = {0, 0x80, 0x800, 0x10000};
    long c = lead & kLeadBits[extra];
    for (int i = 0; i < extra; ++i) {
        if (pos + i >= s.size() || (static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return -1;
        c = (c << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    }
    pos += extra;
    // Well formed but no scalar value (overlong, surrogate, too large): the
    // whole sequence is one bad character.
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

const char32_t* codepage_table(CodePage cp) {
    switch (cp) {
        case CodePage::Cp866:
            return codepage_tables::kCp866;
        case CodePage::Cp1252:
            return codepage_tables::kCp1252;
        case CodePage::Cp1251:
            return codepage_tables::kCp1251;
        case CodePage::Koi8r:
            return codepage_tables::kKoi8r;
        case CodePage::Iso8859_5:
            return codepage_tables::kIso8859_5;
        case CodePage::Iso8859_1:
            return latin_tables().latin1;
        case CodePage::Iso8859_15:
            return latin_tables().latin9;
        case CodePage::Cp850:
            break;
    }
    return codepage_tables::kCp850;
}

int codepage_encode(CodePage cp, char32_t c) {
    const InverseTable& inv = inverse(cp);
    return c < 0x80 ? inv.ascii[c] : find_byte(inv, c);
}

std::size_t utf8_encode(char32_t c, char* out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void utf8_append(std::string& out, char32_t c) {
    char bytes[4];
    // utf8_encode writes at most the 4 bytes; the bound says so to the
    // optimiser, which otherwise sees a read past them.
    out.append(bytes, std::min(utf8_encode(c, bytes), sizeof bytes));
}

std::string cp_to_utf8(CodePage cp, std::string_view text) {
    const char32_t* table = codepage_table(cp);
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) utf8_append(out, table[static_cast<unsigned char>(ch)]);
    return out;
}

std::string utf8_to_cp(CodePage cp, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        long c = utf8_decode(text, pos);
        if (c >= 0 && pos < text.size()) {
            std::size_t after = pos;
            const long mark = utf8_decode(text, after);
            const char32_t letter = is_combining_mark(mark) ? compose_letter(static_cast<char32_t>(c),
                                                                             static_cast<char32_t>(mark))
                                                            : 0;
            if (letter && codepage_encode(cp, letter) >= 0) {
                c = letter;
                pos = after;
            }
        }
        const int b = c < 0 ? -1 : codepage_encode(cp, static_cast<char32_t>(c));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace gorvan
