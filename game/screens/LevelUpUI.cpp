#include "game/screens/LevelUpUI.h"

#include "engine/core/Time.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

const engine::MethodTable& LevelUpUI::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<LevelUpUI>({{"ContinueBtn", &LevelUpUI::ContinueBtn}});
    return table;
}

void LevelUpUI::Start() {
    if (!continued_) engine::Time::SetTimeScale(0.f);
}

void LevelUpUI::ContinueBtn() {
    continued_ = true;
    engine::Time::SetTimeScale(1.f);
    AdvertisingSystem::ADShowNative();
    UiManager::instance()->CloseUiByName("LevelUpUI");
}
