#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gorvan {
namespace {

TEST(System, ConsoleName) {
    EXPECT_TRUE(is_console_name("CON"));
    EXPECT_TRUE(is_console_name("con"));
    EXPECT_TRUE(is_console_name("Con"));
    EXPECT_FALSE(is_console_name("CON.txt"));
    EXPECT_FALSE(is_console_name("CO"));
    EXPECT_FALSE(is_console_name(""));
    EXPECT_FALSE(is_console_name(nullptr));
}

TEST(System, ConOpensTheStandardStreams) {
    EXPECT_EQ(pf_fopen("CON", "r"), stdin);
    EXPECT_EQ(pf_fopen("con", "rb"), stdin);
    EXPECT_EQ(pf_fopen("CON", "w"), stdout);
    EXPECT_EQ(pf_fopen("CON", "a"), stdout);
    // Closing them leaves them usable.
    EXPECT_EQ(pf_fclose(stdout), 0);
    EXPECT_NE(std::fputs("", stdout), EOF);
}

TEST(System, OrdinaryFiles) {
    char name[] = "/tmp/gorvan_sys_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::FILE* f = pf_fopen(name, "w");
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    EXPECT_EQ(pf_fclose(f), 0);
    EXPECT_TRUE(file_readable(name));
    std::remove(name);
    EXPECT_FALSE(file_readable(name));
    EXPECT_FALSE(file_readable("/tmp"));  // a directory is no file
    EXPECT_EQ(pf_fopen("/nonexistent-dir/x", "r"), nullptr);
}

TEST(System, ProgramDirectoryHoldsThisTest) {
    std::string dir;
    ASSERT_TRUE(program_directory(dir));
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');
    EXPECT_TRUE(file_readable((dir + "test_platform").c_str())) << dir;
}

TEST(System, CurrentDirectoryAndChange) {
    std::string start;
    ASSERT_TRUE(current_directory(start));
    EXPECT_EQ(start.back(), '/');
    ASSERT_EQ(change_directory("/tmp"), 0);
    std::string now;
    ASSERT_TRUE(current_directory(now));
    EXPECT_EQ(now, "/tmp/");
    EXPECT_NE(change_directory("/nonexistent-dir"), 0);
    EXPECT_NE(change_directory(""), 0);
    ASSERT_EQ(change_directory(start.c_str()), 0);
}

// Without a controlling terminal the key read returns at once.
TEST(System, KeyReadWithoutTerminalReturnsAtOnce) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();  // no controlling terminal
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        _exit(read_key() == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A locale that writes a decimal comma, set for LC_NUMERIC: an installed
// one, or else one made with localedef from the sources of the "locales"
// package (which CI installs) into a folder of the test's own, named by
// LOCPATH. Empty when neither can be had; a failure when the sources are
// there but the locale cannot be made.
std::string set_comma_locale(std::string& made_in) {
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, n)) return n;
    if (access("/usr/share/i18n/locales/de_DE", R_OK) != 0) return "";
    std::string dir = std::filesystem::temp_directory_path() / "gorvan-locale-XXXXXX";
    if (!mkdtemp(dir.data())) {
        ADD_FAILURE() << "cannot make a folder for the locale";
        return "";
    }
    made_in = dir;
    const std::string command = "localedef -i de_DE -f ISO-8859-1 '" + dir + "/de_DE' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_NUMERIC, "de_DE")) return "de_DE";
    ADD_FAILURE() << "the locale made in " << dir << " cannot be set";
    return "";
}

TEST(System, FormattingIgnoresTheLocale) {
    char buf[64];
    EXPECT_EQ(format_c(buf, sizeof buf, "%-8.2f|%-ld", 0.7, 12L), 11);
    EXPECT_STREQ(buf, "0.70    |12");
    // With a locale that writes a decimal comma.
    std::string made_in;
    const std::string locale = set_comma_locale(made_in);
    if (!locale.empty()) {
        std::snprintf(buf, sizeof buf, "%.2f", 1.5);
        EXPECT_STREQ(buf, "1,50") << locale;  // the locale does write a comma
        format_c(buf, sizeof buf, "%.2f", 1.5);
        EXPECT_STREQ(buf, "1.50") << locale;
    }
    std::setlocale(LC_NUMERIC, "C");
    if (!made_in.empty()) {
        unsetenv("LOCPATH");
        std::filesystem::remove_all(made_in);
    }
    if (locale.empty() && !HasFailure())
        GTEST_SKIP() << "no locale with a decimal comma, nor the sources to make one";
}

}  // namespace
}  // namespace gorvan
