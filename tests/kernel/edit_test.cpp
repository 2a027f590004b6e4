#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/edit.h"
#include "kernel/word.h"

using namespace gorvan;

namespace {

// A sentence whose records carry distinct class letters, so that the
// queue order can be read back as a string.
struct Sentence {
    QUE_PAIR q;
    in_word* words[kMaxArrayWords + 1];
    char classes[kMaxArrayWords + 1];

    explicit Sentence(const char* letters) {
        initque(&q);
        for (const char* p = letters; *p; ++p) {
            if (*p == '*')
                enque_dlm(&q, '*', '*');
            else
                enque_word(&q, *p, "x");
        }
        copysynw(&q, words, classes);
    }
    ~Sentence() { clrtrans(&q); }

    std::string order() const {
        std::string s;
        for (QUE* r = q.first; r; r = r->next) s += static_cast<char>(as_word(r)->cls);
        return s;
    }
    // Queue, array and picture tell the same order; last is the last record.
    void expect_in_line(const std::string& want) const {
        EXPECT_EQ(order(), want);
        EXPECT_EQ(std::string(classes), want);
        std::string arr;
        for (int k = 0; words[k]; ++k) arr += static_cast<char>(words[k]->cls);
        EXPECT_EQ(arr, want);
        QUE* last = q.first;
        while (last && last->next) last = last->next;
        EXPECT_EQ(q.last, last);
    }
};

TEST(ChangeWrd, Table) {
    const struct {
        const char* init;
        int i, j;
        const char* want;
    } cases[] = {
        {"*ABCDE*", 2, 3, "*ACBDE*"},  // neighbours
        {"*ABCDE*", 2, 5, "*AECDB*"},  {"*ABCDE*", 1, 5, "*EBCDA*"},
        {"*ABCDE*", 1, 2, "*BACDE*"},  {"*ABCDE*", 0, 3, "*ABCDE*"},  // the frame never moves
        {"*ABCDE*", 3, 7, "*ABCDE*"},                                 // at the picture's length
        {"*ABCDE*", 3, 3, "*ABCDE*"},  {"*ABCDE*", 5, 2, "*ABCDE*"},  // j before i is refused
        {"*ABCDE*", 4, 3, "*ABCDE*"},  {"*ABCDE*", 3, 6, "*ABCDE*"},  // the last record of the queue stays
        {"*ABCDE*", -1, 2, "*ABCDE*"},
    };
    for (const auto& c : cases) {
        Sentence s(c.init);
        EXPECT_EQ(change_wrd(s.words, s.classes, c.i, c.j), 7);
        s.expect_in_line(c.want);
    }
}

TEST(ChangeSeg, Table) {
    const struct {
        const char* init;
        int i, j, n;
        const char* want;
    } cases[] = {
        {"*ABCD*", 1, 3, 2, "*CDAB*"},  // neighbouring segments
        {"*ABCDEF*", 1, 4, 2, "*DECABF*"}, {"*ABCDEFG*", 1, 4, 3, "*DEFABCG*"},
        {"*ABCD*", 2, 3, 1, "*ACBD*"},  // one record: an exchange
        {"*ABCD", 1, 3, 2, "*CDAB"},    // the second segment ends the queue
        {"*ABCDEF", 1, 5, 2, "*EFCDAB"},   {"*ABCD*", 1, 2, 2, "*ABCD*"},  // overlapping
        {"*ABCD*", 2, 4, 2, "*AD*BC"},  // the closing record moves: last follows
        {"*ABCD*", 2, 5, 2, "*ABCD*"},  // past the end
        {"*ABCD*", 0, 2, 2, "*ABCD*"},     {"*ABCD*", 1, 3, 0, "*ABCD*"},
        {"*ABCD*", 1, 3, -2, "*ABCD*"},    {"*ABCD*", 3, 1, 2, "*ABCD*"},
    };
    for (const auto& c : cases) {
        Sentence s(c.init);
        EXPECT_EQ(change_seg(&s.q, s.words, s.classes, c.i, c.j, c.n), static_cast<int>(std::strlen(c.init)));
        s.expect_in_line(c.want);
    }
}

TEST(InsertWrd, Table) {
    const struct {
        int i;
        const char* want;
    } cases[] = {
        {2, "*AXBC*"}, {4, "*ABCX*"}, {1, "*ABC*"}, {5, "*ABC*"}, {0, "*ABC*"},
    };
    for (const auto& c : cases) {
        Sentence s("*ABC*");
        in_word* x = enque_word(nullptr, 'X', "x");
        const int n = insert_wrd(&s.q, s.words, s.classes, x, c.i);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.want)));
        s.expect_in_line(c.want);
        if (!std::strchr(c.want, 'X')) {  // not linked: still ours
            free_wrd(x);
            std::free(x);
        }
    }
}

