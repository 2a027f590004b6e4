// Agreement of a finite verb with its subject. A German verb already agrees
// with its subject in the sentence it comes from, so its own form tells
// which persons and numbers it can stand with; a subject whose reading the
// form rules out was misread ("Sie heißt", a noun before an infinitive),
// and the verb keeps what it has.
#include <cstring>

#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/strong_past.h"
#include "parser/correction_vocabulary.h"
#include "parser/ops.h"

namespace gorvan::ops {

namespace {

constexpr unsigned person_bit(int person) { return 1u << person; }
constexpr unsigned kAnyPerson = person_bit(1) | person_bit(2) | person_bit(3);

// The persons a finite form allows, singular and plural, read off its last
// letters: "-t" the third singular and the second plural ("macht", "gebt"),
// after "s", "z", "x" or "ß" the second singular as well ("heißt",
// "sitzt"), or that alone when the verb was read as one ("gibst",
// "hängst"); "-n" the first and third plural ("machen", "wandern", "tun"),
// as "sind", while "seid" is the second plural;
// "-e" the first singular ("mache"), in the past the third as well
// ("machte"); every other ending the first and third singular ("kann",
// "begann", "ging").
struct FormPersons {
    unsigned singular;
    unsigned plural;
};

// Forms of the auxiliaries and modals whose letters would allow a person
// they never stand with: "bin" is no third person, "bist" and "hast" no
// third, "habt", "k\x94nnt" and their kin only the second plural.
struct KnownForm {
    const char* form;
    FormPersons persons;
};
constexpr KnownForm kKnownForms[] = {
    {"bin", {person_bit(1), 0}},      {"bist", {person_bit(2), 0}},     {"hast", {person_bit(2), 0}},
    {"habt", {0, person_bit(2)}},     {"hattet", {0, person_bit(2)}},   {"wart", {0, person_bit(2)}},
    {"werdet", {0, person_bit(2)}},   {"wurdet", {0, person_bit(2)}},   {"k\x94nnt", {0, person_bit(2)}},
    {"d\x81rft", {0, person_bit(2)}}, {"m\x81sst", {0, person_bit(2)}}, {"m\x81\xE1t", {0, person_bit(2)}},
    {"m\x94gt", {0, person_bit(2)}},  {"wisst", {0, person_bit(2)}},    {"wi\xE1t", {0, person_bit(2)}},
    {"sollt", {0, person_bit(2)}},    {"wollt", {0, person_bit(2)}},
};

// by_past_endings: a past ("verb form 1") is read by the past's endings,
// where "-t" is the second plural only ("nahmt"), save after the stems
// that end in "t" ("hielt"). Only a subject that settles the person reads
// so: elsewhere a verb form 1 may be a participle or a present the passes
// marked.
// Whether the typed form has an umlaut and its headword (the infinitive)
// none.
bool umlaut_of_singular(const in_word* verb) {
    auto has_umlaut = [](const char* text, std::size_t n) {
        for (std::size_t i = 0; i < n && text[i]; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == 0x84 || c == 0x94 || c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A) return true;
        }
        return false;
    };
    // The headword ends at its class letter ("gefallenE...").
    const std::size_t head =
        verb->tran[0] ? 1 + strcspn(verb->tran + 1, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") : 0;
    return head > 0 && has_umlaut(verb->src, sizeof verb->src) && !has_umlaut(verb->tran, head);
}

// Whether the dictionaries read the typed present as the second person
// plural alone: they give a form of the third person singular that
// reading first, so a form in "-t" read so is none ("helft", "gebt",
// "lest", "fahrt": "hilft", "gibt", "liest", "f\x84hrt").
bool second_plural_alone(const in_word* verb) {
    return verb->verb_form == 0 && gram_person(verb->ga) == 2 && gram_has(verb->ga, gl::kPlural) &&
           !gram_has(verb->ga, gl::kSingular);
}

// Whether the stem of the verb's headword (the infinitive without "-en"
// or "-n") ends in "t": its imperative singular is then a form in "-t"
// ("halten": "halt", "treten": "tritt", "raten": "rat").
bool stem_ends_in_t(const in_word* verb) {
    const std::size_t head =
        verb->tran[0] ? 1 + strcspn(verb->tran + 1, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") : 0;
    if (head < 3) return false;
    std::size_t end = head;
    if (ascii_tolower(verb->tran[end - 1]) != 'n') return false;
    --end;
    if (ascii_tolower(verb->tran[end - 1]) == 'e') --end;
    return end > 0 && ascii_tolower(verb->tran[end - 1]) == 't';
}

FormPersons persons_of_form(const in_word* verb, bool by_past_endings = false) {
    const std::size_t n = strnlen(verb->src, sizeof verb->src);
    if (n == 0) return {kAnyPerson, kAnyPerson};
    for (const KnownForm& k : kKnownForms)
        if (ascii_iequal(verb->src, k.form)) return k.persons;
    auto last = [&](std::size_t k) -> unsigned char {
        if (k >= n) return 0;
        const char c = verb->src[n - 1 - k];
        return static_cast<unsigned char>(ascii_tolower(c));
    };
    // The plural forms of "sein" end like no other plural.
    if (ascii_iequal(verb->src, "sind")) return {0, person_bit(1) | person_bit(3)};
    if (ascii_iequal(verb->src, "seid")) return {0, person_bit(2)};
    switch (last(0)) {
        case 't': {
            const unsigned char before = last(1);
            if (second_plural_alone(verb)) return {0, person_bit(2)};
            // A weak past in "-tet" is the second plural ("lerntet").
            if (verb->verb_form == 1 && before == 'e' && last(2) == 't') return {0, person_bit(2)};
            // In the past "-st" is the second singular ("nahmst", "lebtest")
            // and every other "-t" the second plural ("nahmt"), but after
            // a full verb's strong stem in "\xE1", "z" or "x" the second
            // singular as well ("du hie\xE1t", "du sa\xE1t"; the modals' pasts
            // end in "-te").
            if (verb->verb_form == 1 && by_past_endings) {
                if (ends_as_strong_t_past(verb->src, n)) return {person_bit(1) | person_bit(3), 0};
                if (verb->cls == wc::kVerb && (before == 0xE1 || before == 'z' || before == 'x'))
                    return {person_bit(2), person_bit(2)};
                return before == 's' ? FormPersons{person_bit(2), 0} : FormPersons{0, person_bit(2)};
            }
            // An umlaut its infinitive lacks is the stem of the singular
            // ("gef\x84llt", "f\x84hrt", "l\x84uft"): "ihr" says "gefallt".
            if (before != 's' && before != 'z' && before != 'x' && before != 0xE1) {
                if (verb->verb_form != 1 && umlaut_of_singular(verb)) return {person_bit(3), 0};
                return {person_bit(3), person_bit(2)};
            }
            if (verb->person == 2 && verb->number == 0) return {person_bit(2), 0};
            return {person_bit(2) | person_bit(3), person_bit(2)};
        }
        case 'n':
            if (last(1) != 'n') return {0, person_bit(1) | person_bit(3)};
            break;
        case 'e':
            return {person_bit(1) | (verb->verb_form == 1 ? person_bit(3) : 0u), 0};
        default:
            break;
    }
    return {person_bit(1) | person_bit(3), 0};
}

// Whether the form allows the number with the person (0: any person).
bool allows(const FormPersons& f, int person, int number) {
    const unsigned persons = number == 0 ? f.singular : f.plural;
    return person >= 1 && person <= 3 ? (persons & person_bit(person)) != 0 : persons != 0;
}

}  // namespace

int third_person_number(const in_word* verb, bool subjunctive) {
    if (!verb) return -1;
    const FormPersons form = persons_of_form(verb, true);
    if (allows(form, 3, 0) || allows(form, 3, 1)) return -1;
    // A first person singular in "-e" is the subjunctive of the third as
    // well ("sie habe", "es gebe").
    const std::size_t n = strnlen(verb->src, sizeof verb->src);
    if (subjunctive && n > 0 && ascii_tolower(verb->src[n - 1]) == 'e') return -1;
    if (form.singular && !form.plural) return 0;
    if (form.plural && !form.singular) return 1;
    return -1;
}

void take_person(in_word* verb, const in_word* subject, bool both_numbers, bool settled) {
    if (!verb || !subject) return;
    if (settled && is_one_of(subject, Lists::pronouns_of_either_number)) {
        // "sie" is a third person of either number: the typed form, which
        // stands with no third person, tells which ("sie bist" is "sie
        // ist", "sie seid" is "sie sind").
        const int number = third_person_number(verb, false);
        if (number < 0) return;
        verb->person = 3;
        verb->number = static_cast<std::uint8_t>(number);
        verb->pflag[parser_flag::kPersonFromSubject - 1] = 1;
        verb->pflag[parser_flag::kCorrected - 1] = 1;
        return;
    }
    if (settled && subject->number <= 1 && subject->person >= 1 && subject->person <= 3) {
        // The subject leaves no doubt: the verb takes its person and number
        // whatever its typed ending said ("du geht" is "du gehst"), and
        // the last word on its person is no longer the ending's.
        // "ist" is no second person, whatever its letters allow.
        const FormPersons typed =
            ascii_iequal(verb->src, "ist") ? FormPersons{person_bit(3), 0} : persons_of_form(verb, true);
        verb->person = subject->person;
        verb->number = subject->number;
        if (!allows(typed, subject->person, subject->number)) {
            verb->pflag[parser_flag::kPersonFromSubject - 1] = 1;
            verb->pflag[parser_flag::kCorrected - 1] = 1;
        }
        return;
    }
    const FormPersons form = persons_of_form(verb);
    // A noun is a third person; a first or second person on it comes from
    // the verb reading of a noun-or-verb form ("Besitz", "Ringe").
    const int person = subject->cls == 'N' && subject->person ? 3 : subject->person;
    if (subject->number == 0 && person >= 1 && person <= 3) {
        if (!allows(form, person, 0)) return;
        verb->person = static_cast<std::uint8_t>(person);
        verb->number = 0;
    } else if (subject->number == 1 && person == 2) {
        if (!allows(form, 2, 1)) return;
        verb->person = 2;
        verb->number = 1;
    } else if (subject->number == 1) {
        if (!allows(form, person ? person : verb->person, 1)) return;
        verb->number = 1;
    } else if (subject->number == 2 && both_numbers) {
        settle_both_numbers(verb, person ? person : verb->person);
    }
}

namespace {

// An adjective, or a class of an adjective by its context.
bool declined_adjective(unsigned char cls) {
    return cls == wc::kAdjective ||
           (cls && std::strchr("\xA2\xA3\xDC\xE0\xE4\xE7\xE8\xE9\xFC", cls) != nullptr);
}

// Where a word stands in the phrase a preposition governs: a determiner,
// possessive, number or adjective goes on it before its head; a noun,
// name or pronoun is its head and closes it; any other word is none of it
// and closes it as well ("beim heulen die Tr\x84nen").
enum class Governed : std::uint8_t { goes_on, head, outside };
Governed governed_word(const in_word* w) {
    if (w->cls == wc::kDeterminer || w->cls == wc::kPossessive || w->cls == wc::kNumeral ||
        w->cls == wc::kNumeralWord || declined_adjective(w->cls) || (w->src[0] >= '0' && w->src[0] <= '9'))
        return Governed::goes_on;
    if (w->cls == wc::kNoun || w->cls == wc::kName || w->cls == wc::kPersonalPronoun ||
        w->cls == wc::kPluralPronoun)
        return Governed::head;
    return Governed::outside;
}

// Whether a feminine noun is typed in a form that only its singular has:
// its plural ends in "-n" ("Frauen"), "-s" ("Kameras"), "-sse"
// ("Kenntnisse") or has an umlaut its singular lacks ("H\x84nde",
// "M\x81tter"). The number the passes give it follows its verb ("die
// Datei" is plural to them before "sind").
bool feminine_typed_singular(const in_word* noun) {
    const std::size_t n = strnlen(noun->src, sizeof noun->src);
    if (n < 2) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::strchr("\x84\x94\x81\x8E\x99\x9A", noun->src[i]) && noun->src[i]) return false;
    const char last = ascii_tolower(noun->src[n - 1]);
    if (last == 'n' || last == 's') return false;
    return !(n >= 3 && ascii_iequal(noun->src + n - 3, 3, "sse", 3));
}

// Whether a noun is typed in another form than its headword, one that
// adds letters to it or an umlaut ("Katzen", "Frauen", "Kenntnisse",
// "H\x84nde" of "Katze", "Frau", "Kenntnis", "Hand"): 1; -1 where it is
// typed as its headword, 0 where it has no headword to compare. A feminine
// noun has no case ending in the singular, so for it such a form is a
// plural (a headword may be a plural the dictionaries hold as its own
// entry, "M\x81tter": typed so the noun is no singular for certain).
int typed_beyond_headword(const in_word* noun) {
    const std::size_t head =
        noun->tran[0] ? 1 + strcspn(noun->tran + 1, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") : 0;
    const std::size_t n = strnlen(noun->src, sizeof noun->src);
    if (head < 2 || n < head) return 0;
    bool umlaut = false;
    for (std::size_t i = 0; i < head; ++i) {
        char c = noun->src[i];
        const char h = ascii_tolower(noun->tran[i]);
        const char plain = c == '\x84' || c == '\x8E'   ? 'a'
                           : c == '\x94' || c == '\x99' ? 'o'
                           : c == '\x81' || c == '\x9A' ? 'u'
                                                        : 0;
        if (plain && plain == h) {
            umlaut = true;
            continue;
        }
        if (ascii_tolower(c) != h) return 0;
    }
    return n > head || umlaut ? 1 : -1;
}

// Whether the noun is typed beyond its headword in a form the finder did
// not read as a genitive singular alone ("Spezies" as the genitive of
// "Spezi"): a plural beside an article of the plural.
bool typed_as_plural(const in_word* noun) {
    return typed_beyond_headword(noun) > 0 && !(noun->number == 0 && noun->cases == 2);
}

// The number another determiner with its noun gives the phrase where its
// form stands in the nominative and the accusative alone (the determiner
// table says so): the plural where it stands with no singular of the
// noun's gender and the noun is typed as a plural ("Meine Katzen", "Keine
// Hunde"), the singular where it stands with no plural ("Mein Hund"), as
// "die" where it stands with both; -1 otherwise ("meinen", "keiner").
int determiner_phrase_number(const in_word* det, const in_word* noun) {
    const determiner_form* f = german::find_determiner(det->src, strnlen(det->src, sizeof det->src));
    if (!f || noun->gender > 2) return -1;
    unsigned nominative_accusative = 0;
    for (int column = german::kMasculine; column <= german::kPlural; ++column)
        nominative_accusative |= german::reading_bit(column, german::kNominative) |
                                 german::reading_bit(column, german::kAccusative);
    if (f->readings & ~nominative_accusative) return -1;
    const int column = noun->gender == 1   ? german::kMasculine
                       : noun->gender == 2 ? german::kFeminine
                                           : german::kNeuter;
    const unsigned in_column =
        german::reading_bit(column, german::kNominative) | german::reading_bit(column, german::kAccusative);
    const unsigned in_plural = german::reading_bit(german::kPlural, german::kNominative) |
                               german::reading_bit(german::kPlural, german::kAccusative);
    const bool singular = (f->readings & in_column) != 0, plural = (f->readings & in_plural) != 0;
    if (singular && plural) {
        if (typed_as_plural(noun)) return 1;
        return noun->gender == 2 && feminine_typed_singular(noun) ? 0 : 2;
    }
    // A noun of another gender, or one whose number the finder does not
    // know, leaves the phrase's number open.
    if (plural) return typed_as_plural(noun) || noun->number == 1 ? 1 : -1;
    if (singular) return noun->number == 0 ? 0 : -1;
    return -1;
}

// The number that "der", "die", "das", "ein" or "eine" with its noun gives
// the phrase where it can only be a nominative or an accusative (the
// article's gender and number leave no dative or genitive): "der Hund",
// "die Katze" singular, "die Kinder" plural, "die Frauen" 2 (either); -1
// where it may be another case or the number is not certain ("die
// Lehrer", "der Frau").
int article_phrase_number(const in_word* det, const in_word* noun) {
    if (noun->cls != wc::kNoun || noun->cls0 != wc::kNoun) return -1;
    if (!is_one_of(det, Lists::articles_read_by_letters)) return determiner_phrase_number(det, noun);
    if (ascii_iequal(det->src, "die") && noun->gender == 2) {
        if (typed_beyond_headword(noun) > 0) return 1;
        return feminine_typed_singular(noun) ? 0 : 2;
    }
    // "die" with a masculine noun typed beyond its headword, or read as a
    // plural, is its plural, whatever else the passes made of it ("die
    // Menschen", "die Mathematiker"); typed as its headword a noun read as
    // a singular takes the article instead ("Die Joghurt" is "Der").
    if (ascii_iequal(det->src, "die") && noun->gender == 1 && (typed_as_plural(noun) || noun->number == 1))
        return 1;
    // Only a word the finder read as a noun alone, whose number it knows.
    if (noun->number > 1) return -1;
    const bool singular = noun->number == 0;
    if (ascii_iequal(det->src, "der")) return singular && noun->gender == 1 ? 0 : -1;
    if (ascii_iequal(det->src, "das")) return singular && noun->gender == 0 ? 0 : -1;
    if (ascii_iequal(det->src, "ein")) return singular && noun->gender != 2 ? 0 : -1;
    if (ascii_iequal(det->src, "eine")) return singular && noun->gender == 2 ? 0 : -1;
    if (ascii_iequal(det->src, "die")) return !singular ? 1 : -1;
    return -1;
}

// Whether a word in the clause from k on may be a subject after the verb:
// an article or pronoun of the nominative ("Die M\x84ngel erkennt nur der
// Lieblose"). The phrase a preposition governs holds none ("Die Eltern
// wohnt in der Stadt", "in Berlin").
bool subject_may_follow(in_word* const* words, int k, int count) {
    bool governed = false;
    for (; k < count && words[k]; ++k) {
        const in_word* w = words[k];
        if (w->kind == word_kind::kDelimiter || w->cls == wc::kFrame) return false;
        if (w->cls == wc::kPreposition) {
            governed = true;
            continue;
        }
        if (governed) {
            const Governed g = governed_word(w);
            if (g == Governed::goes_on) continue;
            governed = false;
            if (g == Governed::head) continue;
        }
        if (w->cls == wc::kPersonalPronoun || w->cls == wc::kPluralPronoun || w->cls == wc::kName)
            return true;
        // "der" read as a genitive's may be the nominative as well ("Die
        // Kinder sieht in der Stadt der Mann").
        if ((w->cls == wc::kDeterminer || w->cls == wc::kPossessive) &&
            is_one_of(w, Lists::nominative_articles))
            return true;
    }
    return false;
}

// Whether a word follows in the clause from k on that may be a noun: a
// predicate noun the verb "sein" agrees with ("Ein Kilometer sind 1000
// Meter", "Der h\x84ufigste Fall sind Konsolen").
bool noun_follows_in_clause(in_word* const* words, int k, int count) {
    for (; k < count && words[k]; ++k) {
        const in_word* w = words[k];
        if (w->kind == word_kind::kDelimiter || w->cls == wc::kFrame) return false;
        if (w->cls == wc::kNoun || w->cls == wc::kNounOrVerb || w->cls == wc::kNumeral ||
            w->cls == wc::kName || (w->src[0] >= '0' && w->src[0] <= '9'))
            return true;
    }
    return false;
}

}  // namespace

void take_opening_noun_subject(in_word* const* words, int count) {
    // The noun phrases that open the sentence, joined by "und": an article,
    // adjectives and the noun.
    int k = 1, phrases = 0, number = -1;
    // A number word of the plural ("zwei", "f\x81nf") before a noun typed
    // in a form beyond its headword: a plural subject ("F\x81nf Hunde",
    // "Zwei kleine Kinder"). A noun typed as its headword may be a measure
    // the verb takes in the singular ("F\x81nf Euro ist genug", "Drei Uhr
    // ist zu fr\x81h").
    if (count > 3 && words[1] && words[1]->cls == wc::kNumeral && words[1]->number == 1) {
        int n = 2;
        while (n < count && words[n] && declined_adjective(words[n]->cls)) ++n;
        if (n >= count || !words[n] || words[n]->cls != wc::kNoun || words[n]->cls0 != wc::kNoun ||
            typed_beyond_headword(words[n]) <= 0)
            return;
        phrases = 1;
        number = 1;
        k = n + 1;
    }
    const bool after_numeral = phrases > 0;
    // A personal pronoun joined by "und" to another subject makes a plural
    // of the first person where "ich" or "wir" is among them, else of the
    // second where "du" or "ihr" is ("Er und ich gehen", "Du und er geht").
    int person = 3;
    // A pronoun that is only ever a nominative ("ich", "du", "er", "wir")
    // makes the phrases the subject, whatever follows the verb.
    bool pronouns = false, nominative = false;
    // A noun the passes read otherwise or whose number is left open
    // ("seine Frau", read as a participle's form) joined to a pronoun that
    // is only ever a nominative: the phrases are plural all the same ("Er
    // und seine Frau kommen").
    bool unsettled = false;
    auto pronoun = [](const in_word* w) {
        return w && (w->cls == wc::kPersonalPronoun || w->cls == wc::kPluralPronoun) && w->person >= 1 &&
               w->person <= 3;
    };
    while (!after_numeral && k + 1 < count && words[k] &&
           (words[k]->cls == wc::kDeterminer || words[k]->cls == wc::kPossessive || pronoun(words[k]))) {
        int n = k + 1, phrase_number = 0;
        if (pronoun(words[k])) {
            n = k;
            pronouns = true;
            if (words[k]->person < person) person = words[k]->person;
            if (!is_one_of(words[k], Lists::object_or_subject_pronouns)) nominative = true;
        } else {
            while (n < count && words[n] && declined_adjective(words[n]->cls)) ++n;
            if (n >= count || !words[n]) return;
            phrase_number = article_phrase_number(words[k], words[n]);
            if (phrase_number < 0 && (words[n]->cls == wc::kNoun || words[n]->cls0 == wc::kNoun)) {
                unsettled = true;
                phrase_number = 0;
            }
        }
        if (phrase_number < 0) return;
        // Phrases joined by "und" are plural whatever each one's number.
        number = ++phrases > 1 ? 1 : phrase_number;
        k = n + 1;
        if (k < count && words[k] && ascii_iequal(words[k]->src, "und")) {
            ++k;
            continue;
        }
        break;
    }
    if (phrases == 0 || number > 1 || k >= count || (pronouns && phrases < 2)) return;
    if (unsettled && !nominative) return;
    in_word* verb = words[k];
    if (!verb || (verb->cls != wc::kVerb && verb->cls != wc::kAuxiliary) || verb->cls0 == wc::kParticiple)
        return;
    if (verb->cls == wc::kVerb && verb->verb_form != 0) return;
    const std::size_t len = strnlen(verb->src, sizeof verb->src);
    const char last = len ? ascii_tolower(verb->src[len - 1]) : 0;
    // A subjunctive ("Der K\x84fig stehe im Punkt z") stays; so does an
    // infinitive after a singular phrase ("Die Zwiebel abziehen", "Die
    // Hoffnung aufgeben bedeutet"), and a plural of "sein" before a
    // predicate noun.
    if (last == 'e') return;
    if (nominative) {
        // "du" with a third person may take the third person plural as
        // well ("Du und er gehen" beside "geht").
        if (person == 2 && allows(persons_of_form(verb, true), 3, 1)) return;
        in_word subject{};
        subject.person = static_cast<std::uint8_t>(person);
        subject.number = 1;
        take_person(verb, &subject, false, true);
        return;
    }
    if (number == 0 && verb->cls == wc::kVerb && last == 'n') return;
    if (number == 0 && noun_follows_in_clause(words, k + 1, count)) return;
    // The phrase may be the object of a subject after the verb ("Die Frau
    // sieht der Mann", "Die Kinder sieht man", "Die Eintr\x84ge erstellt
    // init(1)"): only what no subject opens may follow the verb.
    if (subject_may_follow(words, k + 1, count)) return;
    const in_word* after = k + 1 < count ? words[k + 1] : nullptr;
    if (after && after->kind != word_kind::kDelimiter && after->cls != wc::kFrame &&
        !(after->cls && (std::strchr("ADKPVXQB", after->cls) || declined_adjective(after->cls) ||
                         (after->cls == wc::kParticiple && verb->cls == wc::kAuxiliary))))
        return;
    in_word subject{};
    subject.person = static_cast<std::uint8_t>(person);
    subject.number = static_cast<std::uint8_t>(number);
    take_person(verb, &subject, false, true);
}

void take_following_noun_subject(in_word* const* words, int count, int v) {
    in_word* verb = v > 0 && v < count ? words[v] : nullptr;
    if (!verb || (verb->cls != wc::kVerb && verb->cls != wc::kAuxiliary) || verb->cls0 == wc::kParticiple)
        return;
    if ((verb->cls == wc::kVerb && verb->verb_form != 0) || verb->pflag[parser_flag::kPersonFromSubject - 1])
        return;
    // A form in "-t" (the third singular), or an auxiliary's or modal's
    // ("ist", "wird", "kann"): a full verb's stem may be its imperative
    // ("Dann gib die B\x81cher her"), as may a form in "-t" of a stem in
    // "t" ("Jetzt halt die Leiter"); a form in "-e" a subjunctive.
    const std::size_t len = strnlen(verb->src, sizeof verb->src);
    const char last = len ? ascii_tolower(verb->src[len - 1]) : 0;
    if (last == 'e' || (verb->cls == wc::kVerb && (last != 't' || stem_ends_in_t(verb)))) return;
    const FormPersons form = persons_of_form(verb, true);
    if (allows(form, 3, 1) || !allows(form, 3, 0)) return;
    // The phrase right after the verb: a number word of the plural before
    // a noun typed as a plural ("drei Kinder"), or a determiner with its
    // noun that makes a plural of the nominative or the accusative alone.
    int k = v + 1;
    const in_word* first = k < count ? words[k] : nullptr;
    if (!first) return;
    // "alle", "einige" read as number words are none of the list.
    const bool numeral = is_one_of(first, Lists::numerals_above_one);
    if (!numeral && first->cls != wc::kDeterminer && first->cls != wc::kPossessive) return;
    // A determiner a rule changed was read as another phrase's.
    if (first->pflag[parser_flag::kCorrected - 1]) return;
    int n = k + 1;
    while (n < count && words[n] && declined_adjective(words[n]->cls)) ++n;
    const in_word* noun = n < count ? words[n] : nullptr;
    if (!noun || noun->cls != wc::kNoun || noun->cls0 != wc::kNoun) return;
    const int number = numeral ? (typed_as_plural(noun) ? 1 : -1) : article_phrase_number(first, noun);
    if (number != 1) return;
    // No other subject may follow in the clause: the phrase may be the
    // object ("Heute sieht die Kinder der Lehrer", "... ihr Opa").
    if (subject_may_follow(words, n + 1, count)) return;
    for (int i = n + 1; i < count && words[i] && words[i]->kind != word_kind::kDelimiter; ++i)
        if (words[i]->cls == wc::kPossessive) return;
    in_word subject{};
    subject.person = 3;
    subject.number = 1;
    take_person(verb, &subject, false, true);
}

void keep_own_person(in_word* verb) {
    // A participle the finder read is no finite form.
    if (!verb || verb->pflag[parser_flag::kPersonFromSubject - 1] || verb->cls0 == 'E' || verb->number > 1 ||
        verb->person < 1 || verb->person > 3)
        return;
    FormPersons form = persons_of_form(verb);
    // The person and number the form's entry gives it are its own as well
    // ("machete" coded as a third person plural past, whatever its "-e"
    // says): the dictionary's word on its form stands beside the letters.
    const std::uint32_t coded = gram_person(verb->ga);
    if (coded >= 1 && coded <= 3) {
        if (gram_has(verb->ga, gl::kSingular)) form.singular |= person_bit(static_cast<int>(coded));
        if (gram_has(verb->ga, gl::kPlural)) form.plural |= person_bit(static_cast<int>(coded));
    }
    const int number = verb->number, other = 1 - number;
    if (allows(form, verb->person, number)) return;
    if (allows(form, verb->person, other)) {
        verb->number = static_cast<std::uint8_t>(other);
        return;
    }
    for (const int n : {number, other}) {
        for (const int p : {3, 1, 2}) {
            if (!allows(form, p, n)) continue;
            verb->person = static_cast<std::uint8_t>(p);
            verb->number = static_cast<std::uint8_t>(n);
            return;
        }
    }
}

void settle_both_numbers(in_word* verb, int person) {
    // A person its subject settled stays.
    if (!verb || verb->pflag[parser_flag::kPersonFromSubject - 1]) return;
    const FormPersons form = persons_of_form(verb);
    const bool singular = allows(form, person, 0), plural = allows(form, person, 1);
    if (singular || plural) verb->number = singular == plural ? 2 : singular ? 0 : 1;
}

}  // namespace gorvan::ops

// The verb-person corrections' conditions and actions
// (parser/data/corrections_verbs.txt): where a subject pronoun settles the
// person of the verb after it.
namespace gorvan::correction_vocabulary {

namespace {

using ops::is;
using ops::is_one_of;
using ops::Match;

// Whether the word ends a clause: a punctuation mark or the sentence's end.
bool ends_clause(const in_word* w) {
    if (!w || w->cls == wc::kFrame) return true;
    return w->kind == 'D' && std::strchr(",.;:!?", w->src[0]) != nullptr;
}

// Whether the sentence ends in an exclamation mark after the verb (a
// closing quote after it aside). Text read sentence by sentence hands the
// parser its closing mark apart from the words: then the sentence's end
// tells.
bool ends_in_exclamation(const Match& m, int verb) {
    const in_word* last = nullptr;
    for (int k = verb + 1; k < kParserArraySize; ++k) {
        const in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->kind == 'D' && (w->cls == '"' || w->cls == '\'')) continue;
        last = w;
    }
    if (last && last->kind == 'D' && std::strchr(".?!:;", last->src[0])) return last->src[0] == '!';
    return m.p.end_character == '!';
}

// Whether a comma and a verb follow the verb: reported speech whose verb
// of saying comes after it ("Es werde alles rascher, sagte er").
bool saying_follows(const Match& m, int verb) {
    for (int k = verb + 1; k + 1 < kParserArraySize; ++k) {
        const in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        const in_word* next = m.at(k + 1);
        if (w->kind == 'D' && w->src[0] == ',' && next &&
            (next->cls == wc::kVerb || next->cls == wc::kAuxiliary || next->cls == wc::kNounOrVerb))
            return true;
    }
    return false;
}

// Whether the word at k may open a subject: a determiner, name or
// pronoun, or, after a full verb, a noun or a possessive, numeral or
// adjective before one (a modal's dative is rare: "Ihr k\x94nnt Menschen
// zwingen").
bool may_open_subject(const Match& m, int k) {
    const in_word* w = m.at(k);
    if (!w || w->kind == 'D') return false;
    if (std::strchr("TSR#", w->cls) || w->cls == wc::kName) return true;
    if (m.at(k - 1)->cls == wc::kAuxiliary) return false;
    if (w->cls == wc::kNoun) return true;
    const in_word* next = m.at(k + 1);
    const bool before_noun = next && next->cls == wc::kNoun;
    return before_noun && (w->cls == wc::kAdjective || w->cls == wc::kNumeral ||
                           (w->cls == wc::kPossessive && w->cls0 == wc::kPossessive));
}

// Whether a verb stands before the word at k in its clause: a noun or
// pronoun after it is its object or its subject, and shares no subject with
// a pronoun after "und" ("Ich esse Brot und du trinkst").
bool verb_before_in_clause(const Match& m, int k) {
    for (int i = k - 1; i > 0; --i) {
        const in_word* w = m.at(i);
        if (!w || w->cls == wc::kFrame || w->kind == 'D' || w->cls == wc::kClauseOpener ||
            w->cls == wc::kRelative || is_one_of(w, Lists::comparison_words))
            return false;
        if (w->cls == wc::kVerb || w->cls == wc::kAuxiliary) return true;
    }
    return false;
}

// What stands before the subject pronoun at k, and so
// what clause it opens: the sentence's start; a comma, semicolon, colon,
// a dash after a blank ("Gut - wir gehen", not "Kaka-du") or a quotation
// mark; a comparison's "als" or "wie"; a clause opener; a relative or "w-"
// word or a preposition that may open a clause ("bis er kommt"); a word
// that joins two main clauses; or none of them.
enum class Opening : std::uint8_t { none, start, punctuation, comparison, opener, relative, joiner };

Opening opening_of(const Match& m, int k) {
    const in_word* before = m.at(k - 1);
    if (!before) return Opening::none;
    if (before->cls == wc::kFrame) return Opening::start;
    if (before->kind == 'D') {
        const bool dash = before->src[0] == '-' && before->spacing == out_spacing::kBlank;
        const bool opens = std::strchr(",;:", before->src[0]) != nullptr || dash || before->cls == '"' ||
                           (before->cls == '\'' && before->link == link_mark::kBeforeWord);
        return opens ? Opening::punctuation : Opening::none;
    }
    if (is_one_of(before, Lists::comparison_words)) return Opening::comparison;
    if (before->cls == wc::kClauseOpener) return Opening::opener;
    if (before->cls == wc::kRelative || is_one_of(before, Lists::clause_opening_prepositions))
        return Opening::relative;
    if (is_one_of(before, Lists::clause_joiners)) return Opening::joiner;
    return Opening::none;
}

bool verb_follows(const Match& m, int verb) {
    const in_word* after = m.at(verb + 1);
    return after && (after->cls == wc::kVerb || after->cls == wc::kAuxiliary);
}

// A third person singular in "-e" is the subjunctive ("er habe"), of
// reported speech after a comma or a conjunction, or of a wish ("Es
// lebe der K\x94nig!"); opening a sentence that ends in a full stop, its
// present is the first person's ending on the wrong person.
bool may_be_subjunctive(const Match& m, int subject, int verb) {
    const in_word* before = m.at(subject - 1);
    return !before || before->cls != wc::kFrame || m.at(verb)->verb_form != 0 ||
           ends_in_exclamation(m, verb) || saying_follows(m, verb);
}

// Whether the word is "Sie" typed with its capital.
bool polite_form(const in_word* w) { return w && std::strcmp(w->src, "Sie") == 0; }

// Whether the subject is "Sie" with its capital inside a sentence, after a
// word, a comma or a semicolon: the polite pronoun, whose verb is plural
// ("und Sie bist zivilisiert" is "Sie sind").
bool polite_sie(const Match& m, int k) {
    const in_word* s = m.at(k);
    const in_word* before = m.at(k - 1);
    if (!before || before->cls == wc::kFrame || !polite_form(s)) return false;
    return before->kind != 'D' || before->src[0] == ',' || before->src[0] == ';';
}

// The subject a condition speaks of: the word its argument names, else
// the match's first word.
int subject_of(const Site& s, const correction_arg* args) {
    return args[0].kind == CorrectionArg::role ? role_entry(s, args[0]) : s.m.s();
}

}  // namespace

bool personal_subject(const Site& s, const correction_arg* args) {
    const in_word* w = s.m.at(role_entry(s, args[0]));
    // "sie" opening a sentence is read as the plural or the polite pronoun.
    return w && (w->cls == wc::kPersonalPronoun ||
                 (w->cls == wc::kPluralPronoun && (is_one_of(w, Lists::pronouns_of_either_number) ||
                                                   is_one_of(w, Lists::dative_or_subject_pronouns))));
}

bool verb_may_be_finite(const Site& s, const correction_arg* args) {
    const in_word* e = s.m.at(role_entry(s, args[0]));
    if (!e || (e->cls != wc::kVerb && e->cls != wc::kAuxiliary) || e->cls0 == wc::kParticiple) return false;
    return e->verb_form <= 1 || e->cls == wc::kAuxiliary;
}

bool opens_no_clause(const Site& s, const correction_arg* args) {
    const Opening o = opening_of(s.m, subject_of(s, args));
    return o == Opening::none || o == Opening::comparison;
}

bool verb_before_infinitive(const Site& s, const correction_arg* args) {
    const Opening o = opening_of(s.m, subject_of(s, args));
    if (!verb_follows(s.m, s.target)) return false;
    // An auxiliary or modal stands before its infinitive ("ich wollte
    // fragen").
    return o == Opening::joiner || (o == Opening::punctuation && s.target_word()->cls != wc::kAuxiliary);
}

bool verb_inside_clause(const Site& s, const correction_arg* args) {
    const Opening o = opening_of(s.m, subject_of(s, args));
    return (o == Opening::opener || o == Opening::relative) && !ends_clause(s.m.at(s.target + 1));
}

bool dative_ihr(const Site& s, const correction_arg* args) {
    const int k = subject_of(s, args);
    const in_word* relative = s.m.at(k - 1);
    if (!is_one_of(s.m.at(k), Lists::dative_or_subject_pronouns) ||
        (opening_of(s.m, k) != Opening::relative && !is_one_of(relative, Lists::relative_pronouns_of_der)))
        return false;
    // A relative after a preposition is no nominative ("mit der ihr").
    const in_word* before = s.m.at(k - 2);
    return is_one_of(relative, Lists::nominative_relatives) && !(before && before->cls == wc::kPreposition);
}

bool subject_before_joiner(const Site& s, const correction_arg* args) {
    const int k = subject_of(s, args);
    if (opening_of(s.m, k) != Opening::joiner) return false;
    const in_word* joined = s.m.at(k - 2);
    return !joined ||
           !(joined->cls == wc::kFrame || joined->kind == 'D' ||
             (!std::strchr("NRSO?#", joined->cls) && joined->cls != wc::kName) ||
             (is_one_of(s.m.at(k), Lists::person_settling_pronouns) && verb_before_in_clause(s.m, k - 2)));
}

bool shortened_form(const Site& s, const correction_arg*) {
    const in_word* after = s.m.at(s.target + 1);
    return after && after->kind == 'D' && after->cls == '\'';
}

bool subjunctive_after_er(const Site& s, const correction_arg* args) {
    const int k = subject_of(s, args);
    return is_one_of(s.m.at(k), Lists::subjunctive_pronouns) && may_be_subjunctive(s.m, k, s.target) &&
           ops::ends_in_one_of(s.target_word(), Lists::subjunctive_endings);
}

bool object_pronoun(const Site& s, const correction_arg* args) {
    const Match& m = s.m;
    const int k = subject_of(s, args);
    const in_word* p = m.at(k);
    const in_word* e = s.target_word();
    const bool ihr = is_one_of(p, Lists::dative_or_subject_pronouns);
    if (!is_one_of(p, Lists::object_or_subject_pronouns)) return false;
    const in_word* after = m.at(s.target + 1);
    const bool subject_follows =
        after && after->cls == wc::kPersonalPronoun && is_one_of(after, Lists::subject_only_pronouns);
    if (!subject_follows && ops::third_person_number(e, may_be_subjunctive(m, k, s.target)) >= 0)
        return false;
    // "ihr" before a form of the third person is its subject unless a
    // subject of that verb may follow ("ihr bleiben gesund", but "Ihr
    // gefallen die Bilder", "Ihr gef\x84llt ihre Arbeit"); before a
    // subjunctive in "-e" it is a dative ("..., ihr stehe ein System im
    // R\x81cken"); a full verb's form in "-e" that ends its clause has no
    // subject but "ihr" ("wo ihr wohne").
    const bool subjunctive = ops::ends_in_one_of(e, Lists::subjunctive_endings) &&
                             (e->cls == wc::kAuxiliary || !ends_clause(after));
    return !(ihr && !subject_follows && !subjunctive && !may_open_subject(m, s.target + 1));
}

bool pronoun_of_no_person(const Site& s, const correction_arg* args) {
    const in_word* p = s.m.at(subject_of(s, args));
    return !is_one_of(p, Lists::pronouns_of_a_person);
}

// Whether the verb's typed form allows no person and number of the
// pronoun (one of the three persons, singular or plural).
static bool form_disagrees(const in_word* verb, const in_word* p) {
    if (!verb || !p || p->number > 1 || p->person < 1 || p->person > 3) return false;
    return !ops::allows(ops::persons_of_form(verb, true), p->person, p->number);
}

// Whether verb-of-formal-address gave the verb the polite "Sie"'s person
// already: the rules after it keep it.
static bool formal_person_settled(const in_word* verb) {
    return verb->pflag[parser_flag::kPersonFromSubject - 1] && verb->person == 3 && verb->number == 1;
}

// The verb takes the person of the subject at match entry `subject`; the
// polite "Sie" makes it plural.
static void take_subject_person(const Site& s, in_word* verb, int subject) {
    if (formal_person_settled(verb) && polite_form(s.m.at(subject))) return;
    ops::take_person(verb, s.m.at(subject), true, true);
    if (verb->pflag[parser_flag::kPersonFromSubject - 1] && polite_sie(s.m, subject)) verb->number = 1;
}

bool verb_disagrees(const Site& s, const correction_arg* args) {
    return form_disagrees(s.m.at(role_entry(s, args[0])), s.m.at(role_entry(s, args[1])));
}

void verb_takes_subject_person(const Site& s, const correction_arg* args) {
    take_subject_person(s, s.target_word(), role_entry(s, args[1]));
}

bool participle_read(const Site& s, const correction_arg* args) {
    const in_word* w = s.m.at(role_entry(s, args[0]));
    return w && w->cls0 == wc::kParticiple;
}

bool person_settled(const Site& s, const correction_arg* args) {
    const in_word* w = s.m.at(role_entry(s, args[0]));
    return w && w->pflag[parser_flag::kPersonFromSubject - 1];
}

bool verb_after(const Site& s, const correction_arg* args) {
    const in_word* after = s.m.at(role_entry(s, args[0]) + 1);
    return after && (after->cls == wc::kVerb || after->cls == wc::kAuxiliary);
}

bool joined_after(const Site& s, const correction_arg* args) {
    const in_word* after = s.m.at(role_entry(s, args[0]) + 1);
    return after && (after->cls == wc::kCoordinator || after->cls == wc::kListJoiner);
}

bool word_in(const Site& s, const correction_arg* args) {
    return is_one_of(s.m.at(role_entry(s, args[0])), list_of(args[1]));
}

namespace {

// The verb before its subject pronoun (the match's first and last words)
// opens its clause.
bool verb_opens_clause(const Match& m) {
    const in_word* before = m.at(m.s() - 1);
    return before && (before->kind == word_kind::kDelimiter || before->cls == wc::kFrame);
}

char last_letter(const in_word* w) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    return n ? ascii_tolower(w->src[n - 1]) : 0;
}

}  // namespace

