#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/translit.h"

using namespace gorvan;

namespace {

char B(unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); }
unsigned V(char c) { return static_cast<unsigned char>(c); }

std::string xl(const char* src, short capitalise = 0) {
    char buf[256];
    char* end = xliterate(buf, src, capitalise, sizeof buf);
    EXPECT_EQ(end, buf + std::strlen(buf));
    return buf;
}

// ---- English to Cyrillic ------------------------------------------------

TEST(Xliterate, Words) {
    struct W {
        const char* src;
        short capitalise;
        const char* out;  // 866
    };
    const W cases[] = {
        {"make", 0, "\xac\xa5\xa9\xaa"},  // meik: final e silent
        {"Boat", 1, "\x81\xae\xe3\xe2"},  // Bout
        {"STOP", 1, "\x91\x92\x8e\x8f"},  // STOP in capitals
        {"STOP", 0, "\xe1\xe2\xae\xaf"},  // stop
        {"kn", 0, "\xad"},                // n
        {"the", 0, ""},                   // a leading "the" is dropped
        {"the cat", 0, " \xaa\xa0\xe2"},  // " kat"
        {"yes", 0, "\xa9\xa5\xe1"},       // yes
        {"fry", 0, "\xe4\xe0\xa8"},       // fri
        {"byte", 0, "\xa1\xa5\xa9\xe2"},  // beit
        {"oak", 0, "\xae\xe3\xaa"},       // ouk
        {"who", 0, "\xe5\xae"},           // kho
        {"what", 0, "\xe3\xa0\xe2"},      // uat
        {"2b4", 0,
         "2\xa1"
         "4"},                                       // signs stay
        {"time", 0, "\xe2\xa0\xa9\xac"},             // taim
        {"kind", 0, "\xaa\xa0\xa9\xad\xa4"},         // kaind
        {"house", 0, "\xe5\xa0\xe3\xe1"},            // khaus
        {"home", 0, "\xe5\xae\xe3\xac"},             // khoum
        {"able", 0, "\xa5\xa9\xa1\xab"},             // eibl
        {"see", 0, "\xe1\xa8"},                      // si
        {"new", 0, "\xad\xec\xee"},                  // nyu
        {"Europe", 1, "\x9e\xe0\xae\xe3\xaf"},       // Yuroup
        {"phone", 0, "\xe4\xae\xe3\xad"},            // foun
        {"bridge", 0, "\xa1\xe0\xa8\xa4\xa6"},       // bridzh
        {"page", 0, "\xaf\xa5\xa9\xa4\xa6"},         // peidzh
        {"gin", 0, "\xa4\xa6\xa8\xad"},              // dzhin
        {"jazz", 0, "\xa4\xa6\xa0\xa7\xa7"},         // dzhazz
        {"fruit", 0, "\xe4\xe0\xe3\xe2"},            // frut
        {"shop", 0, "\xe8\xae\xaf"},                 // shop
        {"mission", 0, "\xac\xa8\xe8\xad"},          // mishn
        {"vision", 0, "\xa2\xa8\xa6\xad"},           // vizhn
        {"nation", 0, "\xad\xa0\xe8\xad"},           // nashn
        {"watch", 0, "\xe3\xae\xe7"},                // uoch
        {"other", 0, "\xae\xa7\xa5\xe0"},            // ozer
        {"with", 0, "\xe3\xa8\xe2"},                 // uit
        {"write", 0, "\xe0\xa0\xa9\xe2"},            // rait
        {"box", 0, "\xa1\xae\xaa\xe1"},              // boks
        {"anxious", 0, "\xa0\xad\xaa\xe8\xa5\xe1"},  // ankshes
        {"talk", 0, "\xe2\xae\xaa"},                 // tok
        {"ball", 0, "\xa1\xae\xab\xab"},             // boll
        {"could", 0, "\xaa\xae\xe3\xab\xa4"},        // kould
        {"tube", 0, "\xe2\xec\xe3\xa1"},             // tyub
        {"rain", 0, "\xe0\xa5\xa9\xad"},             // rein
        {"car", 0, "\xaa\xa0\xe0"},                  // kar
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(xl(c.src, c.capitalise), c.out) << c.src;
}

TEST(Xliterate, CapitalsOnlyWhereTheSourceHasThem) {
    // "Who" capitalised: only the first Cyrillic letter; "WHO": all.
    EXPECT_EQ(xl("Who", 1), "\x95\xae");
    EXPECT_EQ(xl("WHO", 1), "\x95\x8e");
    EXPECT_EQ(xl("Who", 0), "\xe5\xae");
    // A rendering of two letters from a capital before a small letter.
    EXPECT_EQ(xl("Oak", 1), "\x8e\xe3\xaa");
    EXPECT_EQ(xl("OAK", 1), "\x8e\x93\x8a");
}

TEST(Xliterate, NullAndEmpty) {
    char buf[8] = "xyz";
    EXPECT_EQ(xliterate(buf, nullptr, 0, sizeof buf), buf);
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "xyz");
    EXPECT_EQ(xliterate(buf, "", 0, sizeof buf), buf);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(xliterate(nullptr, "abc", 0, 8), nullptr);
    std::strcpy(buf, "xyz");
    EXPECT_EQ(xliterate(buf, "abc", 0, 0), buf);
    EXPECT_STREQ(buf, "xyz");
}

