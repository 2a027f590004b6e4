// Noun forms: the capital letter, the genitive singular ending, and the
// plural by gender and declension codes with the irregular lists.
#include <cstring>
#include <initializer_list>

#include "generator/form_text.h"
#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/german.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

// An unstressed ending of the list after more than one letter takes
// "-s", whatever its last letter ("Marketings", "Lehrlings", not "Ringes").
bool genitive_in_s(const FormText& t) {
    for (const char* const* e = german::words(Lists::genitive_s_endings); *e; ++e)
        if (t.ends(*e) && t.length() > std::strlen(*e) + 1) return true;
    return false;
}

// The genitive singular of a masculine or neuter noun: "Tages",
// "Hauses", "Lehrers", "Autos"; a weak noun "Menschen", "Jungen".
void genitive(FormText& t, const in_gram& g) {
    if (t.length() == 0) return;
    if (gram_has(g, gl::kWeakNoun)) {
        t.append(t.ends("e") ? "n" : "en");
    } else if (t.ends("nis")) {
        t.append("ses");
    } else if (genitive_in_s(t)) {
        t.append("s");
    } else if (t.ends_in("ghdfbzsx\xE1") || t.ends("nn") || t.ends("lk")) {
        t.append("es");
    } else {
        t.append("s");
    }
}

// A weak noun, or a masculine one in "-e", in the singular keeps the "-en"
// or "-n" of its source form: outside the nominative it has that ending
// ("zum Patienten", "den Menschen", "den Aberglauben", "im Namen"), and
// German source and target decline alike.
void keep_weak_ending(FormText& t) {
    const char* ending = t.ends("e") ? "n" : "en";
    if (t.typed_with(ending)) t.append(ending);
}

// Appends the ending the word was typed with beyond the text, when it is
// one of the endings given; false when it was typed with none of them.
bool keep_typed_ending(FormText& t, std::initializer_list<const char*> endings) {
    for (const char* ending : endings) {
        if (t.typed_with(ending)) {
            t.append(ending);
            return true;
        }
    }
    return false;
}

// A strong masculine or neuter noun in the singular keeps the case ending
// it was typed with: the genitive "-es", "-s" or "-ses" ("des Geistes", never
// "Geists") and the old dative "-e" ("dem Kinde", "im Geiste"). German
// source and target decline alike.
bool keep_singular_ending(in_word* w, FormText& t) {
    if (keep_typed_ending(t, {"es", "s", "ses"})) {
        w->gen_flags |= kGenGenitiveKept;
        return true;
    }
    return keep_typed_ending(t, {"e"});
}

// A plural keeps the "-n" of the dative it was typed with ("den Leuten",
// "aus Fehlern"), or takes it where a correction rule gave it the dative
// ("zu den Bildern"); the rules build the plural of the other cases.
void keep_dative_plural(in_word* w, FormText& t) {
    if (w->number != 0 && !t.ends("n") && !t.ends("s") &&
        (t.typed_with("n") || (pflag(w, parser_flag::kFormByRule) && pflag(w, parser_flag::kDative))) &&
        !pflag(w, parser_flag::kGenitiveS)) {
        t.append("n");
        w->gen_flags |= kGenDativePluralKept;
    }
}

// An alternative of a noun stands in its place: it takes the case ending
// the noun kept from its typed form ("den H\x84usern{Heimen}", "des
// Hauses{Heims}"), which its own text was never typed with.
void take_owner_case(const in_word* owner, const in_word* w, FormText& t) {
    if (owner->gen_flags & kGenDativePluralKept && w->number != 0 && !t.ends("n") && !t.ends("s"))
        t.append("n");
    if (owner->gen_flags & kGenGenitiveKept && w->number == 0 && !pflag(w, parser_flag::kGenitive))
        genitive(t, w->ga);
}

// The plural of a noun built by rule from its gender and declension codes.
void plural(FormText& t, const in_gram& g, int number) {
    const bool s = gram_has(g, gl::kSingular), q = gram_has(g, gl::kPluralWithoutEnding);
    // The feminine list ends with the regular plural: a weak declension
    // code adds nothing to it.
    const bool feminine = gram_has(g, gl::kFeminine) && !s;
    if (feminine) t.apply_first(noun_feminine);
    if (gram_has(g, gl::kWeakNoun) && !feminine) t.append(t.ends("e") || t.ends("l") ? "n" : "en");
    if (gram_has(g, gl::kMasculine) && !s && !q && number == 1) {
        if (!t.apply_first(noun_masculine) && !gram_has(g, gl::kPlural)) t.append("e");
    }
    if (gram_has(g, gl::kPluralInEr) && !t.ends("r") && !t.ends("n")) t.append("er");
    if (gram_has(g, gl::kPluralAddsE) && !s && number == 2 && (t.ends("s") || t.ends("n") || t.ends("t")))
        t.append("e");
    if (gram_has(g, gl::kNeuter) && !s && !q && number == 1) {
        if (!t.apply_first(noun_neuter)) t.append("e");
    }
}

