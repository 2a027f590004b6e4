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
