// Files the program reads as data and the output it writes afresh: the
// data files opened for reading are remembered, so that an output that
// names one of them can be refused; an output written afresh replaces the
// old file only when the run completes.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace gorvan {

// Notes the regular file open on fd as one the program reads its data
// from (open_regular calls it for every data file).
void note_data_file(int fd);
// Whether the file is one of those; a file that is not regular never is.
bool is_data_file(const struct stat& st);
// Forgets them all (a new start).
void forget_data_files();

// Whether the file a path names (an existing one by what its links lead
// to, a new one by its folder) lies in the folder dir or below it.
bool path_within(const char* path, const char* dir);

// An output file written afresh. A regular file, or a file that does not
// exist yet, is written under a new name beside it, which takes its place
// when the writing is done: a run that fails or is ended by a signal
// leaves the old file as it was (and the new name is removed). The old
// file's mode and owner are kept; a link is followed to the file it names.
// A file that could not keep its owner or its other names (hard links),
// one the user may not write, a device, a FIFO or the console is written
// directly, as fopen(name, "w") would.
class FreshOutput {
public:
    FreshOutput() = default;
    ~FreshOutput();
    FreshOutput(const FreshOutput&) = delete;
    FreshOutput& operator=(const FreshOutput&) = delete;

    // Opens the output; null with errno set when it cannot be.
    std::FILE* Open(const char* name);
    // Closes it; with keep the new text takes the old one's place, else
    // the old file stays. 0, or EOF with errno set (the close or the
    // rename failed: the old file stays).
    int Close(bool keep);
    // Whether the output is written under a new name.
    bool Replacing() const { return !temp_.empty(); }

private:
    std::FILE* file_ = nullptr;
    std::string target_;  // the file replaced
    std::string temp_;    // the name written, while one is
};

}  // namespace gorvan
