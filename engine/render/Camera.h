#pragma once
#include <glm/glm.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

// A perspective view from its object along the object's +Z, +Y up and +X to the right.
// The first active, enabled camera of the loaded scenes draws the world.
// Screen points are in pixels from the top-left corner of the output, the way SDL
// reports the mouse.
class Camera : public RenderComponent {
    ENGINE_COMPONENT(Camera)
public:
    Camera() : RenderComponent(Kind::Camera) {}
    bool enabled = true;
    // Vertical field of view in degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // What the frame is cleared to before the world is drawn.
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

    // World to view space: x right, y up, z the distance in front of the camera.
    glm::mat4 worldToCameraMatrix() const;
    // The screen-space scale of a view-space point: pixels per unit at distance 1.
    float FocalLength(int screenHeight) const;

    // (x, y) in pixels and z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const;

    // The first active, enabled camera of the loaded scenes, or nullptr.
    static Camera* main();
};

}  // namespace engine
