// The action language of the context rules that dictionary entries attach
// to words ("$" entries): how an action is read into its parts, and which
// rules cannot be used.
#pragma once

#include <cstdint>

#include "kernel/word.h"

namespace gorvan {

// The head bytes of an action that are no class.
namespace rule_head {
inline constexpr std::uint8_t kKeep = '?';     // the class stays
inline constexpr std::uint8_t kKeepToo = '@';  // likewise
inline constexpr std::uint8_t kDelete = ' ';   // the word is deleted at the next reload
}  // namespace rule_head

// The condition letters of an action: the action goes on only when its
// condition holds, and some of them change the word as well. E is the entry
// that ends the rule's match.
namespace rule_condition {
inline constexpr std::uint8_t kNumberSet = '2';          // E's number is not 0
inline constexpr std::uint8_t kClauseOpener = '3';       // the word's class is "J"
inline constexpr std::uint8_t kPreposition = 'a';        // E is a preposition
inline constexpr std::uint8_t kNoPreposition = 'b';      // E is no preposition
inline constexpr std::uint8_t kFlag = 'c';               // always; sets bit 0x2 of the word's flags
inline constexpr std::uint8_t kSentenceEnd = 'e';        // the closing frame follows E
inline constexpr std::uint8_t kUntranslated = 'f';       // always; the word's state becomes 0
inline constexpr std::uint8_t kNumberMark = 'n';         // always; a mark letter by E's number
inline constexpr std::uint8_t kAdjective = 's';          // E is a preposition; the word becomes an adjective
inline constexpr std::uint8_t kNoun = 't';               // E is a noun
inline constexpr std::uint8_t kNoTranslationPart = 'w';  // neither is a translation part (see the pass)
}  // namespace rule_condition

// An action read into its parts. The texts point into the action's own
// copy in `buffer`; a copy of the struct must be read again.
struct WordAction {
    // The new class; "?" and "@" keep the class, a blank deletes the word,
    // 0 is an empty head.
    std::uint8_t head = 0;
    const char* text = "";         // the new current translation, when not empty
    const char* replacement = "";  // applied to the words the model matched
    std::uint8_t condition = 0;    // 0: none
    const char* word = nullptr;    // a dictionary word whose entry gives the translation
    char buffer[sizeof word_model::action] = {};

    WordAction() = default;
    WordAction(const WordAction&) = delete;
    WordAction& operator=(const WordAction&) = delete;
};

// The longest text of the replacement's class-and-text form.
inline constexpr std::size_t kReplacementTextMax = 80;

// Reads a rule's action: the head up to the first backslash, the
// replacement up to the second, the condition letter right after it, and
// the dictionary word after the last backslash when there are three or
// more (an empty one is none). False when the rule cannot be used whole:
// a model or an action without its end inside its field, a dictionary word
// longer than a word text, or a class-and-text form in the replacement
// longer than that form takes. Such a rule is refused, never cut into
// another.
bool read_word_action(const word_model& rule, WordAction* out);

}  // namespace gorvan
