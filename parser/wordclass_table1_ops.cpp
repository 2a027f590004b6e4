// The operations of the first word-class table: names among capitalised
// words, the readings of "sie", "es", "jene", "die", verbs with their
// person and number, and the case marks that the agreement operations read.

#include <cstring>

#include "kernel/codes.h"
#include "kernel/chars.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::capitalised;
using ops::class_in;
using ops::ends_in;
using ops::has_class;
using ops::holds;
using ops::is;
using ops::lower_case;
using ops::Match;
using ops::second_capital;
using ops::second_lower;
using ops::set_class;

// A reading of the word found in its translation text: the text holds the
// marked letter followed by "."; or its last such letter (the fallback
// letter when there is none) stands after a character other than "W" in a
// text that does not begin with a letter.
bool reading(const in_word* w, char letter, char fallback) {
    // One pass over the translation: the marked letter before a "." ends
    // the search; the last letter and the last fallback letter are kept.
    const char* t = w->tran;
    const char dotted = fallback ? fallback : letter;
    const char* last = nullptr;
    const char* last_fallback = nullptr;
    for (const char* p = t; *p; ++p) {
        if (*p == dotted && p[1] == '.') return true;
        if (*p == letter)
            last = p;
        else if (fallback && *p == fallback)
            last_fallback = p;
    }
    if (!last) last = last_fallback;
    if (!last || last == t) return false;
    return last[-1] != 'W' && !_isalpha(t[0]);
}

void adjective_reading(in_word* w) {
    if (reading(w, 'A', 0)) gram_set(w->ga, gl::kAdjectiveReading);
}

void noun_reading(in_word* w) {
    if (reading(w, 'N', 'n')) gram_set(w->ga, gl::kNounReading);
}

// A name: class 0x89, kept as typed.
void make_name(in_word* w) {
    set_class(w, wc::kName);
    w->state = word_state::kUntranslated;
}

void upper_first_letter(in_word* w) { w->src[0] = tooemupper(w->src[0]); }

bool takes_person_from(in_word* to, const in_word* from) {
    to->number = from->number;
    to->verb_form = from->verb_form;
    to->person = from->person;
    return true;
}

// A capitalised word is a name, or keeps its open noun or verb reading.
void capitalised_word_name_or_reading(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->tran_cls == 0) {
        set_class(s, wc::kName);
        s->tran_cls = wc::kUnknown;
        m.rebuild();
    } else if (capitalised(s) && s->number == 0 && !(s->sem[0] & 0x10u) &&
               ((s->sem[0] & 0x400u) || gram_has(s->ga, gl::kMayBeName))) {
        set_class(s, wc::kName);
        if (e->cls == wc::kKept) set_class(e, wc::kName);
        m.rebuild();
    } else {
        if (e->link == '#') {
            set_class(s, wc::kNoun);
            set_class(e, wc::kPart);
            m.rebuild();
        }
        if (s->number == 0) adjective_reading(s);
        noun_reading(s);
    }
    m.next(m.s() + 1);
}

// An accusative preposition before an article, adjectives and
// a noun. The article becomes "L" and an adjective right after it 0xDC
// with the 0xDC mark, so that the accusative rows of the agreement table
// see the phrase; the noun keeps its class.
void accusative_preposition_before_phrase(const Match& m) {
    if (ops::is_one_of(m.S(), Lists::accusative_prepositions)) {
        set_class(m.at(m.s() + 1), wc::kRelative);
        if (m.s() + 2 < m.e()) {
            in_word* adj = m.at(m.s() + 2);
            set_class(adj, wc::kContextDC);
            ops::set_flag(adj, parser_flag::kAfterArticle);
        }
    }
    m.rebuild_entries(m.s() + 1, m.s() + 2);
}

// After a number, open words are nouns until a plural one; a number before
// singular nouns only is a numeral.
void open_words_after_number_are_nouns(const Match& m) {
    bool found = false;
    for (int k = m.s() + 1; k < m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls != wc::kNounOrVerb && w->cls != wc::kNoun) continue;
        if (w->number != 0 || (w->sem[0] & 0x08000000u)) {
            found = true;
            break;
        }
        if (w->cls == wc::kNounOrVerb) set_class(w, wc::kNoun);
    }
    if (!found && m.S()->cls == wc::kNumber) set_class(m.S(), wc::kNumeral);
    m.rebuild();
}

// Open words before the verb are nouns when they can be, else adjectives;
// the rule fires once.
void open_words_before_verb_noun_or_adjective(const Match& m) {
    auto noun_or_adjective = [](in_word* w) {
        set_class(w, gram_has(w->ga, gl::kNounReading) ? wc::kNoun : wc::kAdjective);
    };
    if (m.e() < 7) noun_or_adjective(m.at(m.e() - 1));
    if (m.s() > 1 && m.s() < 10) {
        for (int k = 1; k < m.e(); ++k) {
            in_word* w = m.at(k);
            if (!w || w->cls == wc::kFrame) break;
            if (w->cls == wc::kNounOrVerb && !has_class(m.at(k - 1), wc::kVerbParticle)) noun_or_adjective(w);
        }
    }
    m.rebuild();
    m.end_rule();
}

