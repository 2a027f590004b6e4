// The word-class pass: the first German pass, which settles each word's
// class letter in context with two flat rule tables and one grouped table,
// and decides whether the later passes run.

#include <cstring>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/dump.h"
#include "kernel/german.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "platform/system.h"

namespace gorvan {

short CDeEnParser::WordClassAnalys() {
    if (!picture1) return 0;
    RebuildWords();
    wrque(queue);
    MaskBrackets();
    ReadNounsByCapitals();
    // Two operations end the pass early: no picture line, no key wait.
    short r = ApplyRuleTable(RuleTableId::wordclass);
    if (r != kRulesRanThrough) return r;
    r = ApplyRuleTable(RuleTableId::wordclass2);
    if (r != kRulesRanThrough) return r;
    count1 = BuildGroupsA(queue, array1, picture1);
    r = ApplyRuleTable(RuleTableId::wordclass_group);
    if (r != kRulesRanThrough) return r;
    RestoreWords();
    RebuildWords();
    wnprintf("\n  Wortarten:%s\n", picture1);
    if (wait_for_key) read_key();
    return 1;
}

namespace {

// Where a sentence, or a sentence inside it, begins: after the frame, a
// colon, a quotation mark, an opening bracket, a dash or a stop. A word
// there is written with a capital whatever its class.
bool opens_sentence(const in_word* before) {
    if (!before || before->cls == wc::kFrame) return true;
    if (before->kind != word_kind::kDelimiter) {
        const std::size_t n = strnlen(before->src, sizeof before->src);
        return n > 0 && before->src[n - 1] == '.';
    }
    return std::strchr(":\"'(-.!?;", before->src[0]) != nullptr;
}

inline bool capital(char c) { return isoemupper(c) && !isoemlower(c); }
inline bool small(char c) { return isoemlower(c) && !isoemupper(c); }

// Typed with a capital first letter and not in capitals throughout (an
// acronym). The entry readers lower-case the first letter of a verb
// reading, so there the tokenizer's count of the capitals typed tells: it
// is more than the capitals left (sharp s, its own capital, may count).
bool typed_capitalised(const in_word* w) {
    bool smalls = false;
    int capitals = 0, sharp = 0;
    for (const char* p = w->src + 1; *p; ++p) {
        smalls = smalls || small(*p);
        if (capital(*p)) ++capitals;
        if (*p == '\xE1') ++sharp;
    }
    if (!smalls) return false;
    if (capital(w->src[0])) return true;
    return small(w->src[0]) && w->q.did - sharp > capitals;
}

// A reading of the class among the translation's variants (a class letter
// after the first text: "wertNwert").
bool has_reading(const in_word* w, char cls) { return w->cur && w->cur[0] && std::strchr(w->cur + 1, cls); }

// A verb reading whose form is the infinitive ("das Schreiben") or its
// genitive ("des Weglassens", "des Erinnerns"; no verb form ends so).
bool infinitive_reading(const in_word* w) {
    if (w->cls != wc::kVerb && w->cls != wc::kNounOrVerb && w->cls != wc::kUndecided) return false;
    std::size_t n = strnlen(w->src, sizeof w->src);
    if (n > 4 && w->src[n - 1] == 's') --n;
    return n > 3 && w->src[n - 1] == 'n' &&
           (w->src[n - 2] == 'e' || w->src[n - 2] == 'r' || w->src[n - 2] == 'l');
}

// The first reading among the translation's variants that is no noun
// ("weitNweitDweit": "D"); 0 when there is none. A numeral reading does
// not count: it would make the noun after it plural ("die zweite Frau").
std::uint8_t other_reading(const in_word* w) {
    if (!w->cur || !w->cur[0]) return 0;
    for (const char* p = w->cur + 1; *p; ++p)
        if (*p >= 'A' && *p <= 'Z' && *p != wc::kNoun)
            return *p == wc::kNumeral ? 0 : static_cast<std::uint8_t>(*p);
    return 0;
}

bool noun_class(std::uint8_t c) { return c == wc::kNoun || c == wc::kNounPlural; }

// Whether a word is typed with an adjective's ending.
bool attributive_ending(const in_word* w) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    if (n < 3) return false;
    if (w->src[n - 1] == 'e') return true;
    return w->src[n - 2] == 'e' && std::strchr("nrsm", w->src[n - 1]) != nullptr;
}

// Whether the determiner is an article or a possessive before a noun typed
// small: a form of the paradigms the list names, but for the feminine
// dative and genitive of the possessives ("meiner", "einer"), which stand
// for a noun as often.
bool article_of_a_small_noun(const in_word* det) {
    const determiner_form* f = german::find_determiner(det->src, strnlen(det->src, sizeof det->src));
    if (!f || f->variant || f->paradigm == Paradigm::none) return false;
    const determiner_paradigm* p = german::paradigm(f->paradigm);
    if (!p || !german::listed(Lists::small_noun_article_paradigms, p->name)) return false;
    return f->paradigm == Paradigm::der ||
           !(f->readings & german::reading_bit(german::kFeminine, german::kDative));
}

// Whether a word typed small with a noun reading stands right after an
// article read as one (and adjectives) and is that noun ("die freunde", "eine reise"). Not
// after a relative pronoun ("die reisen wollen"), a pronoun such as
// "keiner", "jeder" or "diese" ("keiner wei\xE1"), nor a word that may be
// an adjective ("das gleiche", "eine stille") or is a verb's infinitive or
// plural ("die spielen lieber", "einen kippen"), nor one before a personal
// pronoun or a noun ("das essen wir").
bool noun_after_article(in_word* const* words, short k) {
    const in_word* w = words[k];
    // Back over adjectives with an ending ("eine halbe stunde").
    short j = static_cast<short>(k - 1);
    while (j > 1 && words[j] && words[j]->kind == word_kind::kWord && words[j]->cls == wc::kAdjective &&
           attributive_ending(words[j]))
        --j;
    // After an adjective the word may be a verb after a noun made of the
    // adjective ("der Freie sucht"): only a form in "-e" ("die besten
    // freunde"), before a word that is no verb or at the end ("die besten
    // freunde."), not before a comma ("der andere anfange, ...").
    const bool after_adjective = j < k - 1;
    if (after_adjective) {
        const std::size_t n = strnlen(w->src, sizeof w->src);
        if (!n || w->src[n - 1] != 'e') return false;
        const in_word* next = words[k + 1];
        if (!next ||
            (next->kind == word_kind::kWord && (next->cls == wc::kVerb || next->cls == wc::kAuxiliary)))
            return false;
        if (next->kind != word_kind::kWord && next->cls != wc::kFrame) return false;
    }
    const in_word* det = words[j];
    if (!det || det->kind != word_kind::kWord || det->cls != wc::kDeterminer) return false;
    if (has_reading(w, wc::kAdjective)) return false;
    const std::size_t len = strnlen(w->src, sizeof w->src);
    if (len < 3) return false;
    const char last = w->src[len - 1], before_last = w->src[len - 2];
    if (last == 'n' && (before_last == 'e' || before_last == 'r' || before_last == 'l')) return false;
    if (!article_of_a_small_noun(det)) return false;
    const in_word* before = j >= 1 ? words[j - 1] : nullptr;
    if (before && before->kind == word_kind::kDelimiter && before->src[0] == ',') return false;
    const in_word* after = words[k + 1];
    return !(after && after->kind == word_kind::kWord &&
             (after->cls == wc::kPersonalPronoun || noun_class(after->cls) || after->cls == wc::kNounOrVerb));
}

}  // namespace

