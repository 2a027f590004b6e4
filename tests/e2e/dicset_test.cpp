// The dictionary set and project files as the program meets them: the
// default set and its report, "-C" lists, "-I", projects named as input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine.h"
#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const std::string kProgram = GORVAN_PROGRAM;
const fs::path kLibDir = GORVAN_E2E_LIB_DIR;

std::string NotLoaded(const std::string& name) { return "\nDictionary " + name + " Not Loaded\n"; }

// Each test gets a working directory and a dictionary directory holding
// the prefix lists and the dictionaries it asks for (copies of the test
// set's finder dictionary under any name).
class DicSetProgramTest : public ::testing::Test {
protected:
    void Lib(std::initializer_list<const char*> dictionaries) {
        for (const char* f : {"prefde.pre", "prefdeen.pre"}) fs::copy_file(kLibDir / f, lib.path() / f);
        for (const char* d : dictionaries) fs::copy_file(kLibDir / "basedede.dic", lib.path() / d);
    }
    Result Run(std::vector<std::string> args, std::string input = "") {
        RunOptions o;
        o.args = std::move(args);
        o.input = std::move(input);
        o.cwd = work.path();
        o.env = {{"VQLIB", lib.path().string()}};
        return RunProgram(kProgram, o);
    }
    // A project written by the program's own writer: its settings are the
    // defaults with the changes given, its list the one given.
    void WriteProject(const std::string& name, const char* list, bool banner, const char* output = nullptr) {
        char prog[8] = "gorvan";
        char* argv[2] = {prog, nullptr};
        CEngine e(1, argv);
        e.ClearSettings();
        e.settings.EngineMode = 2;
        e.SetDefaults();
        e.SetDataDir(lib.path().c_str());
        e.settings.ShowBanner = banner ? 1 : 0;
        if (output) {
            e.SetOutputName(output);
            e.settings.OutputOpenMode = 'N';
        }
        ASSERT_EQ(e.CreateDictionaries(1), 1);
        e.SetDicList("DEEN", list);
        ASSERT_EQ(e.WriteProject(0, 0, (work.path() / name).c_str()), 0);
        e.DestroyDictionaries();
    }
    TempDir work, lib;
};

TEST_F(DicSetProgramTest, MissingDefaultDictionaryIsReported) {
    Lib({"basedede.dic"});
    // The run goes on; words that no dictionary holds come back as typed.
    const Result r = Run({}, "Ein Text.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), NotLoaded("basede.dig"));
    EXPECT_NE(r.out.find("Ein Text.\n"), std::string::npos) << r.out;
}

TEST_F(DicSetProgramTest, DictionaryLists) {
    Lib({"a.dic", "c.dic"});
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        // The default set is not in the directory: not asked for.
        {"modes", {"-CDEEN a.dic:0;b.dic:6"}, NotLoaded("b.dic")},
        {"a second switch appends",
         {"-CDEEN b.dic", "-CDEEN a.dic x.dic"},
         NotLoaded("b.dic") + NotLoaded("x.dic")},
        {"a slot with entry 0 empty loads nothing", {"-C1xxx c.dic"}, ""},
        {"a refused mode", {"-CDEEN a.dic:5"}, "Bad open mode: a.dic:5\n"},
        // A name without a "." is a name like any other, reported when it
        // is not found.
        {"names without extension", {"-CDEEN foo"}, NotLoaded("foo")},
        {"no list: the default set", {}, NotLoaded("basedede.dic") + NotLoaded("basede.dig")},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args, "Text\n");
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(WithoutParserLines(r.err), c.err) << c.name;
    }
}

// An input named with "-I" that is no project is translated with the
// default set, as the same name given as a bare word.
TEST_F(DicSetProgramTest, InputSwitchKeepsTheDefaultSet) {
    Lib({"basedede.dic"});
    WriteFile(work.path() / "text.txt", "Zeile\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-I", "text.txt"}, std::vector<std::string>{"text.txt"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.exit_code, 0) << args[0];
        EXPECT_EQ(WithoutParserLines(r.err), NotLoaded("basede.dig")) << args[0];
        EXPECT_NE(r.out.find("Zeile\n"), std::string::npos) << r.out;
    }
}

TEST_F(DicSetProgramTest, ProjectAsInput) {
    Lib({"p.dic"});
    WriteProject("quiet.pro", "p.dic", false);
    WriteProject("loud.PRO", "gone.dic", true);
    for (const char* flag : {"", "-I "}) {
        // The project's settings replace the defaults (no banner) and its
        // list the default set; the input is the console.
        Result r = Run({std::string(flag) + "quiet.pro"}, "Eine Zeile.\n");
        EXPECT_EQ(r.exit_code, 0) << flag;
        EXPECT_EQ(WithoutParserLines(r.err), "") << flag;
        EXPECT_EQ(r.out, "Eine Zeile.\n") << flag;
        // The project loads its list, and start-up loads it once more.
        r = Run({std::string(flag) + "loud.PRO"}, "");
        EXPECT_EQ(r.exit_code, 0) << flag;
        EXPECT_EQ(WithoutParserLines(r.err), NotLoaded("gone.dic") + NotLoaded("gone.dic")) << flag;
        EXPECT_NE(r.out.find("GORVANE"), std::string::npos) << flag;
    }
}

