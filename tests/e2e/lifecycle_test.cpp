// The program's start-up, help, failures, banner and statistics, run from
// directories other than the build directory.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kBinDir = GORVAN_BIN_DIR;
const fs::path kFixtures = fs::path(GORVAN_TEST_SOURCE_DIR) / "e2e" / "data";
// The dictionary directory with the tests' default set and prefix lists.
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;

// What start-up reports when the dictionary directory lacks the default
// set: each bare file name, the last place tried.
const std::string kDefaultSetMissing =
    "\nDictionary basedede.dic Not Loaded\n\nDictionary basede.dig Not Loaded\n";

// The help fixture as the program shows it: comment lines left out, the
// pause line replaced by its prompt, the last line (without a line end)
// not shown.
const std::string kHelpShown =
    "gorvan - German sentence analyser\n"
    "Usage: gorvan [switches] [input [output]]\n"
    "Press any key...\n  -?  this help\n";

const std::string kBannerHead =
    "\nGORVANE Satzanalysator f\x81r Deutsch, Version 3.0\n"
    "Schreiben Sie einen Satz, oder Satz einf\x81gen. Enter dr\x81"
    "cken.\n";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Mmm dd hh:mm:ss yyyy\n", the day right-aligned in two places.
bool IsDateTime(const std::string& s) {
    if (s.size() != 21) return false;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::size_t m = months.find(s.substr(0, 3));
    if (m == std::string::npos || m % 3 != 0) return false;
    return s[3] == ' ' && (s[4] == ' ' || IsDigit(s[4])) && IsDigit(s[5]) && s[6] == ' ' && IsDigit(s[7]) &&
           IsDigit(s[8]) && s[9] == ':' && IsDigit(s[10]) && IsDigit(s[11]) && s[12] == ':' &&
           IsDigit(s[13]) && IsDigit(s[14]) && s[15] == ' ' && IsDigit(s[16]) && IsDigit(s[17]) &&
           IsDigit(s[18]) && IsDigit(s[19]) && s[20] == '\n';
}

// Checks the banner block at the start of out with the given names in its
// header line; returns what follows it.
std::string AfterBanner(const std::string& out, const std::string& names) {
    const std::size_t header_at = kBannerHead.size();
    EXPECT_EQ(out.substr(0, header_at), kBannerHead);
    if (out.size() < header_at + 73) {
        ADD_FAILURE() << "output too short: " << out;
        return "";
    }
    const std::string header = out.substr(header_at, 72);
    std::string padded = names;
    padded.resize(51, ' ');
    EXPECT_EQ(header.substr(0, 51), padded);
    EXPECT_TRUE(IsDateTime(header.substr(51))) << header;
    EXPECT_EQ(out[header_at + 72], '\n');
    return WithoutTimes(out.substr(header_at + 73));
}

class ProgramTest : public ::testing::Test {
protected:
    RunOptions Options(std::vector<std::string> args = {}, std::string input = "") {
        RunOptions o;
        o.args = std::move(args);
        o.input = std::move(input);
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        return o;
    }
    TempDir work;  // the working directory: never the build directory
};

TEST_F(ProgramTest, HelpSwitchShowsTheHelpFile) {
    TempDir program_dir;
    fs::copy_file(kFixtures / "tamorpro.hlp", program_dir.path() / "tamorpro.hlp");
    for (const char* help : {"-?", "-H", "/?", "-h", "--help"}) {
        RunOptions o = Options({help});
        o.env = {{"VQBIN", program_dir.path().string()}, {"VQLIB", kBinDir.string()}};
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << help;
        EXPECT_EQ(r.out, "") << help;
        EXPECT_EQ(WithoutParserLines(r.err), kHelpShown) << help;
    }
}

// A program directory without the help file (the build puts one next to
// the program).
RunOptions WithoutHelpFile(RunOptions o, const TempDir& program_dir) {
    o.env = {{"VQBIN", program_dir.path().string()}, {"VQLIB", kBinDir.string()}};
    return o;
}

TEST_F(ProgramTest, HelpSwitchWithoutHelpFile) {
    TempDir program_dir;
    const Result r = RunProgram(kProgram, WithoutHelpFile(Options({"-?"}), program_dir));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err), "");
}

