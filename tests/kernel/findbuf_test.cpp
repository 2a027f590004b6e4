#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kernel/findbuf.h"
#include "platform/console.h"
#include "test_files.h"

using namespace gorvan;
using gorvan::testing::read_file;
using gorvan::testing::write_file;

namespace {

// Tests run in parallel: each names its files after itself.
std::string temp_path(const std::string& name) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string own = std::string(t->test_suite_name()) + "_" + t->name();
    for (char& c : own)
        if (c == '/') c = '_';
    return std::string(GORVAN_TEST_BINARY_DIR) + "/findbuf_" + own + "_" + name;
}

// A list loaded from the given file content.
void load(CFindBuffer& b, const std::string& content) {
    std::string path = temp_path("list");
    write_file(path, content);
    ASSERT_EQ(b.Load(path.c_str()), 0);
}

std::vector<std::string> keys_of(CFindBuffer& b) {
    std::vector<std::string> got;
    char out[64];
    for (const char* k = b.First(out); k; k = b.Next(out)) got.push_back(out);
    EXPECT_STREQ(out, "");
    return got;
}

std::string change(CFindBuffer& b, const char* text) {
    char out[64];
    return ChangeWord(&b, text, out);
}

// Files from Linux end their lines with LF alone, those from DOS with CR LF.
class FindBufferEol : public ::testing::TestWithParam<const char*> {
protected:
    std::string lines(std::initializer_list<const char*> ls) {
        std::string s;
        for (const char* l : ls) s += std::string(l) + GetParam();
        return s;
    }
};

INSTANTIATE_TEST_SUITE_P(LineEnds, FindBufferEol, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) { return std::string(info.param[0] == '\r' ? "CRLF" : "LF"); });

TEST_P(FindBufferEol, TrailingBlankLinesAreStripped) {
    CFindBuffer b(0);
    load(b, lines({"a=b", "", ""}));
    EXPECT_STREQ(b.GetBuffer(), "\r\na=b\r\n");
    EXPECT_NE(b.Find("a", 1), nullptr);
    EXPECT_EQ(b.Find("a", 0), nullptr);
    EXPECT_EQ(b.Find("a"), 0);
    EXPECT_EQ(b.GetModified(), 0);
}

TEST_P(FindBufferEol, LookUps) {
    CFindBuffer b(0);
    load(b, lines({"Haus", "Baum=tree", "", "x", "Haus=house"}));
    EXPECT_EQ(b.Find("Haus"), 1);
    EXPECT_EQ(b.Find("x"), 1);
    EXPECT_EQ(b.Find("haus"), 0);  // letter case counts
    EXPECT_EQ(b.Find("Baum"), 0);
    EXPECT_EQ(b.Find(""), 0);
    char out[16];
    std::string eol = GetParam();
    EXPECT_EQ(std::string(b.Replace("Baum", out)).substr(0, 4 + eol.size()), "tree" + eol);
    EXPECT_STREQ(out, "tree");
    EXPECT_EQ(std::string(b.Replace("Haus", out)), "house\r\n");  // the last line end is CR LF
    EXPECT_STREQ(out, "house");
    EXPECT_EQ(b.GetCorrected(), 2);
    EXPECT_EQ(keys_of(b), (std::vector<std::string>{"Haus", "Baum", "", "x", "Haus"}));
    EXPECT_EQ(change(b, "Baumhaus"), "treehaus");
}

TEST_P(FindBufferEol, SaveWritesTheListBack) {
    CFindBuffer b(0);
    std::string content = lines({"eins", "zwei=two"});
    load(b, content);
    std::string path = temp_path("saved");
    EXPECT_EQ(b.Save(path.c_str()), 0);
    // The last line end is made CR LF on loading.
    std::string want = content.substr(0, content.size() - std::strlen(GetParam())) + "\r\n";
    EXPECT_EQ(read_file(path), want);
    CFindBuffer again(0);
    EXPECT_EQ(again.Load(path.c_str()), 0);
    EXPECT_STREQ(again.GetBuffer(), b.GetBuffer());
}

