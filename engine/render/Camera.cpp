/*
 * Converts between world positions and screen pixels for a perspective camera, and finds the
 * camera in use. Both conversions share one view matrix and one focal length, so they undo each
 * other for points off the camera plane. Screen y grows downwards, and z carries the depth in view
 * space.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Depth-first, parent before children. An inactive object hides its whole subtree, while a
// disabled camera is passed over and its children are still searched.
Camera* FirstCamera(GameObject& obj) {
    if (!obj.activeSelf()) return nullptr;
    if (Camera* c = obj.GetComponent<Camera>(); c && c->enabled) return c;
    Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Camera* c = FirstCamera(t.GetChild(i).gameObject())) return c;
    return nullptr;
}

}  // namespace

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object would distort the view; only placement counts.
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    const glm::mat3 rt = glm::transpose(r);
    // A rotation's inverse is its transpose, so undoing the placement moves by the negated
    // position, rotated.
    const glm::vec3 t = -(rt * transform().position());
    glm::mat4 m(rt);
    m[3] = glm::vec4(t, 1.f);
    return m;
}

float Camera::FocalLength(int screenHeight) const {
    const float halfFov = glm::radians(fieldOfView) * 0.5f;
    // In pixels: a 90 degree field of view on a 960 pixel high screen gives 480.
    return 0.5f * static_cast<float>(screenHeight) / std::tan(halfFov);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const glm::vec3 v = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.f));
    const float f = FocalLength(screenHeight);
    // Points on the camera plane have no projection; keep them finite.
    const float z = std::abs(v.z) < 1e-6f ? 1e-6f : v.z;
    // With a focal length of 480 on 540x960, view point (1, 1, 2) lands at (510, 240). The depth
    // returned is the unclamped one.
    return {screenWidth * 0.5f + v.x * f / z, screenHeight * 0.5f - v.y * f / z, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const {
    const float f = FocalLength(screenHeight);
    const glm::vec3 view((screen.x - screenWidth * 0.5f) * screen.z / f,
                         (screenHeight * 0.5f - screen.y) * screen.z / f, screen.z);
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.f));
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    // The first match wins; once it is set, the remaining scenes are visited but not searched.
    Camera* found = nullptr;
    World::Current().scenes().ForEachScene([&](Scene& s) {
        for (size_t i = 0; i < s.rootCount() && !found; ++i) found = FirstCamera(s.GetRoot(i));
    });
    return found;
}

}  // namespace engine
