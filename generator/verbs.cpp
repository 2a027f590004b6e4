// Verb forms: the finite form of a verb translation (an infinitive, or a
// past form the target look-up found) by person, number and verb form.
#include <cstring>

#include "generator/form_text.h"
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
    else if (verb_form == 0 && (t.ends("rn") || t.ends("ln")))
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
    } else if (t.ends("rn") || t.ends("ln")) {
        t.replace(1, "st");
    }
}

// The past tense from the third person singular that the target look-up
// found ("machte", "ging"); a past form that is already personal ("gingst",
// "machten", "gingt") stays as it is, and so does an infinitive that no
// look-up replaced.
void past_form(FormText& t, int person, bool plural) {
    if (t.ends("en") || t.ends("rn") || t.ends("ln")) return;
    if (plural && person == 2) {
        if (!t.ends("t")) t.append("t");
    } else if (plural) {
        if (t.ends("e"))
            t.append("n");
        else if (!t.ends("en"))
            t.append("en");
    } else if (person == 2 && !t.ends("st")) {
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

// The first and third person singular of a past typed in another person:
// "lebtet", "lebtest", "lebten" are "lebte"; "nahmt", "nahmst", "nahmen"
// are "nahm"; "hieltet", "standest" are "hielt", "stand".
void past_base(FormText& t) {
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

// The past of the person and number from its first and third person
// singular ("lebte", "nahm", "hielt").
void past_from_base(FormText& t, int person, bool plural) {
    const bool e = t.ends("e");
    if (plural && person == 2)
        t.append(e ? "t" : t.ends_in("td") ? "et" : "t");
    else if (plural)
        t.append(e ? "n" : "en");
    else if (person == 2)
        t.append(e ? "st" : t.ends_in("sxzt\xE1") || t.ends("d") ? "est" : "st");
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
    const int person = w->person;
    const bool singular = w->number == 0, plural = w->number == 1;
    const int vf = w->verb_form;
    // A past whose person its subject settled is rebuilt from the form
    // typed, which the look-up may have read as another verb's or left
    // as it is ("sie lebtet" is "sie lebten", "ich dachten" "ich dachte");
    // a word translated into another is rebuilt from that word's past.
    if (vf == 1 && w->cls == wc::kVerb && pflag(w, parser_flag::kPersonFromSubject) && w->number <= 1) {
        if (t.may_keep_typed()) t.assign_typed();
        past_base(t);
        past_from_base(t, person, plural);
        return;
    }

    if (vf == 0 && singular && person == 1) {
        const strong_verb* v = find_strong_verb(t.text());
        if (v && v->first)
            t.replace(v->cut, v->first);
        else if (t.ends("en"))
            t.replace(2, "e");
        else if (t.ends("rn") || t.ends("ln"))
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
    if (vf == 0 && singular && person == 2) second_singular(t);
    if (singular && person == 3) {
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

}  // namespace gorvan
