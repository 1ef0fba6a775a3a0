#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/seats/SeatTexts.h"

namespace engine {
class Text;
}

// On the level-won and end screens: in a game for two, the title and the line under it
// name the seat that won and the levels each has; a game for one keeps its own texts.
class SeatEndScreen : public engine::Behaviour {
    ENGINE_COMPONENT(SeatEndScreen)
public:
    SeatTexts::Screen screen = SeatTexts::Screen::LevelWon;
    engine::Ref<engine::Text> title, body;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(title);
        r.Visit(body);
    }

protected:
    void Start() override;
};
