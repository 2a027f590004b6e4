#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/engine.h"
#include "kernel/dicsys.h"
#include "kernel/word.h"
#include "tests/app/engine_fixture.h"

namespace gorvan {
namespace {

// One record of a hand-made sentence queue.
struct Rec {
    char cls;          // class; "D" makes a delimiter of the first text character
    const char* src;   // source text (the delimiter's character)
    const char* tran;  // translation, or null for none (state 0)
    char link = 0;
    char spacing = 0;
};

class OutputTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        clrtrans(&q);
        EngineTest::TearDown();
    }
    // Builds "*" + records + "*"; the frame carries the capitals of the
    // first word.
    void Make(const std::vector<Rec>& recs, short first_caps) {
        clrtrans(&q);
        enque_dlm(&q, '*', '*')->q.did = first_caps;
        for (const Rec& r : recs) {
            in_word* w;
            if (r.cls == 'D') {
                w = enque_dlm(&q, r.src[0], r.spacing);
            } else {
                w = enque_word(&q, '?', r.src);
                // The tokenizer's count of the capitals typed.
                for (const char* p = r.src; *p; ++p)
                    if (isoemupper(*p)) ++w->q.did;
                w->cls = static_cast<std::uint8_t>(r.cls);
                w->spacing = static_cast<std::uint8_t>(r.spacing);
                if (r.tran) {
                    std::snprintf(w->tran, sizeof w->tran, "%s", r.tran);
                    w->state = 3;
                }
            }
            w->link = static_cast<std::uint8_t>(r.link);
            last = w;
        }
        enque_dlm(&q, '*', '*');
    }
    std::string Build() {
        std::string out;
        e->BuildOutput(&q, out, 0);
        return out;
    }
    // Adds an alternative with the given text to the last word made.
    void AddAlternative(const char* text) {
        in_word* a = static_cast<in_word*>(std::calloc(1, sizeof(in_word)));
        std::snprintf(a->tran, sizeof a->tran, "%s", text);
        a->cur = a->tran;
        in_word** end = &last->next_alt;
        while (*end) end = &(*end)->next_alt;
        *end = a;
    }

    QUE_PAIR q{nullptr, que_self(&q)};
    in_word* last = nullptr;
};

TEST_F(OutputTest, CapitalsFollowTheSource) {
    const struct {
        const char* article;
        const char* noun;
        short first_caps;
        const char* expected;
    } cases[] = {
        {"Der", "Hund", 1, " The Dog"},
        {"DER", "HUND", 3, " THE DOG"},
        {"der", "Hund", 0, " the Dog"},
    };
    for (const auto& c : cases) {
        Make({{'T', c.article, "the"}, {'N', c.noun, "dog"}}, c.first_caps);
        EXPECT_EQ(Build(), c.expected) << c.article << " " << c.noun;
    }
}

TEST_F(OutputTest, WholeTranslationUpperCasedOnlyForASourceWrittenInCapitals) {
    const struct {
        std::vector<Rec> recs;
        short first_caps;
        const char* expected;
    } cases[] = {
        // Sharp s is no capital: "Fu\xE1" has one.
        {{{'N', "Fu\xE1", "fu\xE1"}}, 1, " Fu\xE1"},
        {{{'R', "er", "er"},
          {'N',
           "Stra\xE1"
           "e",
           "stra\xE1"
           "e"}},
         0,
         " er Stra\xE1"
         "e"},
        {{{'J', "DA\xE1", "da\xE1"}}, 2, " DA\xE1"},
        {{{'N', "USA", "usa"}}, 3, " USA"},
        // An adjective's source letter is lowered by its word form.
        {{{'R', "er", "er"}, {'A', "dEFEKT", "defekt"}}, 0, " er DEFEKT"},
        {{{'A', "oK", "ok"}}, 2, " OK"},
        // Two capitals are not yet capitals throughout.
        {{{'N', "T-Shirt", "t-shirt"}}, 2, " T-shirt"},
        {{{'R', "er", "er"}, {'A', "von Zeit zu Zeit", "ab und zu"}}, 0, " er ab und zu"},
        {{{'A', "Im Moment", "gerade jetzt"}, {'K', "nicht", "nicht"}}, 1, " Gerade jetzt nicht"},
        // A combination translated by its own words keeps their capitals.
        {{{'R', "er", "er"}, {'A', "von Zeit zu Zeit", "von zeit zu zeit"}}, 0, " er von Zeit zu Zeit"},
        {{{'A', "Im Moment", "im moment"}, {'K', "nicht", "nicht"}}, 1, " Im Moment nicht"},
        // The first word's count serves only a word without letters of its
        // own; a capitalised word after an untranslated one keeps its case.
        {{{'#', "PS", nullptr}, {'N', "Verwalter", "verwalter"}}, 2, " PS Verwalter"},
        {{{'T', "", "the"}, {'N', "HUND", "dog"}}, 4, " THE DOG"},
    };
    for (const auto& c : cases) {
        Make(c.recs, c.first_caps);
        EXPECT_EQ(Build(), c.expected) << c.recs.back().src;
    }
}

