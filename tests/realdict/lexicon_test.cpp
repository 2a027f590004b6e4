// The German dictionaries built from the lexical sources (label realdict):
// their headers, a table of entries looked up with the kernel's dictionary
// search, and the whole entry text walked line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/dict.h"

namespace gorvan {
namespace {

std::string bin_path(const char* name) { return std::string(GORVAN_BIN_DIR) + "/" + name; }

struct OpenDic {
    explicit OpenDic(const char* name) : d(dicopen(bin_path(name).c_str(), DIC_MODE_DISK)) {}
    ~OpenDic() { dicclose(d); }
    DicHandler* d;
};

struct HeaderCase {
    const char* file;
    char type;
};

TEST(RealDictionaries, HeadersSayWhatEachFileIs) {
    const HeaderCase cases[] = {{"basedede.dic", 'C'}, {"basede.dig", 'G'}};
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.file);
        DicHeader h{};
        ASSERT_EQ(dic_open_file_header(bin_path(c.file).c_str(), &h, nullptr), 0);
        EXPECT_EQ(h.type[0], c.type);
        EXPECT_EQ(h.language[0], 'D');
        EXPECT_EQ(h.abc, 43);
        EXPECT_EQ(h.depth, 3);
        EXPECT_EQ(h.version, kDicVersion211);
        EXPECT_GT(h.entries, 100000 * (c.type == 'C'));
    }
}

struct EntryCase {
    const char* key;   // code page 850
    const char* line;  // the whole entry line expected
};

// Bytes: 0x84 a-umlaut (and Cyrillic De, the dative, in grammar), 0x81
// u-umlaut, 0x94 o-umlaut, 0xE1 sharp s; grammar case letters 0x88
// nominative, 0x90 genitive, 0x82 accusative.
const EntryCase kFinderEntries[] = {
    {"haus", "haus*N[U]haus"},
    // The plural written out, with its cases: nominative, genitive,
    // accusative (the dative is "Muettern").
    {"mutter", "mutter*N[F]mutter|^N[FP0\x88\x90\x82]m\x81tter"},
    {"wurde", "wurde*X[3S<]wurde|^X[3S<]w\x81rde"},
    // A verb's perfect auxiliary: "h" haben, "s" sein, on the infinitive
    // (which a participle reached by the ending analysis reads) and on a
    // participle's own entry; an infinitive the noun lists give as a noun
    // carries its neuter ("das Machen").
    {"zahlen", "zahlen*Z[h]zahlenNzahlen|^V[h]z\x84hlen"},
    {"machen", "machen*V[hU]machen"},
    {"laufen", "laufen*V[s]laufen|^N[MP0\x84]l\x84ufen"},
    {"ging", "ging*V[3S<]ging"},
    {"gegangen", "gegangen*E[<s]gegangen"},
    // Forms that the ending analysis reaches with the wrong number or
    // person have entries of their own.
    {"hunde", "hunde*N[MP\x88\x90\x82]hund"},
    {"gehe", "gehe*V[1S]gehen"},
    // A plural entry's "P" keeps the masculine default "e" off, so a
    // plural the generator builds only with that default is written out.
    {"angelpunkte", "angelpunkte*N[MP0]angelpunkte"},
    {"dass", "dass*J dass"},
    {"da\xe1", "da\xe1*J da\xe1"},
    // A word whose every spelling has an umlaut has nothing before "|^":
    // typed without it it is another word ("Tower" is no form of "T\x94we").
    {"towe", "towe*|^N[M]t\x94we"},
    {"mit", "mit*P[\x84]mit"},
    {"der", "der*T[M\x88\x90\x84]der"},
    {"ich", "ich*R[1S\x88]ich"},
    {"nicht", "nicht*K nicht"},
    // An adjective that is a noun too carries the noun's gender ("das Gut").
    {"gut", "gut*A[U]gutDgutNgut"},
    {"stra\xe1"
     "e",
     "stra\xe1"
     "e*N[F]stra\xe1"
     "e"},
    {"strasse", "strasse*N[F]strasse"},
    {"in der regel", "in der regel*D in der regel"},
    // "faengt" would reach "fangen", whose accented side is the noun plural
    // "Faengen": the form has its own entry.
    {"fangt", "fangt*V[2P]fangen|^V[3S]fangen"},
    // A separable verb's finite forms take the particle after them; each
    // keeps its own text, the verb the translation it has alone.
    {"fangen ~ an", "fangen ~ an*WVfangen~Ban"},
    {"fing ~ an", "fing ~ an*WVfing~Ban"},
    // An infinitive that is also the plural of the present says so.
    {"haben", "haben*X[P]haben"},
    // A compound's linking "s" before a part that begins with "s" stays
    // two letters in the old spelling; a noun is no adjective because a
    // jargon line says so.
    {"arbeitsspiel", "arbeitsspiel*N[U]arbeitsspiel"},
    {"buch", "buch*N[U]buch"},
    // A word the word lists hold: a compound of a known noun takes its
    // gender, a name the class (0x89) and grammar of an unknown capitalised
    // word.
    {"computerclub", "computerclub*N[M]computerclub"},
    {"computerfrei", "computerfrei*A computerfrei"},
    // A name has nothing after "|^" ("s\x84t" is no form of "Sat"), and is
    // a name also where the ending analysis read it as a form of another
    // word ("Gates" of "garen").
    {"goethe", "goethe*\x89[M0%N]goethe|^"},
    {"gates", "gates*\x89[M0%N]gates|^"},
    // A name's entry holds the name alone: the finder takes it for a
    // capitalised word only ("albert" typed small is a form of "albern").
    {"albert", "albert*\x89[M0%N]albert|^"},
    // An adjective's form that is also a noun's keeps both readings, the
    // adjective first ("die b\x94sen Geister", "des B\x94sen"); so does one
    // that a noun made of the adjective has ("ein altes Haus").
    {"bosen", "bosen*|^A b\x94seNb\x94sen"},
    {"altes", "altes*A altNaltes"},
    // A genitive singular says its case (0x90: the genitive letter).
    {"hauses", "hauses*N[US0\x90]hauses"},
    // So does one the generator does not build from its word ("Geists").
    {"geistes", "geistes*N[MS0\x90]geistes"},
};

