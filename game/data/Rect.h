#pragma once
#include <glm/vec2.hpp>

// An axis-aligned rectangle by its minimum corner and its size.
struct Rect {
    glm::vec2 position{0.f};
    glm::vec2 size{0.f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
};
