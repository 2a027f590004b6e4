#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/findbuf.h"
#include "kernel/word.h"
#include "platform/console.h"
#include "tests/app/engine_fixture.h"

namespace gorvan {
namespace {

using testing_support::DescribeQueue;
using Records = std::vector<std::string>;

class TokenizerTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        clrtrans(&q);
        EngineTest::TearDown();
    }
    // Tokenizes a sentence text; returns the words counted.
    short Run(const std::string& text, char end = '.') {
        clrtrans(&q);
        buffer = text;
        return e->Tokenize(buffer.data(), &q, end);
    }
    in_word* At(int index) {
        QUE* r = q.first;
        for (int i = 0; r && i < index; ++i) r = r->next;
        return r ? as_word(r) : nullptr;
    }
    QUE_PAIR q{nullptr, que_self(&q)};
    std::string buffer;
};

TEST(RegionMarks, AtTheStartOrEndOfAToken) {
    const struct {
        const char* text;
        const char* mark;
        bool starts;
        bool ends;
    } cases[] = {
        {"{~Wort", "{~", true, false}, {"Wort~}", "~}", false, true}, {"~}", "~}", true, true},
        {"{x", "{~", false, false},    {"x~", "~}", false, false},    {"~", "~}", false, false},
        {"", "{~", false, false},      {"Wort", "", false, false},    {"{~{~", "{~", true, true},
        {"W{~", "{~", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starts_with_mark(c.text, c.mark), c.starts) << c.text << " " << c.mark;
        EXPECT_EQ(ends_with_mark(c.text, c.mark), c.ends) << c.text << " " << c.mark;
    }
}

TEST_F(TokenizerTest, RecordsAndWordCounts) {
    const struct {
        const char* text;
        Records records;
        short words;
    } cases[] = {
        {"Das Haus", {"?:Das", "?:Haus"}, 2},
        // Numbers are class "H" and not counted.
        {"3,5 und 1.000", {"H:3,5", "?:und", "H:1.000"}, 1},
        // Punctuation around a word.
        {"(Haus),", {"D(:(", "?:Haus", "D):)", "D,:,"}, 1},
        {"\"zitiert\"", {"D\":\"", "?:zitiert", "D\":\""}, 1},
        // A full stop after a letter stays in the word.
        {"Dr. Meier", {"?:Dr.", "?:Meier"}, 2},
        {"z.B. so", {"?:z.B.", "?:so"}, 2},
        // ... after a digit it is split off.
        {"am 5. Mai", {"?:am", "H:5", "D#:.", "?:Mai"}, 2},
        // Nothing of the word's punctuation is lost.
        {"(morgen). dann", {"D(:(", "?:morgen", "D):)", "D#:.", "?:dann"}, 2},
        {"nun ... und", {"?:nun", "?:", "D#:.", "D#:.", "D#:.", "?:und"}, 3},
        // Hyphenated and slashed words of letters stay one word.
        {"Haus-T\x81r und/oder", {"?:Haus-T\x81r", "?:und/oder"}, 2},
        // A part with digits before a dash is split off.
        {"3-mal", {"H:3", "D-:-", "?:mal"}, 2},
        {"A4-Blatt", {"#:A4", "D-:-", "?:Blatt"}, 2},
        {"Ja,nein", {"?:Ja", "D,:,", "?:nein"}, 2},
        // A lone "?" is an empty word followed by the delimiter.
        {"so ? ja", {"?:so", "?:", "D?:?", "?:ja"}, 3},
        // Signs at the start keep a word untranslated; "_" words are "?".
        {".net #tag _x", {"#:.net", "#:#tag", "?:_x"}, 0},
        // A dash standing alone is a delimiter, not a word.
        {"eins - zwei", {"?:eins", "D-:-", "?:zwei"}, 2},
        // Mixed scripts and signs.
        {"x86 50% \x88t\x82", {"#:x86", "H:50", "D%:%", "?:\x88t\x82"}, 1},
    };
    for (const auto& c : cases) {
        const short words = Run(c.text);
        EXPECT_EQ(DescribeQueue(q), c.records) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST_F(TokenizerTest, UntranslatedWordsHaveThirdPersonAndGender) {
    Run("A4 x");
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->cls, '#');
    EXPECT_EQ(At(0)->person, 3);
    EXPECT_EQ(At(0)->gender, 1);
    EXPECT_EQ(At(1)->person, 0);
}

TEST_F(TokenizerTest, ColumnsAndSpacing) {
    Run("ein (Haus)");
    // "(" has a blank before it and joins the word after it.
    ASSERT_EQ(DescribeQueue(q), (Records{"?:ein", "D(:(", "?:Haus", "D):)"}));
    EXPECT_EQ(At(0)->column, 0);
    EXPECT_EQ(At(1)->column, 4);
    EXPECT_EQ(At(1)->spacing, ' ');
    EXPECT_EQ(At(1)->link, ' ');
    EXPECT_EQ(At(2)->column, 4);
    EXPECT_EQ(At(3)->spacing, 0);
}

TEST_F(TokenizerTest, SeveralCapitalsUnderTheSwitch) {
    EXPECT_EQ(Run("ABC Abc"), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:ABC", "?:Abc"}));
    e->settings.TokenClass = '+';
    EXPECT_EQ(Run("ABC Abc"), 1);
    EXPECT_EQ(DescribeQueue(q), (Records{"#:ABC", "?:Abc"}));
}

TEST_F(TokenizerTest, FirstCountedWordGivesItsCapitalsToTheFrame) {
    clrtrans(&q);
    enque_dlm(&q, '*', '*');
    buffer = "3 HAUS ist";
    e->Tokenize(buffer.data(), &q, '.');
    EXPECT_EQ(q.first->did, 4);
    EXPECT_EQ(At(2)->q.did, 4);
    // Sharp s is its own capital and counts as none.
    clrtrans(&q);
    enque_dlm(&q, '*', '*');
    buffer = "Da\xE1 ist";
    e->Tokenize(buffer.data(), &q, '.');
    EXPECT_EQ(q.first->did, 1);
}

TEST_F(TokenizerTest, WordBrokenAtTheLineEnd) {
    EXPECT_EQ(Run("die Haus-\nt\x81r ist"), 3);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:die", "?:Haust\x81r", "?:ist"}));
    EXPECT_EQ(At(1)->column, 4);
    // Three lines, and a dash that nothing continues.
    EXPECT_EQ(Run("Donau-\ndampf-\nschiff und-\n"), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:Donaudampfschiff", "?:und-"}));
    // A dash inside a line is no break.
    EXPECT_EQ(Run("Haus- t\x81r"), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:Haus", "D-:-", "?:t\x81r"}));
    // Nor is a dash with marks after it at the line end: they stay after
    // the word, in their order.
    EXPECT_EQ(Run("Strg-])\n"), 1);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:Strg", "D-:-", "D]:]", "D):)"}));
}

