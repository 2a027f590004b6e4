#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"

namespace gorvan {
namespace {

// "Grüße" in code page 850 and its UTF-8 form.
const char kGruesse850[] =
    "Gr\x81\xE1"
    "e";
const char kGruesseUtf8[] =
    "Gr\xC3\xBC\xC3\x9F"
    "e";
// "Привет" in code page 866 and its UTF-8 form.
const char kPrivet866[] = "\x8F\xE0\xA8\xA2\xA5\xE2";
const char kPrivetUtf8[] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

TEST(CodePage, KnownLetters) {
    struct Case {
        CodePage cp;
        unsigned char byte;
        char32_t code;
    };
    const Case cases[] = {
        {CodePage::Cp850, 0x81, 0x00FC},     {CodePage::Cp850, 0x84, 0x00E4},
        {CodePage::Cp850, 0x94, 0x00F6},     {CodePage::Cp850, 0xE1, 0x00DF},
        {CodePage::Cp850, 0x8E, 0x00C4},     {CodePage::Cp850, 0x41, 0x0041},
        {CodePage::Cp866, 0x80, 0x0410},     {CodePage::Cp866, 0xA0, 0x0430},
        {CodePage::Cp866, 0xF0, 0x0401},     {CodePage::Cp1252, 0xFC, 0x00FC},
        {CodePage::Cp1252, 0x80, 0x20AC},    {CodePage::Cp1251, 0xC0, 0x0410},
        {CodePage::Cp1251, 0xA8, 0x0401},    {CodePage::Koi8r, 0xE1, 0x0410},
        {CodePage::Koi8r, 0xC1, 0x0430},     {CodePage::Iso8859_5, 0xB0, 0x0410},
        {CodePage::Iso8859_5, 0xA1, 0x0401},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codepage_decode(c.cp, c.byte), c.code) << int(c.cp) << " byte " << int(c.byte);
        EXPECT_EQ(codepage_encode(c.cp, c.code), c.byte) << int(c.cp) << " code " << int(c.code);
    }
}

TEST(CodePage, EveryByteRoundTrips) {
    for (CodePage cp : {CodePage::Cp850, CodePage::Cp866, CodePage::Cp1252, CodePage::Cp1251, CodePage::Koi8r,
                        CodePage::Iso8859_5}) {
        std::string all;
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        EXPECT_EQ(utf8_to_cp(cp, cp_to_utf8(cp, all)), all) << int(cp);
    }
}

// Every code point below 0x80 (looked up from a table of its own) and a
// few above it get the byte that a search of the page's table finds: the
// first that stands for it, or -1 when none does.
TEST(CodePage, EncodeFindsTheFirstByte) {
    for (CodePage cp : {CodePage::Cp850, CodePage::Cp866, CodePage::Cp1252, CodePage::Cp1251, CodePage::Koi8r,
                        CodePage::Iso8859_5}) {
        std::vector<char32_t> codes;
        for (char32_t c = 0; c < 0x100; ++c) codes.push_back(c);
        for (char32_t c : {0x2302u, 0x20ACu, 0x0451u, 0x2592u, 0x1F600u, 0xFFFDu}) codes.push_back(c);
        for (char32_t c : codes) {
            int want = -1;
            for (int b = 0; b < 256 && want < 0; ++b)
                if (codepage_decode(cp, static_cast<unsigned char>(b)) == c) want = b;
            EXPECT_EQ(codepage_encode(cp, c), want) << int(cp) << " code " << int(c);
        }
    }
}

TEST(CodePage, Conversions) {
    EXPECT_EQ(cp_to_utf8(CodePage::Cp850, kGruesse850), kGruesseUtf8);
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, kGruesseUtf8), kGruesse850);
    EXPECT_EQ(cp_to_utf8(CodePage::Cp866, kPrivet866), kPrivetUtf8);
    EXPECT_EQ(utf8_to_cp(CodePage::Cp866, kPrivetUtf8), kPrivet866);
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
    // Cyrillic in code page 850, the euro sign in 850, and broken UTF-8.
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, kPrivetUtf8), "??????");
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, "\xE2\x82\xAC"), "?");
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, "a\xC3"), "a?");
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850,
                         "\xC3"
                         "b"),
              "?b");
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, "\xC0\xAF"), "??");     // overlong
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, "\xED\xA0\x80"), "?");  // surrogate
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850,
                         "\xFF"
                         "x"),
              "?x");
}

