#include "game/duel/Wobble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void Wobble::Awake() {
    // The cup's own material is made as the cup is (a rack's cups are copied on a frame of
    // their own), not on its first wobble.
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->material();
}

void Wobble::Start() { rend = GetComponent<engine::MeshRenderer>(); }

void Wobble::Update() { Step(engine::Time::deltaTime()); }

void Wobble::Step(float dt) {
    time += dt;
    // Clamped so that a long step, such as dt 2 with Recovery 1, empties the amounts instead of
    // swinging them past zero.
    const float k = std::clamp(dt * Recovery, 0.f, 1.f);
    wobbleAmountToAddX += (0.f - wobbleAmountToAddX) * k;
    wobbleAmountToAddZ += (0.f - wobbleAmountToAddZ) * k;
    pulse = 6.2831855f * WobbleSpeed;
    wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
    wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);
    if (engine::MeshRenderer* r = rend.Get()) {
        r->material().SetFloat("_WobbleX", wobbleAmountX);
        r->material().SetFloat("_WobbleZ", wobbleAmountZ);
    }
    // While the game stands still (time scale 0) nothing moves: a velocity would divide
    // by zero, so the last one is kept and nothing is added.
    if (dt <= 0.f) return;
    const engine::Transform& t = transform();
    const glm::vec3 pos = t.position();
    const glm::vec3 rot = t.eulerAngles();
    velocity = (lastPos - pos) / dt;
    angularVelocity = rot - lastRot;
    // With the default MaxWobble of 0.03, a combined motion of 0.5 adds 0.015; from 1 upward a
    // step adds 0.03.
    wobbleAmountToAddX += std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += std::clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = pos;
    lastRot = rot;
}
