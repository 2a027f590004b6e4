// The application object: the settings record with its defaults, start-up
// and shutdown, the run over the input, banner and statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/codemode.h"
#include "app/intake.h"
#include "app/project.h"
#include "kernel/context.h"
#include "kernel/settings.h"
#include "kernel/strlex.h"
#include "platform/files.h"

namespace gorvan {

// The accepted values of the settings that switches and projects set; a
// value outside its range leaves the setting as it was.
struct SettingRange {
    long low;
    long high;
    bool holds(long v) const { return v >= low && v <= high; }
};
inline constexpr SettingRange kLineWidthRange{25, 3072};  // -R
inline constexpr SettingRange kColumnRange{0, 3072};      // -LI, -LO, -RI
inline constexpr SettingRange kMaxLinesRange{5, 25};      // -LH
inline constexpr SettingRange kLineSizeRange{81, 3072};   // -LS, stored plus 1
inline constexpr SettingRange kSpaceBreakRange{3, 15};    // -ES
// The last line of the input window when that is the first line (-LE 1):
// 0, the first line less 1, means no last line.
inline constexpr std::int32_t kLastLineIsFirst = -1;

class CDeEnEngine;
class CFindBuffer;
struct in_word;

// The engine mode of the program's start-up: the engine loads its
// dictionaries, word lists and prefix list.
inline constexpr short kTranslatingEngine = 2;

// One entry of a dictionary-name table: the open mode handed to dic_load
// and an owned copy of the file name (null ends the table).
struct DicNameEntry {
    std::uint8_t mode;
    char* name;
};

inline constexpr int kDicNameTables = 5;
inline constexpr int kDicNameEntries = 12;  // entries 0 to 9 hold names
inline constexpr int kDicListMax = 10;

// File names and directories, their NUL included: what the system takes
// (a project file stores names of up to 259 characters).
inline constexpr int kNameSize = static_cast<int>(kPathSize);

// Set by the help switches; the program then shows the help file and ends.
extern std::int16_t help_requested;

// The name of the help file in the program directory.
inline constexpr char kHelpFileName[] = "tamorpro.hlp";

class CEngine : public CCodeDispatch {
public:
    CEngine(int argc, char** argv);

    // The thirteen virtual operations, in the order of their slots.
    virtual ~CEngine();
    virtual short SetDefaults();
    virtual short SetDefaultFiles(const char* language_pair);
    virtual void BindSettings();
    virtual short Init(const char* program_path);
    virtual void Exit();
    virtual short Open();
    virtual void Close();
    virtual void EndRun(const char* in_name, const char* out_name);
    virtual short Run(short unused, const char* in_name, const char* out_name);
    virtual void PutText(const char* text);
    virtual void PutConvertedText(const char* text);
    virtual short SetOption(char* token);

    // Start-up as the program runs it: the settings cleared, Init, and an
    // entry in the kernel's handler table. The handler index, or -1 when
    // start-up fails.
    short Startup();
    short Shutdown();
    // Closes and deletes the translator in use and opens the next one on
    // the engine (the engine then owns it; none leaves the engine without
    // one): 1 when the next one opened.
    short UseTranslator(CDeEnEngine* next);
    short DefaultFileNames(short on);
    void ResetText();
    short SetDirectories();
    void ReportMissingPrefixList() const;
    void ReleaseForeignBytes(bool reader_holds_text);
    // Translates and writes the pending lines as one sentence.
    void FlushPendingLines(short flag);
    // A line read after the bytes for characters outside the code page ran
    // out: written as it was read, not analysed.
    void PutLineAsRead(char* line, short flag);

