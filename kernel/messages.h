// The interface message table and the other fixed texts of the program.
#pragma once

namespace gorvan {

inline constexpr int kMessageCount = 53;
inline constexpr int kRussianHalf = 28;  // the Russian half starts here

// Indices of the entries the program uses.
enum MessageId {
    MSG_LANG_NOT_RUSSIAN = 1,
    MSG_LANG_RUSSIAN = 2,
    MSG_TITLE_TO_RUSSIAN = 3,
    MSG_TITLE_FROM_RUSSIAN = 4,
    MSG_CODE_ANSI = 5,
    MSG_CODE_OEM = 6,
    MSG_TITLE_ANSI = 7,
    MSG_TITLE_OEM = 8,
    MSG_OPEN_ERROR = 9,
    MSG_BAD_ARGUMENT = 11,
    MSG_BANNER = 12,
    MSG_PRESS_KEY_RU = 13,
    MSG_PRESS_KEY = 14,
    MSG_DIC_NOT_LOADED = 17,
    MSG_STAT_LINES = 18,
    MSG_STAT_CHARS = 19,
    MSG_STAT_WORDS = 20,
    MSG_STAT_FOUND = 21,
    MSG_STAT_TIME = 22,
    MSG_STAT_SPEED = 23,
    MSG_STAT_CHARGE = 24,
    MSG_BAD_HEX_DIGIT = 25,
    MSG_BAD_DEC_DIGIT = 26,
};

extern const char* const msg_table[kMessageCount];

// The prompt written after the banner (code page 850).
extern const char prompt_text[];

// The version the banner names, written by "--version".
extern const char version_text[];

// Start-up failure message; not part of the table.
extern const char no_memory_text[];

// The entry of the given half: language 1 takes the Russian twin, which is
// entry k + 28 up to the banner (12) and entry k + 26 from 15 on; the two
// "press any key" texts (13, 14) and entry 27 have none.
inline const char* message(int id, int language) {
    if (language != 1 || id == MSG_PRESS_KEY_RU || id == MSG_PRESS_KEY || id >= kRussianHalf - 1)
        return msg_table[id];
    return msg_table[id <= MSG_BANNER ? id + kRussianHalf : id + kRussianHalf - 2];
}

}  // namespace gorvan
