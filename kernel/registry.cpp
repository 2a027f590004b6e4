#include "kernel/registry.h"

#include <cstdlib>
#include <cstring>

namespace gorvan {

KernelBinding kernel_engine = {nullptr, nullptr, nullptr};
EngineHandlerEntry* engine_table = nullptr;
CHandlerMap handler_map;

namespace {
// Only entries 0 and 1 are ever used, whatever size the table has.
inline bool has_entry(unsigned number) { return number <= 1; }
}  // namespace

short vq_comm_init_kernel(EngineContext* engine) {
    if (!engine) return 0;
    kernel_engine.engine = engine;
    kernel_engine.settings = engine->sp;
    kernel_engine.dics = engine->dics;
    return 1;
}

void vq_comm_free_kernel() { kernel_engine = {nullptr, nullptr, nullptr}; }

CHandlerMap::CHandlerMap() { std::memset(map_, 0, sizeof map_); }

short CHandlerMap::Get(char mask) {
    const std::uint8_t bits = static_cast<std::uint8_t>(mask);
    for (int i = 0; i < 256; ++i) {
        if ((map_[i] & bits) == 0) {
            map_[i] = static_cast<std::uint8_t>(map_[i] | bits);
            return static_cast<short>(i);
        }
    }
    return -1;
}

short CHandlerMap::Free(char mask, short number) {
    if (number >= 0 && number < 256)
        map_[number] = static_cast<std::uint8_t>(map_[number] & ~static_cast<std::uint8_t>(mask));
    return number;
}

short vq_data_init(short n) {
    if (engine_table) return 1;
    if (n <= 0) return 0;
    // Entries 0 and 1 are reachable whatever n was asked for, so there are
    // always at least two.
    const std::size_t count = n < 2 ? 2 : static_cast<std::size_t>(n);
    engine_table = static_cast<EngineHandlerEntry*>(std::calloc(count, sizeof(EngineHandlerEntry)));
    return engine_table ? 1 : 0;
}

void vq_data_free() {
    std::free(engine_table);
    engine_table = nullptr;
}

short GetNewEngineHandler() {
    if (!engine_table) vq_data_init(2);
    if (!engine_table) return -1;
    return handler_map.Get(kEngineHandlerMask);
}

short SetVQEngine(EngineContext* engine, char value) {
    if (!engine) return -1;
    const short number = GetNewEngineHandler();
    if (number >= 0 && has_entry(static_cast<unsigned>(number))) {
        engine_table[number].engine = engine;
        engine_table[number].value = value;
        engine_table[number].used = 1;
    }
    return number;
}

EngineContext* VQEngine(unsigned short number) {
    if (!engine_table || !has_entry(number) || !engine_table[number].used) return nullptr;
    return engine_table[number].engine;
}

short FreeEngineHandler(unsigned short number) {
    if (!engine_table) return 0;
    if (has_entry(number)) {
        engine_table[number] = {nullptr, 0, 0};
        handler_map.Free(kEngineHandlerMask, static_cast<short>(number));
    }
    return static_cast<short>(number);
}

short GetNewHandler(char mask) { return handler_map.Get(mask); }

short FreeHandler(char mask, short number) { return handler_map.Free(mask, number); }

}  // namespace gorvan
