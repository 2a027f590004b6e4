// The phrase pass's closing rules: the operations of phrase_rules2, applied
// word by word after the grouping is undone. They mark translation parts,
// choose prepositions and case marks from the "&" grammar of nouns, mark
// number agreement in noun phrases and move or merge words.

#include "kernel/gram.h"
#include "parser/operations.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {

using namespace ops;

namespace ops {

bool amp_letters_fit(const in_word* noun, const in_word* prep) {
    if (!noun || !prep) return false;
    const unsigned char n = gram_amp_letter(noun->ga);
    if (tcls_is(prep, wc::kVerbParticle) && n == 0xA0) return true;
    return gram_amp_letter(prep->ga) == n && n > 0xA0 && n < 0xAA;
}

bool choose_preposition(const preposition_row* rows, in_word* noun, in_word* prep) {
    if (!noun || !prep) return false;
    for (const preposition_row* r = rows; r->case_mark; ++r) {
        if (!(noun->ga.w[5] & r->case_mark)) continue;
        noun->mark = r->mark_letter;
        prep->cases = r->case_set;
        prep->link = link_mark::kPreposition;
        const std::uint32_t n = gram_amp_number(noun->ga);
        set_text(prep, n >= 1 && n <= 7 && r->text[n - 1] ? r->text[n - 1] : "");
        return true;
    }
    return false;
}

}  // namespace ops