// A project that cannot be loaded ends start-up; it is never read as text.
TEST_F(DicSetProgramTest, BrokenProjectEndsStartup) {
    Lib({"basedede.dic", "basede.dig"});
    std::string header(176, '\0');
    std::memcpy(header.data(), "VQ Project 2.50 ", 16);
    header[82] = '\x50';
    header[83] = '\x02';
    WriteFile(work.path() / "short.pro", header);
    header[82] = '\x4F';
    WriteFile(work.path() / "old.pro", header + std::string(7000, '\0'));
    WriteFile(work.path() / "text.pro", "Das ist kein Projekt.\n");
    const struct {
        std::string arg;
        std::string err;
    } cases[] = {
        {"short.pro", "Error 202 loading project short.pro\n"},
        {"-I old.pro", "Error 205 loading project old.pro\n"},
        {"text.pro", "Error 202 loading project text.pro\n"},
        {"none.pro", "Error 195 loading project none.pro: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run({c.arg}, "Eingabe\n");
        EXPECT_EQ(r.exit_code, 1) << c.arg;
        EXPECT_EQ(r.out, "") << c.arg;
        EXPECT_EQ(WithoutParserLines(r.err), c.err) << c.arg;
    }
}

// Under -U a run opens the two unknown-word files in the working directory
// for appending; one that cannot be opened is left out without a word.
TEST_F(DicSetProgramTest, UnknownWordFiles) {
    Lib({"basedede.dic", "basede.dig"});
    WriteFile(work.path() / "unknen.ung", "alt*N\n");
    Result r = Run({"-U"}, "Zeile\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_TRUE(fs::is_regular_file(work.path() / "unkndeen.unw"));
    EXPECT_EQ(ReadFile(work.path() / "unknen.ung"), "alt*N\n");
    // Without -U nothing is opened.
    fs::remove(work.path() / "unkndeen.unw");
    r = Run({}, "Zeile\n");
    EXPECT_FALSE(fs::exists(work.path() / "unkndeen.unw"));
    // A directory in the way.
    fs::create_directory(work.path() / "unkndeen.unw");
    r = Run({"-U"}, "Zeile\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(WithoutParserLines(r.err), "");
    EXPECT_NE(r.out.find("Zeile\n"), std::string::npos) << r.out;
}

// A project names its output file and how it is opened; a project
// received from someone else must not write where it likes. Its output is
// written only inside the project's own folder (or below it); elsewhere
// it is refused before anything is written, and the user may name the
// output on the command line instead.
TEST_F(DicSetProgramTest, ProjectOutputOnlyInsideItsFolder) {
    Lib({"p.dic"});
    fs::create_directories(work.path() / "proj" / "sub");
    const fs::path victim = work.path() / "victim.txt";
    WriteFile(victim, "keep me\n");
    fs::create_symlink(victim, work.path() / "proj" / "link.txt");
    const struct {
        std::string output;  // as the project names it (the working directory is work)
        bool written;
    } cases[] = {
        {victim.string(), false},      {"victim.txt", false},
        {"proj/../victim.txt", false}, {"proj/link.txt", false},  // a link that leads out of the folder
        {"proj/out.txt", true},        {(work.path() / "proj" / "sub" / "out.txt").string(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        WriteProject("proj/x.pro", "p.dic", false, c.output.c_str());
        const Result r = Run({"proj/x.pro"}, "Eine Zeile.\n");
        EXPECT_EQ(ReadFile(victim), "keep me\n");
        if (c.written) {
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_EQ(WithoutParserLines(r.err), "");
            EXPECT_EQ(ReadFile(c.output[0] == '/' ? fs::path(c.output) : work.path() / c.output),
                      "Eine Zeile.\n");
        } else {
            EXPECT_EQ(r.exit_code, 255);
            EXPECT_EQ(WithoutParserLines(r.err),
                      "Output named by the project outside its folder, not written: " + c.output + "\n");
            EXPECT_EQ(r.out, "");
        }
    }
    // Named by the user, the output is the user's choice (opened as the
    // project says: afresh).
    WriteProject("proj/x.pro", "p.dic", false, victim.c_str());
    const Result r = Run({"proj/x.pro", "victim.txt"}, "Eine Zeile.\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadFile(victim), "Eine Zeile.\n");
}

}  // namespace
}  // namespace gorvan::e2e
