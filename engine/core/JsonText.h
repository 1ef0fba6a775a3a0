#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// JSON from outside the program (stored records, shipped lists), read so that no text
// can take the program down: a depth bound, and numbers only where they fit.
class JsonText {
public:
    // `text` as JSON nested at most `maxDepth` deep; a discarded value (with `tooDeep`
    // set when that was why) for anything else. Copying or printing a value nested
    // thousands deep recurses that deep and overflows the stack.
    static nlohmann::json Parse(std::string_view text, int maxDepth, bool* tooDeep = nullptr);

    // A whole number: an integer, or a float with no fraction (as JSON tools write 1.0);
    // beyond 64 bits it saturates there. Nothing for a fraction or any other value.
    static std::optional<int64_t> WholeNumber(const nlohmann::json& value);
};

}  // namespace engine
