// The dictionary set of the engine: the dictionary system, the five
// dictionary-name tables with the lists of the switch "-C" and of
// projects, the loading and numbering of the dictionaries; the two user
// word lists and the two unknown-word files.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <new>

#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/findbuf.h"
#include "kernel/messages.h"
#include "kernel/util.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// The default names; the default set is the second and the fourth.
const char* const kDefaultDicNames[4] = {"basedeen.dic", "basedede.dic", "baseen.dig", "basede.dig"};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_list_separator(char c) { return c == ';' || c == ',' || c == ' ' || c == '\t' || c == ')'; }

// dir followed by name in out; false when that does not fit.
bool join_path(char (&out)[kNameSize], const char* dir, const char* name) {
    const std::size_t d = std::strlen(dir), n = std::strlen(name);
    if (d + n >= kNameSize) return false;
    std::memcpy(out, dir, d);
    std::memcpy(out + d, name, n + 1);
    return true;
}

// Appends text to the buffer, never past its size.
void append(char* buffer, std::size_t size, const char* text) {
    const std::size_t used = std::strlen(buffer);
    if (used + 1 >= size) return;
    std::size_t n = std::strlen(text);
    if (n > size - used - 1) n = size - used - 1;
    std::memcpy(buffer + used, text, n);
    buffer[used + n] = '\0';
}

// An open mode written after a name: decimal digits of one of the modes
// that dic_load knows (0, 1, 2, 6); an empty text is 0.
bool parse_open_mode(const char* text, std::size_t len, std::uint8_t& mode) {
    if (len == 0) {
        mode = DIC_MODE_DISK;
        return true;
    }
    if (len > 4) return false;
    int value = 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (!is_digit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value != DIC_MODE_DISK && value != DIC_MODE_MEMORY && value != DIC_MODE_FILE &&
        value != DIC_MODE_AUTO) {
        return false;
    }
    mode = static_cast<std::uint8_t>(value);
    return true;
}

// A name that leaves a table is unloaded (mode 0: whatever its state) and
// freed.
void drop_entry(DictionarySystem* dics, DicNameEntry& entry) {
    if (!entry.name) return;
    if (dics) dic_unload(dics, entry.name, 0);
    std::free(entry.name);
    entry.name = nullptr;
}

}  // namespace

short CEngine::CreateDictionaries(short shared) {
    dics = CreateDictionarySystem(shared, settings.LanguagePair);
    if (!dics) return 0;
    if (settings.EngineMode == kTranslatingEngine && !AllocDicNameTables()) {
        FreeDicNameTables();
        DestroyDictionarySystem(dics);
        dics = nullptr;
        return 0;
    }
    return 1;
}

void CEngine::DestroyDictionaries() {
    FreeDicNameTables();
    DestroyDictionarySystem(dics);
    dics = nullptr;
}

short CEngine::AllocDicNameTables() {
    for (DicNameEntry*& table : dic_tables) {
        if (table) continue;
        table = static_cast<DicNameEntry*>(std::calloc(kDicNameEntries, sizeof(DicNameEntry)));
        if (!table) return 0;
    }
    dic_table = dic_tables[0];
    return 1;
}

// The names go with their tables, so that none is left behind.
void CEngine::FreeDicNameTables() {
    for (DicNameEntry*& table : dic_tables) {
        if (!table) continue;
        for (int i = 0; i < kDicNameEntries; ++i) std::free(table[i].name);
        std::free(table);
        table = nullptr;
    }
    dic_table = nullptr;
}

char* CEngine::GetDicGBuf() { return lt_dic_get_gbuf(dics); }
char* CEngine::GetDicEBuf() { return lt_dic_get_ebuf(dics); }

short CEngine::SetDicName(short index, DicNameEntry* table, const char* name) {
    if (!table) table = dic_table;
    if (!table || !name || index < 0 || index >= kDicListMax) return 0;
    char path[kNameSize];
    if (!join_path(path, settings.DataDir, name)) {
        con_printf(stderr, "Name too long: %s\n",
                   con_text_from_locale(std::string(settings.DataDir) + name).c_str());
        return 0;
    }
    char* copy = vq_misc_strdup(path);
    if (!copy) return 0;
    drop_entry(dics, table[index]);
    table[index].name = copy;
    drop_entry(dics, table[index + 1]);
    return 1;
}

