// The operations of the second word-class table: which verb is finite and
// which an infinitive or participle, the verb's person, number and form
// taken from its subject, separable particles, the conjunction "dass", and
// numbers that are years or times. Operation 79 may end the pass.

#include <cstring>

#include "kernel/codes.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::capitalised;
using ops::has_class;
using ops::holds;
using ops::is;
using ops::Match;
using ops::second_lower;
using ops::set_class;

void take_a_or_n_reading(in_word* w) {
    if (const std::uint8_t c = a_or_n_reading(w)) set_class(w, c);
}

// Governed case dative: the verb takes a dative object.
void governs_dative(in_word* w) {
    w->ga.w[4] |= 0x80u;
    gram_set_gov(w->ga, kCaseDat);
}

// The characters of the current translation before its first ASCII letter
// or ";"; the translation is cut there.
void cut(in_word* w) {
    if (!w->cur) return;
    char* p = w->cur;
    while (*p && *p != ';' && !_isalpha(*p)) ++p;
    *p = '\0';
}

// Moves the non-letter head of a word's current translation, after a
// blank, in front of the prefix translation of the word that follows.
// Nothing moves when the head is empty: the word would lose its own
// translation and the next word gain a stray blank.
bool move_head(in_word* from, in_word* to) {
    if (!from->cur || !to) return false;
    const char* p = from->cur;
    while (*p && *p != ';' && !_isalpha(*p)) ++p;
    if (p == from->cur) return false;
    cut(from);
    char moved[sizeof from->tran + 1] = " ";
    append_text(moved, sizeof moved, from->cur);
    insfst(to->prefix_tran, moved);
    return true;
}

// The verb takes over its subject's person and number (and form).
void person_from(in_word* verb, const in_word* subject) {
    verb->person = subject->person;
    verb->number = subject->number;
}

// Operation 4: "of" after a noun or verb.
void of_after(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_amp_letter(s->ga) != 0xA5 || e->link == link_mark::kPart || (s->sem[0] & 0x10u)) return;
    e->verb_flag = 0;
    e->ga.w[3] |= 0x10000000u;
    if (s->ga.w[5] & 0x8000u) {
        s->mark = 0x90;
        e->link = link_mark::kPreposition;
        if (gram_amp_number(s->ga) == 3) ops::set_text(e, "von");
    } else if (s->ga.w[5] & 0x80000u) {
        s->mark = 0x8F;
        e->cases = 32;
        e->link = link_mark::kPreposition;
        if (gram_amp_number(s->ga) == 1)
            ops::set_text(e,
                          "\x81"
                          "ber");
    }
}

// Operation 21: a verb form after an auxiliary and a particle.
void after_particle(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if ((s->ga.w[4] & 0x1u) && has_class(m.at(m.s() - 1), wc::kNoun) && e->cls != wc::kUndecided) {
        set_class(s, wc::kThirdPersonVerb);
        m.rebuild();
        return;
    }
    e->parser_byte = 'F';
    e->person = 3;
    if (e->ga.w[3] & 0x40000u) {
        e->verb_form = 0;
        e->flags |= 0x1 | 0x8;
    } else {
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
    }
    m.apply();
}

// Operation 26.
void verb_after_y(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* after = ops::after(e);
    if ((e->ga.w[4] & 0x80u) && !has_class(after, wc::kPreposition)) {
        set_class(e, wc::kVerbThird);
        e->verb_flag = 1;
        e->verb_form = 1;
        e->number = 1;
        e->person = 3;
        m.rebuild();
        m.next(m.s() + 1);
    } else if (e->ga.w[3] & 0x100000u) {
        e->verb_flag = 1;
        e->verb_form = 1;
        e->person = s->person;
        m.apply();
    } else {
        if (s->verb_form != 0) e->parser_byte = 'X';
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
        e->person = s->person;
        e->ga.w[1] |= 0x10000000u | 0x4000000u;
        m.apply();
    }
}

