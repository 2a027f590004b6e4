// Project files: any bytes as a project named on the command line, loaded
// at start-up (settings, dictionary list, user lists) and then run over a
// short text.
#include <cstdint>
#include <string>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gorvan::fuzz::clear_sandbox();
    gorvan::fuzz::write_file("p.pro", std::string_view(reinterpret_cast<const char*>(data), size));
    gorvan::fuzz::write_file("in.txt", "Das Haus ist alt.\n");
    gorvan::fuzz::run_program({"p.pro"}, "in.txt");
    return 0;
}
