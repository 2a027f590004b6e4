// The command line, option files, the shipped help file and the code modes,
// run through the built program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kBinDir = GORVAN_BIN_DIR;
// The dictionary directory with the tests' default set and prefix lists.
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;
const fs::path kHelpSource = fs::path(GORVAN_TEST_SOURCE_DIR) / ".." / "data" / "tamorpro.hlp";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The help file as the pager shows it, with the given key prompt (the next
// page starts on a line of its own).
std::string HelpShown(const std::string& prompt) {
    std::string shown;
    for (const std::string& line : Lines(ReadFile(kHelpSource))) {
        if (line.rfind("*", 0) == 0) continue;
        if (line.rfind("@.", 0) == 0)
            shown += prompt + "\n";
        else
            shown += line + "\n";
    }
    return shown;
}

class OptionsProgramTest : public ::testing::Test {
protected:
    RunOptions Options(std::vector<std::string> args, std::string input = "") {
        RunOptions o;
        o.args = std::move(args);
        o.input = std::move(input);
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        return o;
    }
    TempDir work;
};

TEST(HelpFile, FormatAndContents) {
    const std::string text = ReadFile(kHelpSource);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');  // a last line without its end is not shown
    int page = 0, pages = 1;
    for (const std::string& line : Lines(text)) {
        EXPECT_LT(line.size(), 80u) << line;
        for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
        if (line.rfind("*", 0) == 0) continue;
        if (line.rfind("@.", 0) == 0) {
            ++pages;
            page = 0;
            continue;
        }
        EXPECT_LE(++page, 22) << "page " << pages << " fills more than a screen";
    }
    EXPECT_GE(pages, 3);
    const std::string shown = HelpShown("");
    for (const char* sw :
         {"-#",      "-$",       "-<",   "->",  "-{",   "-}",   "-?",   "-@",    "-A",     "-AM",   "-AR",
          "-B",      "-BI",      "-BW",  "-C",  "-CB",  "-CE",  "-D",   "-E",    "-EE",    "-ES",   "-EW",
          "-F",      "-FI",      "-FL",  "-FO", "-G",   "-H",   "-HR",  "-HE",   "-I",     "-J",    "-L",
          "-LA",     "-LB",      "-LE",  "-LH", "-LI",  "-LO",  "-LS",  "-L EN", "-M",     "-MA",   "-MM",
          "-MR",     "-ME",      "-N",   "-O",  "-O+",  "-P",   "-PE",  "-Q",    "-Q?",    "-R",    "-RI",
          "-SE",     "-SI",      "-SL",  "-SM", "-SO",  "-ST",  "-T",   "-TU",   "-U",     "-UW",   "-W",
          "-WI",     "-WM",      "-WO",  "-WW", "-X",   "-\\N", "-\\T", "@file", "#file",  "+file", "<input",
          ">output", ">>output", ".pro", "oem", "ansi", "mac",  "koi8", "iso",   "qwerty", "html"}) {
        EXPECT_NE(shown.find(sw), std::string::npos) << sw;
    }
}

TEST_F(OptionsProgramTest, ShippedHelpWithoutATerminal) {
    // The help file lies next to the built program. Away from a terminal
    // its pages are not paged: no prompt, no wait, standard input untouched.
    for (const char* help : {"-?", "--help"}) {
        const Result r = RunProgram(kProgram, Options({"-HR", help}, "\n\n\n\n\n\n"));
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(WithoutParserLines(r.err), HelpShown(""));
    }
}

TEST_F(OptionsProgramTest, BadSwitchShowsTheShippedHelp) {
    const Result r = RunProgram(kProgram, Options({"-LS", "80"}));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(WithoutParserLines(r.err), "Bad switch: -LS 80\n" + HelpShown("") + "Bad argument\n");
}

// A value written right after the switch letters is refused, the switch
// named; nothing is run and no file is written ("-Oout2.txt" never writes
// "ut2.txt").
TEST_F(OptionsProgramTest, ValueWithoutItsBlankIsRefused) {
    WriteFile(work.path() / "in.txt", "Text\n");
    for (const char* bad : {"-Oout2.txt", "-R60", "-FI latin1", "-FIutf8", "-FO utf16"}) {
        const Result r = RunProgram(kProgram, Options({"-SE-", "in.txt", bad}));
        EXPECT_EQ(r.exit_code, 1) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(r.err.rfind("Bad switch: " + std::string(bad) + "\n", 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(work.path() / "ut2.txt"));
        EXPECT_FALSE(fs::exists(work.path() / "out2.txt"));
    }
}

// An option file, a words list or a prefix list before or after the names
// takes no place of the input or the output; after "--" every argument is
// a name.
TEST_F(OptionsProgramTest, FileArgumentsTakeNoNamePlace) {
    WriteFile(work.path() / "opts", "-N\n-SE-\n");
    WriteFile(work.path() / "x.not", "Text\n");
    WriteFile(work.path() / "-in.txt", "Minus\n");
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"@opts", "in.txt"}, "Text\n"},
        {{"in.txt", "@opts"}, "Text\n"},
        {{"#x.not", "in.txt", "-SE-"}, "Text\n"},
        {{"-SE-", "--", "-in.txt"}, "Minus\n"},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", "Text\n");
        const Result r = RunProgram(kProgram, Options(c.args, "nicht gelesen\n"));
        EXPECT_EQ(r.exit_code, 0) << c.args[0];
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(ReadFile(work.path() / "in.txt"), "Text\n") << c.args[0];
        EXPECT_FALSE(fs::exists(work.path() / "@opts")) << c.args[0];
    }
}

