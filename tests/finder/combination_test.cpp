// Word combinations: greedy matching over the dictionary lines that begin
// with a word, merging and member parts, the gap word, context rules and
// candidates, and the second pass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "finder/finder.h"
#include "kernel/entry.h"

namespace gorvan {
namespace {

std::string dic_path(const char* name) { return std::string(GORVAN_FINDER_DIC_DIR) + "/" + name + ".dic"; }

struct Context : EngineContext {
    ~Context() {
        clrtrans(&sentence);
        DestroyDictionarySystem(dics);
    }
};

// Stands in for the German entry reader, which is tested on its own: the
// extension code is taken off, the rest is the translation.
class TestFinder : public CDeFinder {
public:
    char* GetGram(char* data, in_word* w, short cls, short keep) override {
        const char* d = keep ? data : GetExtSyn(data, w);
        if (!w->tran[0]) std::snprintf(w->tran, sizeof w->tran, "%s", d);
        w->cur = w->tran;
        if (cls != '#') w->state = 3;
        if (!keep) w->cls = w->cls0 = static_cast<std::uint8_t>(cls);
        return data + std::strlen(data);
    }
};

class Combination : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::snprintf(e_.settings.DataDir, sizeof e_.settings.DataDir, "%s",
                      GORVAN_TEST_SOURCE_DIR "/../data/");
        e_.dics = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(e_.dics, nullptr);
        ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo").c_str(), GetParam()), nullptr);
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
        f_.SetDicQue();
    }

    // The sentence as word records, columns as in the text with blanks.
    void sentence(std::initializer_list<const char*> words) {
        std::int16_t column = 0;
        for (const char* w : words) {
            in_word* r =
                std::strcmp(w, ".") == 0 ? enque_dlm(&e_.sentence, '.', 0) : enque_word(&e_.sentence, '?', w);
            ASSERT_NE(r, nullptr);
            r->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(w) + 1);
        }
    }
    in_word* at(int i) {
        in_word* r = as_word(e_.sentence.first);
        while (r && i-- > 0) r = next_word(r);
        return r;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> v;
        for (QUE* r = e_.sentence.first; r; r = r->next) v.emplace_back(as_word(r)->src);
        return v;
    }
    // The queue's last pointer names its last record.
    void expect_queue_valid() {
        QUE* last = nullptr;
        for (QUE* r = e_.sentence.first; r; r = r->next) last = r;
        EXPECT_EQ(e_.sentence.last, last);
    }
    // What the look-up does for a word: search the lines that begin with
    // the key (the first words and a blank) and hand them on.
    in_word* combine(in_word* first, const char* key, in_word** last = nullptr, short flag = 0) {
        dic_cursor(e_.dics, f_.dic_que_)->current = nullptr;
        char* line = dic_find(e_.dics, f_.dic_que_, key, 1);
        if (!line) return nullptr;
        char k[kFinderKeySize];
        std::snprintf(k, sizeof k, "%s", key);
        in_word* unused = nullptr;
        return f_.FindWordComb(line, k, static_cast<short>(std::strlen(k)), f_.entry_[0], first,
                               last ? last : &unused, nullptr, flag);
    }

    Context e_;
    TestFinder f_;
};

// Both open modes: lines listed from a disk block and from memory.
INSTANTIATE_TEST_SUITE_P(OpenModes, Combination, ::testing::Values(0, 1));

TEST_P(Combination, TwoWordsBecomeOneWordOfTheEntrysClass) {
    sentence({"zum", "Beispiel", "."});
    in_word* last = nullptr;
    in_word* next = combine(at(0), "zum ", &last);
    EXPECT_EQ(next, at(1));
    EXPECT_EQ(last, at(0));
    EXPECT_EQ(texts(), (std::vector<std::string>{"zum Beispiel", "."}));
    in_word* w = at(0);
    EXPECT_EQ(w->cls, 'D');
    EXPECT_EQ(w->tran_cls, 'D');
    EXPECT_EQ(w->gcls_a, 'D');
    EXPECT_EQ(w->link, 'w');
    EXPECT_STREQ(w->tran, "for example");
    EXPECT_EQ(w->src_len, 12);
    EXPECT_NE(f_.GetCurrentDicHandler(), nullptr);
    expect_queue_valid();
}

TEST_P(Combination, TheLongestCombinationWins) {
    struct Case {
        std::vector<const char*> words;
        std::vector<std::string> after;
        const char* tran;
    };
    const Case cases[] = {
        {{"im",
          "Gro\xE1"
          "en",
          "und", "Ganzen", "."},
         {"im Gro\xE1"
          "en und Ganzen",
          "."},
         "on the whole"},
        {{"im",
          "Gro\xE1"
          "en",
          "Stil", "."},
         {"im Gro\xE1"
          "en",
          "Stil", "."},
         "on a large scale"},
        {{"im",
          "gro\xE1"
          "en",
          "und", "kleinen"},
         {"im gro\xE1"
          "en",
          "und", "kleinen"},
         "on a large scale"},
    };
    for (const Case& c : cases) {
        clrtrans(&e_.sentence);
        std::int16_t column = 0;
        for (const char* w : c.words) {
            in_word* r =
                std::strcmp(w, ".") == 0 ? enque_dlm(&e_.sentence, '.', 0) : enque_word(&e_.sentence, '?', w);
            r->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(w) + 1);
        }
        SCOPED_TRACE(c.after[0]);
        in_word* got = combine(at(0), "im ");
        EXPECT_EQ(got, at(1));
        EXPECT_EQ(texts(), c.after);
        EXPECT_STREQ(at(0)->tran, c.tran);
        EXPECT_EQ(at(0)->src_len, static_cast<std::int16_t>(c.after[0].size()));
        expect_queue_valid();
    }
}

