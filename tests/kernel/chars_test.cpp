#include <gtest/gtest.h>

#include <cstdio>

#include <cctype>
#include <cstring>
#include <string>

#include "kernel/chars.h"

using namespace gorvan;

namespace {

char B(unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); }
unsigned V(char c) { return static_cast<unsigned char>(c); }

// ---- single cases, grouped by function -------------------------------------

struct TestCase {
    const char* what;
    short (*fn)(char);
    unsigned ch;
    short expected;
};

const TestCase kTests[] = {
    {"isoemalpha a-acute (850 0xA0)", isoemalpha, 0xA0, 0},
    {"isoemalpha a-umlaut", isoemalpha, 0x84, 1},
    {"isoemalpha capital A-grave (in box range)", isoemalpha, 0xB7, 1},
    {"isoemupper capital A-umlaut", isoemupper, 0x8E, 1},
    {"isoemlower capital A-umlaut", isoemlower, 0x8E, 0},
    {"isoemupper sharp s", isoemupper, 0xE1, 1},
    {"isoemlower sharp s", isoemlower, 0xE1, 1},
    {"isoemcapital sharp s", isoemcapital, 0xE1, 0},
    {"isoemsmall sharp s", isoemsmall, 0xE1, 0},
    {"isoemcapital capital A-umlaut", isoemcapital, 0x8E, 1},
    {"isoemsmall a-umlaut", isoemsmall, 0x84, 1},
    {"isoemupper i-circumflex is not a capital", isoemupper, 0x8C, 0},
    {"isoemlower i-circumflex", isoemlower, 0x8C, 1},
    {"isoemlower small oe", isoemlower, 0x9C, 1},
    {"isoemupper capital oe", isoemupper, kOemCapitalOe, 1},
    {"isoemalnum digit", isoemalnum, '7', 1},
    {"isoemalnum sign", isoemalnum, '+', 0},
    {"isansialpha a-acute (1252 0xE1)", isansialpha, 0xE1, 0},
    {"isansialpha a-umlaut", isansialpha, 0xE4, 1},
    {"isansiupper capital OE", isansiupper, 0x8C, 1},
    {"isansilower small oe", isansilower, 0x9C, 1},
    {"isansialnum digit", isansialnum, '0', 1},
    {"isruoemupper capital yo", isruoemupper, 0xF0, 1},
    {"isruoemlower capital yo", isruoemlower, 0xF0, 0},
    {"isruoemlower small yo", isruoemlower, 0xF1, 1},
    {"isruoemalpha box line", isruoemalpha, 0xB3, 0},
    {"isruoemalpha small ya", isruoemalpha, 0xEF, 1},
    {"isruoemalpha 0xF2", isruoemalpha, 0xF2, 0},
    {"isruoemalnum ASCII a", isruoemalnum, 'a', 0},
    {"isruoemalnum digit", isruoemalnum, '5', 1},
    {"isruansiupper capital yo", isruansiupper, 0xA8, 1},
    {"isruansilower small yo", isruansilower, 0xB8, 1},
    {"isruansilower small ya", isruansilower, 0xFF, 1},
    {"isruansialpha 0xBF", isruansialpha, 0xBF, 0},
    {"isruansialnum ASCII a", isruansialnum, 'a', 0},
    {"_isxdigit F", _isxdigit, 'F', 1},
    {"_isxdigit g", _isxdigit, 'g', 0},
    {"_isspace vertical tab", _isspace, 0x0B, 1},
    {"_isspace 0x0E", _isspace, 0x0E, 0},
    {"_iscntrl DEL", _iscntrl, 0x7F, 1},
    {"_iscntrl 0x80", _iscntrl, 0x80, 0},
};

TEST(CharTests, SingleCases) {
    for (const auto& t : kTests) EXPECT_EQ(t.fn(B(t.ch)), t.expected) << t.what;
}

struct MapCase {
    const char* what;
    char (*fn)(char);
    unsigned ch;
    unsigned expected;
};

