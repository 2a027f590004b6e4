// The road of a sentence through the program: line intake, sentence ends,
// directives, tokens and the output text, with the statistics counters.
// No dictionaries are loaded, so every word comes back as typed; words of
// fewer than three letters or with a full stop are kept untranslated, the
// others count as unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;

// What start-up reports for a dictionary directory without the default
// set.
const std::string kNoDictionaries =
    "\nDictionary basedede.dic Not Loaded\n\nDictionary basede.dig Not Loaded\n";

class SentenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A dictionary directory with nothing but a prefix list that no
        // word of the tests begins with.
        WriteFile(lib.path() / "prefde.pre", "zzq\n");
    }
    // Syntax analysis is off: these tests read how lines become sentences
    // and words, and which words count as unknown, before any parser pass
    // reclassifies them.
    Result Run(const std::string& input, std::vector<std::string> args = {}) {
        RunOptions o;
        o.args = std::move(args);
        o.args.push_back("-G-");
        o.input = input;
        o.cwd = work.path();
        o.env = {{"VQLIB", lib.path().string()}};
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
    TempDir lib;
};

TEST_F(SentenceTest, ConsoleTexts) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
        long lines, chars, words, unknown;
    } cases[] = {
        {"one sentence", "Das Haus ist alt.\n", "Das Haus ist alt.\n", 1, 18, 4, 4},
        {"no final line end", "Das Haus ist alt.", "Das Haus ist alt.", 1, 17, 4, 4},
        {"never ends, with a line end", "Das Haus\n", "Das Haus\n", 1, 9, 2, 2},
        {"never ends, without a line end", "Das Haus", "Das Haus", 1, 8, 2, 2},
        {"empty line between", "Eine Zeile\nund noch eine\n\nNeu.\n", "Eine Zeile und noch eine\n\nNeu.\n", 4,
         11 + 14 + 1 + 5, 6, 6},
        {"sentence over lines", "Ein Satz, der\nsich zieht.\n", "Ein Satz, der sich zieht.\n", 2, 14 + 12, 5,
         5},
        {"several sentences on a line", "Eins. Zwei! Drei?\n", "Eins. Zwei! Drei?\n", 1, 18, 3, 3},
        {"colon and semicolon ends", "So geht es:\nerstens; zweitens\n", "So geht es:\nerstens; zweitens\n",
         2, 12 + 18, 5, 3},
        {"colon inside", "Er sagt: komm.\n", "Er sagt: komm.\n", 1, 15, 3, 2},
        {"abbreviation", "Dr. Meier kommt.\n", "Dr. Meier kommt.\n", 1, 17, 3, 2},
        {"trailing blanks and indentation", "   Es regnet.   \n", "   Es regnet.\n", 1, 14, 2, 1},
        {"spacing from the tokens", "Ja ,nein ( doch )\n", "Ja ,nein ( doch )\n", 1, 18, 3, 2},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.in);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), kNoDictionaries) << c.name;
        EXPECT_EQ(Body(r.out), c.out + Statistics(c.lines, c.chars, c.words, c.unknown)) << c.name;
    }
}

TEST_F(SentenceTest, Tokens) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
        long words, unknown;
    } cases[] = {
        // (The finder then splits it; it is still one unknown word.)
        {"hyphenated words stay one word", "Die Haus-T\x81r klemmt.\n", "Die Haus-T\x81r klemmt.\n", 3, 3},
        {"numbers are not counted", "Es kostet 3,50 und 1.000.\n", "Es kostet 3,50 und 1.000.\n", 3, 2},
        {"full stop in the word", "Er kam ca. drei Tage.\n", "Er kam ca. drei Tage.\n", 5, 3},
        // No dictionary knows the joined word: its dash stays.
        {"word broken at the line end", "Die Haus-\nt\x81r ist zu.\n", "Die Haus-t\x81r ist zu.\n", 4, 3},
        {"inline markers", "Die {~Foo Bar~} GmbH zahlt.\n", "Die Foo Bar GmbH zahlt.\n", 3, 3},
        // A part split off at a dash counts as a word; a number is no
        // unknown word.
        {"number split off a word", "Das 3-fache.\n", "Das 3-fache.\n", 3, 2},
    };
    for (const auto& c : cases) {
        const std::string in = c.in;
        const long lines = static_cast<long>(std::count(in.begin(), in.end(), '\n'));
        const Result r = Run(in);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(Body(r.out), c.out + Statistics(lines, static_cast<long>(in.size()), c.words, c.unknown))
            << c.name;
    }
}

