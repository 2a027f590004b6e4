// Lists the words of a text that the program leaves untranslated, by
// frequency: the program runs over the text as usual, and after the last
// stage every sentence's words are judged the way the output counts them (a
// word is found when it has state 2 or more; numbers, "#" words and words
// beginning with "_" are not counted; a word split at a hyphen or slash
// counts once). The count after the finder's second pass alone is given
// beside it, to tell the dictionaries' part from the later stages'.
//
//   gorvan-unfound INPUT OUTPUT [LIMIT [RECORDS]]
//
// INPUT is a text in code page 850, OUTPUT the program's output file (both
// named relative to the working folder, as the program takes them). The
// dictionaries and prefix lists are read from VQBIN (the folder of the
// built program). Prints the word count, the unknown count and share (and
// the program's own count beside it), then the LIMIT (default 200, -1 all)
// most frequent unknown words: count, word as typed, class, and the whole
// hyphenated word when it was split; then the words found after a prefix
// split ("prefix|rest"), to judge the prefix lists. With RECORDS, every
// word record as the finder leaves it is written to that file, one a line,
// so that two builds of the dictionaries can be compared word by word. Run
// without a terminal (setsid), so that the program's key wait returns at
// once.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/registry.h"
#include "platform/console.h"

namespace gorvan {
namespace {

struct Tally {
    long unknown = 0;
    // word -> (count, class letters seen, whole split word)
    struct Entry {
        long count = 0;
        std::string classes;
        std::string whole;
    };
    std::map<std::string, Entry> words;
    // Words found once a prefix was split off: "prefix|rest" -> count.
    std::map<std::string, long> prefixed;
};

bool split_delimiter(const in_word* w) {
    return w && w->kind == word_kind::kDelimiter &&
           (w->link == link_mark::kSlash || w->link == link_mark::kDoubleHyphen);
}

// The text of a word split at hyphens or slashes, from its first part.
std::string whole_word(in_word* first) {
    std::string s = std::string(first->prefix) + first->src;
    for (in_word* d = next_word(first);
         split_delimiter(d) && next_word(d) && next_word(d)->kind == word_kind::kWord;
         d = next_word(next_word(d))) {
        s += d->src;
        s += next_word(d)->prefix;
        s += next_word(d)->src;
    }
    return s;
}

// One line for each word record as the finder's second pass leaves it:
// source text, state, class, headword, translation, number, person, verb
// form, gender, case set.
void write_records(std::FILE* out, QUE_PAIR* q) {
    for (QUE* r = q->first; r; r = r->next) {
        const in_word* w = as_word(r);
        if (w->kind != word_kind::kWord) continue;
        std::fprintf(out, "%s%s\t%d\t%c\t%s\t%s\t%d %d %d %d %d\n", w->prefix, w->src, w->state,
                     w->cls ? static_cast<char>(w->cls) : '0', w->headword ? w->headword : "",
                     w->cur ? w->cur : "", w->number, w->person, w->verb_form, w->gender, w->cases);
    }
}

class Recorder : public CDeEnEngine {
public:
    Recorder(Tally& t, Tally& after_finder, std::FILE* records)
        : tally_(t), after_finder_(after_finder), records_(records) {}

    short FindWordsw(short mode, QUE_PAIR* queue) override {
        const short r = CDeEnEngine::FindWordsw(mode, queue);
        if (queue) Judge(queue, after_finder_);
        if (queue && records_) write_records(records_, queue);
        return r;
    }

