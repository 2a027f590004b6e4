// Verb forms: the finite form of a verb translation by person, number and
// verb form, the strong verbs and the past tense.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

class VerbForms : public GenTest {
protected:
    std::string Verb(const char* text, int person, int number, int verb_form = 0, char cls = 'V') {
        in_word* w = Word(cls, text);
        w->person = static_cast<std::uint8_t>(person);
        w->number = static_cast<std::uint8_t>(number);
        w->verb_form = static_cast<std::uint8_t>(verb_form);
        w->gcls_a = 'V';
        return Formed(w);
    }
};

// The cases of the verb forms that the dictionary builder's model checks
// too are in data/forms.txt (forms_table_test.cpp).

TEST_F(VerbForms, ParserFlagNineWithVerbFormOne) {
    // Parser flag 9 with verb form 1: a participle.
    const struct {
        const char* text;
        int person, number;
        const char* want;
    } marked[] = {
        {"verkaufen", 3, 1, "verkauft"}, {"bummeln", 3, 1, "bummelt"},   {"arbeiten", 3, 1, "arbeiten"},
        {"gehe", 1, 0, "gehe"},          {"arbeiten", 3, 0, "arbeitet"},
    };
    for (const auto& c : marked) {
        in_word* w = Word('V', c.text);
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->verb_form = 1;
        w->pflag[8] = 1;
        EXPECT_EQ(Formed(w), c.want) << c.text;
    }
}

