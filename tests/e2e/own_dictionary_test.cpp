// A dictionary of the user's own from German into German, through the
// program: a word the dictionary translates into another is written as that
// word in the form its marks ask for, whatever its class; only a word it
// translates into itself (or into a headword of its, of which the word is a
// form) may be kept as typed. Noun capitals, a form entry's person and
// number, the case of the alternatives, German quotation marks and a region
// kept untranslated on the same small dictionary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_OWN_LIB_DIR;

class OwnDictionaryRun : public ::testing::Test {
protected:
    // The output of UTF-8 text without banner and statistics.
    std::string Run(const std::string& input, const std::vector<std::string>& args = {}) {
        RunOptions o;
        o.args = {"-SE-"};
        o.args.insert(o.args.end(), args.begin(), args.end());
        o.input = input;
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        o.locale = "C.UTF-8";
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << input;
        EXPECT_EQ(WithoutParserLines(r.err), "") << input;
        return r.out;
    }
    TempDir work;
};

TEST_F(OwnDictionaryRun, WordsComeOutAsTheDictionaryTranslatesThem) {
    const struct {
        const char* what;
        const char* in;
        const char* out;
        std::vector<std::string> args;
    } cases[] = {
        {"a noun and an adjective into other words", "Das Haus ist alt.\n", "Das Gebaeude ist betagt.\n", {}},
        {"an adjective into another word takes its ending",
         "Das alte Haus ist hoch.\n",
         "Das betagte Gebaeude ist hoch.\n",
         {}},
        // "hohe" translates into the headword "hoch" of its own dictionary:
        // it is kept as typed where the rules build "hoche".
        {"a form of a headword of the dictionary is kept as typed",
         "Das hohe Haus ist alt.\n",
         "Das hohe Gebaeude ist betagt.\n",
         {}},
        {"words that translate into themselves stay",
         "Die Kinder sind in den H\xC3\xA4usern.\n",
         "Die Kinder sind in den H\xC3\xA4usern.\n",
         {}},
        // A form entry coded third person plural past: its person and
        // number, not those its letters look like.
        {"a form entry's person and number", "Die Kinder machete es.\n", "Die Kinder machten es.\n", {}},
        // A word whose readings are all nouns takes its capital first in its
        // sentence and in the plural after a number word.
        {"a noun first in its sentence", "hunde bellen.\n", "Hunde bellen.\n", {}},
        {"a plural noun after a number word", "zwei hunde bellen.\n", "zwei Hunde bellen.\n", {}},
        {"the alternatives of -MM in the case of their word",
         "Die Kinder sind in den H\xC3\xA4usern.\n",
         "Die Kinder sind in den H\xC3\xA4usern{Heimen}.\n",
         {"-MM"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.in, c.args), c.out) << c.what;
}

// German quotation marks end a sentence after its stop as a double quote
// does, and what stands inside them is analysed; a region kept untranslated
// ends at its closing marker, and the line after it is analysed on its own.
TEST_F(OwnDictionaryRun, QuotationMarksAndRegionsKeepTheirLines) {
    const struct {
        const char* what;
        const char* in;
        const char* out;
    } cases[] = {
        {"low and left double marks",
         "\xE2\x80\x9E"
         "Das Haus ist alt.\xE2\x80\x9C\nDas Haus ist alt.\n",
         "\xE2\x80\x9E"
         "Das Gebaeude ist betagt.\xE2\x80\x9C\nDas Gebaeude ist betagt.\n"},
        {"guillemets",
         "\xC2\xBB"
         "Das Haus ist alt!\xC2\xAB\nDas Haus ist alt.\n",
         "\xC2\xBB"
         "Das Gebaeude ist betagt!\xC2\xAB\nDas Gebaeude ist betagt.\n"},
        {"single marks",
         "\xE2\x80\x9A"
         "Das Haus ist alt?\xE2\x80\x98\nDas Haus ist alt.\n",
         "\xE2\x80\x9A"
         "Das Gebaeude ist betagt?\xE2\x80\x98\nDas Gebaeude ist betagt.\n"},
        {"a region on a line of its own", "{~Das Haus ist alt.~}\nDas Haus ist alt.\n",
         "Das Haus ist alt.\nDas Gebaeude ist betagt.\n"},
        {"a region and the sentence after it on one line", "{~Das Haus ist alt.~} Das Haus ist alt.\n",
         "Das Haus ist alt. Das Gebaeude ist betagt.\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace gorvan::e2e
