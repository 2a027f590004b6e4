// The translation engine's parser base: opened and closed with the engine,
// and the line-start bullet test reached through the engine's translator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/word.h"

namespace gorvan {
namespace {

namespace fs = std::filesystem;

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "gorvan_translator_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl + "/";
        std::ofstream(dir_ + "prefde.pre") << "zu\n";
        std::strncpy(engine_.settings.DataDir, dir_.c_str(), sizeof engine_.settings.DataDir - 1);
        initque(&line_);
    }
    void TearDown() override {
        clrtrans(&line_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // "- Mein Text" as the line-start tokenizer leaves it.
    void TokenizeBulletLine() {
        in_word* dash = enque_dlm(&line_, '-', ' ');
        dash->column = 0;
        enque_word(&line_, '?', "Mein")->column = 2;
        enque_word(&line_, '?', "Text")->column = 7;
    }

    std::string dir_;
    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
    CEngine engine_{1, argv_};
    QUE_PAIR line_{};
};

TEST_F(TranslatorTest, OpenEngineOpensTheParser) {
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&engine_), 1);
    EXPECT_EQ(t.CParser::opened, 1);
    EXPECT_EQ(t.queue, &engine_.sentence);
    EXPECT_NE(t.picture1, nullptr);
    t.CloseEngine();
    EXPECT_EQ(t.opened, 0);
    EXPECT_EQ(t.CParser::opened, 0);
    EXPECT_EQ(t.picture1, nullptr);
}

TEST_F(TranslatorTest, ParseBulletsForwardsToTheParser) {
    TokenizeBulletLine();
    short start = -1;
    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&engine_), 1);
    EXPECT_EQ(t._ParseBullets(&line_, &start), 1);
    EXPECT_EQ(start, 2);
    t.CloseEngine();
}

// The entry points answer over the engine's own translator, and as if
// nothing were found while it has none.
TEST_F(TranslatorTest, EntryPointsGoThroughTheEnginesTranslator) {
    TokenizeBulletLine();
    char out[80] = "x";
    short start = -1;
    EXPECT_EQ(EngineParseBullets(engine_, &line_, &start), 0);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(EngineConvertAccent(engine_, "caf\x82", out), 0);
    EXPECT_EQ(EngineGetParadigm(engine_, 0, 0, "Haus", 0, 0, out), -1);
    EXPECT_EQ(EngineStub(), 0);

    CDeEnEngine t;
    ASSERT_EQ(t.OpenEngine(&engine_), 1);
    engine_.translator = &t;
    EXPECT_EQ(EngineParseBullets(engine_, &line_, &start), 1);
    EXPECT_EQ(start, 2);
    // The German finder's accent conversion, not a base form of it.
    char direct[80] = "";
    const short count = t.CDeFinder::ConvertAccent("caf\x82", direct);
    EXPECT_EQ(EngineConvertAccent(engine_, "caf\x82", out), count);
    EXPECT_STREQ(out, direct);
    int handler = 0;
    EngineSetDicHandler(engine_, &handler);
    EXPECT_EQ(t.GetCurrentDicHandler(), &handler);
    EXPECT_EQ(EngineGetParadigm(engine_, 1, 2, "Haus", 3, 4, out), -1);
    EXPECT_EQ(t._GetParadigm(1, 2, "Haus", 3, 4, out), -1);
    engine_.translator = nullptr;
    t.CloseEngine();
}

}  // namespace
}  // namespace gorvan
