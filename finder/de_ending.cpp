// German ending analysis: accent-free keys, the split of a "zu" or "ge"
// particle after a separable prefix, the cut of an inflectional ending with
// a provisional class, infinitives rebuilt from "ge" participles, and the
// test of the rest of a candidate headword after the stem.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "finder/de_morph.h"
#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/lang.h"
#include "kernel/translit.h"
#include "kernel/util.h"

// The ending table, the completion lists and the class-match rows, generated
// from finder/data.
#include "finder/de_tables.inc"

namespace gorvan {

// ---- Checks of the data ----------------------------------------------------------

namespace {

constexpr bool ending_table_is_whole() {
    for (int i = 0; i < kDeEndingRows; ++i) {
        const DeEndingRow& r = de_ending_table[i];
        if (!r.endings || !r.endings[0] || !r.cls || !r.cls[0] || r.cls2) return false;
    }
    return de_ending_table[kDeEndingRows].endings == nullptr;
}
static_assert(std::size(de_ending_table) == kDeEndingRows + 1);
static_assert(std::size(de_class_match_rows) == kDeClassMatchRows);
static_assert(ending_table_is_whole(), "every row has endings and a class; the last row ends the table");

constexpr bool completion_lists_are_whole() {
    for (const DeCompletionList& l : de_completion_lists) {
        if (!l.classes || !l.classes[0]) return false;
        int n = 0;
        while (n <= kDeMaxCompletions && l.completions[n]) ++n;
        if (n == 0 || n > kDeMaxCompletions) return false;
    }
    return true;
}
static_assert(std::size(de_completion_lists) == kDeCompletionLists);
static_assert(completion_lists_are_whole(), "every list serves a class and holds completions");

// Accented letters of the key (code page 850) and their base letters; the
// comma and the quotation mark have always been mapped with them.
struct AccentPair {
    unsigned char from;
    char to;
};
constexpr AccentPair kAccents[] = {
    {0x84, 'a'},  // a umlaut
    {0x82, 'e'},  // e acute
    {0x87, 'c'},  // c cedilla
    {0x81, 'u'},  // u umlaut
    {0x94, 'o'},  // o umlaut
    {',', 'a'},  {'"', 'o'},
};
constexpr unsigned char kSharpS = 0xE1;

// The key's letter for every byte, and whether the byte counts as an
// accented letter ("\xE1" counts and stays).
struct AccentMap {
    char to[256] = {};
    std::uint8_t counted[256] = {};
};
constexpr AccentMap accent_map = [] {
    AccentMap m;
    for (int c = 0; c < 256; ++c) m.to[c] = static_cast<char>(c);
    for (const AccentPair& a : kAccents) {
        m.to[a.from] = a.to;
        m.counted[a.from] = 1;
    }
    m.counted[kSharpS] = 1;
    return m;
}();

constexpr short kNoRow = -1;

inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }

}  // namespace

namespace {

// For each class, the lists that serve it, one bit a list in table order.
struct CompletionClasses {
    std::uint32_t serving[256] = {};
};
static_assert(kDeCompletionLists <= 32);
constexpr CompletionClasses completion_classes = [] {
    CompletionClasses c;
    for (int i = 0; i < kDeCompletionLists; ++i) {
        const ClassLetters of(de_completion_lists[i].classes);
        for (int cls = 0; cls < 256; ++cls)
            if (of.has(static_cast<unsigned char>(cls))) c.serving[cls] |= std::uint32_t{1} << i;
    }
    return c;
}();

// The length of every completion, so that the search compares only those
// as long as the rest of the word.
struct CompletionLengths {
    std::uint8_t of[kDeCompletionLists][kDeMaxCompletions + 1] = {};
};
constexpr CompletionLengths completion_lengths = [] {
    CompletionLengths c;
    for (int i = 0; i < kDeCompletionLists; ++i)
        for (int j = 0; de_completion_lists[i].completions[j]; ++j)
            c.of[i][j] = static_cast<std::uint8_t>(
                std::char_traits<char>::length(de_completion_lists[i].completions[j]));
    return c;
}();

// For each provisional class, the rows that serve it, one bit a row in
// table order; and each row's accepted classes.
struct ClassMatchSets {
    std::uint32_t serving[256] = {};
    ClassLetters accepted[kDeClassMatchRows];
};
static_assert(kDeClassMatchRows <= 32);
constexpr ClassMatchSets class_match_sets = [] {
    ClassMatchSets c;
    for (int i = 0; i < kDeClassMatchRows; ++i) {
        const ClassLetters provisional(de_class_match_rows[i].provisional);
        for (int cls = 0; cls < 256; ++cls)
            if (provisional.has(static_cast<unsigned char>(cls))) c.serving[cls] |= std::uint32_t{1} << i;
        c.accepted[i] = ClassLetters(de_class_match_rows[i].accepted);
    }
    return c;
}();

}  // namespace