TEST_P(Combination, ACombinationThatDoesNotCompleteIsKeptForTheSecondPass) {
    sentence({"zum", "Schluss", "."});
    EXPECT_EQ(combine(at(0), "zum "), nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"zum", "Schluss", "."}));
    EXPECT_EQ(at(0)->cls, '?');
    EXPECT_EQ(at(1)->cls, '?');
    // The entry waits on the first word as a candidate of its class.
    const std::vector<CFinder::KeptCandidate> kept = f_.KeptCandidates(at(0));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].cls, 'D');
    EXPECT_EQ(kept[0].text, "beispiel*D for example");
    expect_queue_valid();
}

TEST_P(Combination, TheNextDictionaryIsAskedWhenTheFirstHasNoMatch) {
    ASSERT_NE(dic_load(e_.dics, 2, dic_path("combo2").c_str(), GetParam()), nullptr);
    sentence({"zum", "Schluss", "."});
    in_word* got = combine(at(0), "zum ");
    EXPECT_EQ(got, at(1));
    EXPECT_EQ(texts(), (std::vector<std::string>{"zum Schluss", "."}));
    EXPECT_STREQ(at(0)->tran, "finally");
    EXPECT_STREQ(static_cast<DicHandler*>(f_.GetCurrentDicHandler())->name, dic_path("combo2").c_str());
}

// The lines of a key are read once and kept: every later search of the
// key answers as the first did, in each dictionary of the list, and a
// dictionary closed and another opened in its place is read anew.
TEST_P(Combination, KeptLinesAnswerAsTheFirstSearch) {
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_many").c_str(), GetParam()), nullptr);
    struct Case {
        std::vector<const char*> words;
        const char* key;
    };
    const Case cases[] = {
        {{"zum", "Beispiel", "."}, "zum "},
        {{"zum", "Schluss", "."}, "zum "},
        {{"zum", "Wohl", "."}, "zum "},
        {{"im",
          "gro\xe1"
          "en",
          "und", "ganzen", "."},
         "im "},
        {{"im", "Haus", "."}, "im "},
        {{"weder", "Geld", "noch", "Gut", "."}, "weder "},
    };
    // What a search did: the records, the first word's translation and
    // the candidates kept on it.
    auto outcome = [&](in_word* got) {
        std::string s = got ? "found:" : "none:";
        for (const std::string& w : texts()) s += w + "|";
        s += at(0)->tran;
        for (const CFinder::KeptCandidate& c : f_.KeptCandidates(at(0))) s += "|" + c.text;
        return s;
    };
    auto run = [&](const Case& c) {
        for (const char* w : c.words) sentence({w});
        std::string s = outcome(combine(at(0), c.key));
        clrtrans(&e_.sentence);
        return s;
    };
    auto answers = [&] {
        std::vector<std::string> v;
        for (const Case& c : cases) v.push_back(run(c));
        return v;
    };
    const std::vector<std::string> one = answers();
    EXPECT_EQ(answers(), one);
    EXPECT_NE(one[0].find("found:zum Beispiel|"), std::string::npos) << one[0];
    EXPECT_NE(one[1].find("none:"), std::string::npos) << one[1];
    EXPECT_NE(one[2].find("found:zum Wohl|.|cheers"), std::string::npos) << one[2];

    // A second dictionary after the first: "zum Schluss" is its own.
    ASSERT_NE(dic_load(e_.dics, 2, dic_path("combo2").c_str(), GetParam()), nullptr);
    const std::vector<std::string> two = answers();
    EXPECT_EQ(answers(), two);
    EXPECT_NE(two[1].find("found:zum Schluss|"), std::string::npos) << two[1];
    EXPECT_EQ(two[0], one[0]);

    // The first dictionary closed and one alike in its place (its lines
    // where the other's were): its own lines answer.
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo_many").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_other").c_str(), GetParam()), nullptr);
    const std::vector<std::string> three = answers();
    EXPECT_EQ(answers(), three);
    EXPECT_NE(three[0].find("found:zum Beispiel|.|for exampel"), std::string::npos) << three[0];
    EXPECT_NE(three[1].find("found:zum Schluss|"), std::string::npos) << three[1];
}

