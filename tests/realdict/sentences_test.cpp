// Real sentences through the finder's two passes with the real German
// dictionaries (label realdict): every word must come out with the right
// class, headword, translation and grammar on its word record. The
// sentences are built as the tokenizer builds them (code page 850).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "finder/finder_fixture.h"
#include "kernel/gram.h"
#include "realdict/word_record.h"

namespace gorvan {
namespace {

using testing::cur;
using testing::headword;
using testing::Sentence;
using testing::show;

constexpr int kAny = -1;
// Verb codes "h" and "s" in W1: the perfect takes "haben" or "sein".
constexpr std::uint32_t kAuxHaben = 0x800000, kAuxSein = 0x1000000;

// What one word record must hold; kAny (or null) leaves a field unchecked.
struct Want {
    int at = 0;                 // record index, the opening frame being 0
    const char* src = nullptr;  // source text after the finder (a split cuts it)
    char cls = 0;
    const char* head = nullptr;  // headword found
    const char* tran = nullptr;  // first variant of the current translation
    int gender = kAny;           // 1 masculine, 2 feminine, 0 neuter
    int number = kAny;           // 0 singular, 1 plural
    int person = kAny;
    int verb_form = kAny;    // 1 past (verbs) or comparative (adjectives)
    int cases = kAny;        // 1 nom, 2 gen, 4 dat, 8 acc
    int entry_cases = kAny;  // the case set of grammar block A (determiners)
    char link = 0;           // link mark, when one is wanted
    char aux = 0;            // the perfect's auxiliary code in grammar block A: 'h' or 's'
};

struct SentenceCase {
    const char* name;
    std::vector<const char*> tokens;
    std::vector<Want> words;
};

// The first translation variant: an upper-case letter begins the next.
std::string first_variant(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && !(t[i] >= 'A' && t[i] <= 'Z')) ++i;
    return t.substr(0, i);
}

class RealSentences : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(e_.settings.DataDir, sizeof e_.settings.DataDir, "%s/", GORVAN_BIN_DIR);
        ASSERT_NE(dic_load(e_.dics, 1, GORVAN_BIN_DIR "/basedede.dic", 0), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    void Check(const SentenceCase& c) {
        SCOPED_TRACE(c.name);
        Sentence s({});
        // Rebuilt from the case's tokens, as the tokenizer builds them.
        clrtrans(&s.q);
        initque(&s.q);
        enque_dlm(&s.q, '*', '*');
        std::int16_t column = 0;
        for (const char* t : c.tokens) {
            in_word* w = testing::is_punct_token(t) ? enque_dlm(&s.q, t[0], 0) : enque_word(&s.q, '?', t);
            w->column = column;
            column = static_cast<std::int16_t>(column + std::string(t).size() + 1);
            if (w->kind == 'W')
                for (const char* p = t; *p; ++p)
                    if (isoemupper(*p)) ++w->q.did;
        }
        enque_dlm(&s.q, '*', '*');
        // The translator's two passes.
        f_.FindWords(0, &s.q);
        f_.FindWordsw(0, &s.q);
        if (dump_)
            for (QUE* r = s.q.first; r; r = r->next) std::printf("%s\n", show(as_word(r)).c_str());
        for (const Want& want : c.words) {
            const in_word* w = s.at(want.at);
            ASSERT_NE(w, nullptr) << want.at;
            SCOPED_TRACE(show(w));
            if (want.src) {
                EXPECT_STREQ(w->src, want.src);
            }
            EXPECT_EQ(static_cast<char>(w->cls), want.cls);
            if (want.head) {
                EXPECT_EQ(headword(w), want.head);
            }
            if (want.tran) {
                EXPECT_EQ(first_variant(cur(w)), want.tran);
            }
            if (want.gender != kAny) {
                EXPECT_EQ(w->gender, want.gender);
            }
            if (want.number != kAny) {
                EXPECT_EQ(w->number, want.number);
            }
            if (want.person != kAny) {
                EXPECT_EQ(w->person, want.person);
            }
            if (want.verb_form != kAny) {
                EXPECT_EQ(w->verb_form, want.verb_form);
            }
            if (want.cases != kAny) {
                EXPECT_EQ(w->cases, want.cases);
            }
            if (want.entry_cases != kAny) {
                EXPECT_EQ(static_cast<int>((w->ga.w[2] & gl::kCaseBits) >> gl::kCaseShift), want.entry_cases);
            }
            if (want.link) {
                EXPECT_EQ(static_cast<char>(w->link), want.link);
            }
            if (want.aux) {
                const std::uint32_t bit = want.aux == 'h' ? kAuxHaben : kAuxSein;
                EXPECT_EQ(w->ga.w[1] & (kAuxHaben | kAuxSein), bit);
            }
        }
    }

    bool dump_ = std::getenv("GORVAN_DUMP") != nullptr;
    testing::FinderContext e_;
    CDeFinder f_;
};

// Bytes: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
// Case sets: 1 nominative, 2 genitive, 4 dative, 8 accusative.
const SentenceCase kSentences[] = {
    {"nouns, determiners, an auxiliary and an adjective",
     {"Das", "Haus", "ist", "alt", "."},
     {{.at = 1, .src = "Das", .cls = 'T', .head = "das", .tran = "das", .entry_cases = 9},
      {.at = 2, .src = "Haus", .cls = 'N', .head = "haus", .tran = "haus", .gender = 0, .number = 0},
      {.at = 3, .src = "ist", .cls = 'X', .head = "ist", .tran = "sein", .number = 0, .person = 3},
      {.at = 4, .src = "alt", .cls = 'A', .head = "alt", .tran = "alt"}}},
    {"plurals, a preterite, a numeral and adjective endings",
     {"Die", "alten", "Frauen", "kauften", "gestern", "drei", "neue",
      "B\x81"
      "cher",
      "."},
     {{.at = 1, .src = "Die", .cls = 'T', .head = "die", .entry_cases = 9},
      {.at = 2, .src = "alten", .cls = 'A', .tran = "alt"},
      {.at = 3, .src = "Frauen", .cls = 'N', .head = "frau", .tran = "frau", .gender = 2, .number = 1},
      {.at = 4,
       .src = "kauften",
       .cls = 'V',
       .head = "kaufen",
       .tran = "kaufen",
       .number = 1,
       .verb_form = 1},
      {.at = 5, .src = "gestern", .cls = 'D', .tran = "gestern"},
      {.at = 6, .src = "drei", .cls = 'I', .tran = "drei", .number = 1},
      {.at = 7, .src = "neue", .cls = 'A', .tran = "neu"},
      {.at = 8,
       .src = "B\x81"
              "cher",
       .cls = 'N',
       .tran = "buch",
       .gender = 0,
       .number = 1}}},
    {"prepositions with their cases and a genitive",
     {"Ich", "gehe", "mit", "dem", "Hund", "durch", "den", "Wald", "des", "Hauses", "."},
     {{.at = 1, .src = "Ich", .cls = 'R', .head = "ich", .tran = "ich", .number = 0, .person = 1, .cases = 1},
      {.at = 2, .src = "gehe", .cls = 'V', .head = "gehe", .tran = "gehen", .number = 0, .person = 1},
      {.at = 3, .src = "mit", .cls = 'P', .tran = "mit", .cases = 4},
      {.at = 4, .src = "dem", .cls = 'T', .tran = "dem", .entry_cases = 4},
      {.at = 5, .src = "Hund", .cls = 'N', .head = "hund", .tran = "hund", .gender = 1, .number = 0},
      {.at = 6, .src = "durch", .cls = 'P', .tran = "durch", .cases = 8},
      {.at = 7, .src = "den", .cls = 'T', .tran = "den", .entry_cases = 12},
      {.at = 8, .src = "Wald", .cls = 'N', .head = "wald", .tran = "wald", .gender = 1, .number = 0},
      {.at = 9, .src = "des", .cls = 'T', .tran = "des", .entry_cases = 2},
      {.at = 10, .src = "Hauses", .cls = 'N', .tran = "hauses", .gender = 0, .number = 0, .cases = 2}}},
    {"verbs in several persons and tenses",
     {"Du", "gehst", ",", "er", "ging", ",", "wir", "sind", "gegangen", "."},
     {{.at = 1, .src = "Du", .cls = 'R', .tran = "du", .number = 0, .person = 2, .cases = 1},
      {.at = 2, .src = "gehst", .cls = 'V', .head = "gehen", .tran = "gehen", .person = 2, .verb_form = 0},
      {.at = 4, .src = "er", .cls = 'R', .tran = "er", .gender = 1, .person = 3},
      {.at = 5, .src = "ging", .cls = 'V', .tran = "ging", .number = 0, .person = 3, .verb_form = 1},
      {.at = 7, .src = "wir", .cls = 'R', .tran = "wir", .number = 1, .person = 1},
      {.at = 8, .src = "sind", .cls = 'X', .tran = "sein", .number = 1},
      {.at = 9, .src = "gegangen", .cls = 'E', .head = "gegangen", .tran = "gegangen", .verb_form = 1}}},
    // A separable verb keeps its base verb and its particle in their places.
    {"a separable verb: the particle joins the verb across one word",
     {"Er", "f\x84ngt", "morgen", "an", "."},
     {{.at = 1, .src = "Er", .cls = 'R', .person = 3},
      {.at = 2, .src = "f\x84ngt", .cls = 'V', .tran = "fangen", .person = 3, .verb_form = 0},
      {.at = 3, .src = "morgen", .cls = 'D', .tran = "morgen"},
      {.at = 4, .src = "an", .cls = 'B', .tran = "an", .link = 'w'}}},
    {"a separable verb in the preterite, its particle right after it",
     {"Sie", "fing", "an", "."},
     {{.at = 1, .src = "Sie", .cls = 'S', .number = 1},
      {.at = 2, .src = "fing", .cls = 'V', .tran = "fing", .verb_form = 1},
      {.at = 3, .src = "an", .cls = 'B', .tran = "an", .link = 'w'}}},
    {"a separable verb whose particle ends the clause before a comma",
     {"Er", "spricht", "ihn", "an", ",", "ob", "er", "kommt", "."},
     {{.at = 2, .src = "spricht", .cls = 'V', .tran = "sprechen", .person = 3},
      {.at = 4, .src = "an", .cls = 'B', .tran = "an", .link = 'w'}}},
    {"a preposition after the verb heads its phrase: no separable verb",
     {"Ich", "gehe", "nach", "Hause", ",", "weil", "ich",
      "m\x81"
      "de",
      "bin", "."},
     {{.at = 2, .src = "gehe", .cls = 'V', .tran = "gehen", .person = 1},
      {.at = 3, .src = "nach", .cls = 'P', .tran = "nach"}}},
    {"a preposition right after the verb, a word between them",
     {"Er", "legt", "es", "auf", "den", "Tisch", "."},
     {{.at = 2, .src = "legt", .cls = 'V', .tran = "legen", .person = 3},
      {.at = 4, .src = "auf", .cls = 'P', .tran = "auf"}}},
    {"a compound with a hyphen, an e-to-i present and a genitive preposition",
     {"Das", "Haus-Tier", "frisst", "wegen", "des", "Regens", "nicht", "."},
     {{.at = 2, .src = "Haus", .cls = 'N', .head = "haus", .tran = "haus", .gender = 0},
      {.at = 3, .src = "-", .cls = '-', .link = '/'},
      {.at = 4, .src = "Tier", .cls = 'N', .head = "tier", .tran = "tier", .gender = 0},
      {.at = 5, .src = "frisst", .cls = 'V', .tran = "fressen", .person = 3},
      {.at = 6, .src = "wegen", .cls = 'P', .tran = "wegen", .cases = 2},
      {.at = 8, .src = "Regens", .cls = 'N', .tran = "regens", .gender = 1, .cases = 2},
      {.at = 9, .src = "nicht", .cls = 'K', .tran = "nicht"}}},
    {"plurals and persons that the ending analysis alone would miss",
     {"Die", "Hunde", "bellen", ",", "ich", "komme", "."},
     {{.at = 2, .src = "Hunde", .cls = 'N', .tran = "hund", .gender = 1, .number = 1},
      {.at = 6, .src = "komme", .cls = 'V', .tran = "kommen", .number = 0, .person = 1}}},
    {"participles with the auxiliary of their perfect",
     {"Er", "hat", "gemacht", ",", "sie", "ist", "gelaufen", "."},
     {{.at = 3, .src = "gemacht", .cls = 'E', .head = "machen", .verb_form = 1, .aux = 'h'},
      {.at = 7, .src = "gelaufen", .cls = 'E', .verb_form = 1, .aux = 's'}}},
    {"pronouns and an umlaut present",
     {"Ihm", "gef\x84llt", "das", ",", "uns", "nicht", "."},
     {{.at = 1, .src = "Ihm", .cls = 'M', .tran = "ihm", .person = 3, .cases = 4},
      {.at = 2, .src = "gef\x84llt", .cls = 'V', .tran = "gefallen", .person = 3},
      {.at = 5, .src = "uns", .cls = 'O', .tran = "uns", .number = 1, .person = 1, .cases = 12}}},
    {"comparison of adjectives",
     {"Der", "kleinere", "Hund", "ist", "schneller", "als", "der", "gr\x94\xe1te", "."},
     {{.at = 1, .src = "Der", .cls = 'T', .entry_cases = 7},
      {.at = 2, .src = "kleinere", .cls = 'A', .tran = "kleiner"},
      {.at = 5, .src = "schneller", .cls = 'A', .tran = "schneller"},
      {.at = 6, .src = "als", .cls = 'J', .tran = "als"},
      {.at = 8, .src = "gr\x94\xe1te", .cls = 'A', .tran = "gr\x94\xe1te"}}},
    {"a name is the reading of a capitalised word only: typed small it is a verb's form",
     {"Wenn", "Albert", "albert", ",", "ruht", "Ruth", "."},
     {{.at = 2, .src = "Albert", .cls = '\x89', .head = "albert"},
      {.at = 3, .src = "albert", .cls = 'V', .head = "albern", .person = 3},
      {.at = 5, .src = "ruht", .cls = 'V', .head = "ruhen", .person = 3}}},
    {"an old present in -et, and a comparative that a name also spells",
     {"Ein", "Rezensent", "lieset", "alle", "Satiren", ",", "ein", "heller", "Geist", "."},
     {{.at = 3, .src = "lieset", .cls = 'V', .head = "liest", .tran = "lesen", .number = 0, .person = 3},
      {.at = 8, .src = "heller", .cls = 'A', .head = "hell", .verb_form = 1}}},
    {"a noun's plural that the word lists also hold is the noun's form",
     {"Die", "Versuchungen", "Gottes", "waren", "gef\x84hrlich", "."},
     {{.at = 2, .src = "Versuchungen", .cls = 'N', .head = "versuchung", .gender = 2, .number = 1}}},
};

TEST_F(RealSentences, WordsComeOutWithClassGrammarAndTranslation) {
    for (const SentenceCase& c : kSentences) Check(c);
}

}  // namespace
}  // namespace gorvan
