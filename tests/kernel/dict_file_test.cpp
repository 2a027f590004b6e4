// One dictionary file: opening, exact and prefix search on disk and in
// memory, listing, and files the format cannot hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dict_text.h"
#include "kernel/dict.h"

using namespace gorvan;
using namespace gorvan::testing;

namespace {

std::string dic_path(const char* name) { return std::string(GORVAN_KERNEL_DIC_DIR) + "/" + name + ".dic"; }

std::string temp_path(const std::string& name) { return gorvan::testing::test_file(name); }

struct Closer {
    DicHandler* d;
    ~Closer() { dicclose(d); }
};

std::string str(const char* s) { return s ? std::string(s) : std::string("<none>"); }

// The first line of the text that begins with the word (the answer of a
// prefix search) and the first whose headword is the word (exact search).
std::string first_beginning_with(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& l : lines)
        if (l.compare(0, word.size(), word) == 0) return l;
    return "<none>";
}

std::string first_exact(const std::vector<std::string>& lines, const std::string& word) {
    const std::string key = word + "*";
    for (const std::string& l : lines)
        if (l.compare(0, key.size(), key) == 0) return l;
    return "<none>";
}

// A file of the format with the given text; the index cells are all -1
// but the first letter's, which points at the text.
std::string make_image(const std::string& text, std::uint16_t version = 0x0210) {
    const std::int32_t index_bytes = dic_index_size(26, 2);
    DicHeader h{};
    std::memcpy(h.magic, dic_magic, kDicMagicSize);
    std::memcpy(h.language, "DEEN", 4);
    h.type[0] = 'C';
    h.version = version;
    h.depth = 2;
    h.abc = 26;
    h.text_offset = kDicHeaderSize;
    h.index_offset = static_cast<std::int32_t>(kDicHeaderSize + text.size());
    const std::size_t letters = version > 0x0210 ? 26 * 8 : 0;
    h.file_size = static_cast<std::uint32_t>(h.index_offset + index_bytes + letters);
    std::string image(kDicHeaderSize, '\0');
    dic_header_encode(h, reinterpret_cast<unsigned char*>(image.data()));
    image += text;
    std::string index(static_cast<std::size_t>(index_bytes), '\xFF');
    const std::int32_t start = kDicHeaderSize;
    std::memcpy(index.data() + 26 * 4, &start, 4);  // cell [a][n]; the host is little-endian
    std::memcpy(index.data() + 1 * 4, &start, 4);   // cell [a][b]
    image += index;
    image += std::string(letters, '\0');
    return image;
}

}  // namespace

TEST(DicOpen, ModesResolveAndTheFileIsReadOnly) {
    struct Case {
        const char* dic;
        int mode;
        int resolved;
        bool memory;
    } cases[] = {
        {"small", 0, 0, false}, {"small", 1, 1, true}, {"small", 2, 2, false}, {"small", 6, 1, true},
        {"big", 1, 0, false},   {"big", 6, 2, false},  {"big", 0, 0, false},   {"small", 4, 0, false},
    };
    for (const Case& c : cases) {
        DicHandler* d = dicopen(dic_path(c.dic).c_str(), c.mode);
        ASSERT_NE(d, nullptr) << c.dic << " " << c.mode;
        Closer closer{d};
        EXPECT_EQ(d->mode, c.resolved) << c.dic << " " << c.mode;
        EXPECT_EQ(d->in_memory, c.memory ? 1 : 0);
        EXPECT_EQ(d->block_size, 2048);
        if (c.memory) {
            EXPECT_EQ(d->fd, -1);
            EXPECT_EQ(d->index, nullptr);
        } else {
            ASSERT_GE(d->fd, 0);
            EXPECT_EQ(fcntl(d->fd, F_GETFL) & O_ACCMODE, O_RDONLY);
            EXPECT_NE(d->index, nullptr);
        }
    }
}

