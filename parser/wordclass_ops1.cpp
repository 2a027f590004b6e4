// The operations of the first word-class table: names among capitalised
// words, the readings of "sie", "es", "jene", "die", verbs with their
// person and number, and the case marks that the agreement operations read.

#include <cstring>

#include "kernel/codes.h"
#include "kernel/chars.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::capitalised;
using ops::class_in;
using ops::ends_in;
using ops::has_class;
using ops::holds;
using ops::is;
using ops::lower_case;
using ops::Match;
using ops::second_capital;
using ops::second_lower;
using ops::set_class;

// A reading of the word found in its translation text: the text holds the
// marked letter followed by "."; or its last such letter (the fallback
// letter when there is none) stands after a character other than "W" in a
// text that does not begin with a letter.
bool reading(const in_word* w, char letter, char fallback) {
    // One pass over the translation: the marked letter before a "." ends
    // the search; the last letter and the last fallback letter are kept.
    const char* t = w->tran;
    const char dotted = fallback ? fallback : letter;
    const char* last = nullptr;
    const char* last_fallback = nullptr;
    for (const char* p = t; *p; ++p) {
        if (*p == dotted && p[1] == '.') return true;
        if (*p == letter)
            last = p;
        else if (fallback && *p == fallback)
            last_fallback = p;
    }
    if (!last) last = last_fallback;
    if (!last || last == t) return false;
    return last[-1] != 'W' && !_isalpha(t[0]);
}

void adjective_reading(in_word* w) {
    if (reading(w, 'A', 0)) w->ga.w[3] |= 0x02000000u;
}

void noun_reading(in_word* w) {
    if (reading(w, 'N', 'n')) w->ga.w[3] |= 0x04000000u;
}

// A name: class 0x89, kept as typed.
void make_name(in_word* w) {
    set_class(w, wc::kName);
    w->state = word_state::kUntranslated;
}

void upper_first_letter(in_word* w) { w->src[0] = tooemupper(w->src[0]); }

bool takes_person_from(in_word* to, const in_word* from) {
    to->number = from->number;
    to->verb_form = from->verb_form;
    to->person = from->person;
    return true;
}

// Operation 2: an open noun or verb reading of a capitalised word.
void names_or_readings(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->tran_cls == 0) {
        set_class(s, wc::kName);
        s->tran_cls = wc::kUnknown;
        m.rebuild();
    } else if (capitalised(s) && s->number == 0 && !(s->sem[0] & 0x10u) &&
               ((s->sem[0] & 0x400u) || (s->ga.w[4] & 0x200u))) {
        set_class(s, wc::kName);
        if (e->cls == wc::kKept) set_class(e, wc::kName);
        m.rebuild();
    } else {
        if (e->link == '#') {
            set_class(s, wc::kNoun);
            set_class(e, wc::kPart);
            m.rebuild();
        }
        if (s->number == 0) adjective_reading(s);
        noun_reading(s);
    }
    m.next(m.s() + 1);
}

// Operation 5: an accusative preposition before an article, adjectives and
// a noun. The article becomes "L" and an adjective right after it 0xDC
// with the 0xDC mark, so that the accusative rows of the agreement table
// see the phrase; the noun keeps its class.
void accusative_phrase(const Match& m) {
    static const char* const kWords[] = {"fur", "f\x81r", "bis", "durch", "ohne", "gegen", nullptr};
    if (ops::is_one_of(m.S(), kWords)) {
        set_class(m.at(m.s() + 1), wc::kRelative);
        if (m.s() + 2 < m.e()) {
            in_word* adj = m.at(m.s() + 2);
            set_class(adj, wc::kContextDC);
            adj->pflag[6] = 1;
        }
    }
    m.rebuild_entries(m.s() + 1, m.s() + 2);
}

// Operation 9: a number before nouns.
void number_before_nouns(const Match& m) {
    bool found = false;
    for (int k = m.s() + 1; k < m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls != wc::kNounOrVerb && w->cls != wc::kNoun) continue;
        if (w->number != 0 || (w->sem[0] & 0x08000000u)) {
            found = true;
            break;
        }
        if (w->cls == wc::kNounOrVerb) set_class(w, wc::kNoun);
    }
    if (!found && m.S()->cls == wc::kNumber) set_class(m.S(), wc::kNumeral);
    m.rebuild();
}

