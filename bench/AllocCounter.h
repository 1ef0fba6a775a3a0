#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by the process so far: every call to malloc, calloc, realloc and
// the aligned forms, from our code, the C++ library (operator new) and SDL alike.
// AllocCounter.cpp puts itself in front of the C library's allocator to count them;
// compare two readings around the code being measured.
uint64_t AllocationCount();

// While on, each allocation's call stack is kept (up to a few thousand) for
// PrintTrappedStacks: where the allocations a figure counts come from.
void TrapAllocations(bool on);
// Writes the kept stacks to stderr, one frame a line, a blank line between stacks;
// symbolised by the C library (function+offset), addr2line for lines.
void PrintTrappedStacks();
// Stacks kept so far, and forgetting those kept since such a count (a frame not looked at).
int TrappedStackCount();
void ForgetTrappedStacksSince(int count);

// Allocations made while it was alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
