// Phrase grouping: the two German loaders and restore_words.
#include <gtest/gtest.h>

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

class Groups : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }
    std::vector<in_word*> load(const std::string& classes, const std::vector<std::string>& texts = {}) {
        fill_sentence(&engine.sentence, classes, texts);
        return records(&engine.sentence);
    }
    short group_a() { return p.BuildGroupsA(&engine.sentence, p.array1, p.picture1); }
    short group_c() { return p.BuildGroupsC(&engine.sentence, p.array1, p.picture1); }
    // The source texts of the queue's records, blank separated.
    std::string texts() {
        std::string s;
        for (in_word* w : records(&engine.sentence)) s += std::string(w->src) + " ";
        return s;
    }
    TestEngine engine;
    CDeEnParser p;
};

TEST_F(Groups, NounPhraseGroupsUnderItsArticleAndComesBack) {
    auto w = load("*TANV*", {"", "der", "alte", "Mann", "geht", ""});
    ASSERT_EQ(group_a(), 4);
    EXPECT_STREQ(p.picture1, "*NV*");
    EXPECT_EQ(p.count2, 4);
    EXPECT_EQ(p.array1[1], w[1]);
    EXPECT_EQ(p.array1[4], nullptr);
    EXPECT_EQ(w[1]->cls, 'N');
    EXPECT_EQ(w[1]->saved_cls, 'T');
    EXPECT_EQ(w[1]->group_noun, w[3]);
    EXPECT_EQ(queue_classes(&w[1]->sub), "AN");
    EXPECT_EQ(queue_classes(&engine.sentence), "*NV*");

    p.RestoreWords();
    EXPECT_EQ(queue_classes(&engine.sentence), "*TANV*");
    EXPECT_EQ(texts(), " der alte Mann geht  ");
    EXPECT_EQ(w[1]->group_noun, nullptr);
    EXPECT_EQ(w[1]->saved_cls, 0);
    EXPECT_EQ(w[1]->group_mark, 0);
    // The queue's last record is still the closing frame.
    EXPECT_EQ(engine.sentence.last, &w[5]->q);
}

TEST_F(Groups, ClassChangeOfAHeadLastsThroughTheSavedClass) {
    auto w = load("*TANV*");
    ASSERT_EQ(group_a(), 4);
    // A replacement on the head: the class bookkeeping moves the saved class.
    p.ApplyModelAt(p.array1, p.picture1, 1, 1, "N", "S");
    p.RestoreWords();
    EXPECT_EQ(queue_classes(&engine.sentence), "*SANV*");
}

TEST_F(Groups, LoaderTable) {
    const struct {
        const char* what;
        const char* classes;
        bool c_loader;
        const char* grouped;  // picture while grouped
        const char* restored;
    } cases[] = {
        {"a comma after a first noun phrase joins it as a list link", "*N,N,V*", false, "*WV*", "*N&N&V*"},
        {"a comma after a verb starts its own group", "*V,N*", false, "*V,N*", "*V,N*"},
        {"adverbs before the first phrase stay with the frame", "*DTNV*", false, "*NV*", "*DTNV*"},
        {"a preposition heads its phrase", "*PTANV*", false, "*PV*", "*PTANV*"},
        {"a number phrase keeps the number's class", "*IAN*", false, "*I*", "*IAN*"},
        {"C loader: a noun phrase", "*TANV*", true, "*NV*", "*TANV*"},
        {"C loader: adverb after a noun starts a group", "*NDV*", true, "*NDV*", "*NDV*"},
        {"C loader: adverb inside a phrase", "*TDN*", true, "*N*", "*TDN*"},
    };
    for (const auto& c : cases) {
        TestEngine e;
        CDeEnParser q;
        ASSERT_EQ(q.OpenParser(&e), 1);
        fill_sentence(&e.sentence, c.classes);
        const short n = c.c_loader ? q.BuildGroupsC(&e.sentence, q.array1, q.picture1)
                                   : q.BuildGroupsA(&e.sentence, q.array1, q.picture1);
        EXPECT_EQ(n, static_cast<short>(std::string(c.grouped).size())) << c.what;
        EXPECT_STREQ(q.picture1, c.grouped) << c.what;
        q.RestoreWords();
        EXPECT_EQ(queue_classes(&e.sentence), c.restored) << c.what;
    }
}

TEST_F(Groups, TranslationPartPrepositionBeforeSLeavesTheSentence) {
    auto w = load("*NPsV*", {"", "Haus", "von", "dass", "geht", ""});
    w[2]->link = 'w';
    group_c();
    p.RestoreWords();
    EXPECT_EQ(queue_classes(&engine.sentence), "*NsV*");
    EXPECT_EQ(texts(), " Haus dass geht  ");
}

TEST_F(Groups, NounBeforeAVerbPrepositionGetsMarkP) {
    auto w = load("*NPV*");
    w[2]->verb_flag = 1;
    group_c();
    EXPECT_EQ(w[1]->mark, 'p');
    p.RestoreWords();
}

TEST_F(Groups, NoWordBetweenTheFramesIsNotGrouped) {
    for (const char* classes : {"", "*", "**"}) {
        TestEngine e;
        CDeEnParser q;
        ASSERT_EQ(q.OpenParser(&e), 1);
        fill_sentence(&e.sentence, classes);
        EXPECT_EQ(q.BuildGroupsA(&e.sentence, q.array1, q.picture1), 0) << classes;
        EXPECT_EQ(q.BuildGroupsC(&e.sentence, q.array1, q.picture1), 0) << classes;
        EXPECT_EQ(queue_classes(&e.sentence), classes);
    }
}

TEST_F(Groups, AtMost512GroupsTheRestStaysInOrder) {
    // Each verb starts a group of its own.
    const std::string classes = "*" + std::string(598, 'V') + "*";
    std::vector<std::string> texts(classes.size());
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string(i);
    auto w = load(classes, texts);
    ASSERT_EQ(group_a(), 512);
    EXPECT_EQ(p.array1[511], w[511]);
    EXPECT_EQ(p.array1[512], nullptr);
    EXPECT_EQ(std::string(p.picture1).size(), 512u);
    // The records after the last entry stay top-level, in order.
    EXPECT_EQ(records(&engine.sentence).size(), classes.size());
    p.RestoreWords();
    EXPECT_EQ(records(&engine.sentence), w);
    EXPECT_EQ(engine.sentence.last, &w.back()->q);
}

TEST_F(Groups, RestoreOnAFlatQueueClearsMarksAndNouns) {
    auto w = load("*NV*");
    w[1]->group_mark = 'W';
    w[1]->group_noun = w[1];
    w[1]->saved_cls = 'N';
    restore_words(&engine.sentence);
    EXPECT_EQ(w[1]->group_mark, 0);
    EXPECT_EQ(w[1]->group_noun, nullptr);
    EXPECT_EQ(w[1]->saved_cls, 'N');
    EXPECT_EQ(queue_classes(&engine.sentence), "*NV*");
}

TEST_F(Groups, RebuildWhileGroupedDropsABlankedHeadWithItsMembers) {
    load("*TANV*");
    ASSERT_EQ(group_a(), 4);
    p.ApplyModelAt(p.array1, p.picture1, 1, 1, "N", " ");
    p.RebuildWords();
    EXPECT_STREQ(p.picture1, "*V*");
    p.RestoreWords();
    EXPECT_EQ(queue_classes(&engine.sentence), "*V*");
}

}  // namespace
}  // namespace gorvan
