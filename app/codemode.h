// Code modes and languages: how text enters in the input code mode and
// leaves in the output code mode while everything inside is internal text
// (850 for Latin script, 866 for Cyrillic), which kernel converter or
// letter function serves the source and the target language, and the
// operations on the language pair of the settings record. The input checks
// that may offer to change the input code mode or the language pair live
// here too (their bodies in app/checks.cpp).
#pragma once

#include <cstddef>

#include "kernel/context.h"
#include "platform/codepage.h"
#include "platform/console.h"

namespace gorvan {

// The code modes of the settings fields InputCode and OutputCode.
enum CodeMode : short {
    kCodeOem = 0,     // 850 / 866, the internal code
    kCodeAnsi = 1,    // 1252 / 1251
    kCodeMac = 2,     // accepted, taken and written unchanged
    kCodeKoi8 = 3,    // KOI8-R
    kCodeIso = 4,     // ISO 8859-5
    kCodeQwerty = 5,  // Cyrillic typed on the Latin keyboard layout
    kCodeHtml = 6,    // taken and written unchanged
};

// The code mode of a name ("oem", "ansi", "mac", "koi8", "iso", "qwerty",
// "html", letter case ignored); any other text is 0.
short code_mode_from_name(const char* name);
// The same, but -1 for a name that is no code mode (oem included by name).
short code_mode_by_name(const char* name);

// Which text a recoding is for: source-language text, generated
// target-language text, or a message of the interface (banner,
// statistics) in the message language.
enum class TextKind { Source, Target, Message };

// While it lives, the console shows standard output and standard error as
// the given code page; the pages before are restored at its end.
class ConsolePage {
public:
    explicit ConsolePage(CodePage page);
    ~ConsolePage();
    ConsolePage(const ConsolePage&) = delete;
    ConsolePage& operator=(const ConsolePage&) = delete;

private:
    CodePage out_;
    CodePage err_;
};

// The layer of engine operations on code modes and languages; the
// application's CEngine derives from it.
class CCodeDispatch : public EngineContext {
public:
    // ---- recoding ----------------------------------------------------------
    // Each writes the recoded text and its NUL into dst and returns dst.
    // The conversions keep the length, so dst needs strlen(text) + 1 bytes;
    // dst may be text itself.
    char* InputToOem(const char* text, char* dst);         // input mode -> internal
    char* OemToOutput(const char* text, char* dst);        // source text -> output mode
    char* OemToTargetOutput(const char* text, char* dst);  // target text -> output mode
    // A message text (internal code of the message language: 866 for the
    // Russian messages) -> output mode.
    char* MessageToOutput(const char* text, char* dst);

    // The code page of the bytes that InputToOem takes, and of those that
    // the output recodings write, in the modes and languages in force; the
    // console shows and reads text as these pages.
    CodePage InputCodePage() const;
    CodePage OutputCodePage(TextKind kind) const;

    // Further dispatchers by the output code mode.
    char* OutputCodeToAnsi(const char* text, char* dst);
    char* AnsiToOutputCode(const char* text, char* dst);
    char* SrcAnsiToOutputCode(const char* text, char* dst);

    // ---- languages ----------------------------------------------------------
    // 1 when the code (null: the source half of the pair) begins with "RU",
    // "EN" or "DE", letter case ignored.
    short IsSourceRu(const char* code = nullptr) const;
    short IsSourceEn(const char* code = nullptr) const;
    short IsSourceDe(const char* code = nullptr) const;
    short MatchSourceLanguage(const char* name) const;
    short IsSourceLanguage(const char* name) const { return MatchSourceLanguage(name); }
    short MatchTargetLanguage(const char* name) const;
    short MatchWorkingSource(const char* name) const;
    // With a buffer (3 bytes): the two letters copied into it, and it is
    // returned; without: "RU", "EN" or "DE" for the half, else null.
    const char* GetSourceLanguage(char* buf = nullptr) const;
    const char* GetTargetLanguage(char* buf = nullptr) const;

