// Word combinations: dictionary headwords of several words, matched against
// the records that follow a word, merged into one word or split into member
// parts; context rules ("$" data) kept for the parser; and the second pass
// that retries the combinations kept as candidates.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/entry_line.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

// The longest key a dictionary search can take (a line break, the word, a
// "*" and a NUL must fit the search key): a combination whose key would be
// longer cannot be searched for, so it is not taken either.
constexpr std::size_t kMaxCombKey = static_cast<std::size_t>(kDicKeySize - 3);

// The mark the ending analysis puts on the rest of a word it cut a "zu" or
// "ge" from (in_word::flags).
constexpr std::uint8_t kSplitRestFlag = 0x08;

// Position after a "{...}" or "[...]" that begins at p (at its closing
// bracket's successor, or at the end of the text when it is not closed).
const char* skip_bracket(const char* p) {
    const char close = *p == '{' ? '}' : ']';
    const char* e = std::strchr(p + 1, close);
    return e ? e + 1 : p + std::strlen(p);
}

// Frees a record and what it owns.
void free_record(in_word* w) {
    free_wrd(w);
    std::free(w);
}

// The record before r in the chain that starts at from, or null.
in_word* pred_in_chain(in_word* from, in_word* r) {
    for (in_word* p = from; p; p = next_word(p))
        if (next_word(p) == r) return p;
    return nullptr;
}

// Where a gap word stood before it was taken out of the queue.
struct GapPlace {
    in_word* gap = nullptr;
    in_word* pred = nullptr;
    std::uint8_t link = 0;  // its link mark before
};

// Takes the gap word out of the chain that starts at first: its predecessor
// is linked to its successor. It becomes a member of the combination.
GapPlace take_gap(in_word* first, in_word* gap) {
    GapPlace place;
    if (!gap) return place;
    in_word* pred = pred_in_chain(first, gap);
    if (!pred) return place;  // not behind the first word: left alone
    pred->q.next = gap->q.next;
    gap->q.next = nullptr;
    place.link = gap->link;
    gap->link = link_mark::kMember;
    place.gap = gap;
    place.pred = pred;
    return place;
}

// Nothing was built: the gap word goes back where it stood, as it was.
void restore_gap(const GapPlace& place) {
    if (!place.gap) return;
    place.gap->link = place.link;
    place.gap->q.next = place.pred->q.next;
    place.pred->q.next = &place.gap->q;
}

// Links r right after after; keeps the queue's last record right.
void link_after(QUE_PAIR* queue, in_word* after, in_word* r) {
    r->q.next = after->q.next;
    after->q.next = &r->q;
    if (queue && queue->last == &after->q) queue->last = &r->q;
}

}  // namespace

// ---- Matching a headword against the sentence --------------------------------

namespace {

// The next word of a headword from p on (words stand between blanks):
// its start and length, none when no word is left. p moves past it. end
// is the headword's end, its first "*": no "*" stands before it.
inline bool next_head_word(const char*& p, const char* end, const char** word, std::size_t* length) {
    while (p < end && *p == ' ') ++p;
    if (p == end) return false;
    *word = p;
    const void* blank = std::memchr(p, ' ', static_cast<std::size_t>(end - p));
    p = blank ? static_cast<const char*>(blank) : end;
    *length = static_cast<std::size_t>(p - *word);
    return true;
}

// The first word of a headword text (after its blanks, up to a blank, "*"
// or the end): where it begins, *length its length.
inline const char* first_word(const char* text, std::size_t* length) {
    while (*text == ' ') ++text;
    const char* end = text;
    while (*end && *end != ' ' && *end != entry_mark::kHeadEnd) ++end;
    *length = static_cast<std::size_t>(end - text);
    return text;
}

inline bool is_gap_word(const char* word, std::size_t length) {
    return length == 1 && *word == entry_mark::kGap;
}

// A record equals a headword word when its source text does, ignoring case
// (or, by headword, accents too, or when the headword the look-up stored
// for it does). A word typed with accents is another word than one without
// them ("sch\x94n" is not "schon"). Texts that compare equal so have the
// same length, which most records fail.
inline bool record_equals(CFinder& f, const in_word* r, const char* word, std::size_t length,
                          bool by_headword) {
    if (length >= sizeof in_word::src) return false;
    // A word the finder cut a prefix from was typed with it: its rest
    // alone is no word of the headword ("zum Vorschein" is no "zum
    // Schein").
    if (r->kind == word_kind::kWord && r->prefix[0]) return false;
    // Nor is a "zu" or "ge" the finder cut from a word: it was typed inside
    // it ("ohne auszulagern" holds no "ohne zu").
    if (r->kind == word_kind::kWord && r->cls == wc::kParticle && r->state == word_state::kPrefixSplit &&
        r->q.next && (as_word(r->q.next)->flags & kSplitRestFlag))
        return false;
    const bool by_source = std::strlen(r->src) == length;
    const bool by_stored =
        by_headword && r->kind == word_kind::kWord && r->headword && std::strlen(r->headword) == length;
    if (!by_source && !by_stored) return false;
    char text[sizeof in_word::src];
    std::memcpy(text, word, length);
    text[length] = '\0';
    if (!by_headword) return f.stricmp(r->src, text) == 0;
    if (by_source && stroemaicmp(r->src, text, f.language_) == 0) {
        if (f.stricmp(r->src, text) == 0) return true;
        char key[kFinderKeySize];
        return f.ConvertAccent(r->src, key) == 0;
    }
    return by_stored && stroemaicmp(r->headword, text, f.language_) == 0;
}

// Compares the words of a headword (the text up to its "*") with the
// records after word. Returns the last record matched, or null; gap gets
// the one word the "~" let stand between two matched records. Sets
// mismatch when a word did not match (as against the records running out).
// star is the text's first "*", none when it has none. first_matched: the
// caller found the first word (not a "~") equal to the record after word.
in_word* match_headword(CFinder& f, in_word* word, const char* text, const char* star, in_word** gap,
                        bool by_headword, bool* mismatch, bool first_matched = false) {
    *gap = nullptr;
    *mismatch = false;
    if (!word || !text) return nullptr;
    // The headword: what stands before the first "*"; a line without one
    // has no entry.
    if (!star) return nullptr;
    const auto head_len = static_cast<std::size_t>(star - text);
    if (head_len >= static_cast<std::size_t>(kFinderEntrySize)) return nullptr;

    // Most headwords part from the sentence at their first word: the other
    // words are cut only when it matches.
    std::size_t first_length;
    const char* first = first_word(text, &first_length);
    if (first_length == 0) return nullptr;
    in_word* r = next_word(word);
    if (!r) return nullptr;
    if (!is_gap_word(first, first_length) && !first_matched &&
        !record_equals(f, r, first, first_length, by_headword)) {
        *mismatch = true;
        return nullptr;
    }

    // The headword's words, cut at blanks; each is compared as a text of
    // its own, and one a record cannot hold matches no record.
    constexpr int kMaxWords = kFinderEntrySize / 2 + 1;
    struct Word {
        const char* begin;
        std::size_t length;
        bool gap() const { return is_gap_word(begin, length); }
    };
    Word words[kMaxWords];
    words[0] = {first, first_length};
    const char* cut = first + first_length;
    int count = 1;
    auto equals = [&](in_word* rec, int i) {
        return record_equals(f, rec, words[i].begin, words[i].length, by_headword);
    };

    in_word* last = nullptr;
    while (count < kMaxWords && next_head_word(cut, star, &words[count].begin, &words[count].length)) ++count;
    // A first word that is no "~" matched r above.
    int i = 0;
    if (!words[0].gap()) {
        last = r;
        r = next_word(r);
        i = 1;
    }
    for (; i < count;) {
        if (!r) return nullptr;
        if (!words[i].gap()) {
            if (!equals(r, i)) {
                *mismatch = true;
                return nullptr;
            }
            last = r;
            r = next_word(r);
            ++i;
            continue;
        }
        // "~" stands before the word that must follow; one word may stand
        // between. A "~" that ends the headword has nothing to stand before.
        if (i + 1 >= count) {
            *mismatch = true;
            return nullptr;
        }
        if (equals(r, i + 1)) {
            last = r;
        } else {
            in_word* after = next_word(r);
            if (!after) return nullptr;
            if (*gap || !equals(after, i + 1)) {
                *mismatch = true;
                return nullptr;
            }
            *gap = r;
            last = after;
        }
        r = next_word(last);
        i += 2;
    }
    return last;
}

// Data of a context rule: "$" and an action right after the headword (star,
// the text's first "*").
bool is_rule_text(const char* star) { return star && star[1] == entry_mark::kRule; }

}  // namespace

