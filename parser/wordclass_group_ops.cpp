// The operations of the grouped word-class table. Every entry is a group
// head: its class the group's, its saved class its own before grouping.
// They decide between the verb and noun readings of open words, turn
// commas between clauses into ";", and operation 71 may end the pass.

#include "kernel/codes.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::has_class;
using ops::holds;
using ops::Match;
using ops::set_class;

// The first entry of class `from` from `start` up to e; only e itself
// counts as a match when no entry before it has the class.
in_word* first_in_match(const Match& m, int start, std::uint8_t c) {
    in_word* w = m.at(m.first_of_class(start, m.e(), c));
    return w && w->cls == c ? w : nullptr;
}

// Changes the first entry of class c (from `start` up to e) to `to`;
// reloads when it changed.
void first_becomes(const Match& m, int start, std::uint8_t c, std::uint8_t to) {
    if (in_word* w = first_in_match(m, start, c)) {
        set_class(w, to);
        m.rebuild();
    }
}

bool saved_t_or_o(const in_word* w) {
    return w && (w->saved_cls == wc::kDeterminer || w->saved_cls == wc::kPossessive);
}

// Operation 71: a sentence of an open word, perhaps a conjunction, and one
// more word. The pass ends here, ungrouped.
void open_word_sentence(const Match& m) {
    in_word* last = m.at(m.e() - 1);
    set_class(last, wc::kNoun);
    in_word* first = m.at(m.s() + 1);
    const bool adjective = holds(first, wc::kAdjective) && first->number == 0 && !(last->ga.w[4] & 0x40u);
    if (adjective)
        set_class(first, wc::kAdjective);
    else
        set_class(first, (first->ga.w[1] & 0x2000000u) ? wc::kVerb : wc::kNoun);
    m.rebuild();
    m.p.RestoreWords();
    m.end_table(adjective ? 0 : 1);
}

// Operation 73: in a sentence that ended at a line end or a blank, the
// open words are nouns.
void heading_words(const Match& m) {
    if (m.p.end_character != 10 && m.p.end_character != 32) return;
    for (int k = 1; k <= m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls == wc::kUndecided) {
            set_class(w, wc::kNoun);
            if (k == 1) {
                w->ga.w[3] &= ~0x02000000u;
                w->sem[0] |= 0x1u;
            }
        } else if (w->cls == wc::kNounOrVerb) {
            set_class(w, wc::kNoun);
        } else if (w->cls == wc::kParticiple) {
            set_class(w, wc::kVerbFormE);
        }
    }
    m.rebuild();
}

}  // namespace

