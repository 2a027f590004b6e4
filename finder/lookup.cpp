// The finder's first pass and the look-up of one word: exact entries with
// their redirects and accent variants, combinations, stems, prefixes,
// hyphen and slash splits, unknown words.
//
// A line returned by a dictionary search lives in a read buffer that every
// dictionary of the system shares; it is invalid after the next search
// anywhere. Everything kept across a search is copied first: entry lines
// into the finder's entry blocks, keys and headwords into local buffers.
#include <bit>
#include <cstdint>
#include <new>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/edit.h"
#include "kernel/entry.h"
#include "kernel/entry_line.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "kernel/wordlist.h"
#include "kernel/util.h"

namespace gorvan {
namespace {

DicHandler* next_dic(DicHandler* d) { return d ? reinterpret_cast<DicHandler*>(d->q.next) : nullptr; }

// No combination can follow a word that ends the sentence.
bool ends_sentence(const in_word* next) {
    return !next || (next->kind == word_kind::kDelimiter && next->cls == wc::kFrame);
}

// Whether an entry of this class may hold an inflected form: adverbs,
// prepositions and the joining words never do.
bool inflects(std::uint8_t cls) {
    return cls != wc::kAdverb && cls != wc::kPreposition && cls != wc::kCoordinator &&
           cls != wc::kClauseOpener && cls != wc::kManner && cls != wc::kNegation;
}

// Links rec after pred in the queue, keeping the queue's last right.
void link_after(QUE_PAIR* q, in_word* pred, in_word* rec) {
    rec->q.next = pred->q.next;
    pred->q.next = &rec->q;
    if (q && q->last == &pred->q) q->last = &rec->q;
}

std::int16_t upper_count(const char* text) {
    std::int16_t n = 0;
    for (; *text; ++text)
        if (isoemcapital(*text)) ++n;
    return n;
}

void set_headword(in_word* w, const char* text) {
    std::free(w->headword);
    w->headword = text ? strdup(text) : nullptr;
}

// The lines a stem visit passes over unread: those that begin with the
// stem and that no step of the visit would take. A line without "*" is
// taken by none; nor is one whose first word leaves a rest after the stem
// of a length the ending cannot complete. Once a line was chosen, every
// later line tries the chosen headword's combinations again, which finds
// nothing once they were tried (settled); until then nothing is passed.
struct VisitSkip {
    const char* stem;
    std::size_t stem_len;
    const char* language;
    std::uint64_t rest_lengths;  // CFinder::RestLengths
    bool unsettled = false;
    const char* keys = stroemancmp_keys(language);  // how stroemancmp sees a byte
    // A stem without a blank or "*": a line that begins with its very bytes
    // passes the first test at once.
    bool plain = !std::memchr(stem, ' ', stem_len) && !std::memchr(stem, entry_mark::kHeadEnd, stem_len);
    // The stem's first eight bytes (fewer when it is shorter) and which
    // bytes of eight they fill: a line of eight bytes or more is compared
    // with them at once.
    std::uint64_t head_mask = stem_len >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * stem_len)) - 1;
    std::uint64_t head = first_bytes(stem, std::min<std::size_t>(stem_len, 8));

    // What the answers depend on, for the dictionary to remember them by:
    // the stem, the rest lengths and the language. 0 when it does not fit.
    std::size_t Memo(char* out, std::size_t size) const {
        const std::size_t language_len = std::strlen(language);
        const std::size_t n = stem_len + 1 + sizeof rest_lengths + language_len;
        if (n > size) return 0;
        std::memcpy(out, stem, stem_len);
        out[stem_len] = '\0';
        std::memcpy(out + stem_len + 1, &rest_lengths, sizeof rest_lengths);
        std::memcpy(out + stem_len + 1 + sizeof rest_lengths, language, language_len);
        return n;
    }

    static bool ends_word(char c) { return c == ' ' || c == entry_mark::kHeadEnd || c == '\0'; }
    static std::uint64_t first_bytes(const char* p, std::size_t n) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        return v;
    }
    // Whether the line (of length bytes, at least the stem's) begins with
    // the stem's bytes: eight at a time, as a call costs more than the
    // comparing for a stem of a few letters.
    bool begins_with_stem(const char* line, std::size_t length) const {
        if (length < 8) return std::memcmp(line, stem, stem_len) == 0;
        if (((first_bytes(line, 8) ^ head) & head_mask) != 0) return false;
        return stem_len <= 8 || same_bytes(line + 8, stem + 8, stem_len - 8);
    }
    static bool same_bytes(const char* a, const char* b, std::size_t n) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        for (; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Where the word of line that goes on at i ends (ends_word), length
    // when it runs to the end: eight bytes at a time, as most of the lines
    // passed over go on for a good many letters after the stem.
    static std::size_t word_end(const char* line, std::size_t i, std::size_t length) {
        static_assert(std::endian::native == std::endian::little);
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        constexpr std::uint64_t blanks = ones * ' ',
                                stars = ones * static_cast<unsigned char>(entry_mark::kHeadEnd);
        for (; i + 8 <= length; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, line + i, 8);
            const std::uint64_t b = v ^ blanks, s = v ^ stars;
            // The lowest byte that is zero in v, b or s is the first that
            // ends the word (a borrow marks bytes only above that one).
            const std::uint64_t z = (((v - ones) & ~v) | ((b - ones) & ~b) | ((s - ones) & ~s)) & highs;
            if (z) return i + static_cast<std::size_t>(std::countr_zero(z)) / 8;
        }
        while (i < length && !ends_word(line[i])) ++i;
        return i;
    }
    bool Passes(const char* line, std::size_t length) const {
        if (unsettled || length < stem_len) return false;
        // The line begins with the stem as stroemancmp compares, and its
        // first word does not end within it.
        if (!plain || !begins_with_stem(line, length)) {
            for (std::size_t k = 0; k < stem_len; ++k) {
                const char c = line[k];
                if (ends_word(c) ||
                    keys[static_cast<unsigned char>(c)] != keys[static_cast<unsigned char>(stem[k])])
                    return false;
            }
        }
        const std::size_t i = word_end(line, stem_len, length);
        if (i == length) return true;  // no "*": a headword without data
        if (line[i] == '\0') return false;
        const std::size_t rest = std::min<std::size_t>(i - stem_len, 63);
        return (rest_lengths >> rest & 1) == 0;
    }
    static bool Test(const char* line, std::size_t length, void* self) {
        return static_cast<const VisitSkip*>(self)->Passes(line, length);
    }
};