in_word* CFinder::FindWc(in_word* word, char* text, in_word** gap) {
    in_word* unused = nullptr;
    if (!gap) gap = &unused;
    *gap = nullptr;
    if (!word || !text) return nullptr;
    const char* star = std::strchr(text, entry_mark::kHeadEnd);
    // A context rule is never a combination: it is kept for the parser.
    if (is_rule_text(star)) {
        GetModel(word, text);
        return nullptr;
    }
    bool mismatch = false;
    in_word* last = match_headword(*this, word, text, star, gap, false, &mismatch);
    if (!last && mismatch) GetModel(word, text);
    return last;
}

in_word* CFinder::FindWcw(in_word* word, char* text, in_word** gap) {
    in_word* unused = nullptr;
    if (!gap) gap = &unused;
    *gap = nullptr;
    if (!word || !text) return nullptr;
    // Most candidates part from the sentence at their first word; whatever
    // else the text holds, no match is made then.
    std::size_t first_length;
    const char* first = first_word(text, &first_length);
    const in_word* r = next_word(word);
    const bool compared = first_length > 0 && r && !is_gap_word(first, first_length);
    if (compared && !record_equals(*this, r, first, first_length, true)) return nullptr;
    const char* star = std::strchr(first + first_length, entry_mark::kHeadEnd);
    if (is_rule_text(star)) return nullptr;
    bool mismatch = false;
    return match_headword(*this, word, text, star, gap, true, &mismatch, compared);
}

// ---- Keeping what does not match ----------------------------------------------

namespace {

// Keeps a text of len characters, its class kind, as a candidate of the
// word for the second pass; first_length is its first word's length (0:
// none, or the "~"). 0 when memory is exhausted.
short keep_candidate(in_word* word, const char* text, std::size_t len, unsigned char kind,
                     std::size_t first_length) {
    WcCandidate* c = new_candidate(len);
    if (!c) return 0;
    c->cls = kind;
    std::memcpy(c->text, text, len + 1);
    // The second pass compares the first word's length before anything else.
    if (first_length <= UINT8_MAX) c->first_length = static_cast<std::uint8_t>(first_length);
    enque(&word->cands, &c->q);
    return 1;
}

}  // namespace

short CFinder::GetModel(in_word* word, char* text) {
    if (!word || word->kind != word_kind::kWord) return 0;
    if (!text) return 1;
    if (*text == ' ') ++text;
    // The character after the headword's "*" decides. Headwords never hold
    // a "*", so the first one ends the headword even when the data holds
    // more.
    const char* star = std::strchr(text, entry_mark::kHeadEnd);
    if (!star) return 1;
    const auto kind = static_cast<unsigned char>(star[1]);
    if (kind == entry_mark::kMembers) return 1;
    if (kind == static_cast<unsigned char>(entry_mark::kRule)) {
        if (word->model_count >= kMaxModels) return 1;
        const auto model_len = static_cast<std::size_t>(star - text);
        const char* action = star + 2;
        // A rule that does not fit its record is not kept.
        if (model_len >= sizeof word_model::model || std::strlen(action) >= sizeof word_model::action)
            return 1;
        if (!word->models) {
            word->models = static_cast<word_model*>(std::calloc(kMaxModels, sizeof(word_model)));
            if (!word->models) return 0;
            word->model_count = 0;
        }
        word_model& m = word->models[word->model_count];
        copy_text(m.model, sizeof m.model, text, model_len);
        copy_text(m.action, sizeof m.action, action, std::strlen(action));
        ++word->model_count;
        return 1;
    }
    std::size_t first_length;
    const char* first = first_word(text, &first_length);
    return keep_candidate(word, text, std::strlen(text), kind,
                          is_gap_word(first, first_length) ? 0 : first_length);
}

// ---- First pass: combinations beginning with a word ---------------------------

