// The files of a run besides its text: the user's word lists that cannot
// be used as they are.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;

class FilesTest : public ::testing::Test {
protected:
    RunOptions Options(std::vector<std::string> args, std::string input = "", std::string locale = "C") {
        RunOptions o;
        o.args = std::move(args);
        o.input = std::move(input);
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        o.locale = std::move(locale);
        return o;
    }
    Result Run(std::vector<std::string> args, std::string input = "", std::string locale = "C") {
        return RunProgram(kProgram, Options(std::move(args), std::move(input), std::move(locale)));
    }
    TempDir work;
};

// A list that would end at its first NUL byte, as a list saved as UTF-16
// does, is not taken in part: it is named with the reason, and start-up
// ends before anything is read or written.
TEST_F(FilesTest, UserListsThatAreNoText) {
    const struct {
        const char* file;
        std::string content;
        std::string err;
    } cases[] = {
        {"words.not", std::string("Haus\nAu\0to\n", 11), "List words.not not loaded: NUL byte in line 2\n"},
        {"changes.cha", std::string("ist=war\n\0", 9), "List changes.cha not loaded: NUL byte in line 2\n"},
        {"words.not", std::string("\xFF\xFEH\0a\0u\0s\0\r\0\n\0", 14),
         "List words.not not loaded: UTF-16LE text\n"},
        {"changes.cha", std::string("\xFE\xFF\0i\0s\0t\0=\0w\0a\0r", 16),
         "List changes.cha not loaded: UTF-16BE text\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        WriteFile(work.path() / c.file, c.content);
        const Result r = Run({"-SE-", "-N", "in.txt", "out.txt"});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(work.path() / "out.txt"));
        fs::remove(work.path() / c.file);
    }
    // Whole, the same lists are read.
    WriteFile(work.path() / "words.not", "Haus\n");
    WriteFile(work.path() / "changes.cha", "ist=war\n");
    const Result r = Run({"-SE-"}, "Das Haus ist alt.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(r.out, "Das Haus war alt.\n");
}

// A list the user names that cannot be opened is said, not passed over:
// the run would go without what was asked for. The default lists may be
// missing.
TEST_F(FilesTest, NamedListsThatCannotBeOpened) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"#nosuch.not"}, "Error 2 opening file nosuch.not: No such file or directory\n"},
        {{"-I", "#nosuch.not"}, "Error 2 opening file nosuch.not: No such file or directory\n"},
        {{"+nosuch.pre"}, "Error 2 opening file nosuch.pre: No such file or directory\n"},
        {{"-I", "+nosuch.pre"}, "Error 2 opening file nosuch.pre: No such file or directory\n"},
        {{"#."}, "Error 21 reading file .: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"-SE-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Run(args, "Das Haus ist alt.\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Found, in the working directory or (a prefix list) the dictionary
    // directory, they are read.
    WriteFile(work.path() / "my.not", "Haus\n");
    Result r = Run({"-SE-", "#my.not", "+prefdeen.pre"}, "Das Haus ist alt.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(r.out, "Das Haus ist alt.\n");
    r = Run({"-SE-"}, "Das Haus ist alt.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
}

}  // namespace
}  // namespace gorvan::e2e
