// The rule-table generator: what it writes for a data line, and that it
// refuses a damaged data file (wrong count, bad escape, raw high byte, a
// rule number twice, a correction rule without its place) without leaving
// an output file behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_files.h"

namespace {

using gorvan::testing::read_file;
using gorvan::testing::write_file;

const std::string kDir = GORVAN_TEST_BINARY_DIR;

// Runs the generator on one table; returns its exit status (0 on success).
int run_tool(const std::string& tag, const std::string& kind, const std::string& data,
             const std::string& count, const std::string& ops, std::string* output) {
    const std::string in = kDir + "/ruletab_" + tag + ".txt";
    const std::string out = kDir + "/ruletab_" + tag + ".inc";
    write_file(in, data);
    std::remove(out.c_str());
    const std::string cmd = std::string("\"") + GORVAN_RULETAB + "\" \"" + out + "\" " + kind + " t " +
                            count + " " + ops + " \"" + in + "\" 2>/dev/null";
    int rc = std::system(cmd.c_str());
    std::ifstream probe(out);
    *output = probe ? read_file(out) : std::string();
    if (rc != 0) {
        EXPECT_FALSE(probe.good()) << "no output after a failure: " << tag;
    }
    return rc;
}

TEST(RuleTableGenerator, WritesBytesExactly) {
    std::string out;
    const std::string data =
        "# comment\n"
        "1\t\\x20$\\x84a\t\\N\t7\n"
        "\n"
        "2\t\"NV\"\t\"NN\\x20\t0\n"
        "3\t[\\\\]\\t?\t@\\x20\\x20\t12\n";
    ASSERT_EQ(run_tool("good", "parse", data, "3", "2", &out), 0);
    // Octal escapes, so that the letter after 0x84 is not read into it.
    // Each rule with its number, which tests name it by.
    EXPECT_NE(out.find("{\" $\\204a\", nullptr, 7, 1, nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"\\042NV\\042\", \"\\042NN \", 0, 2, nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"[\\134]\\011\\077\", \"@  \", 12, 3, nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("{nullptr, nullptr, 0, 0, nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("const parse_rule t[] = {"), std::string::npos) << out;
}

TEST(RuleTableGenerator, NamedWordLists) {
    std::string out;
    // German letters in UTF-8 become code page 850; "@name" takes in a
    // list named before; lines of one name in a row make one list.
    ASSERT_EQ(run_tool("lists", "lists",
                       "# comment\n"
                       "short\tum f\xC3\xBCr\n"
                       "long\t@short au\\xE1er\n"
                       "long\tbis\n",
                       "2", "-", &out),
              0);
    EXPECT_NE(out.find("const char* const t_0[] = {\"um\", \"f\\201r\", nullptr};"), std::string::npos)
        << out;
    EXPECT_NE(out.find("const char* const t_1[] = {\"um\", \"f\\201r\", \"au\\341er\", \"bis\", nullptr};"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"long\", t_1, 4},"), std::string::npos) << out;
    const struct {
        const char* tag;
        const char* data;
    } bad[] = {
        {"lists_twice", "a\tum um\n"},            // a word twice in its list
        {"lists_split", "a\tum\nb\tx\na\tin\n"},  // a name's lines apart
        {"lists_unknown", "a\t@b\n"},             // no list b before
        {"lists_name", "A\tum\n"},                // a name with a capital
        {"lists_byte", "a\t\xC3\xA5\n"},          // a letter no German word has
        {"lists_blank", "a\tum  in\n"},           // two blanks
    };
    for (const auto& b : bad) {
        const std::string count = std::string(b.tag) == "lists_split" ? "2" : "1";
        EXPECT_NE(run_tool(b.tag, "lists", b.data, count, "-", &out), 0) << b.tag;
    }
}

TEST(RuleTableGenerator, TypedRules) {
    std::string out;
    ASSERT_EQ(run_tool("typed", "typed", "0\t`.`\t99\n1\tH\t-3\n", "2", "-", &out), 0);
    EXPECT_NE(out.find("{\"`.`\", 99},"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"H\", -3},"), std::string::npos) << out;
}

// Correction rules: the records of a file, placed in a parse table by a
// line "number<TAB>=name" or next to another rule ("after NAME").
TEST(RuleTableGenerator, CorrectionRecords) {
    const std::string rules = kDir + "/ruletab_corr.txt", table = kDir + "/ruletab_corr_table.txt",
                      out = kDir + "/ruletab_corr.inc";
    auto run = [&](const std::string& records, const std::string& rows, const char* count = "2") {
        write_file(rules, records);
        write_file(table, rows);
        std::remove(out.c_str());
        const std::string cmd = std::string("\"") + GORVAN_RULETAB + "\" \"" + out + "\" corrections c " +
                                count + " - \"" + rules + "\" parse phrase_rules 2 - \"" + table +
                                "\" 2>/dev/null";
        return std::system(cmd.c_str());
    };
    const std::string good =
        "# determiners\n"
        "rule  det-a\n"
        "does  A determiner agrees.\n"
        "pass  phrase\n"
        "match P<A>N\n"
        "when  governs-dative(first)\n"
        "unless before-in(loose-case-prepositions)\n"
        "do    det-agrees(before-last, dative)\n"
        "form  zur MW singular => zu dem\n"
        "wrong Er geht mit die Frau. => Er geht mit der Frau.\n"
        "keep  Er geht für die Frau.\n"
        "\n"
        "rule  det-b\n"
        "does  Another.\n"
        "pass  phrase after det-a\n"
        "match N\n"
        "do    det-follows-its-noun\n"
        "miss  Das Fahrbahn. => Die Fahrbahn.\n";
    ASSERT_EQ(run(good, "7\tTN\t\\N\t3\n9\t=det-a\n"), 0);
    const std::string text = read_file(out);
    EXPECT_NE(
        text.find(
            "{Predicate::governs_dative, {{CorrectionArg::role, static_cast<std::uint16_t>(Role::first)}, "
            "}, 1, \"governs-dative(first)\"},"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("{Predicate::before_in, {{CorrectionArg::list, "
                        "static_cast<std::uint16_t>(Lists::loose_case_prepositions)}, }, 1, "
                        "\"before-in(loose-case-prepositions)\"},"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "{Action::det_agrees, {{CorrectionArg::role, static_cast<std::uint16_t>(Role::before_last)}, "
            "{CorrectionArg::cases, 4}, }, 2}"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"zur\", 9u, 0, agree_cond::none, \"zu dem\"},"), std::string::npos) << text;
    EXPECT_NE(text.find("{ExampleKind::wrong, \"Er geht mit die Frau.\", \"Er geht mit der Frau.\"},"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("{ExampleKind::keep, \"Er geht f\\201r die Frau.\", nullptr},"), std::string::npos)
        << text;
    // The table: the rule at its line, the other after it, unnumbered.
    EXPECT_NE(text.find("{\"P<A>N\", nullptr, 0, 9, &correction_rules[0]},\n    {\"N\", nullptr, 0, 0, "
                        "&correction_rules[1]},"),
              std::string::npos)
        << text;
    const struct {
        const char* what;
        std::string records, rows;
    } bad[] = {
        {"no place", good, "7\tTN\t\\N\t3\n8\tAN\t\\N\t3\n"},
        {"placed twice", good, "7\t=det-a\n9\t=det-a\n"},
        {"unknown rule", good, "7\t=det-c\n9\t=det-a\n"},
        {"number twice", good, "9\tTN\t\\N\t3\n9\t=det-a\n"},
        {"no action", "rule a\ndoes x\npass phrase\nmatch N\nwrong a => b\n", "1\t=a\n2\tN\t\\N\t0\n"},
        {"two actions", "rule a\ndoes x\npass phrase\nmatch N\ndo x\ndo y\nwrong a => b\n",
         "1\t=a\n2\tN\t\\N\t0\n"},
        {"no example", "rule a\ndoes x\npass phrase\nmatch N\ndo x\nkeep a\n", "1\t=a\n2\tN\t\\N\t0\n"},
        {"same sentence", "rule a\ndoes x\npass phrase\nmatch N\ndo x\nwrong a => a\n",
         "1\t=a\n2\tN\t\\N\t0\n"},
        {"unknown key", "rule a\ndoes x\npass phrase\nmatch N\ndo x\nwhy y\nwrong a => b\n",
         "1\t=a\n2\tN\t\\N\t0\n"},
        {"unknown pass", "rule a\ndoes x\npass somewhere\nmatch N\ndo x\nwrong a => b\n",
         "1\tN\t\\N\t0\n2\tN\t\\N\t0\n"},
        {"bad form", "rule a\ndoes x\npass phrase\nmatch N\ndo x\nform der X singular => die\nwrong a => b\n",
         "1\t=a\n2\tN\t\\N\t0\n"},
        {"four arguments",
         "rule a\ndoes x\npass phrase\nmatch N\ndo x(first, last, first, last)\nwrong a => b\n",
         "1\t=a\n2\tN\t\\N\t0\n"},
    };
    for (const auto& b : bad) {
        const bool one = b.records != good;
        EXPECT_NE(run(b.records, b.rows, one ? "1" : "2"), 0) << b.what;
    }
}

TEST(RuleTableGenerator, DeterminerFormsAndContractions) {
    const std::string paradigms = kDir + "/ruletab_paradigms.txt", contractions = kDir + "/ruletab_contr.txt",
                      forms = kDir + "/ruletab_forms.txt", out = kDir + "/ruletab_forms.inc";
    write_file(paradigms, "der\tweak\tthe article\nunser\tmixed\tpossessive\n");
    write_file(contractions, "zur\tzu\tder\nins\tin\tdas\n");
    auto run = [&](const std::string& data) {
        write_file(forms, data);
        std::remove(out.c_str());
        const std::string cmd = std::string("\"") + GORVAN_RULETAB + "\" \"" + out + "\" paradigms p 2 - \"" +
                                paradigms + "\" contractions c 2 - \"" + contractions +
                                "\" determiners f 3 - \"" + forms + "\" 2>/dev/null";
        return std::system(cmd.c_str());
    };
    // Readings: bit 4 * gender + case; a contraction's form holds its
    // article's readings in its case (the accusative for "das").
    ASSERT_EQ(run("der\tder\tMn Fg Fd Pg\t-\ndas\tder\tNn Na\t-\nunsre\tunser\tFn Fa Pn Pa\tvariant\n"), 0);
    const std::string text = read_file(out);
    EXPECT_NE(text.find("{\"der\", 0x2061, Paradigm::der, false},"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"unsre\", 0x9090, Paradigm::unser, true},"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"zur\", 0x40, Paradigm::none, false},"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"ins\", 0x800, Paradigm::none, false},"), std::string::npos) << text;
    // A paradigm no line names, a reading twice, a contraction whose
    // article has no form.
    EXPECT_NE(run("der\tdie\tMn\t-\ndas\tder\tNn\t-\nx\tder\tMd\t-\n"), 0);
    EXPECT_NE(run("der\tder\tMn Mn\t-\ndas\tder\tNn Na\t-\nx\tder\tMd\t-\n"), 0);
    EXPECT_NE(run("den\tder\tMa Pd\t-\ndas\tder\tNn Na\t-\nx\tder\tMd\t-\n"), 0);
}

TEST(RuleTableGenerator, PlainRecordsByFieldLetters) {
    std::string out;
    ASSERT_EQ(run_tool("rows", "rows:strong_verb:snScS", "werfen\t5\tirft\ts\t\\N\nsein\t4\t\\N\tb\tbin\n",
                       "2", "-", &out),
              0);
    EXPECT_NE(out.find("const strong_verb t[] = {"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"werfen\", 5, \"irft\", 's', nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"sein\", 4, nullptr, 'b', \"bin\"},"), std::string::npos) << out;
    EXPECT_NE(out.find("    {},"), std::string::npos) << out;
}

TEST(RuleTableGenerator, FinderTables) {
    std::string out;
    ASSERT_EQ(run_tool("ending", "ending", "estem stem\ta204\t1\netet tet et t\tE\t20\n", "2", "-", &out), 0);
    EXPECT_NE(out.find("{\"estem stem\", \"a204\", nullptr, 1},"), std::string::npos) << out;
    EXPECT_NE(out.find("{nullptr, nullptr, nullptr, 0},"), std::string::npos) << out;
    ASSERT_EQ(run_tool("completion", "completion", "E\tno_infinitive\t\"\" eten\nn\tcode 3\t\\xE1 ss\n", "2",
                       "10", &out),
              0);
    EXPECT_NE(out.find("{\"E\", DeCompletionWhen::no_infinitive, 0, {\"\", \"eten\", nullptr}},"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"n\", DeCompletionWhen::code, 3, {\"\\341\", \"ss\", nullptr}},"),
              std::string::npos)
        << out;
    ASSERT_EQ(run_tool("classmatch", "classmatch", "G\tnot_code 2\tany\nad\tcode 2\tNZ\n", "2", "-", &out),
              0);
    EXPECT_NE(out.find("{\"G\", DeCodeIs::not_code, 2, nullptr},"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"ad\", DeCodeIs::code, 2, \"NZ\"},"), std::string::npos) << out;
}

TEST(RuleTableGenerator, ListsTheOperationsOfEachParseTable) {
    // Each number once and rising, whatever the order of the rules; a
    // table whose rules name none gets an empty list.
    const std::string a = kDir + "/ruletab_ops_a.txt", b = kDir + "/ruletab_ops_b.txt";
    const std::string out = kDir + "/ruletab_ops.inc", header = kDir + "/ruletab_ops.h";
    write_file(a, "1\tA\tB\t12\n2\tC\t\\N\t0\n3\tD\t\\N\t7\n4\tE\t\\N\t12\n");
    write_file(b, "1\tA\tB\t0\n");
    std::remove(header.c_str());
    const std::string cmd = std::string("\"") + GORVAN_RULETAB + "\" \"" + out + "\" --operations \"" +
                            header + "\" parse first 4 3 \"" + a + "\" parse second 1 0 \"" + b +
                            "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string h = read_file(header);
    EXPECT_NE(h.find("inline constexpr std::array<std::uint8_t, 2> first = {7, 12};"), std::string::npos)
        << h;
    EXPECT_NE(h.find("inline constexpr std::array<std::uint8_t, 0> second = {};"), std::string::npos) << h;
    EXPECT_NE(h.find("namespace gorvan::row_operations {"), std::string::npos) << h;
}

TEST(RuleTableGenerator, RefusesDamagedData) {
    struct Case {
        const char* tag;
        const char* kind;
        const char* data;
        const char* count;
        const char* ops;
    };
    const Case cases[] = {
        {"count", "parse", "1\tA\tB\t0\n2\tC\t\\N\t4\n", "3", "1"},
        {"ops", "parse", "1\tA\tB\t0\n2\tC\t\\N\t4\n", "2", "2"},
        {"twice", "parse", "1\tA\tB\t0\n1\tC\t\\N\t4\n", "2", "1"},
        {"escape", "parse", "1\tA\\q\tB\t0\n", "1", "0"},
        {"shortx", "parse", "1\tA\\x8\tB\t0\n", "1", "0"},
        {"nul", "parse", "1\tA\\x00\tB\t0\n", "1", "0"},
        {"raw", "parse", "1\tA\x84\tB\t0\n", "1", "0"},
        {"fields", "parse", "1\tA\tB\n", "1", "0"},
        {"opbig", "parse", "1\tA\tB\t256\n", "1", "-"},
        {"nomodel", "parse", "1\t\tB\t0\n", "1", "-"},
        {"crlf", "parse", "1\tA\tB\t0\r\n", "1", "-"},
        {"typedcount", "typed", "0\tA\t1\n", "2", "-"},
        {"typedtype", "typed", "0\tA\t40000\n", "1", "-"},
        {"kind", "table", "1\tA\tB\t0\n", "1", "-"},
        {"rowsletters", "rows:r:sx", "a\tb\n", "1", "-"},
        {"rowsnotype", "rows::s", "a\n", "1", "-"},
        {"rowsnull", "rows:r:sn", "\\N\t1\n", "1", "-"},
        {"rowsnumber", "rows:r:sn", "a\t300\n", "1", "-"},
        {"rowschar", "rows:r:sc", "a\tbc\n", "1", "-"},
        {"rowscount", "rows:r:s", "a\nb\n", "1", "-"},
        {"endingtail", "ending", "es\tz1x\t13\n", "1", "-"},
        {"endingcode", "ending", "es\tz\t0\n", "1", "-"},
        {"endingcount", "ending", "es\tz\t13\n", "2", "-"},
        {"complwhen", "completion", "z\tsometimes\t\"\" e\n", "1", "10"},
        {"complcode", "completion", "z\tnot_code 3\t\"\" e\n", "1", "10"},
        {"compllong", "completion", "z\tany\ta b c\n", "1", "2"},
        {"complblank", "completion", "z\tany\ta  b\n", "1", "10"},
        {"matchwhen", "classmatch", "z\tno_infinitive\tVZ\n", "1", "-"},
        {"matchempty", "classmatch", "z\tany\t\n", "1", "-"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_NE(run_tool(std::string("bad_") + c.tag, c.kind, c.data, c.count, c.ops, &out), 0) << c.tag;
    }
}

}  // namespace
