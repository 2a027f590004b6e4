// The dictionary builder: what it refuses, how it converts and orders
// entry lines, the file it writes, and a round trip through the
// dictionary access functions for every alphabet, depth and version.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "dict_text.h"
#include "kernel/dict.h"
#include "tools/mkdic.h"

using namespace gorvan;
using namespace gorvan::testing;

namespace {

std::string temp_path(const std::string& name) { return gorvan::testing::test_file(name); }

MkdicOptions options(std::int16_t abc = 26, std::int16_t depth = 2, std::uint16_t version = 0x0210,
                     const char* language = "DEEN") {
    MkdicOptions o;
    o.abc = abc;
    o.depth = depth;
    o.version = version;
    o.language = language;
    o.check_entries = false;  // these tests are about the file's layout
    return o;
}

// Builds from text; the lines in file order, or the error.
std::string build(const std::string& text, const MkdicOptions& opt, std::string& image) {
    std::vector<MkdicLine> lines;
    std::string error;
    if (!mkdic_read_entries(text, "e.txt", opt, lines, error)) return error;
    if (!mkdic_build(std::move(lines), opt, image, error)) return error;
    return "";
}

std::vector<std::string> built_lines(const std::string& text, const MkdicOptions& opt) {
    std::string image;
    const std::string error = build(text, opt, image);
    EXPECT_EQ(error, "");
    return entry_lines(image);
}

std::string str(const char* s) { return s ? std::string(s) : std::string("<none>"); }

}  // namespace

TEST(Mkdic, RefusesWhatTheFormatCannotHold) {
    const std::string long_line = "ab*" + std::string(2045, 'x');  // 2048 bytes
    const std::string longest = "ab*" + std::string(2044, 'x');    // 2047 bytes
    struct Case {
        std::string text;
        MkdicOptions opt;
        std::string error;  // empty: accepted
    } cases[] = {
        {"# c\nzu*P\n" + long_line + "\n", options(), "e.txt:3: line of 2048 bytes or more"},
        {"zu*P\n" + longest + "\n", options(), ""},
        {"zu*P\nHaus*N\n", options(),
         "e.txt:2: headword does not begin with a lower-case letter or digit of the alphabet"},
        {"-ab*N\n", options(),
         "e.txt:1: headword does not begin with a lower-case letter or digit of the alphabet"},
        {"\xC3\xA4pfel*N\n", options(26),
         "e.txt:1: headword does not begin with a lower-case letter or digit of the alphabet"},
        {"\xC3\xA4pfel*N\n", options(43, 2, 0x0210, "DE"), ""},
        {"\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0*N\n", options(32, 2, 0x0210, "RU"),
         "e.txt:1: headword does not begin with a lower-case letter or digit of the alphabet"},
        {"\xD0\xB4\xD0\xBE\xD0\xBC*N\n", options(32, 2, 0x0210, "DE"),
         "e.txt:1: headword does not begin with a lower-case letter or digit of the alphabet"},
        {"\xD0\xB4\xD0\xBE\xD0\xBC*N\n", options(32, 2, 0x0210, "RU"), ""},
        {"abend N\n", options(), "e.txt:1: no \"*\" after the headword"},
        {"aBend*N\n", options(),
         "e.txt:1: headword cannot be searched: a character after its first is neither a lower-case letter "
         "nor a separator"},
        {"abEnd*N\n", options(26, 2), ""},
        {"abEnd*N\n", options(26, 3),
         "e.txt:1: headword cannot be searched: a character after its first is neither a lower-case letter "
         "nor a separator"},
        {"ab*\xE2\x82\xAC\n", options(), "e.txt:1: character U+20AC has no byte in code page 850 or 866"},
        {"ab*N\n\n\r\n# comment\nzu*P\r\n", options(), ""},
    };
    for (const Case& c : cases) {
        std::string image;
        EXPECT_EQ(build(c.text, c.opt, image), c.error) << c.text.substr(0, 40);
    }
    MkdicOptions utf8 = options();
    utf8.input = MkdicInput::Utf8;
    std::string image;
    EXPECT_EQ(build("ab*N\nab*\x84\n", utf8, image), "e.txt:2: not valid UTF-8");
}