    // The dictionary set: the dictionary system, the dictionary-name
    // tables and the loading they drive.
    short CreateDictionaries(short shared);
    void DestroyDictionaries();
    short AllocDicNameTables();
    void FreeDicNameTables();
    DictionarySystem* GetDictionarySystem() const { return dics; }
    char* GetDicGBuf();
    char* GetDicEBuf();
    short SetDicName(short index, DicNameEntry* table, const char* name);
    short LoadDefaultDictionaries(DicNameEntry* table);
    short LoadDictionaries(DicNameEntry* table, short report);
    void NumberDictionaries();
    short SetDicList(const char* head, const char* list);
    void GetDicListOption(char* buffer, std::size_t size);
    short FillDicNameTable(short start, DicNameEntry* table, short queue_type);
    void FillCurrentDicNameTable(DicNameEntry* table);
    void UnloadAllDictionaries();
    short ReloadDictionaries1();
    short ReloadDictionaries2();
    void RefillDicNameTables1();
    void RefillDicNameTables2();
    void PrintMessage(const char* text);

    // The user word lists and the unknown-word files.
    short CreateFindBuffers();
    void DeleteFindBuffers();
    CFindBuffer* GetWordsNotBuffer() const { return words_buffer; }
    CFindBuffer* GetChangesBuffer() const { return changes_buffer; }
    void SetExternalWordsNot(char* text) { external_words = text; }
    // Loads the two user word lists and checks that a prefix list the user
    // named can be opened; 0 (said) when a list cannot be loaded whole or
    // one the user named cannot be opened: start-up then ends.
    short LoadUserLists();
    short IsInWordsNotList(const char* word);
    short OpenWordFiles();
    void CloseWordFiles();
    void WriteUnknownWord(const char* word);
    void WriteUnknownWordCls(const char* word, char word_class);

    // Project files.
    short OpenProject(const char* path);
    short LoadProject(const char* path);
    void ApplyProject();
    void NameProjectFiles(const char* path);
    short ReopenProject();
    short SaveProject(short mode);
    short SaveProjectAs(short mode, char* path, std::size_t path_size, const char* name);
    void MakeProjectName(const char* name, char* path, std::size_t path_size, const char* ext);
    short WriteProject(short mode, int value, const char* path);
    void MakeProjectHeader(PROJECT_HEADER* header, unsigned char mode, int value);
    void BuildProjectBody(short with_text, short length);
    // Whether the output may be written: an output name that a project
    // gave must lie in the project's folder (said when it does not).
    bool ProjectMayWrite(const char* out_name) const;

    // The settings record.
    void ClearSettings();
    tagENGINE_SETTINGS* GetSettings() { return &settings; }
    char* SetInFileName(const char* name);
    char* SetOutFileName(const char* name);

    // Command line, option files, subject names and help.
    short SetCmdLine();
    short SetOptions(char* text);
    short ReadOptionFile(const char* name);
    short SetNameList(const char* text, char* list);
    short ShowHelpFile(const char* path);
    short GetOptionStatus() const { return option_status; }

    // The sentence's path, stage by stage (README, "Layout").
    //
    // The run (app/run.cpp): reads the input line by line, recodes each line
    // and hands it to the line intake.
    short TranslateConsole();
    short TranslateInputFile(short flag);
    short OpenInputFile(const char* name);

    // Line intake and sentence assembly (app/intake.cpp; its records and
    // flags in app/intake.h):
    // collects lines until a sentence is complete, joins its text and hands
    // it to the road of one sentence, then has its output written.
    short ProcessLine(char* line, short length, short flag);
    short ParseLineStart(short length, char* line);
    short CountLineTokens(char* line, const char* marks, short record_limit, bool* cut_short);
    bool OpensWithPlainWord(const char* line, const char* first);
    void CompletePendingTokenCount();
    short SplitSentences(char* line, short flag, short status);
    short TranslateLines(short flag, short count, char end_char);
    char* FindSentenceEnd(char* text, char* terminator_out);
    short IsSentenceStart(const char* text);
    short IsNotSentenceStart(const char* text);
    short IsSentenceEndAt(const char* start, const char* stop);
    short IsAbbreviation(const char* start, const char* stop);

    // The road of one sentence (app/sentence.cpp): text -> tokenizer ->
    // word queue -> translator (finder, parser, generator) -> output text.
    short TranslateSentence(char* text, QUE_PAIR* queue, char end_char, short flag);

