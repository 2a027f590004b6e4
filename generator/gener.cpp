// The generator object and its two passes over the sentence queue.
#include "generator/gener.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "generator/form_text.h"
#include "kernel/dicsys.h"
#include "kernel/labels.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

bool IsTranslatableWord(const in_word* w) {
    if (!w || w->kind != word_kind::kWord) return false;
    if (!(w->state > word_state::kPrefixSplit || w->link == link_mark::kTranslit)) return false;
    if (w->cls == wc::kUnknown) return false;
    return w->cls != wc::kKept || w->link == link_mark::kTranslit;
}

CGener::CGener(const char* lang) { copy_text(language, sizeof language, lang ? lang : ""); }

CGener::~CGener() = default;

short CGener::OpenGener(EngineContext* engine) {
    if (gen_opened) CloseGener();
    if (!engine) return gen_opened;
    gen_engine = engine;
    gen_settings = engine->sp;
    gen_dictionaries = engine->dics;
    words = &engine->sentence;
    gen_opened = 1;
    return gen_opened;
}

void CGener::CloseGener() { gen_opened = 0; }

void CGener::Generate(short mode) {
    if (!words) return;
    if (gen_settings && gen_settings->LabelSortCount == 7) {
        gen_settings->LabelSortCount = 0;
        srt_tab(gen_engine, 0);
    }
    for (QUE* r = words->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->cls == wc::kName) {
            if (w->tran_cls == wc::kNounOrVerb || w->tran_cls == wc::kVerbPlural) w->tran_cls = wc::kNoun;
            if (w->tran_cls == wc::kUnknown || !w->cur || !*w->cur) w->state = word_state::kUntranslated;
        }
        if (!w->amp[0] && w->cur) w->cur = skipsems(gen_engine, w->cur, &w->label_mask, 0);
        if (IsTranslatableWord(w)) {
            braces_or_meanings = w->cur && std::strpbrk(w->cur, "{;") ? 1 : 0;
            PrepareWord(w, mode);
        }
    }
    std::uint32_t mask = 0;
    SetWordLabelMask(words, &mask);
    if (gen_dictionaries) {
        gen_dictionaries->cursor3 = DicCursor{};
        gen_dictionaries->cursor2 = DicCursor{};
    }
    // Translation parts split off a word are linked right after it and are
    // met by this walk in their turn.
    for (QUE* r = words->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->kind != word_kind::kWord) continue;
        if (w->cls == wc::kNumber)
            GenerSpecial(w);
        else if (IsTranslatableWord(w))
            GenerWord(w, mask);
    }
}

void CGener::GenerateForms() {
    if (!words) return;
    QUE* pred = nullptr;
    QUE* r = words->first;
    while (r) {
        in_word* w = as_word(r);
        QUE* next = r->next;
        if (w->cls == wc::kDeleted) {
            drop_blank_word(words, pred, w);
            r = next;
            continue;
        }
        if (w->kind == word_kind::kWord && w->state > word_state::kPrefixSplit && w->cls != wc::kKept &&
            w->cls != wc::kNumber) {
            GenerForm(w);
            if (GenerAlternatives()) {
                for (in_word* a = w->next_alt; a; a = a->next_alt) GenerForm(a);
            }
        } else if (w->kind == word_kind::kWord) {
            keep_split_word(words, w);
        }
        pred = r;
        r = next;
    }
}

void CGener::GenerForm(in_word*) {}
void CGener::GenerSpecial(in_word*) {}
short CGener::GenerAlternatives() { return 0; }
short CGener::GenerWord(in_word*, std::uint32_t) { return 0; }
short CGener::PrepareWord(in_word*, short) { return 0; }

CEnGener::CEnGener() : CGener("EN") {}

short CEnGener::GenerAlternatives() { return 1; }

void CEnGener::DoubleConsonant(char* word, short length, std::size_t room) {
    if (!word || length <= 0) return;
    for (const char* e : {"ll", "ider", "efer", "imit", "iver"})
        if (isflex(word, length, e)) return;
    const char last = word[length - 1];
    if (last != 'l') {
        if (!std::strchr("rntpmgb", last)) return;
        if (length <= 2) return;
        if (!isvowel(word[length - 2])) return;
        static const char* const pairs[] = {"ai", "ei", "ie", "oi", "ee", "ea", "ou",
                                            "oe", "oa", "oo", "ue", "ui", "eu", "au"};
        for (const char* p : pairs)
            if (word[length - 3] == p[0] && word[length - 2] == p[1]) return;
    }
    doubled_letter[0] = last;
    doubled_letter[1] = 0;
    append_text(word, room, doubled_letter);
}

}  // namespace gorvan
