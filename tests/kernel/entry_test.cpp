#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "kernel/entry.h"
#include "kernel/gram.h"

using namespace gorvan;

namespace {

// Case letters as strings (code page 866).
#define NOM "\x88"
#define GEN "\x90"
#define DAT "\x84"
#define ACC "\x82"
#define INS "\x92"
#define PRP "\x8F"

struct Word {
    std::unique_ptr<in_word> p{new in_word{}};
    explicit Word(std::uint8_t cls = 'N', const char* src = "") {
        p->kind = 'W';
        p->cls = p->cls0 = cls;
        p->gram_no = -1;
        p->cur = p->tran;
        std::strncpy(p->src, src, sizeof p->src - 1);
    }
    ~Word() { std::free(p->info); }
    in_word* operator->() { return p.get(); }
    in_word* get() { return p.get(); }
};

constexpr std::uint32_t P = 0x4000, S = 0x2000;
constexpr std::uint32_t pers(int n) { return std::uint32_t(n) << 17; }
constexpr std::uint32_t cas(int c) { return std::uint32_t(c) << 1; }
constexpr std::uint32_t gov(int c) { return std::uint32_t(c) << 17; }
constexpr std::uint32_t gov2(int c) { return std::uint32_t(c) << 9; }
constexpr std::uint32_t num(int n) { return std::uint32_t(n) << 25; }
constexpr std::uint32_t b(int n) { return std::uint32_t{1} << n; }

TEST(GetExtSyn, Table) {
    const struct {
        const char* data;
        const char* ext;
        int offset;
    } cases[] = {
        {"WW[P]", "WW", 2},       {"abcdefg x", "", 0}, {"AB1 rest", "AB1", 4}, {"AB\xA0x", "AB", 2},
        {"ABCDEF]", "ABCDEF", 6}, {"", "", 0},          {"[P]", "", 0},         {"Ax{y}", "Ax", 2},
        {"A%S", "A", 1},          {"A=b", "A", 1},      {"A\\b", "A", 1},       {"xy", "xy", 2},
    };
    for (const auto& c : cases) {
        Word w;
        std::strcpy(w->ext, "old");
        const char* r = GetExtSyn(c.data, w.get());
        EXPECT_EQ(r - c.data, c.offset) << c.data;
        EXPECT_STREQ(w->ext, c.ext) << c.data;
    }
}

TEST(GetExtSyn, ThirdCharacterWMeansNoCode) {
    Word w;
    std::strcpy(w->ext, "old");
    const char* d = "NxW[P]";
    EXPECT_EQ(GetExtSyn(d, w.get()), d);
    EXPECT_STREQ(w->ext, "old");
}

TEST(GetNextPart, Table) {
    const struct {
        const char* text;
        int offset;
    } cases[] = {
        {"abc def", 3},
        {"abc#d", 3},
        {"ab[X Y]c Dd", 8},
        {"a{B c}d", 7},
        {"ab\x8F"
         "c",
         2},
        {"a[bc", 4},
        {"Abc", 0},
        {"abc", 3},
        {"", 0},
        {"x{y", 3},
        {"a\xA0z\x80", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(GetNextPart(c.text) - c.text, c.offset) << c.text;
}

TEST(GetInf, Table) {
    const struct {
        const char* text;
        const char* info;
        int offset;  // -1: none
    } cases[] = {
        {"info]x", "info", 4}, {"xyzC:abc", "xyz", 3}, {"abc", "abc", -1}, {"]ab", "]ab", -1}, {"", "", -1},
        {"a\\b", "a", 1},      {"ab%S", "ab", 2},      {"C:x", "C:x", -1}, {"aCb", "aCb", -1},
    };
    Word w;
    for (const auto& c : cases) {
        const char* r = GetInf(c.text, w.get());  // replaces the earlier text each time
        EXPECT_EQ(r ? r - c.text : -1, c.offset) << c.text;
        ASSERT_NE(w->info, nullptr);
        EXPECT_STREQ(w->info, c.info) << c.text;
    }
}

TEST(GetEqu, Table) {
    const struct {
        const char* text;
        const char* marker;
        int offset;  // -1: none
    } cases[] = {
        {"abc=def", "=", 4}, {"ab[X]cDe", "=", 6}, {"abc", "=", -1},    {"a{B}b#", "#", 6},
        {"xxW1yy", "W1", 3}, {"ab{Cd", "=", -1},   {"xW2 W1", "W1", 5}, {"ab\x90z", "=", 2},
    };
    for (const auto& c : cases) {
        const char* r = get_equ(c.text, c.marker);
        EXPECT_EQ(r ? r - c.text : -1, c.offset) << c.text;
    }
}

TEST(XvSyn, Table) {
    const char* in = "EGVZegvzNAFh";
    const char* out = "VVVVVVVzNAFh";
    for (int i = 0; in[i]; ++i) EXPECT_EQ(xv_syn(in[i]), out[i]) << in[i];
}

// Attributes a setter leaves; defaults are those of a fresh record.
struct Want {
    int number = 0, person = 0, gender = 0, cases = 0, cases2 = 0, verb_form = 0, verb_flag = 0, flags = 0;
    int gbyte1 = 0, gbyte2 = 0;
    int cls = 0;        // 0: the class the record started with
    int tran_cls = -1;  // -1: as it started
    int mark = 0, link = 0, gram_no = -1;
    int src0 = 0;  // 0: unchanged
};

struct SetterCase {
    const char* name;
    char fn;  // 'E' er_set_egram, 'R' er_set_rgram, 'e' re_set_egram, 'r' re_set_rgram
    unsigned char cls_arg;
    unsigned char word_cls;
    const char* src;
    unsigned char tran_cls;
    std::uint8_t init_cases;
    std::uint32_t a[6];
    std::uint32_t bb[6];
    Want want;
};

const SetterCase kSetterCases[] = {
    // er_set_egram: nouns
    {"E_noun_P_and_S", 'E', 'N', 'N', "Haus", 0, 0, {0, P | S}, {}, {.number = 2, .person = 3, .gram_no = 0}},
    {"E_noun_fem_en",
     'E',
     'N',
     'N',
     "Frauen",
     0,
     0,
     {0, 0x2},
     {},
     {.number = 1, .person = 3, .gender = 2, .gram_no = 0}},
    {"E_noun_fem_on",
     'E',
     'N',
     'N',
     "Station",
     0,
     0,
     {0, 0x2 | P},
     {},
     {.number = 0, .person = 3, .gender = 2, .gram_no = 0}},
    {"E_noun_fem_n",
     'E',
     'N',
     'N',
     "Gabeln",
     0,
     0,
     {0, 0x2},
     {},
     {.number = 1, .person = 3, .gender = 2, .gram_no = 0}},
    {"E_noun_n_e",
     'E',
     'n',
     'n',
     "Hunde",
     0,
     0,
     {0, 0x1},
     {},
     {.number = 1, .person = 3, .gender = 1, .gram_no = 0}},
    {"E_noun_U_en_both",
     'E',
     'N',
     'N',
     "Wagen",
     0,
     0,
     {0, 0x4},
     {},
     {.number = 2, .person = 3, .gram_no = 0}},
    {"E_noun_P_makes_n",
     'E',
     'N',
     'N',
     "Leute",
     0,
     0,
     {0, P},
     {},
     {.number = 1, .person = 3, .cls = 'n', .gram_no = 0}},
    {"E_noun_W4_plural",
     'E',
     'N',
     'N',
     "Leute",
     0,
     0,
     {0, 0, 0, 0, 0x40000},
     {},
     {.number = 1, .person = 3, .cls = 'n', .gram_no = 0}},
    {"E_noun_upper",
     'E',
     'N',
     'N',
     "frauen",
     0,
     0,
     {0, 0x2, 0, 0, 0x200},
     {},
     {.number = 0, .person = 3, .gender = 2, .gram_no = 0, .src0 = 'F'}},
    {"E_noun_cases_number",
     'E',
     '#',
     '#',
     "Haus",
     0,
     0,
     {0, 0x1, cas(1) | num(5)},
     {},
     {.person = 3, .gender = 1, .cases = 1, .gram_no = 5}},
    {"E_adjective", 'E', 'A', 'A', "gut", 0, 0, {0, P, num(7)}, {}, {.gram_no = 7}},
    // er_set_egram: verbs
    {"E_h",
     'E',
     'h',
     'h',
     "Laufen",
     0,
     0,
     {},
     {},
     {.number = 1, .cases = 8, .verb_form = 1, .cls = 'V', .tran_cls = 'V', .gram_no = 0, .src0 = 'l'}},
    {"E_F",
     'E',
     'F',
     'F',
     "Gehen",
     0,
     0,
     {},
     {},
     {.number = 1,
      .cases = 8,
      .verb_form = 1,
      .cls = 'E',
      .tran_cls = 'E',
      .mark = 'n',
      .gram_no = 0,
      .src0 = 'g'}},
    {"E_V_person",
     'E',
     'V',
     'V',
     "geht",
     0,
     0,
     {0, pers(3) | b(27)},
     {},
     {.person = 3, .cases = 8, .verb_form = 1, .gram_no = 0}},
    {"E_V_tran_z", 'E', 'V', 'V', "gehen", 'z', 0, {0, P}, {}, {.number = 0, .cases = 8, .gram_no = 0}},
    // A noun-or-verb form takes its entry's person for the verb reading
    // ("macht*Z[3S]").
    {"E_Z_person",
     'E',
     'Z',
     'Z',
     "macht",
     0,
     0,
     {0, pers(3) | S},
     {},
     {.number = 0, .person = 3, .cases = 8, .cls = 'V', .gram_no = 0}},
    {"E_G_tran_E",
     'E',
     'G',
     'G',
     "geh",
     'E',
     4,
     {},
     {},
     {.cases = 4, .verb_form = 1, .cls = 'V', .gram_no = 0}},
    {"E_I", 'E', 'I', 'I', "zwei", 0, 0, {0, P}, {}, {.number = 1}},
    {"E_J",
     'E',
     'J',
     'J',
     "",
     0,
     0,
     {0, pers(2) | b(26) | b(30), 0x10000 | cas(4)},
     {},
     {.person = 2, .cases = 4, .verb_flag = 1, .gbyte2 = 1}},
    {"E_M_er",
     'E',
     'M',
     'M',
     "ER",
     0,
     0,
     {0, S | P | 0x1, cas(4)},
     {},
     {.number = 1, .person = 3, .gender = 1, .cases = 4}},
    {"E_M_ich",
     'E',
     'M',
     'M',
     "ich",
     0,
     0,
     {0, S | pers(1), cas(1)},
     {},
     {.number = 0, .person = 1, .cases = 1}},
    {"E_O_both",
     'E',
     'O',
     'O',
     "sie",
     0,
     0,
     {0, S | P | 0x2, 0x10000},
     {},
     {.number = 2, .person = 3, .gender = 2, .verb_flag = 1}},
    {"E_P_of",
     'E',
     'P',
     'P',
     "Of",
     0,
     0,
     {0, b(31), cas(8)},
     {},
     {.cases = 8, .verb_form = 2, .verb_flag = 1}},
    {"E_P_of_blocked", 'E', 'P', 'P', "of", 0, 0, {0, 0, 0, 0x10000000}, {}, {}},
    {"E_P_W4", 'E', 'P', 'P', "in", 0, 0, {0, 0, cas(4), 0, 0x100}, {}, {.cases = 4, .verb_flag = 1}},
    {"E_U", 'E', 'U', 'U', "", 0, 0, {0, S}, {}, {.number = 0, .person = 3, .cases = 8}},
    {"E_Y_acc", 'E', 'Y', 'Y', "", 0, 0, {0, 0, cas(4)}, {}, {.cases = 8}},
    {"E_X",
     'E',
     'X',
     'X',
     "",
     0,
     0,
     {0, b(27) | b(29), cas(4) | 0x80},
     {},
     {.cases = 4, .verb_form = 1, .flags = 5}},
    {"E_z", 'E', 'z', 'z', "", 0, 0, {}, {}, {.number = 1, .person = 3, .cases = 8}},
    {"E_a", 'E', 'a', 'a', "", 0, 0, {}, {}, {.link = 'a'}},
    {"E_cyr_B",
     'E',
     0x81,
     0x81,
     "",
     0,
     0,
     {0, P | b(27) | pers(2)},
     {},
     {.number = 1, .person = 2, .verb_form = 1}},
    {"E_cyr_J", 'E', 0x89, 0x89, "", 0, 0, {}, {}, {.person = 3, .gender = 1}},
    {"E_C_nothing", 'E', 'C', 'C', "", 0, 0, {0, P | S | pers(1), cas(4)}, {}, {}},
    // er_set_rgram
    {"R_noun_both",
     'R',
     'N',
     'N',
     "",
     0,
     0,
     {},
     {0, P | S | 0x2, num(4)},
     {.number = 2, .person = 3, .gender = 2, .gram_no = 4}},
    {"R_noun_W4",
     'R',
     'n',
     'n',
     "",
     0,
     0,
     {},
     {0, 0, 0, 0, 0x40000},
     {.number = 1, .person = 3, .gram_no = 0}},
    {"R_adjective",
     'R',
     'a',
     'a',
     "",
     0,
     0,
     {},
     {0, S | b(30), num(2)},
     {.number = 0, .gbyte2 = 1, .gram_no = 2}},
    {"R_verb_governed", 'R', 'V', 'V', "", 0, 0, {}, {0, 0, gov(4)}, {.cases = 4, .cases2 = 4, .gram_no = 0}},
    {"R_verb_cases_first",
     'R',
     'E',
     'E',
     "",
     0,
     0,
     {},
     {0, b(26) | b(28), cas(8) | gov(4), 0x100000},
     {.cases = 8, .cases2 = 4, .gram_no = 0}},
    {"R_verb_flag_by_w2",
     'R',
     'F',
     'F',
     "",
     0,
     0,
     {},
     {0, b(27) | b(31), 0x800},
     {.verb_form = 2, .verb_flag = 1, .gram_no = 0}},
    {"R_verb_flag_cleared",
     'R',
     'V',
     'V',
     "",
     0,
     0,
     {},
     {0, b(26) | b(29), 0x80 | 0x4000 | 0x1000},
     {.verb_flag = 0, .flags = 4, .gram_no = 0}},
    {"R_verb_w2_2000",
     'R',
     'V',
     'V',
     "",
     0,
     0,
     {},
     {0, b(28), 0x2000, 0x200000},
     {.flags = 1, .gbyte1 = 0, .gram_no = 0}},
    {"R_prep", 'R', 'P', 'P', "", 0, 0, {}, {0, 0, cas(4)}, {.cases = 4}},
    {"R_prep_kept_for_B", 'R', 'P', 'P', "", 'B', 8, {}, {0, 0, cas(4)}, {.cases = 8}},
    {"R_prep_no_bits", 'R', 'f', 'f', "", 0, 8, {}, {}, {.cases = 8}},
    // re_set_egram
    {"e_B", 'e', 'B', 'B', "", 0, 0, {0, b(31), cas(8)}, {}, {.cases = 8, .verb_form = 2}},
    {"e_E_word_G", 'e', 'E', 'G', "", 0, 0, {0, b(27), cas(4)}, {}, {.cases = 8}},
    {"e_E",
     'e',
     'E',
     'E',
     "",
     0,
     0,
     {0, P, cas(4) | num(3)},
     {},
     {.number = 1, .cases = 4, .verb_form = 1, .gram_no = 3}},
    {"e_h", 'e', 'h', 'h', "", 0, 0, {}, {}, {.verb_form = 1, .cls = 'V', .tran_cls = 'V', .gram_no = 0}},
    {"e_F",
     'e',
     'F',
     'F',
     "",
     0,
     0,
     {},
     {},
     {.verb_form = 1, .cls = 'E', .tran_cls = 'E', .mark = 'n', .gram_no = 0}},
    {"e_N_both",
     'e',
     'N',
     'N',
     "",
     0,
     0,
     {0, P | S | 0x3, cas(2)},
     {},
     {.number = 2, .person = 3, .cases = 2, .gram_no = 0}},
    {"e_N_plural",
     'e',
     'N',
     'N',
     "",
     0,
     0,
     {0, P | 0x1},
     {},
     {.number = 1, .person = 3, .gender = 1, .cls = 'n', .gram_no = 0}},
    {"e_O", 'e', 'O', 'O', "", 0, 0, {0, S | P}, {}, {.number = 1, .person = 3}},
    {"e_Y", 'e', 'Y', 'Y', "", 0, 0, {}, {}, {.cases = 8}},
    {"e_a", 'e', 'a', 'a', "", 0, 0, {}, {}, {.link = 'a'}},
    // re_set_rgram
    {"r_noun", 'r', 'z', 'z', "", 0, 8, {}, {0, pers(2) | P}, {.number = 1, .person = 2, .cases = 8}},
    {"r_adjective",
     'r',
     0xAD,
     0xAD,
     "",
     0,
     0,
     {},
     {0, b(30) | P, 0x10000 | num(1), 0, 0x2000000},
     {.number = 1, .verb_flag = 1, .gram_no = 1}},
    {"r_adjective_no_number", 'r', 'A', 'A', "", 0, 0, {}, {0, b(30), cas(2)}, {.cases = 2, .gbyte2 = 1}},
    {"r_verb_E_acc_to_governed",
     'r',
     'E',
     'E',
     "",
     0,
     0,
     {},
     {0, 0, gov(4), gov2(2)},
     {.person = 3, .cases = 4, .cases2 = 2}},
    {"r_verb_V_empty", 'r', 'V', 'V', "", 0, 0, {}, {0, b(26), 0x2000, 0x40000}, {.flags = 1}},
    {"r_verb_V_keeps_dat", 'r', 'V', 'V', "", 0, 4, {}, {0, 0, gov(2) | 0x800}, {.cases = 4, .verb_flag = 1}},
    {"r_J", 'r', 'J', 'J', "", 0, 0, {}, {0, 0, 0x10000 | 0x1}, {.verb_flag = 1, .flags = 2}},
    {"r_pronoun",
     'r',
     'l',
     'l',
     "",
     0,
     0,
     {},
     {0, S | 0x2, cas(1)},
     {.number = 0, .person = 3, .gender = 2, .cases = 1}},
    {"r_P", 'r', 0xAF, 0xAF, "", 0, 0, {}, {0, 0, cas(16)}, {.cases = 16}},
    {"r_U", 'r', 'U', 'U', "", 0, 0, {}, {0, pers(1)}, {.person = 1, .cases = 8}},
    {"r_Y", 'r', 'Y', 'Y', "", 0, 0, {}, {0, 0, cas(4)}, {.cases = 8}},
    {"r_y", 'r', 'y', 'y', "", 0, 0, {}, {}, {.cases = 2}},
    {"r_other", 'r', 'K', 'K', "", 0, 0, {}, {0, P | pers(1), cas(4)}, {}},
};

class Setters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setters, Attributes) {
    const SetterCase& c = GetParam();
    Word w(c.word_cls, c.src);
    w->tran_cls = c.tran_cls;
    w->cases = c.init_cases;
    for (int i = 0; i < 6; ++i) {
        w->ga.w[i] = c.a[i];
        w->gb.w[i] = c.bb[i];
    }
    switch (c.fn) {
        case 'E':
            er_set_egram(w.get(), c.cls_arg);
            break;
        case 'R':
            er_set_rgram(w.get(), c.cls_arg);
            break;
        case 'e':
            re_set_egram(w.get(), c.cls_arg, "");
            break;
        case 'r':
            re_set_rgram(w.get(), c.cls_arg);
            break;
    }
    const Want& x = c.want;
    EXPECT_EQ(w->number, x.number);
    EXPECT_EQ(w->person, x.person);
    EXPECT_EQ(w->gender, x.gender);
    EXPECT_EQ(w->cases, x.cases);
    EXPECT_EQ(w->cases2, x.cases2);
    EXPECT_EQ(w->verb_form, x.verb_form);
    EXPECT_EQ(w->verb_flag, x.verb_flag);
    EXPECT_EQ(w->flags, x.flags);
    EXPECT_EQ(w->gbyte1, x.gbyte1);
    EXPECT_EQ(w->gbyte2, x.gbyte2);
    EXPECT_EQ(w->cls, x.cls ? x.cls : c.word_cls);
    EXPECT_EQ(w->tran_cls, x.tran_cls >= 0 ? x.tran_cls : c.tran_cls);
    EXPECT_EQ(w->mark, x.mark);
    EXPECT_EQ(w->link, x.link);
    EXPECT_EQ(w->gram_no, x.gram_no);
    EXPECT_EQ(w->src[0], x.src0 ? char(x.src0) : c.src[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, Setters, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Setters, NounPluralSetsPInBlockA) {
    Word w('N', "Leute");
    w->ga.w[1] = 0x1;
    w->ga.w[4] = 0x40000;
    er_set_egram(w.get(), 'N');
    EXPECT_EQ(w->cls, 'n');
    EXPECT_EQ(w->ga.w[1], 0x1u | P);
}

TEST(Setters, ErRgramClearsSingularMarkOfBlockB) {
    Word w('V');
    w->gb.w[1] = b(26);
    w->gb.w[2] = 0x2000 | 0x4000;
    er_set_rgram(w.get(), 'V');
    EXPECT_EQ(w->gb.w[2], 0x4000u);
    EXPECT_EQ(w->flags, 0);
}

TEST(VerbSetters, ErOverwritesReFillsOnlyUnset) {
    in_gram g{};
    g.w[1] = P | S | 0x2 | pers(2) | b(27);
    g.w[2] = cas(4) | 0x1;
    Word er('V'), re('V');
    for (Word* w : {&er, &re}) {
        (*w)->number = 0;
        (*w)->gender = 1;
        (*w)->person = 1;
        (*w)->cases = 8;
        (*w)->verb_form = 2;
    }
    er_set_vgram(er.get(), &g);
    re_set_vgram(re.get(), &g);
    EXPECT_EQ(er->number, 1);
    EXPECT_EQ(er->gender, 2);
    EXPECT_EQ(er->person, 1);  // person only when unset
    EXPECT_EQ(er->cases, 4);
    EXPECT_EQ(er->verb_form, 2);  // verb form 1 only from 0
    EXPECT_EQ(er->flags, 0);
    EXPECT_EQ(re->number, 2);  // number 0 counts as unset
    EXPECT_EQ(re->gender, 1);
    EXPECT_EQ(re->person, 1);
    EXPECT_EQ(re->cases, 8);
    EXPECT_EQ(re->verb_form, 1);  // whatever it was
    EXPECT_EQ(re->flags, 2);
}

TEST(Readers, ErKinds) {
    {  // kind 3: A then B; setters read A
        Word w('N', "Hausen");
        const char* t = "[P" NOM "|S" DAT "]rest";
        const char* r = er_get_wgram(3, t, w.get(), 'N');
        EXPECT_STREQ(r, "rest");
        EXPECT_EQ(w->ga.w[1], P | 0u);
        EXPECT_EQ(w->gb.w[1], S | 0u);
        EXPECT_EQ(w->gcls_a, 'N');
        EXPECT_EQ(w->gcls_b, 'N');
        EXPECT_EQ(w->number, 1);
        EXPECT_EQ(w->person, 3);
        EXPECT_EQ(w->cases, kCaseNom);
    }
    {  // kind 0: first block into B, er_set_rgram
        Word w('N');
        const char* r = er_get_wgram(0, "[PS" GEN "|M]x", w.get(), 'N');
        EXPECT_STREQ(r, "|M]x");
        EXPECT_EQ(w->gb.w[1], P | S);
        EXPECT_EQ(w->ga.w[1], 0u);
        EXPECT_EQ(w->number, 2);
        EXPECT_EQ(w->person, 3);
        EXPECT_EQ(w->gcls_a, 0);
    }
    {  // kind 1: only block A
        Word w('M', "ich");
        const char* r = er_get_wgram(1, "1" DAT "|P]", w.get(), 'M');
        EXPECT_STREQ(r, "|P]");
        EXPECT_EQ(w->person, 1);
        EXPECT_EQ(w->cases, kCaseDat);
        EXPECT_EQ(w->gb.w[1], 0u);
    }
    {  // other kinds read nothing
        Word w('N');
        const char* t = "[P]";
        EXPECT_EQ(er_get_wgram(2, t, w.get(), 'N'), t);
        EXPECT_EQ(w->ga.w[1], 0u);
    }
}

TEST(Readers, ReKinds) {
    for (int kind : {0, 2}) {
        Word w('N');
        const char* r = re_get_wgram(kind, "[P|S" ACC "]z", w.get(), 'N');
        EXPECT_STREQ(r, "z");
        EXPECT_EQ(w->gb.w[1], P | 0u);
        EXPECT_EQ(w->ga.w[1], S | 0u);
        EXPECT_EQ(w->number, 1);
        EXPECT_EQ(w->person, 3);
        EXPECT_EQ(w->cases, 0);  // B holds no cases
    }
    {
        Word w('N');
        const char* r = re_get_wgram(1, "[P]Haus", w.get(), 'N');
        EXPECT_STREQ(r, "Haus");
        EXPECT_EQ(w->cls, 'n');
        EXPECT_EQ(w->number, 1);
    }
    Word w('N');
    const char* t = "[P]";
    EXPECT_EQ(re_get_wgram(3, t, w.get(), 'N'), t);
}

TEST(Readers, SemanticsAndAmpersandGoToTheWord) {
    Word w('N');
    w->sem[0] = 0x10;
    er_get_wgram(1, "[&b2M%A]", w.get(), 'N');
    EXPECT_EQ(w->sem[0], 0x11u);
    EXPECT_EQ(w->amp[0], 'b');
    EXPECT_EQ(w->amp[1], '2');
    EXPECT_EQ(w->gender, 1);
}

TEST(Readers, ErPartGrammar) {
    const struct {
        unsigned char cls;
        const char* text;
        int offset;
        int cases, person, number;
        unsigned char cls_after;
    } cases[] = {
        {'P', DAT ACC "x", 2, 8, 0, 0, 'P'},  {'P', GEN NOM "x", 2, 0, 0, 0, 'P'},
        {'P', INS "\x83x", 1, 16, 0, 0, 'P'}, {'P', PRP, 1, 32, 0, 0, 'P'},
        {'S', "x", 0, 0, 3, 0, 'S'},          {'n', "x", 0, 0, 0, 1, 'N'},
        {'A', DAT, 0, 0, 0, 0, 'A'},          {'N', "[P]x", 3, 0, 3, 1, 'N'},
    };
    for (const auto& c : cases) {
        Word w(c.cls);
        const char* r = er_get_rgram_gt(c.text, w.get());
        EXPECT_EQ(r - c.text, c.offset) << c.text;
        EXPECT_EQ(w->cases, c.cases) << c.text;
        EXPECT_EQ(w->person, c.person) << c.text;
        EXPECT_EQ(w->number, c.number) << c.text;
        EXPECT_EQ(w->cls, c.cls_after) << c.text;
    }
}

TEST(Readers, RePartGrammar) {
    Word s('S');
    const char* t = "es";
    EXPECT_EQ(re_get_egram_gt(t, s.get()), t);
    EXPECT_EQ(s->person, 3);
    Word n('N');
    EXPECT_STREQ(re_get_egram_gt("[PS]Leute", n.get()), "Leute");
    EXPECT_EQ(n->number, 2);
    Word v('V');
    EXPECT_EQ(re_get_egram_gt(t, v.get()), t);
    EXPECT_EQ(v->person, 0);
}

TEST(ReSetEgram, AppendsRestFromStateFive) {
    const struct {
        int state;
        const char* cur;
        const char* rest;
        const char* want;
    } cases[] = {
        {5, "Haus", "er", "Haus1er"}, {5, "Haus", "2x", "Haus2x"}, {5, "Haus", "", "Haus"},
        {4, "Haus", "er", "Haus"},    {7, "", "ab", "1ab"},
    };
    for (const auto& c : cases) {
        Word w('A');
        w->state = static_cast<std::uint8_t>(c.state);
        std::strcpy(w->tran, c.cur);
        re_set_egram(w.get(), 'A', c.rest);
        EXPECT_STREQ(w->cur, c.want) << c.cur << "+" << c.rest;
    }
}

TEST(ReSetEgram, AppendNeverOverrunsTheTranslation) {
    std::string rest(400, 'x');
    Word w('A');
    w->state = 5;
    std::memset(w->tran, 'a', 250);
    w->tran[250] = 0;
    w->cur = w->tran + 10;
    re_set_egram(w.get(), 'A', rest.c_str());
    EXPECT_EQ(std::strlen(w->tran), 254u);
    EXPECT_EQ(w->tran[250], '1');
    EXPECT_EQ(w->tran[253], 'x');
}

TEST(ReSetEgram, AppendToTranslationHeldElsewhere) {
    std::string other(300, 'o');
    Word w('A');
    w->state = 5;
    w->cur = other.data();
    re_set_egram(w.get(), 'A', "9");
    EXPECT_EQ(w->cur, w->tran);
    EXPECT_EQ(std::strlen(w->tran), 254u);
    EXPECT_EQ(other.size(), 300u);
    EXPECT_EQ(other[299], 'o');
}

TEST(ReSetEgram, AppendOfTextInsideTheTranslation) {
    Word w('A');
    w->state = 5;
    std::strcpy(w->tran, "[P]Haus");
    re_set_egram(w.get(), 'A', w->tran + 3);
    EXPECT_STREQ(w->tran, "[P]Haus1Haus");
}

}  // namespace
