// The capitals rules' records against the vocabulary of the capitals
// stage: every condition is one of its own with the arguments it takes,
// every place of a match is known and names its target once, and the
// action is the capital's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

// A list of many blocks: every word is found wherever it lies, at a
// block's start, across a block's end or last in the file, and no word
// between two of them.
TEST(SmallWords, FindsEveryWordOfAListOfManyBlocks) {
    const std::string path = std::string(GORVAN_TEST_BINARY_DIR) + "/small-words-many.txt";
    std::vector<std::string> words;
    for (int i = 0; i < 6000; ++i)
        words.push_back("w" + std::to_string(100000 + i * 7) + std::string(i % 13, 'x'));
    std::sort(words.begin(), words.end());
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& w : words) out << w << "\n";
    }
    SmallWords small;
    ASSERT_TRUE(small.Load(path));
    int missed = 0, found_wrongly = 0;
    for (const std::string& w : words) {
        if (!small.Holds(w.c_str())) ++missed;
        if (small.Holds((w + "y").c_str())) ++found_wrongly;
        if (small.Holds(w.substr(0, w.size() - 1).c_str()) &&
            !std::binary_search(words.begin(), words.end(), w.substr(0, w.size() - 1)))
            ++found_wrongly;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(found_wrongly, 0);
    EXPECT_FALSE(small.Holds("a"));
    EXPECT_FALSE(small.Holds("zzz"));
}

}  // namespace
}  // namespace gorvan
