// Language codes and the letters that set one language apart from another.
// Text is internal text (850 for Latin script, 866 for Cyrillic).
#pragma once

namespace gorvan {

// A language code names a language by its first two letters ("RU", "EN",
// "DE"); a language pair is four letters, source then target ("DEEN").
short vq_locl_is_ru_language(const char* language);
short vq_locl_is_en_language(const char* language);
short vq_locl_is_de_language(const char* language);

// The table's own "RU", "EN" or "DE" for a code beginning with one of them
// (letter case ignored), else null.
const char* vq_locl_language(const char* code);

}  // namespace gorvan
