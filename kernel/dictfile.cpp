// Access to one dictionary file: open, search exactly or by prefix within
// the stretch of the text that the index gives for the key (or in the
// whole text in memory mode), list the following lines, close. The text
// is mapped into memory from the first search on (dictsearch.cpp).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kernel/dicsys.h"
#include "kernel/dict.h"
#include "kernel/dict_internal.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

using namespace dict_internal;

DicHandler* fail_open(DicHandler* d, std::int16_t code) {
    dicclose(d);
    set_error(code);
    return nullptr;
}

// Reads count little-endian 32-bit values; false on a short read.
bool read_cells(int fd, std::int32_t* cells, std::int32_t count) {
    const long bytes = static_cast<long>(count) * 4;
    if (read_bytes(fd, cells, bytes) < bytes) return false;
    auto* p = reinterpret_cast<unsigned char*>(cells);
    for (std::int32_t i = 0; i < count; ++i) {
        const unsigned char* q = p + 4 * i;
        const std::uint32_t v = static_cast<std::uint32_t>(q[0]) | (static_cast<std::uint32_t>(q[1]) << 8) |
                                (static_cast<std::uint32_t>(q[2]) << 16) |
                                (static_cast<std::uint32_t>(q[3]) << 24);
        cells[i] = static_cast<std::int32_t>(v);
    }
    return true;
}

void end_listing(DicHandler* d) {
    d->line = nullptr;
    d->next = nullptr;
    d->held_next = -1;
}

long g_read_failures = 0;

// A read failed: an owned buffer is freed, the listing ends, and the text
// and its index are given up (what was read may be zeros), to be taken
// afresh by the next search. The first failure of a file is said, with its
// name.
char* read_failed(DicHandler* d) {
    if (!d->read_error_told) {
        d->read_error_told = 1;
        ++g_read_failures;
        con_printf(stderr, "Error %d reading dictionary %s\n", sys_errno ? sys_errno : EIO,
                   con_text_from_locale(d->name ? d->name : "").c_str());
    }
    if (d->owns_buffer) {
        std::free(d->buffer);
        d->buffer = nullptr;
        d->owns_buffer = 0;
    }
    if (d->buffer_user && *d->buffer_user == d) *d->buffer_user = nullptr;
    if (!d->in_memory) {
        text_index_close(d->held);
        d->held = nullptr;
    }
    d->fill = 0;
    end_listing(d);
    set_error(DIC_ERR_IO);
    return nullptr;
}

// Searched on disk: false when a read of the file's text failed since the
// text was taken (its pages then read as zeros).
bool text_failed(const DicHandler* d) {
    if (!d->held || !text_index_failed(d->held)) return false;
    sys_errno = EIO;
    return true;
}

// The handler's line buffer, made on first use; false (the error set)
// where there is no memory for it.
bool has_buffer(DicHandler* d) {
    if (d->buffer) return true;
    d->buffer = static_cast<char*>(std::malloc(static_cast<size_t>(d->block_size) + 2));
    if (!d->buffer) {
        set_error(DIC_ERR_NOMEM);
        return false;
    }
    d->owns_buffer = 1;
    return true;
}

// Memory mode: makes the line that starts at p the current one, its line
// break replaced by NUL until the next call.
char* take_line(DicHandler* d, char* p) {
    char* end = d->buffer + d->fill;
    auto* nl = p < end ? static_cast<char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))) : nullptr;
    if (nl == p || p >= end) {  // an empty line, or nothing left, ends the listing
        end_listing(d);
        return nullptr;
    }
    d->line = p;
    d->next = nullptr;  // the text's last line, which has no line break of its own
    if (nl) {
        *nl = '\0';
        d->replaced = nl;
        d->next = nl + 1;
    }
    return p;
}

void restore_line_break(DicHandler* d) {
    if (d->in_memory && d->replaced) {
        *d->replaced = '\n';
        d->replaced = nullptr;
    }
}

