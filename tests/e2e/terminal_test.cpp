// The program at a terminal and in pipelines: the key wait after a class
// picture and typed-ahead text, a stop during the wait, the paged help, a
// mistyped switch, code modes on the terminal, and a reader that goes away.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/e2e_util.h"
#include "e2e/pty_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
// The dictionary directory with the tests' default set and prefix lists.
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;

class TerminalTest : public ::testing::Test {
protected:
    // The program has shown n class pictures and waits for a key.
    static bool WaitsAfterPicture(PtyProgram& p, int n) {
        return p.WaitUntil([&] {
            int shown = 0;
            for (std::size_t at = p.Shown().find("Wortarten"); at != std::string::npos;
                 at = p.Shown().find("Wortarten", at + 1))
                ++shown;
            return shown == n && !p.Echoes();
        });
    }
    PtyProgram::Options Options(std::vector<std::string> args, const std::string& locale = "C") {
        PtyProgram::Options o;
        o.args = std::move(args);
        o.env = {"VQLIB=" + kLibDir.string(), "LC_ALL=" + locale, "PATH=/usr/bin:/bin"};
        o.cwd = work.path();
        return o;
    }
    TempDir work;
};

// Text pasted at the prompt is the next input, never the key the program
// waits for after a class picture: no letter of it is lost. A key pressed
// alone is taken and dropped.
TEST_F(TerminalTest, PastedLinesAreNotTakenForTheKey) {
    PtyProgram p;
    PtyProgram::Options o = Options({"-SE-"});
    o.stdout_path = work.path() / "out.txt";
    ASSERT_TRUE(p.Start(kProgram, o));
    p.Type("Das Haus ist alt.\nMein Haus ist alt.\n");
    // The second line was waiting: the program waits only after it.
    ASSERT_TRUE(WaitsAfterPicture(p, 2));
    p.Type("x");
    ASSERT_TRUE(p.WaitForLineMode());
    p.Type("\x04");
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), "Das Haus ist alt.\nMein Haus ist alt.\n");
}

// A line typed ahead but not ended yet is the start of the next input too.
TEST_F(TerminalTest, TypedAheadTextIsNotTakenForTheKey) {
    PtyProgram p;
    PtyProgram::Options o = Options({"-SE-"});
    o.stdout_path = work.path() / "out.txt";
    ASSERT_TRUE(p.Start(kProgram, o));
    p.Type("Das Haus ist alt.\nMein Ha");
    ASSERT_TRUE(p.WaitForShown("Wortarten"));
    p.Type("us ist alt.\n");
    ASSERT_TRUE(WaitsAfterPicture(p, 2));
    p.Type("\n");
    ASSERT_TRUE(p.WaitForLineMode());
    p.Type("\x04");
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), "Das Haus ist alt.\nMein Haus ist alt.\n");
}

// Stopped during the key wait (Ctrl-Z), the program gives the shell its
// terminal back as it was; continued (fg), it sets it again and a single
// key goes on.
TEST_F(TerminalTest, StopDuringTheKeyWaitRestoresTheTerminal) {
    PtyProgram p;
    PtyProgram::Options o = Options({"-SE-"});
    o.stdout_path = work.path() / "out.txt";
    ASSERT_TRUE(p.Start(kProgram, o));
    p.Type("Das Haus ist alt.\n");
    ASSERT_TRUE(WaitsAfterPicture(p, 1));
    kill(p.pid(), SIGTSTP);
    EXPECT_TRUE(p.WaitForLineMode());
    kill(p.pid(), SIGCONT);
    EXPECT_TRUE(p.WaitForKeyWait());
    EXPECT_FALSE(p.EditsLines());
    p.Type("x");
    ASSERT_TRUE(p.WaitForLineMode());
    p.Type("\x04");
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), "Das Haus ist alt.\n");
}