// Switches that are bad also once every switch is known.
TEST_F(ProgramTest, BadSwitchShowsHelpAndBadArgument) {
    TempDir program_dir;
    fs::copy_file(kFixtures / "tamorpro.hlp", program_dir.path() / "tamorpro.hlp");
    for (const char* bad : {"-R60", "-LXY", "-ES8"}) {
        RunOptions o = Options({bad});
        o.env = {{"VQBIN", program_dir.path().string()}, {"VQLIB", kBinDir.string()}};
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 1) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(WithoutParserLines(r.err),
                  "Bad switch: " + std::string(bad) + "\n" + kHelpShown + "Bad argument\n")
            << bad;
    }
}

TEST_F(ProgramTest, BadSwitchWithoutHelpFile) {
    TempDir program_dir;
    const Result r = RunProgram(kProgram, WithoutHelpFile(Options({"-LXY", "-?"}), program_dir));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err), "Bad switch: -LXY\nBad argument\n");
}

// The finder's prefix list is looked for in the working directory, then in
// the dictionary directory (VQLIB, else the program's own directory).
TEST_F(ProgramTest, FinderPrefixListPlaces) {
    const struct {
        const char* name;
        bool next_to_program, in_cwd, in_vqlib, set_vqlib;
        int exit_code;
    } cases[] = {
        {"nowhere", false, false, false, true, 1},
        {"nowhere, no VQLIB", false, false, false, false, 1},
        {"next to the program", true, false, false, false, 0},
        {"next to the program but VQLIB elsewhere", true, false, false, true, 1},
        {"in the working directory", false, true, false, true, 0},
        {"in VQLIB", false, false, true, true, 0},
    };
    for (const auto& c : cases) {
        TempDir program_dir, lib_dir, cwd;
        const fs::path program = program_dir.path() / "gorvan";
        fs::copy_file(kProgram, program);
        if (c.next_to_program) fs::copy_file(kBinDir / "prefde.pre", program_dir.path() / "prefde.pre");
        if (c.in_cwd) fs::copy_file(kBinDir / "prefde.pre", cwd.path() / "prefde.pre");
        if (c.in_vqlib) fs::copy_file(kBinDir / "prefde.pre", lib_dir.path() / "prefde.pre");
        RunOptions o;
        o.cwd = cwd.path();
        if (c.set_vqlib) o.env = {{"VQLIB", lib_dir.path().string()}};
        const Result r = RunProgram(program.string(), o);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
        if (c.exit_code == 1) {
            EXPECT_EQ(r.out, "") << c.name;
            // The list is named where it was looked for last.
            const fs::path data_dir = c.set_vqlib ? lib_dir.path() : program_dir.path();
            EXPECT_EQ(WithoutParserLines(r.err),
                      "Cannot read " + (data_dir / "prefde.pre").string() + "\nNo memory\n")
                << c.name;
        } else {
            EXPECT_EQ(WithoutParserLines(r.err), kDefaultSetMissing) << c.name;
            EXPECT_EQ(AfterBanner(r.out, "CON CON"), Statistics(0, 0)) << c.name;
        }
    }
}

TEST_F(ProgramTest, EmptyInputGivesBannerAndStatistics) {
    const Result r = RunProgram(kProgram, Options());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(AfterBanner(r.out, "CON CON"), Statistics(0, 0));
}