// The lines of a kept run that a word keeps are read from the run by the
// second pass, in their order among the lines kept one by one ("trotz" is
// as long as the next word, so compared with it); once the finder is closed
// they are gone and only those kept one by one remain.
TEST_P(Combination, TheSecondPassReadsTheKeptLinesOfARun) {
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_many").c_str(), GetParam()), nullptr);
    auto kept = [&] {
        std::string s;
        for (const CFinder::KeptCandidate& c : f_.KeptCandidates(at(0)))
            s += std::string(1, static_cast<char>(c.cls)) + std::to_string(c.first_length) + ":" + c.text +
                 "|";
        return s;
    };
    const std::string all =
        "D8:beispiel*D for example|D7:dritten*D thirdly|D6:ersten*D first|D6:glueck*D luckily|"
        "D6:schein*D seemingly|D4:teil*D partly|D5:trotz*D despite|D4:wohl*D cheers|D7:zweiten*D secondly|";
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "finder reopened" : "finder open");
        sentence({"zum", "Wohle", ".", "im", "Haus", "."});
        EXPECT_EQ(combine(at(0), "zum "), nullptr);
        EXPECT_EQ(kept(), all);
        if (reopen) {
            // The finder searches combinations again, into lines of its own.
            ASSERT_EQ(f_.OpenFinder(&e_), 1);
            f_.SetDicQue();
            EXPECT_EQ(combine(at(3), "im "), nullptr);
            EXPECT_EQ(kept(), "D5:trotz*D despite|");
        }
        // The look-up stored the next word's headword: "wohl" matches it.
        at(1)->headword = static_cast<char*>(std::malloc(5));
        std::strcpy(at(1)->headword, "wohl");
        in_word* last = nullptr;
        f_.FindWordw(0, at(0), &last);
        if (reopen) {
            EXPECT_EQ(texts(), (std::vector<std::string>{"zum", "Wohle", ".", "im", "Haus", "."}));
        } else {
            EXPECT_EQ(texts(), (std::vector<std::string>{"zum Wohle", ".", "im", "Haus", "."}));
            EXPECT_STREQ(at(0)->tran, "cheers");
        }
        expect_queue_valid();
        clrtrans(&e_.sentence);
    }
}

// Of the kept lines that match the record after the word as far, the
// first in the dictionary's order wins, whether its first word matched the
// record's text ("trotz") or its stored headword ("wohl"), and whatever
// the record was when they were kept.
TEST_P(Combination, OfKeptLinesThatReachAsFarTheFirstWins) {
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_many").c_str(), GetParam()), nullptr);
    struct Case {
        const char* typed;     // the record after "zum" in the second pass
        const char* headword;  // and its stored headword
        const char* tran;
    };
    const Case cases[] = {
        {"Trotz", "wohl", "despite"}, {"Wohle", "trotz", "despite"}, {"Wohle", "wohl", "cheers"},
        {"Teile", "teil", "partly"},  {"Zweiten", "teil", "partly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "/" + c.headword);
        sentence({"zum", "Nirgendwo", "."});
        EXPECT_EQ(combine(at(0), "zum "), nullptr);
        std::snprintf(at(1)->src, sizeof at(1)->src, "%s", c.typed);
        at(1)->src_len = static_cast<std::int16_t>(std::strlen(c.typed));
        at(1)->headword = static_cast<char*>(std::malloc(std::strlen(c.headword) + 1));
        std::strcpy(at(1)->headword, c.headword);
        in_word* last = nullptr;
        f_.FindWordw(0, at(0), &last);
        EXPECT_EQ(texts(), (std::vector<std::string>{std::string("zum ") + c.typed, "."}));
        EXPECT_STREQ(at(0)->tran, c.tran);
        clrtrans(&e_.sentence);
    }
}

// Until a line matches, each line of the key is handled as FindWc handles
// it alone: the same candidates (with the length of their first word) and
// context rules are kept, in the same order, whatever the line's shape.
TEST_P(Combination, LinesBeforeAMatchAreKeptAsFindWcKeepsThem) {
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_shapes").c_str(), GetParam()), nullptr);
    struct Case {
        std::vector<const char*> words;
        const char* prefix;  // cut from the second record, "" none
    };
    const Case cases[] = {
        {{"auf", "dem", "Weg", "."}, ""},  // "den", "die", "der": as long, other words
        {{"auf", "Nimmerwiedersehen", "."}, ""},
        {{"auf", "es", "fiel", "."}, ""},  // two words where "~ zu" lets one stand
        {{"auf", "."}, ""},
        {{"auf"}, ""},
        {{"auf", "einmal", "."}, "x"},  // the rest of a word cut at a prefix
    };
    // What the word kept: candidates (class, first word length, text) and
    // context rules.
    auto kept = [&](const in_word* w) {
        std::string s;
        for (const CFinder::KeptCandidate& c : f_.KeptCandidates(w))
            s += std::string(1, static_cast<char>(c.cls)) + std::to_string(c.first_length) + ":" + c.text +
                 "|";
        for (int i = 0; i < w->model_count; ++i)
            s += std::string("$") + w->models[i].model + ":" + w->models[i].action + "|";
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : "(alone)");
        auto make = [&] {
            for (const char* w : c.words) sentence({w});
            if (at(1)) std::snprintf(at(1)->prefix, sizeof at(1)->prefix, "%s", c.prefix);
        };
        make();
        EXPECT_EQ(combine(at(0), "auf "), nullptr);
        const std::string combined = kept(at(0));
        clrtrans(&e_.sentence);

        // Line by line.
        make();
        dic_cursor(e_.dics, f_.dic_que_)->current = nullptr;
        char* line = dic_find(e_.dics, f_.dic_que_, "auf ", 1);
        DicHandler* d = dic_cursor(e_.dics, f_.dic_que_)->current;
        int lines = 0;
        for (; line && std::strncmp(line, "auf ", 4) == 0; line = dicnext(d), ++lines) {
            std::string text = line + 4;
            in_word* gap = nullptr;
            EXPECT_EQ(f_.FindWc(at(0), text.data(), &gap), nullptr) << text;
        }
        EXPECT_EQ(lines, 12);
        EXPECT_EQ(kept(at(0)), combined);
        clrtrans(&e_.sentence);
    }
}

