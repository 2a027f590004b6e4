// The correction between the generator's two passes: once translations and
// meanings are chosen, and before the final word forms are made, the
// sentence is grouped into phrases once more and the typed rules of
// aftergen_rules drop a word, exchange two phrases or move a translation
// from one phrase to the next.

#include "kernel/util.h"
#include "kernel/word.h"
#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

// What a rule of aftergen_rules does, by its type. F is the first matched
// entry, L the last and P the one before the last.
namespace aftergen_type {
constexpr short kDropBeforeLast = 5;       // P is dropped
constexpr short kExchangeAfterFirst = 10;  // the entry after F and L exchange places
constexpr short kExchangeEnds = 11;        // F and L exchange places
constexpr short kMoveTranslation = 15;     // F's translation moves to L
}  // namespace aftergen_type

// A group head whose saved class is blank takes the blank class when the
// grouping is undone, and the generator's second pass drops it; a word
// without members keeps its class and loses its translation.
void drop_word(in_word* w) {
    if (!w) return;
    w->saved_cls = wc::kDeleted;
    ops::empty_text(w);
}

}  // namespace

void CDeEnParser::AfterGenStep(const typed_rule& rule, short s, short e) {
    in_word* F = array2[s];
    in_word* L = array2[e];
    switch (rule.type) {
        case aftergen_type::kDropBeforeLast:
            drop_word(array2[e - 1]);
            break;
        case aftergen_type::kExchangeAfterFirst:
            ChangeWords2(static_cast<short>(s + 1), e, 1);
            break;
        case aftergen_type::kExchangeEnds:
            ChangeWords2(s, e, 1);
            break;
        case aftergen_type::kMoveTranslation:
            if (!F || !L) break;
            // The move is bounded by L's own translation text.
            copy_text(L->tran, sizeof L->tran, F->cur ? F->cur : "");
            L->cur = L->tran;
            drop_word(F);
            free_mm(L);
            break;
        default:
            break;
    }
}

void CDeEnParser::AfterGenCorr() {
    if (!picture2 || !queue) return;
    BuildGroupsC(queue, array2, picture2);
    if (count2 >= 3)
        RunTypedRules2(aftergen_rules,
                       [this](const typed_rule& r, short s, short e) { AfterGenStep(r, s, e); });
    RestoreWords();
}

}  // namespace gorvan
