#include "platform/console.h"

#include "platform/system.h"

#include <langinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <exception>
#include <vector>

namespace gorvan {

namespace {

LocaleCharset g_charset = LocaleCharset::Bytes;

bool latin_set() { return g_charset == LocaleCharset::Latin1 || g_charset == LocaleCharset::Latin9; }
CodePage latin_page() {
    return g_charset == LocaleCharset::Latin9 ? CodePage::Iso8859_15 : CodePage::Iso8859_1;
}
CodePage g_codepage[3] = {CodePage::Cp850, CodePage::Cp850, CodePage::Cp850};
std::FILE* g_attached[3] = {nullptr, nullptr, nullptr};
bool g_at_start[3] = {true, true, true};

// Standard error that is no terminal is written a buffer at a time, not a
// system call per message. When standard output and standard error reach
// the same place (one terminal, pipe or file), the one is flushed before
// the other takes bytes, so the two keep the order they were written in.
char g_err_buffer[1 << 16];
bool g_streams_set = false;
bool g_out_err_shared = false;
bool g_in_terminal = false;

// Bytes are about to go to standard output or standard error.
void before_write(std::FILE* f) {
    if (!g_out_err_shared) return;
    if (f == stdout)
        std::fflush(stderr);
    else if (f == stderr)
        std::fflush(stdout);
}

// A fatal end still shows what was written.
[[noreturn]] void flush_and_abort() {
    std::fflush(nullptr);
    std::abort();
}

// A fault (a bad address, a bad instruction) ends the program at once:
// what standard error holds is written out with a plain system call, the
// only kind fit for a signal handler, and the fault then takes its course.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kFaultCount = sizeof kFaults / sizeof kFaults[0];
struct sigaction g_fault_before[kFaultCount];

void write_pending_errors(int sig) {
#if defined(__GLIBC__)
    const char* from = stderr->_IO_write_base;
    const char* to = stderr->_IO_write_ptr;
    // Only what plainly lies in the buffer given to the stream.
    if (from >= g_err_buffer && from <= to && to <= g_err_buffer + sizeof g_err_buffer) {
        while (from < to) {
            const ssize_t put = write(STDERR_FILENO, from, static_cast<std::size_t>(to - from));
            if (put <= 0) break;
            from += put;
        }
    }
#endif
    for (std::size_t i = 0; i < kFaultCount; ++i)
        if (kFaults[i] == sig) sigaction(sig, &g_fault_before[i], nullptr);
    raise(sig);
}

void write_pending_errors_on_faults() {
    struct sigaction on_fault {};
    on_fault.sa_handler = write_pending_errors;
    sigemptyset(&on_fault.sa_mask);
    for (std::size_t i = 0; i < kFaultCount; ++i) sigaction(kFaults[i], &on_fault, &g_fault_before[i]);
}

// Control bytes that internal text does not otherwise hold (white space,
// the format mark 0x1F, the marks 0x02 and ESC keep their roles), in the
// order they are given out; the last one stands for every character that
// finds no byte of its own.
constexpr unsigned char kForeignBytes[] = {0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0E,
                                           0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,
                                           0x17, 0x18, 0x19, 0x1A, 0x1C, 0x1D, 0x1E};
constexpr int kForeignCount = sizeof kForeignBytes;
char32_t g_foreign[0x20] = {};  // by byte value; 0 while the byte stands for nothing
int g_foreign_used = 0;
// The characters that found no byte of their own since the bytes were last
// freed, in the order they were read, and how many of them were written back.
std::u32string g_unheld_text;
std::size_t g_unheld_written = 0;
std::size_t g_invalid = 0;
std::size_t g_unheld = 0;

constexpr std::uint32_t foreign_mask() {
    std::uint32_t m = 0;
    for (unsigned char f : kForeignBytes) m |= 1u << f;
    return m;
}
constexpr std::uint32_t kForeignMask = foreign_mask();

bool is_foreign_byte(unsigned char b) { return b < 0x20 && (kForeignMask >> b & 1u) != 0; }

// One character of a UTF-8 stream: its code point, EOF at the end, U+FFFD
// for bytes that are not UTF-8 (counted).
long read_utf8(std::FILE* f) {
    const int lead = getc_unlocked(f);
    if (lead == EOF || lead < 0x80) return lead;
    const int extra = utf8_extra(static_cast<unsigned char>(lead));
    if (extra < 0) {
        ++g_invalid;
        return 0xFFFD;
    }
    char seq[4] = {static_cast<char>(lead)};
    for (int i = 1; i <= extra; ++i) {
        const int next = getc_unlocked(f);
        if (next == EOF || (next & 0xC0) != 0x80) {
            // A broken sequence: the byte that broke it starts the next character.
            if (next != EOF) std::ungetc(next, f);
            g_invalid += static_cast<std::size_t>(i);
            return 0xFFFD;
        }
        seq[i] = static_cast<char>(next);
    }
    std::size_t pos = 0;
    const long c = utf8_decode(std::string_view(seq, static_cast<std::size_t>(extra) + 1), pos);
    if (c < 0) {
        g_invalid += static_cast<std::size_t>(extra) + 1;
        return 0xFFFD;
    }
    return c;
}

// The internal byte of a character.
int byte_of(char32_t c, CodePage cp) {
    const int b = codepage_encode(cp, c);
    if (b >= 0 && !is_foreign_byte(static_cast<unsigned char>(b))) return b;
    return con_foreign_byte(c);
}

bool same_codeset(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return *a == *b;
}

// The stream slot of a standard stream or an attached file, or -1.
int slot_of(std::FILE* f) {
    if (!f) return -1;
    if (f == stdout) return kConOut;
    if (f == stderr) return kConErr;
    if (f == stdin) return kConIn;
    for (int slot = 0; slot < 3; ++slot)
        if (g_attached[slot] == f) return slot;
    return -1;
}

}  // namespace

void con_init() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = current ? current : "C";
    LocaleCharset set = LocaleCharset::Bytes;
    if (std::setlocale(LC_CTYPE, "")) set = charset_of_codeset(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    g_charset = set;
    con_buffer_streams();
}

void con_buffer_streams() {
    if (g_streams_set) return;
    g_streams_set = true;
    struct stat out {
    }, err{};
    const bool out_ok = fstat(STDOUT_FILENO, &out) == 0, err_ok = fstat(STDERR_FILENO, &err) == 0;
    const bool out_tty = isatty(STDOUT_FILENO) == 1, err_tty = isatty(STDERR_FILENO) == 1;
    g_out_err_shared =
        (out_ok && err_ok && out.st_dev == err.st_dev && out.st_ino == err.st_ino) || (out_tty && err_tty);
    g_in_terminal = isatty(STDIN_FILENO) == 1;
    // On a terminal every message shows at once, as it is written.
    if (err_ok && !err_tty) {
        std::setvbuf(stderr, g_err_buffer, _IOFBF, sizeof g_err_buffer);
        write_pending_errors_on_faults();
    }
    std::set_terminate(flush_and_abort);
}

void con_flush() {
    std::fflush(stdout);
    std::fflush(stderr);
}

void con_attach(ConStream stream, std::FILE* f) {
    g_attached[stream] = f;
    g_at_start[stream] = true;
}

void con_detach(ConStream stream) { g_attached[stream] = nullptr; }

char32_t con_foreign_char(unsigned char b) { return b < 0x20 && is_foreign_byte(b) ? g_foreign[b] : 0; }

unsigned char con_foreign_byte(char32_t c) {
    for (int i = 0; i < g_foreign_used; ++i)
        if (g_foreign[kForeignBytes[i]] == c) return kForeignBytes[i];
    if (g_foreign_used < kForeignCount - 1) {
        const unsigned char b = kForeignBytes[g_foreign_used++];
        g_foreign[b] = c;
        return b;
    }
    const unsigned char last = kForeignBytes[kForeignCount - 1];
    g_foreign[last] = 0xFFFD;
    if (c != 0xFFFD) ++g_unheld;
    g_unheld_text += c;
    return last;
}

int con_foreign_byte_if_free(char32_t c) {
    for (int i = 0; i < g_foreign_used; ++i)
        if (g_foreign[kForeignBytes[i]] == c) return kForeignBytes[i];
    if (g_foreign_used >= kForeignCount - 1) return 0;
    const unsigned char b = kForeignBytes[g_foreign_used++];
    g_foreign[b] = c;
    return b;
}

std::size_t con_invalid_bytes() { return g_invalid; }
std::size_t con_unheld_chars() { return g_unheld; }
void con_release_foreign() {
    if (g_foreign_used == 0 && g_foreign[kForeignBytes[kForeignCount - 1]] == 0) return;
    for (char32_t& c : g_foreign) c = 0;
    g_foreign_used = 0;
    g_unheld_text.clear();
    g_unheld_written = 0;
}

void con_reset_foreign() {
    for (char32_t& c : g_foreign) c = 0;
    g_foreign_used = 0;
    g_invalid = 0;
    g_unheld = 0;
    g_unheld_text.clear();
    g_unheld_written = 0;
}

bool con_foreign_ran_out() { return !g_unheld_text.empty(); }

std::string con_utf8_as_read(std::string_view text, CodePage cp) {
    const unsigned char last = kForeignBytes[kForeignCount - 1];
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        char32_t c = con_foreign_char(b);
        if (b == last && c != 0)
            c = g_unheld_written < g_unheld_text.size() ? g_unheld_text[g_unheld_written++] : 0xFFFD;
        utf8_append(out, c ? c : codepage_decode(cp, b));
    }
    return out;
}

