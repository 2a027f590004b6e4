#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/engine.h"
#include "platform/console.h"

namespace gorvan {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Tokens(const char* line) {
    std::string text = line;
    std::vector<std::string> out;
    char buf[512];
    for (char* t = opt_token(text.data(), "-/", buf); t; t = opt_token(nullptr, "-/", buf))
        out.push_back(buf);
    return out;
}

TEST(OptToken, Cutting) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Tokens("in.txt out.txt -R 60 -G-"), (V{"in.txt out.txt", "-R 60", "-G-"}));
    EXPECT_EQ(Tokens("  a-b c:/dir"), (V{"a-b c:/dir"}));
    EXPECT_EQ(Tokens("- -R 60"), (V{"-", "-R 60"}));
    EXPECT_EQ(Tokens("x -"), (V{"x"}));
    EXPECT_EQ(Tokens("-"), V{});
    EXPECT_EQ(Tokens("/"), V{});
    EXPECT_EQ(Tokens("a  /b"), (V{"a ", "/b"}));  // other white space stays in the token
    EXPECT_EQ(Tokens(""), V{});
    EXPECT_EQ(Tokens("   "), V{});
    // A one-letter name at the end is a name, not a stray switch character.
    EXPECT_EQ(Tokens("a"), (V{"a"}));
    EXPECT_EQ(Tokens("-R 60 b"), (V{"-R 60 b"}));
}

TEST(OptToken, SlashThatBeginsAPathDoesNotCut) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Tokens("-D /usr/share/gorvan -R 60"), (V{"-D /usr/share/gorvan", "-R 60"}));
    EXPECT_EQ(Tokens("in.txt /home/u/out.txt"), (V{"in.txt /home/u/out.txt"}));
    EXPECT_EQ(Tokens("/home/u/text.txt"), (V{"/home/u/text.txt"}));
    EXPECT_EQ(Tokens("x /tmp"), (V{"x /tmp"}));  // an existing file or directory
    EXPECT_EQ(Tokens("/R 60 /?"), (V{"/R 60", "/?"}));
    EXPECT_EQ(Tokens("x /no-such-gorvan-name"), (V{"x", "/no-such-gorvan-name"}));
}

// The test engine starts from odd values in every field, so that each
// switch shows as a change, whatever the defaults are.
class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
        help_requested = 0;
    }
    ~OptionsTest() override { help_requested = 0; }

    void Preset() {
        tagENGINE_SETTINGS& s = engine.settings;
#define GV_PRESET_RES(n, name)
#define GV_PRESET_PTR(n, name)
#define GV_PRESET_I16(n, name) s.name = 77;
#define GV_PRESET_I32(n, name) s.name = 77;
#define GV_PRESET_TIME(n, name) s.name = 77;
#define GV_PRESET_F32(n, name) s.name = 7.5f;
#define GV_PRESET_F64(n, name) s.name = 7.5;
#define GV_PRESET_CHR(n, name) s.name = 'Z';
#define GV_PRESET_TXT(n, name)             \
    std::memset(s.name, 0, sizeof s.name); \
    std::memcpy(s.name, "zz", 2);
#define GV_PRESET_NAME(n, name) GV_PRESET_TXT(n, name)
#define GV_PRESET(off, n, kind, name) GV_PRESET_##kind(n, name)
        GV_SETTINGS_FIELDS(GV_PRESET)
#undef GV_PRESET
#undef GV_PRESET_RES
#undef GV_PRESET_PTR
#undef GV_PRESET_I16
#undef GV_PRESET_I32
#undef GV_PRESET_TIME
#undef GV_PRESET_F32
#undef GV_PRESET_F64
#undef GV_PRESET_CHR
#undef GV_PRESET_TXT
#undef GV_PRESET_NAME
        // What binding the names writes anyway.
        std::strcpy(s.LanguagePair, "DEEN");
        std::strcpy(s.WorkingPair, "DEEN");
        std::strcpy(s.UnknownWordsFile, "unkndeen.unw");
        std::strcpy(s.UnknownEnFile, "unknen.ung");
        engine.input_named = engine.output_named = 0;
        engine.dic_list_flag = 0;
        engine.dic_count = engine.subject_count = 3;
        engine.project_error = 0;
    }

    static std::string Records(const char* list, std::size_t size) {
        std::string out;
        for (std::size_t at = 0; at + 9 <= size; at += 9) {
            if (!out.empty()) out += '|';
            out += std::string(list + at, strnlen(list + at, 9));
        }
        while (!out.empty() && out.back() == '|') out.pop_back();
        return out;
    }

    // Every field of the settings record and the engine flags the command
    // line writes, as text.
    std::map<std::string, std::string> Snapshot() const {
        const tagENGINE_SETTINGS& s = engine.settings;
        std::map<std::string, std::string> m;
#define GV_SNAP_RES(n, name)
#define GV_SNAP_PTR(n, name)
#define GV_SNAP_I16(n, name) m[#name] = std::to_string(s.name);
#define GV_SNAP_I32(n, name) m[#name] = std::to_string(s.name);
#define GV_SNAP_TIME(n, name) m[#name] = std::to_string(s.name);
#define GV_SNAP_F32(n, name) m[#name] = std::to_string(s.name);
#define GV_SNAP_F64(n, name) m[#name] = std::to_string(s.name);
#define GV_SNAP_CHR(n, name) m[#name] = std::string(1, s.name);
#define GV_SNAP_TXT(n, name) m[#name] = std::string(s.name, strnlen(s.name, sizeof s.name));
#define GV_SNAP_NAME(n, name) GV_SNAP_TXT(n, name)
#define GV_SNAP(off, n, kind, name) GV_SNAP_##kind(n, name)
        GV_SETTINGS_FIELDS(GV_SNAP)
#undef GV_SNAP
#undef GV_SNAP_RES
#undef GV_SNAP_PTR
#undef GV_SNAP_I16
#undef GV_SNAP_I32
#undef GV_SNAP_TIME
#undef GV_SNAP_F32
#undef GV_SNAP_F64
#undef GV_SNAP_CHR
#undef GV_SNAP_TXT
#undef GV_SNAP_NAME
        m["SubjectList1"] = Records(s.SubjectList1, sizeof s.SubjectList1);
        m["help_requested"] = std::to_string(help_requested);
        m["input_named"] = std::to_string(engine.input_named);
        m["output_named"] = std::to_string(engine.output_named);
        m["dic_list_flag"] = std::to_string(engine.dic_list_flag);
        m["dic_count"] = std::to_string(engine.dic_count);
        m["subject_count"] = std::to_string(engine.subject_count);
        m["project_error"] = std::to_string(engine.project_error);
        return m;
    }

    short Apply(const char* line) {
        std::string text = line;
        return engine.SetOptions(text.data());
    }
    short ApplyToken(const std::string& token) {
        std::string text = token;
        return engine.SetOption(text.data());
    }

    CEngine engine;
};

using Changes = std::vector<std::pair<std::string, std::string>>;

