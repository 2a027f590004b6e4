// Adjective forms and the forms of the context classes of adjectives and
// determiners: one table per rule list, with the parser's flags and the
// next record's number and gender set directly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

struct Case {
    const char* text;
    const char* flags;  // parser flags set, as digits ("71": flags 7 and 1)
    const char* next;   // the next record: "S" or "P", then its genders ("SM", "PF", "S")
    const char* want;
    char tran_cls = 'A';  // the word's translation class
};

class AdjectiveForms : public GenTest {
protected:
    void Check(std::uint8_t cls, const Case& c) {
        SCOPED_TRACE(std::string(c.text) + " " + c.flags + " " + c.next);
        Frame();
        in_word* w = Word(static_cast<char>(cls), c.text);
        w->tran_cls = static_cast<std::uint8_t>(c.tran_cls);
        for (const char* f = c.flags; *f; ++f) w->pflag[*f - '1'] = 1;
        in_word* next = Word('N', "x");
        next->number = c.next[0] == 'P' ? 1 : 0;
        for (const char* g = c.next[0] ? c.next + 1 : c.next; *g; ++g)
            next->ga.w[1] |= *g == 'M' ? 0x1 : *g == 'F' ? 0x2 : *g == 'U' ? 0x4 : 0x8;
        Frame();
        EXPECT_EQ(Formed(w), c.want);
        clrtrans(&e.sentence);
    }
};

TEST_F(AdjectiveForms, Adjectives) {
    // Flags 5 and 6 together: the strong dative after a bare preposition
    // ("mit altem Wein"), not "altenem".
    const Case cases[] = {
        {"gut", "71", "SM", "gute"},    {"gut", "7", "SM", "guten"},       {"gut", "7", "SF", "gute"},
        {"gut", "7", "PM", "guten"},    {"leise", "7", "PF", "leisen"},    {"offen", "7", "PU", "offenen"},
        {"gut", "6", "P", "gute"},      {"gut", "6", "SM", "guten"},       {"gut", "3", "S", "guten"},
        {"gut", "5", "SM", "gutem"},    {"extrem", "5", "SM", "extremem"}, {"leise", "5", "SM", "leisem"},
        {"gut", "5", "SU", "gutem"},    {"gut", "5", "SF", "guter"},       {"gut", "5", "PM", "guten"},
        {"gut", "72", "SF", "gute"},    {"gut", "2", "SM", "guten"},       {"gut", "6", "SF", "gute"},
        {"gut", "6", "SU", "gutes"},    {"leise", "6", "SU", "leises"},    {"gut", "7", "SU", "gute"},
        {"gut", "", "SM", "gut"},       {"gut", "5", "", "gut"},           {"dunkel", "71", "SM", "dunkle"},
        {"teuer", "5", "PM", "teuren"}, {"viel", "6", "P", "viele"},       {"rosa", "6", "SM", "rosa"},
        {"rosa", "7", "SF", "rosa"},    {"lila", "5", "SF", "lila"},       {"klein", "7", "PM", "kleinen"},
        {"alt", "56", "SM", "altem"},   {"alt", "56", "SU", "altem"},      {"alt", "56", "PM", "alten"},
    };
    for (const auto& c : cases) Check('A', c);
    // A determiner read as an adjective between two nouns is declined
    // already ("das Haus eines Mannes").
    Check('A', {"eines", "3", "SM", "eines", 'T'});
    Check('A', {"dieses", "13", "SU", "dieses", 'T'});
}