std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST(Console, WritesUtf8) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(write_as_utf8(f, CodePage::Cp850, kGruesse850, 5), 5u);
    EXPECT_EQ(write_as_utf8(f, CodePage::Cp866, kPrivet866, 6), 6u);
    EXPECT_EQ(ReadAll(f), std::string(kGruesseUtf8) + kPrivetUtf8);
    std::fclose(f);
}

TEST(Console, LongTextIsWrittenWhole) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += (i % 7 == 0) ? '\x81' : 'a';
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(write_as_utf8(f, CodePage::Cp850, text.data(), text.size()), text.size());
    EXPECT_EQ(utf8_to_cp(CodePage::Cp850, ReadAll(f)), text);
    std::fclose(f);
}

TEST(Console, ReadsUtf8AsInternalBytes) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(kGruesseUtf8, f);
    std::fputs("\n", f);
    std::rewind(f);
    std::string got;
    for (int c; (c = getc_from_utf8(f, CodePage::Cp850)) != EOF;) got += static_cast<char>(c);
    EXPECT_EQ(got, std::string(kGruesse850) + "\n");
    std::fclose(f);
}

// Characters the code page lacks and bytes that are not UTF-8 each stay one
// character of their own, and go out again as they came.
TEST(Console, ForeignCharactersRoundTrip) {
    con_reset_foreign();
    const std::string text =
        "\xE2\x80\x9E"
        "Gr\xC3\xBC\xC3\x9F"
        "e\xE2\x80\x9C \xF0\x9F\x98\x80 \xE4\xB8\xAD\x07 \xE2\x80\x9E"
        "a\n";
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fputs("\xC3(\xFF\xF0\x9F\n", f);  // broken sequences
    std::rewind(f);
    std::string got;
    for (int c; (c = getc_from_utf8(f, CodePage::Cp850)) != EOF;) got += static_cast<char>(c);
    std::fclose(f);
    const unsigned char open_quote = static_cast<unsigned char>(got[0]);
    ASSERT_EQ(got.size(), 21u);
    EXPECT_EQ(con_foreign_char(open_quote), U'\u201E');
    EXPECT_EQ(got.substr(1, 5), kGruesse850);
    EXPECT_EQ(static_cast<unsigned char>(got[13]), open_quote);  // the same character, the same byte
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(got[11])),
              U'\u0007');  // a control byte stays itself
    EXPECT_EQ(con_invalid_bytes(), 4u);
    for (char c : got) {
        const unsigned char b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 || b == '\n' || con_foreign_char(b) != 0) << int(b);
    }

    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(write_as_utf8(f, CodePage::Cp850, got.data(), got.size()), got.size());
    EXPECT_EQ(ReadAll(f), text +
                              "\xEF\xBF\xBD("
                              "\xEF\xBF\xBD\xEF\xBF\xBD\n");
    std::fclose(f);

    // In another code page a foreign character is its byte there, or "?".
    std::string in_1252 = got.substr(0, 8);
    con_foreign_to_page(in_1252.data(), CodePage::Cp1252);
    EXPECT_EQ(in_1252, "\x84" + std::string(kGruesse850) + "\x93 ");
    std::string emoji = got.substr(8, 1);
    con_foreign_to_page(emoji.data(), CodePage::Cp1252);
    EXPECT_EQ(emoji, "?");
}

TEST(Console, ForeignBytesRunOut) {
    con_reset_foreign();
    std::string got;
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c) got += static_cast<char>(con_foreign_byte(c));
    EXPECT_GT(con_unheld_chars(), 0u);
    // The last byte stands for every character that found none.
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(got.back())), U'\uFFFD');
    EXPECT_EQ(con_foreign_byte(0x4E00), static_cast<unsigned char>(got.front()));
}

// Text read after the bytes ran out is written back as it was read: the
// last byte stands, in turn, for each character that found none.
TEST(Console, TextReadAfterTheBytesRanOutComesBackAsRead) {
    con_reset_foreign();
    std::string got, typed;
    for (char32_t c = 0x4E00; c < 0x4E00 + 20; ++c) {
        got += static_cast<char>(con_foreign_byte(c));
        utf8_append(typed, c);
    }
    EXPECT_FALSE(con_foreign_ran_out());
    std::string more = " \x81 ", more_typed = " \xC3\xBC ";  // a letter of the code page between
    for (char32_t c : {0x03B1u, 0x03B2u, 0x03B3u, 0x4E00u, 0x03B4u, 0xFFFDu, 0x1F600u}) {
        more += static_cast<char>(con_foreign_byte(c));
        utf8_append(more_typed, c);
    }
    EXPECT_TRUE(con_foreign_ran_out());
    EXPECT_EQ(con_utf8_as_read(got, CodePage::Cp850), typed);
    EXPECT_EQ(con_utf8_as_read(more, CodePage::Cp850), more_typed);
    con_release_foreign();
    EXPECT_FALSE(con_foreign_ran_out());
    con_reset_foreign();
}