void con_foreign_to_page(char* text, CodePage cp) {
    for (char* p = text; p && *p; ++p) {
        const char32_t c = con_foreign_char(static_cast<unsigned char>(*p));
        if (!c) continue;
        const int b = codepage_encode(cp, c);
        *p = b > 0 && !is_foreign_byte(static_cast<unsigned char>(b)) ? static_cast<char>(b) : '?';
    }
}

LocaleCharset charset_of_codeset(const char* codeset) {
    if (!codeset) return LocaleCharset::Bytes;
    if (same_codeset(codeset, "UTF-8") || same_codeset(codeset, "UTF8")) return LocaleCharset::Utf8;
    if (same_codeset(codeset, "ISO-8859-1") || same_codeset(codeset, "ISO8859-1"))
        return LocaleCharset::Latin1;
    if (same_codeset(codeset, "ISO-8859-15") || same_codeset(codeset, "ISO8859-15"))
        return LocaleCharset::Latin9;
    return LocaleCharset::Bytes;
}

void con_set_charset(LocaleCharset set) { g_charset = set; }
LocaleCharset con_charset() { return g_charset; }
void con_set_utf8(bool on) { g_charset = on ? LocaleCharset::Utf8 : LocaleCharset::Bytes; }
bool con_utf8() { return g_charset == LocaleCharset::Utf8; }
bool con_converting() { return g_charset != LocaleCharset::Bytes; }

