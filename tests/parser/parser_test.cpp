// The parser object: opening on the engine, loading the sentence queue into
// word arrays, the pass driver, bracket masking and the editing wrappers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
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

struct ParserKind {
    const char* what;
    std::function<std::unique_ptr<CParser>()> make;
};

const ParserKind kKinds[] = {
    {"CParser", [] { return std::make_unique<CParser>(); }},
    {"CDeGroupParser", [] { return std::make_unique<CDeGroupParser>(); }},
    {"CDeEnParser", [] { return std::make_unique<CDeEnParser>(); }},
};

TEST(OpenParser, BindsToTheEngine) {
    for (const auto& k : kKinds) {
        TestEngine engine;
        auto p = k.make();
        ASSERT_EQ(p->OpenParser(&engine), 1) << k.what;
        EXPECT_EQ(p->opened, 1) << k.what;
        EXPECT_EQ(p->engine, &engine) << k.what;
        EXPECT_EQ(p->settings, engine.sp) << k.what;
        EXPECT_EQ(p->dictionaries, engine.dics) << k.what;
        EXPECT_EQ(p->queue, &engine.sentence) << k.what;
        ASSERT_NE(p->picture1, nullptr) << k.what;
        ASSERT_NE(p->picture2, nullptr) << k.what;
        // The pictures hold 512 entries and a NUL, with room to spare.
        p->picture1[kParserPictureSize - 1] = 'x';
        p->picture2[kParserPictureSize - 1] = 'x';
        p->CloseParser();
        EXPECT_EQ(p->opened, 0) << k.what;
        EXPECT_EQ(p->picture1, nullptr) << k.what;
        EXPECT_EQ(p->picture2, nullptr) << k.what;
    }
}

TEST(OpenParser, WithoutEngineStaysClosed) {
    for (const auto& k : kKinds) {
        auto p = k.make();
        EXPECT_EQ(p->OpenParser(nullptr), 1) << k.what;
        EXPECT_EQ(p->opened, 0) << k.what;
        EXPECT_EQ(p->picture1, nullptr) << k.what;
        EXPECT_EQ(p->queue, nullptr) << k.what;
    }
}

TEST(OpenParser, SecondOpenClosesFirst) {
    TestEngine a, b;
    CDeEnParser p;
    ASSERT_EQ(p.OpenParser(&a), 1);
    ASSERT_EQ(p.OpenParser(&b), 1);
    EXPECT_EQ(p.queue, &b.sentence);
    EXPECT_EQ(p.opened, 1);
    // An open without an engine closes the parser it found open.
    EXPECT_EQ(p.OpenParser(nullptr), 1);
    EXPECT_EQ(p.opened, 0);
    EXPECT_EQ(p.picture1, nullptr);
}

TEST(OpenParser, DeletedWhileOpenFreesItsPictures) {
    TestEngine engine;
    auto p = std::make_unique<CDeEnParser>();
    ASSERT_EQ(p->OpenParser(&engine), 1);
    p.reset();  // the leak checker of the sanitizer build sees any picture left
}

TEST(Constructor, Name) {
    EXPECT_STREQ(CParser("DE").name, "DE");
    EXPECT_STREQ(CParser("DEENX").name, "DEEN");
    EXPECT_STREQ(CParser(nullptr).name, "");
    EXPECT_STREQ(CDeGroupParser().name, "");
    EXPECT_STREQ(CDeEnParser().name, "");
    const CDeEnParser p;
    EXPECT_EQ(p.opened, 0);
    EXPECT_EQ(p.engine, nullptr);
    EXPECT_EQ(p.end_character, 0);
    EXPECT_EQ(p.mode, 0);
}

class Loaded : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }
    TestEngine engine;
    CDeEnParser p;
};

TEST_F(Loaded, FlatLoad) {
    fill_sentence(&engine.sentence, "*TAN.*");
    p.changed = 1;
    EXPECT_EQ(p.RebuildWords(), 6);
    EXPECT_EQ(p.count1, 6);
    EXPECT_STREQ(p.picture1, "*TAN.*");
    EXPECT_EQ(p.array1[6], nullptr);
    EXPECT_EQ(p.changed, 0);
    const auto recs = records(&engine.sentence);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.array1[i], recs[i]);
}

