// The phrase pass's grouped rules (phrase_group_rules): each family of
// operations on synthetic sentences whose entries stand for group heads,
// one rule at a time as the table runs it.
#include <gtest/gtest.h>

#include <cstring>

#include "op_fixture.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

using PhraseGroup = OpTest;

TEST_F(PhraseGroup, EnumerationCommas) {
    RunCases(
        RuleTableId::phrase_group,
        {
            // Op 32 backs off two entries, so each comma of a list of
            // adjectives becomes "&" in turn.
            {"adjectives and commas", 193, "*TA,A,AN*", {}, nullptr, "*TA&A&AN*", nullptr},
            {"op 60: a comma inside a prepositional phrase", 186, "*PN,NC*", {}, nullptr, "*PN&NC*", nullptr},
            {"op 60: not after a verb", 186, "*PV,NC*", {}, nullptr, "*PV,NC*", nullptr},
            {"op 60: not a comma marked to stay",
             186,
             "*PN,NC*",
             {},
             [](Records& r) { r[3]->spacing = '='; },
             "*PN,NC*",
             nullptr},
            {"op 61: commas between nouns", 185, "*P,N,NV*", {}, nullptr, "*P&N&NV*", nullptr},
            {"op 61: not a comma marked to stay",
             185,
             "*P,N,NV*",
             {},
             [](Records& r) { r[2]->spacing = '='; },
             "*P,N&NV*",
             nullptr},
            {"op 51: comma and conjunction close a clause", 28, "*V,CN*", {}, nullptr, "*V;;N*", nullptr},
            {"op 52: commas kept",
             151,
             "*C,N,*",
             {},
             nullptr,
             "*C,N,*",
             [](const Records& r) {
                 EXPECT_EQ(r[2]->spacing, '=');
                 EXPECT_EQ(r[4]->spacing, '=');
                 EXPECT_EQ(r[3]->spacing, 0);
             }},
        });
}

TEST_F(PhraseGroup, NounOrVerbSettledOncePerRule) {
    RunCases(RuleTableId::phrase_group,
             {
                 // Operations 38, 41, 42 and 47 end their rule after the first match.
                 {"op 38", 19, "*jVZjVZ*", {}, nullptr, "*jVNjVZ*", nullptr},
                 {"op 41 singular", 107, "*IZIZ*", {}, nullptr, "*IVIZ*", nullptr},
                 {"op 41 plural", 107, "*IZIZ*", {}, [](Records& r) { r[2]->number = 1; }, "*INIZ*", nullptr},
                 {"op 47 singular stays", 100, "*J#ZP*", {}, nullptr, "*J#ZP*", nullptr},
                 {"op 47 plural is a verb",
                  100,
                  "*J#ZP*",
                  {},
                  [](Records& r) { r[3]->number = 1; },
                  "*J#VP*",
                  nullptr},
                 // Op 44: by the number of the noun before it; next start s+1.
                 {"op 44 without a noun group", 105, "*NZ*", {}, nullptr, "*NV*", nullptr},
                 {"op 44 agreeing with the noun",
                  105,
                  "*NZ*",
                  {},
                  [](Records& r) { r[1]->group_noun = r[1]; },
                  "*NN*",
                  nullptr},
                 {"op 44 not agreeing",
                  105,
                  "*NZ*",
                  {},
                  [](Records& r) {
                      r[1]->group_noun = r[1];
                      r[2]->number = 1;
                  },
                  "*NV*",
                  nullptr},
             });
}

TEST_F(PhraseGroup, ClauseWords) {
    RunCases(RuleTableId::phrase_group,
             {
                 {"op 9: relative",
                  49,
                  "*VsNV*",
                  {},
                  nullptr,
                  "*VLNV*",
                  [](const Records& r) { EXPECT_TRUE(r[4]->ga.w[1] & 0x2000000); }},
                 {"op 9: conjunction",
                  49,
                  "*VsNV*",
                  {},
                  [](Records& r) { r[1]->ga.w[4] = 0x8; },
                  "*VJNV*",
                  [](const Records& r) { EXPECT_TRUE(r[1]->ga.w[1] & 0x2000000); }},
                 {"op 13: dass after a verb of saying",
                  47,
                  "*NsNV*",
                  {},
                  [](Records& r) {
                      r[1]->group_noun = r[1];
                      r[1]->ga.w[4] = 0x8;
                  },
                  "*NJNV*",
                  [](const Records& r) {
                      EXPECT_STREQ(r[2]->cur, ", dass");
                      EXPECT_EQ(r[1]->mark, 0xA9);
                      EXPECT_EQ(r[4]->verb_form, 1);
                  }},
                 {"op 69: relative after a noun", 130, "*NsV*", {}, nullptr, "*NLV*", nullptr},
                 {"op 69: conjunction after a noun of saying",
                  130,
                  "*NsV*",
                  {},
                  [](Records& r) {
                      r[1]->group_noun = r[1];
                      r[1]->ga.w[4] = 0x10;
                  },
                  "*NJV*",
                  [](const Records& r) { EXPECT_EQ(r[1]->mark, 0xA9); }},
             });
}

