// The phrase pass's first table (phrase_rules): each family of operations
// on synthetic sentences, one rule at a time as the table runs it; and the
// question pass.
#include <gtest/gtest.h>

#include <cstring>

#include "op_fixture.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

using Phrase = OpTest;

TEST_F(Phrase, ClassChanges) {
    RunCases(
        RuleTableId::phrase,
        {
            // Op 2: the "G" (else the last entry) becomes "A" when it reads as an
            // adjective and is not last, else "N" unless it is marked otherwise.
            {"G before the end reads as a noun", 36, "*TG*", {}, nullptr, "*TN*", nullptr},
            {"G with an adjective reading",
             36,
             "*TGV*",
             {},
             [](Records& r) { r[2]->ga.w[3] = 0x2000000; },
             "*TAV*",
             nullptr},
            {"G with an adjective reading at the end",
             36,
             "*TG*",
             {},
             [](Records& r) { r[2]->ga.w[3] = 0x2000000; },
             "*TN*",
             nullptr},
            {"G marked to stay", 36, "*TG*", {}, [](Records& r) { r[2]->ga.w[3] = 0x8000; }, "*TG*", nullptr},
            // Op 5: a noun-or-verb whose translation holds Z and N is a noun; the
            // replacement of rule 70 is never applied.
            {"Z with Z and N in its translation",
             13,
             "*PZ*",
             {},
             [](Records& r) { text(r[2], "Zn N"); },
             "*PN*",
             nullptr},
            {"Z without", 13, "*PZ*", {}, [](Records& r) { text(r[2], "Z"); }, "*PZ*", nullptr},
            {"rule 70 keeps its G", 70, "*GJ*", {}, nullptr, "*GJ*", nullptr},
            // Op 8: by the number of the word after the quote.
            {"singular after a particle", 38, "*B\"Z*", {}, nullptr, "*B\"V*", nullptr},
            {"plural after a particle",
             38,
             "*B\"Z*",
             {},
             [](Records& r) { r[3]->number = 1; },
             "*P\"N*",
             nullptr},
            // Op 23: "die" before a verb: by the verb's ending.
            {"die before -n", 23, "*TV*", {"", "Die", "gehen"}, nullptr, "*NV*", nullptr},
            {"die typed in lower case before -n", 23, "*TV*", {"", "die", "gehen"}, nullptr, "*SV*", nullptr},
            {"die before another ending", 23, "*TV*", {"", "die", "geht"}, nullptr, "*RV*", nullptr},
            // Op 22 only in questions (the end character is not "?" here).
            {"X das outside a question", 22, "*XT*", {"", "ist", "das"}, nullptr, "*XT*", nullptr},
            // Op 12, 14, 17: plain class changes.
            {"O and E", 17, "*OA*", {}, nullptr, "*OE*", nullptr},
            {"Y and E", 18, "*YV*", {}, nullptr, "*YE*", nullptr},
            {"ohne zu", 19, "*PV*", {"", "ohne zu", "gehen"}, nullptr, "*PG*", nullptr},
            // Op 47: the auxiliary after "x".
            {"xXB without S0 0x4",
             31,
             "*xXB*",
             {},
             [](Records& r) { r[1]->ga.w[2] = 0x1; },
             "*xUB*",
             [](const Records& r) { EXPECT_EQ(r[2]->flags, 0x2); }},
            {"xXB with S0 0x4",
             31,
             "*xXB*",
             {},
             [](Records& r) { r[2]->sem[0] = 0x4; },
             "*xXB*",
             [](const Records& r) { EXPECT_EQ(r[2]->verb_form, 2); }},
        });
}

TEST_F(Phrase, ConditionalReplacements) {
    RunCases(RuleTableId::phrase,
             {
                 // Op 3: applied unless the verb takes the reading itself.
                 {"VG applied", 68, "*VG*", {}, nullptr, "*VN*", nullptr},
                 {"VG kept by the verb",
                  68,
                  "*VG*",
                  {},
                  [](Records& r) { r[1]->ga.w[3] = 0x80000; },
                  "*VG*",
                  nullptr},
                 // Op 13: a number before a singular and a plural.
                 {"number, singular, plural",
                  4,
                  "*INZ*",
                  {},
                  [](Records& r) { r[3]->number = 1; },
                  "*INN*",
                  nullptr},
                 {"number, singular, singular", 4, "*INZ*", {}, nullptr, "*INZ*", nullptr},
                 // Op 37: the flags first, then the replacement, which blanks.
                 {"Y before U",
                  29,
                  "*YU*",
                  {},
                  [](Records& r) { r[1]->ga.w[2] = 0x1; },
                  "*U*",
                  [](const Records& r) { EXPECT_EQ(r[1]->flags, 0x2); }},
             });
}

