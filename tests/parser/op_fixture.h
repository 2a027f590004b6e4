// Running one rule of a pass's table, with the table's loop and the pass's
// operations, on a synthetic sentence; and a case table for such runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel/gram.h"
#include "parser/parser.h"
#include "parser/rules.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace testing_fixture {

class OpParser : public CDeEnParser {
public:
    using CDeEnParser::InsertRecord;
    using CDeEnParser::RunOperation;

    // The rule numbered n in the table's data file, run alone as its table
    // runs it.
    void RunRule(RuleTableId id, int n) {
        const RuleTableInfo& t = rule_table_info(id);
        const int index = rule_index(t.rules, n);
        ASSERT_GE(index, 0) << n;
        const parse_rule one[] = {t.rules[index], {nullptr, nullptr, 0}};
        RunRules(one, t.loop, t.starts, [this, id](RuleStep& st) { return RunOperation(id, st); });
    }
};

using Records = std::vector<in_word*>;

// Field setters for the records of a case.
inline void text(in_word* w, const char* t) {
    std::strncpy(w->tran, t, sizeof w->tran - 1);
    w->cur = w->tran;
}
inline void headword(in_word* w, const char* t) {
    std::free(w->headword);
    w->headword = strdup(t);
}
// The "&" grammar of a word: its letter, a case mark and a number.
inline void amp(in_word* w, unsigned char letter, std::uint32_t mark, std::uint32_t number) {
    w->ga.w[5] = (std::uint32_t{letter} << gl::kAmpLetterShift) | mark | (number << gl::kAmpNumberShift);
}

// One run of one rule: the sentence (a class letter per record, "*" for a
// frame; texts by position), what is set on its records before, the picture
// expected after, and further checks on the records (as they stand in the
// queue afterwards).
struct OpCase {
    const char* what;
    int rule;
    std::string classes;
    std::vector<std::string> texts;
    std::function<void(Records&)> setup;
    std::string picture;
    std::function<void(const Records&)> check;
};

class OpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }

    void Load(const std::string& classes, const std::vector<std::string>& texts = {}) {
        clrtrans(&engine.sentence);
        fill_sentence(&engine.sentence, classes, texts);
        p.RebuildWords();
    }

    void RunCases(RuleTableId id, const std::vector<OpCase>& cases) {
        for (const auto& c : cases) {
            Load(c.classes, c.texts);
            Records before = records(&engine.sentence);
            if (c.setup) c.setup(before);
            p.RebuildWords();
            p.RunRule(id, c.rule);
            p.RebuildWords();
            EXPECT_EQ(std::string(p.picture1), c.picture) << c.what;
            if (c.check) c.check(records(&engine.sentence));
        }
    }

    TestEngine engine;
    OpParser p;
};

}  // namespace testing_fixture
}  // namespace gorvan
