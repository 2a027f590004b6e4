// Phrase grouping: the two German loaders hang the words of a phrase under
// its first word (the group head), so that the grouped rule tables see one
// entry per phrase; restore_words puts the words back in sentence order.

#include <cstdlib>
#include <cstring>

#include "kernel/gram.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

std::uint8_t cls_of(const in_word* w) { return w ? w->cls : 0; }

bool is_closing_frame(const in_word* w) {
    return w && w->cls == wc::kFrame && w->spacing == out_spacing::kFrame;
}

// The frame shared by both loaders: the queue of heads under construction,
// the array and picture being filled, and the current head.
class GroupBuilder {
public:
    GroupBuilder(CParser* parser, QUE_PAIR* q, in_word** array, char* picture)
        : parser_(parser), old_(*q), q_(q), array_(array), picture_(picture) {}

    // Takes the first record off the queue and makes it head 0. False (and
    // the queue left whole) when there is no word between the frames.
    bool Begin() {
        QUE* first = q_->first;
        if (!first || !first->next || is_closing_frame(as_word(first->next))) return false;
        old_.first = first->next;
        initque(q_);
        in_word* w = as_word(first);
        parser_->NormalizeWord(w);
        enque(q_, first);
        initque(&w->sub);
        w->saved_cls = w->cls;
        w->group_mark = group_mark::kFrame;
        array_[0] = w;
        picture_[0] = static_cast<char>(wc::kFrame);
        head = prev = w;
        return true;
    }

    // The next record of the old queue, taken off it; null at the end.
    in_word* Take(in_word** next) {
        QUE* r = old_.first;
        if (!r) return nullptr;
        old_.first = r->next;
        r->next = nullptr;
        *next = old_.first ? as_word(old_.first) : nullptr;
        return as_word(r);
    }

    // The next record to place, taken off the old queue; null at the end.
    // Once the array is full, records stay top-level without an entry.
    in_word* Next(in_word** next) {
        while (in_word* r = Take(next)) {
            if (n_ < kMaxArrayWords - 1) return r;
            enque(q_, &r->q);
        }
        return nullptr;
    }

    void Attach(in_word* r) { enque(&head->sub, &r->q); }

    void Start(in_word* r, std::uint8_t mark) {
        ++n_;
        parser_->NormalizeWord(r);
        enque(q_, &r->q);
        initque(&r->sub);
        head = r;
        array_[n_] = r;
        r->saved_cls = r->cls;
        picture_[n_] = static_cast<char>(r->cls);
        r->group_mark = mark;
    }

    // The head's class, in the record and in the picture.
    void SetHeadClass(std::uint8_t c) {
        head->cls = c;
        picture_[n_] = static_cast<char>(c);
    }

    short Finish() {
        ++n_;
        picture_[n_] = '\0';
        array_[n_] = nullptr;
        return n_;
    }

    short n() const { return n_; }

    in_word* head = nullptr;
    in_word* prev = nullptr;

private:
    CParser* parser_;
    QUE_PAIR old_;
    QUE_PAIR* q_;
    in_word** array_;
    char* picture_;
    short n_ = 0;
};

// The mark of a group that a quote or an adverb starts.
std::uint8_t quote_mark(const in_word* next) {
    return wc::one_of(cls_of(next), "N#?AOT") ? group_mark::kWords : group_mark::kAdverb;
}

bool accepts_members(const in_word* head) { return wc::one_of(head->group_mark, "WwKk"); }

// What both loaders ask before the word r of class c joins the group of
// head after the word prev: the head takes members, a determiner follows a
// preposition, numeral or list joiner (or an undecided word), "wie" a
// preposition, a personal pronoun a list joiner, a number no noun, and a
// possessive no noun unless that was undecided or the possessive is "%".
bool may_join(const in_word* r, std::uint8_t c, const in_word* prev, const in_word* head) {
    const std::uint8_t pc = prev->cls;
    return accepts_members(head) &&
           (c != wc::kDeterminer || wc::one_of(pc, "PI&") || prev->tran_cls == wc::kUndecided) &&
           (c != wc::kManner || pc == wc::kPreposition) &&
           (c != wc::kPersonalPronoun || pc == wc::kListJoiner) && (c != wc::kNumber || pc != wc::kNoun) &&
           (c != wc::kPossessive || pc != wc::kNoun || prev->tran_cls == wc::kUndecided ||
            r->link == link_mark::kPercent);
}

