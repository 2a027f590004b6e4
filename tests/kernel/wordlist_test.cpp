#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/context.h"
#include "kernel/wordlist.h"

using namespace gorvan;

namespace {

struct TestEngine : EngineContext {
    ~TestEngine() {
        for (WordList& l : word_lists) {
            for (int k = 0; k < l.count && k < l.capacity; ++k) std::free(l.entries[k].word);
            std::free(l.entries);
        }
    }
    // Lists get one slot more than their capacity, so that a write past the
    // end would be seen rather than corrupt the heap.
    void allocate(int i, int capacity) {
        word_lists[i].entries = static_cast<WordListEntry*>(std::calloc(capacity + 1, sizeof(WordListEntry)));
        word_lists[i].capacity = capacity;
    }
    std::vector<std::string> words(int i) {
        std::vector<std::string> v;
        for (int k = 0; k < word_lists[i].count; ++k) v.push_back(word_lists[i].entries[k].word);
        return v;
    }
};

TEST(WordLists, UnallocatedListsKeepNothing) {
    TestEngine e;
    e.settings.AltAlways = 1;
    EXPECT_EQ(save_new(&e, "Quark"), 0);
    EXPECT_EQ(save_rus(&e, "Quark", 'N'), 0);
    EXPECT_EQ(save_entry(&e, "Haus", 'N'), 0);
    for (int i = -1; i <= kWordLists; ++i) {
        EXPECT_EQ(wordlist_save(&e, i, "x"), 0);
        EXPECT_EQ(wordlist_add(&e, i, "x"), 0);
    }
    for (const WordList& l : e.word_lists) EXPECT_EQ(l.entries, nullptr);
    EXPECT_EQ(save_new(nullptr, "x"), 0);
}

TEST(WordLists, FullListRefusesEveryCall) {
    TestEngine e;
    e.settings.AltAlways = 1;
    e.allocate(1, 2);
    EXPECT_EQ(save_new(&e, "eins"), 1);
    EXPECT_EQ(save_new(&e, "eins"), 1);  // already there: kept once
    EXPECT_EQ(e.word_lists[1].count, 1);
    EXPECT_EQ(save_new(&e, "zwei"), 1);
    EXPECT_EQ(save_new(&e, "drei"), 0);
    EXPECT_EQ(save_new(&e, "eins"), 0);  // also for a word it holds
    EXPECT_EQ(e.words(1), (std::vector<std::string>{"eins*", "zwei*"}));
    EXPECT_EQ(e.word_lists[1].entries[0].used, 1);
    // Adding without the guards writes nothing past the end either.
    EXPECT_EQ(wordlist_add(&e, 1, "vier*"), 0);
    EXPECT_EQ(wordlist_add(&e, 1, "zwei*"), 1);
    EXPECT_EQ(e.word_lists[1].count, 2);
    EXPECT_EQ(e.word_lists[1].entries[2].word, nullptr);
}

TEST(WordLists, GuardsOfSave) {
    TestEngine e;
    e.allocate(0, 4);
    EXPECT_EQ(wordlist_save(&e, 0, ""), 0);
    EXPECT_EQ(wordlist_save(&e, 0, nullptr), 0);
    EXPECT_EQ(wordlist_add(&e, 0, ""), 1);  // no guards: even an empty text
    e.settings.AltAlways = 0;
    e.allocate(1, 4);
    EXPECT_EQ(save_new(&e, "x"), 0);  // new words are not kept
}

TEST(WordLists, SaveEntryFilter) {
    struct Case {
        const char* filter;
        char cls;
        int saved;
    } cases[] = {
        {"VN", 'A', 0},  {"VN", 'V', 1}, {"all", 'A', 1}, {"ALL", 'A', 1},  {"", 'A', 1},
        {"VN", '\0', 1}, {"VN", 'W', 1}, {"VN", 'w', 1},  {"alle", 'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + "/" + c.cls);
        TestEngine e;
        e.allocate(0, 4);
        std::strcpy(e.settings.SaveClassFilter, c.filter);
        EXPECT_EQ(save_entry(&e, "Haus", c.cls), c.saved);
        EXPECT_EQ(e.word_lists[0].count, c.saved);
        if (c.saved) {
            EXPECT_STREQ(e.word_lists[0].entries[0].word, "Haus");
        }
    }
}

TEST(WordLists, SaveWithClass) {
    TestEngine e;
    e.settings.AltAlways = 1;
    e.allocate(2, 4);
    std::strcpy(e.settings.LanguagePair, "DEEN");
    EXPECT_EQ(save_rus(&e, "Haus", 'N'), 1);
    EXPECT_EQ(e.words(2), (std::vector<std::string>{"Haus*N"}));
    std::strcpy(e.settings.LanguagePair, "RUEN");
    EXPECT_EQ(save_rus(&e, "dom", 'N'), 0);
    // The saved text is cut to its 87 characters.
    std::strcpy(e.settings.LanguagePair, "DEEN");
    std::string longword(100, 'x');
    EXPECT_EQ(save_rus(&e, longword.c_str(), 'N'), 1);
    EXPECT_EQ(e.words(2)[1], std::string(87, 'x'));
}

}  // namespace
