/*
 * Update turns the cup and rocks the liquid from one running clock, while NextColor steps through
 * a fixed palette that tints liquid and glass together. Start applies the entry for the initial
 * colorIndex, replacing whatever colours the materials were built with.
 */
#include "content/DemoCup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {
namespace {

struct Look {
    glm::vec4 liquid;
    glm::vec4 glass;
};

constexpr Look kPalette[] = {
    {{0.30f, 0.60f, 0.95f, 0.90f}, {0.85f, 0.92f, 1.00f, 0.45f}},  // water
    {{0.35f, 0.85f, 0.30f, 0.90f}, {0.85f, 1.00f, 0.85f, 0.45f}},  // poison
    {{0.70f, 0.10f, 0.20f, 0.92f}, {1.00f, 0.88f, 0.90f, 0.45f}},  // wine
    {{0.95f, 0.70f, 0.20f, 0.92f}, {1.00f, 0.95f, 0.80f, 0.45f}},  // tea
};
constexpr int kLooks = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));

}  // namespace

const engine::MethodTable& DemoCup::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<DemoCup>({{"NextColor", &DemoCup::NextColor}}, &Behaviour::Methods());
    return table;
}

void DemoCup::Start() { ApplyColor(); }

void DemoCup::Update() {
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + glm::vec3(0.f, turnSpeed * dt, 0.f));
    // A slow slosh, as if the turntable had just stopped.
    if (engine::MeshRenderer* r = liquid.Get()) {
        // The unequal rates, 5.0 and 3.7, keep the two axes from swinging in step.
        r->material().SetFloat("_WobbleX", 0.22f * std::sin(time_ * 5.0f));
        r->material().SetFloat("_WobbleZ", 0.16f * std::cos(time_ * 3.7f));
    }
}

void DemoCup::NextColor() {
    colorIndex = (colorIndex + 1) % kLooks;
    ApplyColor();
}

void DemoCup::ApplyColor() {
    // Adding kLooks before the second modulo keeps a negative colorIndex in range: -1 stays -1,
    // becomes 3, and picks the last entry.
    const Look& look = kPalette[((colorIndex % kLooks) + kLooks) % kLooks];
    if (engine::MeshRenderer* r = liquid.Get()) r->material().SetColor(look.liquid);
    if (glassMaterial) glassMaterial->SetColor(look.glass);
}

}  // namespace content