// The lines that begin with a key, from one line of one dictionary on, in
// the order dicnext gives them, with what the matcher reads of each. What
// dicnext gives from a line depends on the dictionary, the line's place
// and the end of the listing, so those and the key name a run. Runs of
// some length are kept up to a total size; others are read as before.
struct CombinationRuns {
    // What the matcher first looks at in a line after the run's key.
    enum class Shape : std::uint8_t {
        other,  // no word there, or a line the matcher passes over (see take)
        rule,   // a context rule
        gap,    // the "~" first
        word,   // a word first (of first_length characters)
    };
    struct Line {
        std::uint32_t at;        // in text, NUL-terminated
        std::uint32_t length;    // of the whole line
        std::uint32_t head_len;  // of its headword
        bool entry;              // the line has a "*"
        Shape shape;
        unsigned char kind;      // of a word line: the character after its headword's "*"
        std::uint32_t first_at;  // where the first word begins after the key
        std::uint32_t first_length;
    };
    // First words this long or longer match no record.
    static constexpr std::uint32_t kRecordWord = sizeof in_word::src;
    // Longer first words are not measured by a candidate.
    static constexpr std::uint32_t kMeasured = UINT8_MAX;
    struct Run {
        std::string text;
        std::vector<Line> lines;
        // Of a kept run, the lines a search must look at one by one, each
        // list in the order of the lines: those of a context rule or a "~"
        // first (special); the word lines by the length of their first
        // word, for words a record can hold (of_length); those whose first
        // word is too long to be measured (unmeasured). And before each
        // line, how many word lines not of the members of a combination
        // there are (for the stretches kept on a word).
        std::vector<std::uint32_t> special;
        std::vector<std::uint32_t> by_length;
        std::vector<std::uint32_t> length_from;  // where each length begins in by_length; one more
        std::vector<std::uint32_t> unmeasured;
        std::vector<std::uint32_t> words_before;
        bool indexed = false;

        struct List {
            const std::uint32_t* begin = nullptr;
            const std::uint32_t* end = nullptr;
        };
        List of_length(std::size_t n) const {
            if (length_from.empty() || n >= length_from.size() - 1) return {};
            return {by_length.data() + length_from[n], by_length.data() + length_from[n + 1]};
        }
        static List all(const std::vector<std::uint32_t>& v) { return {v.data(), v.data() + v.size()}; }
        void index() {
            std::vector<std::uint32_t> count(kRecordWord + 1, 0);
            std::uint32_t longest = 0;
            words_before.assign(lines.size() + 1, 0);
            for (std::uint32_t i = 0; i < lines.size(); ++i) {
                const Line& l = lines[i];
                const bool word = l.shape == Shape::word;
                words_before[i + 1] = words_before[i] + (word && l.kind != entry_mark::kMembers ? 1 : 0);
                if (l.shape == Shape::rule || l.shape == Shape::gap) special.push_back(i);
                if (word && l.first_length < kRecordWord) {
                    ++count[l.first_length + 1];
                    longest = std::max(longest, l.first_length + 1);
                }
                if (word && l.first_length > kMeasured) unmeasured.push_back(i);
            }
            for (std::uint32_t n = 1; n <= kRecordWord; ++n) count[n] += count[n - 1];
            // Lengths up to the longest word's: most runs are short.
            length_from.assign(count.begin(), count.begin() + (longest ? longest + 1 : 0));
            by_length.resize(count[kRecordWord]);
            for (std::uint32_t i = 0; i < lines.size(); ++i) {
                const Line& l = lines[i];
                if (l.shape == Shape::word && l.first_length < kRecordWord)
                    by_length[count[l.first_length]++] = i;
            }
            indexed = true;
        }
        std::size_t index_bytes() const {
            return (special.size() + by_length.size() + length_from.size() + unmeasured.size() +
                    words_before.size()) *
                   sizeof(std::uint32_t);
        }
    };
    // The lines of up to three lists in order, from one line on.
    struct Walk {
        Run::List lists[3];
        int count = 0;
        void add(Run::List l, std::uint32_t from) {
            l.begin = std::lower_bound(l.begin, l.end, from);
            if (l.begin != l.end) lists[count++] = l;
        }
        // The next line before end, if any.
        bool next(std::uint32_t end, std::uint32_t* line) {
            int best = -1;
            for (int k = 0; k < count; ++k)
                if (lists[k].begin != lists[k].end && (best < 0 || *lists[k].begin < *lists[best].begin))
                    best = k;
            if (best < 0 || *lists[best].begin >= end) return false;
            *line = *lists[best].begin++;
            return true;
        }
    };
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    // Runs of one line are kept too: finding one costs less than reading
    // it again.
    static constexpr std::size_t kMinLines = 1;
    static constexpr std::size_t kRunCost = 128;  // a run's own memory, about
    // The longest name: the dictionary's serial, the line's place and the key.
    static constexpr std::size_t kMaxName = sizeof(std::uint64_t) + 2 * sizeof(std::int32_t) + kMaxCombKey;

    // The kept runs, found by the hash of their names in an open table at
    // most half full: most look-ups read one slot, and a name is compared
    // only where the hash is the same.
    // The name is held before the run: the look-up that compares it reads
    // on into the run.
    struct Kept {
        std::uint8_t name_length = 0;
        char name[kMaxName];
        Run run;
        std::string_view Name() const { return {name, name_length}; }
    };
    static_assert(kMaxName <= UINT8_MAX);
    struct Slot {
        std::size_t hash = 0;
        Kept* kept = nullptr;
    };
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<Kept>> kept;
    std::size_t bytes = 0;
    // The run read now when it is not kept; its buffers serve the next one.
    Run scratch;
    // Tells these kept runs from those of a finder closed before.
    const std::uint64_t generation = next_generation();
    static std::uint64_t next_generation() {
        static std::uint64_t last = 0;
        return ++last;
    }

    const Run* find(std::string_view name, std::size_t hash) const {
        if (slots.empty()) return nullptr;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask; slots[i].kept; i = (i + 1) & mask)
            if (slots[i].hash == hash && slots[i].kept->Name() == name) return &slots[i].kept->run;
        return nullptr;
    }
    void place(std::vector<Slot>& table, Slot slot) const {
        const std::size_t mask = table.size() - 1;
        std::size_t i = slot.hash & mask;
        while (table[i].kept) i = (i + 1) & mask;
        table[i] = slot;
    }
    // Keeps the scratch run under name; its buffers go with it.
    const Run* keep(std::string_view name, std::size_t hash) {
        if ((kept.size() + 1) * 2 > slots.size()) {
            std::vector<Slot> grown(std::max<std::size_t>(64, slots.size() * 2));
            for (const Slot& s : slots)
                if (s.kept) place(grown, s);
            slots.swap(grown);
        }
        auto k = std::make_unique<Kept>();
        k->name_length = static_cast<std::uint8_t>(name.size());
        std::memcpy(k->name, name.data(), name.size());
        k->run = std::move(scratch);
        kept.push_back(std::move(k));
        scratch = Run{};
        kept.back()->run.index();
        bytes += kept.back()->run.index_bytes();
        place(slots, {hash, kept.back().get()});
        return &kept.back()->run;
    }
};

void CombinationRunsFree::operator()(CombinationRuns* runs) const { delete runs; }

