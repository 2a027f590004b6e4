// A noun's capital: which words of the sentence are written with it,
// decided once the generator has chosen every word's readings, where a
// word's neighbours and the readings its entry gives are known. The output
// writer reads the mark and the capitals typed; it decides nothing itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/que.h"
#include "kernel/word.h"

namespace gorvan {

// Generator flag of a word record (beside those of gener.h and
// form_text.h): the word is a noun and takes its capital.
inline constexpr std::uint8_t kGenNounCapital = 0x10;

// The number of capitals of a text (code page 850; "\xE1" is none).
int capital_count(const char* text);

// The capitals typed in a word itself (the tokenizer's count, less that of
// a part the finder split off after it).
int own_capitals(const in_word* w);

// Whether the first letter of a word's source was typed as a capital.
bool typed_first_capital(const in_word* w);

// A word joined by a hyphen or a slash to the word before or after it
// ("Bild-der-Frau"): it carries the capitals count of the whole.
bool hyphen_joined(const in_word* prev, const in_word* w);

// The words written small, German and English ("los", "leid", "n\x84her",
// "less"): the list the build makes from the word lists of the lexical
// sources (kSmallWordsFile, beside the dictionaries). A word the
// dictionaries know only as a noun whose small form is one of them is no
// noun by its letters alone.
inline constexpr char kSmallWordsFile[] = "smallde.txt";

class SmallWords {
public:
    SmallWords() = default;
    SmallWords(const SmallWords&) = delete;
    SmallWords& operator=(const SmallWords&) = delete;
    ~SmallWords();
    // Opens the list (one word a line, code page 850, sorted by byte as
    // the build writes it). It is read a block at a time where a word is
    // looked up, never whole: a run pays neither start-up nor memory for
    // it. False when it cannot be opened, and the list is then empty.
    bool Load(const std::string& path);
    bool Loaded() const { return size_ != 0; }
    // Whether the list holds the word with its letters made small.
    bool Holds(const char* word) const;

private:
    void Close();
    // The first line that starts in the block (the block's key); empty
    // when none does or the read fails.
    std::string FirstLine(std::size_t block) const;
    std::string ReadFirstLine(std::size_t block) const;
    bool Search(std::string_view key) const;
    int fd_ = -1;
    std::size_t size_ = 0;
    // The blocks' keys read so far (a search reads the same few near the
    // middle again and again), and the answers given, by word.
    mutable std::vector<std::string> keys_;
    mutable std::vector<bool> key_read_;
    mutable std::unordered_map<std::string, bool> answers_;
};

// Marks every word of the sentence that takes a noun's capital: the rules
// of the capitals pass (parser/data/corrections_capitals.txt), tried in
// their order at each word; the first that holds gives it. Without the
// list of words written small, a rule that asks it keeps the letters.
void mark_noun_capitals(QUE_PAIR* words, const SmallWords* small = nullptr);

// The conditions, places and action the capitals rules may name, one line
// each.
std::string capital_vocabulary();

// The first fault of a capitals rule's record against that vocabulary;
// empty when there is none.
std::string check_capital_rules();

inline bool takes_noun_capital(const in_word* w) { return (w->gen_flags & kGenNounCapital) != 0; }

}  // namespace gorvan
