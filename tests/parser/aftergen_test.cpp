// The correction between the generator's passes: each rule of
// aftergen_rules on a sentence that the grouping of the final pass leaves
// with the rule's phrases, and the sentence afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "op_fixture.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

using AfterGen = OpTest;

TEST_F(AfterGen, Rules) {
    const struct {
        const char* what;
        std::string classes;
        std::vector<std::string> texts;  // current translations, by record
        std::string after;               // the queue's classes afterwards
        std::vector<std::string> after_texts;
    } cases[] = {
        {"1: the word between adjective and noun",
         "*A\x97N*",
         {"", "big", "x", "house"},
         "*A\x97N*",
         {"", "big", "", "house"}},
        // A group head with members takes the blank class back from the
        // grouping; its members stay.
        {"1: a group head with members",
         "*A\x97wN*",
         {"", "big", "x", "part", "house"},
         "*A wN*",
         {"", "big", "", "part", "house"}},
        {"2: before a comma", "*\x97,V*", {"", "x", ",", "go"}, "*\x97,V*", {"", "", ",", "go"}},
        // A sentence of one word groups into three entries and is examined:
        // the closing frame ends the match.
        {"2: a sentence of one word", "*\x97*", {"", "x"}, "*\x97*", {"", ""}},
        {"3: adverb and verb after a particle",
         "*NBDV*",
         {"", "he", "up", "soon", "gets"},
         "*NBVD*",
         {"", "he", "up", "gets", "soon"}},
        {"4", "*\x84N*", {"", "to", "house"}, "*N\x84*", {"", "house", "to"}},
        {"5", "*\x8FM*", {"", "about", "him"}, "*M\x8F*", {"", "him", "about"}},
        {"6", "*\x8F\x92*", {"", "about", "with"}, "*\x92\x8F*", {"", "with", "about"}},
        {"7: the translation moves to the preposition",
         "*\x8FPN*",
         {"", "about", "in", "house"},
         "*\x8FPN*",
         {"", "", "about", "house"}},
        {"8", "*\x97p*", {"", "on", "up"}, "*\x97p*", {"", "", "on"}},
        {"no rule matches", "*NV*", {"", "he", "goes"}, "*NV*", {"", "he", "goes"}},
    };
    for (const auto& c : cases) {
        Load(c.classes);
        Records r = records(&engine.sentence);
        for (std::size_t k = 0; k < c.texts.size() && k < r.size(); ++k) text(r[k], c.texts[k].c_str());
        p.AfterGenCorr();
        EXPECT_EQ(queue_classes(&engine.sentence), c.after) << c.what;
        r = records(&engine.sentence);
        for (std::size_t k = 0; k < c.after_texts.size() && k < r.size(); ++k)
            EXPECT_STREQ(r[k]->cur, c.after_texts[k].c_str()) << c.what << " record " << k;
        for (const in_word* w : r) {
            EXPECT_EQ(w->group_mark, 0) << c.what;
            EXPECT_EQ(w->sub.first, nullptr) << c.what;
        }
    }
}

// The moved translation is bounded by the translation text that takes it,
// and the alternatives of the receiving word go.
TEST_F(AfterGen, MoveIsBounded) {
    Load("*\x8FPN*");
    Records r = records(&engine.sentence);
    std::string long_text(400, 'x');
    r[1]->cur = long_text.data();
    in_word* alt = static_cast<in_word*>(std::calloc(1, sizeof(in_word)));
    ASSERT_NE(alt, nullptr);
    r[2]->next_alt = alt;
    p.AfterGenCorr();
    EXPECT_EQ(std::string(r[2]->cur), std::string(sizeof r[2]->tran - 1, 'x'));
    EXPECT_EQ(r[2]->cur, r[2]->tran);
    EXPECT_EQ(r[2]->next_alt, nullptr);
    EXPECT_EQ(long_text[0], '\0');
}

TEST_F(AfterGen, ASentenceWithoutWordsIsOnlyRestored) {
    Load("**");
    p.AfterGenCorr();
    EXPECT_EQ(queue_classes(&engine.sentence), "**");
}

}  // namespace
}  // namespace gorvan
