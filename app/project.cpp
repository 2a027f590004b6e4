// Project files: the project test on input names, the loader that replaces
// the settings and the dictionary list, and the writer (which nothing in
// the program calls) that produces exactly what the loader reads.
#include "app/project.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "app/engine.h"
#include "app/settings_image.h"
#include "kernel/dicsys.h"
#include "kernel/util.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "kernel/chars.h"

namespace gorvan {

namespace {

void put_u16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put_u32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint16_t get_u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get_u32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Copies a text into a field of n bytes, cut to n - 1 characters.
void put_text(char* field, std::size_t n, const char* text) {
    std::size_t len = text ? std::strlen(text) : 0;
    if (len > n - 1) len = n - 1;
    if (len) std::memcpy(field, text, len);
    std::memset(field + len, 0, n - len);
}

// Whether the file-name part of the path has the extension (without its
// dot), letter case ignored.
bool has_extension(const char* path, const char* ext) {
    const char* dot = GetExt(path);
    return dot && ascii_iequal(dot + 1, ext);
}

// Upper-cases the file-name part of a path. The directory part keeps its
// letters: on this system letter case tells directories apart.
void upper_file_name(char* path) {
    for (char* p = GetFileName(path); *p; ++p) *p = ascii_toupper(*p);
}

// dir (the first dir_len characters), then the parts, into out; false when
// that does not fit.
bool compose(char (&out)[kNameSize], const char* dir, std::size_t dir_len,
             std::initializer_list<const char*> parts) {
    std::size_t n = dir_len;
    if (n >= kNameSize) return false;
    std::memmove(out, dir, n);
    for (const char* part : parts) {
        const std::size_t len = std::strlen(part);
        if (n + len >= kNameSize) return false;
        std::memcpy(out + n, part, len);
        n += len;
    }
    out[n] = '\0';
    return true;
}

template <std::size_t N>
void copy_field(char (&field)[N], const char* text) {
    put_text(field, N, text);
}

// A stored settings record is outside input: values the switches would
// refuse keep what the engine has now, texts end inside their fields, and
// the subject-name lists end inside their 16 records.
void check_project_values(tagENGINE_SETTINGS& s, const tagENGINE_SETTINGS& now) {
    auto in_range = [](auto& field, const auto& old, long low, long high) {
        if (field < low || field > high) field = old;
    };
    in_range(s.LineWidth, now.LineWidth, kLineWidthRange.low, kLineWidthRange.high);
    in_range(s.OptionLI, now.OptionLI, kColumnRange.low, kColumnRange.high);
    in_range(s.OptionLO, now.OptionLO, kColumnRange.low, kColumnRange.high);
    in_range(s.OptionRI, now.OptionRI, kColumnRange.low, kColumnRange.high);
    in_range(s.MaxLines, now.MaxLines, kMaxLinesRange.low, kMaxLinesRange.high);
    in_range(s.LineSize, now.LineSize, kLineSizeRange.low + 1, kLineSizeRange.high + 1);
    in_range(s.ShortLineLimit, now.ShortLineLimit, 0, 0x7FFF);
    in_range(s.InputCode, now.InputCode, 0, 6);
    in_range(s.OutputCode, now.OutputCode, 0, 6);
    in_range(s.HelpLanguage, now.HelpLanguage, 0, 1);
    in_range(s.MessageLanguage, now.MessageLanguage, 0, 1);
    in_range(s.ClassFilterInclude, now.ClassFilterInclude, 0, 1);
    in_range(s.StartByte, now.StartByte, -1, 0x7FFFFFFF);
    in_range(s.CharLimit, now.CharLimit, -1, 0x7FFFFFFF);
    in_range(s.FirstLine, now.FirstLine, 0, 0x7FFFFFFF);
    in_range(s.LastLine, now.LastLine, kLastLineIsFirst, 0x7FFFFFFF);
    in_range(s.StartColumn, now.StartColumn, 0, 0x7FFFFFFF);
    in_range(s.CutColumn, now.CutColumn, 0, 0x7FFFFFFF);
    if (s.OutputOpenMode != 'A' && s.OutputOpenMode != 'N') s.OutputOpenMode = now.OutputOpenMode;
    if (s.SpaceBreakLength != 0 && !kSpaceBreakRange.holds(s.SpaceBreakLength)) {
        s.SpaceBreakLength = now.SpaceBreakLength;
        std::memcpy(s.SpaceBreak, now.SpaceBreak, sizeof s.SpaceBreak);
    } else if (s.SpaceBreakLength > 0) {
        std::memset(s.SpaceBreak, 0, sizeof s.SpaceBreak);
        std::memset(s.SpaceBreak, ' ', static_cast<std::size_t>(s.SpaceBreakLength));
    }
    if (!std::isfinite(s.Price) || s.Price < 0.0f) {
        s.Price = now.Price;
        std::memcpy(s.PriceText, now.PriceText, sizeof s.PriceText);
    }
    bool pair_ok = true;
    for (int i = 0; i < 4; ++i) pair_ok = pair_ok && _isalpha(s.LanguagePair[i]);
    if (!pair_ok) std::memcpy(s.LanguagePair, now.LanguagePair, sizeof s.LanguagePair);
    for (char* list : {s.SubjectList1, s.SpareList1, s.SubjectList2, s.SpareList2}) {
        for (int r = 0; r < 16; ++r) list[r * 9 + 8] = '\0';
        list[15 * 9] = '\0';  // at most 15 names
    }
}

// Fields the engine owns while it runs: a project never changes them.
void keep_engine_values(tagENGINE_SETTINGS& s, const tagENGINE_SETTINGS& now) {
    s.EngineMode = now.EngineMode;
    s.RunLetter = now.RunLetter;
    s.RunState = now.RunState;
    s.StopStatus = now.StopStatus;
    s.LinesRead = now.LinesRead;
    s.LinesWritten = now.LinesWritten;
    s.CharCount = now.CharCount;
    s.WordCount = now.WordCount;
    s.SentenceCount = now.SentenceCount;
    s.UnknownCount = now.UnknownCount;
    s.FlaggedCount = now.FlaggedCount;
    s.WindowCharCount = now.WindowCharCount;
    s.LabelSortCount = now.LabelSortCount;
    s.RunStart = now.RunStart;
    s.SentenceStart = now.SentenceStart;
    s.TranslateTime = now.TranslateTime;
    s.ElapsedTime = now.ElapsedTime;
    s.OwnedBuffer1 = now.OwnedBuffer1;
    s.OwnedBuffer2 = now.OwnedBuffer2;
    s.owner = now.owner;
}

// A body that carries the magic must hold the settings record and its
// whole text part (at least the list's NUL) and the two closing bytes.
bool body_sound(const unsigned char* body, std::size_t size) {
    if (size < kProjectBodyFixed) return false;
    const std::size_t text_length = get_u16(body + kProjectBodyLength);
    return text_length >= 1 && size >= kProjectBodyFixed + text_length;
}

}  // namespace

static void* default_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void* (*project_calloc)(std::size_t count, std::size_t size) = default_calloc;

void EncodeProjectHeader(const PROJECT_HEADER& h, unsigned char* out) {
    std::memset(out, 0, kProjectHeaderSize);
    std::memcpy(out, h.signature, sizeof h.signature);
    std::memcpy(out + 20, h.subject, sizeof h.subject);
    std::memcpy(out + 50, h.subject2, sizeof h.subject2);
    out[80] = h.eof_mark;
    out[81] = h.save_mode;
    put_u16(out + 82, h.version);
    put_u32(out + 84, static_cast<std::uint32_t>(h.value));
    std::memcpy(out + 88, h.prompt, sizeof h.prompt);
    out[169] = h.zero;
    put_u32(out + 170, h.length);
    put_u16(out + 174, h.checksum);
}

void DecodeProjectHeader(const unsigned char* in, PROJECT_HEADER& h) {
    std::memcpy(h.signature, in, sizeof h.signature);
    std::memcpy(h.subject, in + 20, sizeof h.subject);
    std::memcpy(h.subject2, in + 50, sizeof h.subject2);
    h.eof_mark = in[80];
    h.save_mode = in[81];
    h.version = get_u16(in + 82);
    h.value = static_cast<std::int32_t>(get_u32(in + 84));
    std::memcpy(h.prompt, in + 88, sizeof h.prompt);
    h.zero = in[169];
    h.length = get_u32(in + 170);
    h.checksum = get_u16(in + 174);
    h.signature[sizeof h.signature - 1] = '\0';
    h.subject[sizeof h.subject - 1] = '\0';
    h.subject2[sizeof h.subject2 - 1] = '\0';
    h.prompt[sizeof h.prompt - 1] = '\0';
}

std::uint16_t _PrjCheckSum(const PROJECT_HEADER& h) {
    unsigned char image[kProjectHeaderSize];
    EncodeProjectHeader(h, image);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 170; ++i) sum = static_cast<std::uint16_t>(sum + image[i]);
    return sum;
}

