// One run: open the output, write the banner, read the input line by line
// (the console, or a window of a text file) and hand each line to the line
// intake (app/intake.cpp), and at its end flush what is pending, write the
// statistics and close the files. What is written goes through the output
// writers of app/output.cpp.
#include <cerrno>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include "app/codemode.h"
#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/lang.h"
#include "kernel/listfile.h"
#include "kernel/messages.h"
#include "kernel/translit.h"
#include "platform/console.h"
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

}  // namespace

short CEngine::Run(short /*unused*/, const char* in_name, const char* out_name) {
    settings.RunState = 2;
    BindSettings();
    // A closed pipe is reported as a write error instead of ending the
    // process silently.
    std::signal(SIGPIPE, SIG_IGN);
    write_failed = 0;
    con_reset_foreign();
    if (settings.WriteUnknown) OpenWordFiles();
    if (output_to_file) {
        if (OpenOutputFile(out_name) != 0) return -1;
        // Under a UTF-8 locale a file of the default code mode is UTF-8,
        // written as the terminal is.
        if (con_utf8() && settings.OutputCode == kCodeOem) con_attach(kConOut, out_file);
    } else {
        out_file = stdout;
    }
    if (prefix_list) prefix_list->Load(prefix_list_name, settings.DataDir);
    ShowBanner(in_name, out_name);
    short result;
    if (input_from_file) {
        if (OpenInputFile(in_name) != 0) return -1;
        if (con_utf8() && settings.InputCode == kCodeOem) con_attach(kConIn, in_file);
        settings.InputSource = 'F';
        result = TranslateInputFile(0);
    } else {
        result = TranslateConsole();
    }
    EndRun(in_name, out_name);
    return write_failed ? -1 : result;
}

void CEngine::EndRun(const char* /*in_name*/, const char* out_name) {
    if (pending_count > 0 && lines) {
        const char* last = lines[pending_count - 1].text;
        const std::size_t n = std::strlen(last);
        // No line end came in, so none goes out.
        const char* tail = n && last[n - 1] != '\n' ? "" : "\n";
        sentence_lines = pending_count;
        TranslateLines(0, pending_count, '\n');
        PutSentence(0, 0, tail, pending_count);
        pending_count = 0;
        cut_rest = 0;
    }
    settings.ElapsedTime = std::difftime(std::time(nullptr), static_cast<std::time_t>(settings.RunStart));
    if (settings.RunLetter == 0) ShowStatistics(settings.InputName, settings.OutputName);
    // Said once, at the end: what could not be read or written as it came.
    if (const std::size_t n = con_invalid_bytes())
        con_printf(stderr, "Bytes of the input that are not UTF-8, read as U+FFFD: %zu\n", n);
    if (const std::size_t n = con_unheld_chars())
        con_printf(stderr,
                   "Characters outside the code page written as U+FFFD, too many different ones: %zu\n", n);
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
    while (size > 1 && !write_failed) {
        // The console reads the input in the byte code of the input mode.
        con_set_codepage(kConIn, InputCodePage());
        if (!con_gets(line_buffer, size, stdin)) break;
        ++settings.LinesRead;
        const short n = trim_line(line_buffer);
        settings.CharCount += n;
        InputToOem(line_buffer, line_buffer);
        ProcessLine(line_buffer, n, 0);
    }
    return 0;
}

// Reads the window of the input file line by line. A line ends at a line
// feed, a carriage return, or both; a NUL byte is read as a blank; a last
// line without a line end counts as a line. A line longer than the line
// buffer is handed on in pieces cut at blanks, only the last of which has
// the line end.
short CEngine::TranslateInputFile(short flag) {
    end_of_input = 0;
    std::FILE* f = in_file;
    if (!f) return 0;
    const bool line_window = settings.FirstLine > 0 && settings.LastLine > 0;
    const std::int32_t char_limit = settings.CharLimit > 0 ? settings.CharLimit : -1;
    settings.WindowCharCount = 0;

    // The input may be the console.
    con_set_codepage(kConIn, InputCodePage());
    int pushed = -2;  // a character read ahead after a carriage return
    auto next = [&]() {
        if (pushed != -2) {
            const int c = pushed;
            pushed = -2;
            return c;
        }
        return con_getc(f);
    };

    // Where the window starts.
    long start;
    if (settings.StartByte >= 0) {
        start = settings.StartByte;
    } else if (settings.FirstLine > 0) {
        std::fseek(f, 0, SEEK_SET);
        settings.LinesRead = settings.FirstLine;
        for (std::int32_t skipped = 0; skipped < settings.FirstLine;) {
            const int c = next();
            if (c == EOF) {
                end_of_input = 1;
                return 0;
            }
            if (c == '\r') {
                const int after = next();
                if (after != '\n') pushed = after;
                ++skipped;
            } else if (c == '\n') {
                ++skipped;
            }
        }
        start = std::ftell(f) + settings.StartColumn - (pushed >= 0 ? 1 : 0);
        pushed = -2;
    } else {
        start = settings.StartColumn;
    }
    if (start < 0) start = 0;
    std::fseek(f, start, SEEK_SET);
    file_start_pos = static_cast<std::int32_t>(start);
    std::string carried;  // the start of the next piece of a long line
    while (!end_of_input && !write_failed) {
        int n = static_cast<int>(carried.size());
        std::memcpy(line_buffer, carried.data(), carried.size());
        carried.clear();
        bool ended = false;
        while (n < kLineBufferSize - 2) {
            if (char_limit >= 0 && settings.WindowCharCount >= char_limit) {
                end_of_input = 1;
                break;
            }
            int c = next();
            if (c == EOF) {
                end_of_input = 1;
                break;
            }
            ++settings.WindowCharCount;
            if (c == '\n' || c == '\r') {
                if (c == '\r') {
                    const int after = next();
                    if (after == '\n')
                        ++settings.WindowCharCount;
                    else
                        pushed = after;
                }
                ended = true;
                break;
            }
            if (c == '\0') c = ' ';
            line_buffer[n++] = static_cast<char>(c);
        }
        if (end_of_input && n == 0 && !ended) break;
        // A piece of a longer line goes on without a line end; the word
        // it would cut starts the next piece.
        const bool piece = !ended && !end_of_input;
        if (piece) {
            int blank = n;
            while (blank > 0 && !is_white(line_buffer[blank - 1])) --blank;
            if (blank > 1) {
                carried.assign(line_buffer + blank - 1, static_cast<std::size_t>(n - blank + 1));
                n = blank - 1;
            }
        } else {
            line_buffer[n++] = '\n';
            ++settings.LinesRead;
        }
        line_buffer[n] = '\0';
        if (!piece && line_window && settings.LinesRead > settings.LastLine) {
            if (settings.CutColumn > 0 && n - 1 > settings.CutColumn) {
                n = settings.CutColumn;
                line_buffer[n++] = '\n';
                line_buffer[n] = '\0';
            }
            end_of_input = 1;
        }
        const short len = trim_line(line_buffer);
        settings.CharCount += len;
        InputToOem(line_buffer, line_buffer);
        ProcessLine(line_buffer, len, flag);
    }
    return 0;
}

}  // namespace gorvan
