// Verb forms: the finite form of a verb translation (an infinitive, or a
// past form the target look-up found) by person, number and verb form.
#include <cstring>

#include "generator/form_text.h"
#include "kernel/chars.h"
#include "kernel/strong_past.h"

namespace gorvan {

namespace {

// Whether the stem of an infinitive in "en" takes an "e" before the
// endings "st" and "t": after "d" and "t" ("findet", "arbeitest"), and
// after "m" or "n" that follows another consonant than l, r, m, n or h
// ("atmet", "rechnest", "oeffnet"), where an "h" counts only in "ch".
bool stem_takes_e(const FormText& t) {
    if (!t.ends("en")) return false;
    const unsigned char c = t.last(2), before = t.last(3);
    if (c == 'd' || c == 't') return true;
    if (c != 'm' && c != 'n') return false;
    if (before == 'h') return t.last(4) == 'c';  // "rechnen", but "wohnen"
    return before && !std::strchr("aeiouy\x84\x94\x81lrmn", before);
}

// The regular ending of the third person singular or the second person
// plural: "geht", "findet", "atmet"; with verb form 0 also "wandert" and
// "sammelt"; with verb form 1 only the stems that take an "e".
void regular_t_form(FormText& t, int verb_form) {
    if (stem_takes_e(t))
        t.replace(2, "et");
    else if (verb_form != 1 && t.ends("en"))
        t.replace(2, "t");
    else if (verb_form == 0 && t.ends_in_one_of(Lists::short_infinitive_endings))
        t.replace(1, "t");
}

// The present tense, second person singular: "gehst", "findest", "reist".
void second_singular(FormText& t) {
    if (const strong_verb* v = find_strong_verb(t.text())) {
        t.replace(v->cut, v->second);
    } else if (stem_takes_e(t)) {
        t.replace(2, "est");
    } else if (t.ends("en")) {
        const unsigned char c = t.last(2);
        t.replace(2, c == 's' || c == 'x' || c == 'z' || c == 0xE1 ? "t" : "st");
    } else if (t.ends_in_one_of(Lists::short_infinitive_endings)) {
        t.replace(1, "st");
    }
}

// The past tense from the third person singular that the target look-up
// found ("machte", "ging"); a past form that is already personal ("gingst",
// "machten", "gingt") stays as it is, and so does an infinitive that no
// look-up replaced.
void past_form(FormText& t, int person, bool plural) {
    if (t.ends_in_one_of(Lists::infinitive_endings)) return;
    if (plural && person == 2) {
        if (!t.ends("t")) t.append("t");
    } else if (plural) {
        if (t.ends("e"))
            t.append("n");
        else if (!t.ends("en"))
            t.append("en");
    } else if (person == 2 && !t.ends("st")) {
        // After an s-sound "-t" is the second person already ("hie\xE1t",
        // "sa\xE1t").
        if (t.ends("t") && std::strchr("sxz\xE1", t.last(1)) && t.last(1)) return;
        if (t.ends("e"))
            t.append("st");
        else if (t.ends_in("sxzt\xE1") || t.ends("d"))
            t.append("est");
        else
            t.append("st");
    }
}

// A verb typed in the old spelling ("i\xE1t", "fa\xE1t", "mu\xE1") keeps it:
// "\xE1" where the new spelling writes "ss" at the end of the word or before
// the ending "t".
void keep_old_sharp_s(const in_word* w, FormText& t) {
    if (!std::memchr(w->src, 0xE1, strnlen(w->src, sizeof w->src))) return;
    if (t.ends("sst"))
        t.replace(3, "\xE1t");
    else if (t.ends("ss"))
        t.replace(2, "\xE1");
}

bool ends_as_strong_t_past(const FormText& t) {
    return gorvan::ends_as_strong_t_past(t.text(), std::strlen(t.text()));
}

// Whether the text holds an umlaut.
bool has_umlaut(const char* text) {
    for (; *text; ++text)
        if (std::strchr("\x84\x94\x81\x8E\x99\x9A", *text)) return true;
    return false;
}

// The first and third person singular of a past typed in another person:
// "lebtet", "lebtest", "lebten" are "lebte"; "nahmt", "nahmst", "nahmen"
// are "nahm"; "hieltet", "standest" are "hielt", "stand".
void past_stem(FormText& t) {
    if (t.ends("e") || ends_as_strong_t_past(t)) return;
    // A strong stem in "t" or "d" takes "-est", "-et" and "-en" whole.
    for (const char* ending : {"est", "et", "en"}) {
        if (!t.ends(ending)) continue;
        t.cut(std::strlen(ending));
        if (ends_as_strong_t_past(t) || t.ends("d")) return;
        t.append(ending);
        break;
    }
    if (t.ends("test"))
        t.cut(2);
    else if (t.ends("tet") || t.ends("ten"))
        t.cut(1);
    else if (t.ends("st") || t.ends("en"))
        t.cut(2);
    else if (t.ends("t"))
        t.cut(1);
}

// The same for a past subjunctive: no past indicative has an umlaut, so a
// stem with one and without its "-e" is a past subjunctive's, shortened
// ("k\x84mst", "w\x84rt", "w\x81rden" are "k\x84me", "w\x84re", "w\x81rde").
void past_base(FormText& t) {
    past_stem(t);
    if (!t.ends("e") && has_umlaut(t.text())) t.append("e");
}

// The ending of the person and number that a stem of the tense ("past" or
// "present") takes, appended.
void append_person_ending(FormText& t, const char* tense, int person, bool plural) {
    if (person < 1 || person > 3) return;
    const unsigned char last = t.last();
    for (const finite_ending* r = finite_endings; r->tense; ++r) {
        if (std::strcmp(r->tense, tense) != 0) continue;
        if (std::strcmp(r->letters, "*") != 0 && !(last && std::strchr(r->letters, last))) continue;
        if (const char* ending = r->ending[(plural ? 3 : 0) + person - 1]) t.append(ending);
        return;
    }
}

// The stem of a typed form that is the past of one verb and the present of
// another ("gelangst", "gelangt", "gelangen" of "gelangen"), left as the
// text; false (the text unchanged) otherwise.
bool shared_present_stem(FormText& t) {
    for (const shared_stem* s = shared_stems; s->stem; ++s) {
        for (const char* ending : {"st", "t", "en"}) {
            const std::size_t n = std::strlen(s->stem), e = std::strlen(ending);
            if (t.length() != n + e || !t.ends(ending) || std::strncmp(t.text(), s->stem, n) != 0) continue;
            t.cut(e);
            return true;
        }
    }
    return false;
}

// A present singular typed with the weak ending on the infinitive's stem,
// of a verb whose present is weak as well ("erschreckt", "quellst"),
// takes the person's weak ending; false (the text unchanged) otherwise.
bool weak_present_form(const in_word* w, FormText& t, int person) {
    const strong_verb* v = find_strong_verb(t.text());
    if (!v || !t.ends("en")) return false;
    bool weak = false;
    for (const weak_present* p = weak_presents; p->verb; ++p)
        if (std::strcmp(p->verb, v->verb) == 0) weak = true;
    const std::size_t stem = t.length() - 2, n = strnlen(w->src, sizeof w->src);
    if (!weak || n <= stem || ascii_tolower(w->src[n - 1]) != 't') return false;
    for (std::size_t i = 0; i < stem; ++i)
        if (tooemlower(w->src[i]) != t.text()[i]) return false;
    t.cut(2);
    const char last = t.text()[stem - 1];
    t.append(person == 2 && !std::strchr("sz\xE1x", last) ? "st" : "t");
    return true;
}

// The letter an umlaut is written on ("a" for "\x84"), or the letter itself.
char base_letter(char c) {
    const char* umlaut = std::strchr("\x84\x94\x81", c);
    return c && umlaut ? "aou"[umlaut - "\x84\x94\x81"] : c;
}

// Whether the word was typed as the text, letter case aside, or with an
// umlaut where the text has its base letter: the look-up read it through
// the key without it ("b\x84ckt" as "backt").
bool typed_as_text(const in_word* w, const FormText& t) {
    if (t.typed_with()) return true;
    const char* text = t.text();
    std::size_t i = 0;
    for (; w->src[i] && text[i]; ++i)
        if (base_letter(tooemlower(w->src[i])) != text[i]) return false;
    return !w->src[i] && !text[i];
}

// Whether the letter is a consonant.
bool consonant(unsigned char c) { return c && !std::strchr("aeiouy\x84\x94\x81", c); }

// Whether a form that the dictionaries hold as typed is a present
// subjunctive's first or third person singular, its stem in "-e"
// ("k\x94nne", "m\x81sse"; "sei" aside). No present indicative ends so but
// the first person of a verb in "-eln" or "-ern" ("handle", "wandre"),
// which is left alone. The second persons in "-est" and "-et" are the
// older present's as well ("qu\x84let er"), and stay.
bool present_subjunctive_stem(const FormText& t) {
    return t.ends("e") && !((t.last(1) == 'l' || t.last(1) == 'r') && consonant(t.last(2)));
}

// The stem of a present's second or third person singular that the
// dictionaries hold as typed, not as its infinitive ("backt", "backst", the
// weak forms beside "b\x84ckt"), left as the text: the two persons share
// their stem, changed or not. False (the text unchanged) where the two are
// one form ("liest", "hei\xE1t") or the ending is not plain ("arbeitest",
// "tritt").
bool singular_present_stem(FormText& t) {
    if (t.ends("st")) {
        if (!consonant(t.last(2)) || std::strchr("sxz\xE1td", t.last(2))) return false;
        t.cut(2);
        return true;
    }
    if (t.ends("t") && consonant(t.last(1)) && !std::strchr("sxz\xE1td", t.last(1))) {
        t.cut(1);
        return true;
    }
    return false;
}

// A finite form whose person its subject settled is built from the form
// typed, in the typed form's own tense and mood, never another's: "er
// kauften" is "er kaufte" (not "kauft"), "wir h\x84ttet" "wir h\x84tten",
// "du w\x84re" "du w\x84rest", "wir k\x94nne" "wir k\x94nnen". A past or
// past subjunctive (verb form 1) takes the person's ending on its past
// stem, which the look-up may have read as another verb's or left as it is
// ("sie lebtet" is "sie lebten", "ich dachten" "ich dachte"); a stem that
// is also another verb's present is that present ("er gelangst" is "er
// gelangt"). A present subjunctive that the dictionaries hold as typed
// (or through its letters without an umlaut) takes the person's ending on
// its stem in "-e"; a present's second or third person singular held so
// takes the other's on their shared stem ("du backt" is "du backst", "du
// b\x84ckt" "du b\x84ckst"). False for any other form, which is built from
// its infinitive.
bool typed_form_in_its_tense(const in_word* w, FormText& t) {
    if (!pflag(w, parser_flag::kPersonFromSubject) || w->number > 1 ||
        (w->cls != wc::kVerb && w->cls != wc::kAuxiliary))
        return false;
    const bool plural = w->number == 1;
    if (w->verb_form == 1) {
        // A word translated into another is rebuilt from that word's past.
        if (t.may_keep_typed()) t.assign_typed();
        if (shared_present_stem(t)) {
            append_person_ending(t, "present", w->person, plural);
            return true;
        }
        past_base(t);
        append_person_ending(t, "past", w->person, plural);
        return true;
    }
    if (w->verb_form != 0 || !typed_as_text(w, t)) return false;
    if (present_subjunctive_stem(t)) {
        append_person_ending(t, "past", w->person, plural);
        return true;
    }
    if (!plural && (w->person == 2 || w->person == 3) && singular_present_stem(t)) {
        append_person_ending(t, "present", w->person, plural);
        return true;
    }
    return false;
}

}  // namespace

void verb_form(in_word* w, FormText& t) {
    if (t.keep_zu_infinitive()) return;
    t.cut_at_digit();
    // A form whose entry translates it into itself and gives it the person
    // and number it stands in is that person's form ("ich lern", coded a
    // first person singular): no infinitive to build it from.
    const std::uint32_t coded = gram_person(w->ga);
    if (coded != 0 && coded == w->person && t.typed_with() &&
        gram_has(w->ga, w->number == 1 ? gl::kPlural : gl::kSingular) && w->number <= 1)
        return;
    if (typed_form_in_its_tense(w, t)) return;
    const int person = w->person;
    const bool singular = w->number == 0, plural = w->number == 1;
    const int vf = w->verb_form;

    if (vf == 0 && singular && person == 1) {
        const strong_verb* v = find_strong_verb(t.text());
        if (v && v->first)
            t.replace(v->cut, v->first);
        else if (t.ends("en"))
            t.replace(2, "e");
        else if (t.ends_in_one_of(Lists::short_infinitive_endings))
            t.replace(1, "e");
    }
    // "sein" is the one verb whose present plural is no form of its
    // infinitive; typed as the infinitive, it stays one ("sein" may be the
    // possessive too).
    if (vf == 0 && plural && !t.typed_with()) {
        const strong_verb* v = find_strong_verb(t.text());
        if (v && std::strcmp(v->verb, "sein") == 0) t.replace(v->cut, person == 2 ? "seid" : "sind");
    }
    if (vf == 1 && plural && person != 2 && t.ends("te")) t.append("n");
    if (vf == 1 && (plural || (singular && person == 2))) past_form(t, person, plural);
    const bool weak = vf == 0 && singular && (person == 2 || person == 3) && weak_present_form(w, t, person);
    if (!weak && vf == 0 && singular && person == 2) second_singular(t);
    if (!weak && singular && person == 3) {
        if (const strong_verb* v = find_strong_verb(t.text()))
            t.replace(v->cut, v->third);
        else
            regular_t_form(t, vf);
    }
    if (vf == 0 && plural && person == 2) regular_t_form(t, vf);
    if (vf == 1 && pflag(w, parser_flag::kKeepsEnTenLn)) {
        if (t.ends("e") && person != 3) {
        } else if (t.last(2) == 't') {
        } else if (t.ends("ln")) {
            t.replace(1, "t");
        } else if (t.ends("en")) {
            t.replace(2, "t");
        }
    }
    keep_old_sharp_s(w, t);
    // The fuller form with "e" before its "t" ("freuet", "gehet": the older
    // present, the subjunctive) stands for the same person: typed so, it
    // stays.
    if (t.ends("t") && !t.ends("et")) {
        t.cut(1);
        t.append(t.typed_with("et") ? "et" : "t");
    }
}

bool keep_typed_umlaut(const in_word* w, FormText& t, const char* infinitive) {
    if (!has_umlaut(w->src) || has_umlaut(infinitive)) return false;
    if (const strong_verb* v = find_strong_verb(infinitive))
        if (has_umlaut(v->third) || has_umlaut(v->second)) return false;
    char* text = t.text();
    bool kept = false;
    for (std::size_t i = 0; w->src[i] && text[i]; ++i) {
        const char typed = tooemlower(w->src[i]);
        if (typed == text[i]) continue;
        if (base_letter(typed) != text[i]) break;
        text[i] = typed;
        kept = true;
    }
    return kept;
}

}  // namespace gorvan