// Operation 37: an open word before a verb.
void open_word_before_verb(const Match& m) {
    auto noun_or_adjective = [](in_word* w) {
        set_class(w, (w->ga.w[3] & 0x04000000u) ? wc::kNoun : wc::kAdjective);
    };
    if (m.e() < 7) noun_or_adjective(m.at(m.e() - 1));
    if (m.s() > 1 && m.s() < 10) {
        for (int k = 1; k < m.e(); ++k) {
            in_word* w = m.at(k);
            if (!w || w->cls == wc::kFrame) break;
            if (w->cls == wc::kNounOrVerb && !has_class(m.at(k - 1), wc::kVerbParticle)) noun_or_adjective(w);
        }
    }
    m.rebuild();
    m.end_rule();
}

// Whether the word ends a clause: a punctuation mark or the sentence's end.
bool ends_clause(const in_word* w) {
    if (!w || w->cls == wc::kFrame) return true;
    return w->kind == 'D' && std::strchr(",.;:!?", w->src[0]) != nullptr;
}

// Whether a personal pronoun right before its verb settles the verb's
// person. "ich", "du", "wir" and "er" can only be the nominative; "ihr"
// only where it opens the sentence (elsewhere it may be the dative); "es"
// only against a form of the second person ("es spielen die Besten" is
// right). The verb must be finite: where the pronoun opens a main clause
// (the sentence, or after a colon, a semicolon, a quote or a comma) it
// is, unless another verb follows ("..., wir gehen lassen"); after a
// clause opener only the clause's last word is ("weil du gehst", but
// "dass wir entsetzt auffuhren", "weil er gehen will"); after "und" or
// "aber" only where no noun or pronoun before them shares the subject
// ("Klinsmann und ich sind"); after a verb the pronoun is the subject of
// that verb ("kann er reden"), after "als" or "wie" of a comparison
// ("schneller als ich fahren"). A participle is no finite form, and a past
// form is rebuilt from the target look-up's form, which need not be the one
// typed: only the auxiliaries' pasts are known whole.
bool subject_settles_person(const Match& m) {
    const in_word* s = m.S();
    const in_word* e = m.E();
    if (s->cls != wc::kPersonalPronoun || (e->cls != wc::kVerb && e->cls != wc::kAuxiliary) ||
        e->cls0 == wc::kParticiple)
        return false;
    if (e->verb_form != 0 && e->cls != wc::kAuxiliary) return false;
    const in_word* before = m.at(m.s() - 1);
    if (!before) return false;
    const in_word* after = m.at(m.e() + 1);
    const bool verb_follows = after && (after->cls == wc::kVerb || after->cls == wc::kAuxiliary);
    bool finite = false;
    if (before->cls == wc::kFrame) {
        finite = true;
    } else if (before->kind == 'D') {
        finite = std::strchr(",;:\"", before->src[0]) != nullptr && !verb_follows;
    } else if (is(before, "als") || is(before, "wie")) {
        finite = false;
    } else if (before->cls == wc::kClauseOpener) {
        finite = ends_clause(after);
    } else if (is(before, "und") || is(before, "aber") || is(before, "doch")) {
        const in_word* joined = m.at(m.s() - 2);
        finite = !verb_follows && joined &&
                 (joined->cls == wc::kFrame || joined->kind == 'D' ||
                  (!std::strchr("NRSO?#", joined->cls) && joined->cls != wc::kName));
    }
    // An apostrophe after the verb marks a shortened form ("ich w\x81nscht'").
    if (!finite || (after && after->kind == 'D' && after->src[0] == '\'')) return false;
    if (is(s, "ich") || is(s, "du") || is(s, "wir")) return true;
    // A third person singular in "-e" is the subjunctive ("er habe").
    if (is(s, "er")) return !ends_in(e, "e");
    if (is(s, "es")) return e->person == 2;
    return before->cls == wc::kFrame && is(s, "ihr");
}

// Operation 45: person and number pass from the subject to its verb.
void subject_to_verb(const Match& m) {
    ops::take_person(m.E(), m.S(), true, subject_settles_person(m));
    m.rebuild_after_other_fields();
}

