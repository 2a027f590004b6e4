#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/context.h"
#include "kernel/word.h"

using namespace gorvan;

namespace {

struct TestEngine : EngineContext {};

char* dup(const char* s) {
    char* p = static_cast<char*>(std::malloc(std::strlen(s) + 1));
    std::strcpy(p, s);
    return p;
}

struct Sentence {
    QUE_PAIR q;
    Sentence() { initque(&q); }
    ~Sentence() { clrtrans(&q); }
    in_word* first() { return as_word(q.first); }
    std::vector<in_word*> words() {
        std::vector<in_word*> v;
        for (QUE* r = q.first; r; r = r->next) v.push_back(as_word(r));
        return v;
    }
};

TEST(WordRecord, DelimiterRecord) {
    Sentence s;
    in_word* d = enque_dlm(&s.q, ',', 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, 'D');
    EXPECT_EQ(d->cls, ',');
    EXPECT_EQ(d->cls0, ',');
    EXPECT_STREQ(d->src, ",");
    EXPECT_EQ(d->src_len, 1);
    EXPECT_EQ(d->spacing, 0);
    EXPECT_EQ(d->cur, d->tran);
    EXPECT_EQ(s.q.first, &d->q);
    EXPECT_EQ(d->q.seq, 1);

    in_word* free_standing = enque_dlm(nullptr, '*', '*');
    EXPECT_EQ(free_standing->spacing, '*');
    EXPECT_EQ(s.q.last, &d->q);
    free_wrd(free_standing);
    std::free(free_standing);
}

struct WordCase {
    char cls;
    std::string text;
    char want_cls;
    std::string want_src;
    std::string want_tran;
    int want_len;
};

TEST(WordRecord, WordTextGoesToSourceOrTranslation) {
    const std::string a100(100, 'a');
    const std::string b79(79, 'b');
    const std::string c78(78, 'c');
    const std::string d300(300, 'd');
    const WordCase cases[] = {
        {'?', a100, '#', a100.substr(0, 79), "", 79},
        {'H', b79, '#', b79, "", 79},
        {'#', c78, '#', c78, "", 78},
        {'?', "Quark", '?', "Quark", "", 5},
        {'H', "1999", 'H', "1999", "", 4},
        {'N', "Haus", 'N', "", "Haus", 4},
        // a translation longer than its field is cut, not overrun
        {'N', d300, 'N', "", d300.substr(0, 254), 300},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.cls) + " " + c.text.substr(0, 10));
        Sentence s;
        in_word* w = enque_word(&s.q, c.cls, c.text.c_str());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->kind, 'W');
        EXPECT_EQ(w->cls, c.want_cls);
        EXPECT_EQ(w->cls0, c.cls);
        EXPECT_EQ(std::string(w->src), c.want_src);
        EXPECT_EQ(std::string(w->tran), c.want_tran);
        EXPECT_EQ(w->src_len, c.want_len);
        EXPECT_EQ(w->gram_no, -1);
        EXPECT_EQ(w->cur, w->tran);
        EXPECT_EQ(s.q.first, &w->q);
        EXPECT_EQ(s.q.last, &w->q);
    }
}