// Operation 30: "es ist" with an adverb or adjective. The pronoun and the
// auxiliary keep their translations: German writes them ("es ist kalt").
void impersonal(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (!((s->ga.w[2] & 0x1000000u) || s->tran_cls == wc::kSubordinator)) return;
    if (!((e->ga.w[3] & 0x08000000u) || (e->ga.w[4] & (0x10u | 0x8u)))) return;
    s->gender = 0;
    set_class(e, wc::kAdverb);
    in_word* aux = m.at(m.s() + 1);
    aux->ga.w[3] |= 0x20000000u;
    in_word* after = m.at(m.e() + 1);
    if (has_class(after, wc::kVerbParticle)) set_class(after, wc::kParticle);
    m.rebuild();
}

// Operations 49 and 50: the first "O" becomes "M" when it is a feminine
// dative pronoun.
void object_pronoun(const Match& m) {
    in_word* o = m.at(m.first_of_class(m.s(), m.e(), wc::kPossessive));
    if (o && o->cls == wc::kPossessive && (o->ga.w[4] & 0x400u) && (o->ga.w[1] & 0x2u)) {
        set_class(o, wc::kReflexive);
        m.rebuild();
    }
}

// Operation 51.
void open_verb_before_g(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->gbyte1 != 0 || s->flags != 0 || !(s->ga.w[3] & 0x40u)) return;
    if (s->cls == wc::kNounOrVerb) set_class(s, wc::kVerb);
    in_word* before = m.at(m.e() - 1);
    if (before->cls == wc::kPossessive)
        set_class(before, wc::kReflexive);
    else if (before->cls == wc::kVerbParticle)
        set_class(before, wc::kParticle);
    if (s->ga.w[4] & 0x80u) {
        set_class(s, wc::kVerbThird);
        s->person = 3;
    }
    s->mark = 0xA3;
    if (s->verb_form == 1) s->verb_flag = 1;
    set_class(e, wc::kVerb);
    m.rebuild();
}

// Operation 53: the pronoun moves before the verb.
void pronoun_first(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->cls == wc::kTiedAuxiliary && (s->ga.w[3] & 0x1000000u)) return;
    if (s->cls == wc::kTiedAuxiliary) {
        e->verb_form = 2;
        e->verb_flag = 1;
    }
    const in_word* before = m.at(m.s() - 1);
    if (before && before->cls != wc::kManner) {
        e->flags |= 0x10;
        e->ga.w[3] |= 0x10000u;
    }
    int r = m.e() - 1;
    while (r > m.s() && !has_class(m.at(r), wc::kPersonalPronoun)) --r;
    if (r > m.s()) change_wrd(m.p.array1, m.p.picture1, m.s(), r);
    m.rebuild();
}