    // The last stage: the words are judged as the output counts them.
    void GenerateForms() override {
        CDeEnEngine::GenerateForms();
        if (words) Judge(words, tally_);
    }

private:
    void Judge(QUE_PAIR* q, Tally& tally) {
        in_word* prev = nullptr;
        in_word* group_first = nullptr;  // first part of the split word in hand
        in_word* last_unknown = nullptr;
        for (QUE* r = q->first; r; r = r->next) {
            in_word* w = as_word(r);
            if (w->kind == word_kind::kWord) {
                const bool after_split = prev && split_delimiter(prev);
                if (!after_split) group_first = w;
                const bool translated = w->state >= word_state::kFound;
                if (translated && w->prefix[0]) ++tally.prefixed[std::string(w->prefix) + "|" + w->src];
                // Numbers and kept words are no unknown words, also when
                // the parser has given them another class since.
                auto kept_class = [](std::uint8_t c) { return c == wc::kNumber || c == wc::kKept; };
                const bool kept = kept_class(w->cls) || kept_class(w->cls0) || kept_class(w->tran_cls);
                if (!translated && !kept && w->src[0] != '_') {
                    const bool split_part = after_split && last_unknown && last_unknown->q.next == &prev->q;
                    if (!split_part) {
                        ++tally.unknown;
                        std::string text = std::string(w->prefix) + w->src;
                        // A record without text: what stands before it tells where it came from.
                        if (text.empty())
                            text = std::string("(empty, after \"") + (prev ? prev->src : "") + "\")";
                        Tally::Entry& e = tally.words[text];
                        ++e.count;
                        const char c = static_cast<char>(w->cls);
                        if (e.classes.find(c) == std::string::npos) e.classes += c;
                        const std::string whole = whole_word(group_first);
                        if (e.whole.empty() && whole != std::string(w->prefix) + w->src) e.whole = whole;
                    }
                    last_unknown = w;
                }
            }
            prev = w;
        }
    }

    Tally& tally_;
    Tally& after_finder_;
    std::FILE* records_;
};

}  // namespace
}  // namespace gorvan

int main(int argc, char** argv) {
    using namespace gorvan;
    if (argc < 3) {
        std::fprintf(stderr, "usage: gorvan-unfound INPUT OUTPUT [LIMIT [RECORDS]]\n");
        return 2;
    }
    const long limit = argc > 3 ? std::atol(argv[3]) : 200;
    std::FILE* records = nullptr;
    if (argc > 4 && !(records = std::fopen(argv[4], "w"))) {
        std::fprintf(stderr, "gorvan-unfound: cannot write %s\n", argv[4]);
        return 1;
    }
    con_init();
    vq_data_init(2);
    char* args[] = {argv[0], argv[1], argv[2], nullptr};
    CEngine* engine = new (std::nothrow) CEngine(3, args);
    if (!engine || engine->Startup() == -1) {
        std::fprintf(stderr, "gorvan-unfound: the engine does not start\n");
        return 1;
    }
    // The program's translator, replaced by one that judges every sentence.
    Tally tally, after_finder;
    if (!engine->UseTranslator(new (std::nothrow) Recorder(tally, after_finder, records))) {
        std::fprintf(stderr, "gorvan-unfound: the finder does not open\n");
        return 1;
    }
    const int rc = engine->Run(0, engine->settings.InputName, engine->settings.OutputName);
    if (records) std::fclose(records);
    const long words = engine->settings.WordCount;
    const long program_unknown = engine->settings.UnknownCount;
    engine->Shutdown();
    delete engine;
    vq_data_free();

    std::printf("exit code: %d\n", rc);
    std::printf("words: %ld\n", words);
    std::printf("unknown: %ld (program: %ld; after the finder: %ld)\n", tally.unknown, program_unknown,
                after_finder.unknown);
    if (words > 0)
        std::printf("found: %.2f%%\n",
                    100.0 * static_cast<double>(words - tally.unknown) / static_cast<double>(words));
    std::vector<std::pair<std::string, Tally::Entry>> list(tally.words.begin(), tally.words.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
    long shown = 0;
    for (const auto& [word, e] : list) {
        if (limit >= 0 && shown++ >= limit) break;
        std::printf("%6ld\t%s\t%s\t%s\n", e.count, word.c_str(), e.classes.c_str(), e.whole.c_str());
    }
    // The words found after a prefix split, for a check of the prefix list.
    std::vector<std::pair<std::string, long>> pre(tally.prefixed.begin(), tally.prefixed.end());
    std::stable_sort(pre.begin(), pre.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("found after a prefix split: %zu words\n", pre.size());
    shown = 0;
    for (const auto& [word, n] : pre) {
        if (limit >= 0 && shown++ >= limit) break;
        std::printf("%6ld\t%s\n", n, word.c_str());
    }
    return 0;
}
