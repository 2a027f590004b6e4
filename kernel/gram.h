// Grammar and semantic codes of dictionary entries: the one place that says
// where each field sits inside a grammar block (in_gram) and how the code
// letters of an entry line turn into those bits.
//
// Bits are numbered from 0 inside each 32-bit word W0..W5. The parser and
// the generator read the same bits, so use the accessors below for the
// multi-bit fields instead of shifting by hand.
#pragma once

#include <cstdint>

#include "kernel/word.h"

namespace gorvan {

// Case values of a case set (in_word::cases and the 6-bit case fields).
inline constexpr std::uint8_t kCaseNom = 0x01;
inline constexpr std::uint8_t kCaseGen = 0x02;
inline constexpr std::uint8_t kCaseDat = 0x04;
inline constexpr std::uint8_t kCaseAcc = 0x08;
inline constexpr std::uint8_t kCaseIns = 0x10;
inline constexpr std::uint8_t kCasePrep = 0x20;
inline constexpr std::uint8_t kCaseMask = 0x3F;

// Case letters, code page 866 upper case.
inline constexpr unsigned char kLetterNom = 0x88;   // И
inline constexpr unsigned char kLetterGen = 0x90;   // Р
inline constexpr unsigned char kLetterDat = 0x84;   // Д
inline constexpr unsigned char kLetterAcc = 0x82;   // В
inline constexpr unsigned char kLetterIns = 0x92;   // Т
inline constexpr unsigned char kLetterPrep = 0x8F;  // П

// The case value of a case letter, 0 for any other byte.
std::uint8_t case_of_letter(unsigned char c);

// Bit n of a grammar word.
inline constexpr std::uint32_t gbit(int n) { return std::uint32_t{1} << n; }

// Layout of the fields of a grammar block.
namespace gl {
// W0
inline constexpr std::uint32_t kW0Dollar = 0x1;  // "$"
inline constexpr std::uint32_t kW0Dot = 0x8;     // "."
// W1
inline constexpr std::uint32_t kGenderMask = 0x3;  // bits 0-1: 1 "M", 2 "F"
inline constexpr int kPersonShift = 17;            // bits 17-18
inline constexpr std::uint32_t kPersonMask = 0x3u << kPersonShift;
inline constexpr std::uint32_t kW1Singular = 0x2000;  // "S"
inline constexpr std::uint32_t kW1Plural = 0x4000;    // "P"
// W2
inline constexpr int kCaseShift = 1;  // bits 1-6
inline constexpr std::uint32_t kCaseBits = 0x3Fu << kCaseShift;
inline constexpr int kGovShift = 17;  // bits 17-22
inline constexpr std::uint32_t kGovBits = 0x3Fu << kGovShift;
inline constexpr int kNumberShift = 25;  // bits 25-31
inline constexpr std::uint32_t kNumberBits = 0x7Fu << kNumberShift;
inline constexpr std::uint32_t kNoNumber = 127;  // grammar number "none"
// W3
inline constexpr int kGov2Shift = 9;  // bits 9-14
inline constexpr std::uint32_t kGov2Bits = 0x3Fu << kGov2Shift;
// W5: the "&" code
inline constexpr int kAmpLetterShift = 1;  // bits 1-8
inline constexpr std::uint32_t kAmpLetterBits = 0xFFu << kAmpLetterShift;
inline constexpr std::uint32_t kAmpGen = 0x8000;  // case marks Р Д В Т П
inline constexpr std::uint32_t kAmpDat = 0x10000;
inline constexpr std::uint32_t kAmpAcc = 0x20000;
inline constexpr std::uint32_t kAmpIns = 0x40000;
inline constexpr std::uint32_t kAmpPrep = 0x80000;
inline constexpr int kAmpNumberShift = 20;  // bits 20-24
inline constexpr std::uint32_t kAmpNumberBits = 0x1Fu << kAmpNumberShift;
}  // namespace gl

// One grammar fact of a block: a mask within one of its words. Facts of the
// same word combine with "|" (as a test: any of them).
struct GramBit {
    int word;
    std::uint32_t mask;
};

namespace detail {
// Not constexpr: reached only when "|" joins bits of two words, which then
// fails to compile.
inline int bits_of_two_words() { return 0; }
}  // namespace detail

consteval GramBit operator|(GramBit a, GramBit b) {
    if (a.word != b.word) detail::bits_of_two_words();
    return {a.word, a.mask | b.mask};
}

inline bool gram_has(const in_gram& g, GramBit b) { return (g.w[b.word] & b.mask) != 0; }
inline bool gram_has_all(const in_gram& g, GramBit b) { return (g.w[b.word] & b.mask) == b.mask; }
inline void gram_set(in_gram& g, GramBit b) { g.w[b.word] |= b.mask; }
inline void gram_clear(in_gram& g, GramBit b) { g.w[b.word] &= ~b.mask; }

// The facts by name. A letter in quotes is the code letter of the entry
// grammar that sets the bit, for the class groups named; "no letter": no
// code letter sets it. Where a fact is known only by what the readers or
// the passes do with it, the name says that, and where nothing tells more
// than its place, the name is its place. "Never set": no code letter and no
// stage sets the bit, so that every test of it fails as things stand.
namespace gl {
// W1: gender, declension and number of nouns; perfect and form of verbs.
inline constexpr GramBit kMasculine{1, 0x1};        // "M" (noun, pronoun)
inline constexpr GramBit kFeminine{1, 0x2};         // "F" (noun, pronoun)
inline constexpr GramBit kNeuter{1, 0x4};           // "U" (noun)
inline constexpr GramBit kWeakNoun{1, 0x8};         // "h" (noun): "-en" outside the nominative singular
inline constexpr GramBit kPluralAddsE{1, 0x10};     // "\xED" (noun; 866 "eh"): plural "-e" after s, n or t
inline constexpr GramBit kUndeclinedNoun{1, 0x20};  // "0" (noun): keeps the form it was typed in
inline constexpr GramBit kPluralWithoutEnding{1, 0x80};  // "Q" (noun, pronoun): "die Fehler", "die Wagen"
inline constexpr GramBit kW1Bit8{1, 0x100};              // never set; the phrase passes test it
inline constexpr GramBit kPluralInEr{1, 0x800};          // "O" (noun): plural "-er"
// "9" (verb): the phrase pass makes the verb "F" (parser flag 10).
inline constexpr GramBit kVerb9{1, 0x1000};
inline constexpr GramBit kSingular{1, kW1Singular};       // "S" (noun, verb, pronoun)
inline constexpr GramBit kPlural{1, kW1Plural};           // "P" (noun, verb, numeral, pronoun)
inline constexpr GramBit kUndeclined{1, 0x8000};          // "i" (noun, verb): keeps its typed form
inline constexpr GramBit kCoded5{1, 0x200000};            // "5" (noun, adjective, verb)
inline constexpr GramBit kPerfectWithHaben{1, 0x800000};  // "h" (verb)
inline constexpr GramBit kPerfectWithSein{1, 0x1000000};  // "s" (verb)
// Bit 25, no letter: a word-class pass took the word as a verb (a noun
// made of a noun-or-verb word loses it).
inline constexpr GramBit kTakenAsVerb{1, 0x2000000};
// Bits 26 to 31, copied into the word record by the readers' verb setters;
// the closing passes set bits 28 and 29 as well.
inline constexpr GramBit kVerbFlag{1, 0x4000000};       // bit 26, no letter: verb flag 1
inline constexpr GramBit kVerbForm1{1, 0x8000000};      // bit 27, "<" (verb): verb form 1
inline constexpr GramBit kGrammarByte1{1, 0x10000000};  // bit 28, no letter: first grammar byte 1
inline constexpr GramBit kFlagsBit4{1, 0x20000000};     // bit 29, no letter: flags bit 0x4
inline constexpr GramBit kGrammarByte2{1, 0x40000000};  // never set; bit 30, second grammar byte 1
inline constexpr GramBit kVerbForm2{1, 0x80000000};     // bit 31, ">" (verb): verb form 2
inline constexpr GramBit kGenders = kMasculine | kFeminine | kNeuter;

// W0 bits 8 to 10, "M", "F", "U" of a verb, an adjective or an adverb: the
// gender of the noun the word is too ("wert" and "der Wert", "das
// Schreiben"), kept apart from its own grammar until a pass takes the word
// as that noun (take_noun_gender). A noun-or-verb form ("Z") carries its
// noun's gender in W1 itself.
inline constexpr GramBit kNounOfWordMasculine{0, 0x100};
inline constexpr GramBit kNounOfWordFeminine{0, 0x200};
inline constexpr GramBit kNounOfWordNeuter{0, 0x400};
inline constexpr GramBit kNounOfWordGenders = kNounOfWordMasculine | kNounOfWordFeminine | kNounOfWordNeuter;

// W2, besides the case set, the governed case and the grammar number.
// "S" (numeral); the target readers: flags bit 0x2. The closing passes set
// and clear it on verbs.
inline constexpr GramBit kNumeralSingular{2, 0x1};
inline constexpr GramBit kPronounR{2, 0x80};        // "R" (pronoun); the readers: flags bit 0x1
inline constexpr GramBit kW2Bit8{2, 0x100};         // never set; the closing passes test it
inline constexpr GramBit kPronounT{2, 0x200};       // "T" (pronoun)
inline constexpr GramBit kPronounMinusT{2, 0x400};  // "-T" (pronoun)
// No letter: the readers give the verb flag 1 (0x800 without 0x1000) or 0
// (0x1000 without 0x800); the word-class pass sets 0x800.
inline constexpr GramBit kVerbFlagOn{2, 0x800};
inline constexpr GramBit kVerbFlagOff{2, 0x1000};  // never set
// No letter: the readers set (0x2000) or clear (0x4000) flags bit 0x1; the
// word-class pass reads 0x2000 as a participle form "F", and both in
// telling an infinitive after an auxiliary.
inline constexpr GramBit kFlagsBit1On{2, 0x2000};   // never set
inline constexpr GramBit kFlagsBit1Off{2, 0x4000};  // never set
// No letter: the readers give pronouns and adjectives verb flag 1; the
// grouping opens an object-pronoun group on such a pronoun.
inline constexpr GramBit kObjectPronoun{2, 0x10000};  // never set
// "I" (pronoun): "es"; the passes set it too.
inline constexpr GramBit kImpersonalPronoun{2, 0x1000000};

// W3, besides the second governed case.
inline constexpr GramBit kPronounX{3, 0x2};    // "x" (pronoun); the phrase pass sets it too
inline constexpr GramBit kPronounZ{3, 0x8};    // "z" (pronoun)
inline constexpr GramBit kW3Bit7{3, 0x80};     // never set; the phrase pass tests it
inline constexpr GramBit kVerbG{3, 0x40};      // never set; the word-class passes test it
inline constexpr GramBit kW3Bit15{3, 0x8000};  // never set; the word-class passes test it
// No letter: the word-class pass sets it on the verb after a pronoun it
// moved before the verb.
inline constexpr GramBit kPronounMovedBefore{3, 0x10000};
// No letter: the passes set it on a verb that takes no verb flag; the
// target readers then give the verb flag 0.
inline constexpr GramBit kNoVerbFlag{3, 0x40000};
inline constexpr GramBit kW3Bit19{3, 0x80000};              // no letter; the closing passes set and test it
inline constexpr GramBit kClearsVerbFlag{3, 0x100000};      // never set; verb flag and first grammar byte 0
inline constexpr GramBit kClearsGrammarByte1{3, 0x200000};  // never set; first grammar byte 0
inline constexpr GramBit kW3Bit22{3, 0x400000};             // never set; a verb's only, the passes test it
inline constexpr GramBit kW3Bit23{3, 0x800000};             // never set; the closing passes test it
inline constexpr GramBit kW3Bit24{3, 0x1000000};            // never set; the word-class passes test it
// "A" (pronoun); the word-class pass sets it on a word whose translation
// reads as an adjective ("A.").
inline constexpr GramBit kAdjectiveReading{3, 0x2000000};
// No letter: the word-class pass sets it on a word whose translation reads
// as a noun ("N.", "n.").
inline constexpr GramBit kNounReading{3, 0x4000000};
inline constexpr GramBit kAdverbReading{3, 0x8000000};  // never set; the passes read it as an adverb reading
// No letter: a preposition that keeps its own translation (the word
// before it chose it, or a rule's match ended on it).
inline constexpr GramBit kPrepositionKeepsTranslation{3, 0x10000000};
// No letter; the word-class pass sets it on "ist" in "es ist".
inline constexpr GramBit kW3Bit29{3, 0x20000000};
inline constexpr GramBit kW3Bit30{3, 0x40000000};  // never set; the word-class passes test it
inline constexpr GramBit kW3Bit31{3, 0x80000000};  // never set; the passes and the grouping test it

// W4.
inline constexpr GramBit kVerbL{4, 0x1};  // "L" (verb)
// No letter: a verb or adjective that takes a "dass" clause (0x8; the
// closing passes set it too) or another clause (0x10) after it.
inline constexpr GramBit kDassClause{4, 0x8};
inline constexpr GramBit kW4Bit4{4, 0x10};  // never set
inline constexpr GramBit kClauseAfter = kDassClause | kW4Bit4;
inline constexpr GramBit kW4Bit5{4, 0x20};  // never set; the word-class passes test it
// No letter: a word that takes a "wo" clause after it; the grouped
// word-class table tests it too.
inline constexpr GramBit kWoClause{4, 0x40};  // never set
// No letter: the word-class passes set it on a verb or auxiliary that
// takes a dative object.
inline constexpr GramBit kGovernsDative{4, 0x80};
// No letter: the source readers give a preposition verb flag 1.
inline constexpr GramBit kPrepositionVerbFlag{4, 0x100};  // never set
// No letter: a capitalised noun that may be a name; the word-class pass
// sets it and clears it.
inline constexpr GramBit kMayBeName{4, 0x200};
inline constexpr GramBit kPronounAt{4, 0x400};         // "@" (pronoun)
inline constexpr GramBit kW4Bit11{4, 0x800};           // never set; the phrase pass tests it
inline constexpr GramBit kW4Bit13{4, 0x2000};          // never set; the word-class pass tests it on nouns
inline constexpr GramBit kNumberSingular{4, 0x20000};  // never set; the readers give a noun number 0
inline constexpr GramBit kNumberPlural{4, 0x40000};    // never set; the readers give a noun number 1
inline constexpr GramBit kPronounF{4, 0x100000};       // "f" (pronoun)
inline constexpr GramBit kPronounMinusF{4, 0x200000};  // "-f" (pronoun)
inline constexpr GramBit kW4Bit22{4, 0x400000};        // never set; the closing passes test it
// A noun whose meanings have more genders than the one its forms are built
// by ("der Teil" and "das Teil", "die Steuer" and "das Steuer"): an article
// of the other gender fits it too. Only the agreement tests read them.
inline constexpr GramBit kAlsoMasculine{4, 0x8000};          // "m" (noun)
inline constexpr GramBit kAlsoFeminine{4, 0x10000};          // "f" (noun)
inline constexpr GramBit kAlsoNeuter{4, 0x80000};            // "u" (noun)
inline constexpr GramBit kClearsGrammarByte2{4, 0x2000000};  // never set; second grammar byte 0
inline constexpr GramBit kW4Bit29{4, 0x20000000};            // never set; the word-class passes test it
inline constexpr GramBit kW4Bit30{4, 0x40000000};            // never set; tested with bit 31
inline constexpr GramBit kW4Bit31{4, 0x80000000};            // never set; tested with bit 30

// W5, besides the "&" code.
inline constexpr GramBit kW5Bit9{5, 0x200};    // never set; the grouping and the closing passes test it
inline constexpr GramBit kW5Bit13{5, 0x2000};  // never set; the closing passes test it
// "&" with the case mark genitive ("\x90") or prepositional ("\x8F"): the
// case that "of" after the word stands for.
inline constexpr GramBit kAmpGenitive{5, kAmpGen};
inline constexpr GramBit kAmpPrepositional{5, kAmpPrep};
}  // namespace gl

inline std::uint32_t gram_gender(const in_gram& g) { return g.w[1] & gl::kGenderMask; }
inline std::uint32_t gram_person(const in_gram& g) { return (g.w[1] & gl::kPersonMask) >> gl::kPersonShift; }
inline void gram_set_person(in_gram& g, std::uint32_t p) {
    g.w[1] = (g.w[1] & ~gl::kPersonMask) | ((p << gl::kPersonShift) & gl::kPersonMask);
}
inline bool gram_plural(const in_gram& g) { return (g.w[1] & gl::kW1Plural) != 0; }
inline bool gram_singular(const in_gram& g) { return (g.w[1] & gl::kW1Singular) != 0; }

inline std::uint8_t gram_cases(const in_gram& g) {
    return static_cast<std::uint8_t>((g.w[2] & gl::kCaseBits) >> gl::kCaseShift);
}
inline void gram_set_cases(in_gram& g, std::uint32_t c) {
    g.w[2] = (g.w[2] & ~gl::kCaseBits) | ((c << gl::kCaseShift) & gl::kCaseBits);
}
inline std::uint8_t gram_gov(const in_gram& g) {
    return static_cast<std::uint8_t>((g.w[2] & gl::kGovBits) >> gl::kGovShift);
}
inline void gram_set_gov(in_gram& g, std::uint32_t c) {
    g.w[2] = (g.w[2] & ~gl::kGovBits) | ((c << gl::kGovShift) & gl::kGovBits);
}
inline std::uint8_t gram_gov2(const in_gram& g) {
    return static_cast<std::uint8_t>((g.w[3] & gl::kGov2Bits) >> gl::kGov2Shift);
}
inline void gram_set_gov2(in_gram& g, std::uint32_t c) {
    g.w[3] = (g.w[3] & ~gl::kGov2Bits) | ((c << gl::kGov2Shift) & gl::kGov2Bits);
}
inline std::uint32_t gram_number(const in_gram& g) { return (g.w[2] & gl::kNumberBits) >> gl::kNumberShift; }
inline void gram_set_number(in_gram& g, std::uint32_t n) {
    g.w[2] = (g.w[2] & ~gl::kNumberBits) | ((n << gl::kNumberShift) & gl::kNumberBits);
}
inline unsigned char gram_amp_letter(const in_gram& g) {
    return static_cast<unsigned char>((g.w[5] & gl::kAmpLetterBits) >> gl::kAmpLetterShift);
}
inline std::uint32_t gram_amp_number(const in_gram& g) {
    return (g.w[5] & gl::kAmpNumberBits) >> gl::kAmpNumberShift;
}

// A word taken as a noun takes the gender its entry gives the noun it is
// too (gl::kNounOfWordGenders), where it has none of its own.
inline void take_noun_gender(in_gram& g) {
    if (!gram_has(g, gl::kGenders) && gram_has(g, gl::kNounOfWordGenders))
        g.w[1] |= (g.w[0] & gl::kNounOfWordGenders.mask) >> 8;
}

// Class groups: how the code letters of a block are read.
enum class ClassGroup { none, noun, adjective, verb, numeral, pronoun };
ClassGroup class_group(unsigned char cls);

// Decodes one grammar block of code letters read for the class letter cls.
// Stops at NUL, "]", a backslash or "|"; returns the position after a "]" or
// backslash, the NUL, or the "|" (the caller tests for it). out_cls receives
// the class in force whenever a letter is read by a class group. amp may be
// null; otherwise it is the word's two-character "&" code.
const char* get_rgramc(const char* text, std::uint8_t* out_cls, in_gram* g, std::uint32_t sem[2],
                       std::uint8_t cls, char* amp);

// Adds the bits of semantic letters up to NUL, "]" or a backslash into the
// two masks; returns the position of the character that ended them.
const char* get_semantics(const char* text, std::uint32_t sem[2]);

}  // namespace gorvan
