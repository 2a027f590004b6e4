// The phrase pass's closing rules (phrase_rules2) on synthetic sentences,
// one family of operations at a time, and the two preposition tables row by
// row.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/gram.h"
#include "op_fixture.h"
#include "parser/operations.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

using Phrase2 = OpTest;

TEST_F(Phrase2, PrepositionChoice) {
    RunCases(RuleTableId::phrase2, {
                                       {"noun and preposition of one letter",
                                        70,
                                        "*NP*",
                                        {},
                                        [](Records& r) {
                                            amp(r[1], 0xA2, gl::kAmpAcc, 3);
                                            amp(r[2], 0xA2, 0, 0);
                                        },
                                        "*NP*",
                                        [](const Records& r) {
                                            EXPECT_STREQ(r[2]->cur, "behind");
                                            EXPECT_EQ(r[2]->cases, 8);
                                            EXPECT_EQ(r[2]->link, 'P');
                                            EXPECT_EQ(r[2]->verb_flag, 1);
                                            EXPECT_EQ(r[1]->mark, 0x82);
                                        }},
                                       {"a number without a text empties the preposition",
                                        70,
                                        "*NP*",
                                        {},
                                        [](Records& r) {
                                            amp(r[1], 0xA5, gl::kAmpPrep, 2);
                                            amp(r[2], 0xA5, 0, 0);
                                            std::strcpy(r[2]->tran, "in");
                                        },
                                        "*NP*",
                                        [](const Records& r) {
                                            EXPECT_STREQ(r[2]->cur, "");
                                            EXPECT_EQ(r[2]->cases, 32);
                                            EXPECT_EQ(r[1]->mark, 0x8F);
                                        }},
                                       {"letters differ",
                                        70,
                                        "*NP*",
                                        {},
                                        [](Records& r) {
                                            amp(r[1], 0xA2, gl::kAmpAcc, 3);
                                            amp(r[2], 0xA3, 0, 0);
                                            std::strcpy(r[2]->tran, "in");
                                        },
                                        "*NP*",
                                        [](const Records& r) {
                                            EXPECT_STREQ(r[2]->cur, "in");
                                            EXPECT_EQ(r[2]->link, 0);
                                        }},
                                       {"particle reading with letter 0xA0",
                                        69,
                                        "*dP*",
                                        {},
                                        [](Records& r) {
                                            amp(r[1], 0xA0, gl::kAmpGen, 2);
                                            r[2]->tran_cls = 'B';
                                        },
                                        "*AP*",
                                        [](const Records& r) { EXPECT_STREQ(r[2]->cur, "von"); }},
                                       {"a translation part is left alone",
                                        70,
                                        "*NP*",
                                        {},
                                        [](Records& r) {
                                            amp(r[1], 0xA2, gl::kAmpAcc, 3);
                                            amp(r[2], 0xA2, 0, 0);
                                            r[2]->link = 'w';
                                        },
                                        "*NP*",
                                        [](const Records& r) { EXPECT_EQ(r[2]->cases, 0); }},
                                   });
}

TEST_F(Phrase2, ClassesBackAndChanged) {
    RunCases(RuleTableId::phrase2,
             {
                 {"op 29: the translation's class",
                  53,
                  "*W*",
                  {},
                  [](Records& r) { r[1]->tran_cls = 'N'; },
                  "*N*",
                  nullptr},
                 // A word without one keeps its class: a class byte 0 would cut the
                 // picture short.
                 {"op 29: no translation class", 53, "*WN*", {}, nullptr, "*WN*", nullptr},
                 {"op 31: noun reading",
                  4,
                  "*XAN*",
                  {},
                  [](Records& r) { r[1]->ga.w[3] = 0x4000000; },
                  "*NAN*",
                  nullptr},
                 {"op 17 applied", 66, "*pN*", {}, [](Records& r) { r[1]->cases = 4; }, "*PN*", nullptr},
                 {"op 17 not", 66, "*pN*", {}, nullptr, "*pN*", nullptr},
                 {"op 52: an adjective reading",
                  83,
                  "*N&AV*",
                  {},
                  [](Records& r) { r[1]->ga.w[3] = 0x2000000; },
                  "*A&AV*",
                  nullptr},
             });
}

