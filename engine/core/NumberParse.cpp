#include "engine/core/NumberParse.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// What strtod reads beyond from_chars: leading blanks, a plus sign, hex digits.
bool FromCharsShape(std::string_view text) {
    if (text.empty()) return false;
    std::string_view rest = text.front() == '-' ? text.substr(1) : text;
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return false;
    const char c = rest.front();
    const bool digitOrDot = (c >= '0' && c <= '9') || c == '.';
    const bool word = c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!digitOrDot && !word) return false;
    return !(rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'));
}

template <typename T, typename Convert>
bool Parse(std::string_view text, T& out, Convert convert) {
    if (!FromCharsShape(text)) return false;
    // strtod needs a terminated copy; the game never changes the C locale, so '.' it is.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = convert(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) { return Parse(text, out, std::strtof); }
bool ParseDouble(std::string_view text, double& out) { return Parse(text, out, std::strtod); }

}  // namespace engine