    // Tokenizer (app/tokenizer.cpp): the text of a sentence into the records
    // of its word queue.
    // The line-start test (end_char '=') may stop once the queue holds
    // record_limit records and a word; cut_short then tells so.
    short Tokenize(char* text, QUE_PAIR* queue, char end_char, short record_limit = 0,
                   bool* cut_short = nullptr);
    in_word* EnqueueToken(QUE_PAIR* queue, const char* token, short* counter, short column);
    short IsLeadingPunct(const char* text);
    short IsTrailingPunct(const char* position);
    short GetTabDelimiter() const { return settings.TabDelimiter; }
    void SetTabDelimiter(short value) { settings.TabDelimiter = value; }

    // Output (app/output.cpp): the output text of a sentence from its word
    // queue, its re-wrapping, and every write of text for the user (PutText
    // and PutConvertedText, above, too).
    // BuildOutput appends the sentence's output text to out, whatever its
    // length; RewrapOutput pours it into lines of the source layout
    // (rewrapped).
    short BuildOutput(QUE_PAIR* queue, std::string& out, short flag);
    short RewrapOutput(const std::string& text, const char* tail, short n);
    short PutSentence(short unused, short with_terminator, const char* tail, short n);
    void PutSourceWords(short with_terminator, short n);
    void PutMeanings(const char* tail, short n);
    void WriteTarget(const char* text);
    void WriteTarget(std::string& text);  // recodes the text in place
    void WriteOut(const char* text);
    void WriteOutFile(const char* text);
    void WriteOutUtf8(const std::string& text);  // to an output written in UTF-8
    short OpenOutputFile(const char* name);
    // Closes the output file; a failing close is a write error.
    void CloseOutputFile(const char* out_name);

    // Banner, statistics, clocks and label tables.
    void ShowBanner(const char* in_name, const char* out_name);
    void ShowStatistics(const char* in_name, const char* out_name);
    short FormatStatistics(char* buf, std::size_t size);
    void ResetStatistics();
    void AddTranslateTime();
    short ResetLabelTable(short index);
    void FreeLabelTables();
    std::int32_t GetLabelCount(short index) const;

