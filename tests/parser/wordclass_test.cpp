// The word-class pass: its frame (load, three tables, grouping, restore,
// picture line) and the early exits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::fill_sentence;
using testing_fixture::queue_classes;
using testing_fixture::records;
using testing_fixture::TestEngine;

class Pass : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }
    // Runs the pass; returns its result and keeps what it wrote.
    short run(const std::string& classes, const std::vector<std::string>& texts = {}, short end = '.') {
        fill_sentence(&engine.sentence, classes, texts);
        p.end_character = end;
        ::testing::internal::CaptureStderr();
        const short r = p.WordClassAnalys();
        err = ::testing::internal::GetCapturedStderr();
        return r;
    }
    bool grouped() {
        for (in_word* w : records(&engine.sentence))
            if (w->sub.first || w->group_mark) return true;
        return false;
    }
    TestEngine engine;
    CDeEnParser p;
    std::string err;
};

TEST_F(Pass, WritesTheClassPictureOfTheUngroupedSentence) {
    EXPECT_EQ(run("*TANV*", {"", "der", "alte", "Mann", "geht", ""}), 1);
    EXPECT_FALSE(grouped());
    EXPECT_EQ(p.count1, 6);
    EXPECT_EQ(err, "\n\n  Wortarten:" + std::string(p.picture1) + "\n");
    EXPECT_EQ(queue_classes(&engine.sentence), p.picture1);
}

TEST_F(Pass, LongSentencesStayInsideTheirBuffers) {
    // 600 words: the arrays take 512 entries, the picture line shows them.
    EXPECT_EQ(run("*" + std::string(598, 'N') + "*"), 1);
    EXPECT_EQ(p.count1, 512);
    EXPECT_EQ(err.size(), std::string("\n\n  Wortarten:\n").size() + 512);
    EXPECT_FALSE(grouped());
    EXPECT_EQ(records(&engine.sentence).size(), 600u);
}

// The reading by capitals before the rules: a word typed with a capital
// inside the sentence is a noun where its translation offers a noun or its
// verb reading is an infinitive; a noun typed without one takes another
// reading where there is one.
class Capitals : public CDeEnParser {
public:
    using CDeEnParser::ReadNounsByCapitals;
};

TEST(CapitalsBeforeTheRules, AWordTypedWithACapitalInsideTheSentenceIsANoun) {
    const struct {
        const char* what;
        const char* classes;
        std::vector<std::string> texts;
        const char* translation;  // of the last word
        const char* want;
    } cases[] = {
        {"an infinitive", "*RXV*", {"", "Ich", "habe", "Schreiben"}, "schreiben", "*RXN*"},
        {"a finite form stays", "*RXV*", {"", "Ich", "habe", "Schrieb"}, "schreiben", "*RXV*"},
        {"the genitive of an infinitive",
         "*TAV*",
         {"", "des", "richtigen", "Weglassens"},
         "weglassen",
         "*TAN*"},
        {"a finite form in -s stays", "*RXV*", {"", "Ich", "habe", "Schriebs"}, "schreiben", "*RXV*"},
        {"a noun among the readings", "*SXA*", {"", "das", "hat", "Wert"}, "wertNwert", "*SXN*"},
        {"no noun among them", "*SXA*", {"", "das", "ist", "Neu"}, "neuDneu", "*SXA*"},
        {"in capitals throughout", "*SXA*", {"", "das", "hat", "WERT"}, "wertNwert", "*SXA*"},
        {"typed in lower case", "*RVA*", {"", "Er", "ist", "wert"}, "wertNwert", "*RVA*"},
        {"the first word", "*VX*", {"", "Schreiben", "ist"}, "schreiben", "*VX*"},
        {"after a word with a full stop", "*NV*", {"", "usw.", "Schreiben"}, "schreiben", "*NV*"},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        Capitals p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, c.classes, c.texts);
        const auto words = records(&engine.sentence);
        in_word* last = words[words.size() - 2];  // the word before the closing frame
        std::strcpy(last->tran, c.translation);
        last->cur = last->tran;
        p.RebuildWords();
        p.ReadNounsByCapitals();
        EXPECT_EQ(std::string(p.picture1), c.want) << c.what;
        EXPECT_EQ(queue_classes(&engine.sentence), c.want) << c.what;
    }
}

TEST(CapitalsBeforeTheRules, ANounReadingOfAWordTypedInLowerCaseGivesWay) {
    const struct {
        const char* what;
        std::string text;
        std::uint8_t tran_cls;  // the finder's class before it chose the noun
        const char* translation;
        const char* want;
    } cases[] = {
        {"to the finder's other class", "h\x84ngen", 'Z', "h\x84ngenNh\x84ngen", "*RXZ*"},
        {"to another reading", "weit", 'N', "weitNweitDweit", "*RXD*"},
        {"no other reading", "paar", 'N', "paar", "*RXN*"},
        {"a numeral reading does not count", "zweite", 'N', "zweiteIzweite", "*RXN*"},
        {"typed with a capital", "Paar", 'Z', "paarDpaar", "*RXN*"},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        Capitals p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, "*RXN*", {"", "Er", "hat", c.text});
        in_word* w = records(&engine.sentence)[3];
        w->tran_cls = c.tran_cls;
        std::strcpy(w->tran, c.translation);
        w->cur = w->tran;
        p.RebuildWords();
        p.ReadNounsByCapitals();
        EXPECT_EQ(std::string(p.picture1), c.want) << c.what;
    }
}

// A German parser that records whether the later passes ran.
class LaterPasses : public CDeEnParser {
public:
    std::string ran;
    short PhraseAnalys() override {
        ran += "P";
        return 0;
    }
    short WordRuleAnalys() override {
        ran += "W";
        return 0;
    }
    short FinalAnalys() override {
        ran += "F";
        return 0;
    }
};

TEST(PassExit, AVerbAndOneWordAtALineEndLeaveEarly) {
    // Ended at a line end: no picture line, and no later pass; ended by a
    // full stop: the pass runs through and the later passes follow.
    const struct {
        short end;
        const char* err;
        const char* ran;
    } cases[] = {
        {10, "\n", ""},
        {32, "\n", ""},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        LaterPasses p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, "*VN*", {"", "Komm", "Haus"});
        for (in_word* w : records(&engine.sentence)) w->tran_cls = w->cls;
        ::testing::internal::CaptureStderr();
        p.Parse(c.end, 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err) << c.end;
        EXPECT_EQ(p.ran, c.ran) << c.end;
        EXPECT_EQ(queue_classes(&engine.sentence), "*#N*") << c.end;
    }
    TestEngine engine;
    LaterPasses p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*VN*", {"", "Komm", "Haus"});
    for (in_word* w : records(&engine.sentence)) w->tran_cls = w->cls;
    ::testing::internal::CaptureStderr();
    p.Parse('.', 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("  Wortarten:"), std::string::npos);
    EXPECT_EQ(p.ran, "PWF");
}

}  // namespace
}  // namespace gorvan
