// Line intake and sentence assembly: the pending-line records that collect
// the lines of a sentence, the sizes of the texts on the sentence's path,
// and the flags of untranslated regions and format marks that the line
// intake and the tokenizer share. The operations are the CEngine's
// (app/intake.cpp, the tokenizer app/tokenizer.cpp).
#pragma once

#include <cstdint>

namespace gorvan {

// One pending input line of the sentence assembly.
struct text_line {
    std::int16_t length;         // with its final line feed
    std::int16_t prefix_length;  // leading white space before the first token
    std::int16_t text_start;     // where the text begins (past a list bullet)
    std::int16_t token_count;
    char* text;
};

inline constexpr int kLineBufferSize = 2049;  // line, sentence and output texts
inline constexpr int kSmallBufferSize = 512;  // prefix copy, terminator

// The longest line that the line-start test tokenizes.
inline constexpr short kBulletLineMax = 80;
// The bullet test reads no more than the first five records of a line; without the
// short-line test the line-start test stops once it holds this many and a
// word, and leaves the line's token count open.
inline constexpr short kLineStartRecords = 6;
inline constexpr std::int16_t kTokensUncounted = -2;

// The engine's region flags: inside an untranslated region (lines and
// tokens alike); the region is transliterated (the tokenizer uses 2 for
// "until the end of this token"); the line-start test met a region marker;
// the region was opened inside a sentence's text (by the tokenizer), not by
// a line of its own.
inline constexpr int kInRegion = 0;
inline constexpr int kRegionTranslit = 1;
inline constexpr int kRegionMarker = 2;
inline constexpr int kRegionInline = 3;

// Format marks carried before or after a record (at most three).
inline constexpr char kFormatMark = '\x1F';
inline constexpr int kMaxMarks = 3;

}  // namespace gorvan
