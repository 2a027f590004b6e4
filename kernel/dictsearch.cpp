// The entry text of an open dictionary held in memory, with an index of
// its line starts built piece by piece on first use, so that a key is
// found by bisection instead of a scan.
//
// The text of a file is mapped into memory. The first time a search or a
// listing reaches a chunk of kChunkSize bytes, the file is asked whether it
// still holds it: one that shrank since it was opened fails there as a read
// error, as a read of a page it no longer holds does (platform/mapped.h). For the index the text is
// cut into pieces at the places its index cells point to, so that the
// stretch searched for a key is one piece or a few. A piece is indexed the
// first time a search looks into it: the positions of its line breaks, and
// where a run of lines in headword order begins. The builder writes every
// cell in headword order, so a piece is one run; any other order only
// makes more runs, never a wrong answer.
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "kernel/codes.h"
#include "kernel/dict_internal.h"
#include "platform/mapped.h"

namespace gorvan {

namespace {

constexpr std::int32_t kChunkSize = 16384;
constexpr int kBucketShift = 12;

struct Piece {
    bool indexed = false;
    std::int32_t count = 0;          // line breaks in the piece
    std::int32_t* breaks = nullptr;  // their positions, ascending
    std::vector<std::int32_t> runs;  // first break of each run (indexes into breaks)
    // The first eight bytes of the headword of the line after each break,
    // in order (see headword_key): most steps of a bisection compare these
    // and never touch the text.
    std::uint64_t* keys = nullptr;
    std::int32_t last_end = 0;  // end of the line after the piece's last break
};

// One remembered search, by its word and search mode: a word's searches
// come back again and again (the same stems and words over a text), and
// each one costs the index cells and a bisection through lines anywhere in
// the text. All zero is an empty slot: no word is empty. Words longer than
// a slot holds (few are) are searched each time; the slots are small so
// that many fit. The finder remembers its answers per word form, so that
// the searches that come back are mostly those of the forms it meets for
// the first time (their stems and combinations, which other forms share):
// a few thousand slots serve them. A slot is one cache
// line, its word kept as eight-byte words padded with zeros, so that it is
// compared a word at a time.
constexpr std::size_t kRememberedWordSize = 48;
constexpr std::size_t kWordChunks = kRememberedWordSize / 8;
struct alignas(64) RememberedFind {
    std::int32_t mode, line, end;
    std::uint8_t length;
    std::uint64_t word[kWordChunks];
};
static_assert(sizeof(RememberedFind) == 64);
constexpr std::size_t kRememberedFinds = 16384;  // a power of two

// The searches that come back most (a text's word forms repeat, a few
// very often) answered from a small table in front of the slots: the slots
// spread over megabytes, so nearly every slot read is a cache miss, while
// this table stays cached. A word of up to 16 bytes (most are) is held
// here too; all zero is an empty entry.
constexpr std::size_t kFrontWordSize = 16;
struct alignas(32) FrontFind {
    std::uint64_t word[kFrontWordSize / 8];
    std::int32_t line, end;
    std::int8_t mode;
    std::uint8_t length;
};
static_assert(sizeof(FrontFind) == 32);
constexpr std::size_t kFrontFinds = 1024;  // a power of two: 32 KB, within the first-level cache

// One remembered skip over lines (dicskip): a stem's lines are passed over
// again each time a word with that stem comes back. All zero is an empty
// slot: no memo is empty. A longer memo (a stem of some 35 letters) is not
// remembered.
constexpr std::size_t kSkipMemoSize = 47;
struct alignas(64) RememberedSkip {
    std::int32_t from, end, to, count;
    std::uint8_t length;
    char memo[kSkipMemoSize];
};
static_assert(sizeof(RememberedSkip) == 64);
constexpr std::size_t kRememberedSkips = 16384;  // a power of two
// A few lines are passed over sooner than a slot far away in memory is
// read: only a skip over this many lines or more is remembered.
constexpr std::int32_t kSkipWorthRemembering = 16;

// A word of up to 8 * n bytes as n eight-byte words, zeros after its end,
// and a hash of them.
template <std::size_t n>
struct Chunks {
    std::uint64_t v[n] = {};
    std::size_t count = 0;
    std::uint64_t hash = 0;
    Chunks(const char* bytes, std::size_t length) {
        count = (length + 7) / 8;
        std::memcpy(v, bytes, length);
        std::uint64_t h = 0x9E3779B97F4A7C15u ^ length;
        for (std::size_t i = 0; i < count; ++i) h = (h ^ v[i]) * 0xFF51AFD7ED558CCDu;
        hash = h ^ h >> 29;
    }
};

// Zeroed memory whose pages are not touched until used. Not asked for on
// 2 MB pages: the system time spent finding and clearing them (half a
// second on a whole text) outweighed the page walks they save.
class ZeroedBlock {
public:
    ZeroedBlock() = default;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;
    ~ZeroedBlock() { std::free(raw_); }
    // bytes aligned to align (a power of two up to 4096); null when there
    // is no memory. Once only.
    void* allocate(std::size_t bytes, std::size_t align) {
        raw_ = std::calloc(bytes + align, 1);
        if (!raw_) return nullptr;
        const auto at = reinterpret_cast<std::uintptr_t>(raw_);
        return reinterpret_cast<void*>((at + align - 1) & ~(align - 1));
    }

private:
    void* raw_ = nullptr;
};

// Where the pieces' breaks and keys are kept: blocks cut one after another,
// freed all at once, so that a piece's arrays lie together.
class Arena {
public:
    void set_block_size(std::size_t size) { block_size_ = size; }
    // bytes aligned to eight; null when there is no memory.
    void* take(std::size_t bytes) {
        bytes = (bytes + 7) & ~std::size_t{7};
        if (bytes > left_) {
            const std::size_t size = std::max(bytes, block_size_);
            blocks_.push_back(std::make_unique<ZeroedBlock>());
            next_ = static_cast<char*>(blocks_.back()->allocate(size, 64));
            if (!next_) {
                left_ = 0;
                return nullptr;
            }
            left_ = size;
        }
        void* p = next_;
        next_ += bytes;
        left_ -= bytes;
        return p;
    }

private:
    std::size_t block_size_ = 16384;
    std::vector<std::unique_ptr<ZeroedBlock>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// Slots of remembered answers, zeroed by the system: pages that no answer
// reaches are never touched, so a short run pays for none of them. Each
// slot starts a cache line.
template <class Slot>
class Slots {
public:
    Slots() = default;
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    // At most count slots (a power of two), fewer for a short text: its
    // searches are few, and slots spread over many pages cost memory.
    bool allocate(std::size_t count, std::int32_t text_length) {
        if (slots_) return true;
        count = std::min(
            count, std::bit_ceil(std::max<std::size_t>(static_cast<std::size_t>(text_length) / 64, 1024)));
        try {
            marks_.assign((count + 63) / 64, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        slots_ = static_cast<Slot*>(block_.allocate(count * sizeof(Slot), alignof(Slot)));
        if (!slots_) return false;
        mask_ = count - 1;
        return true;
    }
    explicit operator bool() const { return slots_ != nullptr; }
    std::size_t index(std::uint64_t hash) const { return (hash ^ hash >> 32) & mask_; }
    Slot& at(std::size_t i) { return slots_[i]; }
    // A bit per slot, set once an answer was put in it: a few kilobytes
    // that stay cached, read before a slot far away in memory.
    bool marked(std::size_t i) const { return (marks_[i / 64] >> (i % 64) & 1) != 0; }
    void mark(std::size_t i) { marks_[i / 64] |= std::uint64_t{1} << (i % 64); }

private:
    ZeroedBlock block_;
    std::vector<std::uint64_t> marks_;
    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
};

}  // namespace

struct DicTextIndex {
    const char* text = nullptr;
    MappedRange* mapped = nullptr;  // the text when it is the file's
    std::int32_t length = 0;
    int fd = -1;
    std::int32_t file_offset = 0;
    std::vector<std::uint8_t> checked;  // per chunk, 1 once the file was found to hold it
    std::vector<std::int32_t> bounds;   // start of each piece, ascending, the first 0
    // Per kBucketBytes of text, the last piece that starts at or before
    // the bucket's start: where the search for the piece of a position
    // begins.
    std::vector<std::int32_t> buckets;
    std::vector<Piece> pieces;
    Arena arrays;                            // the pieces' breaks and keys
    std::vector<std::int32_t> found_breaks;  // the breaks of the piece being indexed
    Slots<RememberedFind> remembered;        // once the first search is remembered
    ZeroedBlock front_block;
    FrontFind* front = nullptr;   // allocated with remembered
    Slots<RememberedSkip> skips;  // once the first skip is remembered
};

namespace dict_internal {

namespace {

using uchar = unsigned char;

// Whether a word holds a "*" or a line break, which the headword order says
// nothing about.
bool has_unordered_byte(const char* word, std::size_t wlen) {
    return std::memchr(word, entry_mark::kHeadEnd, wlen) || std::memchr(word, '\n', wlen);
}

// Whether the file still holds the text up to `to` (its bytes before);
// a file cut short since it was opened fails as an input error.
bool file_holds(const DicTextIndex* ix, std::int32_t to) {
    struct stat st;
    if (::fstat(ix->fd, &st) != 0) {
        set_sys_errno();
        return false;
    }
    if (st.st_size >= static_cast<std::int64_t>(ix->file_offset) + to) return true;
    sys_errno = EIO;
    return false;
}

// Asks the file for the chunks from first to last that it was not asked for.
[[gnu::noinline]] bool check_chunks(DicTextIndex* ix, std::size_t first, std::size_t last) {
    const std::int32_t to = std::min(ix->length, static_cast<std::int32_t>(last + 1) * kChunkSize);
    if (!file_holds(ix, to)) return false;
    for (std::size_t k = first; k <= last; ++k) ix->checked[k] = 1;
    return true;
}

// The end of the line that starts at pos: its line break, or the end of
// the text. -1 when a read fails.
std::int32_t line_end(DicTextIndex* ix, std::int32_t pos) {
    while (pos < ix->length) {
        const std::int32_t chunk_end = std::min(ix->length, (pos / kChunkSize + 1) * kChunkSize);
        if (!text_index_load(ix, pos, chunk_end)) return -1;
        const void* nl = std::memchr(ix->text + pos, '\n', static_cast<size_t>(chunk_end - pos));
        if (nl) return static_cast<std::int32_t>(static_cast<const char*>(nl) - ix->text);
        pos = chunk_end;
    }
    return ix->length;
}

// Headword order of two lines: byte order of what stands before the first
// "*" (or the line end), a headword before every longer one it begins.
int compare_headwords(const char* text, std::int32_t s1, std::int32_t e1, std::int32_t s2, std::int32_t e2) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    constexpr std::uint64_t stars = ones * static_cast<uchar>(entry_mark::kHeadEnd);
    for (;;) {
        // Lines of one headword follow one another often: eight bytes at a
        // time while both lines go on that far. The first byte where they
        // differ or either has its "*" decides, as byte by byte.
        if (s1 + 8 <= e1 && s2 + 8 <= e2) {
            std::uint64_t v1, v2;
            std::memcpy(&v1, text + s1, 8);
            std::memcpy(&v2, text + s2, 8);
            const std::uint64_t x1 = v1 ^ stars, x2 = v2 ^ stars, diff = v1 ^ v2;
            const std::uint64_t marks = (((x1 - ones) & ~x1) | ((x2 - ones) & ~x2)) & highs;
            const std::uint64_t event = marks | diff;
            if (event == 0) {
                s1 += 8;
                s2 += 8;
                continue;
            }
            const int k = std::countr_zero(event) / 8;
            s1 += k;
            s2 += k;
        }
        const bool end1 = s1 == e1 || text[s1] == entry_mark::kHeadEnd;
        const bool end2 = s2 == e2 || text[s2] == entry_mark::kHeadEnd;
        if (end1 || end2) return end1 == end2 ? 0 : end1 ? -1 : 1;
        const uchar a = static_cast<uchar>(text[s1]), b = static_cast<uchar>(text[s2]);
        if (a != b) return a < b ? -1 : 1;
        ++s1;
        ++s2;
    }
}

// The headword of the line [s, e) against a word: <0 before it, 0 equal,
// >0 after it. *begins tells whether the headword begins with the word.
int compare_with_word(const char* text, std::int32_t s, std::int32_t e, const char* word, std::size_t wlen,
                      bool* begins) {
    *begins = false;
    for (std::size_t i = 0; i < wlen; ++i, ++s) {
        if (s == e || text[s] == entry_mark::kHeadEnd)
            return -1;  // the headword is a proper start of the word
        const uchar a = static_cast<uchar>(text[s]), b = static_cast<uchar>(word[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    *begins = true;
    return s == e || text[s] == entry_mark::kHeadEnd ? 0 : 1;
}

// The first eight bytes of a headword (or word) of n bytes, the first
// byte highest, zeros after its end: a key below another's is a headword
// before the other, one above after it; equal keys tell nothing.
[[gnu::always_inline]] inline std::uint64_t headword_key(const char* text, std::size_t n) {
    if (n >= 8) {
        // Every line of a piece is keyed when it is indexed: the eight
        // bytes are read together, and the "*" among them is found by the
        // zero byte of their difference (no bit below the first zero byte's
        // high bit is set; a borrow may set some above it).
        static_assert(std::endian::native == std::endian::little);
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        std::uint64_t v;
        std::memcpy(&v, text, 8);
        const std::uint64_t x = v ^ (ones * static_cast<uchar>(entry_mark::kHeadEnd));
        const std::uint64_t star = (x - ones) & ~x & highs;
        const int head = star ? std::countr_zero(star) / 8 : 8;
        if (head == 0) return 0;
        const std::uint64_t key = __builtin_bswap64(v);
        return head == 8 ? key : key & ~(~std::uint64_t{0} >> (8 * head));
    }
    const std::size_t m = n;
    std::uint64_t key = 0;
    std::size_t i = 0;
    for (; i < m && text[i] != entry_mark::kHeadEnd; ++i) key = key << 8 | static_cast<uchar>(text[i]);
    if (i == 0) return 0;
    return i == 8 ? key : key << (8 * (8 - i));
}

std::int32_t piece_end(const DicTextIndex* ix, std::size_t k) {
    return k + 1 < ix->bounds.size() ? ix->bounds[k + 1] : ix->length;
}

// The piece that holds the position: the last that starts at or before it.
std::size_t piece_of(const DicTextIndex* ix, std::int32_t pos) {
    const std::vector<std::int32_t>& b = ix->bounds;
    auto k = static_cast<std::size_t>(ix->buckets[static_cast<std::size_t>(pos >> kBucketShift)]);
    while (k + 1 < b.size() && b[k + 1] <= pos) ++k;
    return k;
}

// Appends the positions of the line breaks in [from, to) of the text.
// Sixteen bytes at a time: most lines are a few dozen bytes long, and a
// call per line costs more than the looking.
void find_breaks(const char* text, std::int32_t from, std::int32_t to, std::vector<std::int32_t>& out) {
    std::int32_t pos = from;
#if defined(__SSE2__)
    const __m128i breaks = _mm_set1_epi8('\n');
    for (; pos + 16 <= to; pos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, breaks)));
        for (; m != 0; m &= m - 1) out.push_back(pos + std::countr_zero(m));
    }
#endif
    for (; pos < to; ++pos)
        if (text[pos] == '\n') out.push_back(pos);
}

bool index_piece(DicTextIndex* ix, std::size_t k) {
    Piece& c = ix->pieces[k];
    if (c.indexed) return true;
    const std::int32_t from = ix->bounds[k];
    const std::int32_t to = piece_end(ix, k);
    if (!text_index_load(ix, from, to)) return false;
    c.runs.clear();
    std::vector<std::int32_t>& found = ix->found_breaks;
    found.clear();
    find_breaks(ix->text, from, to, found);
    const auto n = static_cast<std::int32_t>(found.size());
    auto* arrays = static_cast<char*>(ix->arrays.take(found.size() * 12));
    if (!arrays && n > 0) throw std::bad_alloc();
    c.keys = reinterpret_cast<std::uint64_t*>(arrays);
    c.breaks = reinterpret_cast<std::int32_t*>(arrays + found.size() * 8);
    if (n > 0) std::memcpy(c.breaks, found.data(), found.size() * 4);
    c.count = n;
    c.last_end = n == 0 ? to : line_end(ix, c.breaks[n - 1] + 1);
    if (c.last_end < 0) return false;
    const std::int32_t* br = c.breaks;
    std::uint64_t* keys = c.keys;
    // The keys and the runs in one pass: different keys tell the order;
    // equal ones need the text, after the eight bytes they hold when both
    // go on that far.
    std::int32_t start = n > 0 ? br[0] + 1 : 0;
    for (std::int32_t j = 0; j < n; ++j) {
        const std::int32_t end = j + 1 < n ? br[j + 1] : c.last_end;
        const std::uint64_t key = headword_key(ix->text + start, static_cast<std::size_t>(end - start));
        keys[j] = key;
        if (j == 0 || key < keys[j - 1] ||
            (key == keys[j - 1] && compare_headwords(ix->text, br[j - 1] + 1 + ((key & 0xFF) != 0 ? 8 : 0),
                                                     br[j], start + ((key & 0xFF) != 0 ? 8 : 0), end) > 0))
            c.runs.push_back(j);
        start = end + 1;
    }
    c.indexed = true;
    return true;
}

// The key as the old search looked for it, a line break first, anywhere
// in [lo, hi): for words that hold a "*" or a line break, which the
// headword order says nothing about.
TextFind scan(DicTextIndex* ix, std::int32_t lo, std::int32_t hi, const char* word, std::size_t wlen,
              bool exact, std::int32_t* line) {
    if (!text_index_load(ix, lo, hi)) return TextFind::failed;
    char key[kDicKeySize + 2];
    key[0] = '\n';
    std::memcpy(key + 1, word, wlen);
    std::size_t klen = wlen + 1;
    if (exact) key[klen++] = entry_mark::kHeadEnd;
    const void* hit = memmem(ix->text + lo, static_cast<size_t>(hi - lo), key, klen);
    if (!hit) return TextFind::none;
    *line = static_cast<std::int32_t>(static_cast<const char*>(hit) - ix->text) + 1;
    return TextFind::hit;
}

// The first cell at or after i that differs from the one before it (i
// itself when it is the first), or the last few cells, which the caller
// reads one by one; count when none is left.
std::int32_t first_new_cell(const std::int32_t* cells, std::int32_t i, std::int32_t count) {
#if defined(__SSE2__)
    if (i == 0) return i;
    for (; i + 4 <= count; i += 4) {
        const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i - 1));
        const auto differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(now, before))) & 0xFFFFu;
        if (differ) return i + std::countr_zero(differ) / 4;
    }
#endif
    (void)cells;
    return std::min(i, count);
}

}  // namespace

