// The word-rule pass: the action language of the rules that dictionary
// entries attach to words, malformed and oversized actions among them, and
// the pass on synthetic sentences (the nearest match, each kind of action,
// each condition letter, the dictionary word).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/dicsys.h"
#include "op_fixture.h"
#include "parser/wordrule.h"

namespace gorvan {
namespace {

using namespace testing_fixture;

word_model rule(const std::string& model, const std::string& action) {
    word_model m{};
    std::strncpy(m.model, model.c_str(), sizeof m.model - 1);
    std::strncpy(m.action, action.c_str(), sizeof m.action - 1);
    return m;
}

// The action language, and the actions that are refused whole.
TEST(WordAction, Parts) {
    const std::string t80(80, 'x');
    const struct {
        const char* what;
        std::string action;
        bool ok;
        char head;
        const char* text;
        std::string replacement;
        char condition;
        std::string word;  // empty: none
    } cases[] = {
        {"empty", "", true, 0, "", "", 0, ""},
        {"class alone", "N", true, 'N', "", "", 0, ""},
        {"class and text", "Dsoon", true, 'D', "soon", "", 0, ""},
        {"keep the class", "?soon", true, '?', "soon", "", 0, ""},
        {"blank head", " ", true, ' ', "", "", 0, ""},
        {"replacement", "\\@A", true, 0, "", "@A", 0, ""},
        {"condition", "?\\\\s", true, '?', "", "", 's', ""},
        {"only the condition's first byte", "?\\\\sx", true, '?', "", "", 's', ""},
        {"dictionary word", "N\\\\\\haus", true, 'N', "", "", 0, "haus"},
        {"the word after the last backslash", "N\\R\\c\\x\\haus", true, 'N', "", "R", 'c', "haus"},
        {"an empty dictionary word is none", "N\\R\\c\\", true, 'N', "", "R", 'c', ""},
        {"backslashes only", "\\\\\\\\", true, 0, "", "", 0, ""},
        {"dictionary word of 79 bytes", "N\\\\\\" + std::string(79, 'a'), true, 'N', "", "", 0,
         std::string(79, 'a')},
        {"dictionary word of 80 bytes", "N\\\\\\" + std::string(80, 'a'), false, 0, "", "", 0, ""},
        {"replacement text of 80 bytes", "\\`N" + t80 + "`", true, 0, "", "`N" + t80 + "`", 0, ""},
        {"replacement text of 81 bytes", "\\`N" + t80 + "y`", false, 0, "", "", 0, ""},
        {"replacement text to the end", "\\.`N" + t80 + "y", false, 0, "", "", 0, ""},
        // A Cyrillic letter (0xA0) begins the text itself.
        {"Cyrillic text of 80 bytes", "\\`\xA0" + std::string(79, 'x') + "`", true, 0, "",
         "`\xA0" + std::string(79, 'x') + "`", 0, ""},
        {"Cyrillic text of 81 bytes", "\\`\xA0" + t80 + "`", false, 0, "", "", 0, ""},
        {"a lone backquote", "\\.`", true, 0, "", ".`", 0, ""},
    };
    for (const auto& c : cases) {
        const word_model m = rule("N", c.action);
        WordAction a;
        const bool ok = read_word_action(m, &a);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (!ok || !c.ok) continue;
        EXPECT_EQ(a.head, static_cast<std::uint8_t>(c.head)) << c.what;
        EXPECT_STREQ(a.text, c.text) << c.what;
        EXPECT_EQ(std::string(a.replacement), c.replacement) << c.what;
        EXPECT_EQ(a.condition, static_cast<std::uint8_t>(c.condition)) << c.what;
        EXPECT_EQ(a.word ? std::string(a.word) : std::string(), c.word) << c.what;
        if (c.word.empty()) {
            EXPECT_EQ(a.word, nullptr) << c.what;
        }
    }
}

TEST(WordAction, FieldsWithoutTheirEnd) {
    word_model m = rule("N", "D");
    std::memset(m.action, 'D', sizeof m.action);
    WordAction a;
    EXPECT_FALSE(read_word_action(m, &a));
    m = rule("N", "D");
    std::memset(m.model, 'N', sizeof m.model);
    EXPECT_FALSE(read_word_action(m, &a));
}

// The pass on a sentence whose words carry rules; the fixture dictionary
// answers the dictionary words.
class WordRule : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(dics, nullptr);
        ASSERT_NE(dic_load(dics, 1, GORVAN_PARSER_DIC_DIR "/wordrule.dic", 0), nullptr);
        p.dictionaries = dics;
    }
    void TearDown() override {
        clrtrans(&engine.sentence);
        DestroyDictionarySystem(dics);
    }
    // Attaches a rule to the record.
    static void attach(in_word* w, const std::string& model, const std::string& action) {
        if (!w->models) w->models = static_cast<word_model*>(std::calloc(kMaxModels, sizeof(word_model)));
        w->models[w->model_count++] = rule(model, action);
    }
    // Loads the sentence, lets the setup attach rules and set fields, runs
    // the pass and reloads the arrays.
    short Run(const std::string& classes, const std::function<void(Records&)>& setup,
              const std::vector<std::string>& texts = {}) {
        Load(classes, texts);
        r = records(&engine.sentence);
        for (in_word* w : r) text(w, "old");
        if (setup) setup(r);
        const short result = p.WordRuleAnalys();
        p.RebuildWords();
        return result;
    }
    std::string picture() const { return p.picture1; }
    DictionarySystem* dics = nullptr;
    Records r;
};

