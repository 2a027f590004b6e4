// German class reconciliation: candidate acceptance, the final class and
// attributes of an analysed word, accented hits, combination members,
// unknown words and the German reading of entry data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "finder/finder.h"
#include "kernel/gram.h"

namespace gorvan {
namespace {

struct Context : EngineContext {};

in_word* NewWord(const char* text) { return enque_word(nullptr, '?', text); }

struct WordFree {
    void operator()(in_word* w) const {
        free_wrd(w);
        std::free(w);
    }
};
using WordPtr = std::unique_ptr<in_word, WordFree>;

// ---- IsSynMorphOk ------------------------------------------------------------------

TEST(DeReconcile, IsSynMorphOkRowByRow) {
    struct Row {
        unsigned char m;
        short code;
        const char* accepted;  // null: every class
    };
    const Row rows[] = {
        {'A', 1, "EIVZe"},
        {'G', 1, nullptr},
        {'G', 7, nullptr},
        {'G', 2, "AVZdevz"},
        {'a', 2, "NZAEGIde"},
        {'d', 2, "NZAEGIde"},
        {'a', 1, "AEGIde"},
        {'d', 13, "AEGIde"},
        {'g', 1, "VZez"},
        {'z', 2, "IVZeh"},
        {'z', 3, "AdVZeh"},
        {'z', 4, "VZeh"},
        {'z', 13, "AEGINVZdeh"},
        {'z', 1, "AEGINVZdeh"},
        {'E', 20, "VZeh"},
        {'N', 2, "AEGNZde"},
        {'n', 3, "AEGNZde"},
        {'Z', 1, "AENVZdeh"},
        {'?', 1, ""},
        {'b', 1, ""},
        {'V', 1, ""},
    };
    CDeFinder f;
    for (const Row& r : rows) {
        f.ending_code_ = r.code;
        for (int d = 1; d < 256; ++d) {
            const bool want = !r.accepted || std::strchr(r.accepted, d);
            EXPECT_EQ(f.IsSynMorphOk(static_cast<unsigned char>(d), r.m), want ? 1 : 0)
                << "M " << r.m << " code " << r.code << " D " << d;
        }
    }
}

// ---- MorphCorr ---------------------------------------------------------------------

struct CorrCase {
    const char* what;
    unsigned char m, d;
    short code;
    const char* tail;
    const char* completion;  // null: none chosen
    const char* ending;
    short inf, accent;
    const char* src;
    // expected
    unsigned char cls;
    std::uint8_t number, person, verb_form, cases, flags, link;
};

// Word fields start at zero; the expectation lists them all.
const CorrCase kCorrCases[] = {
    // M "a", "d": tail digits, then nouns or adjectives.
    {"a204 with A", 'a', 'A', 1, "204", "", "estem", 0, 0, "sch\x94nstem", 'A', 0, 0, 2, kCaseDat, 0, 'a'},
    {"a1 with d", 'a', 'd', 1, "1", "", "ere", 0, 0, "sch\x94nere", 'A', 0, 0, 1, 0, 0, 0},
    {"a1 code 2 with N", 'a', 'N', 2, "1", "", "er", 0, 0, "Kinder", 'N', 1, 0, 1, 0, 0, 0},
    {"a code 2 with Z", 'a', 'Z', 2, "", "", "ene", 0, 0, "x", 'N', 1, 0, 0, 0, 0, 0},
    {"d without degree", 'd', 'E', 1, "", "", "enes", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"a with V stays", 'a', 'V', 1, "2", "", "estes", 0, 0, "x", 'a', 0, 0, 2, 0, 0, 0},
    // M "A".
    {"A with V", 'A', 'V', 21, "", "", "ete", 0, 0, "x", 'A', 0, 0, 1, 0, 0, 0},
    {"A code 24 dative", 'A', 'e', 24, "", "", "etem", 0, 0, "x", 'A', 0, 0, 1, kCaseDat, 0, 0},
    {"A with N stays", 'A', 'N', 21, "", "", "ete", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    // M "G", "g".
    {"G code 2 with N", 'G', 'N', 2, "", "", "der", 0, 0, "x", 'N', 0, 0, 0, 0, 0, 0},
    {"G code 2 with V", 'G', 'V', 2, "", "", "der", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"G code 1", 'G', 'N', 1, "004", "", "dem", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"g with N", 'g', 'N', 1, "", "", "d", 0, 0, "x", 'N', 0, 0, 0, 0, 0, 0},
    {"g with V", 'g', 'V', 1, "", "", "d", 0, 0, "x", 'g', 0, 0, 0, 0, 0, 0},
    // M "z" with codes 2 to 4.
    {"z2 with I", 'z', 'I', 2, "", "", "st", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"z3 with A", 'z', 'A', 3, "", "", "est", 0, 0, "x", 'A', 0, 0, 2, 0, 0, 'a'},
    {"z2 with V", 'z', 'V', 2, "", "en", "st", 0, 0, "machst", 'V', 0, 2, 0, 0, 0, 0},
    {"z2 with h", 'z', 'h', 2, "", "en", "st", 0, 0, "x", 'V', 0, 2, 1, 0, 0, 0},
    {"z2 with N", 'z', 'N', 2, "", "", "st", 0, 0, "x", 'V', 0, 2, 0, 0, 0, 0},
    {"z4 past with accent", 'z', 'V', 4, "", "en", "test", 0, 1, "x", 'V', 0, 2, 1, 0, 0x2, 0},
    {"z4 completion t", 'z', 'V', 4, "", "te", "test", 0, 1, "x", 'V', 0, 2, 0, 0, 0, 0},
    {"z3 h with accent", 'z', 'h', 3, "", "", "est", 0, 1, "x", 'V', 0, 2, 1, 0, 0x2, 0},
    {"z3 source in en", 'z', 'V', 3, "", "", "est", 0, 0, "Lesen", 'V', 0, 2, 0, 0, 0x2, 0},
    {"z3 e-insert stem", 'z', 'V', 3, "", "", "est", 0, 0, "Reden", 'V', 0, 2, 0, 0, 0, 0},
    {"z3 source in est", 'z', 'V', 3, "", "", "est", 0, 0, "liest", 'V', 0, 2, 0, 0, 0, 0},
    // M "z" with other codes.
    {"z13 with A", 'z', 'A', 13, "", "", "es", 0, 0, "gutes", 'A', 0, 0, 0, 0, 0, 0},
    {"z13 genitive", 'z', 'N', 13, "", "", "es", 0, 0, "Hauses", 'N', 0, 0, 0, kCaseGen, 0, 0},
    {"z11 genitive", 'z', 'Z', 11, "", "", "n", 0, 0, "x", 'N', 0, 0, 0, kCaseGen, 0, 0},
    {"z14 genitive", 'z', 'N', 14, "", "", "s", 0, 0, "Autos", 'N', 0, 0, 0, kCaseGen, 0, 0},
    {"z12 with h", 'z', 'h', 12, "", "", "en", 0, 1, "x", 'V', 1, 3, 1, 0, 0x2, 0},
    {"z1 with N", 'z', 'N', 1, "", "", "e", 0, 0, "x", 'N', 0, 0, 0, 0, 0, 0},
    {"z1 with Z empty", 'z', 'Z', 1, "", "", "e", 0, 0, "x", 'N', 0, 0, 0, 0, 0, 0},
    {"z1 with Z en", 'z', 'Z', 1, "", "en", "e", 0, 0, "x", 'V', 0, 0, 0, 0, 0, 0},
    {"z10 first person", 'z', 'V', 10, "", "en", "e", 0, 0, "x", 'V', 0, 1, 0, 0, 0, 0},
    {"z12 flag 4", 'z', 'V', 12, "", "en", "en", 0, 0, "x", 'V', 0, 0, 0, 0, 0x4, 0},
    {"z1 with P stays", 'z', 'P', 1, "", "", "e", 0, 0, "x", 'z', 0, 0, 0, 0, 0, 0},
    // M "E".
    {"E infinitive", 'E', 'V', 20, "", nullptr, "t", 'E', 0, "gemacht", 'E', 0, 0, 0, 0, 0, 0},
    {"E third person", 'E', 'V', 20, "", "t", "t", 0, 0, "macht", 'V', 0, 3, 0, 0, 0, 0},
    {"E etet", 'E', 'Z', 20, "", "en", "etet", 0, 0, "x", 'V', 1, 2, 1, 0, 0, 0},
    {"E with h", 'E', 'h', 20, "", "en", "t", 0, 0, "x", 'V', 1, 2, 1, 0, 0, 0},
    {"E with N stays", 'E', 'N', 20, "", "", "t", 0, 0, "x", 'E', 0, 0, 0, 0, 0, 0},
    // M "Z".
    {"Z with N", 'Z', 'N', 1, "", "", "te", 0, 0, "x", 'N', 0, 0, 0, 0, 0, 0},
    {"Z past", 'Z', 'V', 1, "", "en", "te", 0, 0, "machte", 'V', 0, 3, 1, 0, 0, 0},
    {"Z past plural", 'Z', 'V', 1, "", "en", "ten", 0, 0, "machten", 'V', 1, 3, 1, 0, 0, 0},
    {"Z completion t", 'Z', 'h', 1, "", "ten", "ten", 0, 0, "x", 'V', 1, 1, 0, 0, 0, 0},
    {"Z no completion", 'Z', 'Z', 1, "", nullptr, "te", 0, 0, "x", 'V', 0, 1, 0, 0, 0, 0},
    {"Z with A", 'Z', 'A', 1, "", "t", "te", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"Z with I stays", 'Z', 'I', 1, "", "t", "te", 0, 0, "x", 'Z', 0, 0, 0, 0, 0, 0},
    // M "n", "N".
    {"N01 plural", 'N', 'N', 2, "01", "in", "innen", 0, 0, "Lehrerinnen", 'N', 1, 0, 0, 0, 0, 0},
    {"n002 genitive", 'n', 'Z', 2, "002", "", "x", 0, 0, "x", 'N', 0, 0, 0, kCaseGen, 0, 0},
    {"N with A", 'N', 'A', 1, "", "", "s", 0, 0, "x", 'A', 0, 0, 0, 0, 0, 0},
    {"n code 3 with N stays", 'n', 'N', 3, "01", "ss", "ssen", 0, 0, "x", 'n', 0, 0, 0, 0, 0, 0},
    // Any other M.
    {"? stays", '?', 'N', 1, "", "", "", 0, 0, "x", '?', 0, 0, 0, 0, 0, 0},
};

TEST(DeReconcile, MorphCorrRuleByRule) {
    CDeFinder f;
    for (const CorrCase& c : kCorrCases) {
        WordPtr w(NewWord(c.src));
        ASSERT_TRUE(w);
        f.ending_code_ = c.code;
        f.class_tail_ = c.tail;
        f.completion_ = c.completion;
        std::strcpy(f.ending_, c.ending);
        f.ending_len_ = static_cast<std::int16_t>(std::strlen(c.ending));
        f.inf_mark_ = c.inf;
        f.SetAccent(c.accent);
        w->cls = c.m;
        char line[] = "candidate*X";
        EXPECT_EQ(f.MorphCorr(c.d, c.m, w.get(), line), c.cls) << c.what;
        EXPECT_EQ(w->cls, c.cls) << c.what;
        EXPECT_EQ(w->number, c.number) << c.what;
        EXPECT_EQ(w->person, c.person) << c.what;
        EXPECT_EQ(w->verb_form, c.verb_form) << c.what;
        EXPECT_EQ(w->cases, c.cases) << c.what;
        EXPECT_EQ(w->flags, c.flags) << c.what;
        EXPECT_EQ(w->link, c.link) << c.what;
        EXPECT_STREQ(w->src, c.src) << c.what;  // never changed
    }
}

TEST(DeReconcile, IsEInsertStem) {
    CDeFinder f;
    struct Case {
        const char* stem;
        char result;
    };
    const Case cases[] = {
        {"arbeit", 't'},
        {"red", 'd'},
        {"ordn", 'n'},
        {"atm", 'm'},
        {"\x94"
         "ffn",
         'n'},
        {"regn", 'n'},
        {"widm", 'm'},
        {"rechn", 'n'},
        {"les", 0},
        {"mach", 0},
        {"lern", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(f.IsEInsertStem(c.stem), c.result) << c.stem;
}

// ---- accented hits, combination members, unknown words ------------------------

TEST(DeReconcile, MorphCorr1AfterAnAccentedHit) {
    CDeFinder f;
    struct Case {
        unsigned char cls;
        short accent;
        unsigned char cls_after;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {'Z', 1, 'N', 0},   {'Z', 0, 'Z', 0},   {'V', 1, 'V', 0x2}, {'U', 2, 'U', 0x2},
        {'X', 1, 'X', 0x2}, {'Y', 1, 'Y', 0x2}, {'h', 1, 'h', 0x2}, {'v', 1, 'v', 0x2},
        {'V', 0, 'V', 0},   {'N', 1, 'N', 0},   {'A', 1, 'A', 0},
    };
    for (const Case& c : cases) {
        WordPtr w(NewWord("w\x84hle"));
        w->cls = c.cls;
        f.MorphCorr1(c.cls, c.accent, w.get());
        EXPECT_EQ(w->cls, c.cls_after) << c.cls << c.accent;
        EXPECT_EQ(w->flags, c.flags) << c.cls << c.accent;
        EXPECT_EQ(w->gender, 0) << c.cls << c.accent;
    }
}

TEST(DeReconcile, WcMorphCorrOfAMember) {
    CDeFinder f;
    struct Case {
        unsigned char cls, first, result;
        std::uint8_t number;
    };
    const Case cases[] = {
        {'n', 'N', 'N', 1}, {'V', 'z', 'V', 0}, {'V', 'X', 'V', 0}, {'V', 'N', 'N', 0},
        {'V', 'A', 'A', 0}, {'A', 'N', 'A', 0}, {'z', 'V', 'z', 0},
    };
    for (const Case& c : cases) {
        WordPtr w(NewWord("teil"));
        EXPECT_EQ(f.WcMorphCorr(c.cls, w.get(), c.first, 0, 0, 0), c.result) << c.cls << c.first;
        EXPECT_EQ(w->number, c.number) << c.cls << c.first;
    }
}

TEST(DeReconcile, DefUnknownWord) {
    CDeFinder f;
    struct Case {
        const char* src;
        unsigned char cls_before, cls;
    };
    const Case cases[] = {
        {"Xylophon", '?', 'N'},
        {"\x8E"
         "rger",
         '?', 'N'},
        {"aa", '?', '#'},
        {"aab", '?', '#'},
        {"aaaa", '?', '#'},
        {"aaaaa", '?', '?'},
        {"XY", '?', '?'},
        {"xylophon", 'z', 'z'},
        {"Haa", '?', 'N'},
        {"a", '?', '?'},
    };
    for (const Case& c : cases) {
        WordPtr w(NewWord(c.src));
        w->cls = c.cls_before;
        f.DefUnknownWord(w.get());
        EXPECT_EQ(w->cls, c.cls) << c.src;
        EXPECT_EQ(w->tran_cls, c.cls) << c.src;
        EXPECT_EQ(w->gcls_a, c.cls) << c.src;
        EXPECT_EQ(w->person, 3) << c.src;
        EXPECT_EQ(w->gender, 1) << c.src;
    }
}

// ---- GetGram -------------------------------------------------------------------------

class DeGetGram : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(ctx_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        ASSERT_EQ(f_.OpenFinder(&ctx_), 1);
    }
    // Reads data into a fresh word of the given source text, as a found
    // word: its translation class and block A class are the entry's class.
    WordPtr Read(const char* src, const char* data, unsigned char cls, short keep = 0,
                 unsigned char tran_cls = 0) {
        WordPtr w(NewWord(src));
        w->tran_cls = tran_cls ? tran_cls : cls;
        w->gcls_a = cls;
        w->state = 1;
        std::strcpy(buf_, data);
        rest_ = f_.GetGram(buf_, w.get(), cls, keep);
        return w;
    }
    Context ctx_;
    CDeFinder f_;
    char buf_[336] = {};
    char* rest_ = nullptr;
};

TEST_F(DeGetGram, ListIsReadIntoBlockA) {
    WordPtr w = Read("H\x84user", "[MP|S]houses;homes", 'N');
    EXPECT_EQ(w->cls, 'N');
    EXPECT_EQ(w->cls0, 'N');
    EXPECT_EQ(w->number, 1);
    EXPECT_EQ(w->person, 3);
    EXPECT_EQ(w->gender, 1);
    EXPECT_EQ(w->gcls_a, 'N');
    EXPECT_TRUE(w->gb.w[1] & gl::kW1Singular);
    EXPECT_STREQ(w->cur, "houses;homes");
    EXPECT_EQ(w->state, 3);
    EXPECT_EQ(rest_, buf_ + 6);
}

TEST_F(DeGetGram, ClassGivenInTheListRulesTheWord) {
    WordPtr w = Read("laufen", "[=NP]run", 'V');
    EXPECT_EQ(w->cls, 'N');
    EXPECT_EQ(w->gcls_a, 'N');
    // A list without class letters leaves the class given in force.
    WordPtr v = Read("gutes", "[%S]good", 'A');
    EXPECT_EQ(v->cls, 'A');
    EXPECT_EQ(v->gcls_a, 'A');
    EXPECT_TRUE(v->sem[0] & 0x4);
}

TEST_F(DeGetGram, CaseOfTheEndingStaysUnlessTheListGivesOne) {
    WordPtr w(NewWord("Hauses"));
    w->cases = kCaseGen;
    std::strcpy(buf_, "[U]house");
    f_.GetGram(buf_, w.get(), 'N', 0);
    EXPECT_EQ(w->cases, kCaseGen);
    WordPtr d(NewWord("Hause"));
    d->cases = kCaseGen;
    std::strcpy(buf_, "[U\x84]house");  // dative letter
    f_.GetGram(buf_, d.get(), 'N', 0);
    EXPECT_EQ(d->cases, kCaseDat);
}

TEST_F(DeGetGram, ListClearsTheAccentForDollarEntries) {
    f_.SetAccent(1);
    Read("m\x84nner", "[MP]men", 'N');
    EXPECT_EQ(f_.GetAccent(), 1);
    Read("m\x84nner", "[$MP]men", 'N');
    EXPECT_EQ(f_.GetAccent(), 0);
}

TEST_F(DeGetGram, VerbFormClearedForVerbsOfLowerCaseTranslationClass) {
    WordPtr w = Read("gemacht", "[V]made", 'V', 0, 'v');
    w->verb_form = 1;
    w = Read("gemacht", "[V]made", 'V', 0, 'v');
    EXPECT_EQ(w->verb_form, 0);
    WordPtr z = Read("macht", "[V]makes", 'Z', 0, 'z');
    EXPECT_EQ(z->verb_form, 0);
}

TEST_F(DeGetGram, DefaultsByClass) {
    struct Case {
        unsigned char cls;
        unsigned char tran_cls;  // 0: the class
        const char* data;
        unsigned char cls_after;
        std::uint8_t cases, person, verb_form, number, link, gcls_a, mark;
        const char* tran;
    };
    const unsigned char hard = 0xEA;
    const Case cases[] = {
        {'#', 0, "#Example", '#', 0, 3, 0, 0, 0, '#', 0, "Example"},  // too long for a code
        {'E', 0, " go", 'E', kCaseAcc, 0, 1, 0, 0, 'V', 0, "go"},
        {'F', 0, " go", 'E', kCaseAcc, 0, 1, 0, 0, 'V', 'n', "go"},
        {'G', 0, " go", 'G', kCaseAcc, 0, 0, 0, 0, 'V', 0, "go"},
        {'V', 0, " go", 'V', kCaseAcc, 0, 0, 0, 0, 'V', 0, "go"},
        {'V', 'E', " go", 'V', kCaseAcc, 0, 1, 0, 0, 'V', 0, "go"},
        {'Z', 0, " go", 'Z', kCaseAcc, 0, 0, 0, 0, 'V', 0, "go"},
        {'h', 0, " go", 'V', kCaseAcc, 0, 1, 0, 0, 'V', 0, "go"},
        {'S', 0, " they", 'S', 0, 3, 0, 0, 0, 'S', 0, "they"},
        {'U', 0, " it", 'U', kCaseAcc, 3, 0, 0, 0, 'U', 0, "it"},
        {'Y', 0, " x", 'Y', kCaseAcc, 0, 0, 0, 0, 'Y', 0, "x"},
        {'a', 0, " x", 'a', 0, 0, 0, 0, 'a', 'a', 0, "x"},
        {'n', 0, " x", 'N', 0, 0, 0, 1, 0, 'n', 0, "x"},
        {'y', 0, " x", 'y', kCaseGen, 0, 0, 0, 0, 'y', 0, "x"},
        {'z', 0, " x", 'Z', kCaseAcc, 3, 0, 1, 0, 'V', 0, "x"},
        {'v', 0, " x", 'V', kCaseAcc, 3, 0, 0, 0, 'V', 0, "x"},
        {hard, 0, " x", hard, kCaseAcc, 0, 1, 0, 0, hard, 0, "x"},
        {'D', 0, " x", 'D', 0, 0, 0, 0, 0, 'D', 0, "x"},
    };
    for (const Case& c : cases) {
        WordPtr w = Read("wort", c.data, c.cls, 0, c.tran_cls);
        EXPECT_EQ(w->cls, c.cls_after) << c.cls;
        EXPECT_EQ(w->cls0, c.cls_after) << c.cls;
        EXPECT_EQ(w->cases, c.cases) << c.cls;
        EXPECT_EQ(w->person, c.person) << c.cls;
        EXPECT_EQ(w->verb_form, c.verb_form) << c.cls;
        EXPECT_EQ(w->number, c.number) << c.cls;
        EXPECT_EQ(w->link, c.link) << c.cls;
        EXPECT_EQ(w->gcls_a, c.gcls_a) << c.cls;
        EXPECT_EQ(w->mark, c.mark) << c.cls;
        EXPECT_STREQ(w->cur, c.tran) << c.cls;
        EXPECT_EQ(w->state, c.cls == '#' ? 1 : 3) << c.cls;
    }
    // The translation class of h becomes V too.
    EXPECT_EQ(Read("w", " x", 'h')->tran_cls, 'V');
    // O and S drop block A's W2 bit 0x10000 for a translation class d.
    WordPtr o(NewWord("ihr"));
    o->tran_cls = 'd';
    o->ga.w[2] = 0x10000 | 0x2;
    std::strcpy(buf_, " her");
    f_.GetGram(buf_, o.get(), 'O', 0);
    EXPECT_EQ(o->ga.w[2], 0x2u);
    EXPECT_EQ(o->person, 3);
}

TEST_F(DeGetGram, ExtensionCodeIsTakenOffUnlessKept) {
    WordPtr w = Read("wort", "WW [N]word", 'N');
    EXPECT_STREQ(w->ext, "WW");
    EXPECT_STREQ(w->cur, "word");
    WordPtr k = Read("wort", "WW word", 'N', 1);
    EXPECT_STREQ(k->ext, "");
    EXPECT_STREQ(k->cur, "WW word");
}

TEST_F(DeGetGram, KeptDataSetsNoDefaultsAndKeepsTheClass) {
    WordPtr w(NewWord("wort"));
    w->cls = 'X';
    w->cls0 = 'Q';
    std::strcpy(buf_, " go");
    f_.GetGram(buf_, w.get(), 'V', 1);
    EXPECT_EQ(w->cls, 'X');
    EXPECT_EQ(w->cls0, 'Q');
    EXPECT_EQ(w->cases, 0);
    // A word still unknown takes the class all the same.
    WordPtr u(NewWord("wort"));
    std::strcpy(buf_, " go");
    f_.GetGram(buf_, u.get(), 'v', 1);
    EXPECT_EQ(u->cls, 'V');
}

TEST_F(DeGetGram, EqualsDataIsRendered) {
    struct Case {
        const char* data;
        short translit;
        std::uint8_t link_before;
        std::uint8_t state, link;
        const char* tran;
    };
    const Case cases[] = {
        {"=Boot", 0, 0, 0, '=', "Boot"},         {"=", 0, 0, 1, '=', ""},
        {"=", 1, 0, 3, '=', "\x81\xAE\xE3\xE2"}, {"=Boot", 0, '\'', 0, '\'', "Boot"},
        {"=Boot", 0, 'w', 0, '=', ""},  // a translation part is rendered by its combination
    };
    for (const Case& c : cases) {
        ctx_.settings.TransliterateEntries = c.translit;
        WordPtr w(NewWord("Boat"));
        w->state = 1;
        w->link = c.link_before;
        std::strcpy(buf_, c.data);
        f_.GetGram(buf_, w.get(), 'N', 0);
        EXPECT_EQ(w->state, c.state) << c.data << c.translit;
        EXPECT_EQ(w->link, c.link) << c.data << c.translit;
        EXPECT_STREQ(w->cur, c.tran) << c.data << c.translit;
        EXPECT_EQ(w->cur, w->tran);
    }
    ctx_.settings.TransliterateEntries = 0;
    // A translation that begins with "=" is rendered in place; the link
    // mark stays.
    WordPtr w(NewWord("Boat"));
    std::strcpy(w->tran, "=Schiff");
    std::strcpy(buf_, " ship");
    f_.GetGram(buf_, w.get(), 'N', 0);
    EXPECT_STREQ(w->cur, "Schiff");
    EXPECT_EQ(w->link, 0);
    // After a list, "=" data is rendered too.
    WordPtr l = Read("Boat", "[M]=Boot", 'N');
    EXPECT_STREQ(l->cur, "Boot");
    EXPECT_EQ(l->link, '=');
}

TEST_F(DeGetGram, NoTranslationsWithoutTheRunLetterZero) {
    ctx_.settings.RunLetter = 'T';
    WordPtr w = Read("wort", " word", 'N');
    EXPECT_STREQ(w->cur, "");
    EXPECT_EQ(w->state, 1);
    WordPtr e = Read("Boat", "=Boot", 'N');
    EXPECT_EQ(e->link, 0);
    WordPtr l = Read("Haus", "[M]house", 'N');
    EXPECT_STREQ(l->cur, "");
    EXPECT_EQ(l->state, 1);
    EXPECT_EQ(l->gender, 1);
}

TEST_F(DeGetGram, ExistingTranslationIsKept) {
    WordPtr w(NewWord("wort"));
    std::strcpy(w->tran, "earlier");
    std::strcpy(buf_, " word");
    f_.GetGram(buf_, w.get(), 'N', 0);
    EXPECT_STREQ(w->cur, "earlier");
    EXPECT_EQ(w->state, 3);
}

TEST_F(DeGetGram, LongTranslationIsCut) {
    WordPtr w(NewWord("wort"));
    std::string data = "[N]" + std::string(300, 'x');
    std::strcpy(buf_, data.c_str());
    f_.GetGram(buf_, w.get(), 'N', 0);
    EXPECT_EQ(std::strlen(w->cur), sizeof w->tran - 1);
}

}  // namespace
}  // namespace gorvan
