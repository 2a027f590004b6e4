// The word forms of data/forms.txt, which the dictionary builder's model of
// the generator (tools/lexicon/gener_model.py) is checked against as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

// A field of the file: \xHH and \\ stand for their bytes.
std::string Unescape(const std::string& f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '\\') {
            out += f[i];
        } else if (f[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(f.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += f[++i];
        }
    }
    return out;
}

std::uint32_t Codes(const std::string& codes) {
    static const std::string letters = "MFUhe0QOSPi";
    static const std::uint32_t bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x800, 0x2000, 0x4000, 0x8000};
    std::uint32_t w1 = 0;
    for (char c : codes) w1 |= bits[letters.find(c)];
    return w1;
}

TEST_F(GenTest, FormsOfTheSharedTable) {
    std::ifstream in(GORVAN_TEST_SOURCE_DIR "/generator/data/forms.txt");
    ASSERT_TRUE(in);
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
        SCOPED_TRACE(line);
        ASSERT_GE(f.size(), 4u);
        in_word* w = Word(f[0] == "V" ? 'V' : 'N', Unescape(f[1]).c_str());
        std::string want;
        if (f[0] == "V") {
            ASSERT_EQ(f.size(), 6u);
            w->person = static_cast<std::uint8_t>(std::stoi(f[2]));
            w->number = static_cast<std::uint8_t>(std::stoi(f[3]));
            w->verb_form = static_cast<std::uint8_t>(std::stoi(f[4]));
            want = Unescape(f[5]);
        } else if (f[0] == "N") {
            ASSERT_EQ(f.size(), 5u);
            w->ga.w[1] = Codes(f[2]);
            w->number = static_cast<std::uint8_t>(std::stoi(f[3]));
            want = Unescape(f[4]);
        } else {
            ASSERT_EQ(f[0], "G");
            w->ga.w[1] = Codes(f[2]);
            w->pflag[2] = 1;
            want = Unescape(f[3]);
        }
        // A plural is typed in the form that is wanted: a typed base form
        // gets no ending. A genitive is made from a word typed otherwise
        // (typed with its ending, it would keep that ending whatever the
        // rule).
        if (f[0] == "N") std::snprintf(w->src, sizeof w->src, "%s", want.c_str());
        if (f[0] == "G") std::snprintf(w->src, sizeof w->src, "%s", "noun");
        EXPECT_EQ(Formed(w), want);
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace gorvan
