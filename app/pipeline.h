// Small helpers shared by the line intake, the tokenizer and the output
// builder: white space, bounded text copies and the letter tests of the
// source and target language.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "app/engine.h"
#include "kernel/chars.h"
#include "kernel/messages.h"
#include "kernel/util.h"
#include "platform/console.h"

namespace gorvan {

// Blank, tab, form feed, vertical tab: the white space before a line's
// first token.
inline bool is_blank_space(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
inline bool is_line_end(char c) { return c == '\r' || c == '\n'; }
inline bool is_white(char c) { return is_blank_space(c) || is_line_end(c); }

// Whether a text begins or ends with a region marker; an empty marker
// (switched off) never matches.
// The first or last characters are compared first: every token is tested.
inline bool starts_with_mark(std::string_view text, std::string_view mark) {
    return !mark.empty() && !text.empty() && text.front() == mark.front() && text.starts_with(mark);
}
inline bool ends_with_mark(std::string_view text, std::string_view mark) {
    return !mark.empty() && !text.empty() && text.back() == mark.back() && text.ends_with(mark);
}

// The source language is Russian (its letters in 866).
inline bool source_is_ru(const CEngine& e) { return e.IsSourceRu() != 0; }

// The quotation marks of a text, whatever byte the code page gives them:
// the double quote and the apostrophe; in a Latin text "\xAE" and "\xAF"
// ("<<", ">>" of code page 850, Cyrillic letters in code page 866); and the
// typographic marks code page 850 lacks, which reading UTF-8 gives bytes
// of their own: the double "\u201E", "\u201C", "\u201D" and the single
// "\u201A", "\u2018", "\u2019". An ANSI text brings them recoded already
// (the double quote, the comma, the grave accent and the apostrophe).
enum class Quote { kNone, kDouble, kSingle };
inline Quote quote_of(char c, bool russian) {
    const auto b = static_cast<unsigned char>(c);
    if (IsSourceQmark(c)) return Quote::kDouble;
    if (IsSourceApostrophe(c)) return Quote::kSingle;
    if (!russian && (b == 0xAE || b == 0xAF)) return Quote::kDouble;
    switch (con_foreign_char(b)) {
        case U'\u201E':
        case U'\u201C':
        case U'\u201D':
            return Quote::kDouble;
        case U'\u201A':
        case U'\u2018':
        case U'\u2019':
            return Quote::kSingle;
        default:
            return Quote::kNone;
    }
}
inline bool is_quote(const CEngine& e, char c) { return quote_of(c, source_is_ru(e)) != Quote::kNone; }

// "Error %d opening file %s" for the input or the output file, with the
// system's description of the error on the same line.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
inline void report_open_error(int err, const char* name) {
    // The name as the user typed it, in the locale's set like every message.
    con_printf(stderr, msg_table[MSG_OPEN_ERROR], err, con_text_from_locale(name ? name : "").c_str());
    if (err != 0) con_printf(stderr, ": %s", std::strerror(err));
    con_fputs("\n", stderr);
}
#pragma GCC diagnostic pop

}  // namespace gorvan
