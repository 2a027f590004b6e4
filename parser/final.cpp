// The final pass: final_rules on the flat sentence (final_ops.cpp), the
// grouped-final rules on the sentence grouped by BuildGroupsC
// (final_group_ops.cpp), then the settling of verbs and the links between
// words with matching ampersand codes.

#include "kernel/chars.h"
#include "parser/corrections.h"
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
    // The verbs' persons: the rules of the settle pass at each word in turn;
    // then the person and number each verb's own form allows; then the
    // rules of the decline pass (the adjectives' endings).
    corrections::run_sweep(corrections_settle, *this);
    for (short k = 1; k < count1; ++k)
        if (has_class(Entry1(k), wc::kVerb)) keep_own_person(Entry1(k));
    corrections::run_sweep(corrections_decline, *this);
    DeclineAfterBareDeterminers();
    PluralAfterNumbers();
    LinkAmpersands();
    return changed;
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