// The character set of the locale for one test, set back afterwards.
class LocaleSet {
public:
    explicit LocaleSet(LocaleCharset set) : saved_(con_charset()) { con_set_charset(set); }
    ~LocaleSet() { con_set_charset(saved_); }
    LocaleSet(const LocaleSet&) = delete;
    LocaleSet& operator=(const LocaleSet&) = delete;

private:
    LocaleCharset saved_;
};

struct SwitchCase {
    std::string token;
    short result;
    Changes changes;  // every field that changes, with its new value
    std::string err = "";
};

std::string Digit(char c) { return std::string("\nError: Invalid decimal digit ") + c + ".\n"; }

const std::string kLong65(65, 'V');
const std::string kLong80(80, '9');
const std::string kLongName(kNameSize, 'd');  // one more than a name may hold

const SwitchCase kSwitchCases[] = {
    // "#": the class filter of listed alternatives.
    {"-#+VN", 0, {{"ClassFilterInclude", "1"}, {"ClassFilter", "VN"}}},
    {"-#-V", 0, {{"ClassFilterInclude", "0"}, {"ClassFilter", "V"}}},
    {"-# AN", 0, {{"ClassFilterInclude", "1"}, {"ClassFilter", "AN"}}},
    {"-#XAN", 2, {}},  // the "X" would be lost
    {"-#+all", 0, {{"ClassFilterInclude", "1"}, {"ClassFilter", ""}}},
    {"-#-ALL", 0, {{"ClassFilterInclude", "0"}, {"ClassFilter", ""}}},
    {"-#", 2, {}},
    {"-#+", 2, {{"ClassFilterInclude", "1"}}},
    {"-#+" + kLong65, 2, {{"ClassFilterInclude", "1"}}, "Class list too long: " + kLong65 + "\n"},
    // "$": the price per word.
    {"-$ .25", 0, {{"PriceText", ".25"}, {"Price", "0.250000"}}},
    {"-$.25", 0, {{"PriceText", ".25"}, {"Price", "0.250000"}}},
    {"-$ 1.5", 0, {{"PriceText", "1.5"}, {"Price", "1.500000"}}},
    {"-$", 3, {}},
    {"-$5", 3, {}},
    {"-$ 999999999.99", 0, {{"PriceText", "999999999.99"}, {"Price", "1000000000.000000"}}},
    // Only a plain decimal number is a price.
    {"-$ abc", 2, {}},
    {"-$ 1e400", 2, {}},
    {"-$ 1.2.3", 2, {}},
    {"-$ .", 2, {}},
    {"-$ 1234567890", 2, {}},
    {"-$ 1 2", 2, {}},
    {"-$ " + kLong80, 2, {}, "Price too long: " + kLong80 + "\n"},
    // Markers.
    {"-<[[", 0, {{"MarkOpen", "[["}}},
    {"-<[", 0, {{"MarkOpen", "["}}},
    {"-<", 0, {}},
    {"->]]x", 0, {{"MarkClose", "]]"}}},
    {"-{(", 0, {{"AltOpen", "("}}},
    {"-})", 0, {{"AltClose", ")"}}},
    // Help.
    {"-?", 0, {{"help_requested", "1"}}},
    {"/?", 0, {{"help_requested", "1"}}},
    {"-H", 0, {{"help_requested", "1"}}},
    {"-h", 0, {{"help_requested", "1"}}},
    {"-HR", 0, {{"HelpLanguage", "1"}}},
    {"-HE", 0, {{"HelpLanguage", "0"}}},
    {"-@", 0, {{"OptionAt", "1"}}},
    {"-@-", 0, {{"OptionAt", "0"}}},
    // A.
    {"-AM", 0, {{"LabelsOn", "1"}}},
    {"-am-", 0, {{"LabelsOn", "0"}}},
    {"-AR", 0, {{"OptionAR", "1"}}},
    {"-AR-", 0, {{"OptionAR", "0"}}},
    {"-A", 0, {{"OutputOpenMode", "A"}}},
    // B.
    {"-B-", 0, {{"BeepAtEnd", "0"}}},
    {"-BI", 0, {}},
    {"-BW", 0, {{"OptionBW", "1"}}},
    {"-BW-", 0, {{"OptionBW", "0"}}},
    {"-B", 0, {{"BeepAtEnd", "1"}}},
    // C: columns of the input window, or a dictionary list.
    {"-C", 0, {}},
    {"-CE 40", 0, {{"CutColumn", "39"}}},
    {"-CB 5", 0, {{"StartColumn", "4"}}},
    {"-CB 0", 0, {{"StartColumn", "0"}}},
    {"-CE-3", 0, {{"CutColumn", "0"}}, Digit('-')},
    {"-CDEEN basede.dic:1", 0, {}},
    {"-CX", 0, {}},
    // D: the dictionary directory.
    {"-D", 4, {}},
    {"-D /usr/share/gorvan", 0, {{"DataDir", "/usr/share/gorvan/"}}},
    {"-Dc:\\dic", 2, {}},  // never ":\dic"
    {"-D dic/", 0, {{"DataDir", "dic/"}}},
    {"-D " + kLongName, 2, {}, "Name too long: " + kLongName + "\n"},
    // E.
    {"-EE", 0, {{"AltAlways", "1"}, {"OptionEE", "1"}}},
    {"-EE-", 0, {{"OptionEE", "0"}}},
    {"-ES", 0, {{"SpaceBreakLength", "6"}, {"SpaceBreak", "      "}}},
    {"-ES+", 0, {{"SpaceBreakLength", "6"}, {"SpaceBreak", "      "}}},
    {"-ES-", 0, {{"SpaceBreakLength", "0"}, {"SpaceBreak", ""}}},
    {"-ES 8", 0, {{"SpaceBreakLength", "8"}, {"SpaceBreak", "        "}}},
    {"-ES8", 2, {}},
    {"-ES 2", 2, {}},
    {"-ES 16", 2, {}},
    {"-ES 4294967300", 2, {}},
    {"-EW", 0, {{"ShortLineLimit", "5"}}},
    {"-EW-", 0, {{"ShortLineLimit", "0"}}},
    {"-EW 9", 0, {{"ShortLineLimit", "9"}}},
    {"-EW7", 2, {}},  // never 0
    {"-EW -1", 2, {}, Digit('-')},
    // The limit is a 16-bit field: a larger number is refused, not wrapped.
    {"-EW 32767", 0, {{"ShortLineLimit", "32767"}}},
    {"-EW 40000", 2, {}},
    {"-E-", 0, {{"AltAlways", "0"}}},
    {"-E", 0, {{"AltAlways", "1"}}},
    // F: layout and code modes.
    {"-F-", 0, {{"KeepLayout", "0"}}},
    {"-F", 0, {{"KeepLayout", "1"}}},
    {"-FL", 0, {{"OptionFL", "1"}}},
    {"-FL-", 0, {{"OptionFL", "0"}}},
    {"-FI koi8", 0, {{"InputCode", "3"}}},
    {"-FI KOI8", 0, {{"InputCode", "3"}}},
    {"-FIkoi8", 2, {}},  // never "oi8"
    {"-FI", 4, {}},
    {"-FI oem", 0, {{"InputCode", "0"}}},
    {"-FI koi8 ", 0, {{"InputCode", "3"}}},
    // Names that are no code mode are refused, not read as oem.
    {"-FI latin1", 2, {}},
    {"-FI utf8", 2, {}},
    {"-FO utf16", 2, {}},
    {"-FI ansi", 0, {{"InputCode", "1"}}},
    {"-FO mac", 0, {{"OutputCode", "2"}}},
    {"-FO iso", 0, {{"OutputCode", "4"}}},
    {"-FO Qwerty", 0, {{"OutputCode", "5"}}},
    {"-FO html", 0, {{"OutputCode", "6"}}},
    {"-FO oem", 0, {{"OutputCode", "0"}}},
    {"-FO cp437", 2, {}},
    // G.
    {"-G-", 0, {{"SkipSyntax", "1"}}},
    {"-G", 0, {{"SkipSyntax", "0"}}},
    // I: the input, option files, word lists.
    {"-I", 4, {}},
    {"-Ix", 4, {}},
    {"-I in.txt",
     0,
     {{"InputName", "in.txt"},
      {"input_named", "1"},
      {"dic_list_flag", "0"},
      {"dic_count", "0"},
      {"subject_count", "0"}}},
    {"-I#words.lst", 2, {}},
    {"-Iin.txt", 2, {}},
    {"-I #words.lst", 0, {{"WordsNotFile", "words.lst"}}},
    {"-I +pref.pre", 0, {{"PrefixListFile", "pref.pre"}}},
    {"-I @no-such-option-file",
     0,
     {},
     "Error 2 opening file no-such-option-file: No such file or directory\n"},
    {"-I -", 0, {{"InputName", "-"}, {"input_named", "1"}}},
    {"-I x.pro",
     0,
     {{"InputName", "x.pro"}, {"input_named", "1"}, {"ProjectFile", "x.pro"}, {"project_error", "195"}},
     "Error 195 loading project x.pro: No such file or directory\n"},
    {"-I " + kLongName, 2, {}, "Name too long: " + kLongName + "\n"},
    // J.
    {"-J", 4, {}},
    {"-J user.dic", 0, {{"UserDictionary", "user.dic"}}},
    {"-Juser.dic", 2, {}},
    // Letters without a meaning.
    {"-K", 0, {}},
    {"-V", 0, {}},
    {"-Y", 0, {}},
    {"-Z", 0, {}},
    {"-9", 0, {}},
    {"-|", 0, {}},
    {"-~", 0, {}},
    {"-\x84x", 0, {}},
    // L.
    {"-LA", 0, {{"RegionTranslit", "1"}}},
    {"-LA-", 0, {{"RegionTranslit", "0"}}},
    {"-L-", 0, {{"TransliterateEntries", "0"}}},
    {"-L+", 0, {{"TransliterateEntries", "1"}}},
    {"-L", 0, {{"TransliterateEntries", "1"}}},
    {"-LX", 0, {{"TransliterateEntries", "1"}}},
    {"-LI 100", 0, {{"OptionLI", "100"}}},
    {"-LI 3073", 2, {}},
    {"-LO 5", 0, {{"OptionLO", "5"}}},
    {"-LE 10", 0, {{"LastLine", "9"}}},
    {"-LE 0", 0, {{"LastLine", "0"}}},
    {"-LE 1", 0, {{"LastLine", "-1"}}},
    {"-LB 3", 0, {{"FirstLine", "2"}}},
    {"-LH 20", 0, {{"MaxLines", "20"}}},
    {"-LH20", 0, {{"MaxLines", "20"}}},
    {"-LH 4", 2, {}},
    {"-LH 26", 2, {}},
    {"-LS 100", 0, {{"LineSize", "101"}}},
    {"-LS 80", 2, {}},
    {"-LS 3073", 2, {}},
    // Numbers beyond 32 bits stay out of range instead of wrapping into it.
    {"-LH 4294967301", 2, {}},
    {"-LS 4294967396", 2, {}},
    {"-LB 4294967298", 0, {{"FirstLine", "2147483646"}}},
    {"-L EN", 0, {{"LanguagePair", "ENEN"}}},
    {"-L RU", 0, {{"LanguagePair", "RUEN"}}},
    {"-L en", 2, {}},
    {"-L DE", 2, {}},
    {"-L E", 2, {}},
    {"-LXY", 2, {}},
    // M.
    {"-MM", 0, {{"AltOnMeanings", "1"}}},
    {"-MM-", 0, {{"AltOnMeanings", "0"}}},
    {"-MA", 0, {{"ShowAlternatives", "1"}}},
    {"-MA-", 0, {{"ShowAlternatives", "0"}}},
    {"-M-", 0, {{"OptionM", "0"}}},
    {"-MR", 0, {{"MessageLanguage", "1"}}},
    {"-ME", 0, {{"MessageLanguage", "0"}}},
    {"-M", 0, {{"OptionM", "1"}}},
    // N and O.
    {"-N", 0, {{"OutputOpenMode", "N"}}},
    {"-O", 4, {}},
    {"-O+", 0, {{"ProjectSaveMode", "1"}}},
    {"-O-", 0, {{"ProjectSaveMode", "0"}}},
    {"-O out.txt", 0, {{"OutputName", "out.txt"}, {"output_named", "1"}}},
    {"-O\tout.txt", 0, {{"OutputName", "out.txt"}, {"output_named", "1"}}},
    // Never a file named "ut2.txt".
    {"-Oout2.txt", 2, {}},
    {"-O:out.txt", 2, {}},
    {"-O " + kLongName, 2, {}, "Name too long: " + kLongName + "\n"},
    // P.
    {"-P-", 0, {{"GermanTranscription", "0"}}},
    {"-P", 0, {{"GermanTranscription", "1"}}},
    {"-P+", 0, {{"GermanTranscription", "1"}}},
    {"-PX", 0, {{"GermanTranscription", "1"}}},
    {"-PE 500", 0, {{"CharLimit", "500"}}},
    {"-PE 0", 0, {{"CharLimit", "-1"}}},
    {"-PE 4294967297", 0, {{"CharLimit", "2147483647"}}},
    {"-P 100", 0, {{"StartByte", "100"}}},
    {"-P100", 2, {}},  // never byte 0
    {"-P 0", 0, {{"StartByte", "0"}}},
    {"-P -5", 0, {{"StartByte", "-1"}}, Digit('-')},
    // Q.
    {"-Q-", 0, {{"StartOption", "0"}}},
    {"-Q", 0, {{"StartOption", "1"}}},
    {"-Q+", 0, {{"StartOption", "1"}}},
    {"-Q?", 0, {{"OptionQQ", "1"}}},
    {"-Q?-", 0, {{"OptionQQ", "0"}}},
    {"-QX", 0, {{"StartOption", "1"}}},
    // R: widths, with fixed places.
    {"-R 60", 0, {{"LineWidth", "60"}}},
    {"/R 60", 0, {{"LineWidth", "60"}}},
    {"-r 60", 0, {{"LineWidth", "60"}}},
    {"-R60", 2, {}},
    {"-R:60", 2, {}},
    {"-R 24", 2, {}},
    {"-R 25", 0, {{"LineWidth", "25"}}},
    {"-R 3072", 0, {{"LineWidth", "3072"}}},
    {"-R 3073", 2, {}},
    {"-R 65596", 2, {}},
    {"-R 4294967356", 2, {}},
    {"-R $100000003C", 2, {}},
    {"-R $40", 0, {{"LineWidth", "64"}}},
    {"-R 60x", 0, {{"LineWidth", "60"}}, Digit('x')},
    {"-R 6x0", 2, {}, Digit('x')},
    {"-RI 100", 0, {{"OptionRI", "100"}}},
    {"-RI 3073", 2, {}},
    // S.
    {"-SI", 0, {{"OptionSI", "1"}}},
    {"-SI-", 0, {{"OptionSI", "0"}}},
    {"-SO", 0, {{"EchoToStderr", "1"}}},
    {"-SE-", 0, {{"ShowBanner", "0"}}},
    {"-SM", 0, {{"OptionSM", "1"}}},
    {"-ST", 0, {{"OptionST", "1"}}},
    {"-ST-", 0, {{"OptionST", "0"}}},
    {"-S", 0, {{"OptionST", "1"}}},
    // Names go after those already counted (three here).
    {"-SL+ med,law", 0, {{"SubjectListFlag", "1"}, {"SubjectList1", "zz|||med|law"}, {"subject_count", "5"}}},
    {"-SLx", 0, {{"SubjectList1", ""}}},
    {"-SL-x", 2, {}},
    {"-SL+med", 2, {}},  // never an emptied list
    // T.
    {"-TU", 0, {{"TokenClass", "0"}}},
    {"-TU+", 0, {{"TokenClass", "43"}}},
    {"-TUx", 0, {{"TokenClass", "88"}}},
    {"-TU-", 0, {{"TokenClass", "0"}}},
    {"-T", 0, {{"RunLetter", "84"}}},
    // U.
    {"-U-", 0, {{"WriteUnknown", "0"}}},
    {"-U", 0, {{"WriteUnknown", "1"}}},
    {"-UW", 0, {{"OptionUW", "1"}}},
    {"-UW-", 0, {{"OptionUW", "0"}}},
    // W.
    {"-WI", 0, {{"EchoSource", "1"}}},
    {"-WW", 0, {{"EchoToStderr", "1"}}},
    {"-WO-", 0, {{"OutputToFile", "0"}}},
    {"-WM", 0, {{"OptionWM", "1"}}},
    {"-W-", 0, {{"OutputToFile", "0"}}},
    {"-W", 0, {{"OutputToFile", "1"}}},
    // X and backslash.
    {"-X", 0, {{"TransliterateOutput", "1"}}},
    {"-X-", 0, {{"TransliterateOutput", "0"}}},
    {"-\\N", 0, {{"LineBreakMode", "1"}}},
    {"-\\N-", 0, {{"LineBreakMode", "0"}}},
    {"-\\T", 0, {{"TabDelimiter", "1"}}},
    {"-\\", 0, {{"LineBreakMode", "0"}}},
    // The lone switch characters.
    {"-", 0, {{"InputName", "-"}, {"input_named", "1"}}},
    {"/", 2, {}},
};

