// Reading a model once into its elements. A model is outside input (rules
// come from dictionary entries too), so every malformed or oversized part
// makes the model match nowhere instead of reading past a buffer.

#include "parser/model.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include "kernel/codes.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {

const char noun_group_classes[] = "TANOMD?#\"()'[]";
const char model_delimiters[] = "`~<[!";

namespace {

// Limits of one model part; a model needing more matches nowhere.
constexpr int kClassBuf = 512;  // classes of a set or gap, "_N" expanded
constexpr int kTextBuf = 256;   // text of a word or label test

class Reader {
public:
    explicit Reader(CompiledModel& out) : out_(out) {}

    // Reads classes up to (not including) `stop`, a backquote, "!" or the
    // end, expanding "_N". Returns the position after them, or null when
    // they would not fit the class buffer. `first` gets the first class.
    const char* classes(const char* m, char stop, ClassSet& set, char* first) {
        int n = 0;
        *first = '\0';
        while (*m && *m != stop && *m != '`' && *m != '!') {
            if (m[0] == '_' && m[1] == 'N') {
                const int k = static_cast<int>(std::strlen(noun_group_classes));
                if (n + k >= kClassBuf) return nullptr;
                for (int i = 0; i < k; ++i) set.add(static_cast<unsigned char>(noun_group_classes[i]));
                if (n == 0) *first = noun_group_classes[0];
                n += k;
                m += 2;
                continue;
            }
            if (n + 1 >= kClassBuf) return nullptr;
            if (n == 0) *first = *m;
            set.add(static_cast<unsigned char>(*m++));
            ++n;
        }
        classes_len_ = n;
        return m;
    }
    int classes_len() const { return classes_len_; }

    // The alternatives that may follow the classes of a set or a gap: each a
    // word between backquotes or a label between "!" marks, followed by one
    // separator byte; labels are stored with ")" appended. Returns the
    // position after the list, or null for an unterminated alternative, more
    // than kMaxAlternatives or one longer than kMaxAltLen.
    const char* alternatives(const char* m, ModelElement& e) {
        e.alt = static_cast<std::uint32_t>(out_.alts.size() / (kMaxAltLen + 1));
        e.nalts = 0;
        while (*m == '`' || *m == '!') {
            const char quote = *m;
            const char* end = std::strchr(m + 1, quote);
            if (!end) return nullptr;
            const std::size_t len = static_cast<std::size_t>(end - (m + 1));
            const std::size_t stored = len + (quote == '!' ? 1 : 0);
            if (e.nalts >= kMaxAlternatives || stored > static_cast<std::size_t>(kMaxAltLen)) return nullptr;
            const std::size_t at = out_.alts.size();
            out_.alts.resize(at + kMaxAltLen + 1, '\0');
            std::memcpy(out_.alts.data() + at, m + 1, len);
            if (quote == '!') out_.alts[at + len] = ')';
            ++e.nalts;
            m = end + 1;
            if (*m) ++m;  // the separator, whatever it is
        }
        return m;
    }

    // Keeps a text (with `suffix` appended when not NUL) for an element.
    void text(ModelElement& e, const char* t, std::size_t len, char suffix = '\0') {
        e.text = static_cast<std::uint32_t>(out_.texts.size());
        out_.texts.append(t, len);
        if (suffix) out_.texts.push_back(suffix);
        e.text_len = static_cast<std::uint32_t>(out_.texts.size() - e.text);
        out_.texts.push_back('\0');
    }