bool subjunctive_before_er(const Site& s, const correction_arg*) {
    return is_one_of(s.m.E(), Lists::subjunctive_pronouns) && last_letter(s.m.S()) == 'e';
}

bool condition_before_er(const Site& s, const correction_arg*) {
    return verb_opens_clause(s.m) && is_one_of(s.m.E(), Lists::subjunctive_pronouns) &&
           ops::persons_of_form(s.m.S(), true).singular == 0;
}

bool imperative_before_du(const Site& s, const correction_arg*) {
    const in_word* verb = s.m.S();
    if (!is_one_of(s.m.E(), Lists::imperative_pronouns) || is_one_of(verb, Lists::modal_singulars))
        return false;
    return last_letter(verb) != 't' || (verb_opens_clause(s.m) && ops::stem_ends_in_t(verb));
}

void verb_takes_following_subject(const Site& s, const correction_arg* args) {
    ops::take_person(s.target_word(), s.m.at(role_entry(s, args[1])), false, true);
}

int opening_verb_target(const Match& m, const correction_arg* args) {
    for (int k = role_entry(m, args[0]) + 1; k < m.p.count1; ++k) {
        const in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls == wc::kVerb || w->cls == wc::kAuxiliary) return k;
    }
    return -1;
}

void opening_phrase_settles_verb(const Site& s, const correction_arg*) {
    in_word* opening[16] = {};
    const int n = s.m.p.count1 < 16 ? s.m.p.count1 : 16;
    for (int k = 0; k < n; ++k) opening[k] = s.m.at(k);
    ops::take_opening_noun_subject(opening, n);
}

