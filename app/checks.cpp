// Input checks: does a piece of input look like the input code mode and
// the source language say it should? If not, offer on the console to
// change the setting, or change it without asking when checks are silent.
#include <cstring>

#include "app/codemode.h"
#include "kernel/chars.h"
#include "kernel/lang.h"
#include "kernel/messages.h"
#include "kernel/util.h"
#include "platform/console.h"

namespace gorvan {

namespace {

// At most this many characters of a text are examined.
constexpr std::size_t kCheckLength = 2048;

// The message-box style with the buttons yes, no and cancel.
constexpr short kYesNoCancel = 3;

// Copies at most kCheckLength characters of text into buf (kCheckLength + 1
// bytes).
void take_sample(const char* text, char* buf) {
    std::size_t n = text ? strnlen(text, kCheckLength) : 0;
    if (n) std::memcpy(buf, text, n);
    buf[n] = '\0';
}

}  // namespace

short CCodeDispatch::AskYesNo(const char* text) {
    {
        const ConsolePage page(settings.MessageLanguage == 1 ? CodePage::Cp866 : CodePage::Cp850);
        con_printf(stderr, "\n%s >", text ? text : "");
        std::fflush(stderr);
    }
    const int ch = con_getc(stdin);
    if (ch == EOF) return kAnswerNo;
    const char up = ascii_toupper(static_cast<char>(ch));
    if (up == 'Y') return kAnswerYes;
    if (up == 'C') return kAnswerCancel;
    return kAnswerNo;
}

short CCodeDispatch::CheckInputCode(const char* text) {
    const short mode = settings.InputCode;
    if (mode == kCodeMac || mode == kCodeKoi8 || !text) return 1;

    int oem = 0, ansi = 0;
    for (std::size_t i = 0; i < kCheckLength && text[i]; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Letters that both code pages hold at these places say nothing.
        if ((c >= 0xE0 && c <= 0xF1) || c == 0xA8) continue;
        if (isruoemalpha(text[i]))
            ++oem;
        else if (isruansialpha(text[i]))
            ++ansi;
    }
    if (oem == ansi) return 1;

    short new_mode, question, caption;
    if (mode == kCodeAnsi && oem > ansi) {
        new_mode = kCodeOem;
        question = MSG_CODE_OEM;
        caption = MSG_TITLE_ANSI;
    } else if (mode == kCodeOem && ansi > oem) {
        new_mode = kCodeAnsi;
        question = MSG_CODE_ANSI;
        caption = MSG_TITLE_OEM;
    } else {
        return 1;
    }
    if (settings.SilentChecks) {
        settings.InputCode = new_mode;
        return 1;
    }
    const int language = settings.MessageLanguage;
    const short answer = Message_Box(message(question, language), message(caption, language), kYesNoCancel);
    if (answer == kAnswerYes) settings.InputCode = new_mode;
    return answer == kAnswerCancel ? 0 : answer;
}

short CCodeDispatch::CheckLanguage(const char* text) {
    char sample[kCheckLength + 1];
    take_sample(text, sample);
    if (CheckInputCode(sample) == 0) return 0;

    take_sample(text, sample);
    InputToOem(sample, sample);
    const short russian =
        vq_codr_is_buf_ru_language(sample, static_cast<short>(std::strlen(sample)), settings.LanguagePair);
    if (russian == -1) return 1;

    const bool source_russian = settings.LanguagePair[0] == 'R';
    short question, caption;
    if (russian == 0 && source_russian) {
        question = MSG_LANG_NOT_RUSSIAN;
        caption = MSG_TITLE_FROM_RUSSIAN;
    } else if (russian > 0 && !source_russian) {
        question = MSG_LANG_RUSSIAN;
        caption = MSG_TITLE_TO_RUSSIAN;
    } else {
        return 1;
    }

    short result = 1;
    if (!settings.SilentChecks) {
        const int language = settings.MessageLanguage;
        result = Message_Box(message(question, language), message(caption, language), kYesNoCancel);
        if (result == kAnswerCancel) return 0;
        if (result != kAnswerYes) return result;
    }
    char pair[sizeof settings.LanguagePair];
    std::memcpy(pair, settings.LanguagePair, sizeof pair);
    pair[sizeof pair - 1] = '\0';
    InvertLanguages(pair);
    SetLanguagePair(pair);
    return result;
}

}  // namespace gorvan
