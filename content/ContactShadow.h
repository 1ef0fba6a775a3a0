#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace content {

// A soft shadow that stays on the surface its object stood on: it follows the object
// across the table, lies flat whatever the object's tilt, and fades as the object rises.
class ContactShadow : public engine::Behaviour {
    ENGINE_COMPONENT(ContactShadow)
public:
    // Height (world units) at which the shadow has faded out.
    float fadeHeight = 0.9f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float restY_ = 0.f;
    float alpha_ = 1.f;
    // What the last placing saw: while the object and the fade stay put, so does the
    // shadow (placing it takes a matrix inverse).
    glm::mat4 placedUnder_{0.f};
    float placedFade_ = 0.f;
    bool placed_ = false;
};

}  // namespace content
