// Every correction rule's own examples, through the whole program with the
// real German dictionaries (label realdict): a wrong sentence comes out as
// its record says, and the rule itself is among those that changed it; a
// sentence to keep comes back as it went in; a known miss is run and
// reported, never failed. A failure names the rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "parser/corrections.h"
#include "platform/codepage.h"
#include "realdict/traced_engine.h"

namespace gorvan {
namespace {

std::string shown(const std::string& cp850) { return "'" + cp_to_utf8(CodePage::Cp850, cp850) + "'"; }

// The rules that changed a word of the sentence, blank separated.
std::string changed_by(const testing::TracedEngine::Result& r) {
    std::string names;
    for (const corrections::TraceEvent& e : r.events)
        if (e.changed && names.find(e.rule->name) == std::string::npos)
            names += (names.empty() ? "" : " ") + std::string(e.rule->name);
    return names.empty() ? "none" : names;
}

bool fired(const testing::TracedEngine::Result& r, const correction_rule* rule) {
    for (const corrections::TraceEvent& e : r.events)
        if (e.changed && e.rule == rule) return true;
    return false;
}

TEST(CorrectionRules, ExamplesComeOutAsWritten) {
    testing::TracedEngine engine;
    std::string error;
    ASSERT_TRUE(engine.Start(GORVAN_BIN_DIR, &error)) << error;
    int examples = 0, misses = 0, managed = 0;
    for (const correction_rule* rule = correction_rules; rule->name; ++rule) {
        for (int i = 0; i < rule->example_count; ++i) {
            const correction_example& x = rule->examples[i];
            const testing::TracedEngine::Result r = engine.Run(x.text, true);
            ++examples;
            switch (x.kind) {
                case ExampleKind::wrong:
                    if (r.output != x.wanted)
                        ADD_FAILURE() << rule->name << ": " << shown(x.text) << " gave " << shown(r.output)
                                      << ", not " << shown(x.wanted);
                    else if (!fired(r, rule))
                        ADD_FAILURE()
                            << rule->name << ": " << shown(x.text) << " came out right, but changed by "
                            << changed_by(r) << ", not by this rule";
                    break;
                case ExampleKind::keep:
                    if (r.output != x.text)
                        ADD_FAILURE() << rule->name << ": " << shown(x.text) << " gave " << shown(r.output)
                                      << " (changed by " << changed_by(r) << ")";
                    break;
                case ExampleKind::miss:
                    ++misses;
                    if (r.output == x.wanted && fired(r, rule)) {
                        ++managed;
                        std::printf("%s: the known miss %s now comes out right: make it a wrong example\n",
                                    rule->name, shown(x.text).c_str());
                    }
                    break;
            }
        }
    }
    std::printf("%d examples of the correction rules, %d known misses (%d of them now managed)\n", examples,
                misses, managed);
}

// The generator's rule "kept-as-typed" names why it keeps a word as typed,
// and never keeps one a correction rule changed.
TEST(KeptAsTyped, TheTraceNamesWhyAWordIsKept) {
    testing::TracedEngine engine;
    std::string error;
    ASSERT_TRUE(engine.Start(GORVAN_BIN_DIR, &error)) << error;
    struct Case {
        const char* sentence;
        const char* word;
        const char* reason;  // null: the word is not kept as typed
    };
    const Case cases[] = {
        {"Der Backend-Server ist schnell.", "Backend", "part-before-hyphen"},
        {"Die Sicherheits-Updates kommen.", "Sicherheits", "part-before-hyphen"},
        {"Lies less(1) genau.", "less", "page-name"},
        {"Das Backend l\x84uft.", "Backend", "capitalised-verb-form"},
        // A determiner no rule changed that fits its noun: a numeral or
        // an ordinal between, or the phrase after a pronoun of its own.
        {"Er nimmt eine der drei Optionen.", "der", "determiner-fits-noun"},
        {"Welcher der drei Schl\x81ssel passt?", "der", "determiner-fits-noun"},
        {"Das sechste Feld ist leer.", "Das", "determiner-fits-noun"},
        // An adjective with a plural's ending and no determiner before its
        // noun, which may be a plural; one after a determiner is declined.
        {"Es gibt angepasste Module.", "angepasste", "plural-without-determiner"},
        {"Dieser Standard f\x81r \x84ltere Clients kann ge\x84ndert werden.", "\x84ltere",
         "plural-without-determiner"},
        {"Er liest von schlecht gepressten CD-ROMs.", "gepressten", "plural-without-determiner"},
        {"Das Geheimnis der kleinsten nat\x81rlicher Freude ist gro\xE1.", "nat\x81rlicher", nullptr},
        // Corrected by a rule: the auxiliary and the verb's person stand.
        {"Ich habe nach Hause gegangen.", "habe", nullptr},
        {"Du geht nach Hause.", "geht", nullptr},
        {"Ich sehe ein alter Mann.", "ein", nullptr},
    };
    for (const Case& c : cases) {
        const testing::TracedEngine::Result r = engine.Run(c.sentence, true);
        std::string kept;
        for (const corrections::TraceEvent& e : r.events)
            if (!e.changed && std::string(e.rule->name) == "kept-as-typed" && e.word == c.word)
                kept = e.condition;
        EXPECT_EQ(kept, c.reason ? c.reason : "") << c.sentence << " (" << r.output << ")";
    }
}

}  // namespace
}  // namespace gorvan