// A line that matches after lines passed over ends the passing over: the
// longer lines of the new key are matched, the record after it too.
TEST_P(Combination, ALineOfEveryShapeBeforeTheMatch) {
    ASSERT_EQ(dic_unload(e_.dics, dic_path("combo").c_str(), 0), nullptr);
    ASSERT_NE(dic_load(e_.dics, 1, dic_path("combo_shapes").c_str(), GetParam()), nullptr);
    struct Case {
        std::vector<const char*> words;
        std::vector<std::string> after;
        const char* tran;
    };
    const Case cases[] = {
        {{"auf", "Einmal", "."}, {"auf Einmal", "."}, "suddenly"},
        {{"auf", "der", "Stelle", "."}, {"auf der Stelle", "."}, "at once"},
        {{"auf", "die", "Dauer", "."}, {"auf die Dauer", "."}, "in the long run"},
        {{"auf", "Zack", "sein", "."}, {"auf Zack", "sein", "."}, "on the ball"},
        {{"auf", "jeden", "Fall", "."}, {"auf jeden Fall", "."}, "in any case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tran);
        for (const char* w : c.words) sentence({w});
        EXPECT_NE(combine(at(0), "auf "), nullptr);
        EXPECT_EQ(texts(), c.after);
        EXPECT_STREQ(at(0)->tran, c.tran);
        expect_queue_valid();
        clrtrans(&e_.sentence);
    }
}

TEST_P(Combination, ASeparableVerbTakesItsParticleAcrossOneWord) {
    sentence({"Er", "f\x84ngt", "morgen", "an", "."});
    in_word* verb = at(1);
    verb->q.id = 2;
    verb->cls = 'V';  // as the look-up found it
    in_word* gap = at(2);
    in_word* particle = at(3);
    in_word* last = nullptr;
    // The look-up found the verb under its headword "fangen".
    EXPECT_EQ(combine(verb, "fangen ", &last), gap);  // the pass goes on at the gap word
    EXPECT_EQ(texts(), (std::vector<std::string>{"Er", "f\x84ngt", "morgen", "an", "."}));
    EXPECT_EQ(at(2), gap);
    EXPECT_EQ(last, particle);
    EXPECT_EQ(verb->cls, 'V');
    EXPECT_STREQ(verb->tran, "begin");
    EXPECT_EQ(verb->link, 'w');
    EXPECT_EQ(verb->q.id, 2);
    EXPECT_EQ(gap->link, 'W');
    EXPECT_EQ(gap->cls, '?');
    EXPECT_EQ(gap->q.id, 3);
    EXPECT_EQ(particle->cls, 'D');
    EXPECT_EQ(particle->link, 'w');
    EXPECT_EQ(particle->q.id, 4);
    expect_queue_valid();

    // Without a word between, the particle follows at once.
    clrtrans(&e_.sentence);
    sentence({"Er", "f\x84ngt", "an", "."});
    at(1)->cls = 'V';
    in_word* got = combine(at(1), "fangen ", &last);
    EXPECT_EQ(got, at(3));
    EXPECT_EQ(last, at(2));
    EXPECT_EQ(at(1)->cls, 'V');
    EXPECT_EQ(at(2)->cls, 'D');
    EXPECT_EQ(texts(), (std::vector<std::string>{"Er", "f\x84ngt", "an", "."}));
}

TEST_P(Combination, ASeparableParticleEndsItsClause) {
    // Before anything but the clause's end the "particle" is a preposition
    // that heads its phrase.
    struct Case {
        std::vector<const char*> words;  // the verb first
        bool formed;
    } const cases[] = {
        {{"legt", "auf", "."}, true},
        {{"legt", "es", "auf", "."}, true},
        {{"legt", "auf"}, true},
        {{"legt", "es", "auf", "und", "geht"}, true},
        {{"legt", "auf", "zu", "sagen"}, true},
        {{"legt", "auf", "dem", "Tisch"}, false},
        {{"legt", "es", "auf", "den", "Tisch"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        clrtrans(&e_.sentence);
        initque(&e_.sentence);
        for (const char* w : c.words) sentence({w});
        in_word* verb = at(0);
        verb->cls = 'V';
        const std::vector<std::string> before = texts();
        in_word* last = nullptr;
        const bool formed = combine(verb, "legen ", &last) != nullptr || last != nullptr;
        EXPECT_EQ(formed, c.formed);
        EXPECT_EQ(texts(), before);
        in_word* particle = at(c.words[1] == std::string("es") ? 2 : 1);
        if (c.formed) {
            EXPECT_STREQ(verb->tran, "legen");
            EXPECT_EQ(particle->cls, 'B');
            EXPECT_STREQ(particle->tran, "auf");
        } else {
            EXPECT_EQ(particle->cls, '?');
            EXPECT_EQ(verb->tran[0], '\0');
            EXPECT_EQ(at(1)->link, 0);  // a gap word is put back as it was
        }
        expect_queue_valid();
    }
    // A "verb" typed with a capital after another word is a noun.
    clrtrans(&e_.sentence);
    initque(&e_.sentence);
    sentence({"die", "Legt", "auf", "."});
    at(1)->cls = 'V';
    f_.words_ = &e_.sentence;  // the look-up's sentence, as FindWords sets it
    in_word* last = nullptr;
    EXPECT_EQ(combine(at(1), "legen ", &last), nullptr);
    EXPECT_EQ(at(2)->cls, '?');
}

TEST_P(Combination, TwoWordsBetweenVerbAndParticleFormNothing) {
    sentence({"f\x84ngt", "morgen", "fr\x81h", "an"});
    EXPECT_EQ(combine(at(0), "fangen "), nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"f\x84ngt", "morgen", "fr\x81h", "an"}));
    expect_queue_valid();
}

TEST_P(Combination, MemberPartsGiveEachRecordItsOwnClassAndTranslation) {
    struct Case {
        std::vector<const char*> words;
        const char* key;
        std::vector<std::string> after;  // source texts
        std::vector<unsigned char> classes;
        std::vector<std::string> trans;
        int next;  // record returned
    };
    const Case cases[] = {
        // "W": the first part is the first word's; the tail adds another
        // rendering of the first word, a meaning of the last member and the
        // source word.
        {{"Guten", "Tag", "."},
         "guten ",
         {"Guten", "Tag", "."},
         {'A', 'N', '.'},
         {"good/hello", "day;afternoon", ""},
         2},
        // "w": the first word keeps its own entry.
        {{"nach", "Hause", "."}, "nach ", {"nach", "Hause", "."}, {'P', 'D', '.'}, {"to", "home", ""}, 2},
        // More parts than records: a record is made for the last part.
        {{"bis", "bald", "."},
         "bis ",
         {"bis", "bald", "", "."},
         {'D', 'D', 'D', '.'},
         {"see", "you", "soon", ""},
         3},
        // Fewer parts than records: the rest joins the first word.
        {{"vor", "allem", "."}, "vor ", {"vor allem", "."}, {'D', '.'}, {"chiefly", ""}, 1},
        // A literal part is copied as it stands, as translation and source.
        {{"okay", "dann", "."}, "okay ", {"OK", "dann", "."}, {'#', 'D', '.'}, {"OK", "then", ""}, 2},
    };
    for (const Case& c : cases) {
        clrtrans(&e_.sentence);
        std::int16_t column = 0;
        for (const char* w : c.words) {
            in_word* r =
                std::strcmp(w, ".") == 0 ? enque_dlm(&e_.sentence, '.', 0) : enque_word(&e_.sentence, '?', w);
            r->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(w) + 1);
        }
        SCOPED_TRACE(c.key);
        // What the look-up gave the first word from its own entry.
        in_word* first = at(0);
        first->cls = 'P';
        std::strcpy(first->tran, "to");
        first->q.id = 7;
        in_word* got = combine(first, c.key);
        EXPECT_EQ(got, at(c.next));
        EXPECT_EQ(texts(), c.after);
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(at(static_cast<int>(i))->cls, c.classes[i]);
            EXPECT_EQ(at(static_cast<int>(i))->tran, c.trans[i]);
        }
        // Members are numbered on from the first word and marked as parts.
        for (int i = 1; i + 1 < static_cast<int>(c.after.size()); ++i) {
            EXPECT_EQ(at(i)->q.id, 7 + i);
            EXPECT_EQ(at(i)->link, 'w');
        }
        expect_queue_valid();
    }
    // The source word of "guten tag" became the first word's headword.
    clrtrans(&e_.sentence);
    sentence({"Guten", "Tag", "."});
    in_word* got = combine(at(0), "guten ");
    EXPECT_EQ(got, at(2));
    ASSERT_NE(at(0)->headword, nullptr);
    EXPECT_STREQ(at(0)->headword, "guten tag");
    EXPECT_EQ(at(0)->link, 'w');
    EXPECT_EQ(at(0)->q.id, 0);
    EXPECT_EQ(at(1)->q.id, 1);
}

