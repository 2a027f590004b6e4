// Construction, start-up and shutdown of the application object.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/engine.h"
#include "app/translator.h"
#include "finder/finder.h"
#include "kernel/findbuf.h"
#include "kernel/listfile.h"
#include "kernel/messages.h"
#include "kernel/registry.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// The subject names a project starts with: "Common" and its Russian twin
// (code page 1251).
const char kSubjectName[] = "Common";
const char kSubjectNameRu[] = "\xCE\xE1\xF9\xE8\xE9";

inline bool is_console_default(const char* name) {
    return name[0] == '\0' || std::strcmp(name, "*.*") == 0 || is_console_name(name);
}

// Removes the first character of a text in place.
void drop_first(char* text) { std::memmove(text, text + 1, std::strlen(text)); }

}  // namespace

CEngine::CEngine(int argc_in, char** argv_in)
    : argc(argc_in), argv(argv_in), program_path(argc_in > 0 && argv_in ? argv_in[0] : nullptr) {
    sp = &settings;
    settings.owner = this;
    handler_index = -1;
    std::strncpy(console_prompt, prompt_text, sizeof console_prompt - 1);
}

CEngine::~CEngine() {
    if (settings.StartDir[0]) change_directory(settings.StartDir);
}

short CEngine::Startup() {
    ClearSettings();
    settings.EngineMode = kTranslatingEngine;
    if (!Init(program_path)) return -1;
    handler_index = SetVQEngine(this, static_cast<char>(settings.EngineMode));
    if (handler_index == -1) return -1;
    settings.RunState = 0;
    settings.RunValue1 = 0;
    settings.RunValue3 = 0;
    settings.RunValue4 = 0;
    settings.RunValue5 = 0;
    settings.RunValue6 = 0;
    settings.RunValue7 = 0;
    settings.RunValue8 = 0;
    settings.RunValue9 = 0;
    settings.ProjectTextFlag = 0;
    settings.StopStatus = 0;
    return handler_index;
}

// The start, temporary, program and dictionary directories, from the
// current directory, the program's own directory and the environment. On
// this system a program path never ends in ".exe"; the program's
// directory is the one the system reports for the running executable.
// 0 when a directory does not fit its field.
short CEngine::SetDirectories() {
    std::string start;
    // A current directory too long for its field is named as "./": nothing
    // changes the directory before the end, so the two mean one place.
    if (current_directory(start) && start.size() >= sizeof settings.StartDir) start = "./";
    if (!start.empty() && (!SetStartDir(start.c_str()) || !SetTempDir(start.c_str()))) return 0;
    const char* env = std::getenv("VQBIN");
    std::string program_dir;
    if (env && *env) {
        if (!SetProgramDir(env)) return 0;
    } else if (program_directory(program_dir)) {
        if (!SetProgramDir(program_dir.c_str())) return 0;
    } else {
        std::strcpy(settings.ProgramDir, settings.StartDir);
    }
    env = std::getenv("VQLIB");
    if (env && *env) {
        if (!SetDataDir(env)) return 0;
    } else {
        std::strcpy(settings.DataDir, settings.ProgramDir);
    }
    env = std::getenv("VQTMP");
    if (env && *env && !SetTempDir(env)) return 0;
    return 1;
}

