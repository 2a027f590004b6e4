#include "kernel/strlex.h"

#include <climits>
#include <cstring>

namespace gorvan {

CStrLex::CStrLex(const char* delimiters) : delimiters_(delimiters ? delimiters : kDefaultDelimiters) {}

CStrLex::~CStrLex() = default;

void CStrLex::SetPic(const char* delimiters) { delimiters_ = delimiters ? delimiters : kDefaultDelimiters; }

namespace {

// The default set: the blank and the control characters from tab to
// carriage return.
inline bool default_delimiter(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const char* CStrLex::Get(const char* text, char* out, std::size_t out_size) {
    if (out && out_size) *out = '\0';
    if (!text) text = last_end_;
    last_begin_ = nullptr;
    if (!text) return nullptr;

    // The default set, which the tokenizer scans every sentence with, is
    // tested in place.
    const bool by_default = delimiters_ == kDefaultDelimiters;
    if (by_default) {
        while (default_delimiter(*text)) ++text;
    } else {
        text += std::strspn(text, delimiters_);
    }
    if (!*text) {
        last_end_ = nullptr;
        return nullptr;
    }
    last_begin_ = text;
    std::size_t len = 0;
    if (by_default) {
        while (text[len] && !default_delimiter(text[len])) ++len;
    } else {
        len = std::strcspn(text, delimiters_);
    }
    last_end_ = text[len] ? text + len : nullptr;
    last_len_ = static_cast<short>(len > SHRT_MAX ? SHRT_MAX : len);
    if (out && out_size) {
        std::size_t n = len < out_size ? len : out_size - 1;
        std::memcpy(out, text, n);
        out[n] = '\0';
    }
    return last_begin_;
}

}  // namespace gorvan
