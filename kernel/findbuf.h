// A small list file of lines held in one text buffer: each line a key
// alone or "key=value". The application keeps its user word lists in two
// of them (the words left untranslated and the word replacements).
//
// The text always begins with CR LF, so every line, the first included,
// follows an LF. Lines added here end with CR LF; lines loaded from a file
// may end with CR LF or LF alone, and every look-up treats both alike.
// Letter case counts in every comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gorvan {

// Status results.
inline constexpr short kBufferCannotOpen = 195;  // open, create, read or write failed
inline constexpr short kBufferNoText = 196;      // missing name or text, or no memory
inline constexpr short kBufferTooLong = 202;     // too long, or not read whole
inline constexpr short kBufferBadText = 203;     // UTF-16, or a NUL byte: see LoadProblem

inline constexpr unsigned short kFindBufferSize = 16100;
// Texts set or added stay under this many characters.
inline constexpr std::size_t kFindTextLimit = 16000;
// A loaded file stays under this many bytes; the buffer grows to hold a
// file longer than its size.
inline constexpr std::size_t kFindFileLimit = std::size_t{1} << 20;
// A line given to Add stays under this.
inline constexpr std::size_t kFindLineLimit = 255;
// A text given to Concat stays under this.
inline constexpr std::size_t kFindConcatLimit = 512;

// Reads the whole file into dst (dst_size bytes) followed by two NUL
// bytes: 0, 196 for a missing argument, 195 when it cannot be opened, 202
// when it is kFindFileLimit bytes or longer, does not fit dst or cannot be
// read whole. length, when given, receives the bytes read.
short _LoadBuffer(const char* name, char* dst, std::size_t dst_size, std::size_t* length = nullptr);
// Writes the text as the file's whole content: 0, 196 for a missing
// argument, 195 when it cannot be written. The text goes to a new file
// first, which then replaces the old one, so a failed save leaves the old
// file as it was.
short _SaveBuffer(const char* name, const char* text);

// The start of the first line (just after its LF) that is exactly the key
// (mode 0), begins with key "=" (mode 1), or begins with the key (any
// other mode). Null for a null text or a null or empty key.
char* vq_comm_find_word_in_buffer(const char* text, const char* key, short mode);

class CFindBuffer {
public:
    explicit CFindBuffer(short kind);
    virtual ~CFindBuffer();
    CFindBuffer(const CFindBuffer&) = delete;
    CFindBuffer& operator=(const CFindBuffer&) = delete;

    // 1 when there is a buffer (also one made before); size 0 means
    // kFindBufferSize. 0 when it cannot be had.
    short Allocate(unsigned short size = 0);
    short Free();
    // Empties the list; null when no buffer can be had.
    char* Clear();
    char* GetBuffer();
    // Whether the list holds a line (the buffer is made, as by GetBuffer,
    // when there is none yet).
    bool HasLines();

    // Reads the file as the list (the buffer grows to hold it): 0, or the
    // code of _LoadBuffer (196 also when no buffer can be had), or 203 for
    // a text that is no list: UTF-16, or one with a NUL byte (which would
    // end the list there); a failed load leaves the list empty. The file is
    // in the locale's character set; a character that code page 850 lacks
    // is "?" in the text but kept whole by the look-ups below.
    short Load(const char* name);
    // Why the last load gave 203 ("UTF-16LE text", "NUL byte in line 3").
    const std::string& LoadProblem() const { return problem_; }
    short Save(const char* name);

    // Modes 0 and 1 are answered from an index of the lines, built once
    // after a change of the list: a list of any length costs a look-up, not
    // a scan. Writes through the pointer of GetBuffer are not seen by it.
    char* Find(const char* key, short mode) const;
    short Find(const char* key) const { return Find(key, 0) ? 1 : 0; }

    short Concat(const char* text);
    short Add(const char* line);
    short Add(const char* key, const char* value);
    // The value of the key's "key=value" line, copied into out (cut to
    // out_size - 1 characters) when out is given; a pointer to the value
    // inside the text, or null.
    char* Replace(const char* key, char* out, std::size_t out_size);
    char* Replace(const char* key) { return Replace(key, nullptr, 0); }
    template <std::size_t N>
    char* Replace(const char* key, char (&out)[N]) {
        return Replace(key, out, N);
    }
    short SetBuffer(const char* text);

    // The key of a line (one leading LF skipped) copied into out; null when
    // nothing is left.
    char* GetWordFor(const char* line, char* out, std::size_t out_size);
    template <std::size_t N>
    char* GetWordFor(const char* line, char (&out)[N]) {
        return GetWordFor(line, out, N);
    }
    // The value of a line (one leading LF skipped), copied into out when
    // given; a pointer to it inside the line, or null when it has no "=".
    char* GetWordTo(const char* line, char* out, std::size_t out_size);
    char* GetWordTo(const char* line) { return GetWordTo(line, nullptr, 0); }
    template <std::size_t N>
    char* GetWordTo(const char* line, char (&out)[N]) {
        return GetWordTo(line, out, N);
    }

    // Iteration over the keys of the lines; an empty line gives an empty
    // key. Null at the end.
    char* First(char* out, std::size_t out_size);
    template <std::size_t N>
    char* First(char (&out)[N]) {
        return First(out, N);
    }
    char* Next(char* out, std::size_t out_size);
    template <std::size_t N>
    char* Next(char (&out)[N]) {
        return Next(out, N);
    }

    short GetKind() const { return kind_; }
    short GetModified() const { return modified_; }
    void SetModified(short modified) { modified_ = modified; }
    short GetCorrected() const { return corrected_; }
    void SetCorrected(short count) { corrected_ = count; }

    // The text rewritten with the lines of the list as ChangeWord does, to
    // any length.
    std::string Change(std::string_view text) const;

private:
    struct Index;
    Index& index() const;
    // The list's text changed: the index is made afresh when next asked.
    void changed();

    // Whether a text of len characters plus extra bytes (and its NUL) may
    // stand in the buffer.
    bool fits(std::size_t len, std::size_t extra) const;
    // Makes the buffer hold at least size bytes, keeping its text.
    bool Grow(std::size_t size);

    short kind_;
    short modified_ = 0;
    short corrected_ = 0;  // successful look-ups of Replace
    std::size_t size_ = 0;
    char* cursor_ = nullptr;
    char* text_ = nullptr;
    char* buffer_ = nullptr;
    std::string problem_;
    // Where the loaded text holds "?" for a character code page 850 lacks.
    std::vector<std::pair<std::size_t, char32_t>> foreign_;
    mutable std::unique_ptr<Index> index_;
};

// Rewrites text into dst (dst_size bytes, cut when full) with the lines of
// the list: at each position the first line in list order whose key the
// text continues with is applied; a "key=value" line writes the value in
// place of the key, a line without "=" drops the key (and the lines after
// it are tried at the new position). Returns dst.
char* ChangeWord(CFindBuffer* buffer, const char* text, char* dst, std::size_t dst_size);
// The same to any length.
std::string ChangeWord(const CFindBuffer* buffer, std::string_view text);
template <std::size_t N>
char* ChangeWord(CFindBuffer* buffer, const char* text, char (&dst)[N]) {
    return ChangeWord(buffer, text, dst, N);
}

}  // namespace gorvan
