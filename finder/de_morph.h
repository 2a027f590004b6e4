// The German finder's ending data: the table of inflectional endings with
// their provisional classes, and the lists of allowed rests of a candidate
// headword after the stem. Both are constant data in de_ending.cpp, one
// entry a line; their sizes are checked where they are defined.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gorvan {

// A set of class letters (single bytes) from the text of a constant table,
// built at compile time so that a test is one bit instead of a search of
// the text. A null text stands for every byte; NUL is in no other set.
struct ClassLetters {
    std::uint64_t bits[4] = {};
    constexpr ClassLetters() = default;
    constexpr ClassLetters(const char* letters) {  // NOLINT: tables are written as texts
        if (!letters) {
            for (std::uint64_t& b : bits) b = ~std::uint64_t{0};
            return;
        }
        for (; *letters; ++letters) {
            const auto c = static_cast<unsigned char>(*letters);
            bits[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
    constexpr bool has(unsigned char c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
};

// One row of the ending table. The endings are tried left to right; the
// class string is a class letter followed by tail digits (verb form,
// number, case set), possibly none.
struct DeEndingRow {
    const char* endings;  // blank-separated; null in the row that ends the table
    const char* cls;      // class letter and tail
    const char* cls2;     // second class string: none in every row
    short code;           // ending code
};

inline constexpr int kDeEndingRows = 37;
// kDeEndingRows rows and the row that ends the table.
extern const DeEndingRow de_ending_table[kDeEndingRows + 1];

// When a completion list serves a provisional class.
enum class DeCompletionWhen : short {
    any,            // whatever the ending code
    code,           // only with the given ending code
    no_infinitive,  // only when no infinitive was produced
};

inline constexpr int kDeMaxCompletions = 10;

// One completion list: the allowed rests in order ("" = the headword is
// the stem itself), null after the last.
struct DeCompletionList {
    const char* classes;  // the provisional classes it serves
    DeCompletionWhen when;
    short code;  // for DeCompletionWhen::code
    const char* completions[kDeMaxCompletions + 1];
};

inline constexpr int kDeCompletionLists = 12;
extern const DeCompletionList de_completion_lists[kDeCompletionLists];

// The completion list for a provisional class, an ending code and the
// infinitive mark (the first list in table order that serves them), or
// null when the class has none.
const DeCompletionList* de_completion_list(unsigned char cls, short code, short inf_mark);

}  // namespace gorvan
