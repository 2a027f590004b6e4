// The phrase pass on whole phrases: the operations of phrase_group_rules,
// applied to the sentence grouped into phrases. They settle subject and
// object pronouns, relative clauses, finite and infinite verbs and the
// commas inside enumerations. Every entry here is a group head.

#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"

namespace gorvan {

using namespace ops;

namespace {

// A "Z" (noun or verb) settled by number against the noun before it.
void settle_by_number(in_word* z, const in_word* before) {
    if (!z) return;
    const in_word* noun = before ? before->group_noun : nullptr;
    set_cls(z, !noun || noun->number != z->number ? wc::kVerb : wc::kNoun);
}

// Clears what makes a verb form finite.
void clear_finite(in_word* w) {
    w->parser_byte = 0;
    w->verb_flag = 0;
    w->gbyte2 = 0;
}

}  // namespace

bool CDeEnParser::PhraseGroupOperation(RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(*this, st);
    switch (st.rule->op) {
        case 1:
            if (a_any(F1, 4, 0x10 | 0x8)) {
                a_set(F1, 3, 0x80000);
                set_cls(F1, wc::kVerbFormF);
                RebuildWords();
            }
            return true;
        case 2: {
            bool rebuild = false;
            if (a_any(F, 3, 0x20000000 | 0x40000000) && L->number == 0) {
                if (has_class(L, wc::kNounOrVerb)) {
                    set_cls(L, wc::kVerb);
                    rebuild = true;
                }
                F->mark = mark_letter::kJoinPrefix;
            }
            if (a_any(F, 3, 0x40000000) && L->number == 0) {
                if (F->verb_form == 1) F->verb_flag = 1;
                if (has_class(P, wc::kPersonalPronoun)) {
                    set_cls(P, wc::kReflexive);
                    rebuild = true;
                }
                L->flags = 8;
            }
            if (rebuild) RebuildWords();
            return true;
        }
        case 3:
        case 27:
            // The object pronoun goes before the verb group it belongs to.
            if (st.rule->op == 3 ? a_any(F, 3, 0x400000) && a_any(F, 4, 0x8 | 0x10) : a_any(F, 4, 0x10)) {
                if (st.rule->op == 3) set_cls(F, wc::kVerb);
                if (has_class(L, wc::kAuxiliary)) set_text(L, "");
                set_cls(P, wc::kSubordinator);
                if (has_class(F1, wc::kReflexive) || has_class(F1, wc::kPronounM))
                    set_cls(F1, wc::kPersonalPronoun);
                else if (st.rule->op == 27 && has_class(F1, wc::kPossessive))
                    set_cls(F1, wc::kPluralPronoun);
                MoveEntries(s1, static_cast<short>(e - 1), 1);
            }
            return true;
        case 4:
            if (a_any(F, 4, 0x10 | 0x8)) {
                set_cls(F, wc::kVerb);
                set_cls(L, wc::kClauseOpener);
                a_set(F, 1, 0x2000000);
                F->gbyte1 = 0;
                RebuildWords();
            }
            return true;
        case 5:
            if (!a_any(F, 4, 0x10 | 0x8) && !a_any(F, 3, 0x400000) && L->saved_cls != wc::kDeterminer) {
                set_cls(F1, wc::kPossessive);
                if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kNoun);
                RebuildWords();
            }
            return true;
        case 6:
            if (has_class(L, wc::kAuxiliary) && has_class(Entry1(static_cast<short>(e + 1)), wc::kParticiple))
                return true;
            if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kVerb);
            if (a_any(F, 3, 0x20000000)) {
                short b = s;
                for (short k = s1; k < e; ++k)
                    if (has_class(Entry1(k), wc::kVerbParticle)) b = k;
                set_cls(Entry1(b), wc::kParticle);
                F->mark = mark_letter::kJoinPrefix;
            }
            RebuildWords();
            st.next = e;
            return true;
        case 7:
            return !a_any(F, 3, 0x20000000);
        case 8:
            if (has_class(L, wc::kNounOrVerb)) set_cls(L, wc::kVerb);
            F->mark = mark_letter::kJoinPrefix;
            if (a_any(F, 3, 0x20000000)) return false;
            RebuildWords();
            return true;
        case 9: {
            in_word* j = Entry1(first_of_class(*this, s1, e, wc::kSubordinator));
            if (!has_class(j, wc::kSubordinator)) j = nullptr;
            if (!a_any(F, 4, 0x10 | 0x8) && !a_any(F, 1, 0x10000000)) {
                set_cls(j, wc::kRelative);
                a_set(L, 1, 0x2000000);
            } else {
                set_cls(j, wc::kClauseOpener);
                a_set(F, 1, 0x2000000);
            }
            RebuildWords();
            return true;
        }
        case 10:
            if (s0_any(F, 0x8000) && a_any(F, 4, 0x20)) return true;
            if (a_any(F, 3, 0x1000000)) {
                L->person = F->person;
                set_cls(F, wc::kClauseWord);
                RebuildWords();
            } else if (a_any(F, 3, 0x400000) && a_any(F, 4, 0x10)) {
                set_cls(P, wc::kSubordinator);
                L->verb_form = 2;
                L->verb_flag = 1;
                RebuildWords();
            }
            return true;
        case 11:
            if (a_any(F, 4, 0x10 | 0x8)) {
                a_set(F, 1, 0x2000000);
                if (a_any(P, 2, 0x1)) {
                    in_word* j = Entry1(first_of_class(*this, s1, e, wc::kSubordinator));
                    if (has_class(j, wc::kSubordinator)) set_cls(j, wc::kClauseOpener);
                    L->verb_form = 2;
                    L->verb_flag = 1;
                }
                RebuildWords();
            }
            return true;
        case 12:
            return a_any(F, 4, 0x10 | 0x8);
        case 13: {
            in_word* n = F->group_noun;
            if (a_any(n, 4, 0x8)) {
                n->mark = 0xA9;
                set_cls(F1, wc::kClauseOpener);
                set_text(F1, ", dass");
                L->verb_form = 1;
                RebuildWords();
            }
            return true;
        }
        case 14:
            if (!tcls_is(L, wc::kUndecided) && !has_class(P, wc::kParticle) &&
                ((F->flags & 0x2) || a_any(F, 3, 0x400000 | 0x20000000)))
                L->verb_flag = 1;
            // The second of two verbs is taken for an infinitive; a verb
            // typed in the past keeps its tense ("zu tun pflegte").
            if (typed_as_infinitive(L) || L->cls0 == 'E') L->verb_form = 0;
            return true;
        case 15:
            L->verb_form = F->verb_form;
            L->person = 3;
            set_cls(L, wc::kVerb);
            RebuildWords();
            return true;
        case 16:
            a_set(F, 1, 0x10000000);
            return false;
        case 17:
            if (!a_any(F, 4, 0x80) || F->person == 0 || a_any(F, 2, 0x400) ||
                has_class(next_of_F, wc::kPreposition)) {
                set_cls(F, wc::kVerb);
            } else {
                set_cls(F, wc::kVerbThird);
                F->verb_flag = 1;
                F->number = 1;
                F->gbyte1 = 0;
                if (F->parser_byte) clear_finite(F);
                F->flags = 0;
            }
            if (a_any(F, 3, 0x100000)) {
                a_clear(F, 1, 0x10000000);
                clear_finite(F);
                F->gbyte1 = 0;
                F->flags = 0;
            }
            a_set(F, 1, 0x10000000);
            RebuildWords();
            return true;
        case 18:
            if (a_any(F, 4, 0x80)) {
                set_cls(F, wc::kVerbThird);
                F->verb_flag = 1;
                F->number = 1;
                F->person = 3;
                F->gbyte1 = 0;
                F->flags = 0;
                RebuildWords();
            }
            return true;
        case 19:
            if (a_any(next_of_F, 4, 0x1)) set_cls(next_of_F, wc::kThirdPersonVerb);
            MoveEntries(s1, static_cast<short>(s + 2), static_cast<short>(e - (s + 2)));
            return true;
        case 20:
            if (a_any(L, 4, 0x200000)) {
                set_cls(L, wc::kDeleted);
                F->mark = 'z';
                RebuildWords();
            }
            return true;
        case 21:
            // An infinitive before its finite verb ("widerlegen kann")
            // stays where German has it: putting the finite verb first with
            // a particle between makes English word order, not German.
            return true;
        case 22:
            if (a_any(L, 1, 0x80)) {
                set_cls(L, wc::kPluralPronoun);
                RebuildWords();
            }
            return true;
        case 23:
            L->person = F->person;
            L->number = F->number;
            return false;
        case 24:
            if (F->cases != 0 && F->gbyte2 == 0 && e - s > 1 && s0_any(F, 0x10) && s0_any(L, 0x10))
                F->mark = 0x92;
            return false;
        case 25:
            if (F->gbyte2 == 0) {
                set_cls(F, wc::kClauseOpener);
                in_word* w = Entry1(first_of_class(*this, s, e, wc::kParticiple));
                set_cls(w, wc::kVerb);
                if (w) {
                    w->gender = 0;
                    w->flags = 1;
                    w->person = 3;
                }
                RebuildWords();
            }
            return true;
        case 26:
            if (a_any(F, 3, 0x40000000)) {
                set_cls(F1, wc::kReflexive);
                RebuildWords();
            }
            return true;
        case 30:
            if (F->group_noun && tcls_is(F->group_noun, wc::kUndecided))
                set_cls(L, wc::kReflexive);
            else
                set_cls(L, F->saved_cls == wc::kDeterminer ? wc::kDeterminerObject : wc::kPossessive);
            ExchangeEntries(s, e);
            RebuildWords();
            return true;
        case 31: {
            short g = e;
            for (short k = e; k >= s; --k)
                if (has_class(Entry1(k), wc::kUndecided)) {
                    g = k;
                    break;
                }
            set_cls(Entry1(g), wc::kNoun);
            RebuildWords();
            return true;
        }
        case 32:
            st.back_off = 2;
            return false;
        case 33:
            if (F->tran_cls == wc::kVerbFormE) F->tran_cls = wc::kParticiple;
            if (L->cls == F->tran_cls) {
                if (has_class(Entry1(static_cast<short>(e + 1)), wc::kVerbParticle) ||
                    (F->flags == 1 && !has_class(L, wc::kParticiple)))
                    return true;
                set_cls(L, wc::kVerb);
                L->gbyte1 = 0;
                RebuildWords();
                st.next = s1;
            }
            return true;
        case 34:
            if (F->person == L->person || F->link == 'p') {
                st.next = s1;
                if (!tcls_is(F, wc::kParticiple) && !tcls_is(F, wc::kUndecided)) {
                    set_cls(L, wc::kVerb);
                    RebuildWords();
                }
            }
            return true;
        case 35: {
            in_word* w = Entry1(first_of_class(*this, s1, e, wc::kParticiple));
            set_cls(w, wc::kVerb);
            if (w) w->gbyte1 = 0;
            RebuildWords();
            return true;
        }
        case 36:
            L->verb_form = 2;
            return false;
        case 37:
            set_cls(P, a_any(P, 3, 0x10000000) ? wc::kPreposition : wc::kAdjective);
            RebuildWords();
            return true;
        case 38:
            set_cls(Entry1(first_of_class(*this, s, e, wc::kNounOrVerb)), wc::kNoun);
            RebuildWords();
            st.go = false;
            return true;
        case 39: {
            const in_word* n = word_of(L);
            if (!s0_any(n, 0x10) && (L->saved_cls == wc::kDeterminer || L->saved_cls == wc::kPossessive)) {
                set_cls(P, wc::kVerb);
                RebuildWords();
            }
            return true;
        }
        case 40:
            settle_by_number(Entry1(first_of_class(*this, s, e, wc::kNounOrVerb)), F1);
            RebuildWords();
            st.go = false;
            return true;
        case 41:
            set_cls(L, L->number == 0 ? wc::kVerb : wc::kNoun);
            RebuildWords();
            st.go = false;
            return true;
        case 42: {
            in_word* z = Entry1(first_of_class(*this, s, e, wc::kNounOrVerb));
            if (z && z->number == 0) {
                set_cls(z, wc::kVerb);
                RebuildWords();
            }
            st.go = false;
            return true;
        }
        case 43:
            if (a_any(F, 3, 0x4000000)) {
                set_cls(F, wc::kNoun);
                a_set(F, 3, 0x20000000);
            } else if (a_any(F, 3, 0x8000000)) {
                set_cls(F, wc::kAdverb);
            }
            RebuildWords();
            return true;
        case 44: {
            const short j = first_of_class(*this, s1, e, wc::kNounOrVerb);
            const short k = first_of_class(*this, s1, j, wc::kNoun);
            settle_by_number(Entry1(j), Entry1(k));
            RebuildWords();
            st.next = s1;
            return true;
        }
        case 45:
            set_cls(L, holds(L, wc::kNoun) || holds(L, wc::kNounPlural) ? wc::kNoun : wc::kAdjective);
            RebuildWords();
            st.next = s1;
            return true;
        case 46:
            set_cls(P, wc::kPreposition);
            ExchangeEntries(s, static_cast<short>(e - 1));
            RebuildWords();
            return true;
        case 47: {
            in_word* z = Entry1(first_of_class(*this, s, e, wc::kNounOrVerb));
            if (z && z->number != 0) set_cls(z, wc::kVerb);
            RebuildWords();
            st.go = false;
            return true;
        }
        case 48:
            set_cls(P, a_any(F, 1, 0x10000000) ? wc::kPresentParticiple : wc::kNoun);
            RebuildWords();
            st.go = false;
            return true;
        case 49: {
            const in_word* n = F->group_noun;
            if (has_class(n, wc::kNoun) && s0_any(n, 0x4))
                s0_set(Entry1(first_of_class(*this, s, e, wc::kAuxiliary)), 0x4);
            return true;
        }
        case 50:
            a_set(F, 1, 0x2000000);
            if (P) P->spacing = '=';
            if (next_of_F) next_of_F->spacing = '=';
            if (has_class(F, wc::kAuxiliary) && F->person != 0 && F->verb_form == 0) {
                set_cls(F, wc::kVerb);
                F->ga.w[3] = (F->ga.w[3] & ~0x7E00u) | 0x2000u;
                s0_set(F, 0x1);
                RebuildWords();
            }
            return true;
        case 51: {
            short j = e;
            for (short k = s1; k < e; ++k)
                if (has_class(Entry1(k), wc::kComma) || has_class(Entry1(k), wc::kCoordinator)) {
                    j = k;
                    break;
                }
            set_cls(Entry1(j), wc::kClauseBreak);
            in_word* after = Entry1(static_cast<short>(j + 1));
            if (has_class(after, wc::kCoordinator)) set_cls(after, wc::kClauseBreak);
            RebuildWords();
            return true;
        }
        case 52:
            for (short k = s1; k <= e; ++k)
                if (has_class(Entry1(k), wc::kComma)) Entry1(k)->spacing = '=';
            return true;
        case 53: {
            const short j = first_of_class(*this, s1, e, wc::kVerb);
            in_word* v = Entry1(j);
            if (a_any(v, 1, 0x2000000) && !a_any(v, 1, 0x10000000))
                MoveEntries(j, static_cast<short>(j + 1), static_cast<short>(e - j));
            return true;
        }
        case 54:
            return P && P->saved_cls == wc::kDeterminer;
        case 55:
            if (a_any(L, 1, 0x8000000)) F->verb_form = 1;
            return true;
        case 56:
            if (s0_any(F, 0x8000) && a_any(F, 4, 0x20)) {
                set_text(L, "");
                a_set(L, 3, 0x2);
                RebuildWords();
            }
            return true;
        case 57:
            if (a_any(L, 4, 0x80)) {
                set_cls(F, wc::kVerbThird);
                gram_set_gov(F->ga, 0x40000u >> 17);
                a_set(F, 4, 0x80);
                F->number = 1;
                set_cls(L, wc::kVerb);
                L->verb_form = 0;
                L->gbyte1 = 0;
                if (L->parser_byte) clear_finite(L);
                L->flags = 8;
                RebuildWords();
            }
            return true;
        case 58: {
            set_cls(F, wc::kVerb);
            const in_word* after = next_word(L);
            set_cls(L, !after || has_class(after, wc::kCoordinator) || has_class(after, wc::kComma)
                           ? wc::kClauseEndVerb
                           : wc::kVerb);
            a_set(F, 1, 0x10000000);
            a_set(L, 1, 0x10000000);
            L->number = F->number;
            L->verb_form = F->verb_form;
            RebuildWords();
            st.next = static_cast<short>(s + 2);
            return true;
        }
        case 59:
            if (a_any(L, 1, 0x100)) {
                set_cls(L, wc::kPluralPronoun);
                RebuildWords();
            }
            return true;
        case 60:
            for (short j = s; j <= e - 2; ++j) {
                in_word* w = Entry1(j);
                if (!w || has_class(w, wc::kFrame)) break;
                if ((has_class(w, wc::kComma) || has_class(w, wc::kCoordinator)) && w->spacing != '=' &&
                    !has_class(Entry1(static_cast<short>(j - 1)), wc::kVerb))
                    set_cls(w, wc::kListJoiner);
            }
            RebuildWords();
            return true;
        case 61: {
            const short k =
                has_class(F, wc::kNoun) || has_class(F, wc::kPreposition) ? s1 : static_cast<short>(s + 2);
            for (short j = k; j <= e - 2; ++j) {
                in_word* w = Entry1(j);
                if (!w || has_class(w, wc::kFrame)) break;
                if (!(has_class(w, wc::kComma) || has_class(w, wc::kCoordinator)) || w->spacing == '=')
                    continue;
                if (class_in(Entry1(static_cast<short>(j + 1)), "EGFgPpSJ")) continue;
                if (has_class(Entry1(static_cast<short>(j + 2)), wc::kParticiple)) continue;
                if (class_in(Entry1(static_cast<short>(j - 1)), "EFVM")) continue;
                set_cls(w, wc::kListJoiner);
            }
            RebuildWords();
            st.next = e;
            return true;
        }
        case 63: {
            in_word* w = Entry1(first_of_class(*this, s, e, wc::kParticiple));
            if (w) {
                const bool was_e = w->tran_cls == wc::kVerbFormE;
                set_cls(w, wc::kVerbFormE);
                if (was_e) w->mark = mark_letter::kFromMarkedParticiple;
            }
            RebuildWords();
            return true;
        }
        case 64:
            if (F->cases == 0) {
                set_cls(F, wc::kClauseOpener);
                RebuildWords();
            }
            return true;
        case 66: {
            const in_word* n = word_of(F1);
            if (has_class(F1, wc::kNoun) && a_any(n, 4, 0x200) && !a_any(n, 3, 0x10000)) return true;
            if (has_class(F, wc::kAuxiliaryAcc)) set_cls(F, wc::kVerb);
            if (has_class(P, wc::kVerbParticle)) set_cls(P, wc::kParticle);
            F->mark = 0xE5;
            if (F->verb_form != 0) F->verb_flag = 1;
            RebuildWords();
            return true;
        }
        case 67: {
            const in_word* w = Entry1(static_cast<short>(s + 2));
            return w && w->saved_cls == wc::kDeterminer;
        }
        case 69: {
            in_word* n = F->group_noun;
            if (!n || !a_any(n, 4, 0x10 | 0x8)) {
                set_cls(P, wc::kRelative);
            } else {
                set_cls(P, wc::kClauseOpener);
                n->mark = 0xA9;
            }
            RebuildWords();
            return true;
        }
        case 70:
            return L->saved_cls == wc::kDeterminer;
        case 71:
        case 73:
            return true;
        default:
            return false;
    }
}

}  // namespace gorvan
