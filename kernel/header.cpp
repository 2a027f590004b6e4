#include "kernel/header.h"

#include <cstdio>
#include <cstring>

#include "kernel/chars.h"

namespace gorvan {

namespace {

inline bool is_dir_sep(char c) { return c == '\\' || c == '/' || c == ':'; }

// The name shown for a path: its base name and extension. The base name is
// cut to 8 characters, a separator in front of it counted, when the name
// has an extension; a leading path separator is not shown.
void shown_name(const char* path, char* out, std::size_t size) {
    const std::size_t len = std::strlen(path);
    std::size_t start = 0;
    for (std::size_t i = len; i-- > 0;) {
        if (is_dir_sep(path[i])) {
            start = i;
            break;
        }
    }
    char file[256];
    std::snprintf(file, sizeof file, "%s", path + start);
    const std::size_t flen = std::strlen(file);
    std::size_t dot = 0;
    for (std::size_t i = flen; i-- > 1;) {
        if (file[i] == '.') {
            dot = i;
            break;
        }
    }
    char base[256];
    const char* ext = "";
    if (dot) {
        std::snprintf(base, sizeof base, "%.*s", static_cast<int>(dot < 8 ? dot : 8), file);
        ext = file + dot + 1;
    } else {
        std::snprintf(base, sizeof base, "%s", file);
    }
    const char* b = base;
    if (*b == '\\' || *b == '/') ++b;
    std::snprintf(out, size, *ext ? "%s.%s" : "%s%s", b, ext);
}

// Writes the name upper-cased (ASCII letters only) from column col; returns
// the column after it.
int put_name(char* line, int col, const char* path) {
    char name[512];
    shown_name(path, name, sizeof name);
    for (const char* p = name; *p && col < kHeaderWidth; ++p, ++col) {
        line[col] = ascii_toupper(*p);
    }
    return col;
}

}  // namespace

char* init_header_at(char* line, const char* first, const char* second, std::time_t when) {
    std::memset(line, ' ', kHeaderWidth);
    line[kHeaderWidth] = '\0';
    int col = 0;
    if (first) col = put_name(line, col, first);
    if (second && col < kHeaderWidth) col = put_name(line, col + 1, second);

    // The runtime's asctime text without its weekday: "Jan  1 12:00:00 2025\n".
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[64];
    const int mon = tm.tm_mon >= 0 && tm.tm_mon < 12 ? tm.tm_mon : 0;
    std::snprintf(stamp, sizeof stamp, "%.3s%3d %.2d:%.2d:%.2d %4d\n", months[mon], tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
    constexpr int kStamp = 21;
    std::memcpy(line + kHeaderWidth - kStamp, stamp, kStamp);
    return line;
}

char* init_header(char* line, const char* first, const char* second) {
    return init_header_at(line, first, second, std::time(nullptr));
}

}  // namespace gorvan
