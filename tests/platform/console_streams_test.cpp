// The buffering of the standard streams, seen from outside: a child process
// writes through the console functions and the test reads what arrives.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {
namespace {

// Reads a descriptor until the end, or until `until` has arrived when it
// is given; gives up when nothing comes for ten seconds (a child that
// waits for input it was never promised).
std::string read_from(int fd, const std::string& until = "") {
    std::string got;
    char buf[4096];
    for (;;) {
        if (!until.empty() && got.find(until) != std::string::npos) return got;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) return got + "<nothing more came>";
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return got;
        got.append(buf, static_cast<std::size_t>(n));
    }
}

// The end of a child: 0..255 exit status, or 1000 + signal.
int wait_child(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : -1;
}

// A child process that runs body with the writing end of a pipe and then
// ends; the test holds the reading end.
struct Child {
    pid_t pid = -1;
    int from = -1;
};
Child start_child(const std::function<void(int to)>& body) {
    Child c;
    int p[2];
    if (pipe(p) != 0) return c;
    std::fflush(nullptr);  // the child starts with nothing of the test's to write
    c.pid = fork();
    if (c.pid == 0) {
        close(p[0]);
        body(p[1]);
        _exit(99);
    }
    close(p[1]);
    c.from = p[0];
    return c;
}

struct Write {
    bool to_err;
    std::string text;
};

std::string joined(const std::vector<Write>& writes) {
    std::string all;
    for (const Write& w : writes) all += w.text;
    return all;
}

void write_all(const std::vector<Write>& writes) {
    for (const Write& w : writes) con_fputs(w.text.c_str(), w.to_err ? stderr : stdout);
}

// Standard output and standard error that reach one place show the
// writes in the order they were made, whichever stream each went to.
TEST(ConsoleStreams, OnePlaceKeepsTheOrderOfWrites) {
    const std::string big(100000, 'e');  // more than the buffer holds
    const std::vector<std::vector<Write>> cases = {
        {{false, "out1 "}, {true, "err1 "}, {false, "out2\n"}, {true, "err2\n"}, {false, "out3"}},
        {{true, "Wortarten: A B\n"}, {true, "\n"}, {false, "Lines: 1"}, {true, "!"}},
        {{false, "o"}, {true, big}, {false, "p"}, {true, "q"}},
    };
    const std::vector<std::string> places = {"one pipe", "one file opened twice"};
    for (const std::string& place : places) {
        for (const auto& writes : cases) {
            SCOPED_TRACE(place + ": " + joined(writes).substr(0, 40));
            char name[] = "/tmp/gorvan_streams_XXXXXX";
            const int file = place == "one pipe" ? -1 : mkstemp(name);
            const Child child = start_child([&](int to) {
                dup2(file < 0 ? to : open(name, O_WRONLY | O_APPEND), 1);
                dup2(file < 0 ? to : open(name, O_WRONLY | O_APPEND), 2);
                con_buffer_streams();
                write_all(writes);
                std::exit(0);
            });
            ASSERT_GE(child.pid, 0);
            std::string got = read_from(child.from);
            close(child.from);
            EXPECT_EQ(wait_child(child.pid), 0);
            if (file >= 0) {
                got = read_from(file);
                close(file);
                unlink(name);
            }
            const std::string want = joined(writes);
            const std::size_t at =
                std::mismatch(got.begin(), got.begin() + std::min(got.size(), want.size()), want.begin())
                    .first -
                got.begin();
            EXPECT_TRUE(got == want) << "differs at byte " << at << " of " << want.size() << ": \""
                                     << got.substr(at > 10 ? at - 10 : 0, 40) << "\"";
        }
    }
}

// What standard error holds is written out however the program ends. A
// fault ends it by its signal, or by the sanitizers' report when they
// watch: after the text, either way.
TEST(ConsoleStreams, NothingIsLostAtTheEnd) {
    struct Case {
        const char* how;
        std::function<void()> end;
        int status;  // -1: any end but a normal one
    };
    const std::vector<Case> cases = {
        {"return from exit", [] { std::exit(0); }, 0},
        {"exit with an error", [] { std::exit(3); }, 3},
        {"fatal error", [] { std::terminate(); }, 1000 + SIGABRT},
        {"bad address", [] { raise(SIGSEGV); }, -1},
        {"bad arithmetic", [] { raise(SIGFPE); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Child child = start_child([&](int to) {
            dup2(open("/dev/null", O_WRONLY), 1);
            dup2(to, 2);
            con_buffer_streams();
            con_fputs("\n  Wortarten: A B C\n", stderr);
            con_printf(stderr, "Error %d writing file %s", 28, "out.txt");
            c.end();
        });
        ASSERT_GE(child.pid, 0);
        const std::string got = read_from(child.from);
        close(child.from);
        const int status = wait_child(child.pid);
        const std::string text = "\n  Wortarten: A B C\nError 28 writing file out.txt";
        if (c.status >= 0) {
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(got, text);
        } else {
            EXPECT_NE(status, 0);
            EXPECT_NE(status, 99);  // the fault ended the child
            EXPECT_EQ(got.substr(0, text.size()), text);
        }
    }
}

// A question written to standard error (here no terminal, so buffered) is
// out before the program waits at the terminal for the answer.
TEST(ConsoleStreams, QuestionIsOutBeforeTheTerminalRead) {
    struct Case {
        const char* how;
        std::function<int()> read_answer;
        bool one_key;
    };
    const std::vector<Case> cases = {
        {"line read", [] { return con_getc(stdin); }, false},
        {"key read", [] { return read_key(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) GTEST_SKIP() << "no terminals";
        const std::string slave = ptsname(master);
        const Child child = start_child([&](int to) {
            close(master);
            setsid();
            const int tty = open(slave.c_str(), O_RDWR);  // the controlling terminal now
            dup2(tty, 0);
            dup2(open("/dev/null", O_WRONLY), 1);
            dup2(to, 2);
            con_buffer_streams();
            con_fputs("Weiter? >", stderr);
            const int answer = c.read_answer();
            con_printf(stderr, "[%c]", answer);
            std::exit(0);
        });
        ASSERT_GE(child.pid, 0);
        const std::string question = read_from(child.from, ">");
        EXPECT_EQ(question, "Weiter? >");
        // A key typed before the key wait begins is typed-ahead text, which
        // the wait leaves alone: type it once the terminal is set for one
        // key (the master reads the terminal's settings).
        if (c.one_key) {
            termios t{};
            for (int i = 0; i < 5000 && tcgetattr(master, &t) == 0 && (t.c_lflag & ICANON); ++i) usleep(1000);
        }
        ASSERT_EQ(write(master, "j\n", 2), 2);
        EXPECT_EQ(read_from(child.from), "[j]");
        close(child.from);
        EXPECT_EQ(wait_child(child.pid), 0);
        close(master);
    }
}

}  // namespace
}  // namespace gorvan
