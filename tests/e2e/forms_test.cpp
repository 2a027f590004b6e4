// Word forms through the program: the finder's entries give each word its
// person, number, gender and context class, the generator makes the form.
// Verbs in every person of the present and the past tense, plural nouns,
// and adjectives after "ein", "der" and a preposition.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_FORMS_LIB_DIR;

TEST(FormsRun, SentencesComeOutInTheirWordForms) {
    const struct {
        const char* name;
        const char* text;  // UTF-8
    } cases[] = {
        {"present tense",
         "Ich werfe den Ball. Du wirfst den Ball. Er wirft den Ball. Wir werfen den Ball. "
         "Ihr werft den Ball.\n"},
        {"stems with e, verbs in ern", "Du arbeitest. Er arbeitet. Ich wandere.\n"},
        {"past tense", "Er ging. Du gingst. Wir gingen. Ihr gingt.\n"},
        {"plural nouns", "Die H\xC3\xA4user. Die M\xC3\xA4nner. Die Frauen.\n"},
        {"adjectives",
         "Ein guter Mann. Ein gutes Kind. Der gute Mann. Die alten H\xC3\xA4user. "
         "Mit den guten Freunden.\n"},
    };
    for (const auto& c : cases) {
        TempDir work;
        RunOptions o;
        o.args = {"-SE-"};
        o.input = c.text;
        o.cwd = work.path();
        o.env = {{"VQLIB", kLibDir.string()}};
        o.locale = "C.UTF-8";
        const Result r = RunProgram(kProgram, o);
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), "") << c.name;
        // Every word's entry translates it into its base form: the output
        // is the text itself only when every form is made again.
        EXPECT_EQ(r.out, c.text) << c.name;
    }
}

}  // namespace
}  // namespace gorvan::e2e
