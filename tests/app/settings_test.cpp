#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "app/engine.h"

namespace gorvan {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : engine(0, nullptr) {}
    void Defaults() {
        engine.ClearSettings();
        engine.SetDefaults();
    }
    CEngine engine;
    tagENGINE_SETTINGS& s = engine.settings;
};

TEST_F(SettingsTest, DefaultsFieldByField) {
    const std::time_t before = std::time(nullptr);
    Defaults();
    const std::time_t after = std::time(nullptr);

    // Texts.
    const struct {
        const char* field;
        const char* value;
    } texts[] = {
        {s.LanguagePair, "DEEN"},
        {s.LanguagePair2, ""},
        {s.UserDictionary, ""},
        {s.PrefixListFile, "prefdeen.pre"},
        {s.WordsNotFile, "words.not"},
        {s.SecondUserFile, ""},
        {s.InputName, "*.*"},
        {s.OutputName, "*.*"},
        {s.ProjectFile, ""},
        {s.ProgramDir, ""},
        {s.DataDir, ""},
        {s.HelpFile, ""},
        {s.StartDir, ""},
        {s.TempDir, ""},
        {s.UnknownWordsFile, "unkndeen.unw"},
        {s.UnknownEnFile, "unknen.ung"},
        {s.ChangesFile, "changes.cha"},
        {s.SpaceBreak, "      "},
        {s.SubjectList1, ""},
        {s.SpareList1, ""},
        {s.SubjectList2, ""},
        {s.SpareList2, ""},
        {s.ClassFilter, "VN"},
        {s.SaveClassFilter, "all"},
        {s.MarkOpen, "{~"},
        {s.MarkClose, "~}"},
        {s.AltOpen, "{"},
        {s.AltClose, "}"},
        {s.PriceText, ".10"},
        {s.WorkingPair, "DEEN"},
        {s.SpellFile, "spell_de.cha"},
        {s.SpareFile, ""},
    };
    for (const auto& t : texts) EXPECT_STREQ(t.field, t.value);

    // 16-bit fields with a default other than zero.
    const struct {
        std::int16_t value;
        std::int16_t expected;
        const char* name;
    } shorts[] = {
        {s.ProjectSaveMode, 1, "ProjectSaveMode"},
        {s.BeepAtEnd, 1, "BeepAtEnd"},
        {s.OptionM, 1, "OptionM"},
        {s.OptionAR, 1, "OptionAR"},
        {s.LabelsOn, 1, "LabelsOn"},
        {s.LineWidth, 72, "LineWidth"},
        {s.SpareValue8, 1, "SpareValue8"},
        {s.OptionRI, 3072, "OptionRI"},
        {s.SpareValue11, 1, "SpareValue11"},
        {s.ShowBanner, 1, "ShowBanner"},
        {s.MaxLines, 20, "MaxLines"},
        {s.LineSize, 3073, "LineSize"},
        {s.SubjectListFlag, 1, "SubjectListFlag"},
        {s.ClassFilterInclude, 1, "ClassFilterInclude"},
        {s.StatLines, 1, "StatLines"},
        {s.StatFound, 1, "StatFound"},
        {s.StatPercent, 1, "StatPercent"},
        {s.StatSpeed, 1, "StatSpeed"},
        {s.StatTime, 1, "StatTime"},
        {s.StatCharge, 1, "StatCharge"},
        {s.SpareValue16, 1, "SpareValue16"},
        {s.SpareValue18, 1, "SpareValue18"},
        {s.SpareValue19, 1, "SpareValue19"},
        {s.SpareValue20, 1, "SpareValue20"},
        // and some that stay zero
        {s.InputCode, 0, "InputCode"},
        {s.OutputCode, 0, "OutputCode"},
        {s.HelpLanguage, 0, "HelpLanguage"},
        {s.MessageLanguage, 0, "MessageLanguage"},
        {s.WriteUnknown, 0, "WriteUnknown"},
        {s.TransliterateEntries, 0, "TransliterateEntries"},
        {s.OptionAt, 0, "OptionAt"},
        {s.SilentChecks, 0, "SilentChecks"},
        {s.SpaceBreakLength, 0, "SpaceBreakLength"},
        {s.SpareValue17, 0, "SpareValue17"},
        {s.EngineMode, 0, "EngineMode"},
        {s.RunLetter, 0, "RunLetter"},
    };
    for (const auto& f : shorts) EXPECT_EQ(f.value, f.expected) << f.name;

    EXPECT_EQ(s.InputSource, 'F');
    EXPECT_EQ(s.OutputOpenMode, 'A');
    EXPECT_EQ(s.StartByte, -1);
    EXPECT_EQ(s.CharLimit, -1);
    EXPECT_EQ(s.FirstLine, 0);
    EXPECT_FLOAT_EQ(s.Price, 0.1f);
    EXPECT_EQ(s.TranslateTime, 0.0);
    EXPECT_EQ(s.ElapsedTime, 0.0);
    EXPECT_EQ(s.LinesRead, 0);
    EXPECT_EQ(s.WordCount, 0);
    EXPECT_GE(s.RunStart, before);
    EXPECT_LE(s.RunStart, after);
    EXPECT_EQ(s.SentenceStart, s.RunStart);
    EXPECT_EQ(s.InFileName, s.InputName);
    EXPECT_EQ(s.OutFileName, s.OutputName);
    EXPECT_EQ(s.OwnedBuffer1, nullptr);
    EXPECT_EQ(s.OwnedBuffer2, nullptr);
    EXPECT_EQ(s.owner, &engine);

    // Reserved areas stay zero.
    for (std::uint8_t b : s.Reserved0) EXPECT_EQ(b, 0);
    for (std::uint8_t b : s.Reserved220) EXPECT_EQ(b, 0);
    for (std::uint8_t b : s.Reserved1330) EXPECT_EQ(b, 0);

    // The engine's pointers into the record.
    EXPECT_EQ(engine.words_list_name, s.WordsNotFile);
    EXPECT_EQ(engine.prefix_list_name, s.PrefixListFile);
    EXPECT_EQ(engine.user_dic_name, s.UserDictionary);
    EXPECT_EQ(engine.subject_list1, s.SubjectList1);
    EXPECT_EQ(engine.subject_list2, s.SubjectList2);
}

