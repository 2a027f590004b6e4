// The finder's first pass and the look-up of one word, with the
// language-neutral steps and fixture dictionaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "finder_fixture.h"
#include "kernel/lang.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::FinderContext;
using testing::headword;
using testing::Sentence;

// The language-neutral finder with the accent step of a German finder (so
// that the "|^" choice shows), recording every combination attempt.
class TestFinder : public CFinder {
public:
    TestFinder() : CFinder("DE") {}

    short ConvertAccent(const char* from, char* to) override {
        short n = 0;
        for (; *from; ++from, ++to) {
            switch (static_cast<unsigned char>(*from)) {
                case 0x84:
                    *to = 'a';
                    ++n;
                    break;  // a umlaut
                case 0x94:
                    *to = 'o';
                    ++n;
                    break;  // o umlaut
                case 0x81:
                    *to = 'u';
                    ++n;
                    break;  // u umlaut
                case 0xE1:
                    *to = *from;
                    ++n;
                    break;  // sharp s
                default:
                    *to = *from;
            }
        }
        *to = '\0';
        return n;
    }

    struct Attempt {
        std::string line;
        std::string key;
        DicHandler* cursor;
        short flag;
    };
    std::vector<Attempt> attempts;
    bool form = false;     // form two-word combinations whose second word follows
    bool clobber = false;  // search elsewhere, as a matcher that goes on does

    in_word* FindWordComb(char* line, char* key, short key_len, char*, in_word* first, in_word** last, char*,
                          short flag) override {
        attempts.push_back({line, std::string(key, static_cast<std::size_t>(key_len)),
                            dic_cursor(dics_, dic_que_)->current, flag});
        in_word* second = next_word(first);
        bool match = false;
        if (form && std::strncmp(line, key, static_cast<std::size_t>(key_len)) == 0) {
            const char* rest = line + key_len;
            const std::size_t n = std::strcspn(rest, " *");
            match = rest[n] == '*' && std::strlen(second->src) == n &&
                    stroemnicmp(rest, second->src, static_cast<int>(n)) == 0;
            if (match) {
                std::strcpy(first->tran, "combined");
                first->cur = first->tran;
            }
        }
        if (clobber) dic_find(dics_, dic_que_, "garten", 0);
        if (!match) return nullptr;
        *last = second;
        return next_word(second);
    }
};

class Lookup : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_NE(e_.dics, nullptr);
        lookup_ = e_.Load("lookup", 1, GetParam());
        ASSERT_NE(lookup_, nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    void Find(Sentence& s, short mode = 0) { EXPECT_EQ(f_.FindWords(mode, &s.q), 1); }

    FinderContext e_;
    TestFinder f_;
    DicHandler* lookup_ = nullptr;
};

// Dictionaries searched on disk through the shared read buffer, and held
// in memory.
INSTANTIATE_TEST_SUITE_P(Modes, Lookup, ::testing::Values(0, 1));

TEST_P(Lookup, ExactEntriesGiveClassGrammarAndTranslation) {
    Sentence s({"Das", "Haus", "ist", "alt", "."});
    Find(s);
    struct Want {
        int at;
        char cls;
        const char* tran;
        const char* head;
    };
    for (const Want& want : {Want{1, 'T', "the", "das"}, Want{2, 'N', "house", "haus"},
                             Want{3, 'V', "is", "ist"}, Want{4, 'A', "old", "alt"}}) {
        SCOPED_TRACE(want.head);
        const in_word* w = s.at(want.at);
        EXPECT_EQ(w->cls, want.cls);
        EXPECT_EQ(w->tran_cls, want.cls);
        EXPECT_EQ(w->gcls_a, want.cls);
        EXPECT_EQ(w->state, 3);
        EXPECT_EQ(cur(w), want.tran);
        EXPECT_EQ(headword(w), want.head);
    }
    // The typed text is kept; the masculine mark of the entry's grammar.
    EXPECT_STREQ(s.at(2)->src, "Haus");
    EXPECT_EQ(s.at(2)->gb.w[1] & 3u, 1u);
    EXPECT_EQ(f_.GetCurrentDicHandler(), lookup_);
    // Records are numbered in queue order.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.at(i)->q.id, i);
}