bool de_class_matches(unsigned char dic_cls, unsigned char morph_cls, short code) {
    for (std::uint32_t rows = class_match_sets.serving[morph_cls]; rows; rows &= rows - 1) {
        const int i = __builtin_ctz(rows);
        const DeClassMatchRow& r = de_class_match_rows[i];
        if (r.when == DeCodeIs::code && code != r.code) continue;
        if (r.when == DeCodeIs::not_code && code == r.code) continue;
        return class_match_sets.accepted[i].has(dic_cls);
    }
    return false;
}

const DeCompletionList* de_completion_list(unsigned char cls, short code, short inf_mark) {
    if (cls == 0) return nullptr;
    for (std::uint32_t lists = completion_classes.serving[cls]; lists; lists &= lists - 1) {
        const DeCompletionList& l = de_completion_lists[__builtin_ctz(lists)];
        if (l.when == DeCompletionWhen::code && code != l.code) continue;
        if (l.when == DeCompletionWhen::no_infinitive && inf_mark == kInfinitiveMark) continue;
        return &l;
    }
    return nullptr;
}

// ---- Language-neutral comparison -------------------------------------------------

short CFinder::lexcmp(const char* text, const char* pattern, const char* set) {
    if (!text || !pattern) return 0;
    // The settings' language pair; before one is set, the finder's own.
    const char* language = settings_ && settings_->LanguagePair[0] ? settings_->LanguagePair : language_;
    const bool with_set = set && *set;
    for (; *pattern; ++pattern, ++text) {
        if (!*text) return 0;
        const char p = *pattern, t = *text;
        if (p == '?' || p == t) continue;
        const bool t_in_set = with_set && std::strchr(set, t);
        if (with_set && p == '&') {
            if (t_in_set) continue;
            return 0;
        }
        if (t_in_set && std::strchr(set, p) &&
            vq_codr_base_member(p, language) == vq_codr_base_member(t, language))
            continue;
        return 0;
    }
    return 1;
}

// ---- German steps ------------------------------------------------------------------

short CDeFinder::SetDicMode() { return inf_mark_ == kInfinitiveMark ? 0 : 1; }

short CDeFinder::ContinueSearchAfterMorphAnalys(in_word* word) {
    return word && word->cls == wc::kParticle ? 0 : 1;
}

short CDeFinder::ConvertAccent(const char* from, char* to) {
    if (!to) return 0;
    if (!from) {
        *to = '\0';
        return 0;
    }
    short count = 0;
    int i = 0;
    for (; from[i] && i < kFinderKeySize - 1; ++i) {
        const unsigned char c = uc(from[i]);
        count = static_cast<short>(count + accent_map.counted[c]);
        to[i] = accent_map.to[c];
    }
    to[i] = '\0';
    return count;
}

short CDeFinder::GeParticipleToInfinitive(char* text) {
    if (!text) return 0;
    const std::size_t n = std::strlen(text);
    if (n < 5 || text[0] != 'g' || text[1] != 'e') return 0;
    const short len = static_cast<short>(n);
    const char* tail = isflex(text, len, "er") || isflex(text, len, "el") ? "n" : "en";
    // Dropping "ge" first keeps the text within its own length.
    std::memmove(text, text + 2, n - 1);
    std::strcat(text, tail);
    return 1;
}

namespace {

// The endings of the table cut out once, in the order they are tried: a
// word's analysis asks for the next row again and again.
struct EndingCut {
    short row;
    short length;
    const char* text;  // within the row's text
};
struct EndingCuts {
    std::vector<EndingCut> cuts;
    std::size_t first[kDeEndingRows + 1];  // the first cut of each row; the last: the end
};

const EndingCuts& ending_cuts() {
    static const EndingCuts table = [] {
        EndingCuts t{};
        for (short r = 0; r < kDeEndingRows; ++r) {
            t.first[r] = t.cuts.size();
            for (const char* e = de_ending_table[r].endings; *e;) {
                while (*e == ' ') ++e;
                const char* end = e;
                while (*end && *end != ' ') ++end;
                const auto n = static_cast<short>(end - e);
                if (n > 0 && n < kFinderEndingSize) t.cuts.push_back({r, n, e});
                e = end;
            }
        }
        t.first[kDeEndingRows] = t.cuts.size();
        return t;
    }();
    return table;
}

}  // namespace

