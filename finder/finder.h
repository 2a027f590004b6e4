// The word finder: looks the words of a sentence up in the dictionaries
// and writes class, grammar and translation into the word records.
//
// CFinder holds the language-neutral procedure; every language-dependent
// step is a virtual operation, and CDeFinder overrides the steps for
// German. Files: finder.cpp (object, buffers, neutral defaults), lookup.cpp
// (first pass and word look-up), combination.cpp (word combinations and
// the second pass), de_ending.cpp (German ending analysis), de_reconcile.cpp
// (German class reconciliation and entry grammar).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "finder/formcache.h"
#include "kernel/codes.h"
#include "kernel/context.h"
#include "kernel/dict.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/que.h"
#include "kernel/settings.h"
#include "kernel/strlex.h"
#include "kernel/word.h"

namespace gorvan {

// Sizes of the finder's buffers.
inline constexpr int kFinderEntrySize = 336;  // one entry line and a NUL
inline constexpr int kFinderKeySize = 591;    // look-up keys and headwords
inline constexpr int kFinderWorkSize = 3100;  // the combination matcher's entry buffer
inline constexpr int kFinderEndingSize = 31;  // ending token and a NUL

// Entry blocks, indexed by the kind of a match (block 0 also serves the
// combination matcher).
inline constexpr int kFinderEntryBlocks = 3;

// A word is looked up only when its source text is shorter than this.
inline constexpr int kFinderMaxLookupLen = 40;

// A chain of "=" redirects stops after this many steps; the word then
// stays unknown.
inline constexpr int kFinderMaxRedirects = 8;

// XLiterate and GetGram write "=" renderings into a word's translation
// text, which holds this many bytes.
inline constexpr int kFinderTranslationSize = 255;

// The infinitive mark of the ending analysis: an infinitive was rebuilt
// from a participle.
inline constexpr std::int16_t kInfinitiveMark = 'E';

// The German finder's list of separable prefixes.
inline constexpr char kDeFinderPrefixList[] = "prefde.pre";

// The lines of combination keys as the dictionaries listed them
// (combination.cpp).
struct CombinationRuns;
struct CombinationRunsFree {
    void operator()(CombinationRuns* runs) const;
};

class CFinder {
public:
    explicit CFinder(const char* language);
    CFinder(const CFinder&) = delete;
    CFinder& operator=(const CFinder&) = delete;

    // Virtual operations, in the order of their slots.
    virtual ~CFinder();
    // Binds the engine (settings, dictionaries, prefix list) and allocates
    // the buffers; closes first when open. 1, or 0 (closed) for no engine
    // or no memory. The word queue is handed to each pass.
    virtual short OpenFinder(EngineContext* engine);
    virtual void CloseFinder();
    virtual short IsValidWordBegin(const char* text);
    virtual short stricmp(const char* a, const char* b);
    virtual void DefUnknownWord(in_word* word);
    virtual short SetDicMode();
    virtual short ContinueSearchAfterMorphAnalys(in_word* word);
    virtual short DefineFindWc(const char* line, unsigned char cls, short n);
    virtual void SetDicQue();
    virtual char* StrLwr(char* text);
    virtual char* GetSource(char* data, char** cursor, short keep);
    virtual void SetAccent(short count);
    virtual short GetAccent();
    virtual short ConvertAccent(const char* from, char* to);
    virtual char* ContrAnalys(char* key, short length, in_word* word);
    virtual char* MorphAnalys(char* key, short length, in_word* word, char* unused);
    // After a stem visit that chose no candidate in any dictionary: the
    // next cut of the same word (the key rewritten with the next stem, the
    // provisional class set), or none when no further ending fits; the
    // key, class and state are then as the first cut left them.
    virtual char* MorphAnalysNext(char* key, in_word* word);
    virtual void MorphMerge(unsigned char cls, in_word* a, in_word* b);
    virtual unsigned char MorphCorr(unsigned char dic_cls, unsigned char morph_cls, in_word* word,
                                    char* candidate);
    virtual void MorphCorr1(unsigned char cls, short accent_count, in_word* word);
    virtual unsigned char WcMorphCorr(unsigned char cls, in_word* word, unsigned char first_cls,
                                      unsigned char a, unsigned char b, unsigned char c);
    virtual short IsSynMorphOk(unsigned char dic_cls, unsigned char morph_cls);
    virtual short WordMorphFlexFound(unsigned char cls, const char* data, char* rest, char* key);
    virtual void PrefAnalysCorr(char* text, in_word* word);
    virtual char* PrefAnalys(char* text, in_word* word);
    virtual void XLiterate(char* from, char* to, char* source);
    virtual char* GetGram(char* data, in_word* word, short cls, short keep);
    // Builds the combination first..matched from the text (the rest of its
    // headword, "*" and the data); sets *last to the last record built and
    // returns the record after it or the placed gap word. For empty data it
    // builds nothing: none, *last untouched, the gap word left to the caller.
    virtual in_word* HandleWc(char* text, in_word* first, in_word** last, in_word* matched, in_word* gap,
                              short flag);
    virtual in_word* FindWordComb(char* line, char* key, short key_len, char* entry, in_word* first,
                                  in_word** last, char* tag, short flag);
    virtual short GetModel(in_word* word, char* text);
    virtual in_word* FindWc(in_word* word, char* text, in_word** gap);
    virtual in_word* FindWcw(in_word* word, char* text, in_word** gap);
    virtual in_word* FindWord(short mode, in_word* word, in_word** last);
    virtual short FindWords(short mode, QUE_PAIR* queue);
    virtual in_word* FindWordw(short mode, in_word* word, in_word** last);
    virtual short FindWordsw(short mode, QUE_PAIR* queue);
    virtual char* strflx(char* a, char* b, char* out);
    virtual short lexcmp(const char* text, const char* pattern, const char* set);
    // The lengths of the rest after a stem that WordMorphFlexFound may take
    // for the class in the current state: bit n for a rest of n bytes, the
    // top bit for every longer one. A stem visit passes over the lines whose
    // rest has no such length without reading them.
    virtual std::uint64_t RestLengths(unsigned char cls);
    // After every other step found nothing for the word (typed: the word
    // as it was typed, before any prefix was split off it): 1 when it was
    // read as a compound of a known last part, its fields written.
    virtual short CompoundAnalys(in_word* word, const char* typed);
    // After a noun was found by its own entry: a closed compound whose
    // entry gives it a gender its last part has not is read as the compound
    // of that last part (its gender, number and forms, its own text kept).
    virtual void SettleCompoundGender(in_word* word);

