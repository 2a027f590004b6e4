// The word-class pass through the program: the class picture on standard
// error, the agreement rewrites in the output, and the early exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_WORDCLASS_LIB_DIR;

class WordClassRun : public ::testing::Test {
protected:
    Result Run(const std::string& input) {
        RunOptions o;
        o.args = {"-SE-"};
        o.input = input;
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        return RunProgram(kProgram, o);
    }
    TempDir work;
};

// Letter case is the output stage's and the generator's business; these
// tests read the words.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

TEST_F(WordClassRun, AgreementRewritesReachTheOutput) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"a neuter article before a feminine noun", "Das Frau kommt.\n", "Die Frau kommt.\n"},
        {"a feminine article after a verb before a masculine noun", "Ich sehe die Mann.\n",
         "Ich sehe den Mann.\n"},
        {"zur before a masculine noun", "Er kommt zur Bahnhof.\n", "Er kommt zu dem Bahnhof.\n"},
        {"ist with a participle of code h and no object", "Er ist geschadet.\n", "Er hat geschadet.\n"},
        {"ist with a participle of code h: the passive of a state", "Das Haus ist gebaut.\n",
         "Das Haus ist gebaut.\n"},
        {"correct German stays as typed", "Ich sehe die Frau.\n", "Ich sehe die Frau.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.in);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(lower(r.out), lower(c.out)) << c.name;
    }
}

TEST_F(WordClassRun, PictureLinePerSentence) {
    // A year is a number of class "h".
    const Result r = Run("Ich sehe die Frau. Er kommt 1999.\n");
    EXPECT_EQ(r.err, "\n\n  Wortarten:*RVTN*\n\n\n  Wortarten:*RVh*\n");
}

TEST_F(WordClassRun, AVerbAndOneWordAtTheEndOfTheInputEndThePassEarly) {
    // No punctuation: the sentence ends with the input. The pass leaves
    // before its picture line; the verb stays as typed.
    const Result r = Run("Komm Haus");
    EXPECT_EQ(r.err, "\n");
    EXPECT_EQ(lower(r.out), "komm haus");
}

TEST_F(WordClassRun, LongSentencesAndLongWords) {
    std::string many;
    for (int i = 0; i < 600; ++i) many += "Haus ";
    many += "kommt.\n";
    const Result a = Run(many);
    EXPECT_EQ(a.exit_code, 0);
    EXPECT_NE(a.err.find("  Wortarten:*"), std::string::npos);
    const Result b = Run(std::string(2000, 'x') + ".\n");
    EXPECT_EQ(b.exit_code, 0);
}

}  // namespace
}  // namespace gorvan::e2e