TEST_F(SettingsTest, LanguagePairSetBeforeSurvives) {
    engine.ClearSettings();
    std::strcpy(s.LanguagePair, "RUEN");
    engine.SetDefaults();
    EXPECT_STREQ(s.LanguagePair, "RUEN");
    EXPECT_STREQ(s.WorkingPair, "RUEN");
}

TEST_F(SettingsTest, BindRestoresUnknownWordNames) {
    Defaults();
    std::strcpy(s.UnknownWordsFile, "other.unw");
    std::strcpy(s.UnknownEnFile, "other.ung");
    engine.BindSettings();
    EXPECT_STREQ(s.UnknownWordsFile, "unkndeen.unw");
    EXPECT_STREQ(s.UnknownEnFile, "unknen.ung");
}

TEST_F(SettingsTest, SpaceBreakLength) {
    Defaults();
    for (short bad : {2, 16, -1, 1}) {
        engine.SetSpaceBreakLength(bad);
        EXPECT_EQ(s.SpaceBreakLength, 0) << bad;
        EXPECT_STREQ(s.SpaceBreak, "      ") << bad;
    }
    engine.SetSpaceBreakLength(4);
    EXPECT_EQ(s.SpaceBreakLength, 4);
    EXPECT_STREQ(s.SpaceBreak, "    ");
    engine.SetSpaceBreakLength(15);
    EXPECT_EQ(std::string(s.SpaceBreak), std::string(15, ' '));
    engine.SetSpaceBreakLength(0);
    EXPECT_EQ(s.SpaceBreakLength, 0);
    EXPECT_STREQ(s.SpaceBreak, "");
}

TEST_F(SettingsTest, CodeNames) {
    Defaults();
    const struct {
        const char* name;
        std::int16_t code;
    } names[] = {
        {"ansi", 1}, {"mac", 2}, {"koi8", 3}, {"iso", 4}, {"qwerty", 5}, {"html", 6}, {"oem", 0},
    };
    for (const auto& n : names) {
        s.InputCode = 9;
        engine.SetInputCodeName(n.name);
        EXPECT_EQ(s.InputCode, n.code) << n.name;
        EXPECT_STREQ(engine.GetInputCodeName(), n.name);
        engine.SetOutputCodeName(n.name);
        EXPECT_STREQ(engine.GetOutputCodeName(), n.name);
    }
    s.InputCode = 3;
    for (const char* unchanged : {"KOI8", "x", ""}) {
        engine.SetInputCodeName(unchanged);
        EXPECT_EQ(s.InputCode, 3) << unchanged;
    }
    s.InputCode = 9;
    EXPECT_STREQ(engine.GetInputCodeName(), "oem");
}