    // The candidates kept on a word for the second pass, in order: a
    // stretch of kept lines (combination.cpp) read as its lines.
    struct KeptCandidate {
        unsigned char cls;
        std::uint8_t first_length;  // 0: not measured
        std::string text;
    };
    std::vector<KeptCandidate> KeptCandidates(const in_word* word) const;

    // The dictionary of the last hit, none after an unknown word.
    void* GetCurrentDicHandler() const { return dic_handler_; }
    void SetCurrentDicHandler(void* handler) { dic_handler_ = static_cast<DicHandler*>(handler); }

    short IsFinderOpen() const { return finder_opened_; }
    const char* GetFinderLanguage() const { return language_; }

    // Fields, in the order of the record. The buffers are allocated by
    // OpenFinder and freed by CloseFinder.
    EngineContext* engine_ = nullptr;
    tagENGINE_SETTINGS* settings_ = nullptr;
    DictionarySystem* dics_ = nullptr;
    std::int16_t finder_opened_ = 0;
    // The queue of the pass in hand. A word looked up alone, outside a
    // pass, has the records split off it linked in after it, and no
    // queue's last record is kept right.
    QUE_PAIR* words_ = nullptr;
    char language_[5] = {};  // "DE" for CDeFinder
    CStrLex lex_;            // delimiters " *": the combination matcher
    DicHandler* dic_handler_ = nullptr;
    char* entry_[kFinderEntryBlocks] = {};  // kFinderEntrySize bytes each, zeroed
    char* key_ = nullptr;                   // look-up key and stem
    char* wc_key_ = nullptr;                // combination key; the text for save_new
    char* head_ = nullptr;                  // the chosen headword
    char* work_ = nullptr;                  // kFinderWorkSize bytes: the lines a combination matches
    QUE_PAIR* dic_que_ = nullptr;           // the searched dictionary queue (SetDicQue)
    std::int16_t find_mode_ = 0;            // mode of the current look-up
    std::int16_t accent_ = 0;               // accented letters replaced in the current word

    // Morphological state of the current word (German ending analysis).
    std::int16_t inf_mark_ = 0;  // 'E' when an infinitive was produced
    std::int16_t ending_code_ = 0;
    const char* class_tail_ = nullptr;  // digits after the class letter of the row
    const char* completion_ = nullptr;  // the chosen completion
    char ending_[kFinderEndingSize] = {};
    std::int16_t ending_len_ = 0;

    // The record made for the text after the separator of the last
    // hyphen or slash split: it came from a split when the pass reaches it.
    in_word* split_part_ = nullptr;

    // The lines that begin with a combination key, kept from the first
    // search of the key: the common words begin thousands of combinations,
    // and every sentence with such a word would read them all again.
    std::unique_ptr<CombinationRuns, CombinationRunsFree> comb_runs_;

    // The look-ups of the first pass remembered per word form
    // (finder/formcache.h), when remember_forms_ is set: by the program's
    // engine, whose steps are the German finder's own (a finder that
    // overrides a step with one that keeps a state of its own must not).
    bool remember_forms_ = false;
    std::unique_ptr<FormMemory> forms_;
    // On while FindWords runs over a sentence with the memory checked. A
    // look-up notes its combination searches in the recording; a
    // remembered one makes them again with replaying_ set, and a search
    // that finds a combination then only sets replay_matched_.
    bool forms_on_ = false;
    FormRecording* recording_ = nullptr;
    bool replaying_ = false;
    bool replay_matched_ = false;
    // A remembered look-up of the word: its combination searches made
    // again, and when none matches the record written as remembered; true
    // then, with *next the record after the word.
    bool Recall(const FormEntry* e, short mode, in_word* word, in_word** last, in_word** next);
};

class CDeFinder : public CFinder {
public:
    CDeFinder();
    ~CDeFinder() override;

