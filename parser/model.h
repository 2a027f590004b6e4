// Models read once: the elements of a model with their class sets, texts
// and alternatives taken apart in advance, so that trying a rule at a start
// entry reads no model text. The built-in rule tables are read once, at
// their first use; any other model is read when it is used.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kernel/chars.h"

namespace gorvan {

struct parse_rule;
struct typed_rule;

// Up to this many alternatives of at most kMaxAltLen bytes each may follow
// the classes of a set or a gap.
inline constexpr int kMaxAlternatives = 10;
inline constexpr int kMaxAltLen = 39;

// The byte by which a word's first letter is filed for word tests, which
// ignore the case of ASCII letters.
inline unsigned char letter_key(char c) { return static_cast<unsigned char>(ascii_tolower(c)); }

// The byte by which a text is filed for word tests, which compare whole
// texts: a hash of its first eight bytes (as many as it has), ASCII
// letters lowered when `lowered`. Eight bytes tell apart the short words
// that most word tests name, which often begin alike ("das", "dass",
// "dann"); an empty text files under 0.
inline unsigned char text_key_of(std::uint64_t first_bytes) {
    if (first_bytes == 0) return 0;
    return static_cast<unsigned char>((first_bytes * 0x9E3779B97F4A7C15u) >> 56);
}
inline std::uint64_t text_key_bytes(const char* t, bool lowered) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8 && t[i]; ++i)
        v |= std::uint64_t{static_cast<unsigned char>(lowered ? ascii_tolower(t[i]) : t[i])} << (8 * i);
    return v;
}
inline unsigned char text_key(const char* t, bool lowered) { return text_key_of(text_key_bytes(t, lowered)); }

// A set of class bytes.
class ClassSet {
public:
    void add(unsigned char c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
    void remove(unsigned char c) { bits_[c >> 6] &= ~(std::uint64_t{1} << (c & 63)); }
    bool has(unsigned char c) const { return ((bits_[c >> 6] >> (c & 63)) & 1u) != 0; }
    void fill() {
        for (auto& b : bits_) b = ~std::uint64_t{0};
    }
    void invert() {
        for (auto& b : bits_) b = ~b;
    }
    // Calls f with every byte of the set that is also in o.
    template <typename F>
    void each_common(const ClassSet& o, F f) const {
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t b = bits_[w] & o.bits_[w]; b; b &= b - 1)
                f(static_cast<unsigned char>(w * 64 + __builtin_ctzll(b)));
    }
    int count() const {
        return __builtin_popcountll(bits_[0]) + __builtin_popcountll(bits_[1]) +
               __builtin_popcountll(bits_[2]) + __builtin_popcountll(bits_[3]);
    }
    bool full() const { return (bits_[0] & bits_[1] & bits_[2] & bits_[3]) == ~std::uint64_t{0}; }
    bool intersects(const ClassSet& o) const {
        return ((bits_[0] & o.bits_[0]) | (bits_[1] & o.bits_[1]) | (bits_[2] & o.bits_[2]) |
                (bits_[3] & o.bits_[3])) != 0;
    }
    auto operator<=>(const ClassSet&) const = default;
    ClassSet operator&(const ClassSet& o) const {
        ClassSet r;
        for (int w = 0; w < 4; ++w) r.bits_[w] = bits_[w] & o.bits_[w];
        return r;
    }
    std::uint64_t hash() const {
        std::uint64_t h = 0;
        for (const std::uint64_t b : bits_) h = (h ^ b) * 0x9E3779B97F4A7C15u;
        return h ^ (h >> 32);
    }

private:
    std::uint64_t bits_[4] = {};
};

// One element of a model. A "~" in front is folded into `neg`; a "~" at the
// end of a model, which only asks for one more entry, is a `check`.
struct ModelElement {
    enum class Kind : std::uint8_t { cls, set, word, label, noun, gap, check };
    enum class Anchor : std::uint8_t { set, word, label, run };

