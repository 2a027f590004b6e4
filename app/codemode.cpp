// Recoding by code mode, the language pair and the letter functions of the
// source and target language.
#include "app/codemode.h"

#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/codepage.h"
#include "kernel/lang.h"
#include "kernel/translit.h"

namespace gorvan {

namespace {

// Copies text into dst (which may overlap it); returns a pointer to the NUL.
char* copy_text(const char* text, char* dst) {
    if (!dst) return dst;
    if (!text) {
        *dst = '\0';
        return dst;
    }
    const std::size_t n = std::strlen(text);
    std::memmove(dst, text, n + 1);
    return dst + n;
}

// Copies at most n characters of text into a field of n + 1 bytes that is
// cleared first.
template <std::size_t N>
void put_field(char (&field)[N], const char* text, std::size_t n) {
    std::memset(field, 0, N);
    if (!text) return;
    if (n > N - 1) n = N - 1;
    std::size_t i = 0;
    for (; i < n && text[i]; ++i) field[i] = text[i];
}

// A pair with Russian on either side: there the Windows converters take
// English text as Russian (1251), since its text may carry Russian words.
bool pair_has_russian(const char* pair) {
    return vq_locl_is_ru_language(pair) || (std::strlen(pair) >= 2 && vq_locl_is_ru_language(pair + 2));
}

CodePage internal_page(bool russian) { return russian ? CodePage::Cp866 : CodePage::Cp850; }
CodePage ansi_page(bool cyrillic) { return cyrillic ? CodePage::Cp1251 : CodePage::Cp1252; }

}  // namespace

short code_mode_from_name(const char* name) {
    const short mode = code_mode_by_name(name);
    return mode < 0 ? static_cast<short>(kCodeOem) : mode;
}

short code_mode_by_name(const char* name) {
    if (!name) return -1;
    if (ascii_iequal(name, "oem")) return kCodeOem;
    static const struct {
        const char* name;
        short mode;
    } kNames[] = {{"mac", kCodeMac},       {"koi8", kCodeKoi8}, {"iso", kCodeIso},
                  {"qwerty", kCodeQwerty}, {"html", kCodeHtml}, {"ansi", kCodeAnsi}};
    for (const auto& n : kNames) {
        if (ascii_iequal(name, n.name)) return n.mode;
    }
    return -1;
}

ConsolePage::ConsolePage(CodePage page) : out_(con_codepage(kConOut)), err_(con_codepage(kConErr)) {
    con_set_codepage(kConOut, page);
    con_set_codepage(kConErr, page);
}

ConsolePage::~ConsolePage() {
    con_set_codepage(kConOut, out_);
    con_set_codepage(kConErr, err_);
}

// ---- languages ----------------------------------------------------------

short CCodeDispatch::IsSourceRu(const char* code) const {
    return vq_locl_is_ru_language(code ? code : settings.LanguagePair);
}
short CCodeDispatch::IsSourceEn(const char* code) const {
    return vq_locl_is_en_language(code ? code : settings.LanguagePair);
}
short CCodeDispatch::IsSourceDe(const char* code) const {
    return vq_locl_is_de_language(code ? code : settings.LanguagePair);
}

namespace {

short match_source(const char* pair, const char* name) {
    if (!name || !*name) return 0;
    if (ascii_iequal(name, pair)) return static_cast<unsigned char>(pair[0]);
    if (ascii_iequal(name, "RU")) return vq_locl_is_ru_language(pair);
    if (ascii_iequal(name, "EN")) return vq_locl_is_en_language(pair);
    if (ascii_iequal(name, "DE")) return vq_locl_is_de_language(pair);
    return 0;
}

}  // namespace

short CCodeDispatch::MatchSourceLanguage(const char* name) const {
    return match_source(settings.LanguagePair, name);
}

short CCodeDispatch::MatchTargetLanguage(const char* name) const {
    if (!name || std::strlen(name) < 2) return 0;
    const char* target = std::strlen(settings.LanguagePair) >= 2 ? settings.LanguagePair + 2 : "";
    if (ascii_iequal(name, target)) return static_cast<unsigned char>(target[0]);
    if (ascii_iequal(name, "RU")) return vq_locl_is_ru_language(target);
    if (ascii_iequal(name, "EN")) return vq_locl_is_en_language(target);
    if (ascii_iequal(name, "DE")) return vq_locl_is_de_language(target);
    return 0;
}

short CCodeDispatch::MatchWorkingSource(const char* name) const {
    return match_source(settings.WorkingPair, name);
}

const char* CCodeDispatch::GetSourceLanguage(char* buf) const {
    if (buf) {
        buf[0] = settings.LanguagePair[0];
        buf[1] = buf[0] ? settings.LanguagePair[1] : '\0';
        buf[2] = '\0';
        return buf;
    }
    return vq_locl_language(settings.LanguagePair);
}

const char* CCodeDispatch::GetTargetLanguage(char* buf) const {
    const char* target = std::strlen(settings.LanguagePair) >= 2 ? settings.LanguagePair + 2 : "";
    if (buf) {
        buf[0] = target[0];
        buf[1] = buf[0] ? target[1] : '\0';
        buf[2] = '\0';
        return buf;
    }
    return vq_locl_language(target);
}

void CCodeDispatch::SetLanguages(short source, short target) {
    if (source == 0 && target == 0) return;
    const auto s = static_cast<unsigned short>(source), t = static_cast<unsigned short>(target);
    const char pair[5] = {static_cast<char>(s & 0xFF), static_cast<char>(s >> 8), static_cast<char>(t & 0xFF),
                          static_cast<char>(t >> 8), '\0'};
    SetLanguagePair(pair);
}

short CCodeDispatch::SetLanguagePair(const char* pair) {
    if (!pair) return 0;
    TouchSourceLanguage(pair);
    TouchTargetLanguage(pair);
    put_field(settings.LanguagePair, pair, 4);
    SetWorkingPair(pair);
    SetLanguagePair2(pair);
    return 1;
}

char* CCodeDispatch::GetLanguagePair(char* buf) {
    if (buf) std::memcpy(buf, settings.LanguagePair, sizeof settings.LanguagePair);
    return settings.LanguagePair;
}

short CCodeDispatch::SetLanguagePair2(const char* pair) {
    if (!pair) return 0;
    put_field(settings.LanguagePair2, pair, 4);
    SetWorkingPair(pair);
    return 1;
}

char* CCodeDispatch::GetLanguagePair2(char* buf) {
    if (buf) std::memcpy(buf, settings.LanguagePair2, sizeof settings.LanguagePair2);
    return settings.LanguagePair2;
}

char* CCodeDispatch::SetSettingsPair(const char* text) {
    if (text) put_field(settings.LanguagePair, text, 4);
    return settings.LanguagePair;
}

char* CCodeDispatch::SetSettingsTarget(const char* text) {
    if (text) {
        char* target = settings.LanguagePair + 2;
        std::memset(target, 0, 3);
        for (int i = 0; i < 2 && text[i]; ++i) target[i] = text[i];
    }
    return settings.LanguagePair;
}

void CCodeDispatch::SetWorkingPair(const char* pair) {
    if (!pair) return;
    put_field(settings.WorkingPair, pair, 4);
}

char* CCodeDispatch::GetWorkingPair(char* buf) {
    if (!buf) return settings.WorkingPair;
    std::memcpy(buf, settings.WorkingPair, sizeof settings.WorkingPair);
    return buf;
}

// A language code is only looked at; nothing changes.
void CCodeDispatch::TouchSourceLanguage(const char* /*text*/) const {}
void CCodeDispatch::TouchTargetLanguage(const char* /*text*/) const {}

short CCodeDispatch::SwitchPairByText(const char* text) {
    const bool text_russian = vq_word_is_rus_language(text, settings.WorkingPair) > 0;
    const bool working_russian = MatchWorkingSource("RU") != 0;
    if (text_russian == working_russian) return 0;
    char pair[5];
    std::memcpy(pair, settings.LanguagePair, sizeof pair);
    pair[4] = '\0';
    InvertLanguages(pair);
    SetWorkingPair(pair);
    return 1;
}

short CCodeDispatch::SetLanguageFromWord(const char* word) {
    char pair[5];
    std::memcpy(pair, settings.LanguagePair, sizeof pair);
    pair[4] = '\0';
    const bool word_russian = vq_word_is_rus_language(word, pair) > 0;
    const bool working_russian = MatchWorkingSource("RU") != 0;
    if (word_russian && working_russian) {
        SetLanguagePair2("RU");
        return 1;
    }
    if (word_russian != working_russian) {
        InvertLanguages(pair);
        pair[2] = '\0';
        SetLanguagePair2(pair);
        return 1;
    }
    return 0;
}

bool CCodeDispatch::SrcRussian() const { return IsSourceRu(GetSourceLanguage()) != 0; }

// A target code that is not RU, EN or DE gives no text here, and the test
// then falls back to the source half of the pair.
bool CCodeDispatch::DstRussian() const { return IsSourceRu(GetTargetLanguage()) != 0; }

bool CCodeDispatch::SrcAnsiCyrillic() const {
    return SrcRussian() || (MatchSourceLanguage("EN") && pair_has_russian(settings.LanguagePair));
}

bool CCodeDispatch::DstAnsiCyrillic() const {
    return DstRussian() || (MatchTargetLanguage("EN") && pair_has_russian(settings.LanguagePair));
}

bool CCodeDispatch::WorkAnsiCyrillic() const {
    return MatchWorkingSource("RU") || (MatchWorkingSource("EN") && pair_has_russian(settings.WorkingPair));
}

// ---- letter functions -----------------------------------------------------

short CCodeDispatch::IsSrcAlpha(char ch) const { return SrcRussian() ? isruoemalpha(ch) : isoemalpha(ch); }
short CCodeDispatch::IsDstAlpha(char ch) const { return DstRussian() ? isruoemalpha(ch) : isoemalpha(ch); }
short CCodeDispatch::IsSrcLower(char ch) const { return SrcRussian() ? isruoemlower(ch) : isoemlower(ch); }
short CCodeDispatch::IsDstLower(char ch) const { return DstRussian() ? isruoemlower(ch) : isoemlower(ch); }
short CCodeDispatch::IsSrcUpper(char ch) const { return SrcRussian() ? isruoemupper(ch) : isoemupper(ch); }
short CCodeDispatch::IsDstUpper(char ch) const { return DstRussian() ? isruoemupper(ch) : isoemupper(ch); }
char CCodeDispatch::ToSrcUpper(char ch) const { return SrcRussian() ? toruoemupper(ch) : tooemupper(ch); }
char CCodeDispatch::ToDstUpper(char ch) const { return DstRussian() ? toruoemupper(ch) : tooemupper(ch); }
char CCodeDispatch::ToSrcLower(char ch) const { return SrcRussian() ? toruoemlower(ch) : tooemlower(ch); }
char CCodeDispatch::ToDstLower(char ch) const { return DstRussian() ? toruoemlower(ch) : tooemlower(ch); }
char* CCodeDispatch::StrSrcUpr(char* s) const { return SrcRussian() ? strruoemupr(s) : stroemupr(s); }
char* CCodeDispatch::StrDstUpr(char* s) const { return DstRussian() ? strruoemupr(s) : stroemupr(s); }
char* CCodeDispatch::StrSrcLwr(char* s) const { return SrcRussian() ? strruoemlwr(s) : stroemlwr(s); }
char* CCodeDispatch::StrDstLwr(char* s) const { return DstRussian() ? strruoemlwr(s) : stroemlwr(s); }
char* CCodeDispatch::StrSrcAnsiUpr(char* s) const { return SrcRussian() ? strruansiupr(s) : stransiupr(s); }
char* CCodeDispatch::StrDstAnsiUpr(char* s) const { return DstRussian() ? strruansiupr(s) : stransiupr(s); }
char* CCodeDispatch::StrSrcAnsiLwr(char* s) const { return SrcRussian() ? strruansilwr(s) : stransilwr(s); }
char* CCodeDispatch::StrDstAnsiLwr(char* s) const { return DstRussian() ? strruansilwr(s) : stransilwr(s); }

// ---- converters -------------------------------------------------------------

char* CCodeDispatch::SrcKoi8ToOem(const char* s, char* d) const {
    return SrcRussian() ? strkoi8tooem(s, d) : copy_text(s, d);
}
char* CCodeDispatch::SrcIsoToOem(const char* s, char* d) const {
    return SrcRussian() ? strisotooem(s, d) : copy_text(s, d);
}
char* CCodeDispatch::SrcOemToKoi8(const char* s, char* d) const { return stroemtokoi8(s, d); }
char* CCodeDispatch::DstOemToKoi8(const char* s, char* d) const { return stroemtokoi8(s, d); }
char* CCodeDispatch::SrcOemToIso(const char* s, char* d) const { return stroemtoiso(s, d); }
char* CCodeDispatch::DstOemToIso(const char* s, char* d) const { return stroemtoiso(s, d); }
char* CCodeDispatch::SrcKoi8ToAnsi(const char* s, char* d) const {
    return SrcRussian() ? strkoi8toansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::DstKoi8ToAnsi(const char* s, char* d) const {
    return DstRussian() ? strkoi8toansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::SrcIsoToAnsi(const char* s, char* d) const {
    return SrcRussian() ? strisotoansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::DstIsoToAnsi(const char* s, char* d) const {
    return DstRussian() ? strisotoansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::SrcAnsiToKoi8(const char* s, char* d) const {
    return SrcRussian() ? stransitokoi8(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::DstAnsiToKoi8(const char* s, char* d) const {
    return DstRussian() ? stransitokoi8(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::SrcAnsiToIso(const char* s, char* d) const {
    return SrcRussian() ? stransitoiso(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::DstAnsiToIso(const char* s, char* d) const {
    return DstRussian() ? stransitoiso(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::SrcAnsiToOem(const char* s, char* d) const {
    return SrcAnsiCyrillic() ? strruansitooem(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::SrcOemToAnsi(const char* s, char* d) const {
    return SrcAnsiCyrillic() ? strruoemtoansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::DstAnsiToOem(const char* s, char* d) const {
    return DstAnsiCyrillic() ? strruansitooem(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::DstOemToAnsi(const char* s, char* d) const {
    return DstAnsiCyrillic() ? strruoemtoansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::WorkAnsiToOem(const char* s, char* d) const {
    return WorkAnsiCyrillic() ? strruansitooem(s, d) : stransitooem(s, d);
}
char* CCodeDispatch::WorkOemToAnsi(const char* s, char* d) const {
    return WorkAnsiCyrillic() ? strruoemtoansi(s, d) : stroemtoansi(s, d);
}
char* CCodeDispatch::SrcAnsiToOem2(const char* s, char* d) const { return stransitooem(s, d); }
char* CCodeDispatch::DstAnsiToOem2(const char* s, char* d) const { return stransitooem(s, d); }
char* CCodeDispatch::DstOemToAnsi2(const char* s, char* d) const {
    return DstRussian() ? strruoemtoansi(s, d) : stroemtoansi(s, d);
}
// Mac output is written as the internal text, as Mac input is taken.
char* CCodeDispatch::SrcOemToMac(const char* s, char* d) const { return copy_text(s, d); }
char* CCodeDispatch::DstOemToMac(const char* s, char* d) const { return copy_text(s, d); }

// ---- recoding -----------------------------------------------------------------

char* CCodeDispatch::InputToOem(const char* text, char* dst) {
    if (!dst) return dst;
    switch (settings.InputCode) {
        case kCodeAnsi: {
            // A character of the Windows page that the internal page lacks
            // (the euro sign, typographic quotes and dashes) stays one
            // character, as it does when read from UTF-8, instead of the
            // converter's stand-in.
            const std::string typed = text ? text : "";
            SrcAnsiToOem(typed.c_str(), dst);
            const CodePage from = ansi_page(SrcAnsiCyrillic());
            const CodePage to = internal_page(SrcAnsiCyrillic());
            for (std::size_t i = 0; i < typed.size(); ++i) {
                const char32_t c = codepage_decode(from, static_cast<unsigned char>(typed[i]));
                if (c >= 0xA0 && codepage_encode(to, c) < 0) dst[i] = static_cast<char>(con_foreign_byte(c));
            }
            break;
        }
        case kCodeKoi8:
            SrcKoi8ToOem(text, dst);
            break;
        case kCodeIso:
            SrcIsoToOem(text, dst);
            break;
        case kCodeQwerty:
            copy_text(text, dst);
            strruscase(dst);
            break;
        default:
            copy_text(text, dst);
            break;
    }
    return dst;
}

// Internal text to an output mode; ansi_cyrillic picks 1251 over 1252.
char* CCodeDispatch::Recode(const char* text, char* dst, short mode, bool ansi_cyrillic) const {
    if (!dst) return dst;
    switch (mode) {
        case kCodeAnsi:
            if (ansi_cyrillic)
                strruoemtoansi(text, dst);
            else
                stroemtoansi(text, dst);
            break;
        case kCodeMac:
            SrcOemToMac(text, dst);
            break;
        case kCodeKoi8:
            stroemtokoi8(text, dst);
            break;
        case kCodeIso:
            stroemtoiso(text, dst);
            break;
        case kCodeQwerty:
            copy_text(text, dst);
            strlatcase(dst);
            break;
        default:
            copy_text(text, dst);
            break;
    }
    return dst;
}

char* CCodeDispatch::OemToOutput(const char* text, char* dst) {
    return Recode(text, dst, settings.OutputCode, SrcAnsiCyrillic());
}

char* CCodeDispatch::OemToTargetOutput(const char* text, char* dst) {
    return Recode(text, dst, settings.OutputCode, DstAnsiCyrillic());
}

char* CCodeDispatch::MessageToOutput(const char* text, char* dst) {
    return Recode(text, dst, settings.OutputCode, settings.MessageLanguage == 1);
}

CodePage CCodeDispatch::InputCodePage() const {
    const bool russian = SrcRussian();
    switch (settings.InputCode) {
        case kCodeAnsi:
            return ansi_page(SrcAnsiCyrillic());
        case kCodeKoi8:
            return russian ? CodePage::Koi8r : CodePage::Cp850;
        case kCodeIso:
            return russian ? CodePage::Iso8859_5 : CodePage::Cp850;
        default:
            return internal_page(russian);
    }
}

CodePage CCodeDispatch::OutputCodePage(TextKind kind) const {
    bool russian, ansi_cyrillic;
    switch (kind) {
        case TextKind::Source:
            russian = SrcRussian();
            ansi_cyrillic = SrcAnsiCyrillic();
            break;
        case TextKind::Target:
            russian = DstRussian();
            ansi_cyrillic = DstAnsiCyrillic();
            break;
        default:
            russian = ansi_cyrillic = settings.MessageLanguage == 1;
            break;
    }
    switch (settings.OutputCode) {
        case kCodeAnsi:
            return ansi_page(ansi_cyrillic);
        case kCodeKoi8:
            return CodePage::Koi8r;
        case kCodeIso:
            return CodePage::Iso8859_5;
        default:
            return internal_page(russian);
    }
}

char* CCodeDispatch::OutputCodeToAnsi(const char* text, char* dst) {
    switch (settings.OutputCode) {
        case kCodeOem:
            DstOemToAnsi(text, dst);
            break;
        case kCodeMac:
            DstOemToAnsi2(text, dst);
            break;
        case kCodeKoi8:
            DstKoi8ToAnsi(text, dst);
            break;
        case kCodeIso:
            DstIsoToAnsi(text, dst);
            break;
        default:
            copy_text(text, dst);
            break;
    }
    return dst;
}

char* CCodeDispatch::AnsiToOutputCode(const char* text, char* dst) {
    switch (settings.OutputCode) {
        case kCodeOem:
            DstAnsiToOem(text, dst);
            break;
        case kCodeMac:
            DstAnsiToOem2(text, dst);
            break;
        case kCodeKoi8:
            DstAnsiToKoi8(text, dst);
            break;
        case kCodeIso:
            DstAnsiToIso(text, dst);
            break;
        default:
            copy_text(text, dst);
            break;
    }
    return dst;
}

char* CCodeDispatch::SrcAnsiToOutputCode(const char* text, char* dst) {
    switch (settings.OutputCode) {
        case kCodeOem:
            SrcAnsiToOem(text, dst);
            break;
        case kCodeMac:
            SrcAnsiToOem2(text, dst);
            break;
        case kCodeKoi8:
            SrcAnsiToKoi8(text, dst);
            break;
        case kCodeIso:
            SrcAnsiToIso(text, dst);
            break;
        case kCodeQwerty:
            copy_text(text, dst);
            strruscase(dst);
            break;
        default:
            copy_text(text, dst);
            break;
    }
    return dst;
}

}  // namespace gorvan
