#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/listfile.h"
#include "platform/console.h"
#include "test_files.h"

using namespace gorvan;
using gorvan::testing::write_file;

namespace {

// Tests run in parallel: each names its files after itself.
std::string temp_path(const std::string& name) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string own = std::string(t->test_suite_name()) + "_" + t->name();
    for (char& c : own)
        if (c == '/') c = '_';
    return std::string(GORVAN_TEST_BINARY_DIR) + "/listfile_" + own + "_" + name;
}

// Word and second word ("-" for none) of every item, in list order.
std::vector<std::string> items_of(CListFile& list) {
    std::vector<std::string> got;
    for (const char* w = list.First(); w; w = list.Next()) {
        const char* second = list.GetWordTo();
        got.push_back(std::string(w) + "/" + (second ? second : "-"));
        EXPECT_EQ(list.GetCurrentItem()->length, static_cast<short>(std::strlen(w)));
    }
    return got;
}

// Same lines with LF and with CR LF line ends.
std::string with_ends(const std::vector<std::string>& lines, const char* eol, bool last_ended) {
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        s += lines[i];
        if (i + 1 < lines.size() || last_ended) s += eol;
    }
    return s;
}

TEST(ListFile, SixLineFile) {
    // A comment, a list line, a line starting with a blank, one starting
    // with a digit, sharp s (850) and an unterminated last line, which is
    // read too.
    std::vector<std::string> lines = {"* prefixes", "ab cd", " xy z", "1x", "\xE1", "gh"};
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        std::string path = temp_path("six.pre");
        write_file(path, with_ends(lines, eol, false));
        CListFile list(0);
        EXPECT_EQ(list.Load(path.c_str(), nullptr), 0);
        EXPECT_EQ(items_of(list), (std::vector<std::string>{"ab/cd", "\xE1/-", "gh/-"}));
    }
}

TEST(ListFile, LinesAndWords) {
    struct Case {
        const char* content;
        std::vector<std::string> items;
    } cases[] = {
        {"ab\tcd ef gh\n", {"ab/cd"}},               // further words ignored
        {"ab   \n\nan  auf\n", {"ab/-", "an/auf"}},  // empty line skipped
        {"\x81"
         "ber over\n\xAF"
         "x\n",
         {"\x81"
          "ber/over",
          "\xAF"
          "x/-"}},  // 850 and 866 letters
        {"-ab\n.cd\n*ef\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        std::string path = temp_path("words.pre");
        write_file(path, c.content);
        CListFile list(0);
        EXPECT_EQ(list.Load(path.c_str(), nullptr), c.items.empty() ? kListEmpty : 0);
        EXPECT_EQ(items_of(list), c.items);
    }
}

TEST(ListFile, LoadFailures) {
    CListFile list(0);
    EXPECT_EQ(list.Load(nullptr, nullptr), kListEmpty);
    EXPECT_EQ(list.Load("", nullptr), kListEmpty);
    EXPECT_EQ(list.Load(temp_path("missing.pre").c_str(), nullptr), kListCannotOpen);

    std::string comments = temp_path("comments.pre");
    write_file(comments, "* one\n* two\n");
    EXPECT_EQ(list.Load(comments.c_str(), nullptr), kListEmpty);
    EXPECT_EQ(list.GetList(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(ListFile, LoadFallsBackToTheDirectory) {
    std::string dir = std::string(GORVAN_TEST_BINARY_DIR) + "/";
    std::string name = "listfile_test_dir.pre";
    write_file(dir + name, "vor before\n");
    CListFile list(0);
    EXPECT_EQ(list.Load(name.c_str(), dir.c_str()), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"vor/before"});
    EXPECT_EQ(list.Load("listfile_test_nowhere.pre", dir.c_str()), kListCannotOpen);
}

// A list the user names is in the locale's character set; the program's
// own list in the dictionary directory is code page 850 under any locale.
TEST(ListFile, UsersListInTheLocalesSet) {
    const LocaleCharset was = con_charset();
    con_set_charset(LocaleCharset::Utf8);
    const std::string dir = std::string(GORVAN_TEST_BINARY_DIR) + "/";
    const std::string users = temp_path("users.pre"), own = "listfile_test_own.pre";
    write_file(users,
               "gegen\xC3\xBC"
               "ber gegen\n");
    write_file(dir + own,
               "gegen\x81"
               "ber gegen\n");
    CListFile list(0);
    EXPECT_EQ(list.Load(users.c_str(), nullptr), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"gegen\x81"
                                                       "ber/gegen"});
    EXPECT_EQ(list.Load(own.c_str(), dir.c_str()), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"gegen\x81"
                                                       "ber/gegen"});
    con_set_charset(LocaleCharset::Latin1);
    write_file(users,
               "gegen\xFC"
               "ber gegen\n");
    EXPECT_EQ(list.Load(users.c_str(), nullptr), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"gegen\x81"
                                                       "ber/gegen"});
    con_set_charset(was);
}