// The first row from `from` on with an ending that the uncut key ends with;
// the ending (a pointer into the row) and its length go to the outs.
short CDeFinder::FindEndingRow(short from, const char** ending, short* ending_len) const {
    const EndingCuts& t = ending_cuts();
    const short len = resume_.length;
    if (from >= kDeEndingRows || len <= 0) return kNoRow;
    const char* const key_end = resume_.key + len;
    for (std::size_t i = t.first[from < 0 ? 0 : from]; i < t.cuts.size(); ++i) {
        const EndingCut& c = t.cuts[i];
        if (c.length > len || key_end[-1] != c.text[c.length - 1] ||
            std::memcmp(key_end - c.length, c.text, static_cast<std::size_t>(c.length)) != 0)
            continue;
        *ending = c.text;
        *ending_len = c.length;
        return c.row;
    }
    return kNoRow;
}

// Cuts the row's ending from the uncut key and sets the provisional class,
// the tail and the code; participle rows rebuild the infinitive.
void CDeFinder::CutEnding(char* key, in_word* word, short row, const char* ending, short ending_len) {
    const DeEndingRow& r = de_ending_table[row];
    std::memcpy(key, resume_.key, static_cast<std::size_t>(resume_.length) + 1);
    word->state = resume_.state;
    word->verb_form = resume_.verb_form;
    completion_ = nullptr;
    inf_mark_ = 0;
    std::memcpy(ending_, ending, static_cast<std::size_t>(ending_len));
    ending_[ending_len] = '\0';
    ending_len_ = ending_len;
    class_tail_ = r.cls + 1;
    word->cls = uc(r.cls[0]);
    key[resume_.length - ending_len] = '\0';
    ending_code_ = r.code;
    if (r.code == ending_code::kParticiple || r.code == ending_code::kParticipleAdj ||
        r.code == ending_code::kParticipleAdjDat) {
        const std::size_t n = std::strlen(key);
        bool done = prefix_item_ && prefix_len_ > 0 && static_cast<std::size_t>(prefix_len_) < n &&
                    GeParticipleToInfinitive(key + prefix_len_);
        if (!done) done = GeParticipleToInfinitive(key);
        if (done) {
            word->verb_form = 1;
            inf_mark_ = kInfinitiveMark;
        }
    }
}

// Cuts by the first row from `from` on that leaves a stem of two or more
// characters; a shorter stem can find nothing, so the next row is tried.
char* CDeFinder::NextCut(char* key, in_word* word, short from) {
    const char* ending = nullptr;
    short len = 0;
    for (short r = FindEndingRow(from, &ending, &len); r != kNoRow; r = FindEndingRow(r + 1, &ending, &len)) {
        CutEnding(key, word, r, ending, len);
        if (std::strlen(key) > 1) {
            word->state = word_state::kPrefixSplit;
            resume_.next_row = static_cast<std::int16_t>(r + 1);
            return key;
        }
    }
    return nullptr;
}

// Makes the word the particle and a new record of the rest after it.
// 0 when the record cannot be made (the word then has state 255).
short CDeFinder::SplitParticle(char* key, in_word* word, const char* particle) {
    const int at = prefix_len_;
    const int src_len = static_cast<int>(strnlen(word->src, sizeof word->src - 1));
    if (at + 2 > src_len) return 0;
    char rest[sizeof word->src];
    std::memcpy(rest, word->src, static_cast<std::size_t>(at));
    copy_text(rest + at, sizeof rest - static_cast<std::size_t>(at), word->src + at + 2);
    in_word* part = enque_word(nullptr, '?', rest);
    if (!part) {
        word->state = word_state::kSplitFailed;
        return 0;
    }
    part->state = word_state::kPrefixSplit;
    part->flags |= 0x08;
    part->column = word->column;
    part->q.next = word->q.next;
    word->q.next = &part->q;
    if (words_ && words_->last == &word->q) words_->last = &part->q;

    const std::size_t key_len = std::strlen(key);
    if (static_cast<std::size_t>(at) + 2 <= key_len)
        std::memmove(key + at, key + at + 2, key_len - static_cast<std::size_t>(at) - 1);
    word->state = word_state::kPrefixSplit;
    word->cls = wc::kParticle;
    copy_text(word->src, sizeof word->src, particle);
    word->src_len = 2;
    return 1;
}

