// What the typed words of a noun phrase say about its other words, after
// the passes: the adjectives after a preposition that holds its article
// decline as after the article written out ("im alten Haus" as "in dem
// alten Haus", "ins kalte Wasser" as "in das kalte Wasser"), not as after
// a bare preposition ("mit altem Wein": the vocabulary of the rule record
// adjectives-decline-after-contraction); after a determiner without an
// ending they take the strong ending ("ein gro\xE1er Hund"); a noun after a
// number above one is plural ("4 Gedecke").

#include <cstring>

#include "kernel/codes.h"
#include "kernel/lang.h"
#include "kernel/german.h"
#include "parser/correction_vocabulary.h"
#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

// The class the word-class pass gives an adjective after a preposition and
// a determiner; the generator declines it weakly in the dative.
constexpr std::uint8_t kAdjectiveAfterDative = 0xE4;

void set_flag(in_word* w, int n, bool on) { w->pflag[n - 1] = on ? 1 : 0; }

// The determiners without an ending before a masculine or neuter noun in
// the singular ("ein", "mein"): the adjective after them carries the
// ending of the case ("ein gro\xE1er Hund", "mein altes Haus").
constexpr Lists kBareDeterminers = Lists::bare_determiners;

bool adjective_class(const in_word* w) {
    return w && (w->cls == wc::kAdjective || (w->cls >= 0x80 && w->tran_cls == wc::kAdjective));
}

bool noun_class(const in_word* w) { return w && (w->cls == wc::kNoun || w->cls == wc::kNounPlural); }

// A number of digits only, above one.
bool number_above_one(const in_word* w) {
    if (!w || w->kind != word_kind::kWord || !w->src[0]) return false;
    for (const char* p = w->src; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return std::strcmp(w->src, "1") != 0 && std::strcmp(w->src, "0") != 0;
}

// The typed text ends in the ending after the word's translation ("gro\xE1er":
// "gro\xE1" + "er").
bool typed_ending(const in_word* w, const char* ending) {
    return ops::ends_in(w, ending) && w->cur &&
           strnlen(w->src, sizeof w->src) ==
               std::strcspn(w->cur, "ABCDEFGHIJKLMNOPQRSTUVWXYZ#0123456789") + std::strlen(ending);
}

}  // namespace

void CDeEnParser::DeclineAfterBareDeterminers() {
    for (short k = 1; k + 2 < count1; ++k) {
        const in_word* det = array1[k];
        if (!det || (det->cls != wc::kDeterminer && det->cls != wc::kPossessive) ||
            !ops::is_one_of(det, kBareDeterminers) || !det->cur || !ops::is(det, det->cur))
            continue;
        short end = k + 1;
        while (end < count1 && adjective_class(array1[end])) ++end;
        if (end == k + 1 || end >= count1 || !noun_class(array1[end]) || array1[end]->number != 0) continue;
        for (short j = k + 1; j < end; ++j) {
            in_word* adj = array1[j];
            if (!typed_ending(adj, "er") && !typed_ending(adj, "es")) continue;
            // A plain adjective without case marks: no ending rule applies,
            // and the generator keeps the strong ending it was typed with.
            adj->cls = wc::kAdjective;
            for (int n = 1; n <= parser_flag::kAfterArticle; ++n) set_flag(adj, n, false);
        }
        k = end;
    }
}

void CDeEnParser::PluralAfterNumbers() {
    for (short k = 1; k + 1 < count1; ++k) {
        in_word* noun = array1[k + 1];
        if (number_above_one(array1[k]) && noun_class(noun) && noun->number == 0) noun->number = 1;
    }
}

namespace correction_vocabulary {

bool holds_article(const Site& s, const correction_arg* args) {
    const in_word* w = s.m.at(role_entry(s, args[0]));
    return w && w->cls == wc::kPreposition && de_contracted_article(w->src);
}

int declined_adjectives(const ops::Match& m, const correction_arg* args) {
    const int k = role_entry(m, args[0]);
    if (k < 0) return -1;
    int end = k + 1;
    while (m.at(end) && m.at(end)->cls == wc::kAdjective) ++end;
    return end > k + 1 && noun_class(m.at(end)) ? k + 1 : -1;
}

void adjectives_decline_after_article(const Site& s, const correction_arg* args) {
    const in_word* prep = s.m.at(role_entry(s, args[0]));
    const determiner_form* article = german::find_determiner(de_contracted_article(prep->src));
    bool dative = false;
    for (int column : {german::kMasculine, german::kFeminine, german::kNeuter, german::kPlural})
        dative = dative || (article && (article->readings & german::reading_bit(column, german::kDative)));
    for (int j = s.target; s.m.at(j) && s.m.at(j)->cls == wc::kAdjective; ++j) {
        in_word* adj = s.m.at(j);
        if (dative) {
            ops::set_class(adj, kAdjectiveAfterDative);
            set_flag(adj, parser_flag::kDative, true);
        } else {
            set_flag(adj, parser_flag::kDative, false);
        }
        set_flag(adj, parser_flag::kStrong, false);
        set_flag(adj, parser_flag::kAfterArticle, true);
    }
}

}  // namespace correction_vocabulary

}  // namespace gorvan
