#include "engine/core/JsonText.h"

#include <cmath>
#include <limits>

namespace engine {

nlohmann::json JsonText::Parse(std::string_view text, int maxDepth, bool* tooDeep) {
    bool deep = false;
    // The parser itself does not recurse; the callback stops it at the first level too deep.
    const nlohmann::json::parser_callback_t depthCheck = [&deep, maxDepth](int depth, auto, auto&) {
        if (depth > maxDepth) deep = true;
        return !deep;
    };
    nlohmann::json j = nlohmann::json::parse(text, depthCheck, false);
    if (tooDeep) *tooDeep = deep;
    return deep ? nlohmann::json(nlohmann::json::value_t::discarded) : j;
}

std::optional<int64_t> JsonText::WholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        constexpr auto kMax = std::numeric_limits<int64_t>::max();
        return u > static_cast<uint64_t>(kMax) ? kMax : static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    // 2^63 itself is out of range (a cast of it is undefined); every double below converts.
    constexpr double kLimit = 9223372036854775808.0;
    if (d >= kLimit) return std::numeric_limits<int64_t>::max();
    if (d < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace engine
