#include "kernel/listfile.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/strlex.h"
#include "kernel/util.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// Room for the items counted, kept free at the end of a list.
constexpr int kListSlack = 12;
// Pieces of at most 79 characters.
constexpr int kPieceSize = 80;
// The line count is 16-bit; counting stops where the list would no longer
// fit it.
constexpr int kMaxListLines = SHRT_MAX - kListSlack;

bool is_list_line(const char* piece) {
    char c = piece[0];
    if (c == '*' || c == '\n' || c == '\r') return false;
    return isoemalpha(c) || isruoemalpha(c);
}

// Reads the next line, of at most 79 characters; false at the end of the
// file. A longer line is left out whole (its first piece would hold only
// part of it, and the rest would read as lines of their own): it is
// counted, and the next line is read in its place.
bool read_piece(std::FILE* f, char (&piece)[kPieceSize], int& long_lines) {
    for (;;) {
        if (!std::fgets(piece, kPieceSize, f)) return false;
        const std::size_t len = std::strlen(piece);
        if (len + 1 < kPieceSize || piece[len - 1] == '\n') return true;
        // A last line of exactly 79 characters without its line end.
        int c = std::getc(f);
        if (c == '\r') c = std::getc(f);  // a CR LF line end
        if (c == EOF || c == '\n') return true;
        ++long_lines;
        for (int d = c; d != '\n' && d != EOF;) d = std::getc(f);
    }
}

char* copy_out(const char* word, char* out, std::size_t out_size) {
    if (word && out && out_size) {
        std::size_t n = strnlen(word, out_size - 1);
        std::memcpy(out, word, n);
        out[n] = '\0';
    }
    return const_cast<char*>(word);
}

}  // namespace

tagLIST_ITEM* vq_comm_find_word_in_list(tagLIST_ITEM* items, const char* key, short exact) {
    if (!items || !key || !*key) return nullptr;
    tagLIST_ITEM* item = items;
    for (; item->word; ++item) {
        if (exact) {
            if (ascii_iequal(item->word, key)) return item;
        } else if (item->length > 0 &&
                   std::strncmp(key, item->word, static_cast<std::size_t>(item->length)) == 0) {
            return item;
        }
    }
    return item;
}

namespace {

// Numbers the changes of every list of the process.
std::uint64_t g_list_changes = 0;

}  // namespace

CListFile::CListFile(short mode) : mode_(mode), changes_(++g_list_changes) {}

CListFile::~CListFile() {
    if (list_) FreeList();
}

short CListFile::Load(const char* name, const char* dir) {
    short result = _LoadList(name, true);
    if (result != 0 && dir && name) {
        char path[kListPathSize];
        int n = std::snprintf(path, sizeof path, "%s%s", dir, name);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return kListCannotOpen;
        result = _LoadList(path);
    }
    return result;
}

short CListFile::_LoadList(const char* name, bool users) {
    if (!name || !*name) return kListEmpty;
    std::FILE* f = fopen_regular(name, "r");
    if (!f) return kListCannotOpen;
    // A user's file is read as internal text: the whole of it converted,
    // then read from memory as from the file.
    std::string converted;
    if (users && con_converting()) {
        std::string raw;
        char block[4096];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) raw.append(block, n);
        vq_misc_file_fclose(f);
        converted = con_text_from_locale(raw);
        f = converted.empty() ? nullptr : fmemopen(converted.data(), converted.size(), "r");
        if (!f) return converted.empty() ? kListEmpty : kListCannotOpen;
    }

    char piece[kPieceSize];
    int lines = 0;
    long_lines_ = 0;
    while (read_piece(f, piece, long_lines_))
        if (is_list_line(piece) && lines < kMaxListLines) ++lines;
    line_count_ = static_cast<short>(lines);

    if (!AllocateList()) {
        vq_misc_file_fclose(f);
        return kListEmpty;
    }

    std::rewind(f);
    item_count_ = 0;
    int long_again = 0;
    while (read_piece(f, piece, long_again)) {
        token_len_ = static_cast<short>(std::strlen(piece));
        // GetWord drops the line end, and refuses once the list is full, so
        // a file that grew since the first pass cannot write past it.
        if (is_list_line(piece)) GetWord(piece);
    }
    vq_misc_file_fclose(f);
    return 0;
}