short CEngine::Init(const char* /*program_path*/) {
    // The data files read so far are another start's (see Run).
    forget_data_files();

    // 1. The engine's own fields.
    prefix_list = nullptr;
    words_buffer = nullptr;
    changes_buffer = nullptr;
    external_words = nullptr;
    dic_list_flag = dic_count = subject_count = 0;
    dic_table = nullptr;
    for (DicNameEntry*& table : dic_tables) table = nullptr;
    in_file = out_file = unknown_file = unknown_en_file = nullptr;
    end_of_input = stdout_tty = input_from_file = output_to_file = 0;
    file_start_pos = 0;
    option_status = project_error = project_failed = 0;
    project_body = nullptr;
    project_body_size = 0;
    project_header = PROJECT_HEADER{};
    std::memcpy(project_pair, settings.LanguagePair, sizeof project_pair);
    project_pair[sizeof project_pair - 1] = '\0';
    std::strcpy(subject_name, kSubjectName);
    std::strcpy(subject_name2, kSubjectNameRu);
    labels[0] = labels[1] = nullptr;
    label_count[0] = label_count[1] = 0;
    for (WordList& list : word_lists) list = WordList{};
    for (std::int16_t& flag : region_flags) flag = 0;
    initque(&sentence);
    initque(&scratch);
    lines = nullptr;
    line_texts = nullptr;
    pending_count = sentence_lines = cut_rest = sentence_flagged = 0;
    output_text.clear();
    line_buffer = sentence_text = prefix_copy = terminator = prefix_buffer = rest_buffer = nullptr;

    // 2. Defaults.
    SetDefaults();

    // 3. Directories.
    if (!SetDirectories()) return 0;

    // 4. and 5. The dictionary system, then the stages and buffers.
    if (!CreateDictionaries(1)) return 0;
    if (!Open()) {
        ReportMissingPrefixList();
        Close();
        DestroyDictionaries();
        return 0;
    }

    // 6. to 8. The command line, applied only now, so that no switch
    // changes what Open did.
    option_status = SetCmdLine();
    if (project_failed) {
        // The loader's error has been reported; a project that cannot be
        // loaded ends start-up like a bad switch, without the help text.
        if (option_status == 0) option_status = project_error ? project_error : 2;
        return 0;
    }
    const std::string help_path = std::string(settings.ProgramDir) + kHelpFileName;
    if (option_status != 0) {
        ShowHelpFile(help_path.c_str());
        con_fputs(msg_table[MSG_BAD_ARGUMENT], stderr);
        con_fputs("\n", stderr);
        return 0;
    }
    if (help_requested) {
        help_prelude();
        ShowHelpFile(help_path.c_str());
        return 1;
    }

    // 9. The default project path (nothing is read or written because of it).
    if (settings.ProjectFile[0] == '\0') {
        const std::string project = std::string(settings.StartDir) + "common.pro";
        SetProjectFile(project.c_str());
    }

    // 10. The engine's prefix list (loaded by the run), the dictionary
    // set, the user word lists and the pending text.
    if (settings.EngineMode == kTranslatingEngine) {
        prefix_list = new (std::nothrow) CListFile(0);
        if (!prefix_list) return 0;
        LoadDefaultDictionaries(nullptr);
        // A list that cannot be loaded ends start-up, as a project that
        // cannot be read does (its reason said).
        if (!LoadUserLists()) {
            option_status = kBufferCannotOpen;
            return 0;
        }
        DefaultFileNames(1);
        ResetText();
    }

    // 11. The output.
    char* out = settings.OutputName;
    if (out[0] == '-' || (!output_named && is_console_default(out))) {
        stdout_tty = stdout_is_terminal() ? 1 : 0;
        output_to_file = 0;
    } else {
        output_to_file = 1;
        SetOutputToFile(1);
        if (out[0] == '>') {
            drop_first(out);
            if (out[0] == '>') {
                drop_first(out);
                settings.OutputOpenMode = 'A';
            }
        }
    }

    // 12. The input.
    char* in = settings.InputName;
    if (in[0] == '-' || (!input_named && is_console_default(in))) {
        input_from_file = 0;
    } else {
        input_from_file = 1;
        if (in[0] == '<') drop_first(in);
    }
    return 1;
}

// Start-up failed in Open: when the finder's prefix list is the cause, it
// is named before "No memory", with the dictionary directory it was looked
// for in (or that directory, when it is missing).
void CEngine::ReportMissingPrefixList() const {
    const std::string in_data = std::string(settings.DataDir) + kDeFinderPrefixList;
    if (file_readable(kDeFinderPrefixList) || file_readable(in_data.c_str())) return;
    if (!directory_exists(settings.DataDir))
        con_printf(stderr, "Dictionary directory not found: %s\n",
                   con_text_from_locale(settings.DataDir).c_str());
    else
        con_printf(stderr, "Cannot read %s\n", con_text_from_locale(in_data).c_str());
}

