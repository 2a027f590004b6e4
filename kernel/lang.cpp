#include "kernel/lang.h"

namespace gorvan {

namespace {

char ascii_up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

// True when text begins with the two capitals of code, letter case ignored.
bool begins_with_code(const char* text, const char* code) {
    if (!text) return false;
    return ascii_up(text[0]) == code[0] && text[0] != '\0' && ascii_up(text[1]) == code[1];
}

// The constant language codes, handed out by pointer.
const char kRu[] = "RU";
const char kEn[] = "EN";
const char kDe[] = "DE";

}  // namespace

short vq_locl_is_ru_language(const char* language) { return begins_with_code(language, kRu); }
short vq_locl_is_en_language(const char* language) { return begins_with_code(language, kEn); }
short vq_locl_is_de_language(const char* language) { return begins_with_code(language, kDe); }

const char* vq_locl_language(const char* code) {
    if (vq_locl_is_ru_language(code)) return kRu;
    if (vq_locl_is_en_language(code)) return kEn;
    if (vq_locl_is_de_language(code)) return kDe;
    return nullptr;
}

}  // namespace gorvan
