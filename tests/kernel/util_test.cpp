#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/util.h"
#include "test_files.h"

using namespace gorvan;
using gorvan::testing::read_file;
using gorvan::testing::write_file;

namespace {

std::string temp_path(const char* name) { return std::string(GORVAN_TEST_BINARY_DIR) + "/util_test_" + name; }

TEST(Util, MessageBoxes) {
    struct Case {
        const char* typed;
        short want;
    } cases[] = {{"y\n", 6}, {"Yes\n", 6}, {"c", 2}, {"C", 2}, {"n\n", 7}, {"x", 7}, {"", 7}};
    std::string input = temp_path("answers");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        write_file(input, c.typed);
        ASSERT_NE(std::freopen(input.c_str(), "r", stdin), nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MsgBox("Overwrite?"), c.want);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nOverwrite? >");
        ASSERT_NE(std::freopen(input.c_str(), "r", stdin), nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Message_Box("Change (Y/N)?", "OEM DOS", 0), c.want);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nOEM DOS - Change (Y/N)? >");
    }
    ::testing::internal::CaptureStderr();
    msg_box("Note");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nNote\n");
}

struct NumberCase {
    const char* text;
    std::int32_t want;
    const char* report;
};

TEST(Util, NumberConversion) {
    const NumberCase cases[] = {
        {"$1F", 31, ""},
        {"$1f", 31, ""},
        {"12a", 12, "\nError: Invalid decimal digit a.\n"},
        {"$", 0, ""},
        {"", 0, ""},
        {"$1G", 1, "\nError: Invalid hexadecimal digit G.\n"},
        {" 20", 20, ""},
        {"20 x", 20, ""},
        {"-5", -5, "\nError: Invalid decimal digit -.\n"},
        {"x", 0, "\nError: Invalid decimal digit x.\n"},
        {"1b2c", 1, "\nError: Invalid decimal digit b.\n\nError: Invalid decimal digit c.\n"},
        {"70000", 70000, ""},
        {"$FFFFFFFF", -1, ""},
        // only the first 12 characters are looked at
        {"12345678901234x", static_cast<std::int32_t>(123456789012LL & 0xFFFFFFFF), ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(convert_lnumber(c.text), c.want);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(convert_number(c.text), static_cast<std::int16_t>(c.want));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    }
    EXPECT_EQ(convert_number("70000"), 4464);  // the low 16 bits
}

TEST(Util, BoundedCopyAndAppend) {
    char buf[6];
    const struct {
        const char* text;
        std::size_t want_len;
        const char* want;
    } copies[] = {
        {"abc", 3, "abc"},
        {"abcde", 5, "abcde"},     // exactly fills the buffer
        {"abcdefgh", 5, "abcde"},  // cut, still ended
        {nullptr, 0, ""},
    };
    for (const auto& c : copies) {
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(copy_text(buf, sizeof buf, c.text), c.want_len) << (c.text ? c.text : "null");
        EXPECT_STREQ(buf, c.want);
    }
    EXPECT_EQ(copy_text(buf, 0, "abc"), 0u);  // no room at all: nothing written

    // The text may lie inside the buffer.
    std::strcpy(buf, "abcd");
    copy_text(buf, sizeof buf, buf + 2);
    EXPECT_STREQ(buf, "cd");

    std::strcpy(buf, "ab");
    append_text(buf, sizeof buf, "cdef");
    EXPECT_STREQ(buf, "abcde");
    append_text(buf, sizeof buf, "z");  // full: unchanged
    EXPECT_STREQ(buf, "abcde");
    std::strcpy(buf, "ab");
    append_text(buf, sizeof buf, "xyz", 1);
    EXPECT_STREQ(buf, "abx");
}

TEST(Util, HexToByte) {
    EXPECT_EQ(hex_to_byte("1F"), 0x1F);
    EXPECT_EQ(hex_to_byte("ff00"), 0xFF);
    EXPECT_EQ(hex_to_byte("1"), 0);
    EXPECT_EQ(hex_to_byte("G1"), 0);
    EXPECT_EQ(hex_to_byte("1G"), 0);
    EXPECT_EQ(hex_to_byte(nullptr), 0);
}

TEST(Util, SetPathSep) {
    struct Case {
        const char* path;
        const char* want;
    } cases[] = {{"c:\\tmp", "c:\\tmp\\"}, {"c:\\tmp\\", "c:\\tmp\\"}, {"c:/tmp/", "c:/tmp/"}, {"", "\\"}};
    for (const Case& c : cases) {
        char buf[260];
        std::strcpy(buf, c.path);
        EXPECT_STREQ(set_pathsep(buf), c.want);
    }
    char full[7] = "c:\\tmp";  // no room for the separator
    EXPECT_STREQ(set_pathsep(full), "c:\\tmp");
}

TEST(Util, SetExt) {
    struct Case {
        const char* name;
        const char* want;
    } cases[] = {
        {"text.in", "text.pro"},
        {"text", "text.pro"},
        {"a.b.c", "a.b.pro"},
        {"c:\\old.dir\\file", "c:\\old.pro"},  // the last "." of the whole name
    };
    for (const Case& c : cases) {
        char buf[260];
        SetExt(buf, c.name, ".pro");
        EXPECT_STREQ(buf, c.want);
    }
    char small[8];
    SetExt(small, "longname.txt", ".pro");
    EXPECT_STREQ(small, "longnam");
    SetExt(small, "abcde", ".pro");
    EXPECT_STREQ(small, "abcde.p");
}

TEST(Util, FileNameAndExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* ext;  // null: none
    } cases[] = {
        {"c:\\dir\\file.txt", "file.txt", ".txt"}, {"c:file.txt", "file.txt", ".txt"},
        {"file.txt", "file.txt", ".txt"},          {"/home/u/a.tar.gz", "a.tar.gz", ".gz"},
        {"c:\\old.dir\\file", "file", nullptr},    {"dir\\", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetFileName(c.path), c.name);
        EXPECT_STREQ(GetExt(c.path), c.ext);
    }
    const char* none = nullptr;
    EXPECT_EQ(GetFileName(none), nullptr);
    EXPECT_EQ(GetExt(none), nullptr);
    EXPECT_EQ(HasWildCards("*.txt"), 1);
    EXPECT_EQ(HasWildCards("a?.txt"), 1);
    EXPECT_EQ(HasWildCards("a.txt"), 0);
    EXPECT_EQ(HasWildCards(nullptr), 0);
}