// Entries that the program reads so that the word vanishes from every text
// ("Das Haus ist alt." gives "Das ist alt.") are refused; the forms it
// reads as meant pass.
TEST(Mkdic, EntriesAreCheckedAgainstTheirGrammar) {
    const struct {
        const char* line;
        const char* fault;  // empty: accepted
    } cases[] = {
        {"haus*N haus", ""},
        {"haus*N[U]haus", ""},
        {"haus*N[U]haus;heim;obdach", ""},
        {"haus*N haus;", ""},  // a last ";" is harmless
        {"haus*N haus/heim", ""},
        {"haus*N haus{ein Kommentar}", ""},
        {"haus*N haus\\haus\\", ""},
        {"haus*=h\x84user", ""},  // a redirect
        {"haus*", ""},            // no data: only begins combinations
        {"haus*N:", ""},
        {"moskau*N=Moskva", ""},  // transliterated, with its rendering
        {"gar `nicht`*$ \\", ""},
        {"zum beispiel*wD beispielsweise", ""},
        {"haus*N|^N haus", "no translation"},
        {"haus*N haus|^N", "no translation"},
        {"haus*N[M", "grammar list without its \"]\""},
        {"haus*N[M]", "no translation"},
        {"haus*N[U] ", "no translation"},
        {"haus*N", "no translation"},
        {"haus*N ", "no translation"},
        {"haus*N ;", "no translation"},
        {"haus*N {nur ein Kommentar}", "no translation"},
        {"haus*Nhaus", "no translation (\"haus\" is read as an extension code: put a blank before it)"},
        {"haus*N;house", "no translation (\";house\" is read as an extension code: put a blank before it)"},
        {"haus*N ;haus", "empty meaning in the translation"},
        {"haus*N[U]haus;;heim", "empty meaning in the translation"},
    };
    for (const auto& c : cases) EXPECT_EQ(mkdic_entry_fault(c.line), c.fault) << c.line;
}

TEST(Mkdic, OptionsAreChecked) {
    struct Case {
        MkdicOptions opt;
        const char* error;
    } cases[] = {
        {options(30), "alphabet must be 26, 32 or 43"},
        {options(26, 4), "depth must be 2 or 3"},
        {options(26, 2, 0x0212), "version must be 2.10 or 2.11"},
        {options(26, 2, 0x0210, "DEENX"), "language must have 1 to 4 letters"},
        {options(26, 2, 0x0210, ""), "language must have 1 to 4 letters"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(mkdic_check_options(c.opt, error));
        EXPECT_EQ(error, c.error);
    }
    MkdicOptions o = options();
    o.description = std::string(41, 'd');
    std::string error;
    EXPECT_FALSE(mkdic_check_options(o, error));
    o = options();
    o.code = "123456789";
    EXPECT_FALSE(mkdic_check_options(o, error));
    o.code = "12345678";
    EXPECT_TRUE(mkdic_check_options(o, error));
}

TEST(Mkdic, ConvertsUtf8IntoTheInternalCodePages) {
    // Latin text into code page 850, Cyrillic into 866, the oe ligature as 0x9C.
    const std::vector<std::string> lines = built_lines(
        "\xEF\xBB\xBFstra\xC3\x9F"
        "e*N;\xD0\xB4\xD0\xBE\xD0\xBC \xC3\xBC"
        "ber c\xC5\x93ur\n",
        options());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "stra\xE1"
              "e*N;\xA4\xAE\xAC \x81"
              "ber c\x9Cur");
    // Code page 850 text passes unchanged, detected or named.
    const std::string cp850 =
        "stra\xE1"
        "e*N;\x81"
        "ber\n";
    EXPECT_EQ(built_lines(cp850, options()), std::vector<std::string>{"stra\xE1"
                                                                      "e*N;\x81"
                                                                      "ber"});
    MkdicOptions named = options();
    named.input = MkdicInput::Cp850;
    EXPECT_EQ(built_lines("ab*\xC3\xA4\n", named), std::vector<std::string>{"ab*\xC3\xA4"});
}