const MapCase kMaps[] = {
    {"tooemupper a-umlaut", tooemupper, 0x84, 0x8E},
    {"tooemlower A-umlaut", tooemlower, 0x8E, 0x84},
    {"tooemupper sharp s", tooemupper, 0xE1, 0xE1},
    {"tooemlower sharp s", tooemlower, 0xE1, 0xE1},
    {"tooemupper small oe", tooemupper, 0x9C, kOemCapitalOe},
    {"tooemlower capital oe", tooemlower, kOemCapitalOe, 0x9C},
    {"tooemlower i-circumflex stays", tooemlower, 0x8C, 0x8C},
    {"tooemupper i-circumflex", tooemupper, 0x8C, 0xD7},
    {"tooemupper a-acute stays", tooemupper, 0xA0, 0xA0},
    {"tooemupper z", tooemupper, 'z', 'Z'},
    {"toansiupper a-acute", toansiupper, 0xE1, 0xC1},
    {"toansiupper y-diaeresis", toansiupper, 0xFF, 0x9F},
    {"toansiupper sharp s", toansiupper, 0xDF, 0xDF},
    {"toansiupper division sign", toansiupper, 0xF7, 0xF7},
    {"toansiupper s-caron", toansiupper, 0x9A, 0x8A},
    {"toansiupper oe", toansiupper, 0x9C, 0x8C},
    {"toansilower multiplication sign", toansilower, 0xD7, 0xD7},
    {"toansilower Y-diaeresis", toansilower, 0x9F, 0xFF},
    {"toansilower A-grave", toansilower, 0xC0, 0xE0},
    {"toansilower sharp s", toansilower, 0xDF, 0xDF},
    {"toruansiupper a", toruansiupper, 'a', 'A'},
    {"toruansiupper ya", toruansiupper, 0xFF, 0xDF},
    {"toruansiupper yo", toruansiupper, 0xB8, 0xA8},
    {"toruansilower YO", toruansilower, 0xA8, 0xB8},
    {"toruansilower Z", toruansilower, 'Z', 'z'},
    {"toruoemupper a stays", toruoemupper, 'a', 'a'},
    {"toruoemupper small a", toruoemupper, 0xA0, 0x80},
    {"toruoemupper small r", toruoemupper, 0xE0, 0x90},
    {"toruoemupper yo", toruoemupper, 0xF1, 0xF0},
    {"toruoemlower YO", toruoemlower, 0xF0, 0xF1},
    {"toruoemlower YA", toruoemlower, 0x9F, 0xEF},
    {"toruoemlower A stays", toruoemlower, 'A', 'A'},
    {"ascii_toupper a-umlaut stays", ascii_toupper, 0x84, 0x84},
    {"ascii_tolower Q", ascii_tolower, 'Q', 'q'},
};

TEST(CaseMapping, SingleCases) {
    for (const auto& m : kMaps) EXPECT_EQ(V(m.fn(B(m.ch))), m.expected) << m.what;
}

// ---- whole-range properties ------------------------------------------------

TEST(CaseMapping, AsciiFunctionsMatchCLocaleOnAscii) {
    for (unsigned c = 0; c < 256; ++c) {
        char ch = B(c);
        if (c < 0x80) {
            EXPECT_EQ(_isupper(ch) != 0, std::isupper(int(c)) != 0) << c;
            EXPECT_EQ(_islower(ch) != 0, std::islower(int(c)) != 0) << c;
            EXPECT_EQ(_isalpha(ch) != 0, std::isalpha(int(c)) != 0) << c;
            EXPECT_EQ(_isdigit(ch) != 0, std::isdigit(int(c)) != 0) << c;
            EXPECT_EQ(_isalnum(ch) != 0, std::isalnum(int(c)) != 0) << c;
            EXPECT_EQ(_isxdigit(ch) != 0, std::isxdigit(int(c)) != 0) << c;
            EXPECT_EQ(_isspace(ch) != 0, std::isspace(int(c)) != 0) << c;
            EXPECT_EQ(_iscntrl(ch) != 0, std::iscntrl(int(c)) != 0) << c;
            EXPECT_EQ(V(ascii_toupper(ch)), unsigned(std::toupper(int(c)))) << c;
            EXPECT_EQ(V(ascii_tolower(ch)), unsigned(std::tolower(int(c)))) << c;
        } else {
            EXPECT_FALSE(_isalnum(ch) || _isspace(ch) || _iscntrl(ch) || _isxdigit(ch)) << c;
            EXPECT_EQ(V(ascii_toupper(ch)), c);
            EXPECT_EQ(V(ascii_tolower(ch)), c);
        }
    }
}

