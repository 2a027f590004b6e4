// The translation engine opened over one fixture dictionary, translating
// sentences handed over as the tokenizer leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/word.h"

namespace gorvan::testing_support {

class TranslationTest : public ::testing::Test {
protected:
    // Opens the engine over the dictionary of the application fixtures;
    // without syntax analysis the records keep what the finder left.
    void Open(const char* dictionary, bool syntax) {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        e_.dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(e_.dics, nullptr);
        ASSERT_NE(dic_load(e_.dics, 1, (std::string(GORVAN_APP_DIC_DIR "/") + dictionary).c_str(), 0),
                  nullptr);
        e_.prefix_list = new CListFile(0);
        e_.prefix_list->Load(GORVAN_TEST_SOURCE_DIR "/../data/prefdeen.pre", nullptr);
        e_.settings.SkipSyntax = syntax ? 0 : 1;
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
    // class "?" at their columns, delimiters ("." and ",").
    void Translate(const std::vector<const char*>& tokens) {
        clrtrans(&e_.sentence);
        initque(&e_.sentence);
        enque_dlm(&e_.sentence, '*', '*');
        std::int16_t column = 0;
        for (const char* t : tokens) {
            const bool delimiter = !t[1] && (t[0] == '.' || t[0] == ',');
            in_word* w = delimiter ? enque_dlm(&e_.sentence, t[0], 0) : enque_word(&e_.sentence, '?', t);
            w->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(t) + 1);
        }
        enque_dlm(&e_.sentence, '*', '*');
        t_.Translate(&e_.sentence, '.', 0);
    }
    in_word* at(int i) {
        QUE* r = e_.sentence.first;
        while (r && i-- > 0) r = r->next;
        return as_word(r);
    }
    std::vector<std::string> sources() {
        std::vector<std::string> v;
        for (QUE* r = e_.sentence.first; r; r = r->next) v.emplace_back(as_word(r)->src);
        return v;
    }

    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
    CEngine e_{1, argv_};
    CDeEnEngine t_;
};

}  // namespace gorvan::testing_support