TEST_F(OptionsTest, EverySwitch) {
    for (const SwitchCase& c : kSwitchCases) {
        Preset();
        help_requested = 0;
        const auto before = Snapshot();
        testing::internal::CaptureStderr();
        const short result = ApplyToken(c.token);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.token;
        EXPECT_EQ(err, c.err) << c.token;
        auto expected = before;
        for (const auto& [field, value] : c.changes) {
            ASSERT_TRUE(expected.count(field)) << field;
            expected[field] = value;
        }
        const auto after = Snapshot();
        for (const auto& [field, value] : expected)
            EXPECT_EQ(after.at(field), value) << c.token << ": " << field;
    }
}

TEST_F(OptionsTest, LoneDashNamesInputThenOutputThenFails) {
    EXPECT_EQ(Apply("- -R 60"), 0);
    EXPECT_STREQ(engine.settings.InputName, "-");
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(ApplyToken("-"), 0);
    EXPECT_STREQ(engine.settings.OutputName, "-");
    EXPECT_EQ(engine.output_named, 1);
    EXPECT_EQ(ApplyToken("-"), 2);
}

TEST_F(OptionsTest, ThirdLoneDashStopsTheLine) {
    EXPECT_EQ(Apply("- - - -R 60"), 2);
    EXPECT_EQ(engine.settings.LineWidth, 72);
}