// For each page: letters are exactly upper or lower (sharp s both), the
// case maps turn one into the other and back, and non-letters stay.
struct Page {
    const char* name;
    short (*alpha)(char);
    short (*upper)(char);
    short (*lower)(char);
    char (*toupper)(char);
    char (*tolower)(char);
    unsigned self_cased;  // a letter that is both upper and lower, or 0
};

const Page kPages[] = {
    {"850", isoemalpha, isoemupper, isoemlower, tooemupper, tooemlower, 0xE1},
    {"866", isruoemalpha, isruoemupper, isruoemlower, toruoemupper, toruoemlower, 0},
    {"1251", isruansialpha, isruansiupper, isruansilower, toruansiupper, toruansilower, 0},
};

TEST(CaseMapping, CaseRoundTripOverAllBytes) {
    for (const auto& p : kPages) {
        int letters = 0;
        for (unsigned c = 1; c < 256; ++c) {
            char ch = B(c);
            bool a = p.alpha(ch), up = p.upper(ch), lo = p.lower(ch);
            EXPECT_EQ(a, up || lo) << p.name << " " << c;
            if (c == p.self_cased) continue;
            EXPECT_FALSE(up && lo) << p.name << " " << c;
            if (lo) {
                ++letters;
                EXPECT_TRUE(p.upper(p.toupper(ch))) << p.name << " " << c;
                EXPECT_EQ(V(p.tolower(p.toupper(ch))), c) << p.name << " " << c;
                EXPECT_EQ(V(p.tolower(ch)), c) << p.name << " " << c;
            } else if (up) {
                EXPECT_EQ(V(p.toupper(p.tolower(ch))), c) << p.name << " " << c;
                EXPECT_EQ(V(p.toupper(ch)), c) << p.name << " " << c;
            }
        }
        EXPECT_GT(letters, 0) << p.name;
    }
    // 866 and 1251 know only Cyrillic letters; 1251 still maps ASCII case.
    EXPECT_EQ(V(toruoemupper('q')), unsigned('q'));
    EXPECT_EQ(V(toruansiupper('q')), unsigned('Q'));
}

TEST(CaseMapping, OemLettersAreAsciiAndThePairs) {
    // The 850 letters are the ASCII letters and those of the pair table,
    // each pair mapped onto itself, nothing else.
    for (unsigned c = 0; c < 256; ++c) {
        bool in_pairs = false;
        for (int i = 0; i < kCasePairCount; ++i)
            in_pairs = in_pairs || oem_case_pairs[i].lower == c || oem_case_pairs[i].upper == c;
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        EXPECT_EQ(isoemalpha(B(c)) != 0, ascii || in_pairs) << c;
        if (!ascii && !in_pairs) {
            EXPECT_EQ(V(tooemupper(B(c))), c) << c;
            EXPECT_EQ(V(tooemlower(B(c))), c) << c;
        }
    }
    for (int i = 0; i < kCasePairCount; ++i) {
        EXPECT_EQ(V(tooemupper(B(oem_case_pairs[i].lower))), oem_case_pairs[i].upper) << i;
        EXPECT_EQ(V(tooemlower(B(oem_case_pairs[i].upper))), oem_case_pairs[i].lower) << i;
    }
}

TEST(CaseMapping, CyrillicPagesHave66Letters) {
    int oem = 0, ansi = 0;
    for (unsigned c = 0; c < 256; ++c) {
        oem += isruoemalpha(B(c));
        ansi += isruansialpha(B(c));
    }
    EXPECT_EQ(oem, 66);
    EXPECT_EQ(ansi, 66);
}

