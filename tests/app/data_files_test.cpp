// The prefix lists shipped in data/: list format, order and spelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

using gorvan::testing::read_file;

const std::string kDataDir = std::string(GORVAN_TEST_SOURCE_DIR) + "/../data/";

// The list lines (not comments), each cut into its words.
std::vector<std::vector<std::string>> ListLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '*') continue;
        std::vector<std::string> words;
        std::istringstream ws(line);
        for (std::string w; ws >> w;) words.push_back(w);
        lines.push_back(words);
    }
    return lines;
}

bool IsLowerAscii(const std::string& w) {
    for (unsigned char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return !w.empty();
}

// The German spelling folded the way the finder writes prefixes: umlauts
// (code page 850) to their base letters.
std::string Fold(const std::string& w) {
    std::string out;
    for (unsigned char c : w) {
        switch (c) {
            case 0x84:
                out += 'a';
                break;  // a umlaut
            case 0x94:
                out += 'o';
                break;  // o umlaut
            case 0x81:
                out += 'u';
                break;  // u umlaut
            default:
                out += static_cast<char>(c);
        }
    }
    return out;
}

TEST(DataFiles, PrefixListsFollowTheListFormat) {
    for (const char* name : {"prefde.pre", "prefdeen.pre"}) {
        const std::string text = read_file(kDataDir + name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), '\n') << name << ": the last line needs its line end";
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            ASSERT_FALSE(line.empty()) << name;
            EXPECT_LT(line.size(), 80u) << name << ": " << line;
            const unsigned char first = static_cast<unsigned char>(line[0]);
            EXPECT_TRUE(first == '*' || (first >= 'a' && first <= 'z')) << name << ": " << line;
            EXPECT_EQ(line.find('\r'), std::string::npos) << name;
        }
    }
}

TEST(DataFiles, FinderListLongerPrefixesFirst) {
    const auto lines = ListLines(read_file(kDataDir + "prefde.pre"));
    ASSERT_GT(lines.size(), 40u);
    std::vector<std::string> seen;
    for (const auto& words : lines) {
        ASSERT_EQ(words.size(), 1u);
        const std::string& p = words[0];
        EXPECT_TRUE(IsLowerAscii(p)) << p;
        for (const std::string& earlier : seen) {
            EXPECT_NE(earlier, p) << "twice: " << p;
            EXPECT_FALSE(p.size() > earlier.size() && p.rfind(earlier, 0) == 0)
                << p << " must come before " << earlier;
        }
        seen.push_back(p);
    }
    for (const char* must : {"ab", "an", "auf", "aus", "zu", "zuruck", "zusammen", "vor", "voran", "weg"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), must), seen.end()) << must;
    }
}

TEST(DataFiles, EngineListGivesTheGermanSpelling) {
    const auto finder = ListLines(read_file(kDataDir + "prefde.pre"));
    const auto engine = ListLines(read_file(kDataDir + "prefdeen.pre"));
    ASSERT_EQ(engine.size(), finder.size());
    for (std::size_t i = 0; i < engine.size(); ++i) {
        ASSERT_EQ(engine[i].size(), 2u);
        EXPECT_EQ(engine[i][0], finder[i][0]);
        EXPECT_EQ(Fold(engine[i][1]), engine[i][0]);
    }
    const std::string text = read_file(kDataDir + "prefdeen.pre");
    EXPECT_NE(text.find("\nzuruck zur\x81"
                        "ck\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nuber \x81"
                        "ber\n"),
              std::string::npos);
}

}  // namespace
