#include "engine/core/LocalClock.h"

namespace engine {

bool LocalClock::ToLocal(std::time_t instant, std::tm& out) {
#ifdef _WIN32
    return localtime_s(&out, &instant) == 0;
#else
    return localtime_r(&instant, &out) != nullptr;
#endif
}

int64_t LocalClock::UtcOffset(std::time_t instant) {
    std::tm local{};
    if (!ToLocal(instant, local)) return 0;
#ifdef _WIN32
    // No tm_gmtoff here: read the local fields back as if they were UTC.
    const std::time_t asUtc = _mkgmtime(&local);
    return asUtc == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(asUtc - instant);
#else
    return local.tm_gmtoff;
#endif
}

}  // namespace engine
