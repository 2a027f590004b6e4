// The operations of the grouped word-class table. Every entry is a group
// head: its class the group's, its saved class its own before grouping.
// They decide between the verb and noun readings of open words, turn
// commas between clauses into ";", and operation 71 may end the pass.

#include "kernel/codes.h"
#include "kernel/edit.h"
#include "kernel/gram.h"
#include "parser/ops.h"
#include "parser/parser.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

namespace {

using ops::has_class;
using ops::holds;
using ops::Match;
using ops::set_class;

// The first entry of class `from` from `start` up to e; only e itself
// counts as a match when no entry before it has the class.
in_word* first_in_match(const Match& m, int start, std::uint8_t c) {
    in_word* w = m.at(m.first_of_class(start, m.e(), c));
    return w && w->cls == c ? w : nullptr;
}

// Changes the first entry of class c (from `start` up to e) to `to`;
// reloads when it changed.
void first_becomes(const Match& m, int start, std::uint8_t c, std::uint8_t to) {
    if (in_word* w = first_in_match(m, start, c)) {
        set_class(w, to);
        m.rebuild();
    }
}

bool saved_t_or_o(const in_word* w) {
    return w && (w->saved_cls == wc::kDeterminer || w->saved_cls == wc::kPossessive);
}

// A sentence of an open word, perhaps a conjunction, and one more word:
// the last is a noun, the first an adjective, verb or noun; the pass ends
// here, ungrouped.
void two_word_sentence_ends_pass(const Match& m) {
    in_word* last = m.at(m.e() - 1);
    set_class(last, wc::kNoun);
    in_word* first = m.at(m.s() + 1);
    const bool adjective = holds(first, wc::kAdjective) && first->number == 0 && !(last->ga.w[4] & 0x40u);
    if (adjective)
        set_class(first, wc::kAdjective);
    else
        set_class(first, (first->ga.w[1] & 0x2000000u) ? wc::kVerb : wc::kNoun);
    m.rebuild();
    m.p.RestoreWords();
    m.end_table(adjective ? 0 : 1);
}

// In a heading (a sentence that ended at a line end or a blank) the open
// words are nouns.
void open_words_of_heading_are_nouns(const Match& m) {
    if (m.p.end_character != 10 && m.p.end_character != 32) return;
    for (int k = 1; k <= m.e(); ++k) {
        in_word* w = m.at(k);
        if (!w || w->cls == wc::kFrame) break;
        if (w->cls == wc::kUndecided) {
            set_class(w, wc::kNoun);
            if (k == 1) {
                w->ga.w[3] &= ~0x02000000u;
                w->sem[0] |= 0x1u;
            }
        } else if (w->cls == wc::kNounOrVerb) {
            set_class(w, wc::kNoun);
        } else if (w->cls == wc::kParticiple) {
            set_class(w, wc::kVerbFormE);
        }
    }
    m.rebuild();
}

// The match only moves the rule on: no word changes.
void match_moves_rule_on(const Match&) {}

// Between commas, an open word is an adjective when it can be one, else a noun.
void adjective_or_noun_between_commas(const Match& m) {
    in_word* z = m.at(m.s() + 1);
    set_class(z, holds(z, wc::kAdjective) ? wc::kAdjective : wc::kNoun);
    m.rebuild();
}

// An open "G" word in a noun's place is a present participle.
void open_word_is_present_participle(const Match& m) { first_becomes(m, m.s(), wc::kUndecided, wc::kPresentParticiple); }

// An open "G" word between nouns or after a verb's noun is a participle form.
void open_word_is_participle_form(const Match& m) { first_becomes(m, m.s(), wc::kUndecided, wc::kVerbFormF); }

// Before the last noun, an open word that is not singular is the verb.
void plural_open_word_before_noun_is_verb(const Match& m) {
    in_word* z = m.at(m.e() - 1);
    if (z->number != 0) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// After a verb that takes an infinitive, a singular open word is a verb, else a noun.
void open_word_after_verb_verb_or_noun(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    set_class(e, (s->ga.w[3] & 0x60000000u) && e->number == 0 ? wc::kVerb : wc::kNoun);
    m.rebuild();
}

// An open word before a comma or participle takes its adjective or noun
// reading when singular, else it is a noun.
void open_word_takes_adjective_or_noun_reading(const Match& m) {
    in_word* z = first_in_match(m, m.s(), wc::kNounOrVerb);
    if (!z) return;
    const std::uint8_t reading = z->number == 0 ? a_or_n_reading(z) : 0;
    set_class(z, reading ? reading : wc::kNoun);
    m.rebuild();
}

// An open word after a subordinator (and its noun) is a noun.
void open_word_after_subordinator_is_noun(const Match& m) { first_becomes(m, m.s(), wc::kNounOrVerb, wc::kNoun); }

// An open "G" word with a noun reading is a noun.
void open_word_with_noun_reading_is_noun(const Match& m) {
    if (in_word* g = first_in_match(m, m.s(), wc::kUndecided); g && (g->ga.w[3] & 0x04000000u)) {
        set_class(g, wc::kNoun);
        m.rebuild();
    }
}

// After a verb, a noun and a conjunction, an open word of the verb's number is a verb.
void open_word_of_same_number_is_verb(const Match& m) {
    if (m.S()->number == m.E()->number) {
        set_class(m.E(), wc::kVerb);
        m.rebuild();
    }
}

// A personal pronoun after a third-person verb moves before it.
void pronoun_moves_before_verb(const Match& m) {
    change_wrd(m.p.array1, m.p.picture1, m.e() - 1, m.e());
    m.rebuild();
}

// After "sie" and a subordinator, an open word whose number differs from
// the pronoun's is the verb.
void open_word_of_other_number_is_verb(const Match& m) {
    const in_word* x = m.at(m.s() + 1);
    in_word* e = m.E();
    if ((x->number == 0) != (e->number == 0)) {
        set_class(e, wc::kVerb);
        m.rebuild();
    }
}

// At the sentence's start, an open word is a verb when plural, else a noun;
// the rule fires once.
void opening_open_word_verb_or_noun(const Match& m) {
    if (in_word* z = first_in_match(m, m.s(), wc::kNounOrVerb)) set_class(z, z->number != 0 ? wc::kVerb : wc::kNoun);
    m.rebuild();
    m.end_rule();
}

// Before a phrase that opens with an article or possessive, the word after
// the relative pronoun is its verb.
void verb_before_determined_phrase(const Match& m) {
    if (saved_t_or_o(m.E())) {
        in_word* v = m.at(m.e() - 1);
        set_class(v, wc::kVerb);
        if (v->tran_cls == wc::kVerbFormE) v->verb_flag = 1;
        m.rebuild();
    }
}

// An auxiliary between a pronoun and a number governs the dative and keeps
// its translation: German writes it ("Er ist 20 Jahre alt").
void auxiliary_before_number_governs_dative(const Match& m) {
    in_word* x = m.at(m.s() + 1);
    x->number = 0;
    x->ga.w[4] |= 0x80u;
    gram_set_gov(x->ga, kCaseDat);
    x->cases = kCaseDat;
    m.apply();
}

// After a verb that is not reflexive-free, a pronoun that can be reflexive
// is the reflexive pronoun.
void pronoun_after_verb_is_reflexive(const Match& m) {
    if (m.S()->ga.w[4] & 0x18u) return;
    in_word* r = m.at(m.e() - 1);
    if ((r->ga.w[2] & 0x1000000u) || (r->number != 0 && r->person == 2)) {
        set_class(r, wc::kReflexive);
        m.rebuild();
    }
}

// A third-person verb between a pronoun and an auxiliary is an adverb when it can be one.
void verb_between_pronoun_and_auxiliary_is_adverb(const Match& m) {
    in_word* u = ops::after(m.S());
    if (u && (u->ga.w[3] & 0x08000000u)) {
        set_class(u, wc::kAdverb);
        m.rebuild();
    }
}

// A third-person verb that can be an adverb before an auxiliary is one.
void verb_before_auxiliary_is_adverb(const Match& m) {
    in_word* s = m.S();
    if (s->ga.w[3] & 0x08000000u) {
        set_class(s, wc::kAdverb);
        s->person = 3;
        m.rebuild();
    }
}

// A participle that is also a finite verb, with a pronoun after it, is the
// verb; an open word after it a verb too, the reflexive a personal pronoun.
void participle_with_pronoun_is_verb(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (!(s->ga.w[4] & 0x18u) || !(s->ga.w[3] & 0x400000u)) return;
    set_class(s, wc::kVerb);
    if (e->cls == wc::kNounOrVerb) set_class(e, wc::kVerb);
    in_word* r = m.at(m.e() - 1);
    if (r->cls == wc::kReflexive) set_class(r, wc::kPersonalPronoun);
    if (has_class(m.at(m.s() + 1), wc::kSubordinator)) m.rebuild();
}

// A participle whose prefix joins the verb takes the prefix mark; an open
// word after its pronoun is a verb.
void participle_prefix_joins_verb(const Match& m) {
    in_word* s = m.S();
    if (!(s->ga.w[4] & 0x20u) || !(s->ga.w[3] & 0x40000000u)) return;
    s->mark = mark_letter::kJoinPrefix;
    s->verb_flag = 1;
    in_word* z = m.at(m.s() + 2);
    if (has_class(z, wc::kNounOrVerb)) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// A participle after a noun that is also a finite verb is the verb.
void participle_after_noun_is_verb(const Match& m) {
    if (in_word* v = first_in_match(m, m.s() + 1, wc::kParticiple); v && (v->ga.w[3] & 0x20000000u)) {
        set_class(v, wc::kVerb);
        v->gbyte1 = 0;
        m.rebuild();
    }
}

// A clause opener that can be a preposition, before a "G" word with a noun
// reading, is a preposition with its noun; else the word is a present participle.
void preposition_or_participle_after_opener(const Match& m) {
    in_word* s = m.S();
    in_word* e = m.E();
    if (s->ga.w[3] & 0x10000000u) {
        if (e->ga.w[3] & 0x04000000u) {
            set_class(s, wc::kPreposition);
            set_class(e, wc::kNoun);
            e->sem[0] |= 0x1u;
        } else {
            set_class(e, wc::kPresentParticiple);
        }
    }
    m.rebuild();
}

// A pronoun that can be reflexive, before a clause end, is the reflexive.
void pronoun_before_clause_end_is_reflexive(const Match& m) {
    in_word* s = m.S();
    if (s->link != link_mark::kPart && (s->ga.w[2] & 0x1000000u)) {
        set_class(s, wc::kReflexive);
        m.rebuild();
    }
}

// Dashes around an insertion read as commas; they keep their spacing, so
// the text shows them as typed ("Bibel - und").
void dashes_read_as_commas(const Match& m) { m.apply(); }

// A comma before a phrase that opens with an article or possessive
// separates clauses.
void comma_before_determined_phrase_separates_clauses(const Match& m) {
    if (saved_t_or_o(m.E())) {
        set_class(m.at(m.e() - 1), ';');
        m.rebuild();
    }
}

// A conjunction before a noun and a phrase that opens with an article or
// possessive separates clauses.
void conjunction_before_determined_phrase_separates_clauses(const Match& m) {
    if (saved_t_or_o(m.at(m.e() - 1))) {
        set_class(m.at(m.e() - 2), ';');
        m.rebuild();
    }
}

// A comma between a clause's verb and the next clause separates clauses.
void comma_separates_clauses(const Match& m) { first_becomes(m, m.s(), ',', ';'); }

// A pronoun "sie" before a noun without an article is a possessive.
void pronoun_before_bare_noun_is_possessive(const Match& m) {
    if (m.E()->saved_cls != wc::kDeterminer) m.apply();
}

// A sentence of a verb particle, a verb, an open word and a noun: a plural
// open word is the verb, and the particle a particle.
void open_word_after_particle_verb(const Match& m) {
    if (in_word* z = first_in_match(m, 1, wc::kNounOrVerb); z && z->number != 0) {
        set_class(z, wc::kVerb);
        z->person = 0;
        set_class(ops::after(m.S()), wc::kParticle);
    }
}

// In a short sentence, an open word with a plural reading is the verb.
void plural_open_word_is_verb(const Match& m) {
    if (in_word* z = first_in_match(m, 1, wc::kNounOrVerb); z && z->number != 0) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// An open word before "sie" with a singular reading is the verb.
void singular_open_word_is_verb(const Match& m) {
    if (in_word* z = first_in_match(m, 1, wc::kNounOrVerb); z && z->number == 0) {
        set_class(z, wc::kVerb);
        m.rebuild();
    }
}

// Two open words joined by a conjunction, both singular, are verbs.
void joined_open_words_are_verbs(const Match& m) {
    const short k = m.first_of_class(1, m.e(), wc::kNounOrVerb);
    in_word* z = m.at(k);
    in_word* z2 = m.at(k + 2);
    if (has_class(z, wc::kNounOrVerb) && z2 && z->number == 0 && z2->number == 0) {
        set_class(z, wc::kVerb);
        set_class(z2, wc::kVerb);
        m.rebuild();
    }
}

constexpr WordClassOperations kGroupOperations{{
    {1, &match_moves_rule_on},
    {2, &match_moves_rule_on},
    {4, nullptr},  // the rows' replacement alone
    {7, &adjective_or_noun_between_commas},
    {8, &open_word_is_present_participle},
    {9, &open_word_is_participle_form},
    {10, &plural_open_word_before_noun_is_verb},
    {11, &open_word_after_verb_verb_or_noun},
    {13, &open_word_takes_adjective_or_noun_reading},
    {14, &open_word_after_subordinator_is_noun},
    {16, &open_word_with_noun_reading_is_noun},
    {19, &open_word_of_same_number_is_verb},
    {21, &pronoun_moves_before_verb},
    {22, &open_word_of_other_number_is_verb},
    {23, &opening_open_word_verb_or_noun},
    {24, &verb_before_determined_phrase},
    {28, &auxiliary_before_number_governs_dative},
    {29, &pronoun_after_verb_is_reflexive},
    {30, &verb_between_pronoun_and_auxiliary_is_adverb},
    {31, &verb_before_auxiliary_is_adverb},
    {33, &participle_with_pronoun_is_verb},
    {34, &participle_prefix_joins_verb},
    {35, &participle_after_noun_is_verb},
    {36, &preposition_or_participle_after_opener},
    {37, nullptr},  // the rows' replacement alone
    {40, &pronoun_before_clause_end_is_reflexive},
    {48, &match_moves_rule_on},
    {50, &dashes_read_as_commas},
    {51, &match_moves_rule_on},
    {54, &comma_before_determined_phrase_separates_clauses},
    {55, &conjunction_before_determined_phrase_separates_clauses},
    {56, &comma_separates_clauses},
    {59, &pronoun_before_bare_noun_is_possessive},
    {71, &two_word_sentence_ends_pass},
    {73, &open_words_of_heading_are_nouns},
    {74, &open_word_after_particle_verb},
    {75, &plural_open_word_is_verb},
    {76, &singular_open_word_is_verb},
    {77, &joined_open_words_are_verbs},
}};
static_assert(missing_operation(kGroupOperations, row_operations::wordclass_group_rules) == 0,
              "a rule of wordclass_group_rules names an operation with no entry");

}  // namespace

bool CDeEnParser::WordClassGroupOperation(RuleStep& st) {
    return run_operation(kGroupOperations, ops::Match{*this, st});
}

}  // namespace gorvan
