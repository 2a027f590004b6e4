#include <gtest/gtest.h>

#include "kernel/codes.h"

using namespace gorvan;

namespace {

// A set read at compile time answers as the scan of the same string, for
// every byte: 0 never, bytes above 0x7F and the letters at the ends of
// each 64-bit word of the set included.
TEST(ClassBytes, AnswersAsTheScanOfTheString) {
    struct Case {
        const char* text;
        wc::ClassBytes set;
    };
    const Case cases[] = {
        {"TNAOIH#?SRrPi$\x89-/&%Qath", "TNAOIH#?SRrPi$\x89-/&%Qath"},
        {"?@~\x7F", "?@~\x7F"},
        {"\x80\xBF\xC0\xFF", "\x80\xBF\xC0\xFF"},
        {" ", " "},
        {"", ""},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            EXPECT_EQ(wc::one_of(byte, c.set), wc::in_set(byte, c.text)) << c.text << " byte " << b;
        }
    }
}

}  // namespace
