// The operations of the second word-class table: which verb is finite and
// which an infinitive or participle, the verb's person, number and form
// taken from its subject, separable particles, the conjunction "dass", and
// numbers that are years or times. Operation 79 may end the pass.

#include <cstring>

#include "kernel/codes.h"
#include "kernel/dicsys.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::capitalised;
using ops::has_class;
using ops::holds;
using ops::is;
using ops::Match;
using ops::second_lower;
using ops::set_class;

void take_a_or_n_reading(in_word* w) {
    if (const std::uint8_t c = a_or_n_reading(w)) set_class(w, c);
}

// Governed case dative: the verb takes a dative object.
void governs_dative(in_word* w) {
    gram_set(w->ga, gl::kGovernsDative);
    gram_set_gov(w->ga, kCaseDat);
}

// The characters of the current translation before its first ASCII letter
// or ";"; the translation is cut there.
void cut(in_word* w) {
    if (!w->cur) return;
    char* p = w->cur;
    while (*p && *p != ';' && !_isalpha(*p)) ++p;
    *p = '\0';
}

// Moves the non-letter head of a word's current translation, after a
// blank, in front of the prefix translation of the word that follows.
// Nothing moves when the head is empty: the word would lose its own
// translation and the next word gain a stray blank.
bool move_head(in_word* from, in_word* to) {
    if (!from->cur || !to) return false;
    const char* p = from->cur;
    while (*p && *p != ';' && !_isalpha(*p)) ++p;
    if (p == from->cur) return false;
    cut(from);
    char moved[sizeof from->tran + 1] = " ";
    append_text(moved, sizeof moved, from->cur);
    insfst(to->prefix_tran, moved);
    return true;
}

// The verb takes over its subject's person and number (and form).
void person_from(in_word* verb, const in_word* subject) {
    verb->person = subject->person;
    verb->number = subject->number;
}

// "of" after a noun or verb.
void of_after_noun_or_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_amp_letter(s->ga) != 0xA5 || e->link == link_mark::kPart || (s->sem[0] & 0x10u)) return;
    e->verb_flag = 0;
    gram_set(e->ga, gl::kPrepositionKeepsTranslation);
    if (gram_has(s->ga, gl::kAmpGenitive)) {
        s->mark = 0x90;
        e->link = link_mark::kPreposition;
        if (gram_amp_number(s->ga) == 3) ops::set_text(e, "von");
    } else if (gram_has(s->ga, gl::kAmpPrepositional)) {
        s->mark = 0x8F;
        e->cases = 32;
        e->link = link_mark::kPreposition;
        if (gram_amp_number(s->ga) == 1)
            ops::set_text(e,
                          "\x81"
                          "ber");
    }
}

// A verb form after an auxiliary and a particle.
void verb_form_after_auxiliary_and_particle(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kVerbL) && has_class(m.at(m.s() - 1), wc::kNoun) && e->cls != wc::kUndecided) {
        set_class(s, wc::kThirdPersonVerb);
        m.rebuild();
        return;
    }
    e->parser_byte = 'F';
    e->person = 3;
    if (gram_has(e->ga, gl::kNoVerbFlag)) {
        e->verb_form = 0;
        e->flags |= 0x1 | 0x8;
    } else {
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
    }
    m.apply();
}

// A participle after an accusative auxiliary that takes the dative is a
// third-person plural past verb.
void dative_participle_after_accusative_auxiliary(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    const in_word* after = ops::after(e);
    if (gram_has(e->ga, gl::kGovernsDative) && !has_class(after, wc::kPreposition)) {
        set_class(e, wc::kVerbThird);
        e->verb_flag = 1;
        e->verb_form = 1;
        e->number = 1;
        e->person = 3;
        m.rebuild();
        m.next(m.s() + 1);
    } else if (gram_has(e->ga, gl::kClearsVerbFlag)) {
        e->verb_flag = 1;
        e->verb_form = 1;
        e->person = s->person;
        m.apply();
    } else {
        if (s->verb_form != 0) e->parser_byte = 'X';
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
        e->person = s->person;
        gram_set(e->ga, gl::kGrammarByte1 | gl::kVerbFlag);
        m.apply();
    }
}

// "es ist" with an adverb or adjective. The pronoun and the
// auxiliary keep their translations: German writes them ("es ist kalt").
void es_ist_with_adverb_or_adjective(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (!(gram_has(s->ga, gl::kImpersonalPronoun) || s->tran_cls == wc::kSubordinator)) return;
    if (!(gram_has(e->ga, gl::kAdverbReading) || gram_has(e->ga, gl::kClauseAfter))) return;
    s->gender = 0;
    set_class(e, wc::kAdverb);
    in_word* aux = m.at(m.s() + 1);
    gram_set(aux->ga, gl::kW3Bit29);
    in_word* after = m.at(m.e() + 1);
    if (has_class(after, wc::kVerbParticle)) set_class(after, wc::kParticle);
    m.rebuild();
}

