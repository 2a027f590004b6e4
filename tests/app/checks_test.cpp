#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine.h"

namespace gorvan {
namespace {

namespace fs = std::filesystem;

// "PRIVET mir" in code pages 866 and 1251, and a German sentence.
const std::string kCyr866 = "\x8F\x90\x88\x82\x85\x92 \xAC\xA8\xE0";
const std::string kCyr1251 = "\xCF\xD0\xC8\xC2\xC5\xD2 \xEC\xE8\xF0";
const char kGerman[] =
    "Der Hund schl\x84"
    "ft im Garten.";

const std::string kAnsiQuestion =
    "\nOEM DOS - Text seems to be in ANSI Windows code\nChange input mode (Y/N)? >";
const std::string kOemQuestion =
    "\nANSI WINDOWS - Text seems to be in OEM DOS code\nChange input mode (Y/N)? >";
const std::string kNotRussianQuestion =
    "\nTranslation from Russian - Text seems to be not in Russian\nChange language (Y/N)? >";
const std::string kRussianQuestion =
    "\nTranslation to Russian - Text seems to be in Russian\nChange language (Y/N)? >";

// The answers come from a file put in place of standard input.
class ChecksTest : public ::testing::Test {
protected:
    ChecksTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
        std::string tmpl = (fs::temp_directory_path() / "gorvan_chk_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~ChecksTest() override {
        std::freopen("/dev/null", "r", stdin);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Answer(const std::string& keys) {
        const fs::path path = dir_ / "answers";
        std::ofstream(path, std::ios::binary) << keys;
        ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
    }
    CEngine engine;
    fs::path dir_;
};

TEST_F(ChecksTest, AskYesNo) {
    const struct {
        const char* keys;
        short answer;
    } cases[] = {
        {"y", 6}, {"Y\n", 6}, {"c", 2}, {"C", 2}, {"n", 7}, {"x", 7}, {"", 7},
    };
    for (const auto& c : cases) {
        Answer(c.keys);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.AskYesNo("Go on?"), c.answer) << c.keys;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nGo on? >") << c.keys;
    }
}

TEST_F(ChecksTest, ModesThatAreNotExamined) {
    for (short mode : {2, 3}) {
        engine.SetInputCode(mode);
        EXPECT_EQ(engine.CheckInputCode(kCyr1251.c_str()), 1);
        EXPECT_EQ(engine.GetInputCode(), mode);
    }
    engine.SetInputCode(0);
    EXPECT_EQ(engine.CheckInputCode(nullptr), 1);
}

TEST_F(ChecksTest, NothingToAsk) {
    const struct {
        short mode;
        std::string text;
    } cases[] = {
        {0, "Only Latin letters"},
        {1, "Only Latin letters"},
        {0, kCyr866},   // OEM text in OEM mode
        {1, kCyr1251},  // ANSI text in ANSI mode
        {4, kCyr1251},
        {0, "\xE0\xE1\xF1\xA8"},  // only letters that say nothing
    };
    for (const auto& c : cases) {
        Answer("y");
        engine.SetInputCode(c.mode);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.CheckInputCode(c.text.c_str()), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(engine.GetInputCode(), c.mode);
    }
}

TEST_F(ChecksTest, SilentCheckChangesTheMode) {
    engine.SetSilentChecks(1);
    engine.SetInputCode(1);
    EXPECT_EQ(engine.CheckInputCode(kCyr866.c_str()), 1);
    EXPECT_EQ(engine.GetInputCode(), 0);
    EXPECT_EQ(engine.CheckInputCode(kCyr1251.c_str()), 1);
    EXPECT_EQ(engine.GetInputCode(), 1);
}

TEST_F(ChecksTest, AskedCheck) {
    const struct {
        short mode;
        std::string text, keys, question;
        short result, mode_after;
    } cases[] = {
        {0, kCyr1251, "y", kAnsiQuestion, 6, 1}, {0, kCyr1251, "n", kAnsiQuestion, 7, 0},
        {0, kCyr1251, "c", kAnsiQuestion, 0, 0}, {0, kCyr1251, "", kAnsiQuestion, 7, 0},
        {1, kCyr866, "Y", kOemQuestion, 6, 0},   {1, kCyr866, "c", kOemQuestion, 0, 1},
    };
    for (const auto& c : cases) {
        Answer(c.keys);
        engine.SetInputCode(c.mode);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.CheckInputCode(c.text.c_str()), c.result) << c.keys;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.question) << c.keys;
        EXPECT_EQ(engine.GetInputCode(), c.mode_after) << c.keys;
    }
}

TEST_F(ChecksTest, LanguageOfTheText) {
    const struct {
        const char* pair;
        std::string text, keys, question;
        short result;
        const char* pair_after;
    } cases[] = {
        {"RUEN", kGerman, "y", kNotRussianQuestion, 6, "ENRU"},
        {"RUEN", kGerman, "n", kNotRussianQuestion, 7, "RUEN"},
        {"RUEN", kGerman, "c", kNotRussianQuestion, 0, "RUEN"},
        {"DEEN", kCyr866, "y", kRussianQuestion, 6, "ENDE"},
        {"RUEN", kCyr866, "y", "", 1, "RUEN"},
        {"DEEN", kGerman, "y", "", 1, "DEEN"},
        {"DEEN", "", "y", "", 1, "DEEN"},
    };
    for (const auto& c : cases) {
        Answer(c.keys);
        engine.SetLanguagePair(c.pair);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.CheckLanguage(c.text.c_str()), c.result) << c.pair << " " << c.keys;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.question) << c.pair << " " << c.keys;
        EXPECT_STREQ(engine.settings.LanguagePair, c.pair_after) << c.pair << " " << c.keys;
        EXPECT_STREQ(engine.settings.WorkingPair, c.pair_after) << c.pair << " " << c.keys;
        EXPECT_STREQ(engine.settings.LanguagePair2, c.pair_after) << c.pair << " " << c.keys;
    }
}

TEST_F(ChecksTest, SilentLanguageCheck) {
    engine.SetSilentChecks(1);
    engine.SetLanguagePair("RUEN");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.CheckLanguage(kGerman), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(engine.settings.LanguagePair, "ENRU");
}

TEST_F(ChecksTest, LanguageCheckRecodesTheInput) {
    // Windows text in ANSI mode is Russian once recoded (read as 866 it
    // would be box drawing, and the pair would turn).
    engine.SetSilentChecks(1);
    engine.SetInputCode(1);
    engine.SetLanguagePair("RUEN");
    EXPECT_EQ(engine.CheckLanguage(kCyr1251.c_str()), 1);
    EXPECT_STREQ(engine.settings.LanguagePair, "RUEN");
}

TEST_F(ChecksTest, CancelledCodeQuestionEndsTheLanguageCheck) {
    Answer("c");
    engine.SetLanguagePair("DEEN");
    engine.SetInputCode(0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.CheckLanguage(kCyr1251.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kAnsiQuestion);
    EXPECT_STREQ(engine.settings.LanguagePair, "DEEN");
}

TEST_F(ChecksTest, OnlyTheFirst2048CharactersCount) {
    engine.SetSilentChecks(1);
    engine.SetInputCode(0);
    const std::string text = std::string(2048, 'a') + kCyr1251 + kCyr1251;
    EXPECT_EQ(engine.CheckInputCode(text.c_str()), 1);
    EXPECT_EQ(engine.GetInputCode(), 0);
}

}  // namespace
}  // namespace gorvan
