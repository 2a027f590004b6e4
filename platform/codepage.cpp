#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/codepage_tables.h"

namespace gorvan {

namespace {

// The inverse of one table: (code point, byte) sorted by code point.
using InverseTable = std::array<std::pair<char32_t, unsigned char>, 256>;

InverseTable make_inverse(const char32_t* table) {
    InverseTable inv{};
    for (int b = 0; b < 256; ++b) inv[b] = {table[b], static_cast<unsigned char>(b)};
    std::sort(inv.begin(), inv.end());
    return inv;
}

const InverseTable& inverse(CodePage cp) {
    static const InverseTable tables[] = {
        make_inverse(codepage_tables::kCp850),  make_inverse(codepage_tables::kCp866),
        make_inverse(codepage_tables::kCp1252), make_inverse(codepage_tables::kCp1251),
        make_inverse(codepage_tables::kKoi8r),  make_inverse(codepage_tables::kIso8859_5),
    };
    return tables[static_cast<int>(cp)];
}

// Decodes one UTF-8 character from text at pos and advances pos; returns
// U+FFFD for a malformed sequence (one byte is then consumed).
char32_t utf8_next(std::string_view text, std::size_t& pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t c;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1; c = lead & 0x1F; min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2; c = lead & 0x0F; min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3; c = lead & 0x07; min = 0x10000;
    } else {
        return 0xFFFD;
    }
    const std::size_t start = pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            pos = start;
            return 0xFFFD;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

}  // namespace

const char32_t* codepage_table(CodePage cp) {
    switch (cp) {
        case CodePage::Cp866: return codepage_tables::kCp866;
        case CodePage::Cp1252: return codepage_tables::kCp1252;
        case CodePage::Cp1251: return codepage_tables::kCp1251;
        case CodePage::Koi8r: return codepage_tables::kKoi8r;
        case CodePage::Iso8859_5: return codepage_tables::kIso8859_5;
        case CodePage::Cp850: break;
    }
    return codepage_tables::kCp850;
}

int codepage_encode(CodePage cp, char32_t c) {
    const InverseTable& inv = inverse(cp);
    auto it = std::lower_bound(inv.begin(), inv.end(), std::pair<char32_t, unsigned char>{c, 0});
    if (it == inv.end() || it->first != c) return -1;
    return it->second;
}

void utf8_append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
        const int b = codepage_encode(cp, utf8_next(text, pos));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace gorvan
