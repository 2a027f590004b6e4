// The final pass: the operations of final_rules and of final_group_rules
// (with its stopping loop) on synthetic sentences, one family at a time,
// and the ampersand links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "kernel/gram.h"
#include "op_fixture.h"
#include "parser/ops.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

using Final = OpTest;

TEST_F(Final, ClassesFromTheTranslation) {
    RunCases(RuleTableId::final_,
             {
                 {"op 8", 9, "*&A,E*", {}, [](Records& r) { r[1]->tran_cls = 'C'; }, "*CA,E*", nullptr},
                 {"op 8 without a translation class", 9, "*&A,E*", {}, nullptr, "*&A,E*", nullptr},
                 {"op 10", 11, "*&O*", {}, [](Records& r) { r[1]->tran_cls = '&'; }, "*CO*", nullptr},
                 {"op 14: a conjunction before a noun-or-verb",
                  13,
                  "*PV*",
                  {},
                  [](Records& r) {
                      r[1]->tran_cls = 'B';
                      r[2]->tran_cls = 'Z';
                  },
                  "*BN*",
                  nullptr},
                 {"op 14: a conjunction before a verb",
                  13,
                  "*PV*",
                  {},
                  [](Records& r) { r[1]->tran_cls = 'B'; },
                  "*BV*",
                  [](const Records& r) { EXPECT_STREQ(r[1]->cur, ", dass"); }},
                 {"op 7",
                  6,
                  "*XB*",
                  {},
                  [](Records& r) { r[1]->sem[0] = 0x4; },
                  "*Xb*",
                  [](const Records& r) { EXPECT_STREQ(r[2]->cur, "dass"); }},
             });
}

TEST_F(Final, VerbsAndNumbers) {
    RunCases(
        RuleTableId::final_,
        {
            {"op 3: plural after a masculine in -en",
             1,
             "*NV*",
             {"", "Wagen", "fahren"},
             [](Records& r) { r[1]->ga.w[1] = 0x1; },
             "*NV*",
             [](const Records& r) { EXPECT_EQ(r[2]->number, 1); }},
            {"op 27",
             23,
             "*RxYN*",
             {},
             nullptr,
             "*rxxN*",
             [](const Records& r) {
                 EXPECT_EQ(r[3]->verb_form, 2);
                 EXPECT_EQ(r[3]->person, 3);
             }},
            {"op 45: auxiliary before negation",
             36,
             "*xKV*",
             {},
             [](Records& r) { r[1]->ga.w[4] = 0x1; },
             "*VKV*",
             [](const Records& r) { EXPECT_EQ(r[1]->verb_form, 1); }},
            {"op 45: auxiliary", 36, "*xV*", {}, [](Records& r) { r[1]->ga.w[4] = 0x1; }, "*UV*", nullptr},
            {"op 45: the verb at the end",
             36,
             "*xV*",
             {},
             nullptr,
             "*xV*",
             [](const Records& r) {
                 EXPECT_EQ(r[2]->person, 3);
                 EXPECT_EQ(r[2]->verb_form, 2);
                 EXPECT_EQ(r[2]->verb_flag, 1);
             }},
            {"op 45: the verb before a comma",
             36,
             "*xV,*",
             {},
             nullptr,
             "*xV,*",
             [](const Records& r) {
                 EXPECT_EQ(r[2]->verb_form, 0);
                 EXPECT_EQ(r[2]->parser_byte, 'F');
                 EXPECT_EQ(r[2]->flags, 0x8);
             }},
        });
}

TEST_F(Final, WordsMoved) {
    RunCases(RuleTableId::final_,
             {
                 {"op 30: a plural noun moves to the front",
                  28,
                  "*N&NN*",
                  {},
                  [](Records& r) { r[4]->number = 1; },
                  "*NN&N*",
                  [](const Records& r) { EXPECT_EQ(r[1]->link, '%'); }},
                 {"op 30: a singular does not", 28, "*N&NN*", {}, nullptr, "*N&NN*", nullptr},
             });
}

using FinalGroup = OpTest;

TEST_F(FinalGroup, InsertedWords) {
    RunCases(RuleTableId::final_group,
             {
                 // German writes its relative pronouns itself: no ", wer" is added.
                 {"op 38: no , wer", 73, "*NMvVNMvV*", {}, nullptr, "*NMvVNMvV*", nullptr},
                 {"op 39: no , wer before the pronoun", 74, "*NRV*", {}, nullptr, "*NRV*", nullptr},
                 {"op 42: no , wer", 79, "*VNNV*", {}, nullptr, "*VNNV*", nullptr},
                 {"op 75: a comma, once per rule",
                  13,
                  "*BVNRVBVNRV*",
                  {},
                  nullptr,
                  "*BVNjRVBVNRV*",
                  [](const Records& r) {
                      EXPECT_STREQ(r[4]->cur, ",");
                      EXPECT_EQ(r[4]->state, 3);
                  }},
                 {"op 42: , dass",
                  79,
                  "*VNNV*",
                  {},
                  [](Records& r) { r[1]->ga.w[4] = 0x8; },
                  "*VNsNV*",
                  [](const Records& r) {
                      EXPECT_STREQ(r[3]->cur, ", dass");
                      EXPECT_EQ(r[3]->cases, 4);
                  }},
             });
}