TEST(Util, SplitPath) {
    struct Case {
        const char* path;
        const char* dir;
        const char* base;
        const char* ext;
        short len;
    } cases[] = {
        {"a:\\docs\\bericht.txt", "a:\\docs", "\\bericht", "txt", 8},
        {"output.dat", "", "output", "dat", 6},
        {"c:\\verylongname.txt", "c:", "\\verylon", "txt", 8},
        {"verylongname.txt", "", "verylong", "txt", 8},
        {"c:\\dir\\noext", "c:\\dir", "\\noext", "", 6},
        {"c:name.pro", "c", ":name", "pro", 5},
        {"/home/u/text.txt", "/home/u", "/text", "txt", 5},
        {".profile", "", ".profile", "", 8},
        {"", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char dir[260], base[260], ext[260];
        EXPECT_EQ(split_path(c.path, dir, base, ext), c.len);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(base, c.base);
        EXPECT_STREQ(ext, c.ext);
    }
    // Small outs are filled as far as they go; null outs are skipped.
    char dir[4], base[4], ext[2];
    EXPECT_EQ(split_path("c:\\long\\dir\\filename.text", dir, base, ext), 8);
    EXPECT_STREQ(dir, "c:\\");
    EXPECT_STREQ(base, "\\fi");
    EXPECT_STREQ(ext, "t");
    EXPECT_EQ(split_path("x.y", nullptr, 0, nullptr, 0, nullptr, 0), 1);
}

TEST(Util, EndingTests) {
    struct Case {
        const char* word;
        short len;
        const char* ending;
        short exact, folded;
    } cases[] = {
        {"Hausen", 6, "en", 2, 2},
        {"Hausen", 6, "xen", 0, 0},
        {"HAUSEN", 6, "en", 0, 2},
        {"Hausen", 4, "us", 2, 2},  // the length is given, not measured
        {"en", 2, "hen", 0, 0},     // an ending longer than the word
        {"Haus", 4, "", 0, 0},
        {"H\x84user", 6, "\x84USER", 0, 5},
        {"H\x84user", 6, "\x8EUSER", 0, 0},  // only ASCII letters fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(isflex(c.word, c.len, c.ending), c.exact);
        EXPECT_EQ(isiflex(c.word, c.len, c.ending), c.folded);
    }
}

TEST(Util, InsertInFront) {
    char text[256] = "kommen";
    EXPECT_STREQ(insfst(text, "an"), "ankommen");
    char empty[10] = "";
    EXPECT_STREQ(insfst(empty, " "), " ");
    // A prefix translation field of 60 bytes is never overrun.
    char field[60];
    std::memset(field, 'b', 50);
    field[50] = '\0';
    std::string prefix(20, 'p');
    insfst(field, prefix.c_str());
    EXPECT_EQ(std::strlen(field), 59u);
    EXPECT_EQ(std::string(field), prefix + std::string(39, 'b'));
    // The prefix may come from the text itself.
    char self[16] = "ab";
    insfst(self, self);
    EXPECT_STREQ(self, "abab");
}

TEST(Util, AppendWithCrLf) {
    char buf[64] = "x";
    char* end = strcatrn(buf, "a\rb\nc\r\nd");
    EXPECT_STREQ(buf, "xab\r\nc\r\nd");
    EXPECT_EQ(end, buf + std::strlen(buf));
    char small[5] = "ab";
    end = strcatrn(small, "c\nd");  // CR LF does not fit after "abc"
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(*end, '\0');
    beep();
}

TEST(Util, FileWrappers) {
    std::string a = temp_path("a.bin"), b = temp_path("b.bin"), c = temp_path("c.bin");
    std::string content;
    for (int i = 0; i < 40000; ++i) content.push_back(static_cast<char>(i * 7));
    write_file(a, content);
    std::remove(b.c_str());
    EXPECT_EQ(vq_misc_file_copy(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(read_file(b), content);
    EXPECT_EQ(vq_misc_not_empty_file(b.c_str()), 1);
    write_file(c, "");
    EXPECT_EQ(vq_misc_not_empty_file(c.c_str()), 0);
    EXPECT_EQ(vq_misc_not_empty_file(temp_path("missing").c_str()), -1);

    EXPECT_EQ(vq_misc_file_copy(temp_path("missing").c_str(), c.c_str()), ENOENT);
    std::string nowhere = temp_path("no_such_dir/x");
    EXPECT_EQ(vq_misc_file_copy(a.c_str(), nowhere.c_str()), ENOENT);

    int h = vq_misc_file_create(c.c_str());
    ASSERT_GE(h, 0);
    EXPECT_EQ(vq_misc_file_write(h, "hello", 5), 5);
    EXPECT_EQ(vq_misc_file_tell(h), 5);
    EXPECT_EQ(vq_misc_file_lseek(h, 1, SEEK_SET), 1);
    char got[8] = {};
    EXPECT_EQ(vq_misc_file_read(h, got, 4), 4);
    EXPECT_STREQ(got, "ello");
    EXPECT_EQ(vq_misc_file_close(h), 0);
    h = vq_misc_file_open(c.c_str(), 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(vq_misc_file_write(h, "x", 1), -1);  // read-only
    vq_misc_file_close(h);

    std::FILE* f = vq_misc_file_fopen(c.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("!", f);
    EXPECT_EQ(vq_misc_flflush(f), 0);
    EXPECT_EQ(read_file(c), "hello!");
    EXPECT_EQ(vq_misc_file_fseek(f, 0, SEEK_END), 0);
    EXPECT_EQ(vq_misc_file_ftell(f), 6);
    EXPECT_EQ(vq_misc_file_fclose(f), 0);

    EXPECT_EQ(vq_misc_file_rename(c.c_str(), b.c_str()), 0);
    EXPECT_EQ(read_file(b), "hello!");
    EXPECT_EQ(vq_misc_file_unlink(b.c_str()), 0);
    EXPECT_EQ(vq_misc_file_unlink(b.c_str()), -1);
    vq_misc_file_unlink(a.c_str());

    char* p = vq_misc_strdup("abc");
    EXPECT_STREQ(p, "abc");
    p = static_cast<char*>(vq_misc_realloc(p, 10));
    vq_misc_free(p);
    vq_misc_free(vq_misc_calloc(2, 3));
    vq_misc_free(vq_misc_malloc(5));
}

}  // namespace
