// The final pass on whole phrases: the operations of final_group_rules,
// applied with the stopping loop to the sentence grouped by BuildGroupsC.
// They fix verb forms, verb flags and person across phrases, insert the
// conjunctions and commas the output needs, choose German prepositions from
// the "&" grammar of nouns and set the generator's ordering marks.

#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {

using namespace ops;

bool CDeEnParser::FinalGroupOperation(RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(*this, st);
    auto stop = [&st] {
        st.go = false;
        return true;
    };
    switch (st.rule->op) {
        case 1:
            set_cls(L, wc::kParticle);
            RebuildWords();
            return true;
        case 2:
            if (F->saved_cls != wc::kManner || a_any(F, 3, 0x20000000)) {
                set_cls(L, wc::kParticle);
                RebuildWords();
            }
            return true;
        case 3:
            L->verb_flag = 1;
            L->verb_form = 1;
            return stop();
        case 4:
            if (has_class(P, wc::kPreposition) && P->link == link_mark::kPreposition) return true;
            if (L->link != link_mark::kPart && L->mark == 0 && amp_letters_fit(F, L))
                choose_preposition(german_preposition_rows, F, L);
            if (a_any(L, 1, 0x2000000)) a_set(F, 1, 0x2000000);
            if (F->link != link_mark::kPart && a_none(F, 1, 0x10000000 | 0x2000000) &&
                a_none(F, 3, 0x80000) && F->gbyte2 == 0 && !has_class(F, wc::kVerbFormE) &&
                !has_class(F, wc::kParticiple) && !has_class(P, wc::kReflexive) && !has_class(P, wc::kNoun)) {
                if (L->link == link_mark::kPreposition && a_none(F, 4, 0x100000))
                    F->link = link_mark::kLabelA8;
                else if (a_none(F, 4, 0x100000))
                    F->mark = mark_letter::kLabelA8;
            }
            if (L->link == link_mark::kPreposition) {
                const in_word* after = Entry1(static_cast<short>(e + 1));
                if (has_class(after, wc::kReflexive) && a_any(after, 4, 0x200000)) set_text(L, "");
            }
            return true;
        case 5:
            L->flags |= 0x8;
            if (F1) L->verb_flag = F1->verb_flag;
            return stop();
        case 6: {
            const in_word* n = F1 ? F1->group_noun : nullptr;
            if (has_class(n, wc::kNoun) && a_any(n, 3, 0x20000000)) {
                set_cls(P, wc::kParticle);
                RebuildWords();
                return true;
            }
            return stop();
        }
        case 7: {
            const in_word* j = Entry1(first_of_class(*this, s, e, wc::kVerb));
            if (!j) return true;
            if (j->flags & 0x4) {
                L->flags = j->flags;
            } else if (j->verb_form == 2) {
                if (j->flags & 0x8) L->flags |= 0x8;
            } else if (a_any(j, 1, 0x10000000) && tcls_is(L, wc::kParticiple)) {
                a_set(L, 1, 0x10000000);
                L->verb_flag = 1;
                L->gbyte1 = j->gbyte1;
                L->gbyte2 = j->gbyte2;
            }
            // A verb typed in a tense of its own keeps it ("Es geht
            // nicht, sagte er"); an infinitive or participle takes the
            // first verb's.
            if (typed_as_infinitive(L) || L->cls0 == 'E') L->verb_form = j->verb_form;
            st.next = s1;
            return true;
        }
        case 9:
            if (L->person != 0 && next_of_F) {
                set_cls(next_of_F, wc::kNoun);
                RebuildWords();
            }
            return true;
        case 10:
            if (F->mark == mark_letter::kFromMarkedParticiple || s0_any(F, 0x8000)) {
                set_cls(F, wc::kVerbFormE);
                RebuildWords();
            }
            // A participle stays a participle: the sentence keeps its perfect
            // ("ist geworden"), which a finite past form in its place
            // would not.
            st.next = static_cast<short>(s + 2);
            return true;
        case 11:
            if (a_any(F, 4, 0x1)) {
                set_cls(F, wc::kThirdPersonVerb);
                RebuildWords();
            }
            return true;
        case 12: {
            const short j = first_of_class(*this, s, e, wc::kClauseWord);
            if (has_class(Entry1(j), wc::kClauseWord)) MoveEntries(s, j, static_cast<short>(e - j + 1));
            return true;
        }
        case 13:
            if (a_any(F, 3, 0x80000) && a_none(F, 1, 0x2000000) && F->gbyte1 == 0)
                F->mark = mark_letter::kLabelA8;
            return true;
        case 14:
        case 25:
            if (a_any(F, 3, 0x40000 | 0x8000) && (st.rule->op == 25 || F->link != link_mark::kPart) &&
                F->gbyte1 == 0 && F->gbyte2 == 0)
                F->mark = mark_letter::kLabelA8;
            return true;
        case 15:
            if (a_any(F, 3, 0x20000000)) {
                set_cls(L, wc::kVerb);
                L->verb_form = 0;
                RebuildWords();
            }
            return stop();
        case 17:
            if (a_any(L, 4, 0x1)) {
                set_cls(L, wc::kThirdPersonVerb);
                RebuildWords();
            }
            return true;
        case 18:
            // A finite auxiliary of the present keeps its word: emptying its
            // text (or writing "-") would drop a word of a correct sentence,
            // and its translation is the infinitive, which the word forms do
            // not inflect for an auxiliary. The form the sentence has is the
            // one it needs, unless the parser chose another (an auxiliary
            // made to agree with its participle).
            if (!translation_empty(F) && F->verb_form == 0 && !F->pflag[kFormChosenFlag - 1]) typed_form(F);
            st.next = static_cast<short>(s + 2);
            return true;
        case 19:
            if (has_class(F, wc::kParticiple) || has_class(F, wc::kVerbFormE)) return false;
            st.stop_applies = false;
            return stop();
        case 20:
            if (next_of_F && next_of_F->verb_form == 0) {
                set_cls(next_of_F, wc::kVerb);
                gram_set_gov(next_of_F->gb, 0x200000u >> gl::kGovShift);
                next_of_F->gb.w[3] |= 0x2;
                RebuildWords();
            }
            return true;
        case 21: {
            in_word* w = Entry1(first_of_class(*this, s1, e, wc::kParticiple));
            if (w) {
                set_cls(w, wc::kVerb);
                w->saved_cls = wc::kVerb;
                w->gbyte1 = 0;
                w->verb_form = 1;
            }
            RebuildWords();
            return true;
        }
        case 22:
            if (a_any(F, 1, 0x2000000) && a_any(F, 3, 0x8) && (F->sem[1] & 0x2) && s0_any(F, 0x200000))
                InsertRecord(wc::kPreposition, "\xAE", e, 32);
            return stop();
        case 23:
            if (a_any(F, 4, 0x20)) a_set(F, 1, 0x2000000);
            return stop();
        case 24:
            if (a_any(L, 3, 0x8000000) || a_any(L, 4, 0x10 | 0x8)) {
                set_text(F, "");
                F->gender = 0;
                set_cls(L, wc::kAdverb);
                in_word* after = Entry1(static_cast<short>(e + 1));
                if (has_class(after, wc::kVerbParticle)) set_cls(after, wc::kParticle);
                RebuildWords();
            }
            return true;
        case 26:
            if (a_any(F1, 3, 0x40000000) && a_any(F1, 1, 0x20000000) && F1->person == 0) {
                L->verb_flag = 1;
                L->person = 1;
                L->number = 1;
                L->verb_form = 2;
                return false;
            }
            return true;
        case 27:
            if (tcls_is(L, wc::kVerb) && a_none(L, 3, 0x40000) && a_none(F, 3, 0x40000) &&
                L->mark != mark_letter::kLabelA8)
                L->verb_flag = 1;
            return true;
        case 28:
            if (tcls_is(F, wc::kParticiple) && F->gbyte1 == 0) {
                set_cls(L, wc::kVerb);
                L->saved_cls = wc::kVerb;
                L->gbyte1 = 0;
                RebuildWords();
            }
            return true;
        case 29: {
            const auto p = static_cast<std::uint8_t>(gram_person(L->ga));
            if (L->person == 0 && p != 0) {
                L->person = p;
            } else if ((!tcls_is(L, wc::kParticiple) && L->person == 0 && p == 0) ||
                       a_any(L, 1, 0x20000000)) {
                if (!has_class(P, wc::kNegation) && !a_any(L, 3, 0x40000) && !a_any(L, 2, 0x1000))
                    L->verb_flag = 1;
                L->flags |= 0x4;
            }
            return true;
        }
        case 30:
            if (a_any(F, 1, 0x20000000)) {
                if (!a_any(L, 3, 0x40000) && !a_any(L, 2, 0x1000)) L->verb_flag = 1;
                L->flags |= 0x4;
            }
            return true;
        case 31:
            if (a_any(L, 4, 0x80)) F->cases = gram_gov(L->ga);
            return stop();
        case 32:
            if (a_any(F, 5, 0x2000)) L->verb_flag = 1;
            return stop();
        case 35:
            if (F->mark == 0xA9) L->verb_form = 1;
            return true;
        case 36:
            L->group_mark = group_mark::kPronoun;
            return stop();
        case 37:
            if (L->verb_flag) MoveEntries(s, e, 1);
            return stop();
        case 38:
            // A German sentence writes its relative pronouns itself: one
            // inserted between a noun and its verb ("dem Affen, wer kein
            // Geld leihen") makes wrong German. So op 38, 39, 41 and 42
            // insert no ", wer".
            return stop();
        case 39:
        case 41:
            if (L->group_mark == group_mark::kPronoun || end_character == '?' ||
                (F1 && F1->saved_cls == wc::kManner))
                return false;
            return stop();
        case 40: {
            L->person = 3;
            in_word* n = F->group_noun;
            if (has_class(n, wc::kNoun) && n->number == 2 && L->number == 0) n->number = L->number = 1;
            return true;
        }
        case 42:
            if (F1 && F1->saved_cls == wc::kManner) {
                a_set(L, 1, 0x2000000);
                return stop();
            }
            if (a_any(F, 4, 0x10 | 0x8) && a_none(F, 3, 0x40000000))
                InsertRecord(wc::kSubordinator, ", dass", static_cast<short>(e - 1), 4);
            return stop();
        case 43:
            if (a_any(F, 4, 0x8 | 0x10) && a_none(F, 3, 0x40000000) && next_of_F &&
                next_of_F->saved_cls != wc::kManner)
                InsertRecord(wc::kSubordinator, ", dass", s1);
            return stop();
        case 44:
            F->mark = 0xA9;
            if (a_any(F, 4, 0x8)) {
                set_text(F1, ", dass");
                L->verb_form = 1;
            }
            if (a_any(F, 4, 0x40)) {
                set_text(F1, "wo");
                L->verb_form = 1;
            }
            if (a_any(F, 3, 0x400000) && a_any(F, 4, 0x10) && a_none(F, 4, 0x40) &&
                !has_class(L, wc::kAuxiliary) && L->verb_form == 0) {
                L->verb_form = 2;
                L->verb_flag = 1;
            }
            return stop();
        case 45:
            if (a_any(F, 1, 0x2000000)) a_set(L, 1, 0x2000000);
            if (a_any(F, 2, 0x200)) L->verb_flag = 1;
            // The second of two verbs is taken for an infinitive; a finite
            // form there ("verlassen hei\xE1t", "stehen bleibt") keeps
            // its person.
            if (typed_as_infinitive(L)) L->person = 0;
            return true;
        case 46:
            if (end_character == '?' || end_character == ':') {
                for (short k = e; k >= s; --k)
                    if (has_class(Entry1(k), wc::kVerb)) {
                        a_set(Entry1(k), 1, 0x2000000);
                        break;
                    }
            }
            return true;
        case 47: {
            const in_word* n = L->group_noun;
            if (a_any(F, 3, 0x40) && has_class(n, wc::kNoun) && s0_any(n, 0x1)) F->mark = 0xA3;
            return true;
        }
        case 49:
            if (!(has_class(F, wc::kRelative) && s > 1 &&
                  has_class(Entry1(static_cast<short>(s - 1)), wc::kVerbPreposition)))
                a_set(L, 1, 0x2000000);
            return true;
        case 50:
            if (a_none(F, 1, 0x2000000 | 0x10000000) && a_none(L, 4, 0x1) && a_none(L, 5, 0x200) &&
                a_none(L, 1, 0x2000000) && (a_none(F, 4, 0x20) || a_any(F, 3, 0x10000000)) &&
                a_none(F, 3, 0x80000) && (F->flags == 0 || (F->flags & (0x8 | 0x4 | 0x2))) &&
                F->link != link_mark::kPart)
                F->mark = mark_letter::kLabelA8;
            return true;
        case 51:
            if (!(F->flags & 0x1) && F->gbyte1 == 0 && a_none(F, 2, 0x4000) && a_none(F, 4, 0x20) &&
                a_none(F, 1, 0x2000000) && a_none(F, 3, 0x80000 | 0x800000) &&
                (L->gbyte1 || L->mark == mark_letter::kLabelA8))
                F->mark = mark_letter::kLabelA8;
            return true;
        case 53:
        case 54: {
            in_word* w = st.rule->op == 53 ? L : F;
            prefix_translation_insert(w, " ");
            if (w->verb_form == 1) w->verb_flag = 0;
            return true;
        }
        case 55:
            if (a_any(L, 4, 0x40000000)) {
                set_cls(L, wc::kAdjective);
                RebuildWords();
            }
            return true;
        case 56:
            if (has_class(F, wc::kParticle) && F->cases != 0 && !tcls_is(F, wc::kVerbPreposition)) {
                set_text(F, "");
                L->person = L->number = L->verb_form = 0;
            }
            return true;
        case 58:
            if (tcls_is(F, wc::kAdjectiveD)) a_set(L, 1, 0x2000000);
            return true;
        case 59:
            if (a_any(F, 5, 0x200)) {
                set_cls(F, wc::kClauseOpener);
                L->flags |= 0x10;
                if (has_class(F1, wc::kVerbParticle)) set_cls(F1, wc::kParticle);
                RebuildWords();
            }
            return true;
        case 61:
            a_set(F, 2, 0x1);
            F->flags = 2;
            L->number = L->person = 0;
            return true;
        case 64:
            if (s0_any(F, 0x20000) && s0_any(F, 0x800000)) {
                set_cls(F, wc::kAdjective);
                RebuildWords();
                st.next = 4;
                return true;
            }
            if (has_class(next_of_F, wc::kNoun) || has_class(next_of_F, wc::kList)) {
                F->verb_flag = F->gbyte1 = 0;
                a_clear(F, 1, 0x40000000 | 0x4000000);
                F->tran_cls = F->cls = F->saved_cls = wc::kVerbFormF;
            } else {
                F->gbyte1 = F->verb_flag = 1;
            }
            if (has_class(F, wc::kVerbFormE)) {
                F->tran_cls = F->cls = F->saved_cls = wc::kParticiple;
                RebuildWords();
            }
            st.next = static_cast<short>(s + 2);
            return true;
        case 65:
            set_cls(P, wc::kAdverb);
            RebuildWords();
            return true;
        case 66:
            if (a_any(F, 4, 0x8 | 0x10) && a_none(F, 3, 0x40000000) && a_any(F, 3, 0x80000000))
                InsertRecord(wc::kSubordinator, ", dass", s1);
            return stop();
        case 67:
            if (tcls_is(F, wc::kParticiple) && F->gbyte1 == 0 && F->flags == 0) {
                if (a_any(L, 3, 0x40000))
                    F->verb_flag = 0;
                else if (a_any(L, 4, 0x400000))
                    F->verb_flag = 1;
            }
            if (a_any(F, 3, 0x10000) && a_any(L, 5, 0x200)) RebuildWords();
            return true;
        case 68:
            if (a_any(F1, 2, 0x1000000)) RebuildWords();
            return true;
        case 69:
            a_set(F, 3, 0x40000);
            return true;
        case 70:
            if ((has_class(P, wc::kComma) || has_class(P, wc::kCoordinator)) && P->spacing != '=') {
                set_cls(P, wc::kListJoiner);
                RebuildWords();
            }
            return true;
        case 71:
            return true;
        case 72:
            InsertRecord(wc::kContextA3, "", e);
            return true;
        case 73:
            for (short k = s1; k < e; ++k) {
                in_word* w = Entry1(k);
                if (!w || has_class(w, wc::kContextA3)) break;
                if (has_class(w, wc::kParticiple)) set_cls(w, wc::kVerbFormE);
            }
            RebuildWords();
            return true;
        case 74: {
            bool any = false;
            for (short k = static_cast<short>(s + 2); k < e; ++k) {
                if (any) RebuildWords();
                in_word* w = Entry1(k);
                if (has_class(w, wc::kParticiple)) {
                    set_cls(w, wc::kVerbFormE);
                    any = true;
                }
            }
            return true;
        }
        case 75:
            InsertRecord(wc::kClauseComma, ",", static_cast<short>(e - 1));
            return stop();
        case 76:
            // A phrase before an infinitive is its subject or object ("h\x94rt
            // in seinem Loch ein Lerchenlied erklingen", "blieb vor Schreck
            // der Wecker stehen"): no clause begins there.
            if (typed_as_infinitive(L)) return true;
            InsertRecord(wc::kClauseBreak, ",", static_cast<short>(e - 1));
            return stop();
        case 77:
            if (tcls_is(L, wc::kVerbFormE) && F1) L->verb_form = F1->verb_form;
            return true;
        case 78:
            if (F->link == 0 && L->link == 0 && F->mark == 0 && L->mark == 0 &&
                gram_amp_letter(F->ga) == 0xA4 && gram_amp_letter(L->ga) == 0xA0) {
                F->cases = L->cases = 2;
                F->link = L->link = link_mark::kPreposition;
                set_text(F, "von");
                set_text(L, "zu");
            }
            return true;
        case 80:
            if (L->verb_form == 1 && F1) {
                F1->verb_form = 1;
                set_text(F1, "sein");
            }
            return true;
        case 81:
            if (F1 && F1->verb_form != 0 && L->verb_form == 0) {
                L->verb_form = F1->verb_form;
                L->verb_flag = F1->verb_flag;
            }
            return true;
        case 82:
            if (a_any(F, 1, 0x8000000) && L->verb_form == 1) L->verb_flag = 1;
            return true;
        case 87:
            ClauseVerbs(st);
            return true;
        case 88:
            if (a_any(F, 2, 0x10000)) prefix_translation_insert(L, " ");
            return true;
        case 90:
            if (s0_any(F, 0x80) && s0_any(L, 0x80))
                L->mark = 0xA4;
            else if (a_any(F, 4, 0x400) && a_any(L, 4, 0x400))
                L->mark = 0x80;
            else if (s0_any(F, 0x200000) && s0_any(L, 0x200000))
                L->mark = '1';
            else if (s0_any(F, 0x400000) && s0_any(L, 0x400000))
                L->mark = '2';
            if (has_class(L, wc::kAdjectiveD)) {
                set_cls(L, wc::kAdverb);
                RebuildWords();
            }
            return true;
        case 91:
            if (s0_any(L, 0x20)) L->mark = 0xAD;
            return true;
        case 95:
            set_cls(F, wc::kReflexive);
            set_cls(L, wc::kPreposition);
            MoveEntries(s, e, 1);
            return stop();
        default:
            return false;
    }
}

