// The operations of the word-class tables, one rule at a time on synthetic
// sentences whose records carry the classes, texts, numbers and bits each
// operation reads.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel/gram.h"
#include "parser/parser.h"
#include "parser/rules.h"
#include "parser/wordclass_ops.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::fill_sentence;
using testing_fixture::queue_classes;
using testing_fixture::records;
using testing_fixture::TestEngine;

using Words = std::vector<in_word*>;

enum class Table { one, two, group };

class OpParser : public CDeEnParser {
public:
    bool Run(Table t, RuleStep& st) {
        switch (t) {
            case Table::one:
                return WordClassOperation(st);
            case Table::two:
                return WordClassOperation2(st);
            case Table::group:
                return WordClassGroupOperation(st);
        }
        return false;
    }
};

struct Sentence {
    TestEngine engine;
    OpParser p;
    Words w;
    short result = kRulesRanThrough;

    Sentence(const std::string& classes, const std::vector<std::string>& texts) {
        p.OpenParser(&engine);
        fill_sentence(&engine.sentence, classes, texts);
        w = records(&engine.sentence);
        for (in_word* x : w) {
            // The finder gives every word a translation class; a word's
            // translation is its text.
            x->tran_cls = x->cls;
            std::strncpy(x->tran, x->src, sizeof x->tran - 1);
        }
    }
    // Runs the rule numbered `number` in the table's data file alone, as
    // the pass runs it: the grouped table on the grouped sentence, then
    // ungrouped again.
    void run(Table t, int number, short end = '.') {
        const parse_rule* table = t == Table::one   ? wordclass_rules
                                  : t == Table::two ? wordclass_rules2
                                                    : wordclass_group_rules;
        const int index = rule_index(table, number);
        ASSERT_GE(index, 0) << number;
        const parse_rule rule[] = {table[index], {nullptr, nullptr, 0}};
        p.end_character = end;
        p.RebuildWords();
        if (t == Table::group) p.count1 = p.BuildGroupsA(&engine.sentence, p.array1, p.picture1);
        result =
            p.RunRules(rule, RuleLoop::standard,
                       t == Table::group ? RuleStarts::before_closing_frame : RuleStarts::to_closing_frame,
                       [&](RuleStep& st) { return p.Run(t, st); });
        if (t == Table::group && result == kRulesRanThrough) p.RestoreWords();
    }
    std::string classes() { return queue_classes(&engine.sentence); }
    std::string text(int k) { return records(&engine.sentence)[k]->cur; }
};

struct OpCase {
    const char* what;
    Table table;
    int rule;
    const char* classes;
    std::vector<std::string> texts;
    std::function<void(Words&)> setup;
    const char* after;  // the classes of the sentence afterwards
    std::function<void(Sentence&)> check;
};

void run_cases(const std::vector<OpCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sentence s(c.classes, c.texts);
        if (c.setup) c.setup(s.w);
        s.run(c.table, c.rule);
        EXPECT_EQ(s.classes(), c.after);
        if (c.check) c.check(s);
    }
}

constexpr std::uint32_t kMasc = 0x1, kFem = 0x2, kNeut = 0x4, kSingular = 0x2000;

void noun(in_word* w, std::uint32_t gender, int number = 0) {
    w->ga.w[1] |= gender | (number == 0 ? kSingular : 0);
    w->number = static_cast<std::uint8_t>(number);
}

