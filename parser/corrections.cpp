// The engine of the correction rules: a rule's match, its conditions and
// its action, each a name of the vocabulary below, which says once what
// each tests or does; the trace of what the rules did.

#include "parser/corrections.h"

#include <cstring>
#include <vector>

#include "parser/correction_vocabulary.h"
#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

using namespace correction_vocabulary;

// The conditions: the name a record writes, the arguments it takes (r a
// word of the match, c cases, l a word list; in capitals where it may be
// left out), the test and what it tests.
struct ConditionDef {
    Predicate id;
    const char* name;
    const char* args;
    Test test;
    const char* says;
};

const ConditionDef kConditions[] = {
    {Predicate::marked, "marked", "rc", &marked, "the word carries the case mark of the case"},
    {Predicate::governs_dative, "governs-dative", "r", &governs_dative,
     "the word is a preposition that governs the dative and not the accusative"},
    {Predicate::was_auxiliary, "was-auxiliary", "r", &was_auxiliary,
     "the word was read as an auxiliary before a pass read it otherwise"},
    {Predicate::perfect_takes_haben, "perfect-takes-haben", "r", &perfect_takes_haben,
     "the participle's verb forms its perfect with \"haben\" alone (and, with \"sein\", is no passive of a "
     "state)"},
    {Predicate::perfect_takes_sein, "perfect-takes-sein", "r", &perfect_takes_sein,
     "the participle's verb forms its perfect with \"sein\" alone"},
    {Predicate::phrase_before_participle, "phrase-before-participle", "r", &phrase_before_participle,
     "a phrase stands between the auxiliary and the word, and the word is no participle in \"-t\" or \"-n\""},
    {Predicate::in_prepositional_phrase, "in-prepositional-phrase", "r", &in_prepositional_phrase,
     "the word stands in a phrase of a preposition"},
    {Predicate::contraction_fits, "contraction-fits", "r", &contraction_fits,
     "the word is a contraction whose article can stand before the noun in the case it holds it in"},
    {Predicate::det_changed_before, "det-changed-before", "", &det_changed_before,
     "a rule before changed the determiner already"},
    {Predicate::det_read_otherwise, "det-read-otherwise", "", &det_read_otherwise,
     "the passes read the determiner as a pronoun, a clause's word or an adverb, and it is none that fits "
     "its noun in no case"},
    {Predicate::noun_typed_small, "noun-typed-small", "", &noun_typed_small,
     "the noun was typed without its capital (a small word read as a noun is some other word)"},
    {Predicate::not_its_determiner, "not-its-determiner", "", &not_its_determiner,
     "the determiner is not the noun's: no adjectives alone between, a first part of a compound, a "
     "pronoun after a comma, a place adjective, \"das\" as a subject after its verb"},
    {Predicate::target_in, "target-in", "l", &target_in, "the target is one of the list's words"},
    {Predicate::capital_between, "capital-between", "", &capital_between,
     "a word typed with a capital stands between the determiner and the noun"},
    {Predicate::noun_not_head, "noun-not-head", "", &noun_not_head,
     "the noun is no head: a noun or a bracket follows, or \"und\", \"oder\" and a noun of another gender"},
    {Predicate::slash_alternatives, "slash-alternatives", "", &slash_alternatives,
     "the determiner is one of two forms joined by a slash (\"einem/einer\")"},
    {Predicate::noun_in_capitals, "noun-in-capitals", "", &noun_in_capitals,
     "the noun is typed in capitals (an acronym)"},
    {Predicate::pronoun_after_verb, "pronoun-after-verb", "l", &pronoun_after_verb,
     "the determiner, one of the list's forms, stands right after a verb and before its noun"},
    {Predicate::after_determiner, "after-determiner", "", &after_determiner,
     "the determiner stands after another that takes it in (\"der eine Teil\", after a possessive)"},
    {Predicate::beside_personal_pronoun, "beside-personal-pronoun", "", &beside_personal_pronoun,
     "the determiner stands after a personal pronoun and fits its noun in a number the noun's form allows, "
     "or is a possessive"},
    {Predicate::relative_after_preposition, "relative-after-preposition", "", &relative_after_preposition,
     "the article stands after a preposition after a comma: a relative pronoun"},
    {Predicate::typed_case_stands, "typed-case-stands", "", &typed_case_stands,
     "the word before looks like a preposition that governs the phrase, but the typed case stands"},
    {Predicate::das_before_plural_in_clause, "das-before-plural-in-clause", "", &das_before_plural_in_clause,
     "\"das\" before a plural inside a clause: the pronoun"},
    {Predicate::nominalised_infinitive, "nominalised-infinitive", "l", &nominalised_infinitive,
     "\"das\" before a noun with one of the list's endings: an infinitive used as a noun"},
    {Predicate::pronoun_before_phrase_noun, "pronoun-before-phrase-noun", "lll", &pronoun_before_phrase_noun,
     "a demonstrative of the second list stands right before a noun it fits in no case, and the noun forms a "
     "phrase of the first list (\"noun:verb\") with a verb of its clause, one of the third list's forms "
     "where the verb is among them: a pronoun of its own"},
    {Predicate::pronoun_after_comma, "pronoun-after-comma", "", &pronoun_after_comma,
     "right after a comma the determiner is a pronoun of its own: a form that may stand alone, or a "
     "relative form of \"der\" that agrees with a noun before the comma"},
    {Predicate::noun_inside_attribute, "noun-inside-attribute", "", &noun_inside_attribute,
     "the noun belongs to an attribute: adjectives or participles and a noun the determiner fits follow "
     "it (\"einen Hochwasser f\x81hrenden Fluss\")"},
    {Predicate::noun_before_foreign_word, "noun-before-foreign-word", "", &noun_before_foreign_word,
     "a word no dictionary holds follows the noun: a name or a term of several words (\"Hall of Fame\")"},
    {Predicate::noun_before_foreign_term, "noun-before-foreign-term", "", &noun_before_foreign_term,
     "the noun, typed with its capital, opens a run of capitalised words no dictionary holds: a term of "
     "several "
     "words (\"die Maximum Transmission Unit\")"},
    {Predicate::object_of, "object-of", "ll", &object_of,
     "the phrase is the first object of a finite verb before it whose infinitive is one of the first list's, "
     "with adverbs or a subject pronoun of the second list between, and whose subject is that pronoun or "
     "opens the sentence (a pronoun of the list, a name, a phrase that can be nominative and not dative); "
     "where that subject may be an accusative too, the phrase may not be a nominative"},
    {Predicate::dative_object_of, "dative-object-of", "ll", &dative_object_of,
     "as object-of, for a verb that takes no accusative: its subject may be an accusative's form"},
    {Predicate::before_accusative_object, "before-accusative-object", "", &before_accusative_object,
     "a phrase follows the noun whose determiner stands before its noun in the accusative and not the "
     "dative"},
    {Predicate::typed_det_fits, "typed-det-fits", "c", &typed_det_fits,
     "the determiner before the noun (and its adjectives), as it was typed, can stand before it in the case"},
    {Predicate::verbs_settle_two_way_case, "verbs-settle-two-way-case", "l", &verbs_settle_two_way_case,
     "the phrase follows a preposition of two cases of place (not \"\x81"
     "ber\"), neither opening the sentence nor belonging to a noun of another such phrase or to an "
     "attribute, and its clause's verbs are "
     "one of the list's, typed small, with auxiliaries and modals alone beside it; no particle of a "
     "separable verb closes the clause (\"legt ... ab\")"},
    {Predicate::phrase_ends_clause, "phrase-ends-clause", "", &phrase_ends_clause,
     "the noun ends its clause: the sentence's end, a comma or a semicolon follows"},
    {Predicate::subject_before, "subject-before", "l", &subject_before,
     "the phrase opens the sentence before a form of the list, no later word of the clause can be its "
     "subject, and its determiner stands before the noun neither in the dative nor the genitive"},
    {Predicate::det_fits_only, "det-fits-only", "c", &det_fits_only,
     "the determiner before the noun (and its adjectives), as typed, stands before it in the case and in no "
     "other"},
    {Predicate::det_fits_singular, "det-fits-singular", "c", &det_fits_singular,
     "the determiner before the noun, as typed, stands before it in the singular in the case: the typed form "
     "is one of the case"},
    {Predicate::adjective_of_other_phrase, "adjective-of-other-phrase", "", &adjective_of_other_phrase,
     "an adjective between the determiner and the noun has the strong \"-er\": the noun is a genitive "
     "attribute of its own"},
    {Predicate::after_numeral, "after-numeral", "l", &after_numeral,
     "a number word of the list stands before the noun, with adjectives between"},
    {Predicate::noun_in, "noun-in", "l", &noun_in, "the noun is one of the list's words"},
    {Predicate::noun_typed_singular, "noun-typed-singular", "", &noun_typed_singular,
     "the noun is typed in a form no plural of it has"},
    {Predicate::genitive_place, "genitive-place", "l", &genitive_place,
     "the determiner stands right after a noun, or after a preposition of the list: where a genitive has its "
     "place (an attribute, a preposition's phrase)"},
    {Predicate::noun_ends_in, "noun-ends-in", "l", &noun_ends_in,
     "the noun ends in one of the list's endings"},
    {Predicate::compound_front, "compound-front", "", &compound_front,
     "the noun is the front of a compound whose end follows: it ends in a hyphen, or a hyphen follows it "
     "(\"des Start- und des Endwertes\", \"eines Match -Blocks\")"},
    {Predicate::noun_without_gender, "noun-without-gender", "", &noun_without_gender,
     "no dictionary gives the noun a gender: a name or a word it does not hold, which it does not decline"},
    {Predicate::noun_weak, "noun-weak", "", &noun_weak,
     "the dictionaries decline the noun weak: its genitive is not in \"-s\""},
    {Predicate::noun_typed_as_headword, "noun-typed-as-headword", "", &noun_typed_as_headword,
     "the noun is typed as its dictionary form (\"Kind\", not \"Werw\x94lf\")"},
    {Predicate::personal_subject, "personal-subject", "r", &personal_subject,
     "the word is a personal pronoun (\"sie\" read as the plural pronoun too)"},
    {Predicate::finite_verb, "finite-verb", "r", &verb_may_be_finite,
     "the word is a verb or an auxiliary that may be finite: no participle, a full verb in the present or "
     "the past"},
    {Predicate::opens_no_clause, "opens-no-clause", "R", &opens_no_clause,
     "the word before the subject opens no clause it could be the subject of: it is no sentence start, "
     "comma, semicolon, colon, dash after a blank, quotation mark, clause opener, relative or w- word, "
     "preposition that may open a clause, or word that joins main clauses; or it is a comparison's "
     "\"als\" or \"wie\""},
    {Predicate::verb_before_infinitive, "verb-before-infinitive", "R", &verb_before_infinitive,
     "a verb follows the verb after a subject that a punctuation mark or a joining word opens: the verb "
     "is an infinitive (\"..., wir gehen lassen\"; an auxiliary after a punctuation mark stays finite)"},
    {Predicate::verb_inside_clause, "verb-inside-clause", "R", &verb_inside_clause,
     "after a clause opener, a relative or w- word or a preposition that opens a clause, the verb is not "
     "its clause's last word (\"weil er gehen will\")"},
    {Predicate::dative_ihr, "dative-ihr", "R", &dative_ihr,
     "the subject is \"ihr\" after a relative or w- word that may be its clause's nominative, and not "
     "after a preposition, as often the dative (\"was ihr gef\x84llt\"); after \"den\", \"wo\" or "
     "\"bis\" it is the subject"},
    {Predicate::subject_before_joiner, "subject-before-joiner", "R", &subject_before_joiner,
     "after \"und\", \"oder\" or \"aber\" a noun, name or pronoun before them may share the subject "
     "(\"Klinsmann und ich sind\"), unless the subject is \"ich\", \"du\" or \"wir\" and a verb stands "
     "before in the clause (\"Ich esse Brot und du trinkst\")"},
    {Predicate::shortened_form, "shortened-form", "", &shortened_form,
     "an apostrophe follows the verb: a shortened form (\"ich w\x81nscht'\")"},
    {Predicate::subjunctive_after_er, "subjunctive-after-er", "R", &subjunctive_after_er,
     "the subject is \"er\" and the verb in \"-e\" may be a subjunctive (of reported speech, or a wish), "
     "not the first person's ending opening a sentence that ends in a full stop"},
    {Predicate::object_pronoun, "object-pronoun", "R", &object_pronoun,
     "the subject is \"es\", \"sie\" or \"ihr\", which may be an object: the verb's form stands with a "
     "third person, or a pronoun that can only be a subject follows (\"sie hast du gesehen\", \"Ihr "
     "gefallen die Bilder\")"},
    {Predicate::pronoun_of_no_person, "pronoun-of-no-person", "R", &pronoun_of_no_person,
     "the pronoun is none of ich, du, wir, er, es, sie, ihr: it settles no person"},
    {Predicate::participle_read, "participle-read", "r", &participle_read,
     "the dictionaries read the word as a participle: no finite form"},
    {Predicate::person_settled, "person-settled", "r", &person_settled,
     "a rule before settled the verb's person from its subject"},
    {Predicate::verb_after, "verb-after", "r", &verb_after,
     "a verb follows the word: a clause of its own opens (\"Mir scheint wir haben keine Zeit\")"},
    {Predicate::joined_after, "joined-after", "r", &joined_after,
     "\"und\", \"oder\", \"sowie\" or a list's comma follows the word: it is not the whole subject "
     "(\"Morgen kommen er und ich\")"},
    {Predicate::word_in, "word-in", "rl", &word_in, "the word is one of the list's words"},
    {Predicate::subjunctive_before_er, "subjunctive-before-er", "", &subjunctive_before_er,
     "the verb before \"er\" ends in \"-e\": a subjunctive (\"so h\x81te er sich\")"},
    {Predicate::condition_before_er, "condition-before-er", "", &condition_before_er,
     "first in its clause before \"er\", a form of the second person plural alone: a condition's past "
     "subjunctive without its \"-e\" (\"m\x81\xE1t er es tun\", \"k\x94nnt er\")"},
    {Predicate::imperative_before_du, "imperative-before-du", "", &imperative_before_du,
     "before \"du\" a form that is no modal's and not in \"-t\" (an infinitive, an imperative: \"Nun geh "
     "du voran\"), or first in its clause a form in \"-t\" of a verb whose stem ends in \"t\": its "
     "imperative (\"Halt du die Leiter\", \"Tritt du vor\")"},
    {Predicate::first_in_sentence, "first-in-sentence", "r", &first_in_sentence,
     "the word opens the sentence"},
    {Predicate::opens_subordinate, "opens-subordinate", "r", &opens_subordinate,
     "the word opens a subordinate clause: a clause opener, a relative or w- word, or a preposition that "
     "may open a clause (\"bis\"), and no comparison's \"als\" or \"wie\""},
    {Predicate::after_relative_of_der, "after-relative-of-der", "r", &after_relative_of_der,
     "a relative pronoun of the \"der\" kind stands before the word, right after a comma or after a comma "
     "and a preposition (\"der Mann, den ich kenne\", \"die Frau, mit der ich spreche\")"},
    {Predicate::after_clause_comparison, "after-clause-comparison", "r", &after_clause_comparison,
     "\"als\" or \"wie\" stands before the word, opening the sentence or after a comma: it opens a clause "
     "(\"Wie du wei\xE1t, ...\", \"..., als ich dachte\")"},
    {Predicate::clause_goes_on, "clause-goes-on", "r", &clause_goes_on,
     "a word follows the word in its clause: it is not the clause's last"},
    {Predicate::clause_breaks_between, "clause-breaks-between", "r", &clause_breaks_between,
     "between the word and the target stands a punctuation mark, a joining word, another pronoun that may "
     "be a subject (\"weil ich m\x81"
     "de und er krank ist\"), a word that opens another clause, or an auxiliary, which may be the finite "
     "verb (\"vor denen er h\x84tte reden k\x94nnen\")"},
    {Predicate::form_in_en, "form-in-en", "r", &form_in_en,
     "the verb's typed form ends in \"-en\" after a singular subject: an infinitive or a participle whose "
     "auxiliary is left out (\"was ich verloren, ...\")"},
    {Predicate::formal_address, "formal-address", "r", &formal_address,
     "the word is \"Sie\" typed with its capital, and the verb the rule acts on is typed in the second "
     "person singular alone: the writer speaks to the reader (\"Sie kannst\")"},
    {Predicate::target_next, "target-next", "r", &target_next, "the target stands right after the word"},
    {Predicate::front_holds_no_subject, "front-holds-no-subject", "r", &front_holds_no_subject,
     "no word before the verb at the word in its clause may be its subject: it opens the clause, or adverbs, "
     "a preposition's phrase or a w- word that is no nominative stand before it, or a subordinate clause a "
     "clause opener opens (\"Morgen kommst ihr\", \"Wann kommst ihr?\")"},
    {Predicate::subject_may_stand_after, "subject-may-stand-after", "r", &subject_may_stand_after,
     "a word after the word in its clause, up to the target where it follows, may open a subject (a "
     "determiner, name, pronoun or noun, or a word that is a subject alone as \"jemand\"), outside the "
     "phrase of a preposition: \"ihr\" may be its dative (\"Gef\x84llt ihr das Bild?\")"},
    {Predicate::third_singular_form, "third-singular-form", "", &third_singular_form,
     "the target's typed form stands with the third person singular, or is an auxiliary's subjunctive in "
     "\"-e\": \"ihr\" may be the dative of a clause without a subject (\"Ist ihr kalt?\", \"dass ihr "
     "kalt sei\")"},
    {Predicate::imperative_first, "imperative-first", "r", &imperative_first,
     "the verb at the word opens its clause and ends in \"-e\": an imperative (\"Folge ihr!\")"},
    {Predicate::opener_before_verb, "opener-before-verb", "rl", &opener_before_verb,
     "the verb at the word stands second in the sentence, after adverbs of the list or a preposition's "
     "phrase (and adverbs of the list): nothing before it is its subject (\"Heute kommt\", \"Im Garten "
     "spielt\")"},
    {Predicate::holds_article, "holds-article", "r", &holds_article,
     "the word is a preposition that holds its article (\"im\", \"zur\", \"ins\": the contractions of "
     "data/grammar/contractions.txt)"},
};