// A set of keys: most words try a few short combination keys, held in the
// object without an allocation; the others go to the heap.
class TriedKeys {
public:
    void Clear() {
        used_ = 0;
        more_.clear();
    }
    // True when key is in the set; else it is added.
    bool Seen(std::string_view key) {
        for (std::size_t at = 0; at < used_;) {
            std::uint16_t n;
            std::memcpy(&n, held_ + at, sizeof n);
            if (n == key.size() && std::memcmp(held_ + at + sizeof n, key.data(), n) == 0) return true;
            at += sizeof n + n;
        }
        for (const std::string& k : more_)
            if (k == key) return true;
        if (used_ + sizeof(std::uint16_t) + key.size() <= sizeof held_) {
            const auto n = static_cast<std::uint16_t>(key.size());
            std::memcpy(held_ + used_, &n, sizeof n);
            std::memcpy(held_ + used_ + sizeof n, key.data(), n);
            used_ += sizeof n + n;
        } else {
            more_.emplace_back(key);
        }
        return false;
    }

private:
    char held_[1024];  // each key: its length (two bytes) and its bytes
    std::size_t used_ = 0;
    std::vector<std::string> more_;
};

// The look-up of one word (FindWord), one object per call.
class WordLookup {
public:
    WordLookup(CFinder& f, short mode, in_word* word, in_word** last)
        : f_(f), mode_(mode), w_(word), last_(last) {}

    in_word* Run();

private:
    enum class Step : std::uint8_t { done, not_found, again, unknown };

    void Prepare();
    Step ExactEntry(in_word** result);
    Step Morphology(in_word** result);
    Step Visit(DicHandler* d, const char* stem, int search_mode, unsigned char morph_cls, in_word** result);
    Step Chosen(DicHandler* d, int kind, unsigned char morph_cls, in_word** result);
    in_word* SetHeadword(const char* entry_head, const char* source, bool data_empty);
    in_word* Combinations(const char* text, DicHandler* answering, const char* first_line,
                          bool following_lines, short flag, bool* searched);
    char* Reposition(DicHandler* d, const char* stem, int search_mode, int* visited, const char* key);
    bool Redirect(const char* target);
    bool Split();
    in_word* ShortWord();
    in_word* Unknown();
    void SaveUnknown();
    char* TakeData(const EntryLine& e, bool mark);

    DicCursor* Cursor() { return f_.dics_ && f_.dic_que_ ? dic_cursor(f_.dics_, f_.dic_que_) : nullptr; }
    void ClearCursor() {
        if (DicCursor* c = Cursor()) c->current = c->next = nullptr;
    }
    // Puts the cursor on d, so that going on continues after it.
    void SetCursor(DicHandler* d) {
        if (DicCursor* c = Cursor()) {
            c->current = d;
            c->next = next_dic(d);
        }
    }
    // The word stands right before a hyphen ("Zeichenbelegungs- und
    // Eingabe-Dateien"): a compound's first part, whose end ("-s") is no
    // case ending of a last part.
    bool before_hyphen() const {
        const in_word* next = next_word(w_);
        return next && next->kind == word_kind::kDelimiter && next->src[0] == '-' &&
               next->column == w_->column + w_->src_len;
    }
    bool OneDictionary() const { return f_.dic_que_ && f_.dic_que_->first && !f_.dic_que_->first->next; }
    bool Searchable() const { return f_.dics_ && f_.dic_que_; }
    in_word* Found() {
        if (last_) *last_ = w_;
        return next_word(w_);
    }

    CFinder& f_;
    short mode_;
    in_word* w_;
    in_word** last_;
    bool from_split_ = false;
    int redirects_ = 0;
    // Both are written before any step reads them.
    char typed_[sizeof(in_word::src)];
    std::int16_t typed_len_ = 0;
    char full_key_[kFinderKeySize];
    // The typed word has letters the key holds in their base form ("\x84"
    // as "a"). A "\xE1" stays in the key: "mu\xE1te" and "m\x81\xE1te"
    // share their key, and only the umlaut tells which data is theirs.
    bool base_letters_ = false;
    // Combination keys already tried for this word: a second try finds the
    // same lines and would keep the same candidates twice.
    TriedKeys tried_;
};