void CDeEnParser::ClauseVerbs(RuleStep& st) {
    in_word* F = Entry1(st.s);
    in_word* L = Entry1(st.e);
    if (a_any(F, 1, 0x2000000) && st.s >= 6) {
        F->mark = '1';
        return;
    }
    if (tcls_is(F, wc::kSubordinator)) {
        set_cls(F, wc::kSubordinator);
        RebuildWords();
        return;
    }
    if (s0_any(F, 0x10) && a_any(F, 1, 0x8000000)) {
        if (L->verb_form == 0) {
            L->verb_form = 2;
            L->verb_flag = 1;
        }
        return;
    }
    if (a_any(F, 4, 0x8) && a_any(F, 1, 0x8000000)) {
        if (has_class(L, wc::kVerb)) {
            L->verb_form = 1;
            return;
        }
        if (has_class(L, wc::kTiedAuxiliary)) {
            set_cls(L, wc::kAuxiliary);
            L->verb_form = 1;
            RebuildWords();
            return;
        }
    }
    if (s0_any(F, 0x100) && L->verb_form == 1) {
        L->flags &= static_cast<std::uint8_t>(~0x2);
        return;
    }
    if (a_any(F, 2, 0x10000)) {
        prefix_translation_insert(L, " ");
    } else if (a_any(F, 3, 0x10000) && F->verb_form != 2) {
        prefix_translation_insert(L, "nicht ");
        L->verb_form = L->verb_flag = 1;
    } else if (a_any(F, 2, 0x100) && !has_class(L, wc::kAuxiliary)) {
        L->flags |= 0x10;
        set_text(F, "");
    }
    if (F->verb_form == 2) {
        L->verb_form = 2;
        if (has_class(L, wc::kTiedAuxiliary0)) {
            set_cls(L, wc::kTiedAuxiliary);
            RebuildWords();
        }
        L->verb_flag = 1;
        L->parser_byte = 'F';
    }
}

}  // namespace gorvan