TEST(Xliterate, NeverOverrunsTheDestination) {
    // "x" doubles and "anxious" grows; every size must hold.
    const char* src = "xxxx anxious xx";
    std::string full = xl(src);
    for (std::size_t size = 1; size <= full.size() + 2; ++size) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        char* end = xliterate(buf, src, 0, size);
        EXPECT_LT(std::size_t(end - buf), size);
        EXPECT_EQ(*end, '\0');
        for (std::size_t i = size; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << size;
        // What was written is a whole-rendering prefix of the full text.
        EXPECT_EQ(full.compare(0, std::strlen(buf), buf), 0) << size;
    }
}

TEST(Xliterate, CharRenderingAndCount) {
    struct C {
        const char* src;
        short pos;
        const char* out;
        short taken;
    };
    const C cases[] = {
        {"kn", 0, "\xad", 2},
        {"yes", 0, "\xa9\xa5", 2},
        {"x", 0, "\xaa\xe1", 1},
        {"anxious", 2, "\xaa\xe8\xa5\xe1", 5},
        {"nation", 2, "\xe8\xad", 4},
        {"the", 0, "", 3},
        {"!", 0, "!", 1},
        {"ab", 5, "\xa1", 1},  // outside: alone
    };
    for (const auto& c : cases) {
        char out[kXliterateCharMax];
        char ch = c.pos < short(std::strlen(c.src)) ? c.src[c.pos] : 'b';
        EXPECT_EQ(xliterate_char(c.pos, c.src, ch, out), c.taken) << c.src << c.pos;
        EXPECT_STREQ(out, c.out) << c.src << c.pos;
    }
}

TEST(Xliterate, EveryLetterInEveryContextFitsAndTakesAtLeastOne) {
    // Each letter before each pair of letters: the rendering fits its
    // buffer, takes at least one character and never more than remain.
    const char* chars = "abcdefghijklmnopqrstuvwxyz ";
    for (const char* a = chars; *a; ++a)
        for (const char* b = chars; *b; ++b)
            for (const char* c = chars; *c; ++c) {
                char src[5] = {'e', *a, *b, *c, '\0'};
                for (short pos = 0; pos < 4; ++pos) {
                    char out[kXliterateCharMax + 8];
                    std::memset(out, '#', sizeof out);
                    short taken = xliterate_char(pos, src, src[pos], out);
                    EXPECT_GE(taken, 1);
                    EXPECT_LE(taken, 4 - pos) << src << " " << pos;
                    EXPECT_LT(std::strlen(out), kXliterateCharMax) << src << " " << pos;
                }
            }
}

// ---- Cyrillic to Latin ----------------------------------------------------

