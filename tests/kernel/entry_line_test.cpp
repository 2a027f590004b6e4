#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kernel/entry_line.h"

using namespace gorvan;

namespace {

// A field of the table: \N is none; \xHH, \t and \\ stand for their bytes.
std::optional<std::string> unescape(const std::string& f) {
    if (f == "\\N") return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '\\' || i + 1 >= f.size()) {
            out += f[i];
        } else if (f[i + 1] == 'x' && i + 3 < f.size()) {
            out += static_cast<char>(std::stoi(f.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += f[i + 1] == 't' ? '\t' : f[i + 1];
            ++i;
        }
    }
    return out;
}

struct Row {
    int number;
    std::vector<std::optional<std::string>> f;
};

std::vector<Row> table() {
    std::ifstream in(std::string(GORVAN_TEST_SOURCE_DIR) + "/kernel/data/entry_lines.txt");
    std::vector<Row> rows;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#') continue;
        Row r{n, {}};
        std::size_t start = 0;
        for (std::size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
            r.f.push_back(unescape(text.substr(start, tab - start)));
        r.f.push_back(unescape(text.substr(start)));
        rows.push_back(r);
    }
    return rows;
}

void expect_side(std::string_view side, const std::optional<std::string>& cls,
                 const std::optional<std::string>& grammar, const std::optional<std::string>& translation,
                 const std::optional<std::string>& source, int row) {
    const EntryData d = read_entry_data(side);
    EXPECT_EQ(std::string(1, static_cast<char>(d.cls)), *cls) << "row " << row;
    EXPECT_FALSE(d.combination_only) << "row " << row;
    EXPECT_EQ(std::string(d.grammar), grammar ? "[" + *grammar + "]" : "") << "row " << row;
    EXPECT_EQ(std::string(d.translation), *translation) << "row " << row;
    EXPECT_EQ(d.has_source, source.has_value()) << "row " << row;
    if (source) {
        EXPECT_EQ(std::string(d.source), *source) << "row " << row;
    }
}

// The lines that the converter's writer writes from the same table
// (tests/lexicon/entry_writer_test.py) give back their parts.
TEST(EntryLine, ReadsBackWhatTheWriterWrote) {
    const std::vector<Row> rows = table();
    ASSERT_FALSE(rows.empty());
    for (const Row& r : rows) {
        ASSERT_EQ(r.f.size(), 10u) << "row " << r.number;
        const std::string line = *r.f[0];
        const EntryLine e = read_entry_line(line);
        EXPECT_EQ(std::string(e.headword), *r.f[1]) << "row " << r.number;
        if (r.f[2]) {
            EXPECT_EQ(e.kind, EntryKind::redirect) << "row " << r.number;
            EXPECT_EQ(std::string(e.redirect), *r.f[2]) << "row " << r.number;
            continue;
        }
        EXPECT_EQ(e.kind, EntryKind::data) << "row " << r.number;
        expect_side(e.plain, r.f[3], r.f[4], r.f[5], r.f[6], r.number);
        EXPECT_EQ(e.has_accented, r.f[7].has_value()) << "row " << r.number;
        if (r.f[7]) expect_side(e.accented, r.f[7], r.f[8], r.f[9], std::nullopt, r.number);
    }
}

// What the writer never writes but the dictionaries may hold.
TEST(EntryLine, ReaderEdges) {
    EXPECT_EQ(read_entry_line("kopf").kind, EntryKind::none);
    EXPECT_EQ(read_entry_line("kopf").headword, "kopf");
    EXPECT_EQ(read_entry_line("ab ~*$?\\\\s").kind, EntryKind::rule);
    EXPECT_EQ(read_entry_line("ab ~*$?\\\\s").headword, "ab ~");
    EXPECT_EQ(read_entry_line("x*").kind, EntryKind::data);

    const struct {
        const char* side;
        bool combination_only;
        const char* ext;
        const char* grammar;
        const char* translation;
        bool source_mark, has_source, closed;
        const char* source;
        std::size_t after;
    } cases[] = {
        {"", true, "", "", "", false, false, false, "", 0},
        {":", true, "", "", "", false, false, false, "", 0},
        {"N:", true, "", "", "", false, false, false, "", 0},
        {"NWW[P]Haus", false, "WW", "[P]", "Haus", false, false, false, "", 0},
        {"NAB1 Haus", false, "AB1", "", "Haus", false, false, false, "", 0},
        {"Nabcdefg x", false, "", "", "abcdefg x", false, false, false, "", 0},
        {"N[MS", false, "", "[MS", "", false, false, false, "", 0},
        {"V ging\\\\rest", false, "", "", "ging", true, false, false, "", 7},
        {"V ging\\gehen", false, "", "", "ging", true, true, false, "gehen", 6},
        {"V ging\\gehen\\rest", false, "", "", "ging", true, true, true, "gehen", 12},
    };
    for (const auto& c : cases) {
        const EntryData d = read_entry_data(c.side);
        EXPECT_EQ(d.combination_only, c.combination_only) << c.side;
        if (c.combination_only) continue;
        EXPECT_EQ(d.ext, c.ext) << c.side;
        EXPECT_EQ(d.grammar, c.grammar) << c.side;
        EXPECT_EQ(d.translation, c.translation) << c.side;
        EXPECT_EQ(d.source_mark, c.source_mark) << c.side;
        EXPECT_EQ(d.has_source, c.has_source) << c.side;
        EXPECT_EQ(d.source_closed, c.closed) << c.side;
        EXPECT_EQ(d.source, c.source) << c.side;
        if (c.source_mark) {
            EXPECT_EQ(d.after_source, c.after) << c.side;
        }
    }
}

}  // namespace
