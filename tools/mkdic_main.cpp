// gorvan-mkdic: builds a dictionary file from entry text.
//
//   gorvan-mkdic [options] ENTRIES OUTPUT
//
// Options: --type=LETTER --language=CODE --description=TEXT --code=TEXT
// --alphabet=26|32|43 --depth=2|3 --version=2.10|2.11
// --input=auto|utf8|cp850 --time=SECONDS; --help shows the usage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "tools/mkdic.h"

namespace {

const char kProgram[] = "gorvan-mkdic";

// Bad entry lines shown before the rest are only counted.
constexpr std::size_t kShownErrors = 20;

void usage(std::FILE* f) {
    std::fprintf(f,
                 "usage: %s [--type=LETTER] [--language=CODE] [--description=TEXT] [--code=TEXT]\n"
                 "       [--alphabet=26|32|43] [--depth=2|3] [--version=2.10|2.11]\n"
                 "       [--input=auto|utf8|cp850] [--time=SECONDS] ENTRIES OUTPUT\n",
                 kProgram);
}

void help() {
    usage(stdout);
    std::fputs(
        "\n"
        "Builds the dictionary OUTPUT from ENTRIES, one entry a line (headword*data),\n"
        "UTF-8 or code page 850; lines starting with # are comments. Every bad line\n"
        "is named (the first 20, then their number) and nothing is written.\n"
        "\n"
        "  --type=LETTER      C: searched by the finder (default), G: the generator's forms\n"
        "  --language=CODE    one to four letters, source language first (default D)\n"
        "  --alphabet=N       26: a to z (default), 43: Latin with accents, 32: Cyrillic\n"
        "  --depth=N          letters of the index: 2 (default) or 3\n"
        "  --version=V        2.10 (default) or 2.11 (with the per-letter table)\n"
        "  --description=TEXT up to 40 characters; --code=TEXT up to 8\n"
        "  --input=ENC        auto (default), utf8 or cp850\n"
        "  --time=SECONDS     the time stored in the header (default SOURCE_DATE_EPOCH or now)\n",
        stdout);
}

bool parse_int(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && errno == 0;
}

bool parse_option(const std::string& arg, gorvan::MkdicOptions& opt, bool& time_set) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = arg.substr(2, eq - 2);
    const std::string value = arg.substr(eq + 1);
    long number = 0;
    if (name == "type") {
        if (value.size() != 1) return false;
        opt.type = value[0];
    } else if (name == "language") {
        opt.language = value;
    } else if (name == "description") {
        opt.description = value;
    } else if (name == "code") {
        opt.code = value;
    } else if (name == "alphabet") {
        if (!parse_int(value.c_str(), number)) return false;
        opt.abc = static_cast<std::int16_t>(number);
    } else if (name == "depth") {
        if (!parse_int(value.c_str(), number)) return false;
        opt.depth = static_cast<std::int16_t>(number);
    } else if (name == "version") {
        if (value == "2.10")
            opt.version = 0x0210;
        else if (value == "2.11")
            opt.version = 0x0211;
        else
            return false;
    } else if (name == "input") {
        if (value == "auto")
            opt.input = gorvan::MkdicInput::Auto;
        else if (value == "utf8")
            opt.input = gorvan::MkdicInput::Utf8;
        else if (value == "cp850")
            opt.input = gorvan::MkdicInput::Cp850;
        else
            return false;
    } else if (name == "time") {
        if (!parse_int(value.c_str(), number)) return false;
        opt.time = static_cast<std::int32_t>(number);
        time_set = true;
    } else {
        return false;
    }
    return true;
}

int fail(const char* what, const char* name, int err) {
    std::fprintf(stderr, "%s: %s %s: %s\n", kProgram, what, name, std::strerror(err));
    return 1;
}

// The whole entry text. A directory, or a file whose read fails after it
// opened, is an error, never an empty list.
bool read_entries(const char* name, std::string& text, int& err) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return false;
        }
        text.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool write_all(int fd, const std::string& image) {
    const char* p = image.data();
    std::size_t left = image.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the image as the output. A regular file (or a new one) is written
// under a fresh name beside it and renamed over it at the end, so that a
// failed run leaves the old file whole; it keeps the old file's mode. A
// link is followed, so the file it names is replaced, not the link. Any
// other file (a FIFO, a device) is written as it is: a rename would put a
// regular file in its place.
int write_output(const char* name, const std::string& image) {
    std::string target = name;
    struct stat st {};
    const bool exists = ::stat(name, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("cannot write", name, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
        if (fd < 0) return fail("cannot write", name, errno);
        const bool ok = write_all(fd, image);
        const int err = errno;
        if (::close(fd) != 0 || !ok) return fail("cannot write", name, ok ? errno : err);
        return 0;
    }
    if (exists) {
        if (char* real = ::realpath(name, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot write", name, errno);
    // The mode of the file replaced, or of a new file: read and write for
    // all that the umask lets through.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, image) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("cannot write", name, err);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    gorvan::MkdicOptions opt;
    bool time_set = false;
    const char* files[2] = {nullptr, nullptr};
    int nfiles = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help();
            return 0;
        }
        if (arg.rfind("--", 0) == 0) {
            if (!parse_option(arg, opt, time_set)) {
                std::fprintf(stderr, "%s: bad option %s\n", kProgram, argv[i]);
                usage(stderr);
                return 2;
            }
        } else if (nfiles < 2) {
            files[nfiles++] = argv[i];
        } else {
            usage(stderr);
            return 2;
        }
    }
    if (nfiles != 2) {
        usage(stderr);
        return 2;
    }
    std::string error;
    if (!gorvan::mkdic_check_options(opt, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    if (!time_set) {
        const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
        long number = 0;
        opt.time = epoch && parse_int(epoch, number) ? static_cast<std::int32_t>(number)
                                                     : static_cast<std::int32_t>(std::time(nullptr));
    }

    // Writing the dictionary over its own entry list would lose the list.
    struct stat in_st {
    }, out_st{};
    if (::stat(files[0], &in_st) == 0 && ::stat(files[1], &out_st) == 0 && in_st.st_dev == out_st.st_dev &&
        in_st.st_ino == out_st.st_ino) {
        std::fprintf(stderr, "%s: entry list and output are the same file: %s\n", kProgram, files[1]);
        return 1;
    }

    std::string text;
    int err = 0;
    if (!read_entries(files[0], text, err)) return fail("cannot read", files[0], err);

    std::vector<gorvan::MkdicLine> lines;
    std::vector<std::string> errors;
    if (!gorvan::mkdic_read_entries(text, files[0], opt, lines, errors)) {
        for (std::size_t i = 0; i < errors.size() && i < kShownErrors; ++i)
            std::fprintf(stderr, "%s: %s\n", kProgram, errors[i].c_str());
        if (errors.size() > kShownErrors)
            std::fprintf(stderr, "%s: %zu bad lines in all, the first %zu shown\n", kProgram, errors.size(),
                         kShownErrors);
        return 1;
    }
    std::string image;
    if (!gorvan::mkdic_build(std::move(lines), opt, image, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    return write_output(files[1], image);
}