    void SetLanguages(short source, short target);
    short SetLanguagePair(const char* pair);
    char* GetLanguagePair(char* buf = nullptr);
    short SetLanguagePair2(const char* pair);
    char* GetLanguagePair2(char* buf = nullptr);
    char* SetSettingsPair(const char* text);
    char* SetSettingsTarget(const char* text);
    void SetWorkingPair(const char* pair);
    char* GetWorkingPair(char* buf = nullptr);
    void TouchSourceLanguage(const char* text) const;
    void TouchTargetLanguage(const char* text) const;
    short SwitchPairByText(const char* text);
    short SetLanguageFromWord(const char* word);

    // ---- letter functions of the source (Src) and target (Dst) language --
    short IsSrcAlpha(char ch) const;
    short IsDstAlpha(char ch) const;
    short IsSrcLower(char ch) const;
    short IsDstLower(char ch) const;
    short IsSrcUpper(char ch) const;
    short IsDstUpper(char ch) const;
    char ToSrcUpper(char ch) const;
    char ToDstUpper(char ch) const;
    char ToSrcLower(char ch) const;
    char ToDstLower(char ch) const;
    char* StrSrcUpr(char* s) const;
    char* StrDstUpr(char* s) const;
    char* StrSrcLwr(char* s) const;
    char* StrDstLwr(char* s) const;
    char* StrSrcAnsiUpr(char* s) const;
    char* StrDstAnsiUpr(char* s) const;
    char* StrSrcAnsiLwr(char* s) const;
    char* StrDstAnsiLwr(char* s) const;

    // Converters; like the kernel's, each returns a pointer to the NUL it
    // wrote, and src and dst may be the same buffer.
    char* SrcKoi8ToOem(const char* src, char* dst) const;
    char* SrcIsoToOem(const char* src, char* dst) const;
    char* SrcOemToKoi8(const char* src, char* dst) const;
    char* DstOemToKoi8(const char* src, char* dst) const;
    char* SrcOemToIso(const char* src, char* dst) const;
    char* DstOemToIso(const char* src, char* dst) const;
    char* SrcKoi8ToAnsi(const char* src, char* dst) const;
    char* DstKoi8ToAnsi(const char* src, char* dst) const;
    char* SrcIsoToAnsi(const char* src, char* dst) const;
    char* DstIsoToAnsi(const char* src, char* dst) const;
    char* SrcAnsiToKoi8(const char* src, char* dst) const;
    char* DstAnsiToKoi8(const char* src, char* dst) const;
    char* SrcAnsiToIso(const char* src, char* dst) const;
    char* DstAnsiToIso(const char* src, char* dst) const;
    char* SrcAnsiToOem(const char* src, char* dst) const;
    char* SrcOemToAnsi(const char* src, char* dst) const;
    char* DstAnsiToOem(const char* src, char* dst) const;
    char* DstOemToAnsi(const char* src, char* dst) const;
    char* WorkAnsiToOem(const char* src, char* dst) const;
    char* WorkOemToAnsi(const char* src, char* dst) const;
    char* SrcAnsiToOem2(const char* src, char* dst) const;
    char* DstAnsiToOem2(const char* src, char* dst) const;
    char* DstOemToAnsi2(const char* src, char* dst) const;
    char* SrcOemToMac(const char* src, char* dst) const;
    char* DstOemToMac(const char* src, char* dst) const;

    // ---- input checks (checks.cpp) --------------------------------------
    // A yes/no question on the console: 6 yes, 7 no, 2 cancel.
    short AskYesNo(const char* text);
    // 1 when nothing was asked, 0 when the question was cancelled, else
    // the answer (6 or 7).
    short CheckInputCode(const char* text);
    short CheckLanguage(const char* text);

protected:
    CCodeDispatch() = default;
    ~CCodeDispatch() = default;

private:
    // Source and target text taken as Russian (866 inside).
    bool SrcRussian() const;
    bool DstRussian() const;
    // Whether the Windows converters take 1251 for the half.
    bool SrcAnsiCyrillic() const;
    bool DstAnsiCyrillic() const;
    bool WorkAnsiCyrillic() const;
    char* Recode(const char* text, char* dst, short mode, bool ansi_cyrillic) const;
};

}  // namespace gorvan
