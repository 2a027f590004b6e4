#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/lang.h"

using namespace gorvan;

namespace {

char B(unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); }
unsigned V(char c) { return static_cast<unsigned char>(c); }

int sign(int v) { return (v > 0) - (v < 0); }

// ---- language codes -------------------------------------------------------

TEST(LanguageCodes, Tests) {
    struct L {
        const char* code;
        short ru, en, de;
    };
    const L cases[] = {
        {"RU", 1, 0, 0}, {"ru", 1, 0, 0},    {"rUEN", 1, 0, 0}, {"ENRU", 0, 1, 0},
        {"en", 0, 1, 0}, {"DEEN", 0, 0, 1},  {"dE", 0, 0, 1},   {"D", 0, 0, 0},
        {"", 0, 0, 0},   {nullptr, 0, 0, 0}, {"FR", 0, 0, 0},   {"R\xd5", 0, 0, 0},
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

TEST(LanguageCodes, InvertLanguages) {
    struct I {
        const char* in;
        const char* out;
    };
    const I cases[] = {
        {"DEEN", "ENDE"}, {"RUEN", "ENRU"}, {"DEENxx", "ENDE"}, {"DEE", "E"},
        {"DE", "DE"},     {"D", "D"},       {"", ""},
    };
    for (const auto& c : cases) {
        char buf[16];
        std::strcpy(buf, c.in);
        EXPECT_EQ(InvertLanguages(buf), buf);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
    EXPECT_EQ(InvertLanguages(nullptr), nullptr);
}

TEST(LanguageCodes, SameLanguage) {
    struct S {
        const char *a, *b;
        short expected;
    };
    const S cases[] = {
        {"de", "DEEN", 'd'}, {"DEEN", "deen", 'D'}, {"EN", "ENRU", 'E'}, {"ru", "RUEN", 'r'},
        {"E", "EN", 0},      {"DE", "EN", 0},       {"FR", "fr", 'F'},   {"FR", "FRDE", 0},
        {"", "", 0},         {nullptr, "EN", 0},    {"EN", nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vq_codr_is_language(c.a, c.b), c.expected)
            << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
}

// ---- special letters -------------------------------------------------------

TEST(SpecialLetters, ByLanguage) {
    const char* german = "\x84\x8e\x94\x99\x81\x9a\xe1";
    for (unsigned c = 0; c < 256; ++c) {
        bool de = c && std::strchr(german, int(c));
        EXPECT_EQ(vq_codr_is_spec_char(B(c), "DE"), de ? short(c) : 0) << c;
        EXPECT_EQ(vq_codr_is_spec_char(B(c), "ru"), c == 0xF1 ? 0xF1 : 0) << c;
        EXPECT_EQ(vq_codr_is_spec_char(B(c), "EN"), 0) << c;
        EXPECT_EQ(vq_codr_is_spec_char(B(c), nullptr), 0) << c;
    }
}

TEST(SpecialLetters, BaseMembers) {
    struct M {
        unsigned ch;
        const char* lang;
        unsigned base;
    };
    const M cases[] = {
        {0xE1, "DE", 's'},  {'S', "DE", 's'},      {'s', "DE", 's'},   {0x84, "DE", 'a'},  {0x8E, "DE", 'a'},
        {'A', "deen", 'a'}, {0x94, "DE", 'o'},     {0x99, "DE", 'o'},  {'O', "DE", 'o'},   {0x81, "DE", 'u'},
        {0x9A, "DE", 'u'},  {'U', "DE", 'u'},      {'B', "DE", 'B'},   {'E', "DE", 'E'},   {0x82, "DE", 0x82},
        {0x84, "EN", 0x84}, {'A', "EN", 'A'},      {0xF1, "RU", 0xA5}, {0xF0, "RU", 0xF0}, {0xF1, "DE", 0xF1},
        {0, "DE", 0},       {0x84, nullptr, 0x84},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V(vq_codr_base_member(B(c.ch), c.lang)), c.base)
            << c.ch << " " << (c.lang ? c.lang : "(null)");
}

TEST(SpecialLetters, YoBecomesYe) {
    char oem[] = "\xf0\xab\xf1\xaa\xa0";
    vq_codr_oem_ee(oem);
    EXPECT_STREQ(oem, "\xf0\xab\xa5\xaa\xa0");
    char ansi[] = "\xa8\xb8\xeb";
    vq_codr_ansi_ee(ansi);
    EXPECT_STREQ(ansi, "\xa8\xe5\xeb");
    vq_codr_oem_ee(nullptr);
    vq_codr_ansi_ee(nullptr);
}

TEST(SpecialLetters, ExpandSharpSAndOe) {
    char dst[32];
    EXPECT_EQ(vq_codr_oem_ss("Stra\xe1"
                             "e",
                             dst, sizeof dst),
              1);
    EXPECT_STREQ(dst, "Strasse");
    EXPECT_EQ(vq_codr_ansi_ss("Stra\xdf"
                              "e",
                              dst, sizeof dst),
              1);
    EXPECT_STREQ(dst, "Strasse");
    EXPECT_EQ(vq_codr_ansi_oe("\x9cuvre \x9c", dst, sizeof dst), 2);
    EXPECT_STREQ(dst, "oeuvre oe");
    EXPECT_EQ(vq_codr_oem_ss("", dst, sizeof dst), 0);
    EXPECT_STREQ(dst, "");
    EXPECT_EQ(vq_codr_oem_ss(nullptr, dst, sizeof dst), 0);
    EXPECT_STREQ(dst, "");
}

TEST(SpecialLetters, ExpansionNeverOverrunsTheDestination) {
    // Every sharp s doubles: a text of them fills any buffer exactly to its
    // size, never past it, and stops before half a replacement.
    const char* src = "\xe1\xe1\xe1\xe1\xe1";
    for (std::size_t size = 0; size <= 12; ++size) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        short n = vq_codr_oem_ss(src, buf, size);
        EXPECT_EQ(n, size == 0 ? 0 : short(std::min<std::size_t>((size - 1) / 2, 5))) << size;
        for (std::size_t i = size; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << size;
        if (size > 0) {
            EXPECT_EQ(std::strlen(buf), std::size_t(2 * n)) << size;
        }
    }
    char buf[4];
    EXPECT_EQ(vq_codr_oem_ss("ab\xe1", buf, sizeof buf), 0);  // "abss" needs 5
    EXPECT_STREQ(buf, "ab");
}

TEST(SpecialLetters, CreateFromTranscription) {
    struct T {
        const char* src;
        const char* lang;
        const char* out;  // null: no result
    };
    const T cases[] = {
        {"Mu\"ller", "DE", "M\x81ller"},
        {"a\"A\"o\"O\"u\"U\"", "DEEN", "\x84\x8e\x94\x99\x81\x9a"},
        {"Strasse", "DE", "Strasse"},
        {"StraSse", "DE",
         "Stra\xe1"
         "e"},
        {"e\"x\"", "DE", "e\"x\""},
        {"a\"", "de", "\x84"},
        {"\"", "DE", "\""},
        {"Mu\"ller", "EN", nullptr},
        {"Mu\"ller", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        char dst[32] = "unchanged";
        char* end = vq_codr_create_spec_chars(dst, c.src, c.lang);
        if (!c.out) {
            EXPECT_EQ(end, nullptr) << c.src;
            EXPECT_STREQ(dst, "unchanged");
            continue;
        }
        ASSERT_NE(end, nullptr) << c.src;
        EXPECT_STREQ(dst, c.out) << c.src;
        EXPECT_EQ(end, dst + std::strlen(c.out));
    }
    char dst[8];
    EXPECT_EQ(vq_codr_create_spec_chars(dst, nullptr, "DE"), nullptr);
    EXPECT_EQ(vq_codr_create_spec_chars(nullptr, "a", "DE"), nullptr);
}

// ---- comparisons ------------------------------------------------------------

using Cmp = int (*)(const char*, const char*);
using CmpN = int (*)(const char*, const char*, int);
using CmpL = int (*)(const char*, const char*, const char*);
using CmpNL = int (*)(const char*, const char*, int, const char*);

TEST(Compare, IgnoringCase) {
    struct C {
        const char* what;
        Cmp fn;
        const char *a, *b;
        int expected;  // sign
    };
    const C cases[] = {
        {"850 umlaut case", stroemicmp, "K\x84se", "K\x8eSE", 0},
        {"850 hyphen vs underscore", stroemicmp, "a-b", "a_b", -1},
        {"850 shorter first", stroemicmp, "abc", "ABCD", -1},
        {"850 longer first", stroemicmp, "ABCD", "abc", 1},
        {"850 letters differ", stroemicmp, "abc", "ABD", -1},
        {"850 oe ligature", stroemicmp, "\x9cuvre", "\xf0UVRE", 0},
        {"850 a-acute is no letter", stroemicmp, "\xa0", "\xb5", -1},
        {"850 equal", stroemicmp, "", "", 0},
        {"866 Latin case counts", strruoemicmp, "Abc", "abc", -1},
        {"866 Cyrillic case", strruoemicmp, "\x8f\xe0\xa8", "\xaf\x90\x88", 0},
        {"866 yo case", strruoemicmp, "\xf1", "\xf0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sign(c.fn(c.a, c.b)), c.expected) << c.what;
    EXPECT_EQ(stroemicmp("a-b", "a_b"), int('-') - int('_'));
}

TEST(Compare, IgnoringCaseBounded) {
    struct C {
        const char* what;
        CmpN fn;
        const char *a, *b;
        int n, expected;
    };
    const C cases[] = {
        {"850 prefix", stroemnicmp, "K\x84sebrot", "K\x8eSE", 4, 0},
        {"850 past prefix", stroemnicmp, "K\x84sebrot", "K\x8eSE", 5, 1},
        {"850 n 0", stroemnicmp, "a", "b", 0, 0},
        {"850 equal texts short n", stroemnicmp, "ab", "AB", 10, 0},
        {"850 a ends first", stroemnicmp, "ab", "abc", 10, -1},
        {"866 Cyrillic", strruoemnicmp, "\xa0\xa1x", "\x80\x81y", 2, 0},
        {"866 Latin", strruoemnicmp, "a", "A", 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(sign(c.fn(c.a, c.b, c.n)), c.expected) << c.what;
}

TEST(Compare, IgnoringAccents) {
    struct C {
        const char* what;
        CmpL fn;
        const char *a, *b, *lang;
        int expected;
    };
    const C cases[] = {
        {"umlaut", stroemacmp,
         "M\x84"
         "dchen",
         "Madchen", "DE", 0},
        {"capital umlaut", stroemacmp, "\x8erger", "arger", "DE", 0},
        {"capital B not folded", stroemacmp, "Bar", "bar", "DE", -1},
        {"English keeps accents", stroemacmp,
         "M\x84"
         "dchen",
         "Madchen", "EN", 1},
        {"Russian exact", stroemacmp,
         "M\x84"
         "dchen",
         "Madchen", "RU", 1},
        {"lower-case ru folds as Russian", stroemacmp, "\x8erger", "arger", "ru", 1},
        {"sign ends", stroemacmp, "a-", "a+", "DE", 1},
        {"accents and case", stroemaicmp, "\x8eRGER", "arger", "DE", 0},
        {"accents and case, B", stroemaicmp, "Bar", "bar", "DE", 0},
        {"accents and case, sharp s", stroemaicmp, "FU\xe1", "fus", "DE", 0},
        {"accents and case, R", stroemaicmp, "\x8f\xe0", "\xaf\x90", "RU", 0},
        {"accents and case, R Latin", stroemaicmp, "Bar", "bar", "RU", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(sign(c.fn(c.a, c.b, c.lang)), c.expected) << c.what;
}

TEST(Compare, IgnoringAccentsBounded) {
    struct C {
        const char* what;
        CmpNL fn;
        const char *a, *b;
        int n;
        const char* lang;
        int expected;
    };
    const C cases[] = {
        {"sharp s", stroemancmp, "Fu\xe1", "Fuss", 3, "DE", 0},
        {"F not folded", stroemancmp, "Fu\xe1", "fuss", 3, "DE", -1},
        {"n 0", stroemancmp, "Fu\xe1", "fuss", 0, "DE", 0},
        {"Russian bounded", stroemancmp, "abc", "abd", 2, "RU", 0},
        {"Russian bounded differs", stroemancmp, "\xe1", "s", 1, "RU", 1},
        // Both texts end before n: the comparison stops at their end.
        {"equal and shorter than n", stroemancmp, "Fu\xe1", "Fu\xe1", 40, "DE", 0},
        {"folded equal and shorter than n", stroemancmp, "Fu\x81\xe1", "Fuus", 40, "DE", 0},
        {"one ends first", stroemancmp, "Fu", "Fus", 40, "DE", -1},
        {"differs after letters that fold alike", stroemancmp, "Hausbau", "Hausb\x84r", 7, "DE", 1},
        {"case too", stroemanicmp,
         "FU\xe1"
         "E",
         "fusse", 3, "DE", 0},
        {"case too, differs", stroemanicmp,
         "FU\xe1"
         "E",
         "fuss", 4, "DE", -1},
        {"case, Russian", stroemanicmp, "\x8f\xe0", "\xaf\x90", 2, "RU", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sign(c.fn(c.a, c.b, c.n, c.lang)), c.expected) << c.what;
}

// The keys a caller compares many texts by tell equal exactly the bytes
// that stroemancmp tells equal, in each language.
TEST(Compare, KeysOfTheBoundedAccentCompareAgreeWithIt) {
    for (const char* language : {"DE", "de", "RU", "ru", "EN", "R"}) {
        const char* keys = stroemancmp_keys(language);
        for (int a = 1; a < 256; ++a)
            for (int b = 1; b < 256; ++b) {
                const char x[2] = {static_cast<char>(a), '\0'}, y[2] = {static_cast<char>(b), '\0'};
                ASSERT_EQ(keys[a] == keys[b], stroemancmp(x, y, 1, language) == 0)
                    << language << " " << a << " " << b;
            }
    }
}

TEST(Compare, SingleLettersInDictionaryOrder) {
    auto acc = [](unsigned a, unsigned b, const char* lang) {
        char x = B(a), y = B(b);
        return vq_codr_accompare(&x, &y, lang);
    };
    EXPECT_EQ(acc(0x84, 0x94, "DE"), 3 - 26);  // positions in the alphabet
    EXPECT_EQ(acc(0x84, 'z', "DE"), 0x84);     // special after everything
    EXPECT_EQ(acc('z', 0xE1, "DE"), -0xE1);
    EXPECT_EQ(acc('a', 'b', "DE"), -1);
    EXPECT_EQ(acc(0x8E, 0x84, "DE"), 0x8E - 0x84);  // capital not in the alphabet
    EXPECT_EQ(acc(0x84, 0x94, "RU"), 0x84 - 0x94);
    EXPECT_EQ(acc(0x84, 'z', "EN"), 0x84 - 'z');

    auto tacc = [](unsigned a, unsigned b, const char* lang, short* tie) {
        char x = B(a), y = B(b);
        return vq_codr_taccompare(&x, &y, lang, tie);
    };
    short tie = 0;
    EXPECT_EQ(tacc(0x84, 'a', "DE", &tie), 0);
    EXPECT_EQ(tie, 3);  // a umlaut is three places after a
    EXPECT_EQ(tacc('u', 0x81, "DE", &tie), 0);
    EXPECT_EQ(tie, 3);  // the first difference is kept
    EXPECT_EQ(tacc(0xE1, 't', "DE", &tie), 's' - 't');
    EXPECT_EQ(tacc('b', 'c', "DE", &tie), -1);
    EXPECT_EQ(tacc(0x84, 'a', "R", &tie), 0x84 - 'a');
    EXPECT_EQ(tacc(0x84, 'a', "DE", nullptr), 0);
}

// ---- script -----------------------------------------------------------------

TEST(Script, MajorityOfLetters) {
    struct S {
        const char* text;
        const char* pair;
        short buf, word;
    };
    const S cases[] = {
        {"ab\xa0\xa1", "DEEN", -1, 0},      // two and two
        {"ab\xa0\xa1\xa2", nullptr, 3, 3},  // more Cyrillic
        {"abc\xa0", "RUEN", 0, 0},          // more Latin
        {"12 ,.", "DEEN", -1, -1},          // no letters
        {"\xb7\xb6\xa0", "DEEN", 0, 0},     // 850 capitals count as Latin
        {"\xb7\xb6\xa0", "RUEN", 1, 1},     // ...but not for the bilingual pair
        {"\xb7\xb6\xa0", nullptr, 1, 1},    // ...nor without a pair
        {"\x84", "DEEN", 1, 1},             // German specials count as Cyrillic
        {"", "DEEN", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vq_codr_is_buf_ru_language(c.text, 100, c.pair), c.buf) << c.text;
        EXPECT_EQ(vq_word_is_rus_language(c.text, c.pair), c.word) << c.text;
    }
    EXPECT_EQ(vq_codr_is_buf_ru_language(nullptr, 10, nullptr), -1);
    EXPECT_EQ(vq_word_is_rus_language(nullptr, nullptr), -1);
    // The length bounds the scan.
    EXPECT_EQ(vq_codr_is_buf_ru_language("\xa0\xa1xyz", 2, nullptr), 2);
    EXPECT_EQ(vq_codr_is_buf_ru_language("\xa0\xa1xyz", 5, nullptr), 0);
    EXPECT_EQ(vq_codr_is_buf_ru_language("\xa0\xa1xyz", 0, nullptr), -1);
}

// ---- dictionary text ----------------------------------------------------

TEST(DictionaryText, WindowsToInternalByLanguage) {
    char out[32];
    // 0xE4 is a-umlaut in 1252 and de in 1251.
    char* end = strdicansitooem("\xe4x", out, "DEEN");
    EXPECT_STREQ(out, "\x84x");
    EXPECT_EQ(end, out + 2);
    strdicansitooem("\xe4x", out, "RUEN");
    EXPECT_STREQ(out, "\xa4x");
    strdicansitooem("\xe4x", out, "ENRU");
    EXPECT_STREQ(out, "\xa4x");
    strdicansitooem("\xe4x", out, "enru");  // only as written
    EXPECT_STREQ(out, "\x84x");
    strdicansitooem("\xe4x", out, nullptr);
    EXPECT_STREQ(out, "\x84x");
}

TEST(DictionaryText, InternalToWindowsWordByWord) {
    struct D {
        const char* src;
        const char* lang;
        const char* out;
    };
    const D cases[] = {
        // Bilingual pairs: the whole text is Cyrillic.
        {"\xa4\x84", "ENRU", "\xe4\xc4"},
        // German target: a special letter after Latin letters is Latin...
        {"M\x81ller", "ENDE", "M\xfcller"},
        // ...after Cyrillic letters Cyrillic (0x81 is 866 B)...
        {"\xa0\x81", "ENDE", "\xe0\xc1"},
        // ...at the start it looks at the next byte.
        {"\x84rger", "ENDE", "\xe4rger"},
        {"\x84\xa0", "ENDE", "\xc4\xe0"},
        {"\x84", "ENDE", "\xc4"},
        // Counts start again after a blank but not after a hyphen.
        {"ab \x84", "ENDE", "ab \xc4"},
        {"ab-\x84", "ENDE", "ab-\xe4"},
        // Without special letters: 866 letters and box drawing through 866.
        {"\xa0-\xc4 7", "ENDE", "\xe0-- 7"},
        // Without a language nothing is special.
        {"M\x81ller", nullptr, "M\xc1ller"},
        // A two-letter language is its own target.
        {"M\x81ller", "DE", "M\xfcller"},
    };
    for (const auto& c : cases) {
        char out[32];
        char* end = strdicoemtoansi(c.src, out, c.lang);
        EXPECT_STREQ(out, c.out) << c.src;
        EXPECT_EQ(end, out + std::strlen(c.out));
        char in_place[32];
        std::strcpy(in_place, c.src);
        strdicoemtoansi(in_place, in_place, c.lang);
        EXPECT_STREQ(in_place, c.out) << c.src;
    }
}

// ---- letter sets ------------------------------------------------------------

TEST(LetterSets, Membership) {
    EXPECT_STREQ(GetDeVowel(), "aeiouy\x84\x81\x94");
    EXPECT_STREQ(GetEnVowel(), "aeiouy");
    EXPECT_STREQ(GetDeConsonant(), GetEnConsonant());
    EXPECT_EQ(std::strlen(GetDeConsonant()), 20u);
    EXPECT_EQ(std::strlen(GetRuVowel()), 11u);
    EXPECT_EQ(std::strlen(GetRuConsonant()), 21u);
    // German and English: every ASCII small letter is exactly one of the two
    // kinds; capitals are neither.
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_NE(!IsEnVowel(c), !IsEnConsonant(c)) << c;
        EXPECT_EQ(IsDeVowel(c), IsEnVowel(c)) << c;
        EXPECT_EQ(IsDeVowel(char(c - 32)), 0) << c;
    }
    EXPECT_EQ(V(IsDeVowel(B(0x84))), 0x84u);
    EXPECT_EQ(IsEnVowel(B(0x84)), 0);
    EXPECT_EQ(IsDeVowel('\0'), 0);
    // Russian: the 32 small letters without yo split into 11 vowels and 21
    // consonants.
    for (short i = 0; i < kRuAbcSize; ++i) {
        char c = ru_oem_index_abc(i);
        EXPECT_NE(!IsRuVowel(c), !IsRuConsonant(c)) << i;
    }
    EXPECT_EQ(IsRuVowel(B(0x80)), 0);  // capitals are not in the sets
    EXPECT_EQ(IsRuConsonant('b'), 0);
}

TEST(LetterSets, VoicedAndVoiceless) {
    // z-s, b-p, d-t, g-k, v-f, zh-sh
    const char* voiced = "\xa7\xa1\xa4\xa3\xa2\xa6";
    const char* voiceless = "\xe1\xaf\xe2\xaa\xe4\xe8";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ToRuVoiceLessConsonant(voiced[i]), voiceless[i]) << i;
        EXPECT_EQ(ToRuVoicedConsonant(voiceless[i]), voiced[i]) << i;
        EXPECT_EQ(IsRuVoicedConsonant(voiced[i]), voiced[i]);
        EXPECT_EQ(IsRuVoiceLessConsonant(voiceless[i]), voiceless[i]);
        EXPECT_EQ(IsRuVoicedConsonant(voiceless[i]), 0);
        EXPECT_TRUE(IsRuConsonant(voiced[i]) && IsRuConsonant(voiceless[i]));
    }
    EXPECT_EQ(ToRuVoiceLessConsonant(B(0xA0)), B(0xA0));  // a stays
    EXPECT_EQ(IsRuVoicedConsonant(B(0xE9)), 0);           // shch is voiceless
    EXPECT_EQ(ToRuVoicedConsonant(B(0xE9)), B(0xE9));
    EXPECT_EQ(IsRuVoicedConsonant('\0'), 0);
}

TEST(LetterSets, Vowels) {
    EXPECT_EQ(isvowel('a'), 1);
    EXPECT_EQ(isvowel('y'), 6);
    EXPECT_EQ(isvowel('Y'), 12);
    EXPECT_EQ(isvowel('b'), 0);
    EXPECT_EQ(isvowel('\0'), 0);
    EXPECT_EQ(isvowel(B(0x84)), 0);
    // a ye i o u y, small and capital
    for (unsigned c : {0xA0u, 0xA5u, 0xA8u, 0xAEu, 0xE3u, 0xEBu, 0x80u, 0x85u, 0x88u, 0x8Eu, 0x93u, 0x9Bu})
        EXPECT_EQ(isrvowel(B(c)), 1) << c;
    for (unsigned c : {0xEFu, 0xEEu, 0xA1u, 0xF1u, unsigned('a'), 0u}) EXPECT_EQ(isrvowel(B(c)), 0) << c;
}

TEST(GermanContractions, TheArticleAPrepositionHolds) {
    // 0x81 u-umlaut, 0x9A its capital (not an ASCII letter: no match).
    const struct {
        const char* word;
        const char* article;
    } cases[] = {{"im", "dem"},
                 {"Zum", "dem"},
                 {"zur", "der"},
                 {"ins", "das"},
                 {"\x81"
                  "bers",
                  "das"},
                 {"in", nullptr},
                 {"\x9A"
                  "bers",
                  nullptr},
                 {"", nullptr}};
    for (const auto& c : cases) {
        const char* got = de_contracted_article(c.word);
        if (c.article)
            EXPECT_STREQ(got, c.article) << c.word;
        else
            EXPECT_EQ(got, nullptr) << c.word;
    }
    EXPECT_EQ(de_contracted_article(nullptr), nullptr);
}

}  // namespace
