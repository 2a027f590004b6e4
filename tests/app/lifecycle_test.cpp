#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/registry.h"
#include "platform/system.h"

namespace gorvan {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh working directory, with or without the finder's
// prefix list, and without the program's environment variables.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(current_directory(saved_cwd_));
        std::string tmpl = (fs::temp_directory_path() / "gorvan_app_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(change_directory(dir_.c_str()), 0);
        for (const char* v : {"VQBIN", "VQLIB", "VQTMP"}) unsetenv(v);
        help_requested = 0;
    }
    void TearDown() override {
        change_directory(saved_cwd_.c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
        vq_data_free();
        for (short i = 0; i < 256; ++i) FreeHandler(static_cast<char>(0xFF), i);
        help_requested = 0;
    }
    void WritePrefixList() { std::ofstream(fs::path(dir_) / "prefde.pre") << "zu\n"; }
    static short Start(CEngine& e) { return e.Startup(); }

    std::string saved_cwd_;
    std::string dir_;
    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
};

TEST_F(LifecycleTest, StartupRegistersAndShutdownReleases) {
    WritePrefixList();
    vq_data_init(2);
    CEngine* e = new CEngine(1, argv_);
    ASSERT_EQ(Start(*e), 0);
    EXPECT_EQ(e->handler_index, 0);
    EXPECT_EQ(VQEngine(0), e);
    EXPECT_EQ(kernel_engine.engine, e);
    EXPECT_EQ(kernel_engine.settings, &e->settings);
    ASSERT_NE(e->translator, nullptr);
    EXPECT_EQ(e->translator->opened, 1);
    EXPECT_EQ(e->settings.EngineMode, 2);
    EXPECT_EQ(e->settings.RunState, 0);
    // Directories end with a separator; the start directory is the working one.
    EXPECT_EQ(std::string(e->settings.StartDir), dir_ + "/");
    EXPECT_EQ(std::string(e->settings.TempDir), dir_ + "/");
    EXPECT_EQ(std::string(e->settings.ProjectFile), dir_ + "/common.pro");
    std::string program_dir;
    ASSERT_TRUE(program_directory(program_dir));
    EXPECT_EQ(std::string(e->settings.ProgramDir), program_dir);
    EXPECT_EQ(std::string(e->settings.DataDir), program_dir);
    // Unnamed console input and output.
    EXPECT_STREQ(e->settings.InputName, "CON");
    EXPECT_STREQ(e->settings.OutputName, "CON");
    EXPECT_EQ(e->input_from_file, 0);
    EXPECT_EQ(e->output_to_file, 0);
    EXPECT_STREQ(e->subject_name, "Common");
    EXPECT_NE(e->labels[0], nullptr);
    EXPECT_NE(e->line_buffer, nullptr);

    EXPECT_EQ(e->Shutdown(), 0);
    EXPECT_EQ(e->handler_index, -1);
    EXPECT_EQ(VQEngine(0), nullptr);
    // Nothing refers to the closed engine any more.
    EXPECT_EQ(kernel_engine.engine, nullptr);
    EXPECT_EQ(kernel_engine.settings, nullptr);
    EXPECT_EQ(kernel_engine.dics, nullptr);
    EXPECT_EQ(e->translator, nullptr);
    EXPECT_EQ(e->labels[0], nullptr);
    EXPECT_EQ(e->line_buffer, nullptr);
    ASSERT_EQ(change_directory("/"), 0);
    delete e;  // goes back to the start directory
    std::string now;
    ASSERT_TRUE(current_directory(now));
    EXPECT_EQ(now, dir_ + "/");
}

TEST_F(LifecycleTest, EnvironmentNamesTheDirectories) {
    WritePrefixList();
    fs::create_directory(fs::path(dir_) / "lib");
    setenv("VQBIN", "/opt/gorvan", 1);
    setenv("VQLIB", (dir_ + "/lib").c_str(), 1);
    setenv("VQTMP", "/var/tmp", 1);
    CEngine e(1, argv_);
    ASSERT_EQ(Start(e), 0);
    EXPECT_STREQ(e.settings.ProgramDir, "/opt/gorvan/");
    EXPECT_EQ(std::string(e.settings.DataDir), dir_ + "/lib/");
    EXPECT_STREQ(e.settings.TempDir, "/var/tmp/");
    e.Shutdown();
    for (const char* v : {"VQBIN", "VQLIB", "VQTMP"}) unsetenv(v);
}

TEST_F(LifecycleTest, MissingPrefixListFailsStartup) {
    fs::create_directory(fs::path(dir_) / "empty");
    setenv("VQLIB", (dir_ + "/empty").c_str(), 1);  // not the test's own directory
    CEngine e(1, argv_);
    EXPECT_EQ(Start(e), -1);
    EXPECT_EQ(e.GetOptionStatus(), 0);
    EXPECT_EQ(e.handler_index, -1);
    e.Exit();
    EXPECT_EQ(e.translator, nullptr);
    EXPECT_EQ(kernel_engine.engine, nullptr);
    unsetenv("VQLIB");
}

TEST_F(LifecycleTest, BadArgumentFailsStartupWithStatus) {
    WritePrefixList();
    setenv("VQBIN", dir_.c_str(), 1);  // a program directory without the help file
    char bad[] = "-LXY";
    char* argv[] = {prog_, bad, nullptr};
    CEngine e(2, argv);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(e), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad switch: -LXY\nBad argument\n");
    EXPECT_EQ(e.GetOptionStatus(), 2);
    e.Exit();
}

TEST_F(LifecycleTest, PendingLineBuffersKeepTheSizeOfOpen) {
    WritePrefixList();
    CEngine e(1, argv_);
    ASSERT_EQ(Start(e), 0);
    EXPECT_EQ(e.open_max_lines, 20);
    EXPECT_EQ(e.open_line_size, 3073);
    e.Shutdown();
}

TEST_F(LifecycleTest, DefaultFileNames) {
    CEngine e(1, argv_);
    e.ClearSettings();
    e.SetDefaults();
    const struct {
        const char* name;
        const char* after;
    } cases[] = {
        {"*.*", "CON"}, {"-", "CON"}, {"-x", "CON"}, {"a?.txt", "CON"}, {"a.txt", "a.txt"}, {"", ""},
    };
    for (const auto& c : cases) {
        e.SetInputName(c.name);
        e.SetOutputName(c.name);
        EXPECT_EQ(e.DefaultFileNames(0), 1);
        EXPECT_STREQ(e.settings.InputName, c.name);
        EXPECT_EQ(e.DefaultFileNames(1), 1);
        EXPECT_STREQ(e.settings.InputName, c.after) << c.name;
        EXPECT_STREQ(e.settings.OutputName, c.after) << c.name;
    }
}

}  // namespace
}  // namespace gorvan
