// The translation engine over a sentence of the CEngine, with a fixture
// dictionary loaded into the engine's dictionary system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/word.h"

namespace gorvan {
namespace {

std::string cur(const in_word* w) { return w->cur ? w->cur : ""; }

class Translator : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        e_.dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(e_.dics, nullptr);
        ASSERT_NE(dic_load(e_.dics, 1, GORVAN_APP_DIC_DIR "/translator.dic", 0), nullptr);
        e_.prefix_list = new CListFile(0);
        e_.prefix_list->Load(GORVAN_TEST_SOURCE_DIR "/../data/prefdeen.pre", nullptr);
    }
    void TearDown() override {
        clrtrans(&e_.sentence);
        DestroyDictionarySystem(e_.dics);
        e_.dics = nullptr;
        delete e_.prefix_list;
        e_.prefix_list = nullptr;
    }
    // The sentence as the tokenizer leaves it: frames, words of class "?"
    // with their capital counts, delimiters.
    void Sentence(std::initializer_list<const char*> tokens) {
        clrtrans(&e_.sentence);
        initque(&e_.sentence);
        enque_dlm(&e_.sentence, '*', '*');
        for (const char* t : tokens) {
            if (!t[1] && (t[0] == '.' || t[0] == ',')) {
                enque_dlm(&e_.sentence, t[0], 0);
                continue;
            }
            in_word* w = enque_word(&e_.sentence, '?', t);
            for (const char* p = t; *p; ++p)
                if (*p >= 'A' && *p <= 'Z') ++w->q.did;
        }
        enque_dlm(&e_.sentence, '*', '*');
    }
    in_word* at(int i) {
        QUE* r = e_.sentence.first;
        while (r && i-- > 0) r = r->next;
        return as_word(r);
    }

    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
    CEngine e_{1, argv_};
};

TEST_F(Translator, OpensTheFinderWithItsPrefixList) {
    CDeEnEngine t;
    EXPECT_EQ(t.opened, 0);
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    EXPECT_EQ(t.opened, 1);
    EXPECT_EQ(t.IsFinderOpen(), 1);
    EXPECT_NE(t.GetPrefixList()->GetList(), nullptr);
    // A second open closes first and opens again.
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    t.CloseEngine();
    EXPECT_EQ(t.opened, 0);
    EXPECT_EQ(t.IsFinderOpen(), 0);
}

TEST_F(Translator, OpensTheGeneratorFirstAndClosesItLast) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    EXPECT_EQ(t.IsGenerOpen(), 1);
    EXPECT_EQ(t.words, &e_.sentence);
    t.CloseEngine();
    EXPECT_EQ(t.IsGenerOpen(), 0);
    // A finder that cannot open leaves the generator open, as the stages
    // opened before it.
    std::strcpy(e_.settings.DataDir, "/nonexistent-gorvan-dir/");
    EXPECT_EQ(t.OpenEngine(&e_), 0);
    EXPECT_EQ(t.IsGenerOpen(), 1);
}

TEST_F(Translator, WithoutSyntaxAnalysisTheSecondGeneratorPassIsLeftOut) {
    for (short skip : {0, 1}) {
        SCOPED_TRACE(skip);
        e_.settings.SkipSyntax = skip;
        CDeEnEngine t;
        ASSERT_EQ(t.OpenEngine(&e_), 1);
        Sentence({"Haus"});
        // A record the parser deleted: the second pass drops it.
        in_word* deleted = enque_word(nullptr, ' ', "");
        deleted->q.next = e_.sentence.first->next;
        e_.sentence.first->next = &deleted->q;
        t.Translate(&e_.sentence, '.', 0);
        EXPECT_EQ(at(1) == deleted, skip == 1);
        EXPECT_EQ(cur(at(skip ? 2 : 1)), "house");
    }
}

TEST_F(Translator, OpenFailsWithoutTheFinderPrefixList) {
    std::strcpy(e_.settings.DataDir, "/nonexistent-gorvan-dir/");
    CDeEnEngine t;
    EXPECT_EQ(t.OpenEngine(&e_), 0);
    EXPECT_EQ(t.opened, 0);
    EXPECT_EQ(t.OpenEngine(nullptr), 0);
}

TEST_F(Translator, TranslateLooksEveryWordUp) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    Sentence({"Das", "Haus", "ist", "alt", "."});
    t.Translate(&e_.sentence, '.', 0);
    const char* want[] = {"the", "house", "is", "old"};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cur(at(i)), want[i - 1]);
        EXPECT_EQ(at(i)->state, 4);  // the generator has handled the meaning
    }
    EXPECT_EQ(at(2)->cls, 'N');
    EXPECT_EQ(at(5)->cls, '.');
}

TEST_F(Translator, TranslateHandlesRedirectsCompoundsPrefixesAndUnknownWords) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    Sentence({"hauser", "Haus-Garten", "aufstehen", "Blubber"});
    t.Translate(&e_.sentence, '.', 0);
    EXPECT_STREQ(at(1)->src, "haus");
    EXPECT_EQ(cur(at(1)), "house");
    EXPECT_EQ(cur(at(2)), "house");
    EXPECT_STREQ(at(3)->src, "-");
    EXPECT_EQ(cur(at(4)), "garden");
    EXPECT_STREQ(at(5)->prefix, "auf");
    EXPECT_EQ(cur(at(5)), "stand");
    EXPECT_EQ(at(6)->state, 1);  // the ending analysis cut an ending; no stem found
    EXPECT_EQ(cur(at(6)), "");
    EXPECT_STREQ(at(6)->src, "Blubber");
}

TEST_F(Translator, AccentedSpellingTakesTheDataAfterTheMark) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    Sentence({"sch\x94n", "schon"});
    t.Translate(&e_.sentence, '.', 0);
    EXPECT_EQ(cur(at(1)), "beautiful");
    EXPECT_EQ(at(1)->cls, 'A');
    EXPECT_EQ(cur(at(2)), "already");
    EXPECT_EQ(at(2)->cls, 'D');
}

TEST_F(Translator, NoTranslationTextsUnderSwitchT) {
    e_.settings.RunLetter = 'T';
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    Sentence({"Das", "Haus"});
    t.Translate(&e_.sentence, '.', 0);
    EXPECT_EQ(at(2)->cls, 'N');
    EXPECT_EQ(at(2)->state, 0);
    EXPECT_EQ(cur(at(2)), "");
}

TEST_F(Translator, TranslateWorksOnTheQueueItIsHanded) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    QUE_PAIR other{};
    initque(&other);
    enque_dlm(&other, '*', '*');
    enque_word(&other, '?', "Haus");
    enque_dlm(&other, '*', '*');
    Sentence({"alt"});
    t.Translate(&other, '.', 0);
    EXPECT_EQ(cur(as_word(other.first->next)), "house");
    EXPECT_EQ(cur(at(1)), "");  // the engine's own sentence is not touched
    clrtrans(&other);
}

TEST_F(Translator, FindWordEntryLooksOneWordUp) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&e_), 1);
    Sentence({"Haus", "alt"});
    in_word* last = nullptr;
    EXPECT_EQ(t._FindWord(0, at(1), &last), at(2));
    EXPECT_EQ(last, at(1));
    EXPECT_EQ(cur(at(1)), "house");
    EXPECT_EQ(at(2)->cls, '?');
}

}  // namespace
}  // namespace gorvan
