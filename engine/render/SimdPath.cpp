/*
 * Holds the process-wide choice of drawing path in static state. Unless Use() came first, the
 * first Current() runs Resolve(), which starts from the best available path and lets the
 * environment replace it; later calls reuse the result.
 */
#include "engine/render/SimdPath.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

bool SimdPath::IsAvailable(Path path) {
    switch (path) {
        case Path::Portable:
            return true;
        case Path::Sse2:
#if defined(LASTSIP_SIMD_SSE2)
            return true;
#else
            return false;
#endif
        case Path::Avx2:
#if defined(LASTSIP_SIMD_AVX2)
            // Being compiled in is not enough: the processor must have AVX2 too.
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

std::vector<SimdPath::Path> SimdPath::Available() {
    std::vector<Path> paths;
    // Worst to best, since Resolve() takes the last entry as its default.
    for (Path p : {Path::Portable, Path::Sse2, Path::Avx2})
        if (IsAvailable(p)) paths.push_back(p);
    return paths;
}

bool SimdPath::Use(Path path) {
    if (!IsAvailable(path)) return false;
    current_ = path;
    // Keeps a later Current() from running Resolve() over this choice.
    resolved_ = true;
    return true;
}

std::string_view SimdPath::Name(Path path) {
    switch (path) {
        case Path::Portable:
            return "portable";
        case Path::Sse2:
            return "sse2";
        case Path::Avx2:
            return "avx2";
    }
    return "?";
}

// Exact, case-sensitive match; `path` is left untouched on failure.
bool SimdPath::Parse(std::string_view text, Path& path) {
    for (Path p : {Path::Portable, Path::Sse2, Path::Avx2})
        if (text == Name(p)) {
            path = p;
            return true;
        }
    return false;
}

void SimdPath::Resolve() {
    resolved_ = true;
    // Chosen before the environment is read, so every early return below leaves a runnable path;
    // portable keeps the list from being empty.
    current_ = Available().back();
    const char* asked = std::getenv("LASTSIP_SIMD");
    if (!asked || !*asked) return;
    Path wanted = Path::Portable;
    if (!Parse(asked, wanted)) {
        Log::Warningf("LASTSIP_SIMD={} is not one of portable, sse2, avx2; drawing with {}", asked, Name(current_));
        return;
    }
    if (!IsAvailable(wanted)) {
        Log::Warningf("LASTSIP_SIMD={}: this build or processor has no such path; drawing with {}", asked,
                      Name(current_));
        return;
    }
    current_ = wanted;
}

}  // namespace engine