void following_phrase_settles_verb(const Site& s, const correction_arg* args) {
    in_word* words[kParserArraySize] = {};
    const int n = s.m.p.count1 < kParserArraySize ? s.m.p.count1 : kParserArraySize;
    for (int k = 0; k < n; ++k) words[k] = s.m.at(k);
    // A command keeps its verb ("Bitte holt die Kinder ab!").
    if (ends_in_exclamation(s.m, role_entry(s, args[0]))) return;
    ops::take_following_noun_subject(words, n, role_entry(s, args[0]));
}

bool first_in_sentence(const Site& s, const correction_arg* args) {
    const in_word* before = s.m.at(role_entry(s, args[0]) - 1);
    return before && before->cls == wc::kFrame && role_entry(s, args[0]) == 1;
}

bool opens_subordinate(const Site& s, const correction_arg* args) {
    const in_word* w = s.m.at(role_entry(s, args[0]));
    if (!w || is_one_of(w, Lists::comparison_words)) return false;
    return w->cls == wc::kClauseOpener || w->cls == wc::kRelative ||
           is_one_of(w, Lists::clause_opening_prepositions);
}

namespace {

bool comma(const in_word* w) { return w && w->kind == 'D' && w->src[0] == ','; }

}  // namespace

bool after_relative_of_der(const Site& s, const correction_arg* args) {
    const int k = role_entry(s, args[0]);
    const in_word* relative = s.m.at(k - 1);
    if (!relative || relative->kind == 'D' || !is_one_of(relative, Lists::relative_pronouns_of_der))
        return false;
    const in_word* before = s.m.at(k - 2);
    if (comma(before)) return true;
    return before && before->cls == wc::kPreposition && comma(s.m.at(k - 3));
}

