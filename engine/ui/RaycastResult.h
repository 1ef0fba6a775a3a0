/*
 * Carries one raycast hit, whose validity rests on the object reference alone, not on the graphic
 * or canvas pointers.
 */
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Graphic;
class Canvas;

// One graphic under a pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 screenPosition{0.f};

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
