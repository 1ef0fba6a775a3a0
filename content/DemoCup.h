#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// The demo's cup: turns on the spot, sloshes its liquid and changes colour on request.
class DemoCup : public engine::Behaviour {
    ENGINE_COMPONENT(DemoCup)
public:
    engine::Ref<engine::MeshRenderer> liquid;
    // Shared by the glass's inner and outer layers, so both take the new tint.
    std::shared_ptr<engine::Material> glassMaterial;
    // Degrees per second about the vertical axis.
    float turnSpeed = 40.f;
    int colorIndex = 0;

    const engine::MethodTable& Methods() const override;
    void Start() override;
    void Update() override;
    // Moves to the next colour of the palette.
    void NextColor();
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(liquid); }

private:
    void ApplyColor();
    float time_ = 0.f;
};

}  // namespace content