TEST_F(OptionsTest, FirstBadTokenStopsTheLine) {
    EXPECT_EQ(Apply("a.txt -R60 -G- b.txt"), 2);
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_EQ(engine.settings.SkipSyntax, 0);
    EXPECT_STREQ(engine.settings.OutputName, "*.*");
    // Results 3 and 4 stop it alike.
    EXPECT_EQ(Apply("-$ -G-"), 3);
    EXPECT_EQ(engine.settings.SkipSyntax, 0);
    EXPECT_EQ(Apply("-D -G-"), 4);
    EXPECT_EQ(engine.settings.SkipSyntax, 0);
}

TEST_F(OptionsTest, HelpDoesNotStopTheLine) {
    EXPECT_EQ(Apply("-? in.txt -R 60"), 0);
    EXPECT_EQ(help_requested, 1);
    EXPECT_EQ(engine.settings.LineWidth, 60);
}

TEST_F(OptionsTest, LineEndIsRemoved) {
    EXPECT_EQ(Apply("in.txt\r\n"), 0);
    EXPECT_STREQ(engine.settings.InputName, "in.txt");
    EXPECT_EQ(Apply("\n"), 0);
}

TEST_F(OptionsTest, LongNameIsABadArgument) {
    const std::string line = std::string(kNameSize, 'n');
    testing::internal::CaptureStderr();
    EXPECT_EQ(Apply(line.c_str()), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name too long: " + line + "\n");
    EXPECT_STREQ(engine.settings.InputName, "*.*");
}

// ---- bare words -------------------------------------------------------------

TEST_F(OptionsTest, BareWordsNameInputThenOutput) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Apply("a.txt b.txt c.txt"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name ignored: c.txt\n");
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_STREQ(engine.settings.OutputName, "b.txt");
    EXPECT_EQ(engine.input_named, 1);
    EXPECT_EQ(engine.output_named, 1);
    // A later token renames the output.
    EXPECT_EQ(Apply("d.txt"), 0);
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_STREQ(engine.settings.OutputName, "d.txt");
}

TEST_F(OptionsTest, BareWordForms) {
    const struct {
        const char* token;
        const char* input;
        const char* output;
        const char* words;
        const char* prefixes;
    } cases[] = {
        {"in.txt", "in.txt", "*.*", "words.not", "prefdeen.pre"},
        {"  in.txt\tout.txt  ", "in.txt", "out.txt", "words.not", "prefdeen.pre"},
        {"#my.not in.txt", "in.txt", "*.*", "my.not", "prefdeen.pre"},
        {"+my.pre", "*.*", "*.*", "words.not", "my.pre"},
        {"# out.txt", "#", "out.txt", "words.not", "prefdeen.pre"},
        {"\"my file.txt\" \"out file.txt\"", "my file.txt", "out file.txt", "words.not", "prefdeen.pre"},
        {"\"a\"b c\" d", "a\"b c", "d", "words.not", "prefdeen.pre"},
        {"", "*.*", "*.*", "words.not", "prefdeen.pre"},
        {" \t ", "*.*", "*.*", "words.not", "prefdeen.pre"},
    };
    for (const auto& c : cases) {
        engine.ClearSettings();
        engine.SetDefaults();
        engine.input_named = engine.output_named = 0;
        EXPECT_EQ(ApplyToken(c.token), 0) << c.token;
        EXPECT_STREQ(engine.settings.InputName, c.input) << c.token;
        EXPECT_STREQ(engine.settings.OutputName, c.output) << c.token;
        EXPECT_STREQ(engine.settings.WordsNotFile, c.words) << c.token;
        EXPECT_STREQ(engine.settings.PrefixListFile, c.prefixes) << c.token;
    }
}

// An option file, a words list or a prefix list takes no place of the
// input or the output, wherever it stands.
TEST_F(OptionsTest, FileWordsTakeNoNamePlace) {
    const struct {
        const char* token;
        const char* input;
        const char* output;
        const char* words;
        const char* prefixes;
    } cases[] = {
        {"#x in.txt", "in.txt", "*.*", "x", "prefdeen.pre"},
        {"in.txt #x", "in.txt", "*.*", "x", "prefdeen.pre"},
        {"in.txt #x out.txt", "in.txt", "out.txt", "x", "prefdeen.pre"},
        {"+p.pre in.txt #x out.txt", "in.txt", "out.txt", "x", "p.pre"},
        {"in.txt out.txt +p.pre", "in.txt", "out.txt", "words.not", "p.pre"},
    };
    for (const auto& c : cases) {
        engine.ClearSettings();
        engine.SetDefaults();
        engine.input_named = engine.output_named = 0;
        EXPECT_EQ(ApplyToken(c.token), 0) << c.token;
        EXPECT_STREQ(engine.settings.InputName, c.input) << c.token;
        EXPECT_STREQ(engine.settings.OutputName, c.output) << c.token;
        EXPECT_STREQ(engine.settings.WordsNotFile, c.words) << c.token;
        EXPECT_STREQ(engine.settings.PrefixListFile, c.prefixes) << c.token;
    }
}

TEST_F(OptionsTest, ProjectTestOfTheInputName) {
    engine.dic_count = 3;
    engine.subject_count = 2;
    engine.dic_list_flag = 0;
    // Not a project: the counts start afresh; the list flag stays.
    EXPECT_EQ(ApplyToken("text.txt"), 0);
    EXPECT_EQ(engine.dic_count, 0);
    EXPECT_EQ(engine.subject_count, 0);
    EXPECT_EQ(engine.dic_list_flag, 0);
    EXPECT_STREQ(engine.settings.ProjectFile, "");

    // A project that cannot be loaded is no failure; the counts stay.
    engine.input_named = 0;
    engine.dic_count = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ApplyToken("work.Pro out.txt"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 195 loading project work.Pro: No such file or directory\n");
    EXPECT_STREQ(engine.settings.InputName, "work.Pro");
    EXPECT_STREQ(engine.settings.ProjectFile, "work.Pro");
    EXPECT_EQ(engine.project_error, 195);
    EXPECT_EQ(engine.dic_count, 3);
    EXPECT_STREQ(engine.settings.OutputName, "out.txt");

    for (const char* name : {"a.pro.txt", "dir.pro/file", "pro", "x.pr"})
        EXPECT_EQ(engine.OpenProject(name), 0) << name;
}

// ---- the command line --------------------------------------------------------

class CmdLineTest : public OptionsTest {
protected:
    short Run(std::vector<std::string> args) {
        args_ = std::move(args);
        args_.insert(args_.begin(), "gorvan");
        argv_.clear();
        for (std::string& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        engine.argc = static_cast<int>(args_.size());
        engine.argv = argv_.data();
        return engine.SetCmdLine();
    }
    std::vector<std::string> args_;
    std::vector<char*> argv_;
};

// A switch takes the next argument when that is its value; any other
// name after a switch is a bare word, the input and then the output.
TEST_F(CmdLineTest, NamesAfterASwitchAreBareWords) {
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> changes;
    } cases[] = {
        {{"-SE-", "in.txt"}, {{"ShowBanner", "0"}, {"InputName", "in.txt"}}},
        {{"-N", "in.txt", "out.txt"},
         {{"OutputOpenMode", "N"}, {"InputName", "in.txt"}, {"OutputName", "out.txt"}}},
        {{"in.txt", "-G-", "out.txt"},
         {{"SkipSyntax", "1"}, {"InputName", "in.txt"}, {"OutputName", "out.txt"}}},
        {{"-R", "60", "in.txt"}, {{"LineWidth", "60"}, {"InputName", "in.txt"}}},
        {{"-RI", "5", "in.txt"}, {{"OptionRI", "5"}, {"InputName", "in.txt"}}},
        {{"-O", "out.txt", "in.txt"}, {{"OutputName", "out.txt"}, {"InputName", "in.txt"}}},
        {{"-O", "-"}, {{"OutputName", "-"}}},
        {{"-I", "@none", "in.txt"}, {{"InputName", "in.txt"}}},
        {{"-D", "/usr/share/gorvan", "in.txt"}, {{"DataDir", "/usr/share/gorvan/"}, {"InputName", "in.txt"}}},
        {{"-$", ".25", "in.txt"}, {{"PriceText", ".25"}, {"Price", "0.250000"}, {"InputName", "in.txt"}}},
        {{"-#", "VN", "in.txt"},
         {{"ClassFilterInclude", "1"}, {"ClassFilter", "VN"}, {"InputName", "in.txt"}}},
        // Values that may be left out are taken only in their own form.
        {{"-ES", "in.txt"}, {{"SpaceBreakLength", "6"}, {"SpaceBreak", "      "}, {"InputName", "in.txt"}}},
        {{"-ES", "8", "in.txt"},
         {{"SpaceBreakLength", "8"}, {"SpaceBreak", "        "}, {"InputName", "in.txt"}}},
        {{"-EW", "2", "in.txt"}, {{"ShortLineLimit", "2"}, {"InputName", "in.txt"}}},
        {{"-P", "in.txt"}, {{"GermanTranscription", "1"}, {"InputName", "in.txt"}}},
        {{"-P", "100", "in.txt"}, {{"StartByte", "100"}, {"InputName", "in.txt"}}},
        {{"-PE", "10", "in.txt"}, {{"CharLimit", "10"}, {"InputName", "in.txt"}}},
        {{"-L", "in.txt"}, {{"TransliterateEntries", "1"}, {"InputName", "in.txt"}}},
        {{"-L", "EN", "in.txt"}, {{"LanguagePair", "ENEN"}, {"InputName", "in.txt"}}},
        {{"-LB", "2", "-LE", "4", "in.txt"},
         {{"FirstLine", "1"}, {"LastLine", "3"}, {"InputName", "in.txt"}}},
        {{"-CE", "10", "in.txt"}, {{"CutColumn", "9"}, {"InputName", "in.txt"}}},
        {{"-FI", "koi8", "in.txt"}, {{"InputCode", "3"}, {"InputName", "in.txt"}}},
        {{"-SL+", "med", "in.txt"},
         {{"SubjectListFlag", "1"}, {"SubjectList1", "zz|||med"}, {"InputName", "in.txt"}}},
    };
    for (const auto& c : cases) {
        Preset();
        const auto before = Snapshot();
        EXPECT_EQ(Run(c.args), 0) << c.args[0];
        auto expected = before;
        for (const auto& [field, value] : c.changes) {
            ASSERT_TRUE(expected.count(field)) << field;
            expected[field] = value;
        }
        auto after = Snapshot();
        // What naming a file does to the engine's own flags is told elsewhere.
        for (const char* flag : {"input_named", "output_named", "dic_count", "subject_count"}) {
            expected.erase(flag);
            after.erase(flag);
        }
        for (const auto& [field, value] : expected)
            EXPECT_EQ(after.at(field), value) << c.args[0] << ": " << field;
    }
}

TEST_F(CmdLineTest, ArgumentsWithBlanksStayOneWord) {
    EXPECT_EQ(Run({"my file.txt", "out file.txt", "-R", "60"}), 0);
    EXPECT_STREQ(engine.settings.InputName, "my file.txt");
    EXPECT_STREQ(engine.settings.OutputName, "out file.txt");
    EXPECT_EQ(engine.settings.LineWidth, 60);
}

TEST_F(CmdLineTest, ArgumentIsNeverCut) {
    // One argument holding what would otherwise be two switches.
    EXPECT_EQ(Run({"-O out -x.txt"}), 0);
    EXPECT_STREQ(engine.settings.OutputName, "out -x.txt");
    EXPECT_EQ(Run({"-R 60", "-G-"}), 0);
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(engine.settings.SkipSyntax, 1);
}

TEST_F(CmdLineTest, AbsolutePathsAreNames) {
    EXPECT_EQ(Run({"/home/u/text.txt", "/home/u/out.txt"}), 0);
    EXPECT_STREQ(engine.settings.InputName, "/home/u/text.txt");
    EXPECT_STREQ(engine.settings.OutputName, "/home/u/out.txt");
    EXPECT_EQ(Run({"-D", "/usr/share/gorvan", "/R", "60", "/?"}), 0);
    EXPECT_STREQ(engine.settings.DataDir, "/usr/share/gorvan/");
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(help_requested, 1);
}

TEST_F(CmdLineTest, ExistingFileAtTheRootIsAName) {
    // "/tmp" exists everywhere this runs; "/R" is no file.
    EXPECT_EQ(Run({"/tmp"}), 0);
    EXPECT_STREQ(engine.settings.InputName, "/tmp");
}

TEST_F(CmdLineTest, LoneSwitchCharacters) {
    EXPECT_EQ(Run({"x", "-"}), 0);
    EXPECT_STREQ(engine.settings.InputName, "x");
    EXPECT_EQ(engine.output_named, 0);
    EXPECT_EQ(Run({"/", "-R", "60"}), 2);
    EXPECT_EQ(engine.settings.LineWidth, 72);
}

TEST_F(CmdLineTest, OneLetterName) {
    EXPECT_EQ(Run({"a"}), 0);
    EXPECT_STREQ(engine.settings.InputName, "a");
}

// After "--" every argument is a name, whatever it begins with (one that
// begins with "-" is named through the working directory, never taken for
// the console); a third name is reported and left out.
TEST_F(CmdLineTest, DoubleDashEndsTheSwitches) {
    const struct {
        std::vector<std::string> args;
        const char* input;
        const char* output;
        const char* ignored;
    } cases[] = {
        {{"--", "-in.txt"}, "./-in.txt", "zz", ""},
        {{"-G-", "--", "-in.txt", "@out"}, "./-in.txt", "@out", ""},
        {{"in.txt", "--", "-out.txt"}, "in.txt", "./-out.txt", ""},
        {{"--", "-"}, "./-", "zz", ""},
        {{"--", "#a", "+b", "c"}, "#a", "+b", "Name ignored: c\n"},
        {{"--"}, "zz", "zz", ""},
    };
    for (const auto& c : cases) {
        Preset();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(c.args), 0) << c.input;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.ignored);
        EXPECT_STREQ(engine.settings.InputName, c.input);
        EXPECT_STREQ(engine.settings.OutputName, c.output);
        EXPECT_STREQ(engine.settings.WordsNotFile, "zz");
    }
}