TEST_F(TokenizerTest, RegionsInsideTheSentence) {
    EXPECT_EQ(Run("ein {~Foo Bar~} Satz"), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:ein", "#:Foo", "#:Bar", "?:Satz"}));
    EXPECT_EQ(e->region_flags[kInRegion], 0);
    EXPECT_EQ(At(1)->state, 0);

    // Transliterated: the translation is the Cyrillic rendering.
    EXPECT_EQ(Run("{~=da~} ja"), 1);
    ASSERT_EQ(DescribeQueue(q), (Records{"#:da", "?:ja"}));
    EXPECT_EQ(At(0)->state, 3);
    EXPECT_EQ(At(0)->link, '=');
    EXPECT_STREQ(At(0)->cur, "\xA4\xA0");
    EXPECT_EQ(e->region_flags[kRegionTranslit], 0);

    // A region left open goes on into the next sentence.
    Run("{~offen");
    EXPECT_EQ(e->region_flags[kInRegion], 1);
    EXPECT_EQ(Run("noch zu~} nun"), 1);
    EXPECT_EQ(DescribeQueue(q), (Records{"#:noch", "#:zu", "?:nun"}));
}

// The quotation marks of German text are quotation marks whatever byte
// stands for them: "<<" and ">>" of code page 850 (in either direction), and
// the typographic marks that reading UTF-8 gives bytes of their own. The
// single closing mark inside a word is its apostrophe and stays in it.
TEST_F(TokenizerTest, GermanQuotationMarks) {
    con_reset_foreign();
    auto mark = [](char32_t c) { return std::string(1, static_cast<char>(con_foreign_byte(c))); };
    const std::string low = mark(U'\u201E'), left = mark(U'\u201C'), right = mark(U'\u201D');
    const std::string low1 = mark(U'\u201A'), left1 = mark(U'\u2018'), right1 = mark(U'\u2019');
    const struct {
        std::string text;
        Records records;
    } cases[] = {
        {low + "Ja." + left, {"D\":" + low, "?:Ja.", "D\":" + left}},
        {left + "Ja" + right + ",", {"D\":" + left, "?:Ja", "D\":" + right, "D,:,"}},
        {"\xAFJa!\xAE", {"D\":\xAF", "?:Ja", "D!:!", "D\":\xAE"}},
        {"\xAEJa\xAF", {"D\":\xAE", "?:Ja", "D\":\xAF"}},
        {low1 + "Ja" + left1, {"D':" + low1, "?:Ja", "D':" + left1}},
        {"Hans" + right1, {"?:Hans", "D':" + right1}},
        // Inside a word: no quotation mark.
        {"geht" + right1 + "s", {"#:geht" + right1 + "s"}},
    };
    for (const auto& c : cases) {
        Run(c.text);
        EXPECT_EQ(DescribeQueue(q), c.records) << c.text;
    }
    con_reset_foreign();
}

TEST_F(TokenizerTest, LineStartModeNotesMarkers) {
    EXPECT_EQ(Run("{~Foo bar", '='), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:Foo", "?:bar"}));
    EXPECT_EQ(e->region_flags[kRegionMarker], 1);
    EXPECT_EQ(e->region_flags[kInRegion], 0);
}

TEST_F(TokenizerTest, WordsListAndChangesList) {
    ASSERT_NE(e->words_buffer, nullptr);
    ASSERT_NE(e->changes_buffer, nullptr);
    ASSERT_NE(e->words_buffer->Clear(), nullptr);
    e->words_buffer->Add("Auto");
    ASSERT_NE(e->changes_buffer->Clear(), nullptr);
    e->changes_buffer->Add("ss", "\xE1");
    EXPECT_EQ(Run("Auto auto Strasse"), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"#:Auto", "?:auto",
                                         "?:Stra\xE1"
                                         "e"}));
    EXPECT_EQ(At(0)->person, 3);
}

