// The engine's word lists: words met during a run that the kernel may keep
// (list 0 chosen dictionary entries, 1 new words, 2 words with their class
// on the non-Russian side). The application allocates none of them, so
// every call keeps nothing; the calls stay so that a list can be enabled by
// allocating it.
#pragma once

#include "kernel/context.h"

namespace gorvan {

inline constexpr int kWordListText = 88;  // a saved text: 87 characters and a NUL

// Exact compare of an entry's word with a text (strcmp order).
int wordlist_cmp(const WordListEntry* entry, const char* text);

// Adds text to list i unless it is there: 1 when saved or already present,
// 0 otherwise. A full list takes nothing more.
int wordlist_add(EngineContext* e, int i, const char* text);
// The same, refusing a bad index, a missing list, an empty text and a full
// list (also for a text it holds).
int wordlist_save(EngineContext* e, int i, const char* text);

// A chosen dictionary entry, into list 0, when its class passes the save
// filter of the settings.
int save_entry(EngineContext* e, const char* text, char cls);
// A new word followed by "*", into list 1, when new words are kept.
int save_new(EngineContext* e, const char* word);
// A word, "*" and its class, into list 2, when new words are kept and the
// source language is not Russian.
int save_rus(EngineContext* e, const char* word, char cls);

}  // namespace gorvan
