// The word record: one token of a sentence (a word or a delimiter), shared
// by every stage, and the small records it owns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/codes.h"
#include "kernel/que.h"

namespace gorvan {

class EngineContext;

// Grammar block decoded from the grammar code letters of a dictionary entry:
// six 32-bit words W0..W5, bits numbered from 0 in each word.
struct in_gram {
    std::uint32_t w[6];
};

// A context rule that a dictionary entry attaches to a word.
struct word_model {
    char model[80];    // rest of the rule's headword after the word
    char action[255];  // text after the "*" and "$"
};

inline constexpr int kMaxModels = 30;

// A word combination kept for the finder's second pass: one block, the
// text running past the struct. Made by new_candidate, freed by
// free_candidate (clrwque does that).
struct WcCandidate {
    QUE q;
    std::uint8_t cls;  // character after the last "*" of the text
    // The length of the first word of the text when its maker measured it
    // (a word of 1 to 255 characters and no "~"); 0 when not known.
    std::uint8_t first_length;
    std::uint16_t room;  // bytes text holds when cut by new_candidate; 0: allocated alone, freed with free
    // 1: the text holds no combination but where the finder's kept lines
    // hold a stretch of candidates (the finder makes and reads such blocks).
    std::uint8_t stretch;
    char text[1];
};

// A candidate whose text holds len characters and a NUL, zeroed but for
// the text; null when memory is exhausted. Candidates are cut one after
// another from larger blocks, so that each word's many candidates do not
// each cost an allocation.
WcCandidate* new_candidate(std::size_t len);
void free_candidate(QUE* c);

// One entry of a word's table of translation variants.
struct TranslationVariant {
    std::uint8_t used;
    std::uint8_t cls;
    std::uint8_t wmark;  // 2 when the variant began with "W"
    char* text;          // owned
    std::uint32_t label_mask;
};

inline constexpr int kVariantSlots = 11;  // at most 10 used

// A cleared table of kVariantSlots variants for a record, with room for
// their texts; freed with the record's parts (free_wrd). Null when memory
// is exhausted. A record's table is always made here.
TranslationVariant* new_variants();
// A copy of text for a variant of the table: in the table's room when it
// fits, else allocated alone. Null when memory is exhausted.
char* variant_text_copy(TranslationVariant* table, const char* text);
// Frees a text of a variant of the table, wherever it was copied to.
void variant_text_free(TranslationVariant* table, char* text);
// Frees the texts of a table and clears its variants and its room.
void clear_variants(TranslationVariant* table);

// One token of a sentence. Beside each field: which stage writes it and
// which reads it. The stages: the tokenizer and the output (app/), the
// finder, the parser, the generator; "readers" are the dictionary-entry
// readers (kernel/entry.cpp), which the finder, the parser's word rules and
// the generator call, and "creation" the enque_ functions below.
struct in_word {
    // id: the finder's word number, or a translation part's number; did:
    // the count of capitals (tokenizer), which the output reads.
    QUE q;
    // 0 untranslated .. 5+ target grammar; 255 split failed. Finder, parser
    // and generator write it; every stage and the output read it.
    std::uint8_t state;
    // Class letter; blank = deleted by the parser. Set at creation; finder
    // and parser write it; every stage reads it.
    std::uint8_t cls;
    // Delimiter: how the output writes it; word: non-zero = no blank
    // before. Creation, tokenizer and parser write it; the output reads it.
    std::uint8_t spacing;
    std::uint8_t saved_cls;   // parser: a class kept across class changes; parser and dump read it
    std::uint8_t group_mark;  // parser's grouping mark; parser and dump read it
    std::uint8_t kind;        // 'W' word, 'D' delimiter; set at creation, read by all
    // 'w' translation part, 'W' combination member, '=' transliterated, ' '
    // delimiter before a word, ...: tokenizer, finder and parser write it;
    // all stages read it.
    std::uint8_t link;
    std::int16_t column;     // position in the sentence text: tokenizer, finder; the parser's bullets read it
    QUE_PAIR sub;            // parser: the records grouped under this one while a grouped table runs
    in_word* group_noun;     // parser, on a group head: the noun of its phrase; the parser reads it
    char src[80];            // the word as typed: tokenizer, adjusted by finder and parser; read by all
    std::uint8_t gen_flags;  // generator: its marks on the chosen variant; the generator reads them
    // Mark letter: finder ('^': the accented spelling has no data), readers
    // and parser write it; parser and generator read it.
    std::uint8_t mark;
    std::uint8_t parser_byte;  // parser: a finite-form mark ('F', 'A', 'X'); the parser reads it
    // The class read from the translation (finder, readers); every class
    // change by the parser writes the replaced class here. Read by all.
    std::uint8_t tran_cls;
    std::uint8_t gcls_a;  // class of grammar block A: readers, finder; finder and generator read it
    // Class of grammar block B: the readers fill it beside gcls_a, as the
    // decoder gives both; no stage reads it.
    std::uint8_t gcls_b;
    // The entry's grammar (kernel/gram.h): readers write them and the
    // passes add their own bits; finder, parser and generator read them.
    in_gram ga;
    in_gram gb;
    std::uint32_t sem[2];  // semantic masks S0, S1: readers, parser; parser and generator read them
    std::uint8_t number;   // 0 singular, 1 plural, 2 both: readers, finder, parser; parser, generator read it
    // Parser flags 1..14 at index 0..13 (parser_flag below): the parser
    // writes them; parser and generator read them.
    std::uint8_t pflag[14];
    // Verb form 0, 1 (participle) or 2: readers, finder, parser; parser and
    // generator read it.
    std::uint8_t verb_form;
    // 0 unset, 1 to 3: readers, tokenizer (3 for a kept word), finder,
    // parser; parser and generator read it.
    std::uint8_t person;
    std::uint8_t verb_flag;  // 0 or 1: readers and parser write it; the parser reads it
    // Parser fields: the parser writes and reads
    // pfield[parser_field::kPrepositionalPhrase]. No pass uses the other
    // five, nor the seven of pfield2; they stay as part of the record's
    // layout, which keeps the fields and sizes of the system's word record.
    std::uint8_t pfield[6];
    std::uint8_t cases;   // case set, 1 nom .. 32 prep: readers, finder, parser; parser and generator read it
    std::uint8_t gender;  // W1 bits 0-1: readers, tokenizer (1), finder, parser; parser and generator read it
    std::uint8_t pfield2[7];  // see pfield
    // Flags: readers (0x1, 0x2, 0x4), finder (0x2, 0x4, 0x8), parser (0x1,
    // 0x8, 0x10); parser and generator read them.
    std::uint8_t flags;
    // Second case set: the readers fill it with a verb's second governed
    // case, as the entry grammar gives it beside the first; no stage reads
    // it.
    std::uint8_t cases2;
    // The grammar bytes, 0 or 1: readers and parser write them; the parser
    // reads them.
    std::uint8_t gbyte1;
    std::uint8_t gbyte2;
    char amp[2];            // the entry's "&" code: readers, parser; parser and generator read it
    std::int16_t gram_no;   // grammar number, -1 at creation: readers; the generator reads it
    std::int16_t src_len;   // length of src (1 for a delimiter): creation, finder; finder, parser, generator
    std::uint8_t meanings;  // meaning count: the generator writes and reads it
    std::uint8_t variant_idx;  // the variant an alternative carries: creation, generator; edit and generator
    std::uint8_t several;      // several meanings: the generator writes it, the label count reads it
    char* info;                // owned information text: readers (GetInf); freed with the record
    std::uint8_t cls0;         // class at creation, restated by the finder; finder, parser, generator read it
    char ext[7];               // extension code of the entry: readers; the finder reads it
    in_word* next_alt;         // owned chain of alternative records: the generator makes and reads it
    QUE_PAIR cands;            // owned list of WcCandidate: the finder makes and reads it
    std::uint8_t model_count;  // count of models: finder; finder and parser read it
    word_model* models;        // owned block of up to kMaxModels: the finder writes it, the parser reads it
    // Current translation, normally pointing at tran: every stage may
    // point it elsewhere or write through it; the generator and the output
    // read it.
    char* cur;
    char* headword;  // owned: the dictionary headword found: finder; finder, parser, typed_as_infinitive read
                     // it
    char tran[255];  // translation text: creation, finder, readers, passes; every stage reads it
    std::uint32_t label_mask;      // labels of the translation: creation, generator; generator, label count
    TranslationVariant* variants;  // owned table of kVariantSlots: generator; edit and generator read it
    char prefix[40];               // prefix split off the word: finder; generator and output read it
    char prefix_tran[60];          // its translation: finder, parser; generator and output read it
    char lead_marks[4];            // format marks (0x1F) before the word: tokenizer; the output reads them
    char trail_marks[4];           // format marks after the word: tokenizer; the output reads them
    // found_by:: bits, how the finder reached the word: the finder writes
    // them, the generator's last step reads them.
    std::uint8_t found_by;
};

// The parser flags of a record (in_word::pflag), numbered 1 to 14 as the
// phrase rules and the generator's ending tables number them: flag n is
// pflag[n - 1]. Each is 0 or 1.
namespace parser_flag {
// The case marks the word-class and phrase passes put on a determiner or
// adjective (or noun): the agreement tables choose the determiner's form by
// them, the generator the adjective's ending.
inline constexpr int kNominative = 1;  // at the start of a clause: the subject
inline constexpr int kAccusative = 2;  // after a verb: the object
inline constexpr int kGenitive = 3;    // case mark 3; the generator's genitive ending ("des Tages")
// Phrase pass: a singular noun that takes no case ending of its own (the
// generator gives it neither a genitive nor a kept typed ending).
inline constexpr int kNoCaseEnding = 4;
inline constexpr int kDative = 5;  // after a preposition
inline constexpr int kStrong = 6;  // after a determiner without ending: the strong ending ("ein gro\xE1er")
// The 0xDC mark: declined as after the article written out ("im alten
// Haus" as "in dem alten Haus").
inline constexpr int kAfterArticle = 7;
// Phrase pass: the generator keeps a verb's "-en" (8), and also "-ten" and
// "-ln" (9, set on a verb coded "i"), where it would make "-t" of them.
inline constexpr int kKeepsEn = 8;
inline constexpr int kKeepsEnTenLn = 9;
inline constexpr int kVerbCoded9 = 10;  // phrase pass: a verb coded "9" made class "F"; no stage reads it
inline constexpr int kGenitiveS =
    11;  // the genitive ending is the parser's (added "s", or a correction rule's genitive)
// A correction rule gave the noun its case or number: the generator builds
// its form by the rules rather than keep it as typed ("zwei Kinder"), and
// a plural in the dative takes its "-n" ("zu den Bildern").
inline constexpr int kFormByRule = 12;
// A correction rule changed the word (its text, or its person against its
// typed ending): the generator's rule "kept-as-typed" leaves it as the
// rule made it. Every other word it may keep as typed.
inline constexpr int kCorrected = 13;
// Word-class pass: a subject that settles it gave the finite verb its
// person and number against the typed ending; the final pass leaves them
// and the generator rebuilds the form, an auxiliary's too (the verb is
// marked corrected as well).
inline constexpr int kPersonFromSubject = 14;
}  // namespace parser_flag

// The parser fields used (in_word::pfield, indexes from 0).
namespace parser_field {
// The word-class pass marks the noun of a prepositional phrase; the
// agreement operations then take its determiner for no accusative object.
inline constexpr int kPrepositionalPhrase = 4;
}  // namespace parser_field

// How the finder reached a word when its own entry did not answer: the
// generator keeps such a word as typed where its rebuilt form differs.
namespace found_by {
inline constexpr std::uint8_t kEnding = 0x01;    // a stem and an ending
inline constexpr std::uint8_t kPrefix = 0x02;    // a prefix split off
inline constexpr std::uint8_t kUnknown = 0x04;   // no entry: a class for unknown words
inline constexpr std::uint8_t kCompound = 0x08;  // no entry: a compound read by its last part
}  // namespace found_by

inline in_word* as_word(QUE* q) { return reinterpret_cast<in_word*>(q); }
inline QUE* as_que(in_word* w) { return &w->q; }
inline in_word* next_word(in_word* w) { return as_word(w->q.next); }
// The record before w in the list, or null: the list is singly linked,
// so this walks it from its first record.
inline in_word* previous_word(const QUE_PAIR* words, const in_word* w) {
    for (QUE* q = words ? words->first : nullptr; q && q->next; q = q->next)
        if (q->next == &w->q) return as_word(q);
    return nullptr;
}

// Word texts hold 79 characters and a NUL; longer words stay untranslated.
inline constexpr int kMaxSourceLen = 79;
// The parser's word array and class picture: at most this many entries,
// then a null entry (arrays of kMaxArrayWords + 1).
inline constexpr int kMaxArrayWords = 512;

// Creating records. Each returns null when memory is exhausted. A record
// comes cleared from a pool of freed records (kernel/word.cpp keeps up to
// 1,024, none under the address checker) or, when the pool is empty, from
// calloc. clrtrans, copysynw (drop_blank_word) and free_mm give records
// back to the pool; clrque, and the finder where it drops a record, free
// them with free, which a pooled record allows too. free_wrd frees what a
// record owns, not the record.
in_word* enque_dlm(QUE_PAIR* q, char ch, char spacing);
in_word* enque_word(QUE_PAIR* q, char cls, const char* text);
// Alternative records: a copy of src holding text, its leading subject
// labels stripped (Cyrillic labels for enque_word2, Latin for enque_word2r).
in_word* enque_word2(EngineContext* e, in_word* src, const char* text, int variant);
in_word* enque_word2r(EngineContext* e, in_word* src, const char* text, int variant);
short in_wordlex();

// Freeing what records own.
void free_wrd(in_word* w);
void free_mm(in_word* w);
void clrwque(in_word* w);
// Frees the candidates of every record of the queue (the finder's second
// pass is their last reader), leaving the records' other parts.
void drop_candidates(QUE_PAIR* q);
void clrmque(QUE_PAIR* q);
void clrque(QUE_PAIR* q);
void clrtrans(QUE_PAIR* q);

// Rebuilds the parser's word array and class picture from the queue,
// dropping the records the parser deleted (class blank). Both must hold
// kMaxArrayWords + 1 entries.
std::int16_t copysynw(QUE_PAIR* q, in_word** words, char* classes);

// Removes a record the parser blanked from the queue (pred is the record
// before it, null when it is first) and frees it with its grouped records.
void drop_blank_word(QUE_PAIR* q, QUE* pred, in_word* w);

// Swaps w1 and w2 in a chain linked through the first link, given the
// predecessor of each. The queue's own first and last are not touched.
void swab1(in_word* p1, in_word* w1, in_word* p2, in_word* w2);

// The finder found the typed word itself as a verb headword (or a noun-or-
// verb or auxiliary one), with no ending taken off: an infinitive ("tun" in
// "tun können", "zu tun", "Kopieren ist billig", "gemacht werden"),
// whatever class a pass gave it.
bool typed_as_infinitive(const in_word* w);

std::int16_t vq_wrds_set_max_words(std::int16_t n);
std::int16_t vq_wrds_get_max_words();

}  // namespace gorvan
