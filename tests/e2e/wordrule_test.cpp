// Rules that dictionary entries carry, through the program: one sentence
// per kind of action, and the correction after the generator's first pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_WORDRULE_LIB_DIR;

class WordRuleRun : public ::testing::Test {
protected:
    // The output of the text without banner and statistics.
    Result Run(const std::string& input, const std::vector<std::string>& args = {}) {
        return RunText(kProgram, kLibDir, work.path(), input, args);
    }
    TempDir work;
};

TEST_F(WordRuleRun, ActionsChangeTheOutput) {
    const struct {
        const char* name;
        const char* in;
        const char* out;    // with the rules
        const char* plain;  // with syntax analysis off (-G-): no rule applies
    } cases[] = {
        {"a text for the word, its class kept", "Das Haus ist alt.\n", "The House remains old.\n",
         "The House is old.\n"},
        {"a class and a text, under a condition that holds", "Er kommt heute nicht.\n", "He comes now not.\n",
         "He comes today not.\n"},
        {"the same rule, its condition failing", "Heute nicht, sagt er.\n", "Today not, says he.\n",
         "Today not, says he.\n"},
        {"a blank class deletes the word", "Er kommt gar nicht.\n", "He comes not.\n",
         "He comes quite not.\n"},
        {"a replacement on the matched words", "Das Haus ist sehr alt.\n", "The House is very ancient.\n",
         "The House is very old.\n"},
        {"the translation of another dictionary word", "Gleich kommt er.\n", "Soon comes he.\n",
         "At once comes he.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.in);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(Run(c.in, {"-G-"}).out, c.plain) << c.name;
    }
}

TEST_F(WordRuleRun, CorrectionAfterTheGeneratorMovesATranslation) {
    // "nahe" (class 0x8F) gives its translation to the preposition after
    // it between the generator's passes.
    const Result r = Run("Er wohnt nahe bei ihm.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "He lives close to him.\n");
    EXPECT_EQ(Run("Er wohnt nahe bei ihm.\n", {"-G-"}).out, "He lives close to by him.\n");
}

}  // namespace
}  // namespace gorvan::e2e
