// The settings record of a run: every switch, name, counter and clock.
// Its stored form (the body of project files) is a packed little-endian
// image of 6271 bytes; GV_SETTINGS_FIELDS lists every field of that image
// in order with its offset, size and kind, so the in-memory record and the
// image reader and writer come from one list.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gorvan {

class EngineContext;

// X(offset, size, kind, name). Kinds: RES reserved bytes, I16/I32 signed
// integers, F32/F64 IEEE floats, TIME 32-bit seconds on disk, PTR a pointer
// stored as 4 bytes, CHR one character, TXT a NUL-terminated text field,
// NAME the name of a file or directory: a text field of the size given on
// disk, but of kPathSize in memory, so that a run takes any name the
// system does (a stored image holds names of up to 259 characters).
#define GV_SETTINGS_FIELDS(X)             \
    X(0, 162, RES, Reserved0)             \
    X(162, 2, I16, SpareValue1)           \
    X(164, 2, I16, SpareValue2)           \
    X(166, 5, TXT, LanguagePair)          \
    X(171, 5, TXT, LanguagePair2)         \
    X(176, 2, I16, InputCode)             \
    X(178, 2, I16, OutputCode)            \
    X(180, 2, I16, HelpLanguage)          \
    X(182, 2, I16, MessageLanguage)       \
    X(184, 2, I16, SpareValue3)           \
    X(186, 2, RES, Reserved186)           \
    X(188, 2, I16, StartArgument)         \
    X(190, 2, I16, RunLetter)             \
    X(192, 2, I16, EngineMode)            \
    X(194, 2, I16, RunState)              \
    X(196, 2, I16, RunValue1)             \
    X(198, 2, I16, RunValue2)             \
    X(200, 2, RES, Reserved200)           \
    X(202, 2, I16, RunValue3)             \
    X(204, 2, I16, RunValue4)             \
    X(206, 2, I16, ProjectTextFlag)       \
    X(208, 2, I16, RunValue5)             \
    X(210, 2, I16, RunValue6)             \
    X(212, 2, I16, StopStatus)            \
    X(214, 2, I16, HookValue)             \
    X(216, 2, I16, StartArgument13)       \
    X(218, 2, I16, RunValue7)             \
    X(220, 26, RES, Reserved220)          \
    X(246, 4, PTR, OwnedBuffer1)          \
    X(250, 4, PTR, OwnedBuffer2)          \
    X(254, 4, RES, Reserved254)           \
    X(258, 2, I16, RunValue8)             \
    X(260, 2, I16, RunValue9)             \
    X(262, 4, I32, SpareValue4)           \
    X(266, 4, PTR, InFileName)            \
    X(270, 4, PTR, OutFileName)           \
    X(274, 4, I32, SpareValue5)           \
    X(278, 2, RES, Reserved278)           \
    X(280, 2, I16, OptionST)              \
    X(282, 2, I16, AltAlways)             \
    X(284, 2, I16, AltOnMeanings)         \
    X(286, 2, I16, TokenClass)            \
    X(288, 2, I16, SpareValue6)           \
    X(290, 260, NAME, UserDictionary)     \
    X(550, 260, NAME, PrefixListFile)     \
    X(810, 260, NAME, WordsNotFile)       \
    X(1070, 260, NAME, SecondUserFile)    \
    X(1330, 520, RES, Reserved1330)       \
    X(1850, 1, CHR, InputSource)          \
    X(1851, 260, NAME, InputName)         \
    X(2111, 260, NAME, OutputName)        \
    X(2371, 260, NAME, ProjectFile)       \
    X(2631, 260, NAME, ProgramDir)        \
    X(2891, 260, NAME, DataDir)           \
    X(3151, 260, NAME, HelpFile)          \
    X(3411, 260, NAME, StartDir)          \
    X(3671, 260, NAME, TempDir)           \
    X(3931, 260, NAME, UnknownWordsFile)  \
    X(4191, 260, NAME, UnknownEnFile)     \
    X(4451, 260, NAME, ChangesFile)       \
    X(4711, 2, I16, ProjectSaveMode)      \
    X(4713, 2, I16, StartOption)          \
    X(4715, 2, I16, OptionQQ)             \
    X(4717, 1, CHR, OutputOpenMode)       \
    X(4718, 2, I16, BeepAtEnd)            \
    X(4720, 2, I16, OptionSI)             \
    X(4722, 2, I16, EchoToStderr)         \
    X(4724, 2, I16, OptionFL)             \
    X(4726, 2, I16, EchoSource)           \
    X(4728, 2, I16, OutputToFile)         \
    X(4730, 2, I16, KeepLayout)           \
    X(4732, 2, I16, GermanTranscription)  \
    X(4734, 2, I16, OptionEE)             \
    X(4736, 2, I16, SpareValue7)          \
    X(4738, 2, I16, OptionM)              \
    X(4740, 2, I16, WriteUnknown)         \
    X(4742, 2, I16, OptionUW)             \
    X(4744, 2, I16, OptionAR)             \
    X(4746, 2, I16, LabelsOn)             \
    X(4748, 2, I16, OptionLO)             \
    X(4750, 2, I16, LineWidth)            \
    X(4752, 2, I16, SpareValue8)          \
    X(4754, 2, I16, TransliterateOutput)  \
    X(4756, 2, I16, TransliterateEntries) \
    X(4758, 2, I16, RegionTranslit)       \
    X(4760, 2, I16, OptionLI)             \
    X(4762, 2, I16, OptionRI)             \
    X(4764, 2, I16, OptionSM)             \
    X(4766, 2, I16, ShowAlternatives)     \
    X(4768, 2, I16, OptionWM)             \
    X(4770, 2, I16, SpareValue9)          \
    X(4772, 2, I16, SpareValue10)         \
    X(4774, 2, I16, SpareValue11)         \
    X(4776, 2, I16, TabDelimiter)         \
    X(4778, 2, I16, SkipSyntax)           \
    X(4780, 2, I16, ShowBanner)           \
    X(4782, 2, I16, SpareValue12)         \
    X(4784, 2, I16, OptionAt)             \
    X(4786, 2, I16, LineBreakMode)        \
    X(4788, 2, I16, MaxLines)             \
    X(4790, 2, I16, LineSize)             \
    X(4792, 2, I16, ShortLineLimit)       \
    X(4794, 2, I16, SpaceBreakLength)     \
    X(4796, 16, TXT, SpaceBreak)          \
    X(4812, 4, I32, StartByte)            \
    X(4816, 4, I32, CharLimit)            \
    X(4820, 4, I32, FirstLine)            \
    X(4824, 4, I32, LastLine)             \
    X(4828, 4, I32, StartColumn)          \
    X(4832, 4, I32, CutColumn)            \
    X(4836, 2, I16, SubjectListFlag)      \
    X(4838, 144, TXT, SubjectList1)       \
    X(4982, 144, TXT, SpareList1)         \
    X(5126, 144, TXT, SubjectList2)       \
    X(5270, 144, TXT, SpareList2)         \
    X(5414, 2, I16, ClassFilterInclude)   \
    X(5416, 65, TXT, ClassFilter)         \
    X(5481, 65, TXT, SaveClassFilter)     \
    X(5546, 3, TXT, MarkOpen)             \
    X(5549, 3, TXT, MarkClose)            \
    X(5552, 3, TXT, AltOpen)              \
    X(5555, 3, TXT, AltClose)             \
    X(5558, 2, I16, OptionBW)             \
    X(5560, 2, I16, OutputToFileSaved)    \
    X(5562, 4, I32, SpareValue13)         \
    X(5566, 4, I32, WindowCharCount)      \
    X(5570, 8, F64, SpareDouble)          \
    X(5578, 4, I32, LinesRead)            \
    X(5582, 4, I32, LinesWritten)         \
    X(5586, 4, I32, CharCount)            \
    X(5590, 4, I32, WordCount)            \
    X(5594, 4, I32, SentenceCount)        \
    X(5598, 4, I32, UnknownCount)         \
    X(5602, 4, I32, FlaggedCount)         \
    X(5606, 4, TIME, RunStart)            \
    X(5610, 4, TIME, SentenceStart)       \
    X(5614, 8, F64, TranslateTime)        \
    X(5622, 8, F64, ElapsedTime)          \
    X(5630, 2, I16, StatLines)            \
    X(5632, 2, I16, StatFound)            \
    X(5634, 2, I16, StatPercent)          \
    X(5636, 2, I16, StatSpeed)            \
    X(5638, 2, I16, StatTime)             \
    X(5640, 2, I16, StatCharge)           \
    X(5642, 2, I16, SpareValue14)         \
    X(5644, 4, F32, Price)                \
    X(5648, 80, TXT, PriceText)           \
    X(5728, 4, I32, LabelSortCount)       \
    X(5732, 2, I16, SilentChecks)         \
    X(5734, 2, I16, SpareValue15)         \
    X(5736, 5, TXT, WorkingPair)          \
    X(5741, 2, I16, SpareValue16)         \
    X(5743, 2, I16, SpareValue17)         \
    X(5745, 2, I16, SpareValue18)         \
    X(5747, 2, I16, SpareValue19)         \
    X(5749, 2, I16, SpareValue20)         \
    X(5751, 260, NAME, SpellFile)         \
    X(6011, 260, NAME, SpareFile)