TEST(RealDictionaries, FinderEntries) {
    OpenDic dic("basedede.dic");
    ASSERT_NE(dic.d, nullptr);
    for (const EntryCase& c : kFinderEntries) {
        SCOPED_TRACE(c.key);
        const char* line = dicfind(dic.d, c.key, 0);
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line, c.line);
    }
}

TEST(RealDictionaries, FormsTheEndingAnalysisFindsHaveNoEntry) {
    OpenDic dic("basedede.dic");
    ASSERT_NE(dic.d, nullptr);
    // A word the spell checker lists bare that is a known noun with a short
    // ending ("Eltern", "Universums", "Feldherrn" of the plural entry
    // "Feldherren") is that noun's form, not a name; so are the forms that
    // a noun no compound takes as a part declines to ("M\x81hseligkeiten"),
    // and a verb's infinitive made a noun with its forms ("Betr\x81gens",
    // "Versuchungen").
    for (const char* key : {"geht", "gehst", "frauen", "lampen", "machst", "gemacht", "eltern", "universums",
                            "feldherrn", "muhseligkeiten", "betrugens", "versuchungen"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(dicfind(dic.d, key, 0), nullptr);
    }
}

TEST(RealDictionaries, OldSpellingKeepsTheLettersOfTwoParts) {
    OpenDic dic("basedede.dic");
    ASSERT_NE(dic.d, nullptr);
    // "Arbeitsspiel" is "Arbeits-spiel": no sharp s of the old spelling.
    for (const char* key : {"arbeit\xe1piel",
                            "au\xe1"
                            "cheidung"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(dicfind(dic.d, key, 0), nullptr);
    }
    EXPECT_NE(dicfind(dic.d, "schlu\xe1", 0), nullptr);
}

TEST(RealDictionaries, TargetGrammarHoldsPreteriteAndParticiple) {
    OpenDic dic("basede.dig");
    ASSERT_NE(dic.d, nullptr);
    const char* line = dicfind(dic.d, "gehen", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "gehen*V[]ging2gegangen");
    line = dicfind(dic.d, "z\x84hlen", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "z\x84hlen*V[]z\x84hlte2gez\x84hlt");
}

TEST(RealDictionaries, EveryLineFitsAndNoneRedirects) {
    OpenDic dic("basedede.dic");
    ASSERT_NE(dic.d, nullptr);
    long lines = 0;
    for (const char* line = dicfind(dic.d, nullptr, 0); line != nullptr; line = dicnext(dic.d)) {
        ++lines;
        const std::size_t len = std::strlen(line);
        ASSERT_LT(len, 336u) << line;
        const char* star = std::strchr(line, '*');
        ASSERT_NE(star, nullptr) << line;
        ASSERT_NE(star[1], '\0') << line;
        ASSERT_NE(star[1], '=') << line;
        // The class letter of each side of "|^" is followed by grammar or a
        // blank, except in the member parts of a combination ("fangen ~
        // an*WVfangen~Ban").
        const bool members = std::memchr(line, ' ', static_cast<std::size_t>(star - line)) && star[1] == 'W';
        if (!members) {
            const std::string data(star + 1);
            for (std::size_t at = 0; at <= data.size();) {
                const std::size_t end = std::min(data.find("|^", at), data.size());
                if (end > at) {
                    ASSERT_TRUE(data[at + 1] == '[' || data[at + 1] == ' ') << line;
                }
                at = end + 2;
            }
        }
    }
    EXPECT_EQ(lines, dic.d->entries);
}

}  // namespace
}  // namespace gorvan