TEST_F(OutputTest, CombinationMembersTakeTheirCapitalsFromTheirOwnWords) {
    const struct {
        std::vector<Rec> recs;
        short first_caps;
        const char* expected;
    } cases[] = {
        // A separable verb, its gap word and its particle: each typed word
        // keeps its own case.
        {{{'V', "F\x84ngt", "f\x84ngt", 'w'}, {'R', "er", "er", 'W'}, {'B', "an", "an", 'w'}},
         1,
         " F\x84ngt er an"},
        {{{'V', "legen", "legen", 'w'}, {'N', "Leichen", "leichen", 'W'}, {'B', "ab", "ab", 'w'}},
         0,
         " legen Leichen ab"},
        // A part that stands for no typed word carries on the capital of
        // the part before it.
        {{{'N', "Hausaufgabe", "home", 'w'}, {'w', "", "work", 'w'}}, 1, " Home Work"},
    };
    for (const auto& c : cases) {
        Make(c.recs, c.first_caps);
        EXPECT_EQ(Build(), c.expected) << c.recs.front().src;
    }
}

TEST_F(OutputTest, FirstTranslatedWordTakesTheCapitalOverALeadingComma) {
    // At the start of the sentence the comma itself goes.
    Make({{'J', "Dass", ", that"}}, 1);
    EXPECT_EQ(Build(), "That");
    // A first word written out as typed opens the sentence itself: the
    // translated word after it keeps its small letter ("Linux ist gut").
    Make({{'#', "A4", nullptr}, {'J', "Dass", ", that"}}, 1);
    EXPECT_EQ(Build(), " A4, that");
    Make({{'N', "Linux", nullptr}, {'X', "ist", "ist"}}, 1);
    EXPECT_EQ(Build(), " Linux ist");
}

TEST_F(OutputTest, UntranslatedWordsAreCountedUnlessKept) {
    Make({{'#', "A4", nullptr}, {'H', "3", nullptr}, {'?', "_x", nullptr}}, 0);
    EXPECT_EQ(Build(), " A4 3 _x");
    EXPECT_EQ(e->settings.UnknownCount, 0);
    EXPECT_EQ(e->sentence_flagged, 0);

    Make({{'?', "Blub", nullptr}}, 1);
    EXPECT_EQ(Build(), " Blub");
    EXPECT_EQ(e->settings.UnknownCount, 1);
    EXPECT_EQ(e->sentence_flagged, 1);

    // A translation that starts with a German special letter is no
    // translation.
    Make({{'N', "Ober",
           "\x81"
           "ber"}},
         0);
    EXPECT_EQ(Build(), " Ober");
    EXPECT_EQ(e->settings.UnknownCount, 2);
}