// Both lists are read afresh for every sentence: filled after a sentence
// went through empty, they apply to the next one; emptied, they no longer do.
TEST_F(TokenizerTest, ListsFilledAndEmptiedBetweenSentences) {
    ASSERT_NE(e->words_buffer->Clear(), nullptr);
    ASSERT_NE(e->changes_buffer->Clear(), nullptr);
    const Records plain = {"?:Auto", "?:Strasse"};
    const Records listed = {"#:Auto",
                            "?:Stra\xE1"
                            "e"};
    EXPECT_EQ(Run("Auto Strasse"), 2);
    EXPECT_EQ(DescribeQueue(q), plain);
    e->words_buffer->Add("Auto");
    e->changes_buffer->Add("ss", "\xE1");
    EXPECT_EQ(Run("Auto Strasse"), 1);
    EXPECT_EQ(DescribeQueue(q), listed);
    e->words_buffer->Clear();
    e->changes_buffer->Clear();
    EXPECT_EQ(Run("Auto Strasse"), 2);
    EXPECT_EQ(DescribeQueue(q), plain);
}

// The room for rewritten tokens is kept from line to line: a short token
// after a long one must not keep any of the long one's rest.
TEST_F(TokenizerTest, ChangedTokenAfterLongerOneIsAsAlone) {
    ASSERT_NE(e->changes_buffer, nullptr);
    ASSERT_NE(e->changes_buffer->Clear(), nullptr);
    e->changes_buffer->Add("ss", "\xE1");
    EXPECT_EQ(Run("Gasse"), 1);
    const Records alone = DescribeQueue(q);
    EXPECT_EQ(alone, (Records{"?:Ga\xE1"
                              "e"}));
    EXPECT_EQ(Run("Strassenbahnhaltestellenwartehaeuschen"), 1);
    EXPECT_EQ(Run("Gasse"), 1);
    EXPECT_EQ(DescribeQueue(q), alone);
}

TEST_F(TokenizerTest, GermanTranscription) {
    e->settings.GermanTranscription = 1;
    EXPECT_EQ(Run("Mu\"ller a\""), 2);
    EXPECT_EQ(DescribeQueue(q), (Records{"?:M\x81ller", "?:\x84"}));
}

TEST_F(TokenizerTest, FormatMarksWithAnsiInput) {
    e->settings.InputCode = 1;
    EXPECT_EQ(Run("\x1F"
                  "eins zwei\x1F"),
              2);
    ASSERT_EQ(DescribeQueue(q), (Records{"?:eins", "?:zwei"}));
    EXPECT_STREQ(At(0)->lead_marks, "\x1F");
    // A mark after the last word waits for the next record.
    EXPECT_STREQ(e->pending_marks, "\x1F");
    // Four marks: the fourth goes to the trailing marks of the last record.
    e->pending_marks[0] = '\0';
    EXPECT_EQ(Run("eins \x1F\x1F\x1F\x1Fzwei"), 2);
    EXPECT_STREQ(At(0)->trail_marks, "\x1F");
    EXPECT_STREQ(At(1)->lead_marks, "\x1F\x1F\x1F");
    // Without ANSI input a mark is a delimiter.
    e->settings.InputCode = 0;
    EXPECT_EQ(Run("\x1F"
                  "eins"),
              1);
    EXPECT_EQ(DescribeQueue(q), (Records{"D\x1F:\x1F", "?:eins"}));
}

TEST_F(TokenizerTest, LongTokensAreKeptWholeInPieces) {
    std::string word;
    for (int i = 0; i < 200; ++i) word += static_cast<char>('a' + i % 26);
    EXPECT_EQ(Run(word + " b"), 1);
    // Three untranslated pieces, the later ones without a blank before them.
    ASSERT_EQ(DescribeQueue(q).size(), 4u);
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i)->cls, '#');
        EXPECT_EQ(At(i)->spacing, i ? ' ' : 0);
        EXPECT_EQ(At(i)->column, i * kMaxSourceLen);
        joined += At(i)->src;
    }
    EXPECT_EQ(joined, word);
    EXPECT_STREQ(At(3)->src, "b");
}

}  // namespace
}  // namespace gorvan
