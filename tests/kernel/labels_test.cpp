#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/context.h"
#include "kernel/labels.h"
#include "kernel/registry.h"
#include "kernel/word.h"

using namespace gorvan;

namespace {

struct TestEngine : EngineContext {
    explicit TestEngine(bool run_table = true, bool sentence_table = true) {
        settings.LabelsOn = 1;
        if (run_table) labels[0] = alloc();
        if (sentence_table) labels[1] = alloc();
    }
    ~TestEngine() {
        std::free(labels[0]);
        std::free(labels[1]);
    }
    static LabelEntry* alloc() {
        return static_cast<LabelEntry*>(std::calloc(kLabelTableSize, sizeof(LabelEntry)));
    }
    LabelEntry* entry(int t, const char* name) {
        for (int i = 0; i < label_count[t]; ++i)
            if (std::strcmp(labels[t][i].name, name) == 0) return &labels[t][i];
        return nullptr;
    }
};

TEST(Labels, SkipTwoLatinLabels) {
    TestEngine e;
    char text[] = "med)tech)Herz;Seele";
    std::uint32_t mask = 0;
    char* rest = skipsemsr(&e, text, &mask, 0);
    EXPECT_STREQ(rest, "Herz;Seele");
    EXPECT_EQ(mask, e.entry(1, "med")->mask | e.entry(1, "tech")->mask);
    EXPECT_EQ(mask, 0x3u);
    EXPECT_EQ(e.label_count[0], 2);
}

struct SkipCase {
    const char* text;
    bool latin;
    int skipped;  // characters stepped over
};

TEST(Labels, WhatCountsAsALabel) {
    const SkipCase cases[] = {
        {"abcdefgh)x", true, 9},   // 8 letters: a label
        {"abcdefghi)x", true, 0},  // 9 letters: not a label
        {"a1)b2)x", true, 6},      // digits count
        {"ab )x", true, 0},        // a blank stops the scan
        {"ab;cd)x", true, 0},      // so does ";"
        {"a-b)x", true, 0},        // a ")" after a non-letter closes nothing
        {"ab)", true, 3},          // a label may end the text
        {")x", true, 1},           // an empty label
        {"a)b-c)x", true, 2},      // the second is no label
        {"abcdefghij", true, 0},   // no ")" at all
        {"x", true, 0},
        {"", true, 0},
        {"\xAC\xA5\xA4)\xA4\xAE\xAC", false, 4},  // Cyrillic label
        {"med)x", false, 0},                      // ASCII is no Cyrillic label
        {"\xAC\xA5\xA4)x", true, 0},              // nor Cyrillic a Latin one
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.text);
        TestEngine e;
        std::string buf = c.text;
        char* text = buf.data();
        char* rest = c.latin ? skipsemsr(&e, text, nullptr, 0) : skipsems(&e, text, nullptr, 0);
        EXPECT_EQ(rest - text, c.skipped);
    }
}

TEST(Labels, WordVersionMovesCurrentTranslation) {
    TestEngine e;
    QUE_PAIR q;
    initque(&q);
    in_word* w = enque_word(&q, 'N', "bio)Zelle");
    std::uint32_t mask = 0x100;
    EXPECT_STREQ(skipsemr(&e, w, &mask, 0), "Zelle");
    EXPECT_EQ(w->cur, w->tran + 4);
    EXPECT_EQ(mask, 0x101u);
    clrtrans(&q);
}

TEST(Labels, LabelsOffOrNoMaskSkipWithoutLookup) {
    TestEngine e;
    e.settings.LabelsOn = 0;
    char text[] = "med)x";
    std::uint32_t mask = 0;
    EXPECT_STREQ(skipsemsr(&e, text, &mask, 0), "x");
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(e.label_count[0], 0);
    e.settings.LabelsOn = 1;
    EXPECT_STREQ(skipsemsr(&e, text, nullptr, 0), "x");
    EXPECT_EQ(e.label_count[0], 0);
    EXPECT_STREQ(skipsemsr(nullptr, text, &mask, 0), "x");
}

TEST(Labels, ShortLabelsHaveNoMask) {
    TestEngine e;
    EXPECT_EQ(GetLabMask(&e, "m", 0), 0u);
    EXPECT_EQ(GetLabMask(&e, "", 0), 0u);
    EXPECT_EQ(GetLabMask(&e, nullptr, 0), 0u);
    EXPECT_EQ(e.label_count[0], 0);
    EXPECT_EQ(lab_find(&e, 0, "m"), 0);
}

