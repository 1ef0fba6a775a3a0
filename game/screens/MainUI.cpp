/*
 * Connects the main menu's controls, which call by name, to the systems that do the work. Starting
 * a game goes through the panel and scene managers, account, privacy and quit requests go to the
 * host, and the language controls go to LanguageManager.
 */
#include "game/screens/MainUI.h"

#include "game/frame/ScenesMgr.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"
#include "game/screens/LanguageManager.h"

const engine::MethodTable& MainUI::Methods() const {
    // Callers find a method by these exact strings, so renaming an entry cuts off the controls
    // that use it.
    static const engine::MethodTable table = engine::MethodTable::Of<MainUI>({
        {"GameStart", &MainUI::GameStart},
        {"Privcay", &MainUI::Privcay},
        {"LogOut", &MainUI::LogOut},
        {"QuitGame", &MainUI::QuitGame},
        {"More", &MainUI::More},
        {"Chinese", &MainUI::Chinese},
        {"English", &MainUI::English},
    });
    return table;
}

void MainUI::GameStart() {
    UiManager::instance()->CloseAllUi();
    AdvertisingSystem::ADShowSceneNative();
    ScenesMgr::GetInstance().LoadScene("Game");
}

void MainUI::Privcay() { AdvertisingSystem::ShowPrivacy(); }
void MainUI::LogOut() { AdvertisingSystem::CancelAccount(); }
// The host runs its own quit flow; the game does not end itself.
void MainUI::QuitGame() { AdvertisingSystem::ADShowQuit(); }
void MainUI::More() { AdvertisingSystem::ADShowMoreExciting(); }
// LanguageManager stores the choice and updates the labels at once, so the menu needs no redraw of
// its own.
void MainUI::Chinese() { LanguageManager::ChangeChinese(); }
void MainUI::English() { LanguageManager::ChangeEnglish(); }