TEST_F(ProgramTest, LinesComeBackAndAreCounted) {
    // Trailing white space before a line end goes; a last line without one
    // keeps its end. Every word stays as typed and counts as unknown.
    const Result r = RunProgram(kProgram, Options({}, "Qwert zuiop asdf.\n  Yxcvb nmlk  \t\n\nlkjh gfdsa"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(AfterBanner(r.out, "CON CON"),
              "Qwert zuiop asdf.\n  Yxcvb nmlk\n\nlkjh gfdsa" + Statistics(4, 18 + 13 + 1 + 10, 7, 7));
}

TEST_F(ProgramTest, Utf8TerminalText) {
    RunOptions o = Options({},
                           "Gr\xC3\xBC\xC3\x9F"
                           "e\n");
    o.locale = "C.UTF-8";
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.rfind("\nGORVANE Satzanalysator f\xC3\xBCr Deutsch", 0), 0u) << r.out;
    // One character read is one byte inside: "Grüße" and its line end are 6.
    EXPECT_NE(WithoutTimes(r.out).find("\nGr\xC3\xBC\xC3\x9F"
                                       "e\n" +
                                       Statistics(1, 6, 1, 1)),
              std::string::npos)
        << r.out;
}

TEST_F(ProgramTest, UnopenableInputFile) {
    const Result r = RunProgram(kProgram, Options({"missing.txt"}));
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(WithoutParserLines(r.err), "Error 2 opening file missing.txt: No such file or directory\n");
    // The input is opened before anything is written.
    EXPECT_EQ(r.out, "");
}

// A run that cannot read its input leaves the output file as it was, and a
// run never writes into the file it reads.
TEST_F(ProgramTest, OutputStaysAsItWasWhenTheInputCannotBeRead) {
    const fs::path out = work.path() / "out.txt";
    WriteFile(work.path() / "in.txt", "Text\n");
    fs::create_directory(work.path() / "dir");
    fs::create_hard_link(work.path() / "in.txt", work.path() / "link.txt");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-N", "missing.txt", "out.txt"}, "Error 2 opening file missing.txt: No such file or directory\n"},
        {{"-N", "dir", "out.txt"}, "Error 21 reading file dir: Is a directory\n"},
        // A file whose reading fails (memory at address 0).
        {{"-N", "/proc/self/mem", "out.txt"}, "Error 5 reading file /proc/self/mem: Input/output error\n"},
        {{"-N", "in.txt", "in.txt"}, "Input and output are the same file: in.txt\n"},
        {{"in.txt", "./in.txt"}, "Input and output are the same file: in.txt\n"},
        {{"-N", "in.txt", "link.txt"}, "Input and output are the same file: in.txt\n"},
    };
    for (const auto& c : cases) {
        WriteFile(out, "alter Inhalt\n");
        const Result r = RunProgram(kProgram, Options(c.args));
        EXPECT_EQ(r.exit_code, 255) << c.args[1];
        EXPECT_EQ(WithoutParserLines(r.err), c.err) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_EQ(ReadFile(out), "alter Inhalt\n") << c.args[1];
        EXPECT_EQ(ReadFile(work.path() / "in.txt"), "Text\n") << c.args[1];
    }
}