// The first "O" becomes "M" when it is a feminine
// dative pronoun.
void object_pronoun(const Match& m) {
    in_word* o = m.at(m.first_of_class(m.s(), m.e(), wc::kPossessive));
    if (o && o->cls == wc::kPossessive && gram_has(o->ga, gl::kPronounAt) && gram_has(o->ga, gl::kFeminine)) {
        set_class(o, wc::kReflexive);
        m.rebuild();
    }
}

// An open verb before an undecided word: the verb is a verb, a pronoun
// between them a reflexive.
void open_verb_before_undecided_word(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->gbyte1 != 0 || s->flags != 0 || !gram_has(s->ga, gl::kVerbG)) return;
    if (s->cls == wc::kNounOrVerb) set_class(s, wc::kVerb);
    in_word* before = m.at(m.e() - 1);
    if (before->cls == wc::kPossessive)
        set_class(before, wc::kReflexive);
    else if (before->cls == wc::kVerbParticle)
        set_class(before, wc::kParticle);
    if (gram_has(s->ga, gl::kGovernsDative)) {
        set_class(s, wc::kVerbThird);
        s->person = 3;
    }
    s->mark = 0xA3;
    if (s->verb_form == 1) s->verb_flag = 1;
    set_class(e, wc::kVerb);
    m.rebuild();
}

// The pronoun moves before the verb.
void pronoun_moves_before_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->cls == wc::kTiedAuxiliary && gram_has(s->ga, gl::kW3Bit24)) return;
    if (s->cls == wc::kTiedAuxiliary) {
        e->verb_form = 2;
        e->verb_flag = 1;
    }
    const in_word* before = m.at(m.s() - 1);
    if (before && before->cls != wc::kManner) {
        e->flags |= 0x10;
        gram_set(e->ga, gl::kPronounMovedBefore);
    }
    int r = m.e() - 1;
    while (r > m.s() && !has_class(m.at(r), wc::kPersonalPronoun)) --r;
    if (r > m.s()) change_wrd(m.p.array1, m.p.picture1, m.s(), r);
    m.rebuild();
}

// Three capitalised nouns make a name.
void three_capitalised_nouns_make_name(const Match& m) {
    in_word* s = m.S();
    in_word* mid = m.at(m.e() - 1);
    in_word* e = m.E();
    const bool name = capitalised(s) && capitalised(mid) && capitalised(e) && second_lower(s) &&
                      ((s->sem[0] | mid->sem[0] | e->sem[0]) & 0x400u) && mid->number == 0;
    if (name) {
        set_class(s, wc::kName);
        s->person = 3;
        m.rebuild();
    }
    m.next(m.s() + 1);
}

// A number that holds ":", "-" or "/", or a year of the 1900s, is a year or time.
void number_is_year_or_time(const Match& m) {
    in_word* s = m.S();
    const std::size_t n = strnlen(s->src, sizeof s->src);
    bool sign = false;
    for (std::size_t i = 0; i < n; ++i)
        sign = sign || s->src[i] == ':' || s->src[i] == '-' || s->src[i] == '/';
    if (sign || (n == 4 && s->src[0] == '1' && s->src[1] == '9')) {
        set_class(s, wc::kYearNumber);
        m.rebuild();
    }
    m.next(m.s() + 2);
}

// A participle between an auxiliary and a verb particle.
void participle_between_auxiliaries(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->verb_form == 0 && s->person == 0 && s->number == 0) return;
    const in_word* second = m.at(m.s() + 1);
    if (!gram_has(second->ga, gl::kW3Bit24)) return;
    in_word* e2 = m.at(m.e() - 2);
    if (e2 && s->verb_form == 1) e2->mark = 0xAF;
    e->verb_form = 2;
    e->verb_flag = 1;
    person_from(e, s);
    if (gram_has(second->ga, gl::kDassClause)) {
        ops::set_text(m.at(m.e() - 1), ", dass");
        e->verb_form = 1;
    }
    m.apply();
}

// A sentence of a verb and one more word that ended at a
// line end or a blank: a heading, left as typed; the pass ends with 0.
void verb_and_word_heading_ends_pass(const Match& m) {
    if (m.p.end_character != 10 && m.p.end_character != 32) return;
    in_word* last = m.at(m.e() - 1);
    if (last->cls != wc::kVerb) set_class(last, wc::kNoun);
    in_word* first = ops::after(m.S());
    if (first) {
        set_class(first, wc::kKept);
        first->state = word_state::kUntranslated;
        first->person = 3;
    }
    m.rebuild();
    m.end_table(0);
}

