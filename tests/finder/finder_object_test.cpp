#include <gtest/gtest.h>

#include <cstring>

#include "finder/finder.h"

namespace gorvan {
namespace {

struct Context : EngineContext {};

TEST(FinderObject, ConstructorKeepsAtMostFourLanguageLetters) {
    CFinder f("DEUTSCH");
    EXPECT_STREQ(f.GetFinderLanguage(), "DEUT");
    CDeFinder de;
    EXPECT_STREQ(de.GetFinderLanguage(), "DE");
    EXPECT_EQ(de.IsFinderOpen(), 0);
}

TEST(FinderObject, OpenWithoutEngineFails) {
    CFinder f("DE");
    EXPECT_EQ(f.OpenFinder(nullptr), 0);
    EXPECT_EQ(f.IsFinderOpen(), 0);
}

TEST(FinderObject, OpenBindsTheEngineAndAllocatesZeroedBuffers) {
    Context e;
    CFinder f("DE");
    ASSERT_EQ(f.OpenFinder(&e), 1);
    EXPECT_EQ(f.engine_, &e);
    EXPECT_EQ(f.settings_, &e.settings);
    EXPECT_EQ(f.words_, nullptr);  // each pass is handed its queue
    for (char* block : f.entry_) {
        ASSERT_NE(block, nullptr);
        for (int i = 0; i < kFinderEntrySize; ++i) ASSERT_EQ(block[i], 0);
    }
    EXPECT_NE(f.key_, nullptr);
    EXPECT_NE(f.wc_key_, nullptr);
    EXPECT_NE(f.head_, nullptr);
    // A second open closes first and opens again.
    ASSERT_EQ(f.OpenFinder(&e), 1);
    f.CloseFinder();
    EXPECT_EQ(f.IsFinderOpen(), 0);
    EXPECT_EQ(f.key_, nullptr);
    EXPECT_EQ(f.entry_[0], nullptr);
}

TEST(FinderObject, GermanFinderNeedsItsPrefixList) {
    Context e;
    std::strcpy(e.settings.DataDir, "/nonexistent-gorvan-dir/");
    CDeFinder de;
    EXPECT_EQ(de.OpenFinder(&e), 0);
    EXPECT_EQ(de.IsFinderOpen(), 0);
    EXPECT_EQ(de.key_, nullptr);

    std::strcpy(e.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
    ASSERT_EQ(de.OpenFinder(&e), 1);
    EXPECT_NE(de.GetPrefixList()->GetList(), nullptr);
}

}  // namespace
}  // namespace gorvan
