/*
 * Slows the game while the popup is up: Start sets the time scale to 0.1 and CloseUi sets it to 1,
 * so AddChange, having added five to the level's count, also leaves through CloseUi.
 */
#include "game/duel/AddChangeUI.h"

#include "engine/core/Time.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"

const engine::MethodTable& AddChangeUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AddChangeUI>({
        {"AddChange", &AddChangeUI::AddChange},
        {"CloseUi", &AddChangeUI::CloseUi},
    });
    return table;
}

void AddChangeUI::Start() { engine::Time::SetTimeScale(0.1f); }

void AddChangeUI::AddChange() {
    LevelMgr::instance()->_ChangeCount += 5;
    CloseUi();
}

void AddChangeUI::CloseUi() {
    UiManager::instance()->CloseUiByName("AddChangeUI");
    engine::Time::SetTimeScale(1.f);
}