    Kind kind = Kind::cls;
    bool neg = false;
    unsigned char cls = 0;     // cls: the class letter
    unsigned char letter = 0;  // word: the first byte of its text
    bool any = false;          // set: "[$]", every entry
    bool free = false;         // gap: its classes begin with "$", nothing is tested
    bool tested = false;       // gap: classes are given
    Anchor anchor = Anchor::run;
    std::uint8_t nalts = 0;  // set, gap: number of alternatives
    std::uint32_t alt = 0;   // set, gap: index of the first alternative
    // word, label: the text (a label with ")"); gap: anchor text or run,
    // or the index of a set anchor's classes
    std::uint32_t text = 0;
    std::uint32_t text_len = 0;
    ClassSet classes;  // cls: the class letter; set, gap: the classes, "_N" expanded
};

struct CompiledModel {
    std::vector<ModelElement> elements;
    std::string texts;       // NUL-terminated texts that elements point into
    std::vector<char> alts;  // alternatives, kMaxAltLen + 1 bytes each
    // The classes of set anchors as written, apart: few gaps have one, and
    // every element would carry the room.
    std::vector<ClassSet> anchor_sets;
    // A malformed model matches nowhere; its gaps up to the fault still
    // serve a replacement.
    bool never = false;
    // The class bytes at the start entry with which a match is possible.
    ClassSet first;

    const char* text_of(const ModelElement& e) const { return texts.data() + e.text; }
    const ClassSet& anchor_set_of(const ModelElement& e) const { return anchor_sets[e.text]; }
    const char (*alts_of(const ModelElement& e) const)[kMaxAltLen + 1] {
        return reinterpret_cast<const char(*)[kMaxAltLen + 1]>(alts.data() + e.alt * (kMaxAltLen + 1));
    }
};

// Reads a model into `out` (its storage reused). A null model matches nowhere.
void compile_model(const char* model, CompiledModel& out);

// What a start entry and the entries after it must be for a model to
// match there, as far as the entries' keys (class, the key of the word's
// text, that of its headword) tell: the model's first elements up to
// its first gap, kLeadElements of them at most, each on its own entry. Kept
// together for a whole table, as the rule loop reads them for every rule
// it may try.
inline constexpr std::size_t kLeadElements = 3;
struct LeadElement {
    enum class Kind : std::uint8_t {
        any_entry,  // every entry (label and noun tests, "[$]", ...)
        nothing,    // no entry ("~[$]")
        cls,        // an entry of the class `byte` (of any other with `neg`)
        set,        // an entry of a class in lead_sets[set] (of none with `neg`)
        word        // a word whose text files under `byte`, or whose headword files under `head`
    };
    Kind kind = Kind::any_entry;
    bool neg = false;
    unsigned char byte = 0;
    unsigned char head = 0;
    std::uint32_t set = 0;
};

// A lead element's test as the start index reads it, without asking the
// kind: the entries of the class `cls_col`, of the text key `letter_col`
// and of the headword key `head_col` (kNoColumn: none), and of a class of
// lead_sets[set] when `has_set`, or the entries without them when `negate`.
struct LeadTest {
    static constexpr std::uint16_t kNoColumn = 256;
    std::uint16_t cls_col = kNoColumn, letter_col = kNoColumn, head_col = kNoColumn;
    std::uint16_t set = 0;
    bool has_set = false;
    bool negate = false;

    // The test of an element whose sets are numbered as in the table; a
    // set numbered past what `set` holds is tested as any entry, which
    // only lets more starts be tried.
    static LeadTest of(const LeadElement& e);
};