// The command line is the user's text as an option file is.
TEST_F(CmdLineTest, TextInTheLocalesSetNamesAsTyped) {
    const LocaleSet set(LocaleCharset::Utf8);
    EXPECT_EQ(Run({"-<\xC2\xAB", "-SL+", "m\xC3\xBCll",
                   "b\xC3\xBC"
                   "cher.txt",
                   "-O", "\xC3\xB6.txt"}),
              0);
    EXPECT_STREQ(engine.settings.MarkOpen, "\xAE");
    EXPECT_STREQ(engine.settings.SubjectList1, "m\x81ll");
    EXPECT_STREQ(engine.settings.InputName,
                 "b\xC3\xBC"
                 "cher.txt");
    EXPECT_STREQ(engine.settings.OutputName, "\xC3\xB6.txt");
}

TEST_F(CmdLineTest, BadSwitchIsNamed) {
    for (const char* bad : {"-R60", "-Oout2.txt", "-FI latin1"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run({"in.txt", bad, "-X"}), 2) << bad;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Bad switch: ") + bad + "\n");
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"-D"}), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad switch: -D\n");
}

TEST_F(CmdLineTest, StopsAtTheFirstBadSwitch) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"-G-", "-R60", "-X"}), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.settings.SkipSyntax, 1);
    EXPECT_EQ(engine.settings.TransliterateOutput, 0);
    EXPECT_EQ(Run({}), 0);
}