TEST_F(FinalGroup, StoppingLoopSteps) {
    RunCases(RuleTableId::final_group,
             {
                 // Op 64 on an adjective reading restarts the rule at entry 4: the
                 // entries before it are not seen again.
                 {"op 64",
                  109,
                  "*EEEEE*",
                  {},
                  [](Records& r) { r[1]->sem[0] = 0x20000 | 0x800000; },
                  "*AEEEE*",
                  [](const Records& r) {
                      EXPECT_EQ(r[2]->verb_flag, 0);
                      EXPECT_EQ(r[3]->verb_flag, 0);
                      EXPECT_EQ(r[4]->verb_flag, 1);
                      EXPECT_EQ(r[5]->verb_flag, 0);
                  }},
                 // Op 19 applies only to a verb form and otherwise ends the rule
                 // without its replacement.
                 {"op 19 applied", 36, "*EB*", {"", "required"}, nullptr, "*AB*", nullptr},
                 {"op 19 ends the rule", 36, "*NB*", {"", "required"}, nullptr, "*NB*", nullptr},
                 // Op 7 carries the verb form across a comma to a participle or
                 // an infinitive, going on at s + 1.
                 {"op 7",
                  64,
                  "*NVD,V*",
                  {},
                  [](Records& r) {
                      r[2]->verb_form = 2;
                      r[5]->cls0 = 'E';
                  },
                  "*NVD,V*",
                  [](const Records& r) { EXPECT_EQ(r[5]->verb_form, 2); }},
             });
}