in_word* WordLookup::Run() {
    if (last_) *last_ = w_;
    f_.find_mode_ = mode_;
    if (w_ == f_.split_part_) {
        from_split_ = true;
        f_.split_part_ = nullptr;
    }
    copy_text(typed_, sizeof typed_, w_->src);
    typed_len_ = w_->src_len;

    bool contr_done = false;
    bool new_round = true;
    for (;;) {
        if (new_round) {
            Prepare();
            new_round = false;
        }
        in_word* result = nullptr;
        Step s = ExactEntry(&result);
        if (s == Step::done) return result;
        if (s == Step::unknown) return Unknown();

        if (!ends_sentence(next_word(w_)))
            if ((result = Combinations(f_.key_, nullptr, nullptr, false, 0, nullptr))) return result;

        if (!contr_done) {
            contr_done = true;
            if (char* replacement = f_.ContrAnalys(f_.key_, static_cast<short>(std::strlen(f_.key_)), w_)) {
                copy_text(f_.key_, kFinderKeySize, replacement);
                copy_text(full_key_, sizeof full_key_, f_.key_);
                continue;
            }
        }

        const std::size_t klen = std::strlen(f_.key_);
        if ((klen < 3 && !std::strpbrk(f_.key_, "-/")) || std::strchr(f_.key_, '.')) return ShortWord();

        if (klen >= 3 && f_.key_[0] != f_.key_[1]) {
            s = Morphology(&result);
            if (s == Step::done) return result;
            if (s == Step::again) continue;
            if (s == Step::unknown) return Unknown();
            // The stem search cut the key; the steps below need it whole.
            copy_text(f_.key_, kFinderKeySize, full_key_);
        }

        if (!std::strchr(f_.key_, '/')) {
            const std::uint8_t state = w_->state;
            if (f_.PrefAnalys(f_.key_, w_)) {
                w_->found_by |= found_by::kPrefix;
                new_round = true;
                continue;
            }
            // The whole word is a known prefix: it has its translation.
            if (w_->state == word_state::kWholePrefix && state != word_state::kWholePrefix) {
                f_.dic_handler_ = nullptr;
                return Found();
            }
        }
        if (Split()) {
            new_round = true;
            continue;
        }
        if (!before_hyphen() && f_.CompoundAnalys(w_, typed_)) return Found();
        return Unknown();
    }
}

void WordLookup::Prepare() {
    f_.SetDicQue();
    f_.wc_key_[0] = '\0';
    tried_.Clear();
    ClearCursor();
    char text[sizeof(in_word::src)];
    copy_text(text, sizeof text, w_->src);
    f_.StrLwr(text);
    set_headword(w_, text);
    f_.SetAccent(f_.ConvertAccent(text, f_.key_));
    base_letters_ = std::strcmp(text, f_.key_) != 0;
    if (w_->src_len >= 0 && static_cast<std::size_t>(w_->src_len) < std::strlen(f_.key_))
        f_.key_[w_->src_len] = '\0';
    copy_text(full_key_, sizeof full_key_, f_.key_);
}

// The data of a line in an entry block that the word takes: the data after
// "|^" for a word typed with letters its key holds in their base form when
// the line has such data, else the plain data (and with mark, such a word
// is marked "^"). The data is ended in the block, so that its parts read as
// C strings.
char* WordLookup::TakeData(const EntryLine& e, bool mark) {
    std::string_view side = e.plain;
    if (base_letters_) {
        if (e.has_accented) side = e.accented;
        // A line with data after "|^" only is the same word as one without
        // "|^", and marks it so.
        if ((!e.has_accented || e.plain.empty()) && mark) w_->mark = mark_letter::kNoAccentData;
    }
    // The line was read from the block, which the finder owns.
    char* data = const_cast<char*>(side.data());
    data[side.size()] = '\0';
    return data;
}

bool WordLookup::Redirect(const char* target) {
    if (++redirects_ > kFinderMaxRedirects || !target || !*target) {
        // A cycle or an empty target: the word stays as typed, unknown.
        copy_text(w_->src, sizeof w_->src, typed_);
        w_->src_len = typed_len_;
        copy_text(f_.key_, kFinderKeySize, full_key_);
        return false;
    }
    char text[sizeof(in_word::src)];
    copy_text(text, sizeof text, target);
    copy_text(w_->src, sizeof w_->src, text);
    w_->src_len = static_cast<std::int16_t>(std::strlen(w_->src));
    f_.StrLwr(text);
    f_.ConvertAccent(text, f_.key_);
    copy_text(full_key_, sizeof full_key_, f_.key_);
    return true;
}

WordLookup::Step WordLookup::ExactEntry(in_word** result) {
    if (!Searchable()) return Step::not_found;
    const std::uint8_t cls = w_->cls, tran_cls = w_->tran_cls, gcls_a = w_->gcls_a;
    for (;;) {
        ClearCursor();
        char* line = dic_find(f_.dics_, f_.dic_que_, f_.key_, 0);
        bool combinations_tried = false;
        bool combination_only = false;
        bool redirected = false;
        while (line) {
            DicHandler* answering = Cursor()->current;
            char* entry = f_.entry_[1];
            copy_text(entry, kFinderEntrySize, line);
            const EntryLine e = read_entry_line(entry);
            if (e.kind == EntryKind::none) break;
            if (e.kind == EntryKind::redirect) {
                if (!Redirect(e.redirect.data())) return Step::unknown;
                redirected = true;
                break;
            }
            char* data = TakeData(e, true);
            const EntryData d = read_entry_data(data);
            w_->cls = w_->tran_cls = w_->gcls_a = d.cls;
            // A letter followed by ":" (or ":" alone) only begins combinations;
            // so does a line without a class letter. A name is the reading of
            // a capitalised word only: typed in lower case ("albert", "heller")
            // the word is looked up as any other.
            combination_only = d.combination_only || (d.cls == wc::kName && isoemlower(w_->src[0]));
            char* source = nullptr;
            bool data_empty = false;
            if (!combination_only) {
                char* rest = data + 1;
                char* cursor = rest;
                source = f_.GetSource(rest, &cursor, 0);
                data_empty = d.body.empty();
                f_.GetGram(rest, w_, w_->tran_cls, 0);
            }
            if ((!combination_only || !combinations_tried) && !ends_sentence(next_word(w_))) {
                if (in_word* r = Combinations(f_.key_, answering, nullptr, OneDictionary(), 0, nullptr)) {
                    *result = r;
                    return Step::done;
                }
                SetCursor(answering);
            }
            if (!combination_only) {
                f_.dic_handler_ = answering;
                char head[kFinderKeySize];
                copy_text(head, sizeof head, e.headword.data(), e.headword.size());
                if (in_word* r = SetHeadword(head, source, data_empty)) {
                    *result = r;
                    return Step::done;
                }
                f_.MorphCorr1(w_->cls, f_.GetAccent(), w_);
                *result = Found();
                return Step::done;
            }
            combinations_tried = true;
            SetCursor(answering);
            if (!dic_get_next(f_.dics_, f_.dic_que_)) break;
            line = dic_find_rest(f_.dics_, f_.dic_que_, f_.key_, 0);
        }
        if (redirected) continue;
        if (combination_only) {
            // Entries that only begin combinations give the word nothing.
            w_->cls = cls;
            w_->tran_cls = tran_cls;
            w_->gcls_a = gcls_a;
        }
        return Step::not_found;
    }
}

