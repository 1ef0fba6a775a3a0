#pragma once

namespace content {

// The scene "Game": the table and its turntable of cups, the opponent, the HUD and the
// level controller that runs the duel.
class GameScene {
public:
    static void Register();
};

}  // namespace content
