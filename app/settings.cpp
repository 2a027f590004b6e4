// The settings record: clearing, defaults, binding and the accessors.
#include <cstring>
#include <charconv>

#include "app/engine.h"
#include "kernel/util.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Copies a text into a fixed field, cut to the field and NUL-terminated.
template <std::size_t N>
char* copy_cut(char (&field)[N], const char* text) {
    copy_text(field, N, text);
    return field;
}

void report_too_long(const char* text) { con_printf(stderr, "Name too long: %s\n", text); }

// Copies a name into its field; a name that does not fit is refused.
char* copy_name(char (&field)[kNameSize], const char* text) {
    if (!text) text = "";
    const std::size_t n = std::strlen(text);
    if (n > kNameSize - 1) {
        report_too_long(text);
        return nullptr;
    }
    std::memmove(field, text, n + 1);
    return field;
}

// The same for a directory, which gets a path separator at its end.
char* copy_dir(char (&field)[kNameSize], const char* text) {
    if (!text) text = "";
    std::size_t n = std::strlen(text);
    const bool has_sep = n > 0 && (text[n - 1] == '/' || text[n - 1] == '\\');
    if (n + (has_sep ? 0 : 1) > kNameSize - 1) {
        report_too_long(text);
        return nullptr;
    }
    std::memmove(field, text, n);
    if (!has_sep) field[n++] = kPathSep;
    field[n] = '\0';
    return field;
}

// A decimal number at the start of a text (leading blanks, a sign, digits).
long leading_number(const char* text) {
    while (is_blank(*text)) ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    long value = 0;
    for (; *text >= '0' && *text <= '9' && value < 100000000L; ++text) value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

short parse_pair(const char* text, std::int16_t& first, std::int16_t& second) {
    if (!text) return 0;
    const char* last_blank = std::strrchr(text, ' ');
    if (!last_blank) return 0;
    first = static_cast<std::int16_t>(leading_number(text));
    second = static_cast<std::int16_t>(leading_number(last_blank + 1));
    return 1;
}

const char* code_name(int code) {
    switch (code) {
        case 1:
            return "ansi";
        case 2:
            return "mac";
        case 3:
            return "koi8";
        case 4:
            return "iso";
        case 5:
            return "qwerty";
        case 6:
            return "html";
        default:
            return "oem";
    }
}

void set_code_from_name(std::int16_t& field, const char* name) {
    if (!name) return;
    switch (name[0]) {
        case 'a':
            field = 1;
            break;
        case 'm':
            field = 2;
            break;
        case 'k':
            field = 3;
            break;
        case 'i':
            field = 4;
            break;
        case 'q':
            field = 5;
            break;
        case 'h':
            field = 6;
            break;
        case 'o':
            field = 0;
            break;
        default:
            break;
    }
}

}  // namespace

void CEngine::ClearSettings() {
    EngineContext* owner = settings.owner;
    std::memset(static_cast<void*>(&settings), 0, sizeof settings);
    settings.owner = owner;
}

