// The rule-pass loop: start ranges, the next start after a match, reloads,
// the stopping loop, and each table's dispatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/parser.h"
#include "parser/rules.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::fill_sentence;
using testing_fixture::queue_classes;
using testing_fixture::TestEngine;

class Loop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.OpenParser(&engine), 1); }
    void load(const std::string& classes) {
        fill_sentence(&engine.sentence, classes);
        p.RebuildWords();
    }
    // Runs the table, recording the start of every match handed to the
    // dispatch; `op` handles the matches of rules with an op number.
    std::vector<short> run(const parse_rule* rules, RuleLoop loop, RuleStarts starts,
                           const std::function<void(RuleStep&)>& op = nullptr) {
        std::vector<short> seen;
        p.RunRules(rules, loop, starts, [&](RuleStep& step) {
            seen.push_back(step.s);
            if (step.rule->op == 0 || !op) return false;
            op(step);
            return true;
        });
        return seen;
    }
    TestEngine engine;
    CDeEnParser p;
    std::unique_ptr<in_word> noun_;
};

using Starts = std::vector<short>;

TEST_F(Loop, StandardLoopAppliesEachMatchAndGoesOnAfterIt) {
    const parse_rule rules[] = {{"[AB][AB]", ".B", 0}, {nullptr, nullptr, 0}};
    load("*AAAAA*");
    EXPECT_EQ(run(rules, RuleLoop::standard, RuleStarts::before_closing_frame), (Starts{1, 3}));
    EXPECT_STREQ(p.picture1, "*ABABA*");
}

TEST_F(Loop, OperationSetsTheNextStart) {
    const parse_rule pairs[] = {{"[AB][AB]", ".B", 7}, {nullptr, nullptr, 0}};
    const parse_rule triples[] = {{"[AB][AB][AB]", "..B", 7}, {nullptr, nullptr, 0}};
    auto apply = [this](RuleStep& st) {
        p.ApplyModelAt(p.array1, p.picture1, st.s, st.e, st.rule->model, st.rule->replacement);
    };
    const struct {
        const char* what;
        const parse_rule* rules;
        std::function<void(RuleStep&)> op;
        Starts starts;
        const char* picture;
    } cases[] = {
        {"left as it is: after the match", pairs, apply, {1, 3}, "*ABAB*"},
        {"next s+1: overlapping matches",
         pairs,
         [&](RuleStep& st) {
             apply(st);
             st.next = static_cast<short>(st.s + 1);
         },
         {1, 2, 3},
         "*ABBB*"},
        {"next s+2",
         pairs,
         [&](RuleStep& st) {
             apply(st);
             st.next = static_cast<short>(st.s + 2);
         },
         {1, 3},
         "*ABAB*"},
        {"ends the rule",
         pairs,
         [&](RuleStep& st) {
             apply(st);
             st.go = false;
         },
         {1},
         "*ABAA*"},
        {"nothing done, next s+1",
         pairs,
         [](RuleStep& st) { st.next = static_cast<short>(st.s + 1); },
         {1, 2, 3},
         "*AAAA*"},
        // The back-off lets the next match begin two entries before the end
        // of the last one.
        {"back-off 2 with the default step",
         triples,
         [this](RuleStep& st) {
             st.back_off = 2;
             p.ApplyRuleStep(st);
         },
         {1, 2},
         "*AABB*"},
    };
    for (const auto& c : cases) {
        clrtrans(&engine.sentence);
        load("*AAAA*");
        EXPECT_EQ(run(c.rules, RuleLoop::standard, RuleStarts::before_closing_frame, c.op), c.starts)
            << c.what;
        EXPECT_STREQ(p.picture1, c.picture) << c.what;
    }
}

TEST_F(Loop, DefaultStepForNumbersWithoutOperation) {
    // Op 9 has no operation here: the replacement is applied as for op 0.
    const parse_rule rules[] = {{"AN", "@V", 9}, {nullptr, nullptr, 0}};
    load("*ANAN*");
    p.RunRules(rules, RuleLoop::standard, RuleStarts::before_closing_frame, [](RuleStep&) { return false; });
    EXPECT_STREQ(p.picture1, "*AVAV*");
    // Without any dispatch as well.
    clrtrans(&engine.sentence);
    load("*ANAN*");
    p.RunRules(rules, RuleLoop::standard, RuleStarts::before_closing_frame, nullptr);
    EXPECT_STREQ(p.picture1, "*AVAV*");
}

TEST_F(Loop, StartRanges) {
    // "*" matches only at the closing frame (a match ending at entry 0 reads
    // as none).
    const parse_rule rules[] = {{"*", "Z", 0}, {nullptr, nullptr, 0}};
    for (auto loop : {RuleLoop::standard, RuleLoop::stopping}) {
        clrtrans(&engine.sentence);
        load("*AB*");
        run(rules, loop, RuleStarts::before_closing_frame);
        EXPECT_STREQ(p.picture1, "*AB*");
        run(rules, loop, RuleStarts::to_closing_frame);
        EXPECT_STREQ(p.picture1, "*ABZ");
    }
}

