// Dictionary file format: header image, checksum, header check, property
// rewrite, password field, letter tests and index accessors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dict_text.h"
#include "kernel/dict.h"

using namespace gorvan;
using gorvan::testing::read_file;
using gorvan::testing::write_file;

namespace {

void put16(std::string& s, int off, std::uint16_t v) {
    s[off] = static_cast<char>(v & 0xFF);
    s[off + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& s, int off, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A hand-built header image with every field at its offset.
std::string header_image(std::int32_t index_offset, std::uint32_t file_size) {
    std::string h(kDicHeaderSize, '\0');
    const char magic[] = "VQ Dictionary 2.10 gorvan word file";
    std::memcpy(h.data(), magic, sizeof magic - 1);
    std::memcpy(h.data() + 48, "CODE1234", 8);
    std::memcpy(h.data() + 56, "DEEN", 4);
    h[61] = 'C';
    std::memcpy(h.data() + 63, "a description", 13);
    std::memcpy(h.data() + 104, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    h[112] = 7;
    put16(h, 113, 0x0211);
    put16(h, 115, 3);
    put16(h, 117, 26);
    put32(h, 119, static_cast<std::uint32_t>(index_offset));
    put32(h, 123, 141);
    put32(h, 127, file_size);
    put32(h, 131, 123456789);
    put32(h, 135, 42);
    std::uint32_t sum = 0;
    for (int i = 0; i < 139; ++i) sum += static_cast<unsigned char>(h[i]);
    put16(h, 139, static_cast<std::uint16_t>(sum));
    return h;
}

std::string temp_path(const std::string& name) { return gorvan::testing::test_file(name); }

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

TEST(DicHeader, DecodesEveryFieldFromItsOffset) {
    const std::string image = header_image(200, 300);
    DicHeader h;
    dic_header_decode(bytes(image), &h);
    EXPECT_EQ(std::memcmp(h.magic, dic_magic, kDicMagicSize), 0);
    EXPECT_EQ(std::string(h.code, 8), "CODE1234");
    EXPECT_STREQ(h.language, "DEEN");
    EXPECT_EQ(h.type[0], 'C');
    EXPECT_STREQ(h.description, "a description");
    EXPECT_EQ(h.password[7], 8);
    EXPECT_EQ(h.property, 7);
    EXPECT_EQ(h.version, 0x0211);
    EXPECT_EQ(h.depth, 3);
    EXPECT_EQ(h.abc, 26);
    EXPECT_EQ(h.index_offset, 200);
    EXPECT_EQ(h.text_offset, 141);
    EXPECT_EQ(h.file_size, 300u);
    EXPECT_EQ(h.time, 123456789);
    EXPECT_EQ(h.entries, 42);
    EXPECT_EQ(h.checksum, vq_dict_set_csd(bytes(image)));

    std::string again(kDicHeaderSize, '\x55');
    dic_header_encode(h, reinterpret_cast<unsigned char*>(again.data()));
    EXPECT_EQ(again, image);
}

TEST(DicHeader, ChecksumIsTheSumOfTheFirst139Bytes) {
    std::string image = header_image(200, 300);
    EXPECT_EQ(vq_dict_chk_csd(bytes(image)), 1);
    const int changed[] = {0, 60, 112, 138};
    for (int off : changed) {
        std::string copy = image;
        copy[off] = static_cast<char>(copy[off] ^ 0x10);
        EXPECT_EQ(vq_dict_chk_csd(bytes(copy)), 0) << "byte " << off;
    }
    // The checksum's own bytes are not summed.
    std::string copy = image;
    copy[139] = 0;
    copy[140] = 0;
    EXPECT_EQ(vq_dict_set_csd(bytes(copy)), vq_dict_set_csd(bytes(image)));
}

TEST(DicHeader, MagicStartsWithTheSystemText) {
    EXPECT_EQ(std::memcmp(dic_magic, "VQ Dictionary 2.10 ", 19), 0);
    for (int i = 35; i < kDicMagicSize; ++i) EXPECT_EQ(dic_magic[i], 0) << i;
}

struct HeaderCase {
    const char* what;
    std::int32_t index_offset;
    std::uint32_t file_size;
    std::size_t file_length;
    bool bad_magic;
    std::int16_t expected;
};

class DicHeaderCheck : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DicHeaderCheck, ReportsTheCase) {
    const HeaderCase& c = GetParam();
    std::string image = header_image(c.index_offset, c.file_size);
    if (c.bad_magic) image[30] = 'X';
    image.resize(c.file_length, '\n');
    const std::string path = temp_path("check.dic");
    write_file(path, image);
    DicHeader h;
    std::int64_t time = -1;
    EXPECT_EQ(dic_open_file_header(path.c_str(), &h, &time), c.expected) << c.what;
    EXPECT_EQ(vq_dict_dic_errno(), c.expected);
    if (c.expected == 0) {
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(time, st.st_mtime);
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, DicHeaderCheck,
                         ::testing::Values(HeaderCase{"sound", 200, 300, 300, false, 0},
                                           HeaderCase{"file one byte shorter than its size field", 200, 300,
                                                      299, false, 202},
                                           HeaderCase{"index offset 140", 140, 300, 300, false, 202},
                                           HeaderCase{"index offset 0", 0, 300, 300, false, 0},
                                           HeaderCase{"index offset 141", 141, 300, 300, false, 0},
                                           HeaderCase{"index offset past the end", 301, 300, 300, false, 202},
                                           HeaderCase{"wrong magic", 200, 300, 300, true, 202},
                                           HeaderCase{"short header", 200, 100, 100, false, 202}));

TEST(DicHeaderCheck, MissingFileAndNoBuffer) {
    EXPECT_EQ(dic_open_file_header(temp_path("absent.dic").c_str(), nullptr, nullptr), 195);
    EXPECT_EQ(vq_dict_dic_errno(), 195);
    EXPECT_NE(vq_dict_errno(), 0);
    // Without a header buffer only the opening is checked.
    const std::string path = temp_path("tiny.dic");
    write_file(path, "x");
    EXPECT_EQ(dic_open_file_header(path.c_str(), nullptr, nullptr), 0);
    std::remove(path.c_str());
}

TEST(DicProperties, RewriteTouchesOnlyItsFields) {
    const std::string path = temp_path("props.dic");
    const std::string before = header_image(200, 300) + std::string(159, '\n');
    write_file(path, before);
    ASSERT_EQ(vq_word_set_dic_properties(path.c_str(), "new description", "NEWCODE", 9, "pw"), 0);
    const std::string after = read_file(path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool field = (i >= 48 && i <= 55) || (i >= 63 && i <= 102) || (i >= 104 && i <= 112);
        if (!field) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    DicHeader h;
    dic_header_decode(bytes(after), &h);
    EXPECT_EQ(std::string(h.code, 8), std::string("NEWCODE\0", 8));
    EXPECT_STREQ(h.description, "new description");
    EXPECT_EQ(h.property, 9);
    unsigned char pw[8];
    SetDicPw(pw, "pw");
    EXPECT_EQ(std::memcmp(h.password, pw, 8), 0);
    // The checksum is left as it was, so it no longer matches.
    EXPECT_EQ(vq_dict_chk_csd(bytes(after)), 0);
    std::remove(path.c_str());
}

TEST(DicProperties, NoneLeavesFieldsAndLongTextsAreCut) {
    const std::string path = temp_path("props2.dic");
    const std::string before = header_image(200, 300) + std::string(159, '\n');
    write_file(path, before);
    ASSERT_EQ(vq_word_set_dic_properties(path.c_str(), nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(read_file(path), before);

    const std::string long_text(60, 'd');
    ASSERT_EQ(vq_word_set_dic_properties(path.c_str(), long_text.c_str(), "ABCDEFGHIJ", 0, nullptr), 0);
    const std::string after = read_file(path);
    EXPECT_EQ(after.substr(63, 40), std::string(40, 'd'));
    EXPECT_EQ(after[103], before[103]);
    EXPECT_EQ(after.substr(48, 8), "ABCDEFGH");
    EXPECT_EQ(after[112], before[112]);
    std::remove(path.c_str());
}

TEST(DicProperties, HeaderCheckFailureIsReturned) {
    const std::string path = temp_path("props3.dic");
    write_file(path, header_image(140, 300) + std::string(159, '\n'));
    EXPECT_EQ(vq_word_set_dic_properties(path.c_str(), "x", nullptr, 0, nullptr), 202);
    EXPECT_EQ(vq_word_set_dic_properties(temp_path("absent.dic").c_str(), "x", nullptr, 0, nullptr), 195);
    std::remove(path.c_str());
}

TEST(DicPassword, AddsPositionMinus70WhileNotNul) {
    unsigned char pw[8];
    SetDicPw(pw, "abc");
    const unsigned char expected[8] = {0x61 - 70, 0x62 - 69, 0x63 - 68, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(pw, expected, 8), 0);

    SetDicPw(pw, "ABCDEFGHIJK");  // only eight characters are taken
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pw[i], static_cast<unsigned char>('A' + i + i - 70)) << i;

    unsigned char untouched[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SetDicPw(untouched, nullptr);
    SetDicPw(nullptr, "abc");
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[7], 8);

    SetDicPw(pw, "\xF0");  // wraps modulo 256
    EXPECT_EQ(pw[0], static_cast<unsigned char>(0xF0 - 70));
}

TEST(DicLetters, Separators) {
    const std::string separators = " \"#$%&'()+,-./:;<=>@[]~0123456789";
    for (int ch = 1; ch < 256; ++ch) {
        const bool expected = separators.find(static_cast<char>(ch)) != std::string::npos;
        EXPECT_EQ(vq_dict_is_valid_char(static_cast<char>(ch)), expected ? 1 : 0) << ch;
        EXPECT_EQ(vq_dict_is_valid_char1(static_cast<char>(ch)), ch >= '0' && ch <= '9' ? 1 : 0) << ch;
        EXPECT_EQ(IsValidLetterForIndex1(static_cast<char>(ch)), expected || ch == '*' ? 0 : 1) << ch;
    }
    EXPECT_EQ(vq_dict_is_valid_char('*'), 0);
    EXPECT_EQ(vq_dict_is_valid_char('!'), 0);
    EXPECT_EQ(vq_dict_is_valid_char('?'), 0);
}

TEST(DicLetters, AlphabetIndexes) {
    struct Case {
        char ch;
        std::int16_t n;
        std::int16_t index;
    } cases[] = {
        {'a', 26, 0},     {'z', 26, 25},    {'A', 26, 26},    {'\x84', 26, 26}, {'1', 26, 26},
        {'\0', 26, 26},   {'a', 43, 0},     {'\x85', 43, 1},  {'\x84', 43, 3},  {'b', 43, 4},
        {'\xE1', 43, 32}, {'z', 43, 42},    {'A', 43, 43},    {'\xA0', 32, 0},  {'\xAF', 32, 15},
        {'\xE0', 32, 16}, {'\xEF', 32, 31}, {'\xF1', 32, 32}, {'a', 32, 32},    {'a', 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Index0(c.ch, "DE", c.n), c.index) << int(static_cast<unsigned char>(c.ch)) << "/" << c.n;
        if (c.index < c.n) {
            EXPECT_EQ(dic_abc_letter(c.index, c.n), c.ch);
        }
    }
    EXPECT_EQ(Index1('-', "DE", 26), 26);
    EXPECT_EQ(Index1('*', "DE", 26), 26);
    EXPECT_EQ(Index1('\0', "DE", 26), 26);
    EXPECT_EQ(Index1('c', "DE", 26), 2);
    EXPECT_EQ(dic_abc_letter(26, 26), '\0');
    EXPECT_EQ(dic_abc_letter(-1, 43), '\0');
}

TEST(DicLetters, WordBegins) {
    struct Case {
        const char* text;
        std::int16_t en, ru, valid;
    } cases[] = {
        {"ab", 1, 0, 1},       {"Ab", 1, 0, 0},       {"1a", 1, 1, 1}, {"a-", 1, 0, 1},
        {"a*", 1, 0, 1},       {"a!", 1, 0, 0},       {"a", 1, 0, 0},  {"\x84ra", 1, 1, 1},
        {"\xA0\xA1", 0, 1, 1}, {"\x80\xA1", 1, 1, 0}, {"-a", 0, 0, 0}, {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vq_dict_is_valid_en_word_begin(c.text), c.en) << c.text;
        EXPECT_EQ(vq_dict_is_valid_ru_word_begin(c.text), c.ru) << c.text;
        EXPECT_EQ(IsValidWordBegin(c.text), c.valid) << c.text;
    }
}

TEST(DicLetters, KeyLettersFollowTheLanguage) {
    struct Case {
        const char* word;
        char language;
        std::int16_t depth;
        std::int16_t ok;
        const char* letters;  // three characters, '.' for NUL
    } cases[] = {
        {"zum", 'D', 2, 1, "zu."},   {"zum", 'D', 3, 1, "zum"},
        {"12", 'D', 3, 1, "..."},    {"1a", 'D', 3, 1, ".a."},
        {"Zum", 'D', 2, 0, "..."},   {"a-b", 'D', 3, 1, "a.."},
        {"ab c", 'D', 3, 1, "ab."},  {"aB", 'D', 2, 0, "..."},
        {"abC", 'D', 3, 0, "..."},   {"abC", 'D', 2, 1, "ab."},
        {"a", 'D', 3, 1, "a.."},     {"\x84r", 'D', 2, 1, "\x84r."},
        {"\x84r", 'E', 2, 0, "..."}, {"\xA0\xA1", 'R', 2, 1, "\xA0\xA1."},
        {"ab", 'R', 2, 0, "..."},    {"AB", 'X', 3, 1, "AB."},
        {"", 'D', 2, 0, "..."},      {"a*x", 'D', 3, 1, "a.."},
    };
    for (const Case& c : cases) {
        char letters[3];
        ASSERT_EQ(dic_key_letters(c.word, c.language, c.depth, letters), c.ok) << c.word;
        if (!c.ok) continue;
        for (int i = 0; i < 3; ++i) {
            const char expected = c.letters[i] == '.' ? '\0' : c.letters[i];
            EXPECT_EQ(letters[i], expected) << c.word << " position " << i;
        }
    }
}

namespace {

// An open dictionary held in the test: only the fields the accessors read.
struct IndexFixture {
    DicHandler d{};
    std::vector<std::int32_t> cells;
    std::vector<std::int32_t> letters;

    IndexFixture(std::int16_t n, std::int16_t depth, std::int32_t index_offset) {
        d.abc = n;
        d.depth = depth;
        d.index_offset = index_offset;
        d.text_offset = 141;
        d.entries = 17;
        cells.assign(static_cast<std::size_t>(dic_index_size(n, depth) / 4), -1);
        d.index = cells.data();
    }
    std::int32_t& at(std::int16_t a, std::int16_t b, std::int16_t c = 0) {
        const std::int32_t w = d.abc + 1;
        return cells[static_cast<std::size_t>(d.depth == 3 ? (a * w + b) * w + c : a * w + b)];
    }
};

}  // namespace

TEST(DicIndex, CellsAndUnsupportedAlphabet) {
    IndexFixture f(26, 2, 5000);
    f.at(1, 0) = 300;
    EXPECT_EQ(GetDataX2(&f.d, 1, 0), 300);
    EXPECT_EQ(GetDataXFile(&f.d, 1, 0, 7), 300);
    EXPECT_EQ(GetDataX2(&f.d, 26, 0), -1);  // outside the index
    EXPECT_EQ(GetDataX2(&f.d, 0, 27), -1);
    EXPECT_EQ(GetDataX3(&f.d, 1, 0, 0), -1);  // a two-letter index has no third level
    f.d.abc = 30;
    EXPECT_EQ(GetDataX2(&f.d, 1, 0), -1);
}

TEST(DicIndex, BlockOfAKeyAtDepthTwo) {
    IndexFixture f(26, 2, 5000);
    f.at(0, 26) = 141;   // "a"
    f.at(0, 1) = 200;    // "ab"
    f.at(0, 4) = 300;    // "ae"
    f.at(25, 26) = 900;  // "z"
    f.at(25, 20) = 950;  // "zu"
    std::int16_t a, b, c;

    // A key whose cell is -1 yields no block.
    EXPECT_EQ(OffsetX(&f.d, "ac\0", &a, &b, &c), -1);

    EXPECT_EQ(OffsetX(&f.d, "ab\0", &a, &b, &c), 200);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 200), 100);
    EXPECT_EQ(OffsetX(&f.d, "a\0\0", &a, &b, &c), 141);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 141), 59);
    // The last group's block ends at the index offset.
    EXPECT_EQ(OffsetX(&f.d, "zu\0", &a, &b, &c), 950);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 950), 4050);
    // A key beginning with a digit is searched at the first letter with entries.
    EXPECT_EQ(OffsetX(&f.d, "\0\0\0", &a, &b, &c), 141);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(OffsetX(&f.d, "1b\0", &a, &b, &c), 200);
    f.at(0, 26) = -1;
    EXPECT_EQ(OffsetX(&f.d, "\0\0\0", &a, &b, &c), 900);
    EXPECT_EQ(a, 25);
}

