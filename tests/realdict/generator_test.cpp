// Real sentences through the whole program with the real German
// dictionaries (label realdict): the generator's output text. Texts are
// code page 850, as the program reads and writes them in the "C" locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

// The program's output for the text, without banner and statistics.
std::string Rewrite(const std::string& text, std::vector<std::string> args = {}) {
    TempDir cwd;
    RunOptions opts;
    opts.args = {"-SE-"};
    opts.args.insert(opts.args.end(), args.begin(), args.end());
    opts.input = text;
    opts.cwd = cwd.path();
    const Result r = RunProgram(GORVAN_PROGRAM, opts);
    EXPECT_EQ(r.exit_code, 0) << text;
    return r.out;
}

TEST(RealGenerator, EveryWordComesOutAsOneTranslation) {
    // "krank" has an adjective and an adverb variant: one of them is shown,
    // with no class letter.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-G-"}}) {
        const std::string out = Rewrite("Er ist krank.\n", args);
        EXPECT_NE(out.find(" krank."), std::string::npos) << out;
        EXPECT_EQ(out.find("Dkrank"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace gorvan::e2e