bool after_clause_comparison(const Site& s, const correction_arg* args) {
    const int k = role_entry(s, args[0]);
    const in_word* word = s.m.at(k - 1);
    if (!word || word->kind == 'D' || !is_one_of(word, Lists::comparison_words)) return false;
    const in_word* before = s.m.at(k - 2);
    return before && (before->cls == wc::kFrame || comma(before));
}

bool clause_goes_on(const Site& s, const correction_arg* args) {
    return !ends_clause(s.m.at(role_entry(s, args[0]) + 1));
}

bool clause_breaks_between(const Site& s, const correction_arg* args) {
    for (int k = role_entry(s, args[0]) + 1; k < s.target; ++k) {
        const in_word* w = s.m.at(k);
        if (!w || w->kind == 'D' || w->cls == wc::kCoordinator || w->cls == wc::kListJoiner ||
            w->cls == wc::kClauseOpener || w->cls == wc::kRelative || w->cls == wc::kAuxiliary ||
            is_one_of(w, Lists::joiners) || is_one_of(w, Lists::clause_joiners) ||
            is_one_of(w, Lists::subject_pronouns))
            return true;
    }
    return false;
}

bool form_in_en(const Site& s, const correction_arg* args) {
    const in_word* p = s.m.at(role_entry(s, args[0]));
    return p && p->number == 0 && ops::ends_in(s.target_word(), "en");
}