TEST_F(AdjectiveForms, AnAdjectiveTypedBareTakesNoEnding) {
    // Before a noun only a word that takes no ending stands bare ("viel
    // Geld", "zwei Tage"); typed with an ending, the rules give it.
    for (const auto& [src, want] :
         {std::pair{"viel", "viel"}, std::pair{"zwei", "zwei"}, std::pair{"gutes", "gutes"}}) {
        in_word* w = Word('A', src == std::string("gutes") ? "gut" : src, src);
        w->pflag[5] = 1;
        in_word* next = Word('N', "geld");
        next->ga.w[1] = 0x4;
        Frame();
        EXPECT_EQ(Formed(w), want) << src;
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, ContextClasses) {
    const struct {
        std::uint8_t cls;
        Case c;
    } cases[] = {
        // strong declension, no article: "guter Wein", "gutes Bier"
        {0xE9, {"jen", "", "SM", "jener", 'T'}},
        {0xE9, {"jener", "", "SM", "jener", 'T'}},
        {0xE9, {"jen", "", "SU", "jenes", 'T'}},
        {0xE9, {"jen", "", "SF", "jene", 'T'}},
        {0xE9, {"jen", "", "PM", "jene", 'T'}},
        {0xE9, {"jen", "7", "SM", "jene", 'T'}},
        {0xE9, {"dies", "", "SU", "dies", 'T'}},
        {0xE9, {"gut", "", "SM", "guter"}},
        {0xE9, {"sauber", "", "SM", "sauberer"}},
        {0xE9, {"gut", "", "SU", "gutes"}},
        // after "ein", "kein": "ein guter Mann", "ein gutes Kind"
        {0xE8, {"kein", "", "SM", "keiner", 'T'}},
        {0xE8, {"kein", "", "SU", "keines", 'T'}},
        {0xE8, {"kein", "", "SF", "keine", 'T'}},
        {0xE8, {"keinen", "", "SM", "keiner", 'T'}},
        {0xE8, {"gut", "", "SM", "guter"}},
        {0xE8, {"offen", "", "SM", "offener"}},
        {0xE8, {"gut", "", "SU", "gutes"}},
        // after "der", "das", "die": "der gute Mann", "die alten Haeuser"
        {0xFC, {"gut", "", "SM", "gute"}},
        {0xFC, {"alt", "", "PU", "alten"}},
        {0xFC, {"gut", "", "S", "gut"}},
        // after a verb and an article
        {0xE7, {"welch", "", "SM", "welchen", 'T'}},
        {0xE7, {"jen", "", "SM", "jen", 'T'}},
        {0xE7, {"eine", "", "SM", "einen", 'T'}},
        {0xE7, {"alt", "", "SM", "alten"}},
        {0xE7, {"gut", "6", "SU", "gutes"}},
        {0xE7, {"gut", "7", "P", "guten"}},
        {0xDC, {"gut", "", "SF", "gute"}},
        {0xDC, {"gut", "7", "SU", "gutes"}},
        {0xDC, {"gut", "6", "P", "guten"}},
        // after a preposition and an article: "mit guten Freunden"
        {0xE4, {"welch", "75", "SU", "welchen", 'T'}},
        {0xE4, {"dieses", "75", "SU", "diesen", 'T'}},
        {0xE4, {"jenen", "75", "SU", "jenen", 'T'}},
        {0xE4, {"gut", "", "P", "guten"}},
        {0xE4, {"gut", "", "SF", "guten"}},
        {0xA3, {"dies", "", "PM", "dieser", 'T'}},
        {0xA3, {"dies", "", "SU", "diesen", 'T'}},
        {0xA2, {"der", "", "SM", "dem", 'T'}},
        {0xA2, {"des", "", "SM", "dem", 'T'}},
        {0xA2, {"dieser", "", "SM", "diesem", 'T'}},
        {0xA2, {"jen", "", "SF", "jener", 'T'}},
        {0xA2, {"jen", "", "PM", "jenen", 'T'}},
        {0xA2, {"sauber", "", "SM", "sauberem"}},
        {0xE0, {"dies", "", "SU", "dieses", 'T'}},
        {0xE0, {"welch", "", "SU", "welches", 'T'}},
        {0xE0, {"jen", "", "SM", "jenen", 'T'}},
    };
    for (const auto& c : cases) Check(c.cls, c.c);
}

TEST_F(AdjectiveForms, SourceLetterTailPrefixAndVon) {
    Frame();
    in_word* a = Word('A', "gut", "Gut");
    a->pflag[6] = 1;
    a->mark = 0xA1;
    std::strcpy(a->prefix_tran, "an-");
    in_word* d = Word(static_cast<char>(0xE7), "welch", "Welche");
    d->tran_cls = 'T';
    d->flags = 1;
    in_word* k = Word(static_cast<char>(0xE8), "kein", "Keine");
    k->tran_cls = 'T';
    in_word* e9 = Word(static_cast<char>(0xE9), "jen", "Jene");
    e9->flags = 1;
    Frame();
    EXPECT_EQ(Formed(a), "gutan-");
    EXPECT_STREQ(a->src, "gut");
    EXPECT_STREQ(a->prefix_tran, "");
    EXPECT_EQ(Formed(d), "welch von");
    EXPECT_STREQ(d->src, "welche");
    Formed(k);
    EXPECT_STREQ(k->src, "Keine");  // lowered only with the translation class "K"
    EXPECT_EQ(Formed(e9), "jen");
}

TEST_F(AdjectiveForms, WithoutAnEndingFromItsContextTheSourceEndingStays) {
    const struct {
        char cls;
        const char* tran;
        const char* src;
        const char* flags;
        const char* want;
    } cases[] = {
        {'A', "gesamt", "gesamte", "", "gesamte"},
        {'A', "dunkel", "dunklen", "", "dunklen"},
        {'A', "teuer", "teurer", "", "teurer"},
        {'A', "leise", "leiseste", "", "leiseste"},
        {'A', "schnell", "schneller", "", "schneller"},
        {'A', "gut", "gutartig", "", "gut"},  // no ending, another word
        {'A', "gut", "gutes", "5", "gutem"},  // the context's ending stands
        {'D', "bekannt", "Bekannter", "", "bekannter"},
        // The next record has no gender: no rule of the class applies.
        {static_cast<char>(0xE7), "einzig", "einzige", "", "einzige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        Frame();
        in_word* a = Word(c.cls, c.tran, c.src);
        a->tran_cls = 'A';
        for (const char* f = c.flags; *f; ++f) a->pflag[*f - '1'] = 1;
        in_word* noun = Word('N', "mann");
        noun->ga.w[1] = c.cls == 'A' ? 0x1 : 0;
        Frame();
        EXPECT_EQ(Formed(a), c.want);
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, AnAlternativeHasNoNextRecordAndTakesNoEnding) {
    Frame();
    in_word* a = Word('A', "gut");
    a->pflag[6] = 1;
    a->pflag[0] = 1;
    in_word* noun = Word('N', "mann");
    noun->ga.w[1] = 0x1;
    Frame();
    in_word* alt = enque_word2r(&e, a, "toll", 0);
    a->next_alt = alt;
    EXPECT_EQ(Formed(a), "gute");
    EXPECT_EQ(Formed(alt), "toll");
}

TEST_F(AdjectiveForms, AFormThatAgreesWithItsDeterminerAndNounStands) {
    // The marks given ask for another ending; the typed one stands when it
    // fits the determiner and noun typed around it. A determiner that came
    // out rewritten (source "ein", text "einen") takes the ending along.
    // Bytes: 0x94 o-umlaut, 0xE1 sharp s.
    const struct {
        const char* det_src;  // "" no determiner: a verb stands before; "uns" a pronoun
        const char* det_text;
        const char* adverb;  // "" none
        const char* tran;
        const char* src;
        const char* flags;
        const char* noun;  // "SM", "PF" ...; "" no noun follows
        const char* want;
    } cases[] = {
        {"ein", "ein", "", "gewiss", "gewisser", "7", "SM", "gewisser"},
        {"im", "in dem", "", "englisch", "englischen", "56", "SU", "englischen"},
        {"", "", "", "neu", "neue", "27", "PF", "neue"},
        {"einem", "einem", "schwarz", "gestreift", "gestreiften", "17", "SU", "gestreiften"},
        {"ein", "ein", "sehr", "gut", "guter", "2", "SM", "guter"},
        {"", "", "", "gro\xE1",
         "gr\x94\xE1"
         "er",
         "26", "",
         "gr\x94\xE1"
         "er"},
        {"das", "das", "", "gro\xE1",
         "gr\x94\xE1"
         "ere",
         "5", "SU",
         "gr\x94\xE1"
         "ere"},
        // A determiner that fits the noun in no way is a pronoun of its own.
        {"das", "das", "", "schwarz", "schwarze", "7", "PF", "schwarze"},
        // After a pronoun the phrase may have begun earlier: either declension.
        {"uns", "uns", "", "bekannt", "bekannten", "7", "SF", "bekannten"},
        // The rules decide: a rewritten determiner, a form that does not fit.
        {"ein", "einen", "", "geschmeidig", "geschmeidiger", "2", "SM", "geschmeidigen"},
        {"der", "der", "", "neu", "neues", "71", "SM", "neue"},
        {"", "", "", "gut", "gutes", "5", "SM", "gutem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        Frame();
        if (*c.det_src) {
            in_word* det = Word('T', c.det_text, c.det_src);
            if (c.det_src[1] == 'm') det->cls = det->tran_cls = 'P';
            if (c.det_src[0] == 'u') det->cls = det->tran_cls = 'R';
        } else {
            Word('V', "sehen", "sieht");
        }
        if (*c.adverb) Word('D', c.adverb, c.adverb);
        in_word* a = Word('A', c.tran, c.src);
        for (const char* f = c.flags; *f; ++f) a->pflag[*f - '1'] = 1;
        if (*c.noun) {
            in_word* noun = Word('N', "ding");
            noun->number = c.noun[0] == 'P' ? 1 : 0;
            noun->ga.w[1] = c.noun[1] == 'M' ? 0x1 : c.noun[1] == 'F' ? 0x2 : 0x4;
        } else {
            Word('J', "als", "als");
        }
        Frame();
        EXPECT_EQ(Formed(a), c.want);
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, AnAdjectiveReadAsANounOrAParticipleKeepsItsTypedForm) {
    // "die Alten", "der Einzelne", "der anderen", "seine eigenen": the
    // adjective stands for its noun.
    const struct {
        char cls;
        const char* det;
        const char* tran;
        const char* src;
        const char* want;
    } cases[] = {
        {'N', "die", "alt", "Alten", "alten"},
        {'N', "der", "einzeln", "Einzelne", "einzelne"},
        {'E', "der", "andere", "anderen", "anderen"},
        {'E', "seine", "eigen", "eigenen", "eigenen"},
        {'V', "die", "verschieden", "verschiedenen", "verschiedenen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        Frame();
        Word('T', c.det, c.det);
        in_word* a = Word(c.cls, c.tran, c.src);
        a->tran_cls = 'A';
        Frame();
        EXPECT_EQ(Formed(a), c.want);
        if (c.cls == 'N') {
            EXPECT_EQ(a->src[0], c.src[0]);
        }
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, AnAdverbOrVerbFormReadAsAnAdjectiveTakesNoEnding) {
    // "mit nur drei", "ohne zuvor eine Bestellung": the parser's dative and
    // strong marks on a word typed as its adverb or verb translation.
    for (const char tran_cls : {'D', 'V', 'Z'}) {
        SCOPED_TRACE(tran_cls);
        Frame();
        Word('P', "ohne", "ohne");
        in_word* a = Word('A', "zuvor", "zuvor");
        a->tran_cls = static_cast<std::uint8_t>(tran_cls);
        a->pflag[4] = a->pflag[5] = 1;
        in_word* noun = Word('N', "bestellung");
        noun->ga.w[1] = 0x2;
        Frame();
        EXPECT_EQ(Formed(a), "zuvor");
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, TheNounsNumberIsAGuessWhereItsFormsAreAlike) {
    // "die übrigen Fehler", "eines guten T-Shirts", "mehr alte Trinker",
    // "unter häufigem Umwenden" (a noun of unknown grammar).
    const struct {
        const char* det;  // "" a verb before
        const char* tran;
        const char* src;
        const char* noun;
        int number;
        std::uint32_t gender;
        const char* want;
    } cases[] = {
        {"die",
         "\x81"
         "brig",
         "\x81"
         "brigen",
         "Fehler", 0, 0x1,
         "\x81"
         "brigen"},
        {"eines", "gut", "guten", "Shirts", 1, 0x4, "guten"},
        {"", "alt", "alte", "Trinker", 0, 0x1, "alte"},
        {"", "h\x84ufig", "h\x84ufigem", "Umwenden", 1, 0, "h\x84ufigem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        Frame();
        if (*c.det)
            Word('T', c.det, c.det);
        else
            Word('V', "geben", "gibt");
        in_word* a = Word('A', c.tran, c.src);
        a->pflag[0] = a->pflag[6] = 1;
        in_word* noun = Word('N', c.noun, c.noun);
        noun->number = static_cast<std::uint8_t>(c.number);
        noun->ga.w[1] = c.gender;
        Frame();
        EXPECT_EQ(Formed(a), c.want);
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, ALowerCaseWordReadAsTheNounOfAnAdjectiveIsThatAdjective) {
    // "teurer Freund" read as a form of "das Teure"; typed with a capital
    // it is the noun and takes the noun's forms.
    const struct {
        const char* tran;
        const char* src;
        const char* want;
    } cases[] = {
        {"teure", "teurer", "teurer"},
        {"fragile", "fragilen", "fragilen"},
        {"teure", "teure", "teure"},
        {"teure", "Teurer", "teure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        Frame();
        in_word* n = Word('N', c.tran, c.src);
        n->ga.w[1] = 0x4;
        Frame();
        EXPECT_EQ(Formed(n), c.want);
        clrtrans(&e.sentence);
    }
}

TEST_F(AdjectiveForms, ALowerCasePluralInNAfterADeterminerAndBeforeAVerbIsTheNoun) {
    // "aus den augen verlieren": the plural of "Auge", which takes the
    // noun's capital; before a noun ("den teuren Wagen"), a word typed with
    // a capital, or with another ending, it is the adjective, kept small.
    const struct {
        const char* tran;
        const char* src;
        char next_cls;
        const char* next;
        bool noun;
    } cases[] = {
        {"auge", "augen", 'V', "verlieren", true},
        {"teure", "teuren", 'N', "Wagen", false},
        {"teure", "teuren", 'V', "Verlieren", false},
        {"teure", "teurer", 'V', "verlieren", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.src) + " " + c.next);
        Frame();
        Word('T', "den", "den");
        in_word* n = Word('N', c.tran, c.src);
        n->ga.w[1] = 0x4;
        Word(c.next_cls, c.next, c.next);
        Frame();
        Formed(n);
        EXPECT_EQ(n->src[0] == c.src[0] - 0x20, c.noun) << n->src;
        clrtrans(&e.sentence);
    }
}

}  // namespace
}  // namespace gorvan
