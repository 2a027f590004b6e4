// The generator's word-form steps: the current translation of a word,
// edited in place inside the word's translation text, and the steps of
// each class. Internal to the generator.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "generator/form_rules.h"
#include "kernel/german.h"
#include "kernel/gram.h"
#include "kernel/util.h"
#include "kernel/word.h"

namespace gorvan {

class DictionarySystem;

// The text a form is built in: the word's current translation. Every edit
// stays inside the word's 255-byte translation text.
class FormText {
public:
    // Brings a current translation held elsewhere into the word's own text.
    explicit FormText(in_word* w);

    char* text() const { return w_->cur; }
    std::size_t length() const { return std::strlen(w_->cur); }
    // The letter k places from the end (0 the last); NUL before the start.
    unsigned char last(std::size_t k = 0) const;
    bool ends(const char* ending) const;
    bool ends_in(const char* letters) const;  // the last letter is one of them
    bool ends_in_one_of(Lists list) const;    // ends with one of the list's words
    void cut(std::size_t n);
    void append(const char* s);
    void replace(std::size_t n, const char* s) {
        cut(n);
        append(s);
    }
    // Cuts the text at its first digit.
    void cut_at_digit();
    // Makes the text after the first stored-form digit the text, up to the
    // next digit; false (and the text cut at its first digit) when the
    // digit is not there. With skip_second, one more digit right after it
    // is passed over too.
    bool take_stored(char digit, bool skip_second);
    // Whether the word was typed as the text with the ending after it,
    // letter case aside ("" for the text itself): the form is the one the
    // source has.
    bool typed_with(const char* ending = "") const;
    // Whether the word was typed as the text with the "e" of its final "en"
    // left out ("gehn", "schaun", "besondern"): the same form, in a spelling
    // of verse and speech.
    bool typed_without_e() const;
    // Puts s in front of the text from position at on.
    void insert(std::size_t at, const char* s);
    // Makes s the text (cut to the room there is).
    void assign(const char* s) { copy_text(w_->cur, room(), s); }
    // Makes the word as typed the text, its first letter in lower case (the
    // output gives it the capital the source has).
    void assign_typed();
    // Whether the word as typed may stand where the rules build another
    // form of its translation: only where the dictionaries translate the
    // typed word into itself (translates_into_itself below), never for an
    // alternative. Every step that keeps a typed form of its own accord
    // asks this last; the dictionaries are asked once, when it is first
    // asked.
    bool may_keep_typed() const;
    void ask_dictionaries(DictionarySystem* dics, bool alternative) {
        dics_ = dics;
        alternative_ = alternative;
    }
    // A verb typed as the "zu" infinitive of its translation, "zu" after its
    // separable part ("auszudr\x81" "cken" for "ausdr\x81" "cken",
    // "kennenzulernen"), stays as typed: true when it was.
    bool keep_zu_infinitive();
    // The first rule of the list whose ending the text ends with, applied;
    // false when none matches.
    bool apply_first(const ending_rule* rules);

private:
    std::size_t room() const;
    in_word* w_;
    DictionarySystem* dics_ = nullptr;
    bool alternative_ = false;
    mutable int may_keep_typed_ = -1;  // not asked yet
};

// The text from the first blank of a translation on, set aside while the
// head word takes its form and appended again afterwards.
struct PhraseTail {
    char text[sizeof(in_word::tran)] = "";
    bool pending = false;
    // Appends the tail now, so that the frame does not append it again.
    void append_to(FormText& t) {
        if (pending) t.append(text);
        pending = false;
    }
};

// Whether the dictionaries translate the typed word into itself, in a
// dictionary from German into German: its entry's translation is its own
// headword ("machten" into "machten"), or the headword of an entry of the
// same dictionary that translates into itself, of which the typed word is
// a form ("hunde" into "hund", "sind" into "sein"). Only such a word may
// be kept as typed; an entry that translates it into another word ("alt"
// into "betagt") gives that word, in the form the marks ask for, whatever
// its class. Dictionaries into another language are not asked: their
// words keep the typed forms as before.
bool translates_into_itself(DictionarySystem* dics, const in_word* w);

// The case ending a noun kept from its typed form, marked in its
// generator flags for its alternatives to take as well: the dative
// plural's "-n" ("den H\x84usern"), a genitive's "-s" or "-es".
inline constexpr std::uint8_t kGenDativePluralKept = 0x4;
inline constexpr std::uint8_t kGenGenitiveKept = 0x8;

// The class cases of the word-form frame, each on the word's text.
void verb_form(in_word* w, FormText& t);
// A verb form typed with an umlaut that none of its verb's forms has is a
// form of another verb, which the look-up read through the letters without
// it ("s\x84gt" as "sagen", "dr\x81ckt ... aus" as "ausdrucken", "b\x84ckt"
// through "backt"): the form built keeps the typed umlaut in the stem it
// shares with the typed word ("er s\x84gt", "du s\x84gst"). A verb whose
// present changes its stem to one with an umlaut has it ("ihr f\x84hrt" is
// "ihr fahrt"). True when an umlaut was kept.
bool keep_typed_umlaut(const in_word* w, FormText& t, const char* infinitive);
// With owner, w is an alternative of that noun (another meaning or
// variant, standing in its place): it takes the case the noun has.
void noun_form(in_word* w, FormText& t, PhraseTail& tail, const in_word* owner = nullptr);
// Adjectives (class "A") and the nine context classes of adjectives and
// determiners; false for any other class.
bool adjective_form(const QUE_PAIR* words, in_word* w, FormText& t, PhraseTail& tail);
// A present participle typed with or without an adjective ending whose
// text is its infinitive ("denkende": "denken") gets the participle as its
// text ("denkend"); false (the text unchanged) otherwise.
bool present_participle_base(const in_word* w, FormText& t);
// An adjective left without an ending takes the ending its source form has
// beyond the text ("gesamte" on "gesamt"); false when the source is no
// form of the text.
bool keep_source_ending(const in_word* w, FormText& t);
// An adjective typed with the ending that its determiner and noun, as
// typed, ask for keeps that form; false (the text unchanged) otherwise.
// With own_noun the adjective stands for its noun ("die Alten"). A typed
// ending that fits the noun in no case is replaced by the one that the
// determiner (as it comes out) and the noun settle together; where the
// typed ending fits the noun in another case, that form is only handed out
// through settled (when given), for the caller to weigh against the rules.
bool keep_agreeing_form(const QUE_PAIR* words, const in_word* w, FormText& t, bool own_noun = false,
                        std::string* settled = nullptr);

// A word typed small that the finder read as a noun in an adjective's form
// ("untere": "unteres") before a noun typed with its capital is that
// adjective: it keeps its typed form where the ending agrees with the
// determiner and noun, and takes the ending they settle where it does not;
// false (the text unchanged) otherwise.
bool small_adjective_read_as_noun(const QUE_PAIR* words, const in_word* w, FormText& t);
// An adjective typed with an ending before another adjective that a pass
// read as an adverb ("die entsprechendem lokalen Dateien"): an adverb takes
// no ending, so it is the phrase's adjective and takes the ending that
// determiner and noun settle, or keeps its own where that agrees.
bool adjective_read_as_adverb(const QUE_PAIR* words, const in_word* w, FormText& t);

// The strong verb the text is (itself or after verb prefixes), or null.
const strong_verb* find_strong_verb(const char* text);
// Where a participle built from the infinitive takes "ge": after its
// separable prefixes; -1 when it takes none (an inseparable prefix, or a
// verb in "ieren").
int ge_position(const char* infinitive);
// The length of the separable prefix (or one that may be separable) the
// text begins with, after which the finder cuts a "zu" or "ge", leaving a
// stem of at least `stem` letters; 0 when there is none.
std::size_t split_prefix_length(const char* text, std::size_t stem = 4);
// A word the finder split into a particle ("zu", "ge") and a rest
// ("abzuhauen": "zu", "abhauen") is written as one word again when the
// rest came out as it went in, or with the particle where the word had it.
void join_split_particle(QUE_PAIR* words, in_word* rest, FormText& t);
// The same for a rest left untranslated, which is written as typed.
void keep_split_word(QUE_PAIR* words, in_word* rest);

// Parser flag n (1 to 14) of the word is set.
inline bool pflag(const in_word* w, int n) { return w->pflag[n - 1] == 1; }

}  // namespace gorvan
