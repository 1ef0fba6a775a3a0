/*
 * Registers ToMain by name and hands it on to the steps shared in ScreenFlow.
 */
#include "game/screens/GameOverUI.h"

#include "game/screens/ScreenFlow.h"

const engine::MethodTable& GameOverUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<GameOverUI>({{"ToMain", &GameOverUI::ToMain}});
    return table;
}

void GameOverUI::ToMain() { ScreenFlow::ToMain(); }
