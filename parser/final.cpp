// The final pass: number and person of verbs and nouns, the verb forms and
// flags by which the generator orders and drops words, and the links
// between words with matching ampersand codes. This file holds the
// operations of final_rules, applied to the flat sentence, and the links.

#include "kernel/chars.h"
#include "parser/operations.h"
#include "parser/parser.h"

namespace gorvan {

using namespace ops;

short CDeEnParser::FinalAnalys() {
    if (!picture1) return 0;
    RebuildWords();
    ApplyRuleTable(RuleTableId::final_);
    count1 = BuildGroupsC(queue, array1, picture1);
    ApplyRuleTable(RuleTableId::final_group);
    RestoreWordsOf(queue);
    RebuildWords();
    // "g" was a verb form only while the passes ran. The array is current:
    // only the entries that change class are read again (the persons and
    // numbers keep_own_person settles are nothing a reload reads).
    for (short k = 1; k < count1; ++k) {
        if (has_class(Entry1(k), wc::kPresentParticiple)) {
            Entry1(k)->cls = wc::kUndecided;
            LoadEntry(array1[k], &picture1[k]);
        }
    }
    for (short k = 1; k < count1; ++k)
        if (has_class(Entry1(k), wc::kVerb)) keep_own_person(Entry1(k));
    DeclineAfterContractions();
    DeclineAfterBareDeterminers();
    PluralAfterNumbers();
    LinkAmpersands();
    return changed;
}

bool CDeEnParser::FinalOperation(RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(*this, st);
    switch (st.rule->op) {
        case 3:
            if (a_any(F, 1, 0x1) && ends_in(F, "en") && ends_in(L, "en")) {
                L->number = 1;
                RebuildWords();
            }
            return true;
        case 4:
            if (P && P->number == 0 && !s0_any(P, 0x10 | 0x8000000)) {
                set_cls(F, wc::kAdjective);
                RebuildWords();
            }
            return true;
        case 5:
            if (s0_any(F, 0x4000000) && s0_any(L, 0x4000000)) {
                set_cls(F, wc::kAdjectiveForm);
                RebuildWords();
            }
            return true;
        case 6:
            // Applied to an auxiliary with person or number whose particle
            // does not stand for a clause.
            return !((F->person != 0 || F->number != 0) && F1 && !a_any(F1, 4, 0x8 | 0x10) &&
                     !translation_empty(F));
        case 7:
            if (s0_any(F, 0x4)) {
                set_cls(L, wc::kParticle);
                set_text(L, "dass");
                RebuildWords();
            }
            return true;
        case 8:
            back_to_translation_class(F);
            RebuildWords();
            return true;
        case 9:
            back_to_translation_class(next_word(F));
            RebuildWords();
            return true;
        case 10:
            if (F->cls == F->tran_cls) {
                set_cls(F, wc::kCoordinator);
                RebuildWords();
            }
            return true;
        case 11:
            if (a_any(F, 5, 0x200) || a_any(F, 2, 0x100)) {
                L->flags |= 0x10;
                if (a_any(F, 2, 0x100)) set_text(F, "");
                RebuildWords();
            }
            return true;
        case 12:
            if (a_any(F, 4, 0x1) && !a_any(F, 3, 0x20000000)) {
                set_cls(F, wc::kClauseOpener);
                set_cls(P, wc::kParticle);
                L->flags |= 0x10;
                RebuildWords();
            }
            return true;
        case 13:
            if (a_any(L, 3, 0x40000)) {
                set_cls(L, wc::kVerbFormF);
                L->verb_form = 0;
                L->gbyte1 = L->gbyte2 = 0;
                RebuildWords();
            }
            return true;
        case 14:
            if (tcls_is(F, wc::kVerbParticle)) {
                if (tcls_is(L, wc::kNounOrVerb))
                    set_cls(L, wc::kNoun);
                else
                    set_text(F, ", dass");
                back_to_translation_class(F);
                RebuildWords();
            }
            return true;
        case 15:
            L->verb_flag = 1;
            return true;
        case 16:
            if (P && P->link != link_mark::kPart) set_text(P, "");
            return true;
        case 17:
            L->gbyte2 = 1;
            RebuildWords();
            return true;
        case 18:
            if (ends_in(L, "en")) {
                L->number = 2;
                RebuildWords();
            }
            return true;
        case 20:
            return !tcls_is(F, wc::kUndecided);
        case 21:
            if (a_any(F, 4, 0x1) && a_any(F, 3, 0x1000000)) {
                set_cls(F, wc::kThirdPersonVerb);
                RebuildWords();
            }
            return true;
        case 24:
            if (a_any(F, 4, 0x8)) L->mark = 0xA9;
            return true;
        case 25:
            if (a_any(L, 2, 0x10000) && a_any(F, 2, 0x200)) {
                set_cls(F, wc::kNegatedVerb);
                F->cases = 2;
                RebuildWords();
            }
            return true;
        case 26:
            if (a_any(L, 2, 0x10000)) prefix_translation_insert(F, " ");
            return true;
        case 27:
            if (has_class(F1, wc::kTiedAuxiliary) && !a_any(F1, 2, 0x1) && P) {
                P->verb_form = 2;
                P->person = 3;
            }
            set_cls(F, wc::kTiedPronoun);
            if (P) set_cls(P, P->verb_form == 0 ? wc::kTiedAuxiliary0 : wc::kTiedAuxiliary);
            RebuildWords();
            return true;
        case 28:
            if (a_any(P, 2, 0x10000) || tcls_is(P, wc::kNegation)) {
                set_cls(L, wc::kNegatedVerb);
                RebuildWords();
            }
            return true;
        case 29:
            if (a_any(P, 2, 0x10000) || tcls_is(P, wc::kNegation)) a_set(L, 2, 0x1000000);
            return true;
        case 30:
            if (P && P->number != 0) {
                P->link = link_mark::kPercent;
                MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
            }
            return true;
        case 31:
            if (F1) F1->link = link_mark::kPercent;
            MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 2), 2);
            return true;
        case 32:
            MoveEntries(static_cast<short>(s + 1), static_cast<short>(e - 2), 3);
            return true;
        case 34:
            set_cls(L, wc::kVerb);
            L->number = F->number;
            L->verb_form = F->verb_form;
            L->person = F->person;
            a_clear(L, 4, 0x20);
            RebuildWords();
            return true;
        case 36:
            L->link = link_mark::kPercent;
            if (has_class(F, wc::kAdjective)) MoveEntries(s, e, 1);
            return true;
        case 38:
            if (a_any(L, 4, 0x400000))
                F->verb_flag = 1;
            else if (a_any(L, 3, 0x40000))
                F->verb_flag = 0;
            return true;
        case 39:
            if (a_any(F, 4, 0x400000)) {
                L->verb_flag = 1;
            } else if (a_any(F, 3, 0x40000)) {
                L->verb_flag = 0;
                a_set(L, 3, 0x40000);
            }
            return true;
        case 41:
            if (s0_any(F, 0x80000) && F1) {
                F1->cases = 4;
                L->cases = 2;
                F1->gbyte2 = L->gbyte2 = 1;
            }
            return true;
        case 45:
            if (a_any(F, 4, 0x1) && !a_any(F, 3, 0x1000000) && has_class(F1, wc::kNegation)) {
                set_cls(F, wc::kVerb);
                F->verb_form = 1;
                a_clear(F, 4, 0x1);
                a_clear(F, 2, 0x1);
            } else if (a_any(F, 4, 0x1)) {
                set_cls(F, wc::kThirdPersonVerb);
            } else {
                L->person = 3;
                const in_word* after = Entry1(static_cast<short>(e + 1));
                if (L->parser_byte == 0 && !tcls_is(L, wc::kParticiple) &&
                    !has_class(after, wc::kCoordinator) && !has_class(after, wc::kComma)) {
                    L->verb_form = 2;
                    L->verb_flag = 1;
                } else {
                    L->parser_byte = 'F';
                    L->flags |= 0x8;
                }
            }
            RebuildWords();
            return true;
        default:
            return false;
    }
}

