#pragma once
#include <string_view>

namespace engine {

// A whole text as a decimal floating-point number, with std::from_chars's rules: an
// optional leading minus, no blanks, no plus, no hex; "inf" and "nan" are numbers. False,
// leaving `out` alone, for anything else or a value the type cannot hold. (Not every
// standard library the game builds with has the floating-point from_chars.)
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace engine