// Standard input that is a directory is an error, not an empty run.
TEST_F(ProgramTest, StandardInputThatIsADirectory) {
    RunOptions o = Options({"-SE-"});
    o.stdin_path = work.path();
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.err, "Error 21 reading standard input: Is a directory\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, UnopenableOutputFile) {
    WriteFile(work.path() / "in.txt", "Text\n");
    const Result r = RunProgram(kProgram, Options({"in.txt", "nodir/out.txt"}));
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(WithoutParserLines(r.err), "Error 2 opening file nodir/out.txt: No such file or directory\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, InputAndOutputFiles) {
    // CR LF, a lone CR, a NUL byte and a last line without a line end; the
    // lines hold no sentence end, so they make one sentence at the end.
    static const char kInput[] = "qwer\r\nasdf\ryxc\0vbn  \nmnbv";
    WriteFile(work.path() / "in.txt", std::string(kInput, sizeof kInput - 1));
    const std::string body = "qwer asdf yxc vbn mnbv\n" + Statistics(4, 5 + 5 + 8 + 5, 5, 5);
    for (int run = 1; run <= 2; ++run) {
        const Result r = RunProgram(kProgram, Options({"in.txt", "out.txt"}));
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(WithoutParserLines(r.err), "");
    }
    // The output file is appended to by default.
    const std::string text = ReadFile(work.path() / "out.txt");
    const std::string first = AfterBanner(text, "IN.TXT OUT.TXT");
    ASSERT_GE(first.size(), body.size());
    EXPECT_EQ(first.substr(0, body.size()), body);
    EXPECT_EQ(AfterBanner(first.substr(body.size()), "IN.TXT OUT.TXT"), body);
}

TEST_F(ProgramTest, ConsoleNamesAndRedirectionMarks) {
    WriteFile(work.path() / "in.txt", "Zeile\n");
    const struct {
        std::vector<std::string> args;
        std::string names;
    } cases[] = {
        {{"<in.txt"}, "IN.TXT CON"},
        {{"in.txt", "CON"}, "IN.TXT CON"},  // named: opened as a file, which is the console
        {{"in.txt", "con"}, "IN.TXT CON"},
        {{"in.txt", "*.*"}, "IN.TXT CON"},
    };
    for (const auto& c : cases) {
        const Result r = RunProgram(kProgram, Options(c.args));
        EXPECT_EQ(r.exit_code, 0) << c.names;
        EXPECT_EQ(WithoutParserLines(r.err), "");
        EXPECT_EQ(AfterBanner(r.out, c.names), "Zeile\n" + Statistics(1, 6, 1, 1)) << c.names;
    }
    // Standard input named "CON".
    const Result r = RunProgram(kProgram, Options({"CON"}, "Eingabe\n"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(AfterBanner(r.out, "CON CON"), "Eingabe\n" + Statistics(1, 8, 1, 1));
}

TEST_F(ProgramTest, AppendAndReplaceMarks) {
    WriteFile(work.path() / "in.txt", "Zeile\n");
    WriteFile(work.path() / "out.txt", "alt\n");
    Result r = RunProgram(kProgram, Options({"in.txt", ">>out.txt"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadFile(work.path() / "out.txt").rfind("alt\n\nGORVANE", 0), 0u);
    r = RunProgram(kProgram, Options({"in.txt", ">out2.txt"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(AfterBanner(ReadFile(work.path() / "out2.txt"), "IN.TXT OUT2.TXT"),
              "Zeile\n" + Statistics(1, 6, 1, 1));
}

// Output named "CON" is standard output, which may be the input file:
// `gorvan a.txt CON >> a.txt` would read its own output without end.
TEST_F(ProgramTest, ConsoleOutputThatIsTheInputFile) {
    WriteFile(work.path() / "in.txt", "Text\n");
    for (const char* con : {"CON", "con"}) {
        RunOptions o = Options({"in.txt", con});
        o.stdout_path = work.path() / "in.txt";
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 255) << con;
        EXPECT_EQ(WithoutParserLines(r.err), "Input and output are the same file: in.txt\n") << con;
        EXPECT_EQ(ReadFile(work.path() / "in.txt"), "Text\n") << con;
    }
}

// Started with standard streams closed (cron, daemons, `<&-`), the program
// runs as with them on /dev/null: no file it opens takes their place, so no
// dictionary is read as the text and no class picture lands in the output.
TEST_F(ProgramTest, ClosedStandardStreams) {
    const std::string text = "Das Haus ist alt.\nDer Hund ist klein.\n";
    WriteFile(work.path() / "in.txt", text);
    const Result plain = RunProgram(kProgram, Options({"-SE-", "-N", "in.txt", "out.txt"}));
    ASSERT_EQ(plain.exit_code, 0);
    const std::string expected = ReadFile(work.path() / "out.txt");
    ASSERT_FALSE(expected.empty());
    const struct {
        std::vector<int> closed;
        bool file;
    } cases[] = {
        {{2}, true}, {{1}, true}, {{0}, true}, {{0, 1, 2}, true}, {{0}, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.closed.size()) + " from " + std::to_string(c.closed[0]);
        RunOptions o = c.file ? Options({"-SE-", "-N", "in.txt", "out.txt"}) : Options({"-SE-"});
        o.closed = c.closed;
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << what;
        if (c.file) {
            EXPECT_EQ(ReadFile(work.path() / "out.txt"), expected) << what;
        } else {
            // Standard input closed: an empty text.
            EXPECT_EQ(r.out, "") << what;
        }
    }
}

// Data files that are no regular files (a FIFO would block the start for
// ever) are passed over, and said.
TEST_F(ProgramTest, DataFilesThatAreNotRegularFiles) {
    for (const char* name : {"words.not", "changes.cha", "prefdeen.pre"})
        ASSERT_EQ(mkfifo((work.path() / name).c_str(), 0600), 0) << name;
    Result r = RunProgram(kProgram, Options({"-SE-"}, "Zeile\n"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err),
              "Not a regular file, skipped: words.not\nNot a regular file, skipped: changes.cha\n"
              "Not a regular file, skipped: prefdeen.pre\n");
    EXPECT_EQ(r.out, "Zeile\n");

    // A dictionary of a list, and the help file.
    TempDir program_dir;
    const fs::path help = program_dir.path() / "tamorpro.hlp";
    ASSERT_EQ(mkfifo(help.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((work.path() / "fifo.dic").c_str(), 0600), 0);
    RunOptions o = WithoutHelpFile(Options({"-?"}), program_dir);
    r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "Not a regular file, skipped: " + help.string() + "\n");
    o.args = {"-SE-", "-CDEEN ./fifo.dic:0"};
    o.input = "Zeile\n";
    r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err).rfind("Not a regular file, skipped: ./fifo.dic\n", 0), 0u) << r.err;
}

// Where the program and its data are is said when the start fails for it.
TEST_F(ProgramTest, MissingDictionaryDirectoryIsNamed) {
    RunOptions o = Options();
    o.env = {{"VQLIB", "/nonexistent/gorvan"}};
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err), "Dictionary directory not found: /nonexistent/gorvan/\nNo memory\n");
}

// A file name is bytes of the locale's set: a message shows it as typed,
// not its bytes read as code page 850.
TEST_F(ProgramTest, FileNamesInMessagesAreShownAsTyped) {
    RunOptions o = Options();
    o.locale = "C.UTF-8";
    o.env = {{"VQLIB", "/nonexistent/\xC3\x84rger"}};
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(WithoutParserLines(r.err),
              "Dictionary directory not found: /nonexistent/\xC3\x84rger/\nNo memory\n");
}

// A working directory longer than a directory field holds is worked in.
TEST_F(ProgramTest, LongWorkingDirectory) {
    fs::path deep = work.path();
    while (deep.string().size() < 300) deep /= std::string(40, 'd');
    fs::create_directories(deep);
    WriteFile(deep / "in.txt", "Zeile\n");
    RunOptions o = Options({"-SE-", "-N", "in.txt", "out.txt"});
    o.cwd = deep;
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(deep / "out.txt"), "Zeile\n");
}

// UTF-16 text, named by its byte-order mark, is refused before the output
// is touched rather than read byte by byte.
TEST_F(ProgramTest, Utf16InputIsRefused) {
    const struct {
        std::string text, encoding;
    } cases[] = {
        {std::string("\xFF\xFEZ\0e\0i\0l\0e\0\n\0", 14), "UTF-16LE"},
        {std::string("\xFE\xFF\0Z\0e\0i\0l\0e\0\n", 14), "UTF-16BE"},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", c.text);
        WriteFile(work.path() / "out.txt", "alt\n");
        Result r = RunProgram(kProgram, Options({"in.txt", "out.txt"}));
        EXPECT_EQ(r.exit_code, 255) << c.encoding;
        EXPECT_EQ(WithoutParserLines(r.err), "Input in " + c.encoding + ", not read: in.txt\n");
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), "alt\n");
        RunOptions o = Options();
        o.stdin_path = work.path() / "in.txt";
        r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 255) << c.encoding;
        EXPECT_EQ(WithoutParserLines(r.err), "Input in " + c.encoding + ", not read: standard input\n");
        EXPECT_EQ(r.out, "");
    }
}

