// Byte -> Unicode tables of the single-byte code pages (generated source).
#pragma once

namespace gorvan::codepage_tables {

extern const char32_t kCp850[256];
extern const char32_t kCp866[256];
extern const char32_t kCp1252[256];
extern const char32_t kCp1251[256];
extern const char32_t kKoi8r[256];
extern const char32_t kIso8859_5[256];

struct Composition {
    char32_t base, mark, letter;
};
inline constexpr int kCompositionCount = 70;
extern const Composition kCompositions[kCompositionCount];

}  // namespace gorvan::codepage_tables
