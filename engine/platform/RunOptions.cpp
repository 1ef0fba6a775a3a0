#include "engine/platform/RunOptions.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberParse.h"

namespace engine {
namespace {

bool ParseWhole(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

bool RunOptions::ParseSpeed(std::string_view text, std::string* error) {
    if (text == "max") {
        maxSpeed = true;
        return true;
    }
    double value = 0;
    if (!ParseDouble(text, value) || !(value > 0) || !std::isfinite(value)) {
        if (error) *error = "--speed takes a positive number or 'max', not '" + std::string(text) + "'";
        return false;
    }
    speed = value;
    maxSpeed = false;
    return true;
}

bool RunOptions::ParseSize(std::string_view text, std::string* error) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h) ||
        w < 1 || h < 1 || w > 16384 || h > 16384) {
        if (error) *error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960, not '" + std::string(text) + "'";
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
