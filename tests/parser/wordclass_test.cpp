// The word-class pass: its frame (load, three tables, grouping, restore,
// picture line) and the early exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/parser.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::fill_sentence;
using testing_fixture::queue_classes;
using testing_fixture::records;
using testing_fixture::TestEngine;

class Pass : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }
    // Runs the pass; returns its result and keeps what it wrote.
    short run(const std::string& classes, const std::vector<std::string>& texts = {}, short end = '.') {
        fill_sentence(&engine.sentence, classes, texts);
        p.end_character = end;
        ::testing::internal::CaptureStderr();
        const short r = p.WordClassAnalys();
        err = ::testing::internal::GetCapturedStderr();
        return r;
    }
    bool grouped() {
        for (in_word* w : records(&engine.sentence))
            if (w->sub.first || w->group_mark) return true;
        return false;
    }
    TestEngine engine;
    CDeEnParser p;
    std::string err;
};

TEST_F(Pass, WritesTheClassPictureOfTheUngroupedSentence) {
    EXPECT_EQ(run("*TANV*", {"", "der", "alte", "Mann", "geht", ""}), 1);
    EXPECT_FALSE(grouped());
    EXPECT_EQ(p.count1, 6);
    EXPECT_EQ(err, "\n\n  Wortarten:" + std::string(p.picture1) + "\n");
    EXPECT_EQ(queue_classes(&engine.sentence), p.picture1);
}

TEST_F(Pass, LongSentencesStayInsideTheirBuffers) {
    // 600 words: the arrays take 512 entries, the picture line shows them.
    EXPECT_EQ(run("*" + std::string(598, 'N') + "*"), 1);
    EXPECT_EQ(p.count1, 512);
    EXPECT_EQ(err.size(), std::string("\n\n  Wortarten:\n").size() + 512);
    EXPECT_FALSE(grouped());
    EXPECT_EQ(records(&engine.sentence).size(), 600u);
}

}  // namespace
}  // namespace gorvan