short CEngine::SetDefaults() {
    tagENGINE_SETTINGS& s = settings;
    s.OwnedBuffer1 = nullptr;
    s.OwnedBuffer2 = nullptr;
    s.SpareValue6 = 0;
    if (s.LanguagePair[0] == '\0') copy_cut(s.LanguagePair, "DEEN");
    SetDefaultFiles(s.LanguagePair);
    SetInFileName("*.*");
    SetOutFileName("*.*");
    s.SpareValue5 = 0;
    BindSettings();
    user_dic_name[0] = '\0';
    s.InputSource = 'F';
    s.ProjectFile[0] = '\0';
    s.ProgramDir[0] = '\0';
    s.DataDir[0] = '\0';
    s.HelpFile[0] = '\0';
    s.StartDir[0] = '\0';
    s.TempDir[0] = '\0';

    s.OptionST = 0;
    s.AltAlways = 0;
    s.AltOnMeanings = 0;
    s.TokenClass = 0;
    s.InputCode = 0;
    s.OutputCode = 0;
    s.HelpLanguage = 0;
    s.MessageLanguage = 0;
    s.ProjectSaveMode = 1;
    s.StartOption = 0;
    s.OptionQQ = 0;
    s.OutputOpenMode = 'A';
    s.BeepAtEnd = 1;
    s.OptionSI = 0;
    s.EchoToStderr = 0;
    s.OptionFL = 0;
    s.EchoSource = 0;
    s.OutputToFile = 0;
    s.KeepLayout = 0;
    s.GermanTranscription = 0;
    s.OptionEE = 0;
    s.SpareValue7 = 0;
    s.OptionM = 1;
    s.OptionUW = 0;
    s.OptionAR = 1;
    s.LabelsOn = 1;
    s.OptionLO = 0;
    s.LineWidth = 72;
    s.SpareValue8 = 1;
    s.TransliterateOutput = 0;
    s.RegionTranslit = 0;
    s.OptionLI = 0;
    s.OptionRI = 3072;
    s.OptionSM = 0;
    s.ShowAlternatives = 0;
    s.OptionWM = 0;
    s.SpareValue9 = 0;
    s.SpareValue10 = 0;
    s.SpareValue11 = 1;
    s.TabDelimiter = 0;
    s.SkipSyntax = 0;
    s.ShowBanner = 1;
    s.SpareValue12 = 0;
    s.LineBreakMode = 0;
    s.MaxLines = 20;
    s.LineSize = 3073;
    s.ShortLineLimit = 0;
    s.SpaceBreakLength = 0;
    copy_cut(s.SpaceBreak, "      ");
    s.StartByte = -1;
    s.CharLimit = -1;
    s.FirstLine = 0;
    s.LastLine = 0;
    s.StartColumn = 0;
    s.CutColumn = 0;
    s.SubjectListFlag = 1;
    std::memset(s.SubjectList1, 0, sizeof s.SubjectList1);
    std::memset(s.SpareList1, 0, sizeof s.SpareList1);
    std::memset(s.SubjectList2, 0, sizeof s.SubjectList2);
    std::memset(s.SpareList2, 0, sizeof s.SpareList2);
    s.ClassFilterInclude = 1;
    copy_cut(s.ClassFilter, "VN");
    copy_cut(s.SaveClassFilter, "all");
    copy_cut(s.MarkOpen, "{~");
    copy_cut(s.MarkClose, "~}");
    copy_cut(s.AltOpen, "{");
    copy_cut(s.AltClose, "}");
    s.OptionBW = 0;
    s.OutputToFileSaved = 0;
    s.SpareValue13 = 0;
    s.WindowCharCount = 0;
    s.SpareDouble = 0.0;
    s.LabelSortCount = 0;

    ResetStatistics();

    s.Price = 0.1f;
    copy_cut(s.PriceText, ".10");
    s.StatLines = 1;
    s.StatFound = 1;
    s.StatPercent = 1;
    s.StatSpeed = 1;
    s.StatTime = 1;
    s.StatCharge = 1;
    s.SpareValue16 = 1;
    s.SpareValue17 = 0;
    s.SpareValue18 = 1;
    s.SpareValue19 = 1;
    s.SpareValue20 = 1;
    return 1;
}

short CEngine::SetDefaultFiles(const char* /*language_pair*/) {
    copy_cut(settings.UnknownWordsFile, "unkndeen.unw");
    copy_cut(settings.UnknownEnFile, "unknen.ung");
    copy_cut(settings.PrefixListFile, "prefdeen.pre");
    copy_cut(settings.WordsNotFile, "words.not");
    copy_cut(settings.ChangesFile, "changes.cha");
    copy_cut(settings.SpellFile, "spell_de.cha");
    return 1;
}

