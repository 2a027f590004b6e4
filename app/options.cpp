// The command line: joining the arguments, cutting them into tokens and
// applying each token; the help pager.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/engine.h"
#include "kernel/messages.h"
#include "platform/console.h"

namespace gorvan {

std::int16_t help_requested = 0;

namespace {

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The joined command line holds at most this many characters.
constexpr std::size_t kCommandLineMax = 511;

// Token scanner state: one text at a time.
char* scan_next = nullptr;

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
    // character; a switch character inside a word does not cut.
    char* end = nullptr;
    for (char* q = p + 1; *q; ++q) {
        if (std::strchr(delimiters, *q) && is_white(q[-1])) {
            end = q - 1;
            scan_next = q;
            break;
        }
    }
    if (!end) {
        end = p + std::strlen(p);
        scan_next = end;
        if (end - p == 1) {  // one character at the very end is dropped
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

short CEngine::SetCmdLine() {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    if (joined.size() > kCommandLineMax) {
        con_fputs("Command line too long\n", stderr);
        return 2;
    }
    char text[kCommandLineMax + 1];
    std::memcpy(text, joined.c_str(), joined.size() + 1);
    return SetOptions(text);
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

// Applies one token: a switch ("-" or "/" and a letter) or bare words, the
// first naming the input and the next the output.
short CEngine::SetOption(char* token) {
    if (!token) return 0;
    if (token[0] == '-' || token[0] == '/') {
        const char letter = upper(token[1]);
        if (letter == '?') {
            help_requested = 1;
            return 0;
        }
        if (letter == 'H') {
            const char sub = upper(token[2]);
            if (sub == 'R') settings.HelpLanguage = 1;
            else if (sub == 'E') settings.HelpLanguage = 0;
            else help_requested = 1;
            return 0;
        }
        return 2;
    }

    // Bare words, cut at blanks and tabs.
    char* p = token;
    auto next_word = [&p]() -> char* {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') return nullptr;
        char* word = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        if (*p) *p++ = '\0';
        return word;
    };
    char* word = next_word();
    if (!word) return 0;
    if (!input_named) {
        if (!SetInputName(word)) return 2;
        input_named = 1;
        word = next_word();
    }
    if (word) {
        if (!SetOutputName(word)) return 2;
        output_named = 1;
    }
    return 0;
}

// Writes the help file to standard error: "*" lines are skipped, a line
// starting with "@." waits for a key.
short CEngine::ShowHelpFile(const char* path) {
    std::FILE* f = path ? std::fopen(path, "r") : nullptr;
    if (!f) return 0;
    char piece[80];
    while (std::fgets(piece, sizeof piece, f)) {
        // As with option files, a last line without its line end is not shown.
        if (!std::strchr(piece, '\n') && std::feof(f)) break;
        if (piece[0] == '*') continue;
        if (piece[0] == '@' && piece[1] == '.') {
            if (settings.HelpLanguage == 1) {
                const CodePage saved = con_codepage(kConErr);
                con_set_codepage(kConErr, CodePage::Cp866);
                con_fputs(msg_table[MSG_PRESS_KEY_RU], stderr);
                con_set_codepage(kConErr, saved);
            } else {
                con_fputs(msg_table[MSG_PRESS_KEY], stderr);
            }
            std::fflush(stderr);
            con_getc(stdin);
            continue;
        }
        con_fputs(piece, stderr);
    }
    std::fclose(f);
    return 0;
}

}  // namespace gorvan