TEST_F(Phrase2, WordsMovedOrDropped) {
    RunCases(
        RuleTableId::phrase2,
        {
            {"op 37: the adjective before its noun",
             49,
             "*N_A*",
             {},
             nullptr,
             "*AN_*",
             [](const Records& r) { EXPECT_EQ(r[1]->link, '%'); }},
            {"op 56: exchange", 101, "*XNS*", {}, [](Records& r) { r[3]->ga.w[1] = 0x80; }, "*XSN*", nullptr},
            {"op 56: no exchange", 101, "*XNS*", {}, nullptr, "*XNS*", nullptr},
            {"op 67: the word before the pronoun goes",
             110,
             "*TS*",
             {},
             [](Records& r) { r[2]->ga.w[1] = 0x100; },
             "*S*",
             nullptr},
            {"op 67: stays", 110, "*TS*", {}, nullptr, "*TS*", nullptr},
            // The comma before "sondern", "aber" and a verb stays.
            {"rule 9: the list joiner before a conjunction is a comma again",
             9,
             "*E&CV*",
             {"", "helfen", ",", "sondern", "treten"},
             nullptr,
             "*E,CV*",
             nullptr},
        });
}

TEST_F(Phrase2, AgreementBits) {
    RunCases(RuleTableId::phrase2, {
                                       {"op 62: plural noun",
                                        107,
                                        "*TA&AN*",
                                        {},
                                        [](Records& r) { r[5]->number = 1; },
                                        "*TA&AN*",
                                        [](const Records& r) {
                                            EXPECT_TRUE(r[2]->ga.w[1] & 0x2000);
                                            EXPECT_TRUE(r[4]->ga.w[1] & 0x2000);
                                        }},
                                       {"op 62: singular noun",
                                        107,
                                        "*TA&AN*",
                                        {},
                                        nullptr,
                                        "*TA&AN*",
                                        [](const Records& r) { EXPECT_FALSE(r[2]->ga.w[1] & 0x2000); }},
                                   });
}

// The two preposition tables, every row and every &-number: the noun's
// mark letter, the preposition's case set, link mark and text.
TEST(PrepositionTables, EveryRow) {
    ASSERT_EQ(rule_count(preposition_choice_rows), 5);
    ASSERT_EQ(rule_count(german_preposition_rows), 5);
    struct Row {
        std::uint32_t mark;
        unsigned char letter;
        std::uint8_t cases;
        const char* texts[7];  // null: the text is emptied
    };
    const Row choice[] = {
        {0x8000, 0x90, 2, {"for", "von", "from", "at", "mit", nullptr, nullptr}},
        {0x10000, 0x84, 4, {"to", "along", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {0x20000, 0x82, 8, {"auf", "in", "behind", nullptr, nullptr, nullptr, nullptr}},
        {0x40000, 0x92, 16, {"with", "before", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {0x80000, 0x8F, 32, {"about", nullptr, "in", "on", nullptr, nullptr, nullptr}},
    };
    const Row german[] = {
        {0x8000, 0x90, 2, {"f\x81r", "von", "von", "neben", "mit", "m\x94glicherweise ", "mit"}},
        {0x10000, 0x84, 4, {"zu", "neben", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {0x20000,
         0x82,
         8,
         {"auf", "in",
          "\x81"
          "ber",
          nullptr, nullptr, nullptr, nullptr}},
        {0x40000, 0x92, 16, {"mit", "neben", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {0x80000,
         0x8F,
         32,
         {"\x81"
          "ber",
          nullptr, "in",
          "\x81"
          "ber",
          nullptr, nullptr, nullptr}},
    };
    const struct {
        const char* name;
        const preposition_row* table;
        const Row* rows;
    } tables[] = {{"choice", preposition_choice_rows, choice}, {"german", german_preposition_rows, german}};
    for (const auto& t : tables) {
        for (int i = 0; i < 5; ++i) {
            const Row& row = t.rows[i];
            for (std::uint32_t n = 0; n <= 8; ++n) {
                in_word noun{}, prep{};
                prep.cur = prep.tran;
                std::strcpy(prep.tran, "x");
                // A later case mark does not count when an earlier one is set.
                amp(&noun, 0xA2, row.mark | (row.mark << 1 & 0xF8000), n);
                ASSERT_TRUE(ops::choose_preposition(t.table, &noun, &prep));
                const char* want = n >= 1 && n <= 7 && row.texts[n - 1] ? row.texts[n - 1] : "";
                EXPECT_STREQ(prep.cur, want) << t.name << " row " << i << " number " << n;
                EXPECT_EQ(noun.mark, row.letter) << t.name << " row " << i;
                EXPECT_EQ(prep.cases, row.cases) << t.name << " row " << i;
                EXPECT_EQ(prep.link, 'P') << t.name << " row " << i;
            }
        }
        in_word noun{}, prep{};
        amp(&noun, 0xA2, 0, 1);
        EXPECT_FALSE(ops::choose_preposition(t.table, &noun, &prep)) << t.name << ": no case mark";
    }
}

}  // namespace
}  // namespace gorvan
