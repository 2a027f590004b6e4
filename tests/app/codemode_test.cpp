#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine.h"

namespace gorvan {
namespace {

// "Gr\xFC\xDFe" (Gruesse with umlaut and sharp s) and "privet" in Cyrillic,
// in each code page.
const std::string kLatin850 =
    "Gr\x81\xE1"
    "e";
const std::string kLatin1252 =
    "Gr\xFC\xDF"
    "e";
const std::string kCyr866 = "\xAF\xE0\xA8\xA2\xA5\xE2";
const std::string kCyr1251 = "\xEF\xF0\xE8\xE2\xE5\xF2";
const std::string kCyrKoi8 = "\xD0\xD2\xC9\xD7\xC5\xD4";
const std::string kCyrIso = "\xDF\xE0\xD8\xD2\xD5\xE2";
const std::string kCyrKeys = "ghbdtn";  // the same keys on the Latin layout

class CodeModeTest : public ::testing::Test {
protected:
    CodeModeTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
    }
    void Modes(const char* pair, short in, short out) {
        engine.SetLanguagePair(pair);
        engine.SetInputCode(in);
        engine.SetOutputCode(out);
    }
    std::string In(const std::string& text) {
        std::string dst(text.size(), 'X');
        EXPECT_EQ(engine.InputToOem(text.c_str(), dst.data()), dst.data());
        return dst;
    }
    std::string Out(const std::string& text) {
        std::string dst(text.size(), 'X');
        EXPECT_EQ(engine.OemToOutput(text.c_str(), dst.data()), dst.data());
        return dst;
    }
    std::string TargetOut(const std::string& text) {
        std::string dst(text.size(), 'X');
        EXPECT_EQ(engine.OemToTargetOutput(text.c_str(), dst.data()), dst.data());
        return dst;
    }
    CEngine engine;
};

TEST_F(CodeModeTest, ModeNames) {
    const struct {
        const char* name;
        short mode;
    } cases[] = {
        {"oem", 0},    {"ansi", 1}, {"ANSI", 1}, {"mac", 2},   {"koi8", 3}, {"Koi8", 3},  {"iso", 4},
        {"qwerty", 5}, {"html", 6}, {"oi8", 0},  {"koi8 ", 0}, {"", 0},     {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(code_mode_from_name(c.name), c.mode) << (c.name ? c.name : "null");
}

// Input in each mode, to internal text.
TEST_F(CodeModeTest, InputToInternal) {
    const struct {
        const char* pair;
        short mode;
        std::string input, internal;
    } cases[] = {
        {"DEEN", 0, kLatin850, kLatin850},
        {"RUEN", 0, kCyr866, kCyr866},
        {"DEEN", 1, kLatin1252, kLatin850},
        {"DEEN", 1, "\xE4", "\x84"},  // a-umlaut
        {"RUEN", 1, kCyr1251, kCyr866},
        {"RUEN", 1, "\xE4", "\xA4"},     // de
        {"ENRU", 1, kCyr1251, kCyr866},  // English beside Russian counts as Russian
        {"ENDE", 1, kLatin1252, kLatin850},
        {"DEEN", 2, kLatin850, kLatin850},
        {"DEEN", 3, kCyrKoi8, kCyrKoi8},  // not Russian: copied
        {"RUEN", 3, kCyrKoi8, kCyr866},
        {"DEEN", 4, kCyrIso, kCyrIso},
        {"RUEN", 4, kCyrIso, kCyr866},
        {"RUEN", 5, kCyrKeys, kCyr866},
        {"DEEN", 5, kCyrKeys, kCyr866},  // whatever the language
        {"DEEN", 6, "<b>" + kLatin850, "<b>" + kLatin850},
        {"DEEN", 7, kLatin1252, kLatin1252},  // an unknown mode acts as 0
    };
    for (const auto& c : cases) {
        Modes(c.pair, c.mode, 0);
        EXPECT_EQ(In(c.input), c.internal) << c.pair << " mode " << c.mode;
    }
}

// Internal text to each mode, as source text and as target text.
TEST_F(CodeModeTest, InternalToOutput) {
    const struct {
        const char* pair;
        short mode;
        std::string source, source_out, target, target_out;
    } cases[] = {
        {"DEEN", 0, kLatin850, kLatin850, kLatin850, kLatin850},
        {"RUEN", 0, kCyr866, kCyr866, kCyr866, kCyr866},
        // The German text of a DEEN run stays Latin in Windows code.
        {"DEEN", 1, kLatin850, kLatin1252, kLatin850, kLatin1252},
        {"RUEN", 1, kCyr866, kCyr1251, kCyr866, kCyr1251},
        {"ENRU", 1, kCyr866, kCyr1251, kCyr866, kCyr1251},
        {"DERU", 1, kLatin850, kLatin1252, kCyr866, kCyr1251},
        {"DEEN", 2, kLatin850, kLatin850, kLatin850, kLatin850},
        {"RUEN", 3, kCyr866, kCyrKoi8, kCyr866, kCyrKoi8},
        {"DEEN", 3, kCyr866, kCyrKoi8, kCyr866, kCyrKoi8},  // the Cyrillic converter whatever the language
        {"RUEN", 4, kCyr866, kCyrIso, kCyr866, kCyrIso},
        {"DEEN", 4, kCyr866, kCyrIso, kCyr866, kCyrIso},
        {"RUEN", 5, kCyr866, kCyrKeys, kCyr866, kCyrKeys},
        {"DEEN", 5, kCyr866 + "abc", kCyrKeys + "abc", kCyr866, kCyrKeys},
        {"DEEN", 6, kLatin850, kLatin850, kLatin850, kLatin850},
        {"DEEN", 9, kLatin850, kLatin850, kLatin850, kLatin850},
    };
    for (const auto& c : cases) {
        Modes(c.pair, 0, c.mode);
        EXPECT_EQ(Out(c.source), c.source_out) << c.pair << " mode " << c.mode;
        EXPECT_EQ(TargetOut(c.target), c.target_out) << c.pair << " mode " << c.mode;
    }
}

TEST_F(CodeModeTest, RecodingInPlace) {
    Modes("RUEN", 1, 1);
    std::string line = kCyr1251 + "\n";
    engine.InputToOem(line.data(), line.data());
    EXPECT_EQ(line, kCyr866 + "\n");
    engine.OemToOutput(line.data(), line.data());
    EXPECT_EQ(line, kCyr1251 + "\n");
}

// The code page the console shows and reads, by mode and language.
TEST_F(CodeModeTest, ConsolePages) {
    using CP = CodePage;
    const struct {
        const char* pair;
        short mode;
        CP input, source, target;
    } cases[] = {
        {"DEEN", 0, CP::Cp850, CP::Cp850, CP::Cp850},
        {"RUEN", 0, CP::Cp866, CP::Cp866, CP::Cp850},
        {"ENRU", 0, CP::Cp850, CP::Cp850, CP::Cp866},
        {"DEEN", 1, CP::Cp1252, CP::Cp1252, CP::Cp1252},
        {"RUEN", 1, CP::Cp1251, CP::Cp1251, CP::Cp1251},
        {"DERU", 1, CP::Cp1252, CP::Cp1252, CP::Cp1251},
        {"DEEN", 2, CP::Cp850, CP::Cp850, CP::Cp850},
        {"DEEN", 3, CP::Cp850, CP::Koi8r, CP::Koi8r},
        {"RUEN", 3, CP::Koi8r, CP::Koi8r, CP::Koi8r},
        {"DEEN", 4, CP::Cp850, CP::Iso8859_5, CP::Iso8859_5},
        {"RUEN", 4, CP::Iso8859_5, CP::Iso8859_5, CP::Iso8859_5},
        {"RUEN", 5, CP::Cp866, CP::Cp866, CP::Cp850},
        {"DEEN", 6, CP::Cp850, CP::Cp850, CP::Cp850},
    };
    for (const auto& c : cases) {
        Modes(c.pair, c.mode, c.mode);
        EXPECT_EQ(engine.InputCodePage(), c.input) << c.pair << " mode " << c.mode;
        EXPECT_EQ(engine.OutputCodePage(TextKind::Source), c.source) << c.pair << " mode " << c.mode;
        EXPECT_EQ(engine.OutputCodePage(TextKind::Target), c.target) << c.pair << " mode " << c.mode;
    }
}

TEST_F(CodeModeTest, Messages) {
    Modes("DEEN", 0, 1);
    std::string text = "f\x81r";
    engine.MessageToOutput(text.data(), text.data());
    EXPECT_EQ(text, "f\xFCr");
    EXPECT_EQ(engine.OutputCodePage(TextKind::Message), CodePage::Cp1252);
    engine.SetMessageLanguage(1);
    text = kCyr866;
    engine.MessageToOutput(text.data(), text.data());
    EXPECT_EQ(text, kCyr1251);
    EXPECT_EQ(engine.OutputCodePage(TextKind::Message), CodePage::Cp1251);
    engine.SetOutputCode(0);
    EXPECT_EQ(engine.OutputCodePage(TextKind::Message), CodePage::Cp866);
}

TEST_F(CodeModeTest, ConsolePageIsRestored) {
    con_set_codepage(kConOut, CodePage::Cp850);
    con_set_codepage(kConErr, CodePage::Cp850);
    {
        const ConsolePage page(CodePage::Koi8r);
        EXPECT_EQ(con_codepage(kConOut), CodePage::Koi8r);
        EXPECT_EQ(con_codepage(kConErr), CodePage::Koi8r);
    }
    EXPECT_EQ(con_codepage(kConOut), CodePage::Cp850);
    EXPECT_EQ(con_codepage(kConErr), CodePage::Cp850);
}

TEST_F(CodeModeTest, FurtherDispatchers) {
    const struct {
        const char* pair;
        short mode;
        std::string ansi, output;
    } cases[] = {
        {"RURU", 0, kCyr1251, kCyr866},      {"RURU", 3, kCyr1251, kCyrKoi8},
        {"RURU", 4, kCyr1251, kCyrIso},      {"DEEN", 0, kLatin1252, kLatin850},
        {"DEEN", 6, kLatin1252, kLatin1252},
    };
    for (const auto& c : cases) {
        Modes(c.pair, 0, c.mode);
        std::string text = c.ansi;
        engine.AnsiToOutputCode(text.data(), text.data());
        EXPECT_EQ(text, c.output) << c.pair << " mode " << c.mode;
        engine.OutputCodeToAnsi(text.data(), text.data());
        EXPECT_EQ(text, c.ansi) << c.pair << " mode " << c.mode;
        text = c.ansi;
        engine.SrcAnsiToOutputCode(text.data(), text.data());
        EXPECT_EQ(text, c.output) << c.pair << " mode " << c.mode;
    }
    // Mac output keeps the internal text.
    Modes("RUEN", 0, 2);
    EXPECT_EQ(Out(kCyr866), kCyr866);
}

// ---- language pair ------------------------------------------------------------

TEST_F(CodeModeTest, MatchLanguages) {
    engine.SetLanguagePair("DEEN");
    EXPECT_EQ(engine.MatchSourceLanguage("deen"), 'D');
    EXPECT_EQ(engine.MatchSourceLanguage("DE"), 1);
    EXPECT_EQ(engine.MatchSourceLanguage("de"), 1);
    EXPECT_EQ(engine.MatchSourceLanguage("EN"), 0);
    EXPECT_EQ(engine.MatchSourceLanguage("FR"), 0);
    EXPECT_EQ(engine.MatchSourceLanguage(""), 0);
    EXPECT_EQ(engine.MatchSourceLanguage(nullptr), 0);
    EXPECT_EQ(engine.IsSourceLanguage("DE"), 1);
    EXPECT_EQ(engine.MatchTargetLanguage("en"), 'E');
    EXPECT_EQ(engine.MatchTargetLanguage("DE"), 0);
    EXPECT_EQ(engine.MatchTargetLanguage("E"), 0);
    EXPECT_EQ(engine.MatchTargetLanguage(nullptr), 0);
    EXPECT_EQ(engine.IsSourceDe(), 1);
    EXPECT_EQ(engine.IsSourceEn(), 0);
    EXPECT_EQ(engine.IsSourceRu("ru"), 1);
    engine.SetWorkingPair("RUEN");
    EXPECT_EQ(engine.MatchWorkingSource("RU"), 1);
    EXPECT_EQ(engine.MatchSourceLanguage("RU"), 0);
}

TEST_F(CodeModeTest, SourceAndTargetLanguage) {
    char buf[3];
    engine.SetLanguagePair("DEFR");
    EXPECT_STREQ(engine.GetSourceLanguage(buf), "DE");
    EXPECT_STREQ(engine.GetSourceLanguage(), "DE");
    EXPECT_STREQ(engine.GetTargetLanguage(buf), "FR");
    EXPECT_EQ(engine.GetTargetLanguage(), nullptr);
    // The target variants fall back to the source half: 0xA0 is a small
    // letter in 850 and 866, 0x8F a capital of 866 only.
    engine.SetLanguagePair("RUFR");
    EXPECT_TRUE(engine.IsDstUpper('\x8F'));
    EXPECT_TRUE(engine.IsSrcUpper('\x8F'));
    engine.SetLanguagePair("DERU");
    EXPECT_TRUE(engine.IsDstUpper('\x8F'));
    EXPECT_EQ(engine.ToDstLower('\x8F'), '\xAF');
    EXPECT_EQ(engine.ToSrcUpper('a'), 'A');
    engine.SetLanguagePair("XXEN");
    EXPECT_EQ(engine.GetSourceLanguage(), nullptr);
}

TEST_F(CodeModeTest, SettingThePair) {
    tagENGINE_SETTINGS& s = engine.settings;
    EXPECT_EQ(engine.SetLanguagePair(nullptr), 0);
    EXPECT_EQ(engine.SetLanguagePair("ruenxx"), 1);
    EXPECT_STREQ(s.LanguagePair, "ruen");
    EXPECT_STREQ(s.LanguagePair2, "ruen");
    EXPECT_STREQ(s.WorkingPair, "ruen");
    engine.SetLanguages('D' | ('E' << 8), 'E' | ('N' << 8));
    EXPECT_STREQ(s.LanguagePair, "DEEN");
    EXPECT_STREQ(s.WorkingPair, "DEEN");
    engine.SetLanguages(0, 0);
    EXPECT_STREQ(s.LanguagePair, "DEEN");
    EXPECT_EQ(engine.SetLanguagePair2("EN"), 1);
    EXPECT_STREQ(s.LanguagePair2, "EN");
    EXPECT_STREQ(s.WorkingPair, "EN");
    EXPECT_STREQ(s.LanguagePair, "DEEN");
    char buf[5];
    EXPECT_EQ(engine.GetLanguagePair(buf), s.LanguagePair);
    EXPECT_STREQ(buf, "DEEN");
    EXPECT_STREQ(engine.GetLanguagePair2(buf), "EN");
    EXPECT_STREQ(engine.GetWorkingPair(buf), "EN");
    EXPECT_EQ(engine.GetWorkingPair(), s.WorkingPair);
    engine.SetSettingsTarget("RU");
    EXPECT_STREQ(s.LanguagePair, "DERU");
    engine.SetSettingsPair("RUEN");
    EXPECT_STREQ(s.LanguagePair, "RUEN");
    EXPECT_STREQ(s.WorkingPair, "EN");  // only the pair itself
}

TEST_F(CodeModeTest, PairFromText) {
    tagENGINE_SETTINGS& s = engine.settings;
    engine.SetLanguagePair("DEEN");
    EXPECT_EQ(engine.SwitchPairByText("Haus"), 0);
    EXPECT_EQ(engine.SwitchPairByText(kCyr866.c_str()), 1);
    EXPECT_STREQ(s.WorkingPair, "ENDE");
    EXPECT_STREQ(s.LanguagePair, "DEEN");

    engine.SetLanguagePair("RUEN");
    EXPECT_EQ(engine.SetLanguageFromWord(kCyr866.c_str()), 1);
    EXPECT_STREQ(s.LanguagePair2, "RU");
    engine.SetLanguagePair("DEEN");
    EXPECT_EQ(engine.SetLanguageFromWord("Haus"), 0);
    EXPECT_EQ(engine.SetLanguageFromWord(kCyr866.c_str()), 1);
    EXPECT_STREQ(s.LanguagePair2, "EN");
}

}  // namespace
}  // namespace gorvan
