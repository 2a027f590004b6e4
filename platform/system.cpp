#include "platform/system.h"

#include "platform/console.h"
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace gorvan {

void open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }
bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

namespace {

// The terminal as it was before a key wait, put back by a signal that ends
// the program during the wait, so the shell is not left without echo; and
// as the wait sets it, set again when the program is continued after a
// stop (Ctrl-Z, then fg).
int g_key_fd = -1;
termios g_key_saved{};
termios g_key_raw{};
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kEndSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];
struct sigaction g_end_before[kEndSignalCount];
struct sigaction g_stop_before {
}, g_cont_before{};

void restore_key_terminal(int sig) {
    if (g_key_fd >= 0) tcsetattr(g_key_fd, TCSANOW, &g_key_saved);
    for (std::size_t i = 0; i < kEndSignalCount; ++i)
        if (kEndSignals[i] == sig) sigaction(sig, &g_end_before[i], nullptr);
    raise(sig);
}

// Only the process group in the foreground may set the terminal.
bool in_foreground(int fd) { return tcgetpgrp(fd) == getpgrp(); }

void continue_key_wait(int) {
    const int saved_errno = errno;
    if (g_key_fd >= 0 && in_foreground(g_key_fd)) tcsetattr(g_key_fd, TCSANOW, &g_key_raw);
    errno = saved_errno;
}

// The signal with its default action, unblocked, raised: what the program
// would have done without a handler of its own.
void raise_by_default(int sig) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, sig);
    sigprocmask(SIG_UNBLOCK, &mask, nullptr);
    raise(sig);
}

// Ctrl-Z: the terminal as the shell had it while the program is stopped.
void stop_key_wait(int) {
    const int saved_errno = errno;
    if (g_key_fd >= 0) tcsetattr(g_key_fd, TCSANOW, &g_key_saved);
    raise_by_default(SIGTSTP);  // the program stops here until it is continued
    struct sigaction stop {};
    stop.sa_handler = stop_key_wait;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    continue_key_wait(SIGCONT);
    errno = saved_errno;
}

// Bytes that wait in the terminal's queue, not read yet.
int queued_bytes(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

void take_signals_for_wait() {
    struct sigaction on_end {};
    on_end.sa_handler = restore_key_terminal;
    sigemptyset(&on_end.sa_mask);
    for (std::size_t i = 0; i < kEndSignalCount; ++i) {
        sigaction(kEndSignals[i], nullptr, &g_end_before[i]);
        // A signal the program was started to ignore stays ignored.
        if (g_end_before[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &on_end, nullptr);
    }
    struct sigaction on_stop {};
    on_stop.sa_handler = stop_key_wait;
    sigemptyset(&on_stop.sa_mask);
    sigaction(SIGTSTP, nullptr, &g_stop_before);
    if (g_stop_before.sa_handler != SIG_IGN) sigaction(SIGTSTP, &on_stop, nullptr);
    struct sigaction on_cont {};
    on_cont.sa_handler = continue_key_wait;
    sigemptyset(&on_cont.sa_mask);
    sigaction(SIGCONT, &on_cont, &g_cont_before);
}

void give_signals_back() {
    for (std::size_t i = 0; i < kEndSignalCount; ++i)
        if (g_end_before[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &g_end_before[i], nullptr);
    if (g_stop_before.sa_handler != SIG_IGN) sigaction(SIGTSTP, &g_stop_before, nullptr);
    sigaction(SIGCONT, &g_cont_before, nullptr);
}

}  // namespace

int read_key() {
    if (!isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO) && !isatty(STDERR_FILENO)) return -1;
    // Text typed or pasted ahead is the next input, never a key press:
    // no wait while standard input holds some.
    if (stdin_is_terminal() && con_input_pending()) return -1;
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    // What was written before the wait must be on the screen.
    std::fflush(stdout);
    std::fflush(stderr);
    termios saved{};
    if (tcgetattr(fd, &saved) != 0 || queued_bytes(fd) > 0) {
        close(fd);
        return -1;
    }
    g_key_saved = saved;
    g_key_raw = saved;
    g_key_raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_key_raw.c_cc[VMIN] = 1;
    g_key_raw.c_cc[VTIME] = 0;
    g_key_fd = fd;
    take_signals_for_wait();
    // Never TCSAFLUSH: what waits in the queue is the user's text.
    tcsetattr(fd, TCSANOW, &g_key_raw);
    unsigned char c = 0;
    ssize_t r = -1;
    // A line typed but not ended with Enter is readable only now: it is
    // text too, and there is no wait.
    if (queued_bytes(fd) == 0) {
        do {
            r = read(fd, &c, 1);
        } while (r < 0 && errno == EINTR);
    }
    if (r == 1 && queued_bytes(fd) > 0) {
        if (c == 0x1B) {
            // A key that sends a sequence (an arrow, a function key) is
            // one key press, taken whole.
            char rest[32];
            while (queued_bytes(fd) > 0 && read(fd, rest, sizeof rest) > 0) {
            }
        } else {
            // More came with the key: a paste that began during the wait.
            // Its first byte is the start of the next line, not a key.
            con_keep_input(reinterpret_cast<const char*>(&c), 1);
        }
    }
    tcsetattr(fd, TCSANOW, &saved);
    give_signals_back();
    g_key_fd = -1;
    close(fd);
    return r == 1 ? c : -1;
}

void end_by_closed_pipe() {
    std::fflush(stderr);
    raise_by_default(SIGPIPE);
    _exit(128 + SIGPIPE);
}

bool is_console_name(const char* name) {
    if (!name) return false;
    const char* con = "CON";
    for (int i = 0; i < 3; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c != static_cast<unsigned char>(con[i])) return false;
    }
    return name[3] == '\0';
}

