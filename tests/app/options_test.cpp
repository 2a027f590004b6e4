#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine.h"

namespace gorvan {
namespace {

std::vector<std::string> Tokens(const char* line) {
    std::string text = line;
    std::vector<std::string> out;
    char buf[512];
    for (char* t = opt_token(text.data(), "-/", buf); t; t = opt_token(nullptr, "-/", buf)) out.push_back(buf);
    return out;
}

TEST(OptToken, Cutting) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Tokens("in.txt out.txt -R 60 -G-"), (V{"in.txt out.txt", "-R 60", "-G-"}));
    EXPECT_EQ(Tokens("  a-b c:/dir"), (V{"a-b c:/dir"}));
    EXPECT_EQ(Tokens("- -R 60"), (V{"-", "-R 60"}));
    EXPECT_EQ(Tokens("x -"), (V{"x"}));
    EXPECT_EQ(Tokens("-"), V{});
    EXPECT_EQ(Tokens("a  /b"), (V{"a ", "/b"}));  // other white space stays in the token
    EXPECT_EQ(Tokens(""), V{});
    EXPECT_EQ(Tokens("   "), V{});
}

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
        help_requested = 0;
    }
    ~OptionsTest() override { help_requested = 0; }
    short Apply(const char* line) {
        std::string text = line;
        return engine.SetOptions(text.data());
    }
    CEngine engine;
};

TEST_F(OptionsTest, HelpSwitches) {
    // 5 marks a help language that the switch leaves alone.
    const struct { const char* line; std::int16_t help; std::int16_t language; } cases[] = {
        {"-?", 1, 5}, {"/?", 1, 5}, {"-H", 1, 5}, {"-h", 1, 5}, {"-HR", 0, 1}, {"-HE", 0, 0},
    };
    for (const auto& c : cases) {
        help_requested = 0;
        engine.SetHelpLanguage(5);
        EXPECT_EQ(Apply(c.line), 0) << c.line;
        EXPECT_EQ(help_requested, c.help) << c.line;
        EXPECT_EQ(engine.GetHelpLanguage(), c.language) << c.line;
    }
}

TEST_F(OptionsTest, OtherSwitchesAreBad) {
    for (const char* line : {"-Z", "-R60", "-LX", "/Q"}) EXPECT_EQ(Apply(line), 2) << line;
    // The first bad token stops the line.
    EXPECT_EQ(Apply("a.txt -Z b.txt"), 2);
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_STREQ(engine.settings.OutputName, "*.*");
}

TEST_F(OptionsTest, BareWordsNameInputThenOutput) {
    EXPECT_EQ(Apply("a.txt b.txt c.txt"), 0);
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_STREQ(engine.settings.OutputName, "b.txt");
    EXPECT_EQ(engine.input_named, 1);
    EXPECT_EQ(engine.output_named, 1);
    // A later token renames the output.
    EXPECT_EQ(Apply("d.txt"), 0);
    EXPECT_STREQ(engine.settings.InputName, "a.txt");
    EXPECT_STREQ(engine.settings.OutputName, "d.txt");
}

TEST_F(OptionsTest, HelpDoesNotStopTheLine) {
    EXPECT_EQ(Apply("-? in.txt"), 0);
    EXPECT_EQ(help_requested, 1);
}

TEST_F(OptionsTest, LineEndIsRemoved) {
    EXPECT_EQ(Apply("in.txt\r\n"), 0);
    EXPECT_STREQ(engine.settings.InputName, "in.txt");
}

TEST_F(OptionsTest, LongNameIsABadArgument) {
    const std::string line = std::string(300, 'n');
    testing::internal::CaptureStderr();
    EXPECT_EQ(Apply(line.c_str()), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name too long: " + line + "\n");
    EXPECT_STREQ(engine.settings.InputName, "*.*");
}

TEST_F(OptionsTest, LongCommandLineIsRefused) {
    std::string arg1(300, 'a'), arg2(300, 'b');
    char prog[] = "gorvan";
    char* argv[] = {prog, arg1.data(), arg2.data(), nullptr};
    CEngine e(3, argv);
    e.ClearSettings();
    e.SetDefaults();
    testing::internal::CaptureStderr();
    EXPECT_EQ(e.SetCmdLine(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Command line too long\n");
}

}  // namespace
}  // namespace gorvan