in_word* WordLookup::SetHeadword(const char* entry_head, const char* source, bool data_empty) {
    if (!source || !*source) {
        set_headword(w_, entry_head);
        return nullptr;
    }
    char src[sizeof(in_word::src)];
    copy_text(src, sizeof src, source);
    char key[kFinderKeySize];
    f_.ConvertAccent(src, key);
    if (std::strcmp(key, f_.key_) == 0) {
        set_headword(w_, src);
        return nullptr;
    }
    char* line = dic_find(f_.dics_, f_.dic_que_, key, 0);
    if (!line) {
        set_headword(w_, src);
        return nullptr;
    }
    DicHandler* answering = Cursor()->current;
    char* entry = f_.entry_[1];
    copy_text(entry, kFinderEntrySize, line);
    const EntryLine e = read_entry_line(entry);
    if (e.kind == EntryKind::none || e.kind == EntryKind::redirect) {
        set_headword(w_, src);
        return nullptr;
    }
    char* data = TakeData(e, false);
    const EntryData d = read_entry_data(data);
    const std::uint8_t letter = d.cls;
    if (d.combination_only || letter == entry_mark::kRedirect) {
        set_headword(w_, src);
        return nullptr;
    }
    w_->cls = letter;
    if (data_empty) w_->tran_cls = letter;
    char* rest = data + 1;
    char* cursor = rest;
    char* own = f_.GetSource(rest, &cursor, 0);
    set_headword(w_, own && *own ? own : src);
    f_.GetGram(rest, w_, letter, 0);
    if (ends_sentence(next_word(w_))) return nullptr;
    return Combinations(key, answering, nullptr, true, 0, nullptr);
}

// Tries the combinations that begin with text and a blank. With
// following_lines the lines after the answering dictionary's current line
// are used (first_line, when given, is such a line); otherwise the key is
// searched from the head of the queue. The cursor stands on the dictionary
// whose line is handed on, so that the matcher can go on after it.
in_word* WordLookup::Combinations(const char* text, DicHandler* answering, const char* first_line,
                                  bool following_lines, short flag, bool* searched) {
    if (searched) *searched = false;
    if (!Searchable()) return nullptr;
    const std::size_t tlen = std::strlen(text);
    if (tlen == 0 || tlen + 2 > static_cast<std::size_t>(kFinderKeySize)) return nullptr;
    char key[kFinderKeySize];
    std::memcpy(key, text, tlen);
    key[tlen] = ' ';
    key[tlen + 1] = '\0';
    if (tried_.Seen(std::string_view(key, tlen + 1))) return nullptr;
    if (searched) *searched = true;

    char* line = nullptr;
    if (following_lines && answering) {
        if (first_line && std::string_view(first_line).starts_with(key)) {
            line = const_cast<char*>(first_line);
        } else {
            line = dicnext(answering);
            // Further entries of the same headword stand before its combinations.
            while (line && std::strncmp(line, text, tlen) == 0 && line[tlen] == entry_mark::kHeadEnd)
                line = dicnext(answering);
        }
        SetCursor(answering);
        if (!line) {
            if (!dic_get_next(f_.dics_, f_.dic_que_)) return nullptr;
            line = dic_find_rest(f_.dics_, f_.dic_que_, key, 1);
        }
    } else {
        ClearCursor();
        line = dic_find(f_.dics_, f_.dic_que_, key, 1);
    }
    if (!line) return nullptr;
    copy_text(f_.wc_key_, kFinderKeySize, key);
    return f_.FindWordComb(line, f_.wc_key_, static_cast<short>(tlen + 1), f_.work_, w_, last_, nullptr,
                           flag);
}

WordLookup::Step WordLookup::Morphology(in_word** result) {
    char* stem = f_.MorphAnalys(f_.key_, static_cast<short>(std::strlen(f_.key_)), w_, nullptr);
    if (!f_.ContinueSearchAfterMorphAnalys(w_)) {
        // A particle was split off: the word is done, its rest follows it.
        *result = Found();
        return Step::done;
    }
    if (!stem || !*stem || !Searchable()) return Step::not_found;
    // A stem that finds no candidate in any dictionary hands the word to
    // the next ending that fits it.
    for (; stem && *stem; stem = f_.MorphAnalysNext(f_.key_, w_)) {
        char stem_copy[kFinderKeySize];
        copy_text(stem_copy, sizeof stem_copy, stem);
        int search_mode = f_.SetDicMode();
        if (search_mode == 1 && std::strlen(stem_copy) == 2) search_mode = 2;
        const std::uint8_t morph_cls = w_->cls;
        for (DicHandler* d = reinterpret_cast<DicHandler*>(f_.dic_que_->first); d; d = next_dic(d)) {
            const Step s = Visit(d, stem_copy, search_mode, morph_cls, result);
            if (s != Step::not_found) return s;
        }
    }
    return Step::not_found;
}

