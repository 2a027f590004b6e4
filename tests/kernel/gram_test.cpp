#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/gram.h"

using namespace gorvan;

namespace {

struct Decoded {
    in_gram g{};
    std::uint32_t sem[2]{};
    std::uint8_t out = 0;
    char amp[2]{};
    std::ptrdiff_t end = 0;  // offset of the returned position
};

Decoded decode(unsigned char cls, const char* text) {
    Decoded d;
    const char* r = get_rgramc(text, &d.out, &d.g, d.sem, cls, d.amp);
    d.end = r - text;
    return d;
}

// Case letters as strings (code page 866).
#define NOM "\x88"
#define GEN "\x90"
#define DAT "\x84"
#define ACC "\x82"
#define INS "\x92"
#define PRP "\x8F"

TEST(GramLayout, FieldsSitAtTheirBits) {
    in_gram g{};
    gram_set_cases(g, kCaseNom);
    EXPECT_EQ(g.w[2], 0x2u);
    gram_set_gov(g, kCaseNom);
    EXPECT_EQ(g.w[2], 0x2u | (1u << 17));
    gram_set_gov(g, kCaseMask);
    EXPECT_EQ(g.w[2] & 0x7E0000u, 0x7E0000u);
    gram_set_number(g, 127);
    EXPECT_EQ(g.w[2] >> 25, 127u);
    EXPECT_EQ(gram_cases(g), kCaseNom);
    gram_set_gov2(g, kCasePrep);
    EXPECT_EQ(g.w[3], 0x20u << 9);
    gram_set_person(g, 3);
    EXPECT_EQ(g.w[1], 3u << 17);
    gram_set_person(g, 1);
    EXPECT_EQ(gram_person(g), 1u);
}

// Each named fact that a code letter sets is the bit the decoder sets for
// that letter, and the only one in its word.
TEST(GramNames, CodeLettersSetTheNamedBit) {
    const struct {
        const char* name;
        unsigned char cls;
        const char* letters;
        GramBit bit;
    } cases[] = {
        {"masculine", 'N', "M", gl::kMasculine},
        {"feminine", 'N', "F", gl::kFeminine},
        {"neuter", 'N', "U", gl::kNeuter},
        {"weak noun", 'N', "h", gl::kWeakNoun},
        {"plural adds e", 'N', "\xED", gl::kPluralAddsE},
        {"undeclined noun", 'N', "0", gl::kUndeclinedNoun},
        {"plural without ending", 'N', "Q", gl::kPluralWithoutEnding},
        {"plural in er", 'N', "O", gl::kPluralInEr},
        {"singular", 'N', "S", gl::kSingular},
        {"plural", 'V', "P", gl::kPlural},
        {"undeclined", 'N', "i", gl::kUndeclined},
        {"perfect with haben", 'V', "h", gl::kPerfectWithHaben},
        {"perfect with sein", 'V', "s", gl::kPerfectWithSein},
        {"verb form 1", 'V', "<", gl::kVerbForm1},
        {"verb form 2", 'V', ">", gl::kVerbForm2},
        {"verb L", 'V', "L", gl::kVerbL},
        {"numeral singular", 'I', "S", gl::kNumeralSingular},
        {"pronoun R", 'M', "R", gl::kPronounR},
        {"impersonal pronoun", 'M', "I", gl::kImpersonalPronoun},
        {"pronoun z", 'M', "z", gl::kPronounZ},
        {"adjective reading", 'M', "A", gl::kAdjectiveReading},
        {"pronoun @", 'M', "@", gl::kPronounAt},
        {"pronoun T", 'M', "T", gl::kPronounT},
        {"pronoun -T", 'M', "-T", gl::kPronounMinusT},
        {"pronoun x", 'M', "x", gl::kPronounX},
        {"pronoun f", 'M', "f", gl::kPronounF},
        {"pronoun -f", 'M', "-f", gl::kPronounMinusF},
        {"verb 9", 'V', "9", gl::kVerb9},
        {"coded 5", 'A', "5", gl::kCoded5},
        {"& genitive", 'N', "&\x90", gl::kAmpGenitive},
        {"& prepositional", 'N', "&\x8F", gl::kAmpPrepositional},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(c.cls, c.letters);
        EXPECT_TRUE(gram_has(d.g, c.bit)) << c.name;
        EXPECT_EQ(d.g.w[c.bit.word], c.bit.mask) << c.name;
    }
}

TEST(GramNames, SetClearAndCombinedTests) {
    in_gram g{};
    gram_set(g, gl::kNounReading);
    EXPECT_TRUE(gram_has(g, gl::kNounReading | gl::kAdverbReading));
    EXPECT_FALSE(gram_has_all(g, gl::kNounReading | gl::kAdverbReading));
    gram_set(g, gl::kAdverbReading);
    EXPECT_TRUE(gram_has_all(g, gl::kNounReading | gl::kAdverbReading));
    gram_clear(g, gl::kNounReading | gl::kAdverbReading);
    EXPECT_EQ(g.w[3], 0u);
    EXPECT_EQ(gl::kGenders.mask, gl::kGenderMask | 0x4u);
}

TEST(GramLayout, CaseLetters) {
    const struct {
        unsigned char letter;
        std::uint8_t value;
    } cases[] = {{0x88, 1}, {0x90, 2}, {0x84, 4}, {0x82, 8}, {0x92, 16}, {0x8F, 32}, {'A', 0}, {0x83, 0}};
    for (const auto& c : cases) EXPECT_EQ(case_of_letter(c.letter), c.value) << int(c.letter);
}

TEST(GramLayout, ClassGroups) {
    const struct {
        unsigned char cls;
        ClassGroup grp;
    } cases[] = {
        {'N', ClassGroup::noun},      {'#', ClassGroup::noun},       {0x89, ClassGroup::noun},
        {'A', ClassGroup::adjective}, {0xAD, ClassGroup::adjective}, {'V', ClassGroup::verb},
        {0xAF, ClassGroup::verb},     {'I', ClassGroup::numeral},    {'T', ClassGroup::pronoun},
        {0x92, ClassGroup::pronoun},  {'C', ClassGroup::none},       {'w', ClassGroup::none},
        {'h', ClassGroup::none},
    };
    for (const auto& c : cases) EXPECT_EQ(class_group(c.cls), c.grp) << int(c.cls);
}

struct GramCase {
    const char* name;
    unsigned char cls;
    const char* text;
    std::uint32_t w[6];
    std::uint8_t out;    // out class expected (0 = untouched)
    std::ptrdiff_t end;  // returned offset
};

// One row per letter family: the bits that land and the returned position.
const GramCase kGramCases[] = {
    {"dollar_dot", 'C', "$.]", {0x9, 0, 0, 0, 0, 0}, 0, 3},
    {"class_C_takes_no_letters", 'C', "MP" NOM "]x", {0, 0, 0, 0, 0, 0}, 0, 4},
    {"noun_gender_plural_nom", 'N', "MP" NOM "]", {0, 0x4001, 0x2, 0, 0, 0}, 'N', 4},
    {"noun_both_genders", 'N', "MF", {0, 0x3, 0, 0, 0, 0}, 'N', 2},
    {"noun_features",
     'N',
     "0HOQTUhi\xED"
     "5",
     {0, 0x20 | 0x40 | 0x800 | 0x80 | 0x10000 | 0x4 | 0x8 | 0x8000 | 0x10 | 0x200000, 0, 0, 0, 0},
     'N',
     10},
    {"noun_C_is_feature", 'N', "C", {0, 0, 0, 0, 0x4000, 0}, 'N', 1},
    {"noun_cases_add_ins_marks_w1", 'N', GEN INS, {0, 0x400, (2 | 16) << 1, 0, 0, 0}, 'N', 2},
    {"noun_person_ignored", 'N', "3", {0, 0, 0, 0, 0, 0}, 'N', 1},
    {"adjective_cases_add", 'A', NOM DAT PRP "5", {0, 0x200000, (1 | 4 | 32) << 1, 0, 0, 0}, 'A', 4},
    {"adjective_ignores_M", 0x8F, "M", {0, 0, 0, 0, 0, 0}, 0x8F, 1},
    {"verb_acc_then_dat_replaces", 'V', ACC DAT, {0, 0, 4 << 1, 0, 0, 0}, 'V', 2},
    {"verb_dat_then_acc_adds", 'V', DAT ACC, {0, 0, (4 | 8) << 1, 0, 0, 0}, 'V', 2},
    {"verb_prep_adds_ins_replaces", 'V', ACC PRP INS, {0, 0, 16 << 1, 0, 0, 0}, 'V', 3},
    {"verb_governed_cases", 'V', "C" ACC DAT ":" GEN, {0, 0, 4 << 17, 2 << 9, 0, 0}, 'V', 5},
    {"verb_governed_skips_range_bytes", 'V', "C\x83\x82\x85", {0, 0, 8 << 17, 0, 0, 0}, 'V', 4},
    {"verb_C_other_byte_nothing", 'V', "C:" GEN, {0, 0, 2 << 1, 0, 0, 0}, 'V', 3},
    {"verb_features",
     'V',
     "9<>LhsiSP\x8A",
     {0, 0x1000 | 0x8000000 | 0x80000000 | 0x800000 | 0x1000000 | 0x8000 | 0x2000 | 0x4000 | 0x80000, 0, 0,
      0x1, 0},
     'V',
     10},
    {"verb_person_last_wins", 'V', "13", {0, 3u << 17, 0, 0, 0, 0}, 'V', 2},
    // A noun-or-verb form carries its noun reading's gender beside the
    // verb's person and number; a verb, an adjective and an adverb carry
    // the gender of the noun the word is too apart (W0); a participle and
    // the adjective group's other classes read none.
    {"noun_or_verb_takes_gender", 'Z', "1SF", {0, 0x2 | 0x2000 | (1u << 17), 0, 0, 0, 0}, 'Z', 3},
    {"noun_or_verb_each_gender",
     'Z',
     "3P<MU",
     {0, 0x1 | 0x4 | 0x4000 | 0x8000000 | (3u << 17), 0, 0, 0, 0},
     'Z',
     5},
    {"verb_keeps_nouns_gender_apart", 'V', "hU", {0x400, 0x800000, 0, 0, 0, 0}, 'V', 2},
    {"adjective_keeps_nouns_gender_apart", 'A', "M", {0x100, 0, 0, 0, 0, 0}, 'A', 1},
    {"adverb_keeps_nouns_gender_apart", 'D', "F", {0x200, 0, 0, 0, 0, 0}, 'D', 1},
    {"participle_reads_no_gender", 'E', "1SF", {0, 0x2000 | (1u << 17), 0, 0, 0, 0}, 'E', 3},
    {"numeral_S_in_w2_cases_replace", 'I', "SP" GEN ACC, {0, 0x4000, 0x1 | (8 << 1), 0, 0, 0}, 'I', 4},
    {"pronoun_features",
     'T',
     "?@AFIMNQRxyz2",
     {0, 0x2 | 0x1 | 0x80 | (2u << 17), 0x1000000 | 0x80, 0x20000 | 0x2000000 | 0x20 | 0x2 | 0x4 | 0x8, 0x400,
      0},
     'T',
     13},
    {"pronoun_T_and_f", 'T', "Tf", {0, 0, 0x200, 0, 0x100000, 0}, 'T', 2},
    {"pronoun_minus_T", 'T', "-T", {0, 0, 0x400, 0, 0, 0}, 'T', 2},
    {"pronoun_minus_stays_pending", 'M', "-MSf", {0, 0x2001, 0, 0, 0x200000, 0}, 'M', 4},
    {"pronoun_minus_used_once", 'T', "-ff", {0, 0, 0, 0, 0x300000, 0}, 'T', 3},
    {"minus_not_used_by_noun_T", 'N', "-T", {0, 0x10000, 0, 0, 0, 0}, 'N', 2},
    {"equals_switches_class", 'V', "=NP", {0, 0x4000, 0, 0, 0, 0}, 'N', 3},
    {"equals_to_class_without_letters", 'N', "=CM", {0, 0, 0, 0, 0, 0}, 0, 3},
    {"equals_at_end", 'N', "=", {0, 0, 0, 0, 0, 0}, 0, 1},
    {"bar_ends_block", 'N', "P|S", {0, 0x4000, 0, 0, 0, 0}, 'N', 1},
    {"backslash_ends_block", 'N', "P\\S", {0, 0x4000, 0, 0, 0, 0}, 'N', 2},
    {"amp_russian_letter_case_number",
     'C',
     "&\xA0\x90"
     "37",
     {0, 0, 0, 0, 0, (0xA0u << 1) | 0x8000 | (5u << 20)},
     0,
     5},
    {"amp_all_case_marks",
     'C',
     "&" DAT "&" ACC "&" INS "&" PRP "&" NOM,
     {0, 0, 0, 0, 0, 0x10000 | 0x20000 | 0x40000 | 0x80000},
     0,
     10},
    {"amp_number_only", 'C', "&4", {0, 0, 0, 0, 0, 4u << 20}, 0, 2},
};

class GramDecode : public ::testing::TestWithParam<GramCase> {};

TEST_P(GramDecode, Bits) {
    const GramCase& c = GetParam();
    Decoded d = decode(c.cls, c.text);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.g.w[i], c.w[i]) << "W" << i;
    EXPECT_EQ(d.out, c.out);
    EXPECT_EQ(d.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Letters, GramDecode, ::testing::ValuesIn(kGramCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GramDecode, TwoBlocksOfABracketList) {
    const char* text = "P" NOM "|S]";
    Decoded a = decode('N', text);
    ASSERT_EQ(text[a.end], '|');
    Decoded b = decode('N', text + a.end + 1);
    EXPECT_EQ(a.g.w[1], 0x4000u);
    EXPECT_EQ(gram_cases(a.g), kCaseNom);
    EXPECT_EQ(b.g.w[1], 0x2000u);
    EXPECT_EQ(gram_cases(b.g), 0);
}

TEST(GramDecode, AmpersandCode) {
    const struct {
        const char* text;
        char amp0, amp1;
        std::uint32_t w1;
        std::ptrdiff_t end;
    } cases[] = {
        {"&a1M", 'a', '1', 0x1, 4},  // digit kept, M read as a letter
        {"&aM", 'a', 0, 0, 3},       // M consumed with the code
        {"&a]P", 'a', 0, 0, 3},      // a block end is never swallowed
        {"&a", 'a', 0, 0, 2},       {"&Z9", 'Z', '9', 0, 3},
    };
    for (const auto& c : cases) {
        Decoded d = decode('N', c.text);
        EXPECT_EQ(d.amp[0], c.amp0) << c.text;
        EXPECT_EQ(d.amp[1], c.amp1) << c.text;
        EXPECT_EQ(d.g.w[1], c.w1) << c.text;
        EXPECT_EQ(d.end, c.end) << c.text;
    }
}

TEST(GramDecode, SemanticsInsideBlock) {
    Decoded d = decode('N', "M%AS]rest");
    EXPECT_EQ(d.sem[0], 0x5u);
    EXPECT_EQ(d.g.w[1], 0x1u);
    EXPECT_EQ(d.end, 5);
    Decoded e = decode('N', "%A");
    EXPECT_EQ(e.end, 2);
}

TEST(GramDecode, NullAmpAndOutClassAreAllowed) {
    in_gram g{};
    std::uint32_t sem[2]{};
    const char* t = "&ab=NP";
    EXPECT_EQ(get_rgramc(t, nullptr, &g, sem, 'N', nullptr), t + 6);
    EXPECT_EQ(g.w[1], 0x4000u);
}

TEST(Semantics, EveryLetter) {
    const struct {
        unsigned char letter;
        int word;
        std::uint32_t bit;
    } cases[] = {
        {'A', 0, 0x1},        {'W', 0, 0x2},         {'S', 0, 0x4},       {'O', 0, 0x8},
        {'T', 0, 0x10},       {'P', 0, 0x20},        {'D', 0, 0x80},      {'I', 0, 0x100},
        {'Q', 0, 0x200},      {'N', 0, 0x400},       {'Z', 0, 0x800},     {'C', 0, 0x1000},
        {'p', 0, 0x2000},     {'M', 0, 0x4000},      {'F', 0, 0x8000},    {'G', 0, 0x10000},
        {'a', 0, 0x20000},    {'b', 0, 0x40000},     {'d', 0, 0x80000},   {'@', 0, 0x100000},
        {'1', 0, 0x200000},   {'2', 0, 0x400000},    {'3', 0, 0x800000},  {'4', 0, 0x1000000},
        {'i', 0, 0x2000000},  {'L', 0, 0x4000000},   {'n', 0, 0x8000000}, {'r', 0, 0x10000000},
        {'o', 0, 0x40000000}, {0x82, 0, 0x80000000}, {0x92, 1, 0x1},      {0x8F, 1, 0x2},
        {'x', 0, 0},          {'5', 0, 0},
    };
    for (const auto& c : cases) {
        char text[3] = {static_cast<char>(c.letter), 0, 0};
        std::uint32_t sem[2] = {0, 0};
        EXPECT_EQ(get_semantics(text, sem), text + 1);
        EXPECT_EQ(sem[c.word], c.bit) << c.letter;
        EXPECT_EQ(sem[1 - c.word], 0u) << c.letter;
    }
}

TEST(Semantics, OnlyAddsAndStopsAtEnds) {
    std::uint32_t sem[2] = {0x40, 0x4};
    const char* t = "A|S\\P";
    EXPECT_EQ(get_semantics(t, sem), t + 3);
    EXPECT_EQ(sem[0], 0x45u);
    EXPECT_EQ(sem[1], 0x4u);
    const char* u = "AS]P";
    EXPECT_EQ(get_semantics(u, sem), u + 2);
}

}  // namespace