char* CDeFinder::MorphAnalys(char* key, short length, in_word* word, char*) {
    completion_ = nullptr;
    ending_[0] = '\0';
    ending_len_ = 0;
    prefix_len_ = 0;
    prefix_item_ = nullptr;
    resume_.next_row = kNoRow;
    resume_.first_row = kNoRow;
    if (!key || !word) return nullptr;
    std::size_t n = std::strlen(key);
    if (length >= 0 && static_cast<std::size_t>(length) < n) {
        n = static_cast<std::size_t>(length);
        key[n] = '\0';
    }

    // A "zu" or "ge" after a separable prefix is a particle of its own.
    tagLIST_ITEM* list = prefixes_.GetList();
    if (word->state == word_state::kUntranslated && list) {
        for (tagLIST_ITEM* item = list; item->word; ++item) {
            if (item->length > 0 && static_cast<std::size_t>(item->length) <= n &&
                stroemnicmp(key, item->word, item->length) == 0) {
                prefix_item_ = item;
                prefix_len_ = item->length;
                break;
            }
        }
        if (prefix_item_ && prefix_len_ + 4 < word->src_len) {
            const char* after = key + prefix_len_;
            if (after[0] == 'z' && after[1] == 'u') {
                SplitParticle(key, word, "zu");
                return nullptr;
            }
            if (after[0] == 'g' && after[1] == 'e' && tooemlower(word->src[0]) != 'g') {
                SplitParticle(key, word, "ge");
                return nullptr;
            }
        }
    }

    ending_code_ = 0;
    class_tail_ = nullptr;
    inf_mark_ = 0;
    resume_.cls = word->cls;
    resume_.state = word->state;
    resume_.verb_form = word->verb_form;
    const bool kept = n < sizeof resume_.key;
    resume_.length = kept ? static_cast<std::int16_t>(n) : 0;
    std::memcpy(resume_.key, key, kept ? n : 0);
    resume_.key[resume_.length] = '\0';

    const char* ending = nullptr;
    short len = 0;
    const short first = kept ? FindEndingRow(0, &ending, &len) : kNoRow;
    if (first == kNoRow) {
        if (n <= 1) return nullptr;
        word->cls = wc::kUnknown;
        return key;
    }
    if (NextCut(key, word, first)) {
        resume_.first_row = static_cast<std::int16_t>(resume_.next_row - 1);
        return key;
    }
    // No row leaves a stem to search: the first one stands.
    CutEnding(key, word, first, ending, len);
    return nullptr;
}

char* CDeFinder::MorphAnalysNext(char* key, in_word* word) {
    if (!key || !word || resume_.next_row == kNoRow || resume_.first_row == kNoRow) return nullptr;
    if (NextCut(key, word, resume_.next_row)) return key;
    // Every row has been tried: the word stands as the first cut left it.
    const char* ending = nullptr;
    short len = 0;
    const short first = FindEndingRow(resume_.first_row, &ending, &len);
    if (first != kNoRow) {
        CutEnding(key, word, first, ending, len);
        word->state = word_state::kPrefixSplit;
    }
    resume_.next_row = kNoRow;
    return nullptr;
}

short CDeFinder::WordMorphFlexFound(unsigned char cls, const char* data, char* rest, char*) {
    if (data && data[0] == entry_mark::kRule) return entry_kind::kNone;
    if (cls == wc::kParticiple && inf_mark_ == kInfinitiveMark) return entry_kind::kInfinitive;
    const char* r = rest ? rest : "";
    const DeCompletionList* list = de_completion_list(cls, ending_code_, inf_mark_);
    if (!list) return *r ? entry_kind::kNone : entry_kind::kStem;
    const std::size_t n = std::strlen(r);
    const std::uint8_t* lengths = completion_lengths.of[list - de_completion_lists];
    for (int j = 0; const char* c = list->completions[j]; ++j) {
        if (lengths[j] == n && lexcmp(r, c, GetDeVowel())) {
            completion_ = c;
            return entry_kind::kCompletion;
        }
    }
    return entry_kind::kNone;
}

std::uint64_t CDeFinder::RestLengths(unsigned char cls) {
    if (cls == wc::kParticiple && inf_mark_ == kInfinitiveMark) return ~std::uint64_t{0};
    const DeCompletionList* list = de_completion_list(cls, ending_code_, inf_mark_);
    if (!list) return 1;
    const std::uint8_t* lengths = completion_lengths.of[list - de_completion_lists];
    std::uint64_t bits = 0;
    for (int j = 0; list->completions[j]; ++j) bits |= std::uint64_t{1} << std::min<int>(lengths[j], 63);
    return bits;
}

void CDeFinder::XLiterate(char* from, char* to, char* source) {
    if (!from || from[0] != entry_mark::kTranslit || !to) return;
    // The rendering may replace the text it is made from.
    char out[sizeof(in_word::tran)];
    const bool on = settings_ && settings_->TransliterateEntries;
    if (!on || isruoemalnum(from[1]) || !source)
        copy_text(out, sizeof out, from + 1);
    else
        xliterate(out, source, 1, sizeof out);
    std::memcpy(to, out, std::strlen(out) + 1);
}

}  // namespace gorvan