TEST(WordClassOps, Names) {
    run_cases({
        {"op 86: a capitalised unknown word is a name",
         Table::one,
         582,
         "*?V*",
         {"", "Otto", "geht"},
         nullptr,
         "*\x89V*",
         [](Sentence& s) {
             EXPECT_EQ(s.w[1]->state, 0);
             EXPECT_EQ(s.w[1]->tran_cls, '?');
             EXPECT_TRUE(s.w[1]->ga.w[4] & 0x200u);
         }},
        {"op 86: a small one stays", Table::one, 582, "*?V*", {"", "otto", "geht"}, nullptr, "*?V*", nullptr},
        {"op 2: no translation class makes a name",
         Table::one,
         84,
         "*NV*",
         {"", "Xaver", "geht"},
         [](Words& w) { w[1]->tran_cls = 0; },
         "*\x89V*",
         [](Sentence& s) { EXPECT_EQ(s.w[1]->tran_cls, '?'); }},
        {"op 2: a noun's reading from its translation",
         Table::one,
         84,
         "*NV*",
         {"", "Haus", "steht"},
         [](Words& w) { std::strcpy(w[1]->tran, "-n. Haus"); },
         "*NV*",
         [](Sentence& s) { EXPECT_TRUE(s.w[1]->ga.w[3] & 0x04000000u); }},
        {"op 74: a capitalised \"No\" inside the sentence",
         Table::one,
         600,
         "*VZ#*",
         {"", "geht", "Haus", "No"},
         nullptr,
         "*VN#*",
         nullptr},
        {"op 74: not at the sentence start",
         Table::one,
         600,
         "*#V*",
         {"", "No", "geht"},
         nullptr,
         "*#V*",
         nullptr},
        {"op 99: a sentence of one capitalised verb",
         Table::one,
         626,
         "*V*",
         {"", "Komm"},
         nullptr,
         "*\x89*",
         [](Sentence& s) { EXPECT_EQ(s.w[1]->state, 0); }},
        {"op 89: capitalised word pair around a number",
         Table::one,
         635,
         "*#HZ*",
         {"", "Bond", "007", "Film"},
         nullptr,
         "*\x89H\x89*",
         nullptr},
    });
}

TEST(WordClassOps, AWordTypedWithoutACapitalIsNoNoun) {
    // German writes nouns with a capital: a verb or an adjective typed in
    // lower case stays what it is where the rules would make it a noun,
    // through a replacement or an operation; the same word typed with a
    // capital becomes the noun.
    run_cases({
        {"rule 83: zu lieben", Table::one, 83, "*PZ*", {"", "zu", "lieben"}, nullptr, "*PZ*", nullptr},
        {"rule 83: im Garten", Table::one, 83, "*PZ*", {"", "im", "Garten"}, nullptr, "*PN*", nullptr},
        {"rule 35: das leben", Table::one, 35, "*TV*", {"", "das", "leben"}, nullptr, "*TV*", nullptr},
        {"rule 35: das Leben", Table::one, 35, "*TV*", {"", "das", "Leben"}, nullptr, "*TN*", nullptr},
        {"op 27: viele sagen", Table::one, 116, "*TZ*", {"", "viele", "sagen"}, nullptr, "*TZ*", nullptr},
        {"op 27: die Sagen", Table::one, 116, "*TZ*", {"", "die", "Sagen"}, nullptr, "*TN*", nullptr},
    });
}

TEST(WordClassOps, Pronouns) {
    run_cases({
        {"op 12: sie before a verb in -n",
         Table::one,
         645,
         "*RV*",
         {"", "sie", "gehen"},
         nullptr,
         "*SV*",
         nullptr},
        {"op 12: sie before another verb",
         Table::one,
         645,
         "*RV*",
         {"", "sie", "geht"},
         nullptr,
         "*RV*",
         nullptr},
        {"op 131: sie after a verb in -n",
         Table::one,
         660,
         "*VR*",
         {"", "gehen", "sie"},
         nullptr,
         "*VS*",
         nullptr},
        {"op 131: sie after another verb",
         Table::one,
         660,
         "*VR*",
         {"", "geht", "sie"},
         nullptr,
         "*VR*",
         nullptr},
        {"op 75: es before a singular auxiliary",
         Table::one,
         649,
         "*RX*",
         {"", "es", "ist"},
         nullptr,
         "*RX*",
         nullptr},
        {"op 75: es before a plural one",
         Table::one,
         649,
         "*RX*",
         {"", "es", "sind"},
         [](Words& w) { w[2]->number = 1; },
         "*DX*",
         nullptr},
        {"op 91: jene before a plural verb",
         Table::one,
         651,
         "*SV*",
         {"", "jene", "gehen"},
         [](Words& w) { w[2]->number = 1; },
         "*OV*",
         nullptr},
    });
}

