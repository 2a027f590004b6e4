// Closed compounds in no dictionary, read by the German finder as the noun
// their last part is, where their front is a word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "finder_fixture.h"
#include "kernel/gram.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::FinderContext;
using testing::Sentence;

class DeCompound : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        ASSERT_NE(e_.Load("compound", 1), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    FinderContext e_;
    CDeFinder f_;
};

TEST_F(DeCompound, ACompoundTakesItsLastPartsGenderAndKeepsItsText) {
    struct Case {
        const char* word;
        GramBit gender;
        std::uint8_t number;
        const char* tran;
    };
    const Case cases[] = {
        {"Druckerwarteschlange", gl::kFeminine, 0, "druckerwarteschlange"},  // the longest last part
        {"Standardausgabe", gl::kFeminine, 0, "standardausgabe"},
        {"Handbuchseiten", gl::kFeminine, 1, "handbuchseite"},  // a plural: the noun's forms
        {"Arbeitszeit", gl::kFeminine, 0, "arbeitszeit"},       // a linking "s"
        {"Suchmaschine", gl::kFeminine, 0, "suchmaschine"},     // a verb's stem
        {"Farbbild", gl::kNeuter, 0, "farbbild"},               // a noun without its "e"
        {"Messwert", gl::kMasculine, 0, "messwert"},            // an adjective's entry, the noun's gender
        {"Arbeitsstelle", gl::kFeminine, 0, "arbeitsstelle"},  // a noun-or-verb form's, not the verb's person
        {"Dateityp", gl::kMasculine, 0, "dateityp"},           // three letters after four
        {"Netzwerkkonfigurationszustand", gl::kMasculine, 0, "netzwerkkonfigurationszustand"},  // two words
        {"arbeitszeit", gl::kFeminine, 0, "arbeitszeit"},       // typed small: a noun typed so
        {"handbuchseiten", gl::kFeminine, 1, "handbuchseite"},  // typed small, a plural
    };
    for (const Case& c : cases) {
        Sentence s({"die", c.word, "."});
        f_.FindWords(0, &s.q);
        const in_word* w = s.at(2);
        EXPECT_EQ(w->cls, wc::kNoun) << c.word;
        EXPECT_EQ(w->ga.w[1] & gl::kGenders.mask, c.gender.mask) << c.word;
        EXPECT_EQ(w->gender, gram_gender(w->ga)) << c.word;
        EXPECT_EQ(gram_person(w->ga), 0u) << c.word;
        EXPECT_EQ(w->number, c.number) << c.word;
        EXPECT_EQ(cur(w), c.tran) << c.word;
        EXPECT_STREQ(w->src, c.word) << c.word;
        EXPECT_EQ(w->found_by, found_by::kCompound) << c.word;
        EXPECT_EQ(s.sources().size(), 5u) << c.word;
    }
}

TEST_F(DeCompound, AWordsChanceEndingMakesNoCompound) {
    // The end is a noun, but the front is no word ("Kad-", "Leg-"), a name,
    // or too short for the last part ("Pro|bild"), or the word has a
    // capital inside; the last part is a verb form, or, typed small, the
    // word ends in an adjective's ending ("-haft", "-ig" and its ending).
    for (const char* word : {"Kadavers", "Legende", "Debiantyp", "Probild", "ArbeitsZeit", "Druckerwarten",
                             "druckerwarten", "farbbildhaft", "arbeitsstellige"}) {
        Sentence s({"die", word, "."});
        f_.FindWords(0, &s.q);
        const in_word* w = s.at(2);
        EXPECT_NE(w->found_by, found_by::kCompound) << word;
        EXPECT_STREQ(w->src, word) << word;
    }
}

TEST_F(DeCompound, AFirstPartBeforeAHyphenIsNoCompound) {
    // "Arbeitszeit- und Feiertage": the part's end may be a linking
    // element, no ending of a last part.
    Sentence s({"die", "Arbeitszeit", "-", "und", "Dateityp", "."});
    s.at(3)->column = static_cast<std::int16_t>(s.at(2)->column + 11);
    f_.FindWords(0, &s.q);
    EXPECT_NE(s.at(2)->found_by, found_by::kCompound);
    EXPECT_EQ(s.at(5)->found_by, found_by::kCompound);
}

}  // namespace
}  // namespace gorvan
