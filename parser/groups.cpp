// Phrase grouping: the two German loaders hang the words of a phrase under
// its first word (the group head), so that the grouped rule tables see one
// entry per phrase; restore_words puts the words back in sentence order.

#include <cstdlib>
#include <cstring>

#include "parser/parser.h"

namespace gorvan {

namespace {

bool in_set(const char* set, std::uint8_t c) { return c != 0 && std::strchr(set, c) != nullptr; }

std::uint8_t cls_of(const in_word* w) { return w ? w->cls : 0; }

bool is_closing_frame(const in_word* w) { return w && w->cls == '*' && w->spacing == '*'; }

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
        w->group_mark = '*';
        array_[0] = w;
        picture_[0] = '*';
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

    // Once the array is full, records stay top-level without an entry.
    bool Full() const { return n_ >= kMaxArrayWords - 1; }
    void PutBack(in_word* r) { enque(q_, &r->q); }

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
std::uint8_t quote_mark(const in_word* next) { return in_set("N#?AOT", cls_of(next)) ? 'W' : 'D'; }

bool accepts_members(const in_word* head) { return in_set("WwKk", head->group_mark); }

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
    while (in_word* r = g.Take(&next)) {
        if (g.Full()) {
            g.PutBack(r);
            continue;
        }
        const std::uint8_t c = r->cls;
        in_word* head = g.head;
        // Words before the first phrase stay with the opening frame.
        if (g.n() == 0 &&
            ((c == 'D' && !(r->ga.w[5] & 0x200u)) || in_set(",C){/", c) ||
             (c == 'H' && in_set(".)", cls_of(next))) || (c == '#' && in_set("/)}", cls_of(next))))) {
            g.Attach(r);
            continue;
        }
        if (in_set("TNAOIH#?SRrPi$\x89-/&%Qath", c)) {
            const in_word* prev = g.prev;
            const std::uint8_t pc = prev->cls;
            const bool joins =
                accepts_members(head) && (c != 'P' || (r->verb_flag && head->cls != 'A')) &&
                (c != 'T' || in_set("PI&", pc) || prev->tran_cls == 'G') && (c != 'H' || pc != 'N') &&
                (c != 'Q' || pc == 'P') && (c != 'R' || pc == '&') && (c != 'S' || pc == 'P') &&
                (c != 'O' || pc != 'N' || prev->tran_cls == 'G' || r->link == '%') &&
                (pc != 'R' || c == '&') && (c != 'A' || pc != 'N' || head->cls != 'P' || g.n() > 2);
            if (joins) {
                if (in_set("Ph&", c) || in_set("PNtW", head->cls) || in_set("Kw", head->group_mark)) {
                    if (c == 'P' && head->group_mark != 'k' && head->cls != 'O') head->group_mark = 'w';
                    if (c == '&' && head->cls == 'N') g.SetHeadClass('W');
                } else {
                    g.SetHeadClass(c);
                }
                g.Attach(r);
            } else {
                g.Start(r, c == '&' && pc != 'R' ? '&' : 'W');
            }
            g.prev = r;
            if (c == 'I' || c == 'H') g.head->group_mark = 'K';
            if (c == 'O' && r->verb_flag) g.head->group_mark = 'k';
            if (c == 'N' && g.head->group_mark != 'w') g.head->group_noun = r;
            continue;
        }
        if (c == '"' || c == '\'') {
            if (in_set("KWw", head->group_mark) && head->cls != 'S')
                g.Attach(r);
            else
                g.Start(r, quote_mark(next));
            continue;
        }
        if (c == 'D' || c == 'K') {
            if (in_set("KWw", head->group_mark) && head->cls != 'R' && !(r->ga.w[5] & 0x200u) &&
                cls_of(next) != 'V' && !(r->ga.w[3] & 0x80000000u) && !(r->sem[0] & 0xA0u))
                g.Attach(r);
            else
                g.Start(r, quote_mark(next));
            continue;
        }
        // A comma or coordinating word right after the first phrase.
        if (g.n() == 1 && (c == 'C' || c == ',')) {
            g.prev = r;
            if (in_set("NWI?#A", head->cls) && !in_set("EeFGJDSQTsLgP", cls_of(next)) && r->link != '=') {
                if (next && next->cls == 'Z') next->cls = 'N';
                r->cls = '&';
                g.SetHeadClass('W');
                g.Attach(r);
            } else if (head->cls == 'P' && c == 'C') {
                r->cls = '&';
                g.Attach(r);
            } else {
                g.Start(r, c);
            }
            continue;
        }
        if (in_set("wc}", c) || (c == '{' && head->cls != 'G') || (c == 'M' && g.prev->cls == '&')) {
            g.Attach(r);
            continue;
        }
        if (is_closing_frame(r)) {
            g.Start(r, '*');
            continue;
        }
        g.Start(r, c);
        if (c == 'Z') r->group_noun = r;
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
    while (in_word* r = g.Take(&next)) {
        if (g.Full()) {
            g.PutBack(r);
            continue;
        }
        const std::uint8_t c = r->cls;
        in_word* head = g.head;
        if (g.n() == 0 && (in_set("D,C)/", c) || (c == 'H' && in_set(".)", cls_of(next))) ||
                           (c == '#' && in_set("/)", cls_of(next))))) {
            g.Attach(r);
            continue;
        }
        if (in_set("TNAOIH#?SRrPi${\x89-/&Q%ath", c)) {
            // A preposition that belongs to a translation part before an "s"
            // leaves the sentence.
            if (c == 'P' && r->link == 'w' && cls_of(next) == 's') {
                free_wrd(r);
                std::free(r);
                continue;
            }
            if (c == 'N' && next && next->cls == 'P' && next->verb_flag) r->mark = 'p';
            const in_word* prev = g.prev;
            const std::uint8_t pc = prev->cls;
            const std::uint8_t nc = cls_of(next);
            const bool joins =
                accepts_members(head) && (c != 'P' || (r->verb_flag && head->cls != 'A' && nc != 'M')) &&
                (c != 'T' || in_set("PI&", pc) || prev->tran_cls == 'G') && (c != 'Q' || pc == 'P') &&
                (c != 'R' || pc == '&') && (c != 'H' || pc != 'N') &&
                (c != 'S' || in_set("T&P", pc) || in_set("TO", head->cls)) &&
                (c != 'O' || pc != 'N' || prev->tran_cls == 'G' || r->link == '%') &&
                (c != 'a' || pc != 'N' || prev->tran_cls == 'G') && (c != 'A' || pc != 'N' || nc != 'N');
            if (joins) {
                const std::uint8_t noun = cls_of(head->group_noun);
                if (c == 'A' && !in_set("NW", head->cls) && noun != 'A' && noun != 'N') head->group_noun = r;
                if (c == 'N' && head->cls != 'W' && noun != 'N') head->group_noun = r;
                if (in_set("Ph&", c) || in_set("PNtW", head->cls) || in_set("Kw", head->group_mark)) {
                    if (c == 'P') {
                        ++p_members;
                        if (head->group_mark != 'k' && head->cls != 'O') head->group_mark = 'w';
                    }
                    if (c == '&' && (head->cls == 'N' || head->cls == 'R')) {
                        ++amp_members;
                        if (head->group_mark == 'W') head->flags = 1;
                        if (head->flags) g.SetHeadClass('W');
                    }
                    if (c == '&' && head->cls == 'P' && pc != 'A' && nc != 'C' && head->flags == 0)
                        head->flags = 1;
                    if (c == 'R') head->group_mark = 'R';
                } else {
                    g.SetHeadClass(c);
                }
                if (head->cls == 'N' && amp_members > 0 && p_members > 1) g.SetHeadClass('W');
                g.Attach(r);
            } else {
                p_members = 0;
                amp_members = 0;
                g.Start(r, c == 'S' ? 'S' : 'W');
                if (c == 'A' || c == 'N') r->group_noun = r;
            }
            g.prev = r;
            if (in_set("IiH", c)) g.head->group_mark = 'K';
            if (in_set("ORS", c) && (r->ga.w[2] & 0x10000u)) g.head->group_mark = 'k';
            continue;
        }
        if (c == '"' || c == '\'') {
            if (in_set("KWw", head->group_mark))
                g.Attach(r);
            else
                g.Start(r, quote_mark(next));
            continue;
        }
        if (c == 'D' || c == 'K') {
            if (g.prev->cls == 'N' || head->cls == 'R')
                g.Start(r, c);
            else
                g.Attach(r);
            continue;
        }
        if (in_set("wc}", c)) {
            g.Attach(r);
            continue;
        }
        if (c == 'M' && g.prev->cls == '&' && head->group_mark != 'V') {
            head->group_mark = 'M';
            g.Attach(r);
            continue;
        }
        if (is_closing_frame(r)) {
            if (in_set("SO", g.prev->cls)) head->group_mark = 'O';
            g.Start(r, '*');
            continue;
        }
        if (in_set("SO", g.prev->cls) && head->group_mark != 'k') head->group_mark = 'O';
        std::uint8_t mark = c;
        if (c == 'M' && (r->ga.w[2] & 0x10000u))
            mark = 'k';
        else if (c == 'M' && cls_of(next) == '&')
            mark = 'W';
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
