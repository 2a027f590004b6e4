#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/strlex.h"

using namespace gorvan;

namespace {

std::vector<std::string> all_tokens(CStrLex& lex, const char* text) {
    std::vector<std::string> got;
    char out[64];
    for (const char* t = lex.First(text, out); t; t = lex.Next(out)) {
        EXPECT_EQ(std::string(t, static_cast<std::size_t>(lex.LastLen())), out);
        got.push_back(out);
    }
    EXPECT_EQ(lex.LastBegin(), nullptr);
    EXPECT_EQ(lex.LastEnd(), nullptr);
    EXPECT_STREQ(out, "");
    return got;
}

TEST(StrLex, TwoTokensThenEnd) {
    const char* text = "abc  defgh";
    CStrLex lex(nullptr);
    char out[16] = "junk";
    EXPECT_EQ(lex.First(text, out), text);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(lex.LastLen(), 3);
    EXPECT_EQ(lex.LastEnd(), text + 3);

    EXPECT_EQ(lex.Next(out), text + 5);
    EXPECT_STREQ(out, "defgh");
    EXPECT_EQ(lex.LastLen(), 5);
    EXPECT_EQ(lex.LastEnd(), nullptr);  // ran to the end of the text

    EXPECT_EQ(lex.Next(out), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(lex.LastBegin(), nullptr);
    EXPECT_EQ(lex.Next(out), nullptr);
}

TEST(StrLex, DelimitersOnlyGiveNothing) {
    CStrLex lex(nullptr);
    for (const char* text : {"", " ", " \r\n\t\f\v  "}) {
        char out[8] = "junk";
        EXPECT_EQ(lex.Get(text, out), nullptr) << text;
        EXPECT_STREQ(out, "");
        EXPECT_EQ(lex.LastBegin(), nullptr);
        EXPECT_EQ(lex.LastEnd(), nullptr);
    }
    char out[8] = "junk";
    EXPECT_EQ(lex.Get(nullptr, out), nullptr);  // nothing to continue
    EXPECT_STREQ(out, "");
}

TEST(StrLex, DelimiterSets) {
    struct Case {
        const char* delimiters;
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {nullptr, "\r\n  eins\tzwei\fdrei\vvier \r\n", {"eins", "zwei", "drei", "vier"}},
        {" *", "ab*cd **e f", {"ab", "cd", "e", "f"}},
        {"`~<[!", "NV<AD`x~~y[z!", {"NV", "AD", "x", "y", "z"}},
        {" \t\r\n", "a\tb c\r\nd", {"a", "b", "c", "d"}},
        {"\xE1",
         "Stra\xE1"
         "e",
         {"Stra", "e"}},  // high bytes delimit too
        {"", "a b", {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CStrLex lex(c.delimiters);
        EXPECT_EQ(all_tokens(lex, c.text), c.tokens);
    }
}

// The default set is scanned in place; a set of the same characters given
// as a text of its own must cut every text the same way, control characters
// next to the set's and bytes above 0x7F included.
TEST(StrLex, DefaultSetCutsAsTheSameSetGivenAsText) {
    const std::string own = kDefaultDelimiters;  // another text, the same characters
    const char* texts[] = {
        "eins zwei",
        "\x08a\x0E\x1F b\x7F",  // backspace, shift out, unit separator, delete: no delimiters
        "\ta\nb\vc\fd\re  ",    // tab to carriage return and the blank
        "Gr\x81\xE1"
        "e \xFF\xA0x\x85",  // bytes above 0x7F
        "",
        "   ",
        "x",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CStrLex by_default;
        CStrLex given(own.c_str());
        EXPECT_EQ(all_tokens(by_default, text), all_tokens(given, text));
    }
}

TEST(StrLex, SetPicChangesTheSetMidScan) {
    const char* text = "a-b c-d";
    CStrLex lex("-");
    char out[8];
    EXPECT_NE(lex.First(text, out), nullptr);
    EXPECT_STREQ(out, "a");
    lex.SetPic(nullptr);  // back to the default set
    EXPECT_NE(lex.Next(out), nullptr);
    EXPECT_STREQ(out, "-b");
    EXPECT_NE(lex.Next(out), nullptr);
    EXPECT_STREQ(out, "c-d");
}

TEST(StrLex, OutIsBoundedAndOptional) {
    const char* text = "abcdefgh ij";
    CStrLex lex(nullptr);
    char small[4] = "xyz";
    EXPECT_EQ(lex.First(text, small), text);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(lex.LastLen(), 8);  // the whole token's length
    EXPECT_EQ(lex.Next(), text + 9);
    EXPECT_EQ(lex.LastLen(), 2);
    char one[1] = {'x'};
    EXPECT_EQ(lex.First(text, one, sizeof one), text);
    EXPECT_EQ(one[0], '\0');
}

}  // namespace