bool target_next(const Site& s, const correction_arg* args) { return s.target == role_entry(s, args[0]) + 1; }

int clause_end_target(const Match& m, const correction_arg* args) {
    const int subject = role_entry(m, args[0]);
    if (subject < 0) return -1;
    int k = subject + 1;
    while (m.at(k) && !ends_clause(m.at(k)) && !ends_clause(m.at(k + 1))) ++k;
    const in_word* w = m.at(k);
    if (!w || ends_clause(w) || (w->cls != wc::kVerb && w->cls != wc::kAuxiliary)) return -1;
    return k;
}

void clause_end_verb_takes_person(const Site& s, const correction_arg* args) {
    take_subject_person(s, s.target_word(), role_entry(s, args[0]));
}

// "Sie" typed with its capital before a verb typed in the second person
// singular alone: the writer speaks to the reader, and the pronoun is the
// polite one, whatever stands before it ("Sie kannst" is "Sie k\x94nnen").
bool formal_address(const Site& s, const correction_arg* args) {
    const in_word* p = s.m.at(role_entry(s, args[0]));
    const in_word* verb = s.target_word();
    if (!verb || !polite_form(p)) return false;
    const ops::FormPersons form = ops::persons_of_form(verb, true);
    return form.singular == ops::person_bit(2) && form.plural == 0;
}