TEST(DicIndex, BlockOfAKeyAtDepthThree) {
    IndexFixture f(26, 3, 8000);
    f.at(0, 26, 26) = 141;  // "a"
    f.at(0, 1, 26) = 200;   // "ab"
    f.at(0, 1, 2) = 250;    // "abc"
    f.at(0, 1, 5) = 280;    // "abf"
    f.at(0, 2, 26) = 300;   // "ac"
    f.at(2, 26, 26) = 700;  // "c"
    f.at(2, 0, 3) = 720;    // "cad"
    std::int16_t a, b, c;

    // A one-letter key covers the whole letter, up to the next letter with entries.
    EXPECT_EQ(OffsetX(&f.d, "a\0\0", &a, &b, &c), 141);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 141), 559);
    // Two letters: mode 1 takes the group of the two letters alone, mode 2
    // everything that begins with them.
    EXPECT_EQ(OffsetX(&f.d, "ab\0", &a, &b, &c), 200);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 200, 1), 50);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 200, 2), 100);
    EXPECT_EQ(OffsetX(&f.d, "abf", &a, &b, &c), 280);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 280), 20);
    EXPECT_EQ(OffsetX(&f.d, "cad", &a, &b, &c), 720);
    EXPECT_EQ(ArtLenX(&f.d, a, b, c, 720), 8000 - 720);
    EXPECT_EQ(OffsetX(&f.d, "abd", &a, &b, &c), -1);
    // Cells equal to the start do not end the block.
    f.at(0, 1, 0) = 200;
    EXPECT_EQ(ArtLenX(&f.d, 0, 1, 26, 200, 1), 50);
}

