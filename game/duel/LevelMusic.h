#pragma once
#include "engine/core/Behaviour.h"

// The duel's music builds with the game: each level has a loop of its own. The first is
// the one the level controller starts ("BkMusic"); a level won brings in the next.
class LevelMusic : public engine::Behaviour {
    ENGINE_COMPONENT(LevelMusic)
public:
    // The track of level 0, 1 or 2 ("BkMusic", "BkMusic2", "BkMusic3").
    static const char* Track(int level);

protected:
    void Update() override;

private:
    int playing_ = 0;  // the level controller starts level 0's
};