short _PrjCheckSumOk(const PROJECT_HEADER& h) { return _PrjCheckSum(h) == h.checksum ? 1 : 0; }

short CEngine::OpenProject(const char* path) {
    if (!path || !has_extension(path, "PRO")) return 0;
    char name[kNameSize];
    short result;
    if (std::strlen(path) >= kNameSize) {
        result = kProjectCannotOpen;
        project_error = result;
    } else {
        std::memcpy(name, path, std::strlen(path) + 1);
        SetProjectFile(name);
        errno = 0;
        result = LoadProject(name);
    }
    if (result != 0) {
        // A file that cannot be opened or read has the system's reason.
        const int err = result == kProjectCannotOpen ? errno : 0;
        con_printf(stderr, "Error %d loading project %s", result, con_text_from_locale(path).c_str());
        if (err != 0) con_printf(stderr, ": %s", std::strerror(err));
        con_fputs("\n", stderr);
        project_failed = 1;
        return result;
    }
    LoadDictionaries(nullptr, 1);
    dic_list_flag = 1;
    // At start-up the lists are loaded once the command line has been
    // read; a project opened later reloads them now.
    if (settings.RunState == 2) LoadUserLists();
    return 0;
}

// A project received from someone else could otherwise replace any file
// the user may write.
bool CEngine::ProjectMayWrite(const char* out_name) const {
    if (!project_output || path_within(out_name, project_folder.c_str())) return true;
    con_printf(stderr, "Output named by the project outside its folder, not written: %s\n",
               con_text_from_locale(out_name ? out_name : "").c_str());
    return false;
}

