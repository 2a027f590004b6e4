// The real dictionaries searched with the kernel's dictionary functions
// answer as a plain scan of the file does (label realdict): the starts of
// a sample of headwords and words that are not there, every search mode,
// both disk-searched open modes, with the lines listed after each answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict_text.h"
#include "kernel/dict.h"

namespace gorvan {
namespace {

using testing::entry_lines;
using testing::headword;
using testing::read_file;
using testing::scanned_search;
using testing::searched;

std::string bin_path(const char* name) { return std::string(GORVAN_BIN_DIR) + "/" + name; }

TEST(RealDictionaries, SearchesAnswerAsAScanOfTheFile) {
    for (const char* file : {"basedede.dic", "basede.dig"}) {
        const std::string image = read_file(bin_path(file));
        const std::vector<std::string> lines = entry_lines(image);
        ASSERT_FALSE(lines.empty()) << file;
        std::vector<std::string> words = {"zzzz",
                                          "qx",
                                          "1990",
                                          "\x84rger",
                                          "stra\xe1"
                                          "e",
                                          "haus ",
                                          "ab-"};
        for (std::size_t i = 0; i < lines.size(); i += 409) {
            const std::string word = headword(lines[i]);
            for (std::size_t n = 1; n <= word.size(); ++n) words.push_back(word.substr(0, n));
            words.push_back(word + "e");
        }
        for (int open_mode : {DIC_MODE_DISK, DIC_MODE_FILE}) {
            DicHandler* d = dicopen(bin_path(file).c_str(), open_mode);
            ASSERT_NE(d, nullptr) << file;
            for (const std::string& word : words)
                for (int mode : {0, 1, 2})
                    ASSERT_EQ(searched(d, word.c_str(), mode, 3),
                              scanned_search(image, d, word.c_str(), mode, 3))
                        << file << " " << word << " mode " << mode;
            // To the end of the text: a few words only, each scan being long.
            for (std::size_t i = 0; i < words.size(); i += 97)
                EXPECT_EQ(searched(d, words[i].c_str(), -1, 3),
                          scanned_search(image, d, words[i].c_str(), -1, 3))
                    << file << " " << words[i];
            dicclose(d);
        }
    }
}

}  // namespace
}  // namespace gorvan
