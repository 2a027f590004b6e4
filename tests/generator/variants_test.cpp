// Translation variants and meanings: the variant that fits the word's
// class, the meaning that fits its marks and labels, alternatives, and the
// target grammar of a meaning.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generator/gener.h"
#include "generator/gener_fixture.h"

namespace gorvan {
namespace {

using testing_fixture::GenTest;

class Variants : public GenTest {
protected:
    // One word between frames, through the first pass.
    in_word* Generated(char cls, const char* tran) {
        Frame();
        in_word* w = Word(cls, tran);
        Frame();
        g.Generate(0);
        return w;
    }
    // A word whose target class is its class; verb form 1 asks a verb for
    // the target look-up.
    in_word* Target(char cls, const char* tran, int verb_form = 0) {
        in_word* w = Word(cls, tran);
        w->gcls_a = static_cast<std::uint8_t>(cls);
        w->verb_form = static_cast<std::uint8_t>(verb_form);
        return w;
    }
    static std::string Text(const in_word* w, int i) {
        const char* t = w->variants[i].text;
        return t ? t : "(none)";
    }
};

TEST_F(Variants, TheVariantOfTheWantedClassIsChosen) {
    const struct {
        const char* name;
        char cls;
        const char* tran;
        int index;
        const char* chosen;
        bool not_found;
    } cases[] = {
        {"a noun variant", 'N', "Vgehen;laufenNgang", 1, "gang", false},
        {"no variant of the class", 'A', "Vgehen;laufenNgang", 0, "gehen;laufen", true},
        {"an untagged first variant", 'A', "krankDkrank", 0, "krank", true},
        {"the second variant's class", 'D', "krankDkrank", 1, "krank", false},
        {"a further verb form wants V", 'E', "Ngang.Vgehen", 1, "gehen", false},
        {"a semicolon before the next class goes", 'V', "Vgehen;Nhaus", 0, "gehen", false},
        {"a backslash ends the list", 'V', "Nhaus\\Vgehen", 0, "haus", true},
        {"an empty translation", 'N', "", 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in_word* w = enque_word(nullptr, c.cls, "");
        std::strcpy(w->tran, c.tran);
        w->cur = w->tran;
        w->tran_cls = static_cast<std::uint8_t>(c.cls);
        EXPECT_EQ(g.PrepareWord(w, 0), 1);
        EXPECT_EQ(w->variant_idx, c.index);
        EXPECT_STREQ(w->cur, c.chosen);
        EXPECT_EQ((w->gen_flags & kGenNotFound) != 0, c.not_found);
        free_wrd(w);
        std::free(w);
    }
}

TEST_F(Variants, TheTableHoldsTheVariantsInOrder) {
    in_word* w = Word('N', "Vgehen;laufenNgang");
    g.PrepareWord(w, 0);
    EXPECT_EQ(w->variants[0].cls, 'V');
    EXPECT_EQ(Text(w, 0), "gehen;laufen");
    EXPECT_EQ(w->variants[1].cls, 'N');
    EXPECT_EQ(Text(w, 1), "gang");
    EXPECT_EQ(w->variants[2].used, 0);

    // A body that begins with a capital ends at once: the capital is the
    // next variant's class.
    in_word* v = Word('V', "VGehen");
    g.PrepareWord(v, 0);
    EXPECT_EQ(Text(v, 0), "");
    EXPECT_EQ(v->variants[1].cls, 'G');
    EXPECT_EQ(Text(v, 1), "ehen");

    // Twelve variants: ten fill the table, the rest cannot be chosen.
    in_word* many = Word('L', "AaBbCcDdEeFfGgHhIiJjKkLl");
    g.PrepareWord(many, 0);
    EXPECT_EQ(Text(many, 9), "j");
    EXPECT_EQ(many->variant_idx, 0);
    EXPECT_NE(many->gen_flags & kGenNotFound, 0);

    // A W variant is marked; its body runs past the next "/".
    in_word* wv = Word('V', "WVnach hause/gehenNweg");
    g.PrepareWord(wv, 0);
    EXPECT_EQ(wv->variants[0].wmark, 2);
    EXPECT_EQ(Text(wv, 0), "nach hause/gehen");
    EXPECT_NE(wv->gen_flags & kGenWMark, 0);

    // Prepared again, the table is refilled.
    std::strcpy(w->tran, "Nhof");
    w->cur = w->tran;
    g.PrepareWord(w, 0);
    EXPECT_EQ(Text(w, 0), "hof");
    EXPECT_EQ(w->variants[1].used, 0);
}

TEST_F(Variants, GAndFLookForTheirLetterOrFallBackToVerbs) {
    in_word* g1 = Word('G', "VgehenGgehend");
    g.PrepareWord(g1, 0);
    EXPECT_EQ(g1->variant_idx, 1);
    EXPECT_STREQ(g1->cur, "gehend");
    in_word* f = Word('F', "Vgehen");
    g.PrepareWord(f, 0);
    EXPECT_EQ(f->variant_idx, 0);
    EXPECT_EQ(f->gen_flags & kGenNotFound, 0);
}

TEST_F(Variants, MeaningsAreCountedAndListedUnderMM) {
    in_word* w = Generated('N', "a;b;c");
    EXPECT_EQ(Cur(w), "a");
    EXPECT_EQ(w->meanings, 2);
    EXPECT_TRUE(Alternatives(w).empty());

    clrtrans(&e.sentence);
    e.settings.AltOnMeanings = 1;
    w = Generated('N', "a;b;c");
    EXPECT_EQ(Cur(w), "a");
    EXPECT_EQ(w->meanings, 2);
    EXPECT_EQ(Alternatives(w), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(w->next_alt->q.id, 1);
    EXPECT_EQ(w->next_alt->next_alt->q.id, 2);
    EXPECT_EQ(w->next_alt->state, 4);
}

TEST_F(Variants, CommentsAndFurtherAlternativesOfAMeaningAreCut) {
    EXPECT_EQ(Cur(Generated('N', "a/b")), "a");
    EXPECT_EQ(Cur(Generated('N', "haus{old}")), "haus");
    EXPECT_EQ(Cur(Generated('N', "haus {alt}/heim;hof")), "haus ");
}

TEST_F(Variants, AMarkLetterChoosesItsMeaning) {
    Frame();
    in_word* w = Word('N', "x;p)y;z");
    w->mark = 'p';
    in_word* other = Word('N', "x;y");
    other->mark = 'q';
    Frame();
    g.Generate(0);
    EXPECT_EQ(Cur(w), "y");
    EXPECT_EQ(w->meanings, 0);
    EXPECT_EQ(Cur(other), "x");
    EXPECT_EQ(other->mark, 0);  // not found: cleared
    EXPECT_EQ(other->meanings, 1);
}

TEST_F(Variants, TheUserSubjectNamesChooseAMeaningWhileLabelsAreOff) {
    std::strcpy(e.settings.SubjectList1, "tech");
    EXPECT_EQ(Cur(Generated('N', "welle;tech)achse")), "achse");
}

TEST_F(Variants, SubjectLabelsOfFurtherMeaningsJoinTheLabelMask) {
    LabelsOn();
    in_word* w = Generated('N', "med)herz;tech)kern");
    EXPECT_EQ(Cur(w), "herz");
    EXPECT_EQ(w->several, 1);
    EXPECT_EQ(w->label_mask, 0x3u);
}

TEST_F(Variants, OtherVariantsAreListedUnderMAThroughTheClassFilter) {
    e.settings.ShowAlternatives = 1;
    const struct {
        const char* name;
        short include;
        const char* filter;
        std::vector<std::string> alternatives;
    } cases[] = {
        {"default filter", 1, "VN", {"gehen", "laufen"}},
        {"include, empty list: every class", 1, "", {"gehen", "laufen", "alt"}},
        {"exclude, empty list: none", 0, "", {}},
        {"exclude V", 0, "V", {"alt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e.settings.ClassFilterInclude = c.include;
        std::strcpy(e.settings.ClassFilter, c.filter);
        clrtrans(&e.sentence);
        in_word* w = Generated('N', "Vgehen;laufen{x}Ngang/hofAalt");
        EXPECT_EQ(Cur(w), "gang");
        EXPECT_EQ(Alternatives(w), c.alternatives);
    }
}

TEST_F(Variants, ListedVariantsKeepTheirLeadingUmlauts) {
    e.settings.ShowAlternatives = 1;
    in_word* w = Generated('N',
                           "Nweg\x81"
                           "berVfahren;\x81"
                           "berqueren");
    EXPECT_EQ(Alternatives(w), (std::vector<std::string>{"fahren",
                                                         "\x81"
                                                         "berqueren"}));
    clrtrans(&e.sentence);
    w = Generated('N',
                  "NwegV\x81"
                  "berfahren");
    EXPECT_EQ(Alternatives(w), (std::vector<std::string>{"\x81"
                                                         "berfahren"}));
}

TEST_F(Variants, SkipSyntaxListsVariantsAndCutsStoredForms) {
    e.settings.SkipSyntax = 1;
    e.settings.ClassFilter[0] = 0;
    in_word* w = Generated('A', "gern2lieberVm\x94gen3mag");
    EXPECT_EQ(Cur(w), "gern");
    EXPECT_EQ(Alternatives(w), (std::vector<std::string>{"m\x94gen"}));
}

TEST_F(Variants, AdjectiveMeaningsSettleTheTranslationClass) {
    in_word* a = Generated('A', "Akrank");
    EXPECT_EQ(a->tran_cls, 'A');
    EXPECT_EQ(a->state, 4);
    clrtrans(&e.sentence);
    Frame();
    in_word* q = Word('A', "Aab");
    q->tran_cls = '?';
    Frame();
    g.Generate(0);
    EXPECT_EQ(q->state, 1);
}

TEST_F(Variants, AGrammarBracketIsReadAndLeavesTheText) {
    in_word* w = Generated('N', "haus[P]chen");
    EXPECT_EQ(w->state, 5);
    EXPECT_EQ(Cur(w), "hauschen");
}

TEST_F(Variants, TheTargetLookUpReplacesTheTextWithWhatFollowsTheGrammar) {
    LoadTargetGrammar();
    Frame();
    in_word* past = Target('V', "machen", 1);
    in_word* present = Target('V', "machen");
    in_word* participle = Target('E', "geben");
    in_word* unknown = Target('V', "tanzen", 1);
    Frame();
    g.Generate(0);
    EXPECT_EQ(Cur(past), "machte2gemacht");
    EXPECT_EQ(past->state, 5);
    EXPECT_EQ(past->gcls_a, 'V');
    EXPECT_EQ(Cur(present), "machen");
    EXPECT_EQ(present->state, 4);
    EXPECT_EQ(Cur(participle), "gab2gegeben");
    EXPECT_EQ(Cur(unknown), "tanzen");
    EXPECT_EQ(unknown->state, 4);
}

TEST_F(Variants, UnderSkipSyntaxLookedUpFormsAreListed) {
    LoadTargetGrammar();
    e.settings.SkipSyntax = 1;
    Frame();
    in_word* w = Target('V', "machen", 1);
    Frame();
    g.Generate(0);
    EXPECT_EQ(Cur(w), "machte;gemacht");
}

TEST_F(Variants, APhraseTailIsSetAsideForTheLookUpAndKept) {
    LoadTargetGrammar();
    Frame();
    in_word* verb = Target('V', "machen sauber", 1);
    in_word* noun = Target('N', "haus of cards");
    Frame();
    g.Generate(0);
    EXPECT_EQ(Cur(verb), "machen sauber");
    EXPECT_EQ(Cur(noun), "haus of cards");
}

TEST_F(Variants, AWMeaningIsSplitIntoPartsOnlyInTheQueue) {
    e.settings.AltOnMeanings = 1;
    Frame();
    in_word* w = Word('V', "WVnach hause;Wweg gehen");
    Frame();
    g.Generate(0);
    // The word's own meaning becomes parts linked after it.
    in_word* part = next_word(w);
    EXPECT_EQ(Cur(w), "nach");
    EXPECT_EQ(part->link, 'w');
    EXPECT_STREQ(part->tran, "hause");
    // The alternative stays whole and has no record after it.
    ASSERT_NE(w->next_alt, nullptr);
    EXPECT_EQ(w->next_alt->q.next, nullptr);
    EXPECT_EQ(Cur(w->next_alt), "Wweg gehen");
}

}  // namespace
}  // namespace gorvan