short CEngine::ReopenProject() {
    char path[kNameSize];
    put_text(path, sizeof path, settings.ProjectFile);
    return OpenProject(path);
}

short CEngine::LoadProject(const char* path) {
    project_error = 0;
    std::free(project_body);
    project_body = nullptr;
    project_body_size = 0;

    std::FILE* f = path ? fopen_regular(path, "rb") : nullptr;
    auto fail = [&](short code) {
        if (f) std::fclose(f);
        std::free(project_body);
        project_body = nullptr;
        project_body_size = 0;
        project_error = code;
        return code;
    };
    if (!f) return fail(kProjectCannotOpen);
    long file_length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) file_length = std::ftell(f);
    if (file_length < 0 || std::fseek(f, 0, SEEK_SET) != 0) return fail(kProjectCannotOpen);

    unsigned char image[kProjectHeaderSize];
    if (std::fread(image, 1, sizeof image, f) != sizeof image) return fail(kProjectBadFormat);
    PROJECT_HEADER header;
    DecodeProjectHeader(image, header);
    if (std::memcmp(header.signature, kProjectSignature, kProjectSignatureLength) != 0) {
        return fail(kProjectBadFormat);
    }
    if (header.version != kProjectVersion) return fail(kProjectBadVersion);
    project_header = header;

    put_text(subject_name, sizeof header.subject, header.subject);
    put_text(subject_name2, sizeof header.subject2, header.subject2);
    // The header value is taken from the first project, later only while
    // it is 0; each time, the project's prompt replaces the console prompt.
    if (!project_value_taken || project_value == 0) {
        project_value = header.value;
        project_value_taken = true;
        copy_field(console_prompt, header.prompt);
    }

    if (!std::strchr(path, '.')) {
        std::fclose(f);
        return 0;
    }

    // The body: never more than the fixed part and the largest text part
    // that its 16-bit length can announce.
    const long body_length = file_length - static_cast<long>(kProjectHeaderSize);
    if (body_length < 1 || static_cast<unsigned long>(body_length) > kProjectBodyFixed + 0xFFFFul) {
        return fail(kProjectBadFormat);
    }
    const auto size = static_cast<std::size_t>(body_length);
    project_body = static_cast<unsigned char*>(project_calloc(size + 1, 1));
    if (!project_body) return fail(kProjectNoMemory);
    project_body_size = size;
    if (std::fread(project_body, 1, size, f) != size) return fail(kProjectBadFormat);
    if (get_u16(project_body) == kProjectMagic && !body_sound(project_body, size))
        return fail(kProjectBadFormat);

    const char* slash = std::strrchr(path, '/');
    project_folder = slash ? std::string(path, static_cast<std::size_t>(slash - path) + 1) : std::string(".");
    ApplyProject();
    NameProjectFiles(path);

    put_u16(project_body, 0);
    std::free(project_body);
    project_body = nullptr;
    project_body_size = 0;
    std::fclose(f);
    return 0;
}

