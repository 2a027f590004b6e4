#include "kernel/german.h"

#include <cstring>

#include "kernel/chars.h"

#include "kernel/german_tables.inc"

namespace gorvan::german {

namespace {

const named_word_list& entry(Lists list) {
    const auto i = static_cast<std::size_t>(list);
    return word_lists[i < static_cast<std::size_t>(kListCount) ? i : 0];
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
    const char first = ascii_tolower(text[0]);
    for (const determiner_form* f = determiner_forms; f->word; ++f)
        if (f->word[0] == first && ascii_iequal(text, len, f->word, std::strlen(f->word))) return f;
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
    const std::size_t len = std::strlen(text);
    for (const contraction_row* c = contractions; c->contraction; ++c)
        if (ascii_iequal(text, len, c->contraction, std::strlen(c->contraction))) return c;
    return nullptr;
}

int held_case(const char* text) {
    const contraction_row* c = find_contraction(text);
    const determiner_form* f = c ? find_determiner(c->contraction) : nullptr;
    if (!f) return -1;
    for (int column = kMasculine; column <= kPlural; ++column)
        if (f->readings & reading_bit(column, kDative)) return kDative;
    return kAccusative;
}

int place_in(Lists list, const char* text) {
    if (!text) return -1;
    const std::size_t len = std::strlen(text);
    const char* const* w = words(list);
    for (int i = 0; w[i]; ++i)
        if (ascii_iequal(text, len, w[i], std::strlen(w[i]))) return i;
    return -1;
}

bool listed(Lists list, const char* text, std::size_t len) {
    if (!text) return false;
    for (const char* const* w = words(list); *w; ++w)
        if (ascii_iequal(text, len, *w, std::strlen(*w))) return true;
    return false;
}

bool listed(Lists list, const char* text) { return text && listed(list, text, std::strlen(text)); }

}  // namespace gorvan::german
