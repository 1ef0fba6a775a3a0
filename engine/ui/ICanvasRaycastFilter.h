#pragma once
#include <glm/vec2.hpp>

namespace engine {

class Camera;

// A component on a UI object (or above it) that can veto pointer rays: when any live
// filter on the hit graphic's object or its parents says no, the ray passes through to
// whatever lies beneath.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // screenPoint in pixels (origin top-left); the camera is null for screen-space canvases.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace engine