bool CDeEnParser::WordClassGroupOperation(RuleStep& st) {
    const Match m{*this, st};
    in_word* s = m.S();
    in_word* e = m.E();
    if (!s || !e) return false;
    switch (st.rule->op) {
        case 1:
        case 2:
        case 48:
        case 51:
            // The match only moves the rule on.
            break;
        case 7: {
            in_word* z = m.at(m.s() + 1);
            set_class(z, holds(z, wc::kAdjective) ? wc::kAdjective : wc::kNoun);
            m.rebuild();
            break;
        }
        case 8:
            first_becomes(m, m.s(), wc::kUndecided, wc::kPresentParticiple);
            break;
        case 9:
            first_becomes(m, m.s(), wc::kUndecided, wc::kVerbFormF);
            break;
        case 10: {
            in_word* z = m.at(m.e() - 1);
            if (z->number != 0) {
                set_class(z, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 11:
            set_class(e, (s->ga.w[3] & 0x60000000u) && e->number == 0 ? wc::kVerb : wc::kNoun);
            m.rebuild();
            break;
        case 13: {
            in_word* z = first_in_match(m, m.s(), wc::kNounOrVerb);
            if (!z) break;
            const std::uint8_t reading = z->number == 0 ? a_or_n_reading(z) : 0;
            set_class(z, reading ? reading : wc::kNoun);
            m.rebuild();
            break;
        }
        case 14:
            first_becomes(m, m.s(), wc::kNounOrVerb, wc::kNoun);
            break;
        case 16:
            if (in_word* g = first_in_match(m, m.s(), wc::kUndecided); g && (g->ga.w[3] & 0x04000000u)) {
                set_class(g, wc::kNoun);
                m.rebuild();
            }
            break;
        case 19:
            if (s->number == e->number) {
                set_class(e, wc::kVerb);
                m.rebuild();
            }
            break;
        case 21:
            change_wrd(array1, picture1, m.e() - 1, m.e());
            m.rebuild();
            break;
        case 22: {
            const in_word* x = m.at(m.s() + 1);
            if ((x->number == 0) != (e->number == 0)) {
                set_class(e, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 23:
            if (in_word* z = first_in_match(m, m.s(), wc::kNounOrVerb))
                set_class(z, z->number != 0 ? wc::kVerb : wc::kNoun);
            m.rebuild();
            m.end_rule();
            break;
        case 24:
            if (saved_t_or_o(e)) {
                in_word* v = m.at(m.e() - 1);
                set_class(v, wc::kVerb);
                if (v->tran_cls == wc::kVerbFormE) v->verb_flag = 1;
                m.rebuild();
            }
            break;
        case 28: {
            // The auxiliary keeps its translation: German writes it ("Er ist
            // 20 Jahre alt").
            in_word* x = m.at(m.s() + 1);
            x->number = 0;
            x->ga.w[4] |= 0x80u;
            gram_set_gov(x->ga, kCaseDat);
            x->cases = kCaseDat;
            m.apply();
            break;
        }
        case 29:
            if (!(s->ga.w[4] & 0x18u)) {
                in_word* r = m.at(m.e() - 1);
                if ((r->ga.w[2] & 0x1000000u) || (r->number != 0 && r->person == 2)) {
                    set_class(r, wc::kReflexive);
                    m.rebuild();
                }
            }
            break;
        case 30: {
            in_word* u = ops::after(s);
            if (u && (u->ga.w[3] & 0x08000000u)) {
                set_class(u, wc::kAdverb);
                m.rebuild();
            }
            break;
        }
        case 31:
            if (s->ga.w[3] & 0x08000000u) {
                set_class(s, wc::kAdverb);
                s->person = 3;
                m.rebuild();
            }
            break;
        case 33:
            if ((s->ga.w[4] & 0x18u) && (s->ga.w[3] & 0x400000u)) {
                set_class(s, wc::kVerb);
                if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
                in_word* r = m.at(m.e() - 1);
                if (r->cls == wc::kReflexive) set_class(r, wc::kPersonalPronoun);
                if (has_class(m.at(m.s() + 1), wc::kSubordinator)) m.rebuild();
            }
            break;
        case 34:
            if ((s->ga.w[4] & 0x20u) && (s->ga.w[3] & 0x40000000u)) {
                s->mark = mark_letter::kJoinPrefix;
                s->verb_flag = 1;
                in_word* z = m.at(m.s() + 2);
                if (has_class(z, wc::kNounOrVerb)) {
                    set_class(z, wc::kVerb);
                    m.rebuild();
                }
            }
            break;
        case 35:
            if (in_word* v = first_in_match(m, m.s() + 1, wc::kParticiple); v && (v->ga.w[3] & 0x20000000u)) {
                set_class(v, wc::kVerb);
                v->gbyte1 = 0;
                m.rebuild();
            }
            break;
        case 36:
            if (s->ga.w[3] & 0x10000000u) {
                if (e->ga.w[3] & 0x04000000u) {
                    set_class(s, wc::kPreposition);
                    set_class(e, wc::kNoun);
                    e->sem[0] |= 0x1u;
                } else {
                    set_class(e, wc::kPresentParticiple);
                }
            }
            m.rebuild();
            break;
        case 40:
            if (s->link != link_mark::kPart && (s->ga.w[2] & 0x1000000u)) {
                set_class(s, wc::kReflexive);
                m.rebuild();
            }
            break;
        case 50:
            // Dashes around an insertion read as commas; they keep their
            // spacing, so the text shows them as typed ("Bibel - und").
            m.apply();
            break;
        case 54:
        case 55:
            if (saved_t_or_o(m.at(st.rule->op == 54 ? m.e() : m.e() - 1))) {
                set_class(m.at(m.e() - (st.rule->op == 54 ? 1 : 2)), ';');
                m.rebuild();
            }
            break;
        case 56:
            first_becomes(m, m.s(), ',', ';');
            break;
        case 59:
            if (e->saved_cls != wc::kDeterminer) m.apply();
            break;
        case 71:
            open_word_sentence(m);
            break;
        case 73:
            heading_words(m);
            break;
        case 74:
            if (in_word* z = first_in_match(m, 1, wc::kNounOrVerb); z && z->number != 0) {
                set_class(z, wc::kVerb);
                z->person = 0;
                set_class(ops::after(s), wc::kParticle);
            }
            break;
        case 75:
        case 76:
            if (in_word* z = first_in_match(m, 1, wc::kNounOrVerb);
                z && (st.rule->op == 75 ? z->number != 0 : z->number == 0)) {
                set_class(z, wc::kVerb);
                m.rebuild();
            }
            break;
        case 77: {
            const short k = m.first_of_class(1, m.e(), wc::kNounOrVerb);
            in_word* z = m.at(k);
            in_word* z2 = m.at(k + 2);
            if (has_class(z, wc::kNounOrVerb) && z2 && z->number == 0 && z2->number == 0) {
                set_class(z, wc::kVerb);
                set_class(z2, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        default:
            return false;
    }
    return true;
}

}  // namespace gorvan