TEST(MoveSeg, Table) {
    const struct {
        const char* init;
        int i, j, n;
        const char* want;
    } cases[] = {
        {"*ABCDEF*", 2, 5, 2, "*AEFBCD*"},                               // backwards
        {"*ABCDEF*", 6, 1, 2, "*CDEABF*"},                               // forwards
        {"*ABCDEF*", 4, 1, 2, "*CABDEF*"},                               // over one record
        {"*ABCDEF*", 1, 2, 2, "*BCADEF*"},                               // target right before
        {"*ABCDEF*", 1, 6, 1, "*FABCDE*"}, {"*ABCD", 1, 3, 2, "*CDAB"},  // the segment ends the queue
        {"*ABCDEF*", 2, 2, 2, "*ABCDEF*"},                               // target is the segment's start
        {"*ABCDEF*", 3, 2, 2, "*ABCDEF*"},                               // inside
        {"*ABCDEF*", 4, 2, 2, "*ABCDEF*"},                               // right after the segment
        {"*ABCDEF*", 0, 2, 2, "*ABCDEF*"}, {"*ABCDEF*", 2, 0, 2, "*ABCDEF*"},
        {"*ABCDEF*", 2, 6, 3, "*ABCDEF*"},  // past the end
        {"*ABCDEF*", 8, 2, 2, "*ABCDEF*"}, {"*ABCDEF*", 1, 3, 0, "*ABCDEF*"},
    };
    for (const auto& c : cases) {
        Sentence s(c.init);
        EXPECT_EQ(move_seg(&s.q, s.words, s.classes, c.i, c.j, c.n), static_cast<int>(std::strlen(c.init)))
            << c.init << " " << c.i << " " << c.j << " " << c.n;
        s.expect_in_line(c.want);
    }
}

TEST(WrdSemCmp, Table) {
    in_word* a = enque_word(nullptr, 'N', "a");
    in_word* b = enque_word(nullptr, 'N', "b");
    a->sem[0] = 0x0F;
    a->sem[1] = 0xFF;
    b->sem[0] = 0x3C;
    b->sem[1] = 0xFF;
    EXPECT_EQ(wrdsemcmp(a, b), 0x0Cu);
    EXPECT_EQ(wrdsemcmp(a, nullptr), 0u);
    EXPECT_EQ(wrdsemcmp(nullptr, b), 0u);
    std::free(a);
    std::free(b);
}

struct PartWant {
    char cls;
    const char* cur;
    int person = 0, number = 0;
    int id = -1;  // -1: not checked
};

struct Split {
    QUE_PAIR q;
    in_word* head;
    Split(char cls, const char* tran) {
        initque(&q);
        enque_dlm(&q, '*', '*');
        head = enque_word(&q, cls, "w");
        std::strcpy(head->tran, tran);
        enque_dlm(&q, '*', '*');
    }
    ~Split() { clrtrans(&q); }
    std::vector<in_word*> parts() const {
        std::vector<in_word*> v;
        for (in_word* p = next_word(head); p && p->kind == 'W'; p = next_word(p)) v.push_back(p);
        return v;
    }
    void expect_parts(const std::vector<PartWant>& want) const {
        auto got = parts();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k]->cls, static_cast<unsigned char>(want[k].cls)) << k;
            EXPECT_STREQ(got[k]->cur, want[k].cur) << k;
            EXPECT_EQ(got[k]->state, 3) << k;
            EXPECT_EQ(got[k]->link, 'w') << k;
            EXPECT_EQ(got[k]->person, want[k].person) << k;
            EXPECT_EQ(got[k]->number, want[k].number) << k;
            if (want[k].id >= 0) {
                EXPECT_EQ(got[k]->q.id, want[k].id) << k;
            }
        }
    }
};

