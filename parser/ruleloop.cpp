// The rule-pass loop: how a pass applies one of its rule tables to word
// array 1, where the next match is tried after a rule fired, and when the
// array is reloaded.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "parser/parser.h"

namespace gorvan {

short CParser::ApplyRuleReplacement(const RuleStep& step) {
    words_clean = false;
    if (step.model)
        return ApplyCompiled(array1, picture1, step.s, step.e, *step.model, step.rule->replacement);
    return ApplyModelAt(array1, picture1, step.s, step.e, step.rule->model, step.rule->replacement);
}

void CParser::ApplyRuleStep(RuleStep& step) {
    ApplyRuleReplacement(step);
    step.next = static_cast<short>(step.e - step.back_off + 1);
}

void CParser::ApplyStoppingStep(RuleStep& step) {
    if (step.rule->replacement) ApplyRuleReplacement(step);
    if (changed) RebuildWords();
    step.next = static_cast<short>(step.s + 1);
}

namespace {

// The first set bit at or after s in a mask of `words` words, or in the
// common bits of two masks; -1 when none.
int next_bit(const std::uint64_t* mask, int words, int s) {
    if (s < 0) s = 0;
    for (int w = s / 64; w < words; ++w) {
        std::uint64_t bits = mask[w];
        if (w == s / 64) bits &= ~std::uint64_t{0} << (s % 64);
        if (bits) return w * 64 + __builtin_ctzll(bits);
    }
    return -1;
}
int next_common_bit(const std::uint64_t* a, const std::uint64_t* b, int words, int s) {
    if (s < 0) s = 0;
    for (int w = s / 64; w < words; ++w) {
        std::uint64_t bits = a[w] & b[w];
        if (w == s / 64) bits &= ~std::uint64_t{0} << (s % 64);
        if (bits) return w * 64 + __builtin_ctzll(bits);
    }
    return -1;
}

// Where each class, and each word text, stands in array 1: which rules of a
// table can match, and at which starts, read from the entries' keys (class,
// the key of the word's text, that of its headword). The masks are rebuilt
// only when a key changed.
class StartIndex {
public:
    static constexpr int kWords = (kParserArraySize + 63) / 64;
    using Mask = std::uint64_t[kWords];
    using Rows = std::uint64_t[kWords][LeadTest::kNoColumn + 1];

    // What a reading takes again: the whole keys, or only the classes (the
    // picture) and which entries there are. A reading of the classes reads
    // the word keys of entries in new places, and keeps those of entries in
    // their old places: they are as fresh as they were.
    enum class Read : std::uint8_t { classes, all };

    // Whether the word keys are known to be those of the words: true after
    // a whole reading, until something that may change a word's text,
    // headword or group noun runs. Until then, only what reads classes
    // alone may be asked.
    bool words_fresh() const { return words_fresh_; }
    void words_may_change() { words_fresh_ = false; }

    // The classes present, whether every place holds an entry, and a
    // number that changes whenever either may have.
    const ClassSet& classes() const { return classes_; }
    bool dense() const { return dense_; }
    std::uint32_t presence() const { return presence_; }

    // Reads the keys again; true when any changed since the last reading.
    bool refresh(in_word* const* array, const char* picture, short count, Read read = Read::all) {
        if (count < 0) count = 0;
        if (count > kParserArraySize) count = kParserArraySize;
        const auto n = static_cast<std::size_t>(count);
        if (count != count_ || std::memcmp(entry_, array, n * sizeof *array) != 0)
            return reread(array, picture, count, read);
        // The same entries in the same places: only their classes and their
        // words' texts can have changed, and the masks follow the keys that
        // did.
        bool changed = false;
        if (std::memcmp(picture_, picture, n) != 0) {
            for (short i = 0; i < count; ++i) {
                if (picture[i] == picture_[i]) continue;
                picture_[i] = picture[i];
                if (!array[i]) continue;
                const auto was = static_cast<unsigned char>(keys_[i] >> 16);
                const auto now = static_cast<unsigned char>(picture[i]);
                if (was == now) continue;
                const bool had = classes_.has(now);
                unmark(classes_, by_class_, was, i);
                mark(classes_, by_class_, now, i);
                if (!had || !classes_.has(was)) ++presence_;
                keys_[i] = (keys_[i] & ~kClassBits) | static_cast<std::uint32_t>(now) << 16;
                dirty(i);
                changed = true;
            }
        }
        if (read == Read::classes) return changed;
        words_fresh_ = true;
        for (short i = 0; i < count; ++i) {
            if (!array[i] || seen_[i].holds(array[i])) continue;
            const std::uint32_t k = (keys_[i] & ~kWordBits) | word_key(i, array[i]);
            if (k == keys_[i]) continue;
            unmark_word(keys_[i], i);
            mark_word(k, i);
            keys_[i] = k;
            dirty(i);
            changed = true;
        }
        return changed;
    }