// Operation 54: a pronoun before a clause end or a preposition.
void pronoun_before_break(const Match& m) {
    if (m.S()->link == link_mark::kPart) {
        m.next(m.s() + 1);
        return;
    }
    in_word* r = m.at(m.first_of_class(m.s(), m.e(), wc::kPersonalPronoun));
    if (r && r->cls == wc::kPersonalPronoun) {
        if (r->person == 1) {
            set_class(r, wc::kKept);
            r->state = word_state::kUntranslated;
        } else if (r->ga.w[3] & 0x40000000u) {
            set_class(r, wc::kReflexive);
        }
    }
    m.rebuild();
}

// Operation 55: a word of class 0x8F moves behind the noun after it.
void move_behind_noun(const Match& m) {
    set_class(m.E(), wc::kNoun);
    set_class(m.S(), wc::kPart);
    CDeEnParser& p = m.p;
    p.count1 = move_seg(p.queue, p.array1, p.picture1, m.e() + 1, m.s(), 1);
}

// Operation 66: a noun followed by another noun takes the genitive "s".
// German text writes the ending itself, so it is added only to a masculine
// or neuter noun after a determiner that can only be genitive ("des
// Vater Haus"); "die Stadt Berlin" keeps its noun as typed.
void genitive_s(const Match& m) {
    in_word* noun = m.at(m.e() - 1);
    in_word* e = m.E();
    if (ends_in(noun, "s") || ends_in(noun, "\xE1") || ends_in(noun, "\xDF") || ends_in(e, "s")) return;
    const bool genitive_only = determiner_fits(m.S(), noun, kCaseGenBit) == 1 &&
                               determiner_fits(m.S(), noun, kAnyCase & ~kCaseGenBit) == 0;
    if (!genitive_only || !(noun_gender(noun) & (0x1u | 0x4u | 0x8u)) || noun->number != 0) return;
    if (!holds(noun, wc::kAdjective) && e->cls == wc::kNoun) {
        noun->pflag[10] = 1;
        ops::append_to_text(noun, "s");
        m.rebuild();
        m.next(m.s() + 2);
    }
}

// Operation 85: a word in brackets; "(s)" after a noun marks its plural.
void bracketed(const Match& m) {
    in_word* inner = m.at(m.e() - 1);
    in_word* before = m.at(m.s() - 1);
    if (ops::is(inner, "s") && m.s() != 1 && before && before->number == 0 &&
        (before->cls == wc::kNoun || before->cls == wc::kNounOrVerb)) {
        set_class(before, wc::kNoun);
        before->verb_flag = 1;
        set_class(inner, '=');
        inner->state = word_state::kTranslated;
    } else {
        set_class(inner, wc::kName);
    }
    set_class(m.S(), '{');
    set_class(m.E(), '}');
    m.rebuild();
}

// Operation 90: a capitalised noun before anything but a translation part.
void capitalised_noun(const Match& m) {
    in_word* s = m.S();
    if (capitalised(s) && (s->ga.w[4] & 0x200u)) {
        s->mark = 0x88;
    } else if (second_capital(s) && (s->ga.w[4] & 0x200u) && s->number == 0) {
        make_name(s);
        m.rebuild();
    } else {
        s->ga.w[4] &= ~0x200u;
        if (s->number == 0 && s->tran_cls != wc::kAdjectiveD) adjective_reading(s);
    }
    m.next(m.s() + 1);
}

// Operation 115: a verb form with "be" after an auxiliary.
void be_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* before = m.at(m.s() - 1);
    if (!before || before->cls != wc::kNoun || e->cls == wc::kUndecided) {
        e->verb_form = 2;
        e->person = s->person;
        if (e->cls == wc::kUndecided || !(e->ga.w[1] & 0x04000000u)) {
            e->flags |= 0x8;
            e->parser_byte = 'F';
        } else {
            e->verb_flag = 1;
        }
        m.apply();
    } else {
        set_class(s, wc::kThirdPersonVerb);
        set_class(e, wc::kVerb);
        e->verb_flag = 1;
        m.rebuild();
    }
}

// Operation 132: a plural noun ending in "en".
void plural_in_en(const Match& m) {
    in_word* e = m.E();
    if (e->number == 1 || (e->ga.w[1] & (0x4000u | 0x2000u)) || (e->ga.w[4] & 0x2000u)) return;
    if (ends_in(e, "en") && (e->ga.w[1] & 0x80u)) e->number = 1;
    m.rebuild_after_other_fields();
}