// A participle used as an adjective moves before its noun.
void participle_moves_before_noun(const Match& m) {
    in_word* e = m.E();
    set_class(e, wc::kAdjective);
    e->tran_cls = wc::kUndecided;
    e->verb_form = 0;
    e->verb_flag = 0;
    e->gbyte2 = 0;
    e->gbyte1 = 1;
    gram_clear(e->ga, gl::kVerbFlag | gl::kGrammarByte2);
    CDeEnParser& p = m.p;
    p.count1 = move_seg(p.queue, p.array1, p.picture1, m.s() + 1, m.e(), 1);
}

// The verb form after an auxiliary takes its person and number.
void verb_form_after_auxiliary(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (has_class(m.at(m.s() - 1), wc::kVerbParticle)) return;
    person_from(e, s);
    const in_word* after = m.at(m.e() + 1);
    const bool infinitive =
        !gram_has(e->ga, gl::kFlagsBit1Off) && !gram_has(e->ga, gl::kVerbFlag | gl::kGrammarByte2) &&
        (gram_has(e->ga, gl::kFlagsBit1On) || gram_has(e->ga, gl::kNoVerbFlag | gl::kAdverbReading) ||
         ops::class_in(after, ";)BJsP"));
    if (infinitive) {
        e->flags |= 0x1;
        e->verb_form = s->verb_form;
        e->verb_flag = 0;
        e->gbyte1 = 0;
    } else {
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
        const bool bare = s->verb_form == 0 && s->person == 0 && s->number == 0;
        if (s->verb_form != 0 || bare) e->parser_byte = 'X';
        if (bare) e->flags |= 0x8;
    }
    m.rebuild();
}

// The first entry of class c after s (from s + 1), or e.
in_word* first_after_s(const Match& m, std::uint8_t c) { return m.at(m.first_of_class(m.s() + 1, m.e(), c)); }

// An accusative auxiliary before a dative verb: the verb reads in the third
// person with the dative, an open word after it is a verb.
void dative_verb_after_auxiliary(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    in_word* d = m.at(m.s() + 1);
    if (s->verb_form != 0 && gram_has_all(d->ga, gl::kW4Bit30 | gl::kW4Bit31)) {
        set_class(d, wc::kVerbThird);
        governs_dative(d);
        if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
        m.rebuild();
    }
}

// A negated verb that takes the dative reads in the third person; an open
// word after it is a verb.
void negated_dative_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kGovernsDative)) {
        set_class(s, wc::kVerbThird);
        governs_dative(s);
        if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
        gram_set(e->ga, gl::kTakenAsVerb);
        m.rebuild();
    }
}

// A preposition between two verbs that open clauses is a subordinator, the
// possessive after it a pronoun and the last word a verb.
void preposition_between_clause_verbs_subordinates(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    in_word* p = m.at(m.s() + 1);
    if (gram_has(s->ga, gl::kClauseAfter) && gram_has(p->ga, gl::kClauseAfter)) {
        set_class(p, wc::kSubordinator);
        p->tran_cls = wc::kSubordinator;
        set_class(m.at(m.e() - 1), wc::kPersonalPronoun);
        set_class(e, e->cls == wc::kContextE9 ? wc::kAuxiliaryAcc : wc::kVerb);
        m.rebuild();
    }
}

// A noun with an adjective reading before a noun is the adjective.
void noun_before_noun_is_adjective(const Match& m) {
    in_word* w = m.at(m.e() - 1);
    if (gram_has(w->ga, gl::kAdjectiveReading)) {
        set_class(w, wc::kAdjective);
        m.rebuild();
    }
}

// A word with an adverb reading before a participle and a clause end is an adverb.
void word_before_participle_is_adverb(const Match& m) {
    in_word* w = m.at(m.e() - 1);
    if (gram_has(w->ga, gl::kAdverbReading)) {
        set_class(w, wc::kAdverb);
        m.rebuild();
    }
}

// A dative pronoun of both genders takes its noun's gender.
void pronoun_takes_noun_gender(const Match& m) {
    in_word* s = m.S();
    if (gram_has_all(s->ga, gl::kMasculine | gl::kFeminine)) s->gender = m.E()->gender;
}

// After a numeral word, a plural open word is a noun.
void plural_open_word_after_numeral(const Match& m) {
    if (m.E()->number != 0) m.apply();
}

// A singular noun that names a material reads as an adjective.
void material_noun_is_adjective(const Match& m, in_word* w) {
    if (w->number == 0 && (w->sem[0] & 0x20000u)) {
        set_class(w, wc::kAdjective);
        m.rebuild();
    }
}

// A material noun before a noun is an adjective ("Holz Tisch").
void material_noun_before_noun_is_adjective(const Match& m) { material_noun_is_adjective(m, m.S()); }

// The same for the noun between a particle and a noun.
void material_noun_after_particle_is_adjective(const Match& m) {
    material_noun_is_adjective(m, m.at(m.e() - 1));
}