namespace {

// The name of the run of key in d from line, its current line, written to
// out (CombinationRuns::kMaxName bytes); its length, 0 when line is not that.
std::size_t run_name(const DicHandler* d, const char* line, const char* key, std::size_t klen, char* out) {
    std::int32_t at = 0, end = 0;
    if (!d || line != d->line || klen > kMaxCombKey || !dicplace(d, &at, &end)) return 0;
    std::memcpy(out, &d->serial, sizeof d->serial);
    std::memcpy(out + sizeof d->serial, &at, sizeof at);
    std::memcpy(out + sizeof d->serial + sizeof at, &end, sizeof end);
    std::memcpy(out + sizeof d->serial + 2 * sizeof at, key, klen);
    return sizeof d->serial + 2 * sizeof at + klen;
}
static_assert(sizeof DicHandler::serial == sizeof(std::uint64_t));

// Lines of a kept run that a word keeps as candidates, held as one block
// instead of a copy of each line: those from..to of the run with a word
// first whose length is not the length the record after the word had then
// (any length, when that record was cut at a prefix), and whose class is
// not the members of a combination. The other lines are what the matcher
// takes or keeps one by one.
struct CandidateStretch {
    std::uint64_t generation;  // of the kept runs
    const CombinationRuns::Run* run;
    std::uint32_t from, to;
    std::uint32_t key_length;  // the run's key
    std::uint32_t source;      // the length of the record after the word
    bool cut;                  // that record was cut at a prefix
};

bool in_stretch(const CandidateStretch& s, const CombinationRuns::Line& l) {
    return l.shape == CombinationRuns::Shape::word && l.kind != entry_mark::kMembers &&
           (s.cut || l.first_length >= sizeof in_word::src || l.first_length != s.source);
}

// What a candidate holds, wherever it is held.
struct CandidateView {
    unsigned char cls;
    std::uint8_t first_length;  // 0: not measured
    const char* text;           // NUL-terminated
};

// The record a candidate's first word is compared with: only those whose
// first word is as long as its source text or stored headword, or too long
// to be measured, can match it (FindWordw).
struct NextRecord {
    bool cut;  // cut at a prefix: matches no measured word
    std::size_t source, stored;
};

// Calls fn with each candidate kept on w, in order, until it returns false;
// with next, of the lines of stretches only those that can match it.
template <class Fn>
void for_each_candidate(const CombinationRuns* runs, const in_word* w, const NextRecord* next, Fn fn) {
    for (const QUE* q = w->cands.first; q; q = q->next) {
        const auto* c = reinterpret_cast<const WcCandidate*>(q);
        if (!c->stretch) {
            if (!fn(CandidateView{c->cls, c->first_length, c->text})) return;
            continue;
        }
        CandidateStretch s;
        std::memcpy(&s, c->text, sizeof s);
        // The lines of a finder closed since are gone.
        if (!runs || s.generation != runs->generation) continue;
        const CombinationRuns::Line* lines = s.run->lines.data();
        const char* texts = s.run->text.data();
        auto line = [&](std::uint32_t i) {
            const CombinationRuns::Line& l = lines[i];
            if (!in_stretch(s, l)) return true;
            // Kept as GetModel keeps it: without a blank before it.
            const char* text = texts + l.at + s.key_length;
            if (*text == ' ') ++text;
            const auto n = static_cast<std::uint8_t>(l.first_length <= UINT8_MAX ? l.first_length : 0);
            return fn(CandidateView{l.kind, n, text});
        };
        if (next && s.run->indexed) {
            CombinationRuns::Walk walk;
            walk.add(CombinationRuns::Run::all(s.run->unmeasured), s.from);
            if (!next->cut) {
                walk.add(s.run->of_length(next->source), s.from);
                if (next->stored != next->source) walk.add(s.run->of_length(next->stored), s.from);
            }
            for (std::uint32_t i = 0; walk.next(s.to, &i);)
                if (!line(i)) return;
            continue;
        }
        for (std::uint32_t i = s.from; i < s.to; ++i)
            if (!line(i)) return;
    }
}

// Keeps a stretch on the word: one candidate block for its lines.
void keep_stretch(in_word* word, const CandidateStretch& s) {
    WcCandidate* c = new_candidate(sizeof s);
    if (!c) return;
    c->stretch = 1;
    std::memcpy(c->text, &s, sizeof s);
    enque(&word->cands, &c->q);
}

}  // namespace

