// The generator object and its two passes over the sentence queue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenEngine;
using testing_fixture::GenTest;

// Records which per-word steps the passes call.
class CountingGener : public CEnGener {
public:
    void GenerForm(in_word* w) override {
        formed.push_back(w);
        CEnGener::GenerForm(w);
    }
    void GenerSpecial(in_word* w) override { special.push_back(w); }
    short GenerWord(in_word* w, std::uint32_t mask) override {
        chosen.push_back(w);
        return CEnGener::GenerWord(w, mask);
    }
    short GenerMeaning(in_word* owner, in_word* r, short nf, short c, short wm, short ml) override {
        ++meanings;
        return CEnGener::GenerMeaning(owner, r, nf, c, wm, ml);
    }
    std::vector<in_word*> formed, special, chosen;
    int meanings = 0;
};

class Passes : public GenTest {
protected:
    void SetUp() override {
        GenTest::SetUp();
        ASSERT_EQ(c.OpenGener(&e), 1);
    }
    CountingGener c;
};

TEST(GenerObject, OpensOnAnEngineAndClosesAgain) {
    GenEngine e;
    CEnGener g;
    EXPECT_STREQ(g.language, "EN");
    EXPECT_STREQ(g.class_key, " .");
    EXPECT_EQ(g.OpenGener(nullptr), 0);
    EXPECT_EQ(g.IsGenerOpen(), 0);
    ASSERT_EQ(g.OpenGener(&e), 1);
    EXPECT_EQ(g.gen_engine, &e);
    EXPECT_EQ(g.gen_settings, &e.settings);
    EXPECT_EQ(g.words, &e.sentence);
    // A second open closes first.
    ASSERT_EQ(g.OpenGener(&e), 1);
    g.CloseGener();
    EXPECT_EQ(g.IsGenerOpen(), 0);

    // The neutral base chooses nothing and forms nothing.
    CGener base(nullptr);
    EXPECT_STREQ(base.language, "");
    EXPECT_EQ(base.GenerAlternatives(), 0);
    EXPECT_EQ(g.GenerAlternatives(), 1);
}

TEST_F(Passes, WhichWordsTheFirstPassChoosesFor) {
    Frame();
    in_word* noun = Word('N', "haus");
    in_word* number = Word('H', "12");
    in_word* unknown = Word('?', "");
    in_word* kept = Word('#', "x");
    in_word* translit = Word('#', "abc");
    translit->link = '=';
    in_word* prefix_only = Word('V', "gehen");
    prefix_only->state = 1;
    Frame();
    c.Generate(0);
    EXPECT_EQ(c.special, std::vector<in_word*>{number});
    EXPECT_EQ(c.chosen, (std::vector<in_word*>{noun, translit}));
    EXPECT_EQ(noun->state, 4);
    EXPECT_EQ(unknown->state, 3);
    EXPECT_EQ(kept->state, 3);
    EXPECT_EQ(prefix_only->state, 1);
}

TEST_F(Passes, CapitalisedUnknownWordsTakeTheirTranslationClass) {
    Frame();
    in_word* z = Word(static_cast<char>(0x89), "name");
    z->tran_cls = 'z';
    in_word* q = Word(static_cast<char>(0x89), "name");
    q->tran_cls = '?';
    Frame();
    c.Generate(0);
    EXPECT_EQ(z->tran_cls, 'N');
    EXPECT_EQ(z->state, 4);
    EXPECT_EQ(q->state, 0);
}

TEST_F(Passes, SecondPassDropsDeletedRecordsAndFormsWordsAndAlternatives) {
    Frame();
    in_word* a = Word('N', "haus2x");
    in_word* gone1 = Word('N', "weg");
    in_word* gone2 = Word('N', "weg");
    in_word* b = Word('V', "geben3y");
    in_word* number = Word('H', "12");
    in_word* kept = Word('#', "x1");
    in_word* before = Word('V', "gehen");
    before->state = 1;
    in_word* last = Frame();
    gone1->cls = ' ';
    gone2->cls = ' ';
    in_word* alt = enque_word2r(&e, a, "alt9", 0);
    a->next_alt = alt;
    c.GenerateForms();

    std::vector<in_word*> order;
    for (QUE* r = e.sentence.first; r; r = r->next) order.push_back(as_word(r));
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], b);
    EXPECT_EQ(e.sentence.last, &last->q);
    EXPECT_EQ(c.formed, (std::vector<in_word*>{a, alt, b}));
    EXPECT_EQ(Cur(a), "haus");
    EXPECT_EQ(Cur(alt), "alt");
    EXPECT_STREQ(number->tran, "12");
    EXPECT_STREQ(kept->tran, "x1");
}

TEST(DoubleConsonant, DoublesTheLastLetterOfAShortStem) {
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"stop", "stopp"},  {"travel", "travell"}, {"ball", "ball"}, {"consider", "consider"},
        {"limit", "limit"}, {"rain", "rain"},      {"go", "go"},     {"hit", "hitt"},
        {"plan", "plann"},  {"al", "all"},         {"kehr", "kehr"}, {"tuch", "tuch"},
    };
    CEnGener g;
    for (const auto& c : cases) {
        char text[kGenTextSize];
        std::strcpy(text, c.text);
        g.DoubleConsonant(text, static_cast<short>(std::strlen(text)));
        EXPECT_STREQ(text, c.want) << c.text;
    }
}

TEST(DoubleConsonant, NeverGrowsPastTheText) {
    CEnGener g;
    char text[kGenTextSize];
    std::memset(text, 'a', sizeof text);
    std::memcpy(text + sizeof text - 5, "stop", 5);  // 254 letters and a NUL
    g.DoubleConsonant(text, static_cast<short>(std::strlen(text)));
    EXPECT_EQ(std::strlen(text), sizeof text - 1);
    EXPECT_EQ(text[sizeof text - 1], '\0');
}

}  // namespace
}  // namespace gorvan
