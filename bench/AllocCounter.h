#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by the process so far: every call to malloc, calloc, realloc and
// the aligned forms, from our code, the C++ library (operator new) and SDL alike.
// AllocCounter.cpp puts itself in front of the C library's allocator to count them;
// compare two readings around the code being measured.
uint64_t AllocationCount();

// Allocations made while it was alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
