// Test helpers: the entry lines of a dictionary file, read straight from
// the file without the dictionary functions under test.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/dict.h"

namespace gorvan::testing {

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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

}  // namespace gorvan::testing
