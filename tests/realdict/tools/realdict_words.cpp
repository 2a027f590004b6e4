// A look at one sentence with the real German dictionaries: the word
// records the finder's two passes leave, one a line, as the realdict
// sentence tests see them.
//   build/bin/realdict_words Er kommt an .
// Words in code page 850, each punctuation mark a word of its own.
#include <cstdio>
#include <vector>

#include "realdict/word_record.h"

int main(int argc, char** argv) {
    using namespace gorvan;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s word...\n", argv[0]);
        return 2;
    }
    gorvan::testing::FinderContext e;
    std::snprintf(e.settings.DataDir, sizeof e.settings.DataDir, "%s/", GORVAN_BIN_DIR);
    if (!dic_load(e.dics, 1, GORVAN_BIN_DIR "/basedede.dic", 0)) {
        std::fprintf(stderr, "cannot load %s\n", GORVAN_BIN_DIR "/basedede.dic");
        return 1;
    }
    CDeFinder f;
    if (f.OpenFinder(&e) != 1) {
        std::fprintf(stderr, "cannot open the finder\n");
        return 1;
    }
    const std::vector<const char*> tokens(argv + 1, argv + argc);
    QUE_PAIR q{};
    gorvan::testing::build_sentence(&q, tokens);
    f.FindWords(0, &q);
    f.FindWordsw(0, &q);
    for (QUE* r = q.first; r; r = r->next) std::printf("%s\n", gorvan::testing::show(as_word(r)).c_str());
    clrtrans(&q);
    return 0;
}
