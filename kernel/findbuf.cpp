#include "kernel/findbuf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/util.h"
#include "platform/system.h"
#include "platform/console.h"

namespace gorvan {

namespace {

// Blank, tab, CR, LF, vertical tab, form feed.
constexpr const char* kWhite = " \t\r\n\v\f";

bool is_white(char c) { return c && std::strchr(kWhite, c) != nullptr; }

// Lines loaded from a file may end with CR LF or with LF alone.
std::size_t line_length(const char* line) { return std::strcspn(line, "\r\n"); }
std::size_t key_length(const char* line) { return std::strcspn(line, "=\r\n"); }

void clear_out(char* out, std::size_t out_size) {
    if (out && out_size) *out = '\0';
}

// The start of the line after the one that holds p, or null at the end.
const char* next_line(const char* p) {
    const char* nl = std::strchr(p, '\n');
    return nl && nl[1] ? nl + 1 : nullptr;
}

bool write_all(int h, const char* text, std::size_t len) {
    while (len) {
        long put = vq_misc_file_write(h, text, len);
        if (put <= 0) {
            if (put < 0 && errno == EINTR) continue;
            return false;
        }
        text += put;
        len -= static_cast<std::size_t>(put);
    }
    return true;
}

// A fresh file beside target, open for writing with the target's
// permissions when it exists; -1 when none can be made.
int create_beside(const std::string& target, std::string& tmp) {
    struct stat st;
    bool has_mode = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    for (int k = 0; k < 100; ++k) {
        tmp = target + "." + std::to_string(::getpid()) + "." + std::to_string(k) + ".tmp";
        int h = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (h >= 0) {
            if (has_mode) ::fchmod(h, st.st_mode & 07777);
            return h;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

short _LoadBuffer(const char* name, char* dst, std::size_t dst_size) {
    if (!name || !dst) return kBufferNoText;
    if (dst_size) *dst = '\0';
    int h = open_regular(name);
    if (h < 0) return kBufferCannotOpen;
    struct stat st;
    if (::fstat(h, &st) != 0 || S_ISDIR(st.st_mode)) {
        vq_misc_file_close(h);
        return kBufferCannotOpen;
    }

    // Read until the end of the file rather than trusting its size, so a
    // file that grows meanwhile is still measured by what was read.
    std::size_t cap = dst_size >= 2 ? dst_size - 2 : 0;
    if (cap > kFindFileLimit - 1) cap = kFindFileLimit - 1;
    std::size_t got = 0;
    short result = 0;
    for (;;) {
        long n;
        if (got < cap) {
            n = vq_misc_file_read(h, dst + got, cap - got);
        } else {
            char probe;
            n = vq_misc_file_read(h, &probe, 1);
            if (n > 0) {
                result = kBufferTooLong;
                break;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = kBufferTooLong;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    vq_misc_file_close(h);
    if (result != 0 || dst_size < 2) {
        if (dst_size) *dst = '\0';
        return kBufferTooLong;
    }
    dst[got] = '\0';
    dst[got + 1] = '\0';
    return 0;
}

short _SaveBuffer(const char* name, const char* text) {
    if (!name || !text) return kBufferNoText;
    if (!*name) return kBufferCannotOpen;

    // Replace the file a link points to, not the link.
    std::string target = name;
    struct stat lst;
    if (::lstat(name, &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(name, nullptr)) {
            target = real;
            std::free(real);
        }
    }

    std::string tmp;
    int h = create_beside(target, tmp);
    if (h < 0) return kBufferCannotOpen;
    bool ok = write_all(h, text, std::strlen(text));
    ok = ::fsync(h) == 0 && ok;
    ok = vq_misc_file_close(h) == 0 && ok;
    if (ok) ok = vq_misc_file_rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        vq_misc_file_unlink(tmp.c_str());
        return kBufferCannotOpen;
    }
    return 0;
}

char* vq_comm_find_word_in_buffer(const char* text, const char* key, short mode) {
    if (!text || !key || !*key) return nullptr;
    // A list without a line after its leading line end (nearly always the
    // case: the lists are seldom used) holds nothing to find; every word of
    // every sentence is looked up here.
    const char* first = text[0] == '\r' && text[1] == '\n' ? text + 1 : std::strchr(text, '\n');
    if (!first || !first[1]) return nullptr;
    std::size_t len = std::strlen(key);
    for (const char* p = first; p; p = std::strchr(p, '\n')) {
        ++p;
        if (std::strncmp(p, key, len) != 0) continue;
        char after = p[len];
        bool match;
        if (mode == 0)
            match = after == '\r' || after == '\n' || after == '\0';
        else if (mode == 1)
            match = after == '=';
        else
            match = true;
        if (match) return const_cast<char*>(p);
    }
    return nullptr;
}

CFindBuffer::CFindBuffer(short kind) : kind_(kind) {}

bool CFindBuffer::HasLines() {
    const char* text = GetBuffer();
    return text && next_line(text);
}

CFindBuffer::~CFindBuffer() { Free(); }

bool CFindBuffer::fits(std::size_t len, std::size_t extra) const { return len + extra < size_; }

short CFindBuffer::Allocate(unsigned short size) {
    if (buffer_) return 1;
    if (size == 0) size = kFindBufferSize;
    if (size < 3) return 0;  // not even the leading CR LF fits
    buffer_ = static_cast<char*>(vq_misc_malloc(size));
    if (!buffer_) return 0;
    size_ = size;
    text_ = buffer_;
    std::memcpy(text_, "\r\n", 3);
    cursor_ = text_ + 1;  // the LF before the first line
    return 1;
}

short CFindBuffer::Free() {
    vq_misc_free(buffer_);
    buffer_ = nullptr;
    text_ = nullptr;
    cursor_ = nullptr;
    modified_ = 0;
    corrected_ = 0;
    size_ = 0;
    return 0;
}

char* CFindBuffer::Clear() {
    if (!buffer_ && !Allocate(0)) return nullptr;
    std::memcpy(text_, "\r\n", 3);
    cursor_ = text_ + 1;
    return text_;
}

char* CFindBuffer::GetBuffer() {
    if (!buffer_ && !Allocate(0)) return nullptr;
    return buffer_;
}

bool CFindBuffer::Grow(std::size_t size) {
    if (size <= size_) return true;
    const std::ptrdiff_t cursor = cursor_ ? cursor_ - buffer_ : 0;
    char* grown = static_cast<char*>(std::realloc(buffer_, size));
    if (!grown) return false;
    buffer_ = grown;
    text_ = grown;
    cursor_ = grown + cursor;
    size_ = size;
    return true;
}

short CFindBuffer::Load(const char* name) {
    if (!Clear()) return kBufferNoText;
    // A list longer than the buffer gets a buffer of its length.
    struct stat st;
    if (name && ::stat(name, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<std::size_t>(st.st_size) < kFindFileLimit &&
        !Grow(static_cast<std::size_t>(st.st_size) + 6)) {
        modified_ = 0;
        return kBufferNoText;
    }
    // Room after the leading CR LF for the file, its two NULs and the CR LF
    // that closes the last line.
    std::size_t room = size_ > 4 ? size_ - 4u : 0u;
    short result = _LoadBuffer(name, text_ + 2, room);
    if (result != 0) {
        text_[2] = '\0';
    } else {
        // A user's list is in the locale's character set; the conversion
        // never lengthens it.
        if (con_converting()) {
            const std::string internal = con_text_from_locale(text_ + 2);
            std::memcpy(text_ + 2, internal.c_str(), internal.size() + 1);
        }
        std::size_t end = std::strlen(text_);
        while (end > 2 && is_white(text_[end - 1])) --end;
        // A file of nothing but blank lines leaves the list empty.
        if (end > 2)
            std::memcpy(text_ + end, "\r\n", 3);
        else
            text_[2] = '\0';
    }
    modified_ = 0;
    return result;
}

short CFindBuffer::Save(const char* name) {
    if (!GetBuffer()) return 1;
    const char* rest = text_ + std::strspn(text_, kWhite);
    if (!*rest) return kBufferNoText;
    short result = _SaveBuffer(name, rest);
    // A failed save keeps the list marked as changed.
    if (result == 0) modified_ = 0;
    return result;
}

char* CFindBuffer::Find(const char* key, short mode) const {
    return buffer_ ? vq_comm_find_word_in_buffer(text_, key, mode) : nullptr;
}

short CFindBuffer::Concat(const char* text) {
    if (!text || !*text) return 0;
    std::size_t len = std::strlen(text);
    if (len >= kFindConcatLimit) return 0;
    if (!buffer_) return -1;
    std::size_t have = std::strlen(text_);
    if (have + len >= kFindTextLimit || !fits(have + len, 0)) return 0;
    std::memcpy(text_ + have, text, len + 1);
    return 1;
}

short CFindBuffer::Add(const char* line) {
    if (!line || !*line) return 0;
    if (!buffer_) return -1;
    if (Find(line, 0)) return 1;
    std::size_t len = std::strlen(line);
    if (len >= kFindLineLimit) return 0;
    std::size_t have = std::strlen(text_);
    if (have + len >= kFindTextLimit || !fits(have + len, 2)) return 0;
    if (std::strspn(line, kWhite) == len) return 0;
    std::memcpy(text_ + have, line, len);
    std::memcpy(text_ + have + len, "\r\n", 3);
    return 1;
}

short CFindBuffer::Add(const char* key, const char* value) {
    if (!buffer_) return -1;
    if (!key || !*key) return 0;
    if (!value) value = "";
    if (Find(key, 0)) return 1;
    std::size_t klen = std::strlen(key), vlen = std::strlen(value);
    std::size_t have = std::strlen(text_);
    std::size_t total = have + klen + 1 + vlen;
    if (total >= kFindTextLimit || !fits(total, 2)) return 0;
    char* p = text_ + have;
    std::memcpy(p, key, klen);
    p[klen] = '=';
    std::memcpy(p + klen + 1, value, vlen);
    std::memcpy(p + klen + 1 + vlen, "\r\n", 3);
    return 1;
}

char* CFindBuffer::Replace(const char* key, char* out, std::size_t out_size) {
    clear_out(out, out_size);
    char* line = Find(key, 1);
    if (!line) return nullptr;
    char* value = line + std::strlen(key) + 1;
    copy_text(out, out_size, value, line_length(value));
    ++corrected_;
    return value;
}

short CFindBuffer::SetBuffer(const char* text) {
    if (!text) return 0;
    std::size_t len = std::strlen(text);
    if (len > kFindTextLimit - 1) return 0;
    if (!GetBuffer()) return 0;
    bool whole = text[0] == '\r' && text[1] == '\n';
    std::size_t at = whole ? 0 : 2;
    if (!fits(at + len, 0)) return 0;
    std::memmove(text_ + at, text, len + 1);
    if (!whole) std::memcpy(text_, "\r\n", 2);
    cursor_ = text_ + 1;
    modified_ = 1;
    return 1;
}

char* CFindBuffer::GetWordFor(const char* line, char* out, std::size_t out_size) {
    if (!line) return out;
    if (*line == '\n') ++line;
    if (!*line) return nullptr;
    copy_text(out, out_size, line, key_length(line));
    return out;
}

char* CFindBuffer::GetWordTo(const char* line, char* out, std::size_t out_size) {
    clear_out(out, out_size);
    if (!line) return nullptr;
    if (*line == '\n') ++line;
    std::size_t key = key_length(line);
    if (line[key] != '=') return nullptr;
    const char* value = line + key + 1;
    copy_text(out, out_size, value, line_length(value));
    return const_cast<char*>(value);
}

char* CFindBuffer::First(char* out, std::size_t out_size) {
    clear_out(out, out_size);
    if (!GetBuffer()) return nullptr;
    // The cursor stands on the LF before the line in hand.
    cursor_ = std::strchr(text_, '\n');
    if (!cursor_) {
        cursor_ = text_ + std::strlen(text_);
        return nullptr;
    }
    if (!cursor_[1]) return nullptr;
    return GetWordFor(cursor_, out, out_size);
}

char* CFindBuffer::Next(char* out, std::size_t out_size) {
    clear_out(out, out_size);
    if (!buffer_ || !cursor_ || !*cursor_) return nullptr;
    char* nl = std::strchr(cursor_ + 1, '\n');
    // At the end the cursor stays on the last line, so a line added later
    // is the next one.
    if (!nl || !nl[1]) return nullptr;
    cursor_ = nl;
    return GetWordFor(cursor_, out, out_size);
}

char* ChangeWord(CFindBuffer* buffer, const char* text, char* dst, std::size_t dst_size) {
    if (!dst || !dst_size) return dst;
    char* out = dst;
    char* const end = dst + dst_size - 1;
    const char* list = buffer ? buffer->GetBuffer() : nullptr;
    const char* first = list ? next_line(list) : nullptr;
    const char* pos = text ? text : "";
    // An empty list changes nothing: the text is copied as it is.
    if (!first) {
        copy_text(dst, dst_size, pos);
        return dst;
    }
    while (out < end) {
        bool wrote = false;
        for (const char* line = first; line; line = next_line(line)) {
            std::size_t klen = key_length(line);
            if (klen == 0 || std::strncmp(pos, line, klen) != 0) continue;
            pos += klen;
            if (line[klen] == '=') {
                const char* value = line + klen + 1;
                std::size_t vlen = line_length(value);
                std::size_t room = static_cast<std::size_t>(end - out);
                if (vlen > room) vlen = room;
                std::memcpy(out, value, vlen);
                out += vlen;
                wrote = true;
                break;
            }
            // A line without a value drops the key; the lines after it go
            // on at the new position.
        }
        if (!wrote) {
            if (!*pos) break;
            *out++ = *pos++;
        }
    }
    *out = '\0';
    return dst;
}

}  // namespace gorvan