TEST_F(CmdLineTest, LongCommandLineIsRefused) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({std::string(100000, 'a'), std::string(31072, 'b')}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Command line too long\n");
    // Two names as long as a path may be, and switches, fit.
    const std::string in = "/d/" + std::string(4092, 'a'), out = "/d/" + std::string(4092, 'b');
    EXPECT_EQ(Run({"-R", "60", in, out}), 0);
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(engine.settings.InputName, in);
    EXPECT_EQ(engine.settings.OutputName, out);
    // A longer one is refused, named.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({in + "a"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name too long: " + in + "a\n");
}

// ---- option files ---------------------------------------------------------------

class OptionFileTest : public OptionsTest {
protected:
    OptionFileTest() {
        std::string tmpl = (fs::temp_directory_path() / "gorvan_opt_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~OptionFileTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(OptionFileTest, CommentsTokensAndTheLastLine) {
    const std::string path = Write("opts", "* comment -R 30\n-R 60\n\n-G-");
    EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(engine.settings.SkipSyntax, 1);  // a last line without its line end counts too
    EXPECT_EQ(engine.input_named, 0);
}

TEST_F(OptionFileTest, OneTokenPerLine) {
    const std::string path = Write("opts", "-R 60 -G-\nin.txt out.txt\n-X\n");
    EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_EQ(engine.settings.SkipSyntax, 0);
    EXPECT_STREQ(engine.settings.InputName, "in.txt");
    EXPECT_STREQ(engine.settings.OutputName, "out.txt");
    EXPECT_EQ(engine.settings.TransliterateOutput, 1);
}

TEST_F(OptionFileTest, BadLinesAreReportedAndSkipped) {
    const std::string path = Write("opts", "-R60\n-LH 4\n-D\n-X\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Bad argument in line 1 of option file " + path + "\nBad argument in line 2 of option file " +
                  path + "\nBad argument in line 3 of option file " + path + "\n");
    EXPECT_EQ(engine.settings.LineWidth, 72);
    EXPECT_EQ(engine.settings.MaxLines, 20);
    EXPECT_EQ(engine.settings.TransliterateOutput, 1);
}

// A line longer than a line may be is refused whole, never applied in
// pieces; the lines around it are applied.
TEST_F(OptionFileTest, LongLinesAreRefusedWhole) {
    std::string longest = "-SL+ ";
    for (int i = 0; i < 5; ++i) longest += "abc,";
    longest += std::string(4077, ',');  // 4102 characters: a switch and the longest name
    const std::string too_long = "-O " + std::string(4100, 'b') + " -R 30 -X";
    for (const char* end : {"\n", "\r\n"}) {
        Preset();
        const std::string path =
            Write("opts", "-R 60\n" + too_long + end + std::string(5000, 'c') + " -X" + end + "-G-" + end);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Line 2 of option file " + path +
                                                              " is too long\nLine 3 of option file " + path +
                                                              " is too long\n");
        EXPECT_EQ(engine.settings.LineWidth, 60);
        EXPECT_STREQ(engine.settings.OutputName, "zz");
        EXPECT_EQ(engine.settings.TransliterateOutput, 77);
        EXPECT_EQ(engine.settings.SkipSyntax, 1);

        Write("opts", longest + end);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(engine.settings.SubjectListFlag, 1);
    }
}

TEST_F(OptionFileTest, WindowsLineEnds) {
    const std::string path = Write("opts", "-O out.txt\r\n-R 60\r\n");
    EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
    EXPECT_STREQ(engine.settings.OutputName, "out.txt");
    EXPECT_EQ(engine.settings.LineWidth, 60);
}

TEST_F(OptionFileTest, MissingOrEmptyName) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(""), 0);
    EXPECT_EQ(engine.ReadOptionFile(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile((dir_ / "none").c_str()), 0);
    EXPECT_EQ(engine.ReadOptionFile(dir_.c_str()), 0);  // a directory
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 2 opening file " + (dir_ / "none").string() +
                  ": No such file or directory\nError 21 reading file " + dir_.string() +
                  ": Is a directory\n");
}

