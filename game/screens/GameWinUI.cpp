/*
 * Lets the won-game screen's control call ToMain by name, which runs the shared ScreenFlow steps.
 */
#include "game/screens/GameWinUI.h"

#include "game/screens/ScreenFlow.h"

const engine::MethodTable& GameWinUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<GameWinUI>({{"ToMain", &GameWinUI::ToMain}});
    return table;
}

void GameWinUI::ToMain() { ScreenFlow::ToMain(); }