// The fields of a lead (and of LeadTests) leave no room between them, so
// that a table's image holds their bytes as they are.
struct Lead {
    LeadElement elements[kLeadElements];
    // The anchor of the model's first gap, when it asks for an entry: a
    // class (the first of a class run), a set of classes or a word (any
    // entry: no need). It must hold on an entry `anchor_at` or more entries
    // after the start, as every element before the gap takes one entry.
    LeadElement anchor;
    // A gap before that anchor whose classes are tested: every entry from
    // the gap's place up to the anchor's first place after it holds `gap`
    // (an entry of its classes, or with "~" of none of them).
    LeadElement gap;
    // No element: the model matches nowhere.
    std::uint8_t count = 0;
    std::uint8_t anchor_at = 0;
    // An anchor that is a run of classes: its classes after the first, as
    // many as kRunClasses - 1 (the anchor can hold only where they follow).
    static constexpr int kRunClasses = 4;
    std::uint8_t run_len = 0;
    unsigned char run[kRunClasses] = {};
    bool gap_tested = false;
    // The first elements whose whole test the keys make (a class, or a set
    // without alternatives): at a start where the lead holds, the matcher
    // need not test them again.
    std::uint8_t settled = 0;
    std::uint8_t unused[3] = {};
};
static_assert(std::has_unique_object_representations_v<Lead>);

// What the start index reads of a lead, in the order it reads it, one
// cache line a rule: the loop tries rules one after another, and a lead's
// fields spread over two lines cost a second miss for most of them.
struct alignas(64) LeadTests {
    std::uint8_t count = 0;
    std::uint8_t settled = 0;
    std::uint8_t anchor_at = 0;
    std::uint8_t run_len = 0;
    // Whether the anchor cuts the starts after its last place: never (it
    // holds on any entry), always (a word), or when every place up to
    // the count holds an entry (a class or a set, sought in the picture).
    enum class Cut : std::uint8_t { never, always, when_dense };
    Cut cut = Cut::never;
    bool gap_tested = false;
    unsigned char run[4] = {};
    LeadTest elements[kLeadElements];
    LeadTest anchor;
    LeadTest gap;
    std::uint8_t unused[4] = {};

    LeadTests() = default;
    explicit LeadTests(const Lead& lead);
};
static_assert(sizeof(LeadTests) == 64 && std::has_unique_object_representations_v<LeadTests>);

// An array of a rule table as the run reads it: the table's own vector
// when the table was worked out, else the bytes of its image where they
// lie, when they lie aligned (a copy otherwise), so that a run reads only
// the pages of the image that it needs.
template <typename T>
class TableArray {
public:
    void point(const T* data, std::size_t size) {
        data_ = data;
        size_ = size;
    }
    void point(const std::vector<T>& v) { point(v.data(), v.size()); }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }

private:
    const T* data_ = nullptr;
    std::size_t size_ = 0;
};

// The models of a rule table, and which rules can match at all in a
// sentence. Each rule is filed by one need of its lead: a word with its
// text (ASCII letters in either case) or a headword of it, by their keys;
// else two neighbours of two classes for its first two elements; else an
// entry of a class (one of a set); else any entry.
class CompiledTable {
public:
    // The models of the rules, and what is read from them: taken from
    // `image` (what write_image wrote of the same rules) when it holds
    // together, else worked out.
    template <typename Rule>
    explicit CompiledTable(const Rule* rules, std::string_view image = {}) {
        std::size_t n = 0;
        while (rules[n].model) ++n;
        sources_.reserve(n);
        for (const Rule* r = rules; r->model; ++r) sources_.push_back(r->model);
        models_.resize(n);
        compiled_.assign(n, 0);
        if (read_image(image)) return;
        read_leads();
        index_rules();
        pack_rows();
        publish();
    }
    // The arrays point into the table's own vectors or its image.
    CompiledTable(const CompiledTable&) = delete;
    CompiledTable& operator=(const CompiledTable&) = delete;
    CompiledTable(CompiledTable&&) = default;
    CompiledTable& operator=(CompiledTable&&) = default;

    // What the table reads from its models (the leads, the rows of
    // candidates, the needs), as bytes that read_image takes back.
    std::string write_image() const;

