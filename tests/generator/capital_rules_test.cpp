// The capitals rules' records against the vocabulary of the capitals
// stage: every condition is one of its own with the arguments it takes,
// every place of a match is known and names its target once, and the
// action is the capital's.
#include <gtest/gtest.h>

#include "generator/capitals.h"
#include "parser/corrections.h"

namespace gorvan {
namespace {

TEST(CapitalRules, RecordsFitTheVocabulary) {
    EXPECT_EQ(check_capital_rules(), "");
    for (const correction_rule* const* r = corrections_capitals; *r; ++r)
        EXPECT_STREQ((*r)->pass, "capitals");
}

}  // namespace
}  // namespace gorvan
