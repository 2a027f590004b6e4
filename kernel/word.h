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

struct in_word {
    QUE q;                    // id: word or part number; did: capitals count
    std::uint8_t state;       // 0 untranslated .. 5+ target grammar; 255 split failed
    std::uint8_t cls;         // class letter; blank = deleted by the parser
    std::uint8_t spacing;     // delimiter output rule; for words non-zero = no blank before
    std::uint8_t saved_cls;   // parser's copy of an earlier class
    std::uint8_t group_mark;  // parser grouping mark
    std::uint8_t kind;        // 'W' word, 'D' delimiter
    std::uint8_t link;        // 'w' translation part, 'W' combination member, '=', ' ' ...
    std::int16_t column;      // position in the sentence text
    QUE_PAIR sub;             // records grouped under this one by the parser
    in_word* group_noun;      // on a group head: the noun of its phrase
    char src[80];             // source text as typed
    std::uint8_t gen_flags;   // generator flags
    std::uint8_t mark;        // finder mark letter ('^': accented spelling missing)
    std::uint8_t parser_byte;
    std::uint8_t tran_cls;   // class read from the translation; replaced class
    std::uint8_t gcls_a;     // class of grammar block A
    std::uint8_t gcls_b;     // class of grammar block B
    in_gram ga;              // grammar block A
    in_gram gb;              // grammar block B
    std::uint32_t sem[2];    // semantic masks S0, S1
    std::uint8_t number;     // 0 singular, 1 plural, 2 both
    std::uint8_t pflag[14];  // parser flags 1..14 at index 0..13
    std::uint8_t verb_form;
    std::uint8_t person;
    std::uint8_t verb_flag;
    std::uint8_t pfield[6];  // parser fields; [4] the prepositional-phrase mark
    std::uint8_t cases;      // 1 nom, 2 gen, 4 dat, 8 acc, 16 instr, 32 prep
    std::uint8_t gender;
    std::uint8_t pfield2[7];   // further parser fields
    std::uint8_t flags;        // finder and parser flags
    std::uint8_t cases2;       // second case set
    std::uint8_t gbyte1;       // grammar byte 1
    std::uint8_t gbyte2;       // grammar byte 2
    char amp[2];               // the "&" code of the entry
    std::int16_t gram_no;      // grammar number; -1 at creation
    std::int16_t src_len;      // length of the source text (1 for a delimiter)
    std::uint8_t meanings;     // meaning count (generator)
    std::uint8_t variant_idx;  // variant carried by this alternative
    std::uint8_t several;      // several meanings flag
    char* info;                // owned information text
    std::uint8_t cls0;         // class at creation
    char ext[7];               // extension code of the entry
    in_word* next_alt;         // owned chain of alternative records
    QUE_PAIR cands;            // owned list of WcCandidate
    std::uint8_t model_count;
    word_model* models;  // owned block of up to kMaxModels
    char* cur;           // current translation; normally points at tran
    char* headword;      // owned: the dictionary headword found
    char tran[255];      // translation text
    std::uint32_t label_mask;
    TranslationVariant* variants;  // owned table of kVariantSlots
    char prefix[40];               // prefix split off the word
    char prefix_tran[60];          // its translation
    char lead_marks[4];            // format marks (0x1F) before the word
    char trail_marks[4];           // format marks after the word
    std::uint8_t found_by;         // found_by:: bits, how the finder reached the word
};

// How the finder reached a word when its own entry did not answer: the
// generator keeps such a word as typed where its rebuilt form differs.
namespace found_by {
inline constexpr std::uint8_t kEnding = 0x01;   // a stem and an ending
inline constexpr std::uint8_t kPrefix = 0x02;   // a prefix split off
inline constexpr std::uint8_t kUnknown = 0x04;  // no entry: a class for unknown words
}  // namespace found_by

inline in_word* as_word(QUE* q) { return reinterpret_cast<in_word*>(q); }
inline QUE* as_que(in_word* w) { return &w->q; }
inline in_word* next_word(in_word* w) { return as_word(w->q.next); }

// Word texts hold 79 characters and a NUL; longer words stay untranslated.
inline constexpr int kMaxSourceLen = 79;
// The parser's word array and class picture: at most this many entries,
// then a null entry (arrays of kMaxArrayWords + 1).
inline constexpr int kMaxArrayWords = 512;

// Creating records. Each returns null when memory is exhausted. Records are
// allocated with calloc and freed with free; free_wrd frees what they own.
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
