// The command line and option files: the first section holds the
// arguments, one a line; the next two are the option files "o1" and "o2"
// that the arguments may name. Only start-up runs (the switches act on
// the settings; the run is the pipeline target's).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gorvan::fuzz::clear_sandbox();
    using namespace gorvan::fuzz;
    const auto parts = sections(data, size, 3);
    write_file("o1", parts.size() > 1 ? parts[1] : "");
    write_file("o2", parts.size() > 2 ? parts[2] : "");
    std::vector<std::string> args = lines_of(parts[0]);
    // The arguments of a real command line end at a NUL.
    for (std::string& arg : args) arg = arg.c_str();
    run_program(args, "", false);
    return 0;
}