TEST_F(VerbForms, AParticipleTheFinderReadStaysOneAsAFinitePast) {
    // A pass made the participle a finite past (class "V", verb form 1):
    // the look-up's stored participle, or the participle itself, with no
    // person ending.
    const struct {
        const char* text;
        std::uint8_t cls0;
        const char* want;
    } cases[] = {
        {"kaufte2gekauft", 'E', "gekauft"},
        {"gesehen", 'E', "gesehen"},
        {"kaufte2gekauft", 'V', "kaufte"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('V', c.text);
        w->cls0 = c.cls0;
        w->person = 3;
        w->verb_form = 1;
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.text;
    }
}

TEST_F(VerbForms, ATypedInfinitiveStaysOneInAVerbGroup) {
    // "tun" before "können" or after "zu" is a verb-group form (class "E",
    // verb form 1): the infinitive comes out, not the stored participle nor
    // a form built by rule; a participle still takes the stored one.
    const struct {
        const char* text;
        const char* src;
        const char* headword;
        std::uint8_t cls0;
        const char* want;
    } cases[] = {
        {"wandern", "wandern", "wandern", 'V', "wandern"},
        {"arbeiten", "Arbeiten", "arbeiten", 'V', "arbeiten"},
        {"h\x94ren", "h\x94ren", "horen", 'V', "h\x94ren"},
        {"tat2getan", "getan", "tun", 'E', "getan"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('E', c.text, c.src);
        w->headword = static_cast<char*>(std::malloc(std::strlen(c.headword) + 1));
        std::strcpy(w->headword, c.headword);
        w->cls0 = c.cls0;
        w->tran_cls = 'E';
        w->verb_form = 1;
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, AFiniteFormThePassesMadeAVerbGroupFormKeepsItsForm) {
    // The finder read a finite form (with its person); a pass made it a
    // participle or a further verb form: it stays as typed. Without a
    // person, or read as a participle, the form is built as before.
    const struct {
        char cls;
        const char* text;
        const char* src;
        std::uint8_t cls0;
        int person;
        const char* want;
    } cases[] = {
        {'E',
         "hie\xE1"
         "2gehei\xE1"
         "en",
         "hei\xE1t", 'V', 3, "hei\xE1t"},
        {'E', "langte2gelangt", "lange", 'V', 3, "lange"},
        {'e', "fragen", "Fragt", 'V', 3, "fragt"},
        {'E',
         "hie\xE1"
         "2gehei\xE1"
         "en",
         "gehei\xE1"
         "en",
         'E', 0,
         "gehei\xE1"
         "en"},
        {'E', "machen", "macht", 'V', 0, "gemacht"},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.text, c.src);
        w->cls0 = c.cls0;
        w->tran_cls = 'V';
        w->person = static_cast<std::uint8_t>(c.person);
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, AFiniteFormTypedWithNoParticiplesEndingIsNoParticiple) {
    // A pass made a finite form the finder read a participle and gave it
    // the past's verb form: a participle ends in "-t" or "-n", so a word
    // typed otherwise stays as typed; one in "-t" is the participle.
    const struct {
        const char* text;
        const char* src;
        const char* want;
    } cases[] = {
        {"langte2gelangt", "lange", "lange"},
        {"stellte2gestellt", "anstelle", "anstelle"},
        {"regte2geregt", "rege", "rege"},
        {"machte2gemacht", "macht", "gemacht"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('E', c.text, c.src);
        w->cls0 = 'V';
        w->tran_cls = 'V';
        w->person = 3;
        w->verb_form = 1;
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, AZuInfinitiveAndAPresentParticipleStayAsTyped) {
    // The finder found the word off the infinitive it translates to: the
    // "zu" after the separable part and the participle's "d" stay; a stored
    // participle behind its digit is still taken where no "zu" was typed.
    const struct {
        char cls;
        const char* text;
        const char* src;
        const char* want;
    } cases[] = {
        {'V',
         "ausdr\x81"
         "cken",
         "auszudr\x81"
         "cken",
         "auszudr\x81"
         "cken"},
        {'V', "kennenlernen", "kennenzulernen", "kennenzulernen"},
        {'E', "anrufen", "Anzurufen", "anzurufen"},
        {'G',
         "gr\x81\xE1"
         "en",
         "gr\x81\xE1"
         "end",
         "gr\x81\xE1"
         "end"},
        {'g', "handeln", "handelnd", "handelnd"},
        {'E', "regnete2geregnet", "geregnet", "geregnet"},
        {'V', "zumachen", "zuzumachen", "zuzumachen"},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.text, c.src);
        w->cls0 = c.cls == 'V' ? 'V' : c.cls;
        w->tran_cls = c.cls;
        w->verb_form = c.cls == 'E' ? 1 : 0;
        w->number = 1;
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, AParticipleAPassMadeAnotherClassIsTheParticipleAsTyped) {
    // The finder read a participle and gave it its infinitive; the parser
    // made it an adjective or an adverb: the participle as typed, not the
    // infinitive. A word the finder read otherwise keeps its translation.
    const struct {
        char cls;
        const char* text;
        const char* src;
        std::uint8_t cls0;
        const char* want;
    } cases[] = {
        {'A', "machen", "gemacht", 'E', "gemacht"},
        {'D', "leben", "gelebt", 'E', "gelebt"},
        {'D', "lange", "lange", 'D', "lange"},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.text, c.src);
        w->cls0 = c.cls0;
        w->tran_cls = c.cls0;
        w->verb_form = 1;
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, ANounOrVerbLeftUndecidedTakesTheVerbsForm) {
    // Class "Z" with the verb's meaning and the person the finder read:
    // the finite form, which the noun shares; without a person, or with
    // the noun's meaning, the text stays.
    const struct {
        const char* text;
        int person;
        const char* want;
    } cases[] = {
        {"wissen", 3, "wei\xE1"},
        {"machen", 3, "macht"},
        {"arbeiten", 0, "arbeiten"},
        {"macht", 3, "macht"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('Z', c.text);
        w->tran_cls = 'N';
        w->person = static_cast<std::uint8_t>(c.person);
        EXPECT_EQ(Formed(w), c.want) << c.text;
    }
}

TEST_F(VerbForms, AnAuxiliaryComesOutInItsFiniteForm) {
    // The present of an auxiliary translates to its infinitive. Made a verb
    // it takes its person's form, "sein" its own plural; left an auxiliary
    // (or misread as an adverb) it stays as typed, unless the parser wrote
    // the form; "sein" typed as itself (also the possessive) stays.
    const struct {
        char cls;
        const char* text;
        const char* src;
        int person, number;
        bool chosen;
        const char* want;
    } cases[] = {
        {'V', "sein", "sind", 3, 1, false, "sind"},       {'V', "sein", "sind", 0, 1, false, "sind"},
        {'V', "sein", "seid", 2, 1, false, "seid"},       {'V', "sein", "sein", 3, 1, false, "sein"},
        {'V', "sein", "ist", 3, 0, false, "ist"},         {'X', "sein", "ist", 3, 0, false, "ist"},
        {'X', "sein", "sind", 3, 1, false, "sind"},       {'X', "haben", "habe", 1, 0, false, "habe"},
        {'X', "werden", "Werdet", 2, 1, false, "werdet"}, {'X', "sind", "ist", 3, 1, true, "sind"},
        {'D', "sein", "ist", 3, 0, false, "ist"},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.text, c.src);
        w->cls0 = 'X';
        w->tran_cls = 'X';
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->pflag[12] = c.chosen ? 1 : 0;
        EXPECT_EQ(Formed(w), c.want) << c.cls << " " << c.src;
    }
}

TEST_F(VerbForms, APastWhosePersonItsSubjectSettledIsBuiltFromTheTypedForm) {
    // The translation may be an infinitive or the typed form itself: the
    // past is rebuilt from what was typed, weak "-te", strong stems and the
    // strong stems in "t" and "d" that take "-est", "-et", "-en".
    const struct {
        const char* tran;
        const char* src;
        int person, number;
        const char* want;
    } cases[] = {
        {"lebtet", "lebtet", 3, 1, "lebten"},     {"leben", "lebtest", 1, 0, "lebte"},
        {"lebtet", "lebtet", 2, 0, "lebtest"},    {"nahmt", "nahmt", 1, 0, "nahm"},
        {"nahmen", "nahmen", 2, 1, "nahmt"},      {"nahm", "nahm", 3, 1, "nahmen"},
        {"gabst", "gabst", 3, 0, "gab"},          {"hieltet", "hieltet", 2, 0, "hieltest"},
        {"hielt", "hielt", 2, 1, "hieltet"},      {"taten", "taten", 3, 0, "tat"},
        {"standen", "standen", 2, 0, "standest"}, {"stand", "stand", 2, 1, "standet"},
        {"redeten", "redeten", 1, 0, "redete"},   {"dachten", "dachten", 3, 0, "dachte"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('V', c.tran, c.src);
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->verb_form = 1;
        w->gcls_a = 'V';
        w->pflag[parser_flag::kPersonFromSubject - 1] = 1;
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, ATypedFormTakesItsSubjectsPersonInItsOwnTenseAndMood) {
    // Rebuilt from the typed form, never from the infinitive, and never in
    // another tense: the past and past subjunctive of full verbs,
    // auxiliaries and modals (a stem with an umlaut is a subjunctive's,
    // whose "-e" a short form drops), the present subjunctive the
    // dictionaries hold as typed, a second or third person singular held
    // so. A stem that is also another verb's present is that present.
    // Bytes: 0x84 a-umlaut, 0x94 o-umlaut, 0x81 u-umlaut.
    const struct {
        char cls;
        const char* src;
        int verb_form, person, number;
        const char* want;
    } cases[] = {
        {'V', "kauften", 1, 3, 0, "kaufte"},
        {'X', "h\x84tten", 1, 3, 0, "h\x84tte"},
        {'X', "h\x84ttet", 1, 1, 1, "h\x84tten"},
        {'X', "h\x84tte", 1, 2, 0, "h\x84ttest"},
        {'X', "w\x81rdest", 1, 1, 0, "w\x81rde"},
        {'X', "w\x81rden", 1, 3, 0, "w\x81rde"},
        {'X', "w\x84rst", 1, 1, 0, "w\x84re"},
        {'X', "k\x94nnte", 1, 2, 1, "k\x94nntet"},
        {'V', "k\x84men", 1, 3, 0, "k\x84me"},
        {'V',
         "g\x84"
         "best",
         1, 1, 0,
         "g\x84"
         "be"},
        {'V', "k\x94nne", 0, 1, 1, "k\x94nnen"},
        {'V', "k\x94nne", 0, 2, 0, "k\x94nnest"},
        {'X', "m\x81sse", 0, 2, 1, "m\x81sset"},
        {'X', "sei", 0, 1, 1, "seien"},
        {'V', "abgebest", 0, 3, 0, "abgebest"},  // the older present too
        {'V', "handle", 0, 2, 0, "handle"},      // a present of "handeln"
        {'V', "backt", 0, 2, 0, "backst"},
        {'V', "backst", 0, 3, 0, "backt"},
        {'V', "breittritt", 0, 2, 0, "breittritt"},  // a stem in "t": not the plain ending
        {'V', "gelangst", 1, 3, 0, "gelangt"},
        {'V', "gelangt", 1, 1, 0, "gelange"},
        {'V', "gelangen", 1, 3, 0, "gelangt"},
        {'V', "gabst", 1, 3, 0, "gab"},
    };
    for (const auto& c : cases) {
        in_word* w = Word(c.cls, c.src, c.src);
        w->cls0 = static_cast<std::uint8_t>(c.cls);
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->verb_form = static_cast<std::uint8_t>(c.verb_form);
        w->gcls_a = 'V';
        w->pflag[parser_flag::kPersonFromSubject - 1] = 1;
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, AnUmlautItsVerbDoesNotHaveStaysAsTyped) {
    // The look-up read the typed form through the letters without its
    // umlaut: the form built keeps the umlaut in the stem it shares with
    // the typed word, also where its subject settled another person. A
    // verb whose present has the umlaut drops it where its person has none.
    // Bytes: 0x84 a-umlaut, 0x81 u-umlaut.
    const struct {
        const char* text;
        const char* src;
        int person, number;
        bool settled;
        const char* want;
    } cases[] = {
        {"sagen", "s\x84gt", 3, 0, false, "s\x84gt"},
        {"sagen", "s\x84gt", 2, 0, true, "s\x84gst"},
        {"drucken",
         "dr\x81"
         "ckt",
         3, 0, false,
         "dr\x81"
         "ckt"},
        {"backt",
         "b\x84"
         "ckt",
         3, 0, false,
         "b\x84"
         "ckt"},
        {"backt",
         "b\x84"
         "ckt",
         2, 0, true,
         "b\x84"
         "ckst"},
        {"fahren", "f\x84hrt", 2, 1, true, "fahrt"},
        {"sagen", "sagt", 3, 0, false, "sagt"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('V', c.text, c.src);
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->gcls_a = 'V';
        w->pflag[parser_flag::kPersonFromSubject - 1] = c.settled ? 1 : 0;
        EXPECT_EQ(Formed(w), c.want) << c.src << " " << c.person;
    }
}

TEST_F(VerbForms, APastThatIsPersonalAlreadyStays) {
    // A past form the look-up left as typed, in the person a pass gave it:
    // after an s-sound "-t" is the second person singular.
    // Bytes: 0xE1 sharp s.
    const struct {
        const char* text;
        int person, number;
        const char* want;
    } cases[] = {
        {"hie\xE1t", 2, 0, "hie\xE1t"}, {"sa\xE1t", 2, 0, "sa\xE1t"}, {"gingst", 2, 0, "gingst"},
        {"ging", 2, 0, "gingst"},       {"hielt", 2, 0, "hieltest"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('V', c.text, c.text);
        w->person = static_cast<std::uint8_t>(c.person);
        w->number = static_cast<std::uint8_t>(c.number);
        w->verb_form = 1;
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.text;
    }
}

TEST_F(VerbForms, AVerbTypedInTheOldSpellingKeepsIt) {
    // The old spelling's "\xE1" and the older "-et" stay as typed.
    // Bytes: 0xE1 sharp s, 0x81 u-umlaut, 0x84 a-umlaut.
    const struct {
        const char* text;
        const char* src;
        int person;
        const char* want;
    } cases[] = {
        {"essen", "i\xE1t", 3, "i\xE1t"},
        {"essen", "isst", 3, "isst"},
        {"lassen", "l\x84\xE1t", 3, "l\x84\xE1t"},
        {"k\x81ssen", "k\x81\xE1t", 2, "k\x81\xE1t"},
        {"freuen", "freuet", 3, "freuet"},
        {"gehen", "Gehet", 3, "gehet"},
        {"gehen", "geht", 3, "geht"},
        {"reden", "redet", 3, "redet"},
        {"m\x81ssen", "mu\xE1", 3, "mu\xE1"},
        {"gr\x81\xE1"
         "en",
         "gr\x81\xE1t", 3, "gr\x81\xE1t"},
    };
    for (const auto& c : cases) {
        in_word* w = Word('V', c.text, c.src);
        w->person = static_cast<std::uint8_t>(c.person);
        w->gcls_a = 'V';
        EXPECT_EQ(Formed(w), c.want) << c.src;
    }
}

TEST_F(VerbForms, APhraseTailAfterTheVerbIsKept) {
    EXPECT_EQ(Verb("gehen nach hause", 3, 0), "geht nach hause");
    EXPECT_EQ(Verb("nach hause gehen", 3, 0), "nach hause gehen");
    in_word* w = Word('V', "gehen nach hause");
    w->person = 3;
    w->gcls_a = 'A';
    EXPECT_EQ(Formed(w), "gehen nach hause");
}

TEST_F(VerbForms, FormsNeverGrowPastTheTranslationText) {
    std::string text(247, 'a');
    text += "wandern";  // 254 letters: "du ...wanderst" would need one more
    in_word* w = Word('V', text.c_str());
    w->person = 2;
    EXPECT_EQ(Formed(w).size(), 254u);
}

}  // namespace
}  // namespace gorvan