// A masculine or neuter noun typed as a singular form of its own that is
// no plural of it ("des Herrn", plural "Herren") is singular, whatever
// number it was read with: the typed form stands when the plural the rules
// built from the base is another.
void keep_typed_singular(const in_word* w, FormText& t, const char* base, const in_gram& g) {
    if (t.typed_with() || !gram_has(g, gl::kMasculine | gl::kNeuter)) return;
    const std::size_t n = std::strlen(base);
    char src[sizeof w->src];
    copy_text(src, sizeof src, w->src);
    stroemlwr(src);
    if (n == 0 || std::strncmp(src, base, n) != 0) return;
    static constexpr const char* kWeak[] = {"n", "en", "ns", nullptr};
    static constexpr const char* kStrong[] = {"s", "es", "e", "ses", nullptr};
    const bool weak = gram_has(g, gl::kWeakNoun) || (gram_has(g, gl::kMasculine) && base[n - 1] == 'e');
    for (const char* const* ending = weak ? kWeak : kStrong; *ending; ++ending) {
        if (std::strcmp(src + n, *ending) == 0) {
            t.assign(src);
            return;
        }
    }
}

// The form of the word by its class codes and marks.
void noun_form_by_codes(in_word* w, FormText& t, PhraseTail& tail, const in_word* owner) {
    // A noun the parser made of a word the finder read as a verb form ("das
    // Wahre", "jeder Reiche", "die L\x94hne") has the verb's infinitive for
    // its translation: the noun is the word as typed.
    if (w->cls0 == wc::kVerb && w->tran_cls == wc::kVerb && t.may_keep_typed()) t.assign_typed();
    w->src[0] = tooemupper(w->src[0]);
    const in_gram& g = w->ga;
    if (gram_has(g, gl::kUndeclined | gl::kUndeclinedNoun)) {
        keep_dative_plural(w, t);
        return;
    }
    const bool transliterated = w->link == link_mark::kTranslit;
    const bool b_singular = gram_has(w->gb, gl::kSingular);

    if (w->number == 0 && !transliterated && !pflag(w, parser_flag::kNoCaseEnding) && !b_singular) {
        // A stored form behind "3" is a plural: the singular keeps the base.
        t.cut_at_digit();
        const bool masculine_or_neuter =
            gram_has(g, gl::kMasculine | gl::kNeuter) || !gram_has(g, gl::kFeminine);
        const bool weak = gram_has(g, gl::kWeakNoun) || (gram_has(g, gl::kMasculine) && t.ends("e"));
        if (masculine_or_neuter && !weak && !gram_has(g, gl::kSingular | gl::kPlural) &&
            keep_singular_ending(w, t)) {
            // typed with its own genitive or dative ending
        } else if (pflag(w, parser_flag::kGenitive) && !gram_has(g, gl::kSingular | gl::kPlural) &&
                   masculine_or_neuter && (!t.typed_with() || pflag(w, parser_flag::kGenitiveS))) {
            // A noun typed as its base form is no genitive, whatever the
            // mark says ("das in der Kasse befindliche Geld"), unless a
            // correction rule gave it the genitive ("wegen des Wetters").
            genitive(t, g);
        } else if (weak) {
            keep_weak_ending(t);
        }
    } else if ((w->number == 1 || w->number == 2) && !transliterated && !b_singular && t.ends("en") &&
               t.typed_with("s")) {
        // A noun in "-en" typed with "-s" ("des Liebens", "des Arbeitens")
        // is a genitive singular: no plural of it ends so.
        t.append("s");
    } else if ((w->number == 1 || w->number == 2) && !transliterated && !b_singular) {
        // A translation that is the typed form itself (a plural written out
        // whole: "sachen") is the plural already.
        // A number left open (2) means that the typed form fits either: it
        // keeps the ending it was typed with ("auf Wahlplakaten").
        if (!t.take_stored('3', false) && (!t.typed_with() || pflag(w, parser_flag::kFormByRule)) &&
            !(w->number == 2 && keep_typed_ending(t, {"e", "en", "n", "er", "ern", "es", "s"}))) {
            char base[sizeof w->tran];
            copy_text(base, sizeof base, t.text());
            plural(t, g, w->number);
            keep_dative_plural(w, t);
            keep_typed_singular(w, t, base, g);
        } else {
            keep_dative_plural(w, t);
        }
    }
    if (owner) take_owner_case(owner, w, t);
    tail.append_to(t);
    if (w->mark == mark_letter::kJoinPrefix) {
        t.append(w->prefix_tran);
        w->prefix_tran[0] = 0;
    }
}

// The finder finds a word by a key without accents, so that a noun form
// that differs from the typed word in its accents alone ("gro\xE1m\x81tter"
// for "Gro\xE1mutter", "s\x81ndenbocke" for "S\x81ndenb\x94cke", "gr\x94\xE1e"
// for "Gro\xE1e") belongs to another word of that key: the word is the one
// typed.
void keep_typed_accents(const in_word* w, FormText& t) {
    if (stroemaicmp(w->src, t.text(), "DE") != 0 || stroemicmp(w->src, t.text()) == 0) return;
    char typed[sizeof w->src];
    copy_text(typed, sizeof typed, w->src);
    stroemlwr(typed);
    t.assign(typed);
}

}  // namespace

void noun_form(in_word* w, FormText& t, PhraseTail& tail, const in_word* owner) {
    // Before the codes for a translation of other accents ("gr\x94\xE1en" for
    // "der Gro\xE1en"), whose endings the typed word has already; after them
    // for a form built ("gro\xE1m\x81tter" for "Gro\xE1mutter").
    keep_typed_accents(w, t);
    noun_form_by_codes(w, t, tail, owner);
    keep_typed_accents(w, t);
}

}  // namespace gorvan