void CDeEnParser::LinkAmpersands() {
    constexpr std::uint32_t kLinked = 0x10000000;
    for (short k = 1; k <= count1 - 2; ++k) {
        in_word* w = Entry1(k);
        if (!w) break;
        const unsigned char up = static_cast<unsigned char>(w->amp[0]);
        if (up < 'A' || up > 'Z') continue;
        const char c = ascii_tolower(w->amp[0]);
        auto carries = [&](short i) {
            const in_word* x = Entry1(i);
            return x && x->amp[0] == c;
        };
        auto link = [&](short i) {
            in_word* x = Entry1(i);
            s0_set(w, kLinked);
            s0_set(x, kLinked);
            w->amp[1] = x->amp[1];
        };
        // The nearest carrier, looking outward on both sides at once.
        short i = static_cast<short>(k - 1), j = static_cast<short>(k + 1);
        while (i >= 1 && j < count1 && !carries(i) && !carries(j)) {
            --i;
            ++j;
        }
        if (i >= 1 && j < count1) link(carries(i) ? i : j);
        // A carrier on the left wins; the right side is searched only when
        // the left side is exhausted.
        if (i >= 1) {
            for (short x = i; x >= 1; --x)
                if (carries(x)) {
                    link(x);
                    break;
                }
        } else if (j < count1) {
            for (short x = j; x < count1; ++x)
                if (carries(x)) {
                    link(x);
                    break;
                }
        }
    }
}

}  // namespace gorvan