void CEngine::ApplyProject() {
    unsigned char* body = project_body;
    if (body && get_u16(body) == kProjectMagic && body_sound(body, project_body_size)) {
        // 1. Has the project moved? Same file name, other directory.
        char current[kNameSize];
        put_text(current, sizeof current, settings.ProjectFile);
        tagENGINE_SETTINGS next{};
        ReadSettingsImage(body + kProjectBodySettings, next);
        const char* current_file = GetFileName(current);
        const char* stored_file = GetFileName(next.ProjectFile);
        const bool moved =
            ascii_iequal(current_file, stored_file) &&
            !ascii_iequal(current, static_cast<std::size_t>(current_file - current), next.ProjectFile,
                          static_cast<std::size_t>(stored_file - next.ProjectFile));

        // 2. The stored record replaces the settings.
        next.RunValue4 = 0;
        check_project_values(next, settings);
        keep_engine_values(next, settings);
        settings = next;
        // The list names are the project's now, not ones the user typed;
        // so is the output's, which a project may only give in its folder.
        words_list_named = 0;
        prefix_list_named = 0;
        project_output = 1;
        for (MarkerText& m : markers) m = MarkerText{};

        // 3. A moved project takes its directories from where the program
        // runs now.
        if (moved) {
            SetDirectories();
            SetProjectFile(current);
            for (char* field : {settings.UserDictionary, settings.SecondUserFile}) {
                const char* file = GetFileName(field);
                char path[kNameSize];
                if (*file && compose(path, settings.ProgramDir, std::strlen(settings.ProgramDir), {file})) {
                    std::memcpy(field, path, std::strlen(path) + 1);
                }
            }
        }

        // 4. and 5.
        file_start_pos = static_cast<std::int32_t>(get_u32(body + kProjectBodyPosition));
        BindSettings();
        settings.SpareValue5 = 0;

        // 6. The project's dictionary list replaces the current table. The
        // text part ends with a NUL whatever the file holds.
        const std::size_t text_length = get_u16(body + kProjectBodyLength);
        body[kProjectBodyText + text_length - 1] = '\0';
        const char* list_text = reinterpret_cast<const char*>(body + kProjectBodyText);
        const std::size_t list_length = std::strlen(list_text);
        char head[5];
        const char* list = "";
        const char first = list_length > 3 ? list_text[3] : '\0';
        if (list_length >= kProjectBodyList - kProjectBodyText - 1 &&
            (first == 'R' || first == 'E' || first == 'D' || first == 'F' || first == 'P')) {
            put_text(head, sizeof head, list_text + 3);
        } else {
            put_text(head, sizeof head, settings.LanguagePair);
        }
        if (list_length >= kProjectBodyList - kProjectBodyText)
            list = list_text + (kProjectBodyList - kProjectBodyText);
        dic_count = 0;
        SetDicList(head, list);

        // 7. The new list is loaded by the caller.
        clr_dic_que(dics);

        // 8. The line buffer's text, when the project carries it.
        if (settings.ProjectTextFlag && line_buffer && list_length + 1 < text_length) {
            put_text(line_buffer, kLineBufferSize, list_text + list_length + 1);
        }
    }
    put_text(project_pair, sizeof project_pair, settings.LanguagePair);
}

