// The word-form frame: phrase tails, stored forms, and the cases of the
// classes without lists of their own (participles and verb stems, present
// participles, undecided words, classes without rules).
#include <gtest/gtest.h>

#include <string>

#include "generator/form_text.h"
#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

class FormFrame : public GenTest {
protected:
    std::string Form(char cls, const char* text, std::uint8_t tran_cls, int verb_form = 0) {
        in_word* w = Word(cls, text);
        w->tran_cls = tran_cls;
        w->verb_form = static_cast<std::uint8_t>(verb_form);
        return Formed(w);
    }
};

TEST_F(FormFrame, ParticiplesAndFurtherVerbForms) {
    const struct {
        char cls;
        const char* text;
        int verb_form;
        const char* want;
    } cases[] = {
        {'E', "machen", 0, "gemacht"},        {'E', "arbeiten", 0, "gearbeitet"},
        {'E', "wandern", 0, "gewandert"},     {'E', "sammeln", 0, "gesammelt"},
        {'E', "aufmachen", 0, "aufgemacht"},  {'E', "mitarbeiten", 0, "mitgearbeitet"},
        {'E', "verkaufen", 0, "verkauft"},    {'E', "studieren", 0, "studiert"},
        {'E', "geben2gibt", 0, "gibt"},       {'E', "x23y4z", 0, "y"},
        {'E', "machen", 1, "machen"},         {'E', "gehalten", 1, "gehalten"},
        {'E', "gearbeitet", 1, "gearbeitet"}, {'e', "machen", 0, "macht"},
    };
    for (const auto& c : cases) EXPECT_EQ(Form(c.cls, c.text, 'V', c.verb_form), c.want) << c.text;
    // Parser flag 9: only the rule for "rn" applies.
    for (const auto& [text, want] : {std::pair{"arbeiten", "arbeiten"}, std::pair{"wandern", "gewandert"}}) {
        in_word* w = Word('E', text);
        w->tran_cls = 'V';
        w->pflag[8] = 1;
        EXPECT_EQ(Formed(w), want) << text;
    }
    // A further verb form whose translation is no verb is left alone.
    EXPECT_EQ(Form('e', "machen", 'N'), "machen");
}

TEST_F(FormFrame, PresentParticiplesAndStems) {
    const struct {
        const char* text;
        std::uint8_t tran_cls;
        const char* want;
    } cases[] = {
        {"make", 'V', "mak"},
        {"see", 'V', "see"},
        {"stop", 'V', "stopp"},
        {"ab-", 'V', "ab"},
        {"be", 'V', "be"},
        {"gehen4gehend", 'V', "gehend"},
        {"spielen", 'V', "spielend"},
        {"l\x84"
         "cheln",
         'V',
         "l\x84"
         "chelnd"},
        {"spielend", 'g', "spielend"},
    };
    for (const auto& c : cases) EXPECT_EQ(Form('G', c.text, c.tran_cls), c.want) << c.text;
}

TEST_F(FormFrame, UndecidedWordsAndClassesWithoutRules) {
    EXPECT_EQ(Form('Z', "gemacht", 'V'), "gemach");
    EXPECT_EQ(Form('Z', "geht3", 'V'), "geh");
    EXPECT_EQ(Form('Z', "gemacht", 'N'), "gemacht");
    EXPECT_EQ(Form('R', "haus3h\x84user", 'R'), "haus");
    EXPECT_EQ(Form('D', "gern2lieber", 'D'), "gern");
}

TEST_F(FormFrame, PhraseTailsOfVerbsAndNouns) {
    const struct {
        char cls;
        std::uint8_t target;
        const char* text;
        const char* want;
    } cases[] = {
        // Set aside and appended again: a class without rules is unchanged.
        {'D', 'V', "nach hause gehen", "nach hause gehen"},
        {'D', 'N', "tasse mit henkel", "tasse mit henkel"},
        // The tail keeps a digit that the head word's cut removes.
        {'D', 'V', "gern2 mal 3", "gern mal 3"},
        // Not a phrase after a noun: the whole text is cut at the digit.
        {'D', 'N', "tasse aus 2 glas", "tasse aus "},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.text);
        w->gcls_a = c.target;
        EXPECT_EQ(Formed(w), c.want) << c.text;
    }
}

