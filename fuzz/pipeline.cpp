// The whole program over any text with a small dictionary: the first
// section is the text, the second the switches (one argument a line; an
// argument naming a file outside the working directory is left out), the
// third and fourth the user word lists "words.not" and "changes.cha". The
// program reads the text as its input file "in.txt"; a lone "-" among the
// switches makes it read the same text from standard input instead. The
// argument "@utf8" (not handed on) converts the terminal streams from and
// to UTF-8, as under a UTF-8 locale.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "platform/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gorvan::fuzz::clear_sandbox();
    using namespace gorvan::fuzz;
    const auto parts = sections(data, size, 4);
    write_file("in.txt", parts[0]);
    write_file("words.not", parts.size() > 2 ? parts[2] : "");
    write_file("changes.cha", parts.size() > 3 ? parts[3] : "");
    std::vector<std::string> args;
    bool utf8 = false;
    if (parts.size() > 1) {
        for (std::string arg : lines_of(parts[1])) {
            arg = arg.c_str();
            if (arg == "@utf8")
                utf8 = true;
            else if (is_local_name(arg))
                args.push_back(arg);
        }
    }
    args.push_back("in.txt");
    args.push_back("out.txt");
    gorvan::con_set_utf8(utf8);
    run_program(args, "in.txt");
    gorvan::con_set_utf8(false);
    return 0;
}
