// Text as it comes from files and other programs: UTF-16 without a mark,
// UTF-8 under a locale that is not UTF-8 or that is not installed,
// decomposed letters, and words a line end splits at a hyphen.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
// The dictionary directory with the tests' default set and prefix lists.
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;
const fs::path kHyphenLibDir = GORVAN_E2E_HYPHEN_LIB_DIR;

class InputTextTest : public ::testing::Test {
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

// UTF-16 read byte by byte is text with a NUL beside each letter and no
// word in it: refused with a message, from a file and from a pipe alike,
// with a byte-order mark or without one.
TEST_F(InputTextTest, Utf16WithoutAMarkIsRefused) {
    const std::string le("D\0a\0s\0 \0H\0a\0u\0s\0 \0i\0s\0t\0 \0a\0l\0t\0.\0\n\0", 36);
    std::string be;
    for (std::size_t i = 0; i < le.size(); i += 2) be += std::string{le[i + 1], le[i]};
    const struct {
        std::string text, message;
    } cases[] = {
        {le, "Input seems to be UTF-16LE without a byte-order mark, not read: "},
        {be, "Input seems to be UTF-16BE without a byte-order mark, not read: "},
        {std::string("\xFF\xFE", 2) + le, "Input in UTF-16LE, not read: "},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", c.text);
        Result r = RunProgram(kProgram, Options({"-SE-", "in.txt"}));
        EXPECT_EQ(r.exit_code, 255);
        EXPECT_EQ(r.err, c.message + "in.txt\n");
        EXPECT_EQ(r.out, "");
        // Standard input from a pipe (the harness gives a file: read it
        // through cat).
        RunOptions o = Options({"-c", "cat in.txt | \"$0\" -SE-", kProgram});
        r = RunProgram("/bin/sh", o);
        EXPECT_EQ(r.exit_code, 255);
        EXPECT_EQ(r.err, c.message + "standard input\n");
    }
    // Text with a NUL here and there is read as before, NULs as blanks.
    const Result r = RunProgram(kProgram, Options({"-SE-", "-G-"}, std::string("Das\0Haus ist alt.\n", 18)));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "Das Haus ist alt.\n");
}

// UTF-8 text under a locale whose text passes as it is (C, POSIX) is read
// as code page 850; that is said once at the end, with the locale to set.
TEST_F(InputTextTest, Utf8UnderTheCLocaleIsSaid) {
    const std::string utf8 =
        "Die T\xC3\xBCr ist gr\xC3\xBCn.\nDas Haus ist alt.\nGr\xC3\xBC\xC3\x9F"
        "e.\n";
    const struct {
        std::string locale, setting;
    } cases[] = {{"C", "LC_ALL=C: set LC_ALL=C.UTF-8"}, {"POSIX", "LC_ALL=POSIX: set LC_ALL=C.UTF-8"}};
    for (const auto& c : cases) {
        RunOptions o = Options({"-SE-", "-G-"}, utf8);
        o.locale = c.locale;
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, utf8);
        EXPECT_EQ(r.err, "UTF-8 text under the locale " + c.setting.substr(0, c.setting.find(':')) +
                             ", read as code page 850" + c.setting.substr(c.setting.find(':')) + "\n");
    }
    // Code page 850 text, or a code mode of its own, is no such case.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"-FI", "ansi"}}) {
        std::vector<std::string> all = {"-SE-", "-G-"};
        all.insert(all.end(), args.begin(), args.end());
        const Result r =
            RunProgram(kProgram, Options(all, args.empty() ? "Die T\x81r ist gr\x81n.\n" : utf8));
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "");
    }
}

// A UTF-8 locale that is named but not installed (setlocale fails) is
// taken by its name's character set, and that is said once.
TEST_F(InputTextTest, LocaleNamedButNotInstalled) {
    const std::string utf8 = "Die T\xC3\xBCr ist gr\xC3\xBCn.\n";
    for (const char* locale : {"xx_YY.UTF-8", "xx_YY.utf8@euro"}) {
        RunOptions o = Options({"-SE-", "-G-"}, utf8);
        o.locale = locale;
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, utf8) << locale;
        const std::string set = std::string(locale).substr(6, std::string(locale).find('@') - 6);
        EXPECT_EQ(r.err, std::string("Locale ") + locale + " is not installed; reading and writing " + set +
                             " as its name says\n");
    }
    // Without a character set in its name nothing is taken from it.
    RunOptions o = Options({"-SE-", "-G-"}, utf8);
    o.locale = "xx_YY";
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.err.rfind("UTF-8 text under the locale LC_ALL=xx_YY", 0), 0u) << r.err;
}

// Decomposed text (a letter and a combining mark, as macOS and PDF
// extraction write it) is read as the composed letter where code page 850
// has it; a pair it lacks stays as typed. The words are then found.
TEST_F(InputTextTest, DecomposedLettersAreComposed) {
    const std::string decomposed = "Das Ha\xCC\x88uschen, A\xCC\x8A und x\xCC\x88.\n";
    RunOptions o = Options({"-SE-", "-G-"}, decomposed);
    o.locale = "C.UTF-8";
    Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "Das H\xC3\xA4uschen, \xC3\x85 und x\xCC\x88.\n");
    // The same in the user's word lists.
    WriteFile(work.path() / "changes.cha", "Tu\xCC\x88r=Haus\n");
    o.input = "Die T\xC3\xBCr ist alt.\n";
    r = RunProgram(kProgram, o);
    EXPECT_EQ(r.out, "Die Haus ist alt.\n");
}

// A hyphen at a line's end: a suspended hyphen before a conjunction stays
// with its word ("Sommer- und Winterreifen"); a word the dictionaries know
// joined is joined without it; a spelling with the dash that they know
// keeps it; a joined word they do not know keeps the hyphen.
TEST_F(InputTextTest, HyphenAtTheLineEnd) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Wir kaufen Sommer-\nund Winterreifen.\n", "Wir kaufen Sommer- und Winterreifen.\n"},
        {"die Ein-\noder Ausfahrt\n", "die Ein- oder Ausfahrt\n"},
        {"die Hin-\nsowie R\x81"
         "ckfahrt\n",
         "die Hin- sowie R\x81"
         "ckfahrt\n"},
        {"die Winter-\nreifen\n", "die Winterreifen\n"},
        {"das Haus-\ntor\n", "das Haustor\n"},
        {"die E-\nmail\n", "die E-mail\n"},
        {"das Goethe-\nInstitut\n", "das Goethe-Institut\n"},
        {"die Donau-\ndampfschiffe\n", "die Donau-dampfschiffe\n"},
        // A hyphen inside a line is no line-end hyphen.
        {"Sommer- und Winterreifen\n", "Sommer- und Winterreifen\n"},
    };
    for (const auto& c : cases) {
        RunOptions o = Options({"-SE-", "-G-"}, c.in);
        o.env = {{"VQLIB", kHyphenLibDir.string()}};
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << c.in;
        EXPECT_EQ(r.out, c.out) << c.in;
    }
}

}  // namespace
}  // namespace gorvan::e2e
