#pragma once
#include <string>

namespace engine {

// One test a transition makes on a parameter. If and IfNot read a bool (If also a set
// trigger); Equals and NotEqual an int; Greater and Less an int or a float.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };

    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.f;
};

}  // namespace engine