TEST_P(Combination, AGapWordInASingleWordCombinationIsFreed) {
    sentence({"weder", "Geld", "noch", "Zeit", "."});
    in_word* last = nullptr;
    in_word* got = combine(at(0), "weder ", &last);
    EXPECT_EQ(got, at(1));
    EXPECT_EQ(last, at(0));
    // The gap word is gone; the source length still spans it.
    EXPECT_EQ(texts(), (std::vector<std::string>{"weder noch", "Zeit", "."}));
    EXPECT_EQ(at(0)->src_len, 15);
    EXPECT_STREQ(at(0)->tran, "neither nor");
    expect_queue_valid();
}

TEST_P(Combination, ContextRulesAreKeptAndNeverCombine) {
    // "an N*$D" would match "an n" word for word.
    sentence({"an", "n", "."});
    EXPECT_EQ(combine(at(0), "an "), nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"an", "n", "."}));
    ASSERT_EQ(at(0)->model_count, 2);
    EXPECT_STREQ(at(0)->models[0].model, "N");
    EXPECT_STREQ(at(0)->models[0].action, "D");
    EXPECT_STREQ(at(0)->models[1].model, "V");
    EXPECT_STREQ(at(0)->models[1].action, "?\\\\s");
    EXPECT_EQ(at(0)->cands.first, nullptr);
}

