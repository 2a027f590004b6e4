// Searches of a translation text for a few marks ("{", ";", "/", "}") at
// once. The texts are short: a byte loop reads one sooner than the
// library's set searches have prepared their set.
#pragma once

#include <cstddef>

namespace gorvan {

// The length of the text before the first of the marks (the whole text
// when it holds none), as strcspn gives it.
template <char... Marks>
inline std::size_t span_to(const char* text) {
    const char* p = text;
    while (*p && !((*p == Marks) || ...)) ++p;
    return static_cast<std::size_t>(p - text);
}

// The first of the marks in the text, or null, as strpbrk gives it.
template <char... Marks>
inline char* first_of(char* text) {
    char* p = text + span_to<Marks...>(text);
    return *p ? p : nullptr;
}

}  // namespace gorvan
