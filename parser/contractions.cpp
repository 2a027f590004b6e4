// Adjectives after a preposition that holds its article ("im", "zur",
// "ins"): the article is inside the preposition, so the adjectives after it
// decline as after the article written out ("im alten Haus" as "in dem
// alten Haus", "ins kalte Wasser" as "in das kalte Wasser"), not as after
// a bare preposition ("mit altem Wein").

#include "kernel/codes.h"
#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

// The prepositions that hold "dem" or "der" and those that hold "das".
const char* const kWithDative[] = {"im",
                                   "am",
                                   "zum",
                                   "zur",
                                   "vom",
                                   "beim",
                                   "hinterm",
                                   "\x81"
                                   "berm",
                                   "unterm",
                                   "vorm",
                                   nullptr};
const char* const kWithAccusative[] = {"ins",
                                       "ans",
                                       "aufs",
                                       "durchs",
                                       "f\x81rs",
                                       "ums",
                                       "\x81"
                                       "bers",
                                       "unters",
                                       "hinters",
                                       "vors",
                                       nullptr};

// The class the word-class pass gives an adjective after a preposition and
// a determiner; the generator declines it weakly in the dative.
constexpr std::uint8_t kAdjectiveAfterDative = 0xE4;

constexpr int kDativeFlag = 5, kStrongFlag = 6, kAfterArticleFlag = 7;

void set_flag(in_word* w, int n, bool on) { w->pflag[n - 1] = on ? 1 : 0; }

}  // namespace

void CDeEnParser::DeclineAfterContractions() {
    for (short k = 1; k + 1 < count1; ++k) {
        const in_word* prep = array1[k];
        if (!prep || prep->cls != wc::kPreposition) continue;
        const bool dative = ops::is_one_of(prep, kWithDative);
        if (!dative && !ops::is_one_of(prep, kWithAccusative)) continue;
        // The adjectives up to the noun; without a noun after them they are
        // left alone ("am besten").
        short end = k + 1;
        while (end < count1 && array1[end] && array1[end]->cls == wc::kAdjective) ++end;
        if (end == k + 1 || end >= count1 || !array1[end] ||
            (array1[end]->cls != wc::kNoun && array1[end]->cls != wc::kNounPlural))
            continue;
        for (short j = k + 1; j < end; ++j) {
            in_word* adj = array1[j];
            if (dative) {
                ops::set_class(adj, kAdjectiveAfterDative);
                set_flag(adj, kDativeFlag, true);
            } else {
                set_flag(adj, kDativeFlag, false);
            }
            set_flag(adj, kStrongFlag, false);
            set_flag(adj, kAfterArticleFlag, true);
        }
        k = end;
    }
}

}  // namespace gorvan