std::FILE* pf_fopen(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    if (is_console_name(name)) return mode[0] == 'r' ? stdin : stdout;
    return std::fopen(name, mode);
}

int pf_fclose(std::FILE* f) {
    if (!f) return EOF;
    if (f == stdin) return 0;
    if (f == stdout || f == stderr) return std::fflush(f);
    return std::fclose(f);
}

int open_regular(const char* name) {
    if (!name) {
        errno = ENOENT;
        return -1;
    }
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        close(fd);
        // A directory is passed over as it always was; anything else is said.
        if (err == ENODEV)
            con_printf(stderr, "Not a regular file, skipped: %s\n", con_text_from_locale(name).c_str());
        errno = err;
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    note_data_file(fd);
    return fd;
}

std::FILE* fopen_regular(const char* name, const char* mode) {
    if (!mode || mode[0] != 'r' || std::strchr(mode, '+')) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = open_regular(name);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, mode);
    if (!f) {
        const int err = errno;
        close(fd);
        errno = err;
    }
    return f;
}

bool file_readable(const char* path) {
    if (!path || !*path) return false;
    struct stat st {};
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return access(path, R_OK) == 0;
}

bool directory_exists(const char* path) {
    struct stat st {};
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

void end_with_separator(std::string& dir) {
    if (dir.empty() || dir.back() != kPathSep) dir += kPathSep;
}

}  // namespace

bool program_directory(std::string& dir) {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size() - 1) return false;
    std::string path(buf.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    dir = path.substr(0, slash + 1);
    return true;
}

bool current_directory(std::string& dir) {
    std::vector<char> buf(PATH_MAX + 1);
    if (!getcwd(buf.data(), buf.size())) return false;
    dir = buf.data();
    end_with_separator(dir);
    return true;
}

int change_directory(const char* path) { return path && *path ? chdir(path) : -1; }

namespace {

locale_t c_locale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

int vformat_c(char* buf, std::size_t size, const char* format, va_list ap) {
    locale_t loc = c_locale();
    locale_t previous = loc ? uselocale(loc) : static_cast<locale_t>(nullptr);
    const int n = std::vsnprintf(buf, size, format, ap);
    if (previous) uselocale(previous);
    return n;
}

int format_c(char* buf, std::size_t size, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const int n = vformat_c(buf, size, format, ap);
    va_end(ap);
    return n;
}

}  // namespace gorvan