in_word* CFinder::FindWordComb(char* line, char* key, short key_len, char* entry, in_word* first,
                               in_word** last, char* /*tag*/, short flag) {
    if (!first || !key || key_len <= 0 || !dics_) return nullptr;
    if (!dic_que_) SetDicQue();
    if (!dic_que_) return nullptr;
    std::size_t klen = std::min(static_cast<std::size_t>(key_len), std::strlen(key));
    // A key that no search can take finds nothing.
    if (klen == 0 || klen > kMaxCombKey) return nullptr;
    char keybuf[kMaxCombKey + 1];
    copy_text(keybuf, sizeof keybuf, key, klen);
    char* ebuf = entry ? entry : entry_[0];
    if (!ebuf) return nullptr;
    if (!comb_runs_) comb_runs_.reset(new (std::nothrow) CombinationRuns);
    // A look-up that is to be remembered notes where the search begins,
    // so that it can be made again from there.
    if (recording_) {
        const DicCursor* c = dic_cursor(dics_, dic_que_);
        FormTrial t;
        t.current = c->current;
        t.next = c->next;
        t.flag = flag;
        t.key.assign(keybuf, klen);
        if (!c->current || line != c->current->line || !dicplace(c->current, &t.line, &t.end))
            recording_->spoiled = true;
        else
            recording_->trials.push_back(std::move(t));
    }

    DicHandler* dic = dic_cursor(dics_, dic_que_)->current;
    in_word* end = first;
    in_word* gap = nullptr;
    // The record after the first word, which the lines are compared with
    // until one matches.
    const in_word* next = next_word(first);
    const bool next_cut = next && next->kind == word_kind::kWord && next->prefix[0];
    const std::size_t next_source = next ? std::strlen(next->src) : 0;
    const bool first_is_word = first->kind == word_kind::kWord;
    std::size_t match_at = 0;
    bool found = false;
    // One line that begins with the key, tried against the records after
    // the current end; a match makes its headword the key, so that the
    // longer combinations that follow it are tried next.
    auto take = [&](const char* text, std::size_t len, bool entry_line, std::size_t head_len) {
        // Lines the entry block cannot hold, and headwords that would make
        // a key no search can take, are passed over.
        if (!entry_line || head_len < klen || len >= kFinderEntrySize || head_len + 1 > kMaxCombKey) return;
        in_word* g = nullptr;
        in_word* m = FindWc(end, const_cast<char*>(text) + klen, &g);
        if (!m) return;
        end = m;
        gap = g;
        std::memcpy(ebuf, text, len + 1);
        match_at = klen;
        found = true;
        std::memcpy(keybuf, text, head_len);
        keybuf[head_len] = ' ';
        klen = head_len + 1;
        keybuf[klen] = '\0';
    };
    for (;;) {
        // Greedy: every line that begins with the key is tried in turn. A
        // line that begins with a longer key (after a match) begins with
        // the first key too, so the lines of the first key hold them all.
        char name_buf[CombinationRuns::kMaxName];
        const std::string_view name(name_buf,
                                    comb_runs_ && line ? run_name(dic, line, keybuf, klen, name_buf) : 0);
        const CombinationRuns::Run* run = nullptr;
        if (!name.empty()) {
            const std::size_t hash = std::hash<std::string_view>{}(name);
            run = comb_runs_->find(name, hash);
            if (!run && comb_runs_->bytes < CombinationRuns::kMaxBytes) {
                // Read the run whole, then try its lines as if it were kept.
                CombinationRuns::Run& read = comb_runs_->scratch;
                read.text.clear();
                read.lines.clear();
                bool whole = true;
                while (line && stroemancmp(line, keybuf, static_cast<int>(klen), language_) == 0) {
                    const std::size_t len = std::strlen(line);
                    const EntryLine e = read_entry_line(line);
                    const bool entry_line = e.kind != EntryKind::none;
                    auto shape = CombinationRuns::Shape::other;
                    std::size_t first_length = 0;
                    const char* word_at = line + klen;
                    // Lines the matcher passes over (see take) are of no shape.
                    if (entry_line && e.headword.size() >= klen && len < kFinderEntrySize &&
                        e.headword.size() + 1 <= kMaxCombKey) {
                        word_at = first_word(line + klen, &first_length);
                        if (e.kind == EntryKind::rule)
                            shape = CombinationRuns::Shape::rule;
                        else if (is_gap_word(word_at, first_length))
                            shape = CombinationRuns::Shape::gap;
                        else if (first_length > 0)
                            shape = CombinationRuns::Shape::word;
                    }
                    const auto kind = shape == CombinationRuns::Shape::word
                                          ? static_cast<unsigned char>(line[e.headword.size() + 1])
                                          : static_cast<unsigned char>(0);
                    read.lines.push_back({static_cast<std::uint32_t>(read.text.size()),
                                          static_cast<std::uint32_t>(len),
                                          static_cast<std::uint32_t>(e.headword.size()), entry_line, shape,
                                          kind, static_cast<std::uint32_t>(word_at - (line + klen)),
                                          static_cast<std::uint32_t>(first_length)});
                    read.text.append(line, len + 1);
                    line = dicnext(dic);
                    // After a failed read the lines that came are tried, and
                    // none is kept.
                    if (!line && vq_dict_dic_errno() != 0) whole = false;
                }
                run = &read;
                if (whole && read.lines.size() >= CombinationRuns::kMinLines) {
                    comb_runs_->bytes += name.size() + read.text.size() +
                                         read.lines.size() * sizeof(CombinationRuns::Line) +
                                         CombinationRuns::kRunCost;
                    run = comb_runs_->keep(name, hash);
                }
            }
        }
        if (run) {
            const CombinationRuns::Line* l = run->lines.data();
            const CombinationRuns::Line* const lines_end = l + run->lines.size();
            const char* const texts = run->text.data();
            // Until a line matches, the key is the run's and the words after
            // the first are as they were: what FindWc would do with a line
            // follows from its shape, and most lines part from the sentence
            // at their first word.
            const std::size_t run_klen = klen;
            // The lines of a kept run that the word keeps whatever their
            // words (see CandidateStretch) are kept as stretches of the run,
            // cut where a line is kept or taken one by one.
            const CombinationRuns::Line* const lines_begin = l;
            CandidateStretch stretch{
                comb_runs_ ? comb_runs_->generation : 0, run,     0, 0, static_cast<std::uint32_t>(run_klen),
                static_cast<std::uint32_t>(next_source), next_cut};
            // Kept runs are indexed: only the lines that a word of the
            // sentence's length or the line's shape singles out are looked at.
            const bool stretches = run->indexed && next && first_is_word;
            auto end_stretch = [&](const CombinationRuns::Line* at) {
                stretch.to = static_cast<std::uint32_t>(at - lines_begin);
                if (run->words_before[stretch.to] > run->words_before[stretch.from])
                    keep_stretch(first, stretch);
                stretch.from = stretch.to;
            };
            // One line looked at alone.
            auto step = [&](const CombinationRuns::Line* l) {
                const char* text = texts + l->at;
                switch (l->shape) {
                    case CombinationRuns::Shape::other:
                        return;
                    case CombinationRuns::Shape::rule:
                        if (stretches) end_stretch(l);
                        GetModel(first, const_cast<char*>(text) + run_klen);
                        return;
                    case CombinationRuns::Shape::word:
                        if (!next) return;
                        if (next_cut || l->first_length >= sizeof in_word::src ||
                            l->first_length != next_source ||
                            !record_equals(*this, next, text + run_klen + l->first_at, l->first_length,
                                           false)) {
                            // Kept as GetModel keeps it: without a blank
                            // before it, unless the class says it is the
                            // members of a combination.
                            const std::size_t from = run_klen + (text[run_klen] == ' ' ? 1 : 0);
                            if (l->kind != entry_mark::kMembers && first_is_word) {
                                if (stretches) end_stretch(l);
                                keep_candidate(first, text + from, l->length - from, l->kind,
                                               l->first_length);
                            }
                            return;
                        }
                        break;
                    case CombinationRuns::Shape::gap:
                        break;
                }
                if (stretches) end_stretch(l);
                take(text, l->length, l->entry, l->head_len);
            };
            if (run->indexed) {
                // The other lines: with a word first of another length than
                // the record after the word, they would keep themselves
                // (the stretches) or nothing; any other line does nothing.
                CombinationRuns::Walk walk;
                walk.add(CombinationRuns::Run::all(run->special), 0);
                if (next && !next_cut && next_source < CombinationRuns::kRecordWord)
                    walk.add(run->of_length(next_source), 0);
                const auto lines_count = static_cast<std::uint32_t>(run->lines.size());
                std::uint32_t i = 0;
                l = lines_end;
                while (walk.next(lines_count, &i)) {
                    step(lines_begin + i);
                    if (stretch.from == i) stretch.from = i + 1;
                    if (found) {
                        l = lines_begin + i + 1;
                        break;
                    }
                }
                if (stretches && !found) end_stretch(lines_end);
            } else {
                for (; l != lines_end && !found; ++l) step(l);
            }
            for (; l != lines_end && !gap; ++l) {
                const char* text = texts + l->at;
                if (stroemancmp(text, keybuf, static_cast<int>(klen), language_) != 0) break;
                take(text, l->length, l->entry, l->head_len);
            }
        } else {
            while (line && !gap && stroemancmp(line, keybuf, static_cast<int>(klen), language_) == 0) {
                const EntryLine read = read_entry_line(line);
                take(line, std::strlen(line), read.kind != EntryKind::none, read.headword.size());
                line = dic ? dicnext(dic) : nullptr;
            }
        }
        if (found) break;
        if (!dic_get_next(dics_, dic_que_)) return nullptr;
        line = dic_find_rest(dics_, dic_que_, keybuf, 1);
        if (!line) return nullptr;
        dic = dic_cursor(dics_, dic_que_)->current;
    }

    // Made again for a remembered look-up, a search that matches builds
    // nothing: the look-up is made afresh.
    if (replaying_) {
        replay_matched_ = true;
        return nullptr;
    }
    const GapPlace place = take_gap(first, gap);
    dic_handler_ = dic;
    // HandleWc names the last record of what it built; a combination that
    // ends the queue has no record after it, so the result alone cannot
    // tell.
    in_word* built = nullptr;
    in_word* result = HandleWc(ebuf + match_at, first, &built, end, place.gap, flag);
    if (!built) {
        restore_gap(place);
        return nullptr;
    }
    if (last) *last = built;
    if (recording_) recording_->matched = true;
    return result;
}

