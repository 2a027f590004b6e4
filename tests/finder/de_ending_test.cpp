// German ending analysis: accent-free keys, particle splits, ending cuts
// with their provisional classes, participles, completions, lexcmp and the
// rendering of "=" data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "finder/de_morph.h"
#include "finder/finder.h"
#include "kernel/lang.h"

namespace gorvan {
namespace {

struct Context : EngineContext {};

// A German finder opened on the shipped prefix list, with a sentence queue
// of its own.
class DeEnding : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(ctx_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        std::strcpy(ctx_.settings.LanguagePair, "DEEN");
        ASSERT_EQ(f_.OpenFinder(&ctx_), 1);
        initque(&queue_);
        f_.words_ = &queue_;
    }
    void TearDown() override { clrtrans(&queue_); }

    // A word record of the queue, typed as text.
    in_word* Word(const char* text) {
        in_word* w = enque_word(&queue_, '?', text);
        EXPECT_NE(w, nullptr);
        return w;
    }

    // The key as the look-up makes it: lower case, accents replaced.
    std::string Key(const char* text) {
        char lower[80];
        std::strcpy(lower, text);
        f_.StrLwr(lower);
        char key[kFinderKeySize];
        f_.SetAccent(f_.ConvertAccent(lower, key));
        return key;
    }

    // MorphAnalys on the word's key; the stem or "<none>".
    std::string Cut(in_word* w) {
        std::strcpy(key_, Key(w->src).c_str());
        const char* stem = f_.MorphAnalys(key_, static_cast<short>(std::strlen(key_)), w, nullptr);
        return stem ? std::string(stem) : std::string("<none>");
    }

    std::string Next(in_word* w) {
        const char* stem = f_.MorphAnalysNext(key_, w);
        return stem ? std::string(stem) : std::string("<none>");
    }

