// The shared German word lists: a word is in a list by its typed text,
// ASCII letters compared without their case; a list's place order is the
// data file's, which the lists read by place rely on.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/german.h"

namespace gorvan {
namespace {

TEST(WordLists, ListedByTypedText) {
    EXPECT_TRUE(german::listed(Lists::subject_pronouns, "Wir"));
    EXPECT_TRUE(german::listed(Lists::subject_pronouns, "man"));
    EXPECT_FALSE(german::listed(Lists::subject_pronouns, "wirklich"));
    EXPECT_FALSE(german::listed(Lists::subject_pronouns, "wi"));
    EXPECT_FALSE(german::listed(Lists::subject_pronouns, nullptr));
    // A German letter is its code page 850 byte; only ASCII letters fold.
    EXPECT_TRUE(german::listed(Lists::genitive_prepositions, "w\x84hrend"));
    EXPECT_TRUE(german::listed(Lists::genitive_prepositions, "W\x84HREND"));
    EXPECT_FALSE(german::listed(Lists::genitive_prepositions, "w\x8EHREND"));
    // A length: the text need not end there.
    EXPECT_TRUE(german::listed(Lists::joiners, "undo", 3));
}

TEST(WordLists, PlacesPairTheAuxiliaries) {
    // The perfect's auxiliaries stand person by person in both lists.
    ASSERT_EQ(german::size(Lists::present_of_sein), german::size(Lists::present_of_haben));
    const int bist = german::place_in(Lists::present_of_sein, "BIST");
    ASSERT_GE(bist, 0);
    EXPECT_STREQ(german::words(Lists::present_of_haben)[bist], "hast");
    EXPECT_EQ(german::place_in(Lists::present_of_sein, "war"), -1);
}

TEST(WordLists, FoundByName) {
    Lists l{};
    ASSERT_TRUE(german::find_list("loose-case-prepositions", &l));
    EXPECT_EQ(l, Lists::loose_case_prepositions);
    EXPECT_STREQ(german::name(l), "loose-case-prepositions");
    EXPECT_FALSE(german::find_list("loose_case_prepositions", &l));
    EXPECT_FALSE(german::find_list("", &l));
    // Every list has words, each of them once.
    for (int i = 0; i < kListCount; ++i) {
        const auto list = static_cast<Lists>(i);
        ASSERT_GT(german::size(list), 0u) << german::name(list);
        for (std::size_t a = 0; a < german::size(list); ++a)
            EXPECT_EQ(german::place_in(list, german::words(list)[a]), static_cast<int>(a))
                << german::name(list);
    }
}

// The paradigms: every form against every gender, number and case.
TEST(Determiners, FormsByReadings) {
    using namespace german;
    const struct {
        const char* word;
        std::uint16_t readings;
    } want[] = {
        {"der", 0x2061},     // masculine nominative; feminine genitive, dative; plural genitive
        {"DEN", 0x4008},     // masculine accusative, plural dative
        {"zur", 0x40},       // feminine dative, "zu der"
        {"ins", 0x800},      // neuter accusative, "in das"
        {"eine", 0x90},      // the indefinite article has no plural
        {"vielen", 0x420A},  // strong as an adjective: masculine genitive "-en"
    };
    for (const auto& w : want) {
        const determiner_form* f = find_determiner(w.word);
        ASSERT_NE(f, nullptr) << w.word;
        EXPECT_EQ(f->readings, w.readings) << w.word;
    }
    EXPECT_EQ(find_determiner("derer"), nullptr);
    EXPECT_EQ(find_determiner("de", 2), nullptr);
    EXPECT_STREQ(form_of(Paradigm::der, kMasculine, kAccusative), "den");
    EXPECT_STREQ(form_of(Paradigm::kein, kPlural, kDative), "keinen");
    EXPECT_STREQ(form_of(Paradigm::dies, kNeuter, kGenitive), "dieses");
    EXPECT_STREQ(form_of(Paradigm::unser, kFeminine, kNominative), "unsere");  // not the variant "unsre"
    EXPECT_EQ(form_of(Paradigm::ein, kPlural, kNominative), nullptr);
    // Every standard form is the form of its paradigm in each of its
    // readings, unless an earlier form of the paradigm stands there.
    for (const determiner_form* f = determiner_forms; f->word; ++f) {
        if (f->paradigm == Paradigm::none || f->variant) continue;
        for (int column = kMasculine; column <= kPlural; ++column) {
            for (int c = kNominative; c <= kAccusative; ++c) {
                if (f->readings & reading_bit(column, c)) {
                    EXPECT_NE(form_of(f->paradigm, column, c), nullptr) << f->word;
                }
            }
        }
    }
}

TEST(Determiners, AdjectivesAfterThem) {
    using namespace german;
    // Mixed: strong after the form without an ending, weak after the others.
    EXPECT_TRUE(strong_after(*find_determiner("ein"), kMasculine, kNominative));
    EXPECT_TRUE(strong_after(*find_determiner("unser"), kNeuter, kAccusative));
    EXPECT_FALSE(strong_after(*find_determiner("einem"), kMasculine, kDative));
    EXPECT_FALSE(strong_after(*find_determiner("ein"), kFeminine, kNominative));  // no reading there
    EXPECT_FALSE(strong_after(*find_determiner("der"), kMasculine, kNominative));
    EXPECT_TRUE(strong_after(*find_determiner("viele"), kPlural, kNominative));
    const contraction_row* c = find_contraction("Zum");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->preposition, "zu");
    EXPECT_STREQ(c->article, "dem");
    EXPECT_EQ(find_contraction("zu"), nullptr);
    // The case a contraction holds its article in.
    const struct {
        const char* word;
        int held;
    } held[] = {{"im", kDative},      {"Zur", kDative}, {"vom", kDative}, {"ins", kAccusative},
                {"ums", kAccusative}, {"in", -1},       {"dem", -1},      {"", -1}};
    for (const auto& h : held) EXPECT_EQ(held_case(h.word), h.held) << h.word;
    EXPECT_EQ(held_case(nullptr), -1);
}

TEST(Determiners, AdjectiveEndingsInEverySlot) {
    using namespace german;
    EXPECT_STREQ(adjective_ending(true, kMasculine, kNominative), "er");   // ein guter Mann
    EXPECT_STREQ(adjective_ending(true, kNeuter, kAccusative), "es");      // ein gutes Haus
    EXPECT_STREQ(adjective_ending(false, kFeminine, kAccusative), "e");    // die gute Frau
    EXPECT_STREQ(adjective_ending(false, kMasculine, kAccusative), "en");  // den guten Mann
    EXPECT_STREQ(adjective_ending(true, kPlural, kGenitive), "er");        // guter Leute
    for (int strong = 0; strong < 2; ++strong)
        for (int column = kMasculine; column <= kPlural; ++column)
            for (int c = kNominative; c <= kAccusative; ++c)
                EXPECT_NE(adjective_ending(strong != 0, column, c)[0], '\0') << strong << column << c;
}

}  // namespace
}  // namespace gorvan