TEST(WordClassOps, VerbsTakeTheirSubjectsPersonAndNumber) {
    run_cases({
        {"op 45: person 1, singular",
         Table::one,
         598,
         "*RV*",
         {"", "ich", "gehe"},
         [](Words& w) { w[1]->person = 1; },
         "*RV*",
         [](Sentence& s) {
             EXPECT_EQ(s.w[2]->person, 1);
             EXPECT_EQ(s.w[2]->number, 0);
         }},
        {"op 45: a plural subject",
         Table::one,
         598,
         "*NV*",
         {"", "Kinder", "spielen"},
         [](Words& w) { w[1]->number = 1; },
         "*NV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->number, 1); }},
        {"op 45: a noun before an infinitive leaves it as it is",
         Table::one,
         598,
         "*NV*",
         {"", "Schach", "spielen"},
         [](Words& w) {
             w[1]->person = 3;
             w[2]->number = 1;
         },
         "*NV*",
         [](Sentence& s) {
             EXPECT_EQ(s.w[2]->person, 0);
             EXPECT_EQ(s.w[2]->number, 1);
         }},
        {"op 45: a noun is a third person whatever its verb reading says",
         Table::one,
         598,
         "*NV*",
         {"", "Ringe", "macht"},
         [](Words& w) { w[1]->person = 1; },
         "*NV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->person, 3); }},
        {"op 45: a form in -t is no plural of the third person",
         Table::one,
         598,
         "*SV*",
         {"", "Sie", "hei\xE1t"},
         [](Words& w) {
             w[1]->person = 3;
             w[1]->number = 1;
             w[2]->person = 3;
         },
         "*SV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->number, 0); }},
        {"op 45: a second person in -st stays one",
         Table::one,
         598,
         "*NV*",
         {"", "Hause", "h\x84ngst"},
         [](Words& w) {
             w[1]->person = 3;
             w[2]->person = 2;
         },
         "*NV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->person, 2); }},
        {"op 154: a verb in -ten is past and plural",
         Table::one,
         784,
         "*RV*",
         {"", "sie", "spielten"},
         [](Words& w) { std::strcpy(w[2]->tran, "spielen"); },
         "*RV*",
         [](Sentence& s) {
             EXPECT_EQ(s.w[2]->verb_form, 1);
             EXPECT_EQ(s.w[2]->number, 1);
         }},
        {"op 154: an infinitive in -ten is no past",
         Table::one,
         784,
         "*NV*",
         {"", "Leute", "warten"},
         nullptr,
         "*NV*",
         [](Sentence& s) {
             EXPECT_EQ(s.w[2]->verb_form, 0);
             EXPECT_EQ(s.w[2]->number, 0);
         }},
        {"op 154: a first person in -te is no past",
         Table::one,
         784,
         "*RV*",
         {"", "ich", "arbeite"},
         [](Words& w) { std::strcpy(w[2]->tran, "arbeiten"); },
         "*RV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->verb_form, 0); }},
        {"op 154: a verb form in -t becomes V",
         Table::one,
         784,
         "*Re*",
         {"", "er", "spielt"},
         nullptr,
         "*RV*",
         nullptr},
        {"op 154: a participle stays one",
         Table::one,
         784,
         "*NE*",
         {"", "Menschen", "angebetet"},
         nullptr,
         "*NE*",
         nullptr},
        {"op 4: a past form in -te",
         Table::one,
         622,
         "*dN*",
         {"", "so", "spielte"},
         nullptr,
         "*dV*",
         [](Sentence& s) { EXPECT_EQ(s.w[2]->verb_form, 1); }},
    });
}

TEST(WordClassOps, CaseMarksFollowTheTypedForm) {
    auto marks = [](int k, int nom, int acc, int dat) {
        return [=](Sentence& s) {
            EXPECT_EQ(s.w[k]->pflag[0], nom);
            EXPECT_EQ(s.w[k]->pflag[1], acc);
            EXPECT_EQ(s.w[k]->pflag[4], dat);
        };
    };
    run_cases({
        {"op 130: nominative on das before a neuter noun",
         Table::one,
         769,
         "*TN*",
         {"", "das", "Kind"},
         [](Words& w) { noun(w[2], kNeut); },
         "*TN*",
         marks(1, 1, 0, 0)},
        {"op 130: der before a feminine noun is no nominative",
         Table::one,
         769,
         "*TN*",
         {"", "der", "Frau"},
         [](Words& w) { noun(w[2], kFem); },
         "*TN*",
         marks(1, 0, 0, 0)},
        {"op 130: a form that fits no case leaves the position to decide",
         Table::one,
         769,
         "*TN*",
         {"", "das", "Mann"},
         [](Words& w) { noun(w[2], kMasc); },
         "*TN*",
         marks(1, 1, 0, 0)},
        {"op 126: accusative after a verb",
         Table::one,
         768,
         "*VTN*",
         {"", "sehe", "den", "Mann"},
         [](Words& w) { noun(w[3], kMasc); },
         "*VTN*",
         marks(2, 0, 1, 0)},
        {"op 126: dem after a verb is no accusative",
         Table::one,
         768,
         "*VTN*",
         {"", "gebe", "dem", "Mann"},
         [](Words& w) { noun(w[3], kMasc); },
         "*VTN*",
         marks(2, 0, 0, 0)},
        {"op 120: dative after a preposition of the dative",
         Table::one,
         763,
         "*PTN*",
         {"", "mit", "dem", "Mann"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseDat);
             noun(w[3], kMasc);
         },
         "*PTN*",
         marks(2, 0, 0, 1)},
        {"op 120: none after one of the accusative",
         Table::one,
         763,
         "*PTN*",
         {"", "f\x81r", "den", "Mann"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseAcc);
             noun(w[3], kMasc);
         },
         "*PTN*",
         marks(2, 0, 0, 0)},
        {"op 120: none after one of both",
         Table::one,
         763,
         "*PTN*",
         {"", "in", "dem", "Haus"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseDat | kCaseAcc);
             noun(w[3], kNeut);
         },
         "*PTN*",
         marks(2, 0, 0, 0)},
        {"op 162: case mark 3 on the noun after the match",
         Table::one,
         792,
         "*NOAN*",
         {"", "Haus", "seine", "alte", "Farbe"},
         nullptr,
         "*NOAN*",
         [](Sentence& s) { EXPECT_EQ(s.w[4]->pflag[2], 1); }},
    });
}

TEST(WordClassOps, Agreement) {
    auto text = [](int k, const char* t) { return [=](Sentence& s) { EXPECT_EQ(s.text(k), t); }; };
    run_cases({
        // The marks set directly, as the first table's operations leave them.
        {"op 141: der with a feminine noun and a nominative mark",
         Table::one,
         771,
         "*TN*",
         {"", "der", "Frau"},
         [](Words& w) {
             w[1]->pflag[0] = 1;
             noun(w[2], kFem);
         },
         "*TN*",
         text(1, "die")},
        {"op 141: not with a dative mark too",
         Table::one,
         771,
         "*TN*",
         {"", "der", "Frau"},
         [](Words& w) {
             w[1]->pflag[0] = w[1]->pflag[4] = 1;
             noun(w[2], kFem);
         },
         "*TN*",
         text(1, "der")},
        {"op 146: dem after a verb with a masculine noun and an accusative mark",
         Table::one,
         776,
         "*VTN*",
         {"", "sehe", "dem", "Mann"},
         [](Words& w) {
             w[2]->pflag[1] = 1;
             noun(w[3], kMasc);
         },
         "*VTN*",
         text(2, "den")},
        {"op 146: den already accusative stays",
         Table::one,
         776,
         "*VTN*",
         {"", "sehe", "die", "Frau"},
         [](Words& w) {
             w[2]->pflag[1] = 1;
             noun(w[3], kFem);
         },
         "*VTN*",
         text(2, "die")},
        {"op 158: a form that fits the noun in another case stays",
         Table::one,
         788,
         "*LN*",
         {"", "der", "Motor"},
         [](Words& w) { noun(w[2], kMasc); },
         "*LN*",
         text(1, "der")},
        {"op 158: one that fits it in none takes the accusative",
         Table::one,
         788,
         "*LN*",
         {"", "die", "Motor"},
         [](Words& w) { noun(w[2], kMasc); },
         "*LN*",
         text(1, "den")},
        {"op 147: dative after a preposition of the dative",
         Table::one,
         777,
         "*PTN*",
         {"", "mit", "die", "Frau"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseDat);
             noun(w[3], kFem);
         },
         "*PTN*",
         text(2, "der")},
        {"op 147: not after one of the accusative",
         Table::one,
         777,
         "*PTN*",
         {"", "f\x81r", "die", "Frau"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseAcc);
             noun(w[3], kFem);
         },
         "*PTN*",
         text(2, "die")},
        {"op 147: nor after one of both",
         Table::one,
         777,
         "*PTN*",
         {"", "in", "die", "Stadt"},
         [](Words& w) {
             gram_set_cases(w[1]->ga, kCaseDat | kCaseAcc);
             noun(w[3], kFem);
         },
         "*PTN*",
         text(2, "die")},
        {"op 149: zur with a masculine noun",
         Table::one,
         779,
         "*PN*",
         {"", "zur", "Bahnhof"},
         [](Words& w) { noun(w[2], kMasc); },
         "*PN*",
         text(1, "zu dem")},
        {"op 149: zur with a feminine noun stays",
         Table::one,
         779,
         "*PN*",
         {"", "zur", "Schule"},
         [](Words& w) { noun(w[2], kFem); },
         "*PN*",
         text(1, "zur")},
        {"op 149: zur with a plural noun stays",
         Table::one,
         779,
         "*PN*",
         {"", "zur",
          "Bahnh\x94"
          "fe"},
         [](Words& w) { noun(w[2], kMasc, 1); },
         "*PN*",
         text(1, "zur")},
        // A contraction whose article fits its noun is what German writes:
        // it stays as typed; one whose article does not is written out with
        // the article that fits.
        {"op 149: ums with a neuter noun stays",
         Table::one,
         779,
         "*PN*",
         {"", "ums", "Haus"},
         [](Words& w) { noun(w[2], kNeut); },
         "*PN*",
         text(1, "ums")},
        {"op 149: am with a masculine noun stays",
         Table::one,
         779,
         "*PN*",
         {"", "am", "Montag"},
         [](Words& w) { noun(w[2], kMasc); },
         "*PN*",
         text(1, "am")},
        {"op 149: am with a feminine noun",
         Table::one,
         779,
         "*PN*",
         {"", "am", "Ecke"},
         [](Words& w) { noun(w[2], kFem); },
         "*PN*",
         text(1, "an der")},
        {"op 149: am with a noun that is also feminine stays",
         Table::one,
         779,
         "*PN*",
         {"", "am", "Steuer"},
         [](Words& w) {
             noun(w[2], kFem);
             gram_set(w[2]->ga, gl::kAlsoNeuter);
         },
         "*PN*",
         text(1, "am")},
        {"op 149: the plural code h is no gender",
         Table::one,
         779,
         "*PN*",
         {"", "zur", "Wahrheit"},
         [](Words& w) { noun(w[2], kFem | 0x8); },
         "*PN*",
         text(1, "zur")},
        {"op 145: ist with a participle of code h whose verb governs the dative alone",
         Table::one,
         775,
         "*XE*",
         {"", "ist", "geschadet"},
         [](Words& w) {
             w[2]->ga.w[1] |= 0x800000u;
             gram_set_gov(w[2]->ga, kCaseDat);
         },
         "*XE*",
         text(1, "hat")},
        {"op 145: not with the participle of a verb whose cases are not known",
         Table::one,
         775,
         "*XE*",
         {"", "ist", "gebaut"},
         [](Words& w) { w[2]->ga.w[1] |= 0x800000u; },
         "*XE*",
         text(1, "ist")},
        {"op 145: not with the participle of a verb with an accusative object",
         Table::one,
         775,
         "*XE*",
         {"", "ist",
          "ge\x94"
          "ffnet"},
         [](Words& w) {
             w[2]->ga.w[1] |= 0x800000u;
             gram_set_gov(w[2]->ga, kCaseAcc);
         },
         "*XE*",
         text(1, "ist")},
        {"op 144: hat with a participle of code s",
         Table::one,
         774,
         "*XE*",
         {"", "hat", "gegangen"},
         [](Words& w) { w[2]->ga.w[1] |= 0x1000000u; },
         "*XE*",
         text(1, "ist")},
        {"op 141: a relative pronoun after a comma is no determiner",
         Table::one,
         771,
         "*N,TN*",
         {"", "Pferd", ",", "das", "Reiter"},
         [](Words& w) {
             w[3]->pflag[0] = 1;
             noun(w[4], kMasc);
         },
         "*N,TN*",
         text(3, "das")},
        {"op 150: an adjective in -n before a singular noun",
         Table::one,
         780,
         "*TAN*",
         {"", "der", "gleichen", "Denkweise"},
         [](Words& w) { noun(w[3], kFem); },
         "*TAN*",
         [](Sentence& s) { EXPECT_EQ(s.w[3]->number, 0); }},
    });
}

