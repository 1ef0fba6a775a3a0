#include "content/Content.h"

#include "content/BootScene.h"
#include "content/CupTemplates.h"
#include "content/DemoScene.h"
#include "content/GameScene.h"
#include "content/MainScene.h"
#include "content/PanelTemplates.h"
#include "content/WidgetsScene.h"

namespace content {

void RegisterAll() {
    BootScene::Register();
    MainScene::Register();
    GameScene::Register();
    CupTemplates::Register();
    PanelTemplates::Register();
    // The engine demo, the default first scene until the game's scenes are complete.
    DemoScene::Register();
    WidgetsScene::Register();
}

}  // namespace content