TEST_F(Loaded, BlankedRecordsAreRemovedWithTheirGroups) {
    fill_sentence(&engine.sentence, "*TANV*");
    auto recs = records(&engine.sentence);
    // "A" heads a group of two members; blanking it frees them all.
    for (int i = 0; i < 2; ++i) enque_word(&recs[2]->sub, 'N', "");
    recs[2]->cls = ' ';
    recs[4]->cls = ' ';
    EXPECT_EQ(p.RebuildWords(), 4);
    EXPECT_STREQ(p.picture1, "*TN*");
    EXPECT_EQ(queue_classes(&engine.sentence), "*TN*");
    EXPECT_EQ(engine.sentence.last, &recs[5]->q);
}

TEST_F(Loaded, BlankedLastRecordMovesTheQueueEnd) {
    fill_sentence(&engine.sentence, "*TN");
    auto recs = records(&engine.sentence);
    recs[2]->cls = ' ';
    EXPECT_EQ(p.RebuildWords(), 2);
    EXPECT_EQ(engine.sentence.last, &recs[1]->q);
    enque_word(&engine.sentence, 'V', "");
    EXPECT_EQ(queue_classes(&engine.sentence), "*TV");
}

TEST_F(Loaded, LongSentenceKeepsTheRestInTheQueue) {
    fill_sentence(&engine.sentence, "*" + std::string(598, 'N') + "*");
    const auto recs = records(&engine.sentence);
    ASSERT_EQ(recs.size(), 600u);
    EXPECT_EQ(p.RebuildWords(), 512);
    EXPECT_EQ(p.array1[511], recs[511]);
    EXPECT_EQ(p.array1[512], nullptr);
    EXPECT_EQ(p.picture1[512], '\0');
    EXPECT_EQ(records(&engine.sentence).size(), 600u);
    // No closing frame in the array: the neighbour of the last entry is not
    // an entry.
    EXPECT_EQ(p.Entry1(511), recs[511]);
    EXPECT_EQ(p.Entry1(512), nullptr);
    EXPECT_EQ(p.Entry1(-1), nullptr);
    EXPECT_EQ(p.Entry1(kParserArraySize), nullptr);
}

TEST_F(Loaded, GermanLoaderNormalisesBeforeThePicture) {
    fill_sentence(&engine.sentence, "*GVN*");
    auto recs = records(&engine.sentence);
    recs[1]->tran_cls = 'Z';
    recs[2]->tran_cls = 'u';
    recs[3]->tran_cls = 'z';
    recs[3]->ga.w[2] = 0x4000u | 0x1u;
    p.RebuildWords();
    EXPECT_EQ(recs[1]->tran_cls, 'G');
    EXPECT_EQ(recs[2]->tran_cls, 'V');
    EXPECT_EQ(recs[2]->saved_cls, 'V');
    EXPECT_EQ(recs[3]->ga.w[2], 0x1u);
    EXPECT_STREQ(p.picture1, "*GVN*");
}