void CDeEnParser::ReadNounsByCapitals() {
    for (short k = 1; k + 1 < count1; ++k) {
        in_word* w = array1[k];
        if (!w || w->kind != word_kind::kWord || !w->src[0]) continue;
        std::uint8_t cls = 0;
        if (!noun_class(w->cls)) {
            if (typed_capitalised(w) && !opens_sentence(array1[k - 1]) &&
                (has_reading(w, wc::kNoun) || infinitive_reading(w)))
                cls = wc::kNoun;
            else if (w->cls == wc::kNounOrVerb && w->q.did == 0 && has_reading(w, wc::kNoun) &&
                     noun_after_article(array1, k)) {
                // Not through set_class, which keeps a word typed small
                // from becoming a noun elsewhere.
                w->tran_cls = w->cls;
                w->cls = wc::kNoun;
                picture1[k] = static_cast<char>(w->cls);
            }
        } else if (w->q.did == 0 && !noun_after_article(array1, k)) {
            // A noun reading of a word typed without a capital gives way to
            // the finder's other reading ("an der Wand h\x84ngen").
            if (w->tran_cls && !noun_class(w->tran_cls) && w->tran_cls != wc::kUnknown &&
                w->tran_cls != wc::kKept)
                cls = w->tran_cls;
            else
                cls = other_reading(w);
        }
        if (cls) {
            ops::set_class(w, cls);
            picture1[k] = static_cast<char>(w->cls);
        }
    }
}

}  // namespace gorvan
