#pragma once
#include <glm/vec4.hpp>

namespace engine {

// A selectable's tints per state, multiplied into its target graphic's colour.
struct ColorBlock {
    glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    // Seconds of unscaled time a change of tint takes (menus fade while the game is paused).
    float fadeDuration = 0.1f;
};

}  // namespace engine