// The actions: the name, the arguments, the word they change (-1: none
// here), what they do, and, for the trace, whether the word looks wrong
// (a condition that keeps such a word is worth telling).
struct ActionDef {
    Action id;
    const char* name;
    const char* args;
    Target target;
    Act act;
    Test suspect;
    const char* says;
};

const ActionDef kActions[] = {
    {Action::det_agrees, "det-agrees", "rC", &det_agrees_target, &det_agrees, &det_fits_no_case,
     "the determiner at the word takes the form its noun asks for in the case (its rule's forms first, "
     "then the paradigm where a preposition or the sentence's start settles the case)"},
    {Action::det_agrees_as_object, "det-agrees-as-object", "r", &det_agrees_target, &det_agrees_as_object,
     &det_fits_no_case,
     "the determiner at the word, a verb's object, takes the accusative form (the nominative after a "
     "copula)"},
    {Action::det_follows_its_noun, "det-follows-its-noun", "", &det_follows_its_noun_target,
     &det_follows_its_noun, &det_fits_no_case,
     "the determiner before the noun (and its adjectives) that fits it in no case, or in the nominative "
     "alone beside a subject pronoun, takes its noun's gender and number in the case the context settles"},
    {Action::det_takes_case, "det-takes-case", "c", &det_follows_its_noun_target, &det_takes_case,
     &det_fits_no_case,
     "the determiner before the noun (and its adjectives) that cannot stand before it in the case takes its "
     "noun's gender and number in the case (a plural noun without the dative's \"-n\" takes it)"},
    {Action::noun_takes_case, "noun-takes-case", "rc", &word_target, &noun_takes_case, nullptr,
     "the noun at the word holds the case alone, so that it is written with its ending of it (the genitive "
     "singular's \"-s\", the dative plural's \"-n\")"},
    {Action::noun_takes_plural, "noun-takes-plural", "r", &word_target, &noun_takes_plural, nullptr,
     "the noun at the word is written as a plural"},
    {Action::auxiliary_becomes, "auxiliary-becomes", "rll", &word_target, &auxiliary_becomes, nullptr,
     "the auxiliary at the word, a form of the first list, becomes the form of the second at its place"},
    {Action::phrase_takes_case, "phrase-takes-case", "rcc", &det_agrees_target, &phrase_takes_case,
     &det_fits_not_case,
     "the determiner at the word, before a singular noun it fits in the first case, takes the form its noun "
     "asks for in the second (as det-agrees), and the noun takes the second case, so that it is written "
     "with its ending of it"},
    {Action::verb_takes_subject_person, "verb-takes-subject-person", "rr", &word_target,
     &verb_takes_subject_person, &verb_disagrees,
     "the verb at the first word takes the person and number of its subject at the second, whatever its "
     "typed ending says (\"du geht\" is \"du gehst\"; \"Sie\" with its capital inside a sentence is "
     "plural)"},
    {Action::verb_takes_form_person, "verb-takes-form-person", "rr", &word_target, &verb_takes_form_person,
     nullptr,
     "the verb at the first word takes the person and number of the word at the second where its typed "
     "form allows them (a subject of either number: the numbers its form allows)"},
    {Action::verb_takes_following_subject, "verb-takes-following-subject", "rr", &word_target,
     &verb_takes_following_subject, &verb_disagrees,
     "the verb at the first word takes the person and number of its subject pronoun at the second, after "
     "it, whatever its typed ending says (\"Morgen geht du\" is \"gehst\")"},
    {Action::clause_end_verb_takes_person, "clause-end-verb-takes-person", "r", &clause_end_target,
     &clause_end_verb_takes_person, &verb_disagrees_at_end,
     "the finite verb that ends the clause of the subject pronoun at the word takes its person and number "
     "(\"bis wir fertig ist\" is \"sind\")"},
    {Action::verb_takes_formal_person, "verb-takes-formal-person", "r", &formal_verb_target,
     &verb_takes_formal_person, nullptr,
     "the finite verb of the polite \"Sie\" at the word, right after it or ending its clause, takes the "
     "third person plural (\"Sie kannst\" is \"Sie k\x94nnen\")"},
    {Action::opening_phrase_settles_verb, "opening-phrase-settles-verb", "r", &opening_verb_target,
     &opening_phrase_settles_verb, nullptr,
     "the article phrases that open the sentence at the word, joined by \"und\", that can only be the "
     "nominative or the accusative, or a number word's plural, give the finite verb right after them "
     "their number and person where no subject follows the verb (\"Die Kinder spielt\" is \"spielen\", "
     "\"Er und ich geht\" is \"gehen\")"},
    {Action::following_phrase_settles_verb, "following-phrase-settles-verb", "r", &word_target,
     &following_phrase_settles_verb, nullptr,
     "the finite verb at the word, with no subject before it in its clause, takes the third person plural "
     "of the phrase right after it that is a plural of the nominative or the accusative alone (its article, "
     "its number word or its noun's form say so), where no other subject follows in the clause and the "
     "sentence is no command (\"Heute kommt die Kinder\" is \"kommen\")"},
    {Action::adjectives_decline_after_article, "adjectives-decline-after-article", "r", &declined_adjectives,
     &adjectives_decline_after_article, nullptr,
     "the adjectives after the contraction at the word, up to their noun, decline weakly as after its "
     "article: in the dative where the article can stand in it, else in the accusative"},
};