// Searched on disk: copies the line that starts at text position p into
// the read buffer and makes it the current one. The stretch being listed
// ends at held_end, and a line is read as if block by block: one that does
// not end within a block is outside the format and ends the listing.
char* take_held_line(DicHandler* d, std::int32_t p) {
    const std::int32_t end = d->held_end;
    if (p >= end) {
        end_listing(d);
        return nullptr;
    }
    const std::int32_t avail = std::min(end - p, d->block_size);
    if (!text_index_load(d->held, p, p + avail)) return read_failed(d);
    const char* text = text_index_text(d->held);
    const auto* nl = static_cast<const char*>(std::memchr(text + p, '\n', static_cast<size_t>(avail)));
    std::int32_t stop = end;  // the stretch's last line, which has no line break of its own
    if (nl)
        stop = static_cast<std::int32_t>(nl - text);
    else if (end - p >= d->block_size)
        stop = p;
    if (stop == p) {  // an empty line, or one too long, ends the listing
        // A file cut short reads as zeros to the end of its last page.
        if (text_failed(d) || (!nl && !text_index_holds(d->held, p + avail))) return read_failed(d);
        end_listing(d);
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(stop - p);
    std::memcpy(d->buffer, text + p, length);
    if (text_failed(d)) return read_failed(d);
    d->buffer[length] = '\0';
    d->fill = static_cast<std::int32_t>(length);
    d->line = d->buffer;
    d->next = nullptr;
    d->held_next = nl ? stop + 1 : -1;
    d->held_line = p;
    return d->line;
}

}  // namespace

long dic_read_failures() { return g_read_failures; }

DicHandler* dicopen(const char* name, int mode) {
    clear_errors();
    auto* d = new (std::nothrow) DicHandler{};
    if (!d) {
        set_error(DIC_ERR_NOMEM);
        return nullptr;
    }
    d->fd = -1;
    static std::uint64_t opened = 0;
    d->serial = ++opened;
    if (!name) return fail_open(d, DIC_ERR_NOMEM);
    // Read access is all a search needs; an installed read-only file opens.
    d->fd = open_regular(name);
    if (d->fd < 0) {
        set_sys_errno();
        return fail_open(d, DIC_ERR_IO);
    }

    const off_t length = ::lseek(d->fd, 0, SEEK_END);
    ::lseek(d->fd, 0, SEEK_SET);
    unsigned char image[kDicHeaderSize];
    if (read_bytes(d->fd, image, kDicHeaderSize) < kDicHeaderSize) return fail_open(d, DIC_ERR_FORMAT);
    DicHeader h;
    dic_header_decode(image, &h);
    if (!header_ok(h, length)) return fail_open(d, DIC_ERR_FORMAT);
    if (h.abc != 26 && h.abc != 32 && h.abc != 43) return fail_open(d, DIC_ERR_FORMAT);
    // The text lies between the header and the index.
    if (h.text_offset < kDicHeaderSize || h.index_offset < h.text_offset) return fail_open(d, DIC_ERR_FORMAT);

    file_times(name, d->fd, &d->ctime, &d->mtime, &d->mtime_nsec);
    if (mode == DIC_MODE_AUTO)
        mode = h.index_offset - kDicHeaderSize < kDicMemoryLimit ? DIC_MODE_MEMORY : DIC_MODE_FILE;
    else if (mode != DIC_MODE_MEMORY && mode != DIC_MODE_FILE)
        mode = DIC_MODE_DISK;

    d->name = strdup(name);
    if (!d->name) return fail_open(d, DIC_ERR_NOMEM);
    d->property = h.property;
    d->version = h.version;
    std::memcpy(d->language, h.language, sizeof d->language);
    d->language[4] = '\0';
    d->type[0] = h.type[0];
    d->type[1] = '\0';
    d->depth = h.depth;
    d->abc = h.abc;
    d->index_offset = h.index_offset;
    d->text_offset = h.text_offset;
    d->entries = h.entries;
    std::memcpy(d->password, h.password, sizeof d->password);

    const std::int32_t cells = dic_index_size(d->abc, d->depth) / 4;
    d->index = static_cast<std::int32_t*>(std::malloc(static_cast<size_t>(cells) * 4 + 4));
    if (!d->index) return fail_open(d, DIC_ERR_NOMEM);
    if (::lseek(d->fd, d->index_offset, SEEK_SET) != d->index_offset || !read_cells(d->fd, d->index, cells))
        return fail_open(d, DIC_ERR_FORMAT);

    if (d->version > kDicVersion210) {
        d->letters = static_cast<std::int32_t*>(std::malloc(static_cast<size_t>(d->abc) * 8));
        if (d->letters && !read_cells(d->fd, d->letters, 2 * d->abc)) {
            std::free(d->letters);
            d->letters = nullptr;
        }
    }
    d->block_size = kDicBlockSize;

    if (mode == DIC_MODE_MEMORY) {
        const std::int32_t text_length = d->index_offset - d->text_offset;
        char* text = text_length < kDicMemoryLimit
                         ? static_cast<char*>(std::malloc(static_cast<size_t>(text_length) + 2))
                         : nullptr;
        if (text) {
            if (::lseek(d->fd, d->text_offset, SEEK_SET) != d->text_offset ||
                read_bytes(d->fd, text, text_length) < text_length) {
                std::free(text);
                return fail_open(d, DIC_ERR_FORMAT);
            }
            text[text_length] = '\0';
            text[text_length + 1] = '\0';
            ::close(d->fd);
            d->fd = -1;
            d->buffer = text;
            d->fill = text_length;
            d->owns_buffer = 1;
            d->in_memory = 1;
            std::free(d->index);
            d->index = nullptr;
        } else {
            mode = DIC_MODE_DISK;
        }
    }
    if (mode == DIC_MODE_DISK) ::lseek(d->fd, d->text_offset, SEEK_SET);
    d->mode = static_cast<std::uint8_t>(mode);
    return d;
}

