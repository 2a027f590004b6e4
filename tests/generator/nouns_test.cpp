// Noun forms: the capital letter, the genitive singular and the plural by
// gender and declension codes with the irregular lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

// Grammar letters of block A, W1, by their code letters.
std::uint32_t Codes(const char* codes) {
    std::uint32_t w1 = 0;
    for (const char* p = codes; *p; ++p) {
        switch (*p) {
            case 'M':
                w1 |= 0x1;
                break;
            case 'F':
                w1 |= 0x2;
                break;
            case 'U':
                w1 |= 0x4;
                break;
            case 'h':
                w1 |= 0x8;
                break;
            case 'e':
                w1 |= 0x10;
                break;  // the code page 866 letter eh
            case '0':
                w1 |= 0x20;
                break;
            case 'Q':
                w1 |= 0x80;
                break;
            case 'O':
                w1 |= 0x800;
                break;
            case 'S':
                w1 |= 0x2000;
                break;
            case 'P':
                w1 |= 0x4000;
                break;
            case 'i':
                w1 |= 0x8000;
                break;
        }
    }
    return w1;
}

// A noun's text and codes, the form it was typed in and the form wanted.
struct TypedNoun {
    const char* text;
    const char* codes;
    const char* src;
    const char* want;
};

class NounForms : public GenTest {
protected:
    in_word* Noun(const char* text, const char* codes, int number) {
        in_word* w = Word('N', text);
        w->ga.w[1] = Codes(codes);
        w->number = static_cast<std::uint8_t>(number);
        w->gcls_a = 'N';
        return w;
    }
    std::string Plural(const char* text, const char* codes, int number = 1) {
        return Formed(Noun(text, codes, number));
    }
    // The form of a noun typed as src and read with the number given.
    std::string FormedFrom(const char* text, const char* codes, int number, const char* src,
                           bool genitive_mark = false) {
        in_word* w = Noun(text, codes, number);
        std::strcpy(w->src, src);
        w->pflag[2] = genitive_mark ? 1 : 0;
        return Formed(w);
    }
    std::string Genitive(const char* text, const char* codes) {
        in_word* w = Noun(text, codes, 0);
        w->pflag[2] = 1;
        return Formed(w);
    }
};

// The plurals and genitives that the dictionary builder's model checks too
// are in data/forms.txt (forms_table_test.cpp).

TEST_F(NounForms, AStoredPluralServesOnlyThePlural) {
    EXPECT_EQ(Plural("museum3museen", "U", 1), "museen");
    EXPECT_EQ(Plural("museum3museen", "U", 0), "museum");
    EXPECT_EQ(Genitive("museum3museen", "U"), "museums");
    // Parser flag 4: no form at all; the frame still cuts the stored form.
    in_word* w = Noun("tag3tage", "M", 0);
    w->pflag[2] = 1;
    w->pflag[3] = 1;
    EXPECT_EQ(Formed(w), "tag");
}

