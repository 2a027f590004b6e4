// Words looked up in the default finder dictionary of a fixture dictionary
// directory: translations capitalised like the source, unknown words as
// typed and counted, redirects, the data of an accented spelling, hyphen
// compounds, prefixes of the engine's prefix list, and switch -T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "platform/codepage.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_FINDER_LIB_DIR;

class FinderRun : public ::testing::Test {
protected:
    Result Run(const std::string& input, std::vector<std::string> args = {},
               const std::string& locale = "C") {
        RunOptions o;
        o.args = std::move(args);
        o.input = input;
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        o.locale = locale;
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
// and cannot be read is reported, and ends start-up before anything is
// read or written: the run would go without the user's words.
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
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(WithoutParserLines(r.err),
              "List words.not not loaded: 1048576 bytes or longer\nError 21 reading file changes.cha: Is a "
              "directory\n");
    EXPECT_EQ(r.out, "");
}

// The user word lists are in the encoding of the locale, as the text is:
// UTF-8 under a UTF-8 locale (a list that is not UTF-8 is taken as code
// page 850), code page 850 under the C locale.
TEST_F(FinderRun, UserListsInTheEncodingOfTheLocale) {
    const struct {
        std::string locale, changes, words, in, out;
    } cases[] = {
        {"C.UTF-8", "Blubber=H\xC3\xBCtte\n", "sch\xC3\xB6n\n", "Das Blubber ist sch\xC3\xB6n.\n",
         "The H\xC3\xBCtte is sch\xC3\xB6n.\n"},
        {"C.UTF-8", "Blubber=H\x81tte\n", "sch\x94n\n", "Das Blubber ist sch\xC3\xB6n.\n",
         "The H\xC3\xBCtte is sch\xC3\xB6n.\n"},
        {"C", "Blubber=H\x81tte\n", "sch\x94n\n", "Das Blubber ist sch\x94n.\n",
         "The H\x81tte is sch\x94n.\n"},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "changes.cha", c.changes);
        WriteFile(work.path() / "words.not", c.words);
        WriteFile(work.path() / "in.txt", c.in);
        const Result r = Run("", {"-N", "-SE-", "in.txt", "out.txt"}, c.locale);
        EXPECT_EQ(r.exit_code, 0) << c.locale << " " << c.changes;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.locale << " " << c.changes;
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), c.out) << c.locale << " " << c.changes;
    }
}

// Any number of different characters outside the code page comes back, so
// long as one sentence does not hold more than 22 of them.
TEST_F(FinderRun, ManyCharactersOutsideTheCodePage) {
    std::string in, out;
    for (int i = 0; i < 60; ++i) {
        std::string han;
        utf8_append(han, static_cast<char32_t>(0x4E00 + i));
        in += "Das Haus " + han + " ist alt.\n";
        out += "The House " + han + " is old.\n";
    }
    WriteFile(work.path() / "in.txt", in);
    const Result r = Run("", {"-N", "-SE-", "in.txt", "out.txt"}, "C.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), out);
}

// A line with more different characters outside the code page than there
// are bytes for them comes back as it was read, every character in its
// place, and is counted; the lines around it are analysed as ever, the
// line before it as a sentence of its own. In normal and in line mode, from
// a file and from standard input.
TEST_F(FinderRun, LineWithTooManyCharactersOutsideTheCodePage) {
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 12; ++c) utf8_append(many, c);
    many += " ";
    for (char32_t c = 0x03B1; c < 0x03B1 + 8; ++c) utf8_append(many, c);  // Greek
    many += " ";
    for (char32_t c = 0x0430; c < 0x0430 + 8; ++c) utf8_append(many, c);  // Cyrillic
    many += " \xF0\x9F\x98\x80 \xE2\x80\x9E";                             // an emoji, a quote
    const std::string line = "Das Haus " + many + " ist alt.\n";
    const std::string in =
        "Das Haus ist alt.\nDas Haus\n" + line + "Das Haus " + many.substr(0, 6) + " ist alt.\n";
    const std::string out =
        "The House is old.\nThe House\n" + line + "The House " + many.substr(0, 6) + " is old.\n";
    const std::string said =
        "Lines with too many different characters outside the code page, written as read: 1\n";
    WriteFile(work.path() / "in.txt", in);
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"-\\N"}}) {
        std::vector<std::string> args = mode;
        for (const char* a : {"-N", "-SE-", "in.txt", "out.txt"}) args.push_back(a);
        Result r = Run("", args, "C.UTF-8");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(WithoutParserLines(r.err), said);
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), out);
        args = mode;
        args.push_back("-SE-");
        r = Run(in, args, "C.UTF-8");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(WithoutParserLines(r.err), said);
        EXPECT_EQ(r.out, out);
    }
    // An output file of another code page cannot hold them: each is "?".
    const Result r = Run("", {"-N", "-SE-", "-FO", "ansi", "in.txt", "out.txt"}, "C.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadFile(work.path() / "out.txt"),
              "The House is old.\nThe House\nDas Haus ???????????? ???????? ???????? ? ? ist alt.\nThe House "
              "?? is old.\n");
}

