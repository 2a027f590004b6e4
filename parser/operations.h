// The tests and changes on word records that the phrase and final passes'
// operations share, beside those of parser/ops.h. Every test takes a record
// that may be missing (a neighbour beyond either end of the array) and is
// false for it; every change does nothing to a missing record.
#pragma once

#include <cstdint>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/util.h"
#include "kernel/word.h"
#include "parser/corrections.h"
#include "parser/operation_table.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {
namespace ops {

// A grammar fact of the word's block A (kernel/gram.h): some of the bits
// set, none of them set (and the record there), set, cleared.
inline bool has(const in_word* w, GramBit b) { return w && gram_has(w->ga, b); }
inline bool lacks(const in_word* w, GramBit b) { return w && !gram_has(w->ga, b); }
inline void add_bit(in_word* w, GramBit b) {
    if (w) gram_set(w->ga, b);
}
inline void drop_bit(in_word* w, GramBit b) {
    if (w) gram_clear(w->ga, b);
}
// Some of the bits of the first semantic mask.
inline bool s0_any(const in_word* w, std::uint32_t bits) { return w && (w->sem[0] & bits) != 0; }
inline void s0_set(in_word* w, std::uint32_t bits) {
    if (w) w->sem[0] |= bits;
}

// The word a group head stands for: its group noun when set, else itself.
inline in_word* word_of(in_word* w) { return w && w->group_noun ? w->group_noun : w; }

inline bool tcls_is(const in_word* w, unsigned char cls) { return w && w->tran_cls == cls; }
// Class or translation class is cls.
inline bool reads_as(const in_word* w, unsigned char cls) { return has_class(w, cls) || tcls_is(w, cls); }

inline bool translation_empty(const in_word* w) { return !w || !w->cur || !w->cur[0]; }

// The word's own form as its translation: its source text, the first letter
// in lower case (the output gives it the capital the source has).
inline void typed_form(in_word* w) {
    if (!w) return;
    char text[sizeof w->src];
    copy_text(text, sizeof text, w->src);
    text[0] = tooemlower(text[0]);
    set_text(w, text);
}

// Puts text in front of the prefix translation.
inline void prefix_translation_insert(in_word* w, const char* text) {
    if (w) insfst(w->prefix_tran, text);
}

// A class change on a record with the whole bookkeeping of a class change: a
// group head's saved class follows, so that the change outlives the grouping.
inline void set_cls(in_word* w, unsigned char cls) {
    if (w) set_class_record(w, cls);
}

// An operation of a rule table: what the match of a rule whose row carries
// the operation's number does. True: the operation handled the match; false:
// the rule's replacement applies.
using Operation = bool (*)(CDeEnParser& p, RuleStep& st);

using Operations = OperationTable<Operation>;

// Runs the correction rule or the operation the rule's row names; false
// (the replacement applies) when the table has no function of that number.
inline bool run_operation(const Operations& table, CDeEnParser& p, RuleStep& st) {
    if (st.rule->correction) return corrections::run(*st.rule->correction, ops::Match{p, st});
    const Operation run = table[st.rule->op];
    return run && run(p, st);
}

// The entries an operation names: F the first matched (entry s), L the last
// (entry e), P the one before the last, F1 the one after the first, and the
// record that follows F in the sentence queue. A neighbour outside the array
// is null.
struct Matched {
    short s, e, s1;
    in_word *F, *L, *P, *F1, *next_of_F;
};
inline Matched matched(const CParser& p, const RuleStep& st) {
    in_word* f = p.Entry1(st.s);
    return {st.s,
            st.e,
            static_cast<short>(st.s + 1),
            f,
            p.Entry1(st.e),
            p.Entry1(static_cast<short>(st.e - 1)),
            p.Entry1(static_cast<short>(st.s + 1)),
            f ? next_word(f) : nullptr};
}

// The class the translation gave the word becomes its class again. A word
// without one keeps its class: a class byte 0 would cut the picture short.
inline void back_to_translation_class(in_word* w) {
    if (w && w->tran_cls) set_cls(w, w->tran_cls);
}

// The noun's and the preposition's "&" letters ask for a preposition: the
// preposition reads as a particle and the noun's letter is 0xA0, or both
// letters are the same one strictly between 0xA0 and 0xAA.
bool amp_letters_fit(const in_word* noun, const in_word* prep);
// The noun's first "&" case mark picks a row of the table: the noun's mark
// letter, the preposition's case set, link mark "P" and text (by the noun's
// &-number). False, with nothing changed, when the noun has no case mark.
bool choose_preposition(const preposition_row* rows, in_word* noun, in_word* prep);

}  // namespace ops
}  // namespace gorvan