TEST(Labels, SentenceTableTakesRunMask) {
    TestEngine e;
    GetLabMask(&e, "aa", 0);
    GetLabMask(&e, "bb", 0);
    e.label_count[1] = 0;  // a new sentence
    std::memset(e.labels[1], 0, kLabelTableSize * sizeof(LabelEntry));
    EXPECT_EQ(GetLabMask(&e, "bb", 0), 0x2u);
    EXPECT_EQ(e.labels[1][0].index, 1);
    EXPECT_EQ(e.labels[1][0].mask, 0x2u);
    EXPECT_EQ(e.entry(0, "bb")->count, 2);
    // Lookup only: an unknown label is not entered in the run table, but
    // the sentence table takes it with a bit of its own.
    EXPECT_EQ(GetLabMask(&e, "cc", 1), 0x2u);
    EXPECT_EQ(e.entry(0, "cc"), nullptr);
    EXPECT_EQ(e.label_count[0], 2);

    TestEngine run_only(true, false);
    EXPECT_EQ(GetLabMask(&run_only, "xy", 0), 0x1u);
    EXPECT_EQ(GetLabMask(&run_only, "zz", 1), 0u);
    TestEngine none(false, false);
    EXPECT_EQ(GetLabMask(&none, "xy", 0), 0u);
}

TEST(Labels, FullTableEntersNoMore) {
    TestEngine e;
    char name[16];  // room for any int, though the names are "l00" to "l31"
    for (int i = 0; i < 32; ++i) {
        std::snprintf(name, sizeof name, "l%02d", i);
        EXPECT_EQ(lab_add(&e, 0, name, 0, 0), i + 1);
    }
    EXPECT_EQ(e.labels[0][31].mask, 0x80000000u);
    EXPECT_EQ(lab_add(&e, 0, "extra", 0, 0), 0);
    EXPECT_EQ(e.label_count[0], 32);
    EXPECT_EQ(e.labels[0][32].used, 0);  // the spare slot stays untouched
    // The sentence table still gets the label, with the run mask 0.
    EXPECT_EQ(GetLabMask(&e, "extra", 0), 0x1u);
    TestEngine run_only(true, false);
    for (int i = 0; i < 32; ++i) {
        std::snprintf(name, sizeof name, "l%02d", i);
        lab_add(&run_only, 0, name, 0, 0);
    }
    EXPECT_EQ(GetLabMask(&run_only, "extra", 0), 0u);
    // A label longer than the name field is never entered.
    EXPECT_EQ(lab_add(&run_only, 1, "toolongname", 0, 0), 0);
}

TEST(Labels, AddCountsAndReplacesMask) {
    TestEngine e;
    EXPECT_EQ(lab_add(&e, 0, "aa", 0, 1), 0);  // lookup only
    EXPECT_EQ(lab_add(&e, 0, "aa", 0, 0), 1);
    EXPECT_EQ(lab_add(&e, 0, "aa", 0x40, 1), 1);
    EXPECT_EQ(e.entry(0, "aa")->count, 2);
    EXPECT_EQ(e.entry(0, "aa")->mask, 0x40u);
    EXPECT_EQ(lab_find(&e, 0, "aa"), 1);
    EXPECT_EQ(lab_find(&e, 0, "bb"), 0);
    EXPECT_EQ(e.label_count[0], 1);
}

TEST(Labels, SortKeepsIndexAndMask) {
    TestEngine e;
    const char* names[] = {"aa", "bb", "cc", "dd"};
    int uses[] = {1, 3, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < uses[i]; ++k) GetLabMask(&e, names[i], 0);
    std::uint32_t before[4];
    for (int i = 0; i < 4; ++i) before[i] = GetLabMask(&e, names[i], 1);
    EXPECT_EQ(srt_tab(&e, 0), 4);
    EXPECT_STREQ(e.labels[0][0].name, "bb");
    EXPECT_STREQ(e.labels[0][1].name, "dd");
    EXPECT_STREQ(e.labels[0][2].name, "cc");
    EXPECT_STREQ(e.labels[0][3].name, "aa");
    EXPECT_EQ(e.labels[0][0].index, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetLabMask(&e, names[i], 1), before[i]) << names[i];
    EXPECT_EQ(lab_find(&e, 0, "aa"), 1);
    EXPECT_EQ(print_tab(&e, 0), 4);

    TestEngine none(false, false);
    EXPECT_EQ(srt_tab(&none, 0), 0);
    EXPECT_EQ(print_tab(&none, 1), 0);
}

TEST(Labels, FindByMask) {
    TestEngine e;
    lab_add(&e, 0, "aa", 0, 0);
    lab_add(&e, 0, "bb", 0x5, 0);
    lab_add(&e, 0, "cc", 0, 0);
    EXPECT_EQ(lab_find_by_mask(&e, 0, 1, 0x4), 2);
    EXPECT_EQ(lab_find_by_mask(&e, 0, 3, 0x4), 3);
    EXPECT_EQ(lab_find_by_mask(&e, 0, 1, 0x100), 0);
}

