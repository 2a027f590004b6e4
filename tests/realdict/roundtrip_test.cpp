// The round trip with the real German dictionaries: the dictionaries
// translate German into German, so a correct German sentence comes out as it
// went in. Each sentence stands for a fault that once changed it (locale
// "C": the bytes pass unchanged; line mode: one output line a sentence).
// A sentence with a grammar error comes out corrected.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

// The program's output lines for the sentences, given one a line.
std::vector<std::string> RunSentences(const std::vector<std::string>& sentences) {
    std::string input;
    for (const std::string& s : sentences) input += s + "\n";
    TempDir cwd;
    RunOptions o;
    o.args = {"-SE-", "-\\N"};
    o.input = input;
    o.cwd = cwd.path();
    const Result r = RunProgram(GORVAN_PROGRAM, o);
    EXPECT_EQ(r.exit_code, 0);
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

// The program's output for a text read sentence by sentence (not a line
// at a time): each sentence's closing mark reaches the parser apart from
// its words.
std::string RunText(const std::string& text) {
    TempDir cwd;
    RunOptions o;
    o.args = {"-SE-"};
    o.input = text;
    o.cwd = cwd.path();
    const Result r = RunProgram(GORVAN_PROGRAM, o);
    EXPECT_EQ(r.exit_code, 0);
    return r.out;
}

// Runs the sentences through the program and expects each back as it went
// in.
template <std::size_t N>
void ExpectComeBack(const char* const (&sentences)[N]) {
    const std::vector<std::string> out = RunSentences({std::begin(sentences), std::end(sentences)});
    ASSERT_GE(out.size(), N);
    for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(out[i], sentences[i]);
}

// A field of data/corrections.txt: \xHH and \\ stand for their bytes.
std::string Unescape(const std::string& f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '\\') {
            out += f[i];
        } else if (f[i + 1] == 'x' && i + 3 < f.size()) {
            out += static_cast<char>(std::stoi(f.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (i + 1 < f.size()) {
            out += f[++i];
        }
    }
    return out;
}

// Sentences with a grammar error and the sentences the program makes of
// them (data/corrections.txt, a pair a line): every correction the program
// makes is kept there, so that none is lost unnoticed.
TEST(Corrections, WrongSentencesComeOutCorrected) {
    std::ifstream in(GORVAN_TEST_SOURCE_DIR "/realdict/data/corrections.txt");
    ASSERT_TRUE(in);
    std::vector<std::string> wrong, right;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        ASSERT_EQ(line.find('\t', tab + 1), std::string::npos) << line;
        wrong.push_back(Unescape(line.substr(0, tab)));
        right.push_back(Unescape(line.substr(tab + 1)));
        ASSERT_NE(wrong.back(), right.back())
            << line;  // a sentence that comes back belongs to the round trip
    }
    ASSERT_FALSE(wrong.empty());
    const std::vector<std::string> out = RunSentences(wrong);
    ASSERT_GE(out.size(), wrong.size());
    for (std::size_t i = 0; i < wrong.size(); ++i) EXPECT_EQ(out[i], right[i]) << wrong[i];
}

TEST(RoundTrip, CorrectSentencesComeBackAsTheyWent) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // The subject after the verb keeps its article.
        "Heute kommt der Mann nicht.",
        "Dann fragt der Professor seinen Sohn.",
        // The comma before "aber" and "sondern" stays.
        "Wir haben zwar keine Regeln, aber wehe jemand verst\x94\xE1t dagegen.",
        // Words typed in lower case are no nouns.
        "Entspannen Sie sich.",
        "Sie haben recht.",
        "Nimm Dir Zeit, um zu lieben.",
        "Viele sagen, es sei gut.",
        "Mich k\x94nnen Sie kreuzweise.",
        "Es gibt Leute, die nehmen das ernst.",
        // A finite auxiliary keeps its form, also after a noun.
        "Das Leben ist sch\x94n.",
        "Ich bin m\x81"
        "de.",
        "Ist das wahr?",
        // An auxiliary keeps its finite form, "sind" as a verb too, also
        // where the parser read it as another class; "sein" typed stays.
        "Konzepte sind Kokolores.",
        "Wo sind Sie?",
        "Recht haben ist gut, Recht bekommen ist besser!",
        "Mir ist gerade etwas eingefallen.",
        "Das Tier verblies sein Hemd.",
        // A verb typed in the old spelling keeps it.
        "Er i\xE1t Brot.",
        "Der Hund fri\xE1t alles.",
        // A noun the finder read as a verb form is the word as typed.
        "Das ist das Wahre.",
        "Jeder Reiche redet.",
        "Die L\x94hne steigen.",
        // A finite verb is no participle, also as the second of two verbs.
        "Geduld verlieren hei\xE1t W\x81rde verlieren.",
        "Wer das braucht, ist noch lange nicht bescheuert!",
        // The old spelling's "\xE1" is no umlaut: "mu\xE1te" is no "m\x81\xE1te".
        "Er mu\xE1te lachen.",
        "Du mu\xE1t gehen.",
        "Wenn wir das w\x81\xE1ten!",
        "Ihr la\xE1t das.",
        // The older present with "-et" stays.
        "Er freuet sich.",
        // Adjectives joined by "und" or "oder" share the ending.
        "Wir wohnen in der alten und sch\x94nen Stadt.",
        "Sie liegt in der westlichen oder \x94stlichen H\x84lfte.",
        // A verb with an umlaut is no combination of words without it.
        "Er \x84u\xE1"
        "ert sich dazu nicht.",
        "Er war au\xE1"
        "er sich vor Freude.",
        // A verb form inside the phrase after "haben" is no participle of its perfect.
        "Er hat ein eignes selbgef\x84lliges Wohlgef\x81hl.",
        "Ich habe das Auto gefahren.",
        // A participle read as another class stays a participle.
        "Wie hast du das gemacht?",
        // A "zu" infinitive and a present participle stay as typed.
        "Man mu\xE1 f\x84hig sein, sie auszudr\x81"
        "cken.",
        "Er kam, um sie kennenzulernen.",
        "Er ging gr\x81\xE1"
        "end vorbei.",
        // A word typed with a capital inside the sentence is a noun.
        "Das hat keinen Wert.",
        // "zum" and "im" stay prepositions: no genitive after them.
        "Der Weg zum Bahnhof ist lang.",
        "Er hat viel im Kopf.",
        // After a preposition that holds its article the adjective declines
        // as after the article; after a bare one it takes the strong ending.
        "Wir backen im vorgeheizten Ofen.",
        "Er geht zur alten Frau.",
        "Er springt ins kalte Wasser.",
        "Das Haus steht in gutem Zustand.",
        // Capitals as typed: a combination keeps those of its words, a word
        // whose reading lowered its first letter keeps its capital, a word
        // written out as typed opens the sentence itself.
        "Am Ende kam er zur Zeit.",
        "Carpe diem - Nutze den Tag.",
        "Linux ist gut.",
        "Hallo Bild-der-Frau Abonnent!",
        // A word typed without a capital keeps its small letter.
        "Er hat ein paar Freunde.",
        "Das ist die zweite T\x81r.",
        // An adjective after an article takes the adjective's variant, not
        // the verb's ("gleichen").
        "Er sah den gleichen Mann.",
        // A neuter plural in "-en" stays plural.
        "Er hat Tr\x84nen in den Augen.",
        // A weak noun keeps its "-en" outside the nominative.
        "Der Arzt geht zum Patienten.",
        // The dative plural keeps its "-n".
        "Er hilft den Leuten.",
        "Er lernt aus Fehlern.",
        // A feminine noun in "-e" with an umlaut is no plural (its headword
        // is stored without the umlaut); a plural with an entry of its own
        // stays plural.
        "Wer ohne S\x81nde ist, werfe den Stein.",
        "Die Br\x81"
        "cke ist lang.",
        "Und Tr\x84ume sind Sch\x84ume.",
        // A genitive determiner between two nouns keeps its form.
        "Das ist das Haus eines Mannes.",
        // "seine" before a noun is the possessive, no adjective.
        "Er steckt ihn in seine Tasche.",
        // A noun typed as its translation gets no ending.
        "Zieh deine Sachen aus.",
        // An adjective typed bare before a noun takes no ending.
        "Er hat viel Geld.",
        "Er blieb zwei Tage.",
        // After "ein" the adjective keeps its strong ending; after a number
        // above one the noun is plural.
        "Das ist ein gro\xE1"
        "er Hund.",
        "Ein Mann kam in ein kleines Lokal.",
        "Das Rezept ist f\x81r 4 Gedecke.",
        "Im Namen des Volkes spricht er.",
        // "andern" is the short form of "anderen", not the verb.
        "Wer andern eine Grube gr\x84"
        "bt, f\x84llt selbst hinein.",
        "Die andern Kinder spielen.",
        // "Worte" is a plural of "Wort" beside "W\x94rter".
        "Letzte Worte eines Bergsteigers: \"Bei uns kann da nichts passieren.\"",
        "Er sprach mit Worten.",
        // An adjective keeps the ending it was typed with where that ending
        // fits its determiner and noun as typed, and keeps its degree.
        "Das war ein gewisser Rudolf aus Berlin.",
        "Er wohnt im englischen Wandsworth.",
        "Dazu schmecken am besten neue Kartoffeln.",
        "Er ging in einem schwarz-wei\xE1 gestreiften Dre\xE1.",
        "Die Nudeln in siedendes Salzwasser geben.",
        "Er ist gr\x94\xE1"
        "er als ich.",
        // After a possessive a word before a noun is the noun's adjective,
        // not the pronoun's participle; "Frauen" after it stays a noun.
        "Er hat seinen neuen Weg.",
        "Die Kirche allein, meine lieben Frauen, kann es.",
        // After a pronoun or a noun the phrase may have begun earlier.
        "Das Christentum in der uns bekannten Form hat seine Zeit gehabt.",
        "Er verlangte das gesamte in der Kasse befindliche Geld.",
        // An adjective standing for its noun keeps its ending.
        "Lache nie \x81"
        "ber die Dummheit der anderen!",
        "Fehler sind nie seine eigenen.",
        // An adverb a pass read as an adjective takes no ending.
        "Er kam ohne zuvor eine Karte zu kaufen.",
        "Er kam mit nur drei Freunden.",
        // Where a noun's forms are alike its number is a guess.
        "Die \x81"
        "brigen Fehler machen wir von Hand.",
        "Es gibt mehr alte Trinker als alte \x8E"
        "rzte.",
        "Er kennt den Wert eines guten Fans.",
        // The article settles the ending only before its own noun: not
        // before the first part of a hyphenated noun, nor where another
        // word stands between, nor "eine" before a plural (a pronoun).
        "Die meisten Digitalkameras erstellen EXIF-Dateien.",
        "Es wird gepr\x81"
        "ft, dass die oberen Datei-Handles nicht verwaist sind.",
        "Der einfachste Weg n\x81tzliche Informationen zu bekommen ist, die Variable zu setzen.",
        "Nullen werden so wichtig genommen, weil schon eine einzige Schwierigkeiten verzehnfachen kann.",
        // A noun in "-s" or "-er" may be either number.
        "Die Werte entsprechen den Stufen, wobei die meisten Firmwares die Stufe 7 nicht verwenden.",
        "Falls X der direkte Master der Einh\x84ngung ist, dann gilt das.",
        // A word typed small after an article stays small where it may be
        // an adjective, a verb's plural or infinitive, or the article is a
        // pronoun; "viel" without an ending is an adverb.
        "Sie sagen das gleiche.",
        "Keiner wei\xE1 es.",
        "Die spielen lieber das Spiel.",
        "Da hat er auch schon eine h\x84ngen.",
        "Es ist eine stille und doch laute Anklage.",
        "Die Leute, die reisen wollen, kommen.",
        "Phantasie ist der Natur viel n\x84her als die Sinnlichkeit.",
        // After an article and an adjective the word may be the verb of a
        // noun made of the adjective.
        "Gerade der Freie sucht den Schein der Freiheit am wenigsten.",
        "In der Ehe will jeder, da\xE1 blo\xE1 der andere anfange, edel zu sein.",
        "Der erste macht das Lob zur Hauptsache.",
        // "voller" between two nouns is a preposition and stays as typed.
        "Er hat einen Eimer voller M\x81nzen.",
        // A word typed in lower case read as the noun "das Teure" is the
        // adjective.
        "Ja, teurer Freund, du hast recht.",
        // "das" that fits no form of the noun is a pronoun; adjectives
        // joined by "oder" share their determiner.
        "Sind das schwarze Johannisbeeren?",
        "Die Oberfl\x84"
        "che der westlichen oder \x94stlichen H\x84lfte.",
        "H\x94rt einen Alten, auf den die Alten h\x94rten.",
        // Short forms: "raus" for "heraus", "w\x84r" for "w\x84re".
        "Schmei\xE1 ihn raus.",
        "Das w\x84r es.",
        // A plural noun keeps its number after a singular noun or pronoun.
        "Ich will Frauen nicht verstehen.",
        "Wir verbrennen die Zukunft unserer Kinder.",
        "Es gibt zwei Arten von Menschen.",
        // A strong noun keeps the genitive "-es" and the old dative "-e" it
        // was typed with.
        "Nonsens ist der Sieg des Geistes \x81"
        "ber die Vernunft.",
        "Die Made wohnt mit dem Kinde.",
        // A noun read for its meaning ("Frau" after a possessive) or as part
        // of a name keeps its plural.
        "Wir lassen uns von unseren Frauen scheiden.",
        "Wenn Microsoft Autos bauen w\x81rde, w\x84re es schlimm.",
        // Two nouns after a number stay nouns.
        "Zutaten f\x81r 4 Gedecke: 500 g Spargel.",
        // A noun after a pronoun stays a noun and keeps its plural.
        "Dort, wo man B\x81"
        "cher verbrennt, verbrennt man am Ende auch Menschen.",
        "Wir Menschen sind auf Bewegung angewiesen.",
        "Seit es Flugzeuge gibt, reisen wir weit.",
        // The genitive of an infinitive typed with a capital is a noun.
        "Lebenskunst ist die Kunst des richtigen Weglassens.",
        // A singular form that is no plural stays singular.
        "Wir sind unterwegs im Auftrag des Herrn!",
        "Denn so ist der Wille des Herrn.",
        // A noun of either number keeps the ending it was typed with.
        "Ich liebe Politiker auf Wahlplakaten.",
        // A noun found by a key it shares with a word of other accents is
        // the word typed.
        "Die Gro\xE1mutter unterh\x84lt sich kurz mit ihm.",
        "Wir haben viele S\x81ndenb\x94"
        "cke.",
        "Auf dem Fu\xE1"
        "boden lag es.",
        "Die Laster der Gro\xE1"
        "en nennt man All\x81ren.",
        // A noun typed with an umlaut its translation lacks is a plural.
        "Viele Menschen lassen gute Ratschl\x84ge liegen.",
        "Wu\xE1ten Sie schon, da\xE1 auch Glatzk\x94pfe Gl\x81"
        "ckstr\x84hnen haben?",
        // A singular noun form whose key a plural or another word's form
        // shares has no entry of its own that would take them.
        "Nasse F\x81\xE1"
        "e sind kalt.",
        "Das ist eine gute Idee.",
        // A name of the word lists that the ending analysis read as a form
        // of another word is a name; not so where a word typed with
        // umlauts shares its key.
        "Bill Gates ist reich.",
        "Wer Wind s\x84t, wird Sturm ernten.",
        // A word typed without umlauts is not the word that has them.
        "Er wurde der Gefahr gewahr.",
        "Der Tower ist hoch.",
        "Er sah \x81"
        "ber andere hinweg.",
        // A word typed with umlauts is not the combination word without.
        "Er macht es so sch\x94n wie m\x94glich.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, SharedKeysTakeTheCommonerReading) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0x9A capital
    // u-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // A form two verbs share is read in the commoner tense: "kostet" is
        // the present of "kosten", not the past of "kosen"; "f\x81hre" that
        // of "f\x81hren", not the subjunctive of "fahren".
        "Nur das \x9A"
        "berfl\x81ssige kostet viel.",
        "Was kostet eine M\x94ve?",
        "Ich f\x81hre Selbstgespr\x84"
        "che, weil mein Analytiker mir geraten hat, mindestens einmal am Tag mit "
        "einem intelligenten Menschen zu sprechen.",
        // A first subjunctive that is no present form keeps its text.
        "Sage nicht immer, was Du wei\xE1t, aber wisse immer, was Du sagst.",
        // A second person of a verb yields the key of an adverb or
        // adjective to it.
        "Wenn M\x84nner Kinder bek\x84men, w\x84re die Abtreibung l\x84ngst ein Sakrament.",
        "Sie sind \x84u\xE1"
        "erst dumm.",
        "Die Franzosen haben einst f\x81r Freiheit, Gleichheit und Br\x81"
        "derlichkeit gek\x84mpft.",
        // A plural the translation list gives apart from its singular.
        "Jeder Mann tauscht eine Frau, die Kopfschmerzen hat, sehr gern gegen eine andere, die welche "
        "verursacht.",
        // The genitive in "-es" of a noun whose last syllable is long.
        "In der Einfalt eines Tieres liegt gro\xE1"
        "e Weisheit mit Verlaub - und manchmal liegt gro\xE1"
        "e Torheit "
        "in der Weisheit der Gelehrten.",
        "Der Anf\x81hrer eines gro\xE1"
        "en Heeres kann besiegt werden; aber den festen Entschlu\xE1 eines Einzigen "
        "kannst Du nicht wankend machen.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, AReadingThePlaceRulesOutLeavesTheWordAsTyped) {
    // Bytes: 0x81 u-umlaut, 0xAE and 0xAF the guillemets.
    const char* const sentences[] = {
        // "anstelle", a preposition and a form of "anstellen", before a
        // determiner after an auxiliary is the preposition: no phrase
        // follows a participle or infinitive in its clause.
        "Der Text wird anstelle des Titels angezeigt.",
        "Die Optionen werden anstelle der Option eingef\x81gt.",
        "Er hat anstelle seines Bruders unterschrieben.",
        "Anstelle des Namens steht eine Zahl.",
        // "der" between a noun and a numeral is the genitive plural.
        "Das Haus der vier Br\x81"
        "der ist alt.",
        "Die Zahl der zwei Kinder steigt.",
        "Die erste Gruppe der drei wird verwandt.",
        // A plural noun made of an adjective, without an article, that a
        // pass took for a verb has no verb's forms.
        "Hier haben Forscher etwas entdeckt.",
        "Klassiker sind Dichter, die man liest.",
        "Freunde sind Verwandte, die man sich aussucht.",
        "Kinder werden Erwachsene, die nicht lieben.",
        // A finite form read as a participle after a plural auxiliary
        // keeps its typed form, as after a singular one.
        "Die Kosten sind doppelt so hoch.",
        "Das ist doppelt so hoch.",
        // A quotation mark that opens a quotation does not end the clause:
        // "zu" before it is the infinitive's, no verb's particle.
        "Man muss den Dienst zu \xAF"
        "deaktivieren\xAE wissen.",
        "Man muss den Dienst zu \"deaktivieren\" wissen.",
        "Er versucht, den Dienst zu \xAFstarten\xAE.",
        // A "zu" the finder cut from a word goes back into it where a pass
        // marked the word's group (a list after it).
        "Es gibt eine Liste von freizugebenden Dateien, wie diese.",
        "Das ist eine Liste von freizugebenden Dateien.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, FormsKeepTheirSpellingAndTheirOldDative) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // A form spelt without sharp s is made from its word spelt so.
        "Keiner weiss, ob die H\x94"
        "flichkeit nicht eine Tochter der Berechnung ist.",
        "Der Kellner liegt im OP: \"Herr Doktor, ich habe sooooo grosse Schmerzen!\"",
        "Biberfrauen besticken bl\x81tenweisses Baumwolltuch.",
        // ... and one in the old spelling from its word in the old spelling.
        "Mu\xE1"
        "e und Wohlleben sind unerl\x84\xE1liche Voraussetzungen aller Kultur.",
        "Nur h\x84\xE1liche Frauen sind erziehungsf\x84hig, und bei denen hat es keinen Zweck.",
        // The old dative in "-e" of a strong noun.
        "Der Charakter des Menschen sitzt nicht im Verstande, sondern im Herzen.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, WordsKeepTheLettersTheyWereTypedWith) {
    // Bytes: 0x84 a-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // A word after a prefix or a hyphen the finder split off keeps its
        // small or capital first letter, a word written out in its own
        // language its capitals after the first.
        "Ich hei\xE1"
        "e Anton.",
        "Zuviel ist zuviel.",
        "Er f\x84hrt eine A-Klasse.",
        "Der 4-j\x84hrige Hund bellt.",
        "Das Zehn-Finger-System ist gut.",
        "Ich mag CeBIT.",
        "Er schreibt eine E-Mail mit LaTeX.",
        "Er kauft PCs.",
        "Doch ruhig l\x84uft die Mitternachtsmaus.",
        "Abzuhauen ist leicht.",
        "Er ruft mit verstellter Stimme an.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, WordsTypedWithAnUmlautKeepIt) {
    // Bytes: 0x84 a-umlaut.
    const char* const sentences[] = {
        // A form found through its base form keeps the umlaut of its own.
        "Die alten H\x84user stehen leer.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, ArticlesKeepTheFormTheyWereTypedWith) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // A phrase after "bis" or a verb that the position alone takes for
        // an object keeps a typed article that fits its noun in another
        // case.
        "Wir warten, bis der Motor anspringt.",
        "Sie r\x81hrt, bis ein glatter Teig entsteht.",
        "Es ist ein Ungl\x81"
        "ck, nicht genug Geist zu haben.",
        // A noun with meanings of two genders ("der Tor", "das Tor") has the
        // gender of the word list's declension, not that of the meaning the
        // translation list names first.
        "Das Tor war leer.",
        "Das Laster ist schlimm.",
        "Ein Schotte kam vorbei.",
        // ... unless the compounds of the common language show the gender
        // of the common meaning: "der Tag", not the neuter tag of a mark-up.
        "N\x84"
        "chster Tag: \"Haddu Karotten?\"",
        // A noun whose meanings have two genders keeps an article of
        // either.
        "Ein Mann am Steuer.",
        "Er zahlt die Steuer.",
        "Er f\x84hrt durch das Filter.",
        "Er reinigt den Filter.",
        "Der Mann dachte einen Moment nach.",
        "Jeder Denker bringt einen Teil der Welt in Gefahr.",
        "Mami, ich will einen Keks!",
        // A contraction stays as typed, and so does the preposition with
        // its article written out.
        "Wir kommen am Montag.",
        "Wir kommen an dem Montag.",
        "Wir gehen ins Kino.",
        "Ich gehe zur Schule.",
        "Er kommt vom Tisch.",
        "Das ist zum Beispiel gut.",
        "Er ist am besten.",
        // A phrase before the verb that is no subject: an object put first,
        // where the clause has its subject after the verb or none.
        "Den Mann sieht die Frau.",
        "Dem Mann gef\x84llt das Auto.",
        "Einer Frau hilft man gern.",
        "Dem Lehrer antwortet niemand.",
        "Einer Aktion kann eine Zeichenkette folgen.",
        "Den Spargel anrichten und servieren.",
        "Keinem Gesichte steht ein h\x84\xE1liches \x81"
        "bler als einem sch\x94nen.",
        "Nun schnappt er sich den K\x81hlschrank.",
        "Heute sieht den Mann die Frau.",
        "Im Garten sieht den Mann die Frau.",
        "Am Abend besucht den Mann ein Freund.",
        "Im Garten hilft einem Mann niemand.",
        // A noun in "-s" after a noun that is no genitive.
        "Der Utopist sieht das Paradies, der Realist das Paradies plus Schlange.",
        "Er gab dem Mann einen Keks.",
        "Sie zeigte der Frau die Autos.",
        "Die Reihenfolge der Patches wird gespeichert.",
        "Die Preise der Hotels sind hoch.",
        "Nach Einf\x81hrung der Mercedes A-Klasse wurde es besser.",
        // A phrase after "sein" stands in any case where the adjectives do
        // not show the nominative.
        "Er ist dem Tode unterworfen.",
        "Ich bin der festen \x9A"
        "berzeugung.",
        "Das beste im Menschen sind seine jungen Gef\x81hle.",
        "Ich war einen Tag in Berlin.",
        "Das ist einen Versuch wert.",
        // "das" as the subject before a noun without article.
        "Ergibt das Sinn?",
        "Ist das Zucker?",
        "Macht das Spa\xE1?",
        // A place adjective in "-er" before the noun.
        "Das M\x81nchner Fest ist gro\xE1.",
        // A number word after an article, a singular form that looks
        // plural, "was f\x81r".
        "Er hat nur den einen Wunsch.",
        "Bei manchen Menschen geht alles zum einen Ohr rein.",
        "Der Humor ist eins der Elemente des Genies.",
        "Wenn ich mit meinem Bauern unzufrieden bin, w\x84hle ich den Metzger.",
        "Was f\x81r ein gro\xE1"
        "artiger Kerl!",
        // A determiner that fits its noun in some case stays: a noun
        // declined as an adjective or a weak one, a form in "-s" or "-e"
        // that may be plural, a pronoun before a noun, a second nominative
        // after a copula, a relative clause after a preposition, and "das"
        // before an infinitive used as a noun.
        "Gott gab dem B\x84ren Kraft.",
        "Die Frau stellt dem Beamten das Fr\x81hst\x81"
        "ck hin.",
        "Er gibt dem Kunden das Geld.",
        "Der Zeitpunkt dieser Skripte kann sich \x84ndern.",
        "Sie k\x94nnten dies versuchen, falls Ihre Scans h\x84ngen bleiben.",
        "Was n\x81tzt einem Gesundheit?",
        "Mit 25 Jahren kann jeder Talent haben.",
        "Ich bin ein alter Mann.",
        "Gott denkt nicht, er sei ein Jurist.",
        "Kaum hat er ausgesprochen kommt ein lauter Knall.",
        "Man muss einen Fragebogen ausf\x81llen, in dem Daten stehen.",
        "Wer erledigt das Fensterputzen?",
        // A number word after an article, a dative plural in "-n", a weak
        // noun before another noun, a singular in "-er" that the ending
        // analysis reads as a plural, and a foreign noun before "und".
        "Auf der einen Seite ist es gut.",
        "Er gibt der einen Frau Blumen.",
        "Gott gab dem B\x84ren Kraft und dem L\x94wen Mut.",
        "Woher blo\xE1 M\x81tter all das kennen, was sie ihren T\x94"
        "chtern verbieten.",
        "Er geh\x94rt zu den Kr\x84"
        "ften der Natur.",
        "Er hilft den Fischern und den Bauern.",
        "Er dankt seinem Nachbarn und den Lehrern.",
        "Sie sollen den Master zum Beenden auffordern.",
        "Dies erstellt eine Bridge und ordnet ihr die Ger\x84te zu.",
        // After a comma a form that may be a pronoun of its own, and "das"
        // before an infinitive used as a noun.
        "Es sind verschiedene Talente, eines Charakter und eines Gesinnungen und Gedanken zu erraten.",
        "\"He Du, dieser Pfeifton, ist das eine Festplatte?\"",
        "Das Wandern ist des M\x81llers Lust.",
        "Das Sammeln macht Spa\xE1.",
        "Derjenige steht keineswegs vor der Erfordernis, sich zu sorgen.",
        "Wir sprechen \x81"
        "ber das Ged\x84"
        "chtnis.",
        "Wir reden \x81"
        "ber die Wespe.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, SmallWordsAfterADeterminerThatAreNoNounsKeepTheirLetter) {
    const char* const sentences[] = {
        // A quantity before its noun.
        "Ich habe ein paar Leute gesehen.",
        "Warten Sie ein paar Tage.",
        // An ordinal standing for a noun left out.
        "Der zweite sagt nichts.",
        "Der dritte ist Mathematiker.",
        // A pronoun before a verb form.
        "Das rat ich dir.",
        // A word before an unknown word.
        "Lesen Sie die w\x94"
        "chentlichen Debian-Nachrichten.",
        // An adjective, an ordinal or a superlative whose only entry is a
        // noun made of it.
        "Das ist das ungeheure, fast hilflose Gef\x81hl.",
        "Zum zehnten Mal wiederholt, wird es gefallen.",
        "Er wei\xE1 es nicht im mindesten.",
        "Sie gehen in den mittlern Stand.",
        "Er kam mit einem freiern Blick.",
        // An adjective before an adjective or a noun.
        "Sie haben den almen alten Mann gesehen.",
        "Die finale Komponente muss kein Verzeichnis sein.",
        "Es bleibt ein bisschen Zeit.",
        "Er spielte in den Bands der sp\x84ten siebziger Jahre.",
        "Port-Bereiche werden durch den unteren und oberen Port festgelegt.",
        "Das ist ein logisches UND mit dem unteren Nibble (halben Byte).",
        "Ja, teurer Freund, wir warten, bis der andere anfange, edel zu sein.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, AdjectivesThatAgreeWithTheirDeterminerKeepTheirEnding) {
    // Bytes: 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // Determiner and adjective agree in a gender the noun's entry does
        // not give: nouns of two genders.
        "Ein gro\xE1"
        "er Teil fehlt.",
        "Das ist ein neuer Virus.",
        // "einem" a pronoun: the adjective belongs to a plural without a
        // determiner.
        "Diskussionen haben einen Wert, da\xE1 einem gute Gedanken einfallen.",
        "Er hat eine leise Stimme.",
        "Das ist ein gutes Herz.",
        "Das ist ein sch\x94ner Tag.",
        "Ich kaufe ein neues Auto.",
        "Wir wohnen in einer gro\xE1"
        "en Stadt.",
        "Sie liest ein spannendes Buch.",
        // A comparative standing as an adverb before the adjective.
        "Verwenden Sie das weiter oben beschriebene Ziel.",
        // Nouns of two genders, the second one in the entry.
        "Das ist ein separater Teil.",
        "In dieser Mail ist ein neuer fataler Virus.",
        // A genitive plural after a pronoun: "-er" is no comparative.
        "Das unterscheidet sich von dem anderer Leute.",
        // A noun the passes read as an adjective keeps its form.
        "Dann fange ihn mit einer Schale Milch.",
        // After a determiner the passes read otherwise, the noun's number
        // is a guess.
        "F\x81r die meisten Zwecke reicht das.",
        "Das ist die Basis einer guten Ehe.",
        "Mancher wird erst mutig, wenn er keinen anderen Ausweg mehr sieht.",
        // A plural read as a singular, a noun before a hyphen.
        "Falls eine oder mehrere der passenden Prinzipale gefunden werden, werden sie ausgegeben.",
        "Ein Prozess kann seine reale Benutzer- (Gruppen-)Kennung ermitteln.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, AdjectivesReadAsAnotherWordKeepTheirForm) {
    // Bytes: 0x81 u-umlaut.
    const char* const sentences[] = {
        // Read as a noun ("Unteres") or as a verb ("wahren", "gr\x81nen").
        "Der untere Bereich ist leer.",
        "Das ist wahre Philosophie.",
        "Es kann auch gr\x81ne Autos geben.",
        // A neuter ending before a word the parser reads as a noun, or
        // before part of a phrase joined by a hyphen or slash.
        "Ein fehlendes zweites Zeichen impliziert es.",
        "Damit wird ein dynamisches Benutzer-/Gruppenpaar reserviert.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, VerbsKeepTheirFormWhereNoSubjectSettlesAnother) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // After a finite verb the pronoun is its subject; the verb after it
        // is an infinitive.
        "Dann kann er reden.",
        "Wirst du das bemerken?",
        // The subjunctive of reported speech.
        "Er sagte, er habe die Zeitung gelesen.",
        // "es" before a plural subject.
        "Es spielen die elf Besten.",
        // A subject of two.
        "Der Mann und ich sind ein Team.",
        // A comparison: the verb belongs to the clause's subject.
        "Die Raser, die schneller als ich fahren, sind weg.",
        // A shortened form.
        "Hier ruhen meine Gebeine, ich w\x81nscht', es w\x84ren Deine.",
        // A verb before the end of a clause is no finite form.
        "Ich wei\xE1, dass er gehen will.",
        // A subjunctive of reported speech or of a wish, and the past
        // subjunctive, stand with "es" and "er".
        "Viele sagen, es gebe keine Zeit.",
        "Es lebe der K\x94nig!",
        "Es w\x84re sch\x94n.",
        "Es g\x84"
        "be nichts zu tun.",
        // "sie" before a subject pronoun is the object; so is a phrase
        // before the verb and "du".
        "Sie hast du gesehen.",
        "Den Mann siehst du.",
        "Was f\x81r einen Mann siehst du?",
        // "sie" and "es" with a form of the third person; a modal's past.
        "Sie ist m\x81"
        "de.",
        "Es sind viele Leute gekommen.",
        "Ich konnte nicht schlafen.",
        "Er wollte nach Hause.",
        // A participle after "werden", or used as an adjective, an
        // imperative, and a finite form whose subject follows it or is
        // "wer", come back as typed.
        "Hiermit wird alles erledigt.",
        "Dieser Treiber sollte nicht gemischt verwendet werden.",
        "Der maltr\x84tierte Datentr\x84ger ist kaputt.",
        "Siehe die Handbuchseite.",
        "Doppelklicken Sie auf die \x9A"
        "berschrift.",
        "Uns fasziniert die Paketverwaltung.",
        "Der R\x81"
        "ckzahlungswert betr\x84gt 100 Einheiten.",
        "Wer erledigt das Fensterputzen?",
        "Ich lerne, damit du die Pr\x81"
        "fung bestehst.",
        "Du kommst aus K\x94ln und wohnst in Bonn.",
        // A preposition, a pronoun and an adverb that a verb form shares.
        "Anstelle des Namens steht eine Zahl.",
        "Wir brauchen eine andere Kodierung.",
        "Das ist doppelt so hoch.",
        // Pasts that agree with their subject, strong stems in "t" and "d".
        "Wir taten es.",
        "Ihr hieltet es fest.",
        "Du standest dort.",
        "Sie lebten lange.",
        // A strong past's second person singular in "-t" after the stem's
        // "\xE1".
        "Du hie\xE1t Juri.",
        "Du sa\xE1t da.",
        // "ihr" before a verb whose subject follows is a dative.
        "Ihr gefallen die Bilder.",
        "Ihr gefallen ihre Bilder.",
        // An umlaut the infinitive lacks makes a third person singular.
        "Ihr gef\x84llt das Bild.",
        "Du f\x84hrst allein nach Hause.",
        "Er sagt, ihr stehe ein System im R\x81"
        "cken.",
        // "sie" before a strong past whose stem ends in "t".
        "Doch sie trat nicht ans Licht.",
        "Sie erhielt das Geld.",
        // After a verb in second place the pronoun is its subject; an
        // imperative keeps its form.
        "Morgen siehst du es.",
        "Dann gingen wir.",
        "Nun geh du voran.",
        // An opening article phrase that may be an object, or whose
        // number is not certain, leaves the verb as typed.
        "Die Kinder sieht man oft.",
        "Die Frau sieht der Mann.",
        "Der Frau gefallen die Bilder.",
        "Die B\x81"
        "cher liest er gern.",
        "Die ersten Eintr\x84ge erstellt init(1) beim Start.",
        "Die M\x84ngel erkennt nur der Lieblose.",
        // "die" with a feminine noun may be plural to the passes.
        "Die Datei kann auch Optionszeilen enthalten.",
        "Die Fahrbahn war rutschig geworden.",
        "Die Frauen sind da.",
        "Die M\x81tter sind m\x81"
        "de.",
        "Die Kenntnisse sind gut.",
        // An infinitive after a singular phrase, a subjunctive, and a
        // plural of "sein" before its predicate noun.
        "Die Zwiebel abziehen und fein w\x81rfeln.",
        "Der K\x84"
        "fig stehe im Punkt z der W\x81ste.",
        "Ein Kilometer sind 1000 Meter.",
        // "ich" after its verb in verse or speech drops the "-e"; "er"
        // after a subjunctive of a wish; a pronoun before a verb of its own.
        "Darum lern ich lesen.",
        "So h\x81te er sich vor Habsucht.",
        "Ich finde wir sollten gehen.",
        // A subjunctive of reported speech before its verb of saying.
        "Es werde alles rascher, sagte er.",
        // The subjunctives in their own persons.
        "Er sagte, er komme morgen.",
        "Sie sagten, sie seien krank.",
        "Er meinte, du k\x94nnest das tun.",
        "Wenn ich Zeit h\x84tte, k\x84me ich.",
        "Du w\x84rst gern dabei.",
        "Ihr k\x94nntet morgen gehen.",
        "Ich handle sofort.",
        // Forms of "gelangen", which the dictionaries read as the past of
        // "gelingen", and that past.
        "Er gelangt zu ihr.",
        "Es gelangt Wasser in den Keller.",
        "Man gelangt schnell ans Ziel.",
        "Der Versuch gelang.",
        // A second person plural whose verb's third person singular has
        // another stem, after a phrase that could be a subject.
        "Weil ihr dem Kind helft.",
        "Wenn ihr das Buch lest, versteht ihr es.",
        "Weil ihr nach Hause fahrt.",
        // An umlaut that the verb the look-up read does not have.
        "Er b\x84"
        "ckt einen Kuchen.",
        "Der eine s\x84gt weiter.",
        "Die Musik dr\x81"
        "ckt etwas aus.",
        "Damit dr\x81"
        "cken Sie aus, dass Sie ihm nicht trauen.",
        "Mir g\x84"
        "b es keine gr\x94\xE1re Pein.",
        // A word typed with no participle's ending after a modal.
        "Wer hohe T\x81rme bauen will, mu\xE1 lange beim Fundament verweilen.",
        "Dies kann anstelle von type= verwandt werden.",
        // Subjects joined by "und" after their verb, which may agree with
        // the first alone, or a pronoun whose verb is joined to another.
        "Morgen kommen er und ich.",
        "Dann kam sie und ihr Mann.",
        "Kommen er und sie morgen?",
        "Heute geht er und kauft Brot.",
        // Imperatives first in their clause: a stem in "t", "er" after a
        // form in "-e", "wir" after one in "-en".
        "Halt du mal die Leiter!",
        "Tritt du zur Seite!",
        "Komme er nur!",
        "Seien wir ehrlich.",
        // A number word before a measure typed as its headword, a feminine
        // noun typed as its headword, a plural that may be the object.
        "F\x81nf Euro ist genug.",
        "Drei Uhr ist zu fr\x81h.",
        "Die Bahn ist schnell.",
        "Die Katzen sieht der Mann.",
        "Die Menschen sieht man oft.",
        // "du" and a third person with the third person plural; subjects
        // joined by "oder".
        "Du und er gehen nach Hause.",
        "Er oder sie geht nach Hause.",
        "Du und ich, wir gehen.",
        // A verb whose present is weak as well, in either form.
        "Er erschreckt sich.",
        "Es erschreckt mich.",
        "Du erschreckst mich.",
        "Er erschrickt.",
        "Er schmelzt das Eis.",
        "Das Eis schmilzt.",
        // A pronoun after a "w-" word or "bis": "ihr" may be the dative, a
        // phrase after "bis" keeps its case, a verb before the clause's end
        // is no finite form; a pronoun joined by a hyphen opens no clause.
        "Ich wei\xE1, was ihr gef\x84llt.",
        "Das ist alles, was ich wei\xE1.",
        "Warte, bis der Motor anspringt.",
        "Was wir machen wollen, ist klar.",
        "Er kommt - du bist dran.",
        "Ein Kaka-du ist bunt.",
        // A noun and a pronoun joined by "und" with no verb before them in
        // their clause share one.
        "Ich sehe dass Peter und ich gehen.",
        "Klinsmann und ich sind gut.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, NoWordIsLostOrAdded) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // "ihr" before a reflexive after the verb is the subject.
        "Erinnert ihr euch an den Verein?",
        "Was bem\x81ht ihr euch um den Homer?",
        // A determiner after "aber", "denn" at the end of a sentence without
        // a verb.
        "Aber keine Widerreden.",
        "Keinesfalls aber eine Dummheit.",
        "Daher denn sein Selbstbewu\xE1tsein.",
        // A combination is not its first word: "ein wenig" is no "ein".
        "Er hat ein wenig Zeit.",
        "Mit ein wenig Geduld geht es.",
        // A letter kept as typed inside brackets.
        "Jakobi(s) Schriften verstand ich.",
        // A word the finder cut a "zu" or "ge" from is one word again, as
        // typed, also with a short stem or a rest read as another word.
        "Es sind Reste abzutun.",
        "Darzutun w\x84re das.",
        "Wenn wir zugegen sind, geht es.",
        "Er freut sich \x81"
        "ber die eingekommenen Geschenke.",
        "Angew\x94hnung ist schlecht.",
        // No comma before a phrase that is the subject of an infinitive.
        "Der Maulwurf h\x94rt in seinem Loch ein Lerchenlied erklingen.",
        "Da blieb vor Schreck der Wecker stehen.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, BlanksStayWhereTheyWereTyped) {
    const char* const sentences[] = {
        // A comma inside a combination ("ginge, um") is no delimiter written
        // right before its word.
        "Niemand ginge, um zu sehen.",
        // A dash read as a clause break keeps the blank before it.
        "Die Fliege lebt, ja - aber sie stirbt.",
        "Der kalte Mensch - immer, in Wahrheit - ist selten.",
        // An opening bracket typed against its word stays so.
        "Er kam, um nach Paketen zu suchen (unter \"Tasks\").",
        "Er sucht (unter \"Tasks\" -> \"Lokalisierung\").",
        // A blank typed before the final stop stays.
        "N\x84heres unter xdg-desktop-portal (Snap) .",
        "N\x84heres in systemd.timer(5) .",
        "Er installiert Arial, Verdana, ... .",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, ShortAndParticipleFormsComeBackAsTyped) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut.
    const char* const sentences[] = {
        // A form typed with the "e" of its final "-en" left out, a verb's
        // or an adjective's, is the same form.
        "Wir gehn nach Hause.",
        "Sie wollen das nicht verstehn.",
        "Das Interesse wird nur in einer besondern Welt erregt.",
        "Metamorphose im h\x94hern Sinn hat er geschildert.",
        // So is an adjective's ending typed without it after "-er" or "-el",
        // also after a comparative, and the form stands where it agrees.
        "Das kam aus meinem eignen Innern hervor.",
        "Das ist das Allgemeine des innern Lebens.",
        "Er verlangte die ganz besondern Gedanken.",
        "Das geschah in der neuern Zeit.",
        // An adjective a pass read as a participle is no verb's stem.
        "Du sollst allen uns andern gleich sein.",
        "Das ist die Sache des andern.",
        // A verb typed with its clitic "s" written on is that form.
        "So machts der Mann.",
        "Da gibts nichts.",
        "Nun schl\x84gts dreizehn.",
        // A present participle with an adjective ending declines as the
        // adjective it is, not as its infinitive.
        "Der denkende Mensch irrt.",
        "Das sch\x94nste Gl\x81"
        "ck des denkenden Menschen ist, das Erforschliche erforscht zu haben.",
        "Ach, ein sprechender Frosch ist mir lieber.",
        "Die Arbeit ist der Untergang der trinkenden Klasse.",
        "Tief und ernstlich denkende Menschen haben einen b\x94sen Stand.",
        // Also where it stands for its noun or a pass read it as an adverb.
        "Nicht alles ist dem H\x94renden deutlich.",
        "Die Redenden schweigen.",
        "Der Sterbende sprach.",
        "Der denkende treue Beobachter lernt.",
        // A participle typed as its translation stays one whatever verb
        // form a pass gave it.
        "Der Philolog ist angewiesen auf die Kongruenz.",
        "Man hofft, unser Gesicht sei nicht getroffen.",
        // A noun in "-en" typed with "-s" is a genitive singular.
        "Das ist das Problem des Liebens.",
        "Das Ende des Arbeitens naht.",
        // A word the finder cut a prefix from is no member of a combination
        // of its rest.
        "Das kam zum Vorschein.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, WordsTheDictionariesDoNotHoldComeBackAsTyped) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // Names, product names and English terms the finder reaches only
        // through an ending or a prefix.
        "Das Backend wird geladen.",
        "Die Daten werden von Munin registriert.",
        "Lesen Sie die Release Notes.",
        "Das gilt f\x81r Diskless Workstations.",
        // A capitalised word inside the sentence read only as a verb form.
        "Dr\x81"
        "cken Sie Umschalt und Tab.",
        // Words in capitals or with a capital inside.
        "Das Programm nutzt SANE.",
        "GIMPs Filter sind gut.",
        "Die CeBIT ist eine Messe.",
        // Also where the dictionaries hold it with other capitals ("KB"), a
        // reading as a verb would lower it ("sann"), or the finder cut a
        // particle from it ("UM", "ge", "BUNGSVARIABLEN").
        "Er braucht 32 kB Speicher.",
        "Der Puffer ist 64 kB gro\xE1.",
        "Der Dienst mDNS l\x84uft.",
        "Die mDNS IPv4 link-lokale Multicast-Adresse wird verwendet.",
        "Das ist mit SANE 1.1.2 gebaut.",
        "Siehe UMGEBUNG.",
        "Siehe im Abschnitt UMGEBUNGSVARIABLEN beschrieben.",
        // A word the finder cut a particle from keeps the capital typed
        // at its start.
        "Das ist eine Liste von zus\x84tzlichen Unterzust\x84nden.",
        "Er zeigt den Status Freigegeben/Ausgeschaltet einer Unit.",
        // The article before such a name stays as typed.
        "Das ist ein Filter des GIMPs.",
        // A manual page's name before its section, typed in small letters
        // though the dictionaries hold it as a name.
        "Siehe sane-scsi(5).",
        "Der less(1)-Befehl ist ein erweiterter Pager.",
        "Nutzen Sie den neuen apt(8)-Befehl.",
        // An adjective whose stem the rules would build anew keeps it: only
        // its ending is the context's.
        "Einige Methoden beinhalten ein hohes Risiko.",
        "Sie ben\x94tigen ein spezielles Terminal-Programm.",
        "Samba verwendet f\x81r neuere Clients Unicode.",
        "Nach \"file\" wurde nicht gesucht.",
        // A form the dictionaries hold another way ("sieh", "Programmdateien").
        "Siehe dazu die Hilfe.",
        "Die Programmdateien liegen dort.",
        // A participle after a noun the dictionaries do not hold stays
        // after it: the verb form of its clause.
        "Falls keine Eingabedatei angegeben ist, wird gelesen.",
        "Das gilt, wenn der q gesetzt ist.",
        "Es wird gepr\x81"
        "ft, bevor die Einh\x84ngung angewandt wird.",
        // A "zu" infinitive of a separable verb stays one word, also where
        // a pass read its "zu" as another class or a combination would
        // take it ("ohne zu").
        "Die einzuschlie\xE1"
        "enden Dateien stehen dort.",
        "Das sind Ihre hier abzulegenden Dateien.",
        "Es gibt t\x84glich oder monatlich auszuf\x81hrende Auftr\x84ge.",
        "Es l\x84uft, ohne auszulagern.",
        "Er ging, ohne zu gr\x81\xE1"
        "en.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, HyphenatedCompoundsKeepTheirParts) {
    // Bytes: 0x81 u-umlaut, 0x94 o-umlaut.
    const char* const sentences[] = {
        // Each part keeps its typed text, a linking "s" too.
        "Es gibt neue Sicherheits-Updates.",
        "Die CSS-Schl\x81sselw\x94rter sind bekannt.",
        // The compound takes its gender from its last part.
        "Er erstellt ein CD-Image.",
        "Ein DATEI-Argument fehlt.",
        // A first part typed in small letters keeps them, after "die" too.
        "Binden Sie die root-Partition ein.",
        "Die mount-Option ist gesetzt.",
        "Dann wird die dns-Methode aufgerufen.",
        "Der telnet-Befehl ist alt.",
        // The last part is the noun it was typed as, also where a pass
        // would read it as an adjective or an adverb.
        "Anders als aptitude nutzen andere Paketmanagement-Befehle Suchmuster.",
        "Dr\x81"
        "cken Sie die linke Strg-Taste und die d-Taste gleichzeitig.",
        // Marks after the hyphen are no part of a compound: the word stays
        // whole and in its place.
        "Dr\x81"
        "cken Sie Strg-] zum Beenden.",
        "Lesen Sie die Dateien aus dem Paket linux-doc-* dazu.",
        // Also at the end of the sentence.
        "Dr\x81"
        "cken Sie Strg-].",
        "Beenden Sie es mit der Standardeinstellung (STRG-]).",
        "Lesen Sie die Dateien aus dem Paket linux-doc-*.",
        // The parts stay joined as they were typed.
        "Es gibt viele KDE-Desktop-Umgebungen.",
        "Die Desktop-Umgebungen sind gut.",
        // An adjective agrees with the last part, past parts joined by
        // "und", "oder", a comma or a slash; a dash with a blank before it
        // joins no parts.
        "Das Dr\x81"
        "cken des rechten Maus-Knopfes wirkt.",
        "Die aktuelle Speicher- und Auslagerungsspeichernutzung wird zur\x81"
        "ckgesetzt.",
        "Nur die fl\x81"
        "chtige Pfad-, Socket- oder Timer-Unit wird gestartet.",
        "Es gilt f\x81r regul\x84re System- oder Anmeldebenutzer.",
        "Die Ausweitung generischer Top-Level-Domains ist in Arbeit.",
        "Kurz in jeder neuen Lage - lebt man mehr.",
        "Der allgemeine Schalter -P dupliziert etwas.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, WordsThatAreVerbFormsAndNounsKeepTheirForms) {
    // Bytes: 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // Read as the noun: determiner and adjective agree with its gender,
        // and a feminine noun in "-e" stays a singular.
        "Wer auf der Stelle tritt, kann nur Sauerkraut fabrizieren.",
        "Der Mond ist kleiner als die Erde.",
        "Er hat eine sch\x94ne Stimme.",
        "Ich h\x94re die laute Stimme.",
        "Er sah eine gro\xE1"
        "e Stelle.",
        "Er liest den Abschnitt.",
        "Der Andrang war gro\xE1.",
        "Die Stimmen sind laut.",
        // A nominalised infinitive, and an old dative.
        "Das Entkriminalisieren ist schwer.",
        "Im Bade ist es warm.",
        // Read as the verb.
        "Ich stimme dir zu.",
        "Er macht das.",
        // A noun in "-en" whose verb reading is a plural stays singular.
        "Er flog in hohem Bogen hinaus.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, PhrasesKeepTheirCaseWhereAWordOnlyLooksLikeAPreposition) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // "zu" of a participle of necessity, adverbs before it too.
        "Das zu lesende Buch liegt hier.",
        "Das f\x81hrt zur meist langwierig zu kl\x84renden Frage.",
        // Whatever stands before it: "zu" governs the dative, whose strong
        // endings a participle in "-e" or "-es" lacks; a dative after the
        // preposition stays.
        "Der zum Bearbeiten des Berichts zu verwendende Editor startet.",
        "Sie geben das zum Speichern zu nutzende Format an.",
        "Ein als Standard zu nutzendes Laufwerk fehlt.",
        "Er kommt zu folgendem Ergebnis.",
        "Er kommt zu folgender Erkenntnis.",
        // "was ... f\x81r" asks for a kind; "au\xE1er" and "seit" open a clause.
        "Was ist denn aber f\x81r ein Unterschied?",
        "Der Dienst bleibt, au\xE1"
        "er der Dienst ben\x94tigt Zugriff.",
        "Seit die Mauer fiel, ist alles anders.",
        // A genitive after a preposition of the genitive keeps its article
        // where the noun lacks its ending; "des" after a comma may be the
        // old relative pronoun; a weak noun's genitive in "-n".
        "W\x84hrend des Betrieb ist es laut.",
        "Wes Brot ich esse, des Lied ich singe.",
        "Bringt der Winter Eis und Schnee, friert des Bauern kleiner Zeh.",
        // An object after "es" that fits its noun, and plurals in "-ier".
        "Die Funktionen, die es dem Rekorder erlauben, fahren fort.",
        "Auch die gr\x94\xE1ten Vegetarier bei\xE1"
        "en nicht gerne ins Gras.",
        // After "um", "gegen\x81ber" and "nach" after a noun the phrase is
        // no object of the preposition.
        "Um des Reimes willen, la\xE1t uns einen killen.",
        "Um dem Dienst das Schreiben zu erlauben, muss man es freigeben.",
        "Er glaubt, dem anderen gegen\x81"
        "ber eine leichte \x9A"
        "berlegenheit zu haben.",
        "Das Leben ist seinem inneren Wesen nach ein st\x84ndiger Schiffbruch.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, AdjectivesInAListShareTheirEnding) {
    // Bytes: 0x94 o-umlaut.
    const char* const sentences[] = {
        // Also where a pass read one of them as a verb form.
        "Das ist in der erlaubten und effektiven Menge.",
        "Wir sprechen von einer florentinischen, r\x94mischen und venezianischen Schule.",
        // A determiner after another is no adjective of the list; "solch"
        // after an article is one.
        "Das ist die Nachahmung, zu welcher die nat\x81rliche allgemeine T\x84tigkeit anregt.",
        "Das ist ein solches generisches Ger\x84t.",
        "Wird ein solcher einmaliger Befehl behandelt?",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, CompoundsAndNounsOfOtherClassesKeepTheirArticles) {
    // Bytes: 0x81 u-umlaut.
    const char* const sentences[] = {
        // A compound in no word list, read by its last part.
        "Er hat eine Druckerwarteschlange.",
        "Der Blechknopf ist rund.",
        "Er liest die Standardausgabe.",
        "Die Handbuchseiten sind gut.",
        "Der Ausgabetyp ist neu.",
        // A word whose end is a noun after no front that is a word, or
        // after a front that is a verb's form, or an ending of derived
        // words, is no compound of it.
        "Die Legende ist alt.",
        "Die Killeroma ist da.",
        "Das F\x81rtreffliche ist unergr\x81ndlich.",
        // A noun whose entry begins with another class, read as the noun
        // or as that class; an infinitive made a noun, in either number,
        // and one that is a noun of another gender too.
        "Der Wert ist hoch.",
        "Das ist es wert.",
        "Das Schreiben ist da.",
        "Die Schreiben sind da.",
        "Das Laden der Datei dauert.",
        "Wir leben gut.",
        "Er geht weg.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, CompoundEntriesKeepTheGenderOfTheirLastPart) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0xE1 sharp s.
    const char* const sentences[] = {
        // An entry that gives a closed compound a gender its last part has
        // not takes the last part's.
        "Die Systemzeit ist falsch.",
        "Er stellt die Uhr nach der Systemzeit.",
        // The entry's gender stands where the split is no plain one: the
        // last part of two genders, a derived noun's ending, a front that
        // is no noun, a front of a base letter's word, the shorter last part.
        "Seither macht die Feuerwehr nichts.",
        "Das ist das Gegenteil.",
        "Die Sprache ist die Kleidung der Gedanken.",
        "Ein Radiologe l\x84uft nicht los.",
        "Er geht in die Diskothek.",
        "Die Nachbarschaft wei\xE1 alles.",
        "Unter Humor verstehen wir das Gel\x84"
        "chter.",
        "Er hatte kein R\x81"
        "ckgrat.",
        "Er h\x84lt einen Rettungsring.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, DeterminersBeforeAnAdjectiveWithAFrontKeepTheirForm) {
    // Bytes: 0x81 u-umlaut.
    const char* const sentences[] = {
        // A noun or adjective joined by a hyphen to an adjective is no noun
        // of the phrase: the determiner is its noun's.
        "Akzeptiert eine Leerraum-getrennte Liste von Zeichenketten.",
        "Das Argument ist eine Doppelpunkt-getrennte Liste.",
        "Er hat einen Java-basierten Dienst.",
        "Er baut eine rot-gr\x81ne Koalition.",
        "Das ist ein CD-ROM-Laufwerk.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, BitteBetweenAdverbsOrAfterSieIsTheAdverb) {
    const char* const sentences[] = {
        "Achten Sie hier bitte besonders auf die Art.",
        "Lesen Sie bitte Bram Moolenaars Buch.",
        "Dann bitte schnell!",
        // The verb's first person stays.
        "Darum bitte ich dich.",
        "Ich bitte dich darum.",
    };
    ExpectComeBack(sentences);
}

// A wish or a command in the subjunctive or the imperative keeps its verb
// whether the text is read a line or a sentence at a time.
TEST(RoundTrip, ExclamationsKeepTheirVerbInEveryReadingMode) {
    const char* const sentences[] = {
        "Es lebe der K\x94nig!",
        "Hoch lebe die K\x94nigin!",
        "Es werde Licht!",
    };
    ExpectComeBack(sentences);
    for (const char* s : sentences) EXPECT_EQ(RunText(std::string(s) + "\n"), std::string(s) + "\n");
}

// A genitive's article after a noun begins its attribute, no clause: no
// comma goes before it, whatever verb follows the attribute.
TEST(RoundTrip, GenitiveAttributeTakesNoCommaBeforeIt) {
    // Bytes: 0x84 a-umlaut, 0x94 o-umlaut.
    const char* const sentences[] = {
        "Zeitstempel werden in der Ausgabe des ls-Befehls lokalisiert angezeigt.",
        "Daten werden in der Zeitzone des Systems interpretiert.",
        "Die Aktion schl\x84gt beim Entfernen eines Verzeichnisses fehl.",
        "Das Fehlschlagen beim Einleiten eines Aufwachens ist keine Fehlerbedingung.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, SmallNounsAndHyphensWhereNothingIsWrong) {
    // Bytes: 0x81 u-umlaut, 0x84 a-umlaut.
    const char* const sentences[] = {
        // A word whose only reading is a noun stays small inside the
        // sentence where it is a verb form or a quantity, and after a
        // number unless it is typed as a plural.
        "Ich krieg das schon hin.",
        "Er hat ein paar Freunde.",
        "Sie haben 16 bit.",
        "Ein Mann mit f\x81nfzig steht ihm n\x84her als einer mit zwanzig.",
        "Tausend gew\x84hr ich Platz.",
        // A word known only as a noun where its place asks for none: an
        // adverb, a determiner before its phrase, a plural-looking adverb.
        "Also los, komm.",
        "Gott hat nichts gegen all das B\x94se.",
        "Es sollte grade ein Schnitt sein.",
        // An infinitive after "das" is the finite verb before a pronoun or
        // an article, and an infinitive inside a clause ("das" its object).
        "Das fahren wir morgen.",
        "Das wissen die Leute.",
        "Ich wei\xE1, dass er das lesen kann.",
        // A word the finder splits at "--" keeps both hyphens.
        "Dateien wie rwx---rwx sind gut.",
        "Dateien wie rwx--rwx sind gut.",
    };
    ExpectComeBack(sentences);
}

TEST(RoundTrip, QuotationMarksAroundCorrectWords) {
    // Bytes: 0x84 a-umlaut, 0xAE and 0xAF the guillemets, 0xE1 sharp s.
    const char* const sentences[] = {
        // An apostrophe after a word opens no quotation.
        "Als wollt' er sagen: La\xE1 doch!",
        // Quotation marks of code page 850 around correct words; an opening
        // mark inside the phrase leaves the adjectives' ending.
        "Er sagt: \xAFIch komme gleich.\xAE",
        "Legt den Modus der \"mittleren abh\x84ngigen Schnittstelle\" fest.",
        "Legt den Modus der \xAFmittleren abh\x84ngigen Schnittstelle\xAE fest.",
    };
    ExpectComeBack(sentences);
}

}  // namespace
}  // namespace gorvan::e2e
