// Dictionary files: the on-disk layout (header, sorted entry text, prefix
// index, per-letter table), the header check and property rewrite, and the
// access to one open dictionary (open, exact or prefix search, listing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/que.h"

namespace gorvan {

class DictionarySystem;
struct DicTextIndex;

// Status results of the dictionary functions.
inline constexpr std::int16_t DIC_ERR_IO = 195;      // open, read or write failed
inline constexpr std::int16_t DIC_ERR_NOMEM = 196;   // no memory, or a name is missing
inline constexpr std::int16_t DIC_ERR_FORMAT = 202;  // short or inconsistent header or index

inline constexpr int kDicHeaderSize = 141;
inline constexpr int kDicMagicSize = 48;
inline constexpr int kDicBlockSize = 2048;               // every line is shorter
inline constexpr std::int32_t kDicMemoryLimit = 0xFFFD;  // texts below may be opened in memory mode
inline constexpr int kDicKeySize = 84;                   // line break, word, "*", NUL
inline constexpr std::uint16_t kDicVersion210 = 0x0210;
inline constexpr std::uint16_t kDicVersion211 = 0x0211;

// The system's own identification value of the magic field.
extern const unsigned char dic_magic[kDicMagicSize];

// The 141-byte header, decoded field by field (little-endian on disk).
struct DicHeader {
    char magic[48];
    char code[8];      // NUL-padded, not terminated when 8 long
    char language[5];  // NUL-terminated, at most 4 letters
    char type[2];      // one type letter and a NUL
    char description[41];
    unsigned char password[8];
    std::uint8_t property;
    std::uint16_t version;      // 0x0210; above: the letter table follows the index
    std::int16_t depth;         // 3 = three-letter index, else two-letter
    std::int16_t abc;           // alphabet size 26, 32 or 43
    std::int32_t index_offset;  // also the end of the entry text
    std::int32_t text_offset;
    std::uint32_t file_size;
    std::int32_t time;
    std::int32_t entries;
    std::uint16_t checksum;  // sum of bytes 0..138
};

void dic_header_decode(const unsigned char* image, DicHeader* h);
void dic_header_encode(const DicHeader& h, unsigned char* image);

// Bytes of the index for an alphabet size and depth; 0 for an unsupported size.
std::int32_t dic_index_size(std::int16_t abc, std::int16_t depth);

// Open modes of dicopen.
enum DicOpenMode : std::uint8_t {
    DIC_MODE_DISK = 0,    // searched in the stretch of the text that the index gives
    DIC_MODE_MEMORY = 1,  // whole text read at open and searched whole (falls back to 0 when too long)
    DIC_MODE_FILE = 2,    // as 0
    DIC_MODE_AUTO = 6,    // 1 for a short text, else 2
};

// One open dictionary. The QUE header comes first so that the record can
// stand in the dictionary system's queues.
struct DicHandler {
    QUE q;                     // first link: type queue; second: all dictionaries
    std::uint8_t owns_buffer;  // buffer allocated here (text or block buffer)
    char* name;                // owned copy of the path
    std::uint8_t mode;         // resolved open mode 0, 1 or 2
    std::uint8_t property;
    std::uint16_t version;
    std::int64_t ctime;       // status-change time when opened (seconds)
    std::int64_t mtime;       // modification time when opened (seconds)
    std::int64_t mtime_nsec;  // its nanoseconds, so a rewrite within a second counts
    char language[5];
    char type[2];
    std::int16_t depth;
    std::int16_t abc;
    std::int32_t rest;  // not used
    std::int32_t index_offset;
    std::int32_t text_offset;
    std::int32_t fd;          // -1 once closed (memory mode)
    std::int32_t block_size;  // always kDicBlockSize
    char* buffer;             // the current line (modes 0 and 2), or the whole text in memory mode
    char* line;               // current line (NUL-terminated) or none
    char* next;               // start of the line after it, or none
    char* replaced;           // line break replaced by NUL (memory mode)
    std::int32_t* index;      // cells as read; none in memory mode
    std::int32_t* index_mem;  // index being built in memory; nothing allocates it
    std::int32_t* letters;    // abc pairs of offset and count, or none
    std::uint8_t in_memory;
    std::int32_t entries;
    unsigned char password[8];
    std::int32_t fill;             // bytes held in the buffer (text length in memory mode)
    DicHandler** buffer_user;      // shared buffer: slot naming the dictionary that filled it
    DicTextIndex* held;            // the entry text in memory and its line index, from the first search
    std::int32_t held_next;        // searched on disk: position of the next line, -1 for none
    std::int32_t held_end;         // searched on disk: end of the stretch being listed
    std::int32_t held_line;        // searched on disk: position of the current line
    std::uint64_t serial;          // told no other dictionary opened by this process
    std::uint8_t read_error_told;  // a failed read was reported on standard error
};

// Dictionary error code of the last call, and the runtime's errno of the
// last failed file call.
std::int16_t vq_dict_dic_errno();
std::int16_t vq_dict_errno();

// How many dictionaries have failed a read while they were searched (each
// said once on standard error with its name): the program's run then ends
// with a failure, since every search of such a file finds nothing.
long dic_read_failures();

// Character and letter tests of the index (1 or 0).
std::int16_t vq_dict_is_valid_char1(char ch);
std::int16_t vq_dict_is_valid_char(char ch);
std::int16_t vq_dict_is_valid_en_word_begin(const char* text);
std::int16_t vq_dict_is_valid_ru_word_begin(const char* text);
std::int16_t IsValidWordBegin(const char* text);
std::int16_t Index0(char ch, const char* language, std::int16_t n);
std::int16_t Index1(char ch, const char* language, std::int16_t n);
std::int16_t IsValidLetterForIndex1(char ch);

// The letter at an alphabet position, NUL outside the alphabet.
char dic_abc_letter(std::int16_t pos, std::int16_t n);

// The search key's first three characters as the index sees them: NUL
// where the key has no letter of the language (a leading digit, a
// separator, "*", the end). Returns 0 when no headword can begin so.
// The builder groups headwords with the same function.
std::int16_t dic_key_letters(const char* word, char language_letter, std::int16_t depth, char letters[3]);

// The index cell of those letters, n standing for no letter.
void dic_key_cell(const char letters[3], std::int16_t n, std::int16_t depth, std::int16_t* a, std::int16_t* b,
                  std::int16_t* c);

// Index accessors on an open dictionary.
std::int32_t GetDataX2(const DicHandler* d, std::int16_t a, std::int16_t b);
std::int32_t GetDataX3(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c);
std::int32_t GetDataXFile(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c);
std::int32_t OffsetX(const DicHandler* d, const char* letters, std::int16_t* a, std::int16_t* b,
                     std::int16_t* c);
// mode 2 widens a two-letter key of a three-letter index to every headword
// that begins with the two letters.
std::int32_t ArtLenX(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t start,
                     int mode = 0);
std::int32_t LetterOffsetX(const DicHandler* d, char letter);
std::int32_t LetterNumberX(const DicHandler* d, char letter);
void SetDataX2Mem(DicHandler* d, std::int16_t a, std::int16_t b, std::int32_t value);
void SetDataX3Mem(DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t value);
void SetDataXMem(DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c, std::int32_t value);
std::int32_t GetDataX2Mem(const DicHandler* d, std::int16_t a, std::int16_t b);
std::int32_t GetDataX3Mem(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c);
std::int32_t GetDataXMem(const DicHandler* d, std::int16_t a, std::int16_t b, std::int16_t c);
std::int16_t PrintAllOffsets(const DicHandler* d, std::int16_t to_stdout, std::FILE* stream);

// Header operations.
std::uint16_t vq_dict_set_csd(const unsigned char* header);
std::int16_t vq_dict_chk_csd(const unsigned char* header);
std::int16_t dic_open_file_header(const char* name, DicHeader* header, std::int64_t* time);
std::int16_t vq_word_set_dic_properties(const char* name, const char* description, const char* code,
                                        std::uint8_t property, const char* password);
void SetDicPw(unsigned char* dest, const char* text);

// One dictionary file.
DicHandler* dicopen(const char* name, int mode);
DicHandler* dicopensys(DictionarySystem* sys, const char* name, int mode);
// The first entry line of the word (mode 0 exact, -1 prefix to the end of
// the text, any other prefix within the word's block); none without a word
// gives the first line of the text. The line lives in the read buffer.
char* dicfind(DicHandler* d, const char* word, int mode);
char* dicnext(DicHandler* d);
// A test of a line that dicskip may pass over: the line's bytes without
// its line break (not NUL-terminated).
using DicLineTest = bool (*)(const char* line, std::size_t length, void* context);
// As dicnext, called again as long as skip accepts the line it gives, but
// without copying the lines passed over; *skipped (when given) receives
// their number. The line returned is the one skip rejected, none when the
// listing ended first. A test whose answers from a line on depend on
// nothing but the lines and what memo (memo_length bytes) names may give
// that name: where the same test went from the same line before, the
// dictionary remembers where it stopped and goes there at once.
char* dicskip(DicHandler* d, DicLineTest skip, void* context, std::int32_t* skipped,
              const char* memo = nullptr, std::size_t memo_length = 0);
// The length of the line dicfind, dicnext or dicskip last gave, known
// where its line break was found: its bytes up to the break, as a
// DicLineTest is given them (strlen of it, for a line without NUL bytes).
// 0 when no line is current.
std::size_t dicline_length(const DicHandler* d);
void dicclose(DicHandler* d);

// Where the current line of a listing lies: the position of its first
// byte in the entry text and the end of what the listing can reach. The
// lines dicnext gives from there depend on nothing else (and on which
// dictionary, see DicHandler::serial). False when no line is current.
bool dicplace(const DicHandler* d, std::int32_t* line, std::int32_t* end);
// Makes the line at a place that dicplace told the current line of a
// listing that ends where it told, as it was then (searched on disk, the
// text must be held since); the line, or none when the place is not one.
char* dicseek(DicHandler* d, std::int32_t line, std::int32_t end);

}  // namespace gorvan