TEST_F(SettingsTest, Pairs) {
    Defaults();
    EXPECT_EQ(engine.ParseOutputPair("10 60"), 1);
    EXPECT_EQ(s.OptionLO, 10);
    EXPECT_EQ(s.LineWidth, 60);
    EXPECT_EQ(engine.ParseOutputPair("1060"), 0);
    EXPECT_EQ(s.OptionLO, 10);
    EXPECT_EQ(s.LineWidth, 60);
    EXPECT_EQ(engine.ParseInputPair("5  7 3072"), 1);  // the number after the last blank
    EXPECT_EQ(s.OptionLI, 5);
    EXPECT_EQ(s.OptionRI, 3072);
    char buf[16];
    EXPECT_STREQ(engine.FormatOutputPair(buf, sizeof buf), "0010 0060");
    EXPECT_STREQ(engine.FormatInputPair(buf, sizeof buf), "0005 3072");
}

TEST_F(SettingsTest, SmallSetters) {
    Defaults();
    engine.SetShortLineLimit(-1);
    EXPECT_EQ(s.ShortLineLimit, 0);
    engine.SetShortLineLimit(5);
    EXPECT_EQ(s.ShortLineLimit, 5);

    for (const char* all : {"", "all", "ALL", "All"}) {
        engine.SetClassFilter("x");
        engine.SetSaveClassFilter(all);
        EXPECT_STREQ(s.SaveClassFilter, "all") << all;
    }
    engine.SetSaveClassFilter("VN");
    EXPECT_STREQ(s.SaveClassFilter, "VN");

    engine.SetPriceText(".25");
    EXPECT_STREQ(s.PriceText, ".25");
    EXPECT_FLOAT_EQ(s.Price, 0.25f);
    engine.SetPriceText(" 1.5");
    EXPECT_FLOAT_EQ(s.Price, 1.5f);

    engine.SetOutputToFile(1);
    EXPECT_EQ(s.OutputToFile, 1);
    EXPECT_EQ(s.OutputToFileSaved, 1);
    engine.SetRunKind('T');
    EXPECT_EQ(engine.GetRunLetter(), 'T');

    // Short fields are cut, never overrun.
    engine.SetMarkOpen("<<<<");
    EXPECT_STREQ(s.MarkOpen, "<<");
    EXPECT_STREQ(s.MarkClose, "~}");
    engine.SetClassFilter(std::string(100, 'V').c_str());
    EXPECT_EQ(std::strlen(s.ClassFilter), 64u);
    engine.SetPriceText(std::string(200, '1').c_str());
    EXPECT_EQ(std::strlen(s.PriceText), 79u);
}

TEST_F(SettingsTest, WordListThroughOwner) {
    Defaults();
    EXPECT_EQ(engine.GetWordList(), nullptr);
    CListFile* list = reinterpret_cast<CListFile*>(&engine);  // any address
    engine.prefix_list = list;
    EXPECT_EQ(engine.GetWordList(), list);
    s.owner = nullptr;
    EXPECT_EQ(engine.GetWordList(), nullptr);
    s.owner = &engine;
    engine.prefix_list = nullptr;
}

TEST_F(SettingsTest, LongNamesAreRefused) {
    Defaults();
    const std::string fits(kNameSize - 1, 'a');
    const std::string too_long(kNameSize, 'b');
    EXPECT_NE(engine.SetInputName(fits.c_str()), nullptr);
    EXPECT_EQ(std::string(s.InputName), fits);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.SetInputName(too_long.c_str()), nullptr);
    EXPECT_EQ(engine.SetInFileName(too_long.c_str()), nullptr);
    EXPECT_EQ(engine.SetPrefixListFile(too_long.c_str()), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(s.InputName), fits);
    EXPECT_STREQ(s.PrefixListFile, "prefdeen.pre");
    EXPECT_EQ(err.find("Name too long: " + too_long + "\n"), 0u);
}

TEST_F(SettingsTest, DirectoriesEndWithSeparator) {
    Defaults();
    EXPECT_STREQ(engine.SetDataDir("/usr/lib/gorvan"), "/usr/lib/gorvan/");
    EXPECT_STREQ(engine.SetDataDir("/usr/lib/gorvan/"), "/usr/lib/gorvan/");
    EXPECT_STREQ(engine.SetProgramDir("c:\\dic\\"), "c:\\dic\\");
    const std::string fits(kNameSize - 2, 'd');  // the separator makes it full
    EXPECT_EQ(std::string(engine.SetTempDir(fits.c_str())), fits + "/");
    const std::string full = std::string(kNameSize - 2, 'e') + "/";
    EXPECT_EQ(std::string(engine.SetTempDir(full.c_str())), full);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.SetTempDir(std::string(kNameSize - 1, 'f').c_str()), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(s.TempDir), full);
}

}  // namespace
}  // namespace gorvan
