// The readers of dictionary-entry data: any text as the data of an entry,
// read for every class letter by the extension-code, information-text and
// grammar readers of both reading orders.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/entry.h"
#include "kernel/gram.h"
#include "kernel/word.h"

namespace {

using namespace gorvan;

in_word* fresh_word(std::uint8_t cls) {
    auto* w = static_cast<in_word*>(std::calloc(1, sizeof(in_word)));
    if (w) {
        w->cls = cls;
        w->cur = w->tran;
    }
    return w;
}

void drop_word(in_word* w) {
    free_wrd(w);
    std::free(w);
}

// Every reader on the text, for one class letter.
void read_all(const char* text, std::uint8_t cls) {
    in_word* w = fresh_word(cls);
    if (!w) return;
    const char* p = GetExtSyn(text, w);
    if (p) GetInf(p, w);
    for (int kind = 0; kind < 4; ++kind) {
        er_get_wgram(kind, text, w, cls);
        re_get_wgram(kind, text, w, cls);
    }
    er_get_rgram_gt(text, w);
    re_get_egram_gt(text, w);
    re_set_egram(w, cls, text);
    for (const char* q = text; q && *q;) {
        const char* next = GetNextPart(q);
        q = next == q ? q + 1 : next;
    }
    get_equ(text, "=");
    get_equ(text, "\\");

    in_gram g{};
    std::uint32_t sem[2] = {0, 0};
    std::uint8_t out_cls = 0;
    char amp[2] = {};
    for (const char* q = text; q && *q;) {
        const char* next = get_rgramc(q, &out_cls, &g, sem, cls, amp);
        if (!next || next <= q) break;
        q = next;
    }
    get_semantics(text, sem);
    drop_word(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks a class letter beside the usual ones.
    const std::uint8_t own_cls = size ? data[0] : 'N';
    const std::string text(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    const std::string c_text = text.c_str();  // the readers see texts up to a NUL
    for (std::uint8_t cls : {'N', 'V', 'A', 'P', 'S', 'n', 'R', 'O', 'T', 'H', 'X', 'E', 'Z', '\x92', '&'})
        read_all(c_text.c_str(), cls);
    read_all(c_text.c_str(), own_cls);
    return 0;
}