int formal_verb_target(const Match& m, const correction_arg* args) {
    const int subject = role_entry(m, args[0]);
    if (subject < 0) return -1;
    const in_word* next = m.at(subject + 1);
    if (next && (next->cls == wc::kVerb || next->cls == wc::kAuxiliary)) return subject + 1;
    return clause_end_target(m, args);
}

void verb_takes_formal_person(const Site& s, const correction_arg*) {
    in_word* verb = s.target_word();
    verb->person = 3;
    verb->number = 1;
    verb->pflag[parser_flag::kPersonFromSubject - 1] = 1;
    verb->pflag[parser_flag::kCorrected - 1] = 1;
}

namespace {

// Steps through the phrase a preposition governs: whether the word is the
// preposition (`preposition`) or belongs to its phrase, which `governed`
// says is open; the phrase closes after its head.
bool in_governed_phrase(const in_word* w, bool preposition, bool& governed) {
    if (preposition) {
        governed = true;
        return true;
    }
    if (!governed) return false;
    const ops::Governed g = ops::governed_word(w);
    if (g == ops::Governed::goes_on) return true;
    governed = false;
    return g == ops::Governed::head;
}

// Whether a word from `from` on, before `to` (or to the clause's end where
// `to` is -1), may open a subject: a determiner, name, pronoun or a noun
// (may_open_subject), or a word that is a subject on its own ("jemand",
// "nichts"); the phrase a preposition governs holds none ("Kommst ihr
// mit dem Zug?").
bool subject_may_stand(const Match& m, int from, int to) {
    bool governed = false;
    for (int k = from; to < 0 || k < to; ++k) {
        const in_word* w = m.at(k);
        if (ends_clause(w)) return false;
        if (w->kind == 'D') continue;
        // A preposition the passes left as typed after "ihr" read as a
        // determiner is one all the same ("ihr nach Hause").
        if (in_governed_phrase(w, w->cls == wc::kPreposition || w->cls0 == wc::kPreposition, governed))
            continue;
        if (may_open_subject(m, k) || is_one_of(w, Lists::subject_words)) return true;
    }
    return false;
}

// Whether the word bounds a clause: the sentence's start or end, a comma,
// semicolon or colon (a bracket, a quotation mark or a sign of code
// inside a clause do not: "Der Befehl lscpu(1) sammelt").
bool clause_boundary(const in_word* w) {
    return !w || w->cls == wc::kFrame || (w->kind == 'D' && w->src[0] && std::strchr(",;:", w->src[0]));
}

// Whether the words from k back to the start of the clause before it are
// a subordinate clause that a clause opener opens ("Wenn es regnet, ...").
bool clause_opener_before(const Match& m, int k) {
    int start = k;
    while (m.at(start - 1) && !clause_boundary(m.at(start - 1))) --start;
    const in_word* first = m.at(start);
    if (first && first->cls == wc::kCoordinator) first = m.at(start + 1);
    return start <= k && first && first->cls == wc::kClauseOpener &&
           !is_one_of(first, Lists::comparison_words);
}

}  // namespace

