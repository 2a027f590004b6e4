// The sentence parser: word arrays with their class pictures, and the
// pattern language (models and replacements) with which every pass reads
// and rewrites them.
#pragma once

#include <cstdint>
#include <functional>

#include "kernel/context.h"
#include "kernel/que.h"
#include "kernel/settings.h"
#include "kernel/strlex.h"
#include "kernel/word.h"
#include "parser/model.h"
#include "parser/rules.h"

namespace gorvan {

class DictionarySystem;

// The classes a noun group can hold; "_N" stands for them inside a set or
// a gap of a model.
extern const char noun_group_classes[];
// Bytes that end the literal class run after a gap.
extern const char model_delimiters[];

// Size of a word array: at most 512 entries, a null pointer after the last,
// and room to spare.
inline constexpr int kParserArraySize = 515;
inline constexpr int kParserPictureSize = 517;

// One match of a rule in the rule-pass loop, handed to the pass's operation.
// The operation may read and change the sentence, set where the loop goes
// on (`next`, the start tried next; e + 1 unless it says otherwise), set the
// back-off used by the default step, clear `go` to end the rule after this
// match (the stopping loop then still takes its default step, unless
// `stop_applies` is cleared too), or set `stop` to end the whole table at
// once (no further start, rule or reload), with `result` handed back to the
// pass.
struct RuleStep {
    const parse_rule* rule;
    short s;                               // first matched entry
    short e;                               // last matched entry
    short back_off = 0;                    // the default step goes on with e - back_off + 1
    short next = 0;                        // start tried next
    bool go = true;                        // stopping loop: false ends the rule
    bool stop_applies = true;              // stopping loop: the rule's end takes the default step
    bool stop = false;                     // ends the table application at once
    short result = 0;                      // what the table application returns after a stop
    const CompiledModel* model = nullptr;  // the rule's model read in advance, when there is one
    // Array 1 was as a reload leaves it when the operation began; the
    // operation sets words_left_clean when it leaves it so too.
    bool words_were_clean = false;
    bool words_left_clean = false;
};

// What RunRules returns when no operation stopped the table.
inline constexpr short kRulesRanThrough = -1;

// A match of a typed rule on array 2, handed to the pass.
using TypedDispatch = std::function<void(const typed_rule& rule, short s, short e)>;

// A pass's operations of one table, keyed by the rule's op number: runs the
// operation and returns true, or returns false when the table has no
// operation of that number (the default step then applies the rule's
// replacement).
using RuleDispatch = std::function<bool(RuleStep&)>;

// Which starts the loop tries for each rule.
enum class RuleStarts : std::uint8_t {
    before_closing_frame,  // 0 to count-2
    to_closing_frame,      // 0 to count-1: a match may start at the closing frame
};

enum class RuleLoop : std::uint8_t {
    standard,  // every match applied, next start after the match
    stopping,  // next start s + 1; an operation may end the rule
};

class CParser {
public:
    explicit CParser(const char* name = nullptr);
    virtual ~CParser();

    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Binds the parser to the engine: its settings, dictionaries and sentence
    // queue, and allocates the class pictures. 1 on success; 0 for a null
    // engine or when a picture cannot be allocated. An open parser is closed
    // first.
    short OpenParser(EngineContext* engine);
    // Frees the pictures; the parser is then closed.
    void CloseParser();

    // Runs the passes over the sentence queue: the word-class pass, and only
    // when it returns 1 the phrase, word-rule and final passes.
    virtual void Parse(short end_character, short mode);
    virtual short WordClassAnalys();
    virtual short QuestionAnalys();
    virtual short PhraseAnalys();
    virtual short FinalAnalys();
    virtual short WordRuleAnalys();
    virtual short ExtraAnalys1();
    virtual short ExtraAnalys2();
    virtual short ExtraCheck(short a, short b);
    virtual void ExtraStep();
    // Gives the bracket entries of array 1 the masked class 0xA9.
    virtual void MaskBrackets();
    virtual void AfterGenCorr();
    // Tests whether a line (tokens in line order, no frame records) starts
    // with a list bullet. Returns 0, or the index of the bullet's last token
    // with *text_start set to the column where the text after it begins.
    virtual short ParseBullets(QUE_PAIR* line, short* text_start);
    virtual short RebuildGroupsA();
    virtual short BuildGroupsA(QUE_PAIR* queue, in_word** array, char* picture);
    virtual short RebuildGroupsB();
    virtual short BuildGroupsB(QUE_PAIR* queue, in_word** array, char* picture);
    virtual short RebuildGroupsC();
    virtual short BuildGroupsC(QUE_PAIR* queue, in_word** array, char* picture);
    // Undo the grouping of the sentence queue, or of the queue given.
    virtual void RestoreWords();
    virtual void RestoreWordsOf(QUE_PAIR* queue);

