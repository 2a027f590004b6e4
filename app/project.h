// Project files: a 176-byte header (signature, two subject names, the
// console prompt, version, length and checksum) followed by a body that
// holds the stored settings record, the dictionary list as "-C" switch
// text and optionally the line buffer. All little-endian, packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/settings.h"

namespace gorvan {

// Results of the project loader and writer (0 is success).
inline constexpr short kProjectCannotOpen = 195;  // open failed, or a write fell short
inline constexpr short kProjectNoMemory = 196;
inline constexpr short kProjectBadFormat = 202;  // short or foreign header, short or bad body
inline constexpr short kProjectBadVersion = 205;

inline constexpr std::size_t kProjectHeaderSize = 176;
inline constexpr std::uint16_t kProjectVersion = 592;  // 0x250
inline constexpr std::uint16_t kProjectMagic = 0xCACE;
inline constexpr char kProjectSignature[] = "VQ Project 2.50 ";  // 16 characters, then four NULs
inline constexpr std::size_t kProjectSignatureLength = 16;

// Body layout: magic, text length, file position, the settings image, the
// list text ("\n-C", the pair, a blank, the list; NUL), the optional line
// text (NUL), two zero bytes.
inline constexpr std::size_t kProjectBodyLength = 2;
inline constexpr std::size_t kProjectBodyPosition = 4;
inline constexpr std::size_t kProjectBodySettings = 8;
inline constexpr std::size_t kProjectBodyText = kProjectBodySettings + kSettingsImageSize;  // 6279
inline constexpr std::size_t kProjectBodyFixed = kProjectBodyText + 2;                      // 6281
inline constexpr std::size_t kProjectBodyListHead = kProjectBodyText + 3;                   // 6282
inline constexpr std::size_t kProjectBodyList = kProjectBodyListHead + 5;                   // 6287

// The header, decoded. Texts always end with a NUL inside their field.
struct PROJECT_HEADER {
    char signature[20];
    char subject[30];
    char subject2[30];
    std::uint8_t eof_mark;  // 0x1A
    std::uint8_t save_mode;
    std::uint16_t version;
    std::int32_t value;
    char prompt[81];
    std::uint8_t zero;
    std::uint32_t length;    // of the whole file
    std::uint16_t checksum;  // of the bytes 0 to 169
};

void EncodeProjectHeader(const PROJECT_HEADER& h, unsigned char* out);
// Decodes 176 bytes; every text field is cut to end with a NUL.
void DecodeProjectHeader(const unsigned char* in, PROJECT_HEADER& h);

// The allocator of project bodies (std::calloc); tests put a failing one
// in its place to see the loader and the writer without memory.
extern void* (*project_calloc)(std::size_t count, std::size_t size);

// The 16-bit sum of the header bytes 0 to 169, and whether it matches the
// stored checksum (1) or not (0).
std::uint16_t _PrjCheckSum(const PROJECT_HEADER& h);
short _PrjCheckSumOk(const PROJECT_HEADER& h);

}  // namespace gorvan