TEST_F(SentenceTest, Directives) {
    const std::string in =
        "Eine Zeile\n"
        "{~\n"
        "  roh ,  bleibt\n"
        "~}\n"
        "geht weiter.\n"
        "{~=\n"
        "da\n"
        "~}\n"
        "{~\\n\n"
        "Zeile eins\n"
        "Zeile zwei.\n"
        "{~\\.\n"
        "Wieder ein\n"
        "{~-G-\n"
        "Satz.\n";
    const Result r = Run(in);
    EXPECT_EQ(r.exit_code, 0);
    // The region is written at once; the line before it waits for its
    // sentence end; directive lines never flush pending lines.
    EXPECT_EQ(
        Body(r.out),
        "  roh ,  bleibt\nEine Zeile geht weiter.\n\xA4\xA0\nZeile eins\nZeile zwei.\nWieder ein Satz.\n" +
            Statistics(15, 11 + 3 + 16 + 3 + 13 + 4 + 3 + 3 + 5 + 11 + 12 + 5 + 11 + 6 + 6, 11, 11));
}

TEST_F(SentenceTest, FileWindow) {
    WriteFile(work.path() / "in.txt", "null\neins\nzwei\ndrei 0123456789\nvier 0123456789\nfuenf\n");
    const struct {
        std::vector<std::string> window;
        const char* out;
        long lines, chars, words, unknown;
    } cases[] = {
        // Lines 3 to 5, the fifth cut after 10 characters; the count starts
        // at the first line.
        {{"-LB 3", "-LE 5", "-CE 11"}, "zwei\ndrei 0123456789\nvier 01234\n", 5, 5 + 16 + 11, 3, 3},
        {{"-LB 4", "-CB 6"}, "0123456789\nvier 0123456789\nfuenf\n", 6, 11 + 16 + 6, 2, 2},
        {{"-P 10"}, "zwei\ndrei 0123456789\nvier 0123456789\nfuenf\n", 4, 5 + 16 + 16 + 6, 4, 4},
        {{"-PE 12"}, "null\neins\nzw\n", 3, 5 + 5 + 3, 3, 2},
        // A last line without a first line ends the window too.
        {{"-LE 2"}, "null\neins\n", 2, 10, 2, 2},
        // The first line as the last (stored as 0 less 1, it once read all).
        {{"-LE 1"}, "null\n", 1, 5, 1, 1},
        {{"-LB 1", "-LE 1"}, "null\n", 1, 5, 1, 1},
        // A last line before the first: the first line alone.
        {{"-LB 2", "-LE 1"}, "eins\n", 2, 5, 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"in.txt", "-\\N"};
        args.insert(args.end(), c.window.begin(), c.window.end());
        const Result r = Run("", args);
        EXPECT_EQ(r.exit_code, 0) << c.window[0];
        EXPECT_EQ(WithoutParserLines(r.err), kNoDictionaries) << c.window[0];
        EXPECT_EQ(Body(r.out), c.out + Statistics(c.lines, c.chars, c.words, c.unknown)) << c.window[0];
    }
}

// A paragraph of three lines, rewrapped to at most 30 columns: the lines
// keep the source widths within that, the last one is bounded by the one
// before it, and a fourth line takes the rest.
const char kParagraph[] =
    "Dieser Satz ist lang genug um umbrochen zu werden\n"
    "und geht ueber drei Zeilen mit\n"
    "verschiedenen Breiten.\n";
const char kRewrapped[] =
    "Dieser Satz ist lang genug um\n"
    "umbrochen zu werden und geht\n"
    "ueber drei Zeilen mit\n"
    "verschiedenen Breiten.\n";

