// The generator: the last stage of the translation engine. Its first pass
// chooses, for every translatable word of the sentence, the translation
// variant that fits the word's class and the meaning that fits its marks
// and subject labels, lists further meanings and variants as alternative
// records on request, and reads the target grammar of each meaning. Its
// second pass, after the parser's correction pass, turns the chosen text of
// every translated word into its final German form.
//
// CGener holds the language-neutral passes; every per-word step is a
// virtual operation that does nothing there. CEnGener overrides the steps.
// Files: gener.cpp (object and passes), variants.cpp (variants and
// meanings), forms.cpp (the word-form frame).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/context.h"
#include "kernel/que.h"
#include "kernel/settings.h"
#include "kernel/word.h"

namespace gorvan {

class DictionarySystem;

// Size of a word's translation text (254 characters and a NUL).
inline constexpr std::size_t kGenTextSize = sizeof(in_word::tran);

// Generator flags of a word record.
inline constexpr std::uint8_t kGenNotFound = 0x1;  // no variant of the wanted class
inline constexpr std::uint8_t kGenWMark = 0x2;     // the chosen variant began with "W"

// A word record that both passes work on: a word (not a delimiter) whose
// translation is set or whose entry is transliterated, and that is neither
// unknown nor kept untranslated.
bool IsTranslatableWord(const in_word* word);

class CGener {
public:
    explicit CGener(const char* language);
    CGener(const CGener&) = delete;
    CGener& operator=(const CGener&) = delete;

    // Virtual operations, in the order of their slots.
    virtual ~CGener();
    // Binds the engine (settings, dictionaries, sentence queue); closes
    // first when open. 1, or 0 for no engine. Nothing is allocated.
    virtual short OpenGener(EngineContext* engine);
    virtual void CloseGener();
    // The first pass over the sentence: variants, meanings, target grammar.
    virtual void Generate(short mode);
    // The second pass: drops the records the parser deleted and gives every
    // translated word (and its alternatives) its final form.
    virtual void GenerateForms();
    virtual void GenerForm(in_word* word);
    virtual void GenerSpecial(in_word* word);
    // Non-zero when the second pass also forms every chained alternative.
    virtual short GenerAlternatives();
    virtual short GenerWord(in_word* word, std::uint32_t sentence_mask);
    virtual short PrepareWord(in_word* word, short mode);

    short IsGenerOpen() const { return gen_opened; }

    // Fields. The names differ from the parser's and the finder's, which
    // share the translation engine with the generator.
    EngineContext* gen_engine = nullptr;
    tagENGINE_SETTINGS* gen_settings = nullptr;
    DictionarySystem* gen_dictionaries = nullptr;
    std::int16_t gen_opened = 0;
    QUE_PAIR* words = nullptr;  // the sentence queue
    char language[5] = {};
    char doubled_letter[2] = {};  // what DoubleConsonant appended
    std::int16_t braces_or_meanings = 0;
    char class_key[5] = {' ', '.', 0, 0, 0};  // the wanted class, read like "V."
};

// The German-producing generator.
class CEnGener : public CGener {
public:
    CEnGener();

    void GenerForm(in_word* word) override;
    short GenerAlternatives() override;
    short GenerWord(in_word* word, std::uint32_t sentence_mask) override;
    short PrepareWord(in_word* word, short mode) override;

    // One meaning of the owner word, held by the record (the owner or one
    // of its alternatives): target class and grammar, the target-grammar
    // look-up. Returns 0.
    virtual short GenerMeaning(in_word* owner, in_word* record, short not_found, short class_char,
                               short w_mark, short mark_letter);
    // Appends the last of the first length letters of the word once more
    // where a stem doubles it ("stop" -> "stopp"); the text never grows
    // past room bytes (its NUL included).
    virtual void DoubleConsonant(char* word, short length, std::size_t room = kGenTextSize);

protected:
    // The variant table of the word filled from its translation; false when
    // the table cannot be allocated.
    bool FillVariants(in_word* word, char* text);
    // The variant chosen without a table (no memory for one).
    void ChooseWithoutTable(in_word* word);
    // Step 3 of the meaning choice: a meaning found at place becomes the
    // word's current translation (or, with -MM, is moved to the front).
    void UseMeaningAt(in_word* word, char* place);
    // Lists the word's other variants as alternatives after the record in
    // hand (switches -MA and -G-).
    void ListOtherVariants(in_word* owner, in_word* record, std::uint8_t wanted);
    // Links a new alternative holding text after the record in hand;
    // returns it, or null when none could be made.
    in_word* AddAlternative(in_word* owner, in_word* record, const char* text, int variant);
    // The target look-up of a meaning's key word in the target-grammar
    // dictionaries; true when a line was found and read.
    bool LookUpTarget(in_word* record, char* key_word, std::uint8_t target);
};

}  // namespace gorvan