// ---- Second pass -------------------------------------------------------------

std::vector<CFinder::KeptCandidate> CFinder::KeptCandidates(const in_word* word) const {
    std::vector<KeptCandidate> kept;
    if (word)
        for_each_candidate(comb_runs_.get(), word, nullptr, [&](const CandidateView& c) {
            kept.push_back({c.cls, c.first_length, c.text});
            return true;
        });
    return kept;
}

in_word* CFinder::FindWordw(short mode, in_word* word, in_word** last) {
    if (last) *last = word;
    if (!word) return nullptr;
    find_mode_ = mode;
    // The candidate whose match reaches furthest wins; of equal ones the
    // first. Reach is counted along the queue, so that word numbers that
    // wrapped past 255 cannot mislead.
    const char* best = nullptr;
    in_word* best_end = nullptr;
    in_word* best_gap = nullptr;
    long best_reach = -1;
    // Every candidate's first word is compared with the record after the
    // word first: by the lengths of its source text and stored headword,
    // measured here once, most fail (as FindWcw would find).
    const in_word* next = next_word(word);
    const bool next_cut = next && next->kind == word_kind::kWord && next->prefix[0];
    const std::size_t next_source = next ? std::strlen(next->src) : 0;
    const std::size_t next_stored =
        next && next->kind == word_kind::kWord && next->headword ? std::strlen(next->headword) : SIZE_MAX;
    // Without a record after the word no candidate can match.
    const NextRecord only{next_cut, next_source, next_stored};
    if (next)
        for_each_candidate(comb_runs_.get(), word, &only, [&](const CandidateView& c) {
            if (!c.text[0]) return false;
            if (const std::size_t n = c.first_length;
                n && (next_cut || n >= sizeof in_word::src || (n != next_source && n != next_stored)))
                return true;
            in_word* gap = nullptr;
            in_word* end = FindWcw(word, const_cast<char*>(c.text), &gap);
            if (!end) return true;
            long reach = 0;
            for (in_word* r = word; r && r != end; r = next_word(r)) ++reach;
            if (reach > best_reach) {
                best = c.text;
                best_end = end;
                best_gap = gap;
                best_reach = reach;
            }
            return true;
        });
    if (!best) return next_word(word);

    // HandleWc gets its own copy: the candidate belongs to the word.
    const std::size_t len = std::strlen(best);
    char* text = static_cast<char*>(std::malloc(len + 1));
    if (!text) return next_word(word);
    std::memcpy(text, best, len + 1);
    const GapPlace place = take_gap(word, best_gap);
    in_word* built = nullptr;
    in_word* result = HandleWc(text, word, &built, best_end, place.gap, 2);
    std::free(text);
    if (!built) {
        restore_gap(place);
        return next_word(word);
    }
    if (last) *last = built;
    return result;
}

short CFinder::FindWordsw(short mode, QUE_PAIR* queue) {
    if (!queue) return 1;
    QUE_PAIR* const saved = words_;
    words_ = queue;
    find_mode_ = mode;
    in_word* w = as_word(words_->first);
    while (w) {
        if (w->kind != word_kind::kWord || w->link == link_mark::kPart || w->link == link_mark::kMember) {
            w = next_word(w);
            continue;
        }
        in_word* last = nullptr;
        in_word* next = FindWordw(mode, w, &last);
        // The pass only ever moves on.
        w = next == w ? next_word(w) : next;
    }
    words_ = saved;
    return 1;
}

// out must hold both rests, the "*" and a NUL, and overlap neither text.
char* CFinder::strflx(char* a, char* b, char* out) {
    if (!out) return out;
    if (!a || !b) {
        *out = '\0';
        return out;
    }
    std::size_t common = 0;
    while (a[common] && a[common] == b[common]) ++common;
    const std::size_t rest_b = std::strlen(b + common);
    const std::size_t rest_a = std::strlen(a + common);
    std::memcpy(out, b + common, rest_b);
    out[rest_b] = entry_mark::kHeadEnd;
    std::memcpy(out + rest_b + 1, a + common, rest_a);
    out[rest_b + 1 + rest_a] = '\0';
    return out;
}

// ---- Building a combination (German) -------------------------------------------

