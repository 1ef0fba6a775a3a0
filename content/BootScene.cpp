#include "content/BootScene.h"

#include "content/SaveNotice.h"
#include "content/ThemeMusic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/HudBanner.h"
#include "game/duel/KeyCommands.h"
#include "game/frame/GameManager.h"
#include "game/frame/UiManager.h"
#include "game/screens/AdStandIn.h"
#include "game/screens/LanguageManager.h"

using engine::GameObject;

namespace content {

void BootScene::Register() {
    engine::SceneManager::Register("Boot", [](engine::Scene&) {
        GameObject& cameraObj = GameObject::Create("Boot Camera");
        cameraObj.AddComponent<engine::Camera>().backgroundColor = {0.06f, 0.05f, 0.06f, 1.f};

        GameObject& manager = GameObject::Create("GameManager");
        manager.AddComponent<GameManager>();
        // Under the game manager, so the panels survive scene loads with it.
        GameObject& ui = GameObject::Create("UiManager", &manager.transform());
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>().sortingOrder = 10;
        ui.AddComponent<UiManager>();
        SaveNotice::Build(manager.transform());
        // The desktop host's advertisements play here.
        GameObject::Create("AdStandIn", &manager.transform()).AddComponent<AdStandIn>();
        // Enter and Escape for every screen, kept across loads with the game manager.
        GameObject::Create("KeyCommands", &manager.transform()).AddComponent<KeyCommands>();
        // Around what keys and controllers focus, on every screen.
        engine::FocusRing::Spawn(&manager.transform());

        GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
        // The duel's messages speak the game's language, the system's on a first start.
        HudBanner::english = [] { return LanguageManager::mLanguage == Language::English; };
        GameObject::Create("Theme").AddComponent<ThemeMusic>();
    });
}

}  // namespace content
