// Real sentences through the finder and the parser with the real German
// dictionaries (label realdict): an operation may leave array 1 without a
// reload only where a reload would change nothing (parser/reload_check.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "finder/finder_fixture.h"
#include "parser/parser.h"
#include "parser/reload_check.h"

namespace gorvan {
namespace {

using testing::FinderContext;

using testing_fixture::CheckedParser;

TEST(RealReload, OperationsLeaveArrayOneAsAReloadWould) {
    // Determiners, adjectives and nouns in every case, perfect tenses with
    // both auxiliaries, subjects before their verbs, and the words the
    // agreement operations rewrite ("eu", "uno").
    const std::vector<std::vector<const char*>> sentences = {
        {"Die", "Kinder", "spielten", "gestern", "im", "Garten", "."},
        {"Hast", "du", "den", "alten", "Mann", "gesehen", "?"},
        {"Er", "gibt", "dem", "kleinen", "Hund", "einen",
         "gro\xE1"
         "en",
         "Knochen", "."},
        {"Wir", "sind", "mit", "der", "neuen", "Bahn", "nach", "Hamburg", "gefahren", "."},
        {"Sie", "hat", "das", "Buch", "f\x81r", "ihren", "Bruder", "gekauft", "."},
        {"Die", "eu", "und", "die", "uno", "haben", "den", "Vertrag", "unterschrieben", "."},
        {"Der", "alte", "Mann", ",", "den", "ich", "gestern", "sah", ",", "liest", "ein", "Buch", "."},
        {"Bei", "gutem", "Wetter", "gehen", "die", "Leute", "durch", "den", "gr\x81nen", "Park", "."},
        {"Ohne", "die", "Hilfe", "seiner", "Freunde", "w\x84re", "er", "verloren", "."},
        {"Das", "Geschenk", "ist", "f\x81r", "die", "Frau", "."},
    };
    FinderContext e;
    std::snprintf(e.settings.DataDir, sizeof e.settings.DataDir, "%s/", GORVAN_BIN_DIR);
    ASSERT_NE(dic_load(e.dics, 1, GORVAN_BIN_DIR "/basedede.dic", 0), nullptr);
    CDeFinder f;
    CheckedParser p;
    ASSERT_EQ(f.OpenFinder(&e), 1);
    ASSERT_EQ(p.OpenParser(&e), 1);
    for (const auto& tokens : sentences) {
        clrtrans(&e.sentence);
        testing::build_sentence(&e.sentence, tokens);
        f.FindWords(0, &e.sentence);
        f.FindWordsw(0, &e.sentence);
        ::testing::internal::CaptureStderr();
        p.Parse(tokens.back()[0], 0);
        ::testing::internal::GetCapturedStderr();
        for (const std::string& fault : p.faults)
            ADD_FAILURE() << tokens[0] << " " << tokens[1] << ": " << fault;
        p.faults.clear();
    }
    clrtrans(&e.sentence);
    // The check is not idle: operations did leave the array without a reload.
    EXPECT_GT(p.skipped, 0);
}

}  // namespace
}  // namespace gorvan