TEST(CaseMapping, AnsiRangesKeepLetterClass) {
    // Every 1252 letter of the pair table keeps its class through the range
    // mappings, and the pair table agrees with them.
    for (int i = 0; i < kCasePairCount; ++i) {
        char lo = B(ansi_case_pairs[i].lower), up = B(ansi_case_pairs[i].upper);
        EXPECT_EQ(toansiupper(lo), up) << i;
        EXPECT_EQ(toansilower(up), lo) << i;
    }
    for (unsigned c = 0x80; c < 256; ++c) {
        unsigned u = V(toansiupper(B(c)));
        if (u != c) {
            EXPECT_EQ(V(toansilower(B(u))), c) << c;
        }
    }
}

TEST(CasePairs, TablesAreParallelAndClosed) {
    EXPECT_EQ(ansi_case_pairs[kCasePairCount].lower, 0);
    EXPECT_EQ(ansi_case_pairs[kCasePairCount].upper, 0);
    EXPECT_EQ(oem_case_pairs[kCasePairCount].lower, 0);
    EXPECT_EQ(oem_case_pairs[kCasePairCount].upper, 0);
    for (int i = 0; i < kCasePairCount; ++i) {
        EXPECT_NE(oem_case_pairs[i].lower, 0);
        // Sharp s is the only letter that is its own capital in both.
        bool self_a = ansi_case_pairs[i].lower == ansi_case_pairs[i].upper;
        bool self_o = oem_case_pairs[i].lower == oem_case_pairs[i].upper;
        EXPECT_EQ(self_a, self_o) << i;
        // No byte stands for two letters of the 850 table.
        for (int j = 0; j < kCasePairCount; ++j) {
            if (i == j) continue;
            EXPECT_NE(oem_case_pairs[i].lower, oem_case_pairs[j].lower);
            EXPECT_NE(oem_case_pairs[i].lower, oem_case_pairs[j].upper);
            EXPECT_NE(oem_case_pairs[i].upper, oem_case_pairs[j].upper);
        }
    }
}

TEST(StringForms, ConvertInPlaceAndKeepNull) {
    char s[] =
        "Stra\xe1"
        "e \x84\x94\x81 xY";
    EXPECT_EQ(stroemupr(s), s);
    EXPECT_STREQ(s,
                 "STRA\xe1"
                 "E \x8e\x99\x9a XY");
    EXPECT_EQ(stroemlwr(s), s);
    EXPECT_STREQ(s,
                 "stra\xe1"
                 "e \x84\x94\x81 xy");

    char r[] = "\x8f\xe0\xa8\xa2\xa5\xe2 a";  // 866 "Privet a"
    strruoemlwr(r);
    EXPECT_STREQ(r, "\xaf\xe0\xa8\xa2\xa5\xe2 a");
    strruoemupr(r);
    EXPECT_STREQ(r, "\x8f\x90\x88\x82\x85\x92 a");

    char w[] = "\xcf\xf0\xe8 ab";  // 1251
    strruansiupr(w);
    EXPECT_STREQ(w, "\xcf\xd0\xc8 AB");
    strruansilwr(w);
    EXPECT_STREQ(w, "\xef\xf0\xe8 ab");

    char l[] = "\xc4rger";  // 1252
    stransilwr(l);
    EXPECT_STREQ(l, "\xe4rger");
    stransiupr(l);
    EXPECT_STREQ(l, "\xc4RGER");

    char a[] = "abC\x84";
    ascii_strupr(a);
    EXPECT_STREQ(a, "ABC\x84");
    ascii_strlwr(a);
    EXPECT_STREQ(a, "abc\x84");

    char* (*forms[])(char*) = {ascii_strupr, ascii_strlwr, stroemupr,   stroemlwr,    stransiupr,
                               stransilwr,   strruoemupr,  strruoemlwr, strruansiupr, strruansilwr};
    for (auto f : forms) EXPECT_EQ(f(nullptr), nullptr);
}

// ---- punctuation and dispatch ---------------------------------------------