// An option file is in the locale's encoding, as the text is: its markers
// of an untranslated region match the text's, while the names in it open
// the files the user named.
TEST_F(FinderRun, OptionFilesInTheEncodingOfTheLocale) {
    const struct {
        std::string locale, open, close, in_name, out_name;
    } cases[] = {
        {"C.UTF-8", "\xC2\xAB", "\xC2\xBB",
         "B\xC3\xBC"
         "cher.txt",
         "Ausgabe-\xC3\xB6.txt"},
        {"C", "\xAE", "\xAF",
         "B\x81"
         "cher.txt",
         "Ausgabe-\x94.txt"},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "opts", "-<" + c.open + "\n->" + c.close + "\n" + c.in_name + "\n-O " +
                                            c.out_name + "\n-N\n-SE-\n");
        WriteFile(work.path() / c.in_name, "Das Haus ist alt.\n" + c.open + "\nDas Haus ist alt.\n" +
                                               c.close + "\nDas Haus ist alt.\n");
        const Result r = Run("", {"@opts"}, c.locale);
        EXPECT_EQ(r.exit_code, 0) << c.locale;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.locale;
        EXPECT_EQ(ReadFile(work.path() / c.out_name),
                  "The House is old.\nDas Haus ist alt.\nThe House is old.\n")
            << c.locale;
    }
}

// Every word that goes in comes out, however long a sentence's output
// grows: 300 words of five letters, each translated into nine.
TEST_F(FinderRun, LongSentencesLoseNoWord) {
    std::string in;
    for (int i = 0; i < 300; ++i) in += "sch\x94n ";
    in.back() = '.';
    in += "\n";
    std::string out;
    for (int i = 0; i < 300; ++i) out += "beautiful ";
    out.back() = '.';
    WriteFile(work.path() / "in.txt", in);
    for (const char* layout : {"-F-", "-F"}) {
        const Result r = Run("", {"-N", "-SE-", layout, "-R", "3072", "in.txt", "out.txt"});
        EXPECT_EQ(r.exit_code, 0) << layout;
        const std::string got = ReadFile(work.path() / "out.txt");
        EXPECT_TRUE(got == out + "\n") << layout << ": " << got.size() << " bytes";
    }
}

// Under a UTF-8 locale the files of the default code mode are UTF-8, read
// and written as the terminal is; under the C locale they are code page
// 850. Either way the same words are found.
TEST_F(FinderRun, TextFilesInTheEncodingOfTheLocale) {
    const std::string text850 = "Das Haus ist sch\x94n.\nDer B\x84r ist alt.\n",
                      text8 = "Das Haus ist sch\xC3\xB6n.\nDer B\xC3\xA4r ist alt.\n";
    const std::string out850 = "The House is beautiful.\nDer B\x84r is old.\n",
                      out8 = "The House is beautiful.\nDer B\xC3\xA4r is old.\n";
    const struct {
        std::string locale, in, out;
    } cases[] = {
        {"C", text850, out850},
        {"C.UTF-8", text8, out8},
        // A byte-order mark at the start is dropped.
        {"C.UTF-8", "\xEF\xBB\xBF" + text8, out8},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", c.in);
        Result r = Run("", {"-N", "-SE-", "in.txt", "out.txt"}, c.locale);
        EXPECT_EQ(r.exit_code, 0) << c.locale;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.locale;
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), c.out) << c.locale;
        // The statistics count the same words and characters.
        r = Run("", {"in.txt"}, c.locale);
        EXPECT_EQ(Body(r.out), (c.locale == "C" ? out850 : out8) + Statistics(2, 37, 8, 2)) << c.locale;
    }
}