bool CDeEnParser::PhraseOperation2(RuleStep& st) {
    const auto [s, e, s1, F, L, P, F1, next_of_F] = matched(*this, st);
    const unsigned char famp = gram_amp_letter(F->ga);
    switch (st.rule->op) {
        case 1:
            L->verb_flag = 1;
            return true;
        case 2:
            if (a_any(F, 3, 0x20000000)) {
                set_cls(L, wc::kParticle);
                F->mark = mark_letter::kJoinPrefix;
                RebuildWords();
            }
            return true;
        case 3:
            if (a_any(F, 3, 0x10000) && a_any(L, 2, 0x400) && a_any(L, 4, 0x200) && s0_any(L, 0x10000)) {
                set_cls(P, wc::kPart);
                set_cls(L, wc::kPart);
                F->mark = '1';
                RebuildWords();
            }
            st.next = static_cast<short>(s + 2);
            return true;
        case 4:
        case 5:
            return true;
        case 7:
            a_set(L, 3, 0x80000);
            L->gbyte1 = 1;
            L->verb_form = 0;
            return false;
        case 9:
            if (F1 && F1->link != link_mark::kPart) F1->mark = 0x8D;
            return true;
        case 12:
            a_set(L, 4, 0x8);
            L->mark = 0xA3;
            RebuildWords();
            return true;
        case 13:
            if (P && P->link != link_mark::kPart) {
                P->verb_flag = P->verb_form = P->gbyte2 = P->gbyte1 = 1;
                return false;
            }
            return true;
        case 14:
            if (a_any(F, 4, 0x400) && a_any(L, 4, 0x400)) L->mark = 0x80;
            return true;
        case 17:
            return F->cases == 0;
        case 18:
            return a_any(P, 3, 0x8000);
        case 21:
            if (a_any(P, 4, 0x20000000)) {
                set_cls(P, wc::kAdverb);
                RebuildWords();
            }
            return true;
        case 24:
            if (L->link == link_mark::kPart) return true;
            if (amp_letters_fit(F, L)) {
                if (has_class(F, wc::kAdjectiveD)) {
                    set_cls(F, wc::kAdjective);
                    picture1[s] = static_cast<char>(wc::kAdjective);
                }
                choose_preposition(preposition_choice_rows, F, L);
            }
            if (has_class(F, wc::kNoun) && L->link == link_mark::kPreposition) L->verb_flag = 1;
            return true;
        case 26:
            if (a_any(P, 2, 0x200)) {
                set_cls(P, wc::kAdjective);
                RebuildWords();
            }
            return true;
        case 27:
            L->link = 'K';
            return true;
        case 29:
            back_to_translation_class(F);
            RebuildWords();
            return true;
        case 30: {
            short j = e + 1;
            for (short k = s1; k <= e; ++k)
                if (has_class(Entry1(k), wc::kPreposition)) {
                    j = k;
                    break;
                }
            if (j <= e) {
                set_cls(Entry1(j), wc::kVerbPreposition);
                Entry1(j)->verb_flag = 1;
                RebuildWords();
            }
            return true;
        }
        case 31:
            if (a_any(F, 3, 0x4000000))
                set_cls(F, wc::kNoun);
            else if (a_any(F, 4, 0x40000000))
                set_cls(F, wc::kAdjective);
            RebuildWords();
            return true;
        case 32:
            if (a_any(F, 4, 0x100000) && a_any(P, 3, 0x8000000)) {
                set_cls(P, wc::kAdverb);
                RebuildWords();
            }
            return true;
        case 33:
            if (a_any(P, 3, 0x8000000)) {
                set_cls(P, wc::kAdverb);
                RebuildWords();
            }
            return true;
        case 35:
            if (L->link != link_mark::kPart) MoveEntries(s1, static_cast<short>(e - 3), 3);
            return true;
        case 37:
            L->link = link_mark::kPercent;
            MoveEntries(s, e, 1);
            return true;
        case 40:
            if (famp == 0xA8 || famp == 0xE4) {
                F->mark = 0x8C;
                a_set(F, 1, 0x2000000);
            }
            return true;
        case 43:
            F->mark = 0x92;
            return true;
        case 44:
            if (s0_any(L, 0x10) && s0_any(L, 0x200000)) F->cases = 8;
            return true;
        case 45:
            if (s0_any(F, 0x10) && s0_any(L, 0x10) && F->link != link_mark::kPart) {
                F->mark = 0x92;
                F->verb_form = 1;
            } else if (s0_any(F, 0x100) && s0_any(L, 0x100)) {
                F->mark = '1';
            } else if (((famp == 0xA8 || famp == 0xA3) && s0_any(L, 0x4000 | 0x8000000)) ||
                       (famp == 0xA7 && s0_any(L, 0x4000))) {
                F->mark = 0x8C;
            }
            return true;
        case 46:
            if (s0_any(L, 0x10) || tcls_is(L, wc::kNumeral)) {
                s0_set(F, 0x10);
                F->link = link_mark::kPercent;
            }
            return true;
        case 47:
            if ((tcls_is(L, wc::kNumeral) || s0_any(L, 0x10)) && F->link != link_mark::kPart) F->mark = 0x92;
            return true;
        case 48:
            if (s0_any(L, 0x10) || tcls_is(L, wc::kNumeral)) set_text(F, "");
            return true;
        case 50:
            if (s0_any(F, 0x80) && s0_any(L, 0x4000000)) {
                F->mark = 0x9F;
            } else if (tcls_is(F, wc::kVerbParticle) && s0_any(L, 0x4000000)) {
                F->cases = 8;
                F->link = 'l';
                F->verb_flag = 1;
            }
            return true;
        case 52:
        case 53: {
            in_word* w = Entry1(first_of_class(*this, s, e, wc::kNoun));
            if (w && w->number == 0 && (a_any(w, 3, 0x2000000) || s0_any(w, 0x20000)) &&
                (st.rule->op == 52 || w->tran_cls != wc::kUndecided)) {
                set_cls(w, wc::kAdjective);
                RebuildWords();
            }
            if (st.rule->op == 52) st.next = s1;
            return true;
        }
        case 54:
            return tcls_is(P, wc::kNoun);
        case 55:
            if (s0_any(F, 0x8000000) && L->number != 0) {
                set_cls(F, wc::kNumeralWord);
                RebuildWords();
            }
            return true;
        case 56:
            if (a_any(L, 1, 0x80)) ExchangeEntries(static_cast<short>(e - 1), e);
            return true;
        case 57:
            if (a_any(F, 4, 0x200) && s0_any(F, 0x10)) MoveEntries(s, static_cast<short>(e - 2), 3);
            return true;
        case 58:
            if (a_any(F, 4, 0x200) && s0_any(F, 0x10)) ExchangeEntries(s, static_cast<short>(e - 1));
            return true;
        case 59:
            if (a_any(L, 1, 0x80 | 0x100)) {
                set_cls(F, wc::kDeleted);
                ExchangeEntries(static_cast<short>(e - 1), e);
            }
            return true;
        case 60:
            if (a_any(L, 4, 0x200) && s0_any(L, 0x10)) {
                set_cls(F, wc::kDeterminer);
                set_text(F, "");
                RebuildWords();
            }
            return true;
        case 61:
            return !a_any(L, 2, 0x200);
        case 62:
            if (L->number != 0)
                for (short k = s; k < e; ++k) {
                    in_word* w = Entry1(k);
                    if (!w || has_class(w, wc::kFrame)) break;
                    if (has_class(w, wc::kAdjective)) a_set(w, 1, 0x2000);
                }
            return true;
        case 64:
            a_set(L, 1, 0x2000000);
            return true;
        case 65:
            if (a_any(F, 4, 0x200000)) F->link = 0;
            return true;
        case 66:
            return L->number != 0;
        case 67:
            if (a_any(L, 1, 0x80 | 0x100)) set_cls(F, wc::kDeleted);
            return true;
        default:
            return false;
    }
}

}  // namespace gorvan