    // The model of rule i, read the first time it is asked for: a short
    // run tries few of a table's rules, and reading them all cost more
    // than the run's matching.
    const CompiledModel& model(std::size_t i) const {
        if (!compiled_[i]) compile(i);
        return models_[i];
    }
    std::size_t rule_count() const { return models_.size(); }
    // The tests of the lead of each model, and the class sets that they
    // name (each set once, however many leads name it).
    const LeadTests& lead_test(std::size_t rule) const { return lead_tests_[rule]; }
    const ClassSet* sets() const { return lead_sets_.data(); }
    // 64-bit words of a mask of rules.
    int words() const { return words_; }
    // Adds to `mask` the rules of a row; no row adds nothing.
    enum class Row : std::uint8_t { cls, letter, headword };
    void add_rules(Row row, unsigned char b, std::uint64_t* mask) const {
        add_row(row_of_[static_cast<int>(row)][b], mask);
    }
    // The bytes that have a row of a kind.
    const ClassSet& row_bytes(Row row) const { return row_bytes_[static_cast<int>(row)]; }
    // The rules whose first two elements can hold on an entry of class a
    // followed by one of class b.
    void add_rules_of_pair(unsigned char a, unsigned char b, std::uint64_t* mask) const {
        const std::uint16_t ia = pair_class_[a], ib = pair_class_[b];
        if (ia != kNoPairClass && ib != kNoPairClass)
            add_row(pair_rows_[ia * static_cast<std::size_t>(pair_classes_) + ib], mask);
    }
    void add_rules_of_any_entry(std::uint64_t* mask) const { add_row(any_row_, mask); }
    // Whether a rule's starts read the words' keys: a word test among the
    // first elements, or a word as the anchor of the first gap.
    bool reads_words(std::size_t rule) const { return (word_rule_bits_[rule / 64] >> (rule % 64)) & 1u; }
    // The rules filed by a word test: whether they are candidates at all
    // follows the words' keys. Any other rule is a candidate by the
    // classes alone.
    const std::uint64_t* word_filed_rules() const { return word_filed_bits_.data(); }
    // The rules that can hold with the classes present in a sentence: each
    // class, or class of a set, that the lead asks for besides the one it
    // is filed by, and the class of the first gap's anchor when `dense`
    // (an entry in every place up to the count), stands on some entry.
    void allowed(const ClassSet& present, bool dense, std::uint64_t* mask) const;

private:
    // Takes the leads, the rows and the needs from an image; false, with
    // nothing taken, when it is empty or does not fit the models.
    bool read_image(std::string_view image);
    // Whether what was read holds together for a table of `rules` rules:
    // every row, set and word it names is there.
    bool fits(std::size_t rules) const;
    CompiledTable() = default;
    // The leads, their sets and tests as worked out (empty when the table
    // was read from an image: the run reads them through the arrays below).
    std::vector<Lead> leads;
    std::vector<ClassSet> lead_sets;
    std::vector<LeadTests> lead_tests;
    void compile(std::size_t i) const;
    std::vector<const char*> sources_;  // the rules' models as written
    mutable std::vector<CompiledModel> models_;
    mutable std::vector<std::uint8_t> compiled_;  // 1 once models_[i] is read
    template <typename Io>
    void image_fields(Io& io);
    void index_rules();
    // filed_by: the lead element each rule is filed by (-1: none).
    void index_needs(const std::vector<int>& filed_by);
    void read_leads();
    void merge_sets();
    void anchor_of(const CompiledModel& m, Lead& lead);
    int new_row();
    void set_rule(int row, std::size_t rule) {
        rows_[row * words_ + rule / 64] |= std::uint64_t{1} << (rule % 64);
    }
    // Keeps of each row also only its words that hold a rule: most rows of
    // candidates name a few rules, and a mask is read from many rows.
    void pack_rows();
    void add_row(int row, std::uint64_t* mask) const {
        if (row < 0) return;
        const RowWord* p = packed_.data() + packed_start_[static_cast<std::size_t>(row)];
        const RowWord* end = packed_.data() + packed_start_[static_cast<std::size_t>(row) + 1];
        for (; p < end; ++p) mask[p->word] |= p->bits;
    }
    // The same from the whole row, for rows that name rules in most words.
    void add_dense_row(int row, std::uint64_t* mask) const {
        if (row < 0) return;
        const std::uint64_t* r = dense_rows_.data() + row * words_;
        // Four words at a time, which the compiler joins into vector ORs.
        int w = 0;
        for (; w + 4 <= words_; w += 4) {
            mask[w] |= r[w];
            mask[w + 1] |= r[w + 1];
            mask[w + 2] |= r[w + 2];
            mask[w + 3] |= r[w + 3];
        }
        for (; w < words_; ++w) mask[w] |= r[w];
    }

