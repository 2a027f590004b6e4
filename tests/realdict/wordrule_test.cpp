// Dictionaries of the user's over the real German dictionaries (label
// realdict): the rules one carries ("$" entries), and the words one
// translates into others. The dictionary builder writes no rules of its
// own: a user reaches the word-rule pass by naming such a dictionary in the
// dictionary list after the default set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

// The program's output for the text with the dictionaries beside it.
std::string Rewrite(const std::string& text, const std::vector<std::string>& args) {
    TempDir cwd;
    const Result r = RunText(GORVAN_PROGRAM, {}, cwd.path(), text, args);
    EXPECT_EQ(r.exit_code, 0) << text;
    EXPECT_EQ(r.err.find("Not Loaded"), std::string::npos) << r.err;
    return r.out;
}

TEST(RealWordRules, AUserDictionaryOfRulesChangesTheOutput) {
    const std::vector<std::string> with_rules = {std::string("-CDEEN basedede.dic;basede.dig;") +
                                                 GORVAN_REALDICT_RULES_DIC};
    const struct {
        const char* what;
        const char* in;
        const char* out;  // with the rules; without them the text comes out as it went in
    } cases[] = {
        {"a blank class deletes the word", "Er kommt gar nicht.\n", "Er kommt nicht.\n"},
        {"a class and a text under a condition that holds", "Heute nicht.\n", "Jetzt nicht.\n"},
        {"the same rule, its condition failing", "Heute nicht, sagt er.\n", "Heute nicht, sagt er.\n"},
        {"the translation of another dictionary word", "Gleich kommt er.\n", "Bald kommt er.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rewrite(c.in, with_rules), c.out) << c.what;
        EXPECT_EQ(Rewrite(c.in, {}), c.in) << c.what;
    }
}

// A dictionary of the user's own from German into German, named before the
// default set, replaces the words it holds: each comes out as the word it
// translates into, in the form its marks ask for, whatever its class; a
// form entry's person and number are written; the alternatives of -MM
// take their word's case. Without it the text comes out as the default set
// makes it.
TEST(RealOwnDictionary, ItsTranslationsAreWritten) {
    std::string own = "-CDEDE ";
    own += GORVAN_REALDICT_OWN_DIC;
    own += ";basedede.dic;basede.dig";
    const struct {
        const char* what;
        const char* in;
        const char* with_own;
        const char* without;
        std::vector<std::string> args;
    } cases[] = {
        {"a noun and an adjective",
         "Das Haus ist alt.\n",
         "Das Gebaeude ist betagt.\n",
         "Das Haus ist alt.\n",
         {}},
        {"an adjective with its ending",
         "Das alte Haus steht.\n",
         "Das betagte Gebaeude steht.\n",
         "Das alte Haus steht.\n",
         {}},
        {"a form entry in its own person",
         "Die Kinder taten es.\n",
         "Die Kinder machten es.\n",
         "Die Kinder taten es.\n",
         {}},
        {"a form entry in its subject's person", "Ich taten es.\n", "Ich machte es.\n", "Ich tat es.\n", {}},
        {"a word the own dictionary does not hold",
         "Der Hund bellt.\n",
         "Der Hund bellt.\n",
         "Der Hund bellt.\n",
         {}},
        {"an alternative in the dative plural",
         "In den H\x84usern ist es warm.\n",
         "In den H\x84usern{Heimen} ist es warm.\n",
         "In den H\x84usern ist es warm.\n",
         {"-MM"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> with = c.args;
        with.push_back(own);
        EXPECT_EQ(Rewrite(c.in, with), c.with_own) << c.what;
        EXPECT_EQ(Rewrite(c.in, c.args), c.without) << c.what;
    }
}

}  // namespace
}  // namespace gorvan::e2e
