#include "app/settings_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/engine.h"

namespace gorvan {
namespace {

using Image = std::vector<unsigned char>;

void Put(Image& img, std::size_t offset, std::initializer_list<unsigned char> bytes) {
    for (unsigned char b : bytes) img.at(offset++) = b;
}
void PutText(Image& img, std::size_t offset, const char* text) {
    for (; *text; ++text) img.at(offset++) = static_cast<unsigned char>(*text);
}

// Compares two images and names the first differing offsets.
void ExpectSameImage(const Image& got, const Image& want) {
    ASSERT_EQ(got.size(), want.size());
    int reported = 0;
    for (std::size_t i = 0; i < got.size() && reported < 10; ++i) {
        if (got[i] != want[i]) {
            ADD_FAILURE() << "offset " << i << ": got " << int(got[i]) << ", want " << int(want[i]);
            ++reported;
        }
    }
}

class SettingsImageTest : public ::testing::Test {
protected:
    SettingsImageTest() : engine(0, nullptr) {
        engine.ClearSettings();
        engine.SetDefaults();
        engine.settings.RunStart = 0x12345678;
        engine.settings.SentenceStart = 0x01020304;
    }
    Image Write() {
        Image img(kSettingsImageSize, 0xEE);
        WriteSettingsImage(engine.settings, img.data());
        return img;
    }
    CEngine engine;
};

// The defaults, byte by byte: every byte not named here is zero.
TEST_F(SettingsImageTest, DefaultsImage) {
    Image want(6271, 0);
    PutText(want, 166, "DEEN");                                                  // LanguagePair
    PutText(want, 550, "prefdeen.pre");                                          // PrefixListFile
    PutText(want, 810, "words.not");                                             // WordsNotFile
    PutText(want, 1850, "F");                                                    // InputSource
    PutText(want, 1851, "*.*");                                                  // InputName
    PutText(want, 2111, "*.*");                                                  // OutputName
    PutText(want, 3931, "unkndeen.unw");                                         // UnknownWordsFile
    PutText(want, 4191, "unknen.ung");                                           // UnknownEnFile
    PutText(want, 4451, "changes.cha");                                          // ChangesFile
    Put(want, 4711, {1, 0});                                                     // ProjectSaveMode
    PutText(want, 4717, "A");                                                    // OutputOpenMode
    Put(want, 4718, {1, 0});                                                     // BeepAtEnd
    Put(want, 4738, {1, 0});                                                     // OptionM
    Put(want, 4744, {1, 0});                                                     // OptionAR
    Put(want, 4746, {1, 0});                                                     // LabelsOn
    Put(want, 4750, {72, 0});                                                    // LineWidth
    Put(want, 4752, {1, 0});                                                     // SpareValue8
    Put(want, 4762, {0x00, 0x0C});                                               // OptionRI 3072
    Put(want, 4774, {1, 0});                                                     // SpareValue11
    Put(want, 4780, {1, 0});                                                     // ShowBanner
    Put(want, 4788, {20, 0});                                                    // MaxLines
    Put(want, 4790, {0x01, 0x0C});                                               // LineSize 3073
    PutText(want, 4796, "      ");                                               // SpaceBreak
    Put(want, 4812, {0xFF, 0xFF, 0xFF, 0xFF});                                   // StartByte -1
    Put(want, 4816, {0xFF, 0xFF, 0xFF, 0xFF});                                   // CharLimit -1
    Put(want, 4836, {1, 0});                                                     // SubjectListFlag
    Put(want, 5414, {1, 0});                                                     // ClassFilterInclude
    PutText(want, 5416, "VN");                                                   // ClassFilter
    PutText(want, 5481, "all");                                                  // SaveClassFilter
    PutText(want, 5546, "{~");                                                   // MarkOpen
    PutText(want, 5549, "~}");                                                   // MarkClose
    PutText(want, 5552, "{");                                                    // AltOpen
    PutText(want, 5555, "}");                                                    // AltClose
    Put(want, 5606, {0x78, 0x56, 0x34, 0x12});                                   // RunStart
    Put(want, 5610, {0x04, 0x03, 0x02, 0x01});                                   // SentenceStart
    for (std::size_t off = 5630; off <= 5640; off += 2) Put(want, off, {1, 0});  // StatLines..StatCharge
    Put(want, 5644, {0xCD, 0xCC, 0xCC, 0x3D});                                   // Price 0.1f
    PutText(want, 5648, ".10");                                                  // PriceText
    PutText(want, 5736, "DEEN");                                                 // WorkingPair
    Put(want, 5741, {1, 0});                                                     // SpareValue16
    Put(want, 5745, {1, 0});                                                     // SpareValue18
    Put(want, 5747, {1, 0});                                                     // SpareValue19
    Put(want, 5749, {1, 0});                                                     // SpareValue20
    PutText(want, 5751, "spell_de.cha");                                         // SpellFile
    ExpectSameImage(Write(), want);
}

// Every kind of field with values that show byte order, sign and width.
TEST_F(SettingsImageTest, KindsAndRoundTrip) {
    tagENGINE_SETTINGS& s = engine.settings;
    s.Reserved0[0] = 0xAB;
    s.Reserved1330[519] = 0xCD;
    s.SpareValue1 = -2;
    s.EngineMode = 0x0102;
    s.SpareValue4 = 0x01020304;
    s.LinesRead = -2;
    s.RunStart = 0x100000005LL;  // wider than the stored 32 bits
    s.SentenceStart = -1;
    s.TranslateTime = 1.5;
    s.ElapsedTime = -2.0;
    s.Price = -0.5f;
    s.OutputOpenMode = 'N';
    std::memset(s.SpareFile, 'z', 259);
    s.SpareFile[259] = '\0';
    std::strcpy(s.SubjectList1, "abc");
    std::strcpy(s.SubjectList1 + 9, "def");
    char dummy = 0;
    s.OwnedBuffer1 = &dummy;  // pointers are not stored

    Image img = Write();
    Image want = img;
    Put(want, 0, {0xAB});
    Put(want, 1849, {0xCD});
    Put(want, 162, {0xFE, 0xFF});
    Put(want, 192, {0x02, 0x01});
    Put(want, 262, {0x04, 0x03, 0x02, 0x01});
    Put(want, 5578, {0xFE, 0xFF, 0xFF, 0xFF});
    Put(want, 5606, {0x05, 0x00, 0x00, 0x00});
    Put(want, 5610, {0xFF, 0xFF, 0xFF, 0xFF});
    Put(want, 5614, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    Put(want, 5622, {0, 0, 0, 0, 0, 0, 0x00, 0xC0});
    Put(want, 5644, {0x00, 0x00, 0x00, 0xBF});
    Put(want, 4717, {'N'});
    Put(want, 246, {0, 0, 0, 0});
    Put(want, 266, {0, 0, 0, 0});
    Put(want, 270, {0, 0, 0, 0});
    for (std::size_t i = 0; i < 259; ++i) want[6011 + i] = 'z';
    want[6270] = 0;
    PutText(want, 4838, "abc");
    PutText(want, 4847, "def");
    ExpectSameImage(img, want);

    CEngine other(0, nullptr);
    ReadSettingsImage(img.data(), other.settings);
    const tagENGINE_SETTINGS& r = other.settings;
    EXPECT_EQ(r.Reserved0[0], 0xAB);
    EXPECT_EQ(r.SpareValue1, -2);
    EXPECT_EQ(r.EngineMode, 0x0102);
    EXPECT_EQ(r.LinesRead, -2);
    EXPECT_EQ(r.RunStart, 5);
    EXPECT_EQ(r.SentenceStart, -1);
    EXPECT_EQ(r.TranslateTime, 1.5);
    EXPECT_EQ(r.ElapsedTime, -2.0);
    EXPECT_EQ(r.Price, -0.5f);
    EXPECT_EQ(r.OutputOpenMode, 'N');
    EXPECT_EQ(std::string(r.SpareFile), std::string(259, 'z'));
    EXPECT_STREQ(r.SubjectList1 + 9, "def");
    EXPECT_STREQ(r.InputName, "*.*");
    EXPECT_EQ(r.InFileName, r.InputName);
    EXPECT_EQ(r.OutFileName, r.OutputName);
    EXPECT_EQ(r.OwnedBuffer1, nullptr);
    EXPECT_EQ(r.owner, &other);

    Image again(kSettingsImageSize, 0);
    WriteSettingsImage(r, again.data());
    ExpectSameImage(again, img);
}

// A text without its NUL in the image is cut to its field.
TEST_F(SettingsImageTest, UnterminatedTextsAreCut) {
    Image img = Write();
    std::memset(img.data() + 166, 'X', 5);     // LanguagePair, 5 bytes
    std::memset(img.data() + 1851, 'Y', 260);  // InputName, 260 bytes
    std::memset(img.data() + 6011, 'Z', 260);  // SpareFile, the last field
    CEngine other(0, nullptr);
    ReadSettingsImage(img.data(), other.settings);
    EXPECT_STREQ(other.settings.LanguagePair, "XXXX");
    EXPECT_EQ(std::string(other.settings.InputName), std::string(259, 'Y'));
    EXPECT_EQ(std::string(other.settings.SpareFile), std::string(259, 'Z'));
    // Bytes after a NUL are kept as they are.
    img = Write();
    img[5416 + 10] = 'q';  // inside ClassFilter, after "VN" and its NUL
    ReadSettingsImage(img.data(), other.settings);
    EXPECT_STREQ(other.settings.ClassFilter, "VN");
    EXPECT_EQ(other.settings.ClassFilter[10], 'q');
}

}  // namespace
}  // namespace gorvan