TEST_P(Combination, AnEntryWithoutDataBuildsNothing) {
    sentence({"leer", "Lauf", "."});
    EXPECT_EQ(combine(at(0), "leer "), nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"leer", "Lauf", "."}));
    EXPECT_EQ(at(0)->cls, '?');
}

TEST_P(Combination, KeysNoSearchCanTakeAreNotFound) {
    sentence({"lang", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd", "eeeeeeeeee", "ffffffffff",
              "gggggggggg", "hhhhhhhhhh", "."});
    // The eight-word headword is longer than a search key: the shorter
    // combination is the longest one found.
    in_word* got = combine(at(0), "lang ");
    EXPECT_EQ(got, at(1));
    EXPECT_EQ(texts()[0], "lang aaaaaaaaaa");
    EXPECT_STREQ(at(0)->tran, "short combination");
    EXPECT_EQ(texts().size(), 9u);

    // A key longer than a search key takes finds nothing at all.
    std::string key(90, 'k');
    key += ' ';
    char* line = dic_find(e_.dics, f_.dic_que_, "lang ", 1);
    ASSERT_NE(line, nullptr);
    in_word* last = nullptr;
    EXPECT_EQ(f_.FindWordComb(line, key.data(), static_cast<short>(key.size()), f_.entry_[0], at(0), &last,
                              nullptr, 0),
              nullptr);
}

TEST_P(Combination, MergedSourceTextIsCutToTheRecord) {
    sentence(
        {"xa", "aaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbb", "ccccccccccccccccccccccccc", "."});
    in_word* got = combine(at(0), "xa ");
    EXPECT_EQ(got, at(1));
    const std::string src = at(0)->src;
    EXPECT_EQ(src.size(), static_cast<std::size_t>(kMaxSourceLen));
    EXPECT_EQ(src,
              std::string("xa aaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbb ccccccccccccccccccccccccc")
                  .substr(0, kMaxSourceLen));
    EXPECT_EQ(at(0)->src_len, 80);  // the span of the words in the sentence
    EXPECT_STREQ(at(0)->tran, "eighty");
}

TEST_P(Combination, NothingBuiltPutsTheGapWordBack) {
    // The language-neutral finder builds no combination.
    CFinder plain("DE");
    ASSERT_EQ(plain.OpenFinder(&e_), 1);
    plain.SetDicQue();
    sentence({"weder", "Geld", "noch", "."});
    in_word* gap = at(1);
    dic_cursor(e_.dics, plain.dic_que_)->current = nullptr;
    char key[] = "weder ";
    char* line = dic_find(e_.dics, plain.dic_que_, key, 1);
    ASSERT_NE(line, nullptr);
    in_word* last = nullptr;
    EXPECT_EQ(plain.FindWordComb(line, key, 6, plain.entry_[0], at(0), &last, nullptr, 0), nullptr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"weder", "Geld", "noch", "."}));
    EXPECT_EQ(at(1), gap);
    EXPECT_EQ(gap->link, 0);  // no member of anything
    expect_queue_valid();
}

// ---- Matching and keeping, without a dictionary -------------------------------

class Matching : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(e_.settings.DataDir, sizeof e_.settings.DataDir, "%s",
                      GORVAN_TEST_SOURCE_DIR "/../data/");
        ASSERT_EQ(f_.OpenFinder(&e_), 1);
    }
    void sentence(std::initializer_list<const char*> words) {
        std::int16_t column = 0;
        for (const char* w : words) {
            in_word* r = enque_word(&e_.sentence, '?', w);
            r->column = column;
            column = static_cast<std::int16_t>(column + std::strlen(w) + 1);
        }
    }
    in_word* at(int i) {
        in_word* r = as_word(e_.sentence.first);
        while (r && i-- > 0) r = next_word(r);
        return r;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> v;
        for (QUE* r = e_.sentence.first; r; r = r->next) v.emplace_back(as_word(r)->src);
        return v;
    }
    int candidates(in_word* w) {
        int n = 0;
        for (QUE* q = w->cands.first; q; q = q->next) ++n;
        return n;
    }
    Context e_;
    TestFinder f_;
};

TEST_F(Matching, FindWcMatchesWordsAndOneGap) {
    sentence({"fangt", "heute", "AN", "und", "aus"});
    struct Case {
        const char* text;
        int last;  // index of the last record matched, -1 none
        int gap;   // index of the gap word, -1 none
        int kept;  // candidates on the word afterwards
    };
    const Case cases[] = {
        {"heute an*Dx", 2, -1, 0},
        {"~ heute*Dx", 1, -1, 0},  // "~" with nothing between
        {"~ an*Dx", 2, 1, 0},      // one word between
        {"~ und*Dx", -1, -1, 1},   // two words between: a mismatch, kept
        {"heute ab*Dx", -1, -1, 2},
        {"heute an und aus weg*Dx", -1, -1, 2},  // the records end first: nothing kept
        {"heute ~*Dx", -1, -1, 3},               // nothing after the "~"
        // Words are whole words, compared without case.
        {"HEUTE an*Dx", 2, -1, 3},
        {"heut an*Dx", -1, -1, 4},
        {"heutee an*Dx", -1, -1, 5},
        {"heute  a*Dx", -1, -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.text);
        in_word* gap = at(0);
        in_word* last = f_.FindWc(at(0), text, &gap);
        EXPECT_EQ(last, c.last < 0 ? nullptr : at(c.last));
        EXPECT_EQ(gap, c.gap < 0 ? nullptr : at(c.gap));
        EXPECT_EQ(candidates(at(0)), c.kept);
    }
    // Matching leaves the queue alone.
    EXPECT_EQ(texts(), (std::vector<std::string>{"fangt", "heute", "AN", "und", "aus"}));
}

