#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}

// Sloshes the liquid when its cup moves or turns, through the material's "_WobbleX" and
// "_WobbleZ".
class Wobble : public engine::Behaviour {
    ENGINE_COMPONENT(Wobble)
public:
    engine::Ref<engine::MeshRenderer> rend;
    glm::vec3 lastPos{0.f};
    glm::vec3 velocity{0.f};
    glm::vec3 lastRot{0.f};
    glm::vec3 angularVelocity{0.f};
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.f;
    float Recovery = 1.f;
    float wobbleAmountX = 0.f;
    float wobbleAmountZ = 0.f;
    float wobbleAmountToAddX = 0.f;
    float wobbleAmountToAddZ = 0.f;
    float pulse = 0.f;
    float time = 0.5f;

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(rend); }

    // One step of dt seconds (the per-frame work, callable on its own).
    void Step(float dt);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
