// Data files and outputs: which files the run has read, whether a path
// lies in a folder, and an output written afresh.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "test_files.h"

namespace gorvan {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        std::string tmpl = (fs::temp_directory_path() / "gorvan_files_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~FilesTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(FilesTest, DataFilesAreThoseOpenedForTheirData) {
    forget_data_files();
    gorvan::testing::write_file(Path("list"), "Haus\n");
    gorvan::testing::write_file(Path("other"), "Baum\n");
    const int fd = open_regular(Path("list").c_str());
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(Path("list").c_str(), &st), 0);
    EXPECT_TRUE(is_data_file(st));
    fs::create_hard_link(Path("list"), Path("link"));  // the same file by another name
    ASSERT_EQ(::stat(Path("link").c_str(), &st), 0);
    EXPECT_TRUE(is_data_file(st));
    ASSERT_EQ(::stat(Path("other").c_str(), &st), 0);
    EXPECT_FALSE(is_data_file(st));
    forget_data_files();
    ASSERT_EQ(::stat(Path("list").c_str(), &st), 0);
    EXPECT_FALSE(is_data_file(st));
}

TEST_F(FilesTest, PathWithinAFolder) {
    fs::create_directories(dir_ / "proj" / "sub");
    fs::create_directories(dir_ / "projects");
    fs::create_symlink(dir_ / "elsewhere.txt", dir_ / "proj" / "dangling");
    fs::create_symlink(dir_, dir_ / "proj" / "up");
    gorvan::testing::write_file(Path("outside.txt"), "x");
    fs::create_symlink(dir_ / "outside.txt", dir_ / "proj" / "out-link");
    const std::string proj = Path("proj");
    const struct {
        std::string path;
        bool within;
    } cases[] = {
        {Path("proj/new.txt"), true},
        {Path("proj/sub/new.txt"), true},
        {Path("proj/sub/../new.txt"), true},
        {Path("proj/../outside.txt"), false},
        {Path("projects/new.txt"), false},  // a folder whose name begins like it
        {Path("proj/out-link"), false},     // a link that leads out
        {Path("proj/dangling"), false},     // a link to a file still to be made
        {Path("proj/up/outside.txt"), false},
        {Path("proj/nodir/new.txt"), false},
        {Path("proj"), false},
        {Path("proj/.."), false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(path_within(c.path.c_str(), proj.c_str()), c.within) << c.path;
    EXPECT_TRUE(path_within(Path("proj/x").c_str(), (proj + "/").c_str()));
    EXPECT_FALSE(path_within("", proj.c_str()));
    EXPECT_FALSE(path_within(Path("proj/x").c_str(), Path("nofolder").c_str()));
}

// The old file stays whole until the new text is done: closed without
// keeping it, or while it is written, the old text is there.
TEST_F(FilesTest, FreshOutputReplacesTheOldFileWhenKept) {
    const std::string out = Path("out.txt");
    gorvan::testing::write_file(out, "old\n");
    ASSERT_EQ(::chmod(out.c_str(), 0604), 0);
    {
        FreshOutput fresh;
        std::FILE* f = fresh.Open(out.c_str());
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(fresh.Replacing());
        std::fputs("new\n", f);
        std::fflush(f);
        EXPECT_EQ(gorvan::testing::read_file(out), "old\n");
        EXPECT_EQ(fresh.Close(false), 0);
    }
    EXPECT_EQ(gorvan::testing::read_file(out), "old\n");
    FreshOutput fresh;
    std::FILE* f = fresh.Open(out.c_str());
    ASSERT_NE(f, nullptr);
    std::fputs("new\n", f);
    EXPECT_EQ(fresh.Close(true), 0);
    EXPECT_EQ(gorvan::testing::read_file(out), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);

    // A file with another name (a hard link) is written as it is, so that
    // both names keep showing one text.
    fs::create_hard_link(out, Path("second.txt"));
    f = fresh.Open(out.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(fresh.Replacing());
    std::fputs("third\n", f);
    EXPECT_EQ(fresh.Close(true), 0);
    EXPECT_EQ(gorvan::testing::read_file(Path("second.txt")), "third\n");

    // A file that cannot be made fails as fopen does.
    errno = 0;
    EXPECT_EQ(fresh.Open(Path("nodir/out.txt").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace gorvan
