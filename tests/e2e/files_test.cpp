// The files of a run besides its text: the user's word lists that cannot
// be used as they are, the data files that the output may not name, the
// output written afresh, and names as long as the system takes them.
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

// The output may not be a file the run reads its data from: writing it
// would replace a word list, an option file or a dictionary (for every
// later run) with the run's text.
TEST_F(FilesTest, OutputThatIsADataFileOfTheRun) {
    WriteFile(work.path() / "in.txt", "Das Haus ist alt.\n");
    WriteFile(work.path() / "words.not", "Haus\n");
    WriteFile(work.path() / "changes.cha", "ist=war\n");
    WriteFile(work.path() / "opts", "-SE-\n");
    WriteFile(work.path() / "my.pre", "ab\n");
    fs::copy_file(kLibDir / "basedede.dic", work.path() / "my.dic");
    const std::string dic = ReadFile(work.path() / "my.dic");
    const struct {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"-N", "in.txt", "words.not"}, "words.not"},
        {{"in.txt", "changes.cha"}, "changes.cha"},
        {{"@opts", "-N", "in.txt", "opts"}, "opts"},
        {{"in.txt", "-O", "./opts", "@opts"}, "./opts"},
        {{"+my.pre", "-N", "in.txt", "my.pre"}, "my.pre"},
        {{"-CDEEN", "./my.dic;basede.dig", "-N", "in.txt", "my.dic"}, "my.dic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string before = ReadFile(work.path() / c.output);
        const Result r = Run(c.args);
        EXPECT_EQ(r.exit_code, 255);
        EXPECT_EQ(WithoutParserLines(r.err), "Output is a file the run reads: " + c.output + "\n");
        EXPECT_EQ(ReadFile(work.path() / c.output), before);
    }
    EXPECT_EQ(ReadFile(work.path() / "my.dic"), dic);
    // Standard output too, when it is such a file.
    RunOptions o = Options({"-SE-", "in.txt"});
    o.stdout_path = work.path() / "words.not";
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(WithoutParserLines(r.err), "Output is a file the run reads: standard output\n");
    EXPECT_EQ(ReadFile(work.path() / "words.not"), "Haus\n");
}

// Written afresh (-N), a regular file keeps its old text until the run is
// done: a run ended by a signal, or one that cannot read its input to the
// end, leaves it as it was. The new file keeps the old one's mode; no
// file is left beside it.
TEST_F(FilesTest, OutputWrittenAfreshReplacesTheOldFileAtTheEnd) {
    const fs::path out = work.path() / "out.txt";
    WriteFile(work.path() / "in.txt", "Das Haus ist alt.\n");
    WriteFile(out, "old text\n");
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    Result r = Run({"-SE-", "-N", "in.txt", "out.txt"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadFile(out), "Das Haus ist alt.\n");
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(work.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);

    // Through a link, the file it names is replaced and the link stays.
    fs::create_symlink("out.txt", work.path() / "link.txt");
    WriteFile(work.path() / "in.txt", "Der Hund ist klein.\n");
    r = Run({"-SE-", "-N", "in.txt", "link.txt"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(fs::is_symlink(work.path() / "link.txt"));
    EXPECT_EQ(ReadFile(out), "Der Hund ist klein.\n");

    // Ended by a signal while it reads from a pipe that stays open.
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setsid();  // no controlling terminal: no key is waited for
        ::dup2(pipe_fds[0], 0);
        ::close(pipe_fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (::chdir(work.path().c_str()) != 0) _exit(126);
        ::setenv("VQLIB", kLibDir.c_str(), 1);
        ::execl(kProgram.c_str(), kProgram.c_str(), "-SE-", "-N", "CON", "out.txt",
                static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(pipe_fds[0]);
    const std::string line = "Eine Zeile.\n";
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(::write(pipe_fds[1], line.data(), line.size()), ssize_t(line.size()));
    // The new text is being written beside the old file.
    bool beside = false;
    for (int wait = 0; wait < 500 && !beside; ++wait) {
        for (const auto& entry : fs::directory_iterator(work.path()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) beside = true;
        if (!beside) ::usleep(10000);
    }
    EXPECT_TRUE(beside);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipe_fds[1]);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(out), "Der Hund ist klein.\n");
    files = 0;
    for (const auto& entry : fs::directory_iterator(work.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u);  // in.txt, out.txt, link.txt

    // A FIFO, a device and standard output are written as they are.
    r = Run({"-SE-", "-N", "in.txt", "/dev/null"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Names may be as long as the system takes them: two absolute names of
// several hundred characters, in folders deep enough to need them.
TEST_F(FilesTest, LongAbsoluteNames) {
    fs::path deep = work.path();
    for (int i = 0; i < 6; ++i) deep /= std::string(60, static_cast<char>('a' + i));
    fs::create_directories(deep);
    const fs::path in = deep / "eingabe.txt", out = deep / "ausgabe.txt";
    ASSERT_GT(in.string().size(), 343u);
    WriteFile(in, "Das Haus ist alt.\n");
    Result r = Run({"-SE-", "-N", in.string(), out.string()});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(out), "Das Haus ist alt.\n");
    // Longer than any path: refused, named.
    const std::string too_long = "x/" + std::string(4100, 'x');
    r = Run({too_long});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err).rfind("Name too long: " + too_long + "\n", 0), 0u);
}

}  // namespace
}  // namespace gorvan::e2e