TEST(DicOpen, HeaderFieldsAreCopied) {
    DicHandler* d = dicopen(dic_path("small3").c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    EXPECT_STREQ(d->language, "DEEN");
    EXPECT_STREQ(d->type, "C");
    EXPECT_EQ(d->depth, 3);
    EXPECT_EQ(d->abc, 26);
    EXPECT_EQ(d->version, 0x0211);
    EXPECT_EQ(d->text_offset, 141);
    EXPECT_NE(d->letters, nullptr);
    const std::vector<std::string> lines = entry_lines(read_file(dic_path("small3")));
    EXPECT_EQ(d->entries, static_cast<std::int32_t>(lines.size()));
    EXPECT_EQ(LetterNumberX(d, '\0'), d->entries);
    EXPECT_EQ(LetterNumberX(d, 'z'), 6);  // zu, zug, zugabe, zum, zum beispiel, zuma
    EXPECT_EQ(LetterNumberX(d, 'q'), 0);
    EXPECT_EQ(LetterOffsetX(d, 'q'), -1);
    EXPECT_STREQ(d->name, dic_path("small3").c_str());
}

TEST(DicOpen, RefusesWhatTheFormatCannotHold) {
    const std::string good = make_image("\nabend*N\n");
    struct Case {
        const char* what;
        int offset;  // header byte to patch, -1 for none
        std::uint32_t value;
        int size;  // bytes written at offset
        long cut;  // bytes cut from the end
        std::int16_t expected;
    } cases[] = {
        {"sound", -1, 0, 0, 0, 0},
        {"short header", -1, 0, 0, static_cast<long>(good.size()) - 100, 202},
        {"file shorter than its size field", -1, 0, 0, 1, 202},
        {"index offset 140", 119, 140, 4, 0, 202},
        {"alphabet 30", 117, 30, 2, 0, 202},
        {"text after the index", 123, 160, 4, 0, 202},
        {"text inside the header", 123, 100, 4, 0, 202},
        {"negative text offset", 123, 0xFFFFFF00u, 4, 0, 202},
        {"index offset 0", 119, 0, 4, 0, 202},
        {"short index", 127, 200, 4, 2000, 202},
    };
    for (const Case& c : cases) {
        std::string image = good;
        for (int i = 0; i < c.size; ++i) image[c.offset + i] = static_cast<char>(c.value >> (8 * i));
        image.resize(image.size() - c.cut);
        const std::string path = temp_path("bad.dic");
        write_file(path, image);
        DicHandler* d = dicopen(path.c_str(), 0);
        Closer closer{d};
        EXPECT_EQ(d == nullptr, c.expected != 0) << c.what;
        EXPECT_EQ(vq_dict_dic_errno(), c.expected) << c.what;
        std::remove(path.c_str());
    }
    EXPECT_EQ(dicopen(temp_path("absent.dic").c_str(), 0), nullptr);
    EXPECT_EQ(vq_dict_dic_errno(), 195);
    EXPECT_EQ(dicopen(nullptr, 0), nullptr);
    EXPECT_EQ(vq_dict_dic_errno(), 196);
}

TEST(DicOpen, LetterTableCutShortIsDropped) {
    std::string image = make_image("\nabend*N\n", 0x0211);
    image.resize(image.size() - 8);
    DicHeader h = header_of(image);
    h.file_size -= 8;
    dic_header_encode(h, reinterpret_cast<unsigned char*>(image.data()));
    const std::string path = temp_path("cut.dic");
    write_file(path, image);
    DicHandler* d = dicopen(path.c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    EXPECT_EQ(d->letters, nullptr);
    EXPECT_EQ(vq_dict_dic_errno(), 0);
    EXPECT_STREQ(dicfind(d, "abend", 0), "abend*N");
    std::remove(path.c_str());
}

TEST(DicOpen, AutomaticModeBoundary) {
    // A text of 0xFFFC bytes is held in memory, one of 0xFFFD is searched on disk.
    for (std::int32_t length : {0xFFFC, 0xFFFD}) {
        std::string text = "\n";
        while (static_cast<std::int32_t>(text.size()) + 40 < length)
            text += "abend*N;" + std::string(31, 'x') + "\n";
        text += "abc*" + std::string(static_cast<std::size_t>(length - text.size() - 5), 'y') + "\n";
        ASSERT_EQ(static_cast<std::int32_t>(text.size()), length);
        const std::string path = temp_path("boundary.dic");
        write_file(path, make_image(text));
        DicHandler* d = dicopen(path.c_str(), 6);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        EXPECT_EQ(d->index_offset, 141 + length);
        EXPECT_EQ(d->in_memory, length == 0xFFFC ? 1 : 0);
        EXPECT_EQ(d->mode, length == 0xFFFC ? 1 : 2);
        const char* line = dicfind(d, "abc", 0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(length - (text.rfind("\nabc*") + 2)));
        std::remove(path.c_str());
    }
}

class DicRoundTrip : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

// Every headword of the fixture is found exactly and by prefix, in every
// open mode, and the line after it follows.
TEST_P(DicRoundTrip, EveryHeadwordIsFound) {
    const std::string name = std::get<0>(GetParam());
    const int open_mode = std::get<1>(GetParam());
    const std::string path = dic_path(name.c_str());
    const std::vector<std::string> lines = entry_lines(read_file(path));
    ASSERT_FALSE(lines.empty());
    DicHandler* d = dicopen(path.c_str(), open_mode);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = headword(lines[i]);
        const std::string exact = first_exact(lines, word);
        EXPECT_EQ(str(dicfind(d, word.c_str(), 0)), exact) << word;
        if (exact == lines[i]) {
            // The line after it, unless its block ends there (disk search).
            const std::string next = str(dicnext(d));
            if (i + 1 < lines.size())
                EXPECT_TRUE(next == lines[i + 1] || (next == "<none>" && !d->in_memory))
                    << word << " " << next;
            else
                EXPECT_EQ(next, "<none>");
        }
        const std::string prefix = first_beginning_with(lines, word);
        for (int mode : {1, 2, -1})
            EXPECT_EQ(str(dicfind(d, word.c_str(), mode)), prefix) << word << " mode " << mode;
    }
    for (const char* absent : {"zz", "abendrot", "hau", "q", "99", "ba99999"})
        EXPECT_EQ(dicfind(d, absent, 0), nullptr) << absent;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DicRoundTrip,
                         ::testing::Combine(::testing::Values("small", "small3", "ru", "lat", "big", "big3"),
                                            ::testing::Values(0, 1, 2, 6)),
                         [](const ::testing::TestParamInfo<DicRoundTrip::ParamType>& info) {
                             return std::get<0>(info.param) + "_mode" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Every search answers what a plain scan of the file finds: each start of
// each headword and a few words that are not there, in every search mode,
// with the lines listed after the one found. Twice: the second round finds
// searches remembered from the first (the big fixtures more than the
// dictionary remembers, so that later ones take the places of earlier ones).
TEST_P(DicRoundTrip, AnswersAsAScanOfTheFile) {
    const std::string path = dic_path(std::get<0>(GetParam()).c_str());
    const std::string image = read_file(path);
    DicHandler* d = dicopen(path.c_str(), std::get<1>(GetParam()));
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    std::vector<std::string> words = {"zz", "abendrot", "hau", "q", "99", "ba99999", "a*", "ab*", "haus*n"};
    for (const std::string& line : entry_lines(image)) {
        const std::string word = headword(line);
        for (std::size_t n = 1; n <= word.size(); ++n) words.push_back(word.substr(0, n));
        words.push_back(word + "a");
    }
    std::vector<decltype(searched(d, nullptr, 0, 4))> answers;
    for (const std::string& word : words)
        for (int mode : {0, 1, 2, -1}) {
            answers.push_back(searched(d, word.c_str(), mode, 4));
            ASSERT_EQ(answers.back(), scanned_search(image, d, word.c_str(), mode, 4))
                << word << " mode " << mode;
        }
    std::size_t i = 0;
    for (const std::string& word : words)
        for (int mode : {0, 1, 2, -1})
            ASSERT_EQ(searched(d, word.c_str(), mode, 4), answers[i++])
                << word << " mode " << mode << ", again";
    EXPECT_EQ(searched(d, nullptr, 0, 4), scanned_search(image, d, nullptr, 0, 4));
}

// A text that the builder would never write: headwords out of order,
// repeated, a line without "*" and an empty line. The answers are still
// those of a scan.
TEST(DicFind, TextOutOfOrderAnswersAsAScan) {
    const std::string path = temp_path("disorder.dic");
    const struct {
        const char* text;
        std::vector<const char*> words;
    } cases[] = {
        {"\nab*1\naa*2\nab*3\nabc*4\nab c*5\nab*6\naba*7\na*8\nab\nab*9\nabcd\nb*10\n\nabd*11\nab*12\n",
         {"a", "ab", "aba", "abc", "abcd", "ab ", "ab c", "abd", "b", "aa", "ab*", "ab*1", "abz"}},
        // In order by their first eight bytes, but not by headword: a
        // headword's key ends at its "*".
        {"\nab c*N;first\nab*N;second\nabc d*N;third\nabc*N;fourth\n",
         {"a", "ab", "ab ", "ab c", "abc", "abc "}},
        // Out of order only after their first eight bytes.
        {"\nabendbrotzeit*1\nabendbrot*2\nabendbrotes*3\nabendbrote*4\nabendbr*5\nabendbrot*6\n",
         {"abendbr", "abendbrot", "abendbrote", "abendbrotes", "abendbrotz", "abendbrotzeit", "abendbroy"}},
        // Long headwords alike for sixteen bytes and more: out of order
        // where they part, where one ends, and by a byte above 0x7F.
        {"\nabendbrotzeitenwechsel*1\nabendbrotzeitenwech*2\nabendbrotzeitenwechsel*3\n"
         "abendbrotzeitenwechselx*4\nabendbrotzeitenwechsek*5\nabendbrotzeitenwechs\x94l*6\n"
         "abendbrotzeitenwechsel und so weiter*7\nabendbrotzeitenwechsel*8\nabendbrotzeitenwechsel*9\n",
         {"abendbrotzeitenwech", "abendbrotzeitenwechs", "abendbrotzeitenwechse", "abendbrotzeitenwechsel",
          "abendbrotzeitenwechsek", "abendbrotzeitenwechselx", "abendbrotzeitenwechs\x94l",
          "abendbrotzeitenwechsel und", "abendbrotzeitenwechsel und so weiter", "abendbrotzeitenwechsel "}},
        // The text ends right after a headword's "*" or inside its
        // headword: a key may end exactly where the stretch searched ends.
        {"\nab*1\nabc*", {"a", "ab", "abc", "abcd", "ab*"}},
        {"\nab*1\nabcd", {"a", "ab", "abc", "abcd", "abcde"}},
    };
    for (const auto& c : cases) {
        const std::string image = make_image(c.text);
        write_file(path, image);
        for (int open_mode : {0, 1}) {
            DicHandler* d = dicopen(path.c_str(), open_mode);
            ASSERT_NE(d, nullptr);
            Closer closer{d};
            for (const char* word : c.words)
                for (int mode : {0, 1, -1})
                    EXPECT_EQ(searched(d, word, mode, 20), scanned_search(image, d, word, mode, 20))
                        << word << " mode " << mode << " open mode " << open_mode;
        }
    }
    std::remove(path.c_str());
}

TEST(DicFind, HeadwordsAlikeInTheirFirstEightBytesAnswerAsAScan) {
    // The search compares the first eight bytes of a headword before the
    // rest: headwords that end within them, at them, or go on alike after
    // them, a blank among them, and bytes above 0x7F.
    const std::string path = temp_path("alike.dic");
    const std::string image = make_image(
        "\nabendbro*1\nabendbrot*2\nabendbrot*3\nabendbrot und*4\nabendbrote*5\nabendbrotes*6\n"
        "abendbrotzeit*7\nabendbr\x94tchen*8\nabendessen*9\nabendessenszeit*10\nabendk*11\n");
    write_file(path, image);
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        for (const char* word :
             {"abendbr", "abendbro", "abendbrot", "abendbrote", "abendbrotes", "abendbrot ", "abendbrot und",
              "abendbrotz", "abendbr\x94", "abendbr\x94tchen", "abendessen", "abendessens", "abendk",
              "abendkleid", "abendbrotzeiten"})
            for (int mode : {0, 1, -1})
                EXPECT_EQ(searched(d, word, mode, 20), scanned_search(image, d, word, mode, 20))
                    << word << " mode " << mode << " open mode " << open_mode;
    }
    std::remove(path.c_str());
}

TEST(DicFind, ManyShortLinesAnswerAsAScan) {
    // Short lines by the thousand in one group: more line breaks than the
    // text has bytes to spare for them, breaks falling anywhere within
    // sixteen bytes, and headwords of fewer than eight bytes.
    const std::string path = temp_path("short.dic");
    std::string text = "\n";
    std::vector<std::string> words = {"ab", "abz", "abaa", "ab ", "abc", "abcd", "abcde", "abcdef"};
    int n = 0;
    for (char x = 'a'; x <= 'q'; ++x)
        for (char y = 'a'; y <= 'q'; ++y)
            for (char z = 'a'; z <= 'q'; ++z) {
                const std::string word = std::string("ab") + x + y + z;
                text += word + (n % 5 == 0 ? "" : "*" + std::to_string(n % 3)) + "\n";
                if (n % 89 == 0) words.push_back(word);
                if (n % 97 == 0) words.push_back(word.substr(0, 4));
                ++n;
            }
    const std::string image = make_image(text);
    write_file(path, image);
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        for (const std::string& word : words)
            for (int mode : {0, 1, -1})
                ASSERT_EQ(searched(d, word.c_str(), mode, 3), scanned_search(image, d, word.c_str(), mode, 3))
                    << word << " mode " << mode << " open mode " << open_mode;
    }
    std::remove(path.c_str());
}

TEST(DicFind, LongWordsAnswerAsAScanEveryTime) {
    // Searches of short words are remembered, of long ones not: both give
    // a scan's answer, the first time and again.
    const std::string path = temp_path("longwords.dic");
    const std::string w44(44, 'a'), w45(45, 'a'), w47(47, 'a'), w48(48, 'a'), w49(49, 'a'), w60(60, 'a');
    const std::string image =
        make_image("\n" + w44 + "*1\n" + w44 + "b*2\n" + w45 + "*3\n" + w47 + "b*4\n" + w48 + "*5\n" + w48 +
                   "b*6\n" + w49 + "*7\n" + w60 + "*8\n" + w60 + " c*9\n");
    write_file(path, image);
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        for (int round = 0; round < 2; ++round)
            for (const std::string& word : {w44, w45, w60, w44 + "b", w60 + " ", std::string(46, 'a'), w47,
                                            w47 + "b", w48, w48 + "b", w49})
                for (int mode : {0, 1, -1})
                    EXPECT_EQ(searched(d, word.c_str(), mode, 20),
                              scanned_search(image, d, word.c_str(), mode, 20))
                        << word.size() << " mode " << mode << " open mode " << open_mode << " round "
                        << round;
    }
    std::remove(path.c_str());
}

