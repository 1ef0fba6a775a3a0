#include "content/GlassShine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace content {

void GlassShine::Update() {
    engine::Transform* glass = transform().parent();
    if (!glass) return;
    // The turn about the glass's own axis, read from where its side points; a tilt (as when
    // it is drunk from) leaves that side where it is and the shine with it.
    const glm::vec3 side = glass->rotation() * glm::vec3(1.f, 0.f, 0.f);
    const float yaw = std::atan2(-side.z, side.x);
    transform().SetLocalRotation(glm::angleAxis(-yaw, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace content