TEST(Punctuation, ByCode) {
    struct P {
        short (*fn)(char, short);
        unsigned ch;
        short code;
        short expected;
    };
    const P cases[] = {
        {ischpunct, ' ', 0, 1},     {ischpunct, 'a', 0, 0},     {ischpunct, '9', 5, 0},
        {ischpunct, 0xA0, 0, 0},    {ischpunct, 0xB0, 0, 1},    {ischpunct, 0xE1, 0, 0},
        {ischpunct, 0xF2, 0, 1},    {ischpunct, 0xA0, 1, 1},    {ischpunct, 0xE1, 1, 0},
        {ischpunct, 0x0A, 0, 1},    {ischpunct, 0xB0, 1, 1},    {ischpunct, 0x84, 9, 0},
        {iscomma, ',', 0, 1},       {iscomma, 0x82, 0, 0},      {iscomma, 0x82, 1, 1},
        {isdash, '-', 0, 1},        {isdash, 0x96, 0, 0},       {isdash, 0x96, 1, 1},
        {isdash, 0x97, 1, 1},       {isdash, 0xAD, 1, 1},       {isdash, '_', 1, 0},
        {isapostrophe, '\'', 0, 1}, {isapostrophe, '`', 0, 1},  {isapostrophe, 0x92, 0, 0},
        {isapostrophe, 0x91, 1, 1}, {isapostrophe, 0x92, 1, 1}, {isapostrophe, 0xB4, 1, 1},
        {isqmark, '"', 0, 1},       {isqmark, 0x84, 0, 0},      {isqmark, 0x84, 1, 1},
        {isqmark, 0x93, 1, 1},      {isqmark, 0x94, 1, 1},      {isqmark, 0xAB, 1, 1},
        {isqmark, 0xBB, 1, 1},      {isqmark, '\'', 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(B(c.ch), c.code), c.expected) << c.ch << " code " << c.code;
}

TEST(Punctuation, ChpunctAtOemIsNotAlnumAndNotCyrillic) {
    for (unsigned c = 0; c < 256; ++c) {
        char ch = B(c);
        EXPECT_EQ(ischpunct(ch, 0) != 0, !(_isalnum(ch) || isruoemalpha(ch))) << c;
        EXPECT_EQ(ischpunct(ch, 1) != 0, !(_isalnum(ch) || isruansialpha(ch))) << c;
    }
}

TEST(Punctuation, SourceFormsUseTheInternalCode) {
    EXPECT_EQ(vq_codr_get_internal_code(), 0);
    for (unsigned c = 0; c < 256; ++c) {
        char ch = B(c);
        EXPECT_EQ(IsSourcePunct(ch), ischpunct(ch, 0));
        EXPECT_EQ(IsSourceComma(ch), iscomma(ch, 0));
        EXPECT_EQ(IsSourceDash(ch), isdash(ch, 0));
        EXPECT_EQ(IsSourceApostrophe(ch), isapostrophe(ch, 0));
        EXPECT_EQ(IsSourceQmark(ch), isqmark(ch, 0));
    }
}

TEST(Dispatch, ByCodeAndLanguage) {
    struct D {
        const char* lang;
        short code;
        short (*alpha)(char);
        short (*upper)(char);
        short (*lower)(char);
    };
    const D cases[] = {
        {"RU", 0, isruoemalpha, isruoemupper, isruoemlower},
        {"ru", 0, isruoemalpha, isruoemupper, isruoemlower},
        {"RUEN", 0, isruoemalpha, isruoemupper, isruoemlower},
        {"DE", 0, isoemalpha, isoemupper, isoemlower},
        {nullptr, 0, isoemalpha, isoemupper, isoemlower},
        {"R", 0, isoemalpha, isoemupper, isoemlower},
        {"Ru", 1, isruansialpha, isruansiupper, isruansilower},
        {"EN", 1, isansialpha, isansiupper, isansilower},
        {"RU", 2, _isalpha, _isupper, _islower},
        {"DE", -1, _isalpha, _isupper, _islower},
    };
    for (const auto& d : cases) {
        for (unsigned c = 0; c < 256; ++c) {
            char ch = B(c);
            EXPECT_EQ(ischalpha(ch, d.lang, d.code), d.alpha(ch)) << c;
            EXPECT_EQ(IsUCharAlpha(ch, d.lang, d.code), d.alpha(ch)) << c;
            EXPECT_EQ(ischupper(ch, d.lang, d.code), d.upper(ch)) << c;
            EXPECT_EQ(ischlower(ch, d.lang, d.code), d.lower(ch)) << c;
        }
    }
}

// ---- alphabets -----------------------------------------------------------

TEST(Alphabet, Latin) {
    EXPECT_EQ(lat_oem_abc_index('a'), 0);
    EXPECT_EQ(lat_oem_abc_index(B(0x84)), 3);   // a umlaut after a, a-grave, a-circumflex
    EXPECT_EQ(lat_oem_abc_index(B(0xE1)), 32);  // sharp s after s
    EXPECT_EQ(lat_oem_abc_index(B(0x9C)), 27);  // oe after o umlaut
    EXPECT_EQ(lat_oem_abc_index('z'), 42);
    EXPECT_EQ(lat_oem_abc_index('A'), 43);
    EXPECT_EQ(lat_oem_abc_index('\0'), 43);
    EXPECT_EQ(lat_oem_index_abc(43), '\0');
    EXPECT_EQ(lat_oem_index_abc(-1), '\0');
    for (short i = 0; i < kLatAbcSize; ++i) {
        char ch = lat_oem_index_abc(i);
        EXPECT_EQ(lat_oem_abc_index(ch), i);
        EXPECT_TRUE(isoemlower(ch)) << i;
    }
    // Base letters in order, each followed by its accented forms.
    std::string plain;
    for (short i = 0; i < kLatAbcSize; ++i)
        if (V(lat_oem_index_abc(i)) < 0x80) plain += lat_oem_index_abc(i);
    EXPECT_EQ(plain, "abcdefghijklmnopqrstuvwxyz");
}

TEST(Alphabet, Russian) {
    EXPECT_EQ(ru_oem_abc_index(B(0xF1)), 32);
    EXPECT_EQ(ru_oem_abc_index(B(0xF0)), 32);
    EXPECT_EQ(ru_oem_abc_index(B(0xEF)), 31);
    EXPECT_EQ(ru_oem_abc_index(B(0xAF)), 15);
    EXPECT_EQ(ru_oem_abc_index(B(0xE0)), 16);
    EXPECT_EQ(ru_oem_abc_index(B(0x80)), 32);
    EXPECT_EQ(ru_oem_abc_index('\0'), 32);
    EXPECT_EQ(ru_oem_index_abc(32), '\0');
    EXPECT_EQ(ru_oem_index_abc(-1), '\0');
    for (short i = 0; i < kRuAbcSize; ++i) {
        char ch = ru_oem_index_abc(i);
        EXPECT_EQ(ru_oem_abc_index(ch), i);
        EXPECT_TRUE(isruoemlower(ch)) << i;
    }
}

}  // namespace

namespace gorvan {
namespace {

TEST(Chars, AsciiCaseBlindEquality) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"CON", "con", true},
        {"DeEn", "DEEN", true},
        {"all", "ALLE", false},
        {"", "", true},
        {"\x84", "\x8E", false},  // only ASCII letters fold: 850 a-umlaut is not
                                  // A-umlaut
        {"a1", "A1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ascii_iequal(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(ascii_iequal(c.b, c.a), c.equal) << c.b << " / " << c.a;
        char field[8] = {};
        std::snprintf(field, sizeof field, "%s", c.a);
        EXPECT_EQ(ascii_iequal_field(field, sizeof field, c.b), c.equal) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(ascii_iequal("PRO", 3, "pro", 3));
    EXPECT_FALSE(ascii_iequal("PRO", 2, "pro", 3));
    // A text that fills its field has no NUL of its own.
    const char full[4] = {'D', 'E', 'E', 'N'};
    EXPECT_TRUE(ascii_iequal_field(full, sizeof full, "deen"));
    EXPECT_FALSE(ascii_iequal_field(full, sizeof full, "deenx"));
    EXPECT_FALSE(ascii_iequal_field(full, sizeof full, "dee"));
}

}  // namespace
}  // namespace gorvan