TEST_P(Lookup, AccentedSpellingChoosesTheDataAfterTheMark) {
    Sentence s({"sch\x94n", "schon",
                "\x81"
                "ber",
                "uber", "mu\xE1te", "m\x81\xE1te"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "beautiful");
    EXPECT_EQ(s.at(1)->cls, 'A');
    EXPECT_EQ(cur(s.at(2)), "already");
    EXPECT_EQ(s.at(2)->cls, 'D');
    // No data for the accented spelling: the whole data and the mark "^".
    EXPECT_EQ(cur(s.at(3)), "over");
    EXPECT_EQ(s.at(3)->mark, '^');
    EXPECT_EQ(s.at(4)->mark, 0);
    // A "\xE1" is no accented letter of the key: "mu\xE1te" takes the plain data.
    EXPECT_EQ(cur(s.at(5)), "must");
    EXPECT_EQ(s.at(5)->mark, 0);
    EXPECT_EQ(cur(s.at(6)), "should");
}

TEST_P(Lookup, RedirectLooksUpTheTargetAsTheWord) {
    Sentence s({"ging", "nach"});
    Find(s);
    EXPECT_STREQ(s.at(1)->src, "gehen");
    EXPECT_EQ(s.at(1)->src_len, 5);
    EXPECT_EQ(s.at(1)->cls, 'V');
    EXPECT_EQ(cur(s.at(1)), "go");
}

TEST_P(Lookup, RedirectCycleAndEmptyTargetLeaveTheWordUnknownAsTyped) {
    Sentence s({"Kreis", "zirkel", "leer"});
    Find(s);
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.at(i)->state, 0);
        EXPECT_EQ(cur(s.at(i)), "");
        EXPECT_EQ(f_.GetCurrentDicHandler(), nullptr);
    }
    EXPECT_EQ(s.sources(), (std::vector<std::string>{"*", "Kreis", "zirkel", "leer", "*"}));
    EXPECT_EQ(s.at(1)->src_len, 5);
    EXPECT_EQ(s.at(1)->cls, 0x89);  // a capitalised unknown word
}