    int words_ = 0;
    std::vector<std::uint64_t> rows_;  // words_ words a row
    struct RowWord {
        std::uint64_t bits;
        std::uint32_t word;
        std::uint32_t unused = 0;  // no room left unwritten, for the image
    };
    std::vector<RowWord> row_words_;
    std::vector<std::uint32_t> row_start_;  // row r: row_words_[row_start_[r], row_start_[r + 1])
    std::int32_t row_of_[3][256];
    ClassSet row_bytes_[3];
    // The classes that pairs file by, numbered from 0; the rows of the
    // pairs by their numbers, pair_classes_ * a + b.
    static constexpr std::uint16_t kNoPairClass = 0xFFFF;
    std::uint16_t pair_class_[256];
    int pair_classes_ = 0;
    std::vector<std::int32_t> pair_row_;
    int any_row_ = -1;
    std::vector<std::uint64_t> word_rules_;
    std::vector<std::uint64_t> word_filed_;
    // The needs of the presence test: the anchor's class (0) and two more
    // classes of the lead (1, 2). The rules without a need, and for each
    // class the rules whose need it meets (row numbers, -1: none).
    static constexpr int kNeeds = 3;
    std::vector<std::uint64_t> need_free_[kNeeds];
    std::int32_t need_row_of_[kNeeds][256];
    ClassSet need_classes_[kNeeds];  // the classes with a row
    ClassSet need_union_;            // the classes of any need
    // What the run reads of the vectors above (see TableArray).
    TableArray<Lead> leads_;
    TableArray<ClassSet> lead_sets_;
    TableArray<LeadTests> lead_tests_;
    TableArray<std::uint64_t> dense_rows_;
    TableArray<RowWord> packed_;
    TableArray<std::uint32_t> packed_start_;
    TableArray<std::int32_t> pair_rows_;
    TableArray<std::uint64_t> word_rule_bits_;
    TableArray<std::uint64_t> word_filed_bits_;
    TableArray<std::uint64_t> need_free_bits_[kNeeds];
    void publish();
    // The masks allowed() made last, by the classes of the needs present
    // and the density: sentences of the same classes come again and again,
    // and a mask costs a row of every class present for every need.
    static constexpr std::size_t kAllowedMemos = 256;  // a power of two
    struct AllowedMemo {
        ClassSet classes;
        bool dense = false;
        bool used = false;
    };
    mutable std::vector<AllowedMemo> allowed_memos_;
    mutable std::vector<std::uint64_t> allowed_masks_;  // words_ words a memo
    void make_allowed(const ClassSet& present, bool dense, std::uint64_t* mask) const;
};

// The built-in rule tables, read at their first use; null for any other
// table.
const CompiledTable* compiled_table(const parse_rule* table);
const CompiledTable* compiled_table(const typed_rule* table);

// The built-in tables by number (the parse tables, then the typed ones):
// how many there are, and the image of one worked out from its rules. The
// build writes these images into the program (parser/table_image.cpp), so
// that a run reads its tables instead of working them out; stored_table_image
// gives them back (empty where a program holds none).
std::size_t built_in_table_count();
std::string built_in_table_image(std::size_t i);
std::string_view stored_table_image(std::size_t i);

}  // namespace gorvan
