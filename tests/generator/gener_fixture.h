// A bare engine with its sentence queue, and the German generator open on
// it, for the generator tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "generator/gener.h"
#include "kernel/context.h"
#include "kernel/dicsys.h"
#include "kernel/word.h"

namespace gorvan::testing_fixture {

struct GenEngine : EngineContext {
    ~GenEngine() {
        clrtrans(&sentence);
        DestroyDictionarySystem(dics);
        std::free(labels[0]);
        std::free(labels[1]);
    }
};

class GenTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.settings.ClassFilterInclude = 1;
        std::strcpy(e.settings.ClassFilter, "VN");
        std::strcpy(e.settings.LanguagePair, "DEEN");
        ASSERT_EQ(g.OpenGener(&e), 1);
    }
    // The target-grammar dictionary of the tests in queue 3.
    void LoadTargetGrammar() {
        e.dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(e.dics, nullptr);
        ASSERT_NE(dic_load(e.dics, 1, GORVAN_GENERATOR_DIC_DIR "/target.dig", 0), nullptr);
        g.gen_dictionaries = e.dics;
    }
    // Label tables, as the application allocates them while subject labels
    // are on.
    void LabelsOn() {
        e.settings.LabelsOn = 1;
        for (auto*& t : e.labels)
            t = static_cast<LabelEntry*>(std::calloc(kLabelTableSize, sizeof(LabelEntry)));
    }
    // A sentence frame record.
    in_word* Frame() { return enque_dlm(&e.sentence, '*', '*'); }
    // A word as the finder leaves it: class, translation set (state 3).
    in_word* Word(char cls, const char* tran, const char* src = "wort") {
        in_word* w = enque_word(&e.sentence, cls, "");
        if (!w) {
            ADD_FAILURE() << "no word record";
            return nullptr;
        }
        std::strncpy(w->src, src, sizeof w->src - 1);
        std::strncpy(w->tran, tran, sizeof w->tran - 1);
        w->cur = w->tran;
        w->tran_cls = static_cast<std::uint8_t>(cls);
        w->state = 3;
        return w;
    }
    static std::string Cur(const in_word* w) { return w->cur ? w->cur : ""; }
    // The word's form after the second pass's step on it.
    std::string Formed(in_word* w) {
        g.GenerForm(w);
        return Cur(w);
    }
    // The texts of a word's alternatives, in chain order.
    static std::vector<std::string> Alternatives(const in_word* w) {
        std::vector<std::string> out;
        for (const in_word* a = w->next_alt; a; a = a->next_alt) out.push_back(Cur(a));
        return out;
    }

    GenEngine e;
    CEnGener g;
};

}  // namespace gorvan::testing_fixture
