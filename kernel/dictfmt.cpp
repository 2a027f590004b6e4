// Dictionary file format: header image, letter tests of the index, index
// accessors, header check and property rewrite.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/dict.h"
#include "kernel/dict_internal.h"
#include "platform/system.h"

namespace gorvan {

namespace {

using uchar = unsigned char;

uchar U(char ch) { return static_cast<uchar>(ch); }

std::uint16_t get16(const uchar* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const uchar* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void put16(uchar* p, std::uint16_t v) {
    p[0] = static_cast<uchar>(v);
    p[1] = static_cast<uchar>(v >> 8);
}

void put32(uchar* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uchar>(v >> (8 * i));
}

bool supported_abc(std::int16_t n) { return n == 26 || n == 32 || n == 43; }

// Offsets of the header fields.
enum : int {
    kOffCode = 48,
    kOffLanguage = 56,
    kOffType = 61,
    kOffDescription = 63,
    kOffPassword = 104,
    kOffProperty = 112,
    kOffVersion = 113,
    kOffDepth = 115,
    kOffAbc = 117,
    kOffIndex = 119,
    kOffText = 123,
    kOffFileSize = 127,
    kOffTime = 131,
    kOffEntries = 135,
    kOffChecksum = 139,
};

// Reads exactly n bytes unless the file ends or fails first.
long read_full(int fd, void* buf, long n) {
    long got = 0;
    auto* p = static_cast<char*>(buf);
    while (got < n) {
        ssize_t r = ::read(fd, p + got, static_cast<size_t>(n - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            dict_internal::set_sys_errno();
            return got;
        }
        if (r == 0) break;
        got += r;
    }
    return got;
}

long write_full(int fd, const void* buf, long n) {
    long put = 0;
    auto* p = static_cast<const char*>(buf);
    while (put < n) {
        ssize_t r = ::write(fd, p + put, static_cast<size_t>(n - put));
        if (r < 0) {
            if (errno == EINTR) continue;
            dict_internal::set_sys_errno();
            return put;
        }
        put += r;
    }
    return put;
}

// The checks of the header check and of opening shared by both.
bool header_consistent(const DicHeader& h, std::int64_t file_length) {
    if (file_length < static_cast<std::int64_t>(h.file_size)) return false;
    if (h.index_offset > file_length) return false;
    if (h.index_offset != 0 && h.index_offset < kDicHeaderSize) return false;
    return true;
}

// Cell number of [a][b][c] in an index of n letters and the given depth,
// or -1 for indexes outside it.
std::int32_t cell_number(std::int16_t n, std::int16_t depth, std::int16_t a, std::int16_t b, std::int16_t c) {
    if (!supported_abc(n)) return -1;
    if (a < 0 || a >= n || b < 0 || b > n) return -1;
    if (depth != 3) return a * (n + 1) + b;
    if (c < 0 || c > n) return -1;
    return (a * (n + 1) + b) * (n + 1) + c;
}

}  // namespace

namespace dict_internal {

std::int16_t dic_errno = 0;
std::int16_t sys_errno = 0;

void set_error(std::int16_t code) { dic_errno = code; }
void set_sys_errno() { sys_errno = static_cast<std::int16_t>(errno); }
void clear_errors() {
    dic_errno = 0;
    sys_errno = 0;
    errno = 0;
}

long read_bytes(int fd, void* buf, long n) { return read_full(fd, buf, n); }

bool file_times(const char* name, int fd, std::int64_t* ctime, std::int64_t* mtime,
                std::int64_t* mtime_nsec) {
    struct stat st;
    int r = fd >= 0 ? ::fstat(fd, &st) : ::stat(name, &st);
    if (r != 0) return false;
    if (ctime) *ctime = st.st_ctim.tv_sec;
    if (mtime) *mtime = st.st_mtim.tv_sec;
    if (mtime_nsec) *mtime_nsec = st.st_mtim.tv_nsec;
    return true;
}

bool header_ok(const DicHeader& h, std::int64_t file_length) { return header_consistent(h, file_length); }

std::int32_t cell(std::int16_t n, std::int16_t depth, std::int16_t a, std::int16_t b, std::int16_t c) {
    return cell_number(n, depth, a, b, c);
}

bool is_language_lower(char ch, char language_letter) {
    switch (language_letter) {
        case 'E':
            return _islower(ch) != 0;
        case 'R':
            return isruoemlower(ch) != 0;
        case 'F':
        case 'D':
            return isoemlower(ch) != 0;
        default:
            return true;
    }
}

}  // namespace dict_internal

const unsigned char dic_magic[kDicMagicSize] = {
    'V', 'Q', ' ', 'D', 'i', 'c', 't', 'i', 'o', 'n', 'a', 'r', 'y', ' ', '2', '.', '1', '0',
    ' ', 'g', 'o', 'r', 'v', 'a', 'n', ' ', 'w', 'o', 'r', 'd', ' ', 'f', 'i', 'l', 'e',
};

// ---- header image ---------------------------------------------------------

void dic_header_decode(const unsigned char* p, DicHeader* h) {
    std::memcpy(h->magic, p, 48);
    std::memcpy(h->code, p + kOffCode, 8);
    std::memcpy(h->language, p + kOffLanguage, 5);
    std::memcpy(h->type, p + kOffType, 2);
    std::memcpy(h->description, p + kOffDescription, 41);
    std::memcpy(h->password, p + kOffPassword, 8);
    h->property = p[kOffProperty];
    h->version = get16(p + kOffVersion);
    h->depth = static_cast<std::int16_t>(get16(p + kOffDepth));
    h->abc = static_cast<std::int16_t>(get16(p + kOffAbc));
    h->index_offset = static_cast<std::int32_t>(get32(p + kOffIndex));
    h->text_offset = static_cast<std::int32_t>(get32(p + kOffText));
    h->file_size = get32(p + kOffFileSize);
    h->time = static_cast<std::int32_t>(get32(p + kOffTime));
    h->entries = static_cast<std::int32_t>(get32(p + kOffEntries));
    h->checksum = get16(p + kOffChecksum);
}

void dic_header_encode(const DicHeader& h, unsigned char* p) {
    std::memcpy(p, h.magic, 48);
    std::memcpy(p + kOffCode, h.code, 8);
    std::memcpy(p + kOffLanguage, h.language, 5);
    std::memcpy(p + kOffType, h.type, 2);
    std::memcpy(p + kOffDescription, h.description, 41);
    std::memcpy(p + kOffPassword, h.password, 8);
    p[kOffProperty] = h.property;
    put16(p + kOffVersion, h.version);
    put16(p + kOffDepth, static_cast<std::uint16_t>(h.depth));
    put16(p + kOffAbc, static_cast<std::uint16_t>(h.abc));
    put32(p + kOffIndex, static_cast<std::uint32_t>(h.index_offset));
    put32(p + kOffText, static_cast<std::uint32_t>(h.text_offset));
    put32(p + kOffFileSize, h.file_size);
    put32(p + kOffTime, static_cast<std::uint32_t>(h.time));
    put32(p + kOffEntries, static_cast<std::uint32_t>(h.entries));
    put16(p + kOffChecksum, h.checksum);
}

std::int32_t dic_index_size(std::int16_t abc, std::int16_t depth) {
    if (!supported_abc(abc)) return 0;
    std::int32_t cells = abc * (abc + 1);
    if (depth == 3) cells *= abc + 1;
    return cells * 4;
}

std::int16_t vq_dict_dic_errno() { return dict_internal::dic_errno; }
std::int16_t vq_dict_errno() { return dict_internal::sys_errno; }

// ---- letter tests ---------------------------------------------------------

std::int16_t vq_dict_is_valid_char1(char ch) { return U(ch) >= '0' && U(ch) <= '9'; }

std::int16_t vq_dict_is_valid_char(char ch) {
    const uchar c = U(ch);
    if (c >= '0' && c <= '9') return 1;
    if (c == 0x20) return 1;
    if (c >= 0x22 && c <= 0x29) return 1;
    if (c >= 0x2B && c <= 0x2F) return 1;
    if (c >= 0x3A && c <= 0x3E) return 1;
    return c == 0x40 || c == 0x5B || c == 0x5D || c == 0x7E;
}

std::int16_t vq_dict_is_valid_en_word_begin(const char* text) {
    if (!text) return 0;
    return isoemalpha(text[0]) || vq_dict_is_valid_char1(text[0]);
}

std::int16_t vq_dict_is_valid_ru_word_begin(const char* text) {
    if (!text) return 0;
    return isruoemalpha(text[0]) || vq_dict_is_valid_char1(text[0]);
}

std::int16_t IsValidWordBegin(const char* text) {
    if (!text) return 0;
    auto lower = [](char ch) { return isoemlower(ch) || isruoemlower(ch); };
    if (!lower(text[0]) && !vq_dict_is_valid_char1(text[0])) return 0;
    if (text[0] == '\0') return 0;
    const char second = text[1];
    return second != '\0' &&
           (lower(second) || vq_dict_is_valid_char(second) || second == entry_mark::kHeadEnd);
}

std::int16_t Index0(char ch, const char* /*language*/, std::int16_t n) {
    switch (n) {
        case 26: {
            const uchar c = U(ch);
            return c >= 'a' && c <= 'z' ? static_cast<std::int16_t>(c - 'a') : n;
        }
        case 32:
            return ru_oem_abc_index(ch);
        case 43:
            return lat_oem_abc_index(ch);
        default:
            return n;
    }
}

std::int16_t Index1(char ch, const char* language, std::int16_t n) {
    if (ch == '\0' || ch == entry_mark::kHeadEnd || vq_dict_is_valid_char(ch)) return n;
    return Index0(ch, language, n);
}

std::int16_t IsValidLetterForIndex1(char ch) {
    return !(ch == entry_mark::kHeadEnd || vq_dict_is_valid_char(ch));
}

char dic_abc_letter(std::int16_t pos, std::int16_t n) {
    switch (n) {
        case 26:
            return pos >= 0 && pos < 26 ? static_cast<char>('a' + pos) : '\0';
        case 32:
            return ru_oem_index_abc(pos);
        case 43:
            return lat_oem_index_abc(pos);
        default:
            return '\0';
    }
}

std::int16_t dic_key_letters(const char* word, char language_letter, std::int16_t depth, char letters[3]) {
    letters[0] = letters[1] = letters[2] = '\0';
    if (!word || word[0] == '\0') return 0;
    auto no_letter = [](char ch) {
        return ch == '\0' || ch == entry_mark::kHeadEnd || vq_dict_is_valid_char(ch);
    };
    auto lower = [language_letter](char ch) { return dict_internal::is_language_lower(ch, language_letter); };

    if (lower(word[0]) && !vq_dict_is_valid_char1(word[0]))
        letters[0] = word[0];
    else if (!vq_dict_is_valid_char1(word[0]))
        return 0;

    const char second = word[1];
    if (no_letter(second))
        letters[1] = '\0';
    else if (lower(second))
        letters[1] = second;
    else
        return 0;

    if (depth == 3 && letters[1] != '\0') {
        const char third = word[2];
        if (no_letter(third))
            letters[2] = '\0';
        else if (lower(third))
            letters[2] = third;
        else
            return 0;
    }
    return 1;
}

void dic_key_cell(const char letters[3], std::int16_t n, std::int16_t depth, std::int16_t* a, std::int16_t* b,
                  std::int16_t* c) {
    *a = letters[0] ? Index0(letters[0], nullptr, n) : n;
    *b = letters[1] ? Index0(letters[1], nullptr, n) : n;
    *c = depth == 3 && letters[1] && letters[2] ? Index0(letters[2], nullptr, n) : n;
}

// ---- index accessors ------------------------------------------------------

std::int32_t GetDataX2(const DicHandler* d, std::int16_t a, std::int16_t b) {
    if (!d || !d->index) return -1;
    const std::int32_t k = cell_number(d->abc, 2, a, b, 0);
    return k < 0 ? -1 : d->index[k];
}

std::int32_t GetDataX3(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c) {
    if (!d || !d->index || d->depth != 3) return -1;
    const std::int32_t k = cell_number(d->abc, 3, a, b, c);
    return k < 0 ? -1 : d->index[k];
}

std::int32_t GetDataXFile(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c) {
    if (d && d->depth == 3) return GetDataX3(d, a, b, c);
    return GetDataX2(d, a, b);
}

std::int32_t OffsetX(const DicHandler* d, const char* letters, std::int16_t* a, std::int16_t* b,
                     std::int16_t* c) {
    const std::int16_t n = d->abc;
    dic_key_cell(letters, n, d->depth, a, b, c);
    if (vq_dict_is_valid_char1(letters[0])) *a = n;
    if (*a == n) {
        std::int16_t i = 0;
        for (; i < n; ++i)
            if (GetDataXFile(d, i, n, n) != -1) break;
        if (i >= n) return -1;
        *a = i;
    }
    return GetDataXFile(d, *a, *b, *c);
}

std::int32_t ArtLenX(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t start,
                     int mode) {
    const std::int16_t n = d->abc;
    if (!supported_abc(n)) return 0;
    const bool deep = d->depth == 3;
    // Cells are visited in group order: at every level "no letter" (n)
    // comes before the letters 0..n-1. ord() is that order.
    auto ord = [n](std::int16_t x) { return x == n ? 0 : x + 1; };
    auto from_ord = [n](int o) { return static_cast<std::int16_t>(o == 0 ? n : o - 1); };
    const int width = n + 1;
    const int per_letter = deep ? width * width : width;
    const int total = n * per_letter;

    int pos;  // first position to visit
    if (deep && b == n && c == n)
        pos = (a + 1) * per_letter;  // a one-letter key covers the whole letter
    else if (deep && mode == 2 && b != n && c == n)
        pos = a * per_letter + (ord(b) + 1) * width;  // every headword of the two letters
    else if (deep)
        pos = a * per_letter + ord(b) * width + ord(c) + 1;
    else
        pos = a * per_letter + ord(b) + 1;

    // The cells read straight from the index (GetDataX3 and GetDataX2 of
    // every position, without their checks: the positions are all valid),
    // row by row: a row holds "no letter" (n) first, then 0..n-1.
    if (d->index && pos < total) {
        auto after_start = [start](std::int32_t v) { return v != -1 && v > start; };
        int pa = pos / per_letter;
        const int rest = pos % per_letter;
        int ob = deep ? rest / width : 0;
        int oc = deep ? rest % width : rest;
        for (; pa < n; ++pa) {
            for (; ob < (deep ? width : 1); ++ob, oc = 0) {
                const std::int32_t* row =
                    d->index + (deep ? (pa * width + from_ord(ob)) * width : pa * width);
                if (oc == 0) {
                    if (after_start(row[n])) return row[n] - start;
                    oc = 1;
                }
                for (int x = oc - 1; x < n; ++x)
                    if (after_start(row[x])) return row[x] - start;
            }
            ob = 0;
        }
    }
    const std::int32_t len = d->index_offset - start;
    return len < 0 ? 0 : len;
}

std::int32_t LetterOffsetX(const DicHandler* d, char letter) {
    if (!d || !d->letters) return -1;
    const std::int16_t i = Index0(letter, nullptr, d->abc);
    if (i < 0 || i >= d->abc) return -1;
    return d->letters[2 * i];
}

std::int32_t LetterNumberX(const DicHandler* d, char letter) {
    if (!d) return -1;
    if (letter == '\0') return d->entries;
    if (!d->letters) return -1;
    const std::int16_t i = Index0(letter, nullptr, d->abc);
    if (i < 0 || i >= d->abc) return -1;
    return d->letters[2 * i + 1];
}

void SetDataX2Mem(DicHandler* d, std::int16_t a, std::int16_t b, std::int32_t value) {
    if (!d || !d->index_mem) return;
    const std::int32_t k = cell_number(d->abc, 2, a, b, 0);
    if (k >= 0) d->index_mem[k] = value;
}

void SetDataX3Mem(DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t value) {
    if (!d || !d->index_mem || d->depth != 3) return;
    const std::int32_t k = cell_number(d->abc, 3, a, b, c);
    if (k >= 0) d->index_mem[k] = value;
}

void SetDataXMem(DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t value) {
    if (d && d->depth == 3)
        SetDataX3Mem(d, a, b, c, value);
    else
        SetDataX2Mem(d, a, b, value);
}

std::int32_t GetDataX2Mem(const DicHandler* d, std::int16_t a, std::int16_t b) {
    if (!d || !d->index_mem) return 0;
    const std::int32_t k = cell_number(d->abc, 2, a, b, 0);
    return k < 0 ? 0 : d->index_mem[k];
}

std::int32_t GetDataX3Mem(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c) {
    if (!d || !d->index_mem || d->depth != 3) return 0;
    const std::int32_t k = cell_number(d->abc, 3, a, b, c);
    return k < 0 ? 0 : d->index_mem[k];
}

std::int32_t GetDataXMem(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c) {
    if (d && d->depth == 3) return GetDataX3Mem(d, a, b, c);
    return GetDataX2Mem(d, a, b);
}

std::int16_t PrintAllOffsets(const DicHandler* d, std::int16_t to_stdout, std::FILE* stream) {
    std::FILE* out = (!stream || to_stdout) ? stdout : stream;
    const std::int16_t n = d->abc;
    auto letter = [n](std::int16_t i) { return U(dic_abc_letter(i, n)); };
    if (d->letters) {
        for (std::int16_t i = 0; i < n; ++i) {
            if (d->letters[2 * i] == -1) continue;
            std::fprintf(out, "OffsetLetter %c %-7ld  N %-7ld\n", letter(i),
                         static_cast<long>(d->letters[2 * i]), static_cast<long>(d->letters[2 * i + 1]));
        }
    }
    for (std::int16_t a = 0; a < n; ++a) {
        std::int32_t v = GetDataXFile(d, a, n, n);
        if (v != -1)
            std::fprintf(out, "*%-7ld '%c%c%c' %-7ld\n", static_cast<long>(v), letter(a), ' ', ' ',
                         static_cast<long>(ArtLenX(d, a, n, n, v)));
        for (std::int16_t b = 0; b < n; ++b) {
            v = GetDataXFile(d, a, b, n);
            if (v != -1)
                std::fprintf(out, "*%-7ld '%c%c%c' %-7ld\n", static_cast<long>(v), letter(a), letter(b), ' ',
                             static_cast<long>(ArtLenX(d, a, b, n, v)));
            if (d->depth != 3) continue;
            for (std::int16_t c = 0; c < n; ++c) {
                v = GetDataX3(d, a, b, c);
                if (v != -1)
                    std::fprintf(out, "*%-7ld '%c%c%c' %-7ld\n", static_cast<long>(v), letter(a), letter(b),
                                 letter(c), static_cast<long>(ArtLenX(d, a, b, c, v)));
            }
        }
    }
    return n;
}

// ---- header operations ----------------------------------------------------

std::uint16_t vq_dict_set_csd(const unsigned char* header) {
    std::uint32_t sum = 0;
    for (int i = 0; i < kOffChecksum; ++i) sum += header[i];
    return static_cast<std::uint16_t>(sum);
}

std::int16_t vq_dict_chk_csd(const unsigned char* header) {
    return get16(header + kOffChecksum) == vq_dict_set_csd(header);
}

std::int16_t dic_open_file_header(const char* name, DicHeader* header, std::int64_t* time) {
    dict_internal::clear_errors();
    // Only a read is needed to check a header.
    const int fd = name ? open_regular(name) : -1;
    if (fd < 0) {
        dict_internal::set_sys_errno();
        dict_internal::set_error(DIC_ERR_IO);
        return DIC_ERR_IO;
    }
    std::int16_t result = 0;
    if (header) {
        uchar image[kDicHeaderSize];
        const off_t length = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        if (read_full(fd, image, kDicHeaderSize) < kDicHeaderSize) {
            result = DIC_ERR_FORMAT;
        } else {
            dic_header_decode(image, header);
            if (!header_consistent(*header, length) ||
                std::memcmp(header->magic, dic_magic, kDicMagicSize) != 0)
                result = DIC_ERR_FORMAT;
        }
    }
    if (result == 0 && time) {
        std::int64_t mtime;
        if (dict_internal::file_times(name, fd, nullptr, &mtime, nullptr))
            *time = mtime;
        else if (header)
            *time = header->time;
    }
    ::close(fd);
    dict_internal::set_error(result);
    return result;
}

std::int16_t vq_word_set_dic_properties(const char* name, const char* description, const char* code,
                                        std::uint8_t property, const char* password) {
    DicHeader h;
    const std::int16_t check = dic_open_file_header(name, &h, nullptr);
    if (check != 0) return check;
    const int fd = ::open(name, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        dict_internal::set_sys_errno();
        dict_internal::set_error(DIC_ERR_IO);
        return DIC_ERR_IO;
    }
    if (property != 0) h.property = property;
    if (description) {
        std::memset(h.description, 0, 40);
        std::memcpy(h.description, description, strnlen(description, 40));
    }
    if (code) {
        std::memset(h.code, 0, 8);
        std::memcpy(h.code, code, strnlen(code, 8));
    }
    if (password) SetDicPw(h.password, password);
    uchar image[kDicHeaderSize];
    dic_header_encode(h, image);
    std::int16_t result = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || write_full(fd, image, kDicHeaderSize) < kDicHeaderSize)
        result = DIC_ERR_IO;
    ::close(fd);
    dict_internal::set_error(result);
    return result;
}

void SetDicPw(unsigned char* dest, const char* text) {
    if (!dest || !text) return;
    std::memset(dest, 0, 8);
    for (int i = 0; i < 8 && text[i] != '\0'; ++i) dest[i] = U(text[i]);
    for (int i = 0; i < 8 && dest[i] != 0; ++i) dest[i] = static_cast<uchar>(dest[i] + i - 70);
}

}  // namespace gorvan
