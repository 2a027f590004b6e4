// Project files: the header image, the writer and the loader as a round
// trip, hand-built images for every loader error, the project test on
// names, moved projects, stored values checked, derived names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/project.h"
#include "app/settings_image.h"
#include "kernel/dicsys.h"
#include "platform/system.h"
#include "test_files.h"

namespace gorvan {
namespace {

using gorvan::testing::read_file;
using gorvan::testing::write_file;

namespace fs = std::filesystem;

const fs::path kDicDir = GORVAN_APP_DIC_DIR;

void Put16(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The fields of the stored settings record, by name.
struct Field {
    const char* name;
    std::size_t offset, size;
};
#define GV_FIELD_ENTRY(off, n, kind, name) Field{#name, off, n},
const Field kFields[] = {GV_SETTINGS_FIELDS(GV_FIELD_ENTRY)};
#undef GV_FIELD_ENTRY

const Field& FieldNamed(const std::string& name) {
    for (const Field& f : kFields)
        if (name == f.name) return f;
    static const Field none{"", 0, 0};
    ADD_FAILURE() << "no field " << name;
    return none;
}

// A hand-built header: the signature, "Projekt" and "Zweites" as subject
// names, the version and value given, a prompt.
std::string Header(unsigned version = kProjectVersion, std::int32_t value = 0,
                   const std::string& prompt = "Bitte tippen.", const char* signature = "VQ Project 2.50 ") {
    std::string h(kProjectHeaderSize, '\0');
    std::memcpy(h.data(), signature, std::strlen(signature));
    std::memcpy(h.data() + 20, "Projekt", 7);
    std::memcpy(h.data() + 50, "Zweites", 7);
    h[80] = '\x1A';
    Put16(h, 82, version);
    Put32(h, 84, static_cast<std::uint32_t>(value));
    std::memcpy(h.data() + 88, prompt.data(), std::min<std::size_t>(prompt.size(), 81));
    return h;
}

// A hand-built body: the settings image, the list text and the line text.
std::string Body(const std::string& image, const std::string& list_text, const std::string* line = nullptr,
                 unsigned magic = kProjectMagic, std::uint32_t position = 0) {
    std::string text = list_text + '\0';
    if (line) text += *line + '\0';
    std::string b(kProjectBodyFixed + text.size(), '\0');
    Put16(b, 0, magic);
    Put16(b, kProjectBodyLength, static_cast<unsigned>(text.size()));
    Put32(b, kProjectBodyPosition, position);
    std::memcpy(b.data() + kProjectBodySettings, image.data(), image.size());
    std::memcpy(b.data() + kProjectBodyText, text.data(), text.size());
    return b;
}

// An engine with its defaults, dictionary system and name tables, a
// dictionary directory "lib" and a working directory of its own.
struct TestEngine {
    explicit TestEngine(const fs::path& lib) {
        e.ClearSettings();
        e.settings.EngineMode = 2;
        e.SetDefaults();
        e.SetDataDir(lib.c_str());
        e.SetProgramDir("/prog/dir");
        e.CreateDictionaries(1);
        e.CreateFindBuffers();
        e.line_buffer = line;
        std::strcpy(e.subject_name, "Common");
        std::strcpy(e.subject_name2, "\xCE\xE1\xF9\xE8\xE9");
    }
    ~TestEngine() {
        e.line_buffer = nullptr;
        e.DeleteFindBuffers();
        e.DestroyDictionaries();
    }
    std::string Image() const {
        std::string img(kSettingsImageSize, '\0');
        WriteSettingsImage(e.settings, reinterpret_cast<unsigned char*>(img.data()));
        return img;
    }
    char prog[8] = "gorvan";
    char* argv[2] = {prog, nullptr};
    char line[kLineBufferSize] = {};
    CEngine e{1, argv};
};

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(current_directory(saved_cwd_));
        std::string tmpl = (fs::temp_directory_path() / "gorvan_project_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(change_directory(dir_.c_str()), 0);
        lib_ = dir_ / "lib";
        fs::create_directory(lib_);
        for (const char* v : {"VQBIN", "VQLIB", "VQTMP"}) unsetenv(v);
    }
    void TearDown() override {
        project_calloc = [](std::size_t c, std::size_t s) { return std::calloc(c, s); };
        change_directory(saved_cwd_.c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
        for (const char* v : {"VQBIN", "VQLIB", "VQTMP"}) unsetenv(v);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    std::string saved_cwd_;
    fs::path dir_, lib_;
};

TEST_F(ProjectTest, HeaderImage) {
    TestEngine t(lib_);
    std::strcpy(t.e.subject_name, "012345678901234567890123456789");  // 30 characters: cut to 29
    std::strcpy(t.e.console_prompt, "Prompt");
    PROJECT_HEADER h;
    t.e.MakeProjectHeader(&h, 3, 0x01020304);
    unsigned char image[kProjectHeaderSize];
    EncodeProjectHeader(h, image);
    const std::string img(reinterpret_cast<char*>(image), sizeof image);
    EXPECT_EQ(img.substr(0, 20), std::string("VQ Project 2.50 \0\0\0\0", 20));
    EXPECT_EQ(img.substr(20, 30), std::string("01234567890123456789012345678") + '\0');
    EXPECT_EQ(img.substr(50, 6), std::string("\xCE\xE1\xF9\xE8\xE9\0", 6));
    EXPECT_EQ(img.substr(80, 8), std::string("\x1A\x03\x50\x02\x04\x03\x02\x01", 8));
    EXPECT_EQ(img.substr(88, 7), std::string("Prompt\0", 7));
    EXPECT_EQ(img[169], '\0');
    EXPECT_EQ(img.substr(170, 4), std::string(4, '\0'));
    unsigned sum = 0;
    for (int i = 0; i < 170; ++i) sum += image[i];
    EXPECT_EQ(image[174] | (image[175] << 8), sum & 0xFFFF);
    EXPECT_EQ(_PrjCheckSum(h), sum & 0xFFFF);
    EXPECT_EQ(_PrjCheckSumOk(h), 1);
    PROJECT_HEADER back;
    DecodeProjectHeader(image, back);
    EXPECT_EQ(back.value, 0x01020304);
    EXPECT_EQ(back.version, kProjectVersion);
    EXPECT_STREQ(back.prompt, "Prompt");
    back.save_mode = 4;
    EXPECT_EQ(_PrjCheckSumOk(back), 0);
}

// A project written and read back gives the same settings and the same
// dictionary list.
TEST_F(ProjectTest, WrittenAndReadBack) {
    for (const char* name : {"a.dic", "b.dic"}) fs::copy_file(kDicDir / "basedede.dic", lib_ / name);
    const std::string path = Path("Work.pro");
    std::string written_image;
    {
        TestEngine a(lib_);
        tagENGINE_SETTINGS& s = a.e.settings;
        s.LineWidth = 60;
        s.SkipSyntax = 1;
        s.InputCode = 3;
        s.Price = 0.25f;
        std::strcpy(s.PriceText, ".25");
        std::strcpy(s.ClassFilter, "NV");
        std::strcpy(s.MarkOpen, "<<");
        std::strcpy(s.SubjectList1, "medic");
        std::strcpy(s.UserDictionary, "/u/x.dic");
        std::strcpy(s.SecondUserFile, "/u/y.txt");
        std::strcpy(s.ProjectFile, path.c_str());
        s.ProjectTextFlag = 1;
        std::strcpy(a.line, "Ein Satz.\n");
        a.e.file_start_pos = 1234;
        std::strcpy(a.e.console_prompt, "Eingabe:");
        std::strcpy(a.e.subject_name, "Medizin");
        a.e.SetDicList("DEEN", "a.dic:0;b.dic:6");
        ASSERT_EQ(a.e.WriteProject(1, 0, path.c_str()), 0);
        written_image = a.Image();
    }
    const std::string file = read_file(path);
    const std::string text = "\n-CDEEN a.dic:0;b.dic:6" + std::string(1, '\0') + "Ein Satz.\n" + '\0';
    ASSERT_EQ(file.size(), kProjectHeaderSize + kProjectBodyFixed + text.size());
    EXPECT_EQ(static_cast<unsigned char>(file[170]) | (static_cast<unsigned char>(file[171]) << 8),
              file.size());
    const std::string body = file.substr(kProjectHeaderSize);
    EXPECT_EQ(body.substr(0, 8), std::string("\xCE\xCA", 2) + std::string(1, static_cast<char>(text.size())) +
                                     '\0' + std::string("\xD2\x04\0\0", 4));
    EXPECT_EQ(body.substr(kProjectBodySettings, kSettingsImageSize), written_image);
    EXPECT_EQ(body.substr(kProjectBodyText), text + std::string(2, '\0'));

    TestEngine b(lib_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(b.e.OpenProject(path.c_str()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(b.e.project_error, 0);
    EXPECT_EQ(b.e.project_failed, 0);
    // Every stored field comes back, but the ones loading sets by design.
    const std::set<std::string> derived = {"RunValue4",     "SpareValue5", "UnknownWordsFile",
                                           "UnknownEnFile", "RunStart",    "SentenceStart"};
    const std::string read_image = b.Image();
    for (const Field& f : kFields) {
        if (derived.count(f.name)) continue;
        EXPECT_EQ(read_image.substr(f.offset, f.size), written_image.substr(f.offset, f.size)) << f.name;
    }
    EXPECT_STREQ(b.e.settings.UnknownWordsFile, "WORK.UNW");
    EXPECT_STREQ(b.e.settings.UnknownEnFile, "WORK.UNG");
    EXPECT_STREQ(b.line, "Ein Satz.\n");
    EXPECT_EQ(b.e.file_start_pos, 1234);
    EXPECT_STREQ(b.e.subject_name, "Medizin");
    EXPECT_STREQ(b.e.console_prompt, "Eingabe:");
    EXPECT_STREQ(b.e.project_pair, "DEEN");
    // The list is the project's, loaded and marked as given.
    ASSERT_NE(b.e.dic_table[1].name, nullptr);
    EXPECT_STREQ(b.e.dic_table[0].name, "a.dic");
    EXPECT_EQ(b.e.dic_table[1].mode, 6);
    EXPECT_EQ(b.e.dic_table[2].name, nullptr);
    EXPECT_EQ(b.e.dic_list_flag, 1);
    EXPECT_EQ(b.e.dic_count, 0);
    DicHandler* first = dic_que_first(b.e.dics, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->name), (lib_ / "a.dic").string());
    ASSERT_NE(dic_que_next(b.e.dics), nullptr);
}

TEST_F(ProjectTest, LoaderErrors) {
    TestEngine fresh(lib_);
    std::string image = fresh.Image();
    Put16(image, FieldNamed("LineWidth").offset, 61);
    const std::string good_body = Body(image, "\n-CDEEN a.dic:0");
    std::string no_text = good_body;
    Put16(no_text, kProjectBodyLength, 0);
    std::string long_text = good_body;
    Put16(long_text, kProjectBodyLength, 200);
    const struct {
        const char* name;
        std::string bytes;  // empty: no file
        short code;
        bool header_taken;  // subject names and prompt taken over
    } cases[] = {
        {"no file", "", kProjectCannotOpen, false},
        {"short header", Header().substr(0, 100), kProjectBadFormat, false},
        {"foreign signature", Header(kProjectVersion, 0, "p", "VQ Project 2.40 ") + good_body,
         kProjectBadFormat, false},
        {"version 591", Header(591) + good_body, kProjectBadVersion, false},
        {"header alone", Header(), kProjectBadFormat, true},
        {"body shorter than the settings", Header() + good_body.substr(0, 3000), kProjectBadFormat, true},
        {"body without its closing bytes", Header() + good_body.substr(0, good_body.size() - 2),
         kProjectBadFormat, true},
        {"text part longer than the body", Header() + long_text, kProjectBadFormat, true},
        {"no text part", Header() + no_text, kProjectBadFormat, true},
        {"body larger than any project", Header() + good_body + std::string(70000, 'x'), kProjectBadFormat,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t(lib_);
        const std::string path = Path("bad.pro");
        fs::remove(path);
        if (!c.bytes.empty()) write_file(path, c.bytes);
        const std::string before = t.Image();
        EXPECT_EQ(t.e.LoadProject(path.c_str()), c.code);
        EXPECT_EQ(t.e.project_error, c.code);
        EXPECT_EQ(t.Image(), before);
        EXPECT_STREQ(t.e.subject_name, c.header_taken ? "Projekt" : "Common");
        EXPECT_STREQ(t.e.subject_name2, c.header_taken ? "Zweites" : "\xCE\xE1\xF9\xE8\xE9");
        EXPECT_EQ(std::string(t.e.console_prompt) == "Bitte tippen.", c.header_taken);
        EXPECT_EQ(t.e.project_body, nullptr);
    }
    // No memory for the body.
    TestEngine t(lib_);
    write_file(Path("good.pro"), Header() + good_body);
    project_calloc = [](std::size_t, std::size_t) -> void* { return nullptr; };
    EXPECT_EQ(t.e.LoadProject(Path("good.pro").c_str()), kProjectNoMemory);
    EXPECT_EQ(t.e.project_error, kProjectNoMemory);
    EXPECT_EQ(t.e.settings.LineWidth, 72);
    EXPECT_EQ(t.e.WriteProject(0, 0, Path("out.pro").c_str()), kProjectNoMemory);
    project_calloc = [](std::size_t c, std::size_t s) { return std::calloc(c, s); };
    EXPECT_EQ(t.e.LoadProject(Path("good.pro").c_str()), 0);
    EXPECT_EQ(t.e.settings.LineWidth, 61);
    // A header alone is the whole project when the path has no ".".
    write_file(Path("plain"), Header());
    EXPECT_EQ(t.e.LoadProject("plain"), 0);
}

// The project test on input names; a project that cannot be loaded is
// reported with its name and the loader's error.
TEST_F(ProjectTest, ProjectTestOnNames) {
    TestEngine t(lib_);
    std::strcpy(t.e.settings.ProjectFile, "/start/common.pro");
    for (const char* name : {"x.pr", "x", "dir.pro/x", "x.pro.txt", "dir.pro\\x", "pro"}) {
        EXPECT_EQ(t.e.OpenProject(name), 0) << name;
        EXPECT_STREQ(t.e.settings.ProjectFile, "/start/common.pro") << name;
        EXPECT_EQ(t.e.project_failed, 0) << name;
    }
    for (const char* name : {"x.pro", "X.PRO", "sub/x.Pro"}) {
        t.e.project_failed = 0;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(t.e.OpenProject(name), kProjectCannotOpen) << name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("Error 195 loading project ") + name + ": No such file or directory\n");
        EXPECT_STREQ(t.e.settings.ProjectFile, name);
        EXPECT_EQ(t.e.project_failed, 1) << name;
    }
}

TEST_F(ProjectTest, BodyWithoutMagicIsNotApplied) {
    TestEngine t(lib_);
    std::string image = t.Image();
    Put16(image, FieldNamed("LineWidth").offset, 61);
    write_file(Path("q.pro"), Header() + Body(image, "\n-CDEEN a.dic", nullptr, 0x1234));
    t.e.settings.LanguagePair[0] = 'E';
    EXPECT_EQ(t.e.LoadProject(Path("q.pro").c_str()), 0);
    EXPECT_EQ(t.e.settings.LineWidth, 72);
    EXPECT_EQ(t.e.dic_table[0].name, nullptr);
    EXPECT_STREQ(t.e.settings.UnknownWordsFile, "Q.UNW");
    EXPECT_STREQ(t.e.project_pair, "EEEN");
}

// Saved in one place and opened in another under the same file name, a
// project takes its directories from where the program runs now; under
// another file name it keeps the stored ones.
TEST_F(ProjectTest, MovedProject) {
    setenv("VQLIB", lib_.c_str(), 1);
    {
        TestEngine a(lib_);
        std::strcpy(a.e.settings.ProjectFile, "/old/place/P.PRO");
        std::strcpy(a.e.settings.ProgramDir, "/old/prog/");
        std::strcpy(a.e.settings.UserDictionary, "/old/place/PDEEN.DIC");
        std::strcpy(a.e.settings.SecondUserFile, "/old/place/second.txt");
        ASSERT_EQ(a.e.WriteProject(0, 0, Path("P.PRO").c_str()), 0);
    }
    fs::copy_file(Path("P.PRO"), Path("Q.PRO"));
    std::string program_dir;
    ASSERT_TRUE(program_directory(program_dir));

    TestEngine moved(lib_);
    EXPECT_EQ(moved.e.OpenProject(Path("P.PRO").c_str()), 0);
    EXPECT_EQ(std::string(moved.e.settings.ProjectFile), Path("P.PRO"));
    EXPECT_EQ(std::string(moved.e.settings.ProgramDir), program_dir);
    EXPECT_EQ(std::string(moved.e.settings.DataDir), lib_.string() + "/");
    EXPECT_EQ(std::string(moved.e.settings.StartDir), dir_.string() + "/");
    EXPECT_EQ(std::string(moved.e.settings.UserDictionary), program_dir + "PDEEN.DIC");
    EXPECT_EQ(std::string(moved.e.settings.SecondUserFile), program_dir + "second.txt");

    TestEngine other(lib_);
    EXPECT_EQ(other.e.OpenProject(Path("Q.PRO").c_str()), 0);
    EXPECT_STREQ(other.e.settings.ProjectFile, "/old/place/P.PRO");
    EXPECT_STREQ(other.e.settings.ProgramDir, "/old/prog/");
    EXPECT_STREQ(other.e.settings.UserDictionary, "/old/place/PDEEN.DIC");
    EXPECT_STREQ(other.e.settings.SecondUserFile, "/old/place/second.txt");
}

TEST_F(ProjectTest, EmptyListLoadsNoDictionary) {
    fs::copy_file(kDicDir / "basedede.dic", lib_ / "basedede.dic");
    fs::copy_file(kDicDir / "basede.dig", lib_ / "basede.dig");
    {
        TestEngine a(lib_);
        ASSERT_EQ(a.e.WriteProject(0, 0, Path("empty.pro").c_str()), 0);
    }
    EXPECT_EQ(read_file(Path("empty.pro")).size(), kProjectHeaderSize + kProjectBodyFixed + 1);
    TestEngine t(lib_);
    t.e.SetDicList("DEEN", "basedede.dic");
    t.e.LoadDictionaries(nullptr, 1);
    ASSERT_NE(dic_que_first(t.e.dics, 0), nullptr);
    EXPECT_EQ(t.e.OpenProject(Path("empty.pro").c_str()), 0);
    EXPECT_EQ(t.e.dic_table[0].name, nullptr);
    EXPECT_EQ(t.e.dic_list_flag, 1);
    EXPECT_EQ(dic_que_first(t.e.dics, 0), nullptr);
    ::testing::internal::CaptureStderr();
    t.e.LoadDefaultDictionaries(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dic_que_first(t.e.dics, 0), nullptr);
}

// Stored values are checked as the switches would check them; the fields
// the engine owns stay the engine's.
TEST_F(ProjectTest, StoredValuesAreChecked) {
    TestEngine t(lib_);
    t.e.settings.LinesRead = 7;
    t.e.settings.RunLetter = 'T';
    std::string image = t.Image();
    auto put16 = [&](const char* name, unsigned v) { Put16(image, FieldNamed(name).offset, v); };
    auto put32 = [&](const char* name, std::uint32_t v) { Put32(image, FieldNamed(name).offset, v); };
    auto fill = [&](const char* name, char c) {
        const Field& f = FieldNamed(name);
        std::memset(image.data() + f.offset, c, f.size);
    };
    put16("LineWidth", 5);
    put16("MaxLines", 99);
    put16("LineSize", 20000);
    put16("OptionRI", 0xFFFF);
    put16("SpaceBreakLength", 20);
    put16("InputCode", 9);
    put16("MessageLanguage", 2);
    put16("ShortLineLimit", 0xFFFF);
    put32("StartByte", 0xFFFFFFF0u);
    put32("CutColumn", 0xFFFFFFFFu);
    put32("Price", 0x7FC00000u);  // NaN
    image[FieldNamed("OutputOpenMode").offset] = 'x';
    std::memcpy(image.data() + FieldNamed("LanguagePair").offset, "D1EN", 4);
    fill("InputName", 'a');
    fill("PriceText", '9');
    fill("SubjectList1", 'n');
    put16("EngineMode", 7);
    put16("RunLetter", 'Q');
    put16("StopStatus", 1);
    put16("RunValue4", 5);
    put32("LinesRead", 99);
    put16("ProjectTextFlag", 1);
    put16("SkipSyntax", 1);  // a good value, taken
    const std::string line = "Zeile";
    write_file(Path("v.pro"), Header() + Body(image, "", &line, kProjectMagic, 77));
    ASSERT_EQ(t.e.LoadProject(Path("v.pro").c_str()), 0);
    const tagENGINE_SETTINGS& s = t.e.settings;
    EXPECT_EQ(s.LineWidth, 72);
    EXPECT_EQ(s.MaxLines, 20);
    EXPECT_EQ(s.LineSize, 3073);
    EXPECT_EQ(s.OptionRI, 3072);
    EXPECT_EQ(s.SpaceBreakLength, 0);
    EXPECT_STREQ(s.SpaceBreak, "      ");
    EXPECT_EQ(s.InputCode, 0);
    EXPECT_EQ(s.MessageLanguage, 0);
    EXPECT_EQ(s.ShortLineLimit, 0);
    EXPECT_EQ(s.StartByte, -1);
    EXPECT_EQ(s.CutColumn, 0);
    EXPECT_FLOAT_EQ(s.Price, 0.1f);
    EXPECT_STREQ(s.PriceText, ".10");
    EXPECT_EQ(s.OutputOpenMode, 'A');
    EXPECT_STREQ(s.LanguagePair, "DEEN");
    EXPECT_EQ(std::string(s.InputName), std::string(259, 'a'));
    for (int r = 0; r < 15; ++r) EXPECT_EQ(std::string(s.SubjectList1 + r * 9), "nnnnnnnn") << r;
    EXPECT_EQ(s.SubjectList1[15 * 9], '\0');
    EXPECT_EQ(s.EngineMode, 2);
    EXPECT_EQ(s.RunLetter, 'T');
    EXPECT_EQ(s.StopStatus, 0);
    EXPECT_EQ(s.RunValue4, 0);
    EXPECT_EQ(s.LinesRead, 7);
    EXPECT_EQ(s.SkipSyntax, 1);
    EXPECT_STREQ(t.line, "Zeile");
    EXPECT_EQ(t.e.file_start_pos, 77);
    // A space break in range gets its blanks.
    put16("SpaceBreakLength", 4);
    write_file(Path("v.pro"), Header() + Body(image, ""));
    ASSERT_EQ(t.e.LoadProject(Path("v.pro").c_str()), 0);
    EXPECT_EQ(t.e.settings.SpaceBreakLength, 4);
    EXPECT_STREQ(t.e.settings.SpaceBreak, "    ");
}

TEST_F(ProjectTest, DerivedNames) {
    const struct {
        const char* path;
        const char* user_dictionary;  // before
        const char *unknown, *unknown_en, *user_after;
    } cases[] = {
        {"/work/report.pro", "", "REPORT.UNW", "REPORT.UNG", "/work/REPODEEN.DIC"},
        {"P.PRO", "", "P.UNW", "P.UNG", "PDEEN.DIC"},
        {"/a/b/x.y.pro", "/keep.dic", "X.Y.UNW", "X.Y.UNG", "/keep.dic"},
    };
    for (const auto& c : cases) {
        TestEngine t(lib_);
        std::strcpy(t.e.settings.UserDictionary, c.user_dictionary);
        t.e.NameProjectFiles(c.path);
        EXPECT_STREQ(t.e.settings.UnknownWordsFile, c.unknown) << c.path;
        EXPECT_STREQ(t.e.settings.UnknownEnFile, c.unknown_en) << c.path;
        EXPECT_STREQ(t.e.settings.UserDictionary, c.user_after) << c.path;
    }
}

TEST_F(ProjectTest, ProjectNamesAndSaving) {
    TestEngine t(lib_);
    const struct {
        const char* name;
        const char* path;
        const char* result;
    } cases[] = {
        {"out.txt", "", "OUT.PRO"},           {"UNTITLED", "", "UNTITLED.PRO"},
        {"*.*", "x.txt", "UNTITLED.PRO"},     {"/home/u/out", "", "/home/u/OUT.PRO"},
        {"dir.x/file", "", "dir.x/FILE.PRO"}, {"ignored", "/home/u/a.pro", "/home/u/A.PRO"},
    };
    for (const auto& c : cases) {
        char path[kNameSize];
        std::strcpy(path, c.path);
        t.e.MakeProjectName(c.name, path, sizeof path, "PRO");
        EXPECT_STREQ(path, c.result) << c.name;
    }
    // Saving: nothing without the save mode, nothing in mode 2 for a path
    // that is no project; mode 1 names the project after the output.
    char path[kNameSize];
    std::strcpy(path, "notes.txt");
    t.e.settings.ProjectSaveMode = 0;
    EXPECT_EQ(t.e.SaveProjectAs(1, path, sizeof path, Path("out.txt").c_str()), 0);
    t.e.settings.ProjectSaveMode = 2;
    EXPECT_EQ(t.e.SaveProjectAs(1, path, sizeof path, Path("out.txt").c_str()), 0);
    EXPECT_STREQ(path, "notes.txt");
    t.e.settings.ProjectSaveMode = 1;
    EXPECT_EQ(t.e.SaveProjectAs(1, path, sizeof path, Path("out.txt").c_str()), 0);
    EXPECT_EQ(std::string(path), Path("OUT.PRO"));
    EXPECT_TRUE(fs::exists(Path("OUT.PRO")));
    EXPECT_FALSE(fs::exists(Path("notes.txt")));
    // SaveProject writes the project file of the settings.
    std::strcpy(t.e.settings.ProjectFile, Path("mine.pro").c_str());
    EXPECT_EQ(t.e.SaveProject(0), 0);
    EXPECT_TRUE(fs::exists(Path("mine.pro")));
    TestEngine back(lib_);
    EXPECT_EQ(back.e.LoadProject(Path("mine.pro").c_str()), 0);
    // A file that cannot be created.
    EXPECT_EQ(t.e.WriteProject(0, 0, Path("nodir/x.pro").c_str()), kProjectCannotOpen);
}

// A run takes names as long as the system does; a project file stores
// names of 259 characters at most, and one that would have to cut a name
// is not written at all. A name that fits is stored whole.
TEST_F(ProjectTest, NamesTooLongForTheFileAreRefused) {
    TestEngine t(lib_);
    const std::string longest = "/" + std::string(258, 'n');
    ASSERT_NE(t.e.SetOutputName(longest.c_str()), nullptr);
    ASSERT_EQ(t.e.WriteProject(0, 0, Path("fits.pro").c_str()), 0);
    TestEngine back(lib_);
    ASSERT_EQ(back.e.LoadProject(Path("fits.pro").c_str()), 0);
    EXPECT_EQ(std::string(back.e.settings.OutputName), longest);

    const std::string longer = longest + "n";
    ASSERT_NE(t.e.SetOutputName(longer.c_str()), nullptr);
    EXPECT_EQ(std::string(t.e.settings.OutputName), longer);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(t.e.WriteProject(0, 0, Path("long.pro").c_str()), kProjectBadFormat);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Name too long for a project file: " + longer + "\n");
    EXPECT_FALSE(fs::exists(Path("long.pro")));
}

// The header value is taken from the first project and later only while
// it is 0; each time, the project's prompt becomes the console prompt.
TEST_F(ProjectTest, PromptAndHeaderValue) {
    TestEngine t(lib_);
    const std::string body = Body(t.Image(), "");
    const std::string long_prompt(90, 'p');
    const struct {
        std::int32_t value;
        std::string prompt;
        const char* shown;
    } steps[] = {
        {0, "Erste.", "Erste."},
        {7, "Zweite.", "Zweite."},
        {0, "Dritte.", "Zweite."},
        {9, "Vierte.", "Zweite."},
    };
    for (const auto& s : steps) {
        write_file(Path("p.pro"), Header(kProjectVersion, s.value, s.prompt) + body);
        ASSERT_EQ(t.e.LoadProject(Path("p.pro").c_str()), 0);
        EXPECT_STREQ(t.e.console_prompt, s.shown);
    }
    TestEngine fresh(lib_);
    write_file(Path("p.pro"), Header(kProjectVersion, 0, long_prompt) + body);
    ASSERT_EQ(fresh.e.LoadProject(Path("p.pro").c_str()), 0);
    EXPECT_EQ(std::string(fresh.e.console_prompt), std::string(79, 'p'));
}

// The line text goes into a project only when the settings ask for it and
// the writer is given a mode.
TEST_F(ProjectTest, LineTextOnRequest) {
    const struct {
        short flag, mode;
        std::string text_part;
        int position;
    } cases[] = {
        {0, 1, std::string(1, '\0'), 0},
        {1, 0, std::string(7, '\0'), 0},
        {1, 1, std::string("\0Zeile\0", 7), 55},
    };
    for (const auto& c : cases) {
        TestEngine t(lib_);
        t.e.settings.ProjectTextFlag = c.flag;
        std::strcpy(t.line, "Zeile");
        t.e.file_start_pos = 55;
        ASSERT_EQ(t.e.WriteProject(c.mode, 0, Path("l.pro").c_str()), 0);
        const std::string body = read_file(Path("l.pro")).substr(kProjectHeaderSize);
        EXPECT_EQ(body.substr(kProjectBodyText), c.text_part + std::string(2, '\0')) << c.flag << c.mode;
        EXPECT_EQ(static_cast<unsigned char>(body[kProjectBodyPosition]), c.position);
    }
}

}  // namespace
}  // namespace gorvan
