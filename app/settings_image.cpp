#include "app/settings_image.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace gorvan {

namespace {

// The field list must describe the packed image exactly: every field right
// after the one before it, 6271 bytes in all.
struct FieldSpan {
    std::size_t offset;
    std::size_t size;
};
#define GV_SPAN(off, n, kind, name) FieldSpan{off, n},
constexpr FieldSpan kFields[] = {GV_SETTINGS_FIELDS(GV_SPAN)};
#undef GV_SPAN

constexpr bool fields_are_packed() {
    std::size_t next = 0;
    for (const FieldSpan& f : kFields) {
        if (f.offset != next) return false;
        next += f.size;
    }
    return next == kSettingsImageSize;
}
static_assert(fields_are_packed(), "the settings field list must cover the image without gaps");

void put_u16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put_u32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put_u64(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint16_t get_u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get_u32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
std::uint64_t get_u64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Writers by kind.
void write_RES(unsigned char* p, const std::uint8_t* f, std::size_t n) { std::memcpy(p, f, n); }
void write_I16(unsigned char* p, std::int16_t v, std::size_t) { put_u16(p, static_cast<std::uint16_t>(v)); }
void write_I32(unsigned char* p, std::int32_t v, std::size_t) { put_u32(p, static_cast<std::uint32_t>(v)); }
void write_F32(unsigned char* p, float v, std::size_t) { put_u32(p, std::bit_cast<std::uint32_t>(v)); }
void write_F64(unsigned char* p, double v, std::size_t) { put_u64(p, std::bit_cast<std::uint64_t>(v)); }
void write_TIME(unsigned char* p, std::int64_t v, std::size_t) {
    put_u32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
}
void write_PTR(unsigned char* p, const char*, std::size_t) { put_u32(p, 0); }
void write_CHR(unsigned char* p, char v, std::size_t) { p[0] = static_cast<unsigned char>(v); }
void write_TXT(unsigned char* p, const char* f, std::size_t n) { std::memcpy(p, f, n); }
// A name longer than its stored field ends inside it (the project writer
// refuses such a name first).
void write_NAME(unsigned char* p, const char* f, std::size_t n) {
    std::memcpy(p, f, n);
    if (!std::memchr(p, 0, n)) p[n - 1] = 0;
}

// Readers by kind.
void read_RES(const unsigned char* p, std::uint8_t* f, std::size_t n) { std::memcpy(f, p, n); }
void read_I16(const unsigned char* p, std::int16_t& v, std::size_t) {
    v = static_cast<std::int16_t>(get_u16(p));
}
void read_I32(const unsigned char* p, std::int32_t& v, std::size_t) {
    v = static_cast<std::int32_t>(get_u32(p));
}
void read_F32(const unsigned char* p, float& v, std::size_t) { v = std::bit_cast<float>(get_u32(p)); }
void read_F64(const unsigned char* p, double& v, std::size_t) { v = std::bit_cast<double>(get_u64(p)); }
void read_TIME(const unsigned char* p, std::int64_t& v, std::size_t) {
    v = static_cast<std::int32_t>(get_u32(p));
}
void read_PTR(const unsigned char*, char*& v, std::size_t) { v = nullptr; }
void read_CHR(const unsigned char* p, char& v, std::size_t) { v = static_cast<char>(p[0]); }
void read_TXT(const unsigned char* p, char* f, std::size_t n) {
    std::memcpy(f, p, n);
    // A text without its NUL would run past its field.
    if (!std::memchr(f, 0, n)) f[n - 1] = '\0';
}
void read_NAME(const unsigned char* p, char* f, std::size_t n) {
    read_TXT(p, f, n);
    std::memset(f + n, 0, kPathSize - n);
}

}  // namespace

void WriteSettingsImage(const tagENGINE_SETTINGS& s, unsigned char* out) {
#define GV_WRITE(off, n, kind, name) write_##kind(out + (off), s.name, n);
    GV_SETTINGS_FIELDS(GV_WRITE)
#undef GV_WRITE
}

void ReadSettingsImage(const unsigned char* in, tagENGINE_SETTINGS& s) {
#define GV_READ(off, n, kind, name) read_##kind(in + (off), s.name, n);
    GV_SETTINGS_FIELDS(GV_READ)
#undef GV_READ
    s.InFileName = s.InputName;
    s.OutFileName = s.OutputName;
}

const char* LongStoredName(const tagENGINE_SETTINGS& s) {
    const char* found = nullptr;
#define GV_LONG_RES(n, name)
#define GV_LONG_I16(n, name)
#define GV_LONG_I32(n, name)
#define GV_LONG_F32(n, name)
#define GV_LONG_F64(n, name)
#define GV_LONG_TIME(n, name)
#define GV_LONG_PTR(n, name)
#define GV_LONG_CHR(n, name)
#define GV_LONG_TXT(n, name)
#define GV_LONG_NAME(n, name) \
    if (!found && strnlen(s.name, sizeof s.name) >= (n)) found = s.name;
#define GV_LONG(off, n, kind, name) GV_LONG_##kind(n, name)
    GV_SETTINGS_FIELDS(GV_LONG)
#undef GV_LONG
#undef GV_LONG_RES
#undef GV_LONG_I16
#undef GV_LONG_I32
#undef GV_LONG_F32
#undef GV_LONG_F64
#undef GV_LONG_TIME
#undef GV_LONG_PTR
#undef GV_LONG_CHR
#undef GV_LONG_TXT
#undef GV_LONG_NAME
    return found;
}

}  // namespace gorvan