short CEngine::Open() {
    if (!vq_comm_init_kernel(this)) return 0;
    if (!UseTranslator(new (std::nothrow) CDeEnEngine)) return 0;

    open_max_lines = settings.MaxLines > 0 ? settings.MaxLines : 1;
    open_line_size = settings.LineSize > 0 ? settings.LineSize : 1;
    sentence_text = static_cast<char*>(std::calloc(kLineBufferSize, 1));
    line_buffer = static_cast<char*>(std::calloc(kLineBufferSize, 1));
    prefix_copy = static_cast<char*>(std::calloc(kSmallBufferSize, 1));
    terminator = static_cast<char*>(std::calloc(kSmallBufferSize, 1));
    prefix_buffer = static_cast<char*>(std::calloc(kLineBufferSize, 1));
    rest_buffer = static_cast<char*>(std::calloc(static_cast<std::size_t>(open_line_size), 1));
    const std::size_t records = static_cast<std::size_t>(open_max_lines) + 1;
    lines = static_cast<text_line*>(std::calloc(records, sizeof(text_line)));
    line_texts = static_cast<char**>(std::calloc(records, sizeof(char*)));
    if (!sentence_text || !line_buffer || !prefix_copy || !terminator || !prefix_buffer || !rest_buffer ||
        !lines || !line_texts) {
        return 0;
    }
    for (std::size_t i = 0; i < records; ++i) {
        line_texts[i] = static_cast<char*>(std::calloc(static_cast<std::size_t>(open_line_size), 1));
        if (!line_texts[i]) return 0;
    }

    if (settings.LabelsOn && !ResetLabelTable(0)) return 0;
    return CreateFindBuffers();
}

void CEngine::FreeTextBuffers() {
    if (line_texts) {
        for (int i = 0; i <= open_max_lines; ++i) std::free(line_texts[i]);
    }
    std::free(line_texts);
    std::free(lines);
    for (char** p : {&sentence_text, &line_buffer, &prefix_copy, &terminator, &prefix_buffer, &rest_buffer}) {
        std::free(*p);
        *p = nullptr;
    }
    line_texts = nullptr;
    lines = nullptr;
    pending_count = sentence_lines = 0;
}

void CEngine::Close() {
    UseTranslator(nullptr);
    vq_comm_free_kernel();
    FreeTextBuffers();
    FreeLabelTables();
    CloseWordFiles();
    if (output_fresh)
        fresh_output.Close(false);
    else if (out_file)
        pf_fclose(out_file);
    output_fresh = false;
    out_file = nullptr;
    if (in_file) pf_fclose(in_file);
    in_file = nullptr;
    DeleteFindBuffers();
}

void CEngine::Exit() {
    DestroyDictionaries();
    std::free(settings.OwnedBuffer1);
    std::free(settings.OwnedBuffer2);
    settings.OwnedBuffer1 = nullptr;
    settings.OwnedBuffer2 = nullptr;
    Close();
    delete prefix_list;
    prefix_list = nullptr;
    std::free(project_body);
    project_body = nullptr;
    project_body_size = 0;
}

short CEngine::UseTranslator(CDeEnEngine* next) {
    if (translator) {
        translator->CloseEngine();
        delete translator;
    }
    translator = next;
    return translator && translator->OpenEngine(this) ? 1 : 0;
}

short CEngine::Shutdown() {
    Exit();
    if (handler_index >= 0) FreeEngineHandler(static_cast<unsigned short>(handler_index));
    handler_index = -1;
    return 0;
}

short CEngine::DefaultFileNames(short on) {
    if (!on) return 1;
    for (char* name : {settings.InputName, settings.OutputName}) {
        if (name[0] == '-' || std::strpbrk(name, "*?")) std::strcpy(name, "CON");
    }
    return 1;
}

}  // namespace gorvan
