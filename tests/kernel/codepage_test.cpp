#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/codepage.h"

using namespace gorvan;

namespace {

char B(unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); }
unsigned V(char c) { return static_cast<unsigned char>(c); }

using CharFn = char (*)(char);
using StrFn = char* (*)(const char*, char*);

// ---- the 66 Russian letters in each page -----------------------------------

enum PageId { P866, P1251, PKOI8, PISO, PMAC, kPages };

// Letter k: 0..31 capitals A..YA, 32..63 small a..ya, 64 capital YO, 65 small yo.
unsigned letter_byte(PageId page, int k) {
    // KOI8-R keeps the Latin keyboard order: position of a..ya in 0xC0..0xDF.
    static const unsigned char koi8_small[32] = {
        0xC1, 0xC2, 0xD7, 0xC7, 0xC4, 0xC5, 0xD6, 0xDA, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
        0xD2, 0xD3, 0xD4, 0xD5, 0xC6, 0xC8, 0xC3, 0xDE, 0xDB, 0xDD, 0xDF, 0xD9, 0xD8, 0xDC, 0xC0, 0xD1};
    bool small = k >= 32 && k < 64;
    int i = k % 32;
    switch (page) {
        case P866:
            if (k == 64) return 0xF0;
            if (k == 65) return 0xF1;
            if (!small) return 0x80 + i;
            return i < 16 ? 0xA0 + i : 0xE0 + i - 16;
        case P1251:
            if (k == 64) return 0xA8;
            if (k == 65) return 0xB8;
            return (small ? 0xE0 : 0xC0) + i;
        case PKOI8:
            if (k == 64) return 0xB3;
            if (k == 65) return 0xA3;
            return small ? koi8_small[i] : koi8_small[i] + 0x20;
        case PISO:
            if (k == 64) return 0xA1;
            if (k == 65) return 0xF1;
            return (small ? 0xD0 : 0xB0) + i;
        case PMAC:
            if (k == 64) return 0xDD;
            if (k == 65) return 0xDE;
            if (!small) return 0x80 + i;
            return i < 31 ? 0xE0 + i : 0xDF;
        default:
            return 0;
    }
}

struct Converter {
    const char* name;
    PageId from, to;
    CharFn ch;
    StrFn str;
};

const Converter kCyrillic[] = {
    {"mac->866", PMAC, P866, _mactooem, strmactooem},
    {"mac->866 (ru)", PMAC, P866, _mactooem, strrumactooem},
    {"866->mac", P866, PMAC, _oemtomac, stroemtomac},
    {"866->mac (ru)", P866, PMAC, _oemtomac, strruoemtomac},
    {"1251->866", P1251, P866, _ruansitooem, strruansitooem},
    {"866->1251", P866, P1251, _ruoemtoansi, strruoemtoansi},
    {"1251->koi8", P1251, PKOI8, _ansitokoi8, stransitokoi8},
    {"koi8->1251", PKOI8, P1251, _koi8toansi, strkoi8toansi},
    {"866->koi8", P866, PKOI8, _oemtokoi8, stroemtokoi8},
    {"koi8->866", PKOI8, P866, _koi8tooem, strkoi8tooem},
    {"1251->iso", P1251, PISO, _ansitoiso, stransitoiso},
    {"iso->1251", PISO, P1251, _isotoansi, strisotoansi},
    {"866->iso", P866, PISO, _oemtoiso, stroemtoiso},
    {"iso->866", PISO, P866, _isotooem, strisotooem},
};

TEST(CodePage, RussianLettersConvertInEveryDirection) {
    for (const auto& c : kCyrillic) {
        std::string src, want;
        for (int k = 0; k < 66; ++k) {
            unsigned from = letter_byte(c.from, k), to = letter_byte(c.to, k);
            EXPECT_EQ(V(c.ch(B(from))), to) << c.name << " letter " << k;
            src += B(from);
            want += B(to);
        }
        char buf[80];
        char* end = c.str(src.c_str(), buf);
        EXPECT_EQ(end - buf, 66) << c.name;
        EXPECT_EQ(std::string(buf), want) << c.name;
    }
}

TEST(CodePage, CyrillicLetterTablesMatchTheLetterTests) {
    for (int k = 0; k < 66; ++k) {
        bool small = (k >= 32 && k < 64) || k == 65;
        EXPECT_EQ(isruoemlower(B(letter_byte(P866, k))) != 0, small) << k;
        EXPECT_EQ(isruansilower(B(letter_byte(P1251, k))) != 0, small) << k;
    }
}

// ---- 1252 and 850 ----------------------------------------------------------