TEST_F(OutputTest, SpecialLettersAreWordsOfAGermanToGermanDictionary) {
    // The finder's dictionaries give German translations of German words:
    // a translation beginning with an umlaut is then a translation.
    ASSERT_NE(dic_load(e->dics, 1, GORVAN_APP_DIC_DIR "/dede.dic", 0), nullptr);
    Make({{'N', "Ober",
           "\x81"
           "ber"}},
         0);
    EXPECT_EQ(Build(),
              " \x9A"
              "ber");  // capitalised like the source word
    EXPECT_EQ(e->settings.UnknownCount, 0);
    // A word typed without a capital that the noun forms raised ("ein
    // paar") keeps its small letter in its own language.
    Make({{'R', "er", "er"}, {'N', "Paar", "paar"}}, 0);
    last->q.did = 0;
    EXPECT_EQ(Build(), " er paar");
}

TEST_F(OutputTest, WordSplitByTheFinderCountsOnce) {
    Make({{'?', "Haus", nullptr},
          {'D', "-", nullptr, '/'},
          {'?', "Blub", nullptr},
          {'D', "/", nullptr, '/'},
          {'N', "Hof", "yard"},
          {'D', "-", nullptr, '/'},
          {'?', "Blab", nullptr}},
         0);
    EXPECT_EQ(Build(), " Haus-Blub/Yard-Blab");
    EXPECT_EQ(e->settings.UnknownCount, 2);
}

TEST_F(OutputTest, DelimitersAndSpacing) {
    Make({{'N', "Haus", "house"},
          {'D', "(", nullptr, ' ', ' '},
          {'N', "Hof", "yard"},
          {'D', ")", nullptr},
          {'D', ",", nullptr},
          {'N', "ja", "yes"},
          {'D', "-", nullptr, 0, '^'}},
         0);
    // Capitalised sources give capitalised translations.
    EXPECT_EQ(Build(), " House (Yard), yes");
}

TEST_F(OutputTest, CommaTranslationAfterAnOpeningParenthesisLosesItsComma) {
    Make({{'D', "(", nullptr, ' ', ' '}, {'J', "dass", ", that"}}, 0);
    EXPECT_EQ(Build(), " (that");
    Make({{'D', ",", nullptr}, {'J', "dass", ", that"}}, 0);
    EXPECT_EQ(Build(), ", that");
}

TEST_F(OutputTest, AlternativesInBrackets) {
    Make({{'N', "haus", "house"}}, 0);
    AddAlternative("home");
    AddAlternative("WNbuilding{big one}");
    EXPECT_EQ(Build(), " house");
    e->settings.AltOnMeanings = 1;
    EXPECT_EQ(Build(), " house{home;building big one}");
    EXPECT_EQ(e->sentence_flagged, 1);
    e->SetAltOpen("[");
    e->SetAltClose("]");
    // Alternatives take the capital of the translation.
    Make({{'N', "haus", "House"}}, 0);
    AddAlternative("home");
    AddAlternative("WAB cd");
    EXPECT_EQ(Build(), " House[Home;  cd]");
}

TEST_F(OutputTest, FormatMarksAroundRecords) {
    Make({{'N', "eins", nullptr}, {'N', "zwei", nullptr}}, 0);
    as_word(q.first->next)->lead_marks[0] = '\x1F';
    last->trail_marks[0] = '\x1F';
    EXPECT_EQ(Build(), "\x1F eins zwei\x1F");
}

// Every word that goes in comes out, however long the sentence's output.
TEST_F(OutputTest, LongOutputTextIsWhole) {
    std::vector<Rec> recs;
    std::vector<std::string> words;
    std::string expected;
    for (int i = 0; i < 40; ++i) words.emplace_back(60, static_cast<char>('a' + i % 26));
    for (const std::string& w : words) {
        recs.push_back({'#', w.c_str(), nullptr});
        expected += " " + w;
    }
    Make(recs, 0);
    EXPECT_TRUE(Build() == expected);
}

