#include "platform/console.h"

#include "platform/system.h"

#include <langinfo.h>

#include <clocale>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace gorvan {

namespace {

bool g_utf8 = false;
CodePage g_codepage[3] = {CodePage::Cp850, CodePage::Cp850, CodePage::Cp850};

bool same_codeset(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return *a == *b;
}

// The stream slot of a standard stream, or -1.
int slot_of(std::FILE* f) {
    if (f == stdout) return kConOut;
    if (f == stderr) return kConErr;
    if (f == stdin) return kConIn;
    return -1;
}

}  // namespace

void con_init() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = current ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = codeset && (same_codeset(codeset, "UTF-8") || same_codeset(codeset, "UTF8"));
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    g_utf8 = utf8;
}

void con_set_utf8(bool on) { g_utf8 = on; }
bool con_utf8() { return g_utf8; }

void con_set_codepage(ConStream stream, CodePage cp) { g_codepage[stream] = cp; }
CodePage con_codepage(ConStream stream) { return g_codepage[stream]; }

std::size_t write_as_utf8(std::FILE* f, CodePage cp, const char* text, std::size_t n) {
    const char32_t* table = codepage_table(cp);
    std::string chunk;
    chunk.reserve(1024);
    for (std::size_t i = 0; i < n; ++i) {
        utf8_append(chunk, table[static_cast<unsigned char>(text[i])]);
        if (chunk.size() >= 1020 || i + 1 == n) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), f) != chunk.size()) return 0;
            chunk.clear();
        }
    }
    return n;
}

std::size_t con_write(std::FILE* f, const char* text, std::size_t n) {
    if (!f || !text || n == 0) return 0;
    const int slot = slot_of(f);
    if (g_utf8 && (slot == kConOut || slot == kConErr)) return write_as_utf8(f, g_codepage[slot], text, n);
    return std::fwrite(text, 1, n, f) == n ? n : 0;
}

int con_fputs(const char* text, std::FILE* f) {
    if (!text) return EOF;
    const std::size_t n = std::strlen(text);
    if (n == 0) return 0;
    return con_write(f, text, n) == n ? 0 : EOF;
}

int con_printf(std::FILE* f, const char* format, ...) {
    char small[512];
    va_list ap;
    va_start(ap, format);
    int len = vformat_c(small, sizeof small, format, ap);
    va_end(ap);
    if (len < 0) return len;
    if (static_cast<std::size_t>(len) < sizeof small) {
        return con_write(f, small, static_cast<std::size_t>(len)) == static_cast<std::size_t>(len) ? len : -1;
    }
    std::vector<char> big(static_cast<std::size_t>(len) + 1);
    va_start(ap, format);
    vformat_c(big.data(), big.size(), format, ap);
    va_end(ap);
    return con_write(f, big.data(), static_cast<std::size_t>(len)) == static_cast<std::size_t>(len) ? len
                                                                                                    : -1;
}

int getc_from_utf8(std::FILE* f, CodePage cp) {
    const int lead = std::getc(f);
    if (lead == EOF || lead < 0x80) return lead;
    const int extra = utf8_extra(static_cast<unsigned char>(lead));
    if (extra < 0) return '?';
    char seq[4] = {static_cast<char>(lead)};
    for (int i = 1; i <= extra; ++i) {
        const int next = std::getc(f);
        if (next == EOF) return '?';
        if ((next & 0xC0) != 0x80) {
            // A broken sequence: the byte that broke it starts the next character.
            std::ungetc(next, f);
            return '?';
        }
        seq[i] = static_cast<char>(next);
    }
    std::size_t pos = 0;
    const long c = utf8_decode(std::string_view(seq, static_cast<std::size_t>(extra) + 1), pos);
    const int b = c < 0 ? -1 : codepage_encode(cp, static_cast<char32_t>(c));
    return b < 0 ? '?' : b;
}

int con_getc(std::FILE* f) {
    if (g_utf8 && f == stdin) return getc_from_utf8(f, g_codepage[kConIn]);
    return std::getc(f);
}

char* con_gets(char* buf, int size, std::FILE* f) {
    if (!buf || size <= 0) return nullptr;
    int n = 0;
    while (n < size - 1) {
        const int c = con_getc(f);
        if (c == EOF) break;
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    return n == 0 ? nullptr : buf;
}

}  // namespace gorvan