TEST(WordRecord, WordWithoutTextIsNotQueued) {
    Sentence s;
    in_word* w = enque_word(&s.q, 'N', nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(s.q.first, nullptr);
    EXPECT_EQ(s.q.last, que_self(&s.q));
    EXPECT_EQ(w->gram_no, -1);
    EXPECT_EQ(w->cur, w->tran);
    EXPECT_EQ(w->src_len, 0);
    free_wrd(w);
    std::free(w);
}

// A word that owns every kind of part.
in_word* rich_word(QUE_PAIR* q) {
    in_word* w = enque_word(q, 'N', "med)Haus");
    w->info = dup("info");
    w->headword = dup("haus");
    w->models = static_cast<word_model*>(std::calloc(3, sizeof(word_model)));
    w->model_count = 3;
    for (int i = 0; i < 2; ++i) {
        auto* c = static_cast<WcCandidate*>(std::calloc(1, sizeof(WcCandidate) + 20));
        enque(&w->cands, &c->q);
    }
    w->variants = new_variants();
    for (int i = 0; i < 3; ++i) {
        w->variants[i].used = 1;
        w->variants[i].text = dup("variant");
    }
    w->ga.w[2] = 0x1234;
    w->number = 1;
    w->meanings = 3;
    w->label_mask = 0x10;
    return w;
}

TEST(WordRecord, AlternativeCopiesWordAndOwnsOnlyItsOwn) {
    TestEngine e;
    Sentence s;
    in_word* w = rich_word(&s.q);
    in_word* grouped = enque_word(&w->sub, 'A', "alt");
    w->group_noun = w;

    in_word* a = enque_word2r(&e, w, "tech)Geb\x84ude", 4);
    ASSERT_NE(a, nullptr);
    w->next_alt = a;
    EXPECT_EQ(a->cls, 'N');
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(a->ga.w[2], 0x1234u);
    EXPECT_EQ(a->meanings, 0);
    EXPECT_EQ(a->variant_idx, 4);
    EXPECT_EQ(a->next_alt, nullptr);
    EXPECT_EQ(a->models, nullptr);
    EXPECT_EQ(a->model_count, 0);
    EXPECT_EQ(a->headword, nullptr);
    EXPECT_EQ(a->variants, nullptr);
    EXPECT_EQ(a->q.next, nullptr);
    EXPECT_STREQ(a->tran, "tech)Geb\x84ude");
    EXPECT_EQ(a->cur, a->tran + 5);  // the label is stepped over
    // The parts the source owns are not shared with the copy.
    EXPECT_EQ(a->info, nullptr);
    EXPECT_EQ(a->cands.first, nullptr);
    EXPECT_EQ(a->sub.first, nullptr);
    EXPECT_EQ(a->group_noun, nullptr);
    // The source is unchanged.
    EXPECT_EQ(w->cur, w->tran);
    EXPECT_STREQ(w->info, "info");
    EXPECT_EQ(w->sub.first, &grouped->q);

    // Freeing the alternative's parts leaves the source's intact.
    free_wrd(a);
    EXPECT_STREQ(w->info, "info");
    EXPECT_NE(w->cands.first, nullptr);

    in_word* b = enque_word2(&e, a, "\xAC\xA5\xA4)\xA4\xAE\xAC", 1);  // Cyrillic label
    ASSERT_NE(b, nullptr);
    a->next_alt = b;
    EXPECT_EQ(b->cur, b->tran + 4);

    // The grouped record is not owned by the word: free it here.
    initque(&w->sub);
    free_wrd(grouped);
    std::free(grouped);
}

TEST(WordRecord, AlternativeTranslationIsBounded) {
    TestEngine e;
    Sentence s;
    in_word* w = enque_word(&s.q, 'N', "x");
    std::string longtext(400, 'z');
    in_word* a = enque_word2r(&e, w, longtext.c_str(), 0);
    w->next_alt = a;
    EXPECT_EQ(std::strlen(a->tran), 254u);
}

TEST(WordRecord, FreeWordFreesEverythingOnceAndClearsPointers) {
    TestEngine e;
    Sentence s;
    in_word* w = rich_word(&s.q);
    in_word* a1 = enque_word2r(&e, w, "one", 1);
    in_word* a2 = enque_word2r(&e, w, "two", 2);
    w->next_alt = a1;
    a1->next_alt = a2;
    a2->info = dup("given later");  // an alternative's own part

    free_wrd(w);
    EXPECT_EQ(w->next_alt, nullptr);
    EXPECT_EQ(w->info, nullptr);
    EXPECT_EQ(w->headword, nullptr);
    EXPECT_EQ(w->models, nullptr);
    EXPECT_EQ(w->model_count, 0);
    EXPECT_EQ(w->cands.first, nullptr);
    EXPECT_EQ(w->cands.last, que_self(&w->cands));
    EXPECT_EQ(w->variants, nullptr);
    free_wrd(w);  // a second call frees nothing
    EXPECT_EQ(w->cur, w->tran);
}

TEST(WordRecord, FreeMmReleasesOnlyTheChain) {
    TestEngine e;
    Sentence s;
    in_word* w = rich_word(&s.q);
    w->next_alt = enque_word2r(&e, w, "one", 1);
    free_mm(w);
    EXPECT_EQ(w->next_alt, nullptr);
    EXPECT_NE(w->info, nullptr);
    clrwque(w);
    EXPECT_EQ(w->models, nullptr);
    EXPECT_EQ(w->headword, nullptr);
    EXPECT_EQ(w->cands.first, nullptr);
    EXPECT_NE(w->variants, nullptr);
}

TEST(WordRecord, ClearModelsOfEveryRecord) {
    Sentence s;
    for (int i = 0; i < 3; ++i) {
        in_word* w = enque_word(&s.q, 'V', "x");
        w->models = static_cast<word_model*>(std::calloc(1, sizeof(word_model)));
        w->model_count = 1;
    }
    clrmque(&s.q);
    for (in_word* w : s.words()) {
        EXPECT_EQ(w->models, nullptr);
        EXPECT_EQ(w->model_count, 0);
    }
}

// Candidate blocks are kept for reuse: a block that held a long text, a
// set class and a queue link must come back as a fresh one, and its text
// must hold what is asked (under ASan a short block overflows).
TEST(WordRecord, CandidatesComeBackFreshAfterReuse) {
    const std::vector<std::size_t> lengths = {0, 1, 46, 47, 100, 300, 600, 2000};
    for (int round = 0; round < 3; ++round) {
        Sentence s;
        in_word* w = enque_word(&s.q, 'N', "Haus");
        // A block made without new_candidate is freed, not kept.
        auto* own = static_cast<WcCandidate*>(std::calloc(1, sizeof(WcCandidate) + 4));
        enque(&w->cands, &own->q);
        for (std::size_t len : lengths) {
            SCOPED_TRACE("round " + std::to_string(round) + " length " + std::to_string(len));
            WcCandidate* c = new_candidate(len);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->q.next, nullptr);
            EXPECT_EQ(c->q.next2, nullptr);
            EXPECT_EQ(c->q.id, 0);
            EXPECT_EQ(c->q.seq, 0);
            EXPECT_EQ(c->cls, 0);
            EXPECT_EQ(c->text[0], '\0');
            std::memset(c->text, 'x', len);
            c->text[len] = '\0';
            c->cls = 'W';
            c->q.id = 77;
            enque(&w->cands, &c->q);
        }
        clrwque(w);
        EXPECT_EQ(w->cands.first, nullptr);
    }
}

