// Process-wide state that lets plain kernel functions reach the application:
// the kernel binding (the current engine, its settings record and its
// dictionary system) and the engine handler registry.
#pragma once

#include <cstdint>

#include "kernel/context.h"

namespace gorvan {

struct tagENGINE_SETTINGS;
class DictionarySystem;

// The three kernel pointers, null until an engine opens and again after it
// closes.
struct KernelBinding {
    EngineContext* engine;
    tagENGINE_SETTINGS* settings;
    DictionarySystem* dics;
};
extern KernelBinding kernel_engine;

// Publishes the engine, its settings record and its dictionary system: 1,
// or 0 for a null engine (the pointers then keep their values).
short vq_comm_init_kernel(EngineContext* engine);
// Clears the three pointers, so that nothing refers to a closed engine.
void vq_comm_free_kernel();

// One registered engine.
struct EngineHandlerEntry {
    EngineContext* engine;
    char value;         // given at registration; nothing reads it back
    std::uint8_t used;  // 1 taken, 0 free
};
extern EngineHandlerEntry* engine_table;

// Bitmap of handler numbers 0..255, one byte per number with one bit per
// kind of handler (a mask); engine handlers use the mask 1.
class CHandlerMap {
public:
    CHandlerMap();
    // The first number whose byte has none of the mask's bits; the bits are
    // set there. -1 when every number has one of them.
    short Get(char mask);
    // Clears the mask's bits of a number in 0..255; returns the number.
    short Free(char mask, short number);

private:
    std::uint8_t map_[256];
};
extern CHandlerMap handler_map;

inline constexpr char kEngineHandlerMask = 1;

// Creates the table with n zeroed entries (at least 2): 1 (also when it
// exists), 0 for n below 1 or when memory is short.
short vq_data_init(short n);
// Releases the table.
void vq_data_free();

// A new engine handler number (creates a table of 2 entries when there is
// none); -1 when there is no table or no free number.
short GetNewEngineHandler();
// Registers an engine: the number it gets, -1 for a null engine or when no
// number is free. Only numbers 0 and 1 have entries; a larger number is
// returned without an entry and stays taken.
short SetVQEngine(EngineContext* engine, char value);
// The engine registered under number 0 or 1, else null.
EngineContext* VQEngine(unsigned short number);
// Frees the entry of number 0 or 1 and its number; returns the number (0
// when there is no table).
short FreeEngineHandler(unsigned short number);

short GetNewHandler(char mask);
short FreeHandler(char mask, short number);

}  // namespace gorvan
