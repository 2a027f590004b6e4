#include "kernel/util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/messages.h"
#include "kernel/registry.h"
#include "platform/console.h"

namespace gorvan {

namespace {

bool is_sep(char c) { return c == '\\' || c == '/'; }

short answer(int ch) {
    if (ch == EOF) return kAnswerNo;
    char up = ascii_toupper(static_cast<char>(ch));
    if (up == 'Y') return kAnswerYes;
    if (up == 'C') return kAnswerCancel;
    return kAnswerNo;
}

// The first 12 characters of a switch value, checked digit by digit up to
// the end or the first white space.
struct NumberText {
    char text[13];

    NumberText(const char* s, bool hex) {
        copy_text(text, sizeof text, s ? s : "", s ? strnlen(s, 12) : 0);
        const char* msg = msg_table[hex ? MSG_BAD_HEX_DIGIT : MSG_BAD_DEC_DIGIT];
        for (const char* p = text + (hex ? 1 : 0); *p && !_isspace(*p); ++p) {
            if (hex ? _isxdigit(*p) : _isdigit(*p)) continue;
            char line[64];
            std::snprintf(line, sizeof line, msg, *p);
            msg_box(line);
        }
    }
};

long convert(const char* s) {
    bool hex = s && s[0] == '$';
    NumberText n(s, hex);
    if (hex) return static_cast<long>(std::strtoul(n.text + 1, nullptr, 16));
    return std::strtol(n.text, nullptr, 10);
}

short ends_with(const char* word, short len, const char* ending, bool fold) {
    if (!word || !ending || len < 0) return 0;
    std::size_t n = std::strlen(ending);
    if (n == 0 || n > static_cast<std::size_t>(len)) return 0;
    const char* tail = word + len - n;
    for (std::size_t i = 0; i < n; ++i) {
        char a = tail[i], b = ending[i];
        if (fold) {
            a = ascii_tolower(a);
            b = ascii_tolower(b);
        }
        if (a != b) return 0;
    }
    return static_cast<short>(n);
}

}  // namespace

namespace {

// Message texts of the Russian message language are held in code page 866;
// the console shows them from that page while they are written.
void write_message(const char* format, const char* a, const char* b) {
    const tagENGINE_SETTINGS* s = kernel_engine.settings;
    const bool russian = s && s->MessageLanguage == 1;
    const CodePage saved = con_codepage(kConErr);
    if (russian) con_set_codepage(kConErr, CodePage::Cp866);
    con_printf(stderr, format, a, b);
    std::fflush(stderr);
    con_set_codepage(kConErr, saved);
}

}  // namespace

void msg_box(const char* text) { write_message("\n%s%s\n", text, ""); }

short MsgBox(const char* text) {
    write_message("\n%s%s >", text, "");
    return answer(con_getc(stdin));
}

short Message_Box(const char* text, const char* caption, short /*style*/) {
    write_message("\n%s - %s >", caption, text);
    return answer(con_getc(stdin));
}

unsigned char hex_to_byte(const char* text) {
    if (!text || !_isxdigit(text[0]) || !_isxdigit(text[1])) return 0;
    char two[3] = {text[0], text[1], '\0'};
    return static_cast<unsigned char>(std::strtoul(two, nullptr, 16));
}

std::int16_t convert_number(const char* text) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(convert(text)));
}

std::int32_t convert_lnumber(const char* text) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(convert(text)));
}

char* set_pathsep(char* path, std::size_t size) {
    std::size_t len = strnlen(path, size);
    if (len >= size) return path;  // not a terminated text: leave it
    if (len > 0 && is_sep(path[len - 1])) return path;
    if (len + 1 < size) {
        path[len] = '\\';
        path[len + 1] = '\0';
    }
    return path;
}

void SetExt(char* dst, std::size_t size, const char* name, const char* ext) {
    if (!dst || size == 0) return;
    const char* dot = std::strrchr(name, '.');
    std::size_t keep = dot ? static_cast<std::size_t>(dot - name) : std::strlen(name);
    copy_text(dst, size, name, keep);
    std::size_t len = std::strlen(dst);
    copy_text(dst + len, size - len, ext, std::strlen(ext));
}

const char* GetFileName(const char* path) {
    if (!path) return nullptr;
    if (const char* p = std::strrchr(path, '\\')) return p + 1;
    if (const char* p = std::strrchr(path, '/')) return p + 1;
    if (const char* p = std::strrchr(path, ':')) return p + 1;
    return path;
}

const char* GetExt(const char* path) {
    if (!path) return nullptr;
    return std::strrchr(GetFileName(path), '.');
}

int HasWildCards(const char* path) {
    return path && (std::strchr(path, '*') || std::strchr(path, '?')) ? 1 : 0;
}

short split_path(const char* path, char* dir, std::size_t dir_size, char* base, std::size_t base_size,
                 char* ext, std::size_t ext_size) {
    if (!path) path = "";
    std::size_t len = std::strlen(path);
    std::size_t file = 0;  // start of the file part (at its separator)
    for (std::size_t i = len; i-- > 0;) {
        if (is_sep(path[i]) || path[i] == ':') {
            file = i;
            break;
        }
    }
    copy_text(dir, dir_size, path, file);
    std::size_t file_len = len - file;
    if (file_len > 255) file_len = 255;
    const char* part = path + file;
    std::size_t dot = 0;
    for (std::size_t i = file_len; i-- > 1;) {
        if (part[i] == '.') {
            dot = i;
            break;
        }
    }
    std::size_t base_len;
    if (dot) {
        copy_text(ext, ext_size, part + dot + 1, file_len - dot - 1);
        base_len = dot > 8 ? 8 : dot;
    } else {
        copy_text(ext, ext_size, "", 0);
        base_len = file_len;
    }
    copy_text(base, base_size, part, base_len);
    return static_cast<short>(base_len);
}