DicTextIndex* text_index_open(char* text, std::int32_t length, int fd, std::int32_t file_offset,
                              const std::int32_t* cells, std::int32_t cell_count) {
    if (length < 0) return nullptr;
    auto* ix = new (std::nothrow) DicTextIndex;
    if (!ix) return nullptr;
    try {
        ix->checked.assign(static_cast<std::size_t>((length + kChunkSize - 1) / kChunkSize), text ? 1 : 0);
        ix->bounds.push_back(0);
        // The builder files a group's "no letter" cell after its letters'
        // cells though its lines come first: the cells are in the order of
        // the text but for those few. They are set apart, sorted and merged
        // back, which costs far less than sorting them all.
        std::vector<std::int32_t> apart;
        for (std::int32_t i = 0; i < cell_count; ++i) {
            // Most cells repeat the one before (no headword begins there):
            // passed over four at a time. A repeat adds nothing the one
            // before did not, as the pieces' starts are kept once each.
            i = first_new_cell(cells, i, cell_count);
            if (i >= cell_count) break;
            const std::int64_t at = static_cast<std::int64_t>(cells[i]) - file_offset;
            // Most cells repeat the one before (no headword begins there).
            if (at <= 0 || at >= length || at == ix->bounds.back()) continue;
            if (at < ix->bounds.back())
                apart.push_back(static_cast<std::int32_t>(at));
            else
                ix->bounds.push_back(static_cast<std::int32_t>(at));
        }
        if (!apart.empty()) {
            std::sort(apart.begin(), apart.end());
            const auto middle = static_cast<std::ptrdiff_t>(ix->bounds.size());
            ix->bounds.insert(ix->bounds.end(), apart.begin(), apart.end());
            std::inplace_merge(ix->bounds.begin(), ix->bounds.begin() + middle, ix->bounds.end());
        }
        ix->bounds.erase(std::unique(ix->bounds.begin(), ix->bounds.end()), ix->bounds.end());
        ix->pieces.resize(ix->bounds.size());
        ix->buckets.resize(static_cast<std::size_t>(length >> kBucketShift) + 1);
        std::size_t k = 0;
        for (std::size_t b = 0; b < ix->buckets.size(); ++b) {
            const auto at = static_cast<std::int64_t>(b) << kBucketShift;
            while (k + 1 < ix->bounds.size() && ix->bounds[k + 1] <= at) ++k;
            ix->buckets[b] = static_cast<std::int32_t>(k);
        }
    } catch (const std::bad_alloc&) {
        delete ix;
        return nullptr;
    }
    ix->length = length;
    // Some 12 bytes a line: blocks of about half the text, 4 MB at the most.
    ix->arrays.set_block_size(
        std::clamp<std::size_t>(static_cast<std::size_t>(length) / 2, 16384, std::size_t{4} << 20));
    ix->fd = fd;
    ix->file_offset = file_offset;
    if (text || length == 0) {
        ix->text = text ? text : "";
        return ix;
    }
    // The pages of what is never read are never touched.
    ix->mapped = map_range(fd, file_offset, static_cast<std::size_t>(length));
    if (!ix->mapped) {
        delete ix;
        return nullptr;
    }
    ix->text = mapped_bytes(ix->mapped);
    return ix;
}