DicHandler* dicopensys(DictionarySystem* sys, const char* name, int mode) {
    if (!sys) {
        set_error(DIC_ERR_NOMEM);
        return nullptr;
    }
    DicHandler* d = dicopen(name, mode);
    if (d && !d->in_memory && sys->shared && sys->lend_buffer && sys->read_buffer) {
        d->buffer = sys->read_buffer;
        d->owns_buffer = 0;
        d->buffer_user = &sys->buffer_user;
    }
    return d;
}

char* dicfind(DicHandler* d, const char* word, int mode) {
    if (!d) return nullptr;
    set_error(0);
    restore_line_break(d);
    end_listing(d);

    std::int32_t start = d->text_offset;
    std::int32_t length = d->index_offset - d->text_offset;
    std::size_t word_length = 0;
    if (word) {
        word_length = std::strlen(word);
        // A word the key cannot hold is not in any dictionary.
        if (word_length == 0 || word_length > kDicKeySize - 3) return nullptr;
        // The same search again: its answer as before, without the index.
        std::int32_t at, end;
        if (d->held && d->buffer && text_index_recall_find(d->held, word, word_length, mode, &at, &end)) {
            if (d->in_memory) return at >= 0 ? take_line(d, d->buffer + at) : nullptr;
            if (d->buffer_user) *d->buffer_user = d;
            d->held_end = end;
            return at >= 0 ? take_held_line(d, at) : nullptr;
        }
        char letters[3];
        if (!dic_key_letters(word, d->language[0], d->depth, letters)) return nullptr;
        if (!d->in_memory) {
            std::int16_t a, b, c;
            start = OffsetX(d, letters, &a, &b, &c);
            // Cells that point outside the text are not followed.
            if (start < d->text_offset || start >= d->index_offset) return nullptr;
            length = mode == -1 ? d->index_offset - start : ArtLenX(d, a, b, c, start, mode);
            if (length < 1) length = d->block_size;
            length = std::min(length, d->index_offset - start);
        }
    }

    if (d->in_memory) {
        if (!word) return d->fill > 0 ? take_line(d, d->buffer + 1) : nullptr;
        if (!d->held && !(d->held = text_index_open(d->buffer, d->fill, -1, 0, nullptr, 0))) {
            set_error(DIC_ERR_NOMEM);
            return nullptr;
        }
        std::int32_t at = 0;
        const TextFind found = text_index_find(d->held, 0, d->fill, word, mode == 0, &at);
        if (found == TextFind::no_memory) set_error(DIC_ERR_NOMEM);
        if (found == TextFind::hit || found == TextFind::none)
            text_index_remember_find(d->held, word, word_length, mode, found == TextFind::hit ? at : -1, 0);
        return found == TextFind::hit ? take_line(d, d->buffer + at) : nullptr;
    }

    if (length <= 0) return nullptr;
    if (!has_buffer(d)) return nullptr;
    if (!d->held &&
        !(d->held = text_index_open(nullptr, d->index_offset - d->text_offset, d->fd, d->text_offset,
                                    d->index, dic_index_size(d->abc, d->depth) / 4))) {
        set_error(DIC_ERR_NOMEM);
        return nullptr;
    }
    if (d->buffer_user) *d->buffer_user = d;
    const std::int32_t lo = start - d->text_offset;
    d->held_end = lo + length;
    if (!word) return take_held_line(d, lo + 1);
    std::int32_t at = 0;
    TextFind found = text_index_find(d->held, lo, lo + length, word, mode == 0, &at);
    if (found != TextFind::failed && text_failed(d)) found = TextFind::failed;
    switch (found) {
        case TextFind::hit:
            text_index_remember_find(d->held, word, word_length, mode, at, d->held_end);
            return take_held_line(d, at);
        case TextFind::failed:
            return read_failed(d);
        case TextFind::no_memory:
            set_error(DIC_ERR_NOMEM);
            return nullptr;
        case TextFind::none:
            text_index_remember_find(d->held, word, word_length, mode, -1, d->held_end);
            break;
    }
    return nullptr;
}