short isflex(const char* word, short len, const char* ending) { return ends_with(word, len, ending, false); }

short isiflex(const char* word, short len, const char* ending) { return ends_with(word, len, ending, true); }

char* insfst(char* text, std::size_t size, const char* prefix) {
    if (!text || size == 0 || !prefix) return text;
    std::string joined(prefix);
    joined.append(text, strnlen(text, size - 1));
    copy_text(text, size, joined.data(), joined.size());
    return text;
}

std::size_t copy_text(char* dst, std::size_t size, const char* text, std::size_t len) {
    if (!dst || size == 0) return 0;
    if (!text) len = 0;
    if (len > size - 1) len = size - 1;
    if (len) std::memmove(dst, text, len);
    dst[len] = '\0';
    return len;
}

std::size_t copy_text(char* dst, std::size_t size, const char* text) {
    return copy_text(dst, size, text, text ? std::strlen(text) : 0);
}

void append_text(char* dst, std::size_t size, const char* text, std::size_t len) {
    if (!dst || size == 0) return;
    const std::size_t used = strnlen(dst, size);
    if (used + 1 >= size) return;
    copy_text(dst + used, size - used, text, len);
}

void append_text(char* dst, std::size_t size, const char* text) {
    append_text(dst, size, text, text ? std::strlen(text) : 0);
}

char* strcatrn(char* dst, std::size_t size, const char* src) {
    std::size_t len = strnlen(dst, size);
    if (len >= size) return dst + size - 1;  // not a terminated text: append nothing
    char* out = dst + len;
    char* end = dst + size - 1;  // room for the NUL
    for (const char* p = src; p && *p; ++p) {
        if (*p == '\r' && p[1] != '\n') continue;  // a lone CR is dropped
        if (*p == '\r' || *p == '\n') {
            if (end - out < 2) break;
            *out++ = '\r';
            *out++ = '\n';
            if (*p == '\r') ++p;  // CR LF stays one line end
            continue;
        }
        if (out == end) break;
        *out++ = *p;
    }
    *out = '\0';
    return out;
}

void beep() {}

void* vq_misc_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void* vq_misc_malloc(std::size_t size) { return std::malloc(size); }
void* vq_misc_realloc(void* block, std::size_t size) { return std::realloc(block, size); }
void vq_misc_free(void* block) { std::free(block); }
char* vq_misc_strdup(const char* text) { return ::strdup(text); }

std::FILE* vq_misc_file_fopen(const char* name, const char* mode) { return std::fopen(name, mode); }
int vq_misc_file_fclose(std::FILE* f) { return std::fclose(f); }
int vq_misc_file_fseek(std::FILE* f, long offset, int origin) { return std::fseek(f, offset, origin); }
long vq_misc_file_ftell(std::FILE* f) { return std::ftell(f); }

int vq_misc_flflush(std::FILE* f) {
    std::fflush(f);
    int h = ::dup(::fileno(f));
    if (h < 0) return -1;
    ::fsync(h);
    return ::close(h);
}

int vq_misc_file_open(const char* name, int flags) { return ::open(name, flags); }
int vq_misc_file_create(const char* name) { return ::open(name, O_RDWR | O_CREAT | O_TRUNC, 0666); }
int vq_misc_file_close(int handle) { return ::close(handle); }
long vq_misc_file_read(int handle, void* buffer, unsigned long count) {
    return static_cast<long>(::read(handle, buffer, count));
}
long vq_misc_file_write(int handle, const void* buffer, unsigned long count) {
    return static_cast<long>(::write(handle, buffer, count));
}
long vq_misc_file_lseek(int handle, long offset, int origin) {
    return static_cast<long>(::lseek(handle, offset, origin));
}
long vq_misc_file_tell(int handle) { return static_cast<long>(::lseek(handle, 0, SEEK_CUR)); }
int vq_misc_file_unlink(const char* name) { return ::unlink(name); }
int vq_misc_file_rename(const char* old_name, const char* new_name) {
    return std::rename(old_name, new_name);
}

short vq_misc_not_empty_file(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0) return -1;
    return st.st_size == 0 ? 0 : 1;
}

int vq_misc_file_copy(const char* src, const char* dst) {
    int in = ::open(src, O_RDONLY);
    if (in < 0) return errno;
    int out = vq_misc_file_create(dst);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    std::size_t size = 16384;
    char* buf = nullptr;
    while (size >= 2048 && !(buf = static_cast<char*>(std::malloc(size)))) size -= 2048;
    int err = 0;
    if (!buf) {
        err = ENOMEM;
    } else {
        for (;;) {
            ssize_t got = ::read(in, buf, size);
            if (got == 0) break;
            if (got < 0) {
                err = errno;
                break;
            }
            ssize_t put = ::write(out, buf, static_cast<std::size_t>(got));
            if (put != got) {
                err = put < 0 ? errno : ENOSPC;
                break;
            }
        }
        std::free(buf);
    }
    ::close(in);
    ::close(out);
    if (err) ::unlink(dst);
    return err;
}

}  // namespace gorvan
