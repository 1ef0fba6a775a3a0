#pragma once
#include "engine/core/Behaviour.h"

// The won game's screen's way to the review of the game just played; Back comes to the
// screen again.
class ReviewLink : public engine::Behaviour {
    ENGINE_COMPONENT(ReviewLink)
public:
    void LastGame();
    const engine::MethodTable& Methods() const override;
};
