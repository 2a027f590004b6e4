// Word combinations through the translation engine: the finder's first
// pass forms them while it looks words up, the second pass forms those
// kept as candidates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/translation_fixture.h"

namespace gorvan {
namespace {

std::string cur(const in_word* w) { return w->cur ? w->cur : ""; }

class Combinations : public testing_support::TranslationTest {
protected:
    // These tests read what the finder leaves in the records.
    void SetUp() override { Open("combination.dic", false); }
};

TEST_F(Combinations, TwoAndThreeWordEntriesBecomeOneWordEach) {
    Translate({"Zum", "Beispiel", "im",
               "Gro\xE1"
               "en",
               "und", "Ganzen", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "Zum Beispiel",
                                                   "im Gro\xE1"
                                                   "en und Ganzen",
                                                   ".", "*"}));
    EXPECT_EQ(at(1)->cls, 'D');
    EXPECT_EQ(cur(at(1)), "for example");
    EXPECT_EQ(at(1)->src_len, 12);
    EXPECT_EQ(at(2)->cls, 'D');
    EXPECT_EQ(cur(at(2)), "on the whole");
    EXPECT_EQ(at(2)->src_len, 20);
}

TEST_F(Combinations, WordsOfACombinationThatDoesNotCompleteAreLookedUpAlone) {
    Translate({"zum", "Schluss", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "zum", "Schluss", ".", "*"}));
    EXPECT_EQ(at(1)->cls, 'P');
    EXPECT_EQ(cur(at(1)), "to the");
    EXPECT_EQ(at(2)->cls, 'N');
    EXPECT_EQ(cur(at(2)), "end");
}

TEST_F(Combinations, ASeparableVerbTakesItsParticleFromTheClauseEnd) {
    Translate({"Er", "kommt", "morgen", "an", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "Er", "kommt", "morgen", "an", ".", "*"}));
    EXPECT_EQ(at(2)->cls, 'V');
    EXPECT_EQ(cur(at(2)), "arrives");
    // The word between is the gap word: a member, looked up on its own.
    EXPECT_EQ(at(3)->link, 'W');
    EXPECT_EQ(at(3)->cls, 'D');
    EXPECT_EQ(cur(at(3)), "tomorrow");
    // The particle is a member part of its own class, without a text.
    EXPECT_EQ(at(4)->link, 'w');
    EXPECT_EQ(at(4)->cls, 'D');
    EXPECT_EQ(cur(at(4)), "");
}

TEST_F(Combinations, AnInflectedSeparableVerbIsFoundUnderItsHeadword) {
    Translate({"Er", "f\x84ngt", "morgen", "an", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "Er", "f\x84ngt", "morgen", "an", ".", "*"}));
    EXPECT_EQ(at(2)->cls, 'V');
    EXPECT_EQ(cur(at(2)), "begin");
    EXPECT_EQ(at(3)->link, 'W');
    EXPECT_EQ(cur(at(3)), "tomorrow");
    EXPECT_EQ(at(4)->link, 'w');
    EXPECT_EQ(at(4)->cls, 'D');
}

TEST_F(Combinations, MemberPartsKeepTheirRecordsWithTheirOwnClasses) {
    Translate({"Guten", "Tag", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "Guten", "Tag", ".", "*"}));
    EXPECT_EQ(at(1)->cls, 'A');
    EXPECT_EQ(cur(at(1)), "good");
    EXPECT_EQ(at(2)->cls, 'N');
    EXPECT_EQ(cur(at(2)), "day");
    EXPECT_EQ(at(2)->link, 'w');
}

TEST_F(Combinations, ASingleWordCombinationDropsItsGapWord) {
    Translate({"weder", "Geld", "noch", "Zeit", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "weder noch", "Zeit", ".", "*"}));
    EXPECT_EQ(cur(at(1)), "neither nor");
    EXPECT_EQ(cur(at(2)), "time");
    EXPECT_EQ(e_.sentence.last, &at(4)->q);
}

TEST_F(Combinations, TheSecondPassFormsACombinationThroughStoredHeadwords) {
    // "biss" is found under the headword "beissen" only after "ins" was
    // looked up; the second pass then forms the combination.
    Translate({"weil", "er", "ins", "Gras", "biss", "."});
    EXPECT_EQ(sources(), (std::vector<std::string>{"*", "weil", "er", "ins Gras biss", ".", "*"}));
    EXPECT_EQ(at(3)->cls, 'P');  // the second pass leaves the class
    EXPECT_EQ(at(3)->tran_cls, 'V');
    EXPECT_EQ(cur(at(3)), "bite the dust");
}

TEST_F(Combinations, ContextRulesAreAttachedToTheWord) {
    Translate({"an", "Tag", "."});
    ASSERT_EQ(at(1)->model_count, 1);
    EXPECT_STREQ(at(1)->models[0].model, "N");
    EXPECT_STREQ(at(1)->models[0].action, "D");
    EXPECT_EQ(cur(at(1)), "at");
    EXPECT_EQ(cur(at(2)), "day");
}

}  // namespace
}  // namespace gorvan
