// The word-rule pass's action language: any rules on the words of any
// sentence, carried out by the pass, with the fixture dictionary answering
// the dictionary words of the actions; then the correction after the
// generator's first pass on what the rules left.
//
// The first section is the sentence, one word per line: the first byte is
// the word's class, the rest its text. The second section holds the rules,
// one per line: the first byte picks the word (its value modulo the number
// of words), the rest is the model, "*" and the action. A model or action
// longer than its field fills the field without an end, as a damaged
// record would.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/harness.h"
#include "kernel/context.h"
#include "kernel/dicsys.h"
#include "kernel/word.h"
#include "parser/parser.h"

namespace {

using namespace gorvan;

struct FuzzEngine : EngineContext {
    ~FuzzEngine() { clrtrans(&sentence); }
};

DictionarySystem* dictionaries() {
    static DictionarySystem* dics = [] {
        DictionarySystem* d = CreateDictionarySystem(1, "DEEN");
        if (d) dic_load(d, 1, (fuzz::lib_dir() + "basedede.dic").c_str(), 0);
        return d;
    }();
    return dics;
}

void fill(char* field, std::size_t size, std::string_view text) {
    const std::size_t n = text.size() < size ? text.size() : size;
    std::memcpy(field, text.data(), n);
    if (n < size) field[n] = '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::sections(data, size, 2);
    FuzzEngine engine;
    engine.dics = dictionaries();
    CDeEnParser parser;
    if (!parser.OpenParser(&engine)) return 0;

    enque_dlm(&engine.sentence, '*', '*');
    std::vector<in_word*> words;
    for (const std::string& line : fuzz::lines_of(parts[0])) {
        if (line.empty() || words.size() >= 600) continue;
        in_word* w = enque_word(&engine.sentence, line[0], "");
        if (!w) break;
        fill(w->src, sizeof w->src - 1, std::string_view(line).substr(1));
        w->src[sizeof w->src - 1] = '\0';
        words.push_back(w);
    }
    enque_dlm(&engine.sentence, '*', '*');
    if (parts.size() > 1 && !words.empty()) {
        for (const std::string& line : fuzz::lines_of(parts[1])) {
            if (line.size() < 2) continue;
            in_word* w = words[static_cast<unsigned char>(line[0]) % words.size()];
            if (w->model_count >= kMaxModels) continue;
            if (!w->models) w->models = static_cast<word_model*>(std::calloc(kMaxModels, sizeof(word_model)));
            if (!w->models) break;
            const std::string_view rule = std::string_view(line).substr(1);
            const std::size_t star = rule.find('*');
            word_model& m = w->models[w->model_count++];
            fill(m.model, sizeof m.model, rule.substr(0, star));
            fill(m.action, sizeof m.action, star == std::string_view::npos ? "" : rule.substr(star + 1));
        }
    }
    parser.WordRuleAnalys();
    parser.RebuildWords();
    parser.AfterGenCorr();
    parser.CloseParser();
    return 0;
}