const ConditionDef& condition(Predicate p) {
    for (const ConditionDef& d : kConditions)
        if (d.id == p) return d;
    return kConditions[0];
}

const ActionDef& action(Action a) {
    for (const ActionDef& d : kActions)
        if (d.id == a) return d;
    return kActions[0];
}

corrections::TraceSink trace_sink = nullptr;
void* trace_context = nullptr;

// The text the passes give a word: its translation up to its class
// letters.
std::string written_text(const in_word* w) {
    std::string s = w->cur ? w->cur : "";
    const std::size_t cut = s.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#", 1);
    if (cut != std::string::npos) s.resize(cut);
    return s;
}

// What the trace compares of a word before and after an action: its text,
// person and number, and its marks of case, correction, person and
// declension.
std::string traced_state(const in_word* w) {
    std::string s = written_text(w) + " (";
    s += static_cast<char>('0' + w->person);
    s += w->number == 0 ? "s" : w->number == 1 ? "p" : "?";
    for (int f : {parser_flag::kNominative, parser_flag::kAccusative, parser_flag::kDative,
                  parser_flag::kGenitive, parser_flag::kCorrected, parser_flag::kPersonFromSubject,
                  parser_flag::kStrong, parser_flag::kAfterArticle})
        s += w->pflag[f - 1] ? "+" : "-";
    return s + ")";
}