short CEngine::LoadDefaultDictionaries(DicNameEntry* table) {
    if (!dic_list_flag) {
        DicNameEntry* first = dic_tables[0];
        if (first) {
            SetDicName(0, first, kDefaultDicNames[1]);
            SetDicName(1, first, kDefaultDicNames[3]);
            first[1].mode = DIC_MODE_MEMORY;
        }
        LoadDictionaries(dic_table, 1);
    } else {
        LoadDictionaries(table ? table : dic_table, 1);
    }
    NumberDictionaries();
    subject_count = 0;
    return 1;
}

short CEngine::LoadDictionaries(DicNameEntry* table, short report) {
    if (!table) table = dic_table;
    short result = 0;
    for (int i = 0; table && i < kDicListMax && table[i].name; ++i) {
        const char* name = table[i].name;
        const int mode = table[i].mode;
        const auto priority = static_cast<std::int16_t>(i + 1);
        const char* file = GetFileName(name);
        char path[kNameSize] = "";
        DicHandler* d = nullptr;
        // The name as given when it holds a directory, else in the
        // dictionary directory; then its file name there; then its file
        // name in the current directory. A path that does not fit is
        // not tried.
        const bool fits =
            std::strchr(name, kPathSep) ? join_path(path, "", name) : join_path(path, settings.DataDir, name);
        if (fits) d = dic_load(dics, priority, path, mode);
        if (!d && join_path(path, settings.DataDir, file)) d = dic_load(dics, priority, path, mode);
        if (!d && join_path(path, "", file)) d = dic_load(dics, priority, path, mode);
        if (!d && report) {
            char text[kNameSize + 64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            format_c(text, sizeof text, message(MSG_DIC_NOT_LOADED, settings.MessageLanguage), path);
#pragma GCC diagnostic pop
            // The Russian twin is stored in code page 866.
            const CodePage saved = con_codepage(kConErr);
            if (settings.MessageLanguage == 1) con_set_codepage(kConErr, CodePage::Cp866);
            PrintMessage(text);
            con_set_codepage(kConErr, saved);
            result = 1;
        }
    }
    dic_list_flag = 0;
    dic_count = 0;
    return result;
}

// Queue 1 (the finder's dictionaries), then 2 and 3 are numbered in one
// run, so every loaded dictionary gets a distinct priority. The queue
// types 4 and 5 hold no dictionaries in this system.
void CEngine::NumberDictionaries() {
    if (!dics) return;
    int number = 0;
    for (std::int16_t type = 1; type <= 3; ++type) {
        for (DicHandler* d = dic_que_first(dics, type); d; d = dic_que_next(dics)) {
            ++number;
            d->q.prio = static_cast<std::uint8_t>(number);
            d->q.id = static_cast<std::int16_t>(number);
        }
    }
}

short CEngine::SetDicList(const char* head, const char* list) {
    if (!list) return 0;
    DicNameEntry* table = dic_table;
    if (!table) return 0;
    const bool slot = head && is_digit(head[0]);
    int index;
    if (slot) {
        index = head[0] - '0';
    } else {
        if (dic_count == 0) {
            for (int i = 0; i < kDicNameEntries; ++i) {
                drop_entry(dics, table[i]);
                table[i].mode = 0;
            }
        }
        index = dic_count;
    }
    bool ignored = false;
    const char* p = list;
    for (;;) {
        while (*p && is_list_separator(*p)) ++p;
        if (!*p) break;
        const char* item = p;
        while (*p && !is_list_separator(*p)) ++p;
        const std::size_t item_len = static_cast<std::size_t>(p - item);
        if (index >= kDicListMax) {
            // The table holds ten names; the user hears which were left out.
            con_printf(stderr, "More than %d dictionaries, not loaded: %s\n", kDicListMax,
                       con_text_from_locale(item).c_str());
            ignored = true;
            break;
        }
        // name[:mode], the mode after the last ":".
        std::size_t name_len = item_len;
        std::uint8_t mode = DIC_MODE_DISK;
        bool good_mode = true;
        for (std::size_t i = item_len; i-- > 0;) {
            if (item[i] != ':') continue;
            name_len = i;
            good_mode = parse_open_mode(item + i + 1, item_len - i - 1, mode);
            break;
        }
        const int shown = item_len > 300 ? 300 : static_cast<int>(item_len);
        if (!good_mode) {
            con_printf(stderr, "Bad open mode: %.*s\n", shown, item);
            continue;
        }
        if (name_len >= kNameSize) {
            con_printf(stderr, "Name too long: %.*s\n", shown, item);
            continue;
        }
        if (name_len == 0) continue;
        char* name = static_cast<char*>(std::malloc(name_len + 1));
        if (!name) break;
        std::memcpy(name, item, name_len);
        name[name_len] = '\0';
        drop_entry(dics, table[index]);
        table[index].name = name;
        table[index].mode = mode;
        ++index;
        if (slot) break;
        drop_entry(dics, table[index]);
        ++dic_count;
    }
    // A full table of ten names is a list like any other; only names past
    // the tenth are dropped.
    dic_list_flag = 1;
    return ignored ? 0 : 1;
}

void CEngine::GetDicListOption(char* buffer, std::size_t size) {
    const DicNameEntry* table = dic_table;
    if (!buffer || size == 0 || !table || !table[0].name) return;
    bool first = true;
    for (int i = 0; i < kDicListMax; ++i) {
        if (!table[i].name) continue;
        if (first) {
            char pair[8] = "\n-C";
            for (int k = 0; k < 4 && settings.LanguagePair[k]; ++k)
                pair[3 + k] = ascii_toupper(settings.LanguagePair[k]);
            append(buffer, size, pair);
            append(buffer, size, " ");
            first = false;
        } else {
            append(buffer, size, ";");
        }
        char mode[8];
        format_c(mode, sizeof mode, ":%d", table[i].mode);
        append(buffer, size, table[i].name);
        append(buffer, size, mode);
    }
}

short CEngine::FillDicNameTable(short start, DicNameEntry* table, short queue_type) {
    if (!table || start < 0 || start > kDicListMax) return start;
    int i = start;
    for (DicHandler* d = dics ? dic_que_first(dics, queue_type) : nullptr; d && i < kDicListMax;
         d = dic_que_next(dics)) {
        char* copy = vq_misc_strdup(d->name);
        if (!copy) break;
        std::free(table[i].name);
        table[i].name = copy;
        table[i].mode = d->mode;
        ++i;
    }
    std::free(table[i].name);
    table[i].name = nullptr;
    return static_cast<short>(i);
}

void CEngine::FillCurrentDicNameTable(DicNameEntry* table) {
    if (settings.RunLetter != 0 && settings.RunLetter != 'X') return;
    if (!table) table = dic_table;
    const short next = FillDicNameTable(0, table, 1);
    const char c = settings.LanguagePair[0];
    FillDicNameTable(next, table, (c == 'E' || c == 'D' || c == 'P' || c == 'F') ? 2 : 3);
}

// The dictionary system of this program has no queues beyond the third,
// so there is nothing to unload.
void CEngine::UnloadAllDictionaries() {}

short CEngine::ReloadDictionaries1() {
    UnloadAllDictionaries();
    return static_cast<short>(LoadDictionaries(dic_tables[1], 1) | LoadDictionaries(dic_tables[2], 1));
}

short CEngine::ReloadDictionaries2() {
    UnloadAllDictionaries();
    return static_cast<short>(LoadDictionaries(dic_tables[3], 1) | LoadDictionaries(dic_tables[4], 1));
}

void CEngine::RefillDicNameTables1() {
    FillDicNameTable(0, dic_tables[1], 4);
    FillDicNameTable(0, dic_tables[2], 5);
}

void CEngine::RefillDicNameTables2() {
    FillDicNameTable(0, dic_tables[3], 4);
    FillDicNameTable(0, dic_tables[4], 5);
}

void CEngine::PrintMessage(const char* text) { con_printf(stderr, "\n%s\n", text ? text : ""); }

short CEngine::CreateFindBuffers() {
    words_buffer = new (std::nothrow) CFindBuffer(0);
    if (!words_buffer) return 0;
    changes_buffer = new (std::nothrow) CFindBuffer(1);
    if (!changes_buffer) return 0;
    return 1;
}

void CEngine::DeleteFindBuffers() {
    delete words_buffer;
    delete changes_buffer;
    words_buffer = nullptr;
    changes_buffer = nullptr;
}

// By their plain names, that is from the current directory. A missing
// list is an empty one, unless the user named it; a list that is there and
// cannot be loaded whole is said, and so is a list the user named that
// cannot be opened: the run would go without what the user asked for. (A
// file that is not regular, a FIFO or a device, is said as it is passed
// over, and passed over.)
short CEngine::LoadUserLists() {
    const struct {
        CFindBuffer* buffer;
        const char* name;
        bool named;
    } lists[] = {{words_buffer, settings.WordsNotFile, words_list_named != 0},
                 {changes_buffer, settings.ChangesFile, false}};
    bool ok = true;
    for (const auto& list : lists) {
        if (!list.buffer) continue;
        errno = 0;
        const short result = list.buffer->Load(list.name);
        const int error = errno;
        if (result == 0 || error == ENODEV) continue;
        const std::string shown = con_text_from_locale(list.name);
        struct stat st;
        if (result == kBufferTooLong) {
            con_printf(stderr, "List %s not loaded: %zu bytes or longer\n", shown.c_str(), kFindFileLimit);
        } else if (result == kBufferBadText) {
            con_printf(stderr, "List %s not loaded: %s\n", shown.c_str(), list.buffer->LoadProblem().c_str());
        } else if (::stat(list.name, &st) == 0) {
            const int err = S_ISDIR(st.st_mode) ? EISDIR : error;
            con_printf(stderr, "Error %d reading file %s: %s\n", err, shown.c_str(), std::strerror(err));
        } else if (list.named) {
            report_open_error(error, list.name);
        } else {
            continue;
        }
        ok = false;
    }
    // The prefix list is loaded by the run, from the working directory or
    // else the dictionary directory.
    if (prefix_list_named) {
        const char* name = settings.PrefixListFile;
        errno = 0;
        int fd = open_regular(name);
        const int error = errno;
        if (fd < 0 && error != ENODEV) fd = open_regular((std::string(settings.DataDir) + name).c_str());
        if (fd >= 0) {
            ::close(fd);
        } else if (error != ENODEV) {
            report_open_error(error, name);
            ok = false;
        }
    }
    if (!ok) lists_failed = 1;
    return ok ? 1 : 0;
}

short CEngine::IsInWordsNotList(const char* word) {
    if (!word || !*word) return 0;
    if (external_words) return vq_comm_find_word_in_buffer(external_words, word, 0) ? 1 : 0;
    return words_buffer && words_buffer->Find(word, 0) ? 1 : 0;
}

short CEngine::OpenWordFiles() {
    CloseWordFiles();
    unknown_file = std::fopen(settings.UnknownWordsFile, "a+");
    unknown_en_file = std::fopen(settings.UnknownEnFile, "a+");
    return unknown_file && unknown_en_file ? 0 : -1;
}

void CEngine::CloseWordFiles() {
    for (std::FILE** f : {&unknown_file, &unknown_en_file}) {
        if (*f) std::fclose(*f);
        *f = nullptr;
    }
}

// The files are the user's: in the locale's character set.
void CEngine::WriteUnknownWord(const char* word) {
    if (unknown_file && word) std::fprintf(unknown_file, "%s*\n", con_text_to_locale(word).c_str());
}

void CEngine::WriteUnknownWordCls(const char* word, char word_class) {
    if (!unknown_en_file || !word) return;
    const std::string line = std::string(word) + '*' + word_class;
    std::fprintf(unknown_en_file, "%s\n", con_text_to_locale(line).c_str());
}

}  // namespace gorvan