    // The pattern-language operations.
    virtual short IsWordText(in_word* word, const char* text);
    virtual short IsTextLetter(const char* text);
    virtual void SetClassAt(short index, const char* cls);
    virtual void OnClassSet(short index, const char* cls);
    virtual void SetClass(short index, const char* cls);
    virtual short ApplyModelAt(in_word** array, char* picture, short first, short last, const char* model,
                               const char* replacement);
    virtual short ApplyModel(short first, short last, const char* model, const char* replacement);
    virtual short AllInSet(const char* set, const char* classes);
    virtual short AnyInSet(const char* set, const char* classes);
    virtual short MatchFeatureAt(short first, short length, char (*alternatives)[kMaxAltLen + 1],
                                 short count);
    virtual short MatchFeature(short index, char (*alternatives)[kMaxAltLen + 1], short count);
    virtual short MatchModel2(short start, const char* model);
    virtual short MatchModelAt(in_word** array, const char* picture, short start, short count,
                               const char* model);
    virtual short MatchModel(short start, const char* model);
    virtual void NormalizeWord(in_word* word);
    // The matcher and the replacer on a model read in advance. The matcher
    // starts with element `settled` on entry start + settled: the caller
    // knows that the elements before it hold.
    short MatchCompiled(const CompiledModel& model, in_word** array, const char* picture, short start,
                        short count, std::size_t settled = 0);
    short ApplyCompiled(in_word** array, char* picture, short first, short last, const CompiledModel& model,
                        const char* replacement);

    // The flat loader: every record of the queue that is not blanked becomes
    // an entry (at most 512); blanked records are freed with their groups.
    // Returns the count, also stored in count1.
    virtual short BuildWords(QUE_PAIR* queue, in_word** array, char* picture);
    virtual short RebuildWords();
    // The reload after an operation that changed nothing a reload reads or
    // writes (no record added, moved or blanked; no class, translation
    // class, saved class or grammar word): skipped when array 1 was current
    // when the operation began, which it then still is.
    void RebuildWordsAfterOtherFields(RuleStep& step);
    // The reload after an operation that changed the records of entries
    // first to last only (their classes, translation classes, grammar words;
    // no record added, moved or blanked): where array 1 was current when the
    // operation began, only those entries are read again.
    void RebuildWordsAfterEntries(RuleStep& step, short first, short last);

    // Sentence editing on array 1 or 2 and the sentence queue; each returns
    // the kernel function's result.
    virtual short ChangeWords2(short first, short last, short n);
    virtual short ChangeWords(short first, short last, short n);
    virtual short InsertWord(in_word* word, short index);
    virtual short InsertWord2(in_word* word, short index);
    virtual short MoveSegment2(short a, short b, short c);
    virtual short MoveSegment(short a, short b, short c);
    virtual short MoveSegment2B(short a, short b, short c);
    virtual short MoveSegmentB(short a, short b, short c);

    // Entry k of array 1, or null when k is not an entry (a sentence of more
    // than 512 records has no closing frame in the array, so a neighbour of
    // the last entry may not be there).
    in_word* Entry1(short k) const {
        if (k < 0 || k >= count1 || k >= kParserArraySize) return nullptr;
        return array1[k];
    }

    // Applies a rule table to array 1 with the given loop and start range.
    // Returns kRulesRanThrough, or the result an operation gave when it
    // stopped the table.
    short RunRules(const parse_rule* rules, RuleLoop loop, RuleStarts starts, const RuleDispatch& dispatch);
    // Applies a typed table to array 2 (loaded by the caller): for each rule,
    // the starts 1 to count2-2, each match handed on, the next start after
    // the match.
    void RunTypedRules2(const typed_rule* rules, const TypedDispatch& dispatch);
    // The rule's replacement over the match s..e; returns the changed flag.
    short ApplyRuleReplacement(const RuleStep& step);
    // The default step of the standard loop: the rule's replacement over
    // s..e, next start e - back_off + 1.
    void ApplyRuleStep(RuleStep& step);
    // The default step of the stopping loop: the replacement when the rule
    // has one, a reload when an entry was blanked, next start s + 1.
    void ApplyStoppingStep(RuleStep& step);

