#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/dump.h"
#include "kernel/gram.h"

using namespace gorvan;

namespace {

#define NOM "\x88"
#define GEN "\x90"
#define DAT "\x84"
#define ACC "\x82"
#define INS "\x92"
#define PRP "\x8F"

TEST(XCase, Table) {
    const struct {
        std::uint8_t cases;
        int want;
    } cases[] = {{kCaseNom | kCaseDat, 2}, {kCaseNom, 0}, {0, 0},        {kCaseGen | kCasePrep, 1},
                 {kCaseAcc | kCaseIns, 3}, {kCaseIns, 4}, {kCasePrep, 5}};
    for (const auto& c : cases) EXPECT_EQ(x_case(c.cases), c.want) << int(c.cases);
}

TEST(CCase, Table) {
    const struct {
        std::uint8_t cases;
        const char* want;
    } cases[] = {{kCaseGen | kCaseAcc, GEN ACC},
                 {kCaseMask, NOM GEN DAT ACC INS PRP},
                 {0, ""},
                 {kCasePrep | kCaseNom, NOM PRP}};
    for (const auto& c : cases) {
        char buf[8];
        std::memset(buf, 'z', sizeof buf);
        char* end = c_case(c.cases, buf);
        EXPECT_EQ(std::string(buf, end), c.want);
        EXPECT_EQ(*end, 'z');  // no NUL added
    }
}

TEST(SetSemantics, Table) {
    const struct {
        std::uint32_t s0, s1;
        const char* want;
    } cases[] = {
        {0, 0x1, ""},
        {0x5, 0, "%AS"},
        {0x2000000, 0, "%"},
        {0x80000000, 0x3, "%" ACC INS PRP},
        {0x100000 | 0x400 | 0x1, 0, "%@NA"},
        {0x8000000 | 0x200 | 0x800, 0, "%QnZ"},
        {0x40000000 | 0x1000000 | 0x80000 | 0x10000000 | 0x4000000 | 0x20000, 0, "%Lard4o"},
    };
    for (const auto& c : cases) {
        char buf[40];
        const std::uint32_t sem[2] = {c.s0, c.s1};
        char* end = set_semantics(buf, sem);
        EXPECT_EQ(std::string(buf, end), c.want);
    }
}

constexpr std::uint32_t num(int n) { return std::uint32_t(n) << 25; }
constexpr std::uint32_t cas(int c) { return std::uint32_t(c) << 1; }

struct CrgramCase {
    const char* name;
    unsigned char cls;
    std::uint32_t w[6];
    std::uint32_t sem[2];
    bool with_sem;
    const char* want;
};

const CrgramCase kCrgramCases[] = {
    {"noun_nominative_alone_no_number", 'N', {0, 0x1 | 0x4000, cas(1) | num(127)}, {}, false, "MP"},
    {"noun_cases_and_number", 'N', {0, 0x1 | 0x4000, cas(2) | num(3)}, {}, false, "MP" GEN "#3"},
    {"noun_order",
     'n',
     {0, 0x100000 | 0x10 | 0x8000 | (3u << 17), num(127), 0, 0x4000 | 0x2000 | 0x200},
     {},
     false,
     "\xEDHCLNi3"},
    {"noun_zero_number_is_written", 'N', {}, {}, false, "#0"},
    {"class_C_head_and_semantics", 'C', {0x9, 0x1, cas(1), 0, 0, 5u << 20}, {0x1, 0}, true, "$.&5%A"},
    {"semantics_not_asked", 'C', {}, {0x1, 0}, false, ""},
    {"adjective",
     'A',
     {0, 0x4000, cas(1 | 4) | 0x400 | num(127), 0x4000000, 0x100000 | 0x200000 | 0x400000, 0x200 | 0x4000},
     {},
     false,
     "P" NOM DAT "qesN-Tf-f"},
    {"adjective_nom_alone", 0xAD, {0, 0, cas(1) | num(127)}, {}, false, ""},
    {"verb_cases_and_governed",
     'V',
     {0, 0x4000 | (2u << 17), cas(1) | (4u << 17) | num(127), 2u << 9},
     {},
     false,
     "P2" NOM "C" DAT ":" GEN},
    {"verb_second_governed_alone", 'V', {0, 0, num(127), 8u << 9}, {}, false, "C:" ACC},
    {"verb_flags",
     'V',
     {0, 0x80000000u | 0x20000000 | 0x80000, 0x1000 | 0x800 | 0x1 | num(9), 0x100000 | 0x800000},
     {},
     false,
     ">\x8A!U-EE-V-g#9"},
    {"numeral", 'I', {0, 0x4000, 0x1 | cas(8) | num(2)}, {}, false, "PS" ACC},
    {"pronoun_no_person_cases_number",
     'T',
     {0, 0x2000 | (1u << 17), cas(4) | 0x200 | 0x400 | num(1), 0x2 | 0x20000, 0x400},
     {},
     false,
     "@S?T-Tx"},
};

class Crgram : public ::testing::TestWithParam<CrgramCase> {};

TEST_P(Crgram, Letters) {
    const CrgramCase& c = GetParam();
    in_gram g{};
    for (int i = 0; i < 6; ++i) g.w[i] = c.w[i];
    char out[kCrgramSize];
    EXPECT_EQ(set_crgram(c.cls, &g, c.with_sem ? c.sem : nullptr, out), out);
    EXPECT_STREQ(out, c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, Crgram, ::testing::ValuesIn(kCrgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crgram, EveryBitSetFitsTheBuffer) {
    in_gram g{};
    for (auto& w : g.w) w = 0xFFFFFFFFu;
    gram_set_number(g, 126);
    const std::uint32_t sem[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    for (unsigned char cls : {'N', 'A', 'V', 'I', 'T', 'C'}) {
        char out[kCrgramSize + 16];
        std::memset(out, 'z', sizeof out);
        set_crgram(cls, &g, sem, out);
        EXPECT_LT(std::strlen(out), static_cast<std::size_t>(kCrgramSize)) << cls;
    }
}

TEST(Crgram, DecodedLettersWriteBack) {
    const struct {
        unsigned char cls;
        const char* letters;
        const char* want;
    } cases[] = {
        {'V', "PS2C" DAT ":" GEN, "PS2C" DAT ":" GEN "#0"},
        {'T', "?@AFIMNQRxyz", "@RQMFI?NAxyz"},
        {'N', "MPTi" GEN "%AS", "MPTi" GEN "#0%AS"},
    };
    for (const auto& c : cases) {
        in_gram g{};
        std::uint32_t sem[2] = {0, 0};
        std::uint8_t out_cls = 0;
        get_rgramc(c.letters, &out_cls, &g, sem, c.cls, nullptr);
        char out[kCrgramSize];
        set_crgram(c.cls, &g, sem, out);
        EXPECT_STREQ(out, c.want) << c.letters;
    }
}

TEST(Wnprintf, WritesUnchangedAndReturnsLength) {
    testing::internal::CaptureStderr();
    const int n = wnprintf(" %s", "50%");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " 50%");
    EXPECT_EQ(n, 4);
}

// Texts without a conversion go out unformatted; a "%%" is still one.
TEST(Wnprintf, TextsWithoutConversions) {
    const struct {
        const char* format;
        const char* want;
    } cases[] = {{"\n", "\n"}, {"eins\tzwei", "eins\tzwei"}, {"100%%", "100%"}, {"", ""}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int n = wnprintf(c.format);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.want) << c.format;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.want))) << c.format;
    }
    const std::string long_text(1500, 'x');
    testing::internal::CaptureStderr();
    EXPECT_EQ(wnprintf(long_text.c_str()), 1500);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), long_text);
}

