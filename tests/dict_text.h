// Test helpers: the entry lines of a dictionary file, read straight from
// the file without the dictionary functions under test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/dict.h"
#include "test_files.h"

namespace gorvan::testing {

inline DicHeader header_of(const std::string& image) {
    DicHeader h{};
    if (image.size() >= static_cast<std::size_t>(kDicHeaderSize))
        dic_header_decode(reinterpret_cast<const unsigned char*>(image.data()), &h);
    return h;
}

// The entry lines in file order.
inline std::vector<std::string> entry_lines(const std::string& image) {
    const DicHeader h = header_of(image);
    std::vector<std::string> lines;
    std::string text = image.substr(h.text_offset, h.index_offset - h.text_offset);
    std::size_t pos = 1;  // the text opens with a line break
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// A file name of the running test's own, so that tests running in
// parallel never share one.
inline std::string test_file(const std::string& name) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : id)
        if (c == '/') c = '_';
    return std::string(GORVAN_TEST_BINARY_DIR) + "/" + id + "_" + name;
}

inline std::string headword(const std::string& line) { return line.substr(0, line.find('*')); }

// What a search of the open dictionary d answers, worked out from the file
// image by a plain scan: the line found, then at most `listed` lines that
// the listing gives after it; empty when nothing is found. A dictionary
// searched on disk looks in the stretch that its index gives for the key,
// one held in memory in its whole text; the key is a line break, the word
// and, for an exact search (mode 0), a "*". Lines of 2048 bytes and more
// are outside the format and not modelled.
inline std::vector<std::string> scanned_search(const std::string& image, const DicHandler* d,
                                               const char* word, int mode, std::size_t listed) {
    const std::string_view text = std::string_view(image).substr(
        static_cast<std::size_t>(d->text_offset), static_cast<std::size_t>(d->index_offset - d->text_offset));
    std::size_t lo = 0, hi = text.size(), at = 1;
    if (word) {
        const std::size_t length = std::strlen(word);
        char letters[3];
        if (length == 0 || length > kDicKeySize - 3 ||
            !dic_key_letters(word, d->language[0], d->depth, letters))
            return {};
        if (!d->in_memory) {
            std::int16_t a, b, c;
            const std::int32_t start = OffsetX(d, letters, &a, &b, &c);
            if (start < d->text_offset || start >= d->index_offset) return {};
            std::int32_t stretch = mode == -1 ? d->index_offset - start : ArtLenX(d, a, b, c, start, mode);
            if (stretch < 1) stretch = kDicBlockSize;
            stretch = std::min(stretch, d->index_offset - start);
            lo = static_cast<std::size_t>(start - d->text_offset);
            hi = lo + static_cast<std::size_t>(stretch);
        }
        std::string key = "\n" + std::string(word) + (mode == 0 ? "*" : "");
        const std::size_t found = text.substr(0, hi).find(key, lo);
        if (found == std::string_view::npos) return {};
        at = found + 1;
    }
    std::vector<std::string> lines;
    while (at < hi && text[at] != '\n' && lines.size() <= listed) {
        const std::size_t end = std::min(hi, text.find('\n', at));
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The same through the dictionary functions under test.
inline std::vector<std::string> searched(DicHandler* d, const char* word, int mode, std::size_t listed) {
    std::vector<std::string> lines;
    for (const char* l = dicfind(d, word, mode); l && lines.size() <= listed; l = dicnext(d)) {
        lines.emplace_back(l);
        // Its length as the dictionary knows it, as callers take it.
        if (dicline_length(d) != lines.back().size())
            lines.back() += " <length " + std::to_string(dicline_length(d)) + ">";
    }
    return lines;
}

}  // namespace gorvan::testing