// A FIFO would block the load for ever: it is no list.
TEST(ListFile, FifoIsPassedOver) {
    const std::string fifo = temp_path("fifo.pre");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CListFile list(0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(list.Load(fifo.c_str(), nullptr), kListCannotOpen);
    std::fflush(stderr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not a regular file, skipped: " + fifo + "\n");
    std::remove(fifo.c_str());
}

TEST(ListFile, OverlongDirectoryIsRefused) {
    // Not in the current directory, only in the one given.
    std::string dir = std::string(GORVAN_TEST_BINARY_DIR) + "/listfile_test_sub/";
    ::mkdir(dir.c_str(), 0777);
    std::string name = "listfile_test_subonly.pre";
    write_file(dir + name, "zu to\n");
    if (dir.size() + name.size() + 2 > kListPathSize) GTEST_SKIP() << "build path too long";
    // Pad the directory with "/" so that directory and name have 259 and
    // then 260 characters.
    dir.append(kListPathSize - 1 - dir.size() - name.size(), '/');
    CListFile list(0);
    EXPECT_EQ(list.Load(name.c_str(), dir.c_str()), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"zu/to"});
    dir += "/";
    CListFile other(0);
    EXPECT_EQ(other.Load(name.c_str(), dir.c_str()), kListCannotOpen);
    EXPECT_EQ(other.GetList(), nullptr);
    std::string huge(1000, '/');
    EXPECT_EQ(other.Load(name.c_str(), huge.c_str()), kListCannotOpen);
}

TEST(ListFile, FindFirstMatchInListOrder) {
    std::string path = temp_path("find.pre");
    write_file(path, "ab one\nabc two\nZu three\n");
    CListFile list(0);
    ASSERT_EQ(list.Load(path.c_str(), nullptr), 0);
    struct Case {
        const char* key;
        short exact;
        const char* want;  // null: the ending item
    } cases[] = {
        {"abcd", 0, "ab"},  // not the longer abc
        {"abc", 1, "abc"}, {"AB", 1, "ab"},
        {"zU", 1, "Zu"},   {"ABcd", 0, nullptr},  // prefixes compare case
        {"a", 0, nullptr}, {"abx", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tagLIST_ITEM* item = list.Find(c.key, c.exact);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, list.GetCurrentItem());
        if (c.want) {
            ASSERT_NE(item->word, nullptr);
            EXPECT_STREQ(item->word, c.want);
        } else {
            EXPECT_EQ(item->word, nullptr);
            EXPECT_EQ(list.GetWordFor(), nullptr);
            EXPECT_EQ(list.GetWordTo(), nullptr);
            EXPECT_EQ(list.Next(), nullptr);
        }
    }
    EXPECT_EQ(list.Find("", 0), nullptr);
    EXPECT_EQ(list.Find(nullptr, 1), nullptr);
    EXPECT_EQ(vq_comm_find_word_in_list(nullptr, "ab", 0), nullptr);

    tagLIST_ITEM* item = list.Find("abc", 1);
    ASSERT_NE(item, nullptr);
    char word[3], second[80];
    EXPECT_EQ(list.GetWordFor(word), item->word);
    EXPECT_STREQ(word, "ab");  // cut to the out buffer
    EXPECT_STREQ(list.GetWordTo(second), "two");
    EXPECT_STREQ(second, "two");
}

TEST(ListFile, GetWordLimits) {
    std::string path = temp_path("one.pre");
    write_file(path, "ab\n");
    CListFile list(0);
    ASSERT_EQ(list.Load(path.c_str(), nullptr), 0);

    std::string w79(79, 'w'), w80(80, 'w');
    char line[128];
    std::snprintf(line, sizeof line, "%s\n", w80.c_str());
    EXPECT_EQ(list.GetWord(line), 0);
    std::snprintf(line, sizeof line, "  \r");
    EXPECT_EQ(list.GetWord(line), 0);
    std::snprintf(line, sizeof line, "%s x\r", w79.c_str());
    EXPECT_EQ(list.GetWord(line), 1);

    // One line was counted, so the list has room for 12 items and the
    // ending one: further lines (a file that grew between the passes) are
    // refused.
    int stored = 2;
    for (int k = 0; k < 20; ++k) {
        std::snprintf(line, sizeof line, "w%d", k);
        stored += list.GetWord(line);
    }
    EXPECT_EQ(stored, 12);
    EXPECT_EQ(items_of(list).size(), 12u);

    CListFile none(0);
    std::snprintf(line, sizeof line, "ab");
    EXPECT_EQ(none.GetWord(line), 0);  // no list yet
}

// A line holds at most 79 characters: a longer one is left out whole and
// counted, never read in pieces that would make lines of their own.
TEST(ListFile, LongLinesAreLeftOutAndCounted) {
    const std::string longest = std::string(76, 'a') + " bc";  // 79 characters
    const std::string too_long = std::string(78, 'a') + "b" + "cd ef";
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        std::string path = temp_path("long.pre");
        write_file(path, "xy z" + std::string(eol) + too_long + eol + longest + eol + too_long + eol + "uv");
        CListFile list(0);
        ASSERT_EQ(list.Load(path.c_str(), nullptr), 0);
        EXPECT_EQ(items_of(list), (std::vector<std::string>{"xy/z", std::string(76, 'a') + "/bc", "uv/-"}));
        EXPECT_EQ(list.LongLines(), 2);
        ::testing::internal::CaptureStderr();
        list.ReportLongLines("long.pre");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "List long.pre: lines longer than 79 characters left out: 2\n");
    }
}