// Finds the lines of d that begin with the stem again and goes on after the
// visited ones and after those that begin with key (a failed combination
// attempt may have read other dictionaries through the shared buffer).
char* WordLookup::Reposition(DicHandler* d, const char* stem, int search_mode, int* visited,
                             const char* key) {
    char* line = dicfind(d, stem, search_mode);
    if (line && *visited > 0) {
        // The visited lines again, the last of them read.
        struct Count {
            std::int32_t left;
            static bool Test(const char*, std::size_t, void* self) {
                return --static_cast<Count*>(self)->left > 0;
            }
        } count{*visited};
        // The same number of lines from the same line ends at the same one.
        char memo[1 + sizeof count.left] = {'\x01'};
        std::memcpy(memo + 1, &count.left, sizeof count.left);
        line = dicskip(d, Count::Test, &count, nullptr, memo, sizeof memo);
    }
    while (line && std::string_view(line).starts_with(key)) {
        line = dicnext(d);
        ++*visited;
    }
    SetCursor(d);
    return line;
}

WordLookup::Step WordLookup::Visit(DicHandler* d, const char* stem, int search_mode, unsigned char morph_cls,
                                   in_word** result) {
    SetCursor(d);
    const std::size_t slen = std::strlen(stem);
    char* line = dicfind(d, stem, search_mode);
    int chosen = -1;
    // The chosen line begins with the stem letter for letter. The visit
    // takes lines that begin with it only with "\xE1" read as "s" too
    // ("lie\xE1t" for the stem "lies"); such a line is the typed word's only
    // when none spelled as typed fits.
    bool chosen_as_typed = false;
    int visited = 0;
    char last_match[kFinderKeySize] = {};
    bool stop = false;
    const bool closes = ends_sentence(next_word(w_));
    VisitSkip skip{stem, slen, f_.language_, f_.RestLengths(morph_cls)};
    char memo[kDicKeySize + 16];
    const std::size_t memo_len = skip.Memo(memo, sizeof memo);
    while (line && !stop && stroemancmp(line, stem, static_cast<int>(slen), f_.language_) == 0) {
        if (skip.Passes(line, dicline_length(d))) {
            std::int32_t passed = 0;
            line = dicskip(d, VisitSkip::Test, &skip, &passed, memo_len ? memo : nullptr, memo_len);
            visited += 1 + passed;
            continue;
        }
        ++visited;
        const EntryLine e = read_entry_line(line);
        if (e.kind == EntryKind::none) {
            line = dicnext(d);
            continue;
        }
        const std::size_t hlen = e.headword.size();
        const char* data = e.data.data();
        const std::size_t blank = e.headword.find(' ');
        auto letter = static_cast<std::uint8_t>(data[0]);
        // A line with one side of "|^" empty (a word whose every spelling
        // has accents, a name without any) is a candidate for a word typed
        // as that spelling alone, by the class of its side.
        if (e.has_accented && (e.plain.empty() || e.accented.empty())) {
            const std::string_view side = base_letters_ ? e.accented : e.plain;
            letter = side.empty() ? 0 : static_cast<std::uint8_t>(side[0]);
        }
        bool first_word_matched = false;
        char rest[kFinderKeySize];
        if (blank == std::string_view::npos) {
            const bool redirect = e.kind == EntryKind::redirect;
            if (redirect || (letter != 0 && f_.IsSynMorphOk(letter, morph_cls))) {
                copy_text(rest, sizeof rest, line + slen, hlen - slen);
                short kind = f_.WordMorphFlexFound(morph_cls, data, rest, f_.key_);
                const bool as_typed = std::memcmp(line, stem, slen) == 0;
                if ((kind == entry_kind::kStem || kind == entry_kind::kCompletion ||
                     kind == entry_kind::kInfinitive) &&
                    (as_typed || !chosen_as_typed)) {
                    if (kind == entry_kind::kInfinitive) {
                        stop = true;
                        kind = entry_kind::kCompletion;
                    }
                    if (redirect) {
                        char target[kFinderEntrySize];
                        copy_text(target, sizeof target, e.redirect.data(), e.redirect.size());
                        return Redirect(target) ? Step::again : Step::unknown;
                    }
                    copy_text(f_.entry_[kind], kFinderEntrySize, line);
                    chosen = kind;
                    chosen_as_typed = as_typed;
                    copy_text(last_match, sizeof last_match, line, hlen);
                    skip.unsettled = !closes;
                    if (kind == entry_kind::kCompletion) copy_text(f_.key_, kFinderKeySize, last_match);
                }
            }
        } else if (chosen < 0 &&
                   (inflects(letter) || stroemnicmp(line, w_->src, static_cast<int>(slen)) == 0)) {
            // A combination of words that never inflect ("au\xE1er sich")
            // is no match for a word typed with other accents ("\x84u\xE1ert
            // sich"): only inflection puts an umlaut in.
            const std::size_t flen = blank;
            copy_text(rest, sizeof rest, line + slen, flen > slen ? flen - slen : 0);
            if (f_.WordMorphFlexFound(morph_cls, data, rest, f_.key_) != entry_kind::kNone) {
                first_word_matched = true;
                copy_text(last_match, sizeof last_match, line, flen);
            }
        }
        if ((chosen >= 0 || first_word_matched) && !closes &&
            f_.DefineFindWc(line, letter, static_cast<short>(chosen))) {
            const bool following = OneDictionary() || reinterpret_cast<QUE*>(d) == f_.dic_que_->first;
            bool searched = false;
            skip.unsettled = false;
            if (in_word* r = Combinations(last_match, d, line, following, 1, &searched)) {
                set_headword(w_, last_match);
                w_->cls =
                    f_.MorphCorr(w_->tran_cls, morph_cls, w_, chosen >= 0 ? f_.entry_[chosen] : nullptr);
                *result = r;
                return Step::done;
            }
            if (searched) {
                char key[kFinderKeySize];
                copy_text(key, sizeof key, f_.wc_key_);
                line = Reposition(d, stem, search_mode, &visited, key);
                continue;
            }
        }
        line = dicnext(d);
    }
    if (chosen < 0) return Step::not_found;
    return Chosen(d, chosen, morph_cls, result);
}