    // The candidates of another table are read whole.
    void new_table() { whole_ = true; }

    // The candidate rules, brought up to date: read whole after the entries
    // changed, else the rules of the keys that changed since the last
    // call are added. Rules of keys that went may stay: a candidate is only
    // tried, at the starts where its lead holds.
    void update_rules(const CompiledTable& t, std::uint64_t* mask) {
        if (whole_) {
            rules(t, mask);
        } else {
            for (int w = 0; w < words_; ++w)
                for (std::uint64_t b = dirty_[w]; b; b &= b - 1)
                    add_rules_at(t, w * 64 + __builtin_ctzll(b), mask);
        }
        whole_ = false;
        for (int w = 0; w < kWords; ++w) dirty_[w] = 0;
    }

    // The rules of the table that can match somewhere.
    void rules(const CompiledTable& t, std::uint64_t* mask) const {
        for (int w = 0; w < t.words(); ++w) mask[w] = 0;
        // Only the bytes present that have a row: most word keys of a
        // sentence file no rule of a table.
        using Row = CompiledTable::Row;
        classes_.each_common(t.row_bytes(Row::cls), [&](unsigned char c) { t.add_rules(Row::cls, c, mask); });
        letters_.each_common(t.row_bytes(Row::letter),
                             [&](unsigned char c) { t.add_rules(Row::letter, c, mask); });
        headwords_.each_common(t.row_bytes(Row::headword),
                               [&](unsigned char c) { t.add_rules(Row::headword, c, mask); });
        for (short i = 0; i + 1 < count_; ++i) {
            const std::uint32_t a = keys_[i], b = keys_[i + 1];
            if ((a & kEntry) && (b & kEntry))
                t.add_rules_of_pair(static_cast<unsigned char>(a >> 16), static_cast<unsigned char>(b >> 16),
                                    mask);
        }
        if (count_ > 0) t.add_rules_of_any_entry(mask);
    }

    // The starts at which the model's lead can hold: entry s + k holds
    // element k of the lead for a match at s.
    void starts(const CompiledTable& t, std::size_t rule, Mask& out) const {
        const LeadTests& lead = t.lead_test(rule);
        const ClassSet* sets = t.sets();
        if (words_ == 1) {
            // A sentence of at most 64 entries: one word.
            std::uint64_t s = lead.count ? holds(lead.elements[0], sets, 0) : 0;
            for (std::size_t k = 1; k < lead.count && s; ++k) s &= holds(lead.elements[k], sets, 0) >> k;
            if (s && cuts(lead)) {
                // No start after the last entry on which the anchor holds,
                // less the entries before the gap.
                std::uint64_t m = holds(lead.anchor, sets, 0);
                for (int k = 1; k < lead.run_len; ++k) m &= by_class_[0][lead.run[k]] >> k;
                const int limit = m ? 63 - __builtin_clzll(m) - lead.anchor_at : -1;
                if (limit < 0)
                    s = 0;
                else if (limit < 63)
                    s &= ~std::uint64_t{0} >> (63 - limit);
                if (s && lead.gap_tested) s = gap_holds(lead, sets, m, s);
            }
            out[0] = s;
            return;
        }
        for (int w = 0; w < words_; ++w) out[w] = lead.count ? holds(lead.elements[0], sets, w) : 0;
        for (std::size_t k = 1; k < lead.count; ++k) {
            Mask mk;
            for (int w = 0; w < words_; ++w) mk[w] = holds(lead.elements[k], sets, w);
            for (int w = 0; w < words_; ++w) {
                const std::uint64_t above = w + 1 < words_ ? mk[w + 1] << (64 - k) : 0;
                out[w] &= (mk[w] >> k) | above;
            }
        }
        cut_after_anchor(lead, sets, out);
    }

