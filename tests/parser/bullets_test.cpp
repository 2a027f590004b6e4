// The line-start bullet test on tokenised lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "sentence_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::TestEngine;

// A token of a line: its text, its class, and whether it is a delimiter.
struct Token {
    const char* text;
    char cls;
    bool delimiter = false;
};

// Tokens as the line-start tokenizer makes them: in line order, each with
// the column where its text stands in the line.
void tokenize(QUE_PAIR* q, const std::string& line, const std::vector<Token>& tokens) {
    std::size_t at = 0;
    for (const Token& t : tokens) {
        in_word* w = t.delimiter ? enque_dlm(q, t.text[0], 0) : enque_word(q, t.cls, t.text);
        ASSERT_NE(w, nullptr);
        w->cls = static_cast<std::uint8_t>(t.cls);
        const std::size_t col = line.find(t.text, at);
        ASSERT_NE(col, std::string::npos) << t.text;
        w->column = static_cast<std::int16_t>(col);
        at = col + std::strlen(t.text);
    }
}

struct BulletCase {
    const char* what;
    std::string line;
    std::vector<Token> tokens;
    short result;
    short text_start;  // -1: untouched
};

Token D(const char* t) { return {t, t[0], true}; }
Token W(const char* t, char cls = '?') { return {t, cls}; }

const BulletCase kCases[] = {
    // The worked examples.
    {"dash before text", "- Mein Text", {D("-"), W("Mein"), W("Text")}, 1, 2},
    {"fewer than three tokens", "- Text", {D("-"), W("Text")}, 0, -1},
    {"number and full stop", "1. Mein Text", {W("1", 'H'), D("."), W("Mein"), W("Text")}, 2, 3},
    {"letter label ending in a full stop", "a. Mein Text", {W("a."), W("Mein"), W("Text")}, 1, 3},
    {"a word is no label", "ab) Mein Text", {W("ab"), D(")"), W("Mein"), W("Text")}, 0, -1},
    {"label in parentheses", "(a) Mein Text", {D("("), W("a"), D(")"), W("Mein"), W("Text")}, 3, 4},
    {"numeral ii", "(ii) Mein", {D("("), W("ii"), D(")"), W("Mein")}, 2, 5},
    {"numeral ii ending the line", "(ii)", {D("("), W("ii"), D(")")}, 2, 5},
    {"section number", "1.2 Einleitung Text", {W("1.2", 'H'), W("Einleitung"), W("Text")}, 1, 4},
    {"section number before a small letter",
     "1.2 einleitung Text",
     {W("1.2", 'H'), W("einleitung"), W("Text")},
     0,
     -1},
    {"three full stops decide nothing", ". . . Text", {D("."), D("."), D("."), W("Text")}, 0, -1},
    // Further paths of the types.
    {"three full stops, the later rules still tried",
     ". . . Text",
     {W(".", '#'), W(".", '#'), W(".", '#'), W("Text")},
     1,
     2},
    {"numeral in capitals", "(III) Text", {D("("), W("III"), D(")"), W("Text")}, 2, 6},
    {"star before a number", "* 12 Punkte", {D("*"), W("12", 'H'), W("Punkte")}, 1, 2},
    {"double dash", "-- Mein Text", {D("-"), D("-"), W("Mein"), W("Text")}, 2, 3},
    {"label, parenthesis and full stop before text",
     "1). Mein Text",
     {W("1", 'H'), D(")"), D("."), W("Mein"), W("Text")},
     3,
     4},
    {"label, parenthesis and full stop ending the line", "1).", {W("1", 'H'), D(")"), D(".")}, 2, 3},
    {"label and parenthesis before a dash", "1) - x", {W("1", 'H'), D(")"), D("-"), W("x")}, 1, 3},
    {"delimiter label ending the line", "#).", {D("#"), D(")"), D(".")}, 2, 3},
    {"a word and a full stop is no label", "ab. x", {W("ab"), D("."), W("x")}, 0, -1},
    {"number without a full stop before text",
     "12 Punkte sind",
     {W("12", 'H'), W("Punkte"), W("sind")},
     0,
     -1},
};

TEST(ParseBullets, Lines) {
    for (const auto& c : kCases) {
        TestEngine engine;
        CDeEnParser p;
        ASSERT_EQ(p.OpenParser(&engine), 1);
        QUE_PAIR line;
        initque(&line);
        tokenize(&line, c.line, c.tokens);
        short start = -1;
        EXPECT_EQ(p.ParseBullets(&line, &start), c.result) << c.what;
        EXPECT_EQ(start, c.text_start) << c.what;
        clrtrans(&line);
    }
}

TEST(ParseBullets, FirstTokenTooLong) {
    TestEngine engine;
    CDeEnParser p;
    ASSERT_EQ(p.OpenParser(&engine), 1);
    QUE_PAIR line;
    initque(&line);
    tokenize(&line, "- Mein Text", {D("-"), W("Mein"), W("Text")});
    as_word(line.first)->src_len = 80;
    short start = -1;
    EXPECT_EQ(p.ParseBullets(&line, &start), 0);
    EXPECT_EQ(start, -1);
    clrtrans(&line);
}

TEST(ParseBullets, ClosedParserFindsNothing) {
    CDeEnParser p;
    QUE_PAIR line;
    initque(&line);
    tokenize(&line, "- Mein Text", {D("-"), W("Mein"), W("Text")});
    short start = -1;
    EXPECT_EQ(p.ParseBullets(&line, &start), 0);
    EXPECT_EQ(p.ParseBullets(nullptr, &start), 0);
    EXPECT_EQ(start, -1);
    clrtrans(&line);
}

}  // namespace
}  // namespace gorvan