WordLookup::Step WordLookup::Chosen(DicHandler* d, int kind, unsigned char morph_cls, in_word** result) {
    char* entry = f_.entry_[kind];
    const EntryLine e = read_entry_line(entry);
    if (e.kind == EntryKind::none) return Step::not_found;
    char head[kFinderKeySize];
    copy_text(head, sizeof head, e.headword.data(), e.headword.size());
    char* data = TakeData(e, true);
    const EntryData parts = read_entry_data(data);
    const std::uint8_t letter = parts.cls;
    w_->tran_cls = w_->gcls_a = letter;
    if (letter == wc::kKept) w_->cls = wc::kKept;
    if (parts.combination_only) return Step::not_found;
    char* rest = data + 1;
    char* cursor = rest;
    char* source = f_.GetSource(rest, &cursor, 0);
    const bool data_empty = parts.body.empty();
    w_->tran[0] = '\0';
    w_->cur = w_->tran;
    w_->found_by |= found_by::kEnding;
    w_->cls = f_.MorphCorr(w_->tran_cls, morph_cls, w_, entry);
    f_.GetGram(rest, w_, w_->cls, 0);
    // The gender of the noun an entry's word is too is the headword's own
    // ("das Muten"): a form reached through an ending ("mutt") is none.
    w_->ga.w[gl::kNounOfWordGenders.word] &= ~gl::kNounOfWordGenders.mask;
    if (w_->cls == wc::kNounOrVerb && from_split_) w_->cls = wc::kNoun;
    f_.dic_handler_ = d;
    SetCursor(d);
    if (in_word* r = SetHeadword(head, source, data_empty)) {
        *result = r;
        return Step::done;
    }
    *result = Found();
    return Step::done;
}

void WordLookup::SaveUnknown() {
    copy_text(f_.wc_key_, kFinderKeySize, w_->prefix);
    append_text(f_.wc_key_, kFinderKeySize, f_.key_);
    save_new(f_.engine_, f_.wc_key_);
}

in_word* WordLookup::ShortWord() {
    w_->cls = wc::kKept;
    if (mode_ == 0 && f_.settings_ && f_.settings_->WriteUnknown) SaveUnknown();
    f_.PrefAnalys(f_.key_, w_);
    w_->person = 3;
    w_->gender = 1;
    f_.dic_handler_ = nullptr;
    return Found();
}

in_word* WordLookup::Unknown() {
    if (f_.settings_ && f_.settings_->WriteUnknown) SaveUnknown();
    f_.DefUnknownWord(w_);
    w_->found_by |= found_by::kUnknown;
    f_.dic_handler_ = nullptr;
    return Found();
}

namespace {

bool holds_letter_or_digit(const char* text) {
    for (; *text; ++text) {
        const unsigned char c = static_cast<unsigned char>(*text);
        if (isoemcapital(*text) || isoemsmall(*text) || (c >= '0' && c <= '9')) return true;
    }
    return false;
}

}  // namespace

bool WordLookup::Split() {
    char* sep = std::strpbrk(f_.key_, "-/");
    if (!sep || sep == f_.key_) return false;
    const std::size_t pos = static_cast<std::size_t>(sep - f_.key_);
    const char ch = *sep;
    const bool dash2 = ch == '-' && sep[1] == '-';
    const std::size_t seplen = dash2 ? 2 : 1;
    if (w_->src_len < 0 || pos + seplen > static_cast<std::size_t>(w_->src_len) ||
        pos + seplen > std::strlen(w_->src))
        return false;
    if (mode_ == 0 && f_.settings_ && f_.settings_->WriteUnknown) SaveUnknown();

    const char* after = w_->src + pos + seplen;
    // Only marks after the separator ("Strg-]", "linux-doc-*"): no part of
    // a compound follows, and the word stays whole, as typed.
    if (*after && !holds_letter_or_digit(after)) return false;
    in_word* delim = enque_dlm(nullptr, ch, out_spacing::kTight);
    // Nothing after the separator ("Haus-" before "und"): no empty word.
    in_word* part = *after ? enque_word(nullptr, wc::kUnknown, after) : nullptr;
    if (!delim || (*after && !part)) {
        if (delim) {
            free_wrd(delim);
            std::free(delim);
        }
        if (part) {
            free_wrd(part);
            std::free(part);
        }
        w_->state = word_state::kSplitFailed;
        return false;
    }
    delim->link = dash2 ? link_mark::kDoubleHyphen : link_mark::kSlash;
    if (dash2) {
        copy_text(delim->src, sizeof delim->src, "--");
        delim->src_len = 2;
    }
    delim->column = static_cast<std::int16_t>(w_->column + pos);
    QUE_PAIR* queue = f_.words_;
    link_after(queue, w_, delim);
    if (part) {
        part->column = static_cast<std::int16_t>(delim->column + seplen);
        part->q.did = upper_count(part->src);
        link_after(queue, delim, part);
        f_.split_part_ = part;
    }
    if (w_->cls == wc::kAdjective && w_->verb_form) {
        w_->verb_form = 0;
        w_->link = 0;
    }
    if (ch == '/') w_->link = link_mark::kSlash;
    w_->src[pos] = '\0';
    w_->src_len = static_cast<std::int16_t>(pos);
    w_->cls = wc::kUnknown;
    w_->number = 0;
    w_->person = 0;
    from_split_ = true;
    return true;
}

}  // namespace

// ---- CFinder: the first pass and one word ------------------------------------

