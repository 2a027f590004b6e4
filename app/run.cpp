// One run: open the output, write the banner, read the input line by line,
// and at its end write the statistics and close the files. Every text for
// the user passes through the output writers here.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "app/engine.h"
#include "kernel/messages.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A line that ends with a line feed loses the white space before it;
// returns the length, the line feed counted.
short trim_line(char* line) {
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') {
        std::size_t end = n - 1;
        while (end > 0 && is_space(line[end - 1])) --end;
        line[end] = '\n';
        line[end + 1] = '\0';
        n = end + 1;
    }
    return static_cast<short>(n);
}

void report_open_error(int err, const char* name) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    con_printf(stderr, msg_table[MSG_OPEN_ERROR], err, name);
#pragma GCC diagnostic pop
}

}  // namespace

short CEngine::Run(short /*unused*/, const char* in_name, const char* out_name) {
    settings.RunState = 2;
    BindSettings();
    if (output_to_file) {
        if (OpenOutputFile(out_name) != 0) return -1;
    } else {
        out_file = stdout;
    }
    ShowBanner(in_name, out_name);
    short result;
    if (input_from_file) {
        if (OpenInputFile(in_name) != 0) return -1;
        result = TranslateInputFile(0);
    } else {
        result = TranslateConsole();
    }
    EndRun(in_name, out_name);
    return result;
}

void CEngine::EndRun(const char* in_name, const char* out_name) {
    settings.ElapsedTime = std::difftime(std::time(nullptr), static_cast<std::time_t>(settings.RunStart));
    if (settings.RunLetter == 0) ShowStatistics(in_name, out_name);
    for (std::FILE** f : {&in_file, &unknown_file, &unknown_en_file, &out_file}) {
        if (*f) pf_fclose(*f);
        *f = nullptr;
    }
    if (settings.RunState == 2) settings.OutputToFile = settings.OutputToFileSaved;
    input_from_file = 0;
    output_to_file = 0;
    // The beep at the end of a run makes no sound.
    settings.RunState = 0;
    settings.RunValue4 = 0;
    input_named = 0;
    output_named = 0;
}

short CEngine::OpenOutputFile(const char* name) {
    out_file = pf_fopen(name, settings.OutputOpenMode == 'N' ? "w" : "a");
    if (!out_file) {
        report_open_error(errno, name);
        return -1;
    }
    return 0;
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
    while (size > 1) {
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

// Reads the input file line by line: a line ends at a line feed, a carriage
// return, or both; a NUL byte is read as a blank; a last line without a
// line end counts as a line. Longer lines than the buffer are read in
// pieces.
short CEngine::TranslateInputFile(short flag) {
    end_of_input = 0;
    int pushed = -2;  // a character read ahead after a carriage return
    auto next = [&]() {
        if (pushed != -2) {
            const int c = pushed;
            pushed = -2;
            return c;
        }
        return con_getc(in_file);
    };
    while (!end_of_input) {
        con_set_codepage(kConIn, InputCodePage());  // the input may be the console
        int n = 0;
        bool ended = false;
        while (n < kLineBufferSize - 2) {
            int c = next();
            if (c == EOF) {
                end_of_input = 1;
                break;
            }
            if (c == '\n' || c == '\r') {
                if (c == '\r') {
                    const int after = next();
                    if (after != '\n') pushed = after;
                }
                ended = true;
                break;
            }
            if (c == '\0') c = ' ';
            line_buffer[n++] = static_cast<char>(c);
        }
        if (end_of_input && n == 0 && !ended) break;
        line_buffer[n++] = '\n';
        line_buffer[n] = '\0';
        ++settings.LinesRead;
        const short len = trim_line(line_buffer);
        settings.CharCount += len;
        InputToOem(line_buffer, line_buffer);
        ProcessLine(line_buffer, len, flag);
    }
    return 0;
}

void CEngine::WriteOut(const char* text) {
    if (!text) return;
    if (settings.EchoToStderr && !stdout_tty) con_fputs(text, stderr);
    if (output_to_file) WriteOutFile(text);
    else con_fputs(text, stdout);
}

void CEngine::WriteOutFile(const char* text) {
    if (!text || !*text || !out_file) return;
    con_fputs(text, out_file);
    ++settings.LinesWritten;
}

// Internal text (code page 850 or 866) of the source language, recoded for
// the output code mode; the console shows it in the page it now has.
void CEngine::PutText(const char* text) {
    if (!text) return;
    std::string out(std::strlen(text), '\0');
    OemToOutput(text, out.data());
    const ConsolePage page(OutputCodePage(TextKind::Source));
    WriteOut(out.c_str());
}

// Banner and statistics texts; the message table holds them in the
// internal code page of the message language.
void CEngine::PutConvertedText(const char* text) {
    if (!text) return;
    std::string out(std::strlen(text), '\0');
    MessageToOutput(text, out.data());
    const ConsolePage page(OutputCodePage(TextKind::Message));
    WriteOut(out.c_str());
}

}  // namespace gorvan