TEST_F(Loop, ReloadAfterTheRuleWhenItsLastApplicationBlanked) {
    const parse_rule rules[] = {{"AB", " .", 0}, {nullptr, nullptr, 0}};
    load("*ABAB*");
    run(rules, RuleLoop::standard, RuleStarts::before_closing_frame);
    EXPECT_STREQ(p.picture1, "*BB*");
    EXPECT_EQ(p.count1, 4);
    EXPECT_EQ(queue_classes(&engine.sentence), "*BB*");
}

TEST_F(Loop, BlankStaysWhenTheLastApplicationWroteNone) {
    // The first match is blanked, the last not: no reload, and the blank
    // stays an entry until the next load.
    const parse_rule rules[] = {{"[AC]B", " .", 1}, {"[ ]", "@", 0}, {nullptr, nullptr, 0}};
    load("*ABCB*");
    const auto seen = run(rules, RuleLoop::standard, RuleStarts::before_closing_frame, [this](RuleStep& st) {
        const char* repl = p.picture1[st.s] == 'A' ? st.rule->replacement : "..";
        p.ApplyModelAt(p.array1, p.picture1, st.s, st.e, st.rule->model, repl);
    });
    // The second rule sees the blank entry.
    EXPECT_EQ(seen, (Starts{1, 3, 1}));
    EXPECT_STREQ(p.picture1, "* BCB*");
    EXPECT_EQ(p.count1, 6);
    EXPECT_EQ(queue_classes(&engine.sentence), "* BCB*");
    p.RebuildWords();
    EXPECT_STREQ(p.picture1, "*BCB*");
}

TEST_F(Loop, NullReplacementClearsTheChangedFlag) {
    load("*AB*");
    p.changed = 1;
    const parse_rule rules[] = {{"AB", nullptr, 0}, {nullptr, nullptr, 0}};
    run(rules, RuleLoop::standard, RuleStarts::before_closing_frame);
    EXPECT_EQ(p.changed, 0);
}

TEST_F(Loop, LoopReadsTheCountBeforeEveryStart) {
    // Each match blanks and reloads, so the sentence shrinks under the loop.
    const parse_rule rules[] = {{"A", " ", 3}, {nullptr, nullptr, 0}};
    load("*AAAA*");
    const auto seen = run(rules, RuleLoop::standard, RuleStarts::to_closing_frame, [this](RuleStep& st) {
        p.ApplyModelAt(p.array1, p.picture1, st.s, st.e, st.rule->model, st.rule->replacement);
        p.RebuildWords();
        st.next = st.s;
    });
    EXPECT_EQ(seen, (Starts{1, 1, 1, 1}));
    EXPECT_STREQ(p.picture1, "**");
}

TEST_F(Loop, StoppingLoopTriesEveryStartInsideAMatch) {
    const parse_rule rules[] = {{"[AB][AB]", ".B", 0}, {nullptr, nullptr, 0}};
    load("*AAAA*");
    EXPECT_EQ(run(rules, RuleLoop::stopping, RuleStarts::before_closing_frame), (Starts{1, 2, 3}));
    EXPECT_STREQ(p.picture1, "*ABBB*");
}

TEST_F(Loop, StoppingLoopReloadsAtOnce) {
    const parse_rule rules[] = {{"AB", " .", 0}, {nullptr, nullptr, 0}};
    load("*ABAB*");
    EXPECT_EQ(run(rules, RuleLoop::stopping, RuleStarts::before_closing_frame), (Starts{1, 2}));
    EXPECT_STREQ(p.picture1, "*BB*");
    EXPECT_EQ(queue_classes(&engine.sentence), "*BB*");
}

TEST_F(Loop, StoppingLoopOperations) {
    const parse_rule rules[] = {{"[AB][AB]", ".B", 4}, {nullptr, nullptr, 0}};
    const struct {
        const char* what;
        std::function<void(RuleStep&)> op;
        Starts starts;
        const char* picture;
    } cases[] = {
        {"next e+1", [](RuleStep&) {}, {1, 3}, "*AAAA*"},
        {"stop: the replacement still applies, once", [](RuleStep& st) { st.go = false; }, {1}, "*ABAA*"},
        {"apply", [this](RuleStep& st) { p.ApplyStoppingStep(st); }, {1, 2, 3}, "*ABBB*"},
    };
    for (const auto& c : cases) {
        clrtrans(&engine.sentence);
        load("*AAAA*");
        EXPECT_EQ(run(rules, RuleLoop::stopping, RuleStarts::before_closing_frame, c.op), c.starts) << c.what;
        EXPECT_STREQ(p.picture1, c.picture) << c.what;
    }
}

