#pragma once
#include <string_view>
#include <vector>

// What this build can vectorise with, in one place. The portable loops are built on every
// target; SSE2 wherever the compiler targets it (x86-64, and the web build through
// WebAssembly's SIMD); AVX2 besides on x86-64 Linux with GCC, chosen at run time where
// the processor has it.
#if defined(__SSE2__)
#define LASTSIP_SIMD_SSE2 1
#endif
#if defined(LASTSIP_SIMD_SSE2) && defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    defined(__linux__) && !defined(__EMSCRIPTEN__)
#define LASTSIP_SIMD_AVX2 1
#endif

namespace engine {

// The one switch for the rasteriser's span and blit paths. Every path draws the same
// pixels; `LASTSIP_SIMD=portable|sse2|avx2` forces one (a path the machine lacks falls
// back to the best it has, with one log line), otherwise the best there is is used.
class SimdPath {
public:
    enum class Path { Portable, Sse2, Avx2 };

    static Path Current() {
        if (!resolved_) Resolve();
        return current_;
    }
    // Every path this build and processor can run, portable first.
    static std::vector<Path> Available();
    static bool IsAvailable(Path path);
    // Forces a path (tests, benches); false, and nothing changes, when it is not available.
    static bool Use(Path path);
    static std::string_view Name(Path path);
    static bool Parse(std::string_view text, Path& path);

private:
    static void Resolve();
    static inline Path current_ = Path::Portable;
    static inline bool resolved_ = false;
};

}  // namespace engine
