#include "kernel/findbuf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <deque>
#include <unordered_map>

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

// The look-ups compare characters, not bytes: a character that the
// internal code page lacks stands in the list's text as "?" and in a
// sentence as one of the bytes lent to such characters (platform/console.h).
// Both become the same key: a NUL and the character in three bytes. A byte
// of text is never NUL, so the two cannot be confused, and a key of whole
// characters matches only at whole characters.
void put_foreign(std::string& out, char32_t c) {
    out += '\0';
    out += static_cast<char>((c >> 16) & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
    out += static_cast<char>(c & 0xFF);
}
constexpr std::size_t kForeignKey = 4;

// Internal text as such a key.
std::string text_key(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const char32_t c = con_foreign_char(static_cast<unsigned char>(ch));
        if (c)
            put_foreign(out, c);
        else
            out += ch;
    }
    return out;
}

// A key back as internal text: a character of its own gets a byte lent to
// such characters while one is free, else "?".
void key_text(std::string_view key, std::string& out) {
    for (std::size_t i = 0; i < key.size();) {
        if (key[i] != '\0') {
            out += key[i++];
            continue;
        }
        const char32_t c = static_cast<char32_t>(static_cast<unsigned char>(key[i + 1]) << 16 |
                                                 static_cast<unsigned char>(key[i + 2]) << 8 |
                                                 static_cast<unsigned char>(key[i + 3]));
        const int b = con_foreign_byte_if_free(c);
        out += b > 0 ? static_cast<char>(b) : '?';
        i += kForeignKey;
    }
}

// The length of the character that begins at i of a key.
std::size_t key_char(std::string_view key, std::size_t i) { return key[i] == '\0' ? kForeignKey : 1; }

}  // namespace

// Every line of the list by its text (mode 0) and by its key, so that a
// look-up costs the same for a list of any length. Built from the text as
// it stands, with the characters of foreign_ for its "?": a line without
// such a character is its own key, seen in the text; the others are kept
// as keys of their own. Each map is made when first asked for (the words
// list asks only for whole lines, the changes list only for keys).
struct CFindBuffer::Index {
    struct Line {
        std::uint32_t offset;  // of its start in the text
        std::uint32_t length;  // up to its line end
        std::uint32_t key;     // the length of its key, in bytes of the text
        bool has_value;
        bool foreign;  // it holds a character the code page lacks
    };
    const char* text = nullptr;
    const std::vector<std::pair<std::size_t, char32_t>>* foreign = nullptr;
    std::vector<Line> lines;        // in list order
    std::deque<std::string> owned;  // the keys that are not the text's own bytes

    std::unordered_map<std::string_view, std::uint32_t> whole;  // a line's text: its first line
    std::unordered_map<std::string_view, std::uint32_t> first;  // a key: its first line
    std::vector<std::uint32_t> next_same;                       // the next line of the same key
    // Most words are in no list: the lengths of the lines (or keys) by
    // their first byte say without a look-up that nothing can match (a
    // bit for each length up to 63; the last bit for any longer one).
    std::array<std::uint64_t, 256> whole_lengths{};
    // The same for keys, by their first three bytes (keys of one and two
    // bytes by a bit of their own), so that a position of a word costs a
    // look-up only for the lengths of the keys that begin as it does.
    std::array<std::uint64_t, 4> one_byte_keys{};
    std::vector<std::uint64_t> two_byte_keys = std::vector<std::uint64_t>(1024);
    std::unordered_map<std::uint32_t, std::uint64_t> three_byte_lengths;
    std::vector<std::size_t> long_key_sizes;  // the lengths of 63 and more, ascending
    bool whole_made = false;
    bool keys_made = false;
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // A part of the text as a key: its "?" at the places noted are the
    // characters they stand for.
    std::string_view key_of(std::size_t from, std::size_t to, bool has_foreign) {
        if (!has_foreign) return std::string_view(text + from, to - from);
        std::string out;
        out.reserve(to - from + 8);
        auto f = std::lower_bound(
            foreign->begin(), foreign->end(), from,
            [](const std::pair<std::size_t, char32_t>& a, std::size_t b) { return a.first < b; });
        for (std::size_t i = from; i < to; ++i) {
            if (f != foreign->end() && f->first == i) {
                put_foreign(out, f->second);
                ++f;
            } else {
                out += text[i];
            }
        }
        owned.push_back(std::move(out));
        return owned.back();
    }

    void make_whole() {
        if (whole_made) return;
        whole_made = true;
        whole.reserve(lines.size());
        for (std::uint32_t n = 0; n < lines.size(); ++n) {
            const Line& l = lines[n];
            const std::string_view k = key_of(l.offset, l.offset + l.length, l.foreign);
            if (k.empty()) continue;
            whole.try_emplace(k, n);
            whole_lengths[static_cast<unsigned char>(k[0])] |= std::uint64_t{1} << length_bit(k.size());
        }
    }

