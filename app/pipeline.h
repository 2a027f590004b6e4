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
