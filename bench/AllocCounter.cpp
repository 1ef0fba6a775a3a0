#include "AllocCounter.h"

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
inline void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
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