// Whether the head keeps its class when the word of class c joins: a
// preposition, year or list joiner joins without giving its class, and a
// head that is a preposition, noun, "t" or list, or a group of kind K or w,
// keeps its own.
bool head_keeps_class(std::uint8_t c, const in_word* head) {
    return wc::one_of(c, "Ph&") || wc::one_of(head->cls, "PNtW") || wc::one_of(head->group_mark, "Kw");
}

// A quote joins a group that takes members (when `may` allows) or starts a
// group of its own.
void place_quote(GroupBuilder& g, in_word* r, const in_word* next, bool may) {
    if (may && wc::one_of(g.head->group_mark, "KWw"))
        g.Attach(r);
    else
        g.Start(r, quote_mark(next));
}

short not_grouped(CParser* p, in_word** array, char* picture) {
    array[0] = nullptr;
    picture[0] = '\0';
    p->count2 = 0;
    return 0;
}

}  // namespace

short CDeGroupParser::BuildGroupsA(QUE_PAIR* q, in_word** array, char* picture) {
    if (!q || !array || !picture) return 0;
    GroupBuilder g(this, q, array, picture);
    if (!g.Begin()) return not_grouped(this, array, picture);
    in_word* next;
    while (in_word* r = g.Next(&next)) {
        const std::uint8_t c = r->cls;
        in_word* head = g.head;
        // Words before the first phrase stay with the opening frame.
        if (g.n() == 0 && ((c == wc::kAdverb && !gram_has(r->ga, gl::kW5Bit9)) || wc::one_of(c, ",C){/") ||
                           (c == wc::kNumber && wc::one_of(cls_of(next), ".)")) ||
                           (c == wc::kKept && wc::one_of(cls_of(next), "/)}")))) {
            g.Attach(r);
            continue;
        }
        if (wc::one_of(c, "TNAOIH#?SRrPi$\x89-/&%Qath")) {
            const in_word* prev = g.prev;
            const std::uint8_t pc = prev->cls;
            const bool joins =
                may_join(r, c, prev, head) &&
                (c != wc::kPreposition || (r->verb_flag && head->cls != wc::kAdjective)) &&
                (c != wc::kPluralPronoun || pc == wc::kPreposition) &&
                (pc != wc::kPersonalPronoun || c == wc::kListJoiner) &&
                (c != wc::kAdjective || pc != wc::kNoun || head->cls != wc::kPreposition || g.n() > 2);
            if (joins) {
                if (head_keeps_class(c, head)) {
                    if (c == wc::kPreposition && head->group_mark != group_mark::kObject &&
                        head->cls != wc::kPossessive)
                        head->group_mark = group_mark::kPrepositional;
                    if (c == wc::kListJoiner && head->cls == wc::kNoun) g.SetHeadClass(wc::kList);
                } else {
                    g.SetHeadClass(c);
                }
                g.Attach(r);
            } else {
                g.Start(r, c == wc::kListJoiner && pc != wc::kPersonalPronoun ? group_mark::kJoiner
                                                                              : group_mark::kWords);
            }
            g.prev = r;
            if (c == wc::kNumeral || c == wc::kNumber) g.head->group_mark = group_mark::kNumber;
            if (c == wc::kPossessive && r->verb_flag) g.head->group_mark = group_mark::kObject;
            if (c == wc::kNoun && g.head->group_mark != group_mark::kPrepositional) g.head->group_noun = r;
            continue;
        }
        if (c == '"' || c == '\'') {
            place_quote(g, r, next, head->cls != wc::kPluralPronoun);
            continue;
        }
        if (c == wc::kAdverb || c == wc::kNegation) {
            if (wc::one_of(head->group_mark, "KWw") && head->cls != wc::kPersonalPronoun &&
                !gram_has(r->ga, gl::kW5Bit9) && cls_of(next) != wc::kVerb &&
                !gram_has(r->ga, gl::kW3Bit31) && !(r->sem[0] & 0xA0u))
                g.Attach(r);
            else
                g.Start(r, quote_mark(next));
            continue;
        }
        // A comma or coordinating word right after the first phrase.
        if (g.n() == 1 && (c == wc::kCoordinator || c == ',')) {
            g.prev = r;
            if (wc::one_of(head->cls, "NWI?#A") && !wc::one_of(cls_of(next), "EeFGJDSQTsLgP") &&
                r->link != link_mark::kTranslit) {
                if (next && next->cls == wc::kNounOrVerb) next->cls = wc::kNoun;
                r->cls = wc::kListJoiner;
                g.SetHeadClass(wc::kList);
                g.Attach(r);
            } else if (head->cls == wc::kPreposition && c == wc::kCoordinator) {
                r->cls = wc::kListJoiner;
                g.Attach(r);
            } else {
                g.Start(r, c);
            }
            continue;
        }
        if (wc::one_of(c, "wc}") || (c == '{' && head->cls != wc::kUndecided) ||
            (c == wc::kReflexive && g.prev->cls == wc::kListJoiner)) {
            g.Attach(r);
            continue;
        }
        if (is_closing_frame(r)) {
            g.Start(r, group_mark::kFrame);
            continue;
        }
        g.Start(r, c);
        if (c == wc::kNounOrVerb) r->group_noun = r;
    }
    count2 = g.Finish();
    return count2;
}

