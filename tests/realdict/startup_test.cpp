// The program with the real German dictionaries beside it: start-up loads
// the default set without a report.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

TEST(RealDictionaries, ProgramLoadsTheDefaultSet) {
    TempDir cwd;
    RunOptions opts;
    opts.input = "Das Haus ist alt.\n";
    opts.cwd = cwd.path();
    const Result r = RunProgram(GORVAN_PROGRAM, opts);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err.find("Not Loaded"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gorvan::e2e
