// Prefix lists: the first section as a prefix list, searched exactly and
// by prefix for the words of the second section and walked; then the
// program runs over the second section with that list as both its prefix
// lists ("prefde.pre" of the finder, "prefdeen.pre" of the engine), which
// it reads from the working directory first.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/harness.h"
#include "kernel/listfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gorvan;
    fuzz::clear_sandbox();
    const auto parts = fuzz::sections(data, size, 2);
    fuzz::write_file("list.pre", parts[0]);
    const std::string text(parts.size() > 1 ? parts[1] : "Er fängt morgen an und kommt heim.");

    CListFile list(0);
    if (list.Load("list.pre", fuzz::sandbox().c_str()) == 0) {
        char word[100];
        for (char* w = list.First(word); w; w = list.Next(word)) list.GetWordTo(word);
        std::string c_text = text.c_str();
        for (char* w = std::strtok(c_text.data(), " \t\n.,"); w; w = std::strtok(nullptr, " \t\n.,")) {
            for (short exact : {0, 1}) {
                if (list.Find(w, exact) && list.GetWordFor(word)) list.GetWordTo(word);
            }
        }
    }

    fuzz::write_file("prefde.pre", parts[0]);
    fuzz::write_file("prefdeen.pre", parts[0]);
    fuzz::write_file("in.txt", text);
    fuzz::run_program({"in.txt", "out.txt"}, "in.txt");
    return 0;
}
