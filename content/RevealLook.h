#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

// The reveal popup in the colour-blind-safe look: poison on a near-black striped plate,
// water on a light one with dark text, so the two differ in lightness and pattern too.
class RevealLook : public engine::Behaviour {
    ENGINE_COMPONENT(RevealLook)
public:
    engine::Ref<engine::Image> poisonPlate, waterPlate;
    engine::Ref<engine::Text> waterText;
    engine::Ref<engine::GameObject> stripes;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(poisonPlate);
        r.Visit(waterPlate);
        r.Visit(waterText);
        r.Visit(stripes);
    }

protected:
    void Start() override;
};

}  // namespace content
