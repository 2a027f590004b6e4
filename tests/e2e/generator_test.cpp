// The generator's choice of meaning and variant through the program: one
// translation per word, further meanings and variants in braces on
// request, and no stored forms in the output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_GENER_LIB_DIR;

class GeneratorRun : public ::testing::Test {
protected:
    // The output of the text without banner and statistics.
    Result Run(const std::string& input, const std::vector<std::string>& args) {
        return RunText(kProgram, kLibDir, work.path(), input, args);
    }
    TempDir work;
};

TEST_F(GeneratorRun, MeaningsAndVariantsOnRequest) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"one meaning per word", {}, "Das Haus ist alt. Er mag das gern. Wir fahren.\n"},
        {"further meanings, -MM", {"-MM"}, "Das Haus{Heim;Obdach} ist alt. Er mag das gern. Wir fahren.\n"},
        {"further variants of the listed classes, -MA",
         {"-MA"},
         "Das Haus ist alt. Er mag das gern. Wir fahren{fahrt}.\n"},
        {"every class, -#+all",
         {"-MA", "-#+all"},
         "Das Haus ist alt{lange}. Er mag das gern. Wir fahren{fahrt}.\n"},
        {"nouns excluded, -#-N", {"-MA", "-#-N"}, "Das Haus ist alt{lange}. Er mag das gern. Wir fahren.\n"},
        {"syntax analysis off lists variants, -G-",
         {"-G-"},
         "Das Haus ist alt. Er mag das gern. Wir fahren{fahrt}.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run("Das Haus ist alt. Er mag das gern. Wir fahren.\n", c.args);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

// Only alternatives that differ from the word as written and from each
// other are listed; a word without any keeps no braces.
TEST_F(GeneratorRun, AlternativesDifferFromTheWord) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"a meaning twice, -MM", {"-MM"}, "Das Werk{Bau} ist gut.\n"},
        {"a variant as the word, -MA -#+all", {"-MA", "-#+all"}, "Das Werk ist gut.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run("Das Werk ist gut.\n", c.args);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

}  // namespace
}  // namespace gorvan::e2e