    // The first start at or after s in the mask; -1 when none.
    int next(const Mask& mask, int s) const {
        if (words_ == 1) {
            if (s < 0) s = 0;
            if (s >= 64) return -1;
            const std::uint64_t bits = mask[0] & (~std::uint64_t{0} << s);
            return bits ? __builtin_ctzll(bits) : -1;
        }
        return next_bit(mask, words_, s);
    }

private:
    static constexpr std::uint32_t kEntry = 1u << 25;

    // The starts of a one-word mask whose tested gap holds: the first
    // entry from the gap's place on that either holds the anchor (`anchor`:
    // the entries where it can) or does not hold the gap must hold the
    // anchor, as the gap runs up to the anchor's first place. Read only when
    // the picture has a class on every entry up to the count and no NUL
    // class, where the matcher's reading of the gap and the keys agree.
    std::uint64_t gap_holds(const LeadTests& lead, const ClassSet* sets, std::uint64_t anchor,
                            std::uint64_t starts) const {
        if (!dense_ || classes_.has(0)) return starts;
        const std::uint64_t stop = anchor | (entries_[0] & ~holds(lead.gap, sets, 0));
        for (std::uint64_t b = starts; b; b &= b - 1) {
            const int cur = __builtin_ctzll(b) + lead.anchor_at;
            const std::uint64_t after = cur < 64 ? stop & (~std::uint64_t{0} << cur) : 0;
            if (!after || !((anchor >> __builtin_ctzll(after)) & 1u)) starts &= ~(b & (~b + 1));
        }
        return starts;
    }

    // No start lies after the last entry on which the anchor of the
    // model's first gap can hold, less the entries before the gap. Class
    // anchors are sought in the picture, which only the entries' keys show
    // when every place up to the count holds an entry.
    bool cuts(const LeadTests& lead) const {
        return lead.cut == LeadTests::Cut::always || (lead.cut == LeadTests::Cut::when_dense && dense_);
    }
    void cut_after_anchor(const LeadTests& lead, const ClassSet* sets, Mask& out) const {
        const LeadTest& a = lead.anchor;
        if (!cuts(lead)) return;
        int last = -1;
        for (int w = words_ - 1; w >= 0 && last < 0; --w)
            if (const std::uint64_t m = holds(a, sets, w)) last = w * 64 + 63 - __builtin_clzll(m);
        const int limit = last - lead.anchor_at;  // the last start kept
        for (int w = 0; w < words_; ++w) {
            const int first = w * 64;
            if (limit < first)
                out[w] = 0;
            else if (limit < first + 63)
                out[w] &= ~std::uint64_t{0} >> (63 - (limit - first));
        }
    }

    // Word w of the mask of the entries on which a lead element holds. The
    // rows of absent bytes, and the column past the bytes, are empty.
    std::uint64_t holds(const LeadTest& e, const ClassSet* sets, int w) const {
        std::uint64_t m = by_class_[w][e.cls_col] | by_letter_[w][e.letter_col] | by_headword_[w][e.head_col];
        if (e.has_set) sets[e.set].each_common(classes_, [&](unsigned char c) { m |= by_class_[w][c]; });
        return e.negate ? entries_[w] & ~m : m;
    }

    // Reads every key again (the entries changed), reusing the word keys
    // of entries in their old places when only classes are read.
    bool reread(in_word* const* array, const char* picture, short count, Read read) {
        const auto n = static_cast<std::size_t>(count);
        bool same = count == count_;
        for (short i = 0; i < count; ++i) {
            const in_word* entry = array[i];
            std::uint32_t k = 0;
            if (entry) {
                const auto cls = static_cast<std::uint32_t>(static_cast<unsigned char>(picture[i])) << 16;
                const bool known = read == Read::classes && i < count_ && entry == entry_[i];
                k = known ? (keys_[i] & ~kClassBits) | cls : kEntry | cls | word_key(i, entry);
            }
            same = same && k == keys_[i];
            keys_[i] = k;
        }
        std::memcpy(picture_, picture, n);
        std::memcpy(entry_, array, n * sizeof *array);
        if (read == Read::all) words_fresh_ = true;
        if (same) return false;
        // The presence changes only with the classes present or the
        // density: entries that moved or took other words leave it.
        const ClassSet had = classes_;
        const bool was_dense = dense_;
        count_ = count;
        clear(classes_, by_class_);
        clear(letters_, by_letter_);
        clear(headwords_, by_headword_);
        words_ = (count + 63) / 64;
        for (int w = 0; w < words_; ++w) entries_[w] = 0;
        dense_ = true;
        for (short i = 0; i < count; ++i) {
            const std::uint32_t k = keys_[i];
            dense_ = dense_ && (k & kEntry);
            if (!(k & kEntry)) continue;
            entries_[i / 64] |= std::uint64_t{1} << (i % 64);
            mark(classes_, by_class_, static_cast<unsigned char>(k >> 16), i);
            mark_word(k, i);
        }
        if (classes_ != had || dense_ != was_dense) ++presence_;
        whole_ = true;
        return true;
    }