// "it" before a participle: the participle is a third-person infinitive
// that opens a clause.
void participle_after_it_opens_clause(const Match& m) {
    in_word* e = m.E();
    e->flags |= 0x1;
    e->verb_form = 0;
    e->person = 3;
    e->link = link_mark::kClauseOpener;
    m.apply();
}

// After a verb and an adverb, a word with a noun reading is a noun and the
// word after the verb an adjective.
void noun_after_verb_and_adverb(const Match& m) {
    in_word* e = m.E();
    if (holds(e, wc::kNoun)) {
        set_class(e, wc::kNoun);
        set_class(ops::after(ops::after(m.S())), wc::kAdjective);
    }
    m.rebuild();
}

// A verb after a particle is in the infinitive.
void verb_after_particle_is_infinitive(const Match& m) {
    m.E()->verb_form = 0;
    m.apply();
}

// An open word that can only be a verb, before a clause end, is the verb.
void open_word_before_clause_end_is_verb(const Match& m) {
    in_word* z = m.at(m.s() + 1);
    if (gram_has(z->ga, gl::kW3Bit31)) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// A pronoun of the noun's gender between two nouns is a preposition.
void pronoun_of_noun_gender_is_preposition(const Match& m) {
    in_word* p = m.at(m.s() + 1);
    if (p->gender == m.E()->gender) {
        set_class(p, wc::kPreposition);
        p->verb_flag = 1;
        m.rebuild();
    }
}

// A participle form before a verb that can be an adjective is the "F" form.
void adjective_before_verb_is_participle_form(const Match& m) {
    in_word* s = m.S();
    if (gram_has(s->ga, gl::kAdjectiveReading) || (s->sem[0] & 0x20000u) || holds(s, wc::kAdjective)) {
        set_class(s, wc::kVerbFormF);
        m.rebuild();
    }
}

// The last verb form of the match is a finite verb in the infinitive form.
void last_verb_form_is_infinitive(const Match& m) {
    int k = m.e();
    while (k > m.s() && !ops::class_in(m.at(k), "eu")) --k;
    in_word* v = m.at(k);
    if (ops::class_in(v, "eu")) {
        set_class(v, wc::kVerb);
        v->verb_form = 0;
    }
    m.rebuild();
}

// An auxiliary with an apostrophe ("hat's") reads with the accusative.
void auxiliary_with_apostrophe_takes_accusative(const Match& m) {
    in_word* x = m.at(m.s() + 1);
    if (x->link == link_mark::kApostrophe) {
        set_class(x, wc::kAuxiliaryAcc);
        m.rebuild();
    }
}

// At a clause's start, a verb form without grammar bytes is an infinitive.
void verb_form_at_clause_start_is_infinitive(const Match& m) {
    in_word* e = m.E();
    if (e->gbyte1 == 0) {
        set_class(e, wc::kVerb);
        e->verb_form = 0;
        m.rebuild();
    }
}

// A participle after two auxiliaries is the verb of the clause.
void participle_after_auxiliaries_is_verb(const Match& m) {
    in_word* e = m.E();
    e->parser_byte = 'X';
    e->verb_flag = 1;
    e->gbyte1 = e->gbyte2 = 1;
    e->flags |= 0x2;
    m.apply();
}

// An open "G" word after an accusative auxiliary is a past form.
void open_word_after_accusative_auxiliary_is_past(const Match& m) {
    in_word* e = m.E();
    e->verb_form = 1;
    gram_set(e->ga, gl::kNoVerbFlag);
    m.apply();
}

// The last word takes the first one's verb form and person.
void takes_form_and_person(const Match& m) {
    m.E()->verb_form = m.S()->verb_form;
    m.E()->person = m.S()->person;
}

// An auxiliary after a negation takes the first auxiliary's form and person.
void verb_after_negated_auxiliary_applies(const Match& m) {
    takes_form_and_person(m);
    m.apply();
}

// The same across a pronoun, without the replacement.
void auxiliary_after_pronoun_takes_form(const Match& m) {
    takes_form_and_person(m);
    m.rebuild();
}

// A participle after "be" is an infinitive.
void participle_after_be_is_infinitive(const Match& m) {
    in_word* e = m.E();
    e->flags |= 0x5;
    e->verb_form = 0;
    m.apply();
}

// A participle after a clause opener is the clause's verb.
void participle_after_opener_is_verb(const Match& m) {
    m.E()->verb_flag = 1;
    m.apply();
}

// A verb form "e" alone is a past participle.
void verb_form_is_past_participle(const Match& m) {
    in_word* s = m.S();
    set_class(s, wc::kParticiple);
    s->tran_cls = wc::kVerbFormE;
    s->verb_form = 1;
    m.rebuild();
    m.next(m.s() + 2);
}

// "of" after an open word: the rule applies unless the word is coded otherwise.
void of_after_open_word(const Match& m) {
    if (!gram_has(m.S()->ga, gl::kW3Bit15)) m.apply();
}

// A noun with an adjective reading between an article and a noun is the adjective.
void noun_between_article_and_noun_is_adjective(const Match& m) {
    in_word* n = m.at(m.s() + 1);
    if (gram_has(n->ga, gl::kAdjectiveReading)) {
        set_class(n, wc::kAdjective);
        m.rebuild();
    }
    m.next(m.s() + 2);
}

// A verb after a third-person verb: the first is third person, the second finite.
void verb_after_third_person_verb(const Match& m) {
    m.S()->person = 3;
    m.E()->verb_flag = 1;
    m.apply();
}

// An open word after an auxiliary is an adverb when it can be one, else
// its adjective or noun reading.
void open_word_after_auxiliary_adverb_or_reading(const Match& m) {
    in_word* e = m.E();
    if (gram_has(e->ga, gl::kAdverbReading))
        set_class(e, wc::kAdjectiveD);
    else
        take_a_or_n_reading(e);
    m.rebuild();
}

// An open "G" word between nouns takes its adjective or noun reading.
void open_word_between_nouns_takes_reading(const Match& m) {
    take_a_or_n_reading(m.at(m.first_of_class(m.s(), m.e(), wc::kUndecided)));
    m.rebuild();
}

// After a subordinator, an open word is the verb when plural, else an
// adjective or noun; the rule fires once.
void open_word_after_subordinator(const Match& m) {
    in_word* z = first_after_s(m, wc::kNounOrVerb);
    if (z->number != 0)
        set_class(z, wc::kVerb);
    else
        set_class(z, gram_has(z->ga, gl::kAdjectiveReading) ? wc::kAdjective : wc::kNoun);
    m.rebuild();
    m.end_rule();
}

// The word after a sentence-opening subordinator is the plural pronoun.
void word_after_subordinator_is_pronoun(const Match& m) {
    in_word* w = m.at(m.s() + 1);
    set_class(w, wc::kPluralPronoun);
    w->mark = mark_letter::kLabelA8;
}

// A verb form "e" with a noun reading is a noun.
void verb_form_with_noun_reading_is_noun(const Match& m) {
    in_word* w = m.at(m.first_of_class(m.s(), m.e(), wc::kVerbFormE));
    if (gram_has(w->ga, gl::kNounReading)) set_class(w, wc::kNoun);
    m.rebuild();
}

// A preposition that is a translation part is a verb's.
void part_preposition_belongs_to_verb(const Match& m) {
    in_word* e = m.E();
    if (e->link == link_mark::kPart) e->verb_flag = 1;
}

// After an adverb that takes an infinitive, a verb form without grammar
// bytes is the infinitive.
void infinitive_after_adverb(const Match& m) {
    in_word* e = m.E();
    if (gram_has(m.S()->ga, gl::kW3Bit29) && e->gbyte1 == 0) {
        set_class(e, wc::kVerb);
        e->verb_form = 0;
        m.rebuild();
    }
}

// An open "G" word after a determiner takes its adjective or noun reading;
// a singular open word after it is a noun.
void open_word_after_determiner_takes_reading(const Match& m) {
    in_word* e = m.E();
    in_word* g = m.at(m.e() - 1);
    const std::uint8_t r = a_or_n_reading(g);
    set_class(g, r ? r : wc::kAdjective);
    if (e->cls == wc::kNounOrVerb && e->number == 0) set_class(e, wc::kNoun);
    m.rebuild();
}

// A bracketed ending after a participle is a noun or an adjective ending.
void bracketed_ending_noun_or_adjective(const Match& m) {
    in_word* w = m.at(m.s() + 1);
    set_class(w, holds(w, wc::kNoun) || (w->cur && std::strstr(w->cur, "n.")) ? wc::kNoun : wc::kAdjective);
    m.rebuild();
}

// A participle after an auxiliary is finite or an infinitive as its entry says.
void participle_after_auxiliary_finite_or_infinitive(const Match& m) {
    in_word* e = m.E();
    if (gram_has(e->ga, gl::kFlagsBit1Off)) {
        e->verb_flag = 1;
        e->gbyte1 = e->gbyte2 = 1;
    } else {
        e->flags |= 0x1;
        e->verb_form = 0;
    }
    m.apply();
}

// An object pronoun that is a feminine dative one is the dative pronoun.
void object_pronoun_is_dative(const Match& m) { object_pronoun(m); }

// The same after a verb that takes a dative object.
void object_pronoun_after_dative_verb(const Match& m) {
    if (gram_has(m.S()->ga, gl::kW4Bit5)) object_pronoun(m);
}

// An open word before a subordinator that opens a clause is the verb.
void open_word_before_subordinator_is_verb(const Match& m) {
    in_word* s = m.S();
    if (gram_has(s->ga, gl::kClauseAfter)) {
        set_class(s, wc::kVerb);
        set_class(m.at(m.s() + 1), wc::kClauseOpener);
        m.rebuild();
    }
}

// A comma after a clause opener is a comma before a clause.
void comma_after_opener_before_clause(const Match& m) { set_class(m.E(), wc::kClauseComma); }

// An adverb's non-letter head moves before the word after it.
void adverb_head_moves_forward(const Match& m) {
    in_word* e = m.E();
    in_word* d = m.at(m.e() - 1);
    if (d->tran_cls != wc::kAdjective && !gram_has(d->ga, gl::kAdjectiveReading) && d->mark == 0 && d->cur) {
        // The text after the translation's first "D", when it has one.
        char* const kept = d->cur;
        if (char* at_d = std::strchr(d->cur, wc::kAdverb)) d->cur = at_d + 1;
        if (!move_head(d, e)) d->cur = kept;
        m.rebuild();
    }
}

// Two prepositions joined by a conjunction: their heads move before the last.
void joined_prepositions_heads_move(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->tran_cls != wc::kVerbParticle) {
        move_head(m.at(m.e() - 1), e);
        move_head(s, e);
        m.rebuild();
    }
}

