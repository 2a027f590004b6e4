// One run: open the output, write the banner, read the input line by line
// (the console, or a window of a text file) and hand each line to the line
// intake (app/intake.cpp), and at its end flush what is pending, write the
// statistics and close the files. What is written goes through the output
// writers of app/output.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include "app/codemode.h"
#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/dict.h"
#include "kernel/lang.h"
#include "kernel/listfile.h"
#include "kernel/messages.h"
#include "kernel/translit.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// A line that ends with a line feed loses the white space before it;
// returns the length, the line feed counted.
short trim_line(char* line) {
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') {
        std::size_t end = n - 1;
        while (end > 0 && is_white(line[end - 1])) --end;
        line[end] = '\n';
        line[end + 1] = '\0';
        n = end + 1;
    }
    return static_cast<short>(n);
}

// A file, or standard input when the name is null.
void report_read_error(int err, const char* name) {
    if (name)
        con_printf(stderr, "Error %d reading file %s: %s\n", err, con_text_from_locale(name).c_str(),
                   std::strerror(err));
    else
        con_printf(stderr, "Error %d reading standard input: %s\n", err, std::strerror(err));
}

bool is_directory(std::FILE* f) {
    struct stat st;
    return f && ::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
}

// The encoding a UTF-16 byte-order mark at the reading position of a
// regular file names, or null. Looked at without reading: a pipe or a
// terminal is not checked.
const char* utf16_mark(std::FILE* f) {
    struct stat st;
    if (!f || ::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const off_t at = ::lseek(fileno(f), 0, SEEK_CUR);
    unsigned char mark[2];
    if (at < 0 || ::pread(fileno(f), mark, 2, at) != 2) return nullptr;
    if (mark[0] == 0xFF && mark[1] == 0xFE) return "UTF-16LE";
    if (mark[0] == 0xFE && mark[1] == 0xFF) return "UTF-16BE";
    return nullptr;
}

// Whether an open stream and a file (by name, or another open stream) are
// one regular file.
bool same_file(std::FILE* in, const struct stat& out) {
    struct stat st;
    return in && ::fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode) && S_ISREG(out.st_mode) &&
           st.st_dev == out.st_dev && st.st_ino == out.st_ino;
}
bool same_file(std::FILE* in, std::FILE* out_stream) {
    struct stat out;
    return ::fstat(fileno(out_stream), &out) == 0 && same_file(in, out);
}
// The console name writes to standard output, which may be the input file.
bool same_file(std::FILE* in, const char* out_name) {
    if (out_name && is_console_name(out_name)) return same_file(in, stdout);
    struct stat out;
    return out_name && ::stat(out_name, &out) == 0 && same_file(in, out);
}

// Whether a name (the console: standard output) or an open stream is a
// file the run has read its data from.
bool stream_is_data_file(std::FILE* f) {
    struct stat st;
    return ::fstat(fileno(f), &st) == 0 && is_data_file(st);
}
bool names_data_file(const char* name) {
    if (name && is_console_name(name)) return stream_is_data_file(stdout);
    struct stat st;
    return name && ::stat(name, &st) == 0 && is_data_file(st);
}

// Reads a text line by line. A line ends at a line feed (and, for files,
// at a carriage return or both); a NUL byte is read as a blank. A line
// longer than the room given is handed on in pieces cut before the word
// that the cut would split, which starts the next piece; only the last
// piece has the line end.
class LineReader {
public:
    LineReader(std::FILE* f, bool file) : f_(f), file_(file), plain_(con_plain_bytes(f)) {}

    int next() {
        if (pushed_ != kNone) {
            const int c = pushed_;
            pushed_ = kNone;
            return c;
        }
        // Bytes that need no conversion are taken straight from the stream.
        return plain_ ? getc_unlocked(f_) : con_getc(f_);
    }
    // Gives a character back; the next read starts with it.
    void push(int c) { pushed_ = c; }
    // Whether text already read waits to be handed on.
    bool holds_text() const { return pushed_ != kNone || !carried_.empty(); }