TEST(Strlatx, Words) {
    struct W {
        const char* src;
        const char* out;
    };
    const W cases[] = {
        {"\xaf\xe0\xa8\xa2\xa5\xe2!", "PRIVET"},       // privet!
        {"\x8c\xae\xe1\xaa\xa2\xa0", "MOSKVA"},        // Moskva
        {"\xe9\xa8", "SCI"},                           // shchi
        {"\xe8\xa8\xe0\xae\xaa\xa8\xa9", "SHIROKIJ"},  // shirokii
        {"\xee\xac\xae\xe0 \xef", "IUMOR YA"},
        {"\xf1\xf0x", "x"},  // yo is not in the table
        {"a;b<c[d>e]f@g", "a,b(c(d)e)f::g"},
        {"{} ,.()+-:09\n", "{} ,.()+-:09\n"},
        {"!?\"'*\xb3", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        char buf[64];
        char* end = strlatx(c.src, buf, sizeof buf);
        EXPECT_STREQ(buf, c.out) << c.src;
        EXPECT_EQ(end, buf + std::strlen(c.out));
    }
}

TEST(Strlatx, EveryCyrillicLetterButYo) {
    for (unsigned c = 0; c < 256; ++c) {
        char out[kStrlatxCharMax + 4];
        std::memset(out, '#', sizeof out);
        char* r = strlatx_char(B(c), out);
        bool cyr = isruoemalpha(B(c)) && c != 0xF0 && c != 0xF1;
        if (cyr) {
            ASSERT_EQ(r, out) << c;
            EXPECT_GE(std::strlen(out), 1u);
            for (const char* p = out; *p; ++p) EXPECT_TRUE(*p >= 'A' && *p <= 'Z') << c;
            // Small and capital letters read the same.
            char upper[kStrlatxCharMax];
            strlatx_char(toruoemupper(B(c)), upper);
            EXPECT_STREQ(out, upper) << c;
        }
        if (!r) {
            EXPECT_STREQ(out, "") << c;
        }
        EXPECT_LT(std::strlen(out), kStrlatxCharMax);
    }
}

TEST(Strlatx, NeverOverrunsTheDestination) {
    const char* src = "\xe8\xe9@\xe7\xef";  // SH SC :: CH YA
    for (std::size_t size = 1; size <= 12; ++size) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        char* end = strlatx(src, buf, size);
        EXPECT_LT(std::size_t(end - buf), size);
        for (std::size_t i = size; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << size;
        EXPECT_EQ(std::string("SHSC::CHYA").compare(0, std::strlen(buf), buf), 0);
    }
    char buf[4] = "abc";
    EXPECT_EQ(strlatx("x", buf, 0), buf);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(strlatx(nullptr, buf, sizeof buf), buf);
    EXPECT_STREQ(buf, "");
}

// ---- keyboard layouts --------------------------------------------------

TEST(KeyboardLayout, HelloAndBack) {
    char ru[] = "\xe0\xe3\xa4\xa4\xe9";  // typed "hello" on the Russian layout
    EXPECT_EQ(strlatcase(ru), ru + 5);
    EXPECT_STREQ(ru, "hello");
    EXPECT_EQ(strruscase(ru), ru + 5);
    EXPECT_STREQ(ru, "\xe0\xe3\xa4\xa4\xe9");
    EXPECT_EQ(strlatcase(nullptr), nullptr);
    EXPECT_EQ(strruscase(nullptr), nullptr);
}

TEST(KeyboardLayout, AllKeysRoundTrip) {
    const char* lat = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
    ASSERT_EQ(std::strlen(lat), 66u);
    std::string seen;
    for (const char* p = lat; *p; ++p) {
        char ru = ruscase_char(*p);
        EXPECT_TRUE(isruoemalpha(ru)) << *p;
        EXPECT_EQ(latcase_char(ru), *p);
        // Shifted keys give the capital of the unshifted key's letter.
        if (p - lat >= 33) {
            EXPECT_EQ(ru, toruoemupper(ruscase_char(lat[p - lat - 33]))) << *p;
        }
        seen += ru;
    }
    // 66 different Cyrillic letters: every letter of 866 once.
    for (unsigned c = 0; c < 256; ++c)
        if (isruoemalpha(B(c))) {
            EXPECT_NE(seen.find(B(c)), std::string::npos) << c;
        }
    // Other characters stay.
    for (char c : {'1', ' ', '/', '?', '\n'}) {
        EXPECT_EQ(ruscase_char(c), c);
        EXPECT_EQ(latcase_char(c), c);
    }
    EXPECT_EQ(latcase_char('q'), 'q');
}

// ---- look-alikes ------------------------------------------------------------

TEST(LookAlike, SosnaWithAndWithoutStop) {
    char text[] = "\x91\xae\xe1\xad\xa0";  // Sosna
    char* end = strlat(text, '\0');
    EXPECT_EQ(end, text + 5);
    EXPECT_STREQ(text,
                 "Coc\xad"
                 "a");  // small n is no look-alike
    char again[] = "\x91\xae\xe1\xad\xa0";
    end = strlat(again, B(0xAE));
    EXPECT_EQ(end, again + 1);
    EXPECT_STREQ(again, "C\xae\xe1\xad\xa0");
}

TEST(LookAlike, PairsBothWays) {
    const char* ru =
        "\xa0\xa2\xa5\xa8\xaa\xac\xae\xaf\xe0\xe1\xe3\xe5"
        "\x80\x82\x85\x88\x8a\x8c\x8d\x8e\x90\x91\x93\x95";
    const char* lat = "abeukmonpcyxABEUKMHOPCYX";
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(strlat_char(ru[i]), lat[i]) << i;
        EXPECT_EQ(strrus_char(lat[i]), ru[i]) << i;
    }
    EXPECT_EQ(strrus_char('h'), 'h');  // only the capital H looks like N
    EXPECT_EQ(V(strlat_char(B(0xAD))), 0xADu);
    char text[] = "Moxa 1";
    EXPECT_EQ(strrus(text, '\0'), text + 6);
    EXPECT_STREQ(text, "\x8c\xae\xe5\xa0 1");
    EXPECT_EQ(strlat(nullptr, 0), nullptr);
    EXPECT_EQ(strrus(nullptr, 0), nullptr);
}

}  // namespace