namespace {

// Appends a member's source text to the first word's (cut to the 79
// characters the record holds) and widens the first word's source length
// to the member's end.
void merge_text(in_word* first, const in_word* member) {
    const std::size_t len = std::strlen(first->src);
    if (len < static_cast<std::size_t>(kMaxSourceLen)) {
        first->src[len] = ' ';
        first->src[len + 1] = '\0';
        append_text(first->src, kMaxSourceLen + 1, member->src, std::strlen(member->src));
    }
    long span = static_cast<long>(member->column) + member->src_len - first->column;
    span = std::max(span, static_cast<long>(std::strlen(first->src)));
    first->src_len = static_cast<std::int16_t>(std::min(span, static_cast<long>(SHRT_MAX)));
}

// Merges the records from `from` up to and including `to` into first and
// frees them; pred (the record before `from`) is linked to what followed.
void merge_records(QUE_PAIR* queue, in_word* first, in_word* pred, in_word* from, in_word* to) {
    in_word* after = to ? next_word(to) : nullptr;
    bool last_freed = false;
    for (in_word* r = from; r && r != after;) {
        in_word* next = next_word(r);
        merge_text(first, r);
        if (queue && queue->last == &r->q) last_freed = true;
        free_record(r);
        r = next;
    }
    pred->q.next = after ? &after->q : nullptr;
    if (last_freed) queue->last = &pred->q;
}

// Where a member part's translation ends.
const char* part_end(const char* p) {
    while (*p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '{' || c == '[') {
            p = skip_bracket(p);
            continue;
        }
        if (c == ' ' || c == entry_mark::kGap || c == wc::kKept || c == entry_mark::kSource || c == '/' ||
            c == ';' || c == '&' || _isupper(static_cast<char>(c)))
            break;
        ++p;
    }
    return p;
}

// One step through the member parts of "w" or "W" data.
struct PartStep {
    enum Kind { end, gap, part } kind = end;
    unsigned char cls = 0;        // the part's class ("#" a literal, "w" none given)
    const char* begin = nullptr;  // its translation
    const char* stop = nullptr;   // and where that ends
};

// Reads the next member part from p on and moves p past it. The parts end
// at the text's end or at "/", ";" or a backslash, which p then points at.
PartStep next_part(const char*& p) {
    PartStep s;
    for (;;) {
        while (*p == ' ' || *p == '&') ++p;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!c || c == '/' || c == ';' || c == entry_mark::kSource) return s;
        if (c == '{' || c == '[') {
            p = skip_bracket(p);
            continue;
        }
        if (c == entry_mark::kGap) {
            ++p;
            s.kind = PartStep::gap;
            return s;
        }
        s.kind = PartStep::part;
        s.cls = wc::kPart;
        s.begin = p;
        if (c == wc::kKept) {
            s.cls = wc::kKept;
            s.begin = p + 1;
            const char* close = std::strchr(s.begin, '#');
            s.stop = close ? close : s.begin + std::strlen(s.begin);
            p = close ? close + 1 : s.stop;
            return s;
        }
        if (_isupper(static_cast<char>(c))) {
            s.cls = c;
            s.begin = p + 1;
        }
        s.stop = part_end(s.begin);
        p = s.stop;
        return s;
    }
}

// The class of the last member part of "w" or "W" data (0 when none).
unsigned char last_part_class(const char* p) {
    unsigned char cls = 0;
    for (PartStep s = next_part(p); s.kind != PartStep::end; s = next_part(p))
        if (s.kind == PartStep::part) cls = s.cls;
    return cls;
}

// Words that may follow the particle of a separable verb at the end of its
// clause without a punctuation mark between: a coordinating word, a
// comparison, or the "zu" of an infinitive ("fing an und", "sieht aus wie",
// "fing an zu lachen").
constexpr const char* kAfterClauseEnd[] = {"und",   "oder", "aber", "denn", "sondern",
                                           "sowie", "bzw",  "als",  "wie",  "zu"};

// A quotation mark that opens a quotation inside the clause: typed after
// a blank, with the word it was split off from right after it ("zu
// \xAF" "deaktivieren\xAE", "zu \"starten\""). The clause goes on in the
// quoted words.
bool opens_quotation(const in_word* before, const in_word* mark) {
    if (mark->kind != word_kind::kDelimiter) return false;
    const auto c = static_cast<unsigned char>(mark->src[0]);
    if (c != '"' && c != '\'' && c != 0xAF) return false;
    const in_word* quoted = next_word(const_cast<in_word*>(mark));
    return quoted && quoted->kind == word_kind::kWord && quoted->column == mark->column &&
           before->column != mark->column;
}

// The particle of a separable verb stands at the end of the main clause,
// so the record after it ends the clause: the sentence's end, a
// punctuation mark or one of the words above. A "particle" before any
// other word is a preposition heading its phrase: "geht nach Hause",
// "liegt auf dem Tisch", "spricht ihn an, ob".
bool ends_clause(const in_word* particle, const in_word* after) {
    if (after && opens_quotation(particle, after)) after = next_word(const_cast<in_word*>(after));
    if (!after || after->kind != word_kind::kWord) return true;
    for (const char* w : kAfterClauseEnd)
        if (ascii_iequal(after->src, w)) return true;
    return false;
}

// A word typed with a capital right after another word: a noun.
bool noun_inside_clause(QUE_PAIR* words, in_word* w) {
    if (!words || !isoemupper(w->src[0])) return false;
    const in_word* before = pred_in_chain(as_word(words->first), w);
    return before && before->kind == word_kind::kWord;
}

}  // namespace