// Candidates share larger blocks, reused once all theirs are freed: words
// whose candidates are freed in any order, while others still hold theirs,
// must never find a live candidate's text overwritten.
TEST(WordRecord, CandidatesOfLiveWordsSurviveOthersFreed) {
    struct Case {
        const char* what;
        int words;
        int per_word;
        std::size_t len;
        bool free_from_last;  // free the words from the last one back
    };
    const Case cases[] = {{"many short, first freed first", 60, 40, 30, false},
                          {"many short, last freed first", 60, 40, 30, true},
                          {"fewer long ones", 12, 20, 1500, false},
                          {"one each, past a block's end", 900, 1, 200, true}};
    auto text_of = [](int word, int k, std::size_t len) {
        std::string t = std::to_string(word) + "/" + std::to_string(k) + ":";
        while (t.size() < len) t += static_cast<char>('a' + (word + k + t.size()) % 26);
        return t.substr(0, len);
    };
    auto check = [&](in_word* w, int word, std::size_t len) {
        int k = 0;
        for (QUE* q = w->cands.first; q; q = q->next, ++k)
            ASSERT_EQ(std::string(reinterpret_cast<WcCandidate*>(q)->text), text_of(word, k, len))
                << "word " << word << " candidate " << k;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sentence s;
        std::vector<in_word*> words;
        auto fill = [&](in_word* w, int word) {
            for (int k = 0; k < c.per_word; ++k) {
                const std::string t = text_of(word, k, c.len);
                WcCandidate* cand = new_candidate(t.size());
                ASSERT_NE(cand, nullptr);
                std::memcpy(cand->text, t.c_str(), t.size() + 1);
                enque(&w->cands, &cand->q);
            }
        };
        for (int i = 0; i < c.words; ++i) {
            words.push_back(enque_word(&s.q, 'N', "Haus"));
            fill(words.back(), i);
        }
        // Every other word lets go of its candidates and takes new ones.
        for (int n = 0; n < c.words; ++n) {
            const int i = c.free_from_last ? c.words - 1 - n : n;
            if (i % 2) continue;
            clrwque(words[i]);
            EXPECT_EQ(words[i]->cands.first, nullptr);
        }
        for (int i = 0; i < c.words; i += 2) fill(words[i], i);
        for (int i = 0; i < c.words; ++i) check(words[i], i, c.len);
    }
}

