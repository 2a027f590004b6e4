// Test helpers of the finder: an engine context with a dictionary system
// loaded from the fixture dictionaries, the engine's prefix list, and
// sentences built as the tokenizer builds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/word.h"

namespace gorvan::testing {

inline std::string finder_dic(const char* name) {
    return std::string(GORVAN_FINDER_DIC_DIR) + "/" + name + ".dic";
}

struct FinderContext : EngineContext {
    FinderContext() {
        settings.RunLetter = 0;
        dics = CreateDictionarySystem(1, "DEEN");
        prefix_list = new CListFile(0);
        prefix_list->Load(GORVAN_TEST_SOURCE_DIR "/../data/prefdeen.pre", nullptr);
    }
    ~FinderContext() {
        DestroyDictionarySystem(dics);
        delete prefix_list;
        WordList& l = word_lists[1];
        for (int i = 0; i < l.count; ++i) std::free(l.entries[i].word);
        delete[] l.entries;
    }
    // Loads a fixture dictionary; mode 0 searches it on disk through the
    // system's shared read buffer.
    DicHandler* Load(const char* name, std::int16_t priority, int mode = 0) {
        return dic_load(dics, priority, finder_dic(name).c_str(), mode);
    }
    // Keeps unknown words in the engine's list of new words.
    void KeepNewWords() {
        settings.WriteUnknown = 1;
        settings.AltAlways = 1;
        word_lists[1].entries = new WordListEntry[16]();
        word_lists[1].capacity = 16;
    }
    std::vector<std::string> NewWords() const {
        std::vector<std::string> v;
        for (int i = 0; i < word_lists[1].count; ++i) v.emplace_back(word_lists[1].entries[i].word);
        return v;
    }
};

inline bool is_punct_token(const char* t) {
    return t[0] && !t[1] && !isoemalpha(t[0]) && !(t[0] >= '0' && t[0] <= '9');
}

// A sentence between its two "*" frame records, as the tokenizer makes it:
// words of class "?" with their capital count, one-character punctuation
// as delimiters. Texts are code page 850.
inline void build_sentence(QUE_PAIR* q, const std::vector<const char*>& tokens) {
    initque(q);
    enque_dlm(q, '*', '*');
    std::int16_t column = 0;
    for (const char* t : tokens) {
        in_word* w = is_punct_token(t) ? enque_dlm(q, t[0], 0) : enque_word(q, '?', t);
        w->column = column;
        column = static_cast<std::int16_t>(column + std::strlen(t) + 1);
        if (w->kind == 'W')
            for (const char* p = t; *p; ++p)
                if (isoemupper(*p)) ++w->q.did;
    }
    enque_dlm(q, '*', '*');
}

struct Sentence {
    explicit Sentence(std::initializer_list<const char*> tokens) { build_sentence(&q, tokens); }
    explicit Sentence(const std::vector<const char*>& tokens) { build_sentence(&q, tokens); }
    ~Sentence() { clrtrans(&q); }
    Sentence(const Sentence&) = delete;
    Sentence& operator=(const Sentence&) = delete;

    // The i-th record, the opening frame being 0.
    in_word* at(int i) const {
        QUE* r = q.first;
        while (r && i-- > 0) r = r->next;
        return as_word(r);
    }
    std::vector<std::string> sources() const {
        std::vector<std::string> v;
        for (QUE* r = q.first; r; r = r->next) v.emplace_back(as_word(r)->src);
        return v;
    }
    QUE_PAIR q;
};

inline std::string cur(const in_word* w) { return w && w->cur ? w->cur : ""; }
inline std::string headword(const in_word* w) { return w && w->headword ? w->headword : ""; }

}  // namespace gorvan::testing
