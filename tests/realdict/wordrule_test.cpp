// Rules that a dictionary of the user's carries ("$" entries) over the real
// German dictionaries (label realdict). The dictionary builder writes no
// rules of its own: a user reaches the word-rule pass by naming such a
// dictionary in the dictionary list after the default set.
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

}  // namespace
}  // namespace gorvan::e2e