char* dicnext(DicHandler* d) {
    if (!d) return nullptr;
    set_error(0);
    if (!d->line) return nullptr;
    if (!d->in_memory) {
        // Another dictionary has read into the shared buffer since.
        if (d->buffer_user && *d->buffer_user != d) {
            end_listing(d);
            return nullptr;
        }
        if (d->held_next < 0) {
            end_listing(d);
            return nullptr;
        }
        return take_held_line(d, d->held_next);
    }
    restore_line_break(d);
    if (!d->next || *d->next == '\n') {
        end_listing(d);
        return nullptr;
    }
    return take_line(d, d->next);
}

namespace {

// Where a pass over lines stopped: at the line at `to` (the first the test
// refused, or one that ends the listing), at none (-1: the listing ended),
// or at a failed read.
struct SkipStop {
    std::int32_t to = -1;
    std::int32_t passed = 0;
    bool failed = false;
};

// The line breaks of a pass over lines, taken from the text's index where
// it already holds them instead of looked for line by line.
class BreakFinder {
public:
    BreakFinder(const DicHandler* d, const char* text) : held_(d->held), text_(text) {}
    // The first line break at or after p and before limit (-1 when none),
    // when the index holds it: the line up to it is then in memory.
    bool known(std::int32_t p, std::int32_t limit, std::int32_t* nl) {
        if (!held_) return false;
        if (p >= until_) text_index_breaks(held_, p, &next_, &end_, &until_);
        while (next_ != end_ && *next_ < p) ++next_;
        if (next_ == end_) return false;
        *nl = *next_ < limit ? *next_ : -1;
        return true;
    }
    // As known, looking for it in the text where the index does not hold it.
    std::int32_t find(std::int32_t p, std::int32_t limit) {
        std::int32_t at;
        if (known(p, limit, &at)) return at;
        const auto* nl =
            static_cast<const char*>(std::memchr(text_ + p, '\n', static_cast<size_t>(limit - p)));
        return nl ? static_cast<std::int32_t>(nl - text_) : -1;
    }
    // The line breaks the index holds from p on, one after another:
    // [*next, *end), none when it holds none there.
    void following(std::int32_t p, const std::int32_t** next, const std::int32_t** end) {
        std::int32_t at;
        const bool any = known(p, p + 1, &at);
        *next = next_;
        *end = any ? end_ : next_;
    }
    // Moves on past the breaks taken from following.
    void taken(const std::int32_t* next) { next_ = next; }

private:
    DicTextIndex* held_;
    const char* text_;
    const std::int32_t* next_ = nullptr;
    const std::int32_t* end_ = nullptr;
    std::int32_t until_ = -1;
};

// Searched on disk: the lines from the one at p on, read in place by the
// rules of take_held_line.
SkipStop skip_held(DicHandler* d, std::int32_t p, DicLineTest skip, void* context) {
    SkipStop s;
    const char* text = text_index_text(d->held);
    BreakFinder breaks(d, text);
    for (const std::int32_t end = d->held_end; p < end;) {
        // Lines whose breaks the index holds, each ending before the
        // stretch does and within a block, one after another.
        const std::int32_t *next, *last;
        breaks.following(p, &next, &last);
        for (; next != last && *next < end && *next - p < d->block_size; ++next) {
            if (*next == p || !skip(text + p, static_cast<std::size_t>(*next - p), context)) {
                s.to = p;
                return s;
            }
            ++s.passed;
            p = *next + 1;
        }
        breaks.taken(next);
        if (p >= end) break;
        const std::int32_t avail = std::min(end - p, d->block_size);
        std::int32_t nl;
        if (!breaks.known(p, p + avail, &nl)) {
            if (!text_index_load(d->held, p, p + avail)) {
                s.failed = true;
                return s;
            }
            nl = breaks.find(p, p + avail);
        }
        const std::int32_t stop = nl >= 0 ? nl : end - p >= d->block_size ? p : end;
        // A file cut short reads as zeros to the end of its last page.
        if (stop == p && nl < 0 && !text_index_holds(d->held, p + avail)) {
            s.failed = true;
            return s;
        }
        if (stop == p || !skip(text + p, static_cast<std::size_t>(stop - p), context)) {
            s.to = p;
            return s;
        }
        ++s.passed;
        if (nl < 0) break;
        p = stop + 1;
    }
    s.to = -1;
    return s;
}

// In memory: the lines from the one at p on, by the rules of take_line.
SkipStop skip_in_memory(DicHandler* d, std::int32_t p, DicLineTest skip, void* context) {
    SkipStop s;
    const char* text = d->buffer;
    BreakFinder breaks(d, text);
    for (const std::int32_t end = d->fill; p < end && text[p] != '\n';) {
        // Lines whose breaks the index holds, one after another, up to an
        // empty one.
        const std::int32_t *next, *last;
        breaks.following(p, &next, &last);
        for (; next != last && *next < end && *next != p; ++next) {
            if (!skip(text + p, static_cast<std::size_t>(*next - p), context)) {
                s.to = p;
                return s;
            }
            ++s.passed;
            p = *next + 1;
        }
        breaks.taken(next);
        if (p >= end || text[p] == '\n') break;
        const std::int32_t nl = breaks.find(p, end);
        const std::int32_t stop = nl >= 0 ? nl : end;
        if (!skip(text + p, static_cast<std::size_t>(stop - p), context)) {
            s.to = p;
            return s;
        }
        ++s.passed;
        if (nl < 0) break;
        p = stop + 1;
    }
    s.to = -1;
    return s;
}

}  // namespace