// At a terminal the help waits after each page for one key, with the
// prompt of the help language; with its output taken by another program
// (a pager) it does not.
TEST_F(TerminalTest, HelpIsPagedOnlyOnTheTerminal) {
    // "Nazhmite lyubuyu klavishu..." in code page 866.
    const std::string russian =
        "\x8D\xA0\xA6\xAC\xA8\xE2\xA5 \xAB\xEE\xA1\xE3\xEE \xAA\xAB\xA0\xA2\xA8\xE8\xE3...";
    for (const char* language : {"-HE", "-HR"}) {
        const std::string prompt = std::string(language) == "-HR" ? russian : "Press any key...";
        PtyProgram p;
        ASSERT_TRUE(p.Start(kProgram, Options({language, "--help"})));
        // Each prompt, and the program waiting for its key, until the end.
        auto prompts = [&] {
            int n = 0;
            for (std::size_t at = p.Shown().find(prompt); at != std::string::npos;
                 at = p.Shown().find(prompt, at + 1))
                ++n;
            return n;
        };
        int pages = 0;
        for (;;) {
            ASSERT_TRUE(p.WaitUntil([&] { return p.Ended() || (prompts() > pages && !p.Echoes()); }))
                << p.Shown();
            if (p.Ended()) break;
            ++pages;
            p.Type(" ");
        }
        EXPECT_EQ(p.Wait(), 0) << language;
        EXPECT_EQ(pages, 3) << language;
        EXPECT_EQ(prompts(), pages) << language;
    }
    PtyProgram piped;
    PtyProgram::Options o = Options({"--help"});
    o.stdout_path = work.path() / "out.txt";
    ASSERT_TRUE(piped.Start(kProgram, o));
    EXPECT_EQ(piped.Wait(), 0);
    EXPECT_EQ(piped.Shown().find("Press any key"), std::string::npos);
    EXPECT_NE(piped.Shown().find("this help"), std::string::npos);
}

// A mistyped switch at a terminal is answered in one line, not with the
// pages of the help.
TEST_F(TerminalTest, MistypedSwitchGivesAHint) {
    PtyProgram p;
    ASSERT_TRUE(p.Start(kProgram, Options({"--hepl"})));
    EXPECT_EQ(p.Wait(), 1);
    EXPECT_EQ(p.Shown(), "Bad switch: --hepl\r\nThe switches: gorvan --help\r\nBad argument\r\n");
}

// A terminal shows characters: text typed and written there in a code mode
// of its own is read and shown in the terminal's UTF-8, not as that code
// page's bytes.
TEST_F(TerminalTest, CodeModesAtTheTerminal) {
    PtyProgram p;
    ASSERT_TRUE(p.Start(kProgram, Options({"-SE-", "-G-", "-FI", "ansi", "-FO", "ansi"}, "C.UTF-8")));
    p.Type(
        "Gr\xC3\xBC\xC3\x9F"
        "e.\n");
    ASSERT_TRUE(p.WaitForShown(".\r\nGr")) << p.Shown();
    p.Type("\x04");
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(p.Shown(),
              "Gr\xC3\xBC\xC3\x9F"
              "e.\r\nGr\xC3\xBC\xC3\x9F"
              "e.\r\n");
}

// The reader of the output goes away ("| head -1"): the program ends as
// filters do, by the signal of the closed pipe, without a message; a
// write error on a file is still told (sentence_test.cpp).
TEST(ClosedPipe, EndsTheRunQuietly) {
    TempDir work;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "Das Haus ist alt.\n";
    WriteFile(work.path() / "in.txt", text);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const fs::path err_path = work.path() / "err.txt";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err, 2);
        close(out[0]);
        if (chdir(work.path().c_str()) != 0) _exit(126);
        std::string lib = "VQLIB=" + kLibDir.string(), locale = "LC_ALL=C";
        char* envp[] = {lib.data(), locale.data(), nullptr};
        execle(kProgram.c_str(), kProgram.c_str(), "-SE-", "-G-", "in.txt", static_cast<char*>(nullptr),
               envp);
        _exit(127);
    }
    close(out[1]);
    char first[18];
    ASSERT_EQ(read(out[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
    EXPECT_EQ(std::string(first, sizeof first), "Das Haus ist alt.\n");
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(ReadFile(err_path), "");
}

}  // namespace
}  // namespace gorvan::e2e