// The start column of the input window counts characters in a UTF-8 file
// as it does bytes in a code-page file; a byte-order mark is no column.
TEST_F(FinderRun, WindowColumnsInUtf8Files) {
    const struct {
        std::string locale, in, out;
    } cases[] = {
        {"C", "\x81\x81 Das Haus.\n\x84\x84 Das Haus ist alt.\n", "The House is old.\n"},
        {"C.UTF-8", "\xEF\xBB\xBF\xC3\xBC\xC3\xBC Das Haus.\n\xC3\xA4\xC3\xA4 Das Haus ist alt.\n",
         "The House is old.\n"},
    };
    for (const auto& c : cases) {
        WriteFile(work.path() / "in.txt", c.in);
        const Result r = Run("", {"-N", "-SE-", "-LB 2", "-CB 4", "in.txt", "out.txt"}, c.locale);
        EXPECT_EQ(r.exit_code, 0) << c.locale;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.locale;
        EXPECT_EQ(ReadFile(work.path() / "out.txt"), c.out) << c.locale;
    }
}

// A character that code page 850 lacks stays one character where it stood
// and comes back as it came; a byte that is not UTF-8 is read as U+FFFD and
// reported once.
TEST_F(FinderRun, CharactersOutsideTheCodePage) {
    const std::string emoji = "\xF0\x9F\x98\x80", han = "\xE4\xB8\xAD\xE6\x96\x87", open = "\xE2\x80\x9E",
                      close = "\xE2\x80\x9C", fffd = "\xEF\xBF\xBD";
    const std::string in =
        "Das Haus " + emoji + " ist " + open + "alt" + close + " " + han + ".\nDas Haus\xFF ist alt.\n";
    const std::string out = "The House " + emoji + " is " + open + "old" + close + " " + han +
                            ".\nThe House" + fffd + " is old.\n";
    // From a file and from the terminal.
    WriteFile(work.path() / "in.txt", in);
    Result r = Run("", {"-N", "-SE-", "in.txt", "out.txt"}, "C.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "Bytes of the input that are not UTF-8, read as U+FFFD: 1\n");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"), out);
    r = Run(in, {}, "C.UTF-8");
    EXPECT_EQ(WithoutParserLines(r.err), "Bytes of the input that are not UTF-8, read as U+FFFD: 1\n");
    EXPECT_EQ(Body(r.out), out + Statistics(2, 44, 8, 0));

    // The other code modes keep their meaning: a file of code page 1252 in,
    // and out, where a character 1252 lacks becomes "?".
    WriteFile(work.path() / "in.txt",
              "Gr\xFC\xDF"
              "e.\n");
    r = Run("", {"-N", "-SE-", "-T", "-FI", "ansi", "-FO", "ansi", "in.txt", "out.txt"}, "C.UTF-8");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"),
              "Gr\xFC\xDF"
              "e.\n");
    WriteFile(work.path() / "in.txt", "Das Haus " + emoji + " " + open + "alt" + close + ".\n");
    r = Run("", {"-N", "-SE-", "-T", "-FO", "ansi", "in.txt", "out.txt"}, "C.UTF-8");
    EXPECT_EQ(ReadFile(work.path() / "out.txt"),
              "Das Haus ? \x84"
              "alt\x93.\n");
}

}  // namespace
}  // namespace gorvan::e2e