    static unsigned length_bit(std::size_t size) { return size < 63 ? static_cast<unsigned>(size) : 63u; }

    // Whether a line may be the key text (its first byte and length).
    bool may_be_line(std::string_view k) const {
        return !k.empty() &&
               (whole_lengths[static_cast<unsigned char>(k[0])] >> length_bit(k.size()) & 1u) != 0;
    }

    void make_keys() {
        if (keys_made) return;
        keys_made = true;
        first.reserve(lines.size());
        next_same.assign(lines.size(), kNone);
        std::unordered_map<std::string_view, std::uint32_t> last_of;
        for (std::uint32_t n = 0; n < lines.size(); ++n) {
            const Line& l = lines[n];
            if (l.key == 0) continue;
            const std::string_view k = key_of(l.offset, l.offset + l.key, l.foreign);
            const auto [at, fresh] = first.try_emplace(k, n);
            if (fresh) {
                note_key(k);
                last_of.emplace(k, n);
            } else {
                std::uint32_t& previous = last_of[k];
                next_same[previous] = n;
                previous = n;
            }
        }
        std::sort(long_key_sizes.begin(), long_key_sizes.end());
        long_key_sizes.erase(std::unique(long_key_sizes.begin(), long_key_sizes.end()), long_key_sizes.end());
    }

    static std::uint32_t byte(std::string_view k, std::size_t i) { return static_cast<unsigned char>(k[i]); }
    static std::uint32_t three(std::string_view k) { return byte(k, 0) << 16 | byte(k, 1) << 8 | byte(k, 2); }

    void note_key(std::string_view k) {
        if (k.size() == 1) {
            one_byte_keys[byte(k, 0) >> 6] |= std::uint64_t{1} << (byte(k, 0) & 63);
        } else if (k.size() == 2) {
            const std::uint32_t b = byte(k, 0) << 8 | byte(k, 1);
            two_byte_keys[b >> 6] |= std::uint64_t{1} << (b & 63);
        } else {
            three_byte_lengths[three(k)] |= std::uint64_t{1} << length_bit(k.size());
            if (k.size() >= 63) long_key_sizes.push_back(k.size());
        }
    }

    // The line of a key of that length at the start of rest, the first
    // after `after`, when it is before best.
    void try_key(std::string_view rest, std::size_t size, std::uint32_t after, std::uint32_t& best,
                 std::size_t& len) const {
        const auto it = first.find(rest.substr(0, size));
        if (it == first.end()) return;
        std::uint32_t n = it->second;
        while (n != kNone && after != kNone && n <= after) n = next_same[n];
        if (n != kNone && n < best) {
            best = n;
            len = size;
        }
    }

    // The first line after `after` (every line for kNone) whose key the key
    // text continues with at pos, and the key's length; kNone when none.
    std::uint32_t next_match(const std::string& in, std::size_t pos, std::uint32_t after,
                             std::size_t& len) const {
        std::uint32_t best = kNone;
        const std::string_view rest(in.data() + pos, in.size() - pos);
        if (rest.empty()) return kNone;
        if (one_byte_keys[byte(rest, 0) >> 6] >> (byte(rest, 0) & 63) & 1u)
            try_key(rest, 1, after, best, len);
        if (rest.size() < 2) return best;
        const std::uint32_t two = byte(rest, 0) << 8 | byte(rest, 1);
        if (two_byte_keys[two >> 6] >> (two & 63) & 1u) try_key(rest, 2, after, best, len);
        if (rest.size() < 3) return best;
        const auto lengths = three_byte_lengths.find(three(rest));
        if (lengths == three_byte_lengths.end()) return best;
        const std::uint64_t mask = lengths->second;
        for (std::size_t size = 3; size < 63 && size <= rest.size(); ++size)
            if (mask >> size & 1u) try_key(rest, size, after, best, len);
        if (mask >> 63 & 1u)
            for (const std::size_t size : long_key_sizes) {
                if (size > rest.size()) break;
                try_key(rest, size, after, best, len);
            }
        return best;
    }
};

short _LoadBuffer(const char* name, char* dst, std::size_t dst_size, std::size_t* length) {
    if (length) *length = 0;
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
    if (length) *length = got;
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
    foreign_.clear();
    changed();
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
    foreign_.clear();
    changed();
    return text_;
}

void CFindBuffer::changed() { index_.reset(); }

