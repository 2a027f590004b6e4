// The stem search of the look-up: candidates, their kinds, combinations
// tried on the way, redirects, with a stand-in morphology.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "finder_fixture.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::FinderContext;
using testing::headword;
using testing::Sentence;

// Cuts "es", "en" or "e" (class "z"), accepts every dictionary class but
// "X", takes an empty rest as the stem itself (kind 0) and "e" as a
// completion (kind 2). Says which rest lengths can do when asked to, so
// that the visit passes over the other lines.
class StemFinder : public CFinder {
public:
    StemFinder() : CFinder("DE") {}

    char* MorphAnalys(char* key, short length, in_word* word, char*) override {
        for (const char* ending : {"es", "en", "e"}) {
            const short n = static_cast<short>(std::strlen(ending));
            if (length > n && std::strcmp(key + length - n, ending) == 0) {
                key[length - n] = '\0';
                word->cls = 'z';
                word->state = 1;
                return std::strlen(key) > 1 ? key : nullptr;
            }
        }
        word->cls = '?';
        return key;
    }
    short ContinueSearchAfterMorphAnalys(in_word* word) override { return word->cls == 'b' ? 0 : 1; }
    std::uint64_t RestLengths(unsigned char cls) override {
        return tell_rest_lengths ? 0b11 : CFinder::RestLengths(cls);
    }
    bool tell_rest_lengths = false;
    short IsSynMorphOk(unsigned char dic_cls, unsigned char) override { return dic_cls != 'X'; }
    short WordMorphFlexFound(unsigned char, const char* data, char* rest, char*) override {
        if (data[0] == '$') return -1;
        if (!*rest) return 0;
        return std::strcmp(rest, "e") == 0 ? 2 : -1;
    }
    unsigned char MorphCorr(unsigned char dic_cls, unsigned char morph_cls, in_word*,
                            char* candidate) override {
        corr.push_back({dic_cls, morph_cls, candidate ? candidate : ""});
        return dic_cls;
    }

    struct Corr {
        unsigned char dic_cls;
        unsigned char morph_cls;
        std::string candidate;
    };
    std::vector<Corr> corr;

    struct Attempt {
        std::string line;
        std::string key;
        short flag;
    };
    std::vector<Attempt> attempts;
    bool clobber = false;
    bool form = false;

    in_word* FindWordComb(char* line, char* key, short key_len, char*, in_word* first, in_word** last, char*,
                          short flag) override {
        attempts.push_back({line, std::string(key, static_cast<std::size_t>(key_len)), flag});
        // A matcher that goes on reads other dictionaries through the
        // shared buffer and moves the cursor.
        if (clobber) {
            dic_find(dics_, dic_que_, "kindes", 0);
            dic_find(dics_, dic_que_, "zzz", 0);
        }
        if (!form) return nullptr;
        first->tran_cls = 'N';
        *last = next_word(first);
        return next_word(*last);
    }
};

// Each open mode, with and without lines passed over unread.
class Stems : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        ASSERT_NE(e_.Load("stems", 1, std::get<0>(GetParam())), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
        f_.tell_rest_lengths = std::get<1>(GetParam());
    }
    void Find(Sentence& s) { EXPECT_EQ(f_.FindWords(0, &s.q), 1); }

    FinderContext e_;
    StemFinder f_;
};

INSTANTIATE_TEST_SUITE_P(Modes, Stems, ::testing::Combine(::testing::Values(0, 1), ::testing::Bool()));