TEST_F(Loop, AnOperationMayEndTheWholeTable) {
    // The second rule would match too; a stop ends the table at once, with
    // no reload, and hands back the operation's result.
    const parse_rule rules[] = {{"A", " ", 5}, {"B", "C", 0}, {nullptr, nullptr, 0}};
    auto stop = [this](RuleStep& st) {
        p.ApplyModelAt(p.array1, p.picture1, st.s, st.e, st.rule->model, st.rule->replacement);
        st.stop = true;
        st.result = 7;
        return true;
    };
    for (auto loop : {RuleLoop::standard, RuleLoop::stopping}) {
        clrtrans(&engine.sentence);
        load("*AB*");
        EXPECT_EQ(p.RunRules(rules, loop, RuleStarts::before_closing_frame, stop), 7);
        EXPECT_STREQ(p.picture1, "* B*");
        clrtrans(&engine.sentence);
        load("*AB*");
        EXPECT_EQ(p.RunRules(rules, loop, RuleStarts::before_closing_frame, nullptr), kRulesRanThrough);
        EXPECT_STREQ(p.picture1, "*C*");
    }
}

// What the loop read of the sentence serves the next table run too: a
// change made by hand between two runs, or by a run inside an operation,
// must be seen.
TEST_F(Loop, ATableRunSeesWhatChangedSinceTheLastRun) {
    const parse_rule any[] = {{"[$]", ".", 0}, {nullptr, nullptr, 0}};
    struct Case {
        const char* what;
        std::function<void(CParser&)> change;
        parse_rule rule;
        Starts want;
    };
    const Case cases[] = {
        {"a class",
         [](CParser& x) {
             x.array1[2]->cls = 'C';
             x.picture1[2] = 'C';
         },
         {"AC", "..", 0},
         {1}},
        {"a text", [](CParser& x) { std::strcpy(x.array1[1]->src, "zu"); }, {"`zu`B", "..", 0}, {1}},
        {"a headword", [](CParser& x) { x.array1[3]->headword = strdup("geh"); }, {"`geh`", ".", 0}, {3}},
        {"a group noun",
         [this](CParser& x) {
             noun_ = std::make_unique<in_word>();
             std::strcpy(noun_->src, "Haus");
             x.array1[2]->group_noun = noun_.get();
         },
         {"A`haus`", "..", 0},
         {1}},
    };
    for (const Case& c : cases) {
        clrtrans(&engine.sentence);
        fill_sentence(&engine.sentence, "*ABA*", {"", "x", "y", "z", ""});
        p.RebuildWords();
        run(any, RuleLoop::standard, RuleStarts::before_closing_frame);
        c.change(p);
        const parse_rule rules[] = {c.rule, {nullptr, nullptr, 0}};
        EXPECT_EQ(run(rules, RuleLoop::standard, RuleStarts::before_closing_frame), c.want) << c.what;
        p.array1[2]->group_noun = nullptr;
    }
    // A run inside an operation makes a class the next rule seeks.
    const parse_rule inner[] = {{"B", "C", 0}, {nullptr, nullptr, 0}};
    const parse_rule outer[] = {{"A", ".", 1}, {"C", ".", 0}, {nullptr, nullptr, 0}};
    clrtrans(&engine.sentence);
    load("*ABA*");
    EXPECT_EQ(
        run(outer, RuleLoop::standard, RuleStarts::before_closing_frame,
            [this, &inner](RuleStep&) { run(inner, RuleLoop::standard, RuleStarts::before_closing_frame); }),
        (Starts{1, 3, 2}));
    EXPECT_STREQ(p.picture1, "*ACA*");
}

