/*
 * Shows one of two looks and closes itself after a delay; the method table maps the name given to
 * Invoke to CloseThis.
 */
#include "game/duel/ShowWaterUI.h"

#include "game/frame/UiManager.h"

const engine::MethodTable& ShowWaterUI::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ShowWaterUI>({{"CloseThis", &ShowWaterUI::CloseThis}});
    return table;
}

void ShowWaterUI::InitTips(bool a) {
    // True picks _Position, false _Water; the other object is left as it is.
    engine::GameObject* shown = a ? _Position.Get() : _Water.Get();
    if (shown) shown->SetActive(true);
}

void ShowWaterUI::CloseThis() { UiManager::instance()->CloseUiByName("ShowWaterUI"); }