TEST(Mkdic, OrdersByGroupThenHeadword) {
    const std::string text =
        "zuma*N\nzum beispiel*D\nzum*P\nab*2\nzu*P\n12*H\na*T\nab*1\nhaus*N\n1b*H\nhaus*V\nb*X\nz*Z\n";
    EXPECT_EQ(built_lines(text, options()),
              (std::vector<std::string>{"12*H", "a*T", "1b*H", "ab*2", "ab*1", "b*X", "haus*N", "haus*V",
                                        "z*Z", "zu*P", "zum*P", "zum beispiel*D", "zuma*N"}));
    // Digits go to the first letter that has entries.
    EXPECT_EQ(built_lines("zu*P\n7*H\nz*Z\n", options()), (std::vector<std::string>{"7*H", "z*Z", "zu*P"}));
    EXPECT_EQ(built_lines("7*H\n", options()), std::vector<std::string>{"7*H"});
    // Three letters: a separator after the first letter groups with the letter alone.
    EXPECT_EQ(built_lines("abc*1\nab*2\na-b*3\nabd*4\nab c*5\n", options(26, 3)),
              (std::vector<std::string>{"a-b*3", "ab*2", "ab c*5", "abc*1", "abd*4"}));
    // Alphabet order of the index: accented letters after their base letter.
    EXPECT_EQ(built_lines("\xC3\xA4pfel*N\nbaum*N\nabend*N\n", options(43, 2, 0x0210, "DE")),
              (std::vector<std::string>{"abend*N", "\x84pfel*N", "baum*N"}));
}

TEST(Mkdic, WritesHeaderIndexAndLetterTable) {
    MkdicOptions opt = options(26, 2, 0x0211, "DEEN");
    opt.type = 'T';
    opt.description = "test words";
    opt.code = "CODE5678";
    opt.time = 1234567;
    std::string image;
    ASSERT_EQ(build("zum*P\nab*A\nabend*N\n12*H\nhaus*N\n", opt, image), "");
    const DicHeader h = header_of(image);
    EXPECT_EQ(std::memcmp(h.magic, dic_magic, kDicMagicSize), 0);
    EXPECT_EQ(std::string(h.code, 8), "CODE5678");
    EXPECT_STREQ(h.language, "DEEN");
    EXPECT_EQ(h.type[0], 'T');
    EXPECT_STREQ(h.description, "test words");
    EXPECT_EQ(h.version, 0x0211);
    EXPECT_EQ(h.depth, 2);
    EXPECT_EQ(h.abc, 26);
    EXPECT_EQ(h.text_offset, 141);
    EXPECT_EQ(h.entries, 5);
    EXPECT_EQ(h.time, 1234567);
    EXPECT_EQ(h.file_size, image.size());
    EXPECT_EQ(h.index_offset + 2808 + 26 * 8, static_cast<std::int32_t>(image.size()));
    EXPECT_EQ(vq_dict_chk_csd(reinterpret_cast<const unsigned char*>(image.data())), 1);
    EXPECT_EQ(image.substr(141, h.index_offset - 141), "\n12*H\nab*A\nabend*N\nhaus*N\nzum*P\n");

    auto cell = [&](int k) {
        std::int32_t v;
        std::memcpy(&v, image.data() + h.index_offset + 4 * k, 4);
        return v;
    };
    EXPECT_EQ(cell(0 * 27 + 26), 141);   // [a][n]: "12"
    EXPECT_EQ(cell(0 * 27 + 1), 146);    // [a][b]
    EXPECT_EQ(cell(7 * 27 + 0), 159);    // [h][a]
    EXPECT_EQ(cell(7 * 27 + 26), 159);   // [h][n] is the start of the letter
    EXPECT_EQ(cell(25 * 27 + 20), 166);  // [z][u]
    EXPECT_EQ(cell(1 * 27 + 26), -1);    // no "b"
    for (int k : {146, 159, 166}) EXPECT_EQ(image[k], '\n');
    auto letter = [&](int a, int field) {
        std::int32_t v;
        std::memcpy(&v, image.data() + h.index_offset + 2808 + 8 * a + 4 * field, 4);
        return v;
    };
    EXPECT_EQ(letter(0, 0), 141);
    EXPECT_EQ(letter(0, 1), 3);
    EXPECT_EQ(letter(7, 0), 159);
    EXPECT_EQ(letter(7, 1), 1);
    EXPECT_EQ(letter(1, 0), -1);
    EXPECT_EQ(letter(1, 1), 0);

    // Version 2.10 has no letter table; depth 3 the larger index.
    ASSERT_EQ(build("ab*A\n", options(43, 3, 0x0210), image), "");
    EXPECT_EQ(header_of(image).index_offset + 332992, static_cast<std::int32_t>(image.size()));
}