// Once all text that held them has gone out, the bytes stand for other
// characters: no character of a long text needs to become U+FFFD.
TEST(Console, ReleasedForeignBytesServeAgain) {
    con_reset_foreign();
    for (char32_t c = 0x4E00; c < 0x4E00 + 22; ++c) con_foreign_byte(c);
    EXPECT_EQ(con_unheld_chars(), 0u);
    con_release_foreign();
    for (char32_t c = 0x5E00; c < 0x5E00 + 22; ++c) {
        const unsigned char b = con_foreign_byte(c);
        EXPECT_EQ(con_foreign_char(b), c);
    }
    EXPECT_EQ(con_unheld_chars(), 0u);
    // The counts of a run are kept.
    con_foreign_byte(0x6000);
    EXPECT_EQ(con_unheld_chars(), 1u);
    con_release_foreign();
    EXPECT_EQ(con_unheld_chars(), 1u);
    con_reset_foreign();
}

TEST(Console, CharsetOfTheLocalesCodeset) {
    const struct {
        const char* codeset;
        LocaleCharset set;
    } cases[] = {
        {"UTF-8", LocaleCharset::Utf8},           {"utf8", LocaleCharset::Utf8},
        {"ISO-8859-1", LocaleCharset::Latin1},    {"ISO8859-1", LocaleCharset::Latin1},
        {"ISO-8859-15", LocaleCharset::Latin9},   {"iso8859-15", LocaleCharset::Latin9},
        {"ANSI_X3.4-1968", LocaleCharset::Bytes}, {"ISO-8859-5", LocaleCharset::Bytes},
        {nullptr, LocaleCharset::Bytes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charset_of_codeset(c.codeset), c.set) << (c.codeset ? c.codeset : "null");
}

// Under an ISO 8859-1 or -15 locale the streams read and write that set:
// "Grüße" and, in -15 only, the euro sign (which code page 850 lacks: a
// byte of its own inside, the same character outside).
TEST(Console, Latin1AndLatin9Streams) {
    const LocaleCharset was = con_charset();
    const struct {
        LocaleCharset set;
        std::string text;
    } cases[] = {
        {LocaleCharset::Latin1,
         "Gr\xFC\xDF"
         "e \xA4"},  // U+00A4, the currency sign
        {LocaleCharset::Latin9,
         "Gr\xFC\xDF"
         "e \xA4"},  // U+20AC, the euro sign
    };
    for (const auto& c : cases) {
        con_reset_foreign();
        con_set_charset(c.set);
        EXPECT_TRUE(con_converting());
        EXPECT_FALSE(con_utf8());
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        std::fputs(c.text.c_str(), in);
        std::rewind(in);
        con_attach(kConIn, in);
        con_attach(kConOut, out);
        EXPECT_FALSE(con_plain_bytes(in));
        char line[32];
        ASSERT_NE(con_gets(line, sizeof line, in), nullptr);
        const std::string got = line;
        ASSERT_EQ(got.size(), 7u);
        EXPECT_EQ(got.substr(0, 5), kGruesse850);
        if (c.set == LocaleCharset::Latin1)
            EXPECT_EQ(static_cast<unsigned char>(got[6]), 0xCF);  // the currency sign in 850
        else
            EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(got[6])), U'\u20AC');
        EXPECT_EQ(con_fputs(line, out), 0);
        EXPECT_EQ(ReadAll(out), c.text);
        con_detach(kConIn);
        con_detach(kConOut);
        std::fclose(in);
        std::fclose(out);
    }
    con_set_charset(was);
    con_reset_foreign();
}