// Before the names or after them, an option file is read and the names
// keep their places: "@opts in.txt" never makes in.txt the output.
TEST_F(OptionFileTest, AtWordTakesNoNamePlace) {
    const std::string path = Write("opts", "-R 60\n-N\n");
    for (const std::string& line : {"@" + path + " in.txt", "in.txt @" + path}) {
        Preset();
        EXPECT_EQ(Apply(line.c_str()), 0) << line;
        EXPECT_EQ(engine.settings.LineWidth, 60) << line;
        EXPECT_STREQ(engine.settings.InputName, "in.txt") << line;
        EXPECT_STREQ(engine.settings.OutputName, "zz") << line;
        EXPECT_EQ(engine.output_named, 0) << line;
    }
}

TEST_F(OptionFileTest, FilesNameFurtherFiles) {
    const std::string inner = Write("inner", "-X\nin.txt\n");
    const std::string outer = Write("outer", "-I @" + inner + "\n-R 60\n");
    EXPECT_EQ(Apply(("-I @" + outer).c_str()), 0);
    EXPECT_EQ(engine.settings.TransliterateOutput, 1);
    EXPECT_EQ(engine.settings.LineWidth, 60);
    EXPECT_STREQ(engine.settings.InputName, "in.txt");
}

TEST_F(OptionFileTest, FilesThatNameThemselvesAreNotReadAgain) {
    const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
    Write("a", "-I @" + b + "\n-SL+ x\n");
    Write("b", "-I @" + a + "\n@" + b + "\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(a.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Option file " + a + " names itself\nOption file " + b + " names itself\n");
    EXPECT_EQ(engine.subject_count, 1);
}