void CListFile::ReportLongLines(const char* name) const {
    if (long_lines_ > 0)
        con_printf(stderr, "List %s: lines longer than 79 characters left out: %d\n",
                   con_text_from_locale(name ? name : "").c_str(), long_lines_);
}

short CListFile::AllocateList() {
    changes_ = ++g_list_changes;
    if (line_count_ <= 0) return 0;
    if (list_) FreeList();
    int count = line_count_ + kListSlack;
    list_ = static_cast<tagLIST_ITEM*>(vq_misc_calloc(static_cast<std::size_t>(count), sizeof(tagLIST_ITEM)));
    if (!list_) return 0;
    capacity_ = count;
    item_count_ = 0;
    current_ = list_;
    return 1;
}

short CListFile::FreeList() {
    changes_ = ++g_list_changes;
    if (list_) {
        for (tagLIST_ITEM* item = list_; item->word; ++item) {
            vq_misc_free(item->word);
            vq_misc_free(item->second);
        }
        vq_misc_free(list_);
    }
    list_ = nullptr;
    current_ = nullptr;
    capacity_ = 0;
    item_count_ = 0;
    return 0;
}

short CListFile::GetWord(char* line) {
    if (!line || !list_) return 0;
    // The last item always stays empty: it ends the list.
    if (item_count_ < 0 || item_count_ >= capacity_ - 1) return 0;
    std::size_t len = std::strlen(line);
    if (len && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[len - 1] = '\0';

    CStrLex lex(" \t\r\n");
    if (!lex.First(line)) return 0;
    const char* first = lex.LastBegin();
    std::size_t first_len = static_cast<std::size_t>(lex.LastLen());
    if (first_len >= kListWordSize) return 0;
    token_len_ = static_cast<short>(first_len);

    changes_ = ++g_list_changes;
    tagLIST_ITEM& item = list_[item_count_];
    char* word = static_cast<char*>(vq_misc_malloc(first_len + 1));
    if (!word) return 0;
    std::memcpy(word, first, first_len);
    word[first_len] = '\0';

    char* second = nullptr;
    if (lex.Next()) {
        std::size_t second_len = std::strcspn(lex.LastBegin(), " \t\r\n");
        second = static_cast<char*>(vq_misc_malloc(second_len + 1));
        if (!second) {
            vq_misc_free(word);
            return 0;
        }
        std::memcpy(second, lex.LastBegin(), second_len);
        second[second_len] = '\0';
    }
    item.word = word;
    item.length = static_cast<short>(first_len);
    item.second = second;
    ++item_count_;
    return 1;
}

tagLIST_ITEM* CListFile::Find(const char* key, short exact) {
    current_ = vq_comm_find_word_in_list(list_, key, exact);
    return current_;
}

char* CListFile::GetWordFor(char* out, std::size_t out_size) {
    if (!current_ || !current_->word) return nullptr;
    return copy_out(current_->word, out, out_size);
}

char* CListFile::GetWordTo(char* out, std::size_t out_size) {
    if (!current_ || !current_->word || !current_->second) return nullptr;
    return copy_out(current_->second, out, out_size);
}

char* CListFile::First(char* out, std::size_t out_size) {
    if (out && out_size) *out = '\0';
    current_ = list_;
    return GetWordFor(out, out_size);
}

char* CListFile::Next(char* out, std::size_t out_size) {
    if (out && out_size) *out = '\0';
    if (!current_ || !current_->word) return nullptr;
    ++current_;
    return GetWordFor(out, out_size);
}

}  // namespace gorvan
