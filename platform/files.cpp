#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/system.h"

namespace gorvan {

namespace {

std::vector<std::pair<dev_t, ino_t>> g_data_files;

// The new name of an output being written, removed by a signal that ends
// the program before it took the old file's place.
char g_temp_name[PATH_MAX + 32];
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kEndSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];
struct sigaction g_before[kEndSignalCount];

void remove_temp_and_end(int sig) {
    if (g_temp_name[0]) ::unlink(g_temp_name);
    g_temp_name[0] = '\0';
    for (std::size_t i = 0; i < kEndSignalCount; ++i)
        if (kEndSignals[i] == sig) ::sigaction(sig, &g_before[i], nullptr);
    ::raise(sig);
}

void guard_temp(const std::string& name) {
    if (name.size() >= sizeof g_temp_name) return;
    std::memcpy(g_temp_name, name.c_str(), name.size() + 1);
    struct sigaction on_end {};
    on_end.sa_handler = remove_temp_and_end;
    sigemptyset(&on_end.sa_mask);
    for (std::size_t i = 0; i < kEndSignalCount; ++i) {
        ::sigaction(kEndSignals[i], nullptr, &g_before[i]);
        // A signal the program was started to ignore stays ignored.
        if (g_before[i].sa_handler != SIG_IGN) ::sigaction(kEndSignals[i], &on_end, nullptr);
    }
}

// Holds the end signals back while a new name is made and its guard set, so
// that no signal ends the program with the new file left behind unguarded.
class EndSignalsHeld {
public:
    explicit EndSignalsHeld(bool hold) : held_(hold) {
        if (!held_) return;
        sigset_t ends;
        sigemptyset(&ends);
        for (const int sig : kEndSignals) sigaddset(&ends, sig);
        ::sigprocmask(SIG_BLOCK, &ends, &before_);
    }
    ~EndSignalsHeld() {
        if (held_) ::sigprocmask(SIG_SETMASK, &before_, nullptr);
    }
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

private:
    bool held_;
    sigset_t before_{};
};

void unguard_temp() {
    if (!g_temp_name[0]) return;
    for (std::size_t i = 0; i < kEndSignalCount; ++i)
        if (g_before[i].sa_handler != SIG_IGN) ::sigaction(kEndSignals[i], &g_before[i], nullptr);
    g_temp_name[0] = '\0';
}

// A new file beside target, for writing, with the given mode (subject to the
// umask); -1 when none can be made.
int create_beside(const std::string& target, mode_t mode, std::string& temp) {
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int k = 0; k < 100; ++k) {
        temp = dir + "." + file + "." + std::to_string(::getpid()) + "." + std::to_string(k) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    temp.clear();
    return -1;
}

}  // namespace

void note_data_file(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || is_data_file(st)) return;
    g_data_files.emplace_back(st.st_dev, st.st_ino);
}

bool is_data_file(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    for (const auto& [dev, ino] : g_data_files)
        if (dev == st.st_dev && ino == st.st_ino) return true;
    return false;
}

void forget_data_files() { g_data_files.clear(); }

bool path_within(const char* path, const char* dir) {
    if (!path || !*path || !dir || !*dir) return false;
    char* real_dir = ::realpath(dir, nullptr);
    if (!real_dir) return false;
    std::string folder = real_dir;
    std::free(real_dir);
    if (folder.back() != '/') folder += '/';
    std::string file;
    if (char* real = ::realpath(path, nullptr)) {
        file = real;
        std::free(real);
    } else {
        // A file still to be made: its folder must be there. (A link that
        // leads nowhere would make its file wherever it leads.)
        struct stat st {};
        if (::lstat(path, &st) == 0) return false;
        const std::string name = path;
        const std::size_t slash = name.rfind('/');
        const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        const std::string parent = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : name.substr(0, slash);
        if (base.empty() || base == "." || base == "..") return false;
        char* real_parent = ::realpath(parent.c_str(), nullptr);
        if (!real_parent) return false;
        file = real_parent;
        std::free(real_parent);
        if (file.back() != '/') file += '/';
        file += base;
    }
    return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0;
}

FreshOutput::~FreshOutput() {
    if (file_) Close(false);
}

std::FILE* FreshOutput::Open(const char* name) {
    if (file_) Close(false);
    if (!name || !*name) {
        errno = ENOENT;
        return nullptr;
    }
    target_ = name;
    temp_.clear();
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    bool beside = !is_console_name(name) && (!exists || S_ISREG(st.st_mode));
    if (beside && exists) {
        // The file a link names is replaced, not the link; a file with
        // other names would lose them; one the user may not write is not
        // written (the direct open says why).
        if (char* real = ::realpath(target_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
        beside = st.st_nlink == 1 && ::access(target_.c_str(), W_OK) == 0;
    }
    const EndSignalsHeld held(beside);
    int fd = -1;
    if (beside) {
        fd = create_beside(target_, exists ? st.st_mode & 07777 : 0666, temp_);
        if (fd >= 0 && exists) {
            // The umask may have narrowed the mode; the owner is kept where
            // the system lets it be, else the file is written directly.
            bool kept = ::fchmod(fd, st.st_mode & 07777) == 0;
            struct stat mine {};
            if (kept && ::fstat(fd, &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid))
                kept = ::fchown(fd, st.st_uid, st.st_gid) == 0;
            if (!kept) {
                ::close(fd);
                ::unlink(temp_.c_str());
                temp_.clear();
                fd = -1;
            }
        }
    }
    if (fd < 0) {
        temp_.clear();
        file_ = pf_fopen(name, "w");
        return file_;
    }
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
        errno = err;
        return nullptr;
    }
    guard_temp(temp_);
    return file_;
}

int FreshOutput::Close(bool keep) {
    if (!file_) return 0;
    std::FILE* f = file_;
    file_ = nullptr;
    if (temp_.empty()) return pf_fclose(f);
    int result = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0 ? 0 : EOF;
    int err = errno;
    if (std::fclose(f) != 0 && result == 0) {
        result = EOF;
        err = errno;
    }
    if (result == 0 && keep && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        result = EOF;
        err = errno;
    }
    if (result != 0 || !keep) ::unlink(temp_.c_str());
    unguard_temp();
    temp_.clear();
    errno = err;
    return result;
}

}  // namespace gorvan