namespace {

// The part after a hyphen the finder split a compound at ("CD-Image"):
// the delimiter follows the word and the part the delimiter, with no blank
// between them ("Welt- und" holds none); null when none follows.
in_word* next_compound_part(in_word* w) {
    in_word* d = next_word(w);
    if (!d || d->kind != word_kind::kDelimiter || d->link != link_mark::kSlash || d->src[0] != '-')
        return nullptr;
    in_word* part = next_word(d);
    if (!part || part->kind != word_kind::kWord || part->column != d->column + 1) return nullptr;
    // A "ge" or "zu" cut from the part stands before its rest.
    if (part->cls == wc::kParticle && part->state == word_state::kPrefixSplit && next_word(part) &&
        next_word(part)->column == part->column)
        part = next_word(part);
    return part;
}

bool noun_reading(const in_word* w) { return w->cls == wc::kNoun || w->cls == wc::kNounOrVerb; }

// A compound has the gender, number and declension of its last part: a
// first part read as a noun of its own ("CD" of "ein CD-Image") takes
// them, so that the words before it agree with the whole.
void take_last_part_grammar(QUE_PAIR* words) {
    for (in_word* w = as_word(words->first); w; w = next_word(w)) {
        if (w->kind != word_kind::kWord || !noun_reading(w)) continue;
        in_word* last = w;
        while (in_word* part = next_compound_part(last)) last = part;
        if (last == w || !noun_reading(last)) continue;
        for (in_word* p = w; p != last; p = next_word(p)) {
            if (p->kind != word_kind::kWord || !noun_reading(p)) continue;
            p->ga = last->ga;
            p->gb = last->gb;
            p->gender = last->gender;
            p->number = last->number;
            p->cases = last->cases;
        }
        w = last;
    }
}

}  // namespace

short CFinder::FindWords(short mode, QUE_PAIR* queue) {
    if (!queue || !finder_opened_) return 1;
    QUE_PAIR* const saved = words_;
    words_ = queue;
    split_part_ = nullptr;
    // Words told to the unknown-word list are looked up each time.
    SetDicQue();
    const bool forms_were_on = forms_on_;
    if (remember_forms_ && !forms_) forms_.reset(new (std::nothrow) FormMemory);
    forms_on_ = remember_forms_ && forms_ && dics_ && dic_que_ && !(settings_ && settings_->WriteUnknown);
    if (forms_on_) forms_->Check(settings_, dics_, dic_que_, engine_ ? engine_->prefix_list : nullptr);
    unsigned counter = 0;
    in_word* w = as_word(words_->first);
    while (w) {
        w->q.id = static_cast<std::int16_t>(counter++ & 0xFF);
        const bool wanted = w->kind == word_kind::kWord &&
                            (w->cls == wc::kUnknown || w->state == word_state::kPrefixSplit) &&
                            w->src_len >= 1 && w->src_len < kFinderMaxLookupLen && IsValidWordBegin(w->src);
        if (!wanted) {
            w = next_word(w);
            continue;
        }
        in_word* last = nullptr;
        in_word* next = FindWord(mode, w, &last);
        w = next == w ? next_word(w) : next;
    }
    // Once every word is read, so that the look-ups it makes leave no
    // trace in those of the sentence.
    for (in_word* n = as_word(words_->first); n; n = next_word(n))
        if (n->kind == word_kind::kWord && n->cls == wc::kNoun && n->found_by == 0) SettleCompoundGender(n);
    take_last_part_grammar(words_);
    split_part_ = nullptr;
    words_ = saved;
    forms_on_ = forms_were_on;
    return 1;
}

in_word* CFinder::FindWord(short mode, in_word* word, in_word** last) {
    if (!word) return nullptr;
    if (!finder_opened_) {
        if (last) *last = word;
        return next_word(word);
    }
    FormImage image;
    if (!forms_on_ || recording_ || !dic_que_ ||
        !FormMemory::Read(word, mode, ends_sentence(next_word(word)), word == split_part_, &image)) {
        WordLookup lookup(*this, mode, word, last);
        return lookup.Run();
    }
    if (const FormEntry* e = forms_->Find(image)) {
        in_word* next = nullptr;
        if (Recall(e, mode, word, last, &next)) return next;
    }
    // Looked up, and remembered when what it did can be done again: the
    // queue as it was (no split, no particle, no combination), every
    // combination search noted, no failed read.
    FormRecording recording;
    recording_ = &recording;
    const long failures = dic_read_failures();
    const QUE* const after = word->q.next;
    WordLookup lookup(*this, mode, word, last);
    in_word* next = lookup.Run();
    recording_ = nullptr;
    if (next == next_word(word) && word->q.next == after && (!last || *last == word) &&
        dic_read_failures() == failures && dic_que_)
        forms_->Keep(image, word, recording, dic_handler_, *dic_cursor(dics_, dic_que_));
    return next;
}

bool CFinder::Recall(const FormEntry* e, short mode, in_word* word, in_word** last, in_word** next) {
    DicCursor* cursor = dic_cursor(dics_, dic_que_);
    bool matched = false;
    replaying_ = true;
    for (std::size_t i = 0, n = FormMemory::Trials(e); i < n && !matched; ++i) {
        const FormMemory::TrialView t = forms_->Trial(e, i);
        char* line = dicseek(t.current, t.line, t.end);
        if (!line) {
            matched = true;  // the search cannot be made again as it was
            break;
        }
        cursor->current = t.current;
        cursor->next = t.next;
        copy_text(wc_key_, kFinderKeySize, t.key, t.key_len);
        replay_matched_ = false;
        matched = FindWordComb(line, wc_key_, static_cast<short>(t.key_len), work_, word, last, nullptr,
                               t.flag) != nullptr ||
                  replay_matched_;
    }
    replaying_ = false;
    if (matched) {
        // What the searches kept goes: the look-up makes them itself.
        clrwque(word);
        return false;
    }
    FormMemory::Apply(e, word);
    *cursor = forms_->Cursor(e);
    dic_handler_ = forms_->Answered(e);
    find_mode_ = mode;
    if (word == split_part_) split_part_ = nullptr;
    if (last) *last = word;
    *next = next_word(word);
    return true;
}