// A pronoun before a clause end or a preposition: "ich" stays as typed, a
// pronoun that can be reflexive is the reflexive.
void pronoun_before_break_kept_or_reflexive(const Match& m) {
    if (m.S()->link == link_mark::kPart) {
        m.next(m.s() + 1);
        return;
    }
    in_word* r = m.at(m.first_of_class(m.s(), m.e(), wc::kPersonalPronoun));
    if (r && r->cls == wc::kPersonalPronoun) {
        if (r->person == 1) {
            set_class(r, wc::kKept);
            r->state = word_state::kUntranslated;
        } else if (gram_has(r->ga, gl::kW3Bit30)) {
            set_class(r, wc::kReflexive);
        }
    }
    m.rebuild();
}

// A word of class 0x8F moves behind the noun after it.
void word_moves_behind_noun(const Match& m) {
    set_class(m.E(), wc::kNoun);
    set_class(m.S(), wc::kPart);
    CDeEnParser& p = m.p;
    p.count1 = move_seg(p.queue, p.array1, p.picture1, m.e() + 1, m.s(), 1);
}

// A noun followed by another noun takes the genitive "s".
// German text writes the ending itself, so it is added only to a masculine
// or neuter noun after a determiner that can only be genitive ("des
// Vater Haus"); "die Stadt Berlin" keeps its noun as typed.
void genitive_s_before_noun(const Match& m) {
    in_word* noun = m.at(m.e() - 1);
    in_word* e = m.E();
    if (ends_in(noun, "s") || ends_in(noun, "\xE1") || ends_in(noun, "\xDF") || ends_in(e, "s")) return;
    const bool genitive_only = determiner_fits(m.S(), noun, kCaseGenBit) == 1 &&
                               determiner_fits(m.S(), noun, kAnyCase & ~kCaseGenBit) == 0;
    if (!genitive_only || !(noun_gender(noun) & (0x1u | 0x4u | 0x8u)) || noun->number != 0) return;
    if (!holds(noun, wc::kAdjective) && e->cls == wc::kNoun) {
        ops::set_flag(noun, parser_flag::kGenitiveS);
        ops::append_to_text(noun, "s");
        m.rebuild();
        m.next(m.s() + 2);
    }
}

// A word in brackets is a name; "(s)" after a noun marks its plural.
void bracketed_word_name_or_plural_s(const Match& m) {
    in_word* inner = m.at(m.e() - 1);
    in_word* before = m.at(m.s() - 1);
    if (ops::is(inner, "s") && m.s() != 1 && before && before->number == 0 &&
        (before->cls == wc::kNoun || before->cls == wc::kNounOrVerb)) {
        set_class(before, wc::kNoun);
        before->verb_flag = 1;
        set_class(inner, '=');
        inner->state = word_state::kTranslated;
    } else {
        set_class(inner, wc::kName);
    }
    set_class(m.S(), '{');
    set_class(m.E(), '}');
    m.rebuild();
}

// A capitalised noun before anything but a translation part: a name noun
// is marked, an inner capital makes a name, else it keeps its readings.
void capitalised_noun_name_or_reading(const Match& m) {
    in_word* s = m.S();
    if (capitalised(s) && gram_has(s->ga, gl::kMayBeName)) {
        s->mark = 0x88;
    } else if (second_capital(s) && gram_has(s->ga, gl::kMayBeName) && s->number == 0) {
        make_name(s);
        m.rebuild();
    } else {
        gram_clear(s->ga, gl::kMayBeName);
        if (s->number == 0 && s->tran_cls != wc::kAdjectiveD) adjective_reading(s);
    }
    m.next(m.s() + 1);
}

// A form with "be" after an auxiliary is its participle, or after a noun the verb.
void be_form_after_auxiliary(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* before = m.at(m.s() - 1);
    if (!before || before->cls != wc::kNoun || e->cls == wc::kUndecided) {
        e->verb_form = 2;
        e->person = s->person;
        if (e->cls == wc::kUndecided || !gram_has(e->ga, gl::kVerbFlag)) {
            e->flags |= 0x8;
            e->parser_byte = 'F';
        } else {
            e->verb_flag = 1;
        }
        m.apply();
    } else {
        set_class(s, wc::kThirdPersonVerb);
        set_class(e, wc::kVerb);
        e->verb_flag = 1;
        m.rebuild();
    }
}

// A noun in "-en" after a number or "die" is plural.
void noun_in_en_is_plural(const Match& m) {
    in_word* e = m.E();
    if (e->number == 1 || gram_has(e->ga, gl::kSingular | gl::kPlural) || gram_has(e->ga, gl::kW4Bit13))
        return;
    if (ends_in(e, "en") && gram_has(e->ga, gl::kPluralWithoutEnding)) e->number = 1;
    m.rebuild_after_other_fields();
}

// A verb after a singular noun of no gender is a verb, or a participle form.
void verb_after_singular_noun(const Match& m) {
    const in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kGenders | gl::kSingular) || s->number != 0 || (s->sem[0] & 0x10000u) ||
        gram_has(e->ga, gl::kFlagsBit1On))
        return;
    set_class(e, holds(e, wc::kVerbFormF) ? wc::kVerbFormF : wc::kVerb);
    m.rebuild();
}