TEST(DicFind, WordsAlikeUpToTheirLastBytesAnswerAsAScanAgain) {
    // Repeated searches are answered from what was remembered, short words
    // (up to sixteen bytes) from a second, smaller table as well: words
    // that differ only in their last byte, in length by one byte around
    // eight and sixteen, or only in the search mode must each get their
    // own answer, however they follow one another.
    const std::string path = temp_path("alikeagain.dic");
    const std::string a7(7, 'a'), a8(8, 'a'), a15(15, 'a'), a16(16, 'a'), a17(17, 'a');
    const std::string image =
        make_image("\n" + a7 + "*1\n" + a7 + "b*2\n" + a8 + "*3\n" + a8 + "b*4\n" + a15 + "*5\n" + a15 +
                   "b*6\n" + a16 + "*7\n" + a16 + "c*8\n" + a17 + "*9\n" + a17 + "b*10\n");
    write_file(path, image);
    const std::vector<std::string> words = {a7,  a7 + "b",  a7 + "c",  a8,  a8 + "b",  a8 + "c",
                                            a15, a15 + "b", a15 + "c", a16, a16 + "b", a16 + "c",
                                            a17, a17 + "b", a17 + "c", "b", a16 + "cc"};
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < words.size(); ++i) {
                // Each round in another order.
                const std::string& word = words[round == 1 ? words.size() - 1 - i : i];
                for (int mode : {0, 1, 2, -1})
                    EXPECT_EQ(searched(d, word.c_str(), mode, 20),
                              scanned_search(image, d, word.c_str(), mode, 20))
                        << word << " mode " << mode << " open mode " << open_mode << " round " << round;
            }
    }
    std::remove(path.c_str());
}