TEST_P(Stems, StemCandidateGivesTheWordItsEntry) {
    for (bool clobber : {false, true}) {
        SCOPED_TRACE(clobber);
        f_.clobber = clobber;
        f_.attempts.clear();
        f_.corr.clear();
        Sentence s({"Hauses", "alt"});
        Find(s);
        const in_word* w = s.at(1);
        EXPECT_EQ(w->cls, 'N');
        EXPECT_EQ(w->tran_cls, 'N');
        // "hause" would complete the stem but its class is refused.
        EXPECT_EQ(cur(w), "house");
        EXPECT_EQ(headword(w), "haus");
        EXPECT_STREQ(w->src, "Hauses");
        ASSERT_EQ(f_.corr.size(), 1u);
        EXPECT_EQ(f_.corr[0].dic_cls, 'N');
        EXPECT_EQ(f_.corr[0].morph_cls, 'z');
        EXPECT_EQ(f_.corr[0].candidate.substr(0, 5), "haus*");
        // Once the stem is chosen its combinations are tried once, with the
        // lines that follow it, and the visit goes on after them.
        ASSERT_EQ(f_.attempts.size(), 1u);
        EXPECT_EQ(f_.attempts[0].key, "haus ");
        EXPECT_EQ(f_.attempts[0].line, "haus und hof*N house and home");
        EXPECT_EQ(f_.attempts[0].flag, 1);
    }
}

TEST_P(Stems, LaterCompletionReplacesTheStemAndBecomesTheKey) {
    Sentence s({"Weges"});
    Find(s);
    EXPECT_EQ(cur(s.at(1)), "ways");
    EXPECT_EQ(headword(s.at(1)), "wege");
}

TEST_P(Stems, AStemAgainFindsTheSameCompletion) {
    // Lines between the stem and its completion that cannot complete it
    // ("wegabschnitt", "wegbiegung") are passed over, the second time as
    // the first; "wegd" has a rest that fits but does not complete.
    Sentence s({"Weges", "Weges", "und", "Weges"});
    Find(s);
    for (int i : {1, 2, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cur(s.at(i)), "ways");
        EXPECT_EQ(headword(s.at(i)), "wege");
        EXPECT_EQ(s.at(i)->tran_cls, 'N');
    }
    ASSERT_EQ(f_.corr.size(), 3u);
    for (const StemFinder::Corr& c : f_.corr) EXPECT_EQ(c.candidate.substr(0, 5), "wege*");
}

TEST_P(Stems, RedirectAmongTheCandidatesLooksUpTheTarget) {
    Sentence s({"Kinderen"});
    Find(s);
    EXPECT_STREQ(s.at(1)->src, "kind");
    EXPECT_EQ(cur(s.at(1)), "child");
}

TEST_P(Stems, MultiWordHeadwordTriesItsCombinationBeforeAnyCandidate) {
    Sentence s({"Baues", "und", "Boden"});
    Find(s);
    ASSERT_FALSE(f_.attempts.empty());
    EXPECT_EQ(f_.attempts[0].key, "bau ");
    EXPECT_EQ(f_.attempts[0].line, "bau und boden*N land");
}

TEST_P(Stems, FormedCombinationEndsTheWordWithTheMatchedHeadword) {
    f_.form = true;
    Sentence s({"Baues", "und", "Boden"});
    Find(s);
    EXPECT_EQ(headword(s.at(1)), "bau");
    EXPECT_EQ(s.at(1)->cls, 'N');
    // The pass went on after the combination (the stand-in takes two words).
    EXPECT_EQ(s.at(2)->cls, '?');
    EXPECT_EQ(s.at(2)->q.id, 0);
    EXPECT_EQ(s.at(3)->q.id, 2);  // the records the combination took are not counted
}

TEST_P(Stems, UndecidedClassOfAHyphenPartIsANoun) {
    Sentence s({"Laufes", "Laufes-Haus"});
    Find(s);
    EXPECT_EQ(s.at(1)->cls, 'Z');
    EXPECT_EQ(cur(s.at(1)), "run");
    EXPECT_EQ(s.at(2)->cls, 'N');
    EXPECT_EQ(cur(s.at(2)), "run");
    EXPECT_EQ(cur(s.at(4)), "house");
}

TEST_P(Stems, NoStemSearchForKeysWithTwoEqualFirstLetters) {
    Sentence s({"aalen"});
    Find(s);
    EXPECT_EQ(s.at(1)->cls, '?');
    EXPECT_TRUE(f_.corr.empty());
}

}  // namespace
}  // namespace gorvan