std::string con_text_from_locale(std::string_view text) { return con_text_from_locale(text, nullptr); }

std::string con_text_from_locale(std::string_view text, ForeignChars* foreign) {
    // A character that code page 850 lacks, or that would take the place of
    // a byte standing for one, is "?" (and noted where asked).
    auto put = [&](std::string& out, char32_t c) {
        const int b = codepage_encode(CodePage::Cp850, c);
        if (b >= 0 && (!foreign || !is_foreign_byte(static_cast<unsigned char>(b)))) {
            out += static_cast<char>(b);
            return;
        }
        if (foreign) foreign->emplace_back(out.size(), c);
        out += '?';
    };
    if (g_charset == LocaleCharset::Latin1 || g_charset == LocaleCharset::Latin9) {
        const CodePage page = latin_page();
        std::string out;
        out.reserve(text.size());
        for (const char ch : text) {
            const char32_t c = codepage_decode(page, static_cast<unsigned char>(ch));
            if (c < 0x80) {
                out += ch;
                continue;
            }
            put(out, c);
        }
        return out;
    }
    if (g_charset != LocaleCharset::Utf8) return std::string(text);
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool plain = true;
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) >= 0x80) plain = false;
        if (utf8_decode(text, pos) < 0) return std::string(text);
    }
    if (plain) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const long c = utf8_decode(text, pos);
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            put(out, static_cast<char32_t>(c));
    }
    return out;
}

