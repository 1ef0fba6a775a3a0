#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

// The device's time zone, the same on every platform.
struct LocalClock {
    // The local calendar time of an instant; false when the C library cannot say.
    static bool ToLocal(std::time_t instant, std::tm& out);
    // The zone's offset from UTC in seconds at an instant (0 when unknown).
    static int64_t UtcOffset(std::time_t instant);
};

}  // namespace engine
