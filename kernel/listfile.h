// Word-list files of one or two words per line (the prefix lists), loaded
// into an array of items and searched exactly or by prefix.
//
// A line counts when its first character is a letter (code page 850 or
// 866); lines starting with "*", a blank, a digit or any other sign are
// skipped. A line holds at most 79 characters: a longer one is left out
// and counted (LongLines), for the owner to report. The first two words of
// a line are taken; a last line without a line end is read too. LF and
// CR LF line ends are both accepted.
#pragma once

#include <cstddef>

namespace gorvan {

struct tagLIST_ITEM {
    char* word;    // owned; null in the item that ends the list
    short length;  // of word
    char* second;  // owned second word, or null
};

// Status results of loading.
inline constexpr short kListCannotOpen = 195;
inline constexpr short kListEmpty = 196;  // no name, no list lines, or no memory

// Longest path that Load builds from a directory and a name, NUL included.
inline constexpr std::size_t kListPathSize = 4096;
// A first word this long or longer is not taken.
inline constexpr std::size_t kListWordSize = 80;

// The first item (in list order) that matches the key: exact non-zero
// compares the whole word ignoring ASCII letter case; exact 0 matches when
// the key begins with the word (case counts). When nothing matches, the
// item that ends the list (its word is null). Null for a null list or a
// null or empty key.
tagLIST_ITEM* vq_comm_find_word_in_list(tagLIST_ITEM* items, const char* key, short exact);

class CListFile {
public:
    explicit CListFile(short mode);
    virtual ~CListFile();
    CListFile(const CListFile&) = delete;
    CListFile& operator=(const CListFile&) = delete;

    // Loads name; when that fails and a directory is given, the directory
    // text followed directly by the name (the directory ends with its
    // separator). A combined path of kListPathSize characters or more is
    // refused with 195.
    short Load(const char* name, const char* dir);
    // A user's file (by its plain name) is in the locale's character set;
    // one of the dictionary directory is the program's own, in code page 850.
    short _LoadList(const char* name, bool users = false);
    short AllocateList();
    short FreeList();
    // Splits one line (changed in place) into its first and second word
    // and stores them as the next item, counting it: 1 stored, 0 not (no
    // word, a first word of 80 characters or more, no room or no memory).
    short GetWord(char* line);

    tagLIST_ITEM* Find(const char* key, short exact);

    // The current item's word or second word, copied into out (cut to
    // out_size - 1 characters) when out is given; null when there is none.
    char* GetWordFor(char* out, std::size_t out_size);
    char* GetWordFor() { return GetWordFor(nullptr, 0); }
    template <std::size_t N>
    char* GetWordFor(char (&out)[N]) {
        return GetWordFor(out, N);
    }
    char* GetWordTo(char* out, std::size_t out_size);
    char* GetWordTo() { return GetWordTo(nullptr, 0); }
    template <std::size_t N>
    char* GetWordTo(char (&out)[N]) {
        return GetWordTo(out, N);
    }

    // Iteration over the items' words; out as for GetWordFor.
    char* First(char* out, std::size_t out_size);
    char* First() { return First(nullptr, 0); }
    template <std::size_t N>
    char* First(char (&out)[N]) {
        return First(out, N);
    }
    char* Next(char* out, std::size_t out_size);
    char* Next() { return Next(nullptr, 0); }
    template <std::size_t N>
    char* Next(char (&out)[N]) {
        return Next(out, N);
    }

    short GetMode() const { return mode_; }
    // Lines of the last load left out for being longer than 79 characters,
    // and a report of them on standard error (nothing when there are none).
    int LongLines() const { return long_lines_; }
    void ReportLongLines(const char* name) const;
    tagLIST_ITEM* GetList() const { return list_; }
    tagLIST_ITEM* GetCurrentItem() const { return current_; }

private:
    short mode_;
    short line_count_ = 0;
    short item_count_ = 0;
    short token_len_ = 0;
    tagLIST_ITEM* current_ = nullptr;
    tagLIST_ITEM* list_ = nullptr;
    int capacity_ = 0;  // items allocated, the ending item included
    int long_lines_ = 0;
};

}  // namespace gorvan