namespace {

// Headwords over an alphabet: n letters, a few first letters, many groups
// of a few kilobytes, and in all more text than a memory-held dictionary.
std::string generated_entries(std::int16_t n, int count) {
    std::string text = "# generated\n";
    auto letter = [n](int i) { return dic_abc_letter(static_cast<std::int16_t>(i % n), n); };
    for (int i = 0; i < count; ++i) {
        std::string word;
        word += letter(i % 7 * 3);
        word += letter(i / 7 % 5 * 5 + 1);
        word += letter(i * 13 % n);
        for (int v = i; v > 0; v /= n) word += letter(v);
        if (i % 11 == 0) word += " und mehr";
        text += word + "*N;entry " + std::to_string(i) + " " +
                std::string(static_cast<std::size_t>(i % 30), 'x') + "\n";
    }
    // Digits, a one-letter word and a word that is a prefix of others.
    text += "12*H\n1" + std::string(1, letter(0)) + "*H\n";
    text += std::string(1, letter(0)) + "*T\n";
    return text;
}

}  // namespace

class MkdicRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {};

TEST_P(MkdicRoundTrip, EveryHeadwordIsFoundInEveryOpenMode) {
    const auto [abc, depth, version, count] = GetParam();
    const char* language = abc == 32 ? "RUEN" : abc == 43 ? "FREN" : "DEEN";
    MkdicOptions opt = options(static_cast<std::int16_t>(abc), static_cast<std::int16_t>(depth),
                               static_cast<std::uint16_t>(version), language);
    opt.input = MkdicInput::Cp850;
    std::string image;
    ASSERT_EQ(build(generated_entries(opt.abc, count), opt, image), "");
    const std::vector<std::string> lines = entry_lines(image);
    // What an exact and a prefix search of each headword should answer.
    std::vector<std::string> exact(lines.size(), "<none>"), prefix(lines.size(), "<none>");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = headword(lines[i]);
        for (const std::string& l : lines) {
            if (prefix[i] == "<none>" && l.compare(0, word.size(), word) == 0) prefix[i] = l;
            if (headword(l) == word) {
                exact[i] = l;
                break;
            }
        }
    }
    const std::string path = temp_path("roundtrip_" + std::to_string(abc) + "_" + std::to_string(depth) +
                                       "_" + std::to_string(version) + ".dic");
    write_file(path, image);
    const DicHeader h = header_of(image);
    ASSERT_GT(lines.size(), static_cast<std::size_t>(count));
    if (count > 2000) {
        ASSERT_GE(h.index_offset - h.text_offset, 0xFFFD);
    }

    for (int open_mode : {0, 1, 2, 6}) {
        DicHandler* d = dicopen(path.c_str(), open_mode);
        ASSERT_NE(d, nullptr) << open_mode;
        EXPECT_EQ(d->in_memory, count <= 2000 && (open_mode == 1 || open_mode == 6) ? 1 : 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string word = headword(lines[i]);
            ASSERT_EQ(str(dicfind(d, word.c_str(), 0)), exact[i]) << word << " open mode " << open_mode;
            if (exact[i] == lines[i] && i + 1 < lines.size()) {
                const std::string next = str(dicnext(d));
                EXPECT_TRUE(next == lines[i + 1] || (next == "<none>" && !d->in_memory)) << word;
            }
            for (int mode : {1, 2})
                EXPECT_EQ(str(dicfind(d, word.c_str(), mode)), prefix[i]) << word << " " << mode;
            if (i % 97 == 0) {
                EXPECT_EQ(str(dicfind(d, word.c_str(), -1)), prefix[i]) << word;
            }
            const std::string absent = word + "qq";
            EXPECT_EQ(dicfind(d, absent.c_str(), 0), nullptr) << absent;
        }
        dicclose(d);
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Small, MkdicRoundTrip,
                         ::testing::Combine(::testing::Values(26, 32, 43), ::testing::Values(2, 3),
                                            ::testing::Values(0x0210, 0x0211), ::testing::Values(300)));
