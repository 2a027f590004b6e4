// The dictionary builder: turns entry lines ("headword*data", one a line)
// into a dictionary file with header, grouped and sorted entry text,
// prefix index and, from version 2.11 on, the per-letter table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gorvan {

enum class MkdicInput { Auto, Utf8, Cp850 };

struct MkdicOptions {
    char type = 'C';
    std::string language = "D";
    std::string description;
    std::string code;
    std::int16_t abc = 26;   // 26, 32 or 43
    std::int16_t depth = 2;  // 2 or 3
    std::uint16_t version = 0x0210;
    MkdicInput input = MkdicInput::Auto;
    std::int32_t time = 0;
    // Entries are checked against the entry grammar (mkdic_entry_fault);
    // off only where a line's form alone matters (the builder's own tests
    // of its file layout, the fuzzer's model of the dictionary files).
    bool check_entries = true;
};

// One entry line in the internal code, with where it came from.
struct MkdicLine {
    std::string text;
    std::size_t headword_length;
    int source_line;
};

// Checks the options; false with a message naming the bad one.
bool mkdic_check_options(const MkdicOptions& opt, std::string& error);

// Reads entry text: "#" lines and empty lines are skipped, UTF-8 is turned
// into code page 850 (Cyrillic into 866). Every line is checked against
// what the format can hold and against the entry grammar (see
// mkdic_entry_fault); a bad line gives a message "<source>:<line>: <what>"
// in errors, and false when there is one.
bool mkdic_read_entries(std::string_view text, std::string_view source, const MkdicOptions& opt,
                        std::vector<MkdicLine>& lines, std::vector<std::string>& errors);
// The same, with the first fault only.
bool mkdic_read_entries(std::string_view text, std::string_view source, const MkdicOptions& opt,
                        std::vector<MkdicLine>& lines, std::string& error);

// What is wrong with the data of an entry line (internal code), by the
// grammar the program reads entries with, or empty: a grammar list
// without its "]", a translation missing (also one taken for an extension
// code) or with an empty meaning. Each makes the word vanish from the
// program's output.
std::string mkdic_entry_fault(std::string_view line);

// Builds the whole file image from checked lines.
bool mkdic_build(std::vector<MkdicLine> lines, const MkdicOptions& opt, std::string& image,
                 std::string& error);

}  // namespace gorvan
