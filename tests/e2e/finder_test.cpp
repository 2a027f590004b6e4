// Words looked up in the default finder dictionary of a fixture dictionary
// directory: translations capitalised like the source, unknown words as
// typed and counted, redirects, the data of an accented spelling, hyphen
// compounds, prefixes of the engine's prefix list, and switch -T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_FINDER_LIB_DIR;

class FinderRun : public ::testing::Test {
protected:
    Result Run(const std::string& input, std::vector<std::string> args = {}) {
        RunOptions o;
        o.args = std::move(args);
        o.input = input;
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        return RunProgram(kProgram, o);
    }
    // What follows the banner block (four lines and an empty one), with the
    // clock taken out of the statistics.
    static std::string Body(const std::string& out) {
        EXPECT_EQ(out.rfind("\nGORVANE ", 0), 0u) << out;
        std::size_t at = 0;
        for (int i = 0; i < 5 && at != std::string::npos; ++i) at = out.find('\n', at) + 1;
        return at == std::string::npos ? std::string() : WithoutTimes(out.substr(at));
    }
    TempDir work;
};

TEST_F(FinderRun, SentencesComeOutWithTheDictionaryTranslations) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
        long words, unknown;
    } cases[] = {
        {"an entry per word", "Das Haus ist alt.\n", "The House is old.\n", 4, 0},
        {"capitals of the source", "DAS HAUS ist alt.\n", "THE HOUSE is old.\n", 4, 0},
        {"an unknown word", "Das Blubber ist alt.\n", "The Blubber is old.\n", 4, 1},
        {"a redirect", "Das Haus ging.\n", "The House go.\n", 3, 0},
        {"an accented spelling", "Das Haus ist sch\x94n.\n", "The House is beautiful.\n", 4, 0},
        {"the same key without the accent", "Das Haus ist schon alt.\n", "The House is already old.\n", 5, 0},
        {"a hyphen compound", "Das Haus-Garten ist alt.\n", "The House-Garden is old.\n", 4, 0},
        {"a prefix of the engine's list", "Das Haus aufstehen.\n", "The House aufstand.\n", 3, 0},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.in);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.name;
        const long chars = static_cast<long>(std::string(c.in).size());
        EXPECT_EQ(Body(r.out), c.out + Statistics(1, chars, c.words, c.unknown)) << c.name;
    }
}

TEST_F(FinderRun, SwitchTKeepsTheSourceWords) {
    const Result r = Run("Das Haus ist alt.\n", {"-T"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(Body(r.out), "Das Haus ist alt.\n");
}

// The user word lists are read whatever their length; one that is there
// and cannot be read is reported.
TEST_F(FinderRun, UserListsOfAnyLength) {
    std::string filler;
    for (int i = 0; filler.size() < 40000; ++i) filler += "Wort" + std::to_string(i) + "\n";
    WriteFile(work.path() / "words.not", filler + "Haus\n");
    WriteFile(work.path() / "changes.cha", filler + "Blubber=Garten\n");
    Result r = Run("Das Haus ist Blubber.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(Body(r.out), "The Haus is Garden.\n" + Statistics(1, 22, 3, 0));

    WriteFile(work.path() / "words.not", std::string(1 << 20, 'x'));
    fs::remove(work.path() / "changes.cha");
    fs::create_directory(work.path() / "changes.cha");
    r = Run("Das Haus ist Blubber.\n", {"-T"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err),
              "List words.not not loaded: 1048576 bytes or longer\nError 21 reading file changes.cha\n");
    EXPECT_EQ(Body(r.out), "Das Haus ist Blubber.\n");
}

}  // namespace
}  // namespace gorvan::e2e
