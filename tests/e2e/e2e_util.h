// Running the built program in a child process for end-to-end tests.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_files.h"

extern char** environ;

namespace gorvan::e2e {

namespace fs = std::filesystem;

struct Result {
    int exit_code = -1;  // the exit status (255 for -1); -1 when killed
    std::string out;
    std::string err;
};

// The file helpers of every test (tests/test_files.h), for paths.
inline std::string ReadFile(const fs::path& path) { return gorvan::testing::read_file(path.string()); }
inline void WriteFile(const fs::path& path, const std::string& text) {
    gorvan::testing::write_file(path.string(), text);
}

// A fresh directory that is removed with the object.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "gorvan_e2e_XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunOptions {
    std::vector<std::string> args;
    std::string input;                                     // standard input
    fs::path stdin_path;                                   // read as standard input instead, when set
    fs::path cwd;                                          // working directory of the child
    std::vector<std::pair<std::string, std::string>> env;  // added to a clean environment
    std::string locale = "C";                              // LC_ALL of the child
    fs::path stdout_path;     // standard output appended to this file instead, when set
    std::vector<int> closed;  // descriptors of 0 to 2 that the child starts without
};

// Runs a program without a controlling terminal, with the given standard
// input, and collects standard output, standard error and the exit code.
// The environment is the test's own without the program's variables
// (VQBIN, VQLIB, VQTMP) and locale settings, plus LC_ALL and opts.env.
inline Result RunProgram(const std::string& program, const RunOptions& opts) {
    Result result;
    TempDir io;
    const fs::path in_path = io.path() / "stdin", out_path = io.path() / "stdout",
                   err_path = io.path() / "stderr";
    WriteFile(in_path, opts.input);

    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "VQBIN" || name == "VQLIB" || name == "VQTMP" || name == "LANG" ||
            name.rfind("LC_", 0) == 0) {
            continue;
        }
        env_strings.push_back(entry);
    }
    env_strings.push_back("LC_ALL=" + opts.locale);
    for (const auto& [name, value] : opts.env) env_strings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> arg_strings = {program};
    arg_strings.insert(arg_strings.end(), opts.args.begin(), opts.args.end());
    std::vector<char*> argv;
    for (std::string& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        setsid();  // no controlling terminal: the program never waits for a key
        const int in = open(opts.stdin_path.empty() ? in_path.c_str() : opts.stdin_path.c_str(), O_RDONLY);
        const int out = opts.stdout_path.empty()
                            ? open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                            : open(opts.stdout_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!opts.cwd.empty() && chdir(opts.cwd.c_str()) != 0) _exit(126);
        for (const int fd : opts.closed) close(fd);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.out = ReadFile(out_path);
    result.err = ReadFile(err_path);
    return result;
}

// Runs the program on a text in the working directory with the dictionary
// directory given (none: the program's own), banner and statistics off
// (-SE-) and the switches after that.
inline Result RunText(const std::string& program, const fs::path& lib, const fs::path& cwd,
                      const std::string& input, const std::vector<std::string>& args = {}) {
    RunOptions o;
    o.args = {"-SE-"};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.input = input;
    o.cwd = cwd;
    if (!lib.empty()) o.env = {{"VQLIB", lib.string()}};
    return RunProgram(program, o);
}

// The statistics block that ends a run, as written for a run that took no
// measurable time: lines and characters read, words and unknown words.
inline std::string Statistics(long lines, long chars, long words = 0, long unknown = 0) {
    const long found = words - unknown;
    std::string text = "\n\nLines: " + std::to_string(lines) + " Chars: " + std::to_string(chars) +
                       " Words: " + std::to_string(words) + " Found: " + std::to_string(found) + " ";
    char part[64];
    if (words != 0) {
        std::snprintf(part, sizeof part, "(%-3d%%) ", static_cast<int>(found * 100 / words));
        text += part;
    }
    // The price is a single-precision 0.1.
    std::snprintf(part, sizeof part, "%-8.2f", static_cast<double>(words) * static_cast<double>(0.1f));
    return text + "Time 0:00:00 Charge per Word: .10 Amount Payable: " + part + "\n\n";
}

// The number of digits that begin at pos.
inline std::size_t DigitsAt(const std::string& s, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < s.size() && s[pos + n] >= '0' && s[pos + n] <= '9') ++n;
    return n;
}

// The translation time depends on the clock: any time part ("Time H:MM:SS ")
// becomes "Time 0:00:00 " and the words-per-minute part that a time brings
// ("\nWords per min: N", blanks after it) is dropped. (By hand: libstdc++'s
// regular expressions draw false warnings from the sanitizer build.)
inline std::string WithoutTimes(const std::string& text) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("Time "); at != std::string::npos; at = text.find("Time ", at + 1)) {
        std::size_t p = at + 5;
        const std::size_t hours = DigitsAt(text, p);
        if (hours == 0 || text.compare(p + hours, 1, ":") != 0) continue;
        p += hours + 1;
        if (DigitsAt(text, p) != 2 || text.compare(p + 2, 1, ":") != 0) continue;
        p += 3;
        if (DigitsAt(text, p) != 2 || text.compare(p + 2, 1, " ") != 0) continue;
        p += 3;
        const std::string speed = "\nWords per min: ";
        if (text.compare(p, speed.size(), speed) == 0 && DigitsAt(text, p + speed.size()) > 0) {
            p += speed.size() + DigitsAt(text, p + speed.size());
            while (p < text.size() && text[p] == ' ') ++p;
        }
        out.append(text, from, at - from);
        out += "Time 0:00:00 ";
        from = p;
        at = p - 1;
    }
    return out + text.substr(from);
}

// The word-class pass writes a line break when it begins and, when it runs
// to its end, the class-picture line; tests of other stages read standard
// error without them.
inline std::string WithoutParserLines(const std::string& err) {
    const std::string picture = "\n\n  Wortarten:";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = err.find(picture, from); at != std::string::npos; at = err.find(picture, from)) {
        const std::size_t end = err.find('\n', at + picture.size());
        if (end == std::string::npos) break;
        out.append(err, from, at - from);
        from = end + 1;
    }
    return out + err.substr(from);
}

}  // namespace gorvan::e2e