void CEngine::BindSettings() {
    words_list_name = settings.WordsNotFile;
    dic_table = dic_tables[0];
    copy_cut(settings.UnknownWordsFile, "unkndeen.unw");
    copy_cut(settings.UnknownEnFile, "unknen.ung");
    user_dic_name = settings.UserDictionary;
    prefix_list_name = settings.PrefixListFile;
    subject_list1 = settings.SubjectList1;
    subject_list2 = settings.SubjectList2;
    settings.InFileName = settings.InputName;
    settings.OutFileName = settings.OutputName;
    copy_cut(settings.WorkingPair, settings.LanguagePair);
}

char* CEngine::SetInFileName(const char* name) {
    if (!name) return nullptr;
    char* field = copy_name(settings.InputName, name);
    if (field) settings.InFileName = field;
    return field;
}

char* CEngine::SetOutFileName(const char* name) {
    if (!name) return nullptr;
    char* field = copy_name(settings.OutputName, name);
    if (field) settings.OutFileName = field;
    return field;
}

void CEngine::SetOutputToFile(short value) {
    settings.OutputToFile = value;
    settings.OutputToFileSaved = value;
}

const char* CEngine::GetInputCodeName() const { return code_name(settings.InputCode); }
const char* CEngine::GetOutputCodeName() const { return code_name(settings.OutputCode); }
void CEngine::SetInputCodeName(const char* name) { set_code_from_name(settings.InputCode, name); }
void CEngine::SetOutputCodeName(const char* name) { set_code_from_name(settings.OutputCode, name); }

char* CEngine::FormatInputPair(char* buf, std::size_t size) const {
    format_c(buf, size, "%04d %04d", settings.OptionLI, settings.OptionRI);
    return buf;
}

char* CEngine::FormatOutputPair(char* buf, std::size_t size) const {
    format_c(buf, size, "%04d %04d", settings.OptionLO, settings.LineWidth);
    return buf;
}

short CEngine::ParseInputPair(const char* text) {
    return parse_pair(text, settings.OptionLI, settings.OptionRI);
}
short CEngine::ParseOutputPair(const char* text) {
    return parse_pair(text, settings.OptionLO, settings.LineWidth);
}

void CEngine::SetShortLineLimit(short value) {
    if (value > 0) CompletePendingTokenCount();
    if (value >= 0) settings.ShortLineLimit = value;
}

void CEngine::SetSpaceBreakLength(short value) {
    if (value != 0 && !kSpaceBreakRange.holds(value)) return;
    settings.SpaceBreakLength = value;
    std::memset(settings.SpaceBreak, ' ', 15);
    settings.SpaceBreak[value] = '\0';
}

CListFile* CEngine::GetWordList() const {
    const EngineContext* owner = settings.owner;
    return owner ? owner->prefix_list : nullptr;
}

char* CEngine::GetUserDictionary() {
    BindSettings();
    return user_dic_name;
}
char* CEngine::SetUserDictionary(const char* text) {
    BindSettings();
    return copy_name(settings.UserDictionary, text);
}
char* CEngine::GetPrefixListFile() {
    BindSettings();
    return prefix_list_name;
}
char* CEngine::SetPrefixListFile(const char* text) {
    BindSettings();
    prefix_list_named = 1;
    return copy_name(settings.PrefixListFile, text);
}
char* CEngine::GetWordsNotFile() {
    BindSettings();
    return words_list_name;
}
char* CEngine::SetWordsNotFile(const char* text) {
    BindSettings();
    words_list_named = 1;
    return copy_name(settings.WordsNotFile, text);
}

