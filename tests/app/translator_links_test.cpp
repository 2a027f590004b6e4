// Ampersand links through the translation engine: sentences of words whose
// dictionary grammar carries ampersand codes go through the finder, all
// parser passes and the generator, and the words that the final pass
// linked carry the partner's second code character and the link bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/translation_fixture.h"

namespace gorvan {
namespace {

constexpr std::uint32_t kLinked = 0x10000000;  // S0 bit of a linked word

class Links : public testing_support::TranslationTest {
protected:
    void SetUp() override { Open("links.dic", true); }
    // The record whose source text is the word.
    in_word* word(const char* text) {
        for (QUE* r = e_.sentence.first; r; r = r->next)
            if (std::strcmp(as_word(r)->src, text) == 0) return as_word(r);
        ADD_FAILURE() << text << " is not in the sentence";
        return nullptr;
    }
};

TEST_F(Links, WorkedExamples) {
    const struct {
        const char* what;
        std::vector<const char*> sentence;
        const char* word;                 // the word with the upper-case code
        char second;                      // its second code character afterwards
        std::vector<const char*> linked;  // the words with the link bit
    } cases[] = {
        {"two words three entries apart", {"Er", "sieht", "das", "Haus"}, "Er", '2', {"Er", "Haus"}},
        {"the nearest carrier on the right, another farther left",
         {"Ich", "sagt", ",", "Hans", "kommt"},
         "Hans",
         '3',
         {"Ich", "Hans", "kommt"}},
    };
    for (const auto& c : cases) {
        Translate(c.sentence);
        in_word* w = word(c.word);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(w->amp[1], c.second) << c.what;
        for (QUE* r = e_.sentence.first; r; r = r->next) {
            const in_word* x = as_word(r);
            bool want = false;
            for (const char* l : c.linked) want = want || std::strcmp(x->src, l) == 0;
            EXPECT_EQ((x->sem[0] & kLinked) != 0, want) << c.what << ": " << x->src;
        }
    }
}

}  // namespace
}  // namespace gorvan
