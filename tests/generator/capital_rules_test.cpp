// The capitals rules' records against the vocabulary of the capitals
// stage: every condition is one of its own with the arguments it takes,
// every place of a match is known and names its target once, and the
// action is the capital's.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "generator/capitals.h"
#include "parser/corrections.h"

namespace gorvan {
namespace {

TEST(CapitalRules, RecordsFitTheVocabulary) {
    EXPECT_EQ(check_capital_rules(), "");
    for (const correction_rule* const* r = corrections_capitals; *r; ++r)
        EXPECT_STREQ((*r)->pass, "capitals");
}

// The list of words written small: found with the word's letters made
// small (a word the finder wrote with its capital too), in a file sorted by
// byte as the build writes it; a missing file leaves it empty.
TEST(SmallWords, HoldsEveryWordOfItsFileWithItsLettersMadeSmall) {
    const std::string path = std::string(GORVAN_TEST_BINARY_DIR) + "/small-words-test.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "all\nleid\r\nlos\nn\x84her";  // CR LF, no last line end
    }
    SmallWords small;
    ASSERT_TRUE(small.Load(path));
    EXPECT_TRUE(small.Loaded());
    const struct {
        const char* word;
        bool held;
    } cases[] = {{"los", true},
                 {"Los", true},
                 {"leid", true},
                 {"N\x8E"
                  "her",
                  true},
                 {"all", true},
                 {"al", false},
                 {"alle", false},
                 {"hunden", false},
                 {"", false},
                 {"lose", false}};
    for (const auto& c : cases) EXPECT_EQ(small.Holds(c.word), c.held) << c.word;
    SmallWords none;
    EXPECT_FALSE(none.Load(path + ".missing"));
    EXPECT_FALSE(none.Loaded());
    EXPECT_FALSE(none.Holds("los"));
}

}  // namespace
}  // namespace gorvan
