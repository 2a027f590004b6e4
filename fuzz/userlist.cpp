// The user word lists: the first section as "words.not", the second as
// "changes.cha", the third a text whose words are looked up and rewritten
// with them, as the tokenizer does; the lists are also changed. (Saving is
// left out: it syncs the disk, and nothing in the program saves a list.)
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/harness.h"
#include "kernel/findbuf.h"

namespace {

using namespace gorvan;

void walk(CFindBuffer& list) {
    char key[300];
    int n = 0;
    for (char* k = list.First(key); k && n < 2000; k = list.Next(key)) ++n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::clear_sandbox();
    const auto parts = fuzz::sections(data, size, 3);
    fuzz::write_file("words.not", parts[0]);
    fuzz::write_file("changes.cha", parts.size() > 1 ? parts[1] : "");
    const std::string text(parts.size() > 2 ? parts[2] : "Strasse Haus auto");

    CFindBuffer words(0), changes(1);
    words.Load("words.not");
    changes.Load("changes.cha");
    walk(words);
    walk(changes);

    // Word by word, as the tokenizer cuts a sentence.
    std::string c_text = text.c_str();
    char out[512];
    char value[300];
    for (char* word = std::strtok(c_text.data(), " \t\n"); word; word = std::strtok(nullptr, " \t\n")) {
        words.Find(word);
        words.Find(word, 1);
        words.Find(word, 2);
        changes.Replace(word, value);
        ChangeWord(&changes, word, out);
        words.GetWordFor(word, value);
        words.GetWordTo(word, value);
        words.Add(word);
        changes.Add(word, word);
        changes.Concat(word);
    }
    walk(words);
    changes.SetBuffer(text.c_str());
    walk(changes);
    return 0;
}