TEST(DicIndex, LetterTable) {
    IndexFixture f(26, 2, 5000);
    EXPECT_EQ(LetterOffsetX(&f.d, 'b'), -1);  // no table
    EXPECT_EQ(LetterNumberX(&f.d, 'b'), -1);
    EXPECT_EQ(LetterNumberX(&f.d, '\0'), 17);
    f.letters.assign(52, -1);
    f.letters[2] = 400;
    f.letters[3] = 5;
    f.d.letters = f.letters.data();
    EXPECT_EQ(LetterOffsetX(&f.d, 'b'), 400);
    EXPECT_EQ(LetterNumberX(&f.d, 'b'), 5);
    EXPECT_EQ(LetterOffsetX(&f.d, 'B'), -1);
    EXPECT_EQ(LetterNumberX(&f.d, '\0'), 17);
}

TEST(DicIndex, MemoryIndexNeedsItsArray) {
    IndexFixture f(26, 3, 5000);
    SetDataXMem(&f.d, 1, 2, 3, 77);  // nothing allocated: nothing happens
    EXPECT_EQ(GetDataXMem(&f.d, 1, 2, 3), 0);
    std::vector<std::int32_t> mem(f.cells.size(), 0);
    f.d.index_mem = mem.data();
    SetDataXMem(&f.d, 1, 2, 3, 77);
    EXPECT_EQ(GetDataXMem(&f.d, 1, 2, 3), 77);
    EXPECT_EQ(GetDataX3Mem(&f.d, 1, 2, 3), 77);
    EXPECT_EQ(mem[static_cast<std::size_t>((1 * 27 + 2) * 27 + 3)], 77);
    f.d.abc = 30;
    EXPECT_EQ(GetDataXMem(&f.d, 1, 2, 3), 0);
}

TEST(DicIndex, PrintAllOffsets) {
    IndexFixture f(26, 2, 5000);
    f.at(0, 26) = 141;
    f.at(0, 1) = 200;
    f.letters.assign(52, -1);
    f.letters[0] = 141;
    f.letters[1] = 3;
    f.d.letters = f.letters.data();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintAllOffsets(&f.d, 0, out), 26);
    std::rewind(out);
    char buf[512] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buf, n),
              "OffsetLetter a 141      N 3      \n"
              "*141     'a  ' 59     \n"
              "*200     'ab ' 4800   \n");
}
