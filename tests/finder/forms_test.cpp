// The finder's answers remembered per word form: a form looked up again in
// another sentence comes out as a look-up afresh gives it, also where the
// words after it now make a combination or keep other candidates, where it
// now ends the sentence, and after the settings or the dictionaries
// changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "finder_fixture.h"

namespace gorvan {
namespace {

using testing::FinderContext;
using testing::Sentence;

// Every field of a record that a later stage reads, owned parts by their
// contents.
std::string describe(const CFinder& f, const in_word* w) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s|%c %u %c %c %c %u %u %u %u %u %u %u %c %u %u|", w->src, w->cls,
                  w->state, w->tran_cls ? w->tran_cls : '0', w->gcls_a ? w->gcls_a : '0',
                  w->cls0 ? w->cls0 : '0', w->number, w->person, w->gender, w->cases, w->verb_form, w->flags,
                  w->found_by, w->link ? w->link : '0', static_cast<unsigned>(w->src_len), w->mark);
    std::string d = buf;
    for (const std::uint32_t g : w->ga.w) d += std::to_string(g) + ",";
    for (const std::uint32_t g : w->gb.w) d += std::to_string(g) + ",";
    d += std::to_string(w->sem[0]) + "," + std::to_string(w->sem[1]) + "|" + w->ext + "|" + w->prefix + "|" +
         w->prefix_tran + "|" + w->tran + "|" + (w->cur ? w->cur : "(none)") + "|" +
         (w->headword ? w->headword : "(none)") + "|" + (w->info ? w->info : "(none)") + "|";
    for (int i = 0; i < w->model_count; ++i)
        d += std::string(w->models[i].model) + "$" + w->models[i].action + ";";
    for (const CFinder::KeptCandidate& c : f.KeptCandidates(w))
        d += std::string(1, static_cast<char>(c.cls)) + c.text + ";";
    return d;
}

class RememberedForms : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(e_.settings.DataDir, GORVAN_TEST_SOURCE_DIR "/../data/");
        ASSERT_NE(e_.Load("morph", 1), nullptr);
        ASSERT_NE(e_.Load("combo", 2), nullptr);
        ASSERT_NE(e_.Load("lookup", 3, 1), nullptr);
        ASSERT_EQ(kept_.OpenFinder(&e_), 1);
        kept_.remember_forms_ = true;
    }

    // Both passes of the finder over the sentence, and what they made.
    static std::vector<std::string> find(CDeFinder& f, const std::vector<const char*>& tokens) {
        Sentence s(tokens);
        f.FindWords(0, &s.q);
        f.FindWordsw(0, &s.q);
        std::vector<std::string> v;
        for (QUE* r = s.q.first; r; r = r->next) v.push_back(describe(f, as_word(r)));
        return v;
    }
    // The sentence through the finder that remembers those before it, and
    // through one that remembers nothing.
    void expect_as_afresh(const std::vector<const char*>& tokens) {
        const std::vector<std::string> kept = find(kept_, tokens);
        CDeFinder fresh;
        ASSERT_EQ(fresh.OpenFinder(&e_), 1);
        const std::vector<std::string> afresh = find(fresh, tokens);
        ASSERT_EQ(kept.size(), afresh.size()) << *tokens.begin();
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], afresh[i]) << *tokens.begin();
    }

    FinderContext e_;
    CDeFinder kept_;
};

TEST_F(RememberedForms, AFormComesOutAsLookedUpAfreshWhateverFollowsIt) {
    const std::vector<std::vector<const char*>> sentences = {
        // A combination after the form, none, another one, the form last.
        {"zum", "Haus", "."},
        {"zum", "Beispiel", "."},
        {"zum", "Haus", "."},
        {"Wir", "gehen", "zum", "."},
        {"zum", "Beispiel", "gut", "."},
        // Combinations of several words, with a word between them, and the
        // first of them alone.
        {"im", "großen", "und", "ganzen", "."},
        {"im", "großen", "Haus", "."},
        {"im", "allgemeinen", "."},
        {"im", "Haus", "."},
        {"fangen", "wir", "an", "."},
        {"fangen", "wir", "."},
        {"guten", "Tag", "."},
        {"guten", "Kinder", "."},
        // Inflected forms, a particle cut off, a hyphen.
        {"Kinder", "machte", "gutes", "."},
        {"Kinder", "."},
        {"anzufangen", "Kinder", "."},
        {"anzufangen", "."},
        {"Haus-Tür", "offener", "."},
        {"Haus-Tür", "."},
        {"machte", "Kinder", "gutes", "."},
    };
    for (const auto& s : sentences) expect_as_afresh(s);
    // Once more, all of them remembered.
    for (const auto& s : sentences) expect_as_afresh(s);
}

TEST_F(RememberedForms, ChangedSettingsAreTakenUp) {
    expect_as_afresh({"Kinder", "machte", "."});
    e_.settings.RunLetter = 1;
    expect_as_afresh({"Kinder", "machte", "."});
    e_.settings.RunLetter = 0;
    e_.settings.TransliterateEntries = 1;
    expect_as_afresh({"Kinder", "machte", "zum", "Beispiel", "."});
}

TEST_F(RememberedForms, ChangedDictionariesAreTakenUp) {
    expect_as_afresh({"nur", "Haus", "abmachen", "."});
    // A dictionary that holds a word the others do not.
    ASSERT_NE(e_.Load("second", 0), nullptr);
    expect_as_afresh({"nur", "Haus", "abmachen", "."});
    // The engine's prefix list read again, without the prefixes' spellings.
    e_.prefix_list->Load(GORVAN_TEST_SOURCE_DIR "/../data/prefde.pre", nullptr);
    expect_as_afresh({"nur", "Haus", "abmachen", "."});
}

}  // namespace
}  // namespace gorvan
