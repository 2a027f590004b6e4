// Real sentences through the whole program with the real German
// dictionaries (label realdict): the generator's output text. Texts are
// code page 850, as the program reads and writes them in the "C" locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

// The program's output for the text, without banner and statistics.
std::string Rewrite(const std::string& text, std::vector<std::string> args = {}) {
    TempDir cwd;
    RunOptions opts;
    opts.args = {"-SE-"};
    opts.args.insert(opts.args.end(), args.begin(), args.end());
    opts.input = text;
    opts.cwd = cwd.path();
    const Result r = RunProgram(GORVAN_PROGRAM, opts);
    EXPECT_EQ(r.exit_code, 0) << text;
    return r.out;
}

// A UTF-8 sentence through the program in the "C.UTF-8" locale, without
// its line end.
std::string RoundTrip(const char* sentence) {
    TempDir cwd;
    RunOptions opts;
    opts.args = {"-SE-"};
    opts.input = std::string(sentence) + "\n";
    opts.cwd = cwd.path();
    opts.locale = "C.UTF-8";
    const Result r = RunProgram(GORVAN_PROGRAM, opts);
    EXPECT_EQ(r.exit_code, 0) << sentence;
    return r.out.size() && r.out.back() == '\n' ? r.out.substr(0, r.out.size() - 1) : r.out;
}

TEST(RealGenerator, EveryWordComesOutAsOneTranslation) {
    // "krank" has an adjective and an adverb variant: one of them is shown,
    // with no class letter.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-G-"}}) {
        const std::string out = Rewrite("Er ist krank.\n", args);
        EXPECT_NE(out.find(" krank."), std::string::npos) << out;
        EXPECT_EQ(out.find("Dkrank"), std::string::npos) << out;
    }
}

TEST(RealGenerator, SentencesComeOutInTheirWordForms) {
    // Verbs in each person of the present and the past, strong verbs,
    // plural nouns, genitives, and adjectives and articles by the context
    // classes of the word-class pass. Each sentence must come out as it went
    // in (UTF-8 in the "C.UTF-8" locale).
    const char* const sentences[] = {
        "Du wirfst den Ball.",
        "Er wirft den Ball.",
        "Ich werfe den Ball.",
        "Er arbeitet viel.",
        "Du arbeitest viel.",
        "Ihr arbeitet viel.",
        "Ihr geht.",
        "Er f\xC3\xA4hrt schnell.",
        "Du f\xC3\xA4hrst schnell.",
        "Er gibt mir Geld.",
        "Du gibst mir Geld.",
        "Du liest gern.",
        "Du sprichst laut.",
        "Du siehst die Kinder.",
        "Er nahm das Geld.",
        "Du nahmst das Geld.",
        "Wir nahmen das Geld.",
        "Die Kinder lachten.",
        "Du lachst.",
        "Du wanderst gern.",
        "Er hat das Geld genommen.",
        "Die Frauen lesen B\xC3\xBC"
        "cher.",
        "Ein guter Mann kommt.",
        "Der gute Mann kommt.",
        "Ein gutes Kind spielt.",
        "Die alten H\xC3\xA4user stehen.",
        "Die alten M\xC3\xA4nner lachen.",
        "Ich sehe einen alten Mann.",
        "Ich kaufe einen guten Wein.",
        "Wir trinken guten Wein.",
        "Die T\xC3\xBCr des alten Hauses klemmt.",
        "Das Dach des Hauses brennt.",
        "Der Besitzer eines alten Hauses lacht.",
        // Adjectives whose context gives no ending keep their source's.
        "Ein Bekannter kam gestern.",
        "Er verlangte das gesamte Geld.",
        "Der Motor wurde schwerer.",
        "Wir helfen alten Menschen.",
        "Das Gute siegt.",
        // Separable verbs keep the verb and its particle where they stand;
        // a preposition after a verb is no particle.
        "Er f\xC3\xA4ngt morgen an.",
        "Sie fing an.",
        "Ein Bekannter spricht ihn an, ob er kommt.",
        "Sie fing an zu lachen.",
        "Ich gehe nach Hause, weil ich m\xC3\xBC"
        "de bin.",
        "Das Buch liegt auf dem Tisch.",
        "Er legt es auf den Tisch.",
        "F\xC3\xA4ngt er an?",
        "H\xC3\xB6rst du zu?",
        // A "zu" infinitive of a separable verb stays one word.
        "Er versuchte abzuhauen.",
        "Er hat keine Lust anzufangen.",
        "Es ist schwer, ihn anzuerkennen.",
        "Abzuhauen ist leicht.",
        "Er versucht, ihn anzusehn.",
        "Eine eingescannte Skizze hat Charme.",
        "Mit Einzugsfach.",
    };
    for (const char* s : sentences) EXPECT_EQ(RoundTrip(s), s);
}

TEST(RealGenerator, VerbsKeepTheFormTheirSentenceGives) {
    // A verb agrees with its subject already: a subject the form rules out
    // leaves the verb as it is ("Sie heißt", a noun before an infinitive);
    // present forms that end like a past stay present; a participle stays
    // one after its auxiliary, and an infinitive one before a modal or
    // after "zu"; "sein" with a participle is the passive of a state.
    const char* const sentences[] = {
        "Sie hei\xC3\x9Ft Anna.",
        "Lautsprecher verst\xC3\xA4rken die Stimme.",
        "Man kann nicht Schach spielen.",
        "Sie kennt die Kunst.",
        "Das wei\xC3\x9F ich nicht.",
        "Ich arbeite viel.",
        "Ich bitte dich.",
        "Die Leute warten.",
        "Die M\xC3\xA4nner arbeiten.",
        "Er hat das Auto gekauft.",
        "Wir haben es gesehen.",
        "Die wir nur tun k\xC3\xB6nnen.",
        "Ich habe damit nichts zu tun.",
        "Man wird es ihm deutlich machen m\xC3\xBCssen.",
        "Wir wollen h\xC3\xB6ren.",
        "Das Feuer ist gel\xC3\xB6scht.",
        "Er ist gefallen.",
        "Da nichts zu sehen ist, gehen sie.",
        "Kopieren ist billig.",
        "Sie h\xC3\xA4tte sagen m\xC3\xBCssen.",
        "Es wird w\xC3\xA4rmer werden.",
        "Die Zuschauer haben bezahlt.",
        "Er hat versucht, anzufangen.",
        "Was ist der Unterschied?",
        "Jeder wei\xC3\x9F es.",
        "\"Es geht nicht\", sagte der Mann.",
        "Taugt zwar nichts, macht aber viel her.",
        "Die Leute sind hier.",
        "Wie der Mensch es bisher zu tun pflegte.",
    };
    for (const char* s : sentences) EXPECT_EQ(RoundTrip(s), s);
}

TEST(RealGenerator, AuxiliariesKeepTheFormTyped) {
    // An auxiliary or modal comes out in the finite form the sentence has:
    // present and past, singular and plural, after a plural noun too.
    const char* const sentences[] = {
        "Er ist krank.\n",
        "Er war krank.\n",
        "Ich bin krank.\n",
        "Du hast Hunger.\n",
        "Wir sind krank.\n",
        "Er hatte Hunger.\n",
        "Er wurde krank.\n",
        "Ihr seid krank.\n",
        "Die Kinder haben Hunger.\n",
        "Die Kinder wollen Geld.\n",
        "Die M\x84nner haben ein Haus.\n",
        "Er wird das Haus haben.\n",
    };
    for (const char* s : sentences) EXPECT_EQ(Rewrite(s), s);
}

}  // namespace
}  // namespace gorvan::e2e
