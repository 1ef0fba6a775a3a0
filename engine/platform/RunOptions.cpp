/*
 * Turns command-line texts into run options. Each parser reads into a local value, checks it, and
 * only then stores it, so a rejected text leaves the earlier setting alone. On failure it returns
 * false and fills the error text if the caller passed a place for one.
 */
#include "engine/platform/RunOptions.h"

#include <charconv>

#include "engine/core/NumberParse.h"

namespace engine {
namespace {

// The whole text is one number of T, in range: from_chars neither wraps nor skips blanks.
template <class T>
bool ParseWhole(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Stopping early is a failure too: "60fps" reads as 60 but ends at the "f".
    return !s.empty() && ec == std::errc() && p == end;
}

// Not every standard library the game builds with has the floating-point from_chars.
bool ParseWhole(std::string_view s, double& out) { return ParseDouble(s, out); }

}  // namespace

bool RunOptions::ParseSpeed(std::string_view text, std::string* error) {
    if (text == "max") {
        maxSpeed = true;
        return true;
    }
    double value = 0;
    // Written as "not inside the range" because every comparison with NaN is false, so NaN is
    // refused as well.
    if (!ParseWhole(text, value) || !(value >= kMinSpeed && value <= kMaxSpeed)) {
        if (error) *error = "--speed takes a number from 0.000001 to 1000000 or 'max', not '" + std::string(text) + "'";
        return false;
    }
    speed = value;
    // A number after "max" takes over again; "max" itself leaves the stored number as it was.
    maxSpeed = false;
    return true;
}

bool RunOptions::ParseSize(std::string_view text, std::string* error) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    // The missing "x" must be tested first: npos + 1 wraps to 0, so a plain "540" would pass as
    // 540x540. Only the first "x" splits, so "540x960x2" fails on the height "960x2". Each side
    // may be at most 16384.
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h) ||
        w < 1 || h < 1 || w > 16384 || h > 16384) {
        if (error) *error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960, not '" + std::string(text) + "'";
        return false;
    }
    width = w;
    height = h;
    sizeGiven = true;
    return true;
}

bool RunOptions::ParseRenderer(std::string_view text, std::string* error) {
    // The match is exact, so "GPU" is refused.
    if (text == "auto") {
        renderer = Renderer::Auto;
    } else if (text == "software") {
        renderer = Renderer::Software;
    } else if (text == "gpu") {
        renderer = Renderer::Gpu;
    } else {
        if (error) *error = "--renderer takes auto, software or gpu, not '" + std::string(text) + "'";
        return false;
    }
    return true;
}

bool RunOptions::ParseFrames(std::string_view text, std::string* error) {
    long value = 0;
    // Zero is a real limit, which ends the window loop before its first step; only the negative
    // default means no limit. The upper bound is that of long, which is 32 bits wide on Windows.
    if (!ParseWhole(text, value) || value < 0) {
        if (error) *error = "--frames takes a whole number of frames, 0 or more, not '" + std::string(text) + "'";
        return false;
    }
    frames = value;
    return true;
}

bool RunOptions::ParseAt(std::string_view text, std::string* error) {
    double value = 0;
    // Both ends count as valid, and NaN fails here as it does for the speed.
    if (!ParseWhole(text, value) || !(value >= 0 && value <= kMaxScreenshotAt)) {
        if (error) *error = "--at takes seconds of game time from 0 to 3600 (an hour), not '" + std::string(text) + "'";
        return false;
    }
    screenshotAt = value;
    return true;
}

bool RunOptions::ParseSeed(std::string_view text, uint64_t& seed, std::string* error) {
    uint64_t value = 0;
    if (!ParseWhole(text, value)) {
        if (error)
            *error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + std::string(text) + "'";
        return false;
    }
    seed = value;
    return true;
}

}  // namespace engine
