#include "platform/mapped.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <new>

namespace gorvan {

namespace {

// The views in place, by the pages they cover, for the handler of SIGBUS
// to find the one a fault lies in. A free slot has start 0. The process
// opens a few dictionaries at a time; a view beyond the slots is not made.
struct Slot {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<int> failed{0};
};
constexpr int kSlots = 64;
Slot g_slots[kSlots];
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

struct sigaction g_before {};
bool g_installed = false;

// A read the file could not serve: the view's pages are replaced by zeros,
// marked failed, and the read is made again, now of a zero. A fault that
// is no view's goes to what handled SIGBUS before.
void on_bus_error(int, siginfo_t* info, void*) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& s : g_slots) {
        const std::uintptr_t start = s.start.load(std::memory_order_relaxed);
        const std::uintptr_t end = s.end.load(std::memory_order_relaxed);
        if (start == 0 || at < start || at >= end) continue;
        void* zeros = mmap(reinterpret_cast<void*>(start), end - start, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        s.failed.store(1, std::memory_order_relaxed);
        return;
    }
    sigaction(SIGBUS, &g_before, nullptr);
}

bool install_handler() {
    if (g_installed) return true;
    struct sigaction on_fault {};
    on_fault.sa_sigaction = on_bus_error;
    on_fault.sa_flags = SA_SIGINFO;
    sigemptyset(&on_fault.sa_mask);
    if (sigaction(SIGBUS, &on_fault, &g_before) != 0) return false;
    g_installed = true;
    return true;
}

}  // namespace

struct MappedRange {
    void* base;         // the first page mapped
    std::size_t bytes;  // bytes mapped from base
    const char* data;   // the view's first byte
    int slot;
};

MappedRange* map_range(int fd, std::int64_t offset, std::size_t length) {
    if (fd < 0 || offset < 0 || length == 0 || !install_handler()) return nullptr;
    int slot = 0;
    while (slot < kSlots && g_slots[slot].start.load(std::memory_order_relaxed) != 0) ++slot;
    if (slot == kSlots) return nullptr;
    const auto page = static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
    const std::int64_t first = offset / page * page;
    const std::size_t bytes = length + static_cast<std::size_t>(offset - first);
    void* base = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(first));
    if (base == MAP_FAILED) return nullptr;
    auto* r =
        new (std::nothrow) MappedRange{base, bytes, static_cast<const char*>(base) + (offset - first), slot};
    if (!r) {
        munmap(base, bytes);
        return nullptr;
    }
    Slot& s = g_slots[slot];
    s.failed.store(0, std::memory_order_relaxed);
    s.end.store(reinterpret_cast<std::uintptr_t>(base) + bytes, std::memory_order_relaxed);
    s.start.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_relaxed);
    return r;
}

void unmap_range(MappedRange* r) {
    if (!r) return;
    Slot& s = g_slots[r->slot];
    s.start.store(0, std::memory_order_relaxed);
    s.end.store(0, std::memory_order_relaxed);
    munmap(r->base, r->bytes);
    delete r;
}

const char* mapped_bytes(const MappedRange* r) { return r->data; }

bool mapped_failed(const MappedRange* r) {
    // The reads before the question come before it, as the handler sees them.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return g_slots[r->slot].failed.load(std::memory_order_relaxed) != 0;
}

}  // namespace gorvan