// A verb after a plural noun is plural.
void verb_after_plural_noun_is_plural(const Match& m) {
    const in_word* s = m.S();
    if (gram_has(s->ga, gl::kSingular) || s->number == 0 || gram_has(s->ga, gl::kW4Bit13)) return;
    if (ends_in(s, "n") || (ends_in(s, "e") && gram_has(s->ga, gl::kMasculine)) ||
        gram_has(s->ga, gl::kNeuter))
        m.E()->number = 1;
    m.rebuild_after_other_fields();
}

// A part the finder split off before a hyphen or slash of a compound
// ("root-Shell"): it is written as typed.
bool compound_part_before_joint(const in_word* w) {
    const QUE* n = w->q.next;
    if (!n || !n->next) return false;
    const in_word* d = as_word(const_cast<QUE*>(n));
    return d->kind == word_kind::kDelimiter && d->link == link_mark::kSlash &&
           (d->src[0] == '-' || d->src[0] == '/') && as_word(n->next)->kind == word_kind::kWord;
}

// A capitalised word after a number or "die": a participle form when it can
// be one, written with a capital (a compound's first part keeps the letter
// it was typed with: "die root-Shell").
void noun_as_f(const Match& m, bool gender_ok, int number) {
    in_word* e = m.E();
    if (gender_ok && gram_has(e->ga, gl::kUndeclined) && e->number == number && holds(e, wc::kVerbFormF))
        set_class(e, wc::kVerbFormF);
    if (!compound_part_before_joint(e)) upper_first_letter(e);
    m.rebuild_entries(m.e(), m.e());
}

// The accusative mark goes to a determiner after a verb when the
// determiner's form allows the accusative.
bool after_verb(const in_word* s) {
    return class_in(s, "VXYU") || s->tran_cls == wc::kVerb || s->verb_form == 1;
}

// A verb reading after a verb or a number that can be a noun is the noun.
void verb_that_can_be_noun_is_noun(const Match& m) {
    in_word* e = m.E();
    if (holds(e, wc::kNoun)) set_class(e, wc::kNoun);
    m.rebuild_entries(m.e(), m.e());
}

// A form in "-te" after a determiner or adjective is a past verb.
void form_in_te_is_past_verb(const Match& m) {
    in_word* e = m.E();
    if (ends_in(e, "te")) set_class(e, wc::kVerb);
    e->verb_form = 1;
    m.rebuild_entries(m.e(), m.e());
}

// "sie" before a verb is the plural pronoun when the verb is plural, else
// the singular one.
void sie_before_verb_by_number(const Match& m) {
    in_word* e = m.E();
    set_class(m.S(), ends_in(e, "n") || e->number == 1 ? wc::kPluralPronoun : wc::kPersonalPronoun);
    m.rebuild_entries(m.s(), m.s());
}

// At a clause's start, a singular open word before a preposition is the verb.
void open_word_before_preposition_is_verb(const Match& m) {
    in_word* z = m.at(m.s() + 1);
    const in_word* before = m.at(m.e() - 1);
    if (z->number == 0 && before->cls != wc::kPart && before->verb_flag == 0) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// An open word whose entry marks it as a noun is a noun.
void open_word_marked_noun_is_noun(const Match& m) {
    in_word* z = m.at(m.e() - 1);
    if (gram_has(z->ga, gl::kTakenAsVerb)) {
        set_class(z, wc::kNoun);
        m.rebuild();
    }
}

// "sie" before an open word is a possessive; the word is its noun when
// both have the same number.
void sie_before_open_word_is_possessive(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* after = m.at(m.e() + 1);
    if (s->number == 0 || (after && after->number == 0)) {
        set_class(s, wc::kPossessive);
        if (s->number == e->number) set_class(e, wc::kNoun);
    }
    m.rebuild();
}

// An open word in a noun's place is a noun.
void open_word_in_noun_place_is_noun(const Match& m) {
    set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kNounOrVerb)), wc::kNoun);
    m.rebuild();
}

// After an article or possessive, a word with a noun reading is a noun.
void noun_reading_after_determiner_is_noun(const Match& m) {
    in_word* e = m.E();
    if (gram_has(e->ga, gl::kNounReading)) {
        set_class(e, wc::kNoun);
        m.rebuild_entries(m.e(), m.e());
    }
}

// "wie", "so" outside a question stand for a pronoun; the rule goes on two on.
void manner_word_outside_question_is_pronoun(const Match& m) {
    if (m.p.end_character != '?') {
        set_class(m.S(), wc::kPluralPronoun);
        m.rebuild();
    }
    m.next(m.s() + 2);
}

// "wie", "so" before an article ask (in a question) or open a clause.
void manner_word_asks_or_opens_clause(const Match& m) {
    set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kManner)),
              m.p.end_character == wc::kUnknown ? wc::kRelative : wc::kClauseOpener);
    m.rebuild();
}

// A word before a numeral reading is an adjective.
void word_before_numeral_is_adjective(const Match& m) {
    if (m.E()->tran_cls == wc::kNumeral) {
        set_class(m.S(), wc::kAdjective);
        m.rebuild();
    }
}

// A word before a comma is an adjective of the "d" class.
void word_before_comma_is_adjective(const Match& m) {
    set_class(m.S(), wc::kAdjectiveD);
    m.rebuild();
}

