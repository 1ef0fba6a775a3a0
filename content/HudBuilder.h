#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class GameUI;
class BloodCtrl;
class BoomsCtrl;
class DuelMoments;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

// The duel's HUD canvas: level marks, pips, cup buttons, items, the action panel, the
// change and settings buttons, the start button, the background flash and the win clip;
// the turn and result banners, the ledger chip, and above the panels the poison flash
// and the breaking pips.
class HudBuilder {
public:
    struct Result {
        GameUI* hud = nullptr;
        engine::GameObject* root = nullptr;
        engine::GameObject* startButton = nullptr;
        engine::Image* background = nullptr;
        BloodCtrl* enemyPips = nullptr;
        BloodCtrl* playerPips = nullptr;
        DuelMoments* moments = nullptr;
        // The changes-left count on the change button.
        engine::Text* changeCount = nullptr;
        // The marker over the cup in play.
        engine::GameObject* cupMarker = nullptr;
        // A won level's own mark, one per level.
        std::vector<engine::Ref<engine::GameObject>> wonMarks;
    };
    static Result Build(BoomsCtrl& rack);
};

}  // namespace content
