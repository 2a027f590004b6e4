// The look-ups over the verb lists: a strong verb at the end of a text
// after a run of prefixes, and the prefixes a verb begins with.
#include <gtest/gtest.h>

#include <string>

#include "generator/form_text.h"

namespace gorvan {
namespace {

TEST(FormRules, StrongVerbAfterPrefixes) {
    struct Case {
        const char* text;
        const char* verb;  // null: none
    };
    const Case cases[] = {
        {"halten", "halten"},       {"anhalten", "halten"}, {"vorauslaufen", "laufen"},
        {"vergessen", "vergessen"}, {"essen", "essen"},     {"ansehen", "sehen"},
        {"abgeben", "geben"},       {"bessen", nullptr},    {"leben", nullptr},
        {"xgeben", nullptr},        {"en", nullptr},        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const strong_verb* v = find_strong_verb(c.text);
        if (!c.verb) {
            EXPECT_EQ(v, nullptr) << (v ? v->verb : "");
            continue;
        }
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(v->verb, c.verb);
    }
}

TEST(FormRules, LeadingPrefixes) {
    struct Case {
        const char* infinitive;
        int ge;             // where a participle's "ge" goes; -1: none
        std::size_t split;  // the separable prefix split off (stem of four)
    };
    const Case cases[] = {
        {"anfangen", 2, 2},   {"aufeinanderhalten", 11, 11},
        {"verstehen", -1, 0}, {"studieren", -1, 0},
        {"anna", 0, 0},       {"gehen", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infinitive);
        EXPECT_EQ(ge_position(c.infinitive), c.ge);
        EXPECT_EQ(split_prefix_length(c.infinitive), c.split);
    }
}

}  // namespace
}  // namespace gorvan