TEST(WordClassOps, StructureAndTexts) {
    run_cases({
        {"op 55: a word of class 0x8F moves behind the noun",
         Table::one,
         686,
         "*\x8FN*",
         {"", "von", "Haus"},
         nullptr,
         "*Nw*",
         [](Sentence& s) { EXPECT_STREQ(as_word(s.engine.sentence.first->next)->src, "Haus"); }},
        {"op 85: a plural s in brackets after a noun",
         Table::one,
         728,
         "*N(#)*",
         {"", "Freund", "(", "s", ")"},
         nullptr,
         "*N{=}*",
         [](Sentence& s) { EXPECT_EQ(s.w[1]->verb_flag, 1); }},
        {"op 85: any other word in brackets is a name",
         Table::one,
         728,
         "*N(#)*",
         {"", "Haus", "(", "XY", ")"},
         nullptr,
         "*N{\x89}*",
         nullptr},
        {"op 66: the genitive s after des",
         Table::one,
         634,
         "*TNN*",
         {"", "des", "Vater", "Hut"},
         [](Words& w) {
             noun(w[2], kMasc);
             noun(w[3], kNeut);
         },
         "*TNN*",
         [](Sentence& s) {
             EXPECT_EQ(s.text(2), "Vaters");
             EXPECT_EQ(s.w[2]->pflag[10], 1);
         }},
        {"op 66: none in die Stadt Berlin",
         Table::one,
         634,
         "*TNN*",
         {"", "die", "Stadt", "Berlin"},
         [](Words& w) {
             noun(w[2], kFem);
             noun(w[3], kNeut);
         },
         "*TNN*",
         [](Sentence& s) { EXPECT_EQ(s.text(2), "Stadt"); }},
        {"op 110: ein before a feminine noun",
         Table::one,
         761,
         "*TN*",
         {"", "ein", "Frau"},
         [](Words& w) { noun(w[2], kFem); },
         "*TN*",
         [](Sentence& s) { EXPECT_EQ(s.text(1), "eine"); }},
    });
}

