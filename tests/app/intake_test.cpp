#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine.h"
#include "kernel/findbuf.h"
#include "parser/model.h"
#include "parser/rules.h"
#include "platform/console.h"
#include "tests/app/engine_fixture.h"

namespace gorvan {
namespace {

class IntakeTest : public testing_support::EngineTest {};

TEST_F(IntakeTest, SentenceEnds) {
    const struct {
        const char* text;
        int stop;  // position of the stop character, -1 for none
        const char* terminator;
    } cases[] = {
        {"Eins. Zwei.", 4, "."},
        {"Eins.\n", 4, ".\n"},
        {"Eins.\r\n", 4, ".\r\n"},
        {"Eins.\rZwei", 4, ".\r"},
        {"Eins.", 4, "."},
        {"Wo? Hier", 2, "?"},
        {"Ja! nein", 2, "!"},
        // A full stop before a word that starts no sentence.
        {"ca. drei", -1, ""},
        // Abbreviations of the table, in any letter case.
        {"Dr. Meier kommt", -1, ""},
        {"DR. Meier", -1, ""},
        {"Prof. Dr. Meier. Dann", 15, "."},
        {"Hr. Meier", 2, "."},
        {"St. Moritz", -1, ""},
        // Decimal numbers and capitals with full stops.
        {"3.5 Liter", -1, ""},
        {"U.S.A sind", -1, ""},
        {"Hallo.Welt", 5, "."},
        // Closing characters after the stop character.
        {"Wer?)\n", 3, "?)\n"},
        {"Ja.\" Dann", 2, ".\""},
        {"\"Ja.\" sagte er", -1, ""},
        {"Warte... Dann", 5, "..."},
        // Code page 850's ">>" and "<<" are quotation marks too.
        {"Ja.\xAE\n", 2, ".\xAE\n"},
        {"Ja!\xAF Dann", 2, "!\xAF"},
        {"Ja. \xAF"
         "Dann",
         2, "."},
        {"Ende.).\n", 4, ".).\n"},
        // Colon and semicolon.
        {"Er kam:\n", 6, ":\n"},
        {"Er kam:", 6, ":"},
        {"Er sagte: komm", -1, ""},
        {"gut; dann", 3, ";"},
        {"a;b", -1, ""},
    };
    char term[kSmallBufferSize];
    for (const auto& c : cases) {
        std::string text = c.text;
        term[0] = '\0';
        const char* stop = e->FindSentenceEnd(text.data(), term);
        EXPECT_EQ(stop ? static_cast<int>(stop - text.data()) : -1, c.stop) << c.text;
        if (stop) {
            EXPECT_STREQ(term, c.terminator) << c.text;
        }
    }
}

// A typographic quotation mark, which reading UTF-8 gives a byte of its
// own, ends a sentence after its stop and opens one.
TEST_F(IntakeTest, SentenceEndsAtTypographicQuotationMarks) {
    con_reset_foreign();
    const char low = static_cast<char>(con_foreign_byte(U'\u201E'));
    const char left = static_cast<char>(con_foreign_byte(U'\u201C'));
    char term[kSmallBufferSize];
    for (const char stop : {'.', '!', '?'}) {
        std::string text = std::string(1, low) + "Geh" + stop + left + "\nDas ist gut.\n";
        EXPECT_EQ(e->FindSentenceEnd(text.data(), term), text.data() + 4) << stop;
        EXPECT_EQ(std::string(term), std::string(1, stop) + left + "\n") << stop;
    }
    std::string opens = std::string("Geh. ") + low + "Ja";
    EXPECT_EQ(e->FindSentenceEnd(opens.data(), term), opens.data() + 3);
    con_reset_foreign();
}

TEST_F(IntakeTest, BlankRunEndsSentences) {
    e->SetSpaceBreakLength(3);
    std::string text = "eins   zwei. drei";
    char term[kSmallBufferSize];
    EXPECT_EQ(e->FindSentenceEnd(text.data(), term), text.data() + 4);
    EXPECT_STREQ(term, "   ");
    text = "eins. Zwei   drei";
    EXPECT_EQ(e->FindSentenceEnd(text.data(), term), text.data() + 4);
    EXPECT_STREQ(term, ".");
    // A length without its blanks (as a project may hold) ends nothing.
    e->settings.SpaceBreak[0] = '\0';
    text = "eins   zwei";
    EXPECT_EQ(e->FindSentenceEnd(text.data(), term), nullptr);
}

// Pending lines longer than a sentence may be go through in parts; every
// word comes out.
TEST_F(IntakeTest, OverlongPendingTextGoesThroughInParts) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += std::string("wort") + static_cast<char>('a' + i % 26) + " ";
    text += "ende\n";
    ASSERT_LT(text.size(), static_cast<std::size_t>(e->open_line_size));
    std::snprintf(e->lines[0].text, static_cast<std::size_t>(e->open_line_size), "%s", text.c_str());
    e->lines[0].text_start = 0;
    e->TranslateLines(0, 1, '\n');
    std::string words;
    for (char c : e->output_text) words += c == '\n' ? ' ' : c;
    EXPECT_TRUE(words == " " + text.substr(0, text.size() - 1)) << e->output_text.size();
    EXPECT_EQ(e->settings.WordCount, 501);
}

TEST_F(IntakeTest, SentenceStartTests) {
    const struct {
        const char* text;
        short start;
        short not_start;
    } cases[] = {
        {" Haus", 1, 0}, {"\n\x8Erger", 1, 0}, {" (a", 1, 0}, {"\"a", 1, 0}, {"'a", 1, 0}, {"[a", 1, 0},
        {" 3", 1, 0},    {" haus", 0, 1},      {" ,", 0, 1},  {"  ", 0, 0},  {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e->IsSentenceStart(c.text), c.start) << c.text;
        EXPECT_EQ(e->IsNotSentenceStart(c.text), c.not_start) << c.text;
    }
}

TEST_F(IntakeTest, AbbreviationWalksBackOverLettersAndFullStops) {
    const struct {
        const char* text;
        short result;
    } cases[] = {
        {"bei Mr", 1},
        {"messrs", 1},
        {"x.v", 0},
        {"v", 1},
        {"(Dr", 0},
        {"Drs", 0},
        {"3", 0},
        {"Dr ", 0},
        // Every word of the table.
        {"Mr", 1},
        {"Ms", 1},
        {"Mrs", 1},
        {"Messrs", 1},
        {"Dr", 1},
        {"Prof", 1},
        {"vs", 1},
        {"V", 1},
        {"No", 1},
        {"St", 1},
        {"Ft", 1},
        {"Sr", 0},
    };
    for (const auto& c : cases) {
        const char* text = c.text;
        EXPECT_EQ(e->IsAbbreviation(text, text + std::strlen(text)), c.result) << c.text;
    }
}

TEST_F(IntakeTest, SentencesComeBackWordByWord) {
    const struct {
        const char* in;
        const char* out;
        long words, sentences;
    } cases[] = {
        {"Das Haus ist alt.\n", "Das Haus ist alt.\n", 4, 1},
        // Two sentences on a line; the blank between them stays.
        {"Eins ist. Zwei sind.\n", "Eins ist. Zwei sind.\n", 4, 2},
        // A sentence over two lines is written as one line.
        {"Ein Satz der\nweiter geht.\n", "Ein Satz der weiter geht.\n", 5, 1},
        // Spacing comes from the tokens, not from the typing.
        {"Ja ,  nein (doch)\n", "Ja , nein (doch)\n", 3, 1},
        {"  Eingezogen.\n", "  Eingezogen.\n", 1, 1},
        {"Dr. Meier kommt.\n", "Dr. Meier kommt.\n", 3, 1},
        // A sentence shorter than two characters is not translated.
        {"A.\n", "A.\n", 0, 0},
        {".\n", ".\n", 0, 0},
        // A blank typed before the sentence's stop stays; one before the
        // stop on a line of its own does not.
        {"Siehe (Snap) .\n", "Siehe (Snap) .\n", 2, 1},
        {"Wirklich ?  Ja .\n", "Wirklich ?  Ja .\n", 2, 2},
        {"Ein Satz\n .\n", "Ein Satz.\n", 2, 1},
        // No line end in, none out.
        {"Ohne Ende", "Ohne Ende", 2, 1},
        {"Ohne Ende.", "Ohne Ende.", 2, 1},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        EXPECT_EQ(Through(c.in), c.out) << c.in;
        EXPECT_EQ(e->settings.WordCount, c.words) << c.in;
        EXPECT_EQ(e->settings.SentenceCount, c.sentences) << c.in;
    }
}

TEST_F(IntakeTest, UnknownWordsAreCountedAndFlagTheSentence) {
    EXPECT_EQ(Through("Das A4 ist 3 _x.\n"), "Das A4 ist 3 _x.\n");
    EXPECT_EQ(e->settings.WordCount, 2);
    EXPECT_EQ(e->settings.UnknownCount, 2);
    EXPECT_EQ(e->settings.FlaggedCount, 1);
}

TEST_F(IntakeTest, EmptyLineFlushesPendingLines) {
    Feed("Eine Zeile\nnoch eine\n");
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(e->pending_count, 2);
    Feed("\n");
    EXPECT_EQ(Output(), "Eine Zeile noch eine\n\n");
    EXPECT_EQ(e->pending_count, 0);
    // A line without words is written as it came.
    Feed("---\n");
    EXPECT_EQ(Output(), "Eine Zeile noch eine\n\n---\n");
}

TEST_F(IntakeTest, LongerLineStartsAParagraph) {
    const std::string sixty(59, 'a');
    const std::string long_line = std::string(64, 'b') + " " + std::string(65, 'c');
    Feed(sixty + "\n" + sixty + "\n");
    EXPECT_EQ(e->pending_count, 2);
    Feed(long_line + "\n");
    EXPECT_EQ(Output(), sixty + " " + sixty + "\n");
    EXPECT_EQ(e->pending_count, 1);
}

TEST_F(IntakeTest, ShortLineLimitEndsTheParagraph) {
    Feed("eins zwei\ndrei vier\n");
    EXPECT_EQ(e->pending_count, 2);
    e->SetShortLineLimit(2);
    Feed("f\x81nf sechs\n");
    EXPECT_EQ(Output(), "eins zwei drei vier\n");
    EXPECT_EQ(e->pending_count, 1);
}

// The line-start test stops early on longer lines while the short-line test
// is off; what it decides must not depend on where it stopped.
TEST_F(IntakeTest, LineStartTestOnLongerLines) {
    e->UseTranslator(new CDeEnEngine);
    const struct {
        const char* line;
        short result;      // -1: no words
        short text_start;  // past a list bullet
        short tokens;      // records of the whole line
    } cases[] = {
        {"eins zwei drei vier f\x81nf sechs sieben acht neun zehn\n", 0, 0, 10},
        // The first word comes after many delimiters.
        {"- - - - - - - - - - wort\n", 0, 0, 11},
        {", , , , , , , , , , ;\n", -1, 0, 11},
        // Bullets and labels before a long text.
        {"- eins zwei drei vier f\x81nf sechs sieben acht neun\n", 1, 2, 10},
        {"1) eins zwei drei vier f\x81nf sechs sieben acht neun\n", 2, 3, 11},
        {"(a) eins zwei drei vier f\x81nf sechs sieben acht neun\n", 3, 4, 12},
        {"1). eins zwei drei vier f\x81nf sechs sieben acht neun\n", 3, 4, 12},
    };
    for (const short limit : {0, 20}) {
        e->SetShortLineLimit(limit);
        for (const auto& c : cases) {
            std::string line = c.line;
            const short result = e->ParseLineStart(static_cast<short>(line.size()), line.data());
            EXPECT_EQ(result, c.result) << c.line << limit;
            const text_line& rec = e->lines[e->pending_count];
            if (result >= 0) {
                EXPECT_EQ(rec.text_start, c.text_start) << c.line << limit;
            }
            if (limit > 0) {
                EXPECT_EQ(rec.token_count, c.tokens) << c.line;
            }
        }
    }
}

// Without the short-line test, a line that opens with a plain word is not
// tokenized for the line-start test: it has words and no bullet. What the
// test decides must be what the whole test decides; the whole test runs when
// the short-line test is on.
TEST_F(IntakeTest, LineStartTestSkippedForAPlainFirstWord) {
    e->UseTranslator(new CDeEnEngine);
    ASSERT_NE(e->words_buffer->Clear(), nullptr);
    e->words_buffer->Add("Auto");
    const struct {
        const char* line;
        bool skipped;  // the count left open on a line of few records
    } cases[] = {
        {"Er kam.\n", true},
        {"Hallo, Welt!\n", true},
        {"Anmerkung: nichts\n", true},
        {"Na?! Und?\n", true},
        {"Gr\x81\xE1 Gott\n", true},
        // No rule takes a word for a label.
        {"ab Text\n", true},
        {"Ab 1.2\n", true},
        {"ab. Text\n", true},  // the full stop is the word's
        {"usw.,. mehr\n", true},
        {"vertieft.  Er\n", true},
        // Left to the whole test.
        {"ab) Text\n", false},
        {"ab). Text\n", false},
        {"a. Text\n", false},
        {"ab.x Text\n", false},
        {"ab)\n", false},
        {"z. B. so\n", false},
        {"a) Text\n", false},
        {"- Text\n", false},
        {"1. Text\n", false},
        {"(ii) Text\n", false},
        {"Haus-\n", false},
        {"Haus-\rT\x81r\n", false},
        {"Auto\n", false},  // a word of the words list: no word to count
        {"Auto f\x84hrt\n", false},
        {"Wort~} mehr\n", false},  // a region marker
        {"{~Wort mehr\n", false},
        {"\"Zitat\" hier\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        short result[2];
        short text_start[2];
        for (const short limit : {0, 50}) {
            e->SetShortLineLimit(limit);
            std::string line = c.line;
            const int i = limit ? 1 : 0;
            result[i] = e->ParseLineStart(static_cast<short>(line.size()), line.data());
            text_start[i] = e->lines[e->pending_count].text_start;
            if (!limit) {
                EXPECT_EQ(e->lines[e->pending_count].token_count == kTokensUncounted, c.skipped);
            }
        }
        EXPECT_EQ(result[0], result[1]);
        EXPECT_EQ(text_start[0], text_start[1]);
    }
}

// A line whose count the line-start test left open is counted when the
// short-line test is switched on while it is pending.
TEST_F(IntakeTest, ShortLineLimitSwitchedOnWhileALongerLineIsPending) {
    const std::string line = "eins zwei drei vier f\x81nf sechs sieben acht neun zehn\n";
    const struct {
        const char* directive;  // nullptr: switched by the call
        short limit;
        const char* out;
    } cases[] = {
        {nullptr, 12, "eins zwei drei vier f\x81nf sechs sieben acht neun zehn\n"},
        {"{~-EW 12\n", 12, "eins zwei drei vier f\x81nf sechs sieben acht neun zehn\n"},
        {nullptr, 9, ""},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Feed(line);
        if (c.directive)
            Feed(c.directive);
        else
            e->SetShortLineLimit(c.limit);
        EXPECT_EQ(e->settings.ShortLineLimit, c.limit);
        Feed("danach\n");
        EXPECT_EQ(Output(), c.out) << c.limit;
    }
}

TEST_F(IntakeTest, PendingLineLimit) {
    for (int i = 0; i < 20; ++i) Feed("wort\n");
    EXPECT_EQ(e->pending_count, 20);
    Feed("mehr\n");
    std::string expected;
    for (int i = 0; i < 20; ++i) expected += i ? " wort" : "wort";
    EXPECT_EQ(Output(), expected + "\n");
    EXPECT_EQ(e->pending_count, 1);
}

TEST_F(IntakeTest, PendingLinesNeverOutgrowTheSentenceText) {
    const std::string line = std::string(999, 'x') + "\n";
    Feed(line + line);
    EXPECT_EQ(e->pending_count, 2);
    Feed(line);
    // The third line would not fit: the first two go out first, whole.
    EXPECT_EQ(Output(), std::string(999, 'x') + " " + std::string(999, 'x') + "\n");
    EXPECT_EQ(e->settings.WordCount, 0);
    EXPECT_EQ(e->pending_count, 1);
}

TEST_F(IntakeTest, DirectivesChangeFlagsOnly) {
    Feed("Eine Zeile\n");
    Feed("{~\n");
    EXPECT_EQ(e->region_flags[kInRegion], 1);
    EXPECT_EQ(e->region_flags[kRegionTranslit], 0);
    Feed("roh  ,  bleibt\n");
    Feed("~}\n");
    EXPECT_EQ(e->region_flags[kInRegion], 0);
    // The region went out at once; the pending line is still pending.
    EXPECT_EQ(Output(), "roh  ,  bleibt\n");
    EXPECT_EQ(e->pending_count, 1);
    Feed("{~=\nda\n~}\n");
    EXPECT_EQ(Output(), "roh  ,  bleibt\n\xA4\xA0\n");
    Feed("{~\\n\n");
    EXPECT_EQ(e->settings.LineBreakMode, 1);
    EXPECT_EQ(e->pending_count, 1);
    Feed("{~\\.\n");
    EXPECT_EQ(e->settings.LineBreakMode, 0);
    Feed("{~-G-\n");
    EXPECT_EQ(e->pending_count, 1);
    Finish();
    EXPECT_EQ(Output(), "roh  ,  bleibt\n\xA4\xA0\nEine Zeile\n");
}

TEST_F(IntakeTest, RegionsTransliteratedUnderTheSwitch) {
    e->settings.RegionTranslit = 1;
    Feed("{~\nda\n~}\n{~\nja\n~}\n");
    EXPECT_EQ(Output(), "\xA4\xA0\n\xA4\xA6\xA0\n");
}

TEST_F(IntakeTest, LineMode) {
    e->settings.LineBreakMode = 1;
    Feed("Eine Zeile\nzweite Zeile.\nDritte (Zeile) .\n");
    EXPECT_EQ(Output(), "Eine Zeile\nzweite Zeile.\nDritte (Zeile) .\n");
    EXPECT_EQ(e->settings.SentenceCount, 3);
    EXPECT_EQ(e->pending_count, 0);
}

TEST_F(IntakeTest, CloseMarkerAfterASentenceEndClosesTheRegion) {
    Feed("Er sagt {~Hallo! ~}\nNun gut.\n");
    EXPECT_EQ(e->region_flags[kInRegion], 0);
    EXPECT_EQ(Output(), "Er sagt Hallo!\nNun gut.\n");
}

// A region kept untranslated ends where its closing marker ends a token:
// the text after it is a sentence of its own, on its own line when the
// marker ended the line. A region inside a sentence stays in it.
TEST_F(IntakeTest, RegionEndsAtItsClosingMarker) {
    const struct {
        const char* in;
        const char* out;
        long sentences;
    } cases[] = {
        {"{~Ein Satz.~}\nDer Rest ist.\n", "Ein Satz.\nDer Rest ist.\n", 2},
        {"{~Ein Satz.~} Der Rest ist.\n", "Ein Satz. Der Rest ist.\n", 2},
        {"Vorher. {~Ein Satz.~}\nDer Rest ist.\n", "Vorher. Ein Satz.\nDer Rest ist.\n", 3},
        // Opened in a sentence that ended, closed on a later line.
        {"{~Roh. Noch\nroh~}\nDer Rest ist.\n", "Roh. Noch roh\nDer Rest ist.\n", 3},
        // A region of lines closed inside a line.
        {"{~\nroh  ,  bleibt\nroh ~} Der Rest ist.\n", "roh  ,  bleibt\nroh Der Rest ist.\n", 1},
        {"Er sagt {~Hallo Welt~} zu mir.\n", "Er sagt Hallo Welt zu mir.\n", 1},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        EXPECT_EQ(Through(c.in), c.out) << c.in;
        EXPECT_EQ(e->region_flags[kInRegion], 0) << c.in;
        EXPECT_EQ(e->settings.SentenceCount, c.sentences) << c.in;
    }
}

TEST_F(IntakeTest, EchoOfTheSourceLines) {
    e->settings.EchoSource = 1;
    EXPECT_EQ(Through("Ein Satz.\n"), "\nEin Satz.\n\nEin Satz.\n");
}

TEST_F(IntakeTest, ResetTextGivesEveryRecordItsSlot) {
    Feed("Eins zwei\n");
    e->ResetText();
    EXPECT_EQ(e->pending_count, 0);
    for (int i = 0; i < e->open_max_lines; ++i) {
        ASSERT_NE(e->lines[i].text, nullptr);
        EXPECT_STREQ(e->lines[i].text, "");
    }
    EXPECT_EQ(e->lines[e->open_max_lines].text, nullptr);
    EXPECT_STREQ(e->terminator, "\n");
}

// The line-start test keeps only the first kLineStartRecords records of a
// line when the short-line test is off: every bullet rule, and the token
// after its match that gives the text's start, must lie within them.
TEST(LineStartRecords, HoldEveryBulletRuleAndTheTokenAfterIt) {
    const CompiledTable* table = compiled_table(bullet_rules);
    ASSERT_NE(table, nullptr);
    for (const typed_rule* rule = bullet_rules; rule->model; ++rule) {
        const CompiledModel& model = table->model(static_cast<std::size_t>(rule - bullet_rules));
        SCOPED_TRACE(rule->model);
        for (const ModelElement& el : model.elements) EXPECT_NE(el.kind, ModelElement::Kind::gap);
        EXPECT_LE(model.elements.size() + 2, static_cast<std::size_t>(kLineStartRecords));
    }
}

}  // namespace
}  // namespace gorvan
