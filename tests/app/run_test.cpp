#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/engine.h"
#include "tests/app/engine_fixture.h"

namespace gorvan {
namespace {

// Numbered lines, each one sentence in line mode.
const char kNumbered[] = "null\neins\nzwei\ndrei 0123456789\nvier 0123456789\nfuenf\n";

class FileInputTest : public testing_support::EngineTest {
protected:
    // Reads the file's window and returns what was written.
    std::string Read(const std::string& content) {
        const std::string path = dir_ + "/in.txt";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        e->in_file = std::fopen(path.c_str(), "rb");
        e->input_from_file = 1;
        e->TranslateInputFile(0);
        Finish();
        return Output();
    }
};

TEST_F(FileInputTest, LineEndsAndNulBytes) {
    e->settings.LineBreakMode = 1;
    EXPECT_EQ(Read(std::string("eins\r\nzwei\rdrei\ndr\0ei  \nvier", 28)), "eins\nzwei\ndrei\ndr ei\nvier\n");
    EXPECT_EQ(e->settings.LinesRead, 5);
    EXPECT_EQ(e->settings.CharCount, 5 + 5 + 5 + 6 + 5);
}

TEST_F(FileInputTest, FirstAndLastLineWithEndColumn) {
    e->settings.LineBreakMode = 1;
    e->settings.FirstLine = 2;
    e->settings.LastLine = 4;
    e->settings.CutColumn = 10;
    EXPECT_EQ(Read(kNumbered), "zwei\ndrei 0123456789\nvier 01234\n");
    // The count starts at the first line.
    EXPECT_EQ(e->settings.LinesRead, 5);
}

TEST_F(FileInputTest, FirstLineAndStartColumn) {
    e->settings.LineBreakMode = 1;
    e->settings.FirstLine = 3;
    e->settings.StartColumn = 5;
    EXPECT_EQ(Read(kNumbered), "0123456789\nvier 0123456789\nfuenf\n");
}

TEST_F(FileInputTest, LastLineAloneEndsTheWindow) {
    e->settings.LineBreakMode = 1;
    e->settings.LastLine = 1;
    EXPECT_EQ(Read(kNumbered), "null\neins\n");
}

TEST_F(FileInputTest, StartByteWinsOverTheFirstLine) {
    e->settings.LineBreakMode = 1;
    e->settings.StartByte = 10;
    e->settings.FirstLine = 1;
    EXPECT_EQ(Read(kNumbered), "zwei\ndrei 0123456789\nvier 0123456789\nfuenf\n");
}

TEST_F(FileInputTest, FirstLineBeyondTheEnd) {
    e->settings.FirstLine = 50;
    EXPECT_EQ(Read(kNumbered), "");
    EXPECT_EQ(e->end_of_input, 1);
}

TEST_F(FileInputTest, CharacterLimit) {
    e->settings.LineBreakMode = 1;
    e->settings.CharLimit = 12;
    EXPECT_EQ(Read(kNumbered), "null\neins\nzw\n");
}

// Lines of the terminal longer than the line buffer come in pieces cut
// between words, and a NUL byte is read as a blank, as in a file.
TEST_F(FileInputTest, LongAndOddLinesFromTheTerminal) {
    std::string line;
    for (int i = 0; i < 750; ++i) line += std::string("wxyz") + static_cast<char>('a' + i % 26) + " ";
    line.back() = '.';
    const std::string path = dir_ + "/stdin.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::string input = line + "\n" + std::string("ab\0cd\n", 6);
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
    e->TranslateConsole();
    Finish();
    const std::string out = Output();
    EXPECT_TRUE(out == line + "\nab cd\n") << out.substr(0, 200) << "..." << out.substr(out.size() - 200);
    EXPECT_EQ(e->settings.LinesRead, 2);
    EXPECT_EQ(e->settings.WordCount, 752);
}

TEST_F(FileInputTest, LongLinesComeBackWhole) {
    std::string line;
    for (int i = 0; i < 750; ++i) line += "wxyz ";
    line.pop_back();
    EXPECT_EQ(Read(line + "\n"), line + "\n");
    EXPECT_EQ(e->settings.LinesRead, 1);
    EXPECT_EQ(e->settings.WordCount, 750);
}

class WriteErrorTest : public testing_support::EngineTest {};

TEST_F(WriteErrorTest, FullDeviceIsReported) {
    std::fclose(e->out_file);
    e->out_file = std::fopen("/dev/full", "w");
    ASSERT_NE(e->out_file, nullptr);
    e->SetOutputName("/dev/full");
    // Only the write error is read from standard error here.
    e->settings.SkipSyntax = 1;
    testing::internal::CaptureStderr();
    Feed("Ein Satz.\n");
    e->settings.ShowBanner = 0;
    e->EndRun("in", "/dev/full");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 28 writing file /dev/full: No space left on device\n");
    EXPECT_EQ(e->write_failed, 1);
}

}  // namespace
}  // namespace gorvan
