// The project's own generator over the forms that the dictionary builder
// left to its rules (basedede-gener.txt): from the translation and the
// grammar of each entry it must make the form itself. The builder decides
// with a model of the generator; this checks the model's choices against
// the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "generator/gener.h"
#include "kernel/word.h"

namespace gorvan {
namespace {

std::vector<std::string> split_tabs(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\t') {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// The noun codes of grammar block A, W1 ("e" stands for the letter eh).
std::uint32_t noun_codes(const std::string& gram) {
    static const std::string letters = "MFUhe0QOSPi";
    static const std::uint32_t bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x800, 0x2000, 0x4000, 0x8000};
    std::uint32_t w1 = 0;
    for (char c : gram) {
        const std::size_t k = letters.find(c);
        if (k != std::string::npos) w1 |= bits[k];
    }
    return w1;
}

TEST(RealDictionaries, GeneratorMakesEveryFormLeftToIt) {
    std::ifstream in(GORVAN_LEXICON_DIR "/basedede-gener.txt", std::ios::binary);
    ASSERT_TRUE(in);
    CEnGener g;
    long checked = 0, missed = 0;
    std::string examples, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split_tabs(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const std::string& form = f[0];
        const std::string& gram = f[2];
        in_word* w = enque_word(nullptr, f[1][0], f[3].c_str());
        w->state = 4;
        if (w->cls == 'V') {
            w->gcls_a = 'V';
            for (char c : gram)
                if (c >= '1' && c <= '3') w->person = static_cast<std::uint8_t>(c - '0');
            w->number = gram.find('P') != std::string::npos ? 1 : 0;
            w->verb_form = gram.find('<') != std::string::npos ? 1 : 0;
        } else {
            w->gcls_a = 'N';
            w->ga.w[1] = noun_codes(gram);
            w->number = gram.find('P') != std::string::npos ? 1 : 0;
        }
        g.GenerForm(w);
        ++checked;
        if (form != w->cur) {
            ++missed;
            if (missed <= 20) examples += "\n  " + line + " -> " + w->cur;
        }
        free_wrd(w);
        std::free(w);
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(missed, 0) << "of " << checked << examples;
}

}  // namespace
}  // namespace gorvan