TEST_F(SentenceTest, KeepLayout) {
    const std::string in = kParagraph;
    const Result r = Run(in, {"-F", "-R 30"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(Body(r.out), kRewrapped + Statistics(3, static_cast<long>(in.size()), 17, 15));
    // Without the switch the paragraph is one line.
    const Result plain = Run(in);
    EXPECT_EQ(Body(plain.out).substr(0, 104),
              "Dieser Satz ist lang genug um umbrochen zu werden und geht ueber drei Zeilen mit "
              "verschiedenen Breiten.\n");
}

// Sentences that end and begin inside lines: with the layout kept, each
// output line is its source line (no line of one word where a sentence
// begins in the middle of a line); the width bounds them all.
TEST_F(SentenceTest, KeepLayoutOfSentencesInsideLines) {
    const std::string in =
        "Die Butter in einem Topf schmelzen lassen. Dann das Mehl dazugeben und\n"
        "unter Ruehren anschwitzen, bis es hell duftet. Nach und nach die kalte\n"
        "Milch dazugiessen und dabei staendig ruehren, damit keine Kluempchen\n"
        "entstehen. Die Sosse bei kleiner Hitze zehn Minuten koecheln lassen.\n";
    Result r = Run(in, {"-SE-", "-F"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, in);
    r = Run(in, {"-SE-", "-F", "-R", "30"});
    EXPECT_EQ(r.out,
              "Die Butter in einem Topf\n"
              "schmelzen lassen. Dann das\n"
              "Mehl dazugeben und unter\n"
              "Ruehren anschwitzen, bis es\n"
              "hell duftet. Nach und nach die\n"
              "kalte Milch dazugiessen und\n"
              "dabei staendig ruehren, damit\n"
              "keine Kluempchen entstehen. Die\n"
              "Sosse bei kleiner Hitze zehn\n"
              "Minuten koecheln lassen.\n");
}

TEST_F(SentenceTest, SwitchLinesTakeOnlyTextSwitches) {
    // A switch line may change the layout; it may not name files.
    const std::string in = std::string("{~-R 30\n{~-F\n{~-O woanders.txt\n{~-I @opts\n") + kParagraph;
    WriteFile(work.path() / "opts", "-R 40\n");
    const Result r = Run(in);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(Body(r.out), kRewrapped + Statistics(7, static_cast<long>(in.size()), 17, 15));
    EXPECT_FALSE(fs::exists(work.path() / "woanders.txt"));
}

TEST_F(SentenceTest, EchoOfTheSourceLines) {
    const Result r = Run("Ein Satz.\n", {"-WI"});
    EXPECT_EQ(Body(r.out), "\nEin Satz.\n\nEin Satz.\n" + Statistics(1, 10, 2, 2));
}

TEST_F(SentenceTest, ListBulletsStayWhereTheyStood) {
    const std::string in = "Davor.\n- Punkt eins ist gut\n  und geht weiter.\n(a) Zweiter Punkt.\n";
    const Result r = Run(in);
    EXPECT_EQ(Body(r.out), "Davor.\n- Punkt eins ist gut und geht weiter.\n(a) Zweiter Punkt.\n" +
                               Statistics(4, static_cast<long>(in.size()), 10, 10));
}

TEST_F(SentenceTest, RussianMessagesAndTheGermanPrompt) {
    // Each text is shown from the code page it is held in: the Russian
    // banner and statistics from 866, the German prompt from 850.
    RunOptions o;
    o.args = {"-MR"};
    o.input = "Ein Satz.\n";
    o.cwd = work.path();
    o.env = {{"VQLIB", lib.path().string()}};
    o.locale = "C.UTF-8";
    const Result r = RunProgram(kProgram, o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.rfind("\nKELDUR \xD0\xB0\xD0\xBD", 0), 0u) << r.out;  // "KELDUR ан"
    EXPECT_NE(r.out.find("\nSchreiben Sie einen Satz, oder Satz einf\xC3\xBCgen. Enter dr\xC3\xBC"
                         "cken.\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n\nEin Satz.\n\n\n\xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA: 1 "),
              std::string::npos)
        << r.out;  // "Строк: 1"
}

TEST_F(SentenceTest, WriteErrorOnTheOutput) {
    // A full device: the error is told, and the run fails.
    fs::create_symlink("/dev/full", work.path() / "full");
    const Result r = Run("Ein Satz.\n", {"CON", "full"});
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(WithoutParserLines(r.err),
              kNoDictionaries + "Error 28 writing file full: No space left on device\n");
}

}  // namespace
}  // namespace gorvan::e2e