// A signal that ends the program while it waits for a key at the terminal
// leaves the terminal as it found it: echo on, lines edited.
TEST_F(ProgramTest, TerminalIsRestoredWhenEndedDuringTheKeyWait) {
    for (const int sig : {SIGINT, SIGTERM}) {
        int master = -1, slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios before{};
        ASSERT_EQ(tcgetattr(slave, &before), 0);
        ASSERT_NE(before.c_lflag & ECHO, 0u);
        std::string lib = "VQLIB=" + kLibDir.string(), locale = "LC_ALL=C";
        char* envp[] = {lib.data(), locale.data(), nullptr};
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            if (slave > 2) close(slave);
            close(master);
            if (chdir(work.path().c_str()) != 0) _exit(126);
            execle(kProgram.c_str(), kProgram.c_str(), "-SE-", static_cast<char*>(nullptr), envp);
            _exit(127);
        }
        const std::string line = "Das Haus ist alt.\n";
        ASSERT_EQ(write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // Wait until the program has switched echo off for the key wait,
        // reading what it writes meanwhile.
        bool waiting = false;
        for (int i = 0; i < 400 && !waiting; ++i) {
            pollfd p{master, POLLIN, 0};
            char sink[512];
            if (poll(&p, 1, 50) > 0 && read(master, sink, sizeof sink) < 0) break;
            termios now{};
            waiting = tcgetattr(slave, &now) == 0 && (now.c_lflag & ECHO) == 0;
        }
        EXPECT_TRUE(waiting) << sig;
        kill(pid, sig);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        termios after{};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_NE(after.c_lflag & ECHO, 0u) << sig;
        EXPECT_NE(after.c_lflag & ICANON, 0u) << sig;
        close(master);
        close(slave);
    }
}

// A name longer than the system takes is refused as a bad argument; a
// shorter one is left to the file system to judge.
TEST_F(ProgramTest, LongNameIsRefused) {
    const std::string name(4096, 'x');
    TempDir program_dir;
    Result r = RunProgram(kProgram, WithoutHelpFile(Options({name}), program_dir));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err), "Name too long: " + name + "\nBad argument\n");
    const std::string file(300, 'x');
    r = RunProgram(kProgram, Options({file}));
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutParserLines(r.err), "Error 36 opening file " + file + ": File name too long\n");
}

}  // namespace
}  // namespace gorvan::e2e