TEST_F(Matching, FindWcwAlsoMatchesStoredHeadwordsAndAccentsAndKeepsNothing) {
    sentence({"ins", "GRAS", "biss", "sch\x94n"});
    at(2)->headword = static_cast<char*>(std::malloc(8));
    std::strcpy(at(2)->headword,
                "bei\xE1"
                "en");
    // A word typed without accents matches a headword word with them.
    char text[] =
        "gr\x84s bei\xE1"
        "en*V x";
    EXPECT_EQ(f_.FindWcw(at(0), text, nullptr), at(2));
    char other[] = "gras essen*V x";
    EXPECT_EQ(f_.FindWcw(at(0), other, nullptr), nullptr);
    EXPECT_EQ(candidates(at(0)), 0);
    // The first pass compares source texts only.
    EXPECT_EQ(f_.FindWc(at(0), text, nullptr), nullptr);
    // A word typed with accents is another word than its twin without
    // them ("sch\x94n" is not "schon").
    char twin[] =
        "gras bei\xE1"
        "en schon*D x";
    EXPECT_EQ(f_.FindWcw(at(0), twin, nullptr), nullptr);
    char same[] =
        "gras bei\xE1"
        "en sch\x94n*D x";
    EXPECT_EQ(f_.FindWcw(at(0), same, nullptr), at(3));
}

TEST_F(Matching, GetModelKeepsRulesAndCandidates) {
    sentence({"an"});
    in_word* w = at(0);
    char rule[] = " V*$?\\\\s";
    EXPECT_EQ(f_.GetModel(w, rule), 1);
    ASSERT_EQ(w->model_count, 1);
    EXPECT_STREQ(w->models[0].model, "V");
    EXPECT_STREQ(w->models[0].action, "?\\\\s");

    // Models of 79 and actions of 254 characters fit; one more does not.
    const std::string m79(79, 'm'), a254(254, 'a');
    for (const std::string& text : {m79 + "*$" + a254, m79 + "m*$a", "m*$" + a254 + "a"}) {
        std::string copy = text;
        EXPECT_EQ(f_.GetModel(w, copy.data()), 1);
    }
    ASSERT_EQ(w->model_count, 2);
    EXPECT_EQ(std::string(w->models[1].model), m79);
    EXPECT_EQ(std::string(w->models[1].action), a254);

    // Thirty models at most.
    for (int i = 0; i < 40; ++i) {
        char text[] = "N*$D";
        EXPECT_EQ(f_.GetModel(w, text), 1);
    }
    EXPECT_EQ(w->model_count, kMaxModels);

    // "w" data is not kept; any other class is a candidate.
    char wdata[] = "zeit*wDtime";
    char cand[] = "zeit*N time*x";
    EXPECT_EQ(f_.GetModel(w, wdata), 1);
    EXPECT_EQ(f_.GetModel(w, cand), 1);
    ASSERT_EQ(candidates(w), 1);
    auto* c = reinterpret_cast<WcCandidate*>(w->cands.first);
    EXPECT_EQ(c->cls, 'N');
    EXPECT_STREQ(c->text, "zeit*N time*x");

    // A delimiter keeps nothing.
    in_word* dot = enque_dlm(&e_.sentence, '.', 0);
    EXPECT_EQ(f_.GetModel(dot, cand), 0);
    EXPECT_EQ(f_.GetModel(nullptr, cand), 0);
    EXPECT_EQ(candidates(dot), 0);
}

TEST_F(Matching, StrflxPutsTheRestsAroundAStar) {
    struct Case {
        const char* a;
        const char* b;
        const char* out;
    };
    const Case cases[] = {
        {"haus", "hausaufgabe", "aufgabe*"},
        {"gehen", "geben", "ben*hen"},
        {"abc", "abc", "*"},
        {"", "xy", "xy*"},
    };
    for (const Case& c : cases) {
        char a[16], b[16], out[40];
        std::strcpy(a, c.a);
        std::strcpy(b, c.b);
        EXPECT_EQ(f_.strflx(a, b, out), out);
        EXPECT_STREQ(out, c.out) << c.a << " " << c.b;
    }
}

// ---- Second pass ---------------------------------------------------------------