    // Accessors of the settings record.
    // clang-format off
#define GV_GET(type, name) \
    type Get##name() const { return settings.name; }
#define GV_GETSET(type, name) \
    GV_GET(type, name) \
    void Set##name(type value) { settings.name = value; }
    GV_GETSET(std::int16_t, SpareValue1) GV_GETSET(std::int16_t, SpareValue2)
    GV_GETSET(std::int16_t, InputCode) GV_GETSET(std::int16_t, OutputCode)
    GV_GETSET(std::int16_t, HelpLanguage) GV_GETSET(std::int16_t, MessageLanguage)
    GV_GETSET(std::int16_t, SpareValue3) GV_GETSET(std::int16_t, StartArgument)
    GV_GETSET(std::int16_t, RunLetter) GV_GETSET(std::int16_t, EngineMode)
    GV_GETSET(std::int16_t, RunState) GV_GETSET(std::int16_t, RunValue1) GV_GET(std::int16_t, RunValue2)
    GV_GETSET(std::int16_t, RunValue3) GV_GETSET(std::int16_t, RunValue4)
    GV_GETSET(std::int16_t, ProjectTextFlag) GV_GETSET(std::int16_t, RunValue5)
    GV_GETSET(std::int16_t, RunValue6) GV_GETSET(std::int16_t, StopStatus)
    GV_GETSET(std::int16_t, HookValue) GV_GETSET(std::int16_t, StartArgument13)
    GV_GETSET(std::int16_t, RunValue7) GV_GETSET(std::int16_t, RunValue8)
    GV_GETSET(std::int16_t, RunValue9) GV_GETSET(std::int32_t, SpareValue4)
    GV_GET(char*, InFileName) GV_GET(char*, OutFileName)
    GV_GETSET(std::int16_t, OptionST) GV_GETSET(std::int16_t, AltAlways)
    GV_GETSET(std::int16_t, AltOnMeanings) GV_GETSET(std::int16_t, TokenClass)
    GV_GETSET(char, InputSource)
    GV_GETSET(std::int16_t, ProjectSaveMode) GV_GETSET(std::int16_t, StartOption)
    GV_GETSET(std::int16_t, OptionQQ) GV_GETSET(char, OutputOpenMode)
    GV_GETSET(std::int16_t, BeepAtEnd) GV_GETSET(std::int16_t, OptionSI)
    GV_GETSET(std::int16_t, EchoToStderr) GV_GETSET(std::int16_t, OptionFL)
    GV_GETSET(std::int16_t, EchoSource) GV_GET(std::int16_t, OutputToFile)
    GV_GETSET(std::int16_t, KeepLayout) GV_GETSET(std::int16_t, GermanTranscription)
    GV_GETSET(std::int16_t, OptionEE) GV_GETSET(std::int16_t, SpareValue7)
    GV_GETSET(std::int16_t, OptionM) GV_GETSET(std::int16_t, WriteUnknown)
    GV_GETSET(std::int16_t, OptionUW) GV_GETSET(std::int16_t, OptionAR)
    GV_GETSET(std::int16_t, LabelsOn) GV_GETSET(std::int16_t, OptionLO)
    GV_GETSET(std::int16_t, LineWidth) GV_GETSET(std::int16_t, TransliterateOutput)
    GV_GETSET(std::int16_t, TransliterateEntries) GV_GETSET(std::int16_t, RegionTranslit)
    GV_GETSET(std::int16_t, OptionLI) GV_GETSET(std::int16_t, OptionRI)
    GV_GETSET(std::int16_t, OptionSM) GV_GETSET(std::int16_t, ShowAlternatives)
    GV_GETSET(std::int16_t, OptionWM) GV_GETSET(std::int16_t, SkipSyntax)
    GV_GETSET(std::int16_t, ShowBanner) GV_GETSET(std::int16_t, SpareValue12)
    GV_GETSET(std::int16_t, OptionAt) GV_GETSET(std::int16_t, LineBreakMode)
    GV_GET(std::int16_t, MaxLines) GV_GET(std::int16_t, LineSize)
    GV_GET(std::int16_t, ShortLineLimit) GV_GET(std::int16_t, SpaceBreakLength)
    GV_GETSET(std::int16_t, SubjectListFlag) GV_GETSET(std::int16_t, ClassFilterInclude)
    GV_GETSET(std::int32_t, LinesRead) GV_GETSET(std::int32_t, LinesWritten)
    GV_GETSET(std::int32_t, CharCount) GV_GETSET(std::int32_t, WordCount)
    GV_GETSET(std::int32_t, SentenceCount) GV_GETSET(std::int32_t, UnknownCount)
    GV_GETSET(std::int32_t, FlaggedCount) GV_GETSET(std::int64_t, RunStart)
    GV_GETSET(std::int64_t, SentenceStart) GV_GETSET(double, TranslateTime)
    GV_GETSET(double, ElapsedTime) GV_GETSET(std::int16_t, StatLines)
    GV_GETSET(std::int16_t, StatFound) GV_GETSET(std::int16_t, StatPercent)
    GV_GETSET(std::int16_t, StatSpeed) GV_GETSET(std::int16_t, StatTime)
    GV_GETSET(std::int16_t, StatCharge) GV_GETSET(std::int16_t, SpareValue14)
    GV_GETSET(float, Price) GV_GETSET(std::int16_t, SilentChecks)
    GV_GETSET(std::int16_t, SpareValue15) GV_GETSET(std::int16_t, SpareValue16)
    GV_GETSET(std::int16_t, SpareValue18) GV_GETSET(std::int16_t, SpareValue19)
    GV_GETSET(std::int16_t, SpareValue20)
#undef GV_GETSET
#undef GV_GET

