// The word-form rule lists and the look-ups over them.
#include "generator/form_rules.h"

// The table definitions, generated from generator/data/*.txt.
#include "generator/form_tables.inc"

#include <cstring>
#include <vector>

namespace gorvan {

namespace {

// The entries of a list with their lengths and first letters, read once:
// the look-ups run for every verb form, and an entry is compared whole
// only where its length and its first letter fit.
struct Measured {
    std::size_t len;
    char first;
    const char* text;
};

template <typename Entry, const char* Entry::*Text>
const std::vector<Measured>& measured(const Entry* list) {
    static const std::vector<Measured> entries = [list] {
        std::vector<Measured> m;
        for (const Entry* e = list; e->*Text; ++e)
            m.push_back({std::strlen(e->*Text), (e->*Text)[0], e->*Text});
        return m;
    }();
    return entries;
}

const std::vector<Measured>& measured_prefixes() {
    return measured<verb_prefix, &verb_prefix::prefix>(verb_prefixes);
}

// Whether entry e stands at p, which holds at least e.len characters.
bool stands_at(const char* p, const Measured& e) {
    return (e.len == 0 || p[0] == e.first) && std::memcmp(p, e.text, e.len) == 0;
}

// Whether text[0..n) is a run of one or more verb prefixes.
bool prefix_run(const char* text, std::size_t n) {
    if (n == 0) return true;
    const std::vector<Measured>& prefixes = measured_prefixes();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const Measured& e = prefixes[i];
        if (e.len <= n && stands_at(text, e) && prefix_run(text + e.len, n - e.len)) return true;
    }
    return false;
}

// The prefix of the list that text begins with, leaving a stem of at least
// `stem` letters (four unless said), or null.
const verb_prefix* leading_prefix(const char* text, std::size_t stem = 4) {
    const std::size_t n = std::strlen(text);
    const std::vector<Measured>& prefixes = measured_prefixes();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const Measured& e = prefixes[i];
        if (e.len + stem <= n && stands_at(text, e)) return &verb_prefixes[i];
    }
    return nullptr;
}

}  // namespace

const strong_verb* find_strong_verb(const char* text) {
    const std::size_t n = std::strlen(text);
    const std::vector<Measured>& verbs = measured<strong_verb, &strong_verb::verb>(strong_verbs);
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        const Measured& e = verbs[i];
        // The verb ends the text; the verbs all end alike, so their first
        // letters tell them apart.
        if (e.len <= n && stands_at(text + n - e.len, e) && prefix_run(text, n - e.len))
            return &strong_verbs[i];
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