// Operation 133: a noun, then a verb.
void verb_after_noun(const Match& m) {
    const in_word* s = m.S();
    in_word* e = m.E();
    if ((s->ga.w[1] & (0x2u | 0x1u | 0x2000u | 0x4u)) || s->number != 0 || (s->sem[0] & 0x10000u) ||
        (e->ga.w[2] & 0x2000u))
        return;
    set_class(e, holds(e, wc::kVerbFormF) ? wc::kVerbFormF : wc::kVerb);
    m.rebuild();
}

// Operation 134: a plural noun before its verb.
void plural_subject(const Match& m) {
    const in_word* s = m.S();
    if ((s->ga.w[1] & 0x2000u) || s->number == 0 || (s->ga.w[4] & 0x2000u)) return;
    if (ends_in(s, "n") || (ends_in(s, "e") && (s->ga.w[1] & 0x1u)) || (s->ga.w[1] & 0x4u)) m.E()->number = 1;
    m.rebuild_after_other_fields();
}

// Operation 106, 107 and 122: a capitalised word after a number or "die".
void noun_as_f(const Match& m, bool gender_ok, int number) {
    in_word* e = m.E();
    if (gender_ok && (e->ga.w[1] & 0x8000u) && e->number == number && holds(e, wc::kVerbFormF))
        set_class(e, wc::kVerbFormF);
    upper_first_letter(e);
    m.rebuild_entries(m.e(), m.e());
}

// The accusative mark goes to a determiner after a verb (operations 105
// and 126), when the determiner's form allows the accusative.
bool after_verb(const in_word* s) {
    return class_in(s, "VXYU") || s->tran_cls == wc::kVerb || s->verb_form == 1;
}

}  // namespace