TEST_F(FinalGroup, AuxiliaryKeepsItsForm) {
    // A finite auxiliary of the present is a word of the sentence: whatever
    // stands before it, it keeps its word, in the form the sentence has
    // (its translation is the infinitive, which no word form inflects for
    // an auxiliary). A past form keeps its text.
    const struct {
        const char* picture;
        const char* src;
        const char* tran;
        int person, verb_form;
        const char* want;
    } cases[] = {
        {"*NX*", "ist", "sein", 3, 0, "ist"},   {"*DX*", "ist", "sein", 3, 0, "ist"},
        {"*RX*", "sind", "sein", 0, 0, "sind"}, {"*RX*", "habe", "haben", 1, 0, "habe"},
        {"*DX*", "Ist", "sein", 3, 0, "ist"},   {"*RX*", "war", "war", 3, 1, "war"},
    };
    for (const auto& c : cases) {
        Load(c.picture, {"", "Haus", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        text(r[2], c.tran);
        r[2]->person = static_cast<std::uint8_t>(c.person);
        r[2]->verb_form = static_cast<std::uint8_t>(c.verb_form);
        p.RunRule(RuleTableId::final_group, 122);
        EXPECT_STREQ(r[2]->cur, c.want) << c.picture << " " << c.src;
    }
}

TEST_F(FinalGroup, TheSecondOfTwoVerbsIsAnInfinitiveOnlyWhereItWasTyped) {
    // Op 45 (rule 94 "[UV]<b>V"): the second verb is taken for an
    // infinitive; a finite form there keeps its person.
    const struct {
        const char* src;
        const char* headword;
        int want;
    } cases[] = {
        {"gehen", "gehen", 0},
        {"hei\xE1t",
         "hei\xE1"
         "en",
         3},
        {"bleibt", "bleiben", 3},
    };
    for (const auto& c : cases) {
        Load("*VV*", {"", "verlassen", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        r[2]->cls0 = 'V';
        headword(r[2], c.headword);
        r[2]->person = 3;
        p.RunRule(RuleTableId::final_group, 94);
        EXPECT_EQ(r[2]->person, c.want) << c.src;
    }
}

TEST_F(FinalGroup, AVerbTypedInATenseKeepsIt) {
    // Op 7 (rule 64): the last verb takes the first one's verb form, unless
    // its own form gives one ("Es geht nicht, sagte er").
    const struct {
        const char* src;
        const char* headword;
        int want;
    } cases[] = {
        {"sagte", "sagen", 1},
        {"sagen", "sagen", 0},
    };
    for (const auto& c : cases) {
        Load("*NVD,V*", {"", "es", "geht", "nicht", ",", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        r[5]->cls0 = 'V';
        headword(r[5], c.headword);
        r[5]->verb_form = 1;
        p.RunRule(RuleTableId::final_group, 64);
        EXPECT_EQ(r[5]->verb_form, c.want) << c.src;
    }
}

TEST_F(Final, AFiniteVerbKeepsAPersonAndNumberItsFormAllows) {
    const struct {
        const char* src;
        int person, number;
        int want_person, want_number;
    } cases[] = {
        {"haben", 3, 0, 3, 1},                        // "Die Zuschauer haben"
        {"gibt", 3, 1, 3, 0},                         // "Elefanten gibt es"
        {"gebt", 2, 1, 2, 1},                         // allowed as it is
        {"gehst", 2, 0, 2, 0}, {"kann", 2, 1, 3, 0},  // no plural: the third singular
        {"mache", 3, 0, 1, 0},                        // the present in "-e" is the first singular
        {"sind", 3, 0, 3, 1},  {"seid", 3, 1, 2, 1}, {"gehen", 0, 0, 0, 0},  // no person: nothing to check
    };
    for (const auto& c : cases) {
        Load("*V*", {"", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        r[1]->person = static_cast<std::uint8_t>(c.person);
        r[1]->number = static_cast<std::uint8_t>(c.number);
        ops::keep_own_person(r[1]);
        EXPECT_EQ(r[1]->person, c.want_person) << c.src;
        EXPECT_EQ(r[1]->number, c.want_number) << c.src;
    }
}

TEST_F(Final, AFormWithNoThirdPersonTellsTheNumberOfSie) {
    // Bytes: 0x94 o-umlaut.
    const struct {
        const char* src;
        int person, number, verb_form;
        bool subjunctive;
        int want;
    } cases[] = {
        {"bist", 2, 0, 0, true, 0},     {"gehst", 2, 0, 0, true, 0},  // the second singular
        {"seid", 2, 1, 0, true, 1},     {"habt", 2, 1, 0, true, 1},
        {"k\x94nnt", 2, 1, 0, true, 1}, {"lerntet", 2, 1, 1, true, 1},    // the second plural
        {"nahmt", 2, 1, 1, true, 1},    {"hie\xE1t", 2, 0, 1, true, -1},  // after "\xE1" either
        {"bin", 3, 0, 0, true, 0},  // letters alone would allow the third
        {"ist", 3, 0, 0, true, -1},     {"geht", 3, 0, 0, true, -1},
        {"gehen", 3, 1, 0, true, -1},   {"kann", 3, 0, 0, true, -1},  // a third person: nothing to settle
        {"gebe", 1, 0, 0, true, -1},    {"gebe", 1, 0, 0, false, 0},  // the subjunctive where it can stand
    };
    for (const auto& c : cases) {
        Load("*V*", {"", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        r[1]->person = static_cast<std::uint8_t>(c.person);
        r[1]->number = static_cast<std::uint8_t>(c.number);
        r[1]->verb_form = static_cast<std::uint8_t>(c.verb_form);
        EXPECT_EQ(ops::third_person_number(r[1], c.subjunctive), c.want) << c.src << " " << c.subjunctive;
    }
}

TEST_F(Final, AFormTheDictionariesReadAsTheSecondPluralAloneIsNoThirdPerson) {
    // The dictionaries give a form that is also the third person singular
    // that reading first; a present in "-t" read as the second person
    // plural alone is none ("gebt": "gibt"). The same letters read
    // otherwise ("lebt") allow both.
    const struct {
        const char* src;
        int gram_person;
        bool plural;
        int want_person, want_number;
        int sie_number;
    } cases[] = {
        {"gebt", 2, true, 2, 1, 1},   {"helft", 2, true, 2, 1, 1},  {"lest", 2, true, 2, 1, 1},
        {"lebt", 3, false, 3, 0, -1}, {"lebt", 0, false, 3, 0, -1},
    };
    for (const auto& c : cases) {
        Load("*V*", {"", c.src});
        Records r = testing_fixture::records(&engine.sentence);
        gram_set_person(r[1]->ga, static_cast<std::uint32_t>(c.gram_person));
        gram_set(r[1]->ga, c.plural ? gl::kPlural : gl::kSingular);
        r[1]->person = 3;
        r[1]->number = 0;
        EXPECT_EQ(ops::third_person_number(r[1]), c.sie_number) << c.src;
        ops::keep_own_person(r[1]);
        EXPECT_EQ(r[1]->person, c.want_person) << c.src;
        EXPECT_EQ(r[1]->number, c.want_number) << c.src;
    }
}

TEST_F(FinalGroup, AParticipleStaysAParticiple) {
    // Op 10: a past participle keeps its class (the perfect stays a
    // perfect); a marked participle still becomes "e".
    RunCases(RuleTableId::final_group, {
                                           {"op 10: the past participle",
                                            19,
                                            "*XE*",
                                            {"", "ist", "geworden"},
                                            [](Records& r) { r[2]->ga.w[1] = 0x8000000; },
                                            "*XE*",
                                            nullptr},
                                           {"op 10: a marked participle",
                                            19,
                                            "*XE*",
                                            {"", "ist", "bekannt"},
                                            [](Records& r) { r[2]->mark = 'n'; },
                                            "*Xe*",
                                            nullptr},
                                       });
}

TEST_F(FinalGroup, GermanPrepositionFromTheVerb) {
    RunCases(RuleTableId::final_group, {
                                           {"warten auf",
                                            55,
                                            "*VNP*",
                                            {},
                                            [&](Records& r) {
                                                amp(r[1], 0xA3, gl::kAmpAcc, 1);
                                                amp(r[3], 0xA3, 0, 0);
                                            },
                                            "*VNP*",
                                            [](const Records& r) {
                                                EXPECT_STREQ(r[3]->cur, "auf");
                                                EXPECT_EQ(r[3]->cases, 8);
                                                EXPECT_EQ(r[3]->link, 'P');
                                                EXPECT_EQ(r[1]->mark, 0x82);
                                            }},
                                           {"a preposition that has its mark keeps its text",
                                            55,
                                            "*VNP*",
                                            {},
                                            [&](Records& r) {
                                                amp(r[1], 0xA3, gl::kAmpAcc, 1);
                                                amp(r[3], 0xA3, 0, 0);
                                                r[3]->mark = 0x90;
                                                text(r[3], "an");
                                            },
                                            "*VNP*",
                                            [](const Records& r) { EXPECT_STREQ(r[3]->cur, "an"); }},
                                       });
}

TEST_F(FinalGroup, ClauseVerbs) {
    RunCases(RuleTableId::final_group, {
                                           {"negating conjunction",
                                            61,
                                            "*JNV*",
                                            {},
                                            [](Records& r) { r[1]->ga.w[3] = 0x10000; },
                                            "*JNV*",
                                            [](const Records& r) {
                                                EXPECT_STREQ(r[3]->prefix_tran, "nicht ");
                                                EXPECT_EQ(r[3]->verb_form, 1);
                                            }},
                                           {"a clause word late in the sentence",
                                            61,
                                            "*NNNNNJNV*",
                                            {},
                                            [](Records& r) { r[6]->ga.w[1] = 0x2000000; },
                                            "*NNNNNJNV*",
                                            [](const Records& r) { EXPECT_EQ(r[6]->mark, '1'); }},
                                           {"verb form 2 carried",
                                            61,
                                            "*JNy*",
                                            {},
                                            [](Records& r) { r[1]->verb_form = 2; },
                                            "*JNx*",
                                            [](const Records& r) {
                                                EXPECT_EQ(r[3]->verb_form, 2);
                                                EXPECT_EQ(r[3]->parser_byte, 'F');
                                            }},
                                       });
}

// Ampersand links: an upper-case code letter looks outward for the same
// letter in lower case.
TEST_F(Final, AmpersandLinks) {
    struct Case {
        const char* what;
        std::vector<const char*> codes;  // per entry, "" for none
        int word;
        char second;              // the word's second code character afterwards
        std::vector<int> linked;  // entries with S0 0x10000000
    };
    const Case cases[] = {
        {"three entries apart", {"", "A1", "", "", "a2", ""}, 1, '2', {1, 4}},
        {"the nearer carrier on the right, one farther left",
         {"", "a3", "", "", "A1", "a2", ""},
         4,
         '3',
         {1, 4, 5}},
        {"no carrier", {"", "B1", "", "c2", ""}, 1, '1', {}},
    };
    for (const auto& c : cases) {
        Load(std::string("*") + std::string(c.codes.size() - 2, 'N') + "*");
        Records r = testing_fixture::records(&engine.sentence);
        for (std::size_t k = 0; k < c.codes.size(); ++k)
            if (c.codes[k][0]) {
                r[k]->amp[0] = c.codes[k][0];
                r[k]->amp[1] = c.codes[k][1];
            }
        p.LinkAmpersands();
        EXPECT_EQ(r[c.word]->amp[1], c.second) << c.what;
        for (std::size_t k = 0; k < r.size(); ++k) {
            const bool want =
                std::find(c.linked.begin(), c.linked.end(), static_cast<int>(k)) != c.linked.end();
            EXPECT_EQ((r[k]->sem[0] & 0x10000000) != 0, want) << c.what << " entry " << k;
        }
    }
}

}  // namespace
}  // namespace gorvan
