// The dictionary set: name tables and the "-C" list, loading with its three
// places and report, numbering by queue; the user word lists and the
// unknown-word files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine.h"
#include "kernel/dicsys.h"
#include "kernel/findbuf.h"
#include "kernel/registry.h"
#include "platform/system.h"
#include "test_files.h"

namespace gorvan {
namespace {

using gorvan::testing::read_file;

namespace fs = std::filesystem;

const fs::path kDicDir = GORVAN_APP_DIC_DIR;

// An engine with its settings defaults, its dictionary system and name
// tables, a dictionary directory "lib" and a working directory of its own.
class DicSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(current_directory(saved_cwd_));
        std::string tmpl = (fs::temp_directory_path() / "gorvan_dicset_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(change_directory(dir_.c_str()), 0);
        lib_ = dir_ / "lib";
        fs::create_directory(lib_);
        e.ClearSettings();
        e.settings.EngineMode = 2;
        e.SetDefaults();
        ASSERT_NE(e.SetDataDir(lib_.c_str()), nullptr);
        ASSERT_EQ(e.CreateDictionaries(1), 1);
        ASSERT_EQ(e.CreateFindBuffers(), 1);
    }
    void TearDown() override {
        e.CloseWordFiles();
        e.DeleteFindBuffers();
        e.DestroyDictionaries();
        change_directory(saved_cwd_.c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A fixture dictionary copied under a name.
    void Copy(const char* fixture, const fs::path& to) { fs::copy_file(kDicDir / fixture, to); }

    // Entries 0 to 10 of the current table as "name:mode", "-" for an empty
    // entry, up to the last filled one.
    std::string Table() const {
        std::vector<std::string> parts;
        for (int i = 0; i <= kDicListMax; ++i) {
            const DicNameEntry& entry = e.dic_table[i];
            parts.push_back(entry.name ? std::string(entry.name) + ":" + std::to_string(entry.mode) : "-");
        }
        while (!parts.empty() && parts.back() == "-") parts.pop_back();
        std::string out;
        for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
        return out;
    }

    // The loaded dictionaries of a queue as "path priority/id mode".
    std::string Queue(std::int16_t type) {
        std::string out;
        for (DicHandler* d = dic_que_first(e.dics, type); d; d = dic_que_next(e.dics)) {
            if (!out.empty()) out += ' ';
            out += std::string(d->name) + " " + std::to_string(d->q.prio) + "/" + std::to_string(d->q.id) +
                   " " + std::to_string(d->mode);
        }
        return out;
    }

    std::string Lib(const char* name) const { return (lib_ / name).string(); }

    std::string saved_cwd_;
    fs::path dir_, lib_;
    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
    CEngine e{1, argv_};
};

// The lists of "-C" and of projects, one or more calls each.
TEST_F(DicSetTest, ListsFillTheCurrentTable) {
    const std::string long_name(kNameSize, 'x');
    const std::string longest_name = std::string(kNameSize - 5, 'y') + ".dic";
    struct Call {
        const char* head;
        std::string list;
    };
    const struct {
        const char* name;
        std::vector<Call> calls;
        std::string table;
        int count, result;
        std::string err;
    } cases[] = {
        {"modes", {{"DEEN", "a.dic:0;b.dic:6"}}, "a.dic:0 b.dic:6", 2, 1, ""},
        {"a second list appends", {{"DEEN", "a.dic"}, {"DEEN", "b.dic:2"}}, "a.dic:0 b.dic:2", 2, 1, ""},
        {"every separator",
         {{"DEEN", "a.dic,b.dic c.dic\td.dic)e.dic;;"}},
         "a.dic:0 b.dic:0 c.dic:0 d.dic:0 e.dic:0",
         5,
         1,
         ""},
        {"a digit head takes one name into its entry", {{"1xxx", "c.dic d.dic"}}, "- c.dic:0", 0, 1, ""},
        {"the digit 9", {{"9", "c.dic"}}, "- - - - - - - - - c.dic:0", 0, 1, ""},
        {"ten names",
         {{"DEEN", "0.dic 1.dic 2.dic 3.dic 4.dic 5.dic 6.dic 7.dic 8.dic 9.dic"}},
         "0.dic:0 1.dic:0 2.dic:0 3.dic:0 4.dic:0 5.dic:0 6.dic:0 7.dic:0 8.dic:0 9.dic:0",
         10,
         1,
         ""},
        {"names past the tenth are dropped",
         {{"DEEN", "0.dic 1.dic 2.dic 3.dic 4.dic 5.dic 6.dic 7.dic"}, {"DEEN", "8.dic 9.dic 10.dic"}},
         "0.dic:0 1.dic:0 2.dic:0 3.dic:0 4.dic:0 5.dic:0 6.dic:0 7.dic:0 8.dic:0 9.dic:0",
         10,
         0,
         "More than 10 dictionaries, not loaded: 10.dic\n"},
        {"every name past the tenth is named",
         {{"DEEN", "0.dic 1.dic 2.dic 3.dic 4.dic 5.dic 6.dic 7.dic 8.dic 9.dic x.dic;y.dic:1"}},
         "0.dic:0 1.dic:0 2.dic:0 3.dic:0 4.dic:0 5.dic:0 6.dic:0 7.dic:0 8.dic:0 9.dic:0",
         10,
         0,
         "More than 10 dictionaries, not loaded: x.dic;y.dic:1\n"},
        {"unknown open modes are refused",
         {{"DEEN", "a.dic:3;b.dic:x;c.dic:1;d.dic:-1;e.dic:;f.dic:06"}},
         "c.dic:1 e.dic:0 f.dic:6",
         3,
         1,
         "Bad open mode: a.dic:3\nBad open mode: b.dic:x\nBad open mode: d.dic:-1\n"},
        {"a name longer than a name field is refused",
         {{"DEEN", long_name + ":1 " + longest_name}},
         longest_name + ":0",
         1,
         1,
         // (named by its first 300 characters)
         "Name too long: " + long_name.substr(0, 300) + "\n"},
        {"an empty second list adds nothing",
         {{"DEEN", "a.dic b.dic"}, {"DEEN", ""}},
         "a.dic:0 b.dic:0",
         2,
         1,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table and no list.
        e.dic_count = 0;
        e.SetDicList("DEEN", "");
        e.dic_count = 0;
        e.dic_list_flag = 0;
        ::testing::internal::CaptureStderr();
        short result = -1;
        for (const Call& call : c.calls) result = e.SetDicList(call.head, call.list.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(Table(), c.table);
        EXPECT_EQ(e.dic_count, c.count);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(e.dic_list_flag, 1);
    }
    // An empty list given first empties the table and still counts as a list.
    e.dic_count = 0;
    e.dic_list_flag = 0;
    EXPECT_EQ(e.SetDicList("DEEN", ""), 1);
    EXPECT_EQ(Table(), "");
    EXPECT_EQ(e.dic_list_flag, 1);
    // No list: nothing changes.
    e.SetDicList("DEEN", "a.dic");
    e.dic_list_flag = 0;
    EXPECT_EQ(e.SetDicList("DEEN", nullptr), 0);
    EXPECT_EQ(Table(), "a.dic:0");
    EXPECT_EQ(e.dic_list_flag, 0);
}

TEST_F(DicSetTest, DefaultSetIsLoadedAndNumbered) {
    Copy("basedede.dic", lib_ / "basedede.dic");
    Copy("basede.dig", lib_ / "basede.dig");
    e.subject_count = 3;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(e.LoadDefaultDictionaries(nullptr), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Table(), Lib("basedede.dic") + ":0 " + Lib("basede.dig") + ":1");
    EXPECT_EQ(Queue(1), Lib("basedede.dic") + " 1/1 0");
    EXPECT_EQ(Queue(2), "");
    EXPECT_EQ(Queue(3), Lib("basede.dig") + " 2/2 1");
    EXPECT_EQ(e.subject_count, 0);
    EXPECT_EQ(e.dic_list_flag, 0);
}

TEST_F(DicSetTest, MissingDictionaryIsReportedWithTheLastPathTried) {
    Copy("basedede.dic", lib_ / "basedede.dic");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(e.LoadDefaultDictionaries(nullptr), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nDictionary basede.dig Not Loaded\n");
    EXPECT_EQ(Queue(1), Lib("basedede.dic") + " 1/1 0");
    // The name stays in the table; loading again reports it again, in the
    // message language (Russian: code page 866).
    e.settings.MessageLanguage = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(e.LoadDictionaries(nullptr, 1), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\n\x91\xAB\xAE\xA2\xA0\xE0\xEC basede.dig \xAD\xA5 \xA7\xA0\xA3\xE0\xE3\xA6\xA5\xAD\n");
    // Without report: silent, result 0.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(e.LoadDictionaries(nullptr, 0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(DicSetTest, ListReplacesTheDefaultSet) {
    Copy("basedede.dic", lib_ / "basedede.dic");
    Copy("basedede.dic", lib_ / "a.dic");
    Copy("basedede.dic", lib_ / "b.dic");
    e.SetDicList("DEEN", "a.dic:0;b.dic:6");
    ::testing::internal::CaptureStderr();
    e.LoadDefaultDictionaries(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Mode 6 opens a short dictionary in memory (1).
    EXPECT_EQ(Queue(1), Lib("a.dic") + " 1/1 0 " + Lib("b.dic") + " 2/2 1");
    EXPECT_EQ(Queue(3), "");
    EXPECT_EQ(e.dic_list_flag, 0);
    EXPECT_EQ(e.dic_count, 0);
    // The next list starts a new table: the names of the old one are
    // unloaded.
    e.SetDicList("DEEN", "basedede.dic");
    EXPECT_EQ(Queue(1), "");
    e.LoadDictionaries(nullptr, 1);
    EXPECT_EQ(Queue(1), Lib("basedede.dic") + " 1/1 0");
}

TEST_F(DicSetTest, TenNamesAreLoaded) {
    std::string list;
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "d" + std::to_string(i) + ".dic";
        Copy("basedede.dic", lib_ / name);
        list += name + " ";
        if (i) expected += ' ';
        expected += Lib(name.c_str()) + " " + std::to_string(i + 1) + "/" + std::to_string(i + 1) + " 0";
    }
    EXPECT_EQ(e.SetDicList("DEEN", list.c_str()), 1);
    EXPECT_EQ(e.dic_list_flag, 1);
    ::testing::internal::CaptureStderr();
    e.LoadDefaultDictionaries(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Queue(1), expected);
}

TEST_F(DicSetTest, DigitHeadWithEntryZeroEmptyLoadsNothing) {
    Copy("basedede.dic", lib_ / "basedede.dic");
    Copy("basedede.dic", lib_ / "c.dic");
    e.SetDicList("1xxx", "c.dic");
    ::testing::internal::CaptureStderr();
    e.LoadDefaultDictionaries(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Queue(0), "");
}

TEST_F(DicSetTest, ThreePlacesAreTried) {
    fs::create_directory(dir_ / "sub");
    const struct {
        const char* name;
        const char* list;
        std::vector<fs::path> files;
        std::string loaded;  // the path the dictionary was opened by; empty: none
        std::string err;
    } cases[] = {
        {"in the dictionary directory", "x.dic", {lib_ / "x.dic"}, Lib("x.dic"), ""},
        {"a path as given", "sub/x.dic", {dir_ / "sub" / "x.dic", lib_ / "x.dic"}, "sub/x.dic", ""},
        {"the file name in the dictionary directory", "/nowhere/x.dic", {lib_ / "x.dic"}, Lib("x.dic"), ""},
        {"the file name in the current directory", "/nowhere/x.dic", {dir_ / "x.dic"}, "x.dic", ""},
        {"the current directory for a bare name", "x.dic", {dir_ / "x.dic"}, "x.dic", ""},
        {"nowhere", "/nowhere/x.dic", {}, "", "\nDictionary x.dic Not Loaded\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& f : c.files) Copy("basedede.dic", f);
        e.dic_count = 0;
        e.SetDicList("DEEN", c.list);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(e.LoadDictionaries(nullptr, 1), c.err.empty() ? 0 : 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(Queue(1), c.loaded.empty() ? "" : c.loaded + " 1/1 0");
        clr_dic_que(e.dics);
        for (const fs::path& f : c.files) fs::remove(f);
    }
}

TEST_F(DicSetTest, DictionariesAreNumberedByQueue) {
    for (const char* name : {"basedede.dic", "basede.dig", "ru.dig"}) Copy(name, lib_ / name);
    e.SetDicList("DEEN", "ru.dig basede.dig basedede.dic");
    e.LoadDefaultDictionaries(nullptr);
    EXPECT_EQ(Queue(1), Lib("basedede.dic") + " 1/1 0");
    EXPECT_EQ(Queue(2), Lib("ru.dig") + " 2/2 0");
    EXPECT_EQ(Queue(3), Lib("basede.dig") + " 3/3 0");
}

TEST_F(DicSetTest, ListOptionText) {
    char buffer[kDicWorkBufferSize] = "before";
    e.SetDicList("DEEN", "");
    e.GetDicListOption(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "before");
    e.settings.LanguagePair[2] = 'e';
    e.settings.LanguagePair[3] = 'n';
    e.SetDicList("DEEN", "a.dic:0;/x/b.dic:6;c.dic:2");
    e.GetDicListOption(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "before\n-CDEEN a.dic:0;/x/b.dic:6;c.dic:2");
    // Bounded by the buffer.
    char small[12] = "";
    e.GetDicListOption(small, sizeof small);
    EXPECT_STREQ(small, "\n-CDEEN a.d");
}

TEST_F(DicSetTest, TablesFilledFromQueues) {
    for (const char* name : {"basedede.dic", "basede.dig"}) Copy(name, lib_ / name);
    e.LoadDefaultDictionaries(nullptr);
    DicNameEntry* second = e.dic_tables[1];
    EXPECT_EQ(e.FillDicNameTable(0, second, 3), 1);
    ASSERT_NE(second[0].name, nullptr);
    EXPECT_EQ(std::string(second[0].name), Lib("basede.dig"));
    EXPECT_EQ(second[0].mode, 1);
    EXPECT_EQ(e.FillDicNameTable(1, second, 1), 2);
    EXPECT_EQ(std::string(second[1].name), Lib("basedede.dic"));
    EXPECT_EQ(second[2].name, nullptr);
    // The queues 4 and 5 hold nothing: the refill empties the tables.
    e.RefillDicNameTables1();
    EXPECT_EQ(second[0].name, nullptr);
    // The current table from queue 1, then queue 2 for a pair beginning
    // with "D" (the Russian queue, empty here).
    e.FillCurrentDicNameTable(second);
    EXPECT_EQ(std::string(second[0].name), Lib("basedede.dic"));
    EXPECT_EQ(second[1].name, nullptr);
}

TEST_F(DicSetTest, WordsListMatchesWholeLinesExactly) {
    std::ofstream(dir_ / "words.not") << "Auto\r\nHaus\nHaus am See\n";
    e.LoadUserLists();
    const struct {
        const char* word;
        short found;
    } cases[] = {{"Auto", 1},        {"auto", 0}, {"Haus", 1}, {"Hau", 0},
                 {"Haus am See", 1}, {"", 0},     {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(e.IsInWordsNotList(c.word), c.found) << (c.word ? c.word : "(null)");
    // An external text takes the list's place.
    char external[] = "\r\nauto\r\n";
    e.SetExternalWordsNot(external);
    EXPECT_EQ(e.IsInWordsNotList("auto"), 1);
    EXPECT_EQ(e.IsInWordsNotList("Auto"), 0);
}

TEST_F(DicSetTest, UserListsComeFromTheCurrentDirectoryOnly) {
    std::ofstream(lib_ / "words.not") << "Auto\n";
    std::ofstream(lib_ / "changes.cha") << "ss=\xE1\n";
    e.LoadUserLists();
    EXPECT_EQ(e.IsInWordsNotList("Auto"), 0);
    EXPECT_EQ(e.GetChangesBuffer()->Find("ss"), 0);
    fs::copy_file(lib_ / "words.not", dir_ / "words.not");
    fs::copy_file(lib_ / "changes.cha", dir_ / "changes.cha");
    e.LoadUserLists();
    EXPECT_EQ(e.IsInWordsNotList("Auto"), 1);
    EXPECT_NE(e.GetChangesBuffer()->Find("ss", 1), nullptr);
}

TEST_F(DicSetTest, UnknownWordFiles) {
    e.SetUnknownWordsFile("u.unw");
    e.SetUnknownEnFile("u.ung");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(e.OpenWordFiles(), 0);
        e.WriteUnknownWord("Wort");
        e.WriteUnknownWordCls("Wort", 'N');
        e.CloseWordFiles();
        EXPECT_EQ(e.unknown_file, nullptr);
    }
    // Appended, one dictionary entry line a word.
    EXPECT_EQ(read_file(dir_ / "u.unw"), "Wort*\nWort*\n");
    EXPECT_EQ(read_file(dir_ / "u.ung"), "Wort*N\nWort*N\n");
    // A file that cannot be opened stays closed and takes nothing.
    e.SetUnknownWordsFile("nodir/u.unw");
    EXPECT_EQ(e.OpenWordFiles(), -1);
    EXPECT_EQ(e.unknown_file, nullptr);
    EXPECT_NE(e.unknown_en_file, nullptr);
    e.WriteUnknownWord("Neu");
    e.WriteUnknownWordCls("Neu", 'V');
    e.CloseWordFiles();
    EXPECT_EQ(read_file(dir_ / "u.ung"), "Wort*N\nWort*N\nNeu*V\n");
}

// Start-up as the program does it: the default set from the dictionary
// directory, the user lists from the working directory, the prefix list
// object; shutdown releases them.
TEST_F(DicSetTest, StartupLoadsTheSetAndTheLists) {
    for (const char* name : {"basedede.dic", "basede.dig"}) Copy(name, lib_ / name);
    std::ofstream(dir_ / "prefde.pre") << "zu\n";
    std::ofstream(dir_ / "words.not") << "Auto\n";
    setenv("VQLIB", lib_.c_str(), 1);
    unsetenv("VQBIN");
    unsetenv("VQTMP");
    vq_data_init(2);
    CEngine* s = new CEngine(1, argv_);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(s->Startup(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(s->dics, nullptr);
    EXPECT_NE(s->prefix_list, nullptr);
    EXPECT_EQ(s->dic_table, s->dic_tables[0]);
    ASSERT_NE(dic_que_first(s->dics, 1), nullptr);
    EXPECT_EQ(std::string(dic_que_first(s->dics, 1)->name), Lib("basedede.dic"));
    EXPECT_EQ(std::string(dic_que_first(s->dics, 3)->name), Lib("basede.dig"));
    EXPECT_EQ(s->IsInWordsNotList("Auto"), 1);
    s->Shutdown();
    EXPECT_EQ(s->dics, nullptr);
    EXPECT_EQ(s->prefix_list, nullptr);
    EXPECT_EQ(s->words_buffer, nullptr);
    EXPECT_EQ(s->dic_tables[0], nullptr);
    delete s;
    vq_data_free();
    for (short i = 0; i < 256; ++i) FreeHandler(static_cast<char>(0xFF), i);
    unsetenv("VQLIB");
}

}  // namespace
}  // namespace gorvan