TEST(WordClassOps, TheGenitiveSIsAppendedWithinTheTranslation) {
    // A translation that fills its buffer takes the "s" only as far as it
    // fits.
    Sentence s("*TNN*", {"", "des", "Vater", "Hut"});
    noun(s.w[2], kMasc);
    noun(s.w[3], kNeut);
    std::memset(s.w[2]->tran, 'r', sizeof s.w[2]->tran - 1);
    s.w[2]->tran[sizeof s.w[2]->tran - 1] = '\0';
    s.run(Table::one, 634);
    EXPECT_EQ(std::string(s.w[2]->tran).size(), sizeof s.w[2]->tran - 1);
}

TEST(WordClassOps, SecondTable) {
    run_cases({
        {"op 57: a year", Table::two, 80, "*H*", {"", "1999"}, nullptr, "*h*", nullptr},
        {"op 57: other numbers stay", Table::two, 80, "*HH*", {"", "1877", "199"}, nullptr, "*HH*", nullptr},
        {"op 57: a time", Table::two, 80, "*H*", {"", "12:30"}, nullptr, "*h*", nullptr},
        {"op 32: e becomes E and skips the next entry",
         Table::two,
         151,
         "*ee*",
         {"", "a", "b"},
         nullptr,
         "*Ee*",
         [](Sentence& s) { EXPECT_EQ(s.w[1]->verb_form, 1); }},
        {"op 91: G before a slash is a noun",
         Table::two,
         30,
         "*G/*",
         {"", "Laufen", "/"},
         nullptr,
         "*N/*",
         nullptr},
        {"op 18: the last e or u becomes the verb",
         Table::two,
         140,
         "*Bu*",
         {"", "an", "kommt"},
         nullptr,
         "*BV*",
         nullptr},
        {"op 53: the pronoun moves before the verb",
         Table::two,
         126,
         "*YRE*",
         {"", "wird", "er", "kommen"},
         nullptr,
         "*RYE*",
         nullptr},
        {"op 69: the word of class 0x80 moves before the noun",
         Table::two,
         121,
         "*Z\x80*",
         {"", "Haus", "alt"},
         nullptr,
         "*AN*",
         nullptr},
        {"op 95: a participle moves before its noun",
         Table::two,
         190,
         "*TNBXE*",
         {"", "das", "Haus", "an", "ist", "gebaut"},
         nullptr,
         "*TANBX*",
         [](Sentence& s) { EXPECT_EQ(s.w[5]->tran_cls, 'G'); }},
        {"op 62: an adverb keeps its translation",
         Table::two,
         152,
         "*VDA*",
         {"", "ist", "sehr", "alt"},
         nullptr,
         "*VDA*",
         [](Sentence& s) {
             EXPECT_EQ(s.text(2), "sehr");
             EXPECT_STREQ(s.w[3]->prefix_tran, "");
         }},
    });
}