char* CEngine::SetInputName(const char* text) { return copy_name(settings.InputName, text); }
char* CEngine::SetOutputName(const char* text) {
    project_output = 0;  // the user's own choice
    return copy_name(settings.OutputName, text);
}
char* CEngine::SetProjectFile(const char* text) { return copy_name(settings.ProjectFile, text); }
char* CEngine::SetProgramDir(const char* text) { return copy_dir(settings.ProgramDir, text); }
char* CEngine::SetDataDir(const char* text) { return copy_dir(settings.DataDir, text); }
char* CEngine::SetHelpFile(const char* text) { return copy_dir(settings.HelpFile, text); }
char* CEngine::SetStartDir(const char* text) { return copy_dir(settings.StartDir, text); }
char* CEngine::SetTempDir(const char* text) { return copy_dir(settings.TempDir, text); }
char* CEngine::SetUnknownWordsFile(const char* text) { return copy_name(settings.UnknownWordsFile, text); }
char* CEngine::SetUnknownEnFile(const char* text) { return copy_name(settings.UnknownEnFile, text); }
char* CEngine::SetChangesFile(const char* text) { return copy_name(settings.ChangesFile, text); }
char* CEngine::SetSpellFile(const char* text) { return copy_name(settings.SpellFile, text); }
char* CEngine::SetSpareFile(const char* text) { return copy_name(settings.SpareFile, text); }
char* CEngine::SetClassFilter(const char* text) { return copy_cut(settings.ClassFilter, text); }

char* CEngine::SetSaveClassFilter(const char* text) {
    if (!text) text = "";
    const bool all = text[0] == '\0' || ((text[0] | 0x20) == 'a' && (text[1] | 0x20) == 'l' &&
                                         (text[2] | 0x20) == 'l' && text[3] == '\0');
    return copy_cut(settings.SaveClassFilter, all ? "all" : text);
}

char* CEngine::SetMarkOpen(const char* text) { return SetMarker(0, settings.MarkOpen, text); }
char* CEngine::SetMarkClose(const char* text) { return SetMarker(1, settings.MarkClose, text); }
char* CEngine::SetAltOpen(const char* text) { return SetMarker(2, settings.AltOpen, text); }
char* CEngine::SetAltClose(const char* text) { return SetMarker(3, settings.AltClose, text); }

// A character that the code page lacks stands in text as a byte lent to it
// for the time the text is in hand: a marker keeps the character itself
// and gets the byte of the moment before each line (PlaceMarkers).
char* CEngine::SetMarker(int which, char (&field)[3], const char* text) {
    copy_cut(field, text);
    MarkerText& m = markers[which];
    m = MarkerText{};
    for (int k = 0; k < 2 && field[k]; ++k) {
        m.chars[k] = con_foreign_char(static_cast<unsigned char>(field[k]));
        m.bytes[k] = m.chars[k] ? '?' : field[k];
        if (m.chars[k]) m.foreign = true;
    }
    return field;
}

void CEngine::PlaceMarkers() {
    char* fields[kMarkers] = {settings.MarkOpen, settings.MarkClose, settings.AltOpen, settings.AltClose};
    for (int i = 0; i < kMarkers; ++i) {
        const MarkerText& m = markers[i];
        if (!m.foreign) continue;
        bool held = true;
        for (int k = 0; k < 2; ++k) {
            const int b = m.chars[k] ? con_foreign_byte_if_free(m.chars[k]) : 0;
            if (m.chars[k] && b == 0) held = false;
            fields[i][k] = b > 0 ? static_cast<char>(b) : m.bytes[k];
        }
        fields[i][2] = '\0';
        // With no byte free the text cannot hold the character: a marker of
        // the text then meets nothing, the marks of alternatives show "?".
        if (!held && i < 2) fields[i][0] = '\0';
    }
}

char* CEngine::SetPriceText(const char* text) {
    copy_cut(settings.PriceText, text);
    // The decimal value, read without regard to the process locale.
    const char* p = settings.PriceText;
    while (is_blank(*p)) ++p;
    if (*p == '+') ++p;
    double value = 0.0;
    const char* end = p + std::strlen(p);
    if (std::from_chars(p, end, value).ec != std::errc()) value = 0.0;
    settings.Price = static_cast<float>(value);
    return settings.PriceText;
}

}  // namespace gorvan