TEST(Labels, SemParsePrefersSentenceLabels) {
    TestEngine e;
    GetLabMask(&e, "aa", 0);
    GetLabMask(&e, "bb", 0);  // run: aa, bb; sentence: aa, bb
    char text[] = "Herz;bb)Seele;aa)Geist";
    char* p = sem_parse(&e, text);
    EXPECT_STREQ(p, "aa)Geist");  // table order decides, not text order
    EXPECT_EQ(e.entry(1, "aa")->count, 2);
    // The run counts the same label, not whatever stands at that place.
    EXPECT_EQ(e.entry(0, "aa")->count, 2);
    EXPECT_EQ(e.entry(0, "bb")->count, 1);

    char none[] = "Herz;cc)Seele";
    EXPECT_EQ(sem_parse(&e, none), none);
}

TEST(Labels, SemParseRunTableShiftsCounts) {
    TestEngine e(true, false);
    GetLabMask(&e, "aa", 0);
    GetLabMask(&e, "bb", 0);
    char text[] = "Herz;bb)Seele";
    EXPECT_STREQ(sem_parse(&e, text), "bb)Seele");
    EXPECT_EQ(e.entry(0, "bb")->count, 2);
    EXPECT_EQ(e.entry(0, "aa")->count, 0);
    char first[] = "aa)x";
    EXPECT_EQ(sem_parse(&e, first), first);
    EXPECT_EQ(e.entry(0, "aa")->count, 1);

    TestEngine none(false, false);
    EXPECT_EQ(sem_parse(&none, text), text);
}

struct MaskWord {
    char kind, cls, link;
    std::uint8_t state, several;
    std::uint32_t mask;
};

TEST(Labels, SetWordLabelMask) {
    struct Case {
        const char* name;
        std::vector<MaskWord> words;
        std::uint32_t want;
    } cases[] = {
        {"one word with several meanings", {{'W', 'N', 0, 3, 1, 0x1}}, 0x100},
        {"one single-meaning word", {{'W', 'N', 0, 3, 0, 0x1}}, 0x101},
        {"two words with several meanings", {{'W', 'N', 0, 3, 1, 0x1}, {'W', 'V', 0, 3, 1, 0x2}}, 0x103},
        {"untranslated, unknown and delimiter skipped",
         {{'W', 'N', 0, 1, 0, 0x1}, {'W', '?', 0, 3, 0, 0x2}, {'D', ',', 0, 3, 0, 0x4}},
         0x100},
        {"transliterated counts", {{'W', 'N', '=', 0, 0, 0x8}}, 0x108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QUE_PAIR q;
        initque(&q);
        for (const MaskWord& m : c.words) {
            in_word* w = enque_word(&q, m.cls, "x");
            w->kind = m.kind;
            w->link = m.link;
            w->state = m.state;
            w->several = m.several;
            w->label_mask = m.mask;
        }
        std::uint32_t mask = 0x100;
        SetWordLabelMask(&q, &mask);
        EXPECT_EQ(mask, c.want);
        clrtrans(&q);
    }
}

void set_names(char* list, std::initializer_list<const char*> names) {
    std::memset(list, 0, 144);
    int i = 0;
    for (const char* n : names) std::strcpy(list + 9 * i++, n);
}

TEST(Labels, SubjectAllowed) {
    TestEngine e;
    set_names(e.settings.SubjectList1, {"med", "tech"});
    set_names(e.settings.SubjectList2, {});
    EXPECT_EQ(lab_subject_allowed(&e, "tech"), 1);
    EXPECT_EQ(lab_subject_allowed(&e, "bio"), 0);  // second list empty
    set_names(e.settings.SubjectList2, {"bio"});
    EXPECT_EQ(lab_subject_allowed(&e, "bio"), 0);
    EXPECT_EQ(lab_subject_allowed(&e, "chem"), 1);
    EXPECT_EQ(lab_subject_allowed(&e, "me"), 1);  // not in either list
}

TEST(Labels, PlainFormsUseTheKernelEngine) {
    TestEngine e;
    GetLabMask(&e, "aa", 0);
    GetLabMask(&e, "bb", 0);
    GetLabMask(&e, "bb", 0);
    KernelBinding saved = kernel_engine;
    vq_comm_init_kernel(&e);
    char text[] = "x;bb)y";
    EXPECT_STREQ(sem_parse(text), "bb)y");
    EXPECT_EQ(srt_tab(0), 2);
    EXPECT_STREQ(e.labels[0][0].name, "bb");
    EXPECT_EQ(print_tab(1), 2);
    vq_comm_free_kernel();
    EXPECT_EQ(sem_parse(text), text);
    EXPECT_EQ(srt_tab(0), 0);
    kernel_engine = saved;
}

}  // namespace