// Formats of "%s" conversions only are put together in place; any other
// conversion, and a null text, take the formatter: the same text either way.
TEST(Wnprintf, StringConversions) {
    // Not known to be null where it is passed: the compiler would warn of
    // the null "%s" argument the test hands on on purpose.
    const char* volatile null_text = nullptr;
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {[&] {
             testing::internal::CaptureStderr();
             EXPECT_EQ(wnprintf("\n  Wortarten:%s\n", "TNV"), 17);
             return testing::internal::GetCapturedStderr();
         }(),
         "\n  Wortarten:TNV\n"},
        {[&] {
             testing::internal::CaptureStderr();
             EXPECT_EQ(wnprintf("%s%s|%s", "a", "", "bc"), 4);
             return testing::internal::GetCapturedStderr();
         }(),
         "a|bc"},
        {[&] {
             testing::internal::CaptureStderr();
             EXPECT_EQ(wnprintf("%s %d%%", "x", 5), 4);
             return testing::internal::GetCapturedStderr();
         }(),
         "x 5%"},
        {[&] {
             testing::internal::CaptureStderr();
             EXPECT_EQ(wnprintf("<%s>", null_text), 8);
             return testing::internal::GetCapturedStderr();
         }(),
         "<(null)>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Wnprintf, LongClassPictureIsWrittenWhole) {
    for (std::size_t len : {400u, 498u, 499u, 500u, 511u, 512u, 1500u}) {
        std::string picture(len, 'N');
        testing::internal::CaptureStderr();
        const int n = wnprintf("\n  Wortarten:%s\n", picture.c_str());
        const std::string want = "\n  Wortarten:" + picture + "\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), want) << len;
        EXPECT_EQ(n, static_cast<int>(want.size())) << len;
    }
}

TEST(Wrque, WritesALineBreak) {
    QUE_PAIR q;
    initque(&q);
    in_word* w = enque_word(&q, 'N', "Haus");
    testing::internal::CaptureStderr();
    EXPECT_EQ(wrque(&q), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n");
    clrtrans(&q);
    (void)w;
}

TEST(Wrsegs, RecordsAndTheirGroups) {
    QUE_PAIR q;
    initque(&q);
    in_word* a = enque_word(&q, '?', "Haus");
    a->cls = 'N';
    a->group_mark = 'a';
    a->saved_cls = 'b';
    in_word* m = enque_word(&a->sub, '?', "gross");
    m->cls = 'A';
    in_word* d = enque_dlm(&q, '.', 0);
    d->group_mark = '-';
    d->saved_cls = '.';
    testing::internal::CaptureStderr();
    wrsegs(&q);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n0 N|a = b Haus A gross\n1 .|- = . .");
    // the grouped record is owned through the group
    clrtrans(&a->sub);
    clrtrans(&q);
}

}  // namespace