    // Adds the rules of the keys of entry i and of its pairs with its
    // neighbours.
    void add_rules_at(const CompiledTable& t, int i, std::uint64_t* mask) const {
        const std::uint32_t k = keys_[i];
        if (!(k & kEntry)) return;
        t.add_rules(CompiledTable::Row::cls, static_cast<unsigned char>(k >> 16), mask);
        t.add_rules(CompiledTable::Row::letter, static_cast<unsigned char>(k >> 8), mask);
        if (!(k & kNoHeadword))
            t.add_rules(CompiledTable::Row::headword, static_cast<unsigned char>(k), mask);
        if (i > 0 && (keys_[i - 1] & kEntry))
            t.add_rules_of_pair(static_cast<unsigned char>(keys_[i - 1] >> 16),
                                static_cast<unsigned char>(k >> 16), mask);
        if (i + 1 < count_ && (keys_[i + 1] & kEntry))
            t.add_rules_of_pair(static_cast<unsigned char>(k >> 16),
                                static_cast<unsigned char>(keys_[i + 1] >> 16), mask);
    }

    void dirty(short i) { dirty_[i / 64] |= std::uint64_t{1} << (i % 64); }

    void mark_word(std::uint32_t k, short i) {
        mark(letters_, by_letter_, static_cast<unsigned char>(k >> 8), i);
        if (!(k & kNoHeadword)) mark(headwords_, by_headword_, static_cast<unsigned char>(k), i);
    }
    void unmark_word(std::uint32_t k, short i) {
        unmark(letters_, by_letter_, static_cast<unsigned char>(k >> 8), i);
        if (!(k & kNoHeadword)) unmark(headwords_, by_headword_, static_cast<unsigned char>(k), i);
    }

    // Takes entry i off the row of a byte; a byte whose row is left empty
    // is no longer present.
    void unmark(ClassSet& present, Rows& rows, unsigned char b, short i) {
        rows[i / 64][b] &= ~(std::uint64_t{1} << (i % 64));
        for (int w = 0; w < words_; ++w)
            if (rows[w][b]) return;
        present.remove(b);
    }

    static constexpr std::uint32_t kNoHeadword = 1u << 24;
    static constexpr std::uint32_t kClassBits = 0xFFu << 16;
    static constexpr std::uint32_t kWordBits = kNoHeadword | 0xFFFFu;

    // What the word part of an entry's key was read from: the word (the
    // entry's group noun or the entry), its headword, and the first eight
    // bytes of the word's text and of the headword, taken together (a
    // headword freed may leave its place to another).
    struct Seen {
        const in_word* word;
        const char* headword;
        std::uint64_t text;
        std::uint64_t head;

        static const in_word* word_of(const in_word* entry) {
            return entry->group_noun ? entry->group_noun : entry;
        }
        static std::uint64_t text_of(const in_word* w) {
            std::uint64_t t;
            std::memcpy(&t, w->src, sizeof t);
            return t;
        }
        static std::uint64_t head_of(const in_word* w) {
            return w->headword ? text_key_bytes(w->headword, false) : 0;
        }
        void take(const in_word* entry) {
            word = word_of(entry);
            headword = word->headword;
            text = text_of(word);
            head = head_of(word);
        }
        bool holds(const in_word* entry) const {
            const in_word* w = word_of(entry);
            return w == word && w->headword == headword && text_of(w) == text && head_of(w) == head;
        }
    };