TEST(FindBuffer, FindModes) {
    const char* text = "\r\nabc\r\nab=x\r\nabcd\nlast";
    struct Case {
        const char* key;
        short mode;
        int line;  // offset of the line found, -1 for none
    } cases[] = {
        {"abc", 0, 2},  {"ab", 0, -1}, {"ab", 1, 7}, {"ab", 2, 2},    {"abcd", 0, 13}, {"abc", 1, -1},
        {"ABC", 0, -1}, {"bc", 2, -1}, {"", 0, -1},  {"last", 0, 18}, {"ab=x", 0, 7},  {"abcd", 7, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        const char* got = vq_comm_find_word_in_buffer(text, c.key, c.mode);
        EXPECT_EQ(got ? got - text : -1, c.line);
    }
    EXPECT_EQ(vq_comm_find_word_in_buffer(nullptr, "abc", 0), nullptr);
    EXPECT_EQ(vq_comm_find_word_in_buffer(text, nullptr, 0), nullptr);
}

// A text with no line after its first line feed holds nothing to find or
// to change; a line added to it is found at once, and cleared it is gone.
TEST(FindBuffer, EmptyListThenFilled) {
    const char* empty_texts[] = {"", "\r\n", "\n", "no line feed", "before the first\n"};
    for (const char* text : empty_texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vq_comm_find_word_in_buffer(text, "no", 2), nullptr);
        EXPECT_EQ(vq_comm_find_word_in_buffer(text, "before the first", 0), nullptr);
    }
    CFindBuffer b(1);
    EXPECT_FALSE(b.HasLines());  // makes the buffer
    ASSERT_NE(b.GetBuffer(), nullptr);
    char out[6];
    EXPECT_STREQ(ChangeWord(&b, "Strasse", out), "Stras");  // copied, cut to the room
    EXPECT_EQ(b.Find("ss", 1), nullptr);
    ASSERT_EQ(b.Add("ss", "\xE1"), 1);
    EXPECT_TRUE(b.HasLines());
    EXPECT_NE(b.Find("ss", 1), nullptr);
    EXPECT_STREQ(ChangeWord(&b, "Strasse", out), "Stra\xE1");
    ASSERT_NE(b.Clear(), nullptr);
    EXPECT_FALSE(b.HasLines());
    EXPECT_EQ(b.Find("ss", 1), nullptr);
    EXPECT_STREQ(ChangeWord(&b, "Gasse", out), "Gasse");
}

TEST(FindBuffer, LoadLimitsAndFailures) {
    CFindBuffer b(0);
    std::string path = temp_path("size");
    write_file(path, std::string(15999, 'x'));
    EXPECT_EQ(b.Load(path.c_str()), 0);
    EXPECT_EQ(std::strlen(b.GetBuffer()), 2u + 15999u + 2u);
    // A longer list gets a buffer of its length, up to the file limit.
    std::string lines;
    for (int i = 0; lines.size() < 100000; ++i) lines += "wort" + std::to_string(i) + "\n";
    write_file(path, lines + "letztes");
    EXPECT_EQ(b.Load(path.c_str()), 0);
    EXPECT_EQ(std::strlen(b.GetBuffer()), 2u + lines.size() + 7u + 2u);
    EXPECT_EQ(b.Find("wort0"), 1);
    EXPECT_EQ(b.Find("letztes"), 1);
    write_file(path, std::string(kFindFileLimit - 1, 'x'));
    EXPECT_EQ(b.Load(path.c_str()), 0);
    write_file(path, std::string(kFindFileLimit, 'x'));
    EXPECT_EQ(b.Load(path.c_str()), kBufferTooLong);
    EXPECT_STREQ(b.GetBuffer(), "\r\n");
    EXPECT_EQ(b.Load(temp_path("missing").c_str()), kBufferCannotOpen);
    EXPECT_STREQ(b.GetBuffer(), "\r\n");
    EXPECT_EQ(b.Load(GORVAN_TEST_BINARY_DIR), kBufferCannotOpen);  // a directory
    EXPECT_EQ(b.Load(nullptr), kBufferNoText);
    EXPECT_STREQ(b.GetBuffer(), "\r\n");

    write_file(path, "\n \t\r\n\n");
    EXPECT_EQ(b.Load(path.c_str()), 0);
    EXPECT_STREQ(b.GetBuffer(), "\r\n");  // blank lines only: an empty list
    EXPECT_EQ(b.First(nullptr, 0), nullptr);

    char dst[8] = "junk";
    EXPECT_EQ(_LoadBuffer(path.c_str(), nullptr, 8), kBufferNoText);
    EXPECT_EQ(_LoadBuffer(nullptr, dst, sizeof dst), kBufferNoText);
    write_file(path, "abcdef");
    EXPECT_EQ(_LoadBuffer(path.c_str(), dst, sizeof dst), 0);
    EXPECT_EQ(std::memcmp(dst, "abcdef\0", 8), 0);
    write_file(path, "abcdefg");  // the two NULs no longer fit
    EXPECT_EQ(_LoadBuffer(path.c_str(), dst, sizeof dst), kBufferTooLong);
    EXPECT_STREQ(dst, "");
}

