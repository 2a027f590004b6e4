// What the correction rules do to a sentence, with the real German
// dictionaries: every sentence of the input (one a line) comes out as the
// program writes it, and under it the rules that changed a word (the word,
// its text and marks before and after) and the conditions that kept a word
// as it was typed.
//   echo 'Ich gehe mit die Frau.' | build/bin/gorvan-trace
//   build/bin/gorvan-trace --vocabulary   the conditions and actions
//   build/bin/gorvan-trace --rules        the rules and what each does
// Text in UTF-8 under a UTF-8 locale, else code page 850.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <langinfo.h>
#include <string>

#include "generator/capitals.h"
#include "platform/codepage.h"
#include "realdict/traced_engine.h"

int main(int argc, char** argv) {
    using namespace gorvan;
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    auto out = [&](const std::string& text) { return utf8 ? cp_to_utf8(CodePage::Cp850, text) : text; };
    if (argc > 1 && std::strcmp(argv[1], "--vocabulary") == 0) {
        std::fputs(corrections::vocabulary().c_str(), stdout);
        std::fputs(capital_vocabulary().c_str(), stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--rules") == 0) {
        for (const correction_rule* r = correction_rules; r->name; ++r)
            std::printf("%s (%s): %s\n", r->name, r->pass, out(r->does).c_str());
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s [--vocabulary | --rules] < sentences\n", argv[0]);
        return 2;
    }
    testing::TracedEngine engine;
    std::string error;
    if (!engine.Start(GORVAN_BIN_DIR, &error)) {
        std::fprintf(stderr, "gorvan-trace: %s\n", error.c_str());
        return 1;
    }
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        const testing::TracedEngine::Result r = engine.Run(utf8 ? utf8_to_cp(CodePage::Cp850, line) : line);
        std::printf("%s\n", out(r.output).c_str());
        for (const corrections::TraceEvent& e : r.events) {
            if (e.changed)
                std::printf("  %s changed \"%s\": %s -> %s\n", e.rule->name, out(e.word).c_str(),
                            out(e.before).c_str(), out(e.after).c_str());
            else
                std::printf("  %s kept \"%s\": unless %s\n", e.rule->name, out(e.word).c_str(),
                            e.condition.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