    // Reads the next line or piece into buf, which holds room characters,
    // a line feed and a NUL. counter, when given, counts the characters
    // taken, and reading stops for good when it reaches stop (unless stop
    // is negative). Returns the length (a line feed ended the line when
    // whole is set: the line feed of a file's last line is added), or -1
    // when the input has ended.
    int read(char* buf, int room, bool& whole, std::int32_t* counter = nullptr, std::int32_t stop = -1) {
        whole = false;
        if (ended_) return -1;
        plain_ = con_plain_bytes(f_);
        int n = static_cast<int>(carried_.size());
        std::memcpy(buf, carried_.data(), carried_.size());
        carried_.clear();
        bool line_end = false;
        while (n < room) {
            if (counter && stop >= 0 && *counter >= stop) {
                ended_ = true;
                break;
            }
            int c = next();
            if (c == EOF) {
                ended_ = true;
                break;
            }
            if (counter) ++*counter;
            if (c == '\n' || (file_ && c == '\r')) {
                if (c == '\r') {
                    const int after = next();
                    if (after == '\n' && counter)
                        ++*counter;
                    else if (after != '\n')
                        push(after);
                }
                line_end = true;
                break;
            }
            if (c == '\0') c = ' ';
            buf[n++] = static_cast<char>(c);
        }
        if (ended_ && n == 0) return -1;
        if (!line_end && !ended_) {
            // A piece: the word the cut would split starts the next one.
            int blank = n;
            while (blank > 0 && !is_white(buf[blank - 1])) --blank;
            if (blank > 1) {
                carried_.assign(buf + blank - 1, static_cast<std::size_t>(n - blank + 1));
                n = blank - 1;
            }
        } else if (line_end || file_) {
            buf[n++] = '\n';
            whole = true;
        } else {
            whole = true;  // the console's last line keeps its missing line end
        }
        buf[n] = '\0';
        return n;
    }

private:
    static constexpr int kNone = -2;
    std::FILE* f_;
    bool file_;
    bool plain_;
    int pushed_ = kNone;  // a character read ahead after a carriage return
    bool ended_ = false;
    std::string carried_;  // the start of the next piece of a long line
};

// The files of the default code mode are in the locale's character set
// (UTF-8, ISO 8859-1 or -15), read and written as the terminal is.
bool locale_files(std::int16_t code_mode) { return con_converting() && code_mode == kCodeOem; }
bool utf8_files(std::int16_t code_mode) { return con_utf8() && code_mode == kCodeOem; }

}  // namespace

short CEngine::Run(short /*unused*/, const char* in_name, const char* out_name) {
    settings.RunState = 2;
    BindSettings();
    // A closed pipe is reported as a write error instead of ending the
    // process silently.
    std::signal(SIGPIPE, SIG_IGN);
    write_failed = 0;
    read_failed = 0;
    lines_as_read = 0;
    con_reset_foreign();
    // The input is opened and checked before anything is written, so that a
    // run that cannot read it leaves the output as it was.
    if (input_from_file && OpenInputFile(in_name) != 0) return -1;
    std::FILE* in = input_from_file ? in_file : stdin;
    if (is_directory(in)) {
        report_read_error(EISDIR, input_from_file ? in_name : nullptr);
        return -1;
    }
    // UTF-16 text read byte by byte would be text with a NUL between its
    // letters: it is refused, named by its byte-order mark.
    if (const char* encoding = utf16_mark(in)) {
        con_printf(stderr, "Input in %s, not read: %s\n", encoding,
                   con_text_from_locale(input_from_file ? in_name : "standard input").c_str());
        return -1;
    }
    // A file that cannot be read from its start is refused before the
    // output is touched too. (The terminal is not read ahead of the banner.)
    if (input_from_file) {
        errno = 0;
        const int first = std::getc(in);
        if (first == EOF && std::ferror(in)) {
            report_read_error(errno ? errno : EIO, in_name);
            return -1;
        }
        if (first != EOF) std::ungetc(first, in);
    }
    // Writing into the file that is being read would read the run's own
    // output, or empty the input before it is read.
    if (output_to_file ? same_file(in, out_name) : same_file(in, stdout)) {
        con_printf(stderr, "Input and output are the same file: %s\n",
                   con_text_from_locale(input_from_file  ? in_name
                                        : output_to_file ? out_name
                                                         : "standard output")
                       .c_str());
        return -1;
    }
    // The prefix list is read before the output is opened, so that the
    // output is checked against it too.
    if (prefix_list) {
        prefix_list->Load(prefix_list_name, settings.DataDir);
        prefix_list->ReportLongLines(prefix_list_name);
    }
    // Nor may the output be a file the run reads its data from: a word
    // list, an option or project file, a dictionary, a prefix list.
    if (output_to_file ? names_data_file(out_name) : stream_is_data_file(stdout)) {
        con_printf(stderr, "Output is a file the run reads: %s\n",
                   con_text_from_locale(output_to_file ? out_name : "standard output").c_str());
        return -1;
    }
    if (output_to_file && !ProjectMayWrite(out_name)) return -1;
    if (settings.WriteUnknown) OpenWordFiles();
    if (output_to_file) {
        if (OpenOutputFile(out_name) != 0) return -1;
        if (locale_files(settings.OutputCode)) con_attach(kConOut, out_file);
    } else {
        out_file = stdout;
    }
    ShowBanner(in_name, out_name);
    short result;
    if (input_from_file) {
        if (locale_files(settings.InputCode)) con_attach(kConIn, in_file);
        settings.InputSource = 'F';
        result = TranslateInputFile(0);
    } else {
        result = TranslateConsole();
    }
    // A read error ends the input like its end, and is no success.
    read_failed = std::ferror(in) != 0 ? 1 : 0;
    if (read_failed) report_read_error(errno ? errno : EIO, input_from_file ? in_name : nullptr);
    EndRun(in_name, out_name);
    // A dictionary that could no longer be read found nothing after that.
    const bool dictionary_failed = dic_read_failures() > 0;
    return write_failed || read_failed || dictionary_failed ? -1 : result;
}