    // Loads "prefde.pre" (the current directory, then the dictionary
    // directory) after the base open; 0 when either fails.
    short OpenFinder(EngineContext* engine) override;
    void DefUnknownWord(in_word* word) override;
    short SetDicMode() override;
    short ContinueSearchAfterMorphAnalys(in_word* word) override;
    short ConvertAccent(const char* from, char* to) override;
    char* MorphAnalys(char* key, short length, in_word* word, char* unused) override;
    char* MorphAnalysNext(char* key, in_word* word) override;
    unsigned char MorphCorr(unsigned char dic_cls, unsigned char morph_cls, in_word* word,
                            char* candidate) override;
    void MorphCorr1(unsigned char cls, short accent_count, in_word* word) override;
    unsigned char WcMorphCorr(unsigned char cls, in_word* word, unsigned char first_cls, unsigned char a,
                              unsigned char b, unsigned char c) override;
    short IsSynMorphOk(unsigned char dic_cls, unsigned char morph_cls) override;
    short WordMorphFlexFound(unsigned char cls, const char* data, char* rest, char* key) override;
    std::uint64_t RestLengths(unsigned char cls) override;
    short CompoundAnalys(in_word* word, const char* typed) override;
    void SettleCompoundGender(in_word* word) override;
    void XLiterate(char* from, char* to, char* source) override;
    char* GetGram(char* data, in_word* word, short cls, short keep) override;
    in_word* HandleWc(char* text, in_word* first, in_word** last, in_word* matched, in_word* gap,
                      short flag) override;

    CListFile* GetPrefixList() { return &prefixes_; }
    // Rebuilds the infinitive of a "ge" participle in place: 1, or 0 when
    // the text is left alone.
    short GeParticipleToInfinitive(char* text);
    // The stem's last character when it needs an inserted "e", else 0.
    char IsEInsertStem(const char* stem);

    CListFile prefixes_;  // separable prefixes
    std::int16_t prefix_len_ = 0;
    tagLIST_ITEM* prefix_item_ = nullptr;  // the prefix found in the current word

    // Where the ending analysis of the current word stands, so that the
    // next matching row can be tried from the uncut key.
    struct MorphResume {
        char key[kMaxSourceLen + 1];  // the key before any cut
        std::int16_t length;
        std::int16_t next_row;               // the row to go on from; -1: none
        std::int16_t first_row;              // the row of the first cut
        std::uint8_t cls, state, verb_form;  // the word before any cut
    };
    MorphResume resume_{};

private:
    // Closed compounds (de_compound.cpp). How a front is a word, by the
    // rows of the compound parts: as typed, with a linking element, as a
    // verb's stem or a noun without its "e", or not at all.
    enum class CompoundFront : std::uint8_t { none, word, link, stem };
    // The look-up key of text[0..len) with append after it; *accented: the
    // key holds a letter in its base form.
    void CompoundKey(const char* text, std::size_t len, const char* append, char* key, bool* accented);
    // Whether that text is an entry of one of the classes, in the data the
    // text as typed takes; with own_letters, not an entry of its letters'
    // base forms alone.
    bool HoldsWord(const char* text, std::size_t len, const char* append, const char* classes,
                   bool own_letters = false);
    CompoundFront FrontKind(const char* text, std::size_t len, std::size_t least);
    // Whether text[0..len) is a noun, as typed or with a linking element.
    bool NounFront(const char* text, std::size_t len);
    // Whether text[0..len) is two words, each of four letters or more, as
    // typed or with a linking element.
    bool FrontOfTwo(const char* text, std::size_t len);
    // The last part looked up as a noun, or null; *exact: found by its own
    // entry.
    in_word* CompoundLastPart(const char* text, bool* exact);
    // The part's reading given to the word, its front front letters long.
    void TakeLastPart(in_word* word, const in_word* part, const char* typed, std::size_t front);
    // A compound's last part is being looked up: it is not split again.
    bool in_compound_ = false;
    // Per noun text found by its own entry: whether it is a compound whose
    // last part has another gender (SettleCompoundGender), for the
    // dictionaries of settled_dics_.
    std::unordered_map<std::string, bool> settled_;
    const void* settled_dics_ = nullptr;

    short FindEndingRow(short from, const char** ending, short* ending_len) const;
    void CutEnding(char* key, in_word* word, short row, const char* ending, short ending_len);
    char* NextCut(char* key, in_word* word, short from);
    short SplitParticle(char* key, in_word* word, const char* particle);
};

}  // namespace gorvan