// Operation 55: three capitalised nouns make a name.
void three_nouns(const Match& m) {
    in_word* s = m.S();
    in_word* mid = m.at(m.e() - 1);
    in_word* e = m.E();
    const bool name = capitalised(s) && capitalised(mid) && capitalised(e) && second_lower(s) &&
                      ((s->sem[0] | mid->sem[0] | e->sem[0]) & 0x400u) && mid->number == 0;
    if (name) {
        set_class(s, wc::kName);
        s->person = 3;
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// Operation 57: a number that is a year or a time.
void year_or_time(const Match& m) {
    in_word* s = m.S();
    const std::size_t n = strnlen(s->src, sizeof s->src);
    bool sign = false;
    for (std::size_t i = 0; i < n; ++i)
        sign = sign || s->src[i] == ':' || s->src[i] == '-' || s->src[i] == '/';
    if (sign || (n == 4 && s->src[0] == '1' && s->src[1] == '9')) {
        set_class(s, wc::kYearNumber);
        m.rebuild();
    }
    m.next(m.s() + 2);
}

// Operation 72.
void auxiliary_clause(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->verb_form == 0 && s->person == 0 && s->number == 0) return;
    const in_word* second = m.at(m.s() + 1);
    if (!(second->ga.w[3] & 0x1000000u)) return;
    in_word* e2 = m.at(m.e() - 2);
    if (e2 && s->verb_form == 1) e2->mark = 0xAF;
    e->verb_form = 2;
    e->verb_flag = 1;
    person_from(e, s);
    if (second->ga.w[4] & 0x8u) {
        ops::set_text(m.at(m.e() - 1), ", dass");
        e->verb_form = 1;
    }
    m.apply();
}

// Operation 79: a sentence of a verb and one more word that ended at a
// line end or a blank: a heading, left as typed; the pass ends with 0.
void verb_and_word(const Match& m) {
    if (m.p.end_character != 10 && m.p.end_character != 32) return;
    in_word* last = m.at(m.e() - 1);
    if (last->cls != wc::kVerb) set_class(last, wc::kNoun);
    in_word* first = ops::after(m.S());
    if (first) {
        set_class(first, wc::kKept);
        first->state = word_state::kUntranslated;
        first->person = 3;
    }
    m.rebuild();
    m.end_table(0);
}

// Operation 95: a participle used as an adjective moves before its noun.
void participle_before_noun(const Match& m) {
    in_word* e = m.E();
    set_class(e, wc::kAdjective);
    e->tran_cls = wc::kUndecided;
    e->verb_form = 0;
    e->verb_flag = 0;
    e->gbyte2 = 0;
    e->gbyte1 = 1;
    e->ga.w[1] &= ~(0x04000000u | 0x40000000u);
    CDeEnParser& p = m.p;
    p.count1 = move_seg(p.queue, p.array1, p.picture1, m.s() + 1, m.e(), 1);
}

// Operation 96: the verb form after an auxiliary.
void verb_after_auxiliary(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (has_class(m.at(m.s() - 1), wc::kVerbParticle)) return;
    person_from(e, s);
    const in_word* after = m.at(m.e() + 1);
    const bool infinitive =
        !(e->ga.w[2] & 0x4000u) && !(e->ga.w[1] & (0x40000000u | 0x04000000u)) &&
        ((e->ga.w[2] & 0x2000u) || (e->ga.w[3] & (0x40000u | 0x08000000u)) || ops::class_in(after, ";)BJsP"));
    if (infinitive) {
        e->flags |= 0x1;
        e->verb_form = s->verb_form;
        e->verb_flag = 0;
        e->gbyte1 = 0;
    } else {
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
        const bool bare = s->verb_form == 0 && s->person == 0 && s->number == 0;
        if (s->verb_form != 0 || bare) e->parser_byte = 'X';
        if (bare) e->flags |= 0x8;
    }
    m.rebuild();
}

// The first entry of class c after s (from s + 1), or e.
in_word* first_after_s(const Match& m, std::uint8_t c) { return m.at(m.first_of_class(m.s() + 1, m.e(), c)); }

}  // namespace

std::uint8_t a_or_n_reading(const in_word* w) {
    if (!w->cur) return 0;
    for (const char* p = w->cur; *p; ++p) {
        const auto c = static_cast<std::uint8_t>(*p);
        if (c == wc::kAdjective || c == wc::kNoun) return c;
    }
    return 0;
}

