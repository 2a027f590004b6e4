#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/engine.h"
#include "kernel/messages.h"

namespace gorvan {
namespace {

class StatisticsTest : public ::testing::Test {
protected:
    StatisticsTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
    }
    std::string Format() {
        char buf[512];
        EXPECT_EQ(engine.FormatStatistics(buf, sizeof buf), 1);
        return buf;
    }
    // Writes into a temporary file instead of standard output.
    std::string Captured(void (*write)(CEngine&)) {
        std::FILE* f = std::tmpfile();
        engine.out_file = f;
        engine.output_to_file = 1;
        write(engine);
        std::rewind(f);
        std::string text;
        for (int c; (c = std::getc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        engine.out_file = nullptr;
        engine.output_to_file = 0;
        return text;
    }
    CEngine engine;
};

TEST_F(StatisticsTest, Table) {
    const struct {
        std::int32_t lines, chars, words, unknown;
        double seconds;
        const char* price;
        const char* expected;
    } cases[] = {
        {2, 50, 10, 3, 0.0, ".10",
         "Lines: 2 Chars: 50 Words: 10 Found: 7 (70 %) Time 0:00:00 "
         "Charge per Word: .10 Amount Payable: 1.00    \n\n"},
        {0, 0, 0, 0, 0.0, ".10",
         "Lines: 0 Chars: 0 Words: 0 Found: 0 Time 0:00:00 Charge per Word: .10 Amount Payable: 0.00    "
         "\n\n"},
        {1, 9, 100, 0, 3725.9, ".10",
         "Lines: 1 Chars: 9 Words: 100 Found: 100 (100%) Time 1:02:05 \nWords per min: 1    "
         "Charge per Word: .10 Amount Payable: 10.00   \n\n"},
        {1, 9, 7, 0, 0.9, ".10",
         "Lines: 1 Chars: 9 Words: 7 Found: 7 (100%) Time 0:00:00 Charge per Word: .10 Amount Payable: 0.70  "
         "  \n\n"},
        {3, 30, 120, 120, 60.0, ".25",
         "Lines: 3 Chars: 30 Words: 120 Found: 0 (0  %) Time 0:01:00 \nWords per min: 120  "
         "Charge per Word: .25 Amount Payable: 30.00   \n\n"},
        // Numbers wider than their fields stay apart from the next part.
        {1, 9, 720000, 0, 4.0, ".10",
         "Lines: 1 Chars: 9 Words: 720000 Found: 720000 (100%) Time 0:00:04 \nWords per min: 10800000 "
         "Charge per Word: .10 Amount Payable: 72000.00\n\n"},
        {1, 9, 12345, 0, 60.0, ".10",
         "Lines: 1 Chars: 9 Words: 12345 Found: 12345 (100%) Time 0:01:00 \nWords per min: 12345 "
         "Charge per Word: .10 Amount Payable: 1234.50 \n\n"},
    };
    for (const auto& c : cases) {
        engine.SetLinesRead(c.lines);
        engine.SetCharCount(c.chars);
        engine.SetWordCount(c.words);
        engine.SetUnknownCount(c.unknown);
        engine.SetTranslateTime(c.seconds);
        engine.SetPriceText(c.price);
        EXPECT_EQ(Format(), c.expected);
    }
}

TEST_F(StatisticsTest, PartSwitches) {
    engine.SetWordCount(10);
    engine.SetTranslateTime(120.0);
    engine.SetStatLines(0);
    engine.SetStatCharge(0);
    EXPECT_EQ(Format(), "Found: 10 (100%) Time 0:02:00 \nWords per min: 5    \n\n");
    engine.SetStatFound(0);
    engine.SetStatPercent(0);
    engine.SetStatTime(0);
    engine.SetStatSpeed(0);
    EXPECT_EQ(Format(), "\n\n");
}

TEST_F(StatisticsTest, RussianHalf) {
    engine.SetMessageLanguage(1);
    engine.SetWordCount(4);
    const std::string text = Format();
    // "Строк: 0 " in code page 866 opens it; the numbers are the same.
    EXPECT_EQ(text.rfind("\x91\xE2\xE0\xAE\xAA: 0 ", 0), 0u) << text;
    EXPECT_NE(text.find(": .10 "), std::string::npos);
    EXPECT_NE(text.find("0.40    \n\n"), std::string::npos);
}

TEST_F(StatisticsTest, SmallBufferIsNotOverrun) {
    char buf[20];
    std::memset(buf, '#', sizeof buf);
    engine.FormatStatistics(buf, 12);
    EXPECT_STREQ(buf, "Lines: 0 Ch");
    EXPECT_EQ(buf[12], '#');
}

TEST_F(StatisticsTest, ResetZeroesCountersAndStartsClocks) {
    engine.SetLinesRead(5);
    engine.SetUnknownCount(2);
    engine.SetFlaggedCount(1);
    engine.SetTranslateTime(3.0);
    engine.SetElapsedTime(4.0);
    engine.SetRunStart(1);
    engine.ResetStatistics();
    EXPECT_EQ(engine.GetLinesRead(), 0);
    EXPECT_EQ(engine.GetUnknownCount(), 0);
    EXPECT_EQ(engine.GetFlaggedCount(), 0);
    EXPECT_EQ(engine.GetTranslateTime(), 0.0);
    EXPECT_EQ(engine.GetElapsedTime(), 0.0);
    EXPECT_GT(engine.GetRunStart(), 1);
    EXPECT_EQ(engine.GetSentenceStart(), engine.GetRunStart());
    // The translation time runs to the end of the last sentence.
    engine.SetSentenceStart(engine.GetRunStart() - 10);
    engine.AddTranslateTime();
    EXPECT_GE(engine.GetTranslateTime(), 10.0);
    EXPECT_GE(engine.GetSentenceStart(), engine.GetRunStart());
}

TEST_F(StatisticsTest, BannerAndStatisticsSwitch) {
    const std::string banner = Captured([](CEngine& e) { e.ShowBanner("in.txt", "out.txt"); });
    EXPECT_EQ(banner.rfind("\nGORVANE ", 0), 0u);
    EXPECT_NE(banner.find("Enter dr\x81"
                          "cken.\nIN.TXT OUT.TXT "),
              std::string::npos);
    EXPECT_EQ(banner.substr(banner.size() - 2), "\n\n");
    EXPECT_EQ(Captured([](CEngine& e) { e.ShowStatistics("a", "b"); }).rfind("\n\nLines: 0 ", 0), 0u);

    engine.SetShowBanner(0);
    EXPECT_EQ(Captured([](CEngine& e) { e.ShowBanner("a", "b"); }), "");
    EXPECT_EQ(Captured([](CEngine& e) { e.ShowStatistics("a", "b"); }), "");
    engine.SetShowBanner(1);
    engine.SetStopStatus(1);
    EXPECT_EQ(Captured([](CEngine& e) { e.ShowBanner("a", "b"); }), "");
    EXPECT_EQ(Captured([](CEngine& e) { e.ShowStatistics("a", "b"); }), "");
}

TEST_F(StatisticsTest, LabelTables) {
    engine.settings.LabelSortCount = 3;
    ASSERT_EQ(engine.ResetLabelTable(0), 1);
    ASSERT_NE(engine.labels[0], nullptr);
    EXPECT_EQ(engine.settings.LabelSortCount, 0);
    for (int i = 0; i < kLabelTableSize; ++i) EXPECT_EQ(engine.labels[0][i].used, 0);
    engine.label_count[1] = 4;
    engine.settings.LabelSortCount = 3;
    ASSERT_EQ(engine.ResetLabelTable(1), 1);
    EXPECT_EQ(engine.GetLabelCount(1), 0);
    EXPECT_EQ(engine.settings.LabelSortCount, 3);  // only table 0 clears it
    engine.FreeLabelTables();
    EXPECT_EQ(engine.labels[0], nullptr);
    EXPECT_EQ(engine.labels[1], nullptr);

    engine.SetLabelsOn(0);
    EXPECT_EQ(engine.ResetLabelTable(0), 1);
    EXPECT_EQ(engine.ResetLabelTable(1), 1);
    EXPECT_EQ(engine.labels[0], nullptr);
    EXPECT_EQ(engine.labels[1], nullptr);
    EXPECT_EQ(engine.ResetLabelTable(2), 0);
}

}  // namespace
}  // namespace gorvan

namespace gorvan {
namespace {

TEST(MessageTable, RussianTwins) {
    const struct {
        int id;
        int twin;
    } pairs[] = {
        {MSG_OPEN_ERROR, 37}, {MSG_BAD_ARGUMENT, 39}, {MSG_BANNER, 40},        {MSG_DIC_NOT_LOADED, 43},
        {MSG_STAT_LINES, 44}, {MSG_STAT_CHARGE, 50},  {MSG_BAD_DEC_DIGIT, 52},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(message(p.id, 0), msg_table[p.id]);
        EXPECT_EQ(message(p.id, 1), msg_table[p.twin]) << p.id;
    }
    // Texts without a twin stay themselves.
    for (int id : {int(MSG_PRESS_KEY_RU), int(MSG_PRESS_KEY), 27}) EXPECT_EQ(message(id, 1), msg_table[id]);
}

}  // namespace
}  // namespace gorvan