// An operation that changes a word's text or headword, after a rule that
// tested words and before rules that test classes alone: a later rule that
// tests the word must see the change, whether it makes the rule match or
// keeps it from matching.
TEST_F(Loop, ARuleThatTestsWordsSeesWhatAnEarlierOperationWrote) {
    struct Case {
        const char* what;
        std::function<void(RuleStep&)> op;
        const char* word_rule;
        Starts want;
    };
    const Case cases[] = {
        {"a text comes",
         [this](RuleStep&) { std::strcpy(p.array1[2]->src, "der"); },
         "`der`",
         {1, 1, 2, 3, 2}},
        {"a text goes", [this](RuleStep&) { std::strcpy(p.array1[3]->src, "x"); }, "`zu`", {1, 1, 2, 3}},
        {"a headword comes",
         [this](RuleStep&) { p.array1[3]->headword = strdup("geh"); },
         "`geh`",
         {1, 1, 2, 3, 3}},
        {"a text comes before a gap's anchor",
         [this](RuleStep&) { std::strcpy(p.array1[3]->src, "der"); },
         "B<>`der`",
         {1, 1, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        clrtrans(&engine.sentence);
        fill_sentence(&engine.sentence, "*ABC*", {"", "x", "y", "zu", ""});
        p.RebuildWords();
        const parse_rule rules[] = {
            {"`x`", ".", 0},  {"A", ".", 1},         {"B", ".", 0},
            {"C~B", "..", 0}, {c.word_rule, ".", 0}, {nullptr, nullptr, 0},
        };
        EXPECT_EQ(run(rules, RuleLoop::standard, RuleStarts::before_closing_frame, c.op), c.want) << c.what;
    }
}

// A rule is not tried while a class its model asks for stands nowhere in
// the sentence; an operation that brings the class in a new entry must
// make it tried again.
TEST_F(Loop, ARuleWaitingForAClassSeesAnEntryThatBringsIt) {
    const struct {
        const char* what;
        const char* model;
    } cases[] = {
        {"the class after the first", "BQ"},
        {"the class of a gap's anchor", "B<>Q"},
        {"a class of a set", "B[QX]"},
    };
    for (const auto& c : cases) {
        clrtrans(&engine.sentence);
        load("*ABC*");
        const parse_rule rules[] = {{"A", ".", 1}, {c.model, "..", 0}, {nullptr, nullptr, 0}};
        EXPECT_EQ(run(rules, RuleLoop::standard, RuleStarts::before_closing_frame,
                      [this](RuleStep&) { p.InsertWord(enque_word(nullptr, 'Q', ""), 3); }),
                  (Starts{1, 2}))
            << c.what;
        EXPECT_STREQ(p.picture1, "*ABQC*") << c.what;
    }
}

TEST_F(Loop, TypedRulesRunOverArrayTwoFromEntryOne) {
    const typed_rule rules[] = {{"[*A]", 5}, {"AA", 10}, {nullptr, 0}};
    load("*AAAA*");
    p.count2 = p.BuildWords(&engine.sentence, p.array2, p.picture2);
    std::vector<std::vector<short>> seen;
    p.RunTypedRules2(rules, [&](const typed_rule& r, short s, short e) { seen.push_back({r.type, s, e}); });
    // Never at entry 0 or the closing frame; after a match, e + 1.
    EXPECT_EQ(seen, (std::vector<std::vector<short>>{
                        {5, 1, 1}, {5, 2, 2}, {5, 3, 3}, {5, 4, 4}, {10, 1, 2}, {10, 3, 4}}));
}

TEST_F(Loop, StoppingRuleWithoutReplacement) {
    const parse_rule rules[] = {{"AA", nullptr, 0}, {nullptr, nullptr, 0}};
    load("*AAA*");
    EXPECT_EQ(run(rules, RuleLoop::stopping, RuleStarts::before_closing_frame), (Starts{1, 2}));
    EXPECT_STREQ(p.picture1, "*AAA*");
}

TEST_F(Loop, LongSentenceWithoutClosingFrame) {
    // 600 records: the array ends with a word, not the frame. Starts run up
    // to the last entry and the matcher stops at the array's end.
    const parse_rule rules[] = {{"N", "V", 0}, {"VN", "@X", 0}, {nullptr, nullptr, 0}};
    load("*" + std::string(598, 'N') + "*");
    ASSERT_EQ(p.count1, 512);
    p.RunRules(rules, RuleLoop::standard, RuleStarts::to_closing_frame, nullptr);
    EXPECT_EQ(p.picture1[511], 'V');
    EXPECT_EQ(p.picture1[512], '\0');
}

// A table may name more class sets than the start index numbers in its
// compact form (a table read from dictionary rules has no limit): a lead
// whose set lies past them is tested as any entry, so its matches are still
// tried, never those of another set.
TEST_F(Loop, ARuleWhoseSetIsNumberedPastTheCompactFormStillMatches) {
    std::vector<std::string> models;
    for (int a = 0x80; a < 0x100 && models.size() < 70000; ++a)
        for (int b = a + 1; b < 0x100 && models.size() < 70000; ++b)
            for (int c = b + 1; c < 0x100 && models.size() < 70000; ++c)
                models.push_back(
                    {'[', static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), ']'});
    std::vector<parse_rule> rules;
    for (const std::string& m : models) rules.push_back({m.c_str(), ".", 0});
    for (const char* m : {"[AB]", "~[AB]N"}) rules.push_back({m, ".", 1});
    rules.push_back({nullptr, nullptr, 0});
    load("*ABNNA*");
    EXPECT_EQ(run(rules.data(), RuleLoop::standard, RuleStarts::before_closing_frame), (Starts{1, 2, 5, 3}));
}

// The loop does not try a rule, or a start, where the first elements of
// its model cannot hold. Whatever it leaves out, it must find what trying
// every rule at every start finds: random sentences of up to 150 entries
// (masks of several words), word texts in mixed case, headwords, group
// nouns, labels, and models of every element kind, with replacements that
// change classes and blank entries so that the candidates change under the
// loop.
class LoopFilter : public ::testing::Test {
protected:
    struct Sentence {
        std::string classes;
        std::vector<std::string> texts;
        std::vector<int> headword;    // index into kWords, -1 for none
        std::vector<int> group_noun;  // index into nouns, -1 for none
        std::vector<bool> label, noun_bit;
    };
    // Words that begin alike, and long ones that differ only after their
    // eighth letter, among them.
    static constexpr const char* kWords[] = {"der",  "Der",       "DER",        "die",     "zu",
                                             "Zu",   "",          "ab",         "dass",    "das",
                                             "DASS", "einanders", "Einandersx", "einander"};
    static constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

    Sentence random_sentence(std::mt19937& rng) {
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        Sentence st;
        const int n = 3 + pick(148);
        const std::string classes = "NVATPDX,";
        st.classes = "*";
        for (int i = 0; i < n; ++i) st.classes += classes[static_cast<std::size_t>(pick(8))];
        st.classes += "*";
        for (std::size_t i = 0; i < st.classes.size(); ++i) {
            st.texts.push_back(kWords[pick(kWordCount)]);
            st.headword.push_back(pick(4) == 0 ? pick(kWordCount) : -1);
            st.group_noun.push_back(pick(6) == 0 ? pick(static_cast<int>(nouns_.size())) : -1);
            st.label.push_back(pick(5) == 0);
            st.noun_bit.push_back(pick(3) == 0);
        }
        return st;
    }

    void load(CParser& p, TestEngine& engine, const Sentence& st) {
        clrtrans(&engine.sentence);
        fill_sentence(&engine.sentence, st.classes, st.texts);
        std::size_t i = 0;
        for (QUE* r = engine.sentence.first; r; r = r->next, ++i) {
            in_word* w = as_word(r);
            if (st.headword[i] >= 0) w->headword = strdup(kWords[st.headword[i]]);
            if (st.group_noun[i] >= 0)
                w->group_noun = nouns_[static_cast<std::size_t>(st.group_noun[i])].get();
            if (st.label[i]) std::strcpy(w->tran, "lbl) x");
            w->cur = w->tran;
            if (st.noun_bit[i]) w->ga.w[4] |= 0x400u;
        }
        p.RebuildWords();
    }

    void SetUp() override {
        for (const char* t : {"Zu", "der", "x"}) {
            nouns_.push_back(std::make_unique<in_word>());
            std::strcpy(nouns_.back()->src, t);
            nouns_.back()->cur = nouns_.back()->tran;
        }
        std::strcpy(nouns_[1]->tran, "lbl)");
        ASSERT_EQ(p.OpenParser(&engine), 1);
        ASSERT_EQ(reference.OpenParser(&reference_engine), 1);
    }

    // An operation of the rules with an op number on the match s..e.
    using Operation = std::function<void(CParser& x, std::uint8_t op, short s, short e)>;
    void check(const parse_rule* rules, const Operation& op);

    std::vector<std::unique_ptr<in_word>> nouns_;
    TestEngine engine, reference_engine;
    CDeEnParser p, reference;
};

TEST_F(LoopFilter, FindsWhatTryingEveryStartFinds) {
    const parse_rule rules[] = {
        {"N", "V", 0},
        {"~N", ".", 0},
        {"[NV]A", ".T", 0},
        {"~[NV]A", "@D", 0},
        {"[$]N", "..", 0},
        {"~[$]N", "..", 0},
        {"~[$`der`,]", "A", 0},
        {"`der`N", "TN", 0},
        {"~`der`T", "..", 0},
        {"`Der`[AN]", "@A", 0},
        {"`dass`N", "TV", 0},
        {"`das`[NV]", "..", 0},
        {"`einanders`", "A", 0},
        {"P`einandersx`", ".D", 0},
        {"@N", "@V", 0},
        {"!lbl!", "D", 0},
        {"N<A>V", "$ ", 0},
        {"<T>N", "$X", 0},
        {"[_N]V", "..", 0},
        {"T~A", "@ ", 0},
        {"A~", "P", 0},
        {"[NV]`zu`", ".P", 0},
        {"N[A`zu`,]", ".V", 0},
        {"~[T`der`,]N", "A.", 0},
        {"`zu`<>N", "P$", 0},
        {"P<$>`der`", "@$T", 0},
        {"[AN]~[V]T", "...", 0},
        {",~<,>,", ".$.", 0},
        {"X`die``die`", "XT ", 0},
        {"``V", "D.", 0},
        {"D[NV]D", "..X", 0},
        {"VN", "  ", 0},
        {"*`zu`[AN]", ".PA", 0},
        {"~XD", ".T", 0},
        {"~[NV]`die`A", "..X", 0},
        {"[$]DT", ".A.", 0},
        {"~N[TD]X", "..V", 0},
        {"@[*V]", ".D", 0},
        {"A<$>[NV]", ".", 0},
        {"T<>[TD]", "X", 0},
        {"N<$>!lbl!", "A", 0},
        {"V<A>[NX]", "..", 0},
        {"<$>[DX]", "P", 0},
        {"~V*", "X.", 0},
        {nullptr, nullptr, 0},
    };
    check(rules, nullptr);
}

// A table of many rules: its masks of rules span several words, and a rule
// filed in a later word must be found as one in the first.
TEST_F(LoopFilter, FindsWhatTryingEveryStartFindsInALongTable) {
    const parse_rule kinds[] = {
        {"N", "V", 0},      {"[NV]A", ".T", 0},   {"`der`N", "TN", 0},       {"~`der`T", "..", 0},
        {"N<A>V", "$ ", 0}, {"[$]DT", ".A.", 0},  {"VN", "  ", 0},           {"`zu`<>N", "P$", 0},
        {"A", "N", 0},      {"D[NV]D", "..X", 0}, {"X`die``die`", "XT ", 0}, {"T<>[TD]", "X", 0},
    };
    std::vector<parse_rule> rules;
    for (int copy = 0; copy < 13; ++copy)
        for (const parse_rule& r : kinds) rules.push_back(r);
    rules.push_back({nullptr, nullptr, 0});
    check(rules.data(), nullptr);
}

// Gaps whose classes are tested, before every kind of anchor (runs of
// several classes among them), at the start and after several elements: a
// start is left out only where the gap's entries up to the anchor's first
// place fail the test, or where no run follows.
TEST_F(LoopFilter, FindsWhatTryingEveryStartFindsBeforeTestedGaps) {
    const parse_rule rules[] = {
        {"N<A>V", "$ ", 0},      {"<AT>N", "$X", 0},      {"T~<N>V", ".$.", 0},  {"D<AT>[NV]", ".$A", 0},
        {"<~AD>`der`", "$T", 0}, {"X<NV>`zu`N", "..", 0}, {"P<A_N>DT", "$.", 0}, {"NVA<T>X", "...$D", 0},
        {"~N<D>[AP]", "@$", 0},  {"D~<AV>,", ".$", 0},    {"<A>!lbl!", "$", 0},  {"T<AN`zu`,>V", ".$.", 0},
        {"A<TX>[DT]N", "..", 0}, {"[NV]<$A>T", "X", 0},   {"<P>PD", "$.", 0},    {"V<NX!lbl!,>A", ".$.", 0},
        {"T<$>NVA", ".$", 0},    {"X<>PDAT", "$.", 0},    {"<N>NNV", "$", 0},    {nullptr, nullptr, 0},
    };
    check(rules, nullptr);
}

// Operations that change the words' texts, headwords and group nouns, swap
// and blank entries, or change classes behind the replacement's back: the
// loop must see each change before it leaves out a rule or a start. One
// operation writes a text and a class that no entry had: the rules filed
// by that text, some needing that class too, were passed over while the
// class was missing and the text unread.
TEST_F(LoopFilter, FindsWhatTryingEveryStartFindsWhenOperationsEditWords) {
    const parse_rule rules[] = {
        {"N", "V", 1},          {"`zu`", "A", 0},       {"[NV]A", ".T", 3},     {"`der`[AN]", "..", 2},
        {"T", ".", 4},          {"X`zu`", "..", 1},     {"``V", "D.", 0},       {"`Zu`<>N", "$.", 1},
        {"A", "@", 5},          {"[$]`der`", "..", 0},  {"D", "N", 6},          {"!lbl!`der`", "..", 2},
        {"P<$>`zu`", "@$T", 4}, {"`zu`~`zu`", "..", 0}, {"[TD]`Der`", ".X", 3}, {"~`der`X", "..", 6},
        {"`zu`", ".", 7},       {"D<$>[NA]", "..", 6},  {"X<$>`zu`", "..", 8},  {"T`der`", "..", 9},
        {"Q[$]", ".A", 0},      {"~Q[QT]", "..", 0},    {"Q", "X", 0},          {"[QX]", ".", 0},
        {"`die`[$]", "..", 10}, {"[$]`der`", "..", 0},  {"`Zu`T", "..", 10},    {"`die`", ".", 0},
        {"`ob`", ".", 0},       {"K`ob`", "..", 0},     {"N", ".", 0},          {"T", ".", 11},
        {"`das`", ".", 10},     {"`dass`T", "..", 0},   {"`einandex`", "A", 0}, {"K`ob`", "..", 0},
        {"`ob`K", "..", 0},     {"[KV]`ob`", ".X", 0},  {"`ob`", ".", 0},       {nullptr, nullptr, 0},
    };
    check(rules, [this](CParser& x, std::uint8_t op, short s, short e) {
        in_word* ws = x.array1[s];
        in_word* we = x.array1[e];
        switch (op) {
            case 1:  // the text of the last entry
                std::strcpy(we->src, std::strcmp(we->src, "zu") == 0 ? "der" : "zu");
                break;
            case 2:  // the headword of the first
                if (ws->headword) {
                    std::free(ws->headword);
                    ws->headword = nullptr;
                } else {
                    ws->headword = strdup("zu");
                }
                break;
            case 3:  // the first and the last swap places
                std::swap(x.array1[s], x.array1[e]);
                std::swap(x.picture1[s], x.picture1[e]);
                break;
            case 4:  // the first entry's group noun comes or goes
                ws->group_noun = ws->group_noun ? nullptr : nouns_[0].get();
                break;
            case 5:  // the first entry is dropped at once
                ws->cls = ' ';
                x.picture1[s] = ' ';
                x.RebuildWords();
                break;
            case 6:  // the last entry's class, written by hand
                we->cls = 'N';
                x.picture1[e] = 'N';
                break;
            case 7:  // the entry after the match takes the text a rule tests
                if (e + 2 < x.count1) std::strcpy(x.array1[e + 1]->src, "zu");
                break;
            case 8:  // and the last entry before the closing frame
                if (x.count1 > 2) std::strcpy(x.array1[x.count1 - 2]->src, "zu");
                break;
            case 9:  // the last entry takes a class no entry had, by hand
                we->cls = 'Q';
                x.picture1[e] = 'Q';
                break;
            case 10:  // the first entry's headword rewritten in its own buffer
                if (char* h = ws->headword) {
                    for (const auto& [from, to] :
                         {std::pair{"der", "die"}, std::pair{"die", "der"}, std::pair{"zu", "Zu"},
                          std::pair{"Zu", "zu"}, std::pair{"dass", "das"}, std::pair{"einander", "einandex"}})
                        // The buffer holds the headword and no more: a text
                        // rewritten in it may not be longer.
                        if (std::strcmp(h, from) == 0 && std::strlen(to) <= std::strlen(from)) {
                            std::strcpy(h, to);
                            break;
                        }
                }
                break;
            case 11:  // the entry after the match takes a text no word had, and the
                      // last entry a class no entry had, by hand
                if (e + 2 < x.count1) std::strcpy(x.array1[e + 1]->src, "ob");
                we->cls = 'K';
                x.picture1[e] = 'K';
                break;
        }
    });
}

// The loop with the table's operations (none when `op` is null) against
// trying every rule at every start, on random sentences.
void LoopFilter::check(const parse_rule* rules, const Operation& op) {
    std::mt19937 rng(28);
    for (int round = 0; round < 400; ++round) {
        const Sentence st = random_sentence(rng);
        const auto starts = round % 2 ? RuleStarts::to_closing_frame : RuleStarts::before_closing_frame;
        const short span = starts == RuleStarts::to_closing_frame ? 0 : 1;
        load(p, engine, st);
        load(reference, reference_engine, st);
        if (round % 3 == 0) {
            // A blank left by an earlier pass: the end of the first rule
            // drops it, whether or not that rule is tried.
            for (CParser* x : {static_cast<CParser*>(&p), static_cast<CParser*>(&reference)}) {
                x->array1[1]->cls = ' ';
                x->picture1[1] = ' ';
                x->changed = 1;
            }
        }
        std::vector<std::vector<short>> seen, want;
        p.RunRules(rules, RuleLoop::standard, starts, [&](RuleStep& step) {
            seen.push_back({static_cast<short>(step.rule - rules), step.s, step.e});
            if (!op || step.rule->op == 0) return false;
            op(p, step.rule->op, step.s, step.e);
            return true;
        });
        // The same loop, every rule tried at every start.
        CParser& q = reference;
        for (const parse_rule* r = rules; r->model; ++r) {
            short s = 0;
            while (s < q.count1 - span) {
                const short e = q.MatchModelAt(q.array1, q.picture1, s, q.count1, r->model);
                if (e == 0) {
                    ++s;
                    continue;
                }
                want.push_back({static_cast<short>(r - rules), s, e});
                if (op && r->op != 0)
                    op(q, r->op, s, e);
                else
                    q.ApplyModelAt(q.array1, q.picture1, s, e, r->model, r->replacement);
                s = static_cast<short>(e + 1);
            }
            if (q.changed) q.RebuildWords();
        }
        ASSERT_EQ(seen, want) << "round " << round << ": " << st.classes;
        ASSERT_STREQ(p.picture1, q.picture1) << "round " << round;
    }
}

TEST(RuleTables, LoopsAndStarts) {
    const struct {
        RuleTableId id;
        const parse_rule* rules;
        RuleLoop loop;
        RuleStarts starts;
    } cases[] = {
        {RuleTableId::wordclass, wordclass_rules, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass2, wordclass_rules2, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass_group, wordclass_group_rules, RuleLoop::standard,
         RuleStarts::before_closing_frame},
        {RuleTableId::phrase, phrase_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::question, question_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase_group, phrase_group_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase2, phrase_rules2, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_, final_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_group, final_group_rules, RuleLoop::stopping, RuleStarts::before_closing_frame},
    };
    for (const auto& c : cases) {
        const RuleTableInfo& t = rule_table_info(c.id);
        EXPECT_EQ(t.id, c.id);
        EXPECT_EQ(t.rules, c.rules);
        EXPECT_EQ(t.loop, c.loop);
        EXPECT_EQ(t.starts, c.starts);
    }
}

// The program takes its built-in tables from images written at build time:
// each must be what the rules give now, a table read from its image must
// give it back, and an image cut short is refused (the table is worked out
// instead).
TEST(RuleTables, StoredImagesAreWhatTheRulesGive) {
    ASSERT_EQ(built_in_table_count(), 11u);
    for (std::size_t i = 0; i < built_in_table_count(); ++i) {
        const std::string worked_out = built_in_table_image(i);
        EXPECT_FALSE(worked_out.empty()) << "table " << i;
        EXPECT_TRUE(worked_out == stored_table_image(i)) << "table " << i;
    }
    EXPECT_TRUE(stored_table_image(built_in_table_count()).empty());
    const struct {
        const CompiledTable* table;
        std::size_t number;
    } read[] = {{compiled_table(wordclass_rules), 0},
                {compiled_table(final_group_rules), 8},
                {compiled_table(bullet_rules), 10}};
    for (const auto& r : read) {
        ASSERT_NE(r.table, nullptr);
        EXPECT_TRUE(r.table->write_image() == stored_table_image(r.number)) << "table " << r.number;
    }
    const std::string_view image = stored_table_image(0);
    for (const std::size_t cut : {std::size_t{1}, image.size() / 2, image.size() - 1}) {
        const CompiledTable t(wordclass_rules, image.substr(0, cut));
        EXPECT_TRUE(t.write_image() == image) << "cut at " << cut;
    }
    // An image of another table does not fit.
    EXPECT_TRUE(CompiledTable(wordclass_rules, stored_table_image(1)).write_image() == image);
    // An image that lies where its arrays do not start at a multiple of
    // eight is read from copies of them.
    const std::string shifted = " " + std::string(image);
    const CompiledTable t(wordclass_rules, std::string_view(shifted).substr(1));
    EXPECT_TRUE(t.write_image() == image);
}

// A German parser that records the operations its tables dispatch.
class RecordingParser : public CDeEnParser {
public:
    struct Call {
        RuleTableId table;
        int op;
        short s, e;
    };
    std::vector<Call> calls;

protected:
    bool RunOperation(RuleTableId table, RuleStep& step) override {
        calls.push_back({table, step.rule->op, step.s, step.e});
        return CDeEnParser::RunOperation(table, step);
    }
};

TEST(RuleTables, EachTableDispatchesItsOperationsByNumber) {
    // Rule 193 of the grouped phrase table names operation 32.
    TestEngine engine;
    RecordingParser p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*NA,A*");
    p.RebuildWords();
    p.ApplyRuleTable(RuleTableId::phrase_group);
    bool found = false;
    for (const auto& c : p.calls) {
        EXPECT_EQ(c.table, RuleTableId::phrase_group);
        if (c.op == 32 && c.s == 1 && c.e == 4) found = true;
    }
    EXPECT_TRUE(found);
    // The operation is not built: the rule's replacement "@@&" applied.
    EXPECT_STREQ(p.picture1, "*NA&A*");
}

TEST(RuleTables, FlatWordClassTablesStartAtTheLastEntry) {
    // A sentence of 600 records: entry 511, the last of the array, is ">".
    // Word-class rule 586 "[><]" (replacement "_") reaches it only because
    // the flat word-class tables start up to count-1; every table runs on
    // such a sentence without reading past the array.
    for (int i = 0; i < kRuleTableCount; ++i) {
        const auto id = static_cast<RuleTableId>(i);
        TestEngine engine;
        CDeEnParser p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        fill_sentence(&engine.sentence, "*" + std::string(510, 'N') + ">" + std::string(88, 'N'));
        p.RebuildWords();
        ASSERT_EQ(p.count1, 512);
        ASSERT_EQ(p.picture1[511], '>');
        p.ApplyRuleTable(id);
        if (id == RuleTableId::wordclass) {
            EXPECT_EQ(p.picture1[511], '_');
        }
    }
}

TEST(RuleTables, EmptyQuestionTableChangesNothing) {
    TestEngine engine;
    CDeEnParser p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    fill_sentence(&engine.sentence, "*N N*");
    p.RebuildWords();
    p.changed = 1;
    p.ApplyRuleTable(RuleTableId::question);
    // The end-of-table test reloads a blank left over.
    EXPECT_STREQ(p.picture1, "*NN*");
    EXPECT_EQ(p.changed, 0);
}

}  // namespace
}  // namespace gorvan