CFindBuffer::Index& CFindBuffer::index() const {
    if (index_) return *index_;
    index_ = std::make_unique<Index>();
    Index& x = *index_;
    const char* text = buffer_ ? text_ : nullptr;
    const char* start = text ? std::strchr(text, '\n') : nullptr;
    if (!start || !start[1]) return x;
    x.text = text;
    x.foreign = &foreign_;
    auto f = foreign_.begin();
    for (const char* p = start; p; p = std::strchr(p, '\n')) {
        ++p;
        const std::size_t at = static_cast<std::size_t>(p - text);
        const std::size_t length = line_length(p);
        while (f != foreign_.end() && f->first < at) ++f;
        const bool foreign = f != foreign_.end() && f->first < at + length;
        const std::size_t key = key_length(p);
        x.lines.push_back(Index::Line{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length),
                                      static_cast<std::uint32_t>(key), p[key] == '=', foreign});
    }
    return x;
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
    problem_.clear();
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
    std::size_t length = 0;
    short result = _LoadBuffer(name, text_ + 2, room, &length);
    if (result != 0) {
        text_[2] = '\0';
    } else {
        // A list saved as UTF-16 or holding a NUL byte would end at its
        // first NUL: it is refused whole instead.
        const char* bytes = text_ + 2;
        const std::size_t before_nul = std::strlen(bytes);
        if (length >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
            static_cast<unsigned char>(bytes[1]) == 0xFE) {
            problem_ = "UTF-16LE text";
        } else if (length >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
                   static_cast<unsigned char>(bytes[1]) == 0xFF) {
            problem_ = "UTF-16BE text";
        } else if (before_nul < length) {
            const auto line = 1 + std::count(bytes, bytes + before_nul, '\n');
            problem_ = "NUL byte in line " + std::to_string(line);
        }
        if (!problem_.empty()) {
            text_[2] = '\0';
            changed();
            return kBufferBadText;
        }
        // A user's list is in the locale's character set; the conversion
        // never lengthens it.
        if (con_converting()) {
            ForeignChars foreign;
            const std::string internal = con_text_from_locale(text_ + 2, &foreign);
            std::memcpy(text_ + 2, internal.c_str(), internal.size() + 1);
            for (const auto& [at, c] : foreign) foreign_.emplace_back(at + 2, c);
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
    changed();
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
    if (!buffer_ || !key || !*key) return nullptr;
    // A key that holds a line end, or an "=" before the value it asks for,
    // is no line's text or key: the plain scan answers it as it always did.
    if ((mode != 0 && mode != 1) || std::strpbrk(key, mode == 0 ? "\r\n" : "=\r\n"))
        return vq_comm_find_word_in_buffer(text_, key, mode);
    Index& x = index();
    if (x.lines.empty()) return nullptr;
    const std::string k = text_key(key);
    if (mode == 0) {
        x.make_whole();
        if (!x.may_be_line(k)) return nullptr;
        const auto it = x.whole.find(k);
        return it == x.whole.end() ? nullptr : text_ + x.lines[it->second].offset;
    }
    x.make_keys();
    const auto it = x.first.find(k);
    for (std::uint32_t n = it == x.first.end() ? Index::kNone : it->second; n != Index::kNone;
         n = x.next_same[n])
        if (x.lines[n].has_value) return text_ + x.lines[n].offset;
    return nullptr;
}

std::string CFindBuffer::Change(std::string_view text) const {
    Index& x = index();
    if (x.lines.empty()) return std::string(text);
    x.make_keys();
    const std::string in = text_key(text);
    std::string out;
    out.reserve(in.size());
    std::size_t pos = 0;
    for (;;) {
        // The lines in list order: a line that drops its key lets the lines
        // after it try the new position.
        bool wrote = false;
        std::uint32_t after = Index::kNone;
        std::size_t len = 0;
        for (std::uint32_t n; (n = x.next_match(in, pos, after, len)) != Index::kNone; after = n) {
            pos += len;
            const Index::Line& l = x.lines[n];
            if (l.has_value) {
                out += x.key_of(l.offset + l.key + 1, l.offset + l.length, l.foreign);
                if (l.foreign) x.owned.pop_back();
                wrote = true;
                break;
            }
        }
        if (!wrote) {
            if (pos >= in.size()) break;
            const std::size_t one = key_char(in, pos);
            out.append(in, pos, one);
            pos += one;
        }
    }
    std::string result;
    result.reserve(out.size());
    key_text(out, result);
    return result;
}

short CFindBuffer::Concat(const char* text) {
    if (!text || !*text) return 0;
    std::size_t len = std::strlen(text);
    if (len >= kFindConcatLimit) return 0;
    if (!buffer_) return -1;
    std::size_t have = std::strlen(text_);
    if (have + len >= kFindTextLimit || !fits(have + len, 0)) return 0;
    std::memcpy(text_ + have, text, len + 1);
    changed();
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
    changed();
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
    changed();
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
    foreign_.clear();
    changed();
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
    const std::string changed = ChangeWord(buffer, text ? text : "");
    copy_text(dst, dst_size, changed.c_str());
    return dst;
}

std::string ChangeWord(const CFindBuffer* buffer, std::string_view text) {
    return buffer ? buffer->Change(text) : std::string(text);
}

}  // namespace gorvan