in_word* CDeFinder::HandleWc(char* text, in_word* first, in_word** last, in_word* matched, in_word* gap,
                             short flag) {
    if (!text || !first) return nullptr;
    if (!matched) matched = first;
    const EntryLine entry = read_entry_line(text);
    const char* data = entry.kind == EntryKind::none ? "" : entry.data.data();
    // Nothing to build: the words stay as they are (and so does the gap
    // word, which the caller puts back).
    if (!*data) return nullptr;

    in_word* after = next_word(matched);
    const unsigned char letter = static_cast<unsigned char>(*data);
    char buf[kFinderEntrySize];

    if (letter != entry_mark::kMembers && letter != entry_mark::kMembersWithFirst) {
        // One word of that class.
        if (letter == wc::kParticle) first->cases = 0;
        if (flag == 1 && letter == wc::kVerbFormE &&
            (first->tran_cls == wc::kVerb || first->tran_cls == wc::kUndecided))
            first->verb_form = 0;
        const unsigned char old_cls = first->cls;
        const unsigned char old_cls0 = first->cls0;
        first->tran_cls = letter;
        first->gcls_a = letter;
        const bool takes_class = flag == 0 || (old_cls == wc::kAuxiliary &&
                                               (letter == wc::kVerb || letter == wc::kThirdPersonVerb));
        if (takes_class) first->cls = letter;
        if (letter == wc::kVerb) {
            const std::size_t n = std::strlen(first->src);
            if (n == 0 || first->src[n - 1] != '\'') first->number = 0;
        }
        first->link = link_mark::kPart;
        first->tran[0] = '\0';
        first->cur = first->tran;
        copy_text(buf, sizeof buf, data + 1, std::strlen(data + 1));
        GetGram(buf, first, letter, 0);
        if (!takes_class) {
            first->cls = old_cls;
            first->cls0 = old_cls0;
        }
        if (first != matched) merge_records(words_, first, first, next_word(first), matched);
        if (find_mode_ == 0 && (first->link == link_mark::kTranslit || first->link == link_mark::kPercent)) {
            copy_text(buf, sizeof buf, data + 1, std::strlen(data + 1));
            XLiterate(buf, first->tran, first->src);
            first->cur = first->tran;
            if (!(settings_ && settings_->TransliterateEntries) || !first->tran[0])
                first->state = word_state::kUntranslated;
        }
        // A gap word has no place in a single word.
        if (gap) free_record(gap);
        if (last) *last = first;
        return after;
    }

    // A separable particle that does not end its clause is a preposition,
    // and a "verb" typed with a capital right after another word is a noun
    // ("h\x94rt sich die Frage an"): nothing is built.
    if (last_part_class(data + 1) == wc::kVerbParticle &&
        (!ends_clause(matched, after) || noun_inside_clause(words_, first)))
        return nullptr;

    // One translation per member. The members in order: the first word
    // (for "W"), the gap word after a leading "~", the other records.
    const bool with_first = letter == entry_mark::kMembersWithFirst;
    std::int16_t number = with_first ? static_cast<std::int16_t>(first->q.id - 1) : first->q.id;
    const unsigned char first_cls = first->cls;
    const unsigned char first_num = first->number;
    const bool aux = first_cls == wc::kAuxiliary || first_cls == wc::kAuxiliaryAcc;
    const unsigned char aux_num = aux ? first->number : 0;
    const unsigned char aux_form = aux ? first->verb_form : 0;

    const char* p = data + 1;
    while (*p == ' ' || *p == '&') ++p;
    bool gap_placed = false;
    in_word* chain_end = matched;  // last record of the combination in the queue
    if (*p == entry_mark::kGap) {
        ++p;
        if (gap) {
            link_after(words_, first, gap);
            gap_placed = true;
            if (chain_end == first) chain_end = gap;
        }
    }
    // A headword holds fewer words than half its entry line.
    in_word* members[kFinderEntrySize];
    std::size_t count = 0;
    if (with_first) members[count++] = first;
    for (in_word* r = next_word(first); r && r != after && count < kFinderEntrySize; r = next_word(r))
        members[count++] = r;

    std::size_t next = 0;
    in_word* last_part = nullptr;
    for (PartStep step = next_part(p); step.kind != PartStep::end; step = next_part(p)) {
        if (step.kind == PartStep::gap) {
            // The gap word stands after the record of the part before.
            if (gap && !gap_placed) {
                in_word* behind = last_part ? last_part : first;
                link_after(words_, behind, gap);
                gap_placed = true;
                gap->q.id = ++number;
                if (chain_end == behind) chain_end = gap;
            }
            continue;
        }
        // One part: a class letter ("#" a literal; none: "w") and its text.
        const unsigned char part_cls = step.cls;
        copy_text(buf, sizeof in_word::tran, step.begin, static_cast<std::size_t>(step.stop - step.begin));

        in_word* r;
        if (next < count) {
            r = members[next++];
        } else {
            // More parts than records: the others get records of their own.
            r = enque_word(nullptr, static_cast<char>(part_cls), nullptr);
            if (!r) {
                chain_end->state = word_state::kSplitFailed;
                break;
            }
            r->column = chain_end->column;
            link_after(words_, chain_end, r);
            chain_end = r;
        }
        r->state = word_state::kWholePrefix;
        r->tran[0] = '\0';
        r->cur = r->tran;
        // A part is a translation and its grammar alone: no extension code
        // and no class defaults are read from it.
        GetGram(buf, r, part_cls, 1);
        if (part_cls == wc::kKept) {
            copy_text(r->src, sizeof r->src, buf, std::strlen(buf));
            r->src_len = static_cast<std::int16_t>(std::strlen(r->src));
            if (!r->tran[0]) copy_text(r->tran, sizeof r->tran, buf, std::strlen(buf));
        }
        // The first word's own part is not measured against the first word's
        // class: found through its stem, that class is still the provisional
        // one of the ending analysis.
        r->cls = WcMorphCorr(part_cls, r, r == first ? part_cls : first_cls, first_num, aux_num, aux_form);
        r->q.id = ++number;
        if (!r->link) r->link = link_mark::kPart;
        if (r->tran_cls != wc::kHardSign && r->tran_cls != wc::kContextE8) r->tran_cls = r->cls;
        last_part = r;
    }

    // Records left without a part join the first word (never the first
    // word itself, which is where they go).
    if (next == 0 && with_first) next = 1;
    if (next < count) {
        in_word* from = members[next];
        in_word* pred = pred_in_chain(first, from);
        if (pred) {
            for (std::size_t i = next; i < count; ++i)
                if (members[i] == gap) {
                    gap = nullptr;  // merged and freed with the others
                    gap_placed = false;
                }
            if (chain_end == matched) chain_end = pred;
            merge_records(words_, first, pred, from, matched);
        }
    }

    // What follows the parts: "/" another rendering of the first word, ";"
    // a further meaning of the last member, a backslash the source word.
    while (*p == '/' || *p == ';' || *p == entry_mark::kSource) {
        const char sep = *p++;
        if (*p == '{') p = skip_bracket(p);
        const char* end = p;
        if (sep == entry_mark::kSource) {
            const char* close = std::strchr(p, entry_mark::kSource);
            end = close ? close : p + std::strlen(p);
        } else {
            end = p + std::strcspn(p, "/;\\");
        }
        const std::size_t n = static_cast<std::size_t>(end - p);
        if (sep == '/') {
            append_text(first->tran, sizeof first->tran, "/", 1);
            append_text(first->tran, sizeof first->tran, p, n);
        } else if (sep == ';') {
            in_word* m = last_part ? last_part : first;
            append_text(m->tran, sizeof m->tran, ";", 1);
            append_text(m->tran, sizeof m->tran, p, n);
        } else {
            char* source = static_cast<char*>(std::malloc(n + 1));
            if (source) {
                copy_text(source, n + 1, p, n);
                std::free(first->headword);
                first->headword = source;
            }
        }
        p = end;
        if (sep == entry_mark::kSource && *p == entry_mark::kSource) ++p;
    }

    if (gap && !gap_placed) free_record(gap);
    if (last) *last = chain_end;
    return gap_placed ? gap : next_word(chain_end);
}

}  // namespace gorvan