TEST_F(OptionsProgramTest, NamesWithBlanksAndAbsolutePaths) {
    WriteFile(work.path() / "my in.txt", "Zeile eins\n");
    Result r = RunProgram(kProgram, Options({"my in.txt", "my out.txt", "-SE-"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(work.path() / "my out.txt"), "Zeile eins\n");

    const std::string in = (work.path() / "my in.txt").string(), out = (work.path() / "abs.txt").string();
    r = RunProgram(kProgram, Options({in, out, "/SE-", "/R", "60"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(out), "Zeile eins\n");
}

// Names after a switch that takes no value are the input and the output.
TEST_F(OptionsProgramTest, NamesAfterSwitches) {
    WriteFile(work.path() / "in.txt", "Zeile eins\n");
    Result r = RunProgram(kProgram, Options({"-SE-", "in.txt"}, "nicht gelesen\n"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(r.out, "Zeile eins\n");

    WriteFile(work.path() / "out.txt", "alter Inhalt\n");
    r = RunProgram(kProgram, Options({"-N", "in.txt", "out.txt", "-SE-"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), "Zeile eins\n");

    // A switch still takes its value from the next argument.
    r = RunProgram(kProgram, Options({"-SE-", "-R", "60", "in.txt", "-O", "o2.txt"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(work.path() / "o2.txt"), "Zeile eins\n");
}

TEST_F(OptionsProgramTest, OptionFile) {
    WriteFile(work.path() / "in.txt", "Text\n");
    WriteFile(work.path() / "opts", "* no banner, no statistics\n-SE-\n-R60\nin.txt out.txt\n-G-");
    const Result r = RunProgram(kProgram, Options({"@opts"}));
    EXPECT_EQ(r.exit_code, 0);  // the bad "-R60" line is reported and skipped
    EXPECT_EQ(WithoutParserLines(r.err), "Bad argument in line 3 of option file opts\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), "Text\n");
}

TEST_F(OptionsProgramTest, BadDigitsAreReportedAndTaken) {
    const Result r = RunProgram(kProgram, Options({"-SE-", "-R", "60x"}, "Satz\n"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "\nError: Invalid decimal digit x.\n");
    EXPECT_EQ(r.out, "Satz\n");
}

// Files in each code mode: the line is read in the input mode and written
// in the output mode.
TEST_F(OptionsProgramTest, CodeModesOfFiles) {
    const std::string cyr866 = "\xAF\xE0\xA8\xA2\xA5\xE2", cyr1251 = "\xEF\xF0\xE8\xE2\xE5\xF2",
                      koi8 = "\xD0\xD2\xC9\xD7\xC5\xD4", iso = "\xDF\xE0\xD8\xD2\xD5\xE2";
    const std::string latin850 =
                          "Gr\x81\xE1"
                          "e",
                      latin1252 =
                          "Gr\xFC\xDF"
                          "e";
    const struct {
        std::vector<std::string> switches;
        std::string input, output;
    } cases[] = {
        {{}, latin850, latin850},
        {{"-FI", "ansi"}, latin1252, latin850},
        {{"-FO", "ansi"}, latin850, latin1252},
        {{"-FI", "ansi", "-FO", "ansi"}, latin1252, latin1252},
        {{"-L", "RU", "-FI", "ansi"}, cyr1251, cyr866},
        {{"-L", "RU", "-FI", "ansi", "-FO", "koi8"}, cyr1251, koi8},
        {{"-L", "RU", "-FI", "koi8", "-FO", "iso"}, koi8, iso},
        {{"-L", "RU", "-FI", "iso", "-FO", "ansi"}, iso, cyr1251},
        {{"-FI", "koi8"}, koi8, koi8},  // German source: taken unchanged
        {{"-FI", "qwerty"}, "ghbdtn", cyr866},
        {{"-L", "RU", "-FO", "qwerty"}, cyr866, "ghbdtn"},
        {{"-FI", "html", "-FO", "html"}, "<b>" + latin850, "<b>" + latin850},
        {{"-FI", "mac", "-FO", "mac"}, latin850, latin850},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", c.input + "\n");
        std::vector<std::string> args = {"in.txt", "out.txt", "-N", "-SE-"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        const Result r = RunProgram(kProgram, Options(args));
        EXPECT_EQ(r.exit_code, 0) << args.back();
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), c.output + "\n") << args.back();
    }
}

// Standard input and output that are no terminal (a pipe, a redirected
// file) carry the bytes of a code mode of their own under every locale,
// as files do; a side in the default mode is in the locale's set. (At a
// terminal the text is shown as characters: tested with one.)
TEST_F(OptionsProgramTest, CodeModesOfRedirectedStandardStreams) {
    const std::string utf8 =
                          "Gr\xC3\xBC\xC3\x9F"
                          "e",
                      latin1252 =
                          "Gr\xFC\xDF"
                          "e";
    const std::string cyr1251 = "\xEF\xF0\xE8\xE2\xE5\xF2", koi8 = "\xD0\xD2\xC9\xD7\xC5\xD4",
                      iso = "\xDF\xE0\xD8\xD2\xD5\xE2",
                      cyr_utf8 = "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
    const struct {
        std::vector<std::string> switches;
        std::string input, output;
    } cases[] = {
        {{}, utf8, utf8},
        {{"-FI", "ansi"}, latin1252, utf8},
        {{"-FO", "ansi"}, utf8, latin1252},
        {{"-FI", "ansi", "-FO", "ansi"}, latin1252, latin1252},
        {{"-L", "RU", "-FI", "ansi", "-FO", "koi8"}, cyr1251, koi8},
        {{"-L", "RU", "-FI", "koi8", "-FO", "iso"}, koi8, iso},
        {{"-L", "RU", "-FO", "koi8"}, cyr_utf8, koi8},
        {{"-L", "RU", "-FI", "qwerty"}, "ghbdtn", cyr_utf8},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-SE-"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        RunOptions o = Options(args, c.input + "\n");
        o.locale = "C.UTF-8";
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << args.back();
        EXPECT_EQ(r.out, c.output + "\n") << args.back();
    }
}

// Characters of the Windows page that code page 850 lacks (the euro sign,
// typographic quotes and dashes) come back as they came, as from UTF-8: in
// UTF-8 output as themselves, in Windows output as their bytes, and "?"
// where the output's page lacks them too.
TEST_F(OptionsProgramTest, WindowsCharactersTheCodePageLacks) {
    const std::string in = "Er sagt \x84ja\x93 \x96 5 \x80.";
    const struct {
        const char* locale;
        std::vector<std::string> switches;
        std::string output;
    } cases[] = {
        {"C.UTF-8", {"-FI", "ansi"}, "Er sagt \xE2\x80\x9Eja\xE2\x80\x9C \xE2\x80\x93 5 \xE2\x82\xAC."},
        {"C.UTF-8", {"-FI", "ansi", "-FO", "ansi"}, in},
        {"C", {"-FI", "ansi", "-FO", "ansi"}, in},
        {"C", {"-FI", "ansi"}, "Er sagt ?ja? ? 5 ?."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-SE-", "-G-"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        RunOptions o = Options(args, in + "\n");
        o.locale = c.locale;
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << c.locale << " " << args.back();
        EXPECT_EQ(r.out, c.output + "\n") << c.locale << " " << args.back();
    }
}

// The banner is a message: in ANSI mode it is written in Windows code.
TEST_F(OptionsProgramTest, BannerInTheOutputMode) {
    const Result r = RunProgram(kProgram, Options({"-FO", "ansi"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.rfind("\nGORVANE Satzanalysator f\xFCr Deutsch", 0), 0u) << r.out;
}

}  // namespace
}  // namespace gorvan::e2e
