#include "content/ContactShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void ContactShadow::Awake() {
    // Its own material is made as the shadow is (a rack's cups are copied on a frame of
    // their own), not on the frame it first fades.
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->material();
}

void ContactShadow::Start() {
    placed_ = false;
    restY_ = transform().position().y;
    if (auto* r = GetComponent<engine::MeshRenderer>()) alpha_ = r->material().color().a;
    Update();
}

void ContactShadow::Update() {
    engine::Transform* owner = transform().parent();
    if (!owner) return;
    const glm::mat4 under = owner->localToWorldMatrix();
    if (placed_ && under == placedUnder_ && fadeHeight == placedFade_) return;
    placed_ = true;
    placedUnder_ = under;
    placedFade_ = fadeHeight;
    const glm::vec3 above = owner->position();
    transform().SetPosition({above.x, restY_, above.z});
    transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    const float lift = std::clamp((above.y - restY_) / fadeHeight, 0.f, 1.f);
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
        glm::vec4 c = r->material().color();
        c.a = alpha_ * (1.f - lift);
        r->material().SetColor(c);
        r->enabled = c.a > 0.01f;
    }
}

}  // namespace content