void CEngine::FlushPendingLines(short flag) {
    if (pending_count <= 0 || !lines) return;
    const char* last = lines[pending_count - 1].text;
    const std::size_t n = std::strlen(last);
    // No line end came in, so none goes out.
    const char* tail = n && last[n - 1] != '\n' ? "" : "\n";
    sentence_lines = pending_count;
    TranslateLines(flag, pending_count, '\n');
    PutSentence(flag, 0, tail, pending_count);
    pending_count = 0;
    cut_rest = 0;
}

// The bytes that stand for characters outside the code page are freed
// between sentences; a text that holds more different ones than there are
// bytes cannot be analysed without losing some. Such a line goes out as it
// was read, every character kept; the lines pending before it (which hold
// none of those characters) go out first, as a sentence of their own.
void CEngine::PutLineAsRead(char* line, short flag) {
    FlushPendingLines(flag);
    ++lines_as_read;
    const std::string as_read = con_utf8_as_read(line, con_codepage(kConIn));
    const bool utf8_output = output_to_file ? utf8_files(settings.OutputCode) : con_utf8();
    if (utf8_output) {
        WriteOutUtf8(as_read);
    } else {
        // Another code page holds none of them: each is "?" there.
        InputToOem(line, line);
        PutText(line);
    }
}

void CEngine::EndRun(const char* /*in_name*/, const char* out_name) {
    FlushPendingLines(0);
    settings.ElapsedTime = std::difftime(std::time(nullptr), static_cast<std::time_t>(settings.RunStart));
    if (settings.RunLetter == 0) ShowStatistics(settings.InputName, settings.OutputName);
    // Said once, at the end: what could not be read or written as it came.
    if (const std::size_t n = con_invalid_bytes())
        con_printf(stderr, "Bytes of the input that are not UTF-8, read as U+FFFD: %zu\n", n);
    if (lines_as_read > 0)
        con_printf(stderr,
                   "Lines with too many different characters outside the code page, written as read: %zu\n",
                   lines_as_read);
    con_detach(kConIn);
    con_detach(kConOut);
    if (in_file) pf_fclose(in_file);
    in_file = nullptr;
    CloseWordFiles();
    CloseOutputFile(out_name);
    if (settings.RunState == 2) settings.OutputToFile = settings.OutputToFileSaved;
    input_from_file = 0;
    output_to_file = 0;
    // The beep at the end of a run makes no sound.
    settings.RunState = 0;
    settings.RunValue4 = 0;
    input_named = 0;
    output_named = 0;
}

// Between sentences, when no text read is still to be written, the bytes
// that stood for characters outside the code page are free for others.
void CEngine::ReleaseForeignBytes(bool reader_holds_text) {
    if (pending_count == 0 && !cut_rest && !reader_holds_text) con_release_foreign();
}

