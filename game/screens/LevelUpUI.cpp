/*
 * Stops game time when the level-won screen starts and lets it run again when the player
 * continues.
 */
#include "game/screens/LevelUpUI.h"

#include "engine/core/Time.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

const engine::MethodTable& LevelUpUI::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<LevelUpUI>({{"ContinueBtn", &LevelUpUI::ContinueBtn}});
    return table;
}

void LevelUpUI::Start() { engine::Time::SetTimeScale(0.f); }

void LevelUpUI::ContinueBtn() {
    // The time scale is global and outlives this panel, so it has to be put back here.
    engine::Time::SetTimeScale(1.f);
    AdvertisingSystem::ADShowNative();
    UiManager::instance()->CloseUiByName("LevelUpUI");
}
