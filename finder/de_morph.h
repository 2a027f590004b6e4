// The German finder's ending data: the table of inflectional endings with
// their provisional classes, the lists of allowed rests of a candidate
// headword after the stem, and the rows that say which dictionary classes a
// candidate may have. They are data files in finder/data, one entry a
// line, from which the build generates the definitions (tools/ruletab.cpp,
// which checks their counts); the dictionary builder's model of the finder
// (tools/lexicon/finder_model.py) reads the same files.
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

// When a class-match row serves a provisional class.
enum class DeCodeIs : short {
    any,       // whatever the ending code
    code,      // only with the given ending code
    not_code,  // with any other ending code
};

// One class-match row: which dictionary classes a single-word candidate may
// have for a word of a provisional class. The first row that serves the
// class and the ending code decides; a class no row serves accepts nothing.
struct DeClassMatchRow {
    const char* provisional;  // the provisional classes it serves
    DeCodeIs when;
    short code;            // for DeCodeIs::code and not_code
    const char* accepted;  // the dictionary classes accepted; null: every class
};

inline constexpr int kDeClassMatchRows = 13;
extern const DeClassMatchRow de_class_match_rows[kDeClassMatchRows];

// Whether a single-word candidate of the dictionary class may stand for a
// word of the provisional class with the ending code, by the class-match
// rows.
bool de_class_matches(unsigned char dic_cls, unsigned char morph_cls, short code);

// One row of the compound parts: what the front of a closed compound may
// be ("link": a linking element after a word, "verb": what a verb's stem
// lacks of its infinitive, "noun": what a noun lacks at a front's end),
// which ending its last part may have ("ending") and which text is none
// ("suffix").
struct DeCompoundRow {
    const char* kind;  // null in the row that ends the table
    const char* text;
};

inline constexpr int kDeCompoundRows = 25;
extern const DeCompoundRow de_compound_rows[kDeCompoundRows + 1];

}  // namespace gorvan