TEST(GetTranWcr, Splits) {
    const struct {
        const char* name;
        char cls;
        int person, number;
        const char* tran;
        char want_cls;
        const char* want_cur;
        std::vector<PartWant> parts;
    } cases[] = {
        {"three_words", 'N', 0, 0, "aa bb cc", 'N', "aa", {{'w', "bb"}, {'w', "cc"}}},
        {"alternatives_cut", 'N', 0, 0, "aa bb/cc dd", 'N', "aa", {{'w', "bb"}}},
        {"one_word", 'N', 0, 0, "aa", 'N', "aa", {}},
        {"class_letter_for_V", 'V', 0, 0, "Egehen", 'E', "gehen", {}},
        {"class_letter_other", 'N', 0, 0, "Vgehen", 'N', "gehen", {}},
        {"leading_W", 'N', 0, 0, "WNhaus bau", 'N', "haus", {{'w', "bau"}}},
        {"verb_part_takes_head_class", 'E', 0, 0, "gehtVlaufen", 'E', "geht", {{'E', "laufen"}}},
        {"verb_part_person", 'A', 3, 0, "gehtVlaufen", 'A', "geht", {{'V', "laufen", 3}}},
        {"noun_part_plural", 'A', 0, 1, "xxNbaum", 'A', "xx", {{'N', "baum", 0, 1}}},
        {"part_grammar", 'A', 0, 0, "aaSes bb", 'A', "aa", {{'S', "es", 3}, {'w', "bb"}}},
        {"bracket_grammar", 'A', 0, 0, "aa [P]bb", 'A', "aa", {{'w', "bb"}}},
        {"braces_passed", 'A', 0, 0, "a{b c}d e", 'A', "a{b c}d", {{'w', "e"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Split s(c.cls, c.tran);
        s.head->person = static_cast<std::uint8_t>(c.person);
        s.head->number = static_cast<std::uint8_t>(c.number);
        EXPECT_EQ(get_tran_wcr(nullptr, s.head), static_cast<unsigned char>(c.want_cls));
        EXPECT_EQ(s.head->cls, static_cast<unsigned char>(c.want_cls));
        EXPECT_STREQ(s.head->cur, c.want_cur);
        EXPECT_EQ(s.head->link, 'w');
        s.expect_parts(c.parts);
    }
}

TEST(GetTranWcr, TranslationClassOfParts) {
    Split s('A', "aa bbNcc");
    get_tran_wcr(nullptr, s.head);
    auto p = s.parts();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->tran_cls, ' ');
    EXPECT_EQ(p[1]->tran_cls, 'N');
}

TEST(GetTranWcr, HashHeadRunsPartsToTheNextHash) {
    Split s('#', "abc#de f#gh");
    EXPECT_EQ(get_tran_wcr(nullptr, s.head), '#');
    EXPECT_STREQ(s.head->cur, "abc");
    auto p = s.parts();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->cls, '#');
    EXPECT_STREQ(p[0]->src, "de f");  // untranslated parts keep their text as source
    EXPECT_STREQ(p[1]->src, "gh");
}

TEST(GetTranWc, LeadingClassLetters) {
    const struct {
        char cls;
        const char* tran;
        char want_cls;
        int number, person;
        const char* cur;
    } cases[] = {
        {'A', "nhaus", 'N', 1, 0, "haus"},       {'E', "Dgehen", 'E', 0, 0, "gehen"},
        {'V', "Dgehen", 'D', 0, 0, "gehen"},     {'A', "Vgehen", 'A', 0, 0, "gehen"},
        {'A', "Nhaus", 'N', 0, 0, "haus"},       {'A', "#haus", '#', 0, 3, "haus"},
        {'A', "N{k}1.(haus", 'N', 0, 0, "haus"}, {'A', "&x", 'A', 0, 0, "&x"},
    };
    for (const auto& c : cases) {
        Split s(c.cls, c.tran);
        EXPECT_EQ(get_tran_wc(nullptr, s.head), static_cast<unsigned char>(c.want_cls)) << c.tran;
        EXPECT_EQ(s.head->number, c.number) << c.tran;
        EXPECT_EQ(s.head->person, c.person) << c.tran;
        EXPECT_STREQ(s.head->cur, c.cur) << c.tran;
    }
}

TEST(GetTranWc, NumbersPartsAndReusesThem) {
    Split s('A', "aa bb cc dd");
    EXPECT_EQ(get_tran_wc(nullptr, s.head), 'A');
    s.expect_parts({{'w', "bb", 0, 0, 1}, {'w', "cc", 0, 0, 2}, {'w', "dd", 0, 0, 3}});
    in_word* first = s.parts()[0];
    first->variants = new_variants();
    first->variants[0].text = static_cast<char*>(std::malloc(4));
    std::strcpy(first->variants[0].text, "old");
    first->cases = 8;

    std::strcpy(s.head->tran, "xx yyNzz");
    s.head->cur = s.head->tran;
    get_tran_wc(nullptr, s.head);
    s.expect_parts({{'w', "yy", 0, 0, 1}, {'N', "zz", 0, 0, 2}});
    EXPECT_EQ(s.parts()[0], first);  // reused, not made anew
    EXPECT_EQ(first->cases, 0);
    EXPECT_STREQ(first->variants[0].text, "yy");
    EXPECT_EQ(next_word(s.parts()[1])->cls, '*');  // the stale third part is gone
}

TEST(GetTranWc, PartGrammarIsSourceSide) {
    Split s('A', "aaN[P]baum");
    get_tran_wc(nullptr, s.head);
    s.expect_parts({{'N', "baum", 3, 1, 1}});
}

}  // namespace

