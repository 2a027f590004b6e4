// The finder's answers remembered per word form for the run: most words of
// a text are forms seen before, and the look-up of a form gives the same
// record whatever the sentence, as long as no combination with the words
// after it matches. A look-up is remembered by everything it reads of its
// record (the record's bytes but for its links, place and owned parts),
// its search mode, whether the sentence ends after it and whether it is
// the part after a hyphen the finder split off; with what it wrote into
// the record and where it left the dictionary cursor, and the combination
// searches it made, which depend on the words after it: each is made
// again where the form comes back, and only when none matches does the
// remembered record stand (finder/lookup.cpp). A look-up that changed the
// queue (a split, a particle cut off, a combination built), told an
// unknown word to the word list or met a failed read is not remembered.
// The settings the look-up reads (RunLetter, TransliterateEntries,
// WriteUnknown, LanguagePair), the dictionaries searched and the engine's
// prefix list are those of the answers: when any of them changes, all are
// forgotten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/dict.h"
#include "kernel/dicsys.h"
#include "kernel/listfile.h"
#include "kernel/settings.h"
#include "kernel/word.h"

namespace gorvan {

// One combination search of a look-up, as FindWordComb began it: the
// dictionary the cursor stood on and the one after it, the place of that
// dictionary's current line and the end of its listing (dicplace), the
// key and the flag.
struct FormTrial {
    DicHandler* current = nullptr;
    DicHandler* next = nullptr;
    std::int32_t line = 0, end = 0;
    std::int16_t flag = 0;
    std::string key;
};

// What a look-up in progress is noted with.
struct FormRecording {
    std::vector<FormTrial> trials;
    bool spoiled = false;  // a search could not be noted so that it can be made again
    bool matched = false;  // a combination was built
};

// The record as a look-up reads it: its bytes, eight at a time, with the
// fields it does not read (links, place, parser fields) and the owned
// parts cleared, the current translation as its place in the record's
// text; with the mode and the context flags.
inline constexpr std::size_t kFormWords = sizeof(in_word) / 8;
struct FormImage {
    std::uint64_t hash = 0;
    std::int16_t cur = -1;  // cur - tran, -1 for none
    std::uint8_t mode = 0;
    std::uint8_t closes = 0;
    std::uint8_t from_split = 0;
    std::uint64_t words[kFormWords];
};

struct FormEntry;

// What a look-up reads of the settings.
struct FormSettings {
    bool given;
    std::int16_t run_letter, transliterate_entries, write_unknown;
    char language_pair[5];
};

class FormMemory {
public:
    FormMemory();
    ~FormMemory();
    FormMemory(const FormMemory&) = delete;
    FormMemory& operator=(const FormMemory&) = delete;

    // Forgets everything when the settings, the dictionaries of the queue
    // or the prefix list are not those of the answers kept.
    void Check(const tagENGINE_SETTINGS* settings, const DictionarySystem* dics, const QUE_PAIR* queue,
               const CListFile* prefixes);
    void Clear();

    // The image of a record about to be looked up; false when the record
    // is not one whose look-up is remembered (it owns parts already).
    static bool Read(const in_word* w, short mode, bool closes, bool from_split, FormImage* image);
    // The look-up kept for the record of the image.
    const FormEntry* Find(const FormImage& image) const;
    // Keeps the look-up that turned the record of image into w.
    void Keep(const FormImage& image, const in_word* w, const FormRecording& recording, DicHandler* answered,
              const DicCursor& cursor);

    // What a kept look-up made: its combination searches, each as noted.
    struct TrialView {
        DicHandler* current;
        DicHandler* next;
        std::int32_t line, end;
        std::int16_t flag;
        const char* key;
        std::size_t key_len;
    };
    static std::size_t Trials(const FormEntry* e);
    TrialView Trial(const FormEntry* e, std::size_t i) const;
    // Writes the remembered record over w (but for its candidates and
    // models, which the combination searches made again have written);
    // false when memory for its owned texts runs out (w is then without
    // them).
    static bool Apply(const FormEntry* e, in_word* w);
    // The dictionary that answered, and where the look-up left the cursor.
    DicHandler* Answered(const FormEntry* e) const;
    DicCursor Cursor(const FormEntry* e) const;

private:
    struct Table;
    std::unique_ptr<Table> table_;
    FormSettings settings_ = {};
    std::uint64_t dictionaries_ = 0;
    const DictionarySystem* dics_ = nullptr;
    std::uint64_t prefix_list_ = 0;  // CListFile::Changes
};

}  // namespace gorvan