    short GetRunKind() const { return settings.RunLetter; }
    // clang-format on
    void SetRunKind(short value) { settings.RunLetter = value; }
    void SetOutputToFile(short value);
    const char* GetInputCodeName() const;
    const char* GetOutputCodeName() const;
    void SetInputCodeName(const char* name);
    void SetOutputCodeName(const char* name);
    char* FormatInputPair(char* buf, std::size_t size) const;
    char* FormatOutputPair(char* buf, std::size_t size) const;
    short ParseInputPair(const char* text);
    short ParseOutputPair(const char* text);
    void SetShortLineLimit(short value);
    void SetSpaceBreakLength(short value);
    const char* GetSpaceBreak() const { return settings.SpaceBreak; }
    CListFile* GetWordList() const;

    // Text fields. The setters of the names refuse a name that does not
    // fit (a message names it) and then return null; the other text
    // setters cut the text to the field.
    char* GetUserDictionary();
    char* SetUserDictionary(const char* text);
    char* GetPrefixListFile();
    char* SetPrefixListFile(const char* text);
    char* GetWordsNotFile();
    char* SetWordsNotFile(const char* text);
    char* GetInputName() { return settings.InputName; }
    char* SetInputName(const char* text);
    char* GetOutputName() { return settings.OutputName; }
    char* SetOutputName(const char* text);
    char* GetProjectFile() { return settings.ProjectFile; }
    char* SetProjectFile(const char* text);
    char* GetProgramDir() { return settings.ProgramDir; }
    char* SetProgramDir(const char* text);
    char* GetDataDir() { return settings.DataDir; }
    char* SetDataDir(const char* text);
    char* GetHelpFile() { return settings.HelpFile; }
    char* SetHelpFile(const char* text);
    char* GetStartDir() { return settings.StartDir; }
    char* SetStartDir(const char* text);
    char* GetTempDir() { return settings.TempDir; }
    char* SetTempDir(const char* text);
    char* GetUnknownWordsFile() { return settings.UnknownWordsFile; }
    char* SetUnknownWordsFile(const char* text);
    char* GetUnknownEnFile() { return settings.UnknownEnFile; }
    char* SetUnknownEnFile(const char* text);
    char* GetChangesFile() { return settings.ChangesFile; }
    char* SetChangesFile(const char* text);
    char* GetSpellFile() { return settings.SpellFile; }
    char* SetSpellFile(const char* text);
    char* GetSpareFile() { return settings.SpareFile; }
    char* SetSpareFile(const char* text);
    char* GetClassFilter() { return settings.ClassFilter; }
    char* SetClassFilter(const char* text);
    char* GetSaveClassFilter() { return settings.SaveClassFilter; }
    char* SetSaveClassFilter(const char* text);
    char* GetMarkOpen() { return settings.MarkOpen; }
    char* SetMarkOpen(const char* text);
    char* GetMarkClose() { return settings.MarkClose; }
    char* SetMarkClose(const char* text);
    char* GetAltOpen() { return settings.AltOpen; }
    char* SetAltOpen(const char* text);
    char* GetAltClose() { return settings.AltClose; }
    char* SetAltClose(const char* text);
    char* GetPriceText() { return settings.PriceText; }
    char* SetPriceText(const char* text);
    // Gives the markers that hold characters the code page lacks the bytes
    // those stand for now; before each line is taken in.
    void PlaceMarkers();