    // The engine the parser is open on, and what it uses of it.
    EngineContext* engine = nullptr;
    tagENGINE_SETTINGS* settings = nullptr;
    DictionarySystem* dictionaries = nullptr;
    short opened = 0;
    QUE_PAIR* queue = nullptr;  // the sentence queue

    // Word arrays, their class pictures and entry counts. Entries 0 to
    // count-1 are used; the entry at count is null and the picture byte at
    // count is NUL.
    in_word* array1[kParserArraySize] = {};
    in_word* array2[kParserArraySize] = {};
    short changed = 0;  // 1 when a replacement blanked an entry since the last load
    // True while array 1, its picture and its records are as RebuildWords
    // left them (a reload would change nothing). Kept by the rule loop only:
    // cleared when a table starts, by a replacement and after an operation
    // that does not say otherwise.
    bool words_clean = false;
    char name[5] = {};
    // A scanner of the model delimiters; they also cut class runs when a
    // model is read.
    CStrLex lexer{model_delimiters};
    short count1 = 0;
    short count2 = 0;
    char* picture1 = nullptr;
    char* picture2 = nullptr;
    short end_character = 0;  // how the sentence ended, stored by Parse
    short mode = 0;           // Parse's second argument; stored only

protected:
    // Where the pictures that OpenParser allocated are kept, so that only
    // those are freed.
    char* picture_store1_ = nullptr;
    char* picture_store2_ = nullptr;
    // The loaders normalise each record the German way without a virtual
    // call (the German parser's NormalizeWord is final).
    bool german_words_ = false;

    // One record as the loaders take it: normalised, its class written to
    // the picture byte.
    void LoadEntry(in_word* word, char* picture_byte);

    // True when the word meets one of the alternatives (word texts, or labels
    // stored with ")" appended).
    bool MeetsAlternatives(in_word* word, const char (*alternatives)[kMaxAltLen + 1], short count);

private:
    // Where a model given as text is read for one match or one replacement.
    CompiledModel match_scratch_;
    CompiledModel apply_scratch_;
};

// The German layer: class hooks that keep number and verb form in step with
// class changes, and the loaders' per-record normalisation.
class CDeGroupParser : public CParser {
public:
    CDeGroupParser() : CParser(nullptr) { german_words_ = true; }

    void MaskBrackets() override;
    // Hang the words of each phrase under its first word: the loader of the
    // word-class, phrase and question passes (A) and the one of the final
    // pass and the after-generation correction (C).
    short BuildGroupsA(QUE_PAIR* queue, in_word** array, char* picture) override;
    short BuildGroupsC(QUE_PAIR* queue, in_word** array, char* picture) override;
    void SetClassAt(short index, const char* cls) override;
    void OnClassSet(short index, const char* cls) override;
    void NormalizeWord(in_word* word) final;
};

// Undoes a grouping: every head takes back its saved class and its members
// return to the queue right after it; on a flat queue only group marks and
// group nouns are cleared.
void restore_words(QUE_PAIR* queue);

// The parser's rule tables, in the order their passes use them.
enum class RuleTableId : std::uint8_t {
    wordclass,
    wordclass2,
    wordclass_group,
    phrase,
    question,
    phrase_group,
    phrase2,
    final_,
    final_group,
};
inline constexpr int kRuleTableCount = 9;

// How a table is applied: its rules, its loop and its start range.
struct RuleTableInfo {
    RuleTableId id;
    const parse_rule* rules;
    RuleLoop loop;
    RuleStarts starts;
};
const RuleTableInfo& rule_table_info(RuleTableId id);

// The class bookkeeping of a class change on a record: the replaced class
// goes to the translation class, and a group head's saved class takes the new
// class, so that the change survives when the grouping is undone.
void set_class_record(in_word* w, std::uint8_t c);
bool typed_as_noun_variant(const in_word* w);

// Whether the record keeps its class instead of becoming a noun: German
// writes every noun with a capital, so a word typed without a capital
// that stands for itself (not the head of a group of several words) and
// that the finder read as something else (a verb, an adjective, a pronoun)
// stays what it is, whatever its neighbours suggest ("um zu lieben",
// "Viele sagen", "Sie k\x94nnen", "Entspannen Sie sich").
bool stays_no_noun(const in_word* w, std::uint8_t c);

// The German parser: the passes run the rule tables on the sentence.
class CDeEnParser : public CDeGroupParser {
public:
    CDeEnParser() = default;