// Variant texts go into their table's own room while it lasts, then are
// allocated alone: every text must read as copied however the two mix,
// freeing must give back each kind (the address checker reports a leak or
// a double free), and a cleared table starts with its whole room again.
TEST(WordRecord, VariantTextsShareTheTableRoomOrStandAlone) {
    const std::vector<std::vector<std::size_t>> rounds = {
        {10, 100, 100, 50, 3}, {300, 5, 5}, {0, 0, 231}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    TranslationVariant* table = new_variants();
    ASSERT_NE(table, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::vector<std::size_t>& lengths : rounds) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " round of " + std::to_string(lengths.size()));
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < lengths.size(); ++i) {
                texts.push_back(std::string(lengths[i], static_cast<char>('a' + i)));
                table[i].text = variant_text_copy(table, texts.back().c_str());
                ASSERT_NE(table[i].text, nullptr);
                table[i].used = 1;
            }
            for (std::size_t i = 0; i < texts.size(); ++i)
                EXPECT_EQ(std::string(table[i].text), texts[i]) << i;
            // A text replaced by one allocated alone, as a reused part's.
            char* replaced = static_cast<char*>(std::malloc(4));
            std::strcpy(replaced, "neu");
            variant_text_free(table, table[0].text);
            table[0].text = replaced;
            clear_variants(table);
            for (int i = 0; i < kVariantSlots; ++i) {
                EXPECT_EQ(table[i].text, nullptr) << i;
                EXPECT_EQ(table[i].used, 0) << i;
            }
        }
    }
    Sentence s;
    in_word* w = enque_word(&s.q, 'N', "Haus");
    w->variants = table;
    w->variants[0].text = variant_text_copy(table, "house");
}

// Freed records are kept for reuse: records made after a sentence of
// records with every field set must start as fresh as the first ones.
TEST(WordRecord, RecordsAfterAFullSentenceStartFresh) {
    TestEngine e;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            Sentence s;
            for (int i = 0; i < 40; ++i) {
                in_word* w = rich_word(&s.q);
                std::memset(&w->ga, 0xA5, sizeof w->ga);
                std::memset(w->pflag, 7, sizeof w->pflag);
                std::memset(w->tran, 'x', sizeof w->tran - 1);
                std::memset(w->prefix, 'p', sizeof w->prefix - 1);
                w->state = 5;
                w->column = 33;
                w->variants[0].cls = 'N';
                w->variants[1].label_mask = 5;
                w->next_alt = enque_word2r(&e, w, "alt", 2);
                enque_dlm(&s.q, ',', 1)->flags = 9;
            }
        }
        Sentence s;
        struct Case {
            in_word* w;
            const char* what;
        };
        const Case cases[] = {{enque_word(&s.q, 'N', "Haus"), "word"},
                              {enque_dlm(&s.q, '.', 0), "delimiter"},
                              {enque_word2r(&e, s.first(), "house", 1), "alternative"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            in_word* w = c.w;
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->state, 0);
            EXPECT_EQ(w->column, 0);
            EXPECT_EQ(w->next_alt, nullptr);
            EXPECT_EQ(w->info, nullptr);
            EXPECT_EQ(w->variants, nullptr);
            EXPECT_EQ(w->models, nullptr);
            EXPECT_EQ(w->headword, nullptr);
            EXPECT_EQ(w->cands.first, nullptr);
            EXPECT_EQ(w->prefix[0], '\0');
            const std::size_t used = std::strlen(w->tran);
            for (std::size_t i = used; i < sizeof w->tran; ++i) ASSERT_EQ(w->tran[i], '\0') << i;
            for (std::uint8_t f : w->pflag) EXPECT_EQ(f, 0);
        }
        EXPECT_EQ(cases[0].w->ga.w[0], 0u);
        EXPECT_EQ(cases[1].w->flags, 0);
        // So must a table of variants after the sentence's tables.
        TranslationVariant* v = new_variants();
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < kVariantSlots; ++i) {
            EXPECT_EQ(v[i].used, 0) << i;
            EXPECT_EQ(v[i].cls, 0) << i;
            EXPECT_EQ(v[i].text, nullptr) << i;
            EXPECT_EQ(v[i].label_mask, 0u) << i;
        }
        cases[0].w->variants = v;
        s.first()->next_alt = cases[2].w;
    }
}