INSTANTIATE_TEST_SUITE_P(Large, MkdicRoundTrip,
                         ::testing::Values(std::make_tuple(26, 2, 0x0211, 2600),
                                           std::make_tuple(32, 3, 0x0210, 2600),
                                           std::make_tuple(43, 3, 0x0211, 2600)));

namespace {

// Runs the program; its exit code and standard error.
int run(const std::string& args, std::string& err) {
    const std::string err_path = temp_path("stderr.txt");
    const std::string command = std::string(GORVAN_MKDIC) + " " + args + " 2>" + err_path;
    const int status = std::system(command.c_str());
    err = read_file(err_path);
    std::remove(err_path.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MkdicProgram, BuildsAFileThatOpens) {
    const std::string in = temp_path("good.txt");
    const std::string out = temp_path("good.dic");
    write_file(in, "# words\nhaus*N house\nzum*P zum\n\xD0\xB4\xD0\xBE\xD0\xBC*N \xD0\xB4\xD0\xBE\xD0\xBC\n");
    std::string err;
    EXPECT_EQ(run("--language=DEEN --type=C --description='my words' --code=AB --depth=3 --version=2.11 "
                  "--alphabet=26 --time=77 " +
                      in + " " + out,
                  err),
              1);  // the Cyrillic headword is not in the alphabet
    EXPECT_EQ(err, "gorvan-mkdic: " + in +
                       ":4: headword does not begin with a lower-case letter or digit of the alphabet\n");
    EXPECT_EQ(read_file(out), "<missing>");  // nothing written

    write_file(in, "# words\nhaus*N house\nzum*P zum\n");
    ASSERT_EQ(run("--language=DEEN --type=C --description='my words' --code=AB --depth=3 --version=2.11 "
                  "--alphabet=26 --time=77 " +
                      in + " " + out,
                  err),
              0)
        << err;
    EXPECT_EQ(err, "");
    const DicHeader h = header_of(read_file(out));
    EXPECT_STREQ(h.description, "my words");
    EXPECT_EQ(h.time, 77);
    EXPECT_EQ(h.depth, 3);
    DicHandler* d = dicopen(out.c_str(), 6);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(dicfind(d, "haus", 0), "haus*N house");
    dicclose(d);
    std::remove(in.c_str());
    std::remove(out.c_str());
}

TEST(MkdicProgram, UsageErrors) {
    std::string err;
    EXPECT_EQ(run("", err), 2);
    EXPECT_NE(err.find("usage: gorvan-mkdic"), std::string::npos);
    EXPECT_EQ(run("--alphabet=30 a b", err), 2);
    EXPECT_EQ(err, "gorvan-mkdic: alphabet must be 26, 32 or 43\n");
    EXPECT_EQ(run("--colour=red a b", err), 2);
    EXPECT_EQ(run(temp_path("absent.txt") + " " + temp_path("x.dic"), err), 1);
    EXPECT_EQ(err, "gorvan-mkdic: cannot read " + temp_path("absent.txt") + ": No such file or directory\n");
}

// The usage on standard output, and success.
TEST(MkdicProgram, Help) {
    const std::string out_path = temp_path("help.txt");
    for (const char* arg : {"--help", "-h"}) {
        std::string err;
        EXPECT_EQ(run(std::string(arg) + " >" + out_path, err), 0) << arg;
        EXPECT_EQ(err, "") << arg;
        const std::string out = read_file(out_path);
        EXPECT_EQ(out.rfind("usage: gorvan-mkdic", 0), 0u) << out;
        EXPECT_NE(out.find("--alphabet"), std::string::npos);
    }
    std::remove(out_path.c_str());
}

// Entries that the program would read as something else than was meant:
// each bad line is named, the first 20 of them, then their number, and no
// dictionary is written.
TEST(MkdicProgram, EveryBadLineIsNamed) {
    const std::string in = temp_path("bad.txt"), out = temp_path("bad.dic");
    std::string text = "haus*N[M\n";
    for (int i = 0; i < 24; ++i) text += "wort" + std::string(1, static_cast<char>('a' + i)) + "*N[M]\n";
    write_file(in, text);
    std::string err;
    EXPECT_EQ(run(in + " " + out, err), 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = err.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(err.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 21u) << err;
    EXPECT_EQ(lines[0], "gorvan-mkdic: " + in + ":1: grammar list without its \"]\"");
    EXPECT_EQ(lines[1], "gorvan-mkdic: " + in + ":2: no translation");
    EXPECT_EQ(lines[19], "gorvan-mkdic: " + in + ":20: no translation");
    EXPECT_EQ(lines[20], "gorvan-mkdic: 25 bad lines in all, the first 20 shown");
    EXPECT_EQ(read_file(out), "<missing>");
    std::remove(in.c_str());
}

// The entry list itself, a directory, or a list whose reading fails is
// never made into a dictionary, and a FIFO or a device named as the output
// is written, not replaced by a regular file; a file of the temporary name
// the builder might have used stays as it was.
TEST(MkdicProgram, FilesInAndOut) {
    const std::string in = temp_path("files.txt"), out = temp_path("files.dic");
    write_file(in, "haus*N haus\n");
    std::string err;
    EXPECT_EQ(run(in + " " + in, err), 1);
    EXPECT_EQ(err, "gorvan-mkdic: entry list and output are the same file: " + in + "\n");
    EXPECT_EQ(read_file(in), "haus*N haus\n");
    const std::string link = temp_path("files-link.txt");
    std::remove(link.c_str());
    ASSERT_EQ(::symlink(in.c_str(), link.c_str()), 0);
    EXPECT_EQ(run(in + " " + link, err), 1);
    EXPECT_EQ(read_file(in), "haus*N haus\n");

    EXPECT_EQ(run(std::string(GORVAN_TEST_BINARY_DIR) + " " + out, err), 1);
    EXPECT_EQ(err, "gorvan-mkdic: cannot read " + std::string(GORVAN_TEST_BINARY_DIR) + ": Is a directory\n");
    EXPECT_EQ(read_file(out), "<missing>");

    // Its mode is kept; an old "<output>.tmp" is not touched.
    write_file(out, "old");
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    write_file(out + ".tmp", "someone's file");
    EXPECT_EQ(run(in + " " + out, err), 0) << err;
    EXPECT_EQ(read_file(out + ".tmp"), "someone's file");
    const std::string dic = read_file(out);
    EXPECT_EQ(dic.substr(0, 3), "VQ ");
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A FIFO stays one: read while the builder writes into it.
    const std::string fifo = temp_path("files.fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run(in + " " + fifo, err), 0) << err;
    std::string got(dic.size() + 10, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    ::close(reader);
    EXPECT_EQ(n, static_cast<ssize_t>(dic.size()));
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(run(in + " /dev/null", err), 0) << err;
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    for (const std::string& f : {in, out, out + ".tmp", fifo, link}) std::remove(f.c_str());
}