    // The word-class pass: settles each word's class with the three
    // word-class tables, writes the class picture to standard error and
    // waits for a key when asked to. 1 when it ran to its end; an operation
    // may end it early with 0 or 1.
    short WordClassAnalys() override;
    // The phrase pass: phrase_rules on the flat sentence, the question pass
    // and phrase_group_rules on the grouped sentence, phrase_rules2 on the
    // flat sentence again. Returns 1.
    short PhraseAnalys() override;
    // Applies question_rules to the grouped sentence; returns the changed
    // flag.
    short QuestionAnalys() override;
    // The final pass: final_rules, final_group_rules on the sentence grouped
    // by BuildGroupsC, then "g" becomes "G" and ampersand codes are linked.
    // Returns the changed flag.
    short FinalAnalys() override;
    // The word-rule pass: carries out, for every word, the rule its
    // dictionary entries attached that matches nearest after it, then frees
    // the rules of all words. Returns 1 when a rule deleted a word.
    short WordRuleAnalys() override;
    // The correction between the generator's passes: the typed rules of
    // aftergen_rules on the sentence grouped by BuildGroupsC.
    void AfterGenCorr() override;

    // Applies one of the rule tables to array 1 with its loop and starts,
    // each match handed to the table's operations. Returns kRulesRanThrough,
    // or the result of an operation that stopped the table.
    short ApplyRuleTable(RuleTableId id);

    // Whether the word-class pass waits for a key after its picture line;
    // the application sets it when the sentences come from a terminal.
    bool wait_for_key = false;

    // Links the words whose ampersand codes match (an upper-case code letter
    // looks for the nearest word with the same letter in lower case).
    void LinkAmpersands();

    // The sentence edits of the operations.
    // A new record of class cls with the text (and the case set, when not
    // 0), state 3, put before entry index of array 1; the new count goes to
    // count 1. False, with nothing left behind, when the record cannot be
    // made or the index is outside the sentence.
    bool InsertRecord(std::uint8_t cls, const char* text, short index, std::uint8_t cases = 0);
    // move_seg and change_wrd on array 1; a move stores the new count.
    void MoveEntries(short before, short from, short n);
    void ExchangeEntries(short i, short j);

protected:
    // The operations of each table, dispatched by the rule's op number;
    // false when the table has no operation of that number.
    virtual bool RunOperation(RuleTableId table, RuleStep& step);

    // One table's operations each, keyed by the rule's op number; false when
    // the table has no operation of that number (the default step then
    // applies the rule's replacement). Each pass defines its own, in its own
    // files.
    bool WordClassOperation(RuleStep& step);
    bool WordClassOperation2(RuleStep& step);
    bool WordClassGroupOperation(RuleStep& step);
    bool PhraseOperation(RuleStep& step);
    bool QuestionOperation(RuleStep& step);
    bool PhraseGroupOperation(RuleStep& step);
    bool PhraseOperation2(RuleStep& step);
    bool FinalOperation(RuleStep& step);
    bool FinalGroupOperation(RuleStep& step);
    // The word-rule pass: the rules of the word at entry i; 1 when one
    // deleted an entry. The condition letter c of a rule whose match ended
    // at entry e: whether the action goes on (it may change the word).
    short ApplyWordRules(short i);
    bool WordRuleCondition(std::uint8_t c, in_word* w, short i, short e);
    // One typed rule of aftergen_rules matched entries s to e of array 2.
    void AfterGenStep(const typed_rule& rule, short s, short e);
    // Before the word-class rules, German capitals decide between a noun
    // reading and another: a word typed with a capital inside the sentence
    // is a noun where the finder's readings allow one, a noun reading of a
    // word typed without a capital gives way to the finder's other reading.
    void ReadNounsByCapitals();
    // Adjectives after "ein", "mein" and the like take the strong ending.
    void DeclineAfterBareDeterminers();
    // A noun after a number above one is plural.
    void PluralAfterNumbers();
};

}  // namespace gorvan
