#pragma once
#include "engine/core/Behaviour.h"

// In a game for two the pip rows name the two seats' players ("Player 1", "Player 2")
// instead of "You" and "Rival", from the duel's start.
class SeatNames : public engine::Behaviour {
    ENGINE_COMPONENT(SeatNames)
public:
    // Names the rows if the duel in the scene is a game for two.
    static void Apply();

protected:
    void Start() override { Apply(); }
};