TEST_P(Lookup, SourcePartGivesTheHeadword) {
    Sentence s({"hauser", "kinder"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "houses");
    EXPECT_EQ(s.at(1)->cls, 'N');
    EXPECT_EQ(headword(s.at(1)), "haus");
    // The source has no entry of its own: it is the headword all the same.
    EXPECT_EQ(cur(s.at(2)), "children");
    EXPECT_EQ(headword(s.at(2)), "kind");
}

TEST_P(Lookup, TransliteratedEntry) {
    Sentence s({"Moskau"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "Moskva");
    EXPECT_EQ(s.at(1)->state, 3);
    EXPECT_EQ(s.at(1)->link, '=');
}

TEST_P(Lookup, ShortWordsAndAbbreviationsAreKept) {
    Sentence s({"er", "z.B.", "ab", "Xy"});
    Find(s);
    for (int i : {1, 2, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.at(i)->cls, '#');
        EXPECT_EQ(s.at(i)->person, 3);
        EXPECT_EQ(s.at(i)->gender, 1);
        EXPECT_EQ(s.at(i)->state, 0);
    }
    // A short word that is a prefix of the engine's list is that prefix.
    EXPECT_EQ(s.at(3)->cls, 'D');
    EXPECT_EQ(s.at(3)->state, 2);
    EXPECT_EQ(cur(s.at(3)), "ab");
    EXPECT_EQ(f_.GetCurrentDicHandler(), nullptr);
}

TEST_P(Lookup, KnownPrefixIsSplitOffAndTheRestLookedUp) {
    Sentence s({"Aufstehen", "ab-haus", "ab-haus-alt"});
    Find(s);
    const in_word* w = s.at(1);
    EXPECT_STREQ(w->prefix, "Auf");
    EXPECT_STREQ(w->prefix_tran, "auf");
    EXPECT_STREQ(w->src, "stehen");
    EXPECT_EQ(w->src_len, 6);
    EXPECT_EQ(w->cls, 'V');
    EXPECT_EQ(cur(w), "stand");
    // A hyphen right after the prefix goes with it.
    w = s.at(2);
    EXPECT_STREQ(w->prefix, "ab-");
    EXPECT_STREQ(w->prefix_tran, "ab-");
    EXPECT_EQ(cur(w), "house");
    // A later hyphen keeps the prefix on: the word is split at the hyphen,
    // and the short first part is the prefix itself.
    EXPECT_EQ(s.sources(),
              (std::vector<std::string>{"*", "stehen", "haus", "ab", "-", "haus", "-", "alt", "*"}));
    EXPECT_STREQ(s.at(3)->prefix, "");
    EXPECT_EQ(s.at(3)->cls, 'D');
    EXPECT_EQ(cur(s.at(5)), "house");
    EXPECT_EQ(cur(s.at(7)), "old");
}

TEST_P(Lookup, RestThatIsItselfAPrefixIsTranslatedAsThePrefix) {
    e_.KeepNewWords();
    Sentence s({"Aufdabei"});
    Find(s);
    const in_word* w = s.at(1);
    EXPECT_STREQ(w->prefix, "Auf");
    EXPECT_STREQ(w->src, "dabei");
    EXPECT_EQ(w->cls, 'D');
    EXPECT_EQ(w->state, 2);
    EXPECT_EQ(cur(w), "dabei");
    EXPECT_TRUE(e_.NewWords().empty());
}

TEST_P(Lookup, WithoutThePrefixListNothingIsSplit) {
    delete e_.prefix_list;
    e_.prefix_list = nullptr;
    Sentence s({"Aufstehen"});
    Find(s);
    EXPECT_STREQ(s.at(1)->src, "Aufstehen");
    EXPECT_STREQ(s.at(1)->prefix, "");
    EXPECT_EQ(s.at(1)->state, 0);
}

TEST_P(Lookup, HyphenAndSlashSplitTheWordIntoLookedUpParts) {
    struct Case {
        const char* word;
        const char* delim;
        std::uint8_t delim_link;
        std::uint8_t word_link;
        const char* second;
        const char* second_tran;
    };
    for (const Case& c : {Case{"Haus-Garten", "-", '/', 0, "Garten", "garden"},
                          Case{"Haus-T\x81r", "-", '/', 0, "T\x81r", "door"},
                          Case{"Haus--Garten", "--", '!', 0, "Garten", "garden"},
                          Case{"Haus/Garten", "/", '/', '/', "Garten", "garden"}}) {
        SCOPED_TRACE(c.word);
        Sentence s({c.word, "."});
        Find(s);
        const in_word* first = s.at(1);
        const in_word* delim = s.at(2);
        const in_word* second = s.at(3);
        EXPECT_STREQ(first->src, "Haus");
        EXPECT_EQ(first->src_len, 4);
        EXPECT_EQ(cur(first), "house");
        EXPECT_EQ(first->link, c.word_link);
        EXPECT_EQ(delim->kind, 'D');
        EXPECT_STREQ(delim->src, c.delim);
        EXPECT_EQ(delim->link, c.delim_link);
        EXPECT_EQ(delim->column, 4);
        EXPECT_STREQ(second->src, c.second);
        EXPECT_EQ(second->column, 4 + static_cast<int>(std::strlen(c.delim)));
        EXPECT_EQ(second->q.did, 1);
        EXPECT_EQ(second->cls, 'N');
        EXPECT_EQ(cur(second), c.second_tran);
        EXPECT_EQ(s.at(4)->cls, '.');
        // The inserted records are numbered as the pass reaches them.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s.at(i)->q.id, i);
        EXPECT_EQ(s.q.last, &s.at(5)->q);
    }
}

TEST_P(Lookup, HyphenatedUnknownPartsBecomeThreeRecords) {
    Sentence s({"Blub-blob"});
    Find(s);
    EXPECT_EQ(s.sources(), (std::vector<std::string>{"*", "Blub", "-", "blob", "*"}));
    EXPECT_EQ(s.at(1)->cls, 0x89);
    EXPECT_EQ(s.at(3)->cls, '?');
    EXPECT_EQ(s.at(3)->state, 0);
    EXPECT_EQ(s.q.last, &s.at(4)->q);
}

TEST_P(Lookup, NothingAfterTheHyphenMakesNoEmptyWord) {
    Sentence s({"X-", "Haus-"});
    Find(s);
    EXPECT_EQ(s.sources(), (std::vector<std::string>{"*", "X", "-", "Haus", "-", "*"}));
    EXPECT_EQ(s.at(1)->cls, '#');
    EXPECT_EQ(cur(s.at(3)), "house");
}

TEST_P(Lookup, OnlyWordsOfOneToThirtyNineCharactersAreLookedUp) {
    const std::string long39(39, 'q'), long40(40, 'q');
    Sentence s({long39.c_str(), long40.c_str()});
    s.at(1)->src[0] = 'X';
    s.at(2)->src[0] = 'X';
    Find(s);
    EXPECT_EQ(s.at(1)->cls, 0x89);
    EXPECT_EQ(s.at(2)->cls, '?');
}

TEST_P(Lookup, RecordIdsWrapAt256) {
    QUE_PAIR q;
    initque(&q);
    for (int i = 0; i < 300; ++i) enque_word(&q, '#', "x");
    EXPECT_EQ(f_.FindWords(0, &q), 1);
    int i = 0;
    for (QUE* r = q.first; r; r = r->next, ++i) ASSERT_EQ(r->id, i % 256);
    EXPECT_EQ(i, 300);
    clrtrans(&q);
}

TEST_P(Lookup, NoTranslationTextsUnderSwitchT) {
    e_.settings.RunLetter = 'T';
    Sentence s({"Haus", "Moskau"});
    Find(s);
    EXPECT_EQ(s.at(1)->cls, 'N');
    EXPECT_EQ(s.at(1)->state, 0);
    EXPECT_EQ(cur(s.at(1)), "");
    EXPECT_EQ(cur(s.at(2)), "");
    EXPECT_EQ(s.at(2)->state, 0);
}

TEST_P(Lookup, UnknownWordsAreHandedOnUnderSwitchU) {
    e_.KeepNewWords();
    Sentence s({"Blub", "er", "Aufblub", "Flip-flop"});
    Find(s, 0);
    EXPECT_EQ(e_.NewWords(),
              (std::vector<std::string>{"blub*", "er*", "Aufblub*", "flip-flop*", "flip*", "flop*"}));
}

TEST_P(Lookup, OtherModesHandOnOnlyUnknownWords) {
    e_.KeepNewWords();
    Sentence s({"Blub", "er", "Flip-flop"});
    Find(s, 1);
    EXPECT_EQ(e_.NewWords(), (std::vector<std::string>{"blub*", "flip*", "flop*"}));
}

TEST_P(Lookup, CombinationOnlyEntryTriesTheFollowingLines) {
    Sentence s({"zum", "Beispiel", "."});
    Find(s);
    ASSERT_EQ(f_.attempts.size(), 1u);
    EXPECT_EQ(f_.attempts[0].key, "zum ");
    EXPECT_EQ(f_.attempts[0].line, "zum beispiel*D for example");
    EXPECT_EQ(f_.attempts[0].cursor, lookup_);
    EXPECT_EQ(f_.attempts[0].flag, 0);
    // Nothing formed: the word is not of class ":"; the known prefix "zu"
    // is split off and the rest kept as a short word.
    EXPECT_EQ(s.at(1)->cls, '#');
    EXPECT_STREQ(s.at(1)->prefix, "zu");
    EXPECT_STREQ(s.at(1)->src, "m");
}

TEST_P(Lookup, FormedCombinationEndsTheWord) {
    f_.form = true;
    Sentence s({"zum", "Beispiel", "Haus", "und", "Hof"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "combined");
    // The pass goes on after the combination: "Beispiel" is not looked up.
    EXPECT_EQ(s.at(2)->cls, '?');
    EXPECT_EQ(s.at(2)->q.id, 0);
    // "haus" is found, then its combination is tried and not formed (the
    // stand-in forms two-word combinations only).
    EXPECT_EQ(cur(s.at(3)), "house");
    EXPECT_EQ(f_.attempts.back().line, "haus und hof*N house and home");
}

TEST_P(Lookup, NoCombinationBeforeTheSentenceEnd) {
    Sentence s({"zum"});
    Find(s);
    EXPECT_TRUE(f_.attempts.empty());
}

TEST_P(Lookup, UnknownFirstWordTriesCombinationsFromTheHead) {
    Sentence s({"ganz", "und", "gar"});
    Find(s);
    ASSERT_FALSE(f_.attempts.empty());
    EXPECT_EQ(f_.attempts[0].key, "ganz ");
    EXPECT_EQ(f_.attempts[0].line, "ganz und gar*D completely");
}

TEST_P(Lookup, LongEntryLineIsCutToTheEntryBlock) {
    ASSERT_NE(e_.Load("long", 2, GetParam()), nullptr);
    Sentence s({"lang"});
    Find(s);
    const std::string all = [] {
        std::string t;
        for (int i = 0; i < 40; ++i) t += "abcdefghij";
        return t;
    }();
    // Cut to the entry block (335 characters of the line), then to the
    // translation text.
    EXPECT_EQ(std::strlen(f_.entry_[1]), static_cast<std::size_t>(kFinderEntrySize - 1));
    EXPECT_EQ(cur(s.at(1)), all.substr(0, sizeof(in_word::tran) - 1));
    EXPECT_EQ(s.at(1)->cls, 'N');
}

TEST_P(Lookup, UnopenedFinderLeavesWordsAlone) {
    TestFinder closed;
    Sentence s({"Haus"});
    EXPECT_EQ(closed.FindWords(0, &s.q), 1);
    EXPECT_EQ(s.at(1)->cls, '?');
}

// Two dictionaries of the finder's queue and one of another type.
class Queue : public ::testing::Test {
protected:
    void SetUp() override {
        first_ = e_.Load("first", 1);
        second_ = e_.Load("second", 2);
        ASSERT_NE(first_, nullptr);
        ASSERT_NE(second_, nullptr);
        ASSERT_NE(e_.Load("other", 3), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    void Find(Sentence& s) { EXPECT_EQ(f_.FindWords(0, &s.q), 1); }

    FinderContext e_;
    TestFinder f_;
    DicHandler* first_ = nullptr;
    DicHandler* second_ = nullptr;
};

TEST_F(Queue, CombinationOnlyEntryGoesOnInTheFollowingDictionaries) {
    for (bool clobber : {false, true}) {
        SCOPED_TRACE(clobber);
        f_.attempts.clear();
        f_.clobber = clobber;
        Sentence s({"Bahn", "nur"});
        Find(s);
        EXPECT_EQ(s.at(1)->cls, 'N');
        EXPECT_EQ(cur(s.at(1)), "railway");
        EXPECT_EQ(f_.GetCurrentDicHandler(), second_);
        // Tried once, from the head of the queue.
        ASSERT_EQ(f_.attempts.size(), 1u);
        EXPECT_EQ(f_.attempts[0].line, "bahn frei*I clear the way");
        EXPECT_EQ(f_.attempts[0].cursor, first_);
    }
}

TEST_F(Queue, OnlyDictionariesOfTheFinderTypeAreSearched) {
    Sentence s({"zum", "Ende"});
    Find(s);
    // "zum" is in the second dictionary (and in the one of the other type).
    EXPECT_EQ(cur(s.at(1)), "to the");
    Sentence t({"Ende"});
    Find(t);
    EXPECT_EQ(t.at(1)->cls, 0x89);
}

TEST_F(Queue, SearchStartsAtTheHeadForEveryWord) {
    Sentence s({"Bahn", "nur"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "railway");
    EXPECT_EQ(cur(s.at(2)), "only");
}

TEST(FinderSteps, GetSourceTakesTheTextBetweenBackslashes) {
    struct Case {
        const char* data;
        short keep;
        const char* source;  // null: none
        const char* data_after;
        int cursor;  // offset of the cursor, -1 unchanged
    };
    for (const Case& c :
         {Case{"N houses", 0, nullptr, "N houses", -1}, Case{"N houses\\haus\\", 0, "haus", "N houses", 14},
          Case{"N houses\\haus", 0, "haus", "N houses", 9},
          Case{"N houses\\\\rest", 0, nullptr, "N houses", 10},
          Case{"N houses\\haus\\x", 1, "haus\\x", "N houses\\haus\\x", 14}}) {
        SCOPED_TRACE(c.data);
        TestFinder f;
        char data[64];
        std::strcpy(data, c.data);
        char* cursor = nullptr;
        const char* source = f.GetSource(data, &cursor, c.keep);
        if (c.source)
            EXPECT_STREQ(source, c.source);
        else
            EXPECT_EQ(source, nullptr);
        EXPECT_STREQ(data, c.data_after);
        EXPECT_EQ(cursor ? static_cast<int>(cursor - data) : -1, c.cursor);
    }
}

TEST(FinderSteps, DefUnknownWordByTheTypedText) {
    struct Case {
        const char* src;
        std::uint8_t cls;
    };
    for (const Case& c :
         {Case{"aa", '#'}, Case{"xxyz", '#'}, Case{"xxyzz", '?'}, Case{"Xylophon", 0x89}, Case{"XY", '?'},
          Case{"\x8E"
               "rger",
               0x89},
          Case{"blub", '?'}}) {
        SCOPED_TRACE(c.src);
        TestFinder f;
        QUE_PAIR q;
        initque(&q);
        in_word* w = enque_word(&q, '?', c.src);
        f.DefUnknownWord(w);
        EXPECT_EQ(w->cls, c.cls);
        EXPECT_EQ(w->tran_cls, c.cls);
        EXPECT_EQ(w->gcls_a, c.cls);
        EXPECT_EQ(w->person, 3);
        EXPECT_EQ(w->gender, 1);
        clrtrans(&q);
    }
}

TEST(FinderSteps, NeutralXLiterateCopiesTheTextAfterTheMark) {
    TestFinder f;
    char to[kFinderTranslationSize] = "old";
    char from[] = "=Moskva";
    f.XLiterate(from, to, nullptr);
    EXPECT_STREQ(to, "Moskva");
    char plain[] = "Moskva2";
    f.XLiterate(plain, to, nullptr);
    EXPECT_STREQ(to, "Moskva");
    std::string big = "=" + std::string(400, 'x');
    f.XLiterate(big.data(), to, nullptr);
    EXPECT_EQ(std::strlen(to), static_cast<std::size_t>(kFinderTranslationSize - 1));
}

}  // namespace
}  // namespace gorvan
