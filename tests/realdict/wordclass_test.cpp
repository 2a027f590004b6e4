// The word-class pass on real sentences with the real German dictionaries:
// the class picture of each sentence (standard error, locale "C", so the
// bytes pass unchanged).
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

TEST(RealWordClasses, ClassPictures) {
    // Bytes: 0x84 a-umlaut, 0x81 u-umlaut.
    const struct {
        const char* sentence;
        const char* picture;
    } cases[] = {
        {"Die Kinder spielten gestern im Garten.", "*TNVDPN*"},
        {"Er f\x84ngt morgen mit der Arbeit an.", "*RVDPTNP*"},
        {"Hast du den alten Mann gesehen?", "*XRTANE*"},
        {"Wir gehen in die Stadt.", "*RVPTN*"},
        {"Das Geschenk ist f\x81r die Frau.", "*TNXPLN*"},
        // Names the word lists hold are names (0x89), not nouns, nor
        // compounds of a noun their end happens to be ("Ham|burg").
        {"Peter und Maria wohnen in Hamburg.",
         "*\x89"
         "C\x89VP\x89*"},
        {"Kennst du den Mann, der dort steht?", "*VRTN,TDV*"},
        {"Er ist 1999 geboren.", "*RXhE*"},
        // Two nouns after a number are nouns.
        {"Zutaten f\x81r 4 Gedecke: 500 g Spargel.", "*NPIN:INN*"},
        // A noun after a pronoun is a noun.
        {"Die Laster der Mehrheit nennt man Tugenden.", "*TNONVRN*"},
    };
    for (const auto& c : cases) {
        TempDir cwd;
        RunOptions o;
        o.args = {"-SE-"};
        o.input = std::string(c.sentence) + "\n";
        o.cwd = cwd.path();
        const Result r = RunProgram(GORVAN_PROGRAM, o);
        EXPECT_EQ(r.exit_code, 0) << c.sentence;
        EXPECT_EQ(r.err, std::string("\n\n  Wortarten:") + c.picture + "\n") << c.sentence;
    }
}

}  // namespace
}  // namespace gorvan::e2e