// ---- CFinder: language-neutral steps of the look-up ---------------------------

char* CFinder::GetSource(char* data, char** cursor, short keep) {
    if (!data) return nullptr;
    const EntryData d = read_entry_body(data);
    if (!d.source_mark) return nullptr;
    if (!keep) data[d.body.size()] = '\0';
    if (cursor) *cursor = data + d.after_source;
    if (!d.has_source) return nullptr;
    char* source = data + d.body.size() + 1;
    if (d.source_closed && !keep) source[d.source.size()] = '\0';
    return source;
}

char* CFinder::PrefAnalys(char* text, in_word* word) {
    CListFile* list = engine_ ? engine_->prefix_list : nullptr;
    tagLIST_ITEM* item = list ? list->GetList() : nullptr;
    if (!item || !text || !word) return nullptr;
    for (; item->word; ++item)
        if (item->length > 0 && stroemnicmp(text, item->word, item->length) == 0) break;
    if (!item->word) return nullptr;
    const std::size_t plen = static_cast<std::size_t>(item->length);
    if (text[plen] == '\0') {
        // The whole word is the prefix.
        copy_text(word->tran, sizeof word->tran, item->second ? item->second : word->src);
        word->cur = word->tran;
        word->cls = wc::kAdverb;
        word->state = word_state::kWholePrefix;
        return nullptr;
    }
    const char* rest = text + plen;
    const bool hyphen = rest[0] == '-';
    if (std::strchr(rest + (hyphen ? 1 : 0), '-')) return nullptr;
    const std::size_t take = plen + (hyphen ? 1 : 0);
    if (word->src_len < 0 || take >= static_cast<std::size_t>(word->src_len) ||
        take >= std::strlen(word->src))
        return nullptr;
    if (item->second) append_text(word->prefix_tran, sizeof word->prefix_tran, item->second);
    if (hyphen)
        append_text(word->prefix_tran, sizeof word->prefix_tran, "-");
    else
        PrefAnalysCorr(text, word);
    char prefix[sizeof(in_word::src)];
    copy_text(prefix, sizeof prefix, word->src, take);
    append_text(word->prefix, sizeof word->prefix, prefix);
    std::memmove(word->src, word->src + take, std::strlen(word->src + take) + 1);
    word->src_len = static_cast<std::int16_t>(word->src_len - take);
    std::memmove(text, text + take, std::strlen(text + take) + 1);
    word->state = word_state::kPrefixSplit;
    return item->word;
}

void CFinder::XLiterate(char* from, char* to, char*) {
    if (from && to && from[0] == entry_mark::kTranslit) copy_text(to, kFinderTranslationSize, from + 1);
}

void CFinder::DefUnknownWord(in_word* word) {
    const auto* s = reinterpret_cast<const unsigned char*>(word->src);
    if (word->src_len >= 2 && word->src_len <= 4 && s[0] == s[1])
        word->cls = wc::kKept;
    else if (isoemupper(word->src[0]) && isoemlower(word->src[1]))
        word->cls = wc::kName;
    word->tran_cls = word->gcls_a = word->cls;
    word->person = 3;
    word->gender = 1;
}

char* CFinder::GetGram(char* data, in_word* word, short cls, short keep) {
    if (!data || !word) return data;
    const auto letter = static_cast<std::uint8_t>(cls);
    char* p = keep ? data : const_cast<char*>(GetExtSyn(data, word));
    const bool translations = settings_ && settings_->RunLetter == 0;
    bool copied = false;
    if (*p == '[') {
        if (!(word->state != word_state::kUntranslated && word->tran_cls == wc::kNounOrVerb)) {
            p = const_cast<char*>(re_get_wgram(kReadBThenA, p, word, letter));
        } else if (char* close = std::strchr(p, ']')) {
            p = close + 1;
        }
        if (translations && word->cur && *word->cur == '\0' && *p != entry_mark::kTranslit) {
            copy_text(word->tran, sizeof word->tran, p);
            word->cur = word->tran;
            copied = true;
        }
    } else if (word->state == word_state::kUntranslated && letter >= 'a' && letter <= 'z') {
        re_set_rgram(word, letter);
    }
    if (translations) {
        if (*p == entry_mark::kTranslit) {
            if (word->link != link_mark::kPart) {
                XLiterate(p, word->tran, word->src);
                word->cur = word->tran;
            }
            if (p[1] || (settings_ && settings_->TransliterateEntries)) word->state = word_state::kTranslated;
            word->link = link_mark::kTranslit;
        } else {
            word->state = word_state::kTranslated;
            if (word->cls == wc::kKept && word->link != link_mark::kPart) word->link = link_mark::kTranslit;
            if (!copied) {
                const std::size_t n = std::strlen(word->tran);
                if (n == 0) {
                    copy_text(word->tran, sizeof word->tran, p);
                } else if (word->tran[n - 1] == ';') {
                    append_text(word->tran, sizeof word->tran, *p == ';' ? p + 1 : p);
                }
            }
        }
    }
    if (!keep) {
        word->cls0 = word->cls;
        if (std::strcmp(word->ext, "WW") == 0) get_tran_wcr(nullptr, word);
    }
    if (word->cls == wc::kVerbThird && word->tran_cls == wc::kThirdPersonVerb)
        word->cls = wc::kThirdPersonVerb;
    return p + std::strlen(p);
}

}  // namespace gorvan