// After a plural noun, a singular open word is the verb.
void singular_open_word_after_plural_noun_is_verb(const Match& m) {
    const in_word* n = m.at(m.s() + 1);
    in_word* z = m.at(m.e() - 1);
    if (n->number != 0 && z->number == 0) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// After a verb's preposition, an open "G" word is the verb of a clause the
// preposition opens, or a noun.
void open_word_after_verb_preposition(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (gram_has(s->ga, gl::kVerbG) || gram_has(e->ga, gl::kW4Bit4)) {
        set_class(s, wc::kClauseOpener);
        set_class(e, wc::kVerb);
        e->verb_flag = 1;
        gram_set(e->ga, gl::kTakenAsVerb);
    } else {
        set_class(e, wc::kNoun);
    }
    m.rebuild();
}

// An adjective after its noun moves before it.
void adjective_moves_before_noun(const Match& m) {
    in_word* s = m.S();
    set_class(m.E(), wc::kAdjective);
    if (s->cls == wc::kNounOrVerb) set_class(s, wc::kNoun);
    change_wrd(m.p.array1, m.p.picture1, m.s(), m.e());
    m.rebuild();
}

// A reflexive participle between auxiliaries applies the rule.
void reflexive_participle_between_auxiliaries(const Match& m) {
    const in_word* e2 = m.at(m.e() - 2);
    if (e2 && gram_has(e2->ga, gl::kW3Bit24)) m.apply();
}

// A singular open word before a bracket that a verb flag marks is a verb, else a noun.
void open_word_before_bracket_verb_or_noun(const Match& m) {
    in_word* z = m.at(m.e() - 1);
    set_class(z, z->number == 0 && m.E()->verb_flag == 1 ? wc::kVerb : wc::kNoun);
    m.rebuild();
}

// An open word after an unknown word at the start is a verb when plural, else a noun.
void open_word_after_unknown_verb_or_noun(const Match& m) {
    in_word* z = m.at(m.s() + 2);
    set_class(z, z->number != 0 ? wc::kVerb : wc::kNoun);
    m.rebuild();
}

// An auxiliary after a negation takes the first's form in the third person.
void auxiliary_after_negation_takes_form(const Match& m) {
    in_word* e = m.E();
    e->verb_form = m.S()->verb_form;
    e->person = 3;
    set_class(e, wc::kVerb);
    m.rebuild();
}

// A pronoun before the auxiliary it is tied to.
void pronoun_tied_to_auxiliary(const Match& m) {
    set_class(m.S(), gram_has(m.E()->ga, gl::kPronounR) ? wc::kTiedPronounM : wc::kTiedPronoun);
    m.rebuild();
}

// A manner word that can be relative before a verb is a relative pronoun.
void manner_word_before_verb_is_relative(const Match& m) {
    in_word* s = m.S();
    if (s->sem[0] & 0x200000u) {
        set_class(s, wc::kRelative);
        if (s->person != 0) s->verb_flag = 1;
        m.rebuild();
    }
}

// A particle between numbers is a dash ("2 bis 3": "2-3").
void particle_between_numbers_is_dash(const Match& m) {
    in_word* b = m.at(m.e() - 1);
    set_class(b, wc::kCoordinator);
    ops::set_text(b, "-");
    m.rebuild();
    m.next(m.s() + 2);
}

// The first participle after s takes the class as a finite form; null when
// there is none.
in_word* participle_becomes(const Match& m, std::uint8_t cls) {
    in_word* v = first_after_s(m, wc::kParticiple);
    if (v->cls != wc::kParticiple) return nullptr;
    set_class(v, cls);
    v->verb_flag = 1;
    v->gbyte1 = 1;
    return v;
}

// A participle at the sentence's start before a preposition is a verb form "e".
void participle_before_preposition_is_verb_form(const Match& m) {
    if (in_word* v = participle_becomes(m, wc::kVerbFormE)) {
        v->mark = 0x84;
        m.rebuild();
    }
}

// A participle after an underscore word is a present participle.
void participle_after_underscore_is_present(const Match& m) {
    if (participle_becomes(m, wc::kPresentParticiple)) m.rebuild();
}

// A verb that opens a clause and can only be finite makes the participle a verb.
void finite_verb_before_participle(const Match& m) {
    in_word* s = m.S();
    if (gram_has(s->ga, gl::kW4Bit4) && gram_has(s->ga, gl::kW3Bit31)) {
        if (s->cls == wc::kNounOrVerb) set_class(s, wc::kVerb);
        set_class(m.E(), wc::kVerb);
        m.rebuild();
    }
}

// A verb out of place (after a preposition and before a number) stays as typed.
void verb_out_of_place_kept(const Match& m) {
    in_word* v = m.at(m.first_of_class(m.s(), m.e(), wc::kVerb));
    set_class(v, wc::kKept);
    v->state = word_state::kUntranslated;
    v->link = link_mark::kTranslit;
    m.rebuild();
}

// A rule verb before a preposition is a noun when it can be, else a verb.
void rule_verb_before_preposition(const Match& m) {
    in_word* s = m.S();
    set_class(s, gram_has(s->ga, gl::kNounReading) ? wc::kNoun : wc::kVerb);
    m.rebuild();
}

// Open "G" words beside slashes, dashes and conjunctions are nouns.
void open_words_in_list_are_nouns(const Match& m) {
    for (int k = m.s(); k <= m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls == wc::kUndecided) set_class(w, wc::kNoun);
    }
    m.rebuild();
}

