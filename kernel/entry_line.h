// The one reader of a dictionary entry line ("headword*data"): where the
// headword ends, what the data is (a redirect, a context rule, or data with
// its class letter), the data for a spelling with accented letters after
// "|^", and inside the data the extension code, the grammar list, the
// translation and the entry's source word between backslashes.
//
// The reader only looks: every part is a view into the line. A caller that
// hands a part on as a C string (the readers of entry.h and the finder's
// GetGram read to a NUL) ends it in its own copy of the line, at the
// part's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gorvan {

// What the data of a line is, by its first byte.
enum class EntryKind : std::uint8_t {
    none,      // the line has no "*": a headword without data
    redirect,  // "=" and a word to look up instead
    rule,      // "$" and a context rule that the finder keeps for the parser
    data,      // a class letter and what follows it (also the member parts of a combination)
};

// One side of an entry's data, from its class letter on.
struct EntryData {
    std::uint8_t cls = 0;           // the class letter; 0 when the data is empty
    bool combination_only = false;  // no class, ":" as the class or right after it
    // What follows the class letter up to the source word: the extension
    // code, the grammar list and the translation.
    std::string_view body;
    std::string_view ext;          // the extension code at the start of body
    std::string_view grammar;      // the bracketed grammar list, brackets included, or empty
    std::string_view translation;  // what follows the grammar list (or the extension code)
    bool source_mark = false;      // a backslash ends the body
    bool has_source = false;       // it opens a source word (two backslashes name none)
    std::string_view source;       // the source word, up to the next backslash or the end
    bool source_closed = false;    // a second backslash ends the source word
    std::size_t after_source = 0;  // where the text after the source word goes on, from the body's start
};

struct EntryLine {
    std::string_view headword;  // the text before the "*" (the whole line without one)
    EntryKind kind = EntryKind::none;
    std::string_view data;      // the text after the "*"
    std::string_view redirect;  // for a redirect: the word to look up
    std::string_view plain;     // the data for a word typed without accented letters
    bool has_accented = false;  // the data holds "|^"
    std::string_view accented;  // the data after "|^"
};

EntryLine read_entry_line(std::string_view line);

// One side of the data (EntryLine::plain or accented).
EntryData read_entry_data(std::string_view side);

// The body and the source word of text that follows a class letter.
EntryData read_entry_body(std::string_view text);

}  // namespace gorvan
