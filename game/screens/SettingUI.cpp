/*
 * Stops game time while the settings are open and offers two ways out, back into the game or to
 * the main menu. Both must set the time scale to 1 again, since it is global and would stay at 0
 * after the panel is gone.
 */
#include "game/screens/SettingUI.h"

#include "engine/core/Time.h"
#include "game/frame/ScenesMgr.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"
#include "game/screens/LanguageManager.h"

const engine::MethodTable& SettingUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SettingUI>({
        {"ContinueBtn", &SettingUI::ContinueBtn},
        {"ReturnToMain", &SettingUI::ReturnToMain},
        {"Chinese", &SettingUI::Chinese},
        {"English", &SettingUI::English},
    });
    return table;
}

void SettingUI::Start() { engine::Time::SetTimeScale(0.f); }

void SettingUI::ContinueBtn() {
    UiManager::instance()->CloseUiByName("SettingUI");
    engine::Time::SetTimeScale(1.f);
}

// The steps of ScreenFlow::ToMain, with time restarted before the load so that "Main" does not
// begin with time stopped.
void SettingUI::ReturnToMain() {
    AdvertisingSystem::ADShowSceneNative();
    engine::Time::SetTimeScale(1.f);
    ScenesMgr::GetInstance().LoadScene("Main");
    UiManager::instance()->CloseAllUi();
    UiManager::instance()->CreatUi("MainUI");
}

void SettingUI::Chinese() { LanguageManager::ChangeChinese(); }
void SettingUI::English() { LanguageManager::ChangeEnglish(); }