    Context ctx_;
    CDeFinder f_;
    QUE_PAIR queue_{};
    char key_[kFinderKeySize] = {};
};

// ---- data --------------------------------------------------------------------------

TEST(DeEndingData, TablesHoldTheirRowsInOrder) {
    EXPECT_STREQ(de_ending_table[0].endings, "estes stes");
    EXPECT_STREQ(de_ending_table[25].endings, "es");
    EXPECT_STREQ(de_ending_table[25].cls, "z");
    EXPECT_EQ(de_ending_table[25].code, 13);
    EXPECT_STREQ(de_ending_table[36].endings, "etet tet et t");
    EXPECT_EQ(de_ending_table[36].code, 20);
    EXPECT_EQ(de_ending_table[kDeEndingRows].endings, nullptr);
    for (int i = 0; i < kDeEndingRows; ++i) EXPECT_EQ(de_ending_table[i].cls2, nullptr) << i;
}

TEST(DeEndingData, CompletionListByClassAndCondition) {
    struct Case {
        unsigned char cls;
        short code;
        short inf;
        const char* first;  // first completion, or null for no list
        int count;
    };
    const Case cases[] = {
        {'A', 1, 0, "t", 10},       {'V', 2, 0, "t", 10},    {'Z', 1, 0, "t", 10}, {'E', 20, 0, "", 7},
        {'E', 20, 'E', nullptr, 0}, {'G', 2, 0, "", 2},      {'g', 1, 0, "", 2},   {'N', 2, 0, "nis", 3},
        {'a', 2, 0, "", 3},         {'a', 1, 0, "", 7},      {'d', 2, 0, "", 7},   {'n', 3, 0, "\xE1", 2},
        {'n', 1, 0, "", 4},         {'z', 3, 0, "", 4},      {'z', 4, 0, "t", 5},  {'z', 13, 0, "", 4},
        {'?', 1, 0, nullptr, 0},    {'b', 1, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        const DeCompletionList* l = de_completion_list(c.cls, c.code, c.inf);
        if (!c.first) {
            EXPECT_EQ(l, nullptr) << c.cls;
            continue;
        }
        ASSERT_NE(l, nullptr) << c.cls;
        EXPECT_STREQ(l->completions[0], c.first) << c.cls << " " << c.code;
        int n = 0;
        while (l->completions[n]) ++n;
        EXPECT_EQ(n, c.count) << c.cls << " " << c.code;
    }
}

// ---- accents and lexcmp ------------------------------------------------------------

TEST(DeEndingText, ConvertAccentReplacesAndCounts) {
    CDeFinder f;
    struct Case {
        const char* from;
        const char* to;
        short count;
    };
    const Case cases[] = {
        {"h\x84user", "hauser", 1},
        {"m\x81\x94r\x82\x87", "muorec", 4},
        {"stra\xE1"
         "e",
         "stra\xE1"
         "e",
         1},  // sharp s stays, counted
        {"haus", "haus", 0},
        {"", "", 0},
        {"a,b\"c", "aaboc", 2},  // comma and quotation mark too
        {"\x8E"
         "rger",
         "\x8E"
         "rger",
         0},  // other accented letters stay uncounted
    };
    for (const Case& c : cases) {
        char out[kFinderKeySize];
        const short n = f.ConvertAccent(c.from, out);
        EXPECT_STREQ(out, c.to) << c.from;
        EXPECT_EQ(n, c.count) << c.from;
    }
}

TEST(DeEndingText, LexcmpWalksPatternAndText) {
    CFinder f("DE");
    const char* vowels = GetDeVowel();
    struct Case {
        const char* text;
        const char* pattern;
        const char* set;
        short result;
    };
    const Case cases[] = {
        {"hauser", "haus?r", nullptr, 1},
        {"h\x84user", "hauser", vowels, 1},  // umlaut and base letter
        {"h\x84user", "hauser", nullptr, 0},
        {"hauser", "h\x84user", vowels, 1},
        {"h\x94user", "hauser", vowels, 0},  // o umlaut is no a
        {"haus", "hau&", vowels, 0},         // s is no vowel
        {"hau", "ha&", vowels, 1},
        {"ha&", "ha&", nullptr, 1},  // no set: an ordinary character
        {"hax", "ha&", nullptr, 0},
        {"haus", "hausen", vowels, 0},  // text ends first
        {"hausen", "haus", vowels, 1},  // the whole pattern used
        {"", "", vowels, 1},
        {"stra\xE1"
         "e",
         "strase", vowels, 0},  // sharp s is no vowel
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.lexcmp(c.text, c.pattern, c.set), c.result) << c.text << " / " << c.pattern;

    // Base letters follow the settings' language once the finder is open.
    Context ctx;
    CFinder g("DE");
    ASSERT_EQ(g.OpenFinder(&ctx), 1);
    EXPECT_EQ(g.lexcmp("h\x84user", "hauser", vowels), 1);  // no pair yet: the finder's language
    std::strcpy(ctx.settings.LanguagePair, "ENRU");
    EXPECT_EQ(g.lexcmp("h\x84user", "hauser", vowels), 0);
    std::strcpy(ctx.settings.LanguagePair, "DEEN");
    EXPECT_EQ(g.lexcmp("h\x84user", "hauser", vowels), 1);
}

// ---- participles -----------------------------------------------------------------

TEST(DeEndingText, GeParticipleToInfinitive) {
    CDeFinder f;
    struct Case {
        const char* in;
        short result;
        const char* out;
    };
    const Case cases[] = {
        {"gemach", 1, "machen"},    {"gewander", 1, "wandern"},
        {"gesammel", 1, "sammeln"}, {"geholf", 1, "holfen"},
        {"gemac", 1, "macen"},      {"gema", 0, "gema"},
        {"machen", 0, "machen"},    {"", 0, ""},
    };
    for (const Case& c : cases) {
        char buf[32];
        std::strcpy(buf, c.in);
        EXPECT_EQ(f.GeParticipleToInfinitive(buf), c.result) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

// ---- particles -----------------------------------------------------------------------

TEST_F(DeEnding, ZuAfterAPrefixBecomesAParticle) {
    in_word* w = Word("anzufangen");
    w->column = 4;
    EXPECT_EQ(Cut(w), "<none>");
    EXPECT_EQ(f_.ContinueSearchAfterMorphAnalys(w), 0);
    EXPECT_EQ(w->cls, 'b');
    EXPECT_EQ(w->state, 1);
    EXPECT_STREQ(w->src, "zu");
    EXPECT_EQ(w->src_len, 2);
    in_word* rest = next_word(w);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(rest->src, "anfangen");
    EXPECT_EQ(rest->src_len, 8);
    EXPECT_EQ(rest->cls, '?');
    EXPECT_EQ(rest->state, 1);
    EXPECT_EQ(rest->flags & 0x8, 0x8);
    EXPECT_EQ(rest->column, 4);
    EXPECT_EQ(queue_.last, &rest->q);  // the queue's end follows the new record

    // The new record goes through the analysis as a word of its own: no
    // second split, an infinitive ending.
    EXPECT_EQ(Cut(rest), "anfang");
    EXPECT_EQ(rest->cls, 'z');
    EXPECT_EQ(f_.ContinueSearchAfterMorphAnalys(rest), 1);
}

TEST_F(DeEnding, GeAfterAPrefixBecomesAParticle) {
    in_word* w = Word("Angefangen");
    in_word* after = Word(".");
    EXPECT_EQ(Cut(w), "<none>");
    EXPECT_EQ(w->cls, 'b');
    EXPECT_STREQ(w->src, "ge");
    in_word* rest = next_word(w);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(rest->src, "Anfangen");  // as typed
    EXPECT_EQ(next_word(rest), after);
    EXPECT_EQ(queue_.last, &after->q);
}

TEST_F(DeEnding, NoParticleSplitOfAWordBeginningWithG) {
    // gegen\x81ber is in the list and "ge" follows it, but the word begins with g.
    // The participle after the prefix still becomes an infinitive.
    struct Case {
        const char* text;
        const char* stem;
    };
    const Case cases[] = {
        {"gegangen", "gegang"},
        {"gegen\x81"
         "bergestellt",
         "gegenuberstellen"},
        {"Gegen\x81"
         "bergestellt",
         "gegenuberstellen"},
    };
    for (const Case& c : cases) {
        in_word* w = Word(c.text);
        EXPECT_EQ(Cut(w), c.stem) << c.text;
        EXPECT_NE(w->cls, 'b') << c.text;
        EXPECT_EQ(next_word(w), nullptr) << c.text;
    }
}

TEST_F(DeEnding, NoParticleSplitWhenTooShortOrNotFresh) {
    in_word* w = Word("anzug");  // 2 + 4 is not less than 5
    EXPECT_NE(Cut(w), "<none>");
    EXPECT_EQ(next_word(w), nullptr);

    in_word* v = Word("anzufangen");
    v->state = 1;  // already handled (a prefix split)
    EXPECT_NE(Cut(v), "<none>");
    EXPECT_STREQ(v->src, "anzufangen");
    EXPECT_EQ(next_word(v), nullptr);
}

// ---- ending cuts --------------------------------------------------------------------

TEST_F(DeEnding, ParticiplesBecomeInfinitives) {
    struct Case {
        const char* word;
        const char* stem;
    };
    const Case cases[] = {{"gemacht", "machen"}, {"gewandert", "wandern"}, {"gesammelt", "sammeln"}};
    for (const Case& c : cases) {
        in_word* w = Word(c.word);
        EXPECT_EQ(Cut(w), c.stem) << c.word;
        EXPECT_EQ(w->cls, 'E') << c.word;
        EXPECT_EQ(f_.ending_code_, 20) << c.word;
        EXPECT_EQ(f_.inf_mark_, 'E') << c.word;
        EXPECT_EQ(w->verb_form, 1) << c.word;
        EXPECT_EQ(w->state, 1) << c.word;
        EXPECT_EQ(f_.SetDicMode(), 0) << c.word;
        EXPECT_EQ(f_.WordMorphFlexFound('E', "V", const_cast<char*>(""), key_), 3) << c.word;
    }
    // A "t" word without "ge" keeps its stem and the normal search.
    in_word* w = Word("sagt");
    EXPECT_EQ(Cut(w), "sag");
    EXPECT_EQ(f_.inf_mark_, 0);
    EXPECT_EQ(w->verb_form, 0);
    EXPECT_EQ(f_.SetDicMode(), 1);
}

TEST_F(DeEnding, HausesGoesOnToTheGenitiveRow) {
    in_word* w = Word("hauses");
    // Row 14 ("s") fits first; when its stem finds nothing, row 25 ("es").
    EXPECT_EQ(Cut(w), "hause");
    EXPECT_EQ(w->cls, 'N');
    EXPECT_EQ(f_.ending_code_, 1);
    EXPECT_EQ(Next(w), "haus");
    EXPECT_EQ(w->cls, 'z');
    EXPECT_EQ(f_.ending_code_, 13);
    EXPECT_STREQ(f_.ending_, "es");
    EXPECT_EQ(f_.ending_len_, 2);
    EXPECT_STREQ(f_.class_tail_, "");
    EXPECT_EQ(w->state, 1);
    // The headword haus leaves an empty rest, which the "z" list accepts.
    EXPECT_EQ(f_.WordMorphFlexFound('z', "N[U]", const_cast<char*>(""), key_), 2);
    EXPECT_STREQ(f_.completion_, "");
}

TEST_F(DeEnding, ExhaustedRowsLeaveTheFirstCut) {
    in_word* w = Word("hauses");
    EXPECT_EQ(Cut(w), "hause");
    EXPECT_EQ(Next(w), "haus");   // row 25
    EXPECT_EQ(Next(w), "hause");  // row 26
    EXPECT_EQ(Next(w), "<none>");
    EXPECT_STREQ(key_, "hause");  // as the first cut left it
    EXPECT_EQ(w->cls, 'N');
    EXPECT_EQ(f_.ending_code_, 1);
    EXPECT_EQ(w->state, 1);
    EXPECT_EQ(Next(w), "<none>");
}

TEST_F(DeEnding, ShortKeysAndUnmatchedKeys) {
    in_word* two = Word("de");
    EXPECT_EQ(Cut(two), "<none>");  // every ending leaves one character or none
    EXPECT_EQ(Next(two), "<none>");

    in_word* ses = Word("ses");
    EXPECT_EQ(Cut(ses), "se");      // "es" leaves one character: "s" is tried
    EXPECT_EQ(f_.ending_code_, 1);  // row 14

    in_word* none = Word("blau");
    none->cls = 'x';
    EXPECT_EQ(Cut(none), "blau");
    EXPECT_EQ(none->cls, '?');
    EXPECT_EQ(none->state, 0);
    EXPECT_EQ(Next(none), "<none>");
}

// Every row is reached in turn: a key made of a stem and the row's first
// ending is cut by that row once the rows before it have found nothing.
TEST_F(DeEnding, EveryRowIsReachedInOrder) {
    for (int r = 0; r < kDeEndingRows; ++r) {
        const DeEndingRow& row = de_ending_table[r];
        const std::string ending(row.endings, std::strcspn(row.endings, " "));
        const std::string text = "blak" + ending;
        in_word* w = Word(text.c_str());
        // Rows of equal class and code differ in their endings.
        auto at_row = [&] {
            return std::strcmp(f_.class_tail_, row.cls + 1) == 0 && f_.ending_code_ == row.code &&
                   ending == f_.ending_ && w->cls == static_cast<unsigned char>(row.cls[0]);
        };
        std::string stem = Cut(w);
        int guard = 0;
        while (stem != "<none>" && !at_row() && ++guard < kDeEndingRows) stem = Next(w);
        ASSERT_TRUE(at_row()) << "row " << r << " " << text;
        EXPECT_EQ(w->cls, static_cast<unsigned char>(row.cls[0])) << r;
        EXPECT_EQ(f_.ending_code_, row.code) << r;
        EXPECT_EQ(stem, "blak") << r;
        EXPECT_EQ(std::string(f_.ending_), ending) << r;
    }
}

TEST_F(DeEnding, EndingsOfARowAreTriedLeftToRight) {
    struct Case {
        const char* word;
        const char* stem;
        const char* ending;
    };
    const Case cases[] = {
        {"arbeiteten", "arbeit", "eten"},  // row 15: "eten" before "ten"
        {"machten", "mach", "ten"},
        {"machte", "macht", "e"},  // row 5 comes first
        {"Lehrerinnen", "lehrer", "innen"},
    };
    for (const Case& c : cases) {
        in_word* w = Word(c.word);
        EXPECT_EQ(Cut(w), c.stem) << c.word;
        EXPECT_STREQ(f_.ending_, c.ending) << c.word;
    }
}

// ---- completions ---------------------------------------------------------------------

TEST_F(DeEnding, WordMorphFlexFoundJudgesTheRest) {
    struct Case {
        unsigned char cls;
        short code;
        const char* data;
        const char* rest;
        short result;
        const char* completion;
    };
    const Case cases[] = {
        {'z', 13, "N", "", 2, ""},        {'z', 13, "$rule", "", -1, nullptr},
        {'z', 13, "N", "x", -1, nullptr}, {'Z', 1, "V", "en", 2, "en"},
        {'Z', 1, "V", "", -1, nullptr},   {'N', 2, "N", "in", 2, "in"},
        {'N', 2, "N", "", -1, nullptr},   {'n', 3, "N", "\xE1", 2, "\xE1"},
        {'n', 3, "N", "ss", 2, "ss"},     {'z', 4, "V", "ten", 2, "ten"},
        {'a', 2, "A", "en", 2, "en"},     {'a', 2, "A", "er", -1, nullptr},
        {'a', 1, "A", "er", 2, "er"},     {'b', 1, "B", "", 0, nullptr},    // no list: only the stem itself
        {'b', 1, "B", "x", -1, nullptr},  {'E', 20, "V", "ten", 2, "ten"},  // no infinitive produced
    };
    for (const Case& c : cases) {
        f_.ending_code_ = c.code;
        f_.inf_mark_ = 0;
        f_.completion_ = nullptr;
        char rest[16];
        std::strcpy(rest, c.rest);
        EXPECT_EQ(f_.WordMorphFlexFound(c.cls, c.data, rest, key_), c.result) << c.cls << " " << c.rest;
        if (c.completion)
            EXPECT_STREQ(f_.completion_, c.completion) << c.cls << " " << c.rest;
        else
            EXPECT_EQ(f_.completion_, nullptr) << c.cls << " " << c.rest;
    }
    // An umlaut matches only a vowel of its own base letter.
    f_.ending_code_ = 1;
    char rest[] = "\x84t";
    EXPECT_EQ(f_.WordMorphFlexFound('a', "A", rest, key_), -1);
}

// ---- "=" data ------------------------------------------------------------------------

TEST_F(DeEnding, XLiterateRendersEqualsData) {
    char out[255];
    char src[] = "Boat";
    struct Case {
        const char* from;
        short on;
        const char* expected;
    };
    const Case cases[] = {
        {"=Boot", 0, "Boot"},
        {"=", 0, ""},
        {"=\xA1\xAE\xE2", 1, "\xA1\xAE\xE2"},  // Cyrillic text after "=" stays
        {"=5", 1, "5"},
        {"=Boot", 1, "\x81\xAE\xE3\xE2"},  // the source word, in Cyrillic
        {"=", 1, "\x81\xAE\xE3\xE2"},
    };
    for (const Case& c : cases) {
        ctx_.settings.TransliterateEntries = c.on;
        std::strcpy(out, "old");
        char from[32];
        std::strcpy(from, c.from);
        f_.XLiterate(from, out, src);
        EXPECT_STREQ(out, c.expected) << c.from << " " << c.on;
    }
    std::strcpy(out, "old");
    char plain[] = "Boot";
    f_.XLiterate(plain, out, src);
    EXPECT_STREQ(out, "old");
    // The rendering may replace the text it comes from.
    ctx_.settings.TransliterateEntries = 0;
    std::strcpy(out, "=Boot");
    f_.XLiterate(out, out, src);
    EXPECT_STREQ(out, "Boot");
}

}  // namespace
}  // namespace gorvan
