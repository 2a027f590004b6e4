// The command line: joining the arguments, cutting them into tokens and
// applying each token as a switch or as bare words; option files, subject
// name lists and the help pager.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/codemode.h"
#include "app/engine.h"
#include "kernel/messages.h"
#include "kernel/util.h"
#include "platform/console.h"
#include "platform/system.h"
#include "kernel/chars.h"

namespace gorvan {

std::int16_t help_requested = 0;

namespace {

inline bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The joined command line holds at most this many characters: room for
// the longest names the system takes.
constexpr std::size_t kCommandLineMax = 32 * kPathSize - 1;

// Option files naming further option files stop at this depth.
constexpr int kOptionFileDepth = 8;

// An option-file line holds at most this many characters besides its line
// end: a switch and the longest name the system takes.
constexpr std::size_t kOptionLineMax = kPathSize + 6;

// Subject-name lists: records of 8 characters and a NUL, 15 used.
constexpr int kSubjectRecord = 9;
constexpr int kSubjectNames = 15;

// Token scanner state: one text at a time.
char* scan_next = nullptr;

int option_file_depth = 0;

// Whether the tokens being applied are the user's own text in the locale's
// character set (the command line, option files) rather than internal
// text (the directive lines of the input).
bool tokens_in_locale = false;

class LocaleTokens {
public:
    LocaleTokens() : saved_(tokens_in_locale) { tokens_in_locale = true; }
    ~LocaleTokens() { tokens_in_locale = saved_; }
    LocaleTokens(const LocaleTokens&) = delete;
    LocaleTokens& operator=(const LocaleTokens&) = delete;

private:
    bool saved_;
};

// Whether a token's values are names of files or directories: they reach
// the file system as the user typed them, never recoded.
bool names_files(const char* token) {
    if (token[0] != '-' && token[0] != '/') return true;  // bare words
    switch (ascii_toupper(token[1])) {
        case 'C':  // dictionary list
        case 'D':  // dictionary directory
        case 'I':  // input, option file, word lists
        case 'J':  // user dictionary
        case 'O':  // output
            return true;
        default:
            return false;
    }
}

// A switch typed by the user with a text value (markers, the class list,
// subject names) in the internal code page; names stay as typed. In place:
// the text never grows.
void token_from_locale(char* token) {
    if (!tokens_in_locale || !con_converting() || names_files(token)) return;
    bool plain = true;
    for (const char* p = token; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) plain = false;
    if (plain) return;
    // A marker keeps a character that the code page lacks, as text does:
    // it gets one of the bytes lent to such characters (see SetMarker).
    ForeignChars foreign;
    const bool marker = token[1] != '\0' && std::strchr("<>{}", token[1]) != nullptr;
    std::string internal = con_text_from_locale(token, marker ? &foreign : nullptr);
    for (const auto& [at, c] : foreign)
        if (const int b = con_foreign_byte_if_free(c)) internal[at] = static_cast<char>(b);
    std::memcpy(token, internal.c_str(), internal.size() + 1);
}

// The option files being read, outermost first, by device and inode: a
// file that names itself, directly or through others, is not read again.
std::vector<std::pair<dev_t, ino_t>> option_files_open;

// Option files read in all, so that files naming each other many times
// cannot make the reading grow without end.
constexpr int kOptionFileReads = 64;
int option_file_reads = 0;

// A word that begins with "/" is a path rather than a switch when it holds
// a further "/" or names an existing file ("/" alone is neither).
bool is_path_word(const char* word) {
    if (!word || word[0] != '/') return false;
    std::size_t n = 1;
    for (; word[n] && !is_white(word[n]); ++n) {
        if (word[n] == '/') return true;
    }
    if (n < 2) return false;
    const std::string name(word, n);
    struct stat st;
    return ::stat(name.c_str(), &st) == 0;
}

// Whether a switch begins with the character at p.
bool is_switch_start(const char* p) { return *p == '-' || (*p == '/' && !is_path_word(p)); }

// The positions of a switch text (the token after its "-" or "/"),
// counted from 1: character 1 is the switch letter.
class SwitchText {
public:
    explicit SwitchText(const char* text) : text_(text), len_(std::strlen(text)) {}
    char at(std::size_t k) const { return k >= 1 && k - 1 < len_ ? text_[k - 1] : '\0'; }
    char up(std::size_t k) const { return ascii_toupper(at(k)); }
    // The text from character k on (empty past the end).
    const char* from(std::size_t k) const { return text_ + (k - 1 < len_ ? k - 1 : len_); }
    // How many characters follow the letter.
    std::size_t after_letter() const { return len_ > 0 ? len_ - 1 : 0; }

private:
    const char* text_;
    std::size_t len_;
};

// Digits with at most one decimal point among or around them, at most nine
// before it, so that the amount payable stays a number (blanks may follow).
bool is_price(const char* text) {
    std::size_t digits = 0, points = 0, n = 0;
    for (; text[n] && !is_white(text[n]); ++n) {
        if (is_digit(text[n]))
            ++digits;
        else if (text[n] == '.')
            ++points;
        else
            return false;
    }
    for (std::size_t i = n; text[i]; ++i)
        if (!is_white(text[i])) return false;
    if (digits == 0 || points > 1) return false;
    std::size_t whole = 0;
    while (whole < n && text[whole] != '.') ++whole;
    return whole <= 9;
}

// A value stands at a fixed place after one separator character. Only a
// blank or a tab separates: any other character there is the user's first
// letter of the value ("-Oout.txt", "-R60"), and reading on after it would
// take the rest of the value for the whole.
inline bool separates(char c) { return is_blank(c); }

// 0 when the character is "-", else 1: the on/off form of many switches.
inline std::int16_t on_unless_minus(char c) { return c == '-' ? 0 : 1; }

// The number of a switch value. One beyond 32 bits stands at the end of
// the range on its side instead of wrapping (4294967356 would read as 60).
std::int32_t switch_number(const char* text) {
    const std::int32_t value = convert_lnumber(text);  // reports bad digits
    if (!text) return value;
    // Read as the conversion reads: its first 12 characters.
    char digits[13];
    copy_text(digits, sizeof digits, text, strnlen(text, 12));
    const long long wide = digits[0] == '$' ? std::strtoll(digits + 1, nullptr, 16)  // 11 digits at most
                                            : std::strtoll(digits, nullptr, 10);
    if (wide > INT32_MAX) return INT32_MAX;
    if (wide < INT32_MIN) return INT32_MIN;
    return value;
}

// A number that must lie in [low, high]; a number out of range leaves the
// field as it was and gives 2.
short set_ranged(std::int16_t& field, const char* text, SettingRange range) {
    const std::int32_t value = switch_number(text);
    if (!range.holds(value)) return 2;
    field = static_cast<std::int16_t>(value);
    return 0;
}

// A line or column of the input window, counted from 1 and stored less 1;
// a value below 1 leaves the window unset (0). Returns the number read.
std::int32_t set_window(std::int32_t& field, const char* text) {
    const std::int32_t value = switch_number(text);
    field = value < 1 ? 0 : value - 1;
    return value;
}

void report_too_long(const char* what, const char* text) {
    con_printf(stderr, "%s too long: %s\n", what, text);
}

// Cuts a run of bare words at blanks and tabs, in place. A word that begins
// with a double quote runs to the next double quote that ends a word, and
// the quotes are dropped: the command line quotes arguments that hold
// blanks so that they stay one word.
class WordCutter {
public:
    explicit WordCutter(char* text) : p_(text) {}
    char* next() {
        while (is_blank(*p_)) ++p_;
        if (*p_ == '\0') return nullptr;
        char* word = p_;
        if (*p_ == '"') {
            ++word;
            char* close = word;
            while (*close && !(*close == '"' && (close[1] == '\0' || is_blank(close[1])))) ++close;
            if (*close) {
                *close = '\0';
                p_ = close + 1;
            } else {
                p_ = close;
            }
            return word;
        }
        while (*p_ && !is_blank(*p_)) ++p_;
        if (*p_) *p_++ = '\0';
        return word;
    }

private:
    char* p_;
};

// A name for the next free place: the input first, then the output (a
// later token renames the output).
short apply_name(CEngine& e, const char* word) {
    if (!e.input_named) {
        if (!e.SetInputName(word)) return 2;
        e.input_named = 1;
        if (e.OpenProject(e.settings.InputName) == 0) {
            e.dic_count = 0;
            e.subject_count = 0;
        }
        return 0;
    }
    if (!e.SetOutputName(word)) return 2;
    e.output_named = 1;
    return 0;
}

// An option file ("@name"), a words list ("#name") or a prefix list
// ("+name") wherever it stands among the names: it takes no place of the
// input or the output. Returns -1 for a word that is a name.
short apply_file_word(CEngine& e, const char* word) {
    if (!word[1]) return -1;
    switch (word[0]) {
        case '@':
            e.ReadOptionFile(word + 1);
            return 0;
        case '#':
            return e.SetWordsNotFile(word + 1) ? 0 : 2;
        case '+':
            return e.SetPrefixListFile(word + 1) ? 0 : 2;
        default:
            return -1;
    }
}

short apply_words(CEngine& e, char* token) {
    WordCutter words(token);
    bool output_given = false;
    for (char* word = words.next(); word; word = words.next()) {
        const short file = apply_file_word(e, word);
        if (file > 0) return file;
        if (file == 0) continue;
        // A third name has no place; the user hears of it.
        if (output_given) {
            con_printf(stderr, "Name ignored: %s\n", con_text_from_locale(word).c_str());
            continue;
        }
        const bool input = !e.input_named;
        if (const short result = apply_name(e, word)) return result;
        output_given = !input;
    }
    return 0;
}

short apply_switch(CEngine& e, const char* token) {
    tagENGINE_SETTINGS& s = e.settings;
    // The help switch every command-line user tries first.
    if (std::strcmp(token, "--help") == 0) {
        help_requested = 1;
        return 0;
    }
    if (token[1] == '\0') {
        if (token[0] == '/') return 2;
        // A lone "-" names the console as the input, else as the output.
        if (!e.input_named) {
            e.SetInputName("-");
            e.input_named = 1;
            return 0;
        }
        if (!e.output_named) {
            e.SetOutputName("-");
            e.output_named = 1;
            return 0;
        }
        return 2;
    }

    const SwitchText t(token + 1);
    const char c2 = t.up(2);
    const char c3 = t.at(3);
    switch (t.up(1)) {
        case '#': {
            if (t.at(2) != '\0' && t.at(2) != '-' && t.at(2) != '+' && !separates(t.at(2))) return 2;
            if (t.at(2) == '-')
                s.ClassFilterInclude = 0;
            else if (t.at(2) == '+' || is_white(t.at(2)))
                s.ClassFilterInclude = 1;
            if (t.after_letter() < 2) return 2;
            const char* classes = t.from(3);
            if (ascii_iequal(classes, "all")) {
                s.ClassFilter[0] = '\0';
            } else if (std::strlen(classes) >= sizeof s.ClassFilter) {
                report_too_long("Class list", classes);
                return 2;
            } else {
                e.SetClassFilter(classes);
            }
            return 0;
        }
        case '$': {
            if (t.after_letter() < 2) return 3;
            const char* price = t.from(2);
            if (is_white(*price)) ++price;
            if (std::strlen(price) >= sizeof s.PriceText) {
                report_too_long("Price", price);
                return 2;
            }
            // A price is a plain decimal number; anything else would put a
            // wrong charge into the statistics.
            if (!is_price(price)) return 2;
            e.SetPriceText(price);
            return 0;
        }
        case '<':
        case '>':
        case '{':
        case '}': {
            if (t.at(2) == '\0') return 0;
            const char marker[3] = {t.at(2), c3, '\0'};
            switch (t.at(1)) {
                case '<':
                    e.SetMarkOpen(marker);
                    break;
                case '>':
                    e.SetMarkClose(marker);
                    break;
                case '{':
                    e.SetAltOpen(marker);
                    break;
                default:
                    e.SetAltClose(marker);
                    break;
            }
            return 0;
        }
        case '?':
            help_requested = 1;
            return 0;
        case '@':
            s.OptionAt = on_unless_minus(t.at(2));
            return 0;
        case 'A':
            if (c2 == 'M')
                s.LabelsOn = on_unless_minus(c3);
            else if (c2 == 'R')
                s.OptionAR = on_unless_minus(c3);
            else
                s.OutputOpenMode = 'A';
            return 0;
        case 'B':
            if (c2 == '-')
                s.BeepAtEnd = 0;
            else if (c2 == 'I') {
            } else if (c2 == 'W')
                s.OptionBW = on_unless_minus(c3);
            else
                s.BeepAtEnd = 1;
            return 0;
        case 'C': {
            if (t.after_letter() < 2) return 0;
            const bool list_head =
                c2 == 'E' || c2 == 'R' || c2 == 'D' || c2 == 'F' || is_digit(c2) || is_white(c2);
            // A list head other than "E" has no second meaning: its list
            // is a list even when no name holds a "." (each name is then
            // looked for and reported when it is not found).
            const bool names = t.from(6)[std::strspn(t.from(6), " \t")] != '\0';
            if (list_head && (std::strchr(t.from(2), '.') || (c2 != 'E' && names)))
                e.SetDicList(t.from(2), t.from(6));
            else if (c2 == 'E')
                set_window(s.CutColumn, t.from(3));
            else if (c2 == 'B')
                set_window(s.StartColumn, t.from(3));
            return 0;
        }
        case 'D':
            if (t.after_letter() < 2) return 4;
            if (!separates(c2)) return 2;
            return e.SetDataDir(t.from(3)) ? 0 : 2;
        case 'E':
            if (c2 == 'E') {
                if (c3 == '-') {
                    s.OptionEE = 0;
                } else {
                    s.AltAlways = 1;
                    s.OptionEE = 1;
                }
            } else if (c2 == 'S') {
                if (c3 == '\0' || c3 == '+') {
                    e.SetSpaceBreakLength(6);
                } else if (c3 == '-') {
                    e.SetSpaceBreakLength(0);
                } else if (!separates(c3)) {
                    return 2;
                } else {
                    const std::int32_t n = switch_number(t.from(4));
                    if (!kSpaceBreakRange.holds(n)) return 2;
                    e.SetSpaceBreakLength(static_cast<short>(n));
                }
            } else if (c2 == 'W') {
                if (c3 == '\0' || c3 == '+') {
                    e.SetShortLineLimit(5);
                } else if (c3 == '-') {
                    e.SetShortLineLimit(0);
                } else if (!separates(c3)) {
                    return 2;
                } else {
                    const std::int32_t n = switch_number(t.from(4));
                    if (n < 0 || n > 32767) return 2;
                    e.SetShortLineLimit(static_cast<short>(n));
                }
            } else {
                s.AltAlways = c2 == '-' ? 0 : 1;
            }
            return 0;
        case 'F':
            if (c2 == '-')
                s.KeepLayout = 0;
            else if (c2 == 'L')
                s.OptionFL = on_unless_minus(c3);
            else if (c2 == 'I' || c2 == 'O') {
                // Only a code mode the program knows; an unknown name
                // ("latin1", "utf8") is refused, not read as oem.
                if (c3 == '\0') return 4;
                if (!separates(c3)) return 2;
                std::string name = t.from(4);
                while (!name.empty() && is_white(name.back())) name.pop_back();
                const short mode = code_mode_by_name(name.c_str());
                if (mode < 0) return 2;
                (c2 == 'I' ? s.InputCode : s.OutputCode) = mode;
            } else
                s.KeepLayout = 1;
            return 0;
        case 'G':
            s.SkipSyntax = c2 == '-' ? 1 : 0;
            return 0;
        case 'H':
            if (c2 == 'R')
                s.HelpLanguage = 1;
            else if (c2 == 'E')
                s.HelpLanguage = 0;
            else
                help_requested = 1;
            return 0;
        case 'I': {
            if (t.after_letter() < 2) return 4;
            if (!separates(c2)) return 2;
            if (c3 == '@') {
                e.ReadOptionFile(t.from(4));
                return 0;
            }
            if (c3 == '#') return e.SetWordsNotFile(t.from(4)) ? 0 : 2;
            if (c3 == '+') return e.SetPrefixListFile(t.from(4)) ? 0 : 2;
            if (!e.SetInputName(t.from(3))) return 2;
            e.input_named = 1;
            // A text named here loads the default set as a bare word does;
            // a project has set the dictionary-list flag itself.
            if (s.InputName[0] != '-' && e.OpenProject(s.InputName) == 0) {
                e.dic_count = 0;
                e.subject_count = 0;
            }
            return 0;
        }
        case 'J':
            if (t.after_letter() < 2) return 4;
            if (!separates(c2)) return 2;
            return e.SetUserDictionary(t.from(3)) ? 0 : 2;
        case 'L':
            if (c2 == 'A') {
                s.RegionTranslit = on_unless_minus(c3);
                return 0;
            }
            if (c2 == '-' || c2 == '+' || t.after_letter() < 2) {
                s.TransliterateEntries = c2 == '-' ? 0 : 1;
                return 0;
            }
            switch (c2) {
                case 'I':
                    return set_ranged(s.OptionLI, t.from(3), kColumnRange);
                case 'O':
                    return set_ranged(s.OptionLO, t.from(3), kColumnRange);
                case 'E':
                    // Line 1 as the last would be stored as 0, which leaves
                    // the window open to the end.
                    if (set_window(s.LastLine, t.from(3)) == 1) s.LastLine = kLastLineIsFirst;
                    return 0;
                case 'B':
                    set_window(s.FirstLine, t.from(3));
                    return 0;
                case 'H':
                    return set_ranged(s.MaxLines, t.from(3), kMaxLinesRange);
                case 'S': {
                    const std::int32_t n = switch_number(t.from(3));
                    if (!kLineSizeRange.holds(n)) return 2;
                    s.LineSize = static_cast<std::int16_t>(n + 1);
                    return 0;
                }
                default:
                    // The source language: "EN" or "RU", written in capitals.
                    if (is_white(t.at(2)) && (c3 == 'E' || c3 == 'R') && t.at(4) != '\0') {
                        s.LanguagePair[0] = c3;
                        s.LanguagePair[1] = t.at(4);
                        return 0;
                    }
                    return 2;
            }
        case 'M':
            if (c2 == 'M')
                s.AltOnMeanings = on_unless_minus(c3);
            else if (c2 == 'A')
                s.ShowAlternatives = on_unless_minus(c3);
            else if (c2 == '-')
                s.OptionM = 0;
            else if (c2 == 'R')
                s.MessageLanguage = 1;
            else if (c2 == 'E')
                s.MessageLanguage = 0;
            else
                s.OptionM = 1;
            return 0;
        case 'N':
            s.OutputOpenMode = 'N';
            return 0;
        case 'O':
            if (t.after_letter() < 1) return 4;
            if (c2 == '+') {
                s.ProjectSaveMode = 1;
            } else if (c2 == '-') {
                s.ProjectSaveMode = 0;
            } else if (!separates(c2)) {
                return 2;
            } else {
                if (!e.SetOutputName(t.from(3))) return 2;
                e.output_named = 1;
            }
            return 0;
        case 'P':
            if (c2 == '-') {
                s.GermanTranscription = 0;
            } else if (t.after_letter() < 2 || c2 == '+') {
                s.GermanTranscription = 1;
            } else if (c2 == 'E') {
                // A limit below 1 character leaves the window unlimited.
                const std::int32_t n = switch_number(t.from(3));
                s.CharLimit = n < 1 ? -1 : n;
            } else if (!separates(c2)) {
                return 2;
            } else {
                const std::int32_t n = switch_number(t.from(3));
                s.StartByte = n < 0 ? -1 : n;
            }
            return 0;
        case 'Q':
            if (c2 == '-')
                s.StartOption = 0;
            else if (c2 == '\0' || c2 == '+')
                s.StartOption = 1;
            else if (c2 == '?')
                s.OptionQQ = on_unless_minus(c3);
            else
                s.StartOption = 1;
            return 0;
        case 'R':
            if (c2 == 'I') return set_ranged(s.OptionRI, t.from(3), kColumnRange);
            if (c2 != '\0' && !separates(c2)) return 2;
            return set_ranged(s.LineWidth, t.from(3), kLineWidthRange);
        case 'S':
            switch (c2) {
                case 'I':
                    s.OptionSI = on_unless_minus(c3);
                    break;
                case 'O':
                    s.EchoToStderr = on_unless_minus(c3);
                    break;
                case 'E':
                    s.ShowBanner = on_unless_minus(c3);
                    break;
                case 'M':
                    s.OptionSM = on_unless_minus(c3);
                    break;
                case 'L':
                    // The names stand after one blank ("-SL+ med,law").
                    if ((c3 == '-' || c3 == '+' || separates(c3)) && t.at(4) != '\0' && !separates(t.at(4)))
                        return 2;
                    if (c3 == '-')
                        s.SubjectListFlag = 0;
                    else if (c3 == '+' || is_white(c3))
                        s.SubjectListFlag = 1;
                    if (is_white(t.at(4)))
                        e.SetNameList(t.from(4), nullptr);
                    else
                        s.SubjectList1[0] = '\0';
                    break;
                case 'T':
                    s.OptionST = on_unless_minus(c3);
                    break;
                default:
                    s.OptionST = 1;
                    break;
            }
            return 0;
        case 'T':
            if (c2 == 'U')
                s.TokenClass = c3 == '-' ? 0 : static_cast<unsigned char>(ascii_toupper(c3));
            else
                s.RunLetter = 'T';
            return 0;
        case 'U':
            if (c2 == '-')
                s.WriteUnknown = 0;
            else if (c2 == 'W')
                s.OptionUW = on_unless_minus(c3);
            else
                s.WriteUnknown = 1;
            return 0;
        case 'W':
            switch (c2) {
                case 'I':
                    s.EchoSource = on_unless_minus(c3);
                    break;
                case 'W':
                    s.EchoToStderr = on_unless_minus(c3);
                    break;
                case 'O':
                    s.OutputToFile = on_unless_minus(c3);
                    break;
                case 'M':
                    s.OptionWM = on_unless_minus(c3);
                    break;
                case '-':
                    s.OutputToFile = 0;
                    break;
                default:
                    s.OutputToFile = 1;
                    break;
            }
            return 0;
        case 'X':
            s.TransliterateOutput = c2 == '-' ? 0 : 1;
            return 0;
        case '\\':
            if (c2 == 'N')
                s.LineBreakMode = on_unless_minus(c3);
            else if (c2 == 'T')
                s.TabDelimiter = on_unless_minus(c3);
            else
                s.LineBreakMode = 0;
            return 0;
        default:
            // Letters without a meaning are accepted.
            return 0;
    }
}

// Whether the next argument reads as a number (decimal, or "$" and hex).
bool is_number_word(const char* word) { return is_digit(word[0]) || (word[0] == '$' && word[1]); }

// Whether a switch given as an argument of its own takes the next argument
// as its value: the two then stand as one token with a blank between, so
// that the value is where the switch reads it ("-R" "60" is "-R 60"). A
// switch whose value may be left out takes the next argument only when it
// has the form of that value; a name that follows any other switch is a
// bare word (input, then output).
bool takes_next_argument(const char* text, const char* next) {
    const std::size_t n = std::strlen(text);
    const char letter = ascii_toupper(text[0]);
    const char sub = n > 1 ? ascii_toupper(text[1]) : '\0';
    const bool number = is_number_word(next);
    const bool console = std::strcmp(next, "-") == 0;
    if (is_switch_start(next) && !(console && (letter == 'O' || letter == 'I') && n == 1)) return false;
    switch (letter) {
        case '#':  // class list
        case '$':  // price
        case 'D':  // dictionary directory
        case 'J':  // user dictionary
        case 'O':  // output name
        case 'I':  // input name, option file, word lists
            return n == 1;
        case 'C':  // dictionary list after a four-letter head, or a column
            return n == 5 || (n == 2 && (sub == 'E' || sub == 'B') && number);
        case 'E':  // blank run, short lines
            return n == 2 && (sub == 'S' || sub == 'W') && number;
        case 'F':  // code modes
            return n == 2 && (sub == 'I' || sub == 'O');
        case 'L':  // source language, or a window line, column or buffer size
            if (n == 1) return std::strlen(next) == 2 && (next[0] == 'E' || next[0] == 'R');
            return n == 2 && std::strchr("IOEBHS", sub) && number;
        case 'P':  // start byte, character limit
        case 'R':  // line width, column
            return (n == 1 || (n == 2 && sub == (letter == 'P' ? 'E' : 'I'))) && number;
        case 'S':  // subject list after "-SL+" or "-SL-"
            return n == 3 && sub == 'L';
        default:
            return false;
    }
}

}  // namespace

void help_prelude() {}

char* opt_token(char* text, const char* delimiters, char* out) {
    char* p;
    if (text) {
        p = text;
        while (*p && is_white(*p)) ++p;
    } else {
        p = scan_next;
        if (!p) return nullptr;
    }
    if (*p == '\0') {
        scan_next = nullptr;
        return nullptr;
    }
    // The token ends before the white space that precedes the next switch
    // character; a switch character inside a word does not cut, and neither
    // does a "/" that begins a path.
    char* end = nullptr;
    for (char* q = p + 1; *q; ++q) {
        if (std::strchr(delimiters, *q) && is_white(q[-1]) && !(*q == '/' && is_path_word(q))) {
            end = q - 1;
            scan_next = q;
            break;
        }
    }
    if (!end) {
        end = p + std::strlen(p);
        scan_next = end;
        // A lone switch character at the very end is dropped.
        if (end - p == 1 && std::strchr(delimiters, *p)) {
            scan_next = nullptr;
            return nullptr;
        }
    }
    if (out) {
        std::memcpy(out, p, static_cast<std::size_t>(end - p));
        out[end - p] = '\0';
    }
    return p;
}

// Every switch argument is a token of its own, together with the next
// argument when that is its value; the other arguments are bare words, one
// token for each run of them. An argument is never cut itself, so a name
// with blanks that the shell passed as one word stays one word (in a run
// of bare words it is quoted for the word cutter). After "--" every
// argument is a name, also one that begins with "-", "@", "#" or "+".
// The first token that cannot be applied is named on standard error.
short CEngine::SetCmdLine() {
    std::size_t joined = 0;
    for (int i = 1; i < argc; ++i) joined += std::strlen(argv[i]) + (i > 1 ? 1 : 0);
    if (joined > kCommandLineMax) {
        con_fputs("Command line too long\n", stderr);
        return 2;
    }
    std::vector<std::string> tokens;
    bool bare = false;
    int names_from = argc;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            names_from = i + 1;
            break;
        }
        if (is_switch_start(arg)) {
            tokens.emplace_back(arg);
            if (arg[1] && i + 1 < argc && takes_next_argument(arg + 1, argv[i + 1])) {
                tokens.back() += ' ';
                tokens.back() += argv[++i];
            }
            bare = false;
            continue;
        }
        if (bare) {
            tokens.back() += ' ';
        } else {
            tokens.emplace_back();
            bare = true;
        }
        const bool has_blank = std::strpbrk(arg, " \t") != nullptr;
        const bool only_white = arg[std::strspn(arg, " \t")] == '\0';
        if (has_blank && !only_white) {
            tokens.back() += '"';
            tokens.back() += arg;
            tokens.back() += '"';
        } else {
            tokens.back() += arg;
        }
    }
    // A lone switch character at the very end is dropped.
    if (!tokens.empty() && (tokens.back() == "-" || tokens.back() == "/")) tokens.pop_back();
    const LocaleTokens typed;
    for (std::string& token : tokens) {
        // Shown as text: a name is named in the locale's set as typed.
        const std::string shown = con_text_from_locale(token);
        const short result = SetOption(token.data());
        if (result != 0) {
            if (is_switch_start(shown.c_str())) con_printf(stderr, "Bad switch: %s\n", shown.c_str());
            return result;
        }
    }
    bool output_given = false;
    for (int i = names_from; i < argc; ++i) {
        if (output_given) {
            con_printf(stderr, "Name ignored: %s\n", con_text_from_locale(argv[i]).c_str());
            continue;
        }
        // A name that begins with "-" would mean the console: it is named
        // through the working directory instead.
        const std::string name = argv[i][0] == '-' ? std::string("./") + argv[i] : std::string(argv[i]);
        const bool input = !input_named;
        if (const short result = apply_name(*this, name.c_str())) return result;
        output_given = !input;
    }
    return 0;
}

