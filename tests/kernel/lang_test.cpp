#include <gtest/gtest.h>

#include <cstring>

#include "kernel/lang.h"

using namespace gorvan;

namespace {

TEST(LanguageCodes, Tests) {
    struct L {
        const char* code;
        short ru, en, de;
    };
    const L cases[] = {
        {"RU", 1, 0, 0}, {"ru", 1, 0, 0},   {"rUEN", 1, 0, 0}, {"ENRU", 0, 1, 0},
        {"en", 0, 1, 0}, {"DEEN", 0, 0, 1}, {"dE", 0, 0, 1},   {"D", 0, 0, 0},
        {"", 0, 0, 0},   {nullptr, 0, 0, 0}, {"FR", 0, 0, 0},  {"R\xd5", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const char* name = c.code ? c.code : "(null)";
        EXPECT_EQ(vq_locl_is_ru_language(c.code), c.ru) << name;
        EXPECT_EQ(vq_locl_is_en_language(c.code), c.en) << name;
        EXPECT_EQ(vq_locl_is_de_language(c.code), c.de) << name;
    }
}

TEST(LanguageCodes, CanonicalTextsAreShared) {
    const char* ru = vq_locl_language("ruen");
    ASSERT_NE(ru, nullptr);
    EXPECT_STREQ(ru, "RU");
    EXPECT_EQ(vq_locl_language("RU"), ru);
    EXPECT_STREQ(vq_locl_language("Enru"), "EN");
    EXPECT_STREQ(vq_locl_language("de"), "DE");
    EXPECT_EQ(vq_locl_language("FR"), nullptr);
    EXPECT_EQ(vq_locl_language(nullptr), nullptr);
    EXPECT_EQ(vq_locl_language("E"), nullptr);
}

}  // namespace
