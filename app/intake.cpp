// Line intake and sentence assembly: directive lines, untranslated
// regions, the line-start test, the paragraph rules and sentence ends
// inside the pending lines. A sentence found is joined from its lines and
// handed to the road of one sentence (app/sentence.cpp); its output is
// written by app/output.cpp.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/engine.h"
#include "app/pipeline.h"
#include "app/translator.h"
#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/findbuf.h"
#include "kernel/strlex.h"
#include "kernel/translit.h"
#include "kernel/word.h"

namespace gorvan {

namespace {

// Words that a full stop does not end.
const char* const abbrev_table[] = {"mr", "ms", "mrs", "messrs", "dr", "prof",
                                    "vs", "v",  "no",  "st",     "ft", nullptr};

// A line end, or the end of a last line read without one.
inline bool ends_line(const char* p) { return *p == '\0' || is_line_end(*p); }

// The offset of the first character that is not blank space, or -1 when
// the text holds no token.
short first_token_offset(const char* text) {
    const char* p = text;
    while (is_white(*p)) ++p;
    return *p ? static_cast<short>(p - text) : -1;
}

// The tail written after a sentence's output: its terminator, with the
// blank typed before it kept ("(Snap) .", "... ."), for the words are
// written without the blanks after them. Only a blank on the stop's own
// line after a token counts.
std::string tail_with_blank(const char* text, const char* stop, const char* terminator) {
    std::string tail = terminator;
    if (stop > text && is_blank_space(stop[-1]) && terminator[0] && std::strchr(".?!:;", terminator[0]) &&
        first_token_offset(text) >= 0) {
        const char* p = stop;
        while (p > text && is_blank_space(p[-1])) --p;
        if (p > text && !is_line_end(p[-1])) tail.insert(0, 1, ' ');
    }
    return tail;
}

// The first closing marker of a region in the text that ends a token (a
// blank, a line end or the text's end after it); null when there is none.
char* region_close(char* text, const char* close) {
    const std::size_t n = std::strlen(close);
    if (n == 0) return nullptr;
    for (char* m = std::strstr(text, close); m; m = std::strstr(m + 1, close))
        if (m[n] == '\0' || is_white(m[n])) return m;
    return nullptr;
}

// Switches that a directive line may apply: those that change how text is
// handled. Switches naming files, directories, dictionaries, projects or
// option files, resizing buffers, or touching the run itself are not taken
// from the text being translated.
bool directive_allows(const char* token) {
    if (token[0] != '-' && token[0] != '/') return false;
    const char letter = ascii_toupper(token[1]);
    const char sub = ascii_toupper(token[1] ? token[2] : '\0');
    switch (letter) {
        case '#':  // alternatives filter
        case '<':  // markers
        case '>':
        case '{':  // alternative brackets
        case '}':
        case 'E':   // alternatives, sentence and paragraph breaks
        case 'G':   // syntax analysis
        case 'X':   // transliterated output
        case '\\':  // line mode
            return true;
        case 'F':  // layout and code modes
            return sub != 'L';
        case 'L':  // transliteration; not the window, buffer sizes or language
            return sub == 'A' || sub == '-' || sub == '+' || token[2] == '\0' || token[3] == '\0';
        case 'M':  // alternative meanings and variants
            return sub == 'M' || sub == 'A';
        case 'P':  // German transcription; not the input window
            return sub == '-' || sub == '+' || token[2] == '\0' || token[3] == '\0';
        case 'R':  // line width
            return sub != 'I';
        case 'T':  // several capitals keep a word untranslated
            return sub == 'U';
        case 'W':  // echo of the source lines
            return sub == 'I';
        default:
            return false;
    }
}

}  // namespace

void CEngine::ResetText() {
    if (lines && line_texts) {
        for (int i = 0; i <= open_max_lines; ++i) {
            lines[i] = text_line{0, 0, 0, 0, i < open_max_lines ? line_texts[i] : nullptr};
            if (lines[i].text) lines[i].text[0] = '\0';
        }
    }
    pending_count = 0;
    sentence_lines = 0;
    cut_rest = 0;
    sentence_flagged = 0;
    if (sentence_text) sentence_text[0] = '\0';
    output_text.clear();
    if (rest_buffer) rest_buffer[0] = '\0';
    if (prefix_copy) prefix_copy[0] = '\0';
    if (prefix_buffer) prefix_buffer[0] = '\0';
    if (terminator) copy_text(terminator, kSmallBufferSize, "\n");
    for (std::int16_t& flag : region_flags) flag = 0;
    region_flags[kRegionTranslit] = settings.RegionTranslit ? 1 : 0;
    if (settings.LabelsOn) ResetLabelTable(0);
    std::memset(pending_marks, 0, sizeof pending_marks);
    rewrap_column = 0;
}

short CEngine::ProcessLine(char* line, short length, short flag) {
    if (!line || !lines) return 0;
    const char* open = settings.MarkOpen;
    const char* close = settings.MarkClose;
    const std::size_t open_len = std::strlen(open);
    const std::size_t close_len = std::strlen(close);

    // Directive lines change flags only; pending lines stay pending.
    if (starts_with_mark(line, open)) {
        char* rest = line + open_len;
        if (ends_line(rest) || (rest[0] == '=' && ends_line(rest + 1))) {
            region_flags[kInRegion] = 1;
            region_flags[kRegionInline] = 0;
            region_flags[kRegionTranslit] = (rest[0] == '=' || settings.RegionTranslit) ? 1 : 0;
            return 0;
        }
    }
    if (starts_with_mark(line, close) && ends_line(line + close_len)) {
        for (std::int16_t& f : region_flags) f = 0;
        return 0;
    }
    if (starts_with_mark(line, open)) {
        char* rest = line + open_len;
        if (rest[0] == '\\' && (rest[1] == 'n' || rest[1] == 'N') && ends_line(rest + 2)) {
            settings.LineBreakMode = 1;
            return 0;
        }
        if (rest[0] == '\\' && rest[1] == '.' && ends_line(rest + 2)) {
            settings.LineBreakMode = 0;
            return 0;
        }
        if (rest[0] == '/' || rest[0] == '-') {
            CompletePendingTokenCount();
            std::string text(rest);
            while (!text.empty() && is_line_end(text.back())) text.pop_back();
            std::string token(text.size() + 1, '\0');
            for (char* t = opt_token(text.data(), "-/", token.data()); t;
                 t = opt_token(nullptr, "-/", token.data())) {
                if (directive_allows(token.c_str())) SetOption(token.data());
            }
            return 0;
        }
    }

    // Inside an untranslated region the line goes out as it came, up to a
    // closing marker that ends a token: the region ends there, and the rest
    // of the line is a line of its own. A region opened inside the pending
    // sentence goes on in it: the sentence ends at its closing marker.
    if (region_flags[kInRegion] && !(region_flags[kRegionInline] && pending_count > 0)) {
        char* const marker = region_close(line, close);
        std::string text = marker ? std::string(line, marker) : std::string(line);
        // The blanks before a marker that stands alone go with the rest.
        if (marker && marker > line && is_blank_space(marker[-1]))
            while (!text.empty() && is_blank_space(text.back())) text.pop_back();
        if (region_flags[kRegionTranslit]) {
            std::string out(text.size() * 4 + 1, '\0');
            xliterate(out.data(), text.c_str(), 1, out.size());
            PutText(out.c_str());
        } else {
            PutText(text.c_str());
        }
        if (!marker) return 2;
        for (std::int16_t& f : region_flags) f = 0;
        char* const rest = marker + close_len;
        if (first_token_offset(rest) < 0) {
            PutText(rest);
            return 2;
        }
        return ProcessLine(rest, static_cast<short>(std::strlen(rest)), flag);
    }

    const short start = ParseLineStart(length, line);
    const bool empty = start == -1;
    const short limit = settings.MaxLines < open_max_lines ? settings.MaxLines : open_max_lines;

    // Paragraph rules: when does the new line end the pending paragraph?
    bool flush = empty || start != 0 || pending_count >= limit || settings.LineBreakMode;
    if (!flush && pending_count > 0) {
        const text_line& last = lines[pending_count - 1];
        if (!cut_rest && flag != 1) {
            if (length > 2 * last.length) flush = true;
            if (settings.ShortLineLimit > 0 && last.token_count >= 0 &&
                last.token_count <= settings.ShortLineLimit) {
                flush = true;
            }
        }
        // Pending lines never grow past the sentence text.
        std::size_t joined = std::strlen(lines[0].text + lines[0].text_start);
        for (int i = 1; i < pending_count; ++i) joined += std::strlen(lines[i].text);
        if (joined + static_cast<std::size_t>(length) > kLineBufferSize - 1) flush = true;
    }

    if (flush) {
        if (pending_count > 0) {
            sentence_lines = pending_count;
            const char* last_text = lines[pending_count - 1].text;
            const std::size_t last_len = std::strlen(last_text);
            const char* tail = last_len && last_text[last_len - 1] != '\n' ? "" : "\n";
            TranslateLines(flag, pending_count, '\n');
            PutSentence(flag, 0, tail, pending_count);
        }
        if (!empty && pending_count > 0) {
            lines[0].prefix_length = lines[pending_count].prefix_length;
            lines[0].text_start = lines[pending_count].text_start;
            lines[0].token_count = lines[pending_count].token_count;
        }
        pending_count = 0;
        cut_rest = 0;
        if (empty) {
            // An empty line (or one without words) stays as it is.
            PutText(line);
            return 2;
        }
        if (settings.LineBreakMode) {
            text_line& rec = lines[0];
            copy_text(rec.text, static_cast<std::size_t>(open_line_size), line);
            rec.length = length;
            std::size_t n = std::strlen(rec.text);
            const bool has_lf = n > 0 && rec.text[n - 1] == '\n';
            const std::size_t end = has_lf ? n - 1 : n;
            const bool full_stop = end > 0 && rec.text[end - 1] == '.';
            if (full_stop) {
                std::memmove(rec.text + end - 1, rec.text + end, n - end + 1);
                copy_text(terminator, kSmallBufferSize, ".");
            } else {
                copy_text(terminator, kSmallBufferSize, has_lf ? "\n" : "");
            }
            sentence_lines = 1;
            const std::string tail = full_stop ? tail_with_blank(rec.text, rec.text + end - 1, terminator)
                                               : std::string(terminator);
            TranslateLines(flag, 1, '\n');
            PutSentence(flag, 1, tail.c_str(), 1);
            if (full_stop && has_lf) PutText("\n");
            pending_count = 0;
            return 2;
        }
    }

    text_line& rec = lines[pending_count];
    copy_text(rec.text, static_cast<std::size_t>(open_line_size), line);
    rec.length = length;
    return SplitSentences(line, flag, start);
}

short CEngine::ParseLineStart(short length, char* line) {
    text_line& rec = lines[pending_count];
    if (line[0] == '\n' || line[0] == '\r') return -1;
    const char* first = token_scanner.First(line);
    if (!first) {
        rec.prefix_length = rec.text_start = 0;
        return -1;
    }
    rec.prefix_length = rec.text_start = static_cast<std::int16_t>(first - line);
    region_flags[kRegionMarker] = 0;
    // Long lines are never bullet lines; their token count is not known.
    if (length > kBulletLineMax) {
        rec.token_count = -1;
        return 0;
    }
    // Only the short-line test needs the whole line's token count.
    std::memcpy(line_test_marks, pending_marks, sizeof line_test_marks);
    if (settings.ShortLineLimit <= 0 && OpensWithPlainWord(line, first)) {
        // Most lines: words, and no bullet (no bullet rule takes a word of
        // two letters or more for a label). The count stays open, as for a
        // line the test stops early on.
        rec.token_count = kTokensUncounted;
        return 0;
    }
    bool cut_short = false;
    const short words = CountLineTokens(line, line_test_marks,
                                        settings.ShortLineLimit > 0 ? 0 : kLineStartRecords, &cut_short);
    rec.token_count = cut_short ? kTokensUncounted : scratch.first ? scratch.last->seq : 0;
    short result = 0;
    if (words == 0 && !region_flags[kRegionMarker]) {
        result = -1;
    } else if (settings.RunLetter != 'S' && settings.RunLetter != 'M') {
        short text_start = rec.text_start;
        result = EngineParseBullets(*this, &scratch, &text_start);
        if (result) rec.text_start = text_start;
    }
    clrtrans(&scratch);
    return result;
}

// Whether the line's first token (at first) is a plain word: two letters or
// more, perhaps a full stop, commas, colons and the like after them, of
// which the tokenizer makes its first record a word to be looked up and
// counted. Lists, transcriptions and markers that
// could change the token, and line ends inside the line (where a word broken by a hyphen would be joined
// through the dictionaries), leave it to the whole test.
bool CEngine::OpensWithPlainWord(const char* line, const char* first) {
    if (settings.GermanTranscription || source_is_ru(*this)) return false;
    if (const char* end = std::strpbrk(line, "\r\n"); end && end[std::strspn(end, "\r\n")] != '\0')
        return false;
    int upper = 0;
    const char* p = first;
    for (;; ++p) {
        const char c = *p;
        if (_isalpha(c)) {
            if (isoemcapital(c)) ++upper;
            continue;
        }
        if (!isoemalpha(c) || IsSourcePunct(c) || IsSourceDash(c) || IsSourceComma(c) ||
            IsSourceApostrophe(c))
            break;
        if (isoemcapital(c)) ++upper;
    }
    if (p - first < 2) return false;
    // A full stop right after a letter stays in the word ("usw.").
    if (*p == '.' && IsSrcAlpha(p[-1])) ++p;
    const std::size_t n = static_cast<std::size_t>(p - first);
    if (n >= static_cast<std::size_t>(kMaxSourceLen)) return false;
    // Commas, colons, full stops and the like after it are delimiter records
    // of their own.
    for (; *p && std::strchr(",;:!?.", *p); ++p) {
        if (!IsSourcePunct(*p)) return false;
    }
    if (*p != '\0' && !std::strchr(kDefaultDelimiters, *p)) return false;
    if (settings.TokenClass && upper > 1) return false;
    const std::string_view token(first, n);
    for (const char* mark : {settings.MarkOpen, settings.MarkClose}) {
        if (starts_with_mark(token, mark) || ends_with_mark(token, mark)) return false;
    }
    if (changes_buffer && changes_buffer->HasLines()) return false;
    return !IsInWordsNotList(std::string(token).c_str());
}

// Tokenizes a line for the line-start test into the scratch queue, starting
// from the given pending marks; the test must not take format marks meant
// for the sentence's records.
short CEngine::CountLineTokens(char* line, const char* marks, short record_limit, bool* cut_short) {
    char saved_marks[sizeof pending_marks];
    std::memcpy(saved_marks, pending_marks, sizeof saved_marks);
    std::memcpy(pending_marks, marks, sizeof pending_marks);
    const short words = Tokenize(line, &scratch, '=', record_limit, cut_short);
    std::memcpy(pending_marks, saved_marks, sizeof saved_marks);
    return words;
}

// Before the short-line test is switched on, the last pending line's token
// count, left open by the line-start test, is completed as that test would
// have made it.
void CEngine::CompletePendingTokenCount() {
    if (!lines || pending_count == 0 || cut_rest) return;
    text_line& last = lines[pending_count - 1];
    if (last.token_count != kTokensUncounted) return;
    std::string text = last.text;
    const std::int16_t marker = region_flags[kRegionMarker];
    CountLineTokens(text.data(), line_test_marks, 0, nullptr);
    region_flags[kRegionMarker] = marker;
    last.token_count = scratch.first ? scratch.last->seq : 0;
    clrtrans(&scratch);
}

short CEngine::SplitSentences(char* /*line*/, short flag, short status) {
    for (;;) {
        text_line& rec = lines[pending_count];
        char* stop = FindSentenceEnd(rec.text + rec.text_start, terminator);
        if (!stop) {
            ++pending_count;
            return status;
        }
        copy_text(rest_buffer, static_cast<std::size_t>(open_line_size), stop + std::strlen(terminator));
        copy_text(prefix_buffer, kLineBufferSize, rec.text, static_cast<std::size_t>(rec.prefix_length));
        const std::int16_t token_count = rec.token_count;
        const std::string tail = tail_with_blank(rec.text + rec.text_start, stop, terminator);
        *stop = '\0';

        sentence_lines = static_cast<std::int16_t>(pending_count + 1);
        TranslateLines(flag, sentence_lines, terminator[0]);
        PutSentence(flag, 1, tail.c_str(), sentence_lines);
        pending_count = 0;

        const short first = first_token_offset(rest_buffer);
        const std::size_t close_len = std::strlen(settings.MarkClose);
        if (rest_buffer[0] == '\0' || is_line_end(rest_buffer[0]) || first < 0) {
            cut_rest = 0;
            return status;
        }
        if (starts_with_mark(rest_buffer + first, settings.MarkClose) &&
            ends_line(rest_buffer + first + close_len)) {
            // The marker closes a region opened inside the sentence; the
            // line end after it stays.
            for (std::int16_t& f : region_flags) f = 0;
            cut_rest = 0;
            if (std::strchr(rest_buffer, '\n')) PutText("\n");
            return status;
        }
        text_line& rest = lines[0];
        copy_text(rest.text, static_cast<std::size_t>(open_line_size), rest_buffer);
        rest.prefix_length = rest.text_start = first;
        rest.length = static_cast<std::int16_t>(std::strlen(rest.text));
        rest.token_count = token_count;
        copy_text(prefix_copy, kSmallBufferSize, prefix_buffer);
        cut_rest = 1;
    }
}

short CEngine::TranslateLines(short flag, short count, char end_char) {
    // Record 0 from its text start, then the whole texts of the others.
    // Its room is kept from sentence to sentence.
    std::string& joined = joined_lines;
    joined.assign(lines[0].text + lines[0].text_start);
    for (int i = 1; i < count; ++i) joined += lines[i].text;
    if (joined.size() < 2) {
        output_text = joined;
        return 2;
    }
    // A text longer than a sentence may be goes through in parts cut at
    // word boundaries; their output texts follow one another.
    output_text.clear();
    std::size_t at = 0;
    while (at < joined.size()) {
        std::size_t cut = joined.size() - at;
        if (cut > kLineBufferSize - 1) {
            cut = kLineBufferSize - 1;
            while (cut > 0 && !is_white(joined[at + cut])) --cut;
            if (cut == 0) cut = kLineBufferSize - 1;
        }
        copy_text(sentence_text, kLineBufferSize, joined.c_str() + at, cut);
        at += cut;
        TranslateSentence(sentence_text, &sentence, at < joined.size() ? ' ' : end_char, flag);
    }
    AddTranslateTime();
    return 2;
}

char* CEngine::FindSentenceEnd(char* text, char* term) {
    std::string t;
    char* p = text;
    // A region kept untranslated that opens the sentence (or goes on from a
    // sentence before) ends it where its closing marker ends a token; the
    // line end right after the marker ends the output line too, and the
    // text after the marker is a sentence of its own.
    char* region_end = nullptr;
    const char* first = text + std::max<short>(first_token_offset(text), 0);
    if (region_flags[kInRegion] || starts_with_mark(first, settings.MarkOpen)) {
        if (char* marker = region_close(text, settings.MarkClose))
            region_end = marker + std::strlen(settings.MarkClose);
    }
    for (;;) {
        char* s = std::strpbrk(p, ".?!:;");
        if (region_end && (!s || s >= region_end)) {
            t.clear();
            if (region_end[0] == '\r') t += '\r';
            if (region_end[t.size()] == '\n') t += '\n';
            copy_text(term, kSmallBufferSize, t.c_str());
            return region_end;
        }
        const std::size_t blanks = std::strlen(settings.SpaceBreak);
        if (settings.SpaceBreakLength >= 3 && blanks > 0) {
            char* run = std::strstr(p, settings.SpaceBreak);
            if (run && (!s || run < s)) {
                copy_text(term, kSmallBufferSize, run, blanks);
                return run;
            }
        }
        if (!s) return nullptr;
        const char c = s[0];
        const char next = s[1];
        t.assign(1, c);
        // The line end directly after a position, if any.
        auto line_end_at = [](const char* q, std::string& out) -> const char* {
            if (q[0] == '\r') {
                out += '\r';
                if (q[1] == '\n') {
                    out += '\n';
                    return q + 2;
                }
                return q + 1;
            }
            if (q[0] == '\n') {
                out += '\n';
                return q + 1;
            }
            return nullptr;
        };
        if (c == '.' || c == '?' || c == '!') {
            if (next == '\0' || is_white(next)) {
                if (c == '.' && (IsNotSentenceStart(s + 1) || IsAbbreviation(text, s))) {
                    p = s + 1;
                    continue;
                }
                line_end_at(s + 1, t);
                copy_text(term, kSmallBufferSize, t.c_str());
                return s;
            }
            if (std::strchr(")\"'.]", next) || is_quote(*this, next)) {
                const char after = s[2];
                if (after == '\0' || is_line_end(after) || std::strchr(")].", after) ||
                    IsSentenceStart(s + 2)) {
                    t += next;
                    if (!line_end_at(s + 2, t) && after != '\0' && std::strchr(")].", after)) {
                        t += after;
                        line_end_at(s + 3, t);
                    }
                    copy_text(term, kSmallBufferSize, t.c_str());
                    return s;
                }
                p = s + 1;
                continue;
            }
            if (IsSentenceEndAt(text, s)) {
                copy_text(term, kSmallBufferSize, t.c_str());
                return s;
            }
            p = s + 1;
            continue;
        }
        // ":" or ";"
        if (next == '\0' || is_line_end(next)) {
            line_end_at(s + 1, t);
            copy_text(term, kSmallBufferSize, t.c_str());
            return s;
        }
        if (c == ';' && is_white(next)) {
            copy_text(term, kSmallBufferSize, ";");
            return s;
        }
        p = s + 1;
    }
}

short CEngine::IsSentenceStart(const char* text) {
    while (is_white(*text)) ++text;
    // A region kept untranslated is a sentence of its own.
    if (starts_with_mark(text, settings.MarkOpen)) return 1;
    const char c = *text;
    if (c == '\0') return 0;
    return (IsSrcUpper(c) || IsDstUpper(c) || c == '(' || is_quote(*this, c) || c == '[' || _isdigit(c)) ? 1
                                                                                                         : 0;
}

short CEngine::IsNotSentenceStart(const char* text) {
    const char* p = text;
    while (is_white(*p)) ++p;
    if (*p == '\0') return 0;  // the end of the text counts as a start
    return IsSentenceStart(p) ? 0 : 1;
}

short CEngine::IsSentenceEndAt(const char* start, const char* stop) {
    if (stop == start) return 0;
    const char next = stop[1];
    if (_isdigit(next) || _iscntrl(next) || next == '\'') return 0;
    const char before = stop[-1];
    if (!IsSentenceStart(stop + 1)) return 0;
    if (_isdigit(before) || is_white(before) || IsSrcUpper(before)) return 0;
    return 1;
}

short CEngine::IsAbbreviation(const char* start, const char* stop) {
    if (stop == start || !IsSrcAlpha(stop[-1])) return 0;
    const char* p = stop;
    while (p > start) {
        const char c = p[-1];
        if (is_white(c)) break;
        if (c != '.' && !IsSrcAlpha(c)) return 0;
        --p;
    }
    std::string word(p, stop);
    for (char& c : word) c = ascii_tolower(c);
    for (const char* const* a = abbrev_table; *a; ++a) {
        if (word == *a) return 1;
    }
    return 0;
}

}  // namespace gorvan