TEST(ListFile, ManyLinesStayWithinTheCount) {
    std::string content;
    for (int k = 0; k < 40000; ++k) content += "a\n";
    std::string path = temp_path("many.pre");
    write_file(path, content);
    CListFile list(0);
    ASSERT_EQ(list.Load(path.c_str(), nullptr), 0);
    EXPECT_EQ(items_of(list).size(), 32755u + 11u);
}

TEST(ListFile, ReloadAndFree) {
    std::string a = temp_path("a.pre"), b = temp_path("b.pre");
    write_file(a, "aa x\nab y\n");
    write_file(b, "ba\n");
    CListFile list(3);
    EXPECT_EQ(list.GetMode(), 3);
    ASSERT_EQ(list.Load(a.c_str(), nullptr), 0);
    ASSERT_EQ(list.Load(b.c_str(), nullptr), 0);
    EXPECT_EQ(items_of(list), std::vector<std::string>{"ba/-"});
    char out[8] = "junk";
    EXPECT_EQ(list.Next(out), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(list.FreeList(), 0);
    EXPECT_EQ(list.GetList(), nullptr);
    EXPECT_EQ(list.First(out), nullptr);
    EXPECT_EQ(list.AllocateList(), 1);  // the last count still stands
}

}  // namespace

namespace {

// The prefix lists the program ships load every list line, each a word of
// letters with a second word in the engine's list.
TEST(ListFile, ShippedPrefixListsLoadWhole) {
    struct Case {
        const char* file;
        bool second;
    } cases[] = {{"prefde.pre", false}, {"prefdeen.pre", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(GORVAN_TEST_SOURCE_DIR) + "/../data/" + c.file;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int lines = 0;
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (line[0] != '*' && line[0] != '\n') ++lines;
        std::fclose(f);

        CListFile list(0);
        ASSERT_EQ(list.Load(path.c_str(), nullptr), 0);
        int items = 0;
        for (const char* w = list.First(); w; w = list.Next()) {
            ++items;
            EXPECT_EQ(list.GetWordTo() != nullptr, c.second) << w;
        }
        EXPECT_EQ(items, lines);
    }
}

}  // namespace
