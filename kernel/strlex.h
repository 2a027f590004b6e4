// A token scanner: cuts a text into tokens at a set of delimiter
// characters. It keeps only pointers into the caller's text, which must
// outlive the scan.
#pragma once

#include <cstddef>

namespace gorvan {

// Blank, CR, LF, tab, form feed, vertical tab.
inline constexpr const char* kDefaultDelimiters = " \r\n\t\f\v";

class CStrLex {
public:
    // The delimiter text is not copied: it must outlive the scanner. Null
    // selects the default set.
    explicit CStrLex(const char* delimiters = nullptr);
    virtual ~CStrLex();

    void SetPic(const char* delimiters);

    // The next token of the text (null text: continue after the last
    // token). Returns its start inside the text, or null when no token is
    // left. The token is copied into out, cut to out_size - 1 characters
    // when longer (LastLen still gives its whole length).
    const char* Get(const char* text, char* out, std::size_t out_size);
    const char* Get(const char* text) { return Get(text, nullptr, 0); }
    template <std::size_t N>
    const char* Get(const char* text, char (&out)[N]) {
        return Get(text, out, N);
    }

    const char* First(const char* text, char* out, std::size_t out_size) { return Get(text, out, out_size); }
    const char* First(const char* text) { return Get(text, nullptr, 0); }
    template <std::size_t N>
    const char* First(const char* text, char (&out)[N]) {
        return Get(text, out, N);
    }

    const char* Next(char* out, std::size_t out_size) { return Get(nullptr, out, out_size); }
    const char* Next() { return Get(nullptr, nullptr, 0); }
    template <std::size_t N>
    const char* Next(char (&out)[N]) {
        return Get(nullptr, out, N);
    }

    const char* LastBegin() const { return last_begin_; }
    // The delimiter that followed the last token; null when it ran to the
    // end of the text.
    const char* LastEnd() const { return last_end_; }
    short LastLen() const { return last_len_; }

private:
    const char* last_begin_ = nullptr;
    const char* last_end_ = nullptr;
    short last_len_ = 0;
    const char* delimiters_;
};

}  // namespace gorvan