TEST(CodePage, CasePairsConvertOntoEachOther) {
    for (int i = 0; i < kCasePairCount; ++i) {
        const CasePair& a = ansi_case_pairs[i];
        const CasePair& o = oem_case_pairs[i];
        EXPECT_EQ(V(_ansitooem(B(a.lower))), o.lower) << i;
        EXPECT_EQ(V(_ansitooem(B(a.upper))), o.upper) << i;
        EXPECT_EQ(V(_oemtoansi(B(o.lower))), a.lower) << i;
        EXPECT_EQ(V(_oemtoansi(B(o.upper))), a.upper) << i;
    }
}

// Every Latin-1 character is in 850 too; these keep their identity.
TEST(CodePage, WesternLettersKeepTheirIdentity) {
    struct L {
        unsigned ansi, oem;
        const char* what;
    };
    const L cases[] = {
        {0xE1, 0xA0, "a acute"},
        {0xC1, 0xB5, "A acute"},
        {0xED, 0xA1, "i acute"},
        {0xF3, 0xA2, "o acute"},
        {0xFA, 0xA3, "u acute"},
        {0xF1, 0xA4, "n tilde"},
        {0xD1, 0xA5, "N tilde"},
        {0xE5, 0x86, "a ring"},
        {0xC5, 0x8F, "A ring"},
        {0xE6, 0x91, "ae"},
        {0xC6, 0x92, "AE"},
        {0xF8, 0x9B, "o slash"},
        {0xD8, 0x9D, "O slash"},
        {0xFF, 0x98, "y diaeresis"},
        {0xE3, 0xC6, "a tilde"},
        {0xC3, 0xC7, "A tilde"},
        {0xF0, 0xD0, "eth"},
        {0xCC, 0xDE, "I grave"},
        {0xA0, 0xFF, "no-break space"},
        {0xB0, 0xF8, "degree"},
        {0xA7, 0xF5, "section"},
        {0xA9, 0xB8, "copyright"},
        {0xB1, 0xF1, "plus-minus"},
        {0xA2, 0xBD, "cent"},
        {0xA3, kOemPound, "pound"},
        {0x9C, kOemSmallOe, "oe"},
        {0x8C, kOemCapitalOe, "OE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(V(_ansitooem(B(c.ansi))), c.oem) << c.what;
        EXPECT_EQ(V(_oemtoansi(B(c.oem))), c.ansi) << c.what;
    }
}

// ---- named single cases ---------------------------------------------------

TEST(CodePage, SingleCases) {
    struct S {
        const char* what;
        CharFn fn;
        unsigned in, out;
    };
    const S cases[] = {
        {"1251 quote", _ruansitooem, 0x93, '"'},
        {"1251 guillemet", _ruansitooem, 0xBB, '"'},
        {"1251 low quote", _ruansitooem, 0x82, ','},
        {"1251 left single quote", _ruansitooem, 0x91, '`'},
        {"1251 right single quote", _ruansitooem, 0x92, '\''},
        {"1251 soft hyphen", _ruansitooem, 0xAD, '-'},
        {"1251 ghe with upturn stays a letter", _ruansitooem, 0xB4, 0xA3},
        {"1251 no-break space", _ruansitooem, 0xA0, 0xFF},
        {"1251 numero", _ruansitooem, 0xB9, 0xFC},
        {"1251 Ukrainian ie", _ruansitooem, 0xAA, 0xF2},
        {"866 U", _ruoemtoansi, 0x93, 0xD3},
        {"866 horizontal line", _ruoemtoansi, 0xC4, '-'},
        {"866 double vertical", _ruoemtoansi, 0xBA, ':'},
        {"866 vertical", _ruoemtoansi, 0xB3, ':'},
        {"866 double horizontal", _ruoemtoansi, 0xCD, '='},
        {"866 corner", _ruoemtoansi, 0xC9, '+'},
        {"866 shade", _ruoemtoansi, 0xB0, '+'},
        {"866 degree", _ruoemtoansi, 0xF8, 0xB0},
        {"866 no-break space", _ruoemtoansi, 0xFF, 0xA0},
        {"866 black square", _ruoemtoansi, 0xFE, '+'},
        {"850 A grave", _oemtoansi, 0xB7, 0xC0},
        {"850 A acute", _oemtoansi, 0xB5, 0xC1},
        {"850 corner", _oemtoansi, 0xC9, '+'},
        {"850 double horizontal", _oemtoansi, 0xCD, '='},
        {"850 dotless i", _oemtoansi, 0xD5, 'i'},
        {"850 guillemet", _oemtoansi, 0xAE, 0xAB},
        {"1252 a acute", _ansitooem, 0xE1, 0xA0},
        {"1252 sharp s", _ansitooem, 0xDF, 0xE1},
        {"1252 en dash", _ansitooem, 0x96, '-'},
        {"1252 guillemet", _ansitooem, 0xAB, '"'},
        {"1252 acute accent", _ansitooem, 0xB4, '\''},
        {"1252 S caron", _ansitooem, 0x8A, 'S'},
        {"1252 z caron", _ansitooem, 0x9E, 'z'},
        {"1252 Y diaeresis", _ansitooem, 0x9F, 'Y'},
        {"1252 euro", _ansitooem, 0x80, '+'},
        {"1252 unassigned", _ansitooem, 0x81, 0x81},
        {"koi8 YO", _koi8toansi, 0xB3, 0xA8},
        {"koi8 box", _koi8toansi, 0xB5, '+'},
        {"koi8 horizontal line", _koi8toansi, 0x80, '-'},
        {"koi8 vertical line", _koi8toansi, 0x81, ':'},
        {"koi8 copyright", _koi8toansi, 0xBF, 0xA9},
        {"koi8 no-break space", _koi8toansi, 0x9A, 0xA0},
        {"koi8 horizontal line to 866", _koi8tooem, 0x80, 0xC4},
        {"1251 quote to koi8", _ansitokoi8, 0x94, '"'},
        {"1251 quote to iso", _ansitoiso, 0x84, '"'},
        {"iso numero", _isotoansi, 0xF0, 0xB9},
        {"iso section", _isotooem, 0xFD, '+'},
        {"mac ya", _mactooem, 0xDF, 0xEF},
        {"mac euro", _mactooem, 0xFF, '+'},
        {"866 ya to mac", _oemtomac, 0xEF, 0xDF},
    };
    for (const auto& c : cases) EXPECT_EQ(V(c.fn(B(c.in))), c.out) << c.what;
}

// ---- whole-table properties ----------------------------------------------

struct Pair {
    const char* name;
    CharFn there, back;
    // Bytes of the first page that the second page lacks and that go to a
    // letter or sign standing in for them there: they cannot come back.
    const char* lossy;
};

const Pair kPairs[] = {
    {"1252/850", _ansitooem, _oemtoansi, "\x95"},
    {"850/1252", _oemtoansi, _ansitooem, ""},
    {"1251/866", _ruansitooem, _ruoemtoansi,
     "\x80\x81\x83\x8a\x8c\x8d\x8e\x8f\x90\x95\x9a\x9c\x9d\x9e\x9f\xa3\xa5\xb2\xb3\xb4\xb5\xbc\xbd\xbe"},
    {"866/1251", _ruoemtoansi, _ruansitooem, "\xf9"},
    {"1251/koi8", _ansitokoi8, _koi8toansi,
     "\x80\x81\x83\x8a\x8c\x8d\x8e\x8f\x90\x95\x9a\x9c\x9d\x9e\x9f\xa1\xa2\xa3\xa5\xaa\xaf"
     "\xb2\xb3\xb4\xb5\xba\xbc\xbd\xbe\xbf"},
    {"koi8/1251", _koi8toansi, _ansitokoi8, "\x95"},
    {"866/koi8", _oemtokoi8, _koi8tooem, "\xf2\xf3\xf4\xf5\xf6\xf7"},
    {"koi8/866", _koi8tooem, _oemtokoi8, ""},
    {"1251/iso", _ansitoiso, _isotoansi, "\xa5\xb4\xb5"},
    {"iso/1251", _isotoansi, _ansitoiso, ""},
    {"866/iso", _oemtoiso, _isotooem, ""},
    {"iso/866", _isotooem, _oemtoiso,
     "\xa2\xa3\xa5\xa6\xa8\xa9\xaa\xab\xac\xaf\xf2\xf3\xf5\xf6\xf8\xf9\xfa\xfb\xfc\xff"},
    {"mac/866", _mactooem, _oemtomac,
     "\xa2\xa7\xab\xac\xae\xaf\xb4\xb5\xb6\xb7\xbc\xbd\xbe\xbf\xc0\xc1\xc4\xcb\xcc\xcd\xce\xcf"
     "\xda\xdb"},
    {"866/mac", _oemtomac, _mactooem, ""},
};

TEST(CodePage, AsciiPassesThroughEveryConverter) {
    for (const auto& p : kPairs)
        for (unsigned c = 0; c < 0x80; ++c) EXPECT_EQ(V(p.there(B(c))), c) << p.name;
}

// Every byte comes back unchanged after the way there and back, unless it
// became ASCII on either leg (a mark, a sign or box drawing the other page
// lacks), is listed as a stand-in letter, or means nothing in its page.
TEST(CodePage, RoundTripOverAllBytes) {
    for (const auto& p : kPairs) {
        for (unsigned c = 0x80; c < 256; ++c) {
            unsigned there = V(p.there(B(c)));
            unsigned back = V(p.back(B(there)));
            bool lossy = std::strchr(p.lossy, int(c)) != nullptr;
            if (there < 0x80 || back < 0x80 || back == c) {
                EXPECT_FALSE(lossy && back == c) << p.name << " listed but reversible " << c;
                continue;
            }
            bool undefined = std::string(p.name).substr(0, 5) == "1252/" &&
                             (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
            undefined |= std::string(p.name).substr(0, 5) == "1251/" && c == 0x98;
            undefined |= std::string(p.name).substr(0, 4) == "iso/" && c < 0xA0;
            EXPECT_TRUE(lossy || undefined) << p.name << " byte " << c << " -> " << there << " -> " << back;
        }
    }
}

// The signs of 1251 and 866 (marks, currency, box drawing) never turn into
// Cyrillic letters, as keeping their byte values would make them.
TEST(CodePage, SignsNeverBecomeLetters) {
    const char* signs1251 =
        "\x82\x84\x85\x86\x87\x88\x89\x8b\x91\x92\x93\x94\x95\x96\x97\x99\x9b"
        "\xa0\xa4\xa6\xa7\xa9\xab\xac\xad\xae\xb0\xb1\xb6\xb7\xb9\xbb";
    for (const char* p = signs1251; *p; ++p) {
        EXPECT_FALSE(isruoemalpha(_ruansitooem(*p))) << V(*p);
        EXPECT_FALSE(isruoemalpha(_isotooem(_ansitoiso(*p)))) << V(*p);
        EXPECT_FALSE(isruansialpha(_koi8toansi(_ansitokoi8(*p)))) << V(*p);
    }
    for (unsigned c = 0xB0; c < 0xE0; ++c) {  // 866 box drawing
        EXPECT_FALSE(isruansialpha(_ruoemtoansi(B(c)))) << c;
        EXPECT_LT(V(_ruoemtoansi(B(c))), 0x80u) << c;
        EXPECT_FALSE(isruoemalpha(_koi8tooem(_oemtokoi8(B(c))))) << c;
    }
    for (unsigned c = 0xF8; c < 0x100; ++c) {  // 866 signs after the letters
        EXPECT_FALSE(isruansialpha(_ruoemtoansi(B(c)))) << c;
        EXPECT_FALSE(isruoemalpha(_isotooem(_oemtoiso(B(c))))) << c;
    }
}

// ---- string forms ----------------------------------------------------------

TEST(CodePage, StringFormsReturnTheEndAndWorkInPlace) {
    // "Yolka" in 1251 and 866.
    char out[16];
    char* end = strruansitooem("\xa8\xeb\xea\xe0", out);
    EXPECT_STREQ(out, "\xf0\xab\xaa\xa0");
    EXPECT_EQ(end, out + 4);
    EXPECT_EQ(*end, '\0');
    char back[16];
    strruoemtoansi(out, back);
    EXPECT_STREQ(back, "\xa8\xeb\xea\xe0");

    char empty[4] = "xyz";
    EXPECT_EQ(stroemtoansi("", empty), empty);
    EXPECT_EQ(empty[0], '\0');

    EXPECT_EQ(stroemtoansi(nullptr, out), out);

    const StrFn all[] = {strmactooem,    strrumactooem,  stroemtomac,   strruoemtomac,
                         strruansitooem, strruoemtoansi, stransitokoi8, strkoi8toansi,
                         stroemtokoi8,   strkoi8tooem,   stransitoiso,  strisotoansi,
                         stroemtoiso,    strisotooem,    stransitooem,  stroemtoansi};
    std::string every;
    for (unsigned c = 1; c < 256; ++c) every += B(c);
    for (StrFn f : all) {
        char separate[256], in_place[256];
        char* e1 = f(every.c_str(), separate);
        std::memcpy(in_place, every.c_str(), every.size() + 1);
        char* e2 = f(in_place, in_place);
        EXPECT_EQ(e1 - separate, 255);
        EXPECT_EQ(e2 - in_place, 255);
        EXPECT_EQ(std::memcmp(separate, in_place, 256), 0);
    }
}

TEST(CodePage, GermanTextThroughWindowsAndBack) {
    // "Gruesse, AEro, a-acute, pound 5, en dash, oeuvre, OE" in 1252.
    const char* ansi =
        "Gr\xfc\xdf"
        "e, \xc6r\xf8 \xe1 \xa3"
        "5 \x96 \x9cuvre \x8c";
    char oem[64], again[64];
    stransitooem(ansi, oem);
    EXPECT_STREQ(oem,
                 "Gr\x81\xe1"
                 "e, \x92r\x9b \xa0 \xf2"
                 "5 - \x9cuvre \xf0");
    stroemtoansi(oem, again);
    EXPECT_STREQ(again,
                 "Gr\xfc\xdf"
                 "e, \xc6r\xf8 \xe1 \xa3"
                 "5 - \x9cuvre \x8c");
}

}  // namespace