TEST_F(NounForms, AWeakNounInTheSingularKeepsTheEndingItWasTypedWith) {
    const struct {
        const char* text;
        const char* src;
        const char* want;
    } cases[] = {
        {"patient", "Patienten", "patienten"},  // "zum Patienten"
        {"kunde", "Kunden", "kunden"},
        {"patient", "Patient", "patient"},    // the nominative
        {"patient", "Patientin", "patient"},  // no ending of the noun's own
    };
    for (const auto& c : cases) {
        in_word* w = Noun(c.text, "Mh", 0);
        std::strcpy(w->src, c.src);
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
    // So does a masculine noun in "-e" ("gegen Aberglauben").
    in_word* m = Noun("aberglaube", "M", 0);
    std::strcpy(m->src, "Aberglauben");
    EXPECT_EQ(Formed(m), "aberglauben");
    // Only a weak noun: "Wagen" is no form of "Wag".
    in_word* w = Noun("wag", "M", 0);
    std::strcpy(w->src, "Wagen");
    EXPECT_EQ(Formed(w), "wag");
}

TEST_F(NounForms, AStrongNounInTheSingularKeepsTheCaseEndingItWasTypedWith) {
    const struct {
        const char* text;
        const char* codes;
        const char* src;
        bool genitive_mark;
        const char* want;
    } cases[] = {
        {"geist", "M", "Geistes", true, "geistes"},  // "des Geistes", not "Geists"
        {"geist", "M", "Geistes", false, "geistes"},
        {"auto", "U", "Autos", false, "autos"},
        {"kind", "U", "Kinde", false, "kinde"},  // the old dative: "dem Kinde"
        {"geist", "M", "Geiste", false, "geiste"},
        {"kind", "U", "Kindes", true, "kindes"},
        {"ereignis", "U", "Ereignisses", false, "ereignisses"},
        {"kind", "U", "Kind", false, "kind"},
        {"tag", "M", "Tag", true, "tag"},        // typed bare: no genitive
        {"haus", "U", "Haus", false, "haus"},    // a base in "-s" takes nothing
        {"frau", "F", "Frauen", false, "frau"},  // a feminine singular has no ending
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormedFrom(c.text, c.codes, 0, c.src, c.genitive_mark), c.want) << c.src;
}

TEST_F(NounForms, ASingularFormThatIsNoPluralStaysWhateverTheNumberRead) {
    const TypedNoun cases[] = {
        {"herr", "Mh", "Herrn", "herrn"},  // "des Herrn"; the plural is "Herren"
        {"herr", "Mh", "Herren", "herren"},  {"aberglaube", "M", "Aberglaubens", "aberglaubens"},
        {"bauer", "Mh", "Bauern", "bauern"},  // the plural too
        {"tag", "M", "Tages", "tages"},      {"tag", "M", "Tage", "tage"},
        {"frau", "F", "Frauen", "frauen"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormedFrom(c.text, c.codes, 1, c.src), c.want) << c.src;
}

TEST_F(NounForms, ANounOfEitherNumberKeepsTheEndingItWasTypedWith) {
    const TypedNoun cases[] = {
        {"wahlplakat", "U", "Wahlplakaten", "wahlplakaten"},  // "auf Wahlplakaten"
        {"tag", "M", "Tage", "tage"},
        {"lehrer", "M", "Lehrer", "lehrer"},
        {"haus", "U", "Hausmeister", "haus"},  // no ending of a noun: the rules
    };
    for (const auto& c : cases) EXPECT_EQ(FormedFrom(c.text, c.codes, 2, c.src), c.want) << c.src;
}

TEST_F(NounForms, AFormThatDiffersFromTheTypedWordInItsAccentsAloneIsTheTypedWord) {
    // Words are found by keys without accents: "Gro\xE1mutter" and
    // "Gro\xE1m\x81tter" share one.
    const struct {
        const char* text;
        const char* codes;
        int number;
        const char* src;
        const char* want;
    } cases[] = {
        {"gro\xE1m\x81tter", "F", 0, "Gro\xE1mutter", "gro\xE1mutter"},
        {"s\x81ndenbocke", "MS0", 1,
         "S\x81ndenb\x94"
         "cke",
         "s\x81ndenb\x94"
         "cke"},
        {"gr\x94\xE1"
         "e",
         "F", 0,
         "Gro\xE1"
         "e",
         "gro\xE1"
         "e"},
        {"mutter", "F", 0, "Mutter", "mutter"},
        {"tag", "M", 1, "Tage", "tage"},
        {"haus", "U", 0, "Hauses", "hauses"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormedFrom(c.text, c.codes, c.number, c.src), c.want) << c.src;
    // A translation of other accents takes no ending the typed word has
    // already ("der Gro\xE1en", not "Gr\x94\xE1ens").
    EXPECT_EQ(FormedFrom("gr\x94\xE1"
                         "en",
                         "", 0,
                         "Gro\xE1"
                         "en",
                         true),
              "gro\xE1"
              "en");
}

TEST_F(NounForms, ANounReadAsANameOrForItsMeaningKeepsItsForm) {
    // The parser gives "Frau" after a possessive the class "F" to choose its
    // meaning, and may take a noun after a name for part of the name; with
    // a noun's translation either is still a noun.
    for (const unsigned char cls : {std::uint8_t{0x89}, std::uint8_t{'F'}}) {
        in_word* w = Noun("frau", "F", 1);
        w->cls = cls;
        w->tran_cls = 'N';
        std::strcpy(w->src, "Frauen");
        EXPECT_EQ(Formed(w), "frauen") << cls;
    }
    // A participle of class "F" is no noun.
    in_word* w = Word('F', "gemacht", "gemacht");
    EXPECT_EQ(Formed(w), "gemacht");
}

TEST_F(NounForms, APluralKeepsTheDativeNItWasTypedWith) {
    const TypedNoun cases[] = {
        {"fehler", "M", "Fehlern", "fehlern"},  // "aus Fehlern"
        {"leute", "P0", "Leuten", "leuten"},    // a plural written out whole
        {"fehler", "M", "Fehler", "fehler"},
        {"frau", "F", "Frauen", "frauen"},  // the plural ends in "n" already
    };
    for (const auto& c : cases) {
        in_word* w = Noun(c.text, c.codes, 1);
        std::strcpy(w->src, c.src);
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(NounForms, ANounTypedAsItsTranslationGetsNoEnding) {
    // A plural written out whole ("Sachen": "sachen") is not built again,
    // and a base form marked for the genitive ("das Geld") stays as typed.
    in_word* w = Noun("sachen", "F", 1);
    std::strcpy(w->src, "Sachen");
    EXPECT_EQ(Formed(w), "sachen");
    w = Noun("geld", "U", 0);
    std::strcpy(w->src, "Geld");
    w->pflag[2] = 1;
    EXPECT_EQ(Formed(w), "geld");
}

TEST_F(NounForms, ANounMadeOfAVerbFormIsTheWordAsTyped) {
    // The finder read the word as a verb form, the parser made it a noun:
    // the translation is the verb's infinitive ("wahren"), the noun the
    // typed word, with no ending built on it. A noun the finder read
    // stays a noun of its translation.
    const struct {
        const char* text;
        const char* src;
        std::uint8_t cls0;
        int number;
        bool genitive;
        const char* want;
    } cases[] = {
        {"wahren", "Wahre", 'V', 0, false, "wahre"},
        {"reichen", "Reiche", 'V', 0, true, "reiche"},
        {"l\x94hnen", "L\x94hne", 'V', 1, false, "l\x94hne"},
        {"laufen", "Laufen", 'V', 0, false, "laufen"},
        {"tag", "Tage", 'N', 1, false, "tage"},
    };
    for (const auto& c : cases) {
        in_word* w = Noun(c.text, "M", c.number);
        std::strcpy(w->src, c.src);
        w->cls0 = c.cls0;
        w->tran_cls = c.cls0;
        w->pflag[2] = c.genitive ? 1 : 0;
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(NounForms, TheSourceTakesACapital) {
    for (const auto& [src, want] : {std::pair{"haus", "Haus"}, std::pair{"\x84pfel",
                                                                         "\x8E"
                                                                         "pfel"}}) {
        in_word* w = Noun("x", "M", 0);
        std::strcpy(w->src, src);
        Formed(w);
        EXPECT_STREQ(w->src, want);
    }
}

TEST_F(NounForms, PhraseTailsAndPrefixTranslations) {
    EXPECT_EQ(Plural("frau von welt", "F"), "frauen von welt");
    EXPECT_EQ(Plural("frau f\x81r alles", "F"), "frauen f\x81r alles");
    // Not a phrase the frame sets aside: the rules see the whole text.
    EXPECT_EQ(Plural("tasse aus glas", "F"), "tasse aus glasen");
    // A digit in the tail cuts it at the end.
    EXPECT_EQ(Plural("frau an 3 tagen", "F"), "frauen an ");
    in_word* w = Noun("tag", "M", 1);
    w->mark = 0xA1;
    std::strcpy(w->prefix_tran, "ab");
    EXPECT_EQ(Formed(w), "tageab");
    EXPECT_STREQ(w->prefix_tran, "");
}

}  // namespace
}  // namespace gorvan
