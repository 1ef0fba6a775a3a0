/*
 * Registers ToMain by name and leads from loading to the menu through ScreenFlow.
 */
#include "game/screens/LoadingUI.h"

#include "game/screens/ScreenFlow.h"

const engine::MethodTable& LoadingUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LoadingUI>({{"ToMain", &LoadingUI::ToMain}});
    return table;
}

void LoadingUI::ToMain() { ScreenFlow::ToMain(); }
