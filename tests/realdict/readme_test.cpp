// The README's examples, run as written on the built program with the real
// dictionaries: each command of the table (with gorvan and gorvan-mkdic on
// the path, in a fresh directory, under a UTF-8 locale) and what it
// writes. Each row also names the text of the README it stands for, and
// that text must be in the README, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "e2e/e2e_util.h"

namespace gorvan::e2e {
namespace {

const fs::path kReadme = fs::path(GORVAN_TEST_SOURCE_DIR) / ".." / "README.md";

// Runs of white space (line ends included) as one blank, as the README's
// wrapped lines read.
std::string Flattened(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

struct Example {
    const char* readme;   // the README's text for it
    const char* command;  // run by bash
    const char* out;      // its standard output
    const char* err;      // its standard error without the class pictures
    int exit_code;
    bool out_holds = false;  // out need only be held in the output
};

const Example kExamples[] = {
    // What it does, with the shipped dictionaries.
    {"echo 'Das Haus ist alt.' | gorvan -SE- -MM` gives `Das Haus ist alt.`",
     "echo 'Das Haus ist alt.' | gorvan -SE- -MM", "Das Haus ist alt.\n", "", 0},
    {"echo 'Er sagte nichts.' | gorvan -SE- -MA` gives `Er sagte{sagen} nichts.`",
     "echo 'Er sagte nichts.' | gorvan -SE- -MA", "Er sagte{sagen} nichts.\n", "", 0},
    {"but not for every form: `Er ging nach Hause.` stays as it is",
     "echo 'Er ging nach Hause.' | gorvan -SE- -MA", "Er ging nach Hause.\n", "", 0},
    {"echo 'Das Haus ist alt.' | gorvan -SE- -G-` gives `Das Haus sein alt.`",
     "echo 'Das Haus ist alt.' | gorvan -SE- -G-", "Das Haus sein alt.\n", "", 0},
    {"(`Er sagte nichts.` gives `Er sagte;gesagt{sagen} nichts.`)",
     "echo 'Er sagte nichts.' | gorvan -SE- -G-", "Er sagte;gesagt{sagen} nichts.\n", "", 0},
    // What it does not do (yet), and what it corrects.
    {"\"Die Kinder spielt\" becomes \"spielen\"", "echo 'Die Kinder spielt im Garten.' | gorvan -SE-",
     "Die Kinder spielen im Garten.\n", "", 0},
    {"(\"Ich habe nach Hause gegangen\" becomes \"bin\"",
     "echo 'Ich habe nach Hause gegangen.' | gorvan -SE-", "Ich bin nach Hause gegangen.\n", "", 0},
    {"\"Er hat nach Berlin gefahren\" stays", "echo 'Er hat nach Berlin gefahren.' | gorvan -SE-",
     "Er hat nach Berlin gefahren.\n", "", 0},
    {"(\"zwei Kind\" becomes \"zwei Kinder\")", "echo 'Wir haben zwei Kind.' | gorvan -SE-",
     "Wir haben zwei Kinder.\n", "", 0},
    {"(\"das Wert\" becomes \"der Wert\"", "echo 'Das Wert ist hoch.' | gorvan -SE-", "Der Wert ist hoch.\n",
     "", 0},
    {"(\"b\xC3\xA4"
     "ckt\", \"s\xC3\xA4gt\", not \"backt\", \"sagt\")",
     "echo 'Er b\xC3\xA4"
     "ckt Brot.' | gorvan -SE-",
     "Er b\xC3\xA4"
     "ckt Brot.\n",
     "", 0},
    {"contractions (\"am Montag\")", "echo 'Wir kommen am Montag.' | gorvan -SE-", "Wir kommen am Montag.\n",
     "", 0},
    {"(\"das Filter\")", "echo 'Das Filter ist neu.' | gorvan -SE-", "Das Filter ist neu.\n", "", 0},
    {"(\"H\xC3\xA4user\", \"des Hauses\"), and the endings of adjectives and determiners by their context "
     "(\"ein guter "
     "Mann\", \"die alten H\xC3\xA4user\")",
     "echo 'Ein guter Mann kennt die alten H\xC3\xA4user des Hauses.' | gorvan -SE-",
     "Ein guter Mann kennt die alten H\xC3\xA4user des Hauses.\n", "", 0},
    // Quick start.
    {"echo \"Das Haus ist alt.\" | build/bin/gorvan", "echo \"Das Haus ist alt.\" | gorvan",
     "\n\nDas Haus ist alt.\n\n\nLines: 1 Chars: 18 Words: 4 Found: 4 (100%) ", "", 0, true},
    // Using it.
    {"(`Error 2 opening file nosuch.txt: No such file or directory`", "gorvan nosuch.txt", "",
     "Error 2 opening file nosuch.txt: No such file or directory\n", 255},
    {"(`Bad switch: -Oout.txt`)", "gorvan -Oout.txt 2>&1 | head -1", "Bad switch: -Oout.txt\n", "", 0},
    {"(`Bad switch: --frobnicate`); `--version` writes `gorvan 3.0` and ends",
     "gorvan --frobnicate 2>&1 >/dev/null | head -1; gorvan --version",
     "Bad switch: --frobnicate\ngorvan 3.0\n", "", 0},
    {"`Tu\"r` is read as \"T\xC3\xBCr\"", "echo 'Die Tu\"r ist zu.' | gorvan -SE- -P",
     "Die T\xC3\xBCr ist zu.\n", "", 0},
    {"(`gorvan big.txt | head -1`), the program ends as `cat` or `grep` end there: by the signal of the "
     "closed "
     "pipe (SIGPIPE, shown by the shell as exit status 141",
     "yes 'Das Haus ist alt.' | head -5000 > big.txt; gorvan -SE- big.txt | head -1; echo \"status "
     "${PIPESTATUS[0]}\"",
     "Das Haus ist alt.\nstatus 141\n", "", 0},
    {"\"reifen\"); before a conjunction the hyphen is a suspended one and stays (\"Sommer- und "
     "Winterreifen\"); "
     "anywhere else it stays in the joined word (\"Goethe-Institut\")",
     "printf 'Wir kaufen im Herbst neue Winter-\\nreifen. Wir brauchen Sommer-\\nund Winterreifen vom "
     "Goethe-\\n"
     "Institut.\\n' | gorvan -SE-",
     "Wir kaufen im Herbst neue Winterreifen. Wir brauchen Sommer- und Winterreifen vom Goethe-Institut.\n",
     "", 0},
    // Text encoding.
    {"printf 'Die T\xC3\xBCr ist gr\xC3\xBCn.\\n' > text.txt # an ordinary UTF-8 file gorvan -N text.txt "
     "out.txt # out.txt is "
     "UTF-8 too",
     "printf 'Die T\xC3\xBCr ist gr\xC3\xBCn.\\n' > text.txt; gorvan -N text.txt out.txt && cat out.txt",
     "\nDie T\xC3\xBCr ist gr\xC3\xBCn.\n\n\nLines: 1 Chars: 18 Words: 4 Found: 4 (100%) ", "", 0, true},
    {"iconv -f UTF-8 -t CP850 text.txt > text.850 LC_ALL=C gorvan -N text.850 out.850 # out.850 is code page "
     "850",
     "printf 'Die T\xC3\xBCr ist gr\xC3\xBCn.\\n' > text.txt; iconv -f UTF-8 -t CP850 text.txt > text.850; "
     "LC_ALL=C gorvan -N "
     "text.850 out.850 && iconv -f CP850 -t UTF-8 out.850",
     "\nDie T\xC3\xBCr ist gr\xC3\xBCn.\n\n\nLines: 1 Chars: 18 Words: 4 Found: 4 (100%) ", "", 0, true},
    {"`UTF-8 text under the locale LC_ALL=C, read as code page 850: set LC_ALL=C.UTF-8`",
     "printf 'Die T\xC3\xBCr ist gr\xC3\xBCn.\\n' | LC_ALL=C gorvan -SE- >/dev/null", "",
     "UTF-8 text under the locale LC_ALL=C, read as code page 850: set LC_ALL=C.UTF-8\n", 0},
    {"(`gorvan -SE- -FO ansi < in.txt > out.1252` writes Windows 1252)",
     "printf 'Die T\xC3\xBCr ist gr\xC3\xBCn.\\n' > in.txt; gorvan -SE- -FO ansi < in.txt > out.1252; iconv "
     "-f CP1252 -t UTF-8 "
     "out.1252",
     "Die T\xC3\xBCr ist gr\xC3\xBCn.\n", "", 0},
    {"(`-FI ansi`: \"\xE2\x82\xAC\", \"\xE2\x80\x9E\" and \"\xE2\x80\x93\" stay themselves)",
     "printf 'Er sagt \\x84ja\\x93 \\x96 5 \\x80.\\n' | gorvan -SE- -FI ansi",
     "Er sagt \xE2\x80\x9Eja\xE2\x80\x9C \xE2\x80\x93 5 \xE2\x82\xAC.\n", "", 0},
    {"PDF files write them: \"u\" and U+0308), are read as the one letter where code page 850 has it "
     "(\"\xC3\xBC\")",
     "printf 'Die Tu\\xcc\\x88r ist gru\\xcc\\x88n.\\n' | gorvan -SE-", "Die T\xC3\xBCr ist gr\xC3\xBCn.\n",
     "", 0},
    // Dictionaries at run time; building dictionaries.
    {"so is a name without an extension (`-CDEEN foo`)", "echo 'Das Haus ist alt.' | gorvan -SE- -CDEEN foo",
     "Das Haus ist alt.\n", "\nDictionary foo Not Loaded\n", 0},
    {"printf 'haus*N[U]haus;heim;obdach\\n' > meine.txt gorvan-mkdic --language=DEEN --type=C --alphabet=26 "
     "--depth=2 meine.txt meine.dic echo 'Das Haus ist alt.' | gorvan -SE- -MM -CDEEN "
     "\"$PWD/meine.dic;basedede.dic;basede.dig\" writes `Das Haus{Heim;Obdach} ist alt.`",
     "printf 'haus*N[U]haus;heim;obdach\\n' > meine.txt\n"
     "gorvan-mkdic --language=DEEN --type=C --alphabet=26 --depth=2 meine.txt meine.dic\n"
     "echo 'Das Haus ist alt.' | gorvan -SE- -MM -CDEEN \"$PWD/meine.dic;basedede.dic;basede.dig\"",
     "Das Haus{Heim;Obdach} ist alt.\n", "", 0},
    {"printf 'fahren*V fahrenNfahrt\\n' > meine.txt gorvan-mkdic --language=DEEN --type=C --alphabet=26 "
     "--depth=2 "
     "meine.txt meine.dic echo 'Wir fahren morgen.' | gorvan -SE- -MA -CDEEN "
     "\"$PWD/meine.dic;basedede.dic;basede.dig\" writes `Wir fahren{fahrt} morgen.`",
     "printf 'fahren*V fahrenNfahrt\\n' > meine.txt\n"
     "gorvan-mkdic --language=DEEN --type=C --alphabet=26 --depth=2 meine.txt meine.dic\n"
     "echo 'Wir fahren morgen.' | gorvan -SE- -MA -CDEEN \"$PWD/meine.dic;basedede.dic;basede.dig\"",
     "Wir fahren{fahrt} morgen.\n", "", 0},
};

TEST(Readme, ExamplesRunAsWritten) {
    const std::string readme = Flattened(ReadFile(kReadme));
    ASSERT_FALSE(readme.empty());
    const std::string path = fs::path(GORVAN_BIN_DIR).string() + ":" +
                             fs::path(GORVAN_MKDIC).parent_path().string() + ":/usr/bin:/bin";
    for (const Example& e : kExamples) {
        EXPECT_NE(readme.find(Flattened(e.readme)), std::string::npos) << "not in the README: " << e.readme;
        TempDir work;
        RunOptions o;
        o.args = {"-c", std::string("PATH=") + path + "\n" + e.command};
        o.cwd = work.path();
        o.locale = "C.UTF-8";
        const Result r = RunProgram("/bin/bash", o);
        EXPECT_EQ(r.exit_code, e.exit_code) << e.command;
        if (e.out_holds)
            EXPECT_NE(WithoutTimes(r.out).find(e.out), std::string::npos) << e.command << "\n" << r.out;
        else
            EXPECT_EQ(r.out, e.out) << e.command;
        EXPECT_EQ(WithoutParserLines(r.err), e.err) << e.command;
    }
}

}  // namespace
}  // namespace gorvan::e2e
