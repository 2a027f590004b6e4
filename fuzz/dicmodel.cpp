// Dictionary models: any entry text (word combinations with their gap
// words, context rules, redirects, grammar, alternatives) built into a
// dictionary with the project's own builder, searched before the fixture
// dictionary while the program runs over a text. The first section is the
// entry text, the second the text. A first line "#abc=43 depth=3
// version=2.11 mode=1" (any of them) chooses the dictionary's alphabet,
// index depth, version and open mode; the builder skips it as a comment.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "tools/mkdic.h"

namespace {

// The number after "name=" in the first line, or the fallback.
int option_of(std::string_view first_line, std::string_view name, int fallback) {
    const std::string key = std::string(name) + "=";
    const std::size_t at = first_line.find(key);
    if (at == std::string_view::npos) return fallback;
    int value = 0;
    for (std::size_t i = at + key.size();
         i < first_line.size() && first_line[i] >= '0' && first_line[i] <= '9'; ++i) {
        value = value * 10 + (first_line[i] - '0');
        if (value > 1000) break;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gorvan;
    fuzz::clear_sandbox();
    const auto parts = fuzz::sections(data, size, 2);
    const std::string_view entries = parts[0];
    const std::string_view first = entries.substr(0, entries.find('\n'));

    MkdicOptions opt;
    opt.type = 'C';
    opt.language = "DEEN";
    opt.abc = static_cast<std::int16_t>(option_of(first, "abc", 26));
    opt.depth = static_cast<std::int16_t>(option_of(first, "depth", 2));
    opt.version = option_of(first, "version", 210) == 211 ? 0x0211 : 0x0210;
    opt.check_entries = false;  // any line the file format holds
    std::string error;
    if (!mkdic_check_options(opt, error)) return 0;
    std::vector<MkdicLine> lines;
    std::string image;
    if (!mkdic_read_entries(entries, "fuzz", opt, lines, error)) return 0;
    if (!mkdic_build(std::move(lines), opt, image, error)) return 0;
    fuzz::write_file("fz.dic", image);

    fuzz::write_file("in.txt", parts.size() > 1 ? parts[1] : "");
    const int mode = option_of(first, "mode", 0);
    fuzz::run_program({"-CDEEN fz.dic:" + std::to_string(mode) + ";basedede.dic", "in.txt", "out.txt"},
                      "in.txt");
    return 0;
}