bool front_holds_no_subject(const Site& s, const correction_arg* args) {
    const Match& m = s.m;
    const int verb = role_entry(s, args[0]);
    int start = verb;
    while (m.at(start - 1) && !clause_boundary(m.at(start - 1))) --start;
    // A comma before the clause closes a subordinate clause in the first
    // place ("Wenn es regnet, bleibt ihr"), not a relative clause or a
    // phrase that may be the subject.
    const in_word* before = m.at(start - 1);
    if (comma(before) && !clause_opener_before(m, start - 2)) return false;
    bool governed = false;
    for (int k = start; k < verb; ++k) {
        const in_word* w = m.at(k);
        if (k == start && w->cls == wc::kCoordinator) continue;
        if (in_governed_phrase(w, w->cls == wc::kPreposition, governed)) continue;
        if (w->cls == wc::kAdverb) continue;
        if (w->cls == wc::kRelative && !is_one_of(w, Lists::nominative_relatives)) continue;
        return false;
    }
    return !governed;
}

bool opener_before_verb(const Site& s, const correction_arg* args) {
    const Match& m = s.m;
    const int verb = role_entry(s, args[0]);
    int k = verb - 1, adverbs = 0;
    while (m.at(k) && is_one_of(m.at(k), list_of(args[1]))) {
        --k;
        ++adverbs;
    }
    const in_word* before = m.at(k);
    if (before && before->cls == wc::kFrame) return adverbs > 0;
    // A preposition's phrase that opens the sentence: the preposition
    // first, its head right before the adverbs or the verb.
    if (!before || ops::governed_word(before) != ops::Governed::head) return false;
    int p = k - 1;
    while (m.at(p) && ops::governed_word(m.at(p)) == ops::Governed::goes_on) --p;
    const in_word* preposition = m.at(p);
    const in_word* start = m.at(p - 1);
    return preposition && start && start->cls == wc::kFrame &&
           (preposition->cls == wc::kPreposition || preposition->cls0 == wc::kPreposition);
}