// After a noun or pronoun, a word that can be an adjective is the verb.
void adjective_after_subject_is_verb(const Match& m) {
    in_word* e = m.E();
    if (holds(e, wc::kAdjective)) set_class(e, wc::kVerb);
    m.rebuild_entries(m.e(), m.e());
}

// An adjective takes the number of its noun.
void adjective_takes_noun_number(const Match& m) {
    m.S()->number = m.E()->number;
    m.rebuild_after_other_fields();
}

// A capitalised word after an opening sign is a noun, or a name when
// neither it nor the sign reads as a noun.
void capitalised_word_noun_or_name(const Match& m) {
    in_word* e = m.E();
    const bool name = m.S()->tran_cls != wc::kNoun && !holds(e, wc::kNoun);
    set_class(e, name ? wc::kName : wc::kNoun);
    e->tran_cls = wc::kNoun;
    m.rebuild();
}

// A plural before an apostrophe is the apostrophe genitive ("Hans'").
void plural_before_apostrophe_is_genitive(const Match& m) {
    in_word* s = m.S();
    if (s->number == 0) return;
    const bool noun_reading_n = s->tran_cls == wc::kNounPlural;
    set_class(s, 0x94);
    if (noun_reading_n) s->tran_cls = wc::kNoun;
    s->link = link_mark::kApostrophe;
    m.rebuild();
}

// A hyphen after a word joins it to the next, unless a number or a kept
// word follows.
void hyphen_joins_words(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* after = m.at(m.e() + 1);
    if (e->link != link_mark::kSlash && (s->cls != wc::kKept || s->link == link_mark::kPart) &&
        !has_class(after, wc::kNumber) && !has_class(after, wc::kKept)) {
        m.apply();
    } else {
        m.next(m.s() + 2);
    }
}

// A word beside a slash or a lone "a" stays as typed.
void word_kept_as_typed(const Match& m) {
    in_word* s = m.S();
    if (s->link != link_mark::kPart) {
        s->state = word_state::kUntranslated;
        m.apply();
    }
}

// A bracketed ending ("(i)", "(us)") stays as typed.
void bracketed_ending_kept_as_typed(const Match& m) {
    m.at(m.e() - 1)->state = word_state::kUntranslated;
    m.apply();
}

// A word that must not be translated is written as typed.
void word_kept_transliterated(const Match& m) {
    in_word* e = m.E();
    e->state = word_state::kUntranslated;
    e->link = link_mark::kTranslit;
    m.apply();
}

// A capitalised open word is an adjective when it can be one, else a noun.
void capitalised_open_word_adjective_or_noun(const Match& m) {
    in_word* s = m.S();
    if (holds(s, wc::kAdjective)) {
        s->parser_byte = 'A';
        set_class(s, wc::kAdjective);
    } else {
        set_class(s, wc::kNoun);
    }
    m.rebuild();
    m.next(m.s() + 1);
}

// In a question, a comma before the auxiliary separates clauses.
void comma_before_auxiliary_in_question(const Match& m) {
    if (m.p.end_character == '?') {
        set_class(m.S(), ';');
        m.rebuild();
    }
}

// Capitalised words beside a name are names.
void capitalised_words_beside_name_are_names(const Match& m) {
    for (int k = m.s(); k <= m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (capitalised(w)) set_class(w, wc::kName);
    }
    m.rebuild_entries(m.s(), m.e());
    m.next(m.s() + 1);
}

