#include "kernel/header.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace gorvan {
namespace {

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        had_tz_ = tz != nullptr;
        if (had_tz_) saved_tz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (had_tz_)
            setenv("TZ", saved_tz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // 2024-03-05 07:08:09 UTC
    static constexpr std::time_t kWhen = 1709622489;
    static std::string Pad(std::string names) {
        names.resize(51, ' ');
        return names + "Mar  5 07:08:09 2024\n";
    }
    bool had_tz_ = false;
    std::string saved_tz_;
};

TEST_F(HeaderTest, Names) {
    struct Case {
        const char* first;
        const char* second;
        const char* shown;
    };
    const Case cases[] = {
        {"a:\\docs\\bericht.txt", "output.dat", "BERICHT.TXT OUTPUT.DAT"},
        // The separator before a base name counts among its 8 characters.
        {"/home/user/texte/bericht.txt", "out/ergebnis.txt", "BERICHT.TXT ERGEBNI.TXT"},
        {"CON", "CON", "CON CON"},
        {"*.*", nullptr, "*.*"},
        {"langername.txt", nullptr, "LANGERNA.TXT"},
        {"dir\\langername.txt", nullptr, "LANGERN.TXT"},
        {"langername", nullptr, "LANGERNAME"},
        {".profile", nullptr, ".PROFILE"},
        {"stra\x84"
         "e.txt",
         nullptr,
         "STRA\x84"
         "E.TXT"},  // bytes above 0x7F stay
    };
    char line[80];
    for (const Case& c : cases) {
        init_header_at(line, c.first, c.second, kWhen);
        EXPECT_EQ(std::string(line), Pad(c.shown)) << c.first;
        EXPECT_EQ(std::strlen(line), 72u);
    }
}

TEST_F(HeaderTest, LongNamesStayInsideTheLine) {
    const std::string longname(300, 'x');
    char line[80];
    std::memset(line, '#', sizeof line);
    init_header_at(line, longname.c_str(), longname.c_str(), kWhen);
    EXPECT_EQ(std::string(line), std::string(51, 'X') + "Mar  5 07:08:09 2024\n");
    EXPECT_EQ(line[73], '#');  // nothing written past the NUL
}

TEST_F(HeaderTest, CurrentTimeEndsTheLine) {
    char line[80];
    init_header(line, "a", "b");
    EXPECT_EQ(std::strlen(line), 72u);
    EXPECT_EQ(line[71], '\n');
    EXPECT_EQ(line[54], ' ');
    EXPECT_EQ(line[60], ':');
    EXPECT_EQ(line[63], ':');
}

}  // namespace
}  // namespace gorvan