short CEngine::OpenInputFile(const char* name) {
    in_file = pf_fopen(name, "rb");
    if (!in_file) {
        report_open_error(errno, name);
        return -1;
    }
    return 0;
}

short CEngine::TranslateConsole() {
    end_of_input = 0;
    int size = settings.LineSize;
    if (size > kLineBufferSize) size = kLineBufferSize;
    LineReader reader(stdin, false);
    bool whole = false;
    while (size > 2 && !write_failed) {
        // The console reads the input in the byte code of the input mode.
        con_set_codepage(kConIn, InputCodePage());
        ReleaseForeignBytes(reader.holds_text());
        if (reader.read(line_buffer, size - 2, whole) < 0) break;
        if (whole) ++settings.LinesRead;
        const short n = trim_line(line_buffer);
        settings.CharCount += n;
        if (con_foreign_ran_out()) {
            PutLineAsRead(line_buffer, 0);
            continue;
        }
        InputToOem(line_buffer, line_buffer);
        PlaceMarkers();
        ProcessLine(line_buffer, n, 0);
    }
    return 0;
}

// Reads the window of the input file line by line (see LineReader); a last
// line without a line end counts as a line.
short CEngine::TranslateInputFile(short flag) {
    end_of_input = 0;
    std::FILE* f = in_file;
    if (!f) return 0;
    // The last line ends the window whether or not a first line is set.
    const bool line_window = settings.LastLine > 0 || settings.LastLine == kLastLineIsFirst;
    const std::int32_t last_line = std::max(settings.LastLine, std::int32_t{0});
    const std::int32_t char_limit = settings.CharLimit > 0 ? settings.CharLimit : -1;
    settings.WindowCharCount = 0;

    // The input may be the console.
    con_set_codepage(kConIn, InputCodePage());

    // Where the window starts. The start column of a UTF-8 file counts
    // characters: it is read past instead of added to the position.
    const std::int32_t columns =
        utf8_files(settings.InputCode) && settings.StartByte < 0 ? settings.StartColumn : 0;
    long start;
    if (settings.StartByte >= 0) {
        start = settings.StartByte;
    } else if (settings.FirstLine > 0) {
        std::fseek(f, 0, SEEK_SET);
        settings.LinesRead = settings.FirstLine;
        LineReader skip(f, true);
        for (std::int32_t skipped = 0; skipped < settings.FirstLine;) {
            const int c = skip.next();
            if (c == EOF) {
                end_of_input = 1;
                return 0;
            }
            if (c == '\r') {
                // The position before what follows the carriage return.
                const long before = std::ftell(f);
                const int after = skip.next();
                if (after != '\n') std::fseek(f, before, SEEK_SET);
                ++skipped;
            } else if (c == '\n') {
                ++skipped;
            }
        }
        start = std::ftell(f) + settings.StartColumn - columns;
    } else {
        start = settings.StartColumn - columns;
    }
    if (start < 0) start = 0;
    std::fseek(f, start, SEEK_SET);
    for (std::int32_t i = 0; i < columns; ++i)
        if (con_getc(f) == EOF) break;
    file_start_pos = static_cast<std::int32_t>(std::ftell(f));
    LineReader reader(f, true);
    bool whole = false;
    while (!end_of_input && !write_failed) {
        ReleaseForeignBytes(reader.holds_text());
        int n = reader.read(line_buffer, kLineBufferSize - 2, whole, &settings.WindowCharCount, char_limit);
        if (n < 0) break;
        if (whole) ++settings.LinesRead;
        if (whole && line_window && settings.LinesRead > last_line) {
            if (settings.CutColumn > 0 && n - 1 > settings.CutColumn) {
                n = settings.CutColumn;
                line_buffer[n++] = '\n';
                line_buffer[n] = '\0';
            }
            end_of_input = 1;
        }
        const short len = trim_line(line_buffer);
        settings.CharCount += len;
        if (con_foreign_ran_out()) {
            PutLineAsRead(line_buffer, flag);
            continue;
        }
        InputToOem(line_buffer, line_buffer);
        PlaceMarkers();
        ProcessLine(line_buffer, len, flag);
    }
    end_of_input = 1;
    return 0;
}

}  // namespace gorvan