inline constexpr std::size_t kSettingsImageSize = 6271;

// A path, its NUL included, as the system takes it.
inline constexpr std::size_t kPathSize = 4096;

struct tagENGINE_SETTINGS {
#define GV_FIELD_RES(n, name) std::uint8_t name[n];
#define GV_FIELD_I16(n, name) std::int16_t name;
#define GV_FIELD_I32(n, name) std::int32_t name;
#define GV_FIELD_F32(n, name) float name;
#define GV_FIELD_F64(n, name) double name;
#define GV_FIELD_TIME(n, name) std::int64_t name;
#define GV_FIELD_PTR(n, name) char* name;
#define GV_FIELD_CHR(n, name) char name;
#define GV_FIELD_TXT(n, name) char name[n];
#define GV_FIELD_NAME(n, name) char name[kPathSize];
#define GV_FIELD(off, n, kind, name) GV_FIELD_##kind(n, name)
    GV_SETTINGS_FIELDS(GV_FIELD)
#undef GV_FIELD
#undef GV_FIELD_RES
#undef GV_FIELD_I16
#undef GV_FIELD_I32
#undef GV_FIELD_F32
#undef GV_FIELD_F64
#undef GV_FIELD_TIME
#undef GV_FIELD_PTR
#undef GV_FIELD_CHR
#undef GV_FIELD_TXT
#undef GV_FIELD_NAME

    // Not part of the stored image: the engine that embeds this record, so
    // code holding only the settings pointer reaches the engine.
    EngineContext* owner;
};

}  // namespace gorvan
