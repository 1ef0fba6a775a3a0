#pragma once
#include <cstdint>

namespace bench {

// Heap allocations (every operator new) made by the process so far. AllocCounter.cpp
// replaces the global operator new to count them; compare two readings around the code
// being measured.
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