TEST_F(Phrase, MarksForAgreement) {
    RunCases(RuleTableId::phrase, {
                                      {"op 9: adjective after a verb",
                                       14,
                                       "*VAN*",
                                       {},
                                       nullptr,
                                       "*V\xE7N*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 1); }},
                                      {"op 9: no accusative after a copula",
                                       14,
                                       "*XAN*",
                                       {},
                                       [](Records& r) { text(r[1], "sein"); },
                                       "*X\xE7N*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 0); }},
                                      {"op 9: accusative after haben",
                                       14,
                                       "*XAN*",
                                       {},
                                       [](Records& r) { text(r[1], "haben"); },
                                       "*X\xE7N*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 1); }},
                                      {"op 30: no accusative after werden",
                                       93,
                                       "*VTN*",
                                       {},
                                       [](Records& r) { text(r[1], "werden"); },
                                       "*VTN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 0); }},
                                      {"op 30: accusative after a verb",
                                       93,
                                       "*VTN*",
                                       {},
                                       [](Records& r) { text(r[1], "sehen"); },
                                       "*VTN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 1); }},
                                      // The typed article decides where it can: "der" before
                                      // a masculine noun is no accusative, so the phrase is
                                      // the subject after the verb; "das" may be either.
                                      {"op 30: der Mann after the verb is its subject",
                                       93,
                                       "*VTN*",
                                       {"", "kommt", "der", "Mann"},
                                       [](Records& r) {
                                           text(r[1], "kommen");
                                           r[3]->ga.w[1] = 0x1;
                                       },
                                       "*VTN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 0); }},
                                      {"op 30: den Mann after the verb",
                                       93,
                                       "*VTN*",
                                       {"", "sieht", "den", "Mann"},
                                       [](Records& r) {
                                           text(r[1], "sehen");
                                           r[3]->ga.w[1] = 0x1;
                                       },
                                       "*VTN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 1); }},
                                      {"op 30: das Haus after the verb",
                                       93,
                                       "*VTN*",
                                       {"", "sieht", "das", "Haus"},
                                       [](Records& r) {
                                           text(r[1], "sehen");
                                           r[3]->ga.w[1] = 0x4;
                                       },
                                       "*VTN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[1], 1); }},
                                      {"op 50: after a preposition",
                                       102,
                                       "*PTA*",
                                       {},
                                       nullptr,
                                       "*PTA*",
                                       [](const Records& r) {
                                           EXPECT_EQ(r[3]->pflag[4], 1);
                                           EXPECT_EQ(r[3]->pflag[6], 1);
                                           EXPECT_EQ(r[2]->pflag[4], 1);
                                       }},
                                      {"op 69: noun, determiner, noun",
                                       119,
                                       "*NTN*",
                                       {},
                                       nullptr,
                                       "*NTN*",
                                       [](const Records& r) {
                                           EXPECT_EQ(r[2]->pflag[2], 1);
                                           EXPECT_EQ(r[3]->pflag[2], 1);
                                       }},
                                      {"op 48: genitive -s before a capital",
                                       100,
                                       "*NTV*",
                                       {"", "Peters", "das", "Haus"},
                                       nullptr,
                                       "*NTN*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->pflag[2], 0); }},
                                      {"op 48: noun, determiner, noun",
                                       100,
                                       "*NTN*",
                                       {"", "Mann", "der", "Frau"},
                                       nullptr,
                                       "*NTN*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->pflag[2], 1); }},
                                      // What was typed decides where it can: no genitive after a
                                      // determiner that cannot be one, nor on a noun right after a
                                      // noun that does not end in "s".
                                      {"op 69: seinen Sohn after a noun is no genitive",
                                       119,
                                       "*NON*",
                                       {"", "Professor", "seinen", "Sohn"},
                                       [](Records& r) { r[3]->ga.w[1] = 0x1; },
                                       "*NON*",
                                       [](const Records& r) {
                                           EXPECT_EQ(r[2]->pflag[2], 0);
                                           EXPECT_EQ(r[3]->pflag[2], 0);
                                       }},
                                      {"op 69: seines Sohnes",
                                       119,
                                       "*NON*",
                                       {"", "Hund", "seines", "Sohnes"},
                                       [](Records& r) { r[3]->ga.w[1] = 0x1; },
                                       "*NON*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->pflag[2], 1); }},
                                      {"op 48: a noun right after a noun",
                                       100,
                                       "*NN*",
                                       {"", "Menge", "Wissen"},
                                       nullptr,
                                       "*NN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[2], 0); }},
                                      {"op 48: a noun in -s right after a noun",
                                       100,
                                       "*NN*",
                                       {"", "Liebe", "Gottes"},
                                       nullptr,
                                       "*NN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->pflag[2], 1); }},
                                  });
}

TEST_F(Phrase, PersonAndNumberFromTheSubject) {
    struct Subject {
        const char* what;
        int person, number;
        int verb_person, verb_number;
    };
    // The verb starts as the finder left it: third person singular.
    const Subject subjects[] = {
        {"ich", 1, 0, 1, 0},
        {"du", 2, 0, 2, 0},
        {"er", 3, 0, 3, 0},
        {"ihr", 2, 1, 2, 1},
        {"wir: number only", 1, 1, 3, 1},
        {"no person: nothing", 0, 0, 3, 0},
    };
    for (const auto& sj : subjects) {
        Load("*RV*");
        Records r = testing_fixture::records(&engine.sentence);
        r[1]->person = static_cast<std::uint8_t>(sj.person);
        r[1]->number = static_cast<std::uint8_t>(sj.number);
        r[2]->person = 3;
        p.RunRule(RuleTableId::phrase, 124);
        EXPECT_EQ(r[2]->person, sj.verb_person) << sj.what;
        EXPECT_EQ(r[2]->number, sj.verb_number) << sj.what;
    }
}

TEST_F(Phrase, NumberAndPerson) {
    RunCases(RuleTableId::phrase, {
                                      {"op 18: the verb after an auxiliary",
                                       43,
                                       "*XDBV*",
                                       {},
                                       [](Records& r) {
                                           r[1]->number = 1;
                                           r[2]->ga.w[4] = 0x1;
                                           r[2]->ga.w[3] = 0x20000000;
                                       },
                                       "*XDBV*",
                                       [](const Records& r) {
                                           EXPECT_EQ(r[4]->verb_form, 2);
                                           EXPECT_EQ(r[4]->verb_flag, 1);
                                           EXPECT_EQ(r[4]->person, 3);
                                           EXPECT_EQ(r[4]->number, 1);
                                       }},
                                      {"op 40: sie before a plural verb",
                                       74,
                                       "*RV*",
                                       {"", "sie", "gehen"},
                                       [](Records& r) { r[1]->person = 3; },
                                       "*RV*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->number, 1); }},
                                      {"op 40: sie before a singular verb",
                                       74,
                                       "*RV*",
                                       {"", "sie", "geht"},
                                       [](Records& r) { r[1]->person = 3; },
                                       "*RV*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->number, 0); }},
                                      {"op 40: sie before a verb of both numbers",
                                       74,
                                       "*RV*",
                                       {"", "sie", "heisst"},
                                       nullptr,
                                       "*RV*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->number, 2); }},
                                      {"op 40: sie before a word no subject agrees with",
                                       74,
                                       "*RV*",
                                       {"", "sie", "bitte"},
                                       [](Records& r) { r[1]->person = 3; },
                                       "*RV*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->number, 0); }},
                                      {"op 63: a number makes the noun plural",
                                       113,
                                       "*IAN*",
                                       {},
                                       nullptr,
                                       "*IAN*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->number, 1); }},
                                      // A plural noun stays plural after a singular noun or
                                      // pronoun ("die Zukunft unserer Kinder").
                                      {"op 60: a plural after a singular noun",
                                       110,
                                       "*NDN*",
                                       {},
                                       [](Records& r) { r[3]->number = 1; },
                                       "*NDN*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->number, 1); }},
                                      {"op 60: a plural after a singular pronoun and a verb",
                                       110,
                                       "*RXN*",
                                       {"", "ich", "will", "Frauen"},
                                       [](Records& r) { r[3]->number = 1; },
                                       "*RXN*",
                                       [](const Records& r) { EXPECT_EQ(r[3]->number, 1); }},
                                      {"op 70: plural noun after die",
                                       120,
                                       "*TN*",
                                       {"", "die", "Leute"},
                                       [](Records& r) { r[2]->ga.w[1] = 0x80; },
                                       "*TN*",
                                       [](const Records& r) { EXPECT_EQ(r[2]->number, 1); }},
                                  });
}

TEST_F(Phrase, InflectedFormsAgainstTheirHeadword) {
    RunCases(RuleTableId::phrase, {
                                      {"gehe is first person",
                                       114,
                                       "*V*",
                                       {"", "gehe"},
                                       [](Records& r) { headword(r[1], "gehen"); },
                                       "*V*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->person, 1); }},
                                      {"a headword form is not",
                                       114,
                                       "*V*",
                                       {"", "rede"},
                                       [](Records& r) { headword(r[1], "rede"); },
                                       "*V*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->person, 0); }},
                                      // Letter case does not make a form: a capitalised feminine noun in
                                      // -e stays singular.
                                      {"Blume stays singular",
                                       115,
                                       "*N*",
                                       {"", "Blume"},
                                       [](Records& r) {
                                           headword(r[1], "blume");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 0); }},
                                      {"Blume at the start of a sentence",
                                       115,
                                       "*N*",
                                       {"", "BLUME"},
                                       [](Records& r) {
                                           headword(r[1], "blume");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 0); }},
                                      {"Hände is plural",
                                       115,
                                       "*N*",
                                       {"", "H\x84nde"},
                                       [](Records& r) {
                                           headword(r[1], "hand");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 1); }},
                                      // Headwords are stored without umlauts: "S\x81nde" found as
                                      // "sunde" is no form; a form that is its own headword is one
                                      // when its translation differs ("K\x81he": "kuh").
                                      {"S\x81nde stays singular",
                                       115,
                                       "*N*",
                                       {"", "S\x81nde"},
                                       [](Records& r) {
                                           headword(r[1], "sunde");
                                           text(r[1], "s\x81nde");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 0); }},
                                      {"K\x81he is plural",
                                       115,
                                       "*N*",
                                       {"", "K\x81he"},
                                       [](Records& r) {
                                           headword(r[1], "kuhe");
                                           text(r[1], "kuh");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 1); }},
                                      // A noun of any gender typed with an umlaut that its
                                      // translation lacks is a plural ("B\x81cher": "buch");
                                      // one whose translation has it, or a sharp s only
                                      // ("Gro\xE1mutter"), is not.
                                      {"B\x81"
                                       "cher is plural",
                                       115,
                                       "*N*",
                                       {"",
                                        "B\x81"
                                        "cher"},
                                       [](Records& r) {
                                           headword(r[1], "bucher");
                                           text(r[1], "buch");
                                           r[1]->ga.w[1] = 0x4;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 1); }},
                                      {"Ratschl\x84ge is plural",
                                       115,
                                       "*N*",
                                       {"", "Ratschl\x84ge"},
                                       [](Records& r) {
                                           headword(r[1], "ratschlag");
                                           text(r[1], "ratschlag");
                                           r[1]->ga.w[1] = 0x1;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 1); }},
                                      {"M\x81ller with its umlaut in the translation",
                                       115,
                                       "*N*",
                                       {"", "M\x81ller"},
                                       [](Records& r) {
                                           headword(r[1], "muller");
                                           text(r[1], "m\x81ller");
                                           r[1]->ga.w[1] = 0x1;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 0); }},
                                      {"Gro\xE1mutter stays singular",
                                       115,
                                       "*N*",
                                       {"", "Gro\xE1mutter"},
                                       [](Records& r) {
                                           headword(r[1], "grossmutter");
                                           text(r[1], "gro\xE1mutterNgro\xE1m\x81tter");
                                           r[1]->ga.w[1] = 0x2;
                                       },
                                       "*N*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->number, 0); }},
                                      {"no headword: nothing",
                                       114,
                                       "*V*",
                                       {"", "gehe"},
                                       nullptr,
                                       "*V*",
                                       [](const Records& r) { EXPECT_EQ(r[1]->person, 0); }},
                                  });
}

TEST_F(Phrase, ArticleForms) {
    struct Row {
        const char* article;
        std::uint32_t gender;  // the noun's A.W1
        bool accusative;       // the article's parser flag 2
        const char* want;
    };
    const Row rows[] = {
        {"eine", 0x8, true, "einen"},
        {"jede", 0x1, true, "jeden"},
        {"welche", 0x8, true, "welchen"},
        {"jede", 0x4, true, "jedes"},
        {"welche", 0x4, true, "welches"},
        {"ein", 0x4, true, "ein"},
        {"ein", 0x1, false, "ein"},
        // A typed form that stands before the noun in another case keeps
        // it: the nominative "ein" and "der" of a masculine noun, the
        // dative "der" of a feminine one.
        {"ein", 0x1, true, "ein"},
        {"der", 0x1, true, "der"},
        {"der", 0x2, true, "der"},
        // Bit 0x8 beside a feminine gender (a weak feminine noun) is no
        // masculine.
        {"eine", 0x2 | 0x8, true, "eine"},
    };
    for (const auto& row : rows) {
        Load("*TAN*", {"", row.article, "alt", "Mann"});
        Records r = testing_fixture::records(&engine.sentence);
        text(r[1], row.article);
        r[1]->pflag[1] = row.accusative ? 1 : 0;
        r[3]->ga.w[1] = row.gender;
        p.RunRule(RuleTableId::phrase, 108);
        EXPECT_STREQ(r[1]->cur, row.want) << row.article << " " << row.gender;
    }
}

TEST_F(Phrase, NextStartAfterItsOwnStart) {
    // Op 24 goes on with the start after its own, so "nummer nummer" after a
    // noun is seen twice; the second match changes the last "nummer".
    RunCases(RuleTableId::phrase, {
                                      {"overlapping matches",
                                       24,
                                       "*NNN*",
                                       {"", "a", "nummer", "nummer"},
                                       [](Records& r) { r[2]->sem[0] = 0x10000; },
                                       "*NNF*",
                                       nullptr},
                                  });
}

TEST_F(Phrase, ExchangeOfWords) {
    RunCases(RuleTableId::phrase, {
                                      {"op 26: the verb before its pronoun",
                                       48,
                                       "*YME*",
                                       {},
                                       nullptr,
                                       "*YVM*",
                                       [](const Records& r) {
                                           EXPECT_EQ(r[2]->tran_cls, 'E');
                                           EXPECT_EQ(r[2]->ga.w[1] & 0x20000000u, 0x20000000u);
                                       }},
                                      {"op 26: the auxiliary has a person",
                                       48,
                                       "*YME*",
                                       {},
                                       [](Records& r) { r[1]->person = 3; },
                                       "*YME*",
                                       nullptr},
                                  });
}

TEST_F(Phrase, QuestionPassChangesNothing) {
    Load("*NVN*");
    p.end_character = '?';
    p.changed = 1;
    EXPECT_EQ(p.QuestionAnalys(), 0);
    EXPECT_EQ(p.changed, 0);
    EXPECT_STREQ(p.picture1, "*NVN*");
}

TEST_F(Phrase, InsertedRecordOutsideTheSentenceIsNotMade) {
    Load("*NV*");
    EXPECT_FALSE(p.InsertRecord('L', ", wer", 1));
    EXPECT_FALSE(p.InsertRecord('L', ", wer", 4));
    EXPECT_STREQ(p.picture1, "*NV*");
    EXPECT_TRUE(p.InsertRecord('L', ", wer", 2));
    EXPECT_STREQ(p.picture1, "*NLV*");
    Records r = testing_fixture::records(&engine.sentence);
    EXPECT_STREQ(r[2]->cur, ", wer");
    EXPECT_EQ(r[2]->state, 3);
    EXPECT_EQ(p.count1, 5);
}

}  // namespace
}  // namespace gorvan
