// Lists the words of a text that the program leaves untranslated, by
// frequency: the program runs over the text as usual, and after the
// finder's second pass every sentence's words are judged the way the output
// counts them (a word is found when the finder gave it state 2 or more;
// "#" words, "H" words and words beginning with "_" are not counted; a word
// split at a hyphen or slash counts once).
//
//   gorvan-unfound INPUT OUTPUT [LIMIT]
//
// INPUT is a text in code page 850, OUTPUT the program's output file (both
// named relative to the working folder, as the program takes them). The
// dictionaries and prefix lists are read from VQBIN (the folder of the
// built program). Prints the word count, the unknown count and share (and
// the program's own count beside it), then the LIMIT (default 200, -1 all)
// most frequent unknown words: count, word as typed, class, and the whole
// hyphenated word when it was split; then the words found after a prefix
// split ("prefix|rest"), to judge the prefix lists. Run without a terminal (setsid), so
// that the program's key wait returns at once.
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

class Recorder : public CDeEnEngine {
public:
    explicit Recorder(Tally& t) : tally_(t) {}

    short FindWordsw(short mode, QUE_PAIR* queue) override {
        const short r = CDeEnEngine::FindWordsw(mode, queue);
        if (queue) Judge(queue);
        return r;
    }

private:
    void Judge(QUE_PAIR* q) {
        in_word* prev = nullptr;
        in_word* group_first = nullptr;  // first part of the split word in hand
        in_word* last_unknown = nullptr;
        for (QUE* r = q->first; r; r = r->next) {
            in_word* w = as_word(r);
            if (w->kind == word_kind::kWord) {
                const bool after_split = prev && split_delimiter(prev);
                if (!after_split) group_first = w;
                const bool translated = w->state >= word_state::kFound;
                if (translated && w->prefix[0]) ++tally_.prefixed[std::string(w->prefix) + "|" + w->src];
                if (!translated && w->cls != wc::kNumber && w->cls != wc::kKept && w->src[0] != '_') {
                    const bool split_part = after_split && last_unknown && last_unknown->q.next == &prev->q;
                    if (!split_part) {
                        ++tally_.unknown;
                        std::string text = std::string(w->prefix) + w->src;
                        // A record without text: what stands before it tells where it came from.
                        if (text.empty())
                            text = std::string("(empty, after \"") + (prev ? prev->src : "") + "\")";
                        Tally::Entry& e = tally_.words[text];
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
};

}  // namespace
}  // namespace gorvan

int main(int argc, char** argv) {
    using namespace gorvan;
    if (argc < 3) {
        std::fprintf(stderr, "usage: gorvan-unfound INPUT OUTPUT [LIMIT]\n");
        return 2;
    }
    const long limit = argc > 3 ? std::atol(argv[3]) : 200;
    con_init();
    vq_data_init(2);
    char* args[] = {argv[0], argv[1], argv[2], nullptr};
    CEngine* engine = new (std::nothrow) CEngine(3, args);
    if (!engine || engine->Startup() == -1) {
        std::fprintf(stderr, "gorvan-unfound: the engine does not start\n");
        return 1;
    }
    // The program's translator, replaced by one that judges every sentence.
    Tally tally;
    if (!engine->UseTranslator(new (std::nothrow) Recorder(tally))) {
        std::fprintf(stderr, "gorvan-unfound: the finder does not open\n");
        return 1;
    }
    const int rc = engine->Run(0, engine->settings.InputName, engine->settings.OutputName);
    const long words = engine->settings.WordCount;
    const long program_unknown = engine->settings.UnknownCount;
    engine->Shutdown();
    delete engine;
    vq_data_free();

    std::printf("exit code: %d\n", rc);
    std::printf("words: %ld\n", words);
    std::printf("unknown: %ld (program: %ld)\n", tally.unknown, program_unknown);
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
