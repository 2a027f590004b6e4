// gorvan-mkdic: builds a dictionary file from entry text.
//
//   gorvan-mkdic [options] ENTRIES OUTPUT
//
// Options: --type=LETTER --language=CODE --description=TEXT --code=TEXT
// --alphabet=26|32|43 --depth=2|3 --version=2.10|2.11
// --input=auto|utf8|cp850 --time=SECONDS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/mkdic.h"

namespace {

const char kProgram[] = "gorvan-mkdic";

void usage() {
    std::fprintf(stderr,
                 "usage: %s [--type=LETTER] [--language=CODE] [--description=TEXT] [--code=TEXT]\n"
                 "       [--alphabet=26|32|43] [--depth=2|3] [--version=2.10|2.11]\n"
                 "       [--input=auto|utf8|cp850] [--time=SECONDS] ENTRIES OUTPUT\n",
                 kProgram);
}

bool parse_int(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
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

}  // namespace

int main(int argc, char** argv) {
    gorvan::MkdicOptions opt;
    bool time_set = false;
    const char* files[2] = {nullptr, nullptr};
    int nfiles = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            if (!parse_option(arg, opt, time_set)) {
                std::fprintf(stderr, "%s: bad option %s\n", kProgram, argv[i]);
                usage();
                return 2;
            }
        } else if (nfiles < 2) {
            files[nfiles++] = argv[i];
        } else {
            usage();
            return 2;
        }
    }
    if (nfiles != 2) {
        usage();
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

    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", kProgram, files[0]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<gorvan::MkdicLine> lines;
    std::string image;
    if (!gorvan::mkdic_read_entries(text.str(), files[0], opt, lines, error) ||
        !gorvan::mkdic_build(std::move(lines), opt, image, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }

    // Written under a temporary name and renamed, so that a failed run
    // leaves no partial dictionary behind.
    const std::string temp = std::string(files[1]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            std::fprintf(stderr, "%s: cannot write %s\n", kProgram, files[1]);
            return 1;
        }
    }
    if (std::rename(temp.c_str(), files[1]) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, files[1]);
        return 1;
    }
    return 0;
}
