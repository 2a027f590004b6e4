// Small engines and sentence queues for the parser tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "kernel/context.h"
#include "kernel/word.h"

namespace gorvan {
namespace testing_fixture {

// An engine holding nothing but its sentence queue, which it frees.
struct TestEngine : EngineContext {
    ~TestEngine() { clrtrans(&sentence); }
};

// Appends one record per class letter: "*" gives a frame delimiter, any
// other letter a word of that class with the matching text, if given.
inline void fill_sentence(QUE_PAIR* q, const std::string& classes,
                          const std::vector<std::string>& texts = {}) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
        in_word* w = classes[i] == '*' ? enque_dlm(q, '*', '*') : enque_word(q, classes[i], "");
        if (i < texts.size()) {
            std::strncpy(w->src, texts[i].c_str(), sizeof w->src - 1);
            w->src_len = static_cast<std::int16_t>(texts[i].size());
            // The tokenizer counts the capitals a word was typed with.
            for (char c : texts[i])
                if (c >= 'A' && c <= 'Z') ++w->q.did;
        }
    }
}

// The records of a queue in order.
inline std::vector<in_word*> records(QUE_PAIR* q) {
    std::vector<in_word*> out;
    for (QUE* r = q->first; r; r = r->next) out.push_back(as_word(r));
    return out;
}

// The class letters of the records of a queue.
inline std::string queue_classes(QUE_PAIR* q) {
    std::string s;
    for (QUE* r = q->first; r; r = r->next) s += static_cast<char>(as_word(r)->cls);
    return s;
}

}  // namespace testing_fixture
}  // namespace gorvan
