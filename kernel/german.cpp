#include "kernel/german.h"

#include <cstring>
#include <vector>

#include "kernel/chars.h"

#include "kernel/german_tables.inc"

namespace gorvan::german {

namespace {

const named_word_list& entry(Lists list) {
    const auto i = static_cast<std::size_t>(list);
    return word_lists[i < static_cast<std::size_t>(kListCount) ? i : 0];
}

// A text of a table with its length and its first byte lowered, so that a
// search compares only the texts of the length and first letter it seeks.
struct Measured {
    const char* text;
    std::size_t length;
    char first;
};

// Every list's words, measured once, in the list's order.
const std::vector<Measured>& measured(Lists list) {
    static const std::vector<std::vector<Measured>> lists = [] {
        std::vector<std::vector<Measured>> all(static_cast<std::size_t>(kListCount));
        for (int i = 0; i < kListCount; ++i)
            for (const char* const* w = word_lists[i].words; *w; ++w)
                all[static_cast<std::size_t>(i)].push_back({*w, std::strlen(*w), ascii_tolower((*w)[0])});
        return all;
    }();
    const auto i = static_cast<std::size_t>(list);
    return lists[i < static_cast<std::size_t>(kListCount) ? i : 0];
}

bool same_word(const Measured& m, const char* text, std::size_t len, char first) {
    return m.length == len && m.first == first && ascii_iequal(text, len, m.text, m.length);
}

// The determiner forms by their first byte, each bucket in the table's
// order: most words of a text are tried, and the first form that matches
// is the answer.
struct FormIndex {
    std::vector<std::pair<const determiner_form*, std::size_t>> forms;  // with their lengths
    std::size_t start[257] = {};
};

const FormIndex& form_index() {
    static const FormIndex index = [] {
        FormIndex x;
        std::size_t count[256] = {};
        std::size_t n = 0;
        for (const determiner_form* f = determiner_forms; f->word; ++f, ++n)
            ++count[static_cast<unsigned char>(f->word[0])];
        for (int b = 0; b < 256; ++b) x.start[b + 1] = x.start[b] + count[b];
        x.forms.resize(n);
        std::size_t fill[256];
        for (int b = 0; b < 256; ++b) fill[b] = x.start[b];
        for (const determiner_form* f = determiner_forms; f->word; ++f)
            x.forms[fill[static_cast<unsigned char>(f->word[0])]++] = {f, std::strlen(f->word)};
        return x;
    }();
    return index;
}

}  // namespace

const char* const* words(Lists list) { return entry(list).words; }
std::size_t size(Lists list) { return entry(list).size; }
const char* name(Lists list) { return entry(list).name; }

bool find_list(const char* name, Lists* list) {
    for (int i = 0; name && i < kListCount; ++i) {
        if (std::strcmp(word_lists[i].name, name) != 0) continue;
        if (list) *list = static_cast<Lists>(i);
        return true;
    }
    return false;
}

const determiner_form* find_determiner(const char* text, std::size_t len) {
    if (!text || !len) return nullptr;
    // Most words of a text are tried: the first letter rules out nearly all
    // forms before their length is taken.
    const FormIndex& x = form_index();
    const auto first = static_cast<unsigned char>(ascii_tolower(text[0]));
    for (std::size_t k = x.start[first]; k < x.start[first + 1]; ++k) {
        const auto& [f, length] = x.forms[k];
        if (length == len && ascii_iequal(text, len, f->word, length)) return f;
    }
    return nullptr;
}

const determiner_form* find_determiner(const char* text) {
    return text ? find_determiner(text, std::strlen(text)) : nullptr;
}

const determiner_paradigm* paradigm(Paradigm p) {
    const auto i = static_cast<std::size_t>(p);
    for (std::size_t k = 0; determiner_paradigms[k].name; ++k)
        if (k == i) return &determiner_paradigms[k];
    return nullptr;
}

const char* form_of(Paradigm p, int column, int c) {
    const std::uint16_t bit = reading_bit(column, c);
    for (const determiner_form* f = determiner_forms; f->word; ++f)
        if (f->paradigm == p && !f->variant && (f->readings & bit)) return f->word;
    return nullptr;
}

bool strong_after(const determiner_form& f, int column, int c) {
    const determiner_paradigm* p = paradigm(f.paradigm);
    if (!p || !(f.readings & reading_bit(column, c))) return false;
    if (p->adjectives != Declension::mixed) return p->adjectives == Declension::strong;
    // The form without an ending is the paradigm's name itself.
    return std::strcmp(f.word, p->name) == 0;
}

const char* adjective_ending(bool strong, int column, int c) {
    // The table by declension, case and column, read once.
    static const auto table = [] {
        struct Table {
            const char* ending[2][4][4] = {};
        } t;
        static const char* const kCases[] = {"nominative", "genitive", "dative", "accusative"};
        for (const adjective_ending_row* r = adjective_endings; r->declension; ++r) {
            const int d = std::strcmp(r->declension, "strong") == 0 ? 1 : 0;
            for (int k = 0; k < 4; ++k) {
                if (std::strcmp(r->grammatical_case, kCases[k]) != 0) continue;
                t.ending[d][k][kMasculine] = r->masculine;
                t.ending[d][k][kFeminine] = r->feminine;
                t.ending[d][k][kNeuter] = r->neuter;
                t.ending[d][k][kPlural] = r->plural;
            }
        }
        return t;
    }();
    if (column < 0 || column > 3 || c < 0 || c > 3) return "";
    const char* e = table.ending[strong ? 1 : 0][c][column];
    return e ? e : "";
}

const contraction_row* find_contraction(const char* text) {
    if (!text) return nullptr;
    // The contractions measured once, in the table's order.
    static const std::vector<Measured> measured_rows = [] {
        std::vector<Measured> rows;
        for (const contraction_row* c = contractions; c->contraction; ++c)
            rows.push_back({c->contraction, std::strlen(c->contraction), ascii_tolower(c->contraction[0])});
        return rows;
    }();
    const std::size_t len = std::strlen(text);
    const char first = ascii_tolower(text[0]);
    for (std::size_t i = 0; i < measured_rows.size(); ++i)
        if (same_word(measured_rows[i], text, len, first)) return &contractions[i];
    return nullptr;
}

int place_in(Lists list, const char* text) {
    if (!text) return -1;
    const std::size_t len = std::strlen(text);
    const char first = ascii_tolower(text[0]);
    const std::vector<Measured>& w = measured(list);
    for (std::size_t i = 0; i < w.size(); ++i)
        if (same_word(w[i], text, len, first)) return static_cast<int>(i);
    return -1;
}

bool listed(Lists list, const char* text, std::size_t len) {
    if (!text) return false;
    if (len == 0) {
        // The empty word is listed when the list holds it.
        for (const Measured& m : measured(list))
            if (m.length == 0) return true;
        return false;
    }
    const char first = ascii_tolower(text[0]);
    for (const Measured& m : measured(list))
        if (same_word(m, text, len, first)) return true;
    return false;
}

bool listed(Lists list, const char* text) { return text && listed(list, text, std::strlen(text)); }

}  // namespace gorvan::german