// Whether the rule's pass is one of the word-class tables, whose
// operations reload the array after every match.
bool word_class_pass(const correction_rule& r) { return std::strncmp(r.pass, "wordclass", 9) == 0; }

}  // namespace

namespace corrections {

const correction_rule* find(const char* name) {
    for (const correction_rule* r = correction_rules; r->name; ++r)
        if (name && std::strcmp(r->name, name) == 0) return r;
    return nullptr;
}

bool run(const correction_rule& r, const ops::Match& m) {
    if (!m.S() || !m.E()) return false;
    const ActionDef& a = action(r.action.what);
    const int target = a.target(m, r.action.args);
    // The action at its target, traced.
    auto act = [&m, &r](const ActionDef& d, const correction_action& what, int at) {
        in_word* w = m.at(at);
        const std::string before = trace_sink ? traced_state(w) : std::string();
        const std::string text = written_text(w);
        d.act(Site{m, at, &r}, what.args);
        // A word whose text the rule rewrote is the correction: the
        // generator keeps no typed form in its place.
        if (written_text(w) != text) w->pflag[parser_flag::kCorrected - 1] = 1;
        if (trace_sink) {
            const std::string after = traced_state(w);
            if (after != before) trace_sink({&r, true, w->src, before, after, ""}, trace_context);
        }
    };
    if (target >= 0 && m.at(target)) {
        const Site site{m, target, &r};
        bool applies = true;
        for (int i = 0; applies && i < r.when_count; ++i)
            applies = condition(r.when[i].what).test(site, r.when[i].args);
        for (int i = 0; applies && i < r.unless_count; ++i) {
            if (!condition(r.unless[i].what).test(site, r.unless[i].args)) continue;
            applies = false;
            if (trace_sink && (!a.suspect || a.suspect(site, r.action.args)))
                trace_sink({&r, false, m.at(target)->src, "", "", r.unless[i].text}, trace_context);
        }
        if (applies) {
            act(a, r.action, target);
        } else if (r.has_otherwise) {
            const ActionDef& o = action(r.otherwise.what);
            const int other = o.target(m, r.otherwise.args);
            if (other >= 0 && m.at(other)) act(o, r.otherwise, other);
        }
    }
    // The word-class operations reload after every match: a rule there
    // does as they did.
    if (word_class_pass(r)) m.rebuild_after_other_fields();
    return true;
}

void run_sweep(const correction_rule* const* rules, CDeEnParser& p) {
    if (!rules || !*rules || !p.picture1) return;
    // The models are read once a sweep, not at every start.
    std::vector<CompiledModel> models;
    for (const correction_rule* const* r = rules; *r; ++r) compile_model((*r)->model, models.emplace_back());
    for (short k = 1; k < p.count1; ++k) {
        for (const correction_rule* const* r = rules; *r; ++r) {
            const short e = p.MatchCompiled(models[static_cast<std::size_t>(r - rules)], p.array1, p.picture1,
                                            k, p.count1);
            if (e == 0) continue;
            const parse_rule row{(*r)->model, nullptr, 0, 0, *r};
            RuleStep step{&row, k, e};
            run(**r, ops::Match{p, step});
        }
    }
}

void set_trace(TraceSink sink, void* context) {
    trace_sink = sink;
    trace_context = context;
}

bool tracing() { return trace_sink != nullptr; }

void report(const TraceEvent& event) {
    if (trace_sink) trace_sink(event, trace_context);
}

std::string vocabulary() {
    std::string out;
    auto args = [](const char* spec) {
        std::string a;
        for (const char* p = spec; *p; ++p) {
            if (!a.empty()) a += ", ";
            const char k = static_cast<char>(*p | 0x20);
            a += k == 'r' ? "word" : k == 'c' ? "case" : "list";
            if (*p != k) a += "?";
        }
        return a.empty() ? a : "(" + a + ")";
    };
    out += "conditions (when, unless):\n";
    for (const ConditionDef& d : kConditions)
        out += "  " + std::string(d.name) + args(d.args) + ": " + d.says + "\n";
    out += "actions (do):\n";
    for (const ActionDef& d : kActions)
        out += "  " + std::string(d.name) + args(d.args) + ": " + d.says + "\n";
    return out;
}

std::string check_rules() {
    auto check = [](const correction_rule& r, const char* what, const char* spec, const correction_arg* args,
                    int count) -> std::string {
        const int n = static_cast<int>(std::strlen(spec));
        int required = 0;
        while (required < n && spec[required] >= 'a') ++required;
        if (count > n || count < required)
            return std::string(r.name) + ": " + what + " takes " + std::to_string(required) + " to " +
                   std::to_string(n) + " arguments";
        for (int i = 0; i < count; ++i) {
            const char want = static_cast<char>(spec[i] | 0x20);
            const CorrectionArg kind = args[i].kind;
            if ((want == 'r' && kind != CorrectionArg::role) ||
                (want == 'c' && kind != CorrectionArg::cases) || (want == 'l' && kind != CorrectionArg::list))
                return std::string(r.name) + ": argument " + std::to_string(i + 1) + " of " + what +
                       " is no " +
                       (want == 'r'   ? "word"
                        : want == 'c' ? "case"
                                      : "list");
        }
        return std::string();
    };
    for (const correction_rule* r = correction_rules; r->name; ++r) {
        if (std::strcmp(r->pass, "capitals") == 0) continue;
        for (int i = 0; i < r->when_count; ++i) {
            const ConditionDef& d = condition(r->when[i].what);
            if (std::string e = check(*r, d.name, d.args, r->when[i].args, r->when[i].count); !e.empty())
                return e;
        }
        for (int i = 0; i < r->unless_count; ++i) {
            const ConditionDef& d = condition(r->unless[i].what);
            if (std::string e = check(*r, d.name, d.args, r->unless[i].args, r->unless[i].count); !e.empty())
                return e;
        }
        const ActionDef& a = action(r->action.what);
        if (std::string e = check(*r, a.name, a.args, r->action.args, r->action.count); !e.empty()) return e;
        // An action's first word says where it finds its target, so it
        // cannot be the target or the word before it.
        for (const correction_action* x : {&r->action, r->has_otherwise ? &r->otherwise : nullptr}) {
            if (!x || x->count == 0 || x->args[0].kind != CorrectionArg::role) continue;
            const auto role = static_cast<Role>(x->args[0].value);
            if (role == Role::target || role == Role::before)
                return std::string(r->name) + ": " + action(x->what).name +
                       " finds its target from its first word, which cannot be target or before";
        }
        const ActionDef& o = action(r->otherwise.what);
        if (r->has_otherwise)
            if (std::string e = check(*r, o.name, o.args, r->otherwise.args, r->otherwise.count); !e.empty())
                return e;
    }
    for (const ConditionDef& d : kConditions)
        if (&condition(d.id) != &d) return std::string("condition ") + d.name + " listed twice";
    return std::string();
}

}  // namespace corrections
}  // namespace gorvan