    // The gap at m ("<" classes alternatives ">") and its anchor; the
    // position after the anchor, or null when either is malformed.
    const char* gap(const char* m, ModelElement& e) {
        e.kind = ModelElement::Kind::gap;
        char first;
        const char* p = classes(m + 1, '>', e.classes, &first);
        if (!p) return nullptr;
        e.tested = classes_len_ > 0;
        e.free = first == '$';
        p = alternatives(p, e);
        if (!p || *p != '>') return nullptr;
        ++p;
        if (*p == '[') {
            // A set anchor is taken as written, up to "]" or the end.
            const char* end = std::strchr(p + 1, ']');
            const std::size_t len = end ? static_cast<std::size_t>(end - (p + 1)) : std::strlen(p + 1);
            if (len >= static_cast<std::size_t>(kClassBuf)) return nullptr;
            e.text = static_cast<std::uint32_t>(out_.anchor_sets.size());
            ClassSet& set = out_.anchor_sets.emplace_back();
            for (std::size_t i = 0; i < len; ++i) set.add(static_cast<unsigned char>(p[1 + i]));
            e.anchor = ModelElement::Anchor::set;
            return end ? end + 1 : p + 1 + len;
        }
        if (*p == '`' || *p == '!') {
            const char quote = *p;
            const char* end = std::strchr(p + 1, quote);
            if (!end) return nullptr;
            const std::size_t len = static_cast<std::size_t>(end - (p + 1));
            if (len >= static_cast<std::size_t>(kTextBuf)) return nullptr;
            e.anchor = quote == '`' ? ModelElement::Anchor::word : ModelElement::Anchor::label;
            text(e, p + 1, len, quote == '!' ? ')' : '\0');
            return end + 1;
        }
        // A literal class run, cut at the next delimiter; empty at the end
        // of the model or before a delimiter.
        e.anchor = ModelElement::Anchor::run;
        const std::size_t len = std::strcspn(p, model_delimiters);
        if (len >= static_cast<std::size_t>(kClassBuf)) return nullptr;
        text(e, p, len);
        return p + len;
    }

private:
    CompiledModel& out_;
    int classes_len_ = 0;
};

// The class bytes at the start entry with which the model can match: the
// first element decides when it tests the class picture alone.
ClassSet first_classes(const CompiledModel& cm) {
    ClassSet s;
    if (cm.never) return s;
    if (cm.elements.empty()) return s;  // an empty model consumes nothing: no match
    const ModelElement& e = cm.elements.front();
    switch (e.kind) {
        case ModelElement::Kind::cls:
            s.add(e.cls);
            if (e.neg) s.invert();
            return s;
        case ModelElement::Kind::set:
            if (e.any) {
                if (!e.neg || e.nalts > 0) s.fill();  // "~[$]" matches nothing
                return s;
            }
            if (e.neg && e.nalts > 0) {
                s.fill();  // the alternatives may reject an entry of the classes
                return s;
            }
            s = e.classes;
            if (e.neg) s.invert();
            return s;
        default:
            // Word, label and noun tests read the records; a gap may be empty.
            s.fill();
            return s;
    }
}

}  // namespace

void compile_model(const char* model, CompiledModel& out) {
    out.elements.clear();
    out.texts.clear();
    out.alts.clear();
    out.anchor_sets.clear();
    out.never = false;
    // An element takes a byte of the model or more (and a check may end
    // it): the elements are made in room taken once.
    if (model) out.elements.reserve(std::strlen(model) + 1);
    Reader rd(out);
    const char* m = model;
    bool neg = false;
    if (!m) out.never = true;
    while (m && *m) {
        const char c = *m;
        if (c == '~') {
            neg = true;
            ++m;
            continue;
        }
        ModelElement e;
        e.neg = neg;
        neg = false;
        if (c == '[') {
            e.kind = ModelElement::Kind::set;
            char first;
            const char* p = rd.classes(m + 1, ']', e.classes, &first);
            if (p) p = rd.alternatives(p, e);
            if (!p) {
                out.never = true;
                break;
            }
            e.any = rd.classes_len() == 1 && first == '$';
            m = *p == ']' ? p + 1 : p;  // a set left open at the end counts as closed there
        } else if (c == '`' || c == '!') {
            const char* end = std::strchr(m + 1, c);
            if (!end) {
                out.never = true;
                break;
            }
            const std::size_t len = static_cast<std::size_t>(end - (m + 1));
            m = end + 1;
            if (len >= static_cast<std::size_t>(kTextBuf)) {
                // Too long to test: no match, but a replacement still finds
                // the gaps after it.
                out.never = true;
                continue;
            }
            e.kind = c == '`' ? ModelElement::Kind::word : ModelElement::Kind::label;
            rd.text(e, m - len - 1, len, c == '!' ? ')' : '\0');
            e.letter = static_cast<unsigned char>(out.text_of(e)[0]);
        } else if (c == '@') {
            e.kind = ModelElement::Kind::noun;
            ++m;
        } else if (c == '<') {
            m = rd.gap(m, e);
            if (!m) {
                out.never = true;
                break;
            }
        } else {
            e.kind = ModelElement::Kind::cls;
            e.cls = static_cast<unsigned char>(c);
            e.classes.add(e.cls);
            ++m;
        }
        out.elements.push_back(e);
    }
    if (neg && !out.never) {
        ModelElement e;
        e.kind = ModelElement::Kind::check;
        out.elements.push_back(e);
    }
    out.first = first_classes(out);
}