TEST(WordClassOps, VerbAndWordAtALineEndEndTheTable) {
    Sentence s("*VN*", {"", "Komm", "Haus"});
    s.run(Table::two, 29, 10);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.classes(), "*#N*");
    EXPECT_EQ(s.w[1]->state, 0);
    EXPECT_EQ(s.w[1]->person, 3);
    // Ended by punctuation: no change.
    Sentence t("*VN*", {"", "Komm", "Haus"});
    t.run(Table::two, 29, '.');
    EXPECT_EQ(t.result, kRulesRanThrough);
    EXPECT_EQ(t.classes(), "*VN*");
}

TEST(WordClassOps, GroupTable) {
    run_cases({
        {"op 56: the comma between clauses",
         Table::group,
         34,
         "*P,NV*",
         {"", "in", ",", "Haus", "geht"},
         nullptr,
         "*P;NV*",
         nullptr},
        {"op 73: at a line end open words are nouns",
         Table::group,
         6,
         "*G*",
         {"", "Laufen"},
         nullptr,
         "*G*",
         nullptr},
        {"op 28: the auxiliary keeps its translation",
         Table::group,
         78,
         "*RXI*",
         {"", "Sie", "ist", "drei"},
         nullptr,
         "*RvI*",
         [](Sentence& s) { EXPECT_EQ(s.text(2), "ist"); }},
        {"op 11: an open word after a verb phrase",
         Table::group,
         28,
         "*VNZ*",
         {"", "sieht", "Haus", "Laufen"},
         nullptr,
         "*VNN*",
         nullptr},
    });
}