short CDeGroupParser::BuildGroupsC(QUE_PAIR* q, in_word** array, char* picture) {
    if (!q || !array || !picture) return 0;
    GroupBuilder g(this, q, array, picture);
    if (!g.Begin()) return not_grouped(this, array, picture);
    // Per group: the "P" members, and the "&" members joined to a noun or
    // pronoun head.
    int p_members = 0;
    int amp_members = 0;
    in_word* next;
    while (in_word* r = g.Next(&next)) {
        const std::uint8_t c = r->cls;
        in_word* head = g.head;
        if (g.n() == 0 && (wc::one_of(c, "D,C)/") || (c == wc::kNumber && wc::one_of(cls_of(next), ".)")) ||
                           (c == wc::kKept && wc::one_of(cls_of(next), "/)")))) {
            g.Attach(r);
            continue;
        }
        if (wc::one_of(c, "TNAOIH#?SRrPi${\x89-/&Q%ath")) {
            // A preposition that belongs to a translation part before an "s"
            // leaves the sentence.
            if (c == wc::kPreposition && r->link == link_mark::kPart && cls_of(next) == wc::kSubordinator) {
                free_wrd(r);
                std::free(r);
                continue;
            }
            if (c == wc::kNoun && next && next->cls == wc::kPreposition && next->verb_flag)
                r->mark = mark_letter::kBeforeVerbPreposition;
            const in_word* prev = g.prev;
            const std::uint8_t pc = prev->cls;
            const std::uint8_t nc = cls_of(next);
            const bool joins =
                may_join(r, c, prev, head) &&
                (c != wc::kPreposition ||
                 (r->verb_flag && head->cls != wc::kAdjective && nc != wc::kReflexive)) &&
                (c != wc::kPluralPronoun || wc::one_of(pc, "T&P") || wc::one_of(head->cls, "TO")) &&
                (c != wc::kAdjectiveForm || pc != wc::kNoun || prev->tran_cls == wc::kUndecided) &&
                (c != wc::kAdjective || pc != wc::kNoun || nc != wc::kNoun);
            if (joins) {
                const std::uint8_t noun = cls_of(head->group_noun);
                if (c == wc::kAdjective && !wc::one_of(head->cls, "NW") && noun != wc::kAdjective &&
                    noun != wc::kNoun)
                    head->group_noun = r;
                if (c == wc::kNoun && head->cls != wc::kList && noun != wc::kNoun) head->group_noun = r;
                if (head_keeps_class(c, head)) {
                    if (c == wc::kPreposition) {
                        ++p_members;
                        if (head->group_mark != group_mark::kObject && head->cls != wc::kPossessive)
                            head->group_mark = group_mark::kPrepositional;
                    }
                    if (c == wc::kListJoiner &&
                        (head->cls == wc::kNoun || head->cls == wc::kPersonalPronoun)) {
                        ++amp_members;
                        if (head->group_mark == group_mark::kWords) head->flags = 1;
                        if (head->flags) g.SetHeadClass(wc::kList);
                    }
                    if (c == wc::kListJoiner && head->cls == wc::kPreposition && pc != wc::kAdjective &&
                        nc != wc::kCoordinator && head->flags == 0)
                        head->flags = 1;
                    if (c == wc::kPersonalPronoun) head->group_mark = group_mark::kPronoun;
                } else {
                    g.SetHeadClass(c);
                }
                if (head->cls == wc::kNoun && amp_members > 0 && p_members > 1) g.SetHeadClass(wc::kList);
                g.Attach(r);
            } else {
                p_members = 0;
                amp_members = 0;
                g.Start(r, c == wc::kPluralPronoun ? group_mark::kPlural : group_mark::kWords);
                if (c == wc::kAdjective || c == wc::kNoun) r->group_noun = r;
            }
            g.prev = r;
            if (wc::one_of(c, "IiH")) g.head->group_mark = group_mark::kNumber;
            if (wc::one_of(c, "ORS") && gram_has(r->ga, gl::kObjectPronoun))
                g.head->group_mark = group_mark::kObject;
            continue;
        }
        if (c == '"' || c == '\'') {
            place_quote(g, r, next, true);
            continue;
        }
        if (c == wc::kAdverb || c == wc::kNegation) {
            if (g.prev->cls == wc::kNoun || head->cls == wc::kPersonalPronoun)
                g.Start(r, c);
            else
                g.Attach(r);
            continue;
        }
        if (wc::one_of(c, "wc}")) {
            g.Attach(r);
            continue;
        }
        if (c == wc::kReflexive && g.prev->cls == wc::kListJoiner && head->group_mark != wc::kVerb) {
            head->group_mark = group_mark::kReflexive;
            g.Attach(r);
            continue;
        }
        if (is_closing_frame(r)) {
            if (wc::one_of(g.prev->cls, "SO")) head->group_mark = group_mark::kAfterPronoun;
            g.Start(r, group_mark::kFrame);
            continue;
        }
        if (wc::one_of(g.prev->cls, "SO") && head->group_mark != group_mark::kObject)
            head->group_mark = group_mark::kAfterPronoun;
        std::uint8_t mark = c;
        if (c == wc::kReflexive && gram_has(r->ga, gl::kObjectPronoun))
            mark = group_mark::kObject;
        else if (c == wc::kReflexive && cls_of(next) == wc::kListJoiner)
            mark = group_mark::kWords;
        g.Start(r, mark);
    }
    count2 = g.Finish();
    return count2;
}

void restore_words(QUE_PAIR* q) {
    if (!q) return;
    QUE* r = q->first;
    while (r) {
        in_word* w = as_word(r);
        w->group_mark = 0;
        w->group_noun = nullptr;
        if (!w->sub.first) {
            r = r->next;
            continue;
        }
        if (w->saved_cls) w->cls = w->saved_cls;
        QUE* after = r->next;
        QUE* last = w->sub.last;
        last->next = after;
        r->next = w->sub.first;
        if (q->last == r) q->last = last;
        w->saved_cls = 0;
        initque(&w->sub);
        r = after;
    }
}

void CParser::RestoreWords() { restore_words(queue); }
void CParser::RestoreWordsOf(QUE_PAIR* q) { restore_words(q); }

}  // namespace gorvan