TEST_F(WordRule, TheNearestMatchWins) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rules;
        const char* picture;
    } cases[] = {
        {"the match ending nearer wins, whatever its place",
         {{"NVA", "A"}, {"NV", "D"}, {"NVAN", "C"}},
         "*DNVAN*"},
        {"of two ending at the same entry the first wins", {{"N<A>V", "A"}, {"NV", "D"}}, "*ANVAN*"},
        {"a model that matches nothing", {{"VV", "A"}}, "*?NVAN*"},
        {"a refused rule is passed over",
         {{"NV", "D\\\\\\" + std::string(80, 'a')}, {"NVA", "C"}},
         "*CNVAN*"},
    };
    for (const auto& c : cases) {
        Run("*?NVAN*", [&](Records& r) {
            for (const auto& [model, action] : c.rules) attach(r[1], model, action);
        });
        EXPECT_EQ(picture(), c.picture) << c.what;
    }
}

TEST_F(WordRule, Heads) {
    const struct {
        const char* what;
        const char* action;
        const char* picture;
        const char* text;  // the word's current translation afterwards
        short result;
    } cases[] = {
        {"a class", "D", "*DN*", "old", 0},
        {"a class and a text", "Dsoon", "*DN*", "soon", 0},
        {"the class kept, with ?", "?soon", "*?N*", "soon", 0},
        {"the class kept, with @", "@soon", "*?N*", "soon", 0},
        {"a blank deletes the word at the next reload", " ", "*N*", nullptr, 1},
        {"an empty head", "\\", "*?N*", "old", 0},
    };
    for (const auto& c : cases) {
        const short result = Run("*?N*", [&](Records& r) { attach(r[1], "N", c.action); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(picture(), c.picture) << c.what;
        if (c.text) {
            EXPECT_STREQ(r[1]->cur, c.text) << c.what;
            if (c.picture[1] != '?') {
                EXPECT_EQ(r[1]->tran_cls, '?') << c.what;
            }
        }
    }
}

TEST_F(WordRule, ReplacementOnTheMatchedWords) {
    const short result = Run("*DTAN*", [](Records& r) { attach(r[1], "T<A>N", "?\\@$V"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(picture(), "*DTAV*");
    // A blank in the replacement deletes a matched word.
    EXPECT_EQ(Run("*DTAN*", [](Records& r) { attach(r[1], "TAN", "?\\ ..."); }), 1);
    EXPECT_EQ(picture(), "*DAN*");
    // The class-and-text form gives a matched word class and translation.
    Run("*DTN*", [](Records& r) { attach(r[1], "TN", "?\\.`Nhome`"); });
    EXPECT_EQ(picture(), "*DTN*");
    EXPECT_STREQ(r[3]->cur, "home");
}

TEST_F(WordRule, Conditions) {
    const struct {
        const char* what;
        const char* classes;
        const char* model;
        char condition;
        std::function<void(Records&)> setup;
        bool goes_on;
        std::function<void(const Records&)> check;
    } cases[] = {
        {"2: E's number set", "*?N*", "N", '2', [](Records& r) { r[2]->number = 1; }, true, nullptr},
        {"2: E's number 0", "*?N*", "N", '2', nullptr, false, nullptr},
        {"3: the word opens a clause", "*JN*", "N", '3', nullptr, true, nullptr},
        {"3: it does not", "*?N*", "N", '3', nullptr, false, nullptr},
        {"a: E a preposition", "*?P*", "P", 'a', nullptr, true, nullptr},
        {"a: E no preposition", "*?N*", "N", 'a', nullptr, false, nullptr},
        {"b: E no preposition", "*?N*", "N", 'b', nullptr, true, nullptr},
        {"b: E a preposition", "*?P*", "P", 'b', nullptr, false, nullptr},
        {"c: sets the flag", "*?N*", "N", 'c', nullptr, true,
         [](const Records& r) { EXPECT_EQ(r[1]->flags & 0x2, 0x2); }},
        {"e: E ends the sentence", "*?N*", "N", 'e', nullptr, true, nullptr},
        {"e: a word follows E", "*?NV*", "N", 'e', nullptr, false, nullptr},
        {"f: the word untranslated", "*?N*", "N", 'f', [](Records& r) { r[1]->state = 3; }, true,
         [](const Records& r) { EXPECT_EQ(r[1]->state, 0); }},
        {"n: singular E", "*?N*", "N", 'n', nullptr, true,
         [](const Records& r) { EXPECT_EQ(r[1]->mark, 0x8D); }},
        {"n: plural E", "*?N*", "N", 'n', [](Records& r) { r[2]->number = 1; }, true,
         [](const Records& r) { EXPECT_EQ(r[1]->mark, 0x8A); }},
        {"n: a translation part keeps its mark", "*?N*", "N", 'n', [](Records& r) { r[1]->link = 'w'; }, true,
         [](const Records& r) { EXPECT_EQ(r[1]->mark, 0); }},
        {"t: E a noun", "*?N*", "N", 't', nullptr, true, nullptr},
        {"t: E no noun", "*?V*", "V", 't', nullptr, false, nullptr},
        {"w: neither a part", "*?N*", "N", 'w', nullptr, true, nullptr},
        {"w: the word a part", "*?N*", "N", 'w', [](Records& r) { r[1]->link = 'w'; }, false, nullptr},
        {"w: E a part", "*?N*", "N", 'w', [](Records& r) { r[2]->link = 'w'; }, false, nullptr},
        {"w: E a part that keeps its translation", "*?N*", "N", 'w',
         [](Records& r) {
             r[2]->link = 'w';
             r[2]->ga.w[3] = 0x10000000;
         },
         true, nullptr},
        {"any other letter", "*?N*", "N", 'x', nullptr, true, nullptr},
    };
    for (const auto& c : cases) {
        const std::string action = std::string("Dsoon\\\\") + c.condition;
        Run(c.classes, [&](Records& r) {
            attach(r[1], c.model, action);
            if (c.setup) c.setup(r);
        });
        EXPECT_EQ(r[1]->cls == 'D', c.goes_on) << c.what;
        EXPECT_EQ(std::string(r[1]->cur) == "soon", c.goes_on) << c.what;
        if (c.check) c.check(r);
    }
}

// The condition "s" makes the word an adjective before a preposition, which
// becomes a translation part unless the model ends with a set.
TEST_F(WordRule, AdjectiveBeforeAPreposition) {
    const struct {
        const char* what;
        const char* model;
        const char* action;
        char cls;
        char prep_link;
    } cases[] = {
        {"the word an adjective", "P", "?\\\\s", 'A', 'w'},
        {"a model ending with a set", "[P]", "?\\\\s", 'A', 0},
        {"a class in the head replaces the A", "P", "D\\\\s", 'D', 'w'},
    };
    for (const auto& c : cases) {
        Run("*?PN*", [&](Records& r) { attach(r[1], c.model, c.action); });
        EXPECT_EQ(r[1]->cls, static_cast<std::uint8_t>(c.cls)) << c.what;
        EXPECT_EQ(r[1]->mark, 0xAF) << c.what;
        EXPECT_EQ(r[2]->link, static_cast<std::uint8_t>(c.prep_link)) << c.what;
    }
    // A word made a preposition is a translation part itself.
    Run("*?N*", [](Records& r) { attach(r[1], "N", "P"); });
    EXPECT_EQ(r[1]->link, 'w');
}

TEST_F(WordRule, RulesLeftUnused) {
    const struct {
        const char* what;
        const char* classes;
        std::function<void(Records&)> setup;
    } cases[] = {
        {"a member of a combination", "*?N*", [](Records& r) { r[1]->link = 'W'; }},
        {"a present participle", "*gN*", nullptr},
        {"a delimiter", "*,N*", [](Records& r) { r[1]->kind = 'D'; }},
    };
    for (const auto& c : cases) {
        Run(c.classes, [&](Records& r) {
            if (c.setup) c.setup(r);
            attach(r[1], "N", "Dsoon");
            attach(r[2], "*", "?next");
        });
        EXPECT_NE(r[1]->cls, 'D') << c.what;
        EXPECT_STREQ(r[2]->cur, "next") << c.what;
        // The rules of every word are freed at the end.
        for (const in_word* w : r) {
            EXPECT_EQ(w->models, nullptr) << c.what;
            EXPECT_EQ(w->model_count, 0) << c.what;
        }
    }
}

TEST_F(WordRule, TranslationFromADictionaryWord) {
    const struct {
        const char* what;
        const char* action;
        const char* text;
        std::function<void(const Records&)> check;
    } cases[] = {
        {"an entry with grammar", "N\\\\\\haus", "house",
         [](const Records& r) { EXPECT_EQ(r[1]->gender, 1); }},
        {"an entry without grammar gives its text", "V\\\\\\ist", "is", nullptr},
        {"a redirect gives none: the word keeps its own", "V\\\\\\ging", "old", nullptr},
        {"a word not in the dictionary", "N\\\\\\fehlt", "old", nullptr},
        {"the head's text wins", "Nhome\\\\\\haus", "home", nullptr},
        {"a head that keeps the class takes no data", "?\\\\\\haus", "old", nullptr},
        {"a failed condition keeps the old translation", "N\\\\a\\haus", "old", nullptr},
    };
    for (const auto& c : cases) {
        Run("*?N*", [&](Records& r) { attach(r[1], "N", c.action); });
        EXPECT_STREQ(r[1]->cur, c.text) << c.what;
        const std::string action = c.action;
        // The headword is the dictionary word, also when the rule went no
        // further.
        ASSERT_NE(r[1]->headword, nullptr) << c.what;
        EXPECT_EQ(std::string(r[1]->headword), action.substr(action.rfind('\\') + 1)) << c.what;
        if (c.check) c.check(r);
    }
}

TEST_F(WordRule, ALongTextIsTakenWhole) {
    // A text that does not fit behind the current translation goes to the
    // start of the translation text.
    const std::string t(200, 't');
    Run("*?N*", [&](Records& r) {
        attach(r[1], "N", "?" + t);
        r[1]->cur = r[1]->tran + 100;
    });
    EXPECT_EQ(r[1]->cur, r[1]->tran);
    EXPECT_EQ(std::string(r[1]->cur), t);
}

}  // namespace
}  // namespace gorvan