TEST(WordClassOps, GroupTableLineEnd) {
    Sentence s("*G*", {"", "Laufen"});
    s.run(Table::group, 6, 10);
    EXPECT_EQ(s.classes(), "*N*");
}

TEST(WordClassOps, OpenWordSentenceEndsThePassUngrouped) {
    // Rule 90 of the grouped table: a "Z" word, "und", one more word.
    Sentence s("*ZCZ*", {"", "Laufen", "und", "Springen"});
    s.run(Table::group, 90);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.classes(), "*NCN*");
    for (in_word* w : records(&s.engine.sentence)) EXPECT_EQ(w->sub.first, nullptr);
    // When the first word's translation reads as an adjective: result 0.
    Sentence a("*ZN*", {"", "Gut", "Ding"});
    std::strcpy(a.w[1]->tran, "gutA");
    a.run(Table::group, 90);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.classes(), "*AN*");
}

TEST(PatternLanguage, NegatedEmptySetMatchesAnyEntry) {
    // "~[]" in rules 633 and 695: an empty set tests no class, so its
    // negation matches every entry.
    TestEngine engine;
    CDeEnParser p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*tNV?*");
    p.RebuildWords();
    EXPECT_EQ(p.MatchModelAt(p.array1, p.picture1, 1, p.count1, "t~[]"), 2);
    EXPECT_EQ(p.MatchModelAt(p.array1, p.picture1, 2, p.count1, "~[]~[]~[]"), 4);
    EXPECT_EQ(p.MatchModelAt(p.array1, p.picture1, 1, p.count1, "t[]"), 0);
}

// A typed determiner is known by its whole text, ASCII letters in either
// case; a text that only begins or ends like a form is none.
TEST(WordClassOps, DeterminerFormsAreKnownByTheirWholeText) {
    const struct {
        const char* text;
        unsigned cases;
        int want;
    } cases[] = {
        {"der", kAnyCase, 1},
        {"DER", kAnyCase, 1},
        {"Der", kAnyCase, 1},
        {"dem", kCaseNomBit, 0},
        {"de", kAnyCase, -1},
        {"derb", kAnyCase, -1},
        {"", kAnyCase, -1},
        {"\x81"
         "bers",
         kAnyCase, 1},
        {"\x9a"
         "bers",
         kAnyCase, -1},
        {"hinters", kAnyCase, 1},
        {"Hinter", kAnyCase, -1},
    };
    for (const auto& c : cases) {
        in_word det{};
        std::strcpy(det.src, c.text);
        EXPECT_EQ(determiner_fits(&det, nullptr, c.cases), c.want) << c.text;
    }
}

}  // namespace
}  // namespace gorvan
