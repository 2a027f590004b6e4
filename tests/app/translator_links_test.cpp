// Ampersand links through the translation engine: sentences of words whose
// dictionary grammar carries ampersand codes go through the finder, all
// parser passes and the generator, and the words that the final pass
// linked carry the partner's second code character and the link bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/word.h"

namespace gorvan {
namespace {

constexpr std::uint32_t kLinked = 0x10000000;  // S0 bit of a linked word

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        e_.dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(e_.dics, nullptr);
        ASSERT_NE(dic_load(e_.dics, 1, GORVAN_APP_DIC_DIR "/links.dic", 0), nullptr);
        e_.prefix_list = new CListFile(0);
        e_.prefix_list->Load(GORVAN_TEST_SOURCE_DIR "/../data/prefdeen.pre", nullptr);
        ASSERT_EQ(t_.OpenEngine(&e_), 1);
    }
    void TearDown() override {
        t_.CloseEngine();
        clrtrans(&e_.sentence);
        DestroyDictionarySystem(e_.dics);
        e_.dics = nullptr;
        delete e_.prefix_list;
        e_.prefix_list = nullptr;
    }
    // Translates the sentence as the tokenizer leaves it: frames, words of
    // class "?" at their columns, delimiters.
    void Translate(const std::vector<const char*>& tokens) {
        clrtrans(&e_.sentence);
        initque(&e_.sentence);
        enque_dlm(&e_.sentence, '*', '*');
        std::int16_t column = 0;
        for (const char* t : tokens) {
            in_word* w =
                !t[1] && t[0] == ',' ? enque_dlm(&e_.sentence, t[0], 0) : enque_word(&e_.sentence, '?', t);
            w->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(t) + 1);
        }
        enque_dlm(&e_.sentence, '*', '*');
        t_.Translate('.', 0);
    }
    // The record whose source text is the word.
    in_word* word(const char* text) {
        for (QUE* r = e_.sentence.first; r; r = r->next)
            if (std::strcmp(as_word(r)->src, text) == 0) return as_word(r);
        ADD_FAILURE() << text << " is not in the sentence";
        return nullptr;
    }

    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
    CEngine e_{1, argv_};
    CDeEnEngine t_;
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