    // The word part of the key of entry i: the keys of its word's text
    // (lowered) and of the word's headword.
    std::uint32_t word_key(short i, const in_word* entry) {
        seen_[i].take(entry);
        const in_word* w = seen_[i].word;
        const std::uint32_t letter = text_key(w->src, true);
        const std::uint32_t head = w->headword ? text_key_of(seen_[i].head) : kNoHeadword;
        return letter << 8 | head;
    }

    void mark(ClassSet& present, Rows& rows, unsigned char b, short i) {
        present.add(b);
        rows[i / 64][b] |= std::uint64_t{1} << (i % 64);
    }

    // Empties the rows of the bytes present, which are then absent.
    void clear(ClassSet& present, Rows& rows) {
        ClassSet all;
        all.fill();
        present.each_common(all, [&](unsigned char b) {
            for (int w = 0; w < words_; ++w) rows[w][b] = 0;
        });
        present = ClassSet{};
    }

    short count_ = -1;
    int words_ = 0;
    bool dense_ = false;  // an entry in every place up to the count
    // The candidates are read whole at the next call (the entries
    // changed); else the entries whose keys changed since.
    bool whole_ = true;
    bool words_fresh_ = false;
    std::uint32_t presence_ = 0;
    Mask dirty_ = {};
    std::uint32_t keys_[kParserArraySize];
    // The entries and the picture of the last reading, and what each
    // entry's word key was read from.
    const in_word* entry_[kParserArraySize];
    Seen seen_[kParserArraySize];
    char picture_[kParserArraySize];
    ClassSet classes_, letters_, headwords_;
    Mask entries_;
    // Word w of the mask of a byte is rows[w][byte]: the first word of
    // every byte lies together, which is all a short sentence reads.
    Rows by_class_ = {};
    Rows by_letter_ = {};
    Rows by_headword_ = {};
};

// One index serves the table runs in turn: a run that finds the entries
// of the last one in their places reads only what changed since. A run
// inside another's operation has an index of its own.
struct IndexLease {
    IndexLease() {
        static thread_local std::unique_ptr<StartIndex> shared;
        static thread_local bool busy = false;
        if (busy) {
            own_ = std::make_unique<StartIndex>();
            index = own_.get();
            return;
        }
        if (!shared) shared = std::make_unique<StartIndex>();
        busy = true;
        busy_ = &busy;
        index = shared.get();
    }
    ~IndexLease() {
        if (busy_) *busy_ = false;
    }
    IndexLease(const IndexLease&) = delete;
    IndexLease& operator=(const IndexLease&) = delete;