// A word the finder split into its particle and the rest ("abzuhauen":
// "zu", "abhauen") comes out whole again, as it was typed.
TEST_F(FormFrame, WordsSplitAtTheirParticleComeOutWhole) {
    const struct {
        const char* particle;
        char cls;            // the rest's class and translation class; 0: untranslated
        const char* src;     // the rest's source
        const char* tran;    // and translation
        const char* prefix;  // a prefix split off the rest as well
        const char* want;    // the rest's output: its translation, or source when untranslated
        const char* want_prefix;
    } cases[] = {
        {"zu", 'V', "abhauen", "abhauen", "", "abzuhauen", ""},
        {"zu", 'V', "Abhauen", "abhauen", "", "Abzuhauen", ""},
        // A "zu" infinitive takes no form, whatever the passes made of it.
        {"zu", 'E', "antreffen", "antraf2angetroffen", "", "anzutreffen", ""},
        {"zu", 'V', "ansehn", "ansehen", "", "anzusehn", ""},
        {"ge", 'E', "anfangen", "anfangen", "", "angefangen", ""},
        // A noun that came out as it went in takes the particle back; one
        // that came out as another word was none of its own: the word
        // stands as typed.
        {"zu", 'N', "Angstasche", "angstasche", "", "Anzugstasche", ""},
        {"zu", 'N', "Angstasche", "angstaschen", "", "Anzugstasche", ""},
        {"ge", 'V', "scannte", "scannet", "ein", "scannte", "einge"},
        // Untranslated, the source takes the particle back.
        {"zu", 0, "Eingsfach", "", "", "Einzugsfach", ""},
        {"ge", 0, "heitzten", "", "vor", "heitzten", "vorge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        clrtrans(&e.sentence);
        initque(&e.sentence);
        Frame();
        in_word* particle = Word('b', "", c.particle);
        particle->tran_cls = 0;
        particle->state = 1;
        in_word* rest = Word(c.cls ? c.cls : '?', c.tran, c.src);
        rest->flags = 0x08;
        if (!c.cls) rest->state = 0;
        std::snprintf(rest->prefix, sizeof rest->prefix, "%s", c.prefix);
        std::snprintf(rest->prefix_tran, sizeof rest->prefix_tran, "%s", c.prefix);
        Frame();
        g.GenerateForms();
        const bool whole = std::string(c.want) != c.tran || std::string(c.want_prefix) != c.prefix;
        EXPECT_EQ(c.cls ? Cur(rest) : std::string(rest->src), c.want);
        EXPECT_STREQ(c.cls ? rest->prefix_tran : rest->prefix, c.want_prefix);
        EXPECT_EQ(Cur(particle), "");
        EXPECT_EQ(particle->state, whole ? 2 : 1);
    }
    // A "zu" that is no particle split off this word stays a word.
    clrtrans(&e.sentence);
    initque(&e.sentence);
    in_word* zu = Word('P', "zu", "zu");
    in_word* verb = Word('V', "gehen", "gehen");
    verb->flags = 0x08;
    g.GenerateForms();
    EXPECT_EQ(Cur(zu), "zu");
    EXPECT_EQ(Cur(verb), "gehen");
}

// Whether a word was typed as its text and an ending: the source in small
// letters (umlauts included), the whole of it, no more and no less.
TEST_F(FormFrame, TypedWithComparesTheWholeSourceInSmallLetters) {
    const struct {
        const char* src;
        const char* text;
        const char* ending;
        bool want;
    } cases[] = {
        {"H\x8E"
         "user",
         "h\x84"
         "user",
         "", true},
        {"HAUSES", "haus", "es", true},
        {"Hauses", "haus", "e", false},
        {"Haus", "haus", "es", false},
        {"Haus", "hau", "", false},
        {"Haus", "hausx", "", false},
        {"haus", "haus", "", true},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        in_word* w = Word('N', c.text, c.src);
        const FormText t(w);
        EXPECT_EQ(t.typed_with(c.ending), c.want) << c.src << " " << c.text << "+" << c.ending;
    }
}

}  // namespace
}  // namespace gorvan
