#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>

// The executable's own malloc family comes before the C library's for every shared
// library too (SDL, its codecs, the C++ library's operator new), so nothing allocates
// unseen. Each call is counted and handed to glibc's allocator.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t align, size_t size);
}

namespace {
std::atomic<uint64_t> g_allocations{0};

// Kept stacks, in static storage: recording one must not allocate.
constexpr int kStackDepth = 28;
constexpr int kMaxStacks = 1 << 16;
void* g_stacks[kMaxStacks][kStackDepth];
int g_depths[kMaxStacks];
std::atomic<int> g_stackCount{0};
std::atomic<bool> g_trap{false};
thread_local bool t_inTrap = false;

inline void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_trap.load(std::memory_order_relaxed) || t_inTrap) return;
    t_inTrap = true;
    const int i = g_stackCount.fetch_add(1);
    if (i < kMaxStacks) g_depths[i] = backtrace(g_stacks[i], kStackDepth);
    t_inTrap = false;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void TrapAllocations(bool on) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: do it outside the trap.
        void* warm[2];
        backtrace(warm, 2);
    }
    g_trap.store(on);
}

int TrappedStackCount() { return g_stackCount.load(); }
void ForgetTrappedStacksSince(int count) { g_stackCount.store(std::min(g_stackCount.load(), count)); }

void PrintTrappedStacks() {
    const int n = std::min(g_stackCount.load(), kMaxStacks);
    for (int i = 0; i < n; ++i) {
        // Frame 0 and 1 are Count and the malloc in front of the C library's.
        if (g_depths[i] > 2) backtrace_symbols_fd(g_stacks[i] + 2, g_depths[i] - 2, 2);
        (void)!write(2, "\n", 1);
    }
}
}  // namespace bench

extern "C" {
void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(size_t align, size_t size) {
    Count();
    return __libc_memalign(align, size);
}
void* memalign(size_t align, size_t size) {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    if (!p && size) return ENOMEM;
    *out = p;
    return 0;
}
}