int CompiledTable::new_row() {
    rows_.resize(rows_.size() + static_cast<std::size_t>(words_), 0);
    return static_cast<int>(rows_.size() / static_cast<std::size_t>(words_)) - 1;
}

void CompiledTable::pack_rows() {
    const std::size_t words = static_cast<std::size_t>(words_);
    const std::size_t rows = words ? rows_.size() / words : 0;
    row_words_.clear();
    row_start_.assign(1, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t w = 0; w < words; ++w)
            if (const std::uint64_t bits = rows_[r * words + w])
                row_words_.push_back({bits, static_cast<std::uint32_t>(w)});
        row_start_.push_back(static_cast<std::uint32_t>(row_words_.size()));
    }
}

namespace {

// The classes the second element of a model wants on the entry after the
// start, when it tests the class picture there and nothing else can make
// it hold; null otherwise.
const ClassSet* second_classes(const CompiledModel& m) {
    if (m.elements.size() < 2) return nullptr;
    const ModelElement& e0 = m.elements[0];
    const ModelElement& e1 = m.elements[1];
    // The first element takes one entry.
    if (e0.kind != ModelElement::Kind::cls && e0.kind != ModelElement::Kind::set) return nullptr;
    if (e1.neg) return nullptr;
    if (e1.kind == ModelElement::Kind::cls || (e1.kind == ModelElement::Kind::set && !e1.any))
        return &e1.classes;
    return nullptr;
}

// The lead element by which a rule is filed when its first two elements
// are not: a word test, else a class other than the frame's, which every
// sentence has, else the set of the fewest classes; -1 when every element
// may hold on any entry, or only on the frame. `sizes` holds the number
// of classes of each set.
int filing_element(const Lead& lead, const std::vector<ClassSet>& sets, const std::vector<int>& sizes) {
    int best = -1, best_cost = 0;
    for (int k = 0; k < lead.count; ++k) {
        const LeadElement& e = lead.elements[k];
        if (e.neg) continue;
        int cost = 0;
        if (e.kind == LeadElement::Kind::word)
            cost = 1;
        else if (e.kind == LeadElement::Kind::cls && e.byte != wc::kFrame)
            cost = 2;
        else if (e.kind == LeadElement::Kind::set && !sets[e.set].has(wc::kFrame))
            cost = 2 + sizes[e.set];
        else
            continue;
        if (best < 0 || cost < best_cost) best = k, best_cost = cost;
    }
    return best;
}

}  // namespace