// A capitalised word that the entry calls a name is a name.
void capitalised_name_word_is_name(const Match& m) {
    in_word* s = m.S();
    if (capitalised(s) && gram_has(s->ga, gl::kMayBeName)) {
        set_class(s, wc::kName);
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// When `name` holds, the first word is a name of the third person; the rule
// goes on at the next start either way.
void verb_reading_is_name_if(const Match& m, bool name) {
    if (name) {
        make_name(m.S());
        m.S()->person = 3;
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// A singular verb reading with a capital inside ("McAdam") is a name.
void inner_capital_verb_is_name(const Match& m) {
    const in_word* s = m.S();
    verb_reading_is_name_if(m, second_capital(s) && gram_has(s->ga, gl::kMayBeName) && s->number == 0);
}

// A capitalised singular verb reading before a small word is a name.
void capitalised_verb_before_small_word_is_name(const Match& m) {
    const in_word* s = m.S();
    verb_reading_is_name_if(m, capitalised(s) && lower_case(m.E()) && s->number == 0);
}

// After a verb particle, a singular open word is the verb; otherwise it is
// a noun and the particle a preposition.
void open_word_after_particle_verb_or_noun(const Match& m) {
    in_word* z = m.at(m.e() - 1);
    if (z->number == 0) {
        set_class(z, wc::kVerb);
    } else {
        set_class(z, wc::kNoun);
        set_class(m.S(), wc::kPreposition);
    }
    m.rebuild();
}

// A word between underscores is a name, the underscores its brackets.
void underscored_word_is_name(const Match& m) {
    in_word* s = m.S();
    make_name(m.at(m.s() + 1));
    set_class(s, '{');
    set_class(m.E(), '}');
    s->verb_flag = 1;
    m.rebuild();
}

// A noun that the entry calls a name, before a name, is a name.
void name_noun_before_name_is_name(const Match& m) {
    in_word* s = m.S();
    if (gram_has(s->ga, gl::kMayBeName)) {
        set_class(s, wc::kName);
        m.rebuild();
    }
}

// A capitalised "no" inside the sentence stays as typed; an open word
// before it is a noun.
void capitalised_no_kept(const Match& m) {
    in_word* s = m.S();
    if (m.s() > 1 && capitalised(s) && second_lower(s)) {
        set_class(s, wc::kKept);
        s->state = word_state::kUntranslated;
        in_word* before = m.at(m.s() - 1);
        if (has_class(before, wc::kNounOrVerb)) set_class(before, wc::kNoun);
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// "es" before a singular auxiliary is the pronoun, else an adverb.
void es_before_auxiliary_pronoun_or_adverb(const Match& m) {
    set_class(m.S(), m.E()->number == 0 ? wc::kPersonalPronoun : wc::kAdverb);
    m.rebuild();
}

// "ihre", "ihrige", "jenseits" capitalised are nouns, else dative pronouns.
void ihre_noun_or_pronoun(const Match& m) {
    in_word* e = m.E();
    set_class(e, capitalised(e) ? wc::kNoun : wc::kReflexive);
    m.rebuild();
}

// Near the start, a number before a capitalised word ends a clause.
void number_before_capital_ends_clause(const Match& m) {
    if (capitalised(m.E()) && m.s() < 5) {
        set_class(m.at(m.e() - 1), ';');
        m.rebuild();
    }
}

// After an auxiliary, an open word is a noun after a translation part,
// else a verb.
void open_word_after_auxiliary_noun_or_verb(const Match& m) {
    set_class(m.E(), m.S()->link == link_mark::kPart ? wc::kNoun : wc::kVerb);
    m.rebuild();
}

// A preposition before an adverb and an open word is the verb's particle.
void preposition_before_open_word_is_particle(const Match& m) {
    set_class(m.S(), wc::kVerbParticle);
    set_class(m.E(), wc::kVerb);
    m.rebuild();
}

// An unknown or kept word stays as typed; capitalised, it is a name.
void unknown_word_kept_or_name(const Match& m) {
    in_word* s = m.S();
    s->state = word_state::kUntranslated;
    if (capitalised(s)) {
        set_class(s, wc::kName);
        s->tran_cls = wc::kUnknown;
        gram_set(s->ga, gl::kMayBeName);
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// A name noun followed by a capitalised word: both are names.
void name_noun_pair_are_names(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kMayBeName) && capitalised(s) && capitalised(e)) {
        set_class(s, wc::kName);
        set_class(e, wc::kName);
        s->tran_cls = wc::kName;
        e->state = word_state::kUntranslated;
        gram_set(s->ga, gl::kMayBeName);
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// A kept capitalised word and a capitalised open word after it are names.
void capitalised_kept_pair_are_names(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (capitalised(s) && capitalised(e)) {
        set_class(s, wc::kName);
        set_class(e, wc::kName);
        e->state = word_state::kUntranslated;
        m.rebuild();
    }
}

// "jene" before a singular verb is the plural pronoun, else a possessive.
void jene_before_verb_pronoun_or_possessive(const Match& m) {
    set_class(m.S(), m.E()->number == 0 ? wc::kPluralPronoun : wc::kPossessive);
    m.rebuild();
}

// A comma or conjunction between two bracketed words joins a list.
void sign_between_brackets_joins_list(const Match& m) {
    set_class(m.at(m.s() + 1), wc::kListJoiner);
    m.rebuild();
    m.next(m.s() + 2);
}

// Capitalised nouns between commas that the entry does not call names are names.
void capitalised_nouns_between_commas_are_names(const Match& m) {
    in_word* a = m.at(m.s() + 1);
    in_word* b = m.at(m.e() - 1);
    if (capitalised(a) && capitalised(b) && !gram_has(a->ga, gl::kMayBeName)) {
        make_name(a);
        make_name(b);
        m.rebuild();
    }
}

// A verb in "-ts" takes the contraction "'s".
void verb_in_ts_takes_apostrophe_s(const Match& m) {
    in_word* s = m.S();
    if (ends_in(s, "ts")) ops::append_to_text(s, "'s");
    m.rebuild_after_other_fields();
}

// A preposition that is a verb particle makes the open word after it the
// verb; otherwise that word is a noun.
void particle_or_noun_after_preposition(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->cls == wc::kPreposition && gram_amp_letter(s->ga) == 0xA3) {
        set_class(s, wc::kVerbParticle);
        set_class(e, wc::kVerb);
    } else {
        set_class(e, wc::kNoun);
    }
    m.rebuild();
}

// A capitalised verb reading where no verb can stand is a name.
void capitalised_verb_out_of_place_is_name(const Match& m) {
    in_word* v = m.at(m.first_of_class(m.s(), m.e(), wc::kVerb));
    if (capitalised(v)) {
        make_name(v);
        m.rebuild();
    }
}

// A word with a capital as its second letter is a name.
void word_with_inner_capital_is_name(const Match& m) {
    in_word* s = m.S();
    if (second_capital(s)) {
        set_class(s, wc::kName);
        m.rebuild();
    }
}

// Two words joined by a conjunction are plural.
void joined_words_are_plural(const Match& m) {
    m.S()->number = 1;
    m.E()->number = 1;
    m.apply();
}

// A capitalised word after a gendered one is a name, kept as typed unless
// the entry calls it a name.
void capitalised_word_after_gendered_is_name(const Match& m) {
    in_word* e = m.E();
    if (m.S()->gender != 0 && capitalised(e) && second_lower(e)) {
        set_class(e, wc::kName);
        if (!gram_has(e->ga, gl::kMayBeName)) e->state = word_state::kUntranslated;
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// A capitalised name word inside the sentence is a name; else the word is a participle.
void name_or_participle(const Match& m) {
    in_word* s = m.S();
    if (capitalised(s) && gram_has(s->ga, gl::kMayBeName) && m.s() >= 2) {
        make_name(s);
        gram_set(s->ga, gl::kMayBeName);
    } else {
        set_class(s, wc::kParticiple);
    }
    m.rebuild();
    m.next(m.s() + 1);
}

// "aus" before a place is a preposition.
void aus_before_place_is_preposition(const Match& m) {
    if (m.E()->sem[0] & 0x10000u) {
        set_class(m.S(), wc::kPreposition);
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// After a verb, the adjective before the noun stands in the accusative.
void accusative_on_adjective_after_verb(const Match& m) {
    if (after_verb(m.S())) mark_case(m, m.at(m.e() - 1), m.E(), MarkCase::accusative);
    m.rebuild_after_other_fields();
}

// A singular noun after a number that can be a participle form is one.
void singular_noun_after_number(const Match& m) { noun_as_f(m, true, 0); }

// The same for a plural noun.
void plural_noun_after_number(const Match& m) { noun_as_f(m, true, 1); }

// An adjective between a dative pronoun and a masculine noun takes the
// masculine context class.
void adjective_before_masculine_noun(const Match& m) {
    if (noun_gender(m.E()) & (0x1u | 0x8u)) set_class(m.at(m.e() - 1), wc::kContextE0);
    m.rebuild();
}

// An adjective between "ein" and a neuter noun takes that context class.
void adjective_before_neuter_noun_after_ein(const Match& m) {
    if (noun_gender(m.E()) & 0x4u) set_class(m.at(m.e() - 1), wc::kContextE0);
    m.rebuild();
}

// The determiner after a preposition opens a prepositional phrase.
void determiner_after_preposition_marked(const Match& m) {
    m.at(m.e() - 1)->pfield[parser_field::kPrepositionalPhrase] = 1;
    m.rebuild_after_other_fields();
}

// "ein" before a feminine noun is "eine".
void ein_before_feminine_noun_is_eine(const Match& m) {
    if (noun_gender(m.E()) & 0x2u) ops::set_text(m.S(), "eine");
    m.rebuild_after_other_fields();
}

// "sein" after a feminine name noun is an adjective, else a determiner.
void sein_after_noun_adjective_or_determiner(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kPronounAt) && gram_has(s->ga, gl::kFeminine))
        set_class(e, wc::kAdjective);
    else
        e->tran_cls = wc::kDeterminer;
    m.rebuild();
}

// At a clause's start, an adjective after a determiner stands in the nominative.
void nominative_on_adjective_at_clause_start(const Match& m) {
    in_word* e = m.E();
    if (e->cls == wc::kAdjective || e->cls == wc::kContextE9 || e->tran_cls == wc::kAdjective)
        mark_case(m, e, noun_after(m, m.e()), MarkCase::nominative);
    m.rebuild_after_other_fields();
}

// "sich" after "sie" is an adjective after a small "sie", else a noun.
void sich_after_sie_adjective_or_noun(const Match& m) {
    set_class(m.E(), lower_case(m.S()) ? wc::kAdjective : wc::kNoun);
    m.rebuild();
}

// A participle with adverbs after the accusative auxiliary: the auxiliary
// reads as an adverb and the participle as the verb.
void participle_after_accusative_auxiliary_is_verb(const Match& m) {
    in_word* e = m.E();
    if (gram_has(m.S()->ga, gl::kNumeralSingular)) return;
    set_class(m.at(m.first_of_class(m.s(), m.e(), wc::kAuxiliaryAcc)), wc::kAdverb);
    set_class(e, wc::kVerb);
    e->verb_flag = 1;
    e->verb_form = 2;
    m.rebuild();
}

// A participle takes person, number and form from its auxiliary.
void participle_takes_auxiliary_person(const Match& m) {
    in_word* e = m.E();
    e->flags |= 0x1;
    takes_person_from(e, m.S());
    m.apply();
}

// An open "G" word after an auxiliary is the verb and takes its person.
void open_word_after_auxiliary_is_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    set_class(e, wc::kVerb);
    if (!(s->sem[0] & 0x4u)) {
        takes_person_from(e, s);
        gram_set(e->ga, gl::kNoVerbFlag);
        m.rebuild();
    } else {
        e->verb_flag = 1;
    }
}

// A participle after an insertion between commas takes the auxiliary's
// person and number.
void participle_after_insertion_takes_person(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    e->person = s->person;
    e->number = s->number;
    if (!gram_has(e->ga, gl::kNoVerbFlag)) {
        e->verb_flag = 1;
        gram_set(e->ga, gl::kVerbFlagOn);
    }
    e->verb_form = 1;
    e->tran_cls = wc::kParticiple;
    m.apply();
}

// After a preposition that governs the dative, the determiner stands in the dative.
void dative_after_preposition(const Match& m) {
    mark_case(m, m.E(), noun_after(m, m.e()), MarkCase::dative, m.S());
    m.rebuild_after_other_fields();
}

// "sie" after a pronoun is a noun when small, else a participle form.
void sie_after_pronoun_noun_or_form(const Match& m) {
    in_word* e = m.E();
    set_class(e, lower_case(e) ? wc::kNoun : wc::kVerbFormF);
    m.rebuild();
}

// A masculine or neuter singular noun after "die" that can be a participle form is one.
void noun_after_die_as_form(const Match& m) { noun_as_f(m, (noun_gender(m.E()) & (0x1u | 0x4u)) != 0, 0); }

// A word after "sich" is the verb, or a participle form when its entry says so.
void word_after_sich_verb_or_form(const Match& m) {
    in_word* e = m.E();
    set_class(e, gram_has(e->ga, gl::kFlagsBit1On) ? wc::kVerbFormF : wc::kVerb);
    m.rebuild();
}

// "ein" or "der" after a verb is the article of an accusative object.
void article_after_verb_is_accusative(const Match& m) {
    in_word* e = m.E();
    mark_case(m, e, noun_after(m, m.e()), MarkCase::accusative);
    set_class(e, wc::kDeterminer);
    m.rebuild();
}

// After a verb, a determiner stands in the accusative.
void accusative_on_determiner_after_verb(const Match& m) {
    in_word* e = m.E();
    if (after_verb(m.S())) mark_case(m, e, noun_after(m, m.e()), MarkCase::accusative);
    m.rebuild_after_other_fields();
}

// "welch" after a noun is a relative pronoun when the noun allows one,
// else it opens a clause.
void welch_after_noun_relative_or_opener(const Match& m) {
    set_class(m.E(), gram_has(m.S()->ga, gl::kPronounAt) ? wc::kRelative : wc::kClauseOpener);
    m.rebuild();
}

// "ihren" after a singular noun is a possessive, else a dative pronoun.
void ihren_possessive_or_pronoun(const Match& m) {
    set_class(m.E(), m.S()->number == 0 ? wc::kPossessive : wc::kReflexive);
    m.rebuild();
}

// A small word before a noun that can be an adjective is one.
void small_word_before_noun_is_adjective(const Match& m) {
    in_word* s = m.S();
    if (holds(s, wc::kAdjective) && lower_case(s)) set_class(s, wc::kAdjective);
    m.rebuild_entries(m.s(), m.s());
}

// A determiner before its noun stands in the nominative (unless its form says otherwise).
void nominative_on_determiner_before_noun(const Match& m) {
    in_word* s = m.S();
    if (class_in(s, "TKDLAOo") || s->cls == wc::kContextE9) mark_case(m, s, m.E(), MarkCase::nominative);
    m.rebuild_after_other_fields();
}

// "sie" after a verb is the plural pronoun when the verb is plural, else the singular one.
void sie_after_verb_by_number(const Match& m) {
    in_word* s = m.S();
    set_class(m.E(), ends_in(s, "n") || s->number == 1 ? wc::kPluralPronoun : wc::kPersonalPronoun);
    m.rebuild();
}

// After an auxiliary, a word is a participle when it can be one, else an adjective.
void participle_or_adjective_after_auxiliary(const Match& m) {
    in_word* e = m.E();
    set_class(e, holds(e, wc::kParticiple) ? wc::kParticiple : wc::kAdjective);
    m.rebuild();
}

// Before a verb, an adjective is an adverb when it can be one.
void adjective_before_verb_is_adverb(const Match& m) {
    in_word* s = m.S();
    set_class(s, holds(s, wc::kAdverb) ? wc::kAdverb : wc::kAdjective);
    m.rebuild();
}

// A small "sie" before a plural auxiliary is the plural pronoun, else the singular one.
void sie_before_auxiliary_by_number(const Match& m) {
    const in_word* e = m.E();
    set_class(m.S(), lower_case(m.S()) && (ends_in(e, "n") || e->number == 1) ? wc::kPluralPronoun
                                                                              : wc::kPersonalPronoun);
    m.rebuild();
}

// "gibt's" before a plural noun reads like "wie".
void gibts_before_plural_noun(const Match& m) {
    if (m.E()->number == 1) set_class(m.S(), wc::kManner);
    m.rebuild();
}

// "die" after a noun opens a clause.
void die_after_noun_opens_clause(const Match& m) {
    if (m.S()->cls == wc::kNoun) set_class(m.E(), wc::kClauseOpener);
    m.rebuild();
}

// An adjective takes the gender of its noun.
void adjective_takes_noun_gender(const Match& m) { m.S()->gender = m.E()->gender; }

constexpr WordClassOperations kTable1Operations{{
    {2, &capitalised_word_name_or_reading},
    {3, &verb_that_can_be_noun_is_noun},
    {4, &form_in_te_is_past_verb},
    {5, &accusative_preposition_before_phrase},
    {9, &open_words_after_number_are_nouns},
    {12, &sie_before_verb_by_number},
    {19, &open_word_before_preposition_is_verb},
    {23, nullptr},  // the rows' replacement alone
    {25, &open_word_marked_noun_is_noun},
    {26, &sie_before_open_word_is_possessive},
    {27, &open_word_in_noun_place_is_noun},
    {30, &noun_reading_after_determiner_is_noun},
    {37, &open_words_before_verb_noun_or_adjective},
    {38, &manner_word_outside_question_is_pronoun},
    {39, &manner_word_asks_or_opens_clause},
    {40, &word_before_numeral_is_adjective},
    {43, &word_before_comma_is_adjective},
    {44, &adjective_after_subject_is_verb},
    {46, &adjective_takes_noun_number},
    {52, &capitalised_word_noun_or_name},
    {53, &plural_before_apostrophe_is_genitive},
    {54, &pronoun_before_break_kept_or_reflexive},
    {55, &word_moves_behind_noun},
    {56, &hyphen_joins_words},
    {60, &word_kept_as_typed},
    {61, &bracketed_ending_kept_as_typed},
    {62, &word_kept_transliterated},
    {63, &capitalised_open_word_adjective_or_noun},
    {64, &comma_before_auxiliary_in_question},
    {65, &capitalised_words_beside_name_are_names},
    {66, &genitive_s_before_noun},
    {67, nullptr},  // the rows' replacement alone
    {68, &capitalised_name_word_is_name},
    {69, &inner_capital_verb_is_name},
    {70, &open_word_after_particle_verb_or_noun},
    {71, &underscored_word_is_name},
    {72, &name_noun_before_name_is_name},
    {73, &capitalised_verb_before_small_word_is_name},
    {74, &capitalised_no_kept},
    {75, &es_before_auxiliary_pronoun_or_adverb},
    {76, &ihre_noun_or_pronoun},
    {77, &number_before_capital_ends_clause},
    {79, &open_word_after_auxiliary_noun_or_verb},
    {83, &preposition_before_open_word_is_particle},
    {85, &bracketed_word_name_or_plural_s},
    {86, &unknown_word_kept_or_name},
    {88, &name_noun_pair_are_names},
    {89, &capitalised_kept_pair_are_names},
    {90, &capitalised_noun_name_or_reading},
    {91, &jene_before_verb_pronoun_or_possessive},
    {92, &sign_between_brackets_joins_list},
    {93, &capitalised_nouns_between_commas_are_names},
    {95, &verb_that_can_be_noun_is_noun},
    {96, &verb_in_ts_takes_apostrophe_s},
    {98, &particle_or_noun_after_preposition},
    {99, &capitalised_verb_out_of_place_is_name},
    {100, &word_with_inner_capital_is_name},
    {101, &joined_words_are_plural},
    {102, &capitalised_word_after_gendered_is_name},
    {103, &name_or_participle},
    {104, &aus_before_place_is_preposition},
    {105, &accusative_on_adjective_after_verb},
    {106, &singular_noun_after_number},
    {107, &plural_noun_after_number},
    {108, &adjective_before_masculine_noun},
    {109, &determiner_after_preposition_marked},
    {110, &ein_before_feminine_noun_is_eine},
    {111, &sein_after_noun_adjective_or_determiner},
    {113, &nominative_on_adjective_at_clause_start},
    {114, &sich_after_sie_adjective_or_noun},
    {115, &be_form_after_auxiliary},
    {116, &participle_after_accusative_auxiliary_is_verb},
    {117, &participle_takes_auxiliary_person},
    {118, &open_word_after_auxiliary_is_verb},
    {119, &participle_after_insertion_takes_person},
    {120, &dative_after_preposition},
    {121, &sie_after_pronoun_noun_or_form},
    {122, &noun_after_die_as_form},
    {123, &word_after_sich_verb_or_form},
    {124, &adjective_before_neuter_noun_after_ein},
    {125, &article_after_verb_is_accusative},
    {126, &accusative_on_determiner_after_verb},
    {127, &welch_after_noun_relative_or_opener},
    {128, &ihren_possessive_or_pronoun},
    {129, &small_word_before_noun_is_adjective},
    {130, &nominative_on_determiner_before_noun},
    {131, &sie_after_verb_by_number},
    {132, &noun_in_en_is_plural},
    {133, &verb_after_singular_noun},
    {134, &verb_after_plural_noun_is_plural},
    {135, &participle_or_adjective_after_auxiliary},
    {136, &adjective_before_verb_is_adverb},
    {137, &sie_before_auxiliary_by_number},
    {138, &gibts_before_plural_noun},
    {139, &die_after_noun_opens_clause},
    {140, &adjective_takes_noun_gender},
    {150, &agreement::adjective_in_n_makes_noun_plural},
    {154, &agreement::verb_form_from_past_ending},
    {159, &agreement::decade_is_number},
    {160, &agreement::acronym_in_capitals},
    {161, &agreement::die_before_plural_verb},
    {162, &agreement::noun_after_possessive_phrase_marked},
}};
static_assert(missing_operation(kTable1Operations, row_operations::wordclass_rules) == 0,
              "a rule of wordclass_rules names an operation with no entry");

}  // namespace

bool CDeEnParser::WordClassOperation(RuleStep& st) {
    return run_operation(kTable1Operations, ops::Match{*this, st});
}

}  // namespace gorvan
