// Small tests and edits that the passes' hand-written operations share:
// what a word's text is or ends in, what its current translation holds,
// and class and translation changes that keep the record's bookkeeping.
#pragma once

#include <cstdint>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/german.h"
#include "kernel/util.h"
#include "kernel/word.h"
#include "parser/parser.h"

namespace gorvan::ops {

// Parser flag n (numbered from 1 as kernel/word.h's parser_flag names them).
inline bool has_flag(const in_word* w, int n) { return w && w->pflag[n - 1] != 0; }
inline void set_flag(in_word* w, int n) {
    if (w) w->pflag[n - 1] = 1;
}

// The source text equals the word, ignoring the case of ASCII letters only.
inline bool is(const in_word* w, const char* word) {
    return w && word && ascii_iequal_field(w->src, sizeof w->src, word);
}

// The source text is one of the words (a null-ended list).
inline bool is_one_of(const in_word* w, const char* const* words) {
    for (; *words; ++words)
        if (is(w, *words)) return true;
    return false;
}

// The source text is a word of the named list (data/grammar/word_lists.txt).
inline bool is_one_of(const in_word* w, Lists list) {
    return w && german::listed(list, w->src, strnlen(w->src, sizeof w->src));
}

// The source text ends with the text, letter case significant.
inline bool ends_in(const in_word* w, const char* end) {
    if (!w || !end) return false;
    const std::size_t n = strnlen(w->src, sizeof w->src);
    const std::size_t k = std::strlen(end);
    return k <= n && std::memcmp(w->src + n - k, end, k) == 0;
}

// The source text ends with one of the named list's words, letter case
// significant.
inline bool ends_in_one_of(const in_word* w, Lists list) {
    for (const char* const* e = german::words(list); *e; ++e)
        if (ends_in(w, *e)) return true;
    return false;
}

// The first (or second) character of the source text is an ASCII capital;
// umlauts count as neither capital nor small.
inline bool capitalised(const in_word* w) { return w && _isupper(w->src[0]); }
inline bool lower_case(const in_word* w) { return w && _islower(w->src[0]); }
inline bool second_capital(const in_word* w) { return w && w->src[0] && _isupper(w->src[1]); }
inline bool second_lower(const in_word* w) { return w && w->src[0] && _islower(w->src[1]); }

// The current translation contains the character.
inline bool holds(const in_word* w, char c) { return w && w->cur && std::strchr(w->cur, c) != nullptr; }

inline bool has_class(const in_word* w, std::uint8_t c) { return w && w->cls == c; }
inline bool class_in(const in_word* w, const char* set) {
    return w && w->cls && std::strchr(set, w->cls) != nullptr;
}

// A class change by an operation: the replaced class goes to the
// translation class. Setting the class a word already has changes nothing.
inline void set_class(in_word* w, std::uint8_t c) {
    if (!w || w->cls == c || stays_no_noun(w, c)) return;
    w->tran_cls = w->cls;
    w->cls = c;
    if (c == wc::kNoun) take_noun_gender(w->ga);
}

// The buffer the current translation designates and the room left in it;
// a current translation outside the record's own text is moved back there.
inline char* text_buffer(in_word* w, std::size_t* room) {
    if (!w->cur || w->cur < w->tran || w->cur >= w->tran + sizeof w->tran) w->cur = w->tran;
    *room = sizeof w->tran - static_cast<std::size_t>(w->cur - w->tran);
    return w->cur;
}

// Replaces the current translation with the text, cut to the buffer.
inline void set_text(in_word* w, const char* text) {
    if (!w) return;
    std::size_t room;
    char* buf = text_buffer(w, &room);
    copy_text(buf, room, text);
}

// Appends to the current translation, cut to the buffer.
inline void append_to_text(in_word* w, const char* text) {
    if (!w) return;
    std::size_t room;
    char* buf = text_buffer(w, &room);
    append_text(buf, room, text);
}

// Empties the current translation.
inline void empty_text(in_word* w) {
    if (w && w->cur) w->cur[0] = '\0';
}

// The record that follows in the sentence queue, or null.
inline in_word* after(in_word* w) { return w && w->q.next ? as_word(w->q.next) : nullptr; }

// The first entry from `from` to `to` whose class is c; `to` itself when
// none before it has the class (the caller decides whether `to` counts).
template <typename Parser>
short first_of_class(const Parser& p, short from, short to, std::uint8_t c) {
    for (short k = from; k < to; ++k) {
        const in_word* w = p.Entry1(k);
        if (!w) break;
        if (w->cls == c) return k;
    }
    return to;
}

// A verb takes person and number from its subject where its own form
// allows them (parser/verb_agreement.cpp); a subject of both numbers gives
// them only with both_numbers, and then the number the form allows.
// A subject that settles the verb's person (a personal pronoun that can
// only be the nominative, next to the verb) gives it whatever the verb's
// typed ending allows: the verb is marked so and keeps it to the end.
void take_person(in_word* verb, const in_word* subject, bool both_numbers, bool settled = false);
// The number of the third person that a typed finite form, which stands
// with no third person, points to ("bist" singular, "seid" plural); -1
// where the form allows a third person, or both numbers, or, where a
// subjunctive can stand, is a form in "-e" ("es gebe").
int third_person_number(const in_word* verb, bool subjunctive = true);
// A verb said to stand with both numbers (a subject "sie") takes the one
// its form allows with the person (0: any), both when it allows both, and
// keeps its own when it allows neither.
// The last word on a finite verb's person and number: when the passes left
// it with a person and number its own form rules out ("Die Zuschauer
// haben" read as third singular, "Elefanten gibt es" as plural), the
// number changes first, then the person.
void keep_own_person(in_word* verb);
// A sentence that opens with article phrases that can only be the
// nominative or the accusative ("Die Kinder", "Der Hund und die Katze")
// right before the finite verb, with no subject after the verb: the verb
// takes the phrases' number ("Die Kinder spielt" is "spielen"). words[0]
// is the frame.
void take_opening_noun_subject(in_word* const* words, int count);
// A plural phrase right after the finite verb at v, where nothing before
// the verb may be its subject and no other subject follows: the verb
// takes the third person plural ("Heute kommt die Kinder" is "kommen",
// "Im Garten spielt drei Kinder" is "spielen").
void take_following_noun_subject(in_word* const* words, int count, int v);

void settle_both_numbers(in_word* verb, int person);

// One match handed to an operation: the parser, the loop's step and the
// entries of array 1 around the match. Entries outside the array are null.
struct Match {
    CDeEnParser& p;
    RuleStep& st;

