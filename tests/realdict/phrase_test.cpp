// Real sentences through the finder and the parser's passes with the real
// German dictionaries (label realdict): what the phrase and final passes
// leave on the word records (person, number, case marks, texts).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "finder/finder_fixture.h"
#include "parser/parser.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::FinderContext;

class ParsedSentence : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(e_.settings.DataDir, sizeof e_.settings.DataDir, "%s/", GORVAN_BIN_DIR);
        ASSERT_NE(dic_load(e_.dics, 1, GORVAN_BIN_DIR "/basedede.dic", 0), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
        ASSERT_EQ(p_.OpenParser(&e_), 1);
    }
    void TearDown() override { clrtrans(&e_.sentence); }

    // The sentence's records after the finder's two passes and the parser.
    std::vector<in_word*> Parse(const std::vector<const char*>& tokens, char end = '.') {
        clrtrans(&e_.sentence);
        testing::build_sentence(&e_.sentence, tokens);
        f_.FindWords(0, &e_.sentence);
        f_.FindWordsw(0, &e_.sentence);
        p_.Parse(end, 0);
        std::vector<in_word*> out;
        for (QUE* r = e_.sentence.first; r; r = r->next) out.push_back(as_word(r));
        if (std::getenv("GORVAN_DUMP"))
            for (const in_word* w : out)
                std::printf("%s cls=%c p=%d n=%d vf=%d flag2=%d cur=%s\n", w->src, w->cls ? w->cls : '0',
                            w->person, w->number, w->verb_form, w->pflag[1], cur(w).c_str());
        return out;
    }

    FinderContext e_;
    CDeFinder f_;
    CDeEnParser p_;
};

TEST_F(ParsedSentence, TheVerbTakesPersonAndNumberFromItsSubject) {
    const struct {
        std::vector<const char*> tokens;
        int person, number;
    } cases[] = {
        {{"Ich", "gehe", "."}, 1, 0},
        {{"du", "gehst", "."}, 2, 0},
        // A pronoun that can only be the subject gives its person and number.
        {{"wir", "gehen", "."}, 1, 1},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.tokens);
        ASSERT_GE(r.size(), 4u);
        SCOPED_TRACE(r[1]->src);
        EXPECT_EQ(r[2]->cls, 'V');
        EXPECT_EQ(r[2]->person, c.person);
        EXPECT_EQ(r[2]->number, c.number);
    }
}
TEST_F(ParsedSentence, ArticleCaseAfterTheVerb) {
    // After a verb the article is marked accusative and takes its form; after
    // a copula the complement stays nominative.
    auto r = Parse({"Ich", "sehe", "einen", "Hund", "."});
    EXPECT_EQ(r[3]->pflag[1], 1);
    EXPECT_EQ(cur(r[3]), "einen");
    r = Parse({"Er", "ist", "ein", "Narr", "."});
    EXPECT_EQ(r[3]->pflag[1], 0);
    EXPECT_EQ(cur(r[3]), "ein");
    r = Parse({"Die", "Zeit", "ist", "der", "beste", "Lehrer", "."});
    EXPECT_EQ(cur(r[4]), "der");
    // After the verb of a sentence that opens with another word, a phrase
    // whose article is no accusative is the subject.
    r = Parse({"Heute", "kommt", "der", "Mann", "nicht", "."});
    EXPECT_EQ(r[3]->pflag[1], 0);
    EXPECT_EQ(cur(r[3]), "der");
    r = Parse({"Dann", "fragt", "der", "Professor", "seinen", "Kollegen", "."});
    EXPECT_EQ(cur(r[3]), "der");
}

TEST_F(ParsedSentence, NoWordOfTheSentenceIsLost) {
    // The auxiliary that ends a clause, and no relative pronoun or English
    // particle is added.
    const std::vector<std::vector<const char*>> sentences = {
        {"Er", "sagt", ",", "dass", "man", "keine", "Begabung", "hat", "."},
        {"Man", "soll", "dem", "Affen", "kein", "Geld", "leihen", "."},
        {"Das", "ist", "ein", "Argument", ",", "das", "sich", "nicht", "widerlegen", "l\x84sst", "."},
    };
    for (const auto& tokens : sentences) {
        const auto r = Parse(tokens);
        ASSERT_EQ(r.size(), tokens.size() + 2) << tokens[0];
        std::size_t i = 1;
        for (const char* t : tokens) {
            SCOPED_TRACE(t);
            EXPECT_STREQ(r[i]->src, t);
            EXPECT_FALSE(cur(r[i]).empty() && r[i]->kind == 'W');
            ++i;
        }
    }
}

}  // namespace
}  // namespace gorvan