bool CDeEnParser::WordClassOperation(RuleStep& st) {
    const Match m{*this, st};
    in_word* s = m.S();
    in_word* e = m.E();
    if (!s || !e) return false;
    const std::uint8_t op = st.rule->op;
    if (op >= 141) return wordclass_agreement(m);
    switch (op) {
        case 2:
            names_or_readings(m);
            break;
        case 3:
        case 95:
            if (holds(e, wc::kNoun)) set_class(e, wc::kNoun);
            m.rebuild_entries(m.e(), m.e());
            break;
        case 4:
            if (ends_in(e, "te")) set_class(e, wc::kVerb);
            e->verb_form = 1;
            m.rebuild_entries(m.e(), m.e());
            break;
        case 5:
            accusative_phrase(m);
            break;
        case 9:
            number_before_nouns(m);
            break;
        case 12:
            set_class(s, ends_in(e, "n") || e->number == 1 ? wc::kPluralPronoun : wc::kPersonalPronoun);
            m.rebuild_entries(m.s(), m.s());
            break;
        case 19: {
            in_word* z = m.at(m.s() + 1);
            const in_word* before = m.at(m.e() - 1);
            if (z->number == 0 && before->cls != wc::kPart && before->verb_flag == 0) {
                set_class(z, wc::kVerb);
                m.rebuild();
            }
            break;
        }
        case 25: {
            in_word* z = m.at(m.e() - 1);
            if (z->ga.w[1] & 0x02000000u) {
                set_class(z, wc::kNoun);
                m.rebuild();
            }
            break;
        }
        case 26: {
            const in_word* after = m.at(m.e() + 1);
            if (s->number == 0 || (after && after->number == 0)) {
                if (s->number == e->number) {
                    set_class(s, wc::kPossessive);
                    set_class(e, wc::kNoun);
                } else {
                    set_class(s, wc::kPossessive);
                }
            }
            m.rebuild();
            break;
        }
        case 27:
            set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kNounOrVerb)), wc::kNoun);
            m.rebuild();
            break;
        case 30:
            if (e->ga.w[3] & 0x04000000u) {
                set_class(e, wc::kNoun);
                m.rebuild_entries(m.e(), m.e());
            }
            break;
        case 37:
            open_word_before_verb(m);
            break;
        case 38:
            if (end_character != '?') {
                set_class(s, wc::kPluralPronoun);
                m.rebuild();
            }
            m.next(m.s() + 2);
            break;
        case 39:
            set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kManner)),
                      end_character == wc::kUnknown ? wc::kRelative : wc::kClauseOpener);
            m.rebuild();
            break;
        case 40:
            if (e->tran_cls == wc::kNumeral) {
                set_class(s, wc::kAdjective);
                m.rebuild();
            }
            break;
        case 43:
            set_class(s, wc::kAdjectiveD);
            m.rebuild();
            break;
        case 44:
            if (holds(e, wc::kAdjective)) set_class(e, wc::kVerb);
            m.rebuild_entries(m.e(), m.e());
            break;
        case 45:
            subject_to_verb(m);
            break;
        case 46:
            s->number = e->number;
            m.rebuild_after_other_fields();
            break;
        case 52: {
            const bool name = s->tran_cls != wc::kNoun && !holds(e, wc::kNoun);
            set_class(e, name ? wc::kName : wc::kNoun);
            e->tran_cls = wc::kNoun;
            m.rebuild();
            break;
        }
        case 53:
            if (s->number != 0) {
                const bool noun_reading_n = s->tran_cls == wc::kNounPlural;
                set_class(s, 0x94);
                if (noun_reading_n) s->tran_cls = wc::kNoun;
                s->link = link_mark::kApostrophe;
                m.rebuild();
            }
            break;
        case 54:
            pronoun_before_break(m);
            break;
        case 55:
            move_behind_noun(m);
            break;
        case 56: {
            const in_word* after = m.at(m.e() + 1);
            if (e->link != link_mark::kSlash && (s->cls != wc::kKept || s->link == link_mark::kPart) &&
                !has_class(after, wc::kNumber) && !has_class(after, wc::kKept)) {
                m.apply();
            } else {
                m.next(m.s() + 2);
            }
            break;
        }
        case 60:
            if (s->link != link_mark::kPart) {
                s->state = word_state::kUntranslated;
                m.apply();
            }
            break;
        case 61:
            m.at(m.e() - 1)->state = word_state::kUntranslated;
            m.apply();
            break;
        case 62:
            e->state = word_state::kUntranslated;
            e->link = link_mark::kTranslit;
            m.apply();
            break;
        case 63:
            if (holds(s, wc::kAdjective)) {
                s->parser_byte = 'A';
                set_class(s, wc::kAdjective);
            } else {
                set_class(s, wc::kNoun);
            }
            m.rebuild();
            m.next(m.s() + 1);
            break;
        case 64:
            if (end_character == '?') {
                set_class(s, ';');
                m.rebuild();
            }
            break;
        case 65:
            for (int k = m.s(); k <= m.e(); ++k) {
                in_word* w = m.at(k);
                if (!w || w->cls == wc::kFrame) break;
                if (capitalised(w)) set_class(w, wc::kName);
            }
            m.rebuild_entries(m.s(), m.e());
            m.next(m.s() + 1);
            break;
        case 66:
            genitive_s(m);
            break;
        case 68:
            if (capitalised(s) && (s->ga.w[4] & 0x200u)) {
                set_class(s, wc::kName);
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 69:
        case 73:
            if (op == 69 ? second_capital(s) && (s->ga.w[4] & 0x200u) && s->number == 0
                         : capitalised(s) && lower_case(e) && s->number == 0) {
                make_name(s);
                s->person = 3;
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 70: {
            in_word* z = m.at(m.e() - 1);
            if (z->number == 0) {
                set_class(z, wc::kVerb);
            } else {
                set_class(z, wc::kNoun);
                set_class(s, wc::kPreposition);
            }
            m.rebuild();
            break;
        }
        case 71:
            make_name(m.at(m.s() + 1));
            set_class(s, '{');
            set_class(e, '}');
            s->verb_flag = 1;
            m.rebuild();
            break;
        case 72:
            if (s->ga.w[4] & 0x200u) {
                set_class(s, wc::kName);
                m.rebuild();
            }
            break;
        case 74:
            if (m.s() > 1 && capitalised(s) && second_lower(s)) {
                set_class(s, wc::kKept);
                s->state = word_state::kUntranslated;
                in_word* before = m.at(m.s() - 1);
                if (has_class(before, wc::kNounOrVerb)) set_class(before, wc::kNoun);
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 75:
            set_class(s, e->number == 0 ? wc::kPersonalPronoun : wc::kAdverb);
            m.rebuild();
            break;
        case 76:
            set_class(e, capitalised(e) ? wc::kNoun : wc::kReflexive);
            m.rebuild();
            break;
        case 77:
            if (capitalised(e) && m.s() < 5) {
                set_class(m.at(m.e() - 1), ';');
                m.rebuild();
            }
            break;
        case 79:
            set_class(e, s->link == link_mark::kPart ? wc::kNoun : wc::kVerb);
            m.rebuild();
            break;
        case 83:
            set_class(s, wc::kVerbParticle);
            set_class(e, wc::kVerb);
            m.rebuild();
            break;
        case 85:
            bracketed(m);
            break;
        case 86:
            s->state = word_state::kUntranslated;
            if (capitalised(s)) {
                set_class(s, wc::kName);
                s->tran_cls = wc::kUnknown;
                s->ga.w[4] |= 0x200u;
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 88:
            if ((s->ga.w[4] & 0x200u) && capitalised(s) && capitalised(e)) {
                set_class(s, wc::kName);
                set_class(e, wc::kName);
                s->tran_cls = wc::kName;
                e->state = word_state::kUntranslated;
                s->ga.w[4] |= 0x200u;
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 89:
            if (capitalised(s) && capitalised(e)) {
                set_class(s, wc::kName);
                set_class(e, wc::kName);
                e->state = word_state::kUntranslated;
                m.rebuild();
            }
            break;
        case 90:
            capitalised_noun(m);
            break;
        case 91:
            set_class(s, e->number == 0 ? wc::kPluralPronoun : wc::kPossessive);
            m.rebuild();
            break;
        case 92:
            set_class(m.at(m.s() + 1), wc::kListJoiner);
            m.rebuild();
            m.next(m.s() + 2);
            break;
        case 93: {
            in_word* a = m.at(m.s() + 1);
            in_word* b = m.at(m.e() - 1);
            if (capitalised(a) && capitalised(b) && !(a->ga.w[4] & 0x200u)) {
                make_name(a);
                make_name(b);
                m.rebuild();
            }
            break;
        }
        case 96:
            if (ends_in(s, "ts")) ops::append_to_text(s, "'s");
            m.rebuild_after_other_fields();
            break;
        case 98:
            if (s->cls == wc::kPreposition && gram_amp_letter(s->ga) == 0xA3) {
                set_class(s, wc::kVerbParticle);
                set_class(e, wc::kVerb);
            } else {
                set_class(e, wc::kNoun);
            }
            m.rebuild();
            break;
        case 99: {
            in_word* v = m.at(m.first_of_class(m.s(), m.e(), wc::kVerb));
            if (capitalised(v)) {
                make_name(v);
                m.rebuild();
            }
            break;
        }
        case 100:
            if (second_capital(s)) {
                set_class(s, wc::kName);
                m.rebuild();
            }
            break;
        case 101:
            s->number = 1;
            e->number = 1;
            m.apply();
            break;
        case 102:
            if (s->gender != 0 && capitalised(e) && second_lower(e)) {
                set_class(e, wc::kName);
                if (!(e->ga.w[4] & 0x200u)) e->state = word_state::kUntranslated;
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 103:
            if (capitalised(s) && (s->ga.w[4] & 0x200u) && m.s() >= 2) {
                make_name(s);
                s->ga.w[4] |= 0x200u;
            } else {
                set_class(s, wc::kParticiple);
            }
            m.rebuild();
            m.next(m.s() + 1);
            break;
        case 104:
            if (e->sem[0] & 0x10000u) {
                set_class(s, wc::kPreposition);
                m.rebuild();
            }
            m.next(m.s() + 1);
            break;
        case 105:
            if (after_verb(s)) mark_case(m, m.at(m.e() - 1), e, MarkCase::accusative);
            m.rebuild_after_other_fields();
            break;
        case 106:
            noun_as_f(m, true, 0);
            break;
        case 107:
            noun_as_f(m, true, 1);
            break;
        case 108:
        case 124:
            if (noun_gender(e) & (op == 108 ? (0x1u | 0x8u) : 0x4u))
                set_class(m.at(m.e() - 1), wc::kContextE0);
            m.rebuild();
            break;
        case 109:
            m.at(m.e() - 1)->pfield[4] = 1;
            m.rebuild_after_other_fields();
            break;
        case 110:
            if (noun_gender(e) & 0x2u) ops::set_text(s, "eine");
            m.rebuild_after_other_fields();
            break;
        case 111:
            if ((s->ga.w[4] & 0x400u) && (s->ga.w[1] & 0x2u))
                set_class(e, wc::kAdjective);
            else
                e->tran_cls = wc::kDeterminer;
            m.rebuild();
            break;
        case 113:
            if (e->cls == wc::kAdjective || e->cls == wc::kContextE9 || e->tran_cls == wc::kAdjective)
                mark_case(m, e, noun_after(m, m.e()), MarkCase::nominative);
            m.rebuild_after_other_fields();
            break;
        case 114:
            set_class(e, lower_case(s) ? wc::kAdjective : wc::kNoun);
            m.rebuild();
            break;
        case 115:
            be_verb(m);
            break;
        case 116:
            if (!(s->ga.w[2] & 0x1u)) {
                set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kAuxiliaryAcc)), wc::kAdverb);
                set_class(e, wc::kVerb);
                e->verb_flag = 1;
                e->verb_form = 2;
                m.rebuild();
            }
            break;
        case 117:
            e->flags |= 0x1;
            takes_person_from(e, s);
            m.apply();
            break;
        case 118:
            set_class(e, wc::kVerb);
            if (!(s->sem[0] & 0x4u)) {
                takes_person_from(e, s);
                e->ga.w[3] |= 0x40000u;
                m.rebuild();
            } else {
                e->verb_flag = 1;
            }
            break;
        case 119:
            e->person = s->person;
            e->number = s->number;
            if (!(e->ga.w[3] & 0x40000u)) {
                e->verb_flag = 1;
                e->ga.w[2] |= 0x800u;
            }
            e->verb_form = 1;
            e->tran_cls = wc::kParticiple;
            m.apply();
            break;
        case 120:
            mark_case(m, e, noun_after(m, m.e()), MarkCase::dative, s);
            m.rebuild_after_other_fields();
            break;
        case 121:
            set_class(e, lower_case(e) ? wc::kNoun : wc::kVerbFormF);
            m.rebuild();
            break;
        case 122:
            noun_as_f(m, (noun_gender(e) & (0x1u | 0x4u)) != 0, 0);
            break;
        case 123:
            set_class(e, (e->ga.w[2] & 0x2000u) ? wc::kVerbFormF : wc::kVerb);
            m.rebuild();
            break;
        case 125:
            mark_case(m, e, noun_after(m, m.e()), MarkCase::accusative);
            set_class(e, wc::kDeterminer);
            m.rebuild();
            break;
        case 126:
            if (after_verb(s)) mark_case(m, e, noun_after(m, m.e()), MarkCase::accusative);
            m.rebuild_after_other_fields();
            break;
        case 127:
            set_class(e, (s->ga.w[4] & 0x400u) ? wc::kRelative : wc::kClauseOpener);
            m.rebuild();
            break;
        case 128:
            set_class(e, s->number == 0 ? wc::kPossessive : wc::kReflexive);
            m.rebuild();
            break;
        case 129:
            if (holds(s, wc::kAdjective) && lower_case(s)) set_class(s, wc::kAdjective);
            m.rebuild_entries(m.s(), m.s());
            break;
        case 130:
            if (class_in(s, "TKDLAOo") || s->cls == wc::kContextE9) mark_case(m, s, e, MarkCase::nominative);
            m.rebuild_after_other_fields();
            break;
        case 131:
            set_class(e, ends_in(s, "n") || s->number == 1 ? wc::kPluralPronoun : wc::kPersonalPronoun);
            m.rebuild();
            break;
        case 132:
            plural_in_en(m);
            break;
        case 133:
            verb_after_noun(m);
            break;
        case 134:
            plural_subject(m);
            break;
        case 135:
            set_class(e, holds(e, wc::kParticiple) ? wc::kParticiple : wc::kAdjective);
            m.rebuild();
            break;
        case 136:
            set_class(s, holds(s, wc::kAdverb) ? wc::kAdverb : wc::kAdjective);
            m.rebuild();
            break;
        case 137:
            set_class(s, lower_case(s) && (ends_in(e, "n") || e->number == 1) ? wc::kPluralPronoun
                                                                              : wc::kPersonalPronoun);
            m.rebuild();
            break;
        case 138:
            if (e->number == 1) set_class(s, wc::kManner);
            m.rebuild();
            break;
        case 139:
            if (s->cls == wc::kNoun) set_class(e, wc::kClauseOpener);
            m.rebuild();
            break;
        case 140:
            s->gender = e->gender;
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace gorvan
