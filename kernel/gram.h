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