std::string con_text_to_locale(std::string_view text) {
    if (g_charset == LocaleCharset::Bytes) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        const char32_t foreign = con_foreign_char(b);
        const char32_t c = foreign ? foreign : codepage_decode(CodePage::Cp850, b);
        if (g_charset == LocaleCharset::Utf8) {
            utf8_append(out, c);
        } else {
            const int in_set = codepage_encode(latin_page(), c);
            out += in_set >= 0 ? static_cast<char>(in_set) : '?';
        }
    }
    return out;
}

void con_set_codepage(ConStream stream, CodePage cp) { g_codepage[stream] = cp; }
CodePage con_codepage(ConStream stream) { return g_codepage[stream]; }

std::size_t write_as_utf8(std::FILE* f, CodePage cp, const char* text, std::size_t n) {
    const char32_t* table = codepage_table(cp);
    char chunk[1024];
    std::size_t used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const char32_t foreign = con_foreign_char(b);
        const char32_t c = foreign ? foreign : table[b];
        used += utf8_encode(c, chunk + used);
        if (used + 4 > sizeof chunk || i + 1 == n) {
            if (std::fwrite(chunk, 1, used, f) != used) return 0;
            used = 0;
        }
    }
    return n;
}

// Internal text written in the locale's ISO 8859 set: each byte's
// character there, or "?" where the set lacks it.
std::size_t write_as_latin(std::FILE* f, CodePage cp, const char* text, std::size_t n) {
    const char32_t* table = codepage_table(cp);
    const CodePage page = latin_page();
    char chunk[1024];
    std::size_t used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const char32_t foreign = con_foreign_char(b);
        const int out = codepage_encode(page, foreign ? foreign : table[b]);
        chunk[used++] = out >= 0 ? static_cast<char>(out) : '?';
        if (used == sizeof chunk || i + 1 == n) {
            if (std::fwrite(chunk, 1, used, f) != used) return 0;
            used = 0;
        }
    }
    return n;
}

std::size_t con_write(std::FILE* f, const char* text, std::size_t n) {
    if (!f || !text || n == 0) return 0;
    before_write(f);
    const int slot = slot_of(f);
    if (slot == kConOut || slot == kConErr) {
        if (g_charset == LocaleCharset::Utf8) return write_as_utf8(f, g_codepage[slot], text, n);
        if (latin_set()) return write_as_latin(f, g_codepage[slot], text, n);
    }
    return std::fwrite(text, 1, n, f) == n ? n : 0;
}

std::size_t con_write_utf8(std::FILE* f, std::string_view text) {
    if (!f || text.empty()) return 0;
    before_write(f);
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() ? text.size() : 0;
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
    const long c = read_utf8(f);
    return c == EOF ? EOF : byte_of(static_cast<char32_t>(c), cp);
}

int con_getc(std::FILE* f) {
    // Whoever types the answer sees all that was written before.
    if (f == stdin && g_in_terminal) con_flush();
    // The program reads from one thread: the stream's lock is not needed.
    if (g_charset == LocaleCharset::Bytes) return getc_unlocked(f);
    const int slot = slot_of(f);
    if (slot != kConIn) return getc_unlocked(f);
    if (latin_set()) {
        const int b = getc_unlocked(f);
        if (b == EOF) return EOF;
        return byte_of(codepage_decode(latin_page(), static_cast<unsigned char>(b)), g_codepage[kConIn]);
    }
    long c = read_utf8(f);
    if (g_at_start[slot]) {
        g_at_start[slot] = false;
        if (c == 0xFEFF) c = read_utf8(f);
    }
    return c == EOF ? EOF : byte_of(static_cast<char32_t>(c), g_codepage[kConIn]);
}

bool con_plain_bytes(std::FILE* f) {
    return f && !(f == stdin && g_in_terminal) && (g_charset == LocaleCharset::Bytes || slot_of(f) != kConIn);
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