class RewrapTest : public testing_support::EngineTest {
protected:
    // Sets the source line records.
    void Lines(const std::vector<std::string>& texts, short text_start0 = 0, short prefix0 = 0) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            text_line& rec = e->lines[i];
            std::snprintf(rec.text, static_cast<std::size_t>(e->open_line_size), "%s", texts[i].c_str());
            rec.length = static_cast<std::int16_t>(texts[i].size());
            rec.prefix_length = i == 0 ? prefix0 : 0;
            rec.text_start = i == 0 ? text_start0 : 0;
        }
    }
    std::vector<std::string> Rewrap(std::string text, const char* tail, short n) {
        const short filled = e->RewrapOutput(text, tail, n);
        EXPECT_EQ(filled, static_cast<short>(e->rewrapped.size()));
        return e->rewrapped;
    }
};

TEST_F(RewrapTest, SourceWidthsAndTheLastLine) {
    using V = std::vector<std::string>;
    Lines({"aaaa bbbbb\n", "cccc ddddd\n", "eeee"});
    EXPECT_EQ(Rewrap(" xx yy zz ww vv uu tt ss rr", ".\n", 3),
              (V{"xx yy zz ww\n", "vv uu tt ss\n", "rr.\n"}));
    // Longer than the source: the last source line takes the width of the
    // line before it, and further lines follow.
    Lines({"aaaa bbbbb\n", "cccc ddddd\n", "eeee"});
    EXPECT_EQ(Rewrap(" xx yy zz ww vv uu tt ss rr qq pp oo nn mm", "\n", 3),
              (V{"xx yy zz ww\n", "vv uu tt ss\n", "rr qq pp oo\n", "nn mm\n"}));
    // A word in hand is completed beyond the source width.
    Lines({"aaaaa\n", "bbbbb\n"});
    EXPECT_EQ(Rewrap(" xx yyyyy zz", "\n", 2), (V{"xx yyyyy\n", "zz\n"}));
    // A tail other than a line feed ends the last line.
    Lines({"aaaa\n"});
    EXPECT_EQ(Rewrap(" xx", ". ", 1), (V{"xx. "}));
    // An empty text fills one line.
    Lines({"aaaa\n"});
    EXPECT_EQ(Rewrap("", "\n", 1), (V{"\n"}));
}

TEST_F(RewrapTest, LineWidthAndIndentation) {
    using V = std::vector<std::string>;
    e->SetLineWidth(25);
    Lines({"  - Punkt\n"}, 4, 2);
    EXPECT_EQ(Rewrap(" aaaa bbbb cccc dddd eeee ffff gggg", "\n", 1),
              (V{"  - aaaa bbbb cccc dddd\n", "    eeee ffff gggg\n"}));
    // An indentation past the width still takes a word a line.
    Lines({std::string(30, ' ') + "x\n"}, 30, 30);
    EXPECT_EQ(Rewrap(" aa bb", "\n", 1), (V{std::string(30, ' ') + "aa\n", std::string(30, ' ') + "bb\n"}));
}

// However long the text, it all comes back, in lines of the width; a word
// longer than the width stands whole on a line of its own.
TEST_F(RewrapTest, EveryWordComesBackWhole) {
    e->SetLineWidth(25);
    Lines({"x\n"});
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += " wort" + std::to_string(i) + (i % 50 ? " zweites" : " " + std::string(40, 'l'));
    const std::vector<std::string> lines = Rewrap(text, "\n", 1);
    EXPECT_GT(lines.size(), 200u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_TRUE(l.size() <= 26 || l.find(' ') == std::string::npos) << l;
        joined += " " + l.substr(0, l.size() - 1);
    }
    EXPECT_TRUE(joined == text);

    using V = std::vector<std::string>;
    Lines({"aaaaa bbbbb\n", "ccccc ddddd\n"});
    EXPECT_EQ(Rewrap(" xx Donaudampfschifffahrtsgesellschaft yy", "\n", 2),
              (V{"xx\n", "Donaudampfschifffahrtsgesellschaft\n", "yy\n"}));
}

}  // namespace
}  // namespace gorvan
