// Running the built program on a pseudo-terminal, as a user at a terminal
// runs it: the terminal is its controlling terminal, and its process group
// the one in the foreground.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gorvan::e2e {

class PtyProgram {
public:
    struct Options {
        std::vector<std::string> args;
        std::vector<std::string> env;       // the whole environment, "NAME=value"
        std::filesystem::path cwd;          // working directory
        std::filesystem::path stdout_path;  // standard output into this file instead of the terminal
    };

    // Starts the program. Its parent is a session leader that owns the
    // terminal and puts the program into a process group of its own in the
    // foreground, as a shell does: so a stop (Ctrl-Z) stops it.
    bool Start(const std::string& program, const Options& o) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return false;
        int pid_pipe[2];
        if (pipe(pid_pipe) != 0) return false;
        leader_ = fork();
        if (leader_ < 0) return false;
        if (leader_ == 0) {
            close(pid_pipe[0]);
            close(master_);
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            signal(SIGTTOU, SIG_IGN);
            int go[2];
            if (pipe(go) != 0) _exit(126);
            const pid_t child = fork();
            if (child < 0) _exit(126);
            if (child == 0) {
                setpgid(0, 0);
                close(go[1]);
                char c;
                while (read(go[0], &c, 1) < 0 && errno == EINTR) {
                }
                signal(SIGTTOU, SIG_DFL);
                dup2(slave_, 0);
                if (o.stdout_path.empty()) {
                    dup2(slave_, 1);
                } else {
                    const int out = open(o.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    if (out < 0) _exit(126);
                    dup2(out, 1);
                    close(out);
                }
                dup2(slave_, 2);
                if (slave_ > 2) close(slave_);
                if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(126);
                std::vector<std::string> args = {program};
                args.insert(args.end(), o.args.begin(), o.args.end());
                std::vector<char*> argv, envp;
                for (std::string& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                std::vector<std::string> env = o.env;
                for (std::string& e : env) envp.push_back(e.data());
                envp.push_back(nullptr);
                execve(program.c_str(), argv.data(), envp.data());
                _exit(127);
            }
            setpgid(child, child);
            tcsetpgrp(slave_, child);
            close(go[0]);
            (void)!write(go[1], "g", 1);
            close(go[1]);
            (void)!write(pid_pipe[1], &child, sizeof child);
            close(pid_pipe[1]);
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFSIGNALED(status)) _exit(128 + WTERMSIG(status));
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
        }
        close(pid_pipe[1]);
        const bool got = read(pid_pipe[0], &pid_, sizeof pid_) == static_cast<ssize_t>(sizeof pid_);
        close(pid_pipe[0]);
        return got;
    }

    ~PtyProgram() {
        if (leader_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    pid_t pid() const { return pid_; }

    // Types text at the terminal.
    void Type(const std::string& text) { (void)!write(master_, text.data(), text.size()); }

    // What the terminal showed so far (read now, without waiting).
    const std::string& Shown() {
        Drain(0);
        return shown_;
    }

    // Waits (reading what the terminal shows) until the condition holds;
    // false after the time.
    bool WaitUntil(const std::function<bool()>& condition, int ms = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            Drain(20);
        }
        return condition();
    }
    bool WaitForShown(const std::string& text, int ms = 20000) {
        return WaitUntil([&] { return shown_.find(text) != std::string::npos; }, ms);
    }

    // The terminal's mode now: whether it echoes and edits lines.
    bool Echoes() const {
        termios t{};
        return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO) != 0;
    }
    bool EditsLines() const {
        termios t{};
        return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ICANON) != 0;
    }
    // The program waits for a key: the terminal is set without echo.
    bool WaitForKeyWait(int ms = 20000) {
        return WaitUntil([&] { return !Echoes(); }, ms);
    }
    bool WaitForLineMode(int ms = 20000) {
        return WaitUntil([&] { return Echoes() && EditsLines(); }, ms);
    }

    // Whether the program has ended.
    bool Ended() {
        if (waited_) return true;
        int status = 0;
        if (waitpid(leader_, &status, WNOHANG) != leader_) return false;
        waited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        Drain(0);
        return true;
    }

    // The program's exit code, 128 + the signal that ended it; -1 when it
    // did not end in time (it is then killed).
    int Wait(int ms = 20000) {
        if (!WaitUntil([&] { return Ended(); }, ms)) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(leader_, &status, 0);
            waited_ = true;
            code_ = -1;
        }
        return code_;
    }

private:
    void Drain(int ms) {
        pollfd p{master_, POLLIN, 0};
        char buf[4096];
        while (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            shown_.append(buf, static_cast<std::size_t>(n));
            ms = 0;
        }
    }

    int master_ = -1, slave_ = -1;
    pid_t leader_ = -1, pid_ = -1;
    bool waited_ = false;
    int code_ = -1;
    std::string shown_;
};

}  // namespace gorvan::e2e