void CEngine::NameProjectFiles(const char* path) {
    if (!path) return;
    const char* file = GetFileName(path);
    const char* dot = std::strrchr(file, '.');
    const std::size_t base_length = dot ? static_cast<std::size_t>(dot - file) : std::strlen(file);
    for (char* field : {settings.UnknownWordsFile, settings.UnknownEnFile}) {
        const char* ext = GetExt(field);
        char name[kNameSize];
        if (compose(name, file, base_length, {ext ? ext : ""})) {
            for (char* p = name; *p; ++p) *p = ascii_toupper(*p);
            std::memcpy(field, name, std::strlen(name) + 1);
        }
    }
    if (settings.UserDictionary[0] == '\0') {
        char first4[5];
        put_text(first4, base_length < 4 ? base_length + 1 : sizeof first4, file);
        char name[kNameSize];
        if (compose(name, path, static_cast<std::size_t>(file - path),
                    {first4, settings.LanguagePair, ".dic"})) {
            upper_file_name(name);
            std::memcpy(settings.UserDictionary, name, std::strlen(name) + 1);
        }
    }
}

short CEngine::SaveProject(short mode) {
    BindSettings();
    NameProjectFiles(settings.ProjectFile);
    if (mode) settings.ProjectSaveMode = mode;
    return SaveProjectAs(mode, settings.ProjectFile, sizeof settings.ProjectFile, settings.OutputName);
}

short CEngine::SaveProjectAs(short mode, char* path, std::size_t path_size, const char* name) {
    if (!path || path_size == 0 || settings.ProjectSaveMode == 0) return 0;
    const bool project = has_extension(path, "PRO");
    if (settings.ProjectSaveMode != 1 && !project) return 0;
    if (!project) MakeProjectName(name, path, path_size, "PRO");
    return WriteProject(mode, 0, path);
}

void CEngine::MakeProjectName(const char* name, char* path, std::size_t path_size, const char* ext) {
    if (!path || path_size == 0 || !ext) return;
    if (has_extension(path, ext)) {
        upper_file_name(path);
        return;
    }
    if (!name || std::strcmp(name, "UNTITLED") == 0 || std::strcmp(name, "*.*") == 0) name = "UNTITLED.OUT";
    const char* file = GetFileName(name);
    const char* dot = std::strrchr(file, '.');
    const std::size_t keep = dot ? static_cast<std::size_t>(dot - name) : std::strlen(name);
    char result[kNameSize];
    if (!compose(result, name, keep, {".", ext})) return;
    upper_file_name(result);
    put_text(path, path_size, result);
}

