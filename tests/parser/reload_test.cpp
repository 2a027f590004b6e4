// Operations that write no field a reload reads leave array 1 without a
// reload where the rule loop holds it current, and those that change a few
// entries read only those again; every other case reloads. Each case is
// checked against a full reload (reload_check.h).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "parser/rules.h"
#include "reload_check.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::CheckedParser;
using testing_fixture::fill_sentence;
using testing_fixture::queue_classes;
using testing_fixture::records;
using testing_fixture::TestEngine;

TEST(Reload, AgreementOperationsReloadOnlyWhereTheyMust) {
    // Each sentence runs a word-class table of its own: operation 160 on
    // every noun (nothing to rewrite: it leaves the array current), the
    // rule under test, and 160 again.
    const struct {
        const char* name;
        const char* classes;
        std::vector<std::string> texts;
        parse_rule rule;
        const char* result;  // the classes afterwards
        // The operations that left the array current, "s" without a
        // reload, "r" with one (the table starts without a current array).
        const char* log;
    } cases[] = {
        // 154: a word in "-t" after a noun becomes a verb: a class change.
        {"class change", "*NZ*", {"", "Haus", "arbeitet", ""}, {"NZ", nullptr, 154}, "*NV*", "160r 160r"},
        // 154: a word in "-te" only takes the past form.
        {"form only", "*NZ*", {"", "Haus", "sagte", ""}, {"NZ", nullptr, 154}, "*NZ*", "160r 154s 160s"},
        // 159: "60er" becomes a number word.
        {"number word", "*NA*", {"", "Haus", "60er", ""}, {"A", nullptr, 159}, "*NH*", "160r 160r"},
        // 160: "eu" is written "eU"; no class changes.
        {"text only",
         "*NN*",
         {"", "Haus", "eu", ""},
         {"N", nullptr, 160},
         "*NN*",
         "160r 160s 160s 160s 160s 160s"},
        // 3: a word whose translation holds "N" becomes a noun: that entry
        // alone is read again.
        {"entry read again",
         "*NZ*",
         {"", "Haus", "Nacht", ""},
         {"Z", nullptr, 3},
         "*NN*",
         "160r 3s 160s 160s"},
        // A replacement between the operations changes a class: the next
        // operation reloads.
        {"after a replacement", "*NZ*", {"", "Haus", "Arbeit", ""}, {"Z", "N", 0}, "*NN*", "160r 160r 160s"},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        CheckedParser p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, c.classes, c.texts);
        for (in_word* w : records(&engine.sentence)) {
            w->tran_cls = w->cls;
            std::strncpy(w->tran, w->src, sizeof w->tran - 1);
        }
        const parse_rule rules[] = {{"N", nullptr, 160}, c.rule, {"N", nullptr, 160}, {nullptr, nullptr, 0}};
        p.RebuildWords();
        p.RunRules(rules, RuleLoop::standard, RuleStarts::to_closing_frame,
                   [&](RuleStep& st) { return p.RunOperation(RuleTableId::wordclass, st); });
        EXPECT_EQ(queue_classes(&engine.sentence), c.result) << c.name;
        EXPECT_EQ(std::string(p.picture1), c.result) << c.name;
        EXPECT_TRUE(p.faults.empty()) << c.name << ": " << (p.faults.empty() ? "" : p.faults[0]);
        EXPECT_EQ(p.log, c.log) << c.name;
    }
}

}  // namespace
}  // namespace gorvan