    // The engine's own fields.
    int argc;
    char** argv;
    char* program_path;
    std::int16_t handler_index = -1;
    CDeEnEngine* translator = nullptr;  // owned; opened on the engine by Open
    char* user_dic_name = nullptr;      // into the settings record (BindSettings)
    char* prefix_list_name = nullptr;
    char* words_list_name = nullptr;
    CFindBuffer* words_buffer = nullptr;
    CFindBuffer* changes_buffer = nullptr;
    char* external_words = nullptr;
    std::FILE* in_file = nullptr;
    std::FILE* out_file = nullptr;
    std::FILE* unknown_file = nullptr;
    std::FILE* unknown_en_file = nullptr;
    std::int16_t end_of_input = 0;
    std::int16_t stdout_tty = 0;
    std::int16_t input_from_file = 0;
    std::int16_t output_to_file = 0;
    std::int32_t file_start_pos = 0;
    char* line_buffer = nullptr;  // kLineBufferSize bytes
    std::int16_t option_status = 0;
    std::int16_t project_error = 0;
    std::int16_t project_failed = 0;  // a project named at start-up could not be loaded
    PROJECT_HEADER project_header{};
    unsigned char* project_body = nullptr;  // held only while a project is read or written
    std::size_t project_body_size = 0;
    std::int32_t project_value = 0;  // the header value taken over from the first project
    bool project_value_taken = false;
    char console_prompt[80] = {};  // written after the banner; projects replace it
    char project_pair[5] = {};
    char subject_name[31] = {};
    char subject_name2[31] = {};
    std::int16_t region_flags[5] = {};
    QUE_PAIR scratch{nullptr, que_self(&scratch)};
    CStrLex token_scanner{" \t\f\v\n"};
    std::int16_t dic_list_flag = 0;
    std::int16_t dic_count = 0;
    DicNameEntry* dic_tables[kDicNameTables] = {};
    DicNameEntry* dic_table = nullptr;  // the current table, one of the five
    std::int16_t subject_count = 0;
    std::int16_t input_named = 0;  // names given on the command line
    std::int16_t output_named = 0;
    std::int16_t words_list_named = 0;   // "#name": a missing list is an error, not an empty one
    std::int16_t prefix_list_named = 0;  // "+name"
    std::int16_t lists_failed = 0;       // a user list could not be loaded
    // The output name is one a project gave, and the folder of that
    // project: only a file in that folder is written (ProjectMayWrite).
    std::int16_t project_output = 0;
    std::string project_folder;

    // Line and sentence state; the buffers are allocated by Open with the
    // pending-line limit and the line size in force then.
    text_line* lines = nullptr;
    char** line_texts = nullptr;
    std::int16_t open_max_lines = 0;
    std::int16_t open_line_size = 0;
    std::int16_t pending_count = 0;
    std::int16_t sentence_lines = 0;
    std::int16_t cut_rest = 0;
    std::int16_t sentence_flagged = 0;
    char* sentence_text = nullptr;
    std::string joined_lines;            // the text of the sentence in hand
    std::string output_text;             // the output text of the sentence in hand
    std::vector<std::string> rewrapped;  // its lines in the source layout (-F)
    std::string target_text;             // the line of its translation as written
    char* prefix_copy = nullptr;
    char* terminator = nullptr;
    char* prefix_buffer = nullptr;
    char* rest_buffer = nullptr;
    char pending_marks[kMaxMarks + 1] = {};  // format marks waiting for the next record
    std::int16_t rewrap_column = 0;          // where the last re-wrapped line ended
    std::int16_t write_failed = 0;           // a write to the output failed
    std::int16_t read_failed = 0;            // reading the input failed
    FreshOutput fresh_output;                // the output written afresh (-N)
    bool output_fresh = false;               // out_file is fresh_output's
    std::size_t lines_as_read = 0;           // lines of the run written as read, not analysed

    // The four markers (region open and close, alternatives open and
    // close) as typed: a character that the code page lacks, with the
    // marker's other byte.
    static constexpr int kMarkers = 4;
    struct MarkerText {
        bool foreign = false;
        char32_t chars[2] = {};
        char bytes[2] = {};
    };
    MarkerText markers[kMarkers];
    char* SetMarker(int which, char (&field)[3], const char* text);

    // The pending marks when the last line was tested.
    char line_test_marks[kMaxMarks + 1] = {};

private:
    void FreeTextBuffers();
};

// Does nothing; the help file follows it.
void help_prelude();

// The token scanner of the command line: cuts a text into tokens that each
// begin with one switch; null text goes on with the text in hand.
char* opt_token(char* text, const char* delimiters, char* out);

}  // namespace gorvan
