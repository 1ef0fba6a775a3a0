/*
 * Leads back to the main menu; MainUI is created last because CloseAllUi would close it too.
 */
#include "game/screens/ScreenFlow.h"

#include "game/frame/ScenesMgr.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

void ScreenFlow::ToMain() {
    AdvertisingSystem::ADShowSceneNative();
    ScenesMgr::GetInstance().LoadScene("Main");
    UiManager::instance()->CloseAllUi();
    UiManager::instance()->CreatUi("MainUI");
}
