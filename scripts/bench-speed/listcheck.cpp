// A list-only spell checker for the speed benchmark: reads a UTF-8 text,
// cuts it into words much as `hunspell -l` does for the German dictionary,
// whose word characters are the letters, "-" and ".", checks each with libnuspell and prints the words it
// does not know, one a line. Built and run by scripts/bench-speed.sh only.
//
// Usage: listcheck DICTIONARY.aff TEXT
#include <nuspell/dictionary.hxx>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Characters of a word: ASCII letters, every byte of a multi-byte UTF-8
// character (the text's non-ASCII characters are letters, nearly all), and
// the dictionary's further word characters "-" and ".". A run of dots alone
// is no word.
bool word_char(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 || c == '-' || c == '.';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: listcheck DICTIONARY.aff TEXT\n";
        return 2;
    }
    nuspell::Dictionary dic;
    try {
        dic.load_aff_dic(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "listcheck: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "listcheck: cannot read " << argv[2] << '\n';
        return 1;
    }
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::string out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (!word_char(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool dots_only = true;
        for (; j < n && word_char(static_cast<unsigned char>(text[j])); ++j)
            dots_only = dots_only && text[j] == '.';
        const std::string_view word(text.data() + i, j - i);
        if (!dots_only && !dic.spell(word)) {
            out.append(word);
            out.push_back('\n');
        }
        i = j;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