namespace {

TEST(GetSem1, JoinsMeanings) {
    const struct {
        bool latin;
        const char* prefix;
        const char* cur;
        const char* want;
    } cases[] = {
        {true, "Haus", "Heim", "Haus;Heim"},
        {true, "Haus;", "Heim", "Haus;Heim"},
        {true, "", "Heim", ";Heim"},
        {true, "Haus", ".Heim", "Haus;Heim"},
        {true, "Haus", "arch)tech)Heim", "Haus;Heim"},
        {true, "a;Wb", "c", "a;Wb/;c"},      // "W" right after the last ";"
        {true, "a;x)Wb", "c", "a;x)Wb/;c"},  // "W" right after a ")"
        {true, "Wb;c", "d", "Wb;c;d"},       // the "W" is not in the last meaning
        {true, "a;Wb/", "c", "a;Wb/;c"},
        {true, "aWb", "c", "aWb;c"},
        {false, "\xA4\xAE\xAC", "\xE2\xA5\xE5)\xA4\xA2", "\xA4\xAE\xAC;\xA4\xA2"},  // Cyrillic label
        {false, "x", "tech)y", "x;tech)y"},  // Latin labels are not Cyrillic ones
    };
    for (const auto& c : cases) {
        in_word* w = enque_word(nullptr, 'N', c.cur);
        char prefix[300];
        std::strcpy(prefix, c.prefix);
        if (c.latin)
            get_sem1r(nullptr, prefix, w);
        else
            get_sem1(nullptr, prefix, w);
        EXPECT_STREQ(w->tran, c.want) << c.prefix << " + " << c.cur;
        EXPECT_EQ(w->cur, w->tran);
        EXPECT_STREQ(prefix, "");
        std::free(w);
    }
}

TEST(GetSem1, LongTextsAreCutToTheTranslation) {
    std::string prefix(240, 'p');
    std::string cur(200, 'c');
    in_word* w = enque_word(nullptr, 'N', cur.c_str());
    get_sem1r(nullptr, prefix.data(), w);
    EXPECT_EQ(std::strlen(w->tran), sizeof w->tran - 1);
    EXPECT_EQ(w->tran[240], ';');
    EXPECT_EQ(w->tran[253], 'c');
    std::free(w);

    std::string huge(1000, 'q');
    in_word* v = enque_word(nullptr, 'N', "x");
    get_sem1(nullptr, huge.data(), v);
    EXPECT_EQ(std::strlen(v->tran), sizeof v->tran - 1);
    std::free(v);
}

}  // namespace