// An unknown word and a participle change places; into German they keep
// the order they were typed in ("keine Eingabedatei angegeben ist").
void unknown_word_and_participle_swap(const Match& m) {
    if (m.s() + 1 < m.e() - 1 && !translates_into_source_language(m.p.dictionaries))
        change_wrd(m.p.array1, m.p.picture1, m.s() + 1, m.e() - 1);
    m.rebuild();
}

// A comma before a clause word is a coordinator unless already a clause comma.
void comma_before_clause_word(const Match& m) {
    if (m.E()->cls != wc::kClauseComma) m.apply();
}

// "with" after a verb of motion has no word of its own.
void with_after_verb_dropped(const Match& m) { ops::empty_text(m.E()); }

// "it" before a verb of motion has no word of its own.
void it_before_verb_dropped(const Match& m) {
    ops::empty_text(m.S());
    m.E()->link = 1;
}

// After a participle reading, a verb of motion is the verb.
void motion_verb_after_participle(const Match& m) {
    in_word* e = m.E();
    if (m.S()->tran_cls == wc::kParticiple) {
        e->parser_byte = 0;
        set_class(e, wc::kVerb);
        m.rebuild();
    }
}

// The auxiliary after the adverb keeps its translation: German writes it.
void auxiliary_after_adverb_kept(const Match&) {}