void CEngine::MakeProjectHeader(PROJECT_HEADER* header, unsigned char mode, int value) {
    if (!header) return;
    *header = PROJECT_HEADER{};
    std::memcpy(header->signature, kProjectSignature, kProjectSignatureLength);
    copy_field(header->subject, subject_name);
    copy_field(header->subject2, subject_name2);
    header->eof_mark = 0x1A;
    header->save_mode = mode;
    header->version = kProjectVersion;
    header->value = value;
    copy_field(header->prompt, console_prompt);
    header->zero = 0;
    header->length = 0;
    header->checksum = _PrjCheckSum(*header);
}

void CEngine::BuildProjectBody(short with_text, short length) {
    unsigned char* body = project_body;
    const char* list = GetDicEBuf();
    if (!body || !list || length < 1) return;
    const auto text_length = static_cast<std::size_t>(length);
    WriteSettingsImage(settings, body + kProjectBodySettings);
    put_u16(body + kProjectBodyLength, static_cast<std::uint16_t>(text_length));
    char* text = reinterpret_cast<char*>(body + kProjectBodyText);
    put_text(text, text_length, list);
    const std::size_t list_length = std::strlen(text);
    if (settings.ProjectTextFlag && with_text && list_length + 1 < text_length) {
        put_u32(body + kProjectBodyPosition, static_cast<std::uint32_t>(file_start_pos));
        put_text(text + list_length + 1, text_length - list_length - 1, line_buffer ? line_buffer : "");
    }
    put_u16(body, kProjectMagic);
}

short CEngine::WriteProject(short mode, int value, const char* path) {
    // A name the file cannot hold whole is refused, not cut.
    if (const char* name = LongStoredName(settings)) {
        con_printf(stderr, "Name too long for a project file: %s\n", con_text_from_locale(name).c_str());
        return kProjectBadFormat;
    }
    std::FILE* f = path ? std::fopen(path, "w+b") : nullptr;
    if (!f) return kProjectCannotOpen;
    auto fail = [&](short code) {
        std::fclose(f);
        std::free(project_body);
        project_body = nullptr;
        project_body_size = 0;
        return code;
    };
    unsigned char image[kProjectHeaderSize];
    MakeProjectHeader(&project_header, static_cast<unsigned char>(mode), value);
    EncodeProjectHeader(project_header, image);
    if (std::fwrite(image, 1, sizeof image, f) != sizeof image) return fail(kProjectCannotOpen);

    char* list = GetDicEBuf();
    if (!list) return fail(kProjectNoMemory);
    list[0] = '\0';
    GetDicListOption(list, kDicWorkBufferSize);
    std::size_t text_length = std::strlen(list) + 1;
    if (settings.ProjectTextFlag) text_length += (line_buffer ? std::strlen(line_buffer) : 0) + 1;

    std::free(project_body);
    project_body_size = kProjectBodyFixed + text_length;
    project_body = static_cast<unsigned char*>(project_calloc(project_body_size, 1));
    if (!project_body) return fail(kProjectNoMemory);
    BuildProjectBody(static_cast<short>(mode), static_cast<short>(text_length));
    if (std::fwrite(project_body, 1, project_body_size, f) != project_body_size)
        return fail(kProjectCannotOpen);
    put_u16(project_body, 0);
    std::free(project_body);
    project_body = nullptr;
    project_body_size = 0;

    const long length = std::ftell(f);
    if (length < 0) return fail(kProjectCannotOpen);
    project_header.length = static_cast<std::uint32_t>(length);
    EncodeProjectHeader(project_header, image);
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fwrite(image, 1, sizeof image, f) != sizeof image) {
        return fail(kProjectCannotOpen);
    }
    return std::fclose(f) == 0 ? 0 : kProjectCannotOpen;
}

}  // namespace gorvan