short CEngine::SetOptions(char* text) {
    if (!text) return 0;
    std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') text[--n] = '\0';
    if (n > 0 && text[n - 1] == '\r') text[--n] = '\0';
    if (n == 0) return 0;
    std::string token(n + 1, '\0');
    for (char* t = opt_token(text, "-/", token.data()); t; t = opt_token(nullptr, "-/", token.data())) {
        const short result = SetOption(token.data());
        if (result != 0) {
            scan_next = nullptr;
            return result;
        }
    }
    return 0;
}

// Applies one token: a switch ("-" or "/" and a letter, its values at fixed
// places) or bare words, the first naming the input and the next the
// output. Results: 0 applied, 2 bad form or value out of range, 3 the price
// missing, 4 a value missing.
short CEngine::SetOption(char* token) {
    if (!token) return 0;
    token_from_locale(token);
    if (token[0] == '-' || (token[0] == '/' && !is_path_word(token))) return apply_switch(*this, token);
    return apply_words(*this, token);
}

// Every line is one token; "*" starts a comment line. A line that cannot
// be applied, or that is longer than a line may be, is reported with its
// number and skipped; a file that cannot be read is reported.
short CEngine::ReadOptionFile(const char* file) {
    if (!file || !*file) return 0;
    // Messages name the file as the user typed it; the file system gets its bytes.
    const std::string shown_name = con_text_from_locale(file);
    const char* name = shown_name.c_str();
    if (option_file_depth >= kOptionFileDepth) {
        con_printf(stderr, "Option files nested too deep: %s\n", name);
        return 0;
    }
    errno = 0;
    std::FILE* f = fopen_regular(file, "r");
    if (!f) {
        // A directory opens and fails its read; a FIFO or a device has been
        // said as it was passed over.
        const int err = errno;
        if (err == EISDIR)
            con_printf(stderr, "Error %d reading file %s: %s\n", err, name, std::strerror(err));
        else if (err != ENODEV)
            con_printf(stderr, "Error %d opening file %s: %s\n", err, name, std::strerror(err));
        return 0;
    }
    struct stat st;
    const bool known = ::fstat(fileno(f), &st) == 0;
    if (known) {
        for (const auto& [dev, ino] : option_files_open) {
            if (dev == st.st_dev && ino == st.st_ino) {
                con_printf(stderr, "Option file %s names itself\n", name);
                std::fclose(f);
                return 0;
            }
        }
    }
    if (++option_file_reads > kOptionFileReads) {
        if (option_file_reads == kOptionFileReads + 1)
            con_printf(stderr, "More than %d option files, not read: %s\n", kOptionFileReads, name);
        std::fclose(f);
        return 0;
    }
    if (known) option_files_open.emplace_back(st.st_dev, st.st_ino);
    ++option_file_depth;
    const LocaleTokens typed;
    std::string line;
    int number = 0;
    bool too_long = false;
    for (int c = std::getc(f);; c = std::getc(f)) {
        if (c != EOF && c != '\n') {
            // Only as much of a line is kept as a line may hold.
            if (line.size() <= kOptionLineMax + 1)  // a carriage return may follow
                line += static_cast<char>(c);
            else
                too_long = true;
            continue;
        }
        if (c == EOF && line.empty() && !too_long) break;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An editor's byte-order mark is no part of the first switch.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (too_long || line.size() > kOptionLineMax) {
            con_printf(stderr, "Line %d of option file %s is too long\n", number, name);
        } else if (line[0] != '*' && SetOption(line.data()) != 0) {
            con_printf(stderr, "Bad argument in line %d of option file %s\n", number, name);
        }
        line.clear();
        too_long = false;
        if (c == EOF) break;
    }
    if (std::ferror(f)) {
        const int err = errno;
        con_printf(stderr, "Error %d reading file %s: %s\n", err, name, std::strerror(err));
    }
    --option_file_depth;
    if (known) option_files_open.pop_back();
    // The count starts afresh with every outermost file.
    if (option_file_depth == 0) option_file_reads = 0;
    std::fclose(f);
    return 0;
}