TEST_F(PhraseGroup, ConditionalReplacements) {
    RunCases(RuleTableId::phrase_group,
             {
                 {"op 7 applied",
                  82,
                  "*VBY*",
                  {},
                  [](Records& r) { r[1]->ga.w[3] = 0x20000000; },
                  "*VbY*",
                  nullptr},
                 {"op 7 not", 82, "*VBY*", {}, nullptr, "*VBY*", nullptr},
                 {"op 12 applied", 173, "*VRN*", {}, nullptr, "*VMN*", nullptr},
                 {"op 12 not", 173, "*VRN*", {}, [](Records& r) { r[1]->ga.w[4] = 0x8; }, "*VRN*", nullptr},
                 {"op 70 applied", 127, "*SN*", {}, nullptr, "*ON*", nullptr},
                 {"op 70 not after an article",
                  127,
                  "*SN*",
                  {},
                  [](Records& r) { r[2]->saved_cls = 'T'; },
                  "*SN*",
                  nullptr},
                 // Op 8 sets the class and applies only with the bit; else it rebuilds.
                 {"op 8 with the bit",
                  90,
                  "*FBZ*",
                  {},
                  [](Records& r) { r[1]->ga.w[3] = 0x20000000; },
                  "*FbV*",
                  [](const Records& r) { EXPECT_EQ(r[1]->mark, 0xA1); }},
                 {"op 8 without", 90, "*FBZ*", {}, nullptr, "*FBV*", nullptr},
             });
}

TEST_F(PhraseGroup, VerbGroupsMoved) {
    RunCases(RuleTableId::phrase_group,
             {
                 {"op 3: the object pronoun moves before the particle",
                  79,
                  "*VMBX*",
                  {},
                  [](Records& r) {
                      r[1]->ga.w[3] = 0x400000;
                      r[1]->ga.w[4] = 0x8;
                  },
                  "*VsRX*",
                  nullptr},
                 {"op 3: not without the bits", 79, "*VMBX*", {}, nullptr, "*VMBX*", nullptr},
                 {"op 27", 91, "*GOBV*", {}, [](Records& r) { r[1]->ga.w[4] = 0x10; }, "*GsSV*", nullptr},
                 {"op 19: the phrase moves before the verb",
                  139,
                  "*kxNPV*",
                  {},
                  [](Records& r) { r[2]->ga.w[4] = 0x1; },
                  "*kNPUV*",
                  nullptr},
                 {"op 53: the verb goes to the end of its clause",
                  75,
                  "*NVPFP,X*",
                  {},
                  [](Records& r) { r[2]->ga.w[1] = 0x2000000; },
                  "*NPFP,VX*",
                  nullptr},
                 {"op 53: not a finite verb", 75, "*NVPFP,X*", {}, nullptr, "*NVPFP,X*", nullptr},
             });
}

TEST_F(PhraseGroup, TheSecondOfTwoVerbsKeepsATenseItWasTypedIn) {
    // Op 14 (rule 95 "V<bM>V"): the second verb loses its verb form only
    // where it was typed as an infinitive ("zu tun pflegte").
    const struct {
        const char* src;
        const char* headword;
        int want;
    } cases[] = {
        {"pflegte", "pflegen", 1},
        {"gehen", "gehen", 0},
    };
    for (const auto& c : cases) {
        Load("*VV*", {"", "tun", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        r[2]->cls0 = 'V';
        headword(r[2], c.headword);
        r[2]->verb_form = 1;
        p.RunRule(RuleTableId::phrase_group, 95);
        EXPECT_EQ(r[2]->verb_form, c.want) << c.src;
    }
}

TEST_F(PhraseGroup, PronounsAndPersons) {
    RunCases(RuleTableId::phrase_group, {
                                            {"op 22: plural pronoun",
                                             6,
                                             "*PTN*",
                                             {},
                                             [](Records& r) { r[3]->ga.w[1] = 0x80; },
                                             "*PTS*",
                                             nullptr},
                                            {"op 59: another pronoun",
                                             7,
                                             "*PTN*",
                                             {},
                                             [](Records& r) { r[3]->ga.w[1] = 0x100; },
                                             "*PTS*",
                                             nullptr},
                                            {"op 23: person and number of the verb",
                                             10,
                                             "*\xA2"
                                             "DX*",
                                             {},
                                             [](Records& r) {
                                                 r[1]->person = 2;
                                                 r[1]->number = 1;
                                             },
                                             "*DX*",
                                             [](const Records& r) {
                                                 EXPECT_EQ(r[2]->person, 2);
                                                 EXPECT_EQ(r[2]->number, 1);
                                             }},
                                            {"op 15: the verb after a relative",
                                             5,
                                             "*\xA2N\xA2*",
                                             {},
                                             [](Records& r) { r[1]->verb_form = 2; },
                                             "*\xA2NV*",
                                             [](const Records& r) {
                                                 EXPECT_EQ(r[3]->verb_form, 2);
                                                 EXPECT_EQ(r[3]->person, 3);
                                             }},
                                        });
}

}  // namespace
}  // namespace gorvan