bool CDeEnParser::WordClassOperation2(RuleStep& st) {
    const Match m{*this, st};
    in_word* s = m.S();
    in_word* e = m.E();
    if (!s || !e) return false;
    switch (st.rule->op) {
        case 1: {
            in_word* d = m.at(m.s() + 1);
            if (s->verb_form != 0 && (d->ga.w[4] & 0xC0000000u) == 0xC0000000u) {
                set_class(d, wc::kVerbThird);
                governs_dative(d);
                if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 2:
            if (s->ga.w[4] & 0x80u) {
                set_class(s, wc::kVerbThird);
                governs_dative(s);
                if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
                e->ga.w[1] |= 0x2000000u;
                m.rebuild();
            }
            break;
        case 3: {
            in_word* p = m.at(m.s() + 1);
            if ((s->ga.w[4] & 0x18u) && (p->ga.w[4] & 0x18u)) {
                set_class(p, wc::kSubordinator);
                p->tran_cls = wc::kSubordinator;
                set_class(m.at(m.e() - 1), wc::kPersonalPronoun);
                set_class(e, e->cls == wc::kContextE9 ? wc::kAuxiliaryAcc : wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 4:
            of_after(m);
            break;
        case 5:
        case 122: {
            in_word* w = m.at(m.e() - 1);
            const bool change = st.rule->op == 5 ? (w->ga.w[3] & 0x02000000u) : (w->ga.w[3] & 0x08000000u);
            if (change) {
                set_class(w, st.rule->op == 5 ? wc::kAdjective : wc::kAdverb);
                m.rebuild();
            }
            break;
        }
        case 6:
            if ((s->ga.w[1] & 0x3u) == 0x3u) s->gender = e->gender;
            break;
        case 7:
            if (e->number != 0) m.apply();
            break;
        case 8:
        case 9: {
            in_word* w = st.rule->op == 8 ? s : m.at(m.e() - 1);
            if (w->number == 0 && (w->sem[0] & 0x20000u)) {
                set_class(w, wc::kAdjective);
                m.rebuild();
            }
            break;
        }
        case 10:
            e->flags |= 0x1;
            e->verb_form = 0;
            e->person = 3;
            e->link = link_mark::kClauseOpener;
            m.apply();
            break;
        case 11:
            if (holds(e, wc::kNoun)) {
                set_class(e, wc::kNoun);
                set_class(ops::after(ops::after(s)), wc::kAdjective);
            }
            m.rebuild();
            break;
        case 12:
            e->verb_form = 0;
            m.apply();
            break;
        case 13: {
            in_word* z = m.at(m.s() + 1);
            if (z->ga.w[3] & 0x80000000u) {
                set_class(z, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 15: {
            in_word* p = m.at(m.s() + 1);
            if (p->gender == e->gender) {
                set_class(p, wc::kPreposition);
                p->verb_flag = 1;
                m.rebuild();
            }
            break;
        }
        case 16:
            if ((s->ga.w[3] & 0x02000000u) || (s->sem[0] & 0x20000u) || holds(s, wc::kAdjective)) {
                set_class(s, wc::kVerbFormF);
                m.rebuild();
            }
            break;
        case 18: {
            int k = m.e();
            while (k > m.s() && !ops::class_in(m.at(k), "eu")) --k;
            in_word* v = m.at(k);
            if (ops::class_in(v, "eu")) {
                set_class(v, wc::kVerb);
                v->verb_form = 0;
            }
            m.rebuild();
            break;
        }
        case 20: {
            in_word* x = m.at(m.s() + 1);
            if (x->link == link_mark::kApostrophe) {
                set_class(x, wc::kAuxiliaryAcc);
                m.rebuild();
            }
            break;
        }
        case 21:
            after_particle(m);
            break;
        case 23:
            if (e->gbyte1 == 0) {
                set_class(e, wc::kVerb);
                e->verb_form = 0;
                m.rebuild();
            }
            break;
        case 24:
            e->parser_byte = 'X';
            e->verb_flag = 1;
            e->gbyte1 = e->gbyte2 = 1;
            e->flags |= 0x2;
            m.apply();
            break;
        case 25:
            e->verb_form = 1;
            e->ga.w[3] |= 0x40000u;
            m.apply();
            break;
        case 26:
            verb_after_y(m);
            break;
        case 27:
        case 28:
            e->verb_form = s->verb_form;
            e->person = s->person;
            if (st.rule->op == 27)
                m.apply();
            else
                m.rebuild();
            break;
        case 29:
            e->flags |= 0x5;
            e->verb_form = 0;
            m.apply();
            break;
        case 30:
            impersonal(m);
            break;
        case 31:
            e->verb_flag = 1;
            m.apply();
            break;
        case 32:
            set_class(s, wc::kParticiple);
            s->tran_cls = wc::kVerbFormE;
            s->verb_form = 1;
            m.rebuild();
            m.next(m.s() + 2);
            break;
        case 33:
            if (!(s->ga.w[3] & 0x8000u)) m.apply();
            break;
        case 34: {
            in_word* n = m.at(m.s() + 1);
            if (n->ga.w[3] & 0x02000000u) {
                set_class(n, wc::kAdjective);
                m.rebuild();
            }
            m.next(m.s() + 2);
            break;
        }
        case 35:
            s->person = 3;
            e->verb_flag = 1;
            m.apply();
            break;
        case 38:
            if (e->ga.w[3] & 0x08000000u)
                set_class(e, wc::kAdjectiveD);
            else
                take_a_or_n_reading(e);
            m.rebuild();
            break;
        case 39: {
            in_word* g = m.at(m.first_of_class(m.s(), m.e(), wc::kUndecided));
            take_a_or_n_reading(g);
            m.rebuild();
            break;
        }
        case 40: {
            in_word* z = first_after_s(m, wc::kNounOrVerb);
            if (z->number != 0)
                set_class(z, wc::kVerb);
            else
                set_class(z, (z->ga.w[3] & 0x02000000u) ? wc::kAdjective : wc::kNoun);
            m.rebuild();
            m.end_rule();
            break;
        }
        case 42: {
            in_word* w = m.at(m.s() + 1);
            set_class(w, wc::kPluralPronoun);
            w->mark = mark_letter::kLabelA8;
            break;
        }
        case 43: {
            in_word* w = m.at(m.first_of_class(m.s(), m.e(), wc::kVerbFormE));
            if (w->ga.w[3] & 0x04000000u) set_class(w, wc::kNoun);
            m.rebuild();
            break;
        }
        case 44:
            if (e->link == link_mark::kPart) e->verb_flag = 1;
            break;
        case 45:
            if ((s->ga.w[3] & 0x20000000u) && e->gbyte1 == 0) {
                set_class(e, wc::kVerb);
                e->verb_form = 0;
                m.rebuild();
            }
            break;
        case 46: {
            in_word* g = m.at(m.e() - 1);
            const std::uint8_t r = a_or_n_reading(g);
            set_class(g, r ? r : wc::kAdjective);
            if (e->cls == wc::kNounOrVerb && e->number == 0) set_class(e, wc::kNoun);
            m.rebuild();
            break;
        }
        case 47: {
            in_word* w = m.at(m.s() + 1);
            set_class(
                w, holds(w, wc::kNoun) || (w->cur && std::strstr(w->cur, "n.")) ? wc::kNoun : wc::kAdjective);
            m.rebuild();
            break;
        }
        case 48:
            if (e->ga.w[2] & 0x4000u) {
                e->verb_flag = 1;
                e->gbyte1 = e->gbyte2 = 1;
            } else {
                e->flags |= 0x1;
                e->verb_form = 0;
            }
            m.apply();
            break;
        case 49:
            object_pronoun(m);
            break;
        case 50:
            if (s->ga.w[4] & 0x20u) object_pronoun(m);
            break;
        case 51:
            open_verb_before_g(m);
            break;
        case 52:
            if (s->ga.w[4] & 0x18u) {
                set_class(s, wc::kVerb);
                set_class(m.at(m.s() + 1), wc::kClauseOpener);
                m.rebuild();
            }
            break;
        case 53:
            pronoun_first(m);
            break;
        case 55:
            three_nouns(m);
            break;
        case 57:
            year_or_time(m);
            break;
        case 58:
            set_class(e, wc::kClauseComma);
            break;
        case 62: {
            in_word* d = m.at(m.e() - 1);
            if (d->tran_cls != wc::kAdjective && !(d->ga.w[3] & 0x02000000u) && d->mark == 0 && d->cur) {
                // The text after the translation's first "D", when it has one.
                char* const kept = d->cur;
                if (char* at_d = std::strchr(d->cur, wc::kAdverb)) d->cur = at_d + 1;
                if (!move_head(d, e)) d->cur = kept;
                m.rebuild();
            }
            break;
        }
        case 63:
            if (s->tran_cls != wc::kVerbParticle) {
                move_head(m.at(m.e() - 1), e);
                move_head(s, e);
                m.rebuild();
            }
            break;
        case 66: {
            const in_word* n = m.at(m.s() + 1);
            in_word* z = m.at(m.e() - 1);
            if (n->number != 0 && z->number == 0) {
                set_class(z, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 68:
            if ((s->ga.w[3] & 0x40u) || (e->ga.w[4] & 0x10u)) {
                set_class(s, wc::kClauseOpener);
                set_class(e, wc::kVerb);
                e->verb_flag = 1;
                e->ga.w[1] |= 0x2000000u;
            } else {
                set_class(e, wc::kNoun);
            }
            m.rebuild();
            break;
        case 69:
            set_class(e, wc::kAdjective);
            if (s->cls == wc::kNounOrVerb) set_class(s, wc::kNoun);
            change_wrd(array1, picture1, m.s(), m.e());
            m.rebuild();
            break;
        case 71: {
            const in_word* e2 = m.at(m.e() - 2);
            if (e2 && (e2->ga.w[3] & 0x1000000u)) m.apply();
            break;
        }
        case 72:
            auxiliary_clause(m);
            break;
        case 73: {
            in_word* z = m.at(m.e() - 1);
            set_class(z, z->number == 0 && e->verb_flag == 1 ? wc::kVerb : wc::kNoun);
            m.rebuild();
            break;
        }
        case 76: {
            in_word* z = m.at(m.s() + 2);
            set_class(z, z->number != 0 ? wc::kVerb : wc::kNoun);
            m.rebuild();
            break;
        }
        case 77:
            e->verb_form = s->verb_form;
            e->person = 3;
            set_class(e, wc::kVerb);
            m.rebuild();
            break;
        case 78:
            set_class(s, (e->ga.w[2] & 0x80u) ? wc::kTiedPronounM : wc::kTiedPronoun);
            m.rebuild();
            break;
        case 79:
            verb_and_word(m);
            break;
        case 80:
            if (s->sem[0] & 0x200000u) {
                set_class(s, wc::kRelative);
                if (s->person != 0) s->verb_flag = 1;
                m.rebuild();
            }
            break;
        case 82: {
            in_word* b = m.at(m.e() - 1);
            set_class(b, wc::kCoordinator);
            ops::set_text(b, "-");
            m.rebuild();
            m.next(m.s() + 2);
            break;
        }
        case 84:
        case 85: {
            in_word* v = first_after_s(m, wc::kParticiple);
            if (v->cls != wc::kParticiple) break;
            set_class(v, st.rule->op == 84 ? wc::kVerbFormE : wc::kPresentParticiple);
            v->verb_flag = 1;
            v->gbyte1 = 1;
            if (st.rule->op == 84) v->mark = 0x84;
            m.rebuild();
            break;
        }
        case 86:
            if ((s->ga.w[4] & 0x10u) && (s->ga.w[3] & 0x80000000u)) {
                if (s->cls == wc::kNounOrVerb) set_class(s, wc::kVerb);
                set_class(e, wc::kVerb);
                m.rebuild();
            }
            break;
        case 87: {
            in_word* v = m.at(m.first_of_class(m.s(), m.e(), wc::kVerb));
            set_class(v, wc::kKept);
            v->state = word_state::kUntranslated;
            v->link = link_mark::kTranslit;
            m.rebuild();
            break;
        }
        case 90:
            set_class(s, (s->ga.w[3] & 0x04000000u) ? wc::kNoun : wc::kVerb);
            m.rebuild();
            break;
        case 91:
            for (int k = m.s(); k <= m.e(); ++k) {
                in_word* w = m.at(k);
                if (!w || w->cls == wc::kFrame) break;
                if (w->cls == wc::kUndecided) set_class(w, wc::kNoun);
            }
            m.rebuild();
            break;
        case 94:
            if (m.s() + 1 < m.e() - 1) change_wrd(array1, picture1, m.s() + 1, m.e() - 1);
            m.rebuild();
            break;
        case 95:
            participle_before_noun(m);
            break;
        case 96:
            verb_after_auxiliary(m);
            break;
        case 97:
            if (e->cls != wc::kClauseComma) m.apply();
            break;
        case 98:
            ops::empty_text(e);
            break;
        case 99:
            ops::empty_text(s);
            e->link = 1;
            break;
        case 108:
            if (s->tran_cls == wc::kParticiple) {
                e->parser_byte = 0;
                set_class(e, wc::kVerb);
                m.rebuild();
            }
            break;
        case 109:
            // The auxiliary after the adverb keeps its translation: German
            // writes it.
            break;
        case 110:
            if (e->person != 0) {
                set_class(m.at(m.s() + 2), wc::kNoun);
                m.rebuild();
            }
            break;
        case 111:
            if (!((s->ga.w[3] & 0x40000000u) && e->person == 0) && s->cls != wc::kNoun) {
                set_class(s, wc::kNoun);
                m.rebuild();
            }
            break;
        case 114:
            if (s->tran_cls != wc::kSubordinator && s->number != 0) {
                set_class(s, wc::kPossessive);
                m.rebuild();
            }
            break;
        case 120:
            if (s->ga.w[4] & 0x20000000u) {
                set_class(s, wc::kAdverb);
                m.rebuild();
            }
            break;
        case 121:
            m.at(m.e() - 1)->mark = mark_letter::kLabelA8;
            m.apply();
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace gorvan
