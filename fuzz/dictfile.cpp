// Dictionary files: any bytes as a dictionary, opened in every mode,
// searched exactly and by prefix, listed, and searched through a
// dictionary system with a second dictionary beside it.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/harness.h"
#include "kernel/dict.h"
#include "kernel/dicsys.h"

namespace {

using namespace gorvan;

// Keys that reach the index in different ways: letters of both alphabets,
// accents, digits, a separator, one letter, a long word.
const char* const kKeys[] = {"haus",
                             "h",
                             "ha",
                             "hau",
                             "zz",
                             "a",
                             "\x84rger",
                             ("\x81"
                              "ber"),
                             "\xa0\xa1\xa2",
                             "1a",
                             "-",
                             "der hund",
                             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};

// Lists at most this many lines of a search.
constexpr int kListMax = 64;

void list_from(DicHandler* d, char* line) {
    for (int i = 0; line && i < kListMax; ++i) line = dicnext(d);
}

// The headword of the first line, as a key taken from the file itself.
std::string first_headword(DicHandler* d) {
    const char* line = dicfind(d, nullptr, 0);
    if (!line) return {};
    const char* star = std::strchr(line, '*');
    std::string key(line, star ? static_cast<std::size_t>(star - line) : std::strlen(line));
    return key.size() > 80 ? key.substr(0, 80) : key;
}

void search(DicHandler* d) {
    const std::string own = first_headword(d);
    for (int mode : {0, -1, 1}) {
        for (const char* key : kKeys) list_from(d, dicfind(d, key, mode));
        if (!own.empty()) list_from(d, dicfind(d, own.c_str(), mode));
    }
    list_from(d, dicfind(d, nullptr, 0));
    for (const char* letter : {"a", "z", "\x84"}) {
        LetterOffsetX(d, letter[0]);
        LetterNumberX(d, letter[0]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_file("f.dic", std::string_view(reinterpret_cast<const char*>(data), size));

    DicHeader header;
    std::int64_t time = 0;
    dic_open_file_header("f.dic", &header, &time);

    for (int mode : {DIC_MODE_DISK, DIC_MODE_MEMORY, DIC_MODE_FILE, DIC_MODE_AUTO}) {
        DicHandler* d = dicopen("f.dic", mode);
        if (!d) return 0;
        search(d);
        dicclose(d);
    }

    // Through a dictionary system, with the fixture dictionary beside it.
    DictionarySystem* sys = CreateDictionarySystem(1, "DEEN");
    if (!sys) return 0;
    const std::string fixture = fuzz::lib_dir() + "basedede.dic";
    dic_load(sys, 1, "f.dic", DIC_MODE_DISK);
    dic_load(sys, 2, fixture.c_str(), DIC_MODE_DISK);
    for (QUE_PAIR* queue : {&sys->que1, &sys->que2, &sys->que3}) {
        for (const char* key : kKeys) {
            for (int mode : {0, 1}) {
                if (!dic_find(sys, queue, key, mode)) continue;
                for (int i = 0; i < 4 && dic_get_next(sys, queue); ++i) dic_find_rest(sys, queue, key, mode);
            }
        }
    }
    DestroyDictionarySystem(sys);
    return 0;
}