    short s() const { return st.s; }
    short e() const { return st.e; }
    in_word* at(int k) const {
        return k < 0 || k >= kParserArraySize ? nullptr : p.Entry1(static_cast<short>(k));
    }
    in_word* S() const { return at(st.s); }
    in_word* E() const { return at(st.e); }
    // Reloads array 1 so that the next match sees the new classes.
    void rebuild() const { p.RebuildWords(); }
    // The reload of an operation that wrote no field a reload reads
    // (CParser::RebuildWordsAfterOtherFields).
    void rebuild_after_other_fields() const { p.RebuildWordsAfterOtherFields(st); }
    // The reload of an operation that changed the records of entries first
    // to last only (CParser::RebuildWordsAfterEntries).
    void rebuild_entries(int first, int last) const {
        p.RebuildWordsAfterEntries(st, static_cast<short>(first), static_cast<short>(last));
    }
    // The rule's own replacement over the match.
    void apply() const { p.ApplyRuleReplacement(st); }
    // The start the rule goes on with.
    void next(int k) const { st.next = static_cast<short>(k); }
    void end_rule() const { st.go = false; }
    // Ends the whole table (and with it the pass) with the result.
    void end_table(short result) const {
        st.stop = true;
        st.result = result;
    }
    // The first entry from `from` up to `to` whose class is c; `to` when
    // none before it has the class (the caller decides whether `to` counts).
    short first_of_class(int from, int to, std::uint8_t c) const {
        return ops::first_of_class(p, static_cast<short>(from), static_cast<short>(to), c);
    }
};

}  // namespace gorvan::ops
