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
    // The engine demo (--scene Demo): the renderer and the platform on their own.
    DemoScene::Register();
    WidgetsScene::Register();
}

}  // namespace content
