// Banner and statistics blocks, the run's counters and clocks, and the
// semantic-label tables.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/engine.h"
#include "kernel/header.h"
#include "kernel/messages.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// Appends a formatted part to the text in buf, never past its size. A
// number wider than its field fills it to the end ("%-5d" of 10795890): a
// blank then keeps it apart from the next part.
void append(char* buf, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void append(char* buf, std::size_t size, const char* format, ...) {
    std::size_t used = std::strlen(buf);
    if (used + 1 >= size) return;
    const auto white = [](char c) { return c == ' ' || c == '\n'; };
    if (used > 0 && !white(buf[used - 1]) && !white(format[0]) && used + 2 < size) {
        buf[used++] = ' ';
        buf[used] = '\0';
    }
    va_list ap;
    va_start(ap, format);
    vformat_c(buf + used, size - used, format, ap);
    va_end(ap);
}

}  // namespace

void CEngine::ShowBanner(const char* in_name, const char* out_name) {
    if (!settings.ShowBanner || settings.StopStatus) return;
    char header[kHeaderWidth + 8];
    init_header(header, in_name, out_name);
    PutConvertedText("\n");
    PutConvertedText(message(MSG_BANNER, settings.MessageLanguage));
    PutConvertedText(console_prompt);
    PutConvertedText("\n");
    PutConvertedText(header);
    PutConvertedText("\n");
}

void CEngine::ShowStatistics(const char* /*in_name*/, const char* /*out_name*/) {
    if (!settings.ShowBanner || settings.StopStatus) return;
    char text[1024];
    PutConvertedText("\n\n");
    FormatStatistics(text, sizeof text);
    PutConvertedText(text);
}

short CEngine::FormatStatistics(char* buf, std::size_t size) {
    if (!buf || size == 0) return 1;
    buf[0] = '\0';
    const tagENGINE_SETTINGS& s = settings;
    const int lang = s.MessageLanguage;
    const long words = s.WordCount;
    const long found = words - static_cast<long>(s.UnknownCount);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (s.StatLines) {
        append(buf, size, message(MSG_STAT_LINES, lang), static_cast<long>(s.LinesRead));
        append(buf, size, message(MSG_STAT_CHARS, lang), static_cast<long>(s.CharCount));
        append(buf, size, message(MSG_STAT_WORDS, lang), words);
    }
    if (s.StatFound) append(buf, size, message(MSG_STAT_FOUND, lang), found);
    if (s.StatPercent && words != 0) {
        append(buf, size, "(%-3d%%) ", static_cast<int>(static_cast<long long>(found) * 100 / words));
    }
    const long long secs = static_cast<long long>(s.TranslateTime);
    if (s.StatTime) {
        append(buf, size, message(MSG_STAT_TIME, lang), static_cast<int>(secs / 3600),
               static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    }
    if (s.StatSpeed && secs != 0) {
        append(buf, size, message(MSG_STAT_SPEED, lang),
               static_cast<int>(static_cast<long long>(words) * 60 / secs));
    }
    if (s.StatCharge) {
        append(buf, size, message(MSG_STAT_CHARGE, lang), s.PriceText,
               static_cast<double>(words) * static_cast<double>(s.Price));
    }
#pragma GCC diagnostic pop
    append(buf, size, "\n\n");
    return 1;
}

void CEngine::ResetStatistics() {
    tagENGINE_SETTINGS& s = settings;
    s.LinesRead = 0;
    s.LinesWritten = 0;
    s.CharCount = 0;
    s.WordCount = 0;
    s.SentenceCount = 0;
    s.UnknownCount = 0;
    s.FlaggedCount = 0;
    s.TranslateTime = 0.0;
    s.ElapsedTime = 0.0;
    tzset();
    const std::time_t now = std::time(nullptr);
    s.SentenceStart = now;
    s.RunStart = now;
}

// After every translated sentence: the time since the sentence began is
// added to the translation time, and the next sentence begins now.
void CEngine::AddTranslateTime() {
    const std::time_t now = std::time(nullptr);
    settings.TranslateTime += std::difftime(now, static_cast<std::time_t>(settings.SentenceStart));
    settings.SentenceStart = now;
}

short CEngine::ResetLabelTable(short index) {
    if (index < 0 || index > 1) return 0;
    std::free(labels[index]);
    labels[index] = nullptr;
    label_count[index] = 0;
    if (index == 0) settings.LabelSortCount = 0;
    if (settings.LabelsOn) {
        labels[index] = static_cast<LabelEntry*>(std::calloc(kLabelTableSize, sizeof(LabelEntry)));
        if (!labels[index]) return 0;
    }
    return 1;
}

void CEngine::FreeLabelTables() {
    for (int i = 0; i < 2; ++i) {
        std::free(labels[i]);
        labels[i] = nullptr;
        label_count[i] = 0;
    }
}

std::int32_t CEngine::GetLabelCount(short index) const {
    return index >= 0 && index <= 1 ? label_count[index] : 0;
}

}  // namespace gorvan