TEST_F(Matching, TheSecondPassFormsTheCandidateThatReachesFurthest) {
    sentence({"ins", "Gras", "biss", "."});
    in_word* first = at(0);
    first->cls = 'P';
    first->tran_cls = 'P';
    at(2)->headword = static_cast<char*>(std::malloc(8));
    std::strcpy(at(2)->headword,
                "bei\xE1"
                "en");
    // Candidates as the first pass kept them, the shorter first.
    for (const char* t : {"gras*D into the grass",
                          "gras bei\xE1"
                          "en*V bite the dust",
                          "gras bei\xE1"
                          "en*D later"}) {
        std::string text = t;
        ASSERT_EQ(f_.GetModel(first, text.data()), 1);
    }
    EXPECT_EQ(f_.FindWordsw(0, &e_.sentence), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"ins Gras biss", "."}));
    // With the second pass's flag the class stays; the translation class is
    // the entry's.
    EXPECT_EQ(first->cls, 'P');
    EXPECT_EQ(first->tran_cls, 'V');
    EXPECT_STREQ(first->tran, "bite the dust");
    EXPECT_EQ(e_.sentence.last, &at(1)->q);
}

TEST_F(Matching, TheSecondPassPlacesAGapWordAndSkipsMembers) {
    sentence({"f\x84ngt", "morgen", "an", "weg"});
    in_word* verb = at(0);
    verb->cls = 'V';
    at(2)->headword = static_cast<char*>(std::malloc(4));
    std::strcpy(at(2)->headword, "an");
    char text[] = "~ AN*WVbegin~D";
    ASSERT_EQ(f_.GetModel(verb, text), 1);
    // A member's candidates are not tried.
    in_word* away = at(3);
    away->link = 'w';
    char never[] = "x*D never";
    ASSERT_EQ(f_.GetModel(away, never), 1);
    in_word* last = nullptr;
    EXPECT_EQ(f_.FindWordw(0, verb, &last), at(1));
    EXPECT_EQ(last, at(2));
    EXPECT_EQ(at(1)->link, 'W');
    EXPECT_STREQ(verb->tran, "begin");
    EXPECT_EQ(f_.FindWordsw(0, &e_.sentence), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"f\x84ngt", "morgen", "an", "weg"}));
    EXPECT_EQ(away->cls, '?');
    // Without a matching candidate the pass goes on after the word.
    in_word* plain = at(3);
    EXPECT_EQ(f_.FindWordw(0, plain, &last), nullptr);
    EXPECT_EQ(last, plain);
}

// The second pass compares a candidate's first word with the record after
// the word by its source text or the headword the look-up stored for it;
// a candidate made elsewhere (its first word not measured) is matched too.
TEST_F(Matching, TheSecondPassMatchesTheFirstWordBySourceOrStoredHeadword) {
    struct Case {
        std::vector<const char*> candidates;  // as the first pass kept them
        const char* prefix;                   // cut from "ging", "" none
        bool measured;                        // made by GetModel
        const char* formed;                   // the first record then, "" when nothing is formed
        const char* tran;
    };
    const Case cases[] = {
        // The stored headword, longer than the source.
        {{"gehen nach*D go to"}, "", true, "sie ging nach", "go to"},
        {{"gingen*D x", "GING*D went"}, "", true, "sie ging", "went"},
        {{"gingen*D x", "gin*D y", "gehe*D z"}, "", true, "", ""},
        {{"ging*D went", "gehen nach*D go to"}, "x", true, "", ""},
        {{"ging nach*D went to"}, "", false, "sie ging nach", "went to"},
        {{"  ging*D went"}, "", true, "sie ging", "went"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidates.front());
        sentence({"sie", "ging", "nach", "Hause"});
        in_word* first = at(0);
        at(1)->headword = static_cast<char*>(std::malloc(6));
        std::strcpy(at(1)->headword, "gehen");
        std::snprintf(at(1)->prefix, sizeof at(1)->prefix, "%s", c.prefix);
        for (const char* t : c.candidates) {
            std::string text = t;
            if (c.measured) {
                ASSERT_EQ(f_.GetModel(first, text.data()), 1);
                continue;
            }
            WcCandidate* made = new_candidate(text.size());
            ASSERT_NE(made, nullptr);
            std::memcpy(made->text, text.c_str(), text.size() + 1);
            made->cls = 'D';
            enque(&first->cands, &made->q);
        }
        in_word* last = nullptr;
        in_word* got = f_.FindWordw(0, first, &last);
        if (*c.formed) {
            EXPECT_STREQ(first->src, c.formed);
            EXPECT_STREQ(first->tran, c.tran);
        } else {
            EXPECT_EQ(got, at(1));
            EXPECT_EQ(last, first);
        }
        clrtrans(&e_.sentence);
    }
}

TEST_F(Matching, SecondPassMergesAreCutToTheRecord) {
    const std::string long1(60, 'x'), long2(60, 'y');
    sentence({"ab", long1.c_str(), long2.c_str(), "zu"});
    at(1)->headword = static_cast<char*>(std::malloc(2));
    std::strcpy(at(1)->headword, "x");
    at(2)->headword = static_cast<char*>(std::malloc(2));
    std::strcpy(at(2)->headword, "y");
    char text[] = "x y*D t";
    ASSERT_EQ(f_.GetModel(at(0), text), 1);
    EXPECT_EQ(f_.FindWordsw(0, &e_.sentence), 1);
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], ("ab " + long1 + " " + long2).substr(0, kMaxSourceLen));
    EXPECT_EQ(at(0)->src_len, 3 + 60 + 1 + 60);
    EXPECT_EQ(texts()[1], "zu");
}

}  // namespace
}  // namespace gorvan