TEST(FindBuffer, ChangeWordFirstLineWins) {
    struct Case {
        const char* list;
        const char* text;
        const char* want;
    } cases[] = {
        {"ss=\xE1\r\ns=z\r\n", "Strasse",
         "Stra\xE1"
         "e"},
        {"s=z\r\nss=\xE1\r\n", "Strasse", "Strazze"},
        {"x\r\n", "Max", "Ma"},
        {"x\r\n", "xxx", "x"},        // the character after a dropped key is copied
        {"x\r\ny=Z\r\n", "xy", "Z"},  // after a dropped key the later lines go on
        {"y=Z\r\nx\r\n", "xy", "y"},  // the earlier lines wait for the next position
        {"a=\r\nb=cc\r\n", "abba", "cccc"},
        {"=q\r\n\r\nn=N", "an=x", "aN=x"},  // empty keys never match
        {"", "text", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CFindBuffer b(1);
        ASSERT_EQ(b.SetBuffer(c.list), 1);
        EXPECT_EQ(change(b, c.text), c.want);
    }
    char out[8];
    EXPECT_STREQ(ChangeWord(nullptr, "plain", out), "plain");
    EXPECT_STREQ(ChangeWord(nullptr, nullptr, out), "");
}

TEST(FindBuffer, ChangeWordOutputIsBounded) {
    CFindBuffer b(1);
    ASSERT_EQ(b.SetBuffer("a=LONGVALUE\r\n"), 1);
    char out[5];
    EXPECT_STREQ(ChangeWord(&b, "xay", out), "xLON");
    EXPECT_STREQ(ChangeWord(&b, "Strosse", out), "Stro");
    char one[1] = {'x'};
    EXPECT_STREQ(ChangeWord(&b, "a", one, sizeof one), "");
}

TEST(FindBuffer, AddAndConcat) {
    CFindBuffer b(0);
    EXPECT_EQ(b.Add("x"), -1);  // no buffer yet
    EXPECT_EQ(b.Add("k", "v"), -1);
    EXPECT_EQ(b.Concat("x"), -1);
    ASSERT_NE(b.Clear(), nullptr);

    EXPECT_EQ(b.Add("Haus"), 1);
    EXPECT_EQ(b.Add("Haus"), 1);  // already there: nothing added
    EXPECT_EQ(b.Add("  \t"), 0);
    EXPECT_EQ(b.Add(""), 0);
    EXPECT_EQ(b.Add(nullptr), 0);
    EXPECT_EQ(b.Add(std::string(255, 'l').c_str()), 0);
    EXPECT_EQ(b.Add(std::string(254, 'l').c_str()), 1);
    EXPECT_EQ(b.Add("k", "v"), 1);
    EXPECT_EQ(b.Add("k", "w"), 1);     // a key=value line does not stop it
    EXPECT_EQ(b.Add("Haus", "h"), 1);  // the key's own line does
    EXPECT_EQ(b.Concat(std::string(512, 'c').c_str()), 0);
    EXPECT_EQ(b.Concat("tail"), 1);
    EXPECT_STREQ(b.GetBuffer(), ("\r\nHaus\r\n" + std::string(254, 'l') + "\r\nk=v\r\nk=w\r\ntail").c_str());
    EXPECT_EQ(b.GetModified(), 0);

    // Fill up: the text stays under 16000 characters.
    ASSERT_NE(b.Clear(), nullptr);
    std::string line(200, 'f');
    int added = 0;
    for (int k = 0; k < 100; ++k) {
        line[0] = static_cast<char>('A' + k % 26);
        line[1] = static_cast<char>('A' + k / 26);
        added += b.Add(line.c_str());
    }
    EXPECT_EQ(added, 79);  // 2 + 78 * 202 + 200 < 16000 <= 2 + 79 * 202 + 200
    std::size_t have = std::strlen(b.GetBuffer());
    EXPECT_LT(have, 16000u);
    std::string rest(16000 - have, 'r');
    EXPECT_EQ(b.Add(rest.substr(0, rest.size() - 1).c_str(), ""), 0);  // with "=" it reaches 16000
    EXPECT_EQ(b.Add(rest.substr(0, rest.size() - 2).c_str(), ""), 1);
    EXPECT_EQ(b.Concat("z"), 0);
}

TEST(FindBuffer, SmallBufferRefusesWhatDoesNotFitButGrowsToLoad) {
    CFindBuffer b(0);
    EXPECT_EQ(b.Allocate(2), 0);
    ASSERT_EQ(b.Allocate(12), 1);
    EXPECT_EQ(b.Allocate(0), 1);  // kept
    EXPECT_EQ(b.Add("abcdefgh"), 0);
    EXPECT_EQ(b.Add("abcdefg"), 1);  // CR LF abcdefg CR LF NUL: 12 bytes
    EXPECT_EQ(b.Concat("x"), 0);
    EXPECT_EQ(b.SetBuffer("0123456789"), 0);
    EXPECT_EQ(b.SetBuffer("012345678"), 1);
    std::string path = temp_path("small");
    write_file(path, "abcdefghijklmnop");
    EXPECT_EQ(b.Load(path.c_str()), 0);
    EXPECT_STREQ(b.GetBuffer(), "\r\nabcdefghijklmnop\r\n");
}

TEST(FindBuffer, SetBuffer) {
    CFindBuffer b(0);
    EXPECT_EQ(b.SetBuffer("a\r\nb=c"), 1);
    EXPECT_STREQ(b.GetBuffer(), "\r\na\r\nb=c");
    EXPECT_EQ(b.GetModified(), 1);
    EXPECT_EQ(b.SetBuffer("\r\nwhole\r\n"), 1);
    EXPECT_STREQ(b.GetBuffer(), "\r\nwhole\r\n");
    EXPECT_EQ(b.SetBuffer(std::string(16000, 's').c_str()), 0);
    EXPECT_EQ(b.SetBuffer(std::string(15999, 's').c_str()), 1);
    EXPECT_EQ(b.SetBuffer(nullptr), 0);
    b.SetModified(0);
    b.SetCorrected(5);
    EXPECT_EQ(b.GetCorrected(), 5);
}

TEST(FindBuffer, Iteration) {
    CFindBuffer b(0);
    char out[4] = "zz";
    EXPECT_EQ(b.First(out), nullptr);  // empty list
    EXPECT_STREQ(out, "");
    ASSERT_EQ(b.SetBuffer("a=1\r\n\r\nlongkey=2\r\nb\r\n"), 1);
    EXPECT_EQ(keys_of(b), (std::vector<std::string>{"a", "", "longkey", "b"}));
    EXPECT_STREQ(b.First(out), "a");
    EXPECT_STREQ(b.Next(out), "");
    EXPECT_STREQ(b.Next(out), "lon");  // cut to the out buffer
    EXPECT_STREQ(b.Next(out), "b");
    EXPECT_EQ(b.Next(out), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(b.Add("c"), 1);  // the cursor stays on the last line
    EXPECT_STREQ(b.Next(out), "c");

    EXPECT_STREQ(b.GetWordFor("\nkey=v\r\n", out), "key");
    EXPECT_EQ(b.GetWordFor("\n", out), nullptr);
    char* unchanged = b.GetWordFor(nullptr, out);
    EXPECT_EQ(unchanged, out);
    EXPECT_STREQ(b.GetWordTo("\nkey=v=w\r\n", out), "v=w\r\n");
    EXPECT_STREQ(out, "v=w");
    EXPECT_EQ(b.GetWordTo("\nkey\r\nx=y", out), nullptr);
    EXPECT_STREQ(out, "");

    EXPECT_EQ(b.Replace("none", out), nullptr);
    EXPECT_EQ(b.GetCorrected(), 0);
    EXPECT_EQ(b.Free(), 0);
    EXPECT_EQ(b.Find("a", 1), nullptr);  // no buffer, no allocation
    EXPECT_EQ(b.Replace("a"), nullptr);
    EXPECT_EQ(b.GetKind(), 0);
}

TEST(FindBuffer, SaveOfAnEmptyListWritesNothing) {
    std::string path = temp_path("keep");
    write_file(path, "old\r\n");
    CFindBuffer b(0);
    EXPECT_EQ(b.Save(path.c_str()), kBufferNoText);
    ASSERT_EQ(b.SetBuffer(" \r\n\t"), 1);
    EXPECT_EQ(b.Save(path.c_str()), kBufferNoText);
    EXPECT_EQ(read_file(path), "old\r\n");
    EXPECT_EQ(b.GetModified(), 1);
    EXPECT_EQ(b.Save(nullptr), kBufferNoText);
}

std::vector<std::string> leftovers(const std::string& prefix) {
    std::vector<std::string> found;
    DIR* d = ::opendir(GORVAN_TEST_BINARY_DIR);
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(prefix, 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0)
            found.push_back(n);
    }
    ::closedir(d);
    return found;
}

TEST(FindBuffer, SaveReplacesTheOldFile) {
    std::string path = temp_path("replace");
    write_file(path, "old content that is longer\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    CFindBuffer b(0);
    ASSERT_EQ(b.SetBuffer("neu\r\n"), 1);
    EXPECT_EQ(b.Save(path.c_str()), 0);
    EXPECT_EQ(b.GetModified(), 0);
    EXPECT_EQ(read_file(path), "neu\r\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Through a link the file it points to is replaced; the link stays.
    std::string link = temp_path("link");
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(b.SetBuffer("linked\r\n"), 1);
    EXPECT_EQ(b.Save(link.c_str()), 0);
    EXPECT_EQ(read_file(path), "linked\r\n");
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(leftovers("findbuf_FindBuffer_SaveReplaces").empty());
}

TEST(FindBuffer, FailedSaveKeepsTheOldFile) {
    // A name so long that no new file can be made beside it.
    std::string path = std::string(GORVAN_TEST_BINARY_DIR) + "/findbuf_" + std::string(242, 'n');
    write_file(path, "old\r\n");
    CFindBuffer b(0);
    ASSERT_EQ(b.SetBuffer("new\r\n"), 1);
    EXPECT_EQ(b.Save(path.c_str()), kBufferCannotOpen);
    EXPECT_EQ(read_file(path), "old\r\n");
    EXPECT_EQ(b.GetModified(), 1);  // still to be saved

    EXPECT_EQ(b.Save(temp_path("no_dir/list").c_str()), kBufferCannotOpen);
    EXPECT_EQ(_SaveBuffer(nullptr, "x"), kBufferNoText);
    EXPECT_EQ(_SaveBuffer(path.c_str(), nullptr), kBufferNoText);
    ::unlink(path.c_str());
}

// The lines of a list as the tokenizer applies them, one by one in list
// order at each position: the plain reading of the rule that the indexed
// look-up must give to the byte.
std::string change_by_scan(const std::string& list, const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = list.find('\n');
    while (at != std::string::npos && at + 1 < list.size()) {
        const std::size_t next = list.find('\n', at + 1);
        lines.push_back(list.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        bool wrote = false;
        for (const std::string& line : lines) {
            const std::size_t key = line.find_first_of("=\r");
            const std::size_t klen = key == std::string::npos ? line.size() : key;
            if (klen == 0 || text.compare(pos, klen, line, 0, klen) != 0 || pos + klen > text.size())
                continue;
            pos += klen;
            if (key != std::string::npos && line[key] == '=') {
                const std::size_t end = line.find('\r', key + 1);
                out += line.substr(key + 1, end == std::string::npos ? std::string::npos : end - key - 1);
                wrote = true;
                break;
            }
        }
        if (!wrote) {
            if (pos >= text.size()) break;
            out += text[pos++];
        }
    }
    return out;
}

// Lists and texts of a few letters, so that keys overlap, repeat, drop and
// nest in every way: the index answers every look-up as the scan of the
// text does.
TEST(FindBuffer, IndexedLookUpsMatchTheScan) {
    std::mt19937 random(55);
    const std::string letters = "aab=\r";
    auto word = [&](std::size_t most, const std::string& from) {
        std::string w(random() % (most + 1), ' ');
        for (char& c : w) c = from[random() % from.size()];
        return w;
    };
    for (int round = 0; round < 400; ++round) {
        std::string list = "\r\n";
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) list += word(5, letters) + (random() % 2 ? "\r\n" : "\n");
        CFindBuffer b(1);
        ASSERT_EQ(b.SetBuffer(list.c_str()), 1);
        const char* text = b.GetBuffer();
        for (int t = 0; t < 20; ++t) {
            const std::string token = word(8, "abx");
            SCOPED_TRACE(::testing::PrintToString(std::string(text)) + " " + token);
            EXPECT_EQ(ChangeWord(&b, token), change_by_scan(text, token));
            for (short mode : {0, 1}) {
                const char* want = vq_comm_find_word_in_buffer(text, token.c_str(), mode);
                EXPECT_EQ(b.Find(token.c_str(), mode), want) << "mode " << mode;
            }
        }
    }
}

// The lists are the user's, in the locale's character set. A character
// that code page 850 lacks is kept by them as the text keeps it: a value
// writes it, a key meets it, and each stands in the sentence for the byte
// lent to it there.
TEST(FindBuffer, CharactersOutsideTheCodePage) {
    con_set_charset(LocaleCharset::Utf8);
    con_reset_foreign();
    CFindBuffer changes(1), words(0);
    load(changes, "Haus=\xE2\x80\x9EHof\xE2\x80\x9C\n\xE2\x82\xAC=EUR\nT\xC3\xBCr=Pforte\n");
    load(words, "\xE2\x80\x9Eso\xE2\x80\x9C\n?\n");
    const std::string value = ChangeWord(&changes, std::string("Haus"));
    ASSERT_EQ(value.size(), 5u);
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(value[0])), U'\u201E');
    EXPECT_EQ(value.substr(1, 3), "Hof");
    EXPECT_EQ(con_foreign_char(static_cast<unsigned char>(value[4])), U'\u201C');
    // In a sentence the character has the byte it was lent when read.
    const char euro = static_cast<char>(con_foreign_byte(U'\u20AC'));
    EXPECT_EQ(ChangeWord(&changes, std::string("5") + euro), "5EUR");
    EXPECT_EQ(ChangeWord(&changes, std::string("5?")), "5?");  // a "?" is only itself
    EXPECT_EQ(ChangeWord(&changes, std::string("T\x81r")), "Pforte");
    const std::string quoted = std::string(1, value[0]) + "so" + value[4];
    EXPECT_NE(words.Find(quoted.c_str(), 0), nullptr);
    EXPECT_EQ(words.Find("?so?", 0), nullptr);
    EXPECT_NE(words.Find("?", 0), nullptr);
    con_reset_foreign();
    con_set_charset(LocaleCharset::Bytes);
}

// A list that would end at its first NUL byte (saved as UTF-16, or holding
// one) is refused whole, and why is told.
TEST(FindBuffer, ListsThatAreNoTextAreRefused) {
    const struct {
        std::string content;
        std::string problem;
    } cases[] = {
        {std::string("Haus\nBaum\n", 10) + std::string("Au\0to\n", 6), "NUL byte in line 3"},
        {std::string("\xFF\xFEH\0a\0u\0s\0\n\0", 12), "UTF-16LE text"},
        {std::string("\xFE\xFF\0H\0a\0u\0s\0\n", 12), "UTF-16BE text"},
        {std::string("H\0a\0u\0s\0", 8), "NUL byte in line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        CFindBuffer b(0);
        const std::string path = temp_path("list");
        write_file(path, c.content);
        EXPECT_EQ(b.Load(path.c_str()), kBufferBadText);
        EXPECT_EQ(b.LoadProblem(), c.problem);
        EXPECT_FALSE(b.HasLines());
        write_file(path, "Haus\n");
        EXPECT_EQ(b.Load(path.c_str()), 0);
        EXPECT_EQ(b.LoadProblem(), "");
        EXPECT_EQ(b.Find("Haus"), 1);
    }
}

// A value is written whole, whatever its length and however many keys a
// word holds.
TEST(FindBuffer, ValuesOfAnyLength) {
    CFindBuffer b(1);
    const std::string value(5000, 'v');
    ASSERT_EQ(b.SetBuffer(("a=" + value + "\r\n").c_str()), 1);
    EXPECT_EQ(ChangeWord(&b, std::string("xaya")), "x" + value + "y" + value);
}

}  // namespace