void text_index_close(DicTextIndex* ix) {
    if (!ix) return;
    unmap_range(ix->mapped);
    delete ix;
}

bool text_index_failed(const DicTextIndex* ix) { return ix->mapped && mapped_failed(ix->mapped); }

bool text_index_holds(const DicTextIndex* ix, std::int32_t to) {
    return !ix->mapped || file_holds(ix, std::min(to, ix->length));
}

const char* text_index_text(const DicTextIndex* ix) { return ix->text; }

bool text_index_load(DicTextIndex* ix, std::int32_t from, std::int32_t to) {
    from = std::max(from, 0);
    to = std::min(to, ix->length);
    if (from >= to) return true;
    // Nearly every call asks for a line or two within chunks reached
    // before: the asking stays out of this path.
    const auto first = static_cast<std::size_t>(from) / kChunkSize;
    const auto last = static_cast<std::size_t>(to - 1) / kChunkSize;
    for (std::size_t k = first; k <= last; ++k)
        if (!ix->checked[k]) return check_chunks(ix, k, last);
    return true;
}

namespace {

// The search of the pieces' lines in headword order, for a word without "*"
// or line break.
TextFind bisect(DicTextIndex* ix, std::int32_t lo, std::int32_t hi, const char* word, std::size_t wlen,
                bool exact, std::int32_t* line) {
    const std::int64_t key_length = static_cast<std::int64_t>(wlen) + (exact ? 1 : 0);
    const std::uint64_t word_key = headword_key(word, wlen);
    try {
        std::size_t k = piece_of(ix, lo);
        for (; k < ix->bounds.size() && ix->bounds[k] < hi; ++k) {
            if (!index_piece(ix, k)) return TextFind::failed;
            const Piece& c = ix->pieces[k];
            const std::span<const std::int32_t> br(c.breaks, static_cast<std::size_t>(c.count));
            const auto first = static_cast<std::int32_t>(
                ix->bounds[k] >= lo ? 0 : std::lower_bound(br.begin(), br.end(), lo) - br.begin());
            const auto last = static_cast<std::int32_t>(
                piece_end(ix, k) <= hi ? br.size() : std::lower_bound(br.begin(), br.end(), hi) - br.begin());
            if (first >= last) continue;
            auto start_of = [&br](std::int32_t j) { return br[static_cast<std::size_t>(j)] + 1; };
            auto end_of = [&br, &c](std::int32_t j) {
                return static_cast<std::size_t>(j) + 1 < br.size() ? br[static_cast<std::size_t>(j) + 1]
                                                                   : c.last_end;
            };
            const std::uint64_t* keys = c.keys;
            // The first line in [a, b), a run, that begins with the word (and
            // goes on with "*" when exact): its start, -1 when none does,
            // -2 when it does not lie whole in the stretch.
            auto search_run = [&](std::int32_t a, const std::int32_t b) -> std::int32_t {
                // The first line of the run whose headword is not before the word.
                bool begins;
                std::int32_t count = b - a;
                while (count > 0) {
                    const std::int32_t half = count / 2, mid = a + half;
                    const std::uint64_t key = keys[mid];
                    // Keys alike tell nothing only for a word longer than a
                    // key: a headword with the key of a shorter word begins
                    // with it, and comes after it or is it.
                    if (key < word_key ||
                        (key == word_key && wlen > 8 &&
                         compare_with_word(ix->text, start_of(mid), end_of(mid), word, wlen, &begins) < 0)) {
                        a = mid + 1;
                        count -= half + 1;
                    } else {
                        count = half;
                    }
                }
                // Headwords that begin with the word follow one another from
                // there; an exact search wants one that a "*" ends.
                for (; a < b; ++a) {
                    const std::int32_t s = start_of(a), e = end_of(a);
                    const int cmp = compare_with_word(ix->text, s, e, word, wlen, &begins);
                    if (!begins || (exact && cmp != 0)) break;
                    if (exact && (s + static_cast<std::int64_t>(wlen) >= e ||
                                  ix->text[s + wlen] != entry_mark::kHeadEnd))
                        continue;
                    // The whole key must lie in the stretch searched; a later
                    // line lies even further on.
                    return s + key_length > hi ? -2 : s;
                }
                return -1;
            };
            // A piece in order is one run (the builder writes every piece
            // so), whose start need not be read.
            if (c.runs.size() == 1) {
                const std::int32_t s = search_run(first, last);
                if (s == -2) return TextFind::none;
                if (s >= 0) {
                    *line = s;
                    return TextFind::hit;
                }
                continue;
            }
            auto r = static_cast<std::size_t>(std::upper_bound(c.runs.begin(), c.runs.end(), first) -
                                              c.runs.begin() - 1);
            for (; r < c.runs.size() && c.runs[r] < last; ++r) {
                const std::int32_t s = search_run(
                    std::max(first, c.runs[r]), r + 1 < c.runs.size() ? std::min(last, c.runs[r + 1]) : last);
                if (s == -2) return TextFind::none;
                if (s >= 0) {
                    *line = s;
                    return TextFind::hit;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return TextFind::no_memory;
    }
    return TextFind::none;
}

// The slot of a skip.
std::size_t skip_slot(DicTextIndex* ix, const char* memo, std::size_t memo_length, std::int32_t from,
                      std::int32_t end) {
    const Chunks<kRememberedWordSize / 8> c(memo, memo_length);
    std::uint64_t h = (c.hash ^ static_cast<std::uint32_t>(from)) * 0xC4CEB9FE1A85EC53u;
    h = (h ^ static_cast<std::uint32_t>(end)) * 0xFF51AFD7ED558CCDu;
    return ix->skips.index(h);
}

}  // namespace

bool text_index_recall_skip(DicTextIndex* ix, const char* memo, std::size_t memo_length, std::int32_t from,
                            std::int32_t end, std::int32_t* to, std::int32_t* count) {
    if (memo_length == 0 || memo_length > kSkipMemoSize || !ix->skips) return false;
    const std::size_t i = skip_slot(ix, memo, memo_length, from, end);
    if (!ix->skips.marked(i)) return false;
    const RememberedSkip* r = &ix->skips.at(i);
    if (r->from != from || r->end != end || r->length != memo_length ||
        std::memcmp(r->memo, memo, memo_length) != 0)
        return false;
    *to = r->to;
    *count = r->count;
    return true;
}

void text_index_remember_skip(DicTextIndex* ix, const char* memo, std::size_t memo_length, std::int32_t from,
                              std::int32_t end, std::int32_t to, std::int32_t count) {
    if (count < kSkipWorthRemembering || memo_length == 0 || memo_length > kSkipMemoSize ||
        !ix->skips.allocate(kRememberedSkips, ix->length))
        return;
    const std::size_t i = skip_slot(ix, memo, memo_length, from, end);
    ix->skips.mark(i);
    RememberedSkip* r = &ix->skips.at(i);
    r->from = from;
    r->end = end;
    r->to = to;
    r->count = count;
    r->length = static_cast<std::uint8_t>(memo_length);
    std::memcpy(r->memo, memo, memo_length);
}

void text_index_breaks(const DicTextIndex* ix, std::int32_t pos, const std::int32_t** next,
                       const std::int32_t** end, std::int32_t* until) {
    *next = *end = nullptr;
    if (pos < 0 || pos >= ix->length) {
        *until = ix->length;
        return;
    }
    const std::size_t k = piece_of(ix, pos);
    *until = piece_end(ix, k);
    const Piece& c = ix->pieces[k];
    if (!c.indexed) return;
    const std::int32_t* first = c.breaks;
    *end = first + c.count;
    *next = std::lower_bound(first, *end, pos);
}

TextFind text_index_find(DicTextIndex* ix, std::int32_t lo, std::int32_t hi, const char* word, bool exact,
                         std::int32_t* line) {
    lo = std::max(lo, 0);
    hi = std::min(hi, ix->length);
    if (lo >= hi) return TextFind::none;
    const std::size_t wlen = std::strlen(word);
    if (has_unordered_byte(word, wlen)) return scan(ix, lo, hi, word, wlen, exact, line);
    return bisect(ix, lo, hi, word, wlen, exact, line);
}

namespace {

std::uint64_t find_hash(const Chunks<kWordChunks>& w, int mode) {
    return (w.hash ^ static_cast<std::uint32_t>(mode)) * 0xC4CEB9FE1A85EC53u;
}

// The front entry of a hash: other bits than the slot's, so that words
// that share an entry need not share a slot.
FrontFind& front_entry(DicTextIndex* ix, std::uint64_t h) { return ix->front[h >> 48 & (kFrontFinds - 1)]; }

// Whether an entry holds the word in the mode (the mode fits the entry
// when stored there).
bool front_holds(const FrontFind& f, const Chunks<kWordChunks>& w, std::size_t wlen, int mode) {
    return f.length == wlen && f.mode == mode && f.word[0] == w.v[0] && f.word[1] == w.v[1];
}

void put_front(DicTextIndex* ix, std::uint64_t h, const Chunks<kWordChunks>& w, std::size_t wlen, int mode,
               std::int32_t line, std::int32_t end) {
    if (wlen > kFrontWordSize || mode != static_cast<std::int8_t>(mode)) return;
    FrontFind& f = front_entry(ix, h);
    f.word[0] = w.v[0];
    f.word[1] = w.v[1];
    f.line = line;
    f.end = end;
    f.mode = static_cast<std::int8_t>(mode);
    f.length = static_cast<std::uint8_t>(wlen);
}

}  // namespace

bool text_index_recall_find(DicTextIndex* ix, const char* word, std::size_t wlen, int mode,
                            std::int32_t* line, std::int32_t* end) {
    if (wlen == 0 || wlen > kRememberedWordSize || !ix->front) return false;
    const Chunks<kWordChunks> w(word, wlen);
    const std::uint64_t h = find_hash(w, mode);
    const FrontFind& f = front_entry(ix, h);
    if (front_holds(f, w, wlen, mode)) {
        *line = f.line;
        *end = f.end;
        return true;
    }
    // Most searches not answered in front were never remembered: the
    // marks tell so without reading a slot.
    const std::size_t i = ix->remembered.index(h);
    if (!ix->remembered.marked(i)) return false;
    const RememberedFind* r = &ix->remembered.at(i);
    if (r->length != wlen || r->mode != mode) return false;
    for (std::size_t i = 0; i < w.count; ++i)
        if (r->word[i] != w.v[i]) return false;
    put_front(ix, h, w, wlen, mode, r->line, r->end);
    *line = r->line;
    *end = r->end;
    return true;
}

void text_index_remember_find(DicTextIndex* ix, const char* word, std::size_t wlen, int mode,
                              std::int32_t line, std::int32_t end) {
    if (wlen == 0 || wlen > kRememberedWordSize || !ix->remembered.allocate(kRememberedFinds, ix->length))
        return;
    if (!ix->front) {
        ix->front = static_cast<FrontFind*>(ix->front_block.allocate(kFrontFinds * sizeof(FrontFind), 64));
        if (!ix->front) return;
    }
    const Chunks<kWordChunks> w(word, wlen);
    const std::uint64_t h = find_hash(w, mode);
    put_front(ix, h, w, wlen, mode, line, end);
    const std::size_t i = ix->remembered.index(h);
    ix->remembered.mark(i);
    RememberedFind* r = &ix->remembered.at(i);
    r->mode = mode;
    r->line = line;
    r->end = end;
    r->length = static_cast<std::uint8_t>(wlen);
    std::memcpy(r->word, w.v, sizeof r->word);
}

}  // namespace dict_internal

}  // namespace gorvan
