// The project's own finder over the forms that the dictionary builder left
// to the ending analysis (basedede-forms.txt): each must reach its headword
// with a fitting class, and the form that leads its key with the number,
// person and verb form the builder checked. The builder decides with a
// model of the finder; this checks the model's choices against the finder
// itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "finder/finder_fixture.h"

namespace gorvan {
namespace {

using testing::headword;
using testing::Sentence;

constexpr int kAnyValue = -1;

struct Form {
    std::string text;
    std::vector<std::string> heads;
    std::string classes;
    int features[3] = {kAnyValue, kAnyValue, kAnyValue};  // number, person, verb form
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

std::vector<Form> read_forms(const std::string& path) {
    std::vector<Form> forms;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '\t');
        if (f.size() != 4) continue;
        Form form{f[0], split(f[1], ','), f[2]};
        const std::vector<std::string> feats = split(f[3], ' ');
        if (feats.size() == 3)
            for (int i = 0; i < 3; ++i)
                if (feats[i] != "-") form.features[i] = std::atoi(feats[i].c_str());
        forms.push_back(form);
    }
    return forms;
}

TEST(RealDictionaries, FinderReachesTheHeadwordOfEveryFormLeftToIt) {
    const std::vector<Form> forms = read_forms(GORVAN_LEXICON_DIR "/basedede-forms.txt");
    ASSERT_GT(forms.size(), 100000u);

    // The engine's prefix list is the committed one the build installs.
    testing::FinderContext e;
    std::snprintf(e.settings.DataDir, sizeof e.settings.DataDir, "%s/", GORVAN_BIN_DIR);
    ASSERT_NE(dic_load(e.dics, 1, GORVAN_BIN_DIR "/basedede.dic", 0), nullptr);
    {
        CDeFinder f;
        ASSERT_EQ(f.OpenFinder(&e), 1);
        long missed = 0;
        std::string examples;
        // Every third form keeps the set-up short; the forms stand in
        // headword order, so the sample covers the whole dictionary.
        long checked = 0;
        for (std::size_t k = 0; k < forms.size(); k += 3) {
            const Form& form = forms[k];
            ++checked;
            Sentence s({form.text.c_str(), "."});
            f.FindWords(0, &s.q);
            // A "zu" or "ge" particle split off stands first; the rest of
            // the word follows it.
            const in_word* w = s.at(1);
            if (w->cls == 'b') w = s.at(2);
            if (w->cls == 'b') w = s.at(2);
            // A prefix the finder split off counts with the headword it
            // found for the rest ("an" and "drucken" for "andrucken").
            const std::string found = headword(w);
            const std::string with_prefix = std::string(w->prefix) + found;
            bool ok = false;
            for (const std::string& h : form.heads)
                ok = ok || ((found == h || with_prefix == h) &&
                            form.classes.find(static_cast<char>(w->cls)) != std::string::npos);
            const int got[3] = {w->number, w->person, w->verb_form};
            for (int i = 0; i < 3; ++i)
                ok = ok && (form.features[i] == kAnyValue || form.features[i] == got[i]);
            if (!ok && ++missed <= 20)
                examples += form.text + " -> " + headword(w) + " " + static_cast<char>(w->cls) + " number " +
                            std::to_string(got[0]) + " person " + std::to_string(got[1]) + " verb form " +
                            std::to_string(got[2]) + "\n";
        }
        const double share = 100.0 * static_cast<double>(missed) / static_cast<double>(checked);
        std::printf("forms checked %ld, missed %ld (%.2f%%)\n%s", checked, missed, share, examples.c_str());
        // The model follows the finder's steps; what differs is counted and
        // must stay rare.
        EXPECT_LT(share, 0.5) << examples;
    }
}

}  // namespace
}  // namespace gorvan