void CompiledTable::index_rules() {
    words_ = static_cast<int>((rule_count() + 63) / 64);
    word_rules_.assign(static_cast<std::size_t>(words_), 0);
    word_filed_.assign(static_cast<std::size_t>(words_), 0);
    for (std::size_t i = 0; i < rule_count(); ++i) {
        const Lead& lead = leads[i];
        bool words = lead.anchor.kind == LeadElement::Kind::word;
        for (std::size_t k = 0; k < lead.count; ++k)
            words = words || lead.elements[k].kind == LeadElement::Kind::word;
        if (words) word_rules_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    // The element each rule is filed by, read once for the needs and the rows.
    std::vector<int> sizes(lead_sets.size());
    for (std::size_t s = 0; s < lead_sets.size(); ++s) sizes[s] = lead_sets[s].count();
    std::vector<int> filed(rule_count());
    for (std::size_t i = 0; i < rule_count(); ++i) filed[i] = filing_element(leads[i], lead_sets, sizes);
    index_needs(filed);
    for (auto& rows : row_of_)
        for (auto& r : rows) r = -1;
    auto row = [this](Row kind, unsigned char b) {
        std::int32_t& r = row_of_[static_cast<int>(kind)][b];
        if (r < 0) {
            r = new_row();
            row_bytes_[static_cast<int>(kind)].add(b);
        }
        return static_cast<int>(r);
    };
    ClassSet all;
    all.fill();
    // Filed by a word test, else by the classes of its first two elements
    // when they are few (those classes in *second).
    auto by_word = [&](std::size_t i) {
        const int k = filed[i];
        return k >= 0 && leads[i].elements[k].kind == LeadElement::Kind::word;
    };
    auto by_pair = [&](std::size_t i, const ClassSet** second) {
        const CompiledModel& m = model(i);
        *second = second_classes(m);
        return leads[i].count > 0 && !by_word(i) && !m.first.full() && *second &&
               m.first.count() * (*second)->count() <= 64;
    };
    // The classes of those pairs, numbered, so that the table of pairs
    // holds only them.
    for (auto& id : pair_class_) id = kNoPairClass;
    int classes = 0;
    for (std::size_t i = 0; i < rule_count(); ++i) {
        const ClassSet* second;
        if (!by_pair(i, &second)) continue;
        for (const ClassSet* set : {static_cast<const ClassSet*>(&model(i).first), second})
            set->each_common(all, [&](unsigned char c) {
                if (pair_class_[c] == kNoPairClass) pair_class_[c] = static_cast<std::uint16_t>(classes++);
            });
    }
    pair_classes_ = classes;
    pair_row_.assign(static_cast<std::size_t>(classes) * static_cast<std::size_t>(classes), -1);
    for (std::size_t i = 0; i < rule_count(); ++i) {
        const CompiledModel& m = model(i);
        // A rule whose model matches nowhere is filed nowhere.
        if (leads[i].count == 0) continue;
        const int k = filed[i];
        const LeadElement* e = k >= 0 ? &leads[i].elements[k] : nullptr;
        const ClassSet* second = nullptr;
        if (e && e->kind == LeadElement::Kind::word) {
            word_filed_[i / 64] |= std::uint64_t{1} << (i % 64);
            set_rule(row(Row::letter, e->byte), i);
            set_rule(row(Row::headword, e->head), i);
        } else if (by_pair(i, &second)) {
            m.first.each_common(all, [&](unsigned char a) {
                second->each_common(all, [&](unsigned char b) {
                    std::int32_t& r =
                        pair_row_[pair_class_[a] * static_cast<std::size_t>(classes) + pair_class_[b]];
                    if (r < 0) r = new_row();
                    set_rule(r, i);
                });
            });
        } else if (e && e->kind == LeadElement::Kind::cls) {
            set_rule(row(Row::cls, e->byte), i);
        } else if (e) {
            lead_sets[e->set].each_common(all, [&](unsigned char c) { set_rule(row(Row::cls, c), i); });
        } else if (!m.first.full()) {
            m.first.each_common(all, [&](unsigned char c) { set_rule(row(Row::cls, c), i); });
        } else {
            if (any_row_ < 0) any_row_ = new_row();
            set_rule(any_row_, i);
        }
    }
}

void CompiledTable::index_needs(const std::vector<int>& filed_by) {
    ClassSet all;
    all.fill();
    for (int n = 0; n < kNeeds; ++n) {
        need_free_[n].assign(static_cast<std::size_t>(words_), 0);
        for (auto& r : need_row_of_[n]) r = -1;
    }
    auto need = [&](int n, std::size_t rule, const LeadElement* e) {
        const bool classes =
            e && !e->neg && (e->kind == LeadElement::Kind::cls || e->kind == LeadElement::Kind::set);
        if (!classes) {
            need_free_[n][rule / 64] |= std::uint64_t{1} << (rule % 64);
            return;
        }
        auto mark = [&](unsigned char c) {
            std::int32_t& r = need_row_of_[n][c];
            if (r < 0) r = new_row();
            need_classes_[n].add(c);
            need_union_.add(c);
            set_rule(r, rule);
        };
        if (e->kind == LeadElement::Kind::cls)
            mark(e->byte);
        else
            lead_sets[e->set].each_common(all, mark);
    };
    for (std::size_t i = 0; i < rule_count(); ++i) {
        const Lead& lead = leads[i];
        need(0, i, &lead.anchor);
        const int filed = filed_by[i];
        int n = 1;
        for (int k = 0; k < lead.count && n < kNeeds; ++k) {
            const LeadElement& e = lead.elements[k];
            if (k == filed || e.neg || (e.kind != LeadElement::Kind::cls && e.kind != LeadElement::Kind::set))
                continue;
            need(n++, i, &e);
        }
        for (; n < kNeeds; ++n) need(n, i, nullptr);
    }
}

void CompiledTable::compile(std::size_t i) const {
    // Read in room kept from model to model, then copied at its size: the
    // reading takes room for as many elements as the model has bytes.
    static thread_local CompiledModel read;
    compile_model(sources_[i], read);
    models_[i] = read;
    compiled_[i] = 1;
}

void CompiledTable::allowed(const ClassSet& present, bool dense, std::uint64_t* mask) const {
    const auto words = static_cast<std::size_t>(words_);
    if (allowed_memos_.empty()) {
        allowed_memos_.resize(kAllowedMemos);
        allowed_masks_.resize(kAllowedMemos * words);
    }
    const ClassSet classes = present & need_union_;
    const std::size_t i = (classes.hash() ^ (dense ? 1u : 0u)) & (kAllowedMemos - 1);
    AllowedMemo& m = allowed_memos_[i];
    std::uint64_t* kept = allowed_masks_.data() + i * words;
    if (!m.used || m.dense != dense || m.classes != classes) {
        make_allowed(classes, dense, kept);
        m.classes = classes;
        m.dense = dense;
        m.used = true;
    }
    std::copy(kept, kept + words, mask);
}

void CompiledTable::make_allowed(const ClassSet& present, bool dense, std::uint64_t* mask) const {
    for (int w = 0; w < words_; ++w) mask[w] = ~std::uint64_t{0};
    std::uint64_t met[64];
    if (words_ > 64) return;
    for (int n = dense ? 0 : 1; n < kNeeds; ++n) {
        if (!need_classes_[n].intersects(need_classes_[n])) continue;  // no rule has this need
        for (int w = 0; w < words_; ++w) met[w] = need_free_bits_[n][static_cast<std::size_t>(w)];
        present.each_common(need_classes_[n],
                            [&](unsigned char c) { add_dense_row(need_row_of_[n][c], met); });
        for (int w = 0; w < words_; ++w) mask[w] &= met[w];
    }
}

LeadTest LeadTest::of(const LeadElement& e) {
    LeadTest t;
    switch (e.kind) {
        case LeadElement::Kind::any_entry:
            t.negate = true;  // the entries without none
            break;
        case LeadElement::Kind::nothing:
            break;
        case LeadElement::Kind::cls:
            t.cls_col = e.byte;
            t.negate = e.neg;
            break;
        case LeadElement::Kind::set:
            if (e.set > 0xFFFFu) {
                t.negate = true;
                break;
            }
            t.has_set = true;
            t.set = static_cast<std::uint16_t>(e.set);
            t.negate = e.neg;
            break;
        case LeadElement::Kind::word:
            t.letter_col = e.byte;
            t.head_col = e.head;
            break;
    }
    return t;
}

LeadTests::LeadTests(const Lead& lead)
    : count(lead.count),
      settled(lead.settled),
      anchor_at(lead.anchor_at),
      run_len(lead.run_len),
      gap_tested(lead.gap_tested),
      anchor(LeadTest::of(lead.anchor)),
      gap(LeadTest::of(lead.gap)) {
    static_assert(sizeof run == Lead::kRunClasses);
    std::memcpy(run, lead.run, sizeof run);
    for (std::size_t k = 0; k < lead.count; ++k) {
        elements[k] = LeadTest::of(lead.elements[k]);
        // An element tested as any entry is not settled by the keys: the
        // matcher tests it and those after it.
        const bool widened = lead.elements[k].kind == LeadElement::Kind::set && !elements[k].has_set;
        if (widened && k < settled) settled = static_cast<std::uint8_t>(k);
    }
    switch (lead.anchor.kind) {
        case LeadElement::Kind::any_entry:
            cut = Cut::never;
            break;
        case LeadElement::Kind::word:
            cut = Cut::always;
            break;
        default:
            cut = Cut::when_dense;
            break;
    }
}

void CompiledTable::anchor_of(const CompiledModel& m, Lead& lead) {
    std::size_t g = 0;
    while (g < m.elements.size() && m.elements[g].kind != ModelElement::Kind::gap) ++g;
    if (g == m.elements.size() || g > 255) return;
    const ModelElement& e = m.elements[g];
    LeadElement& a = lead.anchor;
    switch (e.anchor) {
        case ModelElement::Anchor::run:
            if (e.text_len == 0) return;  // found at once
            a.kind = LeadElement::Kind::cls;
            a.byte = static_cast<unsigned char>(m.text_of(e)[0]);
            lead.run_len = static_cast<std::uint8_t>(std::min<std::uint32_t>(e.text_len, Lead::kRunClasses));
            for (int k = 0; k < lead.run_len; ++k) lead.run[k] = static_cast<unsigned char>(m.text_of(e)[k]);
            break;
        case ModelElement::Anchor::set:
            a.kind = LeadElement::Kind::set;
            a.set = static_cast<std::uint32_t>(lead_sets.size());
            lead_sets.push_back(m.anchor_set_of(e));
            break;
        case ModelElement::Anchor::word:
            a.kind = LeadElement::Kind::word;
            a.byte = text_key(m.text_of(e), true);
            a.head = text_key(m.text_of(e), false);
            break;
        case ModelElement::Anchor::label:
            return;
    }
    lead.anchor_at = static_cast<std::uint8_t>(g);
    if (e.tested && !e.free) {
        lead.gap_tested = true;
        lead.gap.kind = LeadElement::Kind::set;
        lead.gap.neg = e.neg;
        lead.gap.set = static_cast<std::uint32_t>(lead_sets.size());
        lead_sets.push_back(e.classes);
    }
}

void CompiledTable::read_leads() {
    leads.assign(rule_count(), Lead{});
    lead_sets.clear();
    auto lead_of = [this](const CompiledModel& m, const ModelElement& e) {
        LeadElement l;
        l.neg = e.neg;
        switch (e.kind) {
            case ModelElement::Kind::cls:
                l.kind = LeadElement::Kind::cls;
                l.byte = e.cls;
                break;
            case ModelElement::Kind::set:
                if (e.any)  // "~[$]" holds nowhere, unless alternatives follow
                    l.kind =
                        !e.neg || e.nalts > 0 ? LeadElement::Kind::any_entry : LeadElement::Kind::nothing;
                else if (e.neg && e.nalts > 0)  // the alternatives may reject an entry of the classes
                    l.kind = LeadElement::Kind::any_entry;
                else {
                    l.kind = LeadElement::Kind::set;
                    l.set = static_cast<std::uint32_t>(lead_sets.size());
                    lead_sets.push_back(e.classes);
                }
                break;
            case ModelElement::Kind::word:
                if (!e.neg) {
                    l.kind = LeadElement::Kind::word;
                    l.byte = text_key(m.text_of(e), true);
                    l.head = text_key(m.text_of(e), false);
                }
                break;
            default:
                // Label and noun tests read more of the records; a gap may
                // be empty.
                break;
        }
        return l;
    };
    for (std::size_t i = 0; i < rule_count(); ++i) {
        const CompiledModel& m = model(i);
        Lead& lead = leads[i];
        if (m.never) continue;
        for (std::size_t k = 0; k < m.elements.size() && k < kLeadElements; ++k) {
            const ModelElement& e = m.elements[k];
            if (k > 0 && (e.kind == ModelElement::Kind::gap || e.kind == ModelElement::Kind::check)) break;
            lead.elements[lead.count++] = lead_of(m, e);
        }
        anchor_of(m, lead);
        while (lead.settled < lead.count) {
            const ModelElement& e = m.elements[lead.settled];
            if (e.kind != ModelElement::Kind::cls && (e.kind != ModelElement::Kind::set || e.nalts > 0))
                break;
            ++lead.settled;
        }
    }
    merge_sets();
    lead_tests.clear();
    lead_tests.reserve(leads.size());
    for (const Lead& lead : leads) lead_tests.emplace_back(lead);
}

// A set that several leads name is kept once, where it was first named:
// the start index reads fewer lines of sets.
void CompiledTable::merge_sets() {
    // The sets in order, equal ones together, the first named first.
    std::vector<std::uint32_t> order(lead_sets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return lead_sets[a] < lead_sets[b]; });
    std::vector<std::uint32_t> first(lead_sets.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        first[order[k]] =
            k > 0 && lead_sets[order[k]] == lead_sets[order[k - 1]] ? first[order[k - 1]] : order[k];
    std::vector<ClassSet> merged;
    std::vector<std::uint32_t> number_of(lead_sets.size());
    for (std::size_t i = 0; i < lead_sets.size(); ++i) {
        if (first[i] == i) merged.push_back(lead_sets[i]);
        number_of[i] = first[i] == i ? static_cast<std::uint32_t>(merged.size() - 1) : number_of[first[i]];
    }
    auto renumber = [&](LeadElement& e) {
        if (e.kind == LeadElement::Kind::set) e.set = number_of[e.set];
    };
    for (Lead& lead : leads) {
        for (std::size_t k = 0; k < lead.count; ++k) renumber(lead.elements[k]);
        renumber(lead.anchor);
        if (lead.gap_tested) renumber(lead.gap);
    }
    lead_sets = std::move(merged);
}

// The image: each field's bytes as they lie in memory (the program that
// reads it is built with the one that wrote it), a vector's after its
// size. Only types without room between their fields are written, so that
// the same tables give the same bytes.
namespace {

template <typename T>
constexpr bool kPlain = std::has_unique_object_representations_v<T>;

// Zeros before an array's bytes, so that they start at a multiple of
// eight from the image's start: an image that starts so (as the stored
// ones do) is read where it lies.
constexpr std::size_t kImageAlign = 8;
constexpr std::size_t image_padding(std::size_t at) { return (kImageAlign - at % kImageAlign) % kImageAlign; }

class ImageWriter {
public:
    template <typename T>
    void value(const T& v) {
        static_assert(kPlain<T>);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    template <typename T>
    void values(std::vector<T>&, const TableArray<T>& v) {
        static_assert(kPlain<T>);
        value(static_cast<std::uint64_t>(v.size()));
        out.append(image_padding(out.size()), '\0');
        out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }

    std::string out;
};

class ImageReader {
public:
    explicit ImageReader(std::string_view in) : in_(in) {}

    template <typename T>
    void value(T& v) {
        static_assert(kPlain<T>);
        take(&v, sizeof v);
    }
    // An array is read where it lies in the image when it lies aligned,
    // else copied into `own`.
    template <typename T>
    void values(std::vector<T>& own, TableArray<T>& v) {
        static_assert(kPlain<T>);
        std::uint64_t n = 0;
        value(n);
        const std::size_t pad = image_padding(at_);
        if (!ok_ || pad > in_.size() - at_) return fail();
        at_ += pad;
        if (n > (in_.size() - at_) / sizeof(T)) return fail();
        const char* at = in_.data() + at_;
        if (reinterpret_cast<std::uintptr_t>(at) % alignof(T) == 0) {
            v.point(reinterpret_cast<const T*>(at), static_cast<std::size_t>(n));
            at_ += static_cast<std::size_t>(n) * sizeof(T);
            return;
        }
        own.resize(static_cast<std::size_t>(n));
        take(own.data(), own.size() * sizeof(T));
        v.point(own);
    }
    // Whether every byte was read, and none was missing.
    bool done() const { return ok_ && at_ == in_.size(); }

private:
    void take(void* to, std::size_t n) {
        if (!ok_ || n > in_.size() - at_) return fail();
        if (n) std::memcpy(to, in_.data() + at_, n);
        at_ += n;
    }
    void fail() {
        ok_ = false;
        at_ = in_.size();
    }

    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

template <typename Io>
void CompiledTable::image_fields(Io& io) {
    io.value(words_);
    io.values(leads, leads_);
    io.values(lead_sets, lead_sets_);
    io.values(lead_tests, lead_tests_);
    io.values(rows_, dense_rows_);
    io.values(row_words_, packed_);
    io.values(row_start_, packed_start_);
    io.value(row_of_);
    io.value(row_bytes_);
    io.value(pair_class_);
    io.value(pair_classes_);
    io.values(pair_row_, pair_rows_);
    io.value(any_row_);
    io.values(word_rules_, word_rule_bits_);
    io.values(word_filed_, word_filed_bits_);
    for (int n = 0; n < kNeeds; ++n) io.values(need_free_[n], need_free_bits_[n]);
    io.value(need_row_of_);
    io.value(need_classes_);
    io.value(need_union_);
}

std::string CompiledTable::write_image() const {
    ImageWriter out;
    // The writer only reads the fields.
    const_cast<CompiledTable*>(this)->image_fields(out);
    return std::move(out.out);
}

bool CompiledTable::fits(std::size_t rules) const {
    const auto words = static_cast<std::size_t>(words_);
    if (leads_.size() != rules || lead_tests_.size() != rules || words != (rules + 63) / 64) return false;
    for (const Lead& lead : leads_) {
        if (lead.count > kLeadElements || lead.run_len > Lead::kRunClasses) return false;
        auto set_ok = [this](const LeadElement& e) {
            return e.kind != LeadElement::Kind::set || e.set < lead_sets_.size();
        };
        for (const LeadElement& e : lead.elements)
            if (!set_ok(e)) return false;
        if (!set_ok(lead.anchor) || !set_ok(lead.gap)) return false;
    }
    if (words == 0) return dense_rows_.empty() && packed_.empty();
    if (dense_rows_.size() % words != 0) return false;
    const std::size_t rows = dense_rows_.size() / words;
    if (packed_start_.size() != rows + 1 || packed_start_.front() != 0 ||
        packed_start_.back() != packed_.size())
        return false;
    auto row_ok = [rows](std::int32_t r) { return r >= -1 && (r < 0 || static_cast<std::size_t>(r) < rows); };
    for (const auto& by_byte : row_of_)
        for (const std::int32_t r : by_byte)
            if (!row_ok(r)) return false;
    for (const auto& by_byte : need_row_of_)
        for (const std::int32_t r : by_byte)
            if (!row_ok(r)) return false;
    for (const std::int32_t r : pair_rows_)
        if (!row_ok(r)) return false;
    if (!row_ok(any_row_) || pair_classes_ < 0 ||
        pair_rows_.size() !=
            static_cast<std::size_t>(pair_classes_) * static_cast<std::size_t>(pair_classes_))
        return false;
    for (const std::uint16_t c : pair_class_)
        if (c != kNoPairClass && c >= pair_classes_) return false;
    if (word_rule_bits_.size() != words || word_filed_bits_.size() != words) return false;
    for (const auto& v : need_free_bits_)
        if (v.size() != words) return false;
    return true;
}

void CompiledTable::publish() {
    leads_.point(leads);
    lead_sets_.point(lead_sets);
    lead_tests_.point(lead_tests);
    dense_rows_.point(rows_);
    packed_.point(row_words_);
    packed_start_.point(row_start_);
    pair_rows_.point(pair_row_);
    word_rule_bits_.point(word_rules_);
    word_filed_bits_.point(word_filed_);
    for (int n = 0; n < kNeeds; ++n) need_free_bits_[n].point(need_free_[n]);
}

bool CompiledTable::read_image(std::string_view image) {
    if (image.empty()) return false;
    CompiledTable read;
    ImageReader in(image);
    read.image_fields(in);
    if (!in.done() || !read.fits(rule_count())) return false;
    read.sources_ = std::move(sources_);
    read.models_ = std::move(models_);
    read.compiled_ = std::move(compiled_);
    *this = std::move(read);
    return true;
}

namespace {

const parse_rule* const kParseTables[] = {
    wordclass_rules,    wordclass_rules2, wordclass_group_rules, phrase_rules,      question_rules,
    phrase_group_rules, phrase_rules2,    final_rules,           final_group_rules,
};
const typed_rule* const kTypedTables[] = {aftergen_rules, bullet_rules};
constexpr std::size_t kParseCount = std::size(kParseTables);

// The table, read at its first use; `first` is the number of the first
// of `tables` among the built-in ones.
template <typename Rule, std::size_t N>
const CompiledTable* find_table(const Rule* table, const Rule* const (&tables)[N], std::size_t first) {
    // Kept to the end of the process: freeing them at its exit would cost
    // more than reading them did.
    static CompiledTable* cache[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        if (table != tables[i]) continue;
        if (!cache[i]) cache[i] = new CompiledTable(table, stored_table_image(first + i));
        return cache[i];
    }
    return nullptr;
}

}  // namespace

const CompiledTable* compiled_table(const parse_rule* table) { return find_table(table, kParseTables, 0); }

const CompiledTable* compiled_table(const typed_rule* table) {
    return find_table(table, kTypedTables, kParseCount);
}

std::size_t built_in_table_count() { return kParseCount + std::size(kTypedTables); }

std::string built_in_table_image(std::size_t i) {
    if (i < kParseCount) return CompiledTable(kParseTables[i]).write_image();
    if (i < built_in_table_count()) return CompiledTable(kTypedTables[i - kParseCount]).write_image();
    return std::string();
}

}  // namespace gorvan