TEST(DicFind, ManyWordsAlikeInTheirFirstEightBytesAnswerAgain) {
    // More searches than either table of remembered answers has room for,
    // of words of one length that differ only after their first eight
    // bytes: words that take one another's places must never be answered
    // for one another. A third of them are in the dictionary.
    const std::string path = temp_path("manyalike.dic");
    auto word_of = [](int j) {
        char w[20];
        std::snprintf(w, sizeof w, "abendbro%08d", j);
        return std::string(w);
    };
    std::string text = "\n";
    for (int j = 0; j < 9000; j += 3) text += word_of(j) + "*" + std::to_string(j) + "\n";
    write_file(path, make_image(text));
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        for (int round = 0; round < 2; ++round)
            for (int j = 0; j < 9000; ++j) {
                const int k = round == 0 ? j : 8999 - j;
                const std::string word = word_of(k);
                const std::vector<std::string> expected =
                    k % 3 == 0 ? std::vector<std::string>{word + "*" + std::to_string(k)}
                               : std::vector<std::string>{};
                ASSERT_EQ(searched(d, word.c_str(), 0, 0), expected)
                    << word << " open mode " << open_mode << " round " << round;
            }
    }
    std::remove(path.c_str());
}

TEST(DicFind, ExactSearchNeverReturnsALongerHeadword) {
    for (int open_mode : {0, 1}) {
        DicHandler* d = dicopen(dic_path("small").c_str(), open_mode);
        ASSERT_NE(d, nullptr);
        Closer closer{d};
        EXPECT_STREQ(dicfind(d, "zum", 0), "zum*P zu");
        EXPECT_STREQ(dicnext(d), "zum beispiel*D for example");
        EXPECT_STREQ(dicfind(d, "zum ", 1), "zum beispiel*D for example");
        EXPECT_EQ(dicfind(d, "zum bei", 0), nullptr);
        EXPECT_STREQ(dicfind(d, "zum bei", 1), "zum beispiel*D for example");
        EXPECT_STREQ(dicfind(d, "hau", 1), "haus*N house");
        EXPECT_STREQ(dicnext(d), "haus*V house (verb)");
        EXPECT_STREQ(dicnext(d), "hausaufgabe*N homework");
        EXPECT_STREQ(dicfind(d, "12", 0), "12*H twelve");
        EXPECT_STREQ(dicfind(d, "1a", 0), "1a*H first class");
    }
}

