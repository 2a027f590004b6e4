// Inflected German words looked up through the German finder: the ending
// analysis, the stem visit of the look-up and the class reconciliation
// together, with a fixture dictionary of stems.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "finder_fixture.h"
#include "kernel/gram.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::FinderContext;
using testing::headword;
using testing::Sentence;

class DeLookup : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        ASSERT_NE(e_.Load("morph", 1), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    FinderContext e_;
    CDeFinder f_;
};

TEST_F(DeLookup, InflectedFormsFindTheirStems) {
    struct Case {
        const char* word;
        unsigned char cls;
        std::uint8_t number, person, verb_form, cases;
        const char* head;
        const char* tran;
    };
    const Case cases[] = {
        {"machte", 'V', 0, 3, 1, kCaseAcc, "machen", "make"},  // "te" after "e" found nothing
        {"gutes", 'A', 0, 0, 0, 0, "gut", "good"},             // "es" after "s"
        {"offener", 'A', 0, 0, 0, 0, "offen", "open"},         // "ener": no comparative
        {"Autos", 'N', 0, 3, 0, kCaseGen, "auto", "car"},      // the genitive "s"
        {"Kinder", 'N', 1, 3, 1, 0, "kind", "child"},          // "er" after "der"
        {"Lehrerinnen", 'N', 1, 3, 0, 0, "lehrerin", "teacher"},
        {"hauses", 'N', 0, 3, 0, kCaseGen, "haus", "house"},
        {"gemacht", 'E', 0, 0, 1, kCaseAcc, "machen", "make"},
        {"gewandert", 'E', 0, 0, 1, kCaseAcc, "wandern", "hike"},
        {"gesammelt", 'E', 0, 0, 1, kCaseAcc, "sammeln", "collect"},
        // The old "-et" of the present: "lie\xE1t" also begins with the stem
        // when sharp s reads as "s", but "liest" is spelled as typed.
        {"lieset", 'V', 0, 3, 0, kCaseAcc, "liest", "read"},
    };
    for (const Case& c : cases) {
        Sentence s({c.word, "."});
        f_.FindWords(0, &s.q);
        in_word* w = s.at(1);
        EXPECT_EQ(w->cls, c.cls) << c.word;
        EXPECT_EQ(w->number, c.number) << c.word;
        EXPECT_EQ(w->person, c.person) << c.word;
        EXPECT_EQ(w->verb_form, c.verb_form) << c.word;
        EXPECT_EQ(w->cases, c.cases) << c.word;
        EXPECT_EQ(headword(w), c.head) << c.word;
        EXPECT_EQ(cur(w), c.tran) << c.word;
        EXPECT_EQ(w->state, 3) << c.word;
        EXPECT_STREQ(w->src, c.word) << c.word;  // the text as typed
    }
}

TEST_F(DeLookup, ParticlesAfterAPrefixAreSplitOff) {
    for (const char* word : {"anzufangen", "angefangen"}) {
        Sentence s({"um", word, "."});
        f_.FindWords(0, &s.q);
        const std::string particle(word + 2, 2);
        EXPECT_EQ(s.sources(), (std::vector<std::string>{"*", "um", particle, "anfangen", ".", "*"})) << word;
        in_word* p = s.at(2);
        EXPECT_EQ(p->cls, 'b') << word;
        in_word* verb = s.at(3);
        EXPECT_EQ(verb->cls, 'V') << word;
        EXPECT_EQ(cur(verb), "begin") << word;
        EXPECT_EQ(verb->flags & 0x8, 0x8) << word;
    }
}

TEST_F(DeLookup, AnEntryWithOneSideEmptyTakesOnlyWordsTypedAsTheOther) {
    // "tur" holds data after "|^" only: "T\x81r" (door) has no spelling
    // without the umlaut, so "Tur" and "Turen" are other words; the name
    // "Sat" has nothing after "|^", so "s\x84t" is another word.
    const struct {
        const char* word;
        const char* tran;  // "" unknown
    } cases[] = {{"T\x81r", "door"}, {"T\x81ren", "door"}, {"Tur", ""},
                 {"Turen", ""},      {"Sat", "sat"},       {"s\x84t", ""}};
    for (const auto& c : cases) {
        Sentence s({c.word, "."});
        f_.FindWords(0, &s.q);
        const in_word* w = s.at(1);
        EXPECT_EQ(cur(w), c.tran) << c.word;
        EXPECT_EQ(w->state == 3, *c.tran != 0) << c.word;
    }
}

TEST_F(DeLookup, ANameIsTheReadingOfACapitalisedWordOnly) {
    // "albert" is a name's entry; typed in lower case the word is the verb
    // "albern" that the ending analysis finds.
    const struct {
        const char* word;
        unsigned char cls;
        const char* head;
        const char* tran;
    } cases[] = {{"Albert", wc::kName, "albert", "albert"}, {"albert", 'V', "albern", "fool about"}};
    for (const auto& c : cases) {
        Sentence s({"wenn", c.word, "."});
        f_.FindWords(0, &s.q);
        const in_word* w = s.at(2);
        EXPECT_EQ(w->cls, c.cls) << c.word;
        EXPECT_EQ(headword(w), c.head) << c.word;
        EXPECT_EQ(cur(w), c.tran) << c.word;
        EXPECT_STREQ(w->src, c.word) << c.word;
    }
}

TEST_F(DeLookup, UnknownFormsStayUnknown) {
    // No row finds a stem: the class of the first cut stays.
    Sentence s({"lachte", "Quaxel", "."});
    f_.FindWords(0, &s.q);
    EXPECT_EQ(s.at(1)->cls, 'z');
    EXPECT_EQ(cur(s.at(1)), "");
    EXPECT_EQ(s.at(2)->cls, 'N');
    EXPECT_EQ(s.at(2)->tran_cls, 'N');
}

}  // namespace
}  // namespace gorvan
