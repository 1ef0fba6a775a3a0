#pragma once
#include "engine/core/GameObject.h"

class GameUI;
class BloodCtrl;
class BoomsCtrl;

namespace engine {
class Image;
}

namespace content {

// The duel's HUD canvas: level marks, pips, cup buttons, items, the action panel, the
// change and settings buttons, the start button, the background flash and the win clip.
class HudBuilder {
public:
    struct Result {
        GameUI* hud = nullptr;
        engine::GameObject* root = nullptr;
        engine::GameObject* startButton = nullptr;
        engine::Image* background = nullptr;
        BloodCtrl* enemyPips = nullptr;
        BloodCtrl* playerPips = nullptr;
    };
    static Result Build(BoomsCtrl& rack);
};

}  // namespace content