// Names are cut at ";", ",", blanks, tabs and ")" and stored 8 characters
// at most, one record each, after those already counted.
short CEngine::SetNameList(const char* text, char* list) {
    if (!text) return 0;
    if (!list) {
        list = settings.SubjectList1;
        subject_list2 = settings.SubjectList2;
    }
    if (!*text) {
        list[0] = '\0';
        return 0;
    }
    if (subject_count <= 0) {
        subject_count = 0;
        for (int i = 0; i < kSubjectNames; ++i) list[i * kSubjectRecord] = '\0';
    }
    const char* p = text;
    while (*p) {
        p += std::strspn(p, ";, \t)");
        const std::size_t n = std::strcspn(p, ";, \t)");
        if (n == 0) break;
        const int shown = static_cast<int>(std::min<std::size_t>(n, 255));
        // The list's limits are said, not kept silently.
        if (subject_count >= kSubjectNames) {
            con_printf(stderr, "More than %d subject names, ignored: %.*s\n", kSubjectNames, shown, p);
            p += n;
            continue;
        }
        char* record = list + subject_count * kSubjectRecord;
        const std::size_t kept = n < kSubjectRecord - 1 ? n : kSubjectRecord - 1;
        if (kept < n)
            con_printf(stderr, "Subject name cut to %d characters: %.*s\n", kSubjectRecord - 1, shown, p);
        std::memcpy(record, p, kept);
        record[kept] = '\0';
        ++subject_count;
        p += n;
    }
    return 1;
}

// Writes the help file to standard error: "*" lines are skipped, a line
// starting with "@." waits for a key.
short CEngine::ShowHelpFile(const char* path) {
    std::FILE* f = path ? fopen_regular(path, "r") : nullptr;
    if (!f) return 0;
    char piece[80];
    while (std::fgets(piece, sizeof piece, f)) {
        // As with option files, a last line without its line end is not shown.
        if (!std::strchr(piece, '\n') && std::feof(f)) break;
        if (piece[0] == '*') continue;
        if (piece[0] == '@' && piece[1] == '.') {
            if (settings.HelpLanguage == 1) {
                const ConsolePage page(CodePage::Cp866);
                con_fputs(msg_table[MSG_PRESS_KEY_RU], stderr);
            } else {
                con_fputs(msg_table[MSG_PRESS_KEY], stderr);
            }
            std::fflush(stderr);
            // One key at the terminal, without echo, as after a class
            // picture; none to wait for under another program. The next
            // page starts on a line of its own.
            read_key();
            con_fputs("\n", stderr);
            continue;
        }
        con_fputs(piece, stderr);
    }
    std::fclose(f);
    return 0;
}

}  // namespace gorvan