bool subject_may_stand_after(const Site& s, const correction_arg* args) {
    const int k = role_entry(s, args[0]);
    return subject_may_stand(s.m, k + 1, s.target > k ? s.target : -1);
}

bool third_singular_form(const Site& s, const correction_arg*) {
    const in_word* verb = s.target_word();
    if (!verb) return false;
    if (ops::allows(ops::persons_of_form(verb, true), 3, 0)) return true;
    return verb->cls == wc::kAuxiliary && ops::ends_in_one_of(verb, Lists::subjunctive_endings);
}

bool imperative_first(const Site& s, const correction_arg* args) {
    const int k = role_entry(s, args[0]);
    const in_word* before = s.m.at(k - 1);
    return (!before || before->cls == wc::kFrame || before->kind == 'D') && last_letter(s.m.at(k)) == 'e';
}

bool verb_disagrees_at_end(const Site& s, const correction_arg* args) {
    return form_disagrees(s.target_word(), s.m.at(role_entry(s, args[0])));
}

void verb_takes_form_person(const Site& s, const correction_arg* args) {
    if (formal_person_settled(s.target_word()) && polite_form(s.m.at(role_entry(s, args[1])))) return;
    ops::take_person(s.target_word(), s.m.at(role_entry(s, args[1])), true, false);
}

}  // namespace gorvan::correction_vocabulary