TEST(DicFind, WordsThatCannotBeInTheDictionary) {
    DicHandler* d = dicopen(dic_path("small").c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    const std::string long_word(82, 'a');
    const std::string longest(81, 'a');
    for (const char* word : {"", "Haus", "-ab", "aB", "a!", "\x84pfel", long_word.c_str(), longest.c_str()}) {
        EXPECT_EQ(dicfind(d, word, 0), nullptr) << word;
        EXPECT_EQ(dicfind(d, word, 1), nullptr) << word;
        EXPECT_EQ(vq_dict_dic_errno(), 0) << word;
    }
    EXPECT_EQ(dicnext(d), nullptr);  // a failed search leaves nothing to list
    EXPECT_EQ(dicfind(nullptr, "a", 0), nullptr);
}

TEST(DicFind, WithoutAWordTheFirstLine) {
    for (int open_mode : {0, 1}) {
        for (const char* name : {"small", "big"}) {
            const std::vector<std::string> expected = entry_lines(read_file(dic_path(name)));
            DicHandler* d = dicopen(dic_path(name).c_str(), open_mode);
            ASSERT_NE(d, nullptr);
            Closer closer{d};
            std::vector<std::string> listed;
            for (const char* l = dicfind(d, nullptr, 0); l; l = dicnext(d)) listed.push_back(l);
            EXPECT_EQ(listed, expected) << name << " mode " << open_mode;
        }
    }
}

TEST(DicFind, ListingAcrossReadsToTheEndOfTheText) {
    // Mode -1 reads from the word's block to the end of the text, so the
    // listing goes on through every later line, straddling many reads.
    const std::vector<std::string> lines = entry_lines(read_file(dic_path("big")));
    DicHandler* d = dicopen(dic_path("big").c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    const char* line = dicfind(d, "ba2500", -1);
    ASSERT_NE(line, nullptr);
    std::size_t i = 0;
    while (lines[i] != line) ++i;
    for (; line; line = dicnext(d), ++i) {
        ASSERT_LT(i, lines.size());
        ASSERT_EQ(line, lines[i]);
    }
    EXPECT_EQ(i, lines.size());
}

TEST(DicFind, LastLineOfABlockEndsTheListing) {
    DicHandler* d = dicopen(dic_path("small").c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    // "xylophon" is alone in its block and the last line of the text;
    // "hund" is the last line of the block of "hu".
    EXPECT_STREQ(dicfind(d, "xylophon", 0), "xylophon*N xylophone");
    EXPECT_EQ(dicnext(d), nullptr);
    EXPECT_STREQ(dicfind(d, "hund", 0), "hund*N dog");
    EXPECT_EQ(dicnext(d), nullptr);
    EXPECT_EQ(dicnext(d), nullptr);
}

TEST(DicFind, MemoryTextIsRestored) {
    const std::string file = read_file(dic_path("small"));
    const DicHeader h = header_of(file);
    const std::string text = file.substr(h.text_offset, h.index_offset - h.text_offset);
    DicHandler* d = dicopen(dic_path("small").c_str(), 1);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    ASSERT_TRUE(d->in_memory);
    ASSERT_NE(dicfind(d, "mut", 0), nullptr);
    while (dicnext(d)) {
    }
    EXPECT_EQ(std::string(d->buffer, text.size()), text);
    ASSERT_NE(dicfind(d, "abend", 0), nullptr);
    ASSERT_NE(dicfind(d, "bank", 0), nullptr);
    ASSERT_NE(dicnext(d), nullptr);
    EXPECT_EQ(dicfind(d, "zzz", 1), nullptr);
    EXPECT_EQ(std::string(d->buffer, text.size()), text);
}

namespace {

// Two lines of length bytes ("abc", "abe") among short ones.
std::string overlong_lines(std::size_t length) {
    std::string text = "\nab*first\n";
    text += "abc*" + std::string(length - 4, 'x') + "\n";
    text += "abd*after\n";
    text += "abe*" + std::string(length - 4, 'y') + "\n";
    text += "abf*last\n";
    return text;
}

}  // namespace

TEST(DicFind, OverlongLinesNeitherOverrunNorLoop) {
    // Lines of 2048 bytes and more are outside the format; a file holding
    // them anyway is searched without overrun and without endless reading.
    for (std::size_t length : {2046u, 2047u, 2048u, 3000u, 5000u}) {
        const std::string text = overlong_lines(length);
        const std::string path = temp_path("long.dic");
        write_file(path, make_image(text));
        for (int open_mode : {0, 1}) {
            DicHandler* d = dicopen(path.c_str(), open_mode);
            ASSERT_NE(d, nullptr);
            Closer closer{d};
            const char* found = dicfind(d, "abc", 0);
            if (length < 2048) {
                EXPECT_EQ(str(found), "abc*" + std::string(length - 4, 'x')) << length;
            }
            EXPECT_STREQ(dicfind(d, "abf", 0), "abf*last") << length;
            EXPECT_STREQ(dicfind(d, "abd", 0), "abd*after") << length;
            int count = 0;
            for (const char* l = dicfind(d, "ab", 1); l && count < 10; l = dicnext(d)) ++count;
            EXPECT_LT(count, 10);
            EXPECT_GE(count, length < 2048 || open_mode == 1 ? 5 : 1) << length;
        }
        std::remove(path.c_str());
    }
}

TEST(DicFind, CellsOutsideTheTextAreNotFollowed) {
    std::string image = make_image("\nabend*N\n");
    const std::int32_t outside = static_cast<std::int32_t>(image.size()) + 500;
    std::memcpy(image.data() + 141 + 9 + 26 * 4, &outside, 4);  // cell [a][n]
    std::memcpy(image.data() + 141 + 9 + 1 * 4, &outside, 4);   // cell [a][b]
    const std::string path = temp_path("outside.dic");
    write_file(path, image);
    DicHandler* d = dicopen(path.c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    EXPECT_EQ(dicfind(d, "abend", 0), nullptr);
    EXPECT_EQ(dicfind(d, "a", 1), nullptr);
    std::remove(path.c_str());
}

TEST(DicFind, FailedReadLeavesNoBuffer) {
    // The file shrinks under an open dictionary before its text is read:
    // the read comes up short.
    const std::string path = temp_path("shrink.dic");
    const std::string image = read_file(dic_path("big"));
    write_file(path, image);
    DicHandler* d = dicopen(path.c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    ASSERT_EQ(truncate(path.c_str(), 3000), 0);
    EXPECT_EQ(dicfind(d, "ca150", 0), nullptr);
    EXPECT_EQ(vq_dict_dic_errno(), 195);
    EXPECT_EQ(d->buffer, nullptr);
    EXPECT_EQ(d->owns_buffer, 0);
    EXPECT_EQ(dicnext(d), nullptr);
    // Once the file is whole again, the word is found with a new buffer.
    write_file(path, image);
    EXPECT_STREQ(dicfind(d, "ca150", 0), "ca150*N entry 150");
    EXPECT_EQ(d->owns_buffer, 1);
    std::remove(path.c_str());
}

// A dictionary that can no longer be read is said once, by its name, and
// counted, however many searches fail on it after.
TEST(DicFind, FailedReadIsSaidOnceWithTheName) {
    const std::string path = temp_path("shrink3.dic");
    write_file(path, read_file(dic_path("big")));
    DicHandler* d = dicopen(path.c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    ASSERT_EQ(truncate(path.c_str(), 3000), 0);
    const long before = dic_read_failures();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(dicfind(d, "ca150", 0), nullptr);
    EXPECT_EQ(dicfind(d, "ca151", 0), nullptr);
    std::fflush(stderr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error 5 reading dictionary " + path + "\n");
    EXPECT_EQ(dic_read_failures(), before + 1);
    std::remove(path.c_str());
}

TEST(DicFind, ListingThatRunsIntoAFailedRead) {
    // A listing from the first line of the text reads on as it goes.
    const std::string path = temp_path("shrink2.dic");
    write_file(path, read_file(dic_path("big")));
    DicHandler* d = dicopen(path.c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    ASSERT_STREQ(dicfind(d, "ca150", 0), "ca150*N entry 150");
    ASSERT_NE(dicfind(d, nullptr, 0), nullptr);
    ASSERT_EQ(truncate(path.c_str(), 1500), 0);
    const char* line = nullptr;
    int count = 0;
    while ((line = dicnext(d)) != nullptr) ++count;
    EXPECT_LT(count, 3099);  // the text holds 3100 lines: the listing ended at the read
    EXPECT_EQ(vq_dict_dic_errno(), 195);
    EXPECT_EQ(d->buffer, nullptr);
    EXPECT_EQ(dicnext(d), nullptr);
    // The search made before, whose lines were read then, answers again in
    // a new buffer.
    EXPECT_STREQ(dicfind(d, "ca150", 0), "ca150*N entry 150");
    EXPECT_EQ(d->owns_buffer, 1);
    std::remove(path.c_str());
}

// dicskip passes over lines as dicnext called again would: the same line
// comes back, after the same number of lines, and the listing goes on from
// there alike; in both open modes, up to a block's end and across reads,
// and over lines whose breaks the search index already holds: across the
// end of one searched group into another searched before, to the text's
// last line.
TEST(DicSkip, AnswersAsRepeatedNext) {
    struct Case {
        const char* dic;
        const char* word;
        int mode;
        const char* skip;              // lines passed over: "none", "all", "short" (under 12 bytes), "three"
        const char* before = nullptr;  // searched first, so that its group's lines are indexed
    };
    const Case cases[] = {
        {"small", "zu", 1, "none"},
        {"small", "zu", 1, "all"},
        {"small", "zu", 1, "short"},
        {"small", "haus", 1, "all"},
        {"small", "hu", 1, "all"},
        {"small", "a", 1, "short"},
        {"small", "zum", 0, "all"},
        {"small", "haus", -1, "all"},
        {"small", "a", -1, "short", "zu"},
        {"big", "ba", -1, "three"},
        {"big", "ba2500", -1, "all"},
        {"big", "ca1", 1, "short"},
        {"big", "ca15", 1, "three"},
        {"big", "ba", 1, "all"},
        {"big", "ba3998", -1, "three", "ca1"},
        {"big", "ba3990", -1, "all", "ca1"},
        {"big", "ca199", -1, "all", "ca1"},
        {"big3", "ba3998", -1, "three", "ca1"},
        {"big3", "ba2", -1, "all", "ca1"},
    };
    struct Test {
        std::string kind;
        int seen = 0;
        static bool Skip(const char* line, std::size_t length, void* self) {
            auto* t = static_cast<Test*>(self);
            ++t->seen;
            if (t->kind == "none") return false;
            if (t->kind == "all") return true;
            if (t->kind == "short") return length < 12 && line[0] != '\n';
            return t->seen <= 3;
        }
    };
    for (int open_mode : {0, 1}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.dic) + " " + c.word + " " + c.skip + " mode " +
                                     std::to_string(open_mode) +
                                     (c.before ? std::string(" after ") + c.before : std::string());
            // What dicnext lists, and where the test first refuses a line.
            std::vector<std::string> listed;
            {
                DicHandler* d = dicopen(dic_path(c.dic).c_str(), open_mode);
                ASSERT_NE(d, nullptr);
                Closer closer{d};
                ASSERT_NE(dicfind(d, c.word, c.mode), nullptr) << what;
                for (const char* l = dicnext(d); l; l = dicnext(d)) listed.push_back(l);
            }
            Test probe{c.skip};
            std::size_t refused = 0;
            for (; refused < listed.size(); ++refused) {
                std::string line = listed[refused] + "\n";
                if (!Test::Skip(line.data(), line.size() - 1, &probe)) break;
            }
            // Without a memo; with one, first read, then remembered (the
            // other tests from the same line have other memos).
            DicHandler* d = dicopen(dic_path(c.dic).c_str(), open_mode);
            ASSERT_NE(d, nullptr);
            Closer closer{d};
            if (c.before) {
                ASSERT_NE(dicfind(d, c.before, 1), nullptr) << what;
            }
            for (const char* memo : {static_cast<const char*>(nullptr), c.skip, c.skip}) {
                const std::string how = what + (memo ? " memo" : "");
                ASSERT_NE(dicfind(d, c.word, c.mode), nullptr) << how;
                Test test{c.skip};
                std::int32_t skipped = -1;
                const char* line =
                    dicskip(d, Test::Skip, &test, &skipped, memo, memo ? std::strlen(memo) : 0);
                EXPECT_EQ(skipped, static_cast<std::int32_t>(refused)) << how;
                if (refused == listed.size()) {
                    EXPECT_EQ(line, nullptr) << how;
                    EXPECT_EQ(dicnext(d), nullptr) << how;
                    continue;
                }
                EXPECT_EQ(str(line), listed[refused]) << how;
                EXPECT_EQ(dicline_length(d), listed[refused].size()) << how;
                std::vector<std::string> rest;
                for (const char* l = dicnext(d); l; l = dicnext(d)) rest.push_back(l);
                EXPECT_EQ(rest, std::vector<std::string>(listed.begin() + static_cast<long>(refused) + 1,
                                                         listed.end()))
                    << how;
            }
        }
    }
}

TEST(DicSkip, OverlongLinesEndItAsRepeatedNextDoes) {
    // A line of a block or more ends a listing on disk: passing over lines
    // stops where dicnext stops, also where the search before has already
    // indexed the lines' breaks. The test passes every line, or refuses
    // the first that begins with "abd".
    auto test = [](const char* line, std::size_t length, void* refuse) {
        const std::string_view r(static_cast<const char*>(refuse));
        return r.empty() || std::string_view(line, length).substr(0, r.size()) != r;
    };
    for (std::size_t length : {2046u, 2047u, 2048u, 2049u, 3000u}) {
        const std::string text = overlong_lines(length);
        const std::string path = temp_path("longskip.dic");
        write_file(path, make_image(text));
        for (int open_mode : {0, 1}) {
            DicHandler* d = dicopen(path.c_str(), open_mode);
            ASSERT_NE(d, nullptr);
            Closer closer{d};
            std::vector<std::string> listed;
            for (const char* l = dicfind(d, "ab", 1); l; l = dicnext(d)) listed.push_back(l);
            ASSERT_FALSE(listed.empty());
            for (const char* refuse : {"", "abd"}) {
                std::size_t stop = 1;
                while (stop < listed.size() &&
                       test(listed[stop].data(), listed[stop].size(), const_cast<char*>(refuse)))
                    ++stop;
                const std::string what = std::to_string(length) + " open mode " + std::to_string(open_mode) +
                                         " refusing " + refuse;
                ASSERT_NE(dicfind(d, "ab", 1), nullptr) << what;
                std::int32_t skipped = -1;
                const char* line = dicskip(d, test, const_cast<char*>(refuse), &skipped);
                EXPECT_EQ(skipped, static_cast<std::int32_t>(stop - 1)) << what;
                EXPECT_EQ(str(line), stop < listed.size() ? listed[stop] : "<none>") << what;
            }
        }
        std::remove(path.c_str());
    }
}

TEST(DicSkip, NothingToListGivesNothing) {
    DicHandler* d = dicopen(dic_path("small").c_str(), 0);
    ASSERT_NE(d, nullptr);
    Closer closer{d};
    auto all = [](const char*, std::size_t, void*) { return true; };
    std::int32_t skipped = -1;
    EXPECT_EQ(dicskip(d, all, nullptr, &skipped), nullptr);  // no search yet
    EXPECT_EQ(skipped, 0);
    ASSERT_STREQ(dicfind(d, "xylophon", 0), "xylophon*N xylophone");
    EXPECT_EQ(dicskip(d, all, nullptr, &skipped), nullptr);  // the text's last line
    EXPECT_EQ(dicline_length(d), 0u);                        // no line is current
    EXPECT_EQ(dicskip(nullptr, all, nullptr, &skipped), nullptr);
    EXPECT_EQ(dicline_length(nullptr), 0u);
}

TEST(DicClose, NoneDoesNothing) { dicclose(nullptr); }
