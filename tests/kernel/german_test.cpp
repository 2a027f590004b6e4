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

}  // namespace
}  // namespace gorvan