// A file that names another many times reads it only so often: option
// files that name each other cannot make start-up run without end.
TEST_F(OptionFileTest, OptionFilesReadAreCounted) {
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "@" + (dir_ / "b").string() + "\n";
    const std::string a = Write("a", lines);
    Write("b", "-X\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(a.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "More than 64 option files, not read: " + (dir_ / "b").string() + "\n");
    // The count starts afresh with the next file named from outside.
    engine.settings.TransliterateOutput = 0;
    EXPECT_EQ(engine.ReadOptionFile((dir_ / "b").c_str()), 0);
    EXPECT_EQ(engine.settings.TransliterateOutput, 1);
}

struct LocaleLineCase {
    LocaleCharset set;
    std::string line;
    Changes changes;  // every field that changes, with its new value
};

// An option file is the user's text in the locale's character set, as the
// command line is: a text value (markers, the class list, subject names)
// reaches the program in its code page; a name reaches the file system as
// the user typed it.
const LocaleLineCase kLocaleLineCases[] = {
    {LocaleCharset::Utf8, "-<\xC2\xAB\xC2\xAB", {{"MarkOpen", "\xAE\xAE"}}},  // <<
    {LocaleCharset::Utf8, "->\xC2\xBB", {{"MarkClose", "\xAF"}}},
    {LocaleCharset::Utf8, "-#+\xC3\x89N", {{"ClassFilterInclude", "1"}, {"ClassFilter", "\x90N"}}},
    {LocaleCharset::Utf8,
     "-SL+ m\xC3\xBCll,b\xC3\xA4r",
     {{"SubjectListFlag", "1"}, {"SubjectList1", "zz|||m\x81ll|b\x84r"}, {"subject_count", "5"}}},
    // Text that is not UTF-8 is taken to be in the code page already.
    {LocaleCharset::Utf8, "-<\xAE\xAE", {{"MarkOpen", "\xAE\xAE"}}},
    {LocaleCharset::Latin1, "-<\xAB\xAB", {{"MarkOpen", "\xAE\xAE"}}},
    {LocaleCharset::Latin9, "-#+\xA4", {{"ClassFilterInclude", "1"}, {"ClassFilter", "?"}}},  // the euro sign
    {LocaleCharset::Bytes, "-<\xC2\xAB", {{"MarkOpen", "\xC2\xAB"}}},
    {LocaleCharset::Utf8,
     "-O b\xC3\xBC"
     "cher.txt",
     {{"OutputName",
       "b\xC3\xBC"
       "cher.txt"},
      {"output_named", "1"}}},
    {LocaleCharset::Latin1,
     "-O b\xFC"
     "cher.txt",
     {{"OutputName",
       "b\xFC"
       "cher.txt"},
      {"output_named", "1"}}},
    {LocaleCharset::Utf8, "-J w\xC3\xB6rter.dic", {{"UserDictionary", "w\xC3\xB6rter.dic"}}},
    {LocaleCharset::Utf8, "-D d\xC3\xBCr", {{"DataDir", "d\xC3\xBCr/"}}},
    {LocaleCharset::Utf8,
     "\xC3\xA4.txt \xC3\xB6.txt",
     {{"InputName", "\xC3\xA4.txt"},
      {"OutputName", "\xC3\xB6.txt"},
      {"input_named", "1"},
      {"output_named", "1"},
      {"dic_count", "0"},
      {"subject_count", "0"}}},
};

TEST_F(OptionFileTest, TextInTheLocalesSetNamesAsTyped) {
    for (const LocaleLineCase& c : kLocaleLineCases) {
        const LocaleSet set(c.set);
        for (const char* end : {"\n", "\r\n"}) {
            Preset();
            const std::string path = Write("opts", c.line + end);
            const auto before = Snapshot();
            EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
            auto expected = before;
            for (const auto& [field, value] : c.changes) {
                ASSERT_TRUE(expected.count(field)) << field;
                expected[field] = value;
            }
            const auto after = Snapshot();
            for (const auto& [field, value] : expected)
                EXPECT_EQ(after.at(field), value) << c.line << ": " << field;
        }
    }
}

// A marker keeps a character that code page 850 lacks, as the text keeps
// it: its field holds the byte lent to the character, which the marker is
// given anew for every line (once the bytes were freed, another one).
TEST_F(OptionFileTest, MarkersKeepCharactersTheCodePageLacks) {
    const LocaleSet set(LocaleCharset::Utf8);
    con_reset_foreign();
    const std::string path = Write("opts", "-{\xE2\x80\x9E\n-<\xC2\xAB\xE2\x80\x9C\n");
    EXPECT_EQ(engine.ReadOptionFile(path.c_str()), 0);
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(engine.settings.AltOpen[0])), U'\u201E');
    EXPECT_EQ(engine.settings.MarkOpen[0], '\xAE');  // "«" is in the code page
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(engine.settings.MarkOpen[1])), U'\u201C');
    con_reset_foreign();
    con_foreign_byte(U'\u4E00');  // a line that holds another such character
    engine.PlaceMarkers();
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(engine.settings.AltOpen[0])), U'\u201E');
    EXPECT_EQ(engine.settings.MarkOpen[0], '\xAE');
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(engine.settings.MarkOpen[1])), U'\u201C');
    EXPECT_NE(engine.settings.MarkOpen[1], engine.settings.AltOpen[0]);
    con_reset_foreign();
}

// The file named in an option file is opened by the bytes the file holds.
TEST_F(OptionFileTest, FurtherFileNamedAsTyped) {
    const LocaleSet set(LocaleCharset::Utf8);
    const std::string inner = Write(
        "\xC3\xBC"
        "bers.opt",
        "-X\n-<\xC2\xAB\n");
    const std::string outer = Write("opts", "\xEF\xBB\xBF@" + inner + "\n-I @" + inner + "\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(outer.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(engine.settings.TransliterateOutput, 1);
    EXPECT_STREQ(engine.settings.MarkOpen, "\xAE");
    EXPECT_EQ(engine.input_named, 0);
}

// A message names a file as the user typed it: under a UTF-8 locale the
// name comes back in UTF-8, not its bytes read as code page 850.
TEST_F(OptionFileTest, MessagesNameTheFileAsTyped) {
    const LocaleSet set(LocaleCharset::Utf8);
    const std::string none = (dir_ /
                              "B\xC3\xBC"
                              "cher")
                                 .string();
    const std::string bad = Write("\xC3\xB6pts", "-R60\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ReadOptionFile(none.c_str()), 0);
    EXPECT_EQ(engine.ReadOptionFile(bad.c_str()), 0);
    EXPECT_EQ(Apply("a b c\xC3\xA4"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 2 opening file " + none +
                  ": No such file or directory\nBad argument in line 1 of option file " + bad +
                  "\nName ignored: c\xC3\xA4\n");
}

// The directive lines of the input are internal text: under a locale of
// ISO 8859-1 their marker stays the byte it is.
TEST_F(OptionsTest, DirectiveLinesAreNotRecoded) {
    const LocaleSet set(LocaleCharset::Latin1);
    EXPECT_EQ(Apply("-<\xAE\xAE"), 0);
    EXPECT_STREQ(engine.settings.MarkOpen, "\xAE\xAE");
}

// ---- subject names ----------------------------------------------------------------

TEST_F(OptionsTest, SubjectNames) {
    char* list = engine.settings.SubjectList1;
    EXPECT_EQ(engine.SetNameList(nullptr, nullptr), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.SetNameList("med, law;tech)verylongname", nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Subject name cut to 8 characters: verylongname\n");
    EXPECT_EQ(engine.subject_list2, engine.settings.SubjectList2);
    EXPECT_EQ(engine.subject_count, 4);
    EXPECT_STREQ(list, "med");
    EXPECT_STREQ(list + 9, "law");
    EXPECT_STREQ(list + 18, "tech");
    EXPECT_STREQ(list + 27, "verylong");
    EXPECT_EQ(list[36], '\0');
    // A second list is appended until the count starts afresh.
    EXPECT_EQ(engine.SetNameList("bio", nullptr), 1);
    EXPECT_STREQ(list + 36, "bio");
    // At most 15 names; the others are reported.
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.SetNameList("a b c d e f g h i j k l m n o p", nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "More than 15 subject names, ignored: k\nMore than 15 subject names, ignored: l\n"
              "More than 15 subject names, ignored: m\nMore than 15 subject names, ignored: n\n"
              "More than 15 subject names, ignored: o\nMore than 15 subject names, ignored: p\n");
    EXPECT_EQ(engine.subject_count, 15);
    EXPECT_STREQ(list + 14 * 9, "j");
    EXPECT_EQ(list[15 * 9], '\0');
    // An empty text empties the list.
    EXPECT_EQ(engine.SetNameList("", nullptr), 0);
    EXPECT_EQ(list[0], '\0');
    // A fresh count clears the old records.
    engine.subject_count = 0;
    EXPECT_EQ(engine.SetNameList("x", engine.settings.SubjectList2), 1);
    EXPECT_STREQ(engine.settings.SubjectList2, "x");
    EXPECT_EQ(engine.settings.SubjectList2[9], '\0');
}

// ---- help pager ------------------------------------------------------------------

TEST_F(OptionFileTest, HelpPagerWithoutPauses) {
    const std::string long_line = std::string(100, 'x') + "\n";
    const std::string path = Write("help", "* hidden\nfirst line\n" + long_line + "shown\nlast line");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ShowHelpFile(path.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first line\n" + long_line + "shown\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine.ShowHelpFile((dir_ / "none").c_str()), 0);
    EXPECT_EQ(engine.ShowHelpFile(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace gorvan