// A verb particle, an open word and a verb with a person: the open word is a noun.
void open_word_before_personal_verb_is_noun(const Match& m) {
    if (m.E()->person != 0) {
        set_class(m.at(m.s() + 2), wc::kNoun);
        m.rebuild();
    }
}

// An open word before an adverb and a verb is a noun, unless it takes an
// infinitive and the verb has no person.
void open_word_before_verb_is_noun(const Match& m) {
    in_word* s = m.S();
    if (!(gram_has(s->ga, gl::kW3Bit30) && m.E()->person == 0) && s->cls != wc::kNoun) {
        set_class(s, wc::kNoun);
        m.rebuild();
    }
}

// A plural "sie" before an article is a possessive.
void plural_pronoun_before_article_is_possessive(const Match& m) {
    in_word* s = m.S();
    if (s->tran_cls != wc::kSubordinator && s->number != 0) {
        set_class(s, wc::kPossessive);
        m.rebuild();
    }
}

// An adjective "d" that can be an adverb is one.
void adjective_that_can_be_adverb_is_adverb(const Match& m) {
    in_word* s = m.S();
    if (gram_has(s->ga, gl::kW4Bit29)) {
        set_class(s, wc::kAdverb);
        m.rebuild();
    }
}

// An open word after an adverb at a clause end is a participle form.
void open_word_at_clause_end_is_participle_form(const Match& m) {
    m.at(m.e() - 1)->mark = mark_letter::kLabelA8;
    m.apply();
}

}  // namespace

std::uint8_t a_or_n_reading(const in_word* w) {
    if (!w->cur) return 0;
    for (const char* p = w->cur; *p; ++p) {
        const auto c = static_cast<std::uint8_t>(*p);
        if (c == wc::kAdjective || c == wc::kNoun) return c;
    }
    return 0;
}