// The user's own files: in the locale's set outside, code page 850 inside.
TEST(Console, UserTextInTheLocalesSet) {
    const LocaleCharset was = con_charset();
    const struct {
        LocaleCharset set;
        std::string outside, inside, back;
    } cases[] = {
        {LocaleCharset::Bytes, "H\x81tte", "H\x81tte", "H\x81tte"},
        {LocaleCharset::Utf8, "H\xC3\xBCtte", "H\x81tte", "H\xC3\xBCtte"},
        {LocaleCharset::Utf8, "\xEF\xBB\xBFH\xC3\xBCtte", "H\x81tte", "H\xC3\xBCtte"},
        // Not UTF-8: taken as code page 850 already.
        {LocaleCharset::Utf8, "H\x81tte", "H\x81tte", "H\xC3\xBCtte"},
        // A character 850 lacks.
        {LocaleCharset::Utf8, "\xE2\x82\xAC", "?", "?"},
        {LocaleCharset::Latin1, "H\xFCtte", "H\x81tte", "H\xFCtte"},
        {LocaleCharset::Latin9, "H\xFCtte \xA4", "H\x81tte ?", "H\xFCtte ?"},
    };
    for (const auto& c : cases) {
        con_set_charset(c.set);
        EXPECT_EQ(con_text_from_locale(c.outside), c.inside) << c.outside;
        EXPECT_EQ(con_text_to_locale(c.inside), c.back) << c.outside;
    }
    con_set_charset(was);
}

TEST(Console, AttachedFileAndByteOrderMark) {
    con_reset_foreign();
    const bool was = con_utf8();
    con_set_utf8(true);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    std::fputs("\xEF\xBB\xBF", in);
    std::fputs(kGruesseUtf8, in);
    std::fputs("\xEF\xBB\xBF\n", in);  // not at the start: kept
    std::rewind(in);
    // Unattached, a file passes byte by byte.
    EXPECT_EQ(con_getc(in), 0xEF);
    std::rewind(in);
    con_attach(kConIn, in);
    con_attach(kConOut, out);
    char line[32];
    ASSERT_NE(con_gets(line, sizeof line, in), nullptr);
    const std::string got = line;
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got.substr(0, 5), kGruesse850);
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(got[5])), U'\uFEFF');
    EXPECT_EQ(con_fputs(line, out), 0);
    EXPECT_EQ(ReadAll(out), std::string(kGruesseUtf8) + "\xEF\xBB\xBF\n");
    con_detach(kConIn);
    con_detach(kConOut);
    std::rewind(in);
    EXPECT_EQ(con_getc(in), 0xEF);
    con_set_utf8(was);
    std::fclose(in);
    std::fclose(out);
}

// A reader may take the bytes itself only where con_getc would give them
// unchanged: not from the converted input, not from a terminal.
TEST(Console, PlainBytesWhereNothingIsConverted) {
    const bool was = con_utf8();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    for (const bool utf8 : {false, true}) {
        con_set_utf8(utf8);
        EXPECT_TRUE(con_plain_bytes(f)) << utf8;
        con_attach(kConIn, f);
        EXPECT_EQ(con_plain_bytes(f), !utf8) << utf8;
        con_detach(kConIn);
        EXPECT_TRUE(con_plain_bytes(f)) << utf8;
    }
    EXPECT_FALSE(con_plain_bytes(nullptr));
    con_set_utf8(true);
    EXPECT_FALSE(con_plain_bytes(stdin));
    con_set_utf8(was);
    std::fclose(f);
}

TEST(Console, OtherFilesPassUnchanged) {
    const bool was = con_utf8();
    con_set_utf8(true);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(con_fputs(kGruesse850, f), 0);
    EXPECT_EQ(con_printf(f, "%d|%s", 7, kGruesse850), 7);
    EXPECT_EQ(ReadAll(f), std::string(kGruesse850) + "7|" + kGruesse850);
    std::rewind(f);
    char line[8];
    ASSERT_NE(con_gets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line,
                 "Gr\x81\xE1"
                 "e7|");
    con_set_utf8(was);
    std::fclose(f);
}

TEST(Console, GetsStopsAtLineEndAndSize) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("abc\ndefghij", f);
    std::rewind(f);
    char line[5];
    ASSERT_NE(con_gets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "abc\n");
    ASSERT_NE(con_gets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "defg");
    ASSERT_NE(con_gets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "hij");
    EXPECT_EQ(con_gets(line, sizeof line, f), nullptr);
    std::fclose(f);
}

TEST(Console, CodePagePerStream) {
    EXPECT_EQ(con_codepage(kConOut), CodePage::Cp850);
    con_set_codepage(kConOut, CodePage::Cp866);
    EXPECT_EQ(con_codepage(kConOut), CodePage::Cp866);
    EXPECT_EQ(con_codepage(kConIn), CodePage::Cp850);
    con_set_codepage(kConOut, CodePage::Cp850);
}

}  // namespace
}  // namespace gorvan