TEST(WordRecord, ClearQueueFreesRecordsOnly) {
    QUE_PAIR q;
    initque(&q);
    enque_word(&q, '?', "a");
    enque_dlm(&q, '.', 0);
    clrque(&q);
    EXPECT_EQ(q.first, nullptr);
    EXPECT_EQ(q.last, que_self(&q));
    clrtrans(&q);  // an empty queue is fine
    EXPECT_EQ(q.first, nullptr);
}

in_word* words[kMaxArrayWords + 1];
char classes[kMaxArrayWords + 1];

TEST(WordRecord, CopysynwDropsDeletedRecordsAndTheirGroups) {
    Sentence s;
    enque_dlm(&s.q, '*', '*');
    enque_word(&s.q, 'N', "Haus");
    in_word* gone = enque_word(&s.q, ' ', "weg");
    gone->info = dup("owned");
    enque_word(&gone->sub, 'A', "eins");
    enque_word(&gone->sub, 'A', "zwei")->headword = dup("zwei");
    enque_word(&s.q, 'V', "geht");
    enque_dlm(&s.q, '*', '*');

    EXPECT_EQ(copysynw(&s.q, words, classes), 4);
    EXPECT_STREQ(classes, "*NV*");
    EXPECT_EQ(words[4], nullptr);
    std::vector<in_word*> left = s.words();
    ASSERT_EQ(left.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(words[i], left[i]);
}

TEST(WordRecord, CopysynwKeepsFirstAndLastOnLiveRecords) {
    Sentence s;
    enque_word(&s.q, ' ', "a");
    in_word* mid = enque_word(&s.q, 'N', "b");
    enque_word(&s.q, ' ', "c");
    EXPECT_EQ(copysynw(&s.q, words, classes), 1);
    EXPECT_EQ(s.q.first, &mid->q);
    EXPECT_EQ(s.q.last, &mid->q);
    EXPECT_EQ(mid->q.next, nullptr);
    // A later append goes after the live record.
    in_word* added = enque_word(&s.q, 'V', "d");
    EXPECT_EQ(mid->q.next, &added->q);

    Sentence all_gone;
    enque_word(&all_gone.q, ' ', "x");
    EXPECT_EQ(copysynw(&all_gone.q, words, classes), 0);
    EXPECT_EQ(all_gone.q.first, nullptr);
    EXPECT_EQ(all_gone.q.last, que_self(&all_gone.q));
    EXPECT_STREQ(classes, "");
}

TEST(WordRecord, CopysynwStopsAt512) {
    Sentence s;
    for (int i = 0; i < 600; ++i) enque_word(&s.q, 'N', "w");
    EXPECT_EQ(copysynw(&s.q, words, classes), kMaxArrayWords);
    EXPECT_EQ(words[kMaxArrayWords], nullptr);
    EXPECT_EQ(classes[kMaxArrayWords], '\0');
    EXPECT_EQ(std::strlen(classes), 512u);
    EXPECT_EQ(s.words().size(), 600u);
}

std::string order(Sentence& s) {
    std::string r;
    for (in_word* w : s.words()) r += w->tran;
    return r;
}

TEST(WordRecord, Swab1SwapsNeighboursAndDistantRecords) {
    struct Case {
        int i, j;
        const char* want;
    } cases[] = {{1, 3, "adcbe"}, {1, 2, "acbde"}, {2, 1, "acbde"}, {3, 4, "abced"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Sentence s;
        for (const char* t : {"a", "b", "c", "d", "e"}) enque_word(&s.q, 'N', t);
        std::vector<in_word*> v = s.words();
        swab1(v[c.i - 1], v[c.i], v[c.j - 1], v[c.j]);
        EXPECT_EQ(order(s), c.want);
        // the caller keeps the queue's last pointer right
        for (in_word* w = s.first(); w; w = next_word(w))
            if (!w->q.next) s.q.last = &w->q;
    }
}

TEST(WordRecord, WordsLimitAndLex) {
    EXPECT_EQ(vq_wrds_get_max_words(), 512);
    EXPECT_EQ(vq_wrds_set_max_words(100), 100);
    EXPECT_EQ(vq_wrds_get_max_words(), 100);
    vq_wrds_set_max_words(512);
    EXPECT_EQ(in_wordlex(), 0);
}

}  // namespace