namespace {

constexpr WordClassOperations kTable2Operations{{
    {1, &dative_verb_after_auxiliary},
    {2, &negated_dative_verb},
    {3, &preposition_between_clause_verbs_subordinates},
    {4, &of_after_noun_or_verb},
    {5, &noun_before_noun_is_adjective},
    {6, &pronoun_takes_noun_gender},
    {7, &plural_open_word_after_numeral},
    {8, &material_noun_before_noun_is_adjective},
    {9, &material_noun_after_particle_is_adjective},
    {10, &participle_after_it_opens_clause},
    {11, &noun_after_verb_and_adverb},
    {12, &verb_after_particle_is_infinitive},
    {13, &open_word_before_clause_end_is_verb},
    {15, &pronoun_of_noun_gender_is_preposition},
    {16, &adjective_before_verb_is_participle_form},
    {18, &last_verb_form_is_infinitive},
    {20, &auxiliary_with_apostrophe_takes_accusative},
    {21, &verb_form_after_auxiliary_and_particle},
    {23, &verb_form_at_clause_start_is_infinitive},
    {24, &participle_after_auxiliaries_is_verb},
    {25, &open_word_after_accusative_auxiliary_is_past},
    {26, &dative_participle_after_accusative_auxiliary},
    {27, &verb_after_negated_auxiliary_applies},
    {28, &auxiliary_after_pronoun_takes_form},
    {29, &participle_after_be_is_infinitive},
    {30, &es_ist_with_adverb_or_adjective},
    {31, &participle_after_opener_is_verb},
    {32, &verb_form_is_past_participle},
    {33, &of_after_open_word},
    {34, &noun_between_article_and_noun_is_adjective},
    {35, &verb_after_third_person_verb},
    {38, &open_word_after_auxiliary_adverb_or_reading},
    {39, &open_word_between_nouns_takes_reading},
    {40, &open_word_after_subordinator},
    {42, &word_after_subordinator_is_pronoun},
    {43, &verb_form_with_noun_reading_is_noun},
    {44, &part_preposition_belongs_to_verb},
    {45, &infinitive_after_adverb},
    {46, &open_word_after_determiner_takes_reading},
    {47, &bracketed_ending_noun_or_adjective},
    {48, &participle_after_auxiliary_finite_or_infinitive},
    {49, &object_pronoun_is_dative},
    {50, &object_pronoun_after_dative_verb},
    {51, &open_verb_before_undecided_word},
    {52, &open_word_before_subordinator_is_verb},
    {53, &pronoun_moves_before_verb},
    {54, nullptr},  // the rows' replacement alone
    {55, &three_capitalised_nouns_make_name},
    {57, &number_is_year_or_time},
    {58, &comma_after_opener_before_clause},
    {62, &adverb_head_moves_forward},
    {63, &joined_prepositions_heads_move},
    {66, &singular_open_word_after_plural_noun_is_verb},
    {68, &open_word_after_verb_preposition},
    {69, &adjective_moves_before_noun},
    {71, &reflexive_participle_between_auxiliaries},
    {72, &participle_between_auxiliaries},
    {73, &open_word_before_bracket_verb_or_noun},
    {76, &open_word_after_unknown_verb_or_noun},
    {77, &auxiliary_after_negation_takes_form},
    {78, &pronoun_tied_to_auxiliary},
    {79, &verb_and_word_heading_ends_pass},
    {80, &manner_word_before_verb_is_relative},
    {81, nullptr},  // the rows' replacement alone
    {82, &particle_between_numbers_is_dash},
    {84, &participle_before_preposition_is_verb_form},
    {85, &participle_after_underscore_is_present},
    {86, &finite_verb_before_participle},
    {87, &verb_out_of_place_kept},
    {90, &rule_verb_before_preposition},
    {91, &open_words_in_list_are_nouns},
    {94, &unknown_word_and_participle_swap},
    {95, &participle_moves_before_noun},
    {96, &verb_form_after_auxiliary},
    {97, &comma_before_clause_word},
    {98, &with_after_verb_dropped},
    {99, &it_before_verb_dropped},
    {108, &motion_verb_after_participle},
    {109, &auxiliary_after_adverb_kept},
    {110, &open_word_before_personal_verb_is_noun},
    {111, &open_word_before_verb_is_noun},
    {112, nullptr},  // the rows' replacement alone
    {114, &plural_pronoun_before_article_is_possessive},
    {120, &adjective_that_can_be_adverb_is_adverb},
    {121, &open_word_at_clause_end_is_participle_form},
    {122, &word_before_participle_is_adverb},
}};
static_assert(missing_operation(kTable2Operations, row_operations::wordclass_rules2) == 0,
              "a rule of wordclass_rules2 names an operation with no entry");

}  // namespace

bool CDeEnParser::WordClassOperation2(RuleStep& st) {
    return run_operation(kTable2Operations, ops::Match{*this, st});
}

}  // namespace gorvan
