// The word-form rule lists and the look-ups over them.
#include "generator/form_rules.h"

// The table definitions, generated from generator/data/*.txt.
#include "generator/form_tables.inc"

#include <cstring>

namespace gorvan {

namespace {

// Whether text[0..n) is a run of one or more verb prefixes.
bool prefix_run(const char* text, std::size_t n) {
    if (n == 0) return true;
    for (const verb_prefix* p = verb_prefixes; p->prefix; ++p) {
        const std::size_t k = std::strlen(p->prefix);
        if (k <= n && std::strncmp(text, p->prefix, k) == 0 && prefix_run(text + k, n - k)) return true;
    }
    return false;
}

// The prefix of the list that text begins with, leaving a stem of at least
// `stem` letters (four unless said), or null.
const verb_prefix* leading_prefix(const char* text, std::size_t stem = 4) {
    const std::size_t n = std::strlen(text);
    for (const verb_prefix* p = verb_prefixes; p->prefix; ++p) {
        const std::size_t k = std::strlen(p->prefix);
        if (k + stem <= n && std::strncmp(text, p->prefix, k) == 0) return p;
    }
    return nullptr;
}

}  // namespace

const strong_verb* find_strong_verb(const char* text) {
    const std::size_t n = std::strlen(text);
    for (const strong_verb* v = strong_verbs; v->verb; ++v) {
        const std::size_t k = std::strlen(v->verb);
        if (k <= n && std::strcmp(text + n - k, v->verb) == 0 && prefix_run(text, n - k)) return v;
    }
    return nullptr;
}

std::size_t split_prefix_length(const char* text, std::size_t stem) {
    const verb_prefix* p = leading_prefix(text, stem);
    return p && p->kind != 'i' ? std::strlen(p->prefix) : 0;
}

int ge_position(const char* infinitive) {
    const std::size_t n = std::strlen(infinitive);
    if (n >= 5 && std::strcmp(infinitive + n - 5, "ieren") == 0) return -1;
    std::size_t at = 0;
    while (const verb_prefix* p = leading_prefix(infinitive + at)) {
        if (p->kind != kSeparablePrefix) return -1;
        at += std::strlen(p->prefix);
    }
    return static_cast<int>(at);
}

}  // namespace gorvan