char* dicskip(DicHandler* d, DicLineTest skip, void* context, std::int32_t* skipped, const char* memo,
              std::size_t memo_length) {
    if (skipped) *skipped = 0;
    if (!d) return nullptr;
    set_error(0);
    if (!d->line) return nullptr;
    // Another dictionary has read into the shared buffer since.
    if (!d->in_memory && ((d->buffer_user && *d->buffer_user != d) || d->held_next < 0)) {
        end_listing(d);
        return nullptr;
    }
    restore_line_break(d);
    // Where the lines after the current one begin, and where the stretch ends.
    const std::int32_t from =
        d->in_memory ? (d->next ? static_cast<std::int32_t>(d->next - d->buffer) : -1) : d->held_next;
    const std::int32_t end = d->in_memory ? d->fill : d->held_end;
    if (from < 0) {
        end_listing(d);
        return nullptr;
    }
    const bool remember = memo && d->held;
    SkipStop s;
    if (!remember || !text_index_recall_skip(d->held, memo, memo_length, from, end, &s.to, &s.passed)) {
        s = d->in_memory ? skip_in_memory(d, from, skip, context) : skip_held(d, from, skip, context);
        if (!d->in_memory && text_failed(d)) s.failed = true;
        if (skipped) *skipped = s.passed;
        if (s.failed) return read_failed(d);
        if (remember) text_index_remember_skip(d->held, memo, memo_length, from, end, s.to, s.passed);
    }
    if (skipped) *skipped = s.passed;
    if (s.to < 0) {
        end_listing(d);
        return nullptr;
    }
    return d->in_memory ? take_line(d, d->buffer + s.to) : take_held_line(d, s.to);
}

std::size_t dicline_length(const DicHandler* d) {
    if (!d || !d->line) return 0;
    // Searched on disk, the line is the buffer's whole fill; in memory it
    // ends at the line break replaced, or at the end of the text.
    if (!d->in_memory) return static_cast<std::size_t>(d->fill);
    return d->replaced ? static_cast<std::size_t>(d->replaced - d->line) : std::strlen(d->line);
}

bool dicplace(const DicHandler* d, std::int32_t* line, std::int32_t* end) {
    if (!d || !d->line) return false;
    // Another dictionary has read into the shared buffer since: the
    // listing is over.
    if (!d->in_memory && d->buffer_user && *d->buffer_user != d) return false;
    if (d->in_memory) {
        *line = static_cast<std::int32_t>(d->line - d->buffer);
        *end = d->fill;
    } else {
        *line = d->held_line;
        *end = d->held_end;
    }
    return true;
}

char* dicseek(DicHandler* d, std::int32_t line, std::int32_t end) {
    if (!d) return nullptr;
    set_error(0);
    restore_line_break(d);
    end_listing(d);
    if (d->in_memory) {
        if (end != d->fill || line < 0 || line >= d->fill) return nullptr;
        return take_line(d, d->buffer + line);
    }
    if (!d->held || line < 0 || line >= end || end > d->index_offset - d->text_offset) return nullptr;
    if (!has_buffer(d)) return nullptr;
    if (d->buffer_user) *d->buffer_user = d;
    d->held_end = end;
    return take_held_line(d, line);
}

void dicclose(DicHandler* d) {
    if (!d) return;
    if (d->fd >= 0) ::close(d->fd);
    text_index_close(d->held);
    std::free(d->index);
    std::free(d->index_mem);
    std::free(d->letters);
    std::free(d->name);
    if (d->owns_buffer) std::free(d->buffer);
    if (d->buffer_user && *d->buffer_user == d) *d->buffer_user = nullptr;
    delete d;
}

}  // namespace gorvan