TEST_F(Loaded, BaseLoaderDoesNotNormalise) {
    CParser base;
    ASSERT_EQ(base.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*V*");
    records(&engine.sentence)[1]->tran_cls = 'u';
    base.RebuildWords();
    EXPECT_EQ(records(&engine.sentence)[1]->tran_cls, 'u');
    EXPECT_EQ(records(&engine.sentence)[1]->saved_cls, 0);
}

TEST_F(Loaded, BaseGroupLoadersLoadFlatIntoArrayTwo) {
    CParser base;
    ASSERT_EQ(base.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*TAN*");
    for (auto rebuild : {&CParser::RebuildGroupsA, &CParser::RebuildGroupsB, &CParser::RebuildGroupsC}) {
        base.count2 = 0;
        EXPECT_EQ((base.*rebuild)(), 5);
        EXPECT_EQ(base.count2, 5);
        EXPECT_STREQ(base.picture2, "*TAN*");
        EXPECT_EQ(base.array2[5], nullptr);
    }
}

TEST_F(Loaded, GermanGroupLoadersGroupIntoArrayTwo) {
    fill_sentence(&engine.sentence, "*TAN*");
    EXPECT_EQ(p.RebuildGroupsA(), 3);
    EXPECT_EQ(p.count2, 3);
    EXPECT_STREQ(p.picture2, "*N*");
    EXPECT_EQ(p.array2[3], nullptr);
    p.RestoreWords();
    EXPECT_EQ(p.RebuildGroupsC(), 3);
    EXPECT_STREQ(p.picture2, "*N*");
    p.RestoreWords();
    EXPECT_EQ(queue_classes(&engine.sentence), "*TAN*");
}

// A parser whose passes record their calls.
class DriverParser : public CParser {
public:
    short word_class_result = 0;
    std::string calls;
    short WordClassAnalys() override {
        calls += "W";
        return word_class_result;
    }
    short PhraseAnalys() override {
        calls += "P";
        return 0;
    }
    short WordRuleAnalys() override {
        calls += "R";
        return 0;
    }
    short FinalAnalys() override {
        calls += "F";
        return 0;
    }
    short QuestionAnalys() override {
        calls += "Q";
        return 0;
    }
};

TEST(Parse, RunsThePassesOnlyAfterAWordClassPassReturningOne) {
    const struct {
        short result;
        const char* calls;
    } cases[] = {{0, "W"}, {1, "WPRF"}, {2, "W"}, {-1, "W"}};
    for (const auto& c : cases) {
        DriverParser p;
        p.word_class_result = c.result;
        p.Parse('?', 3);
        EXPECT_EQ(p.calls, c.calls) << c.result;
        EXPECT_EQ(p.end_character, '?');
        EXPECT_EQ(p.mode, 3);
    }
}

TEST(Parse, BaseParserParsesNothing) {
    TestEngine engine;
    CParser p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*N*");
    p.Parse('.', 0);
    EXPECT_EQ(queue_classes(&engine.sentence), "*N*");
    EXPECT_EQ(p.WordClassAnalys(), 0);
    EXPECT_EQ(p.QuestionAnalys(), 0);
    EXPECT_EQ(p.ExtraAnalys1(), 0);
    EXPECT_EQ(p.ExtraAnalys2(), 0);
    EXPECT_EQ(p.ExtraCheck(0, 0), 1);
}

TEST(MaskBrackets, BaseAndGerman) {
    const struct {
        bool german;
        const char* classes;
        std::vector<std::string> texts;
        const char* picture;
    } cases[] = {
        {false, "*[N]<>?*", {}, "*\xA9N\xA9\xA9\xA9?*"},
        {true, "*[N]<>?*", {"", "", "", "", "", "", "_x"}, "*\xA9N\xA9<>_*"},
        {true, "*??*", {"", "x_", "_"}, "*?_*"},
        // The frames are not entries the masking looks at.
        {false, "[N]", {}, "[N]"},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        std::unique_ptr<CParser> p =
            c.german ? std::make_unique<CDeGroupParser>() : std::make_unique<CParser>();
        ASSERT_EQ(p->OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, c.classes, c.texts);
        p->RebuildWords();
        p->MaskBrackets();
        EXPECT_STREQ(p->picture1, c.picture) << c.classes;
        EXPECT_EQ(queue_classes(&engine.sentence), c.picture) << c.classes;
    }
}

TEST_F(Loaded, EditingWrappersKeepQueueAndArrayInLine) {
    fill_sentence(&engine.sentence, "*ABCDEF*");
    p.RebuildWords();
    p.ChangeWords(1, 3, 1);
    EXPECT_STREQ(p.picture1, "*CBADEF*");
    EXPECT_EQ(queue_classes(&engine.sentence), "*CBADEF*");
    EXPECT_EQ(p.ChangeWords(1, 4, 2), 8);
    EXPECT_STREQ(p.picture1, "*DEACBF*");
    EXPECT_EQ(p.MoveSegment(1, 5, 1), 8);
    EXPECT_STREQ(p.picture1, "*BDEACF*");
    EXPECT_EQ(p.MoveSegmentB(1, 6, 1), 8);
    EXPECT_STREQ(p.picture1, "*FBDEAC*");
    in_word* w = enque_word(nullptr, 'X', "");
    EXPECT_EQ(p.InsertWord(w, 2), 9);
    EXPECT_STREQ(p.picture1, "*FXBDEAC*");
    EXPECT_EQ(queue_classes(&engine.sentence), "*FXBDEAC*");

    p.RebuildGroupsA();
    EXPECT_EQ(p.MoveSegment2(1, 3, 2), 9);
    EXPECT_STREQ(p.picture2, "*BDFXEAC*");
    EXPECT_EQ(p.MoveSegment2B(1, 5, 1), 9);
    EXPECT_STREQ(p.picture2, "*EBDFXAC*");
    p.ChangeWords2(1, 2, 1);
    EXPECT_STREQ(p.picture2, "*BEDFXAC*");
    in_word* y = enque_word(nullptr, 'Y', "");
    EXPECT_EQ(p.InsertWord2(y, 3), 10);
    EXPECT_STREQ(p.picture2, "*BEYDFXAC*");
    EXPECT_EQ(queue_classes(&engine.sentence), "*BEYDFXAC*");
}

}  // namespace
}  // namespace gorvan
