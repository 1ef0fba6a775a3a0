#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

// A full-screen wash of colour that fades out: the hit the player feels when poisoned.
// On the unscaled clock, so it plays out over a screen that stops the game.
class ScreenFlash : public engine::Behaviour {
    ENGINE_COMPONENT(ScreenFlash)
public:
    engine::Ref<engine::Image> _Image;
    float seconds = 0.8f;

    // `color`'s alpha is the strength at the start.
    void Flash(glm::vec4 color);
    bool flashing() const { return gameObject().activeSelf(); }

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(_Image); }

protected:
    void Update() override;

private:
    glm::vec4 color_{0.f};
    float elapsed_ = 0.f;
};