    StartIndex* index = nullptr;

private:
    std::unique_ptr<StartIndex> own_;
    bool* busy_ = nullptr;
};

// The models of a table's rules: read once for a built-in table, else for
// this application of the table.
template <typename Rule>
const CompiledTable& table_models(const Rule* rules, std::unique_ptr<CompiledTable>& local) {
    if (const CompiledTable* t = compiled_table(rules)) return *t;
    local = std::make_unique<CompiledTable>(rules);
    return *local;
}

// What the starts of one rule came to.
struct RuleOutcome {
    bool stopped = false;  // an operation ended the table with the result
    short result = 0;
    bool stale = false;  // the sentence changed under the rule's starts
};

// Tries rule ur of the table at its starts, left to right, while the count
// allows: each match goes to the pass's dispatch, or takes the loop's
// default step; the starts are read again after every match.
RuleOutcome run_rule_starts(CParser& p, const CompiledTable& table, const parse_rule* rule, std::size_t ur,
                            RuleLoop loop, short span, const RuleDispatch& dispatch, StartIndex& index,
                            StartIndex::Mask& starts_of_rule) {
    // The model is read at the first start tried: most rules have none.
    const CompiledModel* model = nullptr;
    const LeadTests& lead = table.lead_test(ur);
    auto read_words = [&] {
        return table.reads_words(ur) && !index.words_fresh() ? StartIndex::Read::all
                                                             : StartIndex::Read::classes;
    };
    RuleOutcome out;
    short s = 0;
    bool go = true;
    while (go && s < p.count1 - span) {
        s = static_cast<short>(index.next(starts_of_rule, s));
        if (s < 0 || s >= p.count1 - span) break;
        if (!model) model = &table.model(ur);
        const short e = p.MatchCompiled(*model, p.array1, p.picture1, s, p.count1, lead.settled);
        if (e == 0) {
            ++s;
            continue;
        }
        RuleStep step{rule, s, e};
        step.next = static_cast<short>(e + 1);
        step.model = model;
        step.words_were_clean = p.words_clean;
        const bool done = dispatch && dispatch(step);
        p.words_clean = step.words_left_clean;
        if (dispatch) index.words_may_change();
        if (done && step.stop) {
            out.stopped = true;
            out.result = step.result;
            return out;
        }
        if (loop == RuleLoop::standard) {
            if (!done) p.ApplyRuleStep(step);
            go = step.go;  // an operation may end the rule
        } else if (!done) {
            p.ApplyStoppingStep(step);
        } else if (!step.go) {
            // The operation ended the rule: its replacement still applies,
            // unless the operation says otherwise.
            if (step.stop_applies) p.ApplyStoppingStep(step);
            go = false;
        }
        s = step.next;
        // The match may have changed the sentence anywhere.
        if (index.refresh(p.array1, p.picture1, p.count1, read_words())) {
            index.starts(table, ur, starts_of_rule);
            out.stale = true;
        }
    }
    return out;
}

}  // namespace

short CParser::RunRules(const parse_rule* rules, RuleLoop loop, RuleStarts starts,
                        const RuleDispatch& dispatch) {
    if (!rules || !picture1) return kRulesRanThrough;
    words_clean = false;  // the pass may have changed the sentence
    std::unique_ptr<CompiledTable> local;
    const CompiledTable& table = table_models(rules, local);
    // The last start is read again before every try: rules and operations
    // change the count.
    const short span = starts == RuleStarts::to_closing_frame ? 0 : 1;
    // Rules and starts where the first elements of the model cannot hold
    // are not tried: the match there is known to fail.
    IndexLease lease;
    StartIndex& index = *lease.index;
    // The candidates, and the rules that the classes present allow; the
    // built-in tables' masks fit the buffers on the stack.
    std::uint64_t small[2][16] = {};
    std::vector<std::uint64_t> large;
    if (table.words() > 16) large.resize(2 * static_cast<std::size_t>(table.words()));
    std::uint64_t* const candidates = table.words() > 16 ? large.data() : small[0];
    std::uint64_t* const allowed = table.words() > 16 ? large.data() + table.words() : small[1];
    bool have_allowed = false;
    std::uint32_t allowed_for = 0;
    auto read_allowed = [&] {
        if (have_allowed && allowed_for == index.presence()) return;
        have_allowed = true;
        allowed_for = index.presence();
        table.allowed(index.classes(), index.dense(), allowed);
    };
    // The words' texts may have changed since the last run. Their keys are
    // read again only before a rule whose starts need them: until then,
    // each rule filed by a word test is visited whether or not it is a
    // candidate.
    index.words_may_change();
    index.refresh(array1, picture1, count1, StartIndex::Read::classes);
    index.new_table();
    index.update_rules(table, candidates);
    StartIndex::Mask starts_of_rule;
    const int nrules = static_cast<int>(table.rule_count());
    // The candidates are read only when the next rule is sought: after a
    // match, the rule's own starts are read again at once (from the
    // classes alone, unless its lead tests words), the candidates when the
    // rule is done.
    auto reread_rules = [&](bool stale) {
        if (index.refresh(array1, picture1, count1, StartIndex::Read::classes) || stale)
            index.update_rules(table, candidates);
    };
    auto read_words = [&](std::size_t rule) {
        return table.reads_words(rule) && !index.words_fresh() ? StartIndex::Read::all
                                                               : StartIndex::Read::classes;
    };
    // The first rule at or after r that is filed by a word test and that
    // the classes present allow. A rule the classes refuse cannot match
    // whatever the words say; one filed otherwise is a candidate, or not,
    // by the classes alone, which are read after every change: the words'
    // keys are read for it only when it is tried.
    int next_word_rule = -1;
    std::uint32_t word_rule_for = 0;
    for (int r = 0; r < nrules; ++r) {
        read_allowed();
        int next_candidate = next_common_bit(candidates, allowed, table.words(), r);
        if (next_candidate < 0) next_candidate = nrules;
        if (!index.words_fresh()) {
            if (next_word_rule < r || word_rule_for != allowed_for) {
                next_word_rule = next_common_bit(table.word_filed_rules(), allowed, table.words(), r);
                if (next_word_rule < 0) next_word_rule = nrules;
                word_rule_for = allowed_for;
            }
            next_candidate = std::min(next_candidate, next_word_rule);
        }
        if (next_candidate > r) {
            // Rule r is not tried. Its end still reloads when the flag is
            // set (it can be, on entry).
            if (loop == RuleLoop::standard && changed) {
                RebuildWords();
                reread_rules(false);
                continue;
            }
            r = next_candidate;
            if (r >= nrules) break;
        }
        const auto ur = static_cast<std::size_t>(r);
        const parse_rule* rule = rules + r;
        if (read_words(ur) == StartIndex::Read::all &&
            index.refresh(array1, picture1, count1, StartIndex::Read::all))
            index.update_rules(table, candidates);
        // A rule without a start is not tried: nothing of it runs.
        RuleOutcome outcome;
        if ((candidates[ur / 64] & allowed[ur / 64]) >> (ur % 64) & 1u) {
            index.starts(table, ur, starts_of_rule);
            if (index.next(starts_of_rule, 0) >= 0)
                outcome =
                    run_rule_starts(*this, table, rule, ur, loop, span, dispatch, index, starts_of_rule);
        }
        if (outcome.stopped) return outcome.result;
        const bool stale = outcome.stale;
        // A blank left by the rule's last application is dropped before the
        // next rule; the stopping loop has reloaded at once.
        const bool reload = loop == RuleLoop::standard && changed;
        if (reload) {
            RebuildWords();
            reread_rules(stale);
        } else if (stale) {
            // The reading after the last match saw all there was to see.
            index.update_rules(table, candidates);
        }
    }
    if (loop == RuleLoop::standard && changed) RebuildWords();
    return kRulesRanThrough;
}

void CParser::RunTypedRules2(const typed_rule* rules, const TypedDispatch& dispatch) {
    if (!rules || !picture2) return;
    std::unique_ptr<CompiledTable> local;
    const CompiledTable& table = table_models(rules, local);
    for (const typed_rule* rule = rules; rule->model; ++rule) {
        const CompiledModel& model = table.model(static_cast<std::size_t>(rule - rules));
        short s = 1;
        while (s < count2 - 1) {
            // No match can start on an entry of a class the model's first
            // element refuses.
            if (!model.first.has(static_cast<unsigned char>(picture2[s]))) {
                ++s;
                continue;
            }
            const short e = MatchCompiled(model, array2, picture2, s, count2);
            if (e == 0) {
                ++s;
                continue;
            }
            if (dispatch) dispatch(*rule, s, e);
            s = static_cast<short>(e + 1);
        }
    }
}

const RuleTableInfo& rule_table_info(RuleTableId id) {
    static const RuleTableInfo kTables[kRuleTableCount] = {
        {RuleTableId::wordclass, wordclass_rules, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass2, wordclass_rules2, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass_group, wordclass_group_rules, RuleLoop::standard,
         RuleStarts::before_closing_frame},
        {RuleTableId::phrase, phrase_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::question, question_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase_group, phrase_group_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase2, phrase_rules2, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_, final_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_group, final_group_rules, RuleLoop::stopping, RuleStarts::before_closing_frame},
    };
    const auto i = static_cast<std::size_t>(id);
    return kTables[i < kRuleTableCount ? i : 0];
}

short CDeEnParser::ApplyRuleTable(RuleTableId id) {
    const RuleTableInfo& t = rule_table_info(id);
    return RunRules(t.rules, t.loop, t.starts, [this, id](RuleStep& step) { return RunOperation(id, step); });
}

// Each table has its own operations, defined with the pass that owns the
// table.
bool CDeEnParser::RunOperation(RuleTableId table, RuleStep& step) {
    using Operations = bool (CDeEnParser::*)(RuleStep&);
    static constexpr Operations kOperations[kRuleTableCount] = {
        &CDeEnParser::WordClassOperation,      &CDeEnParser::WordClassOperation2,
        &CDeEnParser::WordClassGroupOperation, &CDeEnParser::PhraseOperation,
        &CDeEnParser::QuestionOperation,       &CDeEnParser::PhraseGroupOperation,
        &CDeEnParser::PhraseOperation2,        &CDeEnParser::FinalOperation,
        &CDeEnParser::FinalGroupOperation,
    };
    const auto i = static_cast<std::size_t>(table);
    if (i >= kRuleTableCount) return false;
    return (this->*kOperations[i])(step);
}

}  // namespace gorvan
