#include "content/GameScene.h"

#include <memory>
#include <string>

#include "content/FirstRunHelp.h"
#include "content/HudBuilder.h"
#include "content/OpponentBuilder.h"
#include "content/PresentationTags.h"
#include "content/RoomBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

namespace content {
namespace {

// A row of anchors on the turntable, `spacing` apart, centred, at local depth z.
std::vector<engine::Ref<GameObject>> Anchors(engine::Transform& turntable, const std::string& name, int count,
                                             float spacing, float z) {
    std::vector<engine::Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) {
        GameObject& a = GameObject::Create(name + std::to_string(i), &turntable);
        a.transform().SetLocalPosition({(i - (count - 1) / 2.f) * spacing, 0.03f, z});
        out.emplace_back(&a);
    }
    return out;
}

void BuildGame(engine::Scene&) {
    RoomBuilder::Build();

    // The turntable: presentation anchors on its far half, play anchors on its near half,
    // so a half turn swaps them and the turn back leaves the play cups in front of you.
    GameObject& turntable = GameObject::Create("Turntable");
    turntable.transform().SetPosition({0.f, -1.2f, 0.f});
    turntable.transform().SetLocalScale(glm::vec3(2.f));
    RoomBuilder::Solid(&turntable.transform(), "Disc", Mesh::Cylinder(1.6f, 0.04f, 48), {0.55f, 0.42f, 0.28f, 1.f},
                       {0, 0, 0});
    RoomBuilder::Solid(&turntable.transform(), "Hub", Mesh::Cylinder(0.12f, 0.06f, 16), {0.75f, 0.62f, 0.30f, 1.f},
                       {0, 0.02f, 0});

    auto& rack = turntable.AddComponent<BoomsCtrl>();
    rack._Turntable = &turntable;
    rack._BoomInitPos = Anchors(turntable.transform(), "Init", 5, 0.45f, 0.f);
    rack._BoomEvenPosShow = Anchors(turntable.transform(), "EvenShow", 5, 0.45f, 0.75f);
    rack._BoomQuotaPosShow = Anchors(turntable.transform(), "QuotaShow", 4, 0.5f, 0.75f);
    rack._BoomEvenPos = Anchors(turntable.transform(), "EvenPlay", 5, 0.45f, -0.6f);
    rack._BoomQuotaPos = Anchors(turntable.transform(), "QuotaPlay", 4, 0.5f, -0.6f);
    rack._LightRed = std::make_shared<Material>(glm::vec4(0.9f, 0.2f, 0.2f, 1.f), "LightRed");
    rack._LightWhite = std::make_shared<Material>(glm::vec4(1.f), "LightWhite");

    GameObject& seat = GameObject::Create("OpponentSeat");
    seat.transform().SetPosition({0.f, -1.2f, 0.f});
    seat.transform().SetLocalScale(glm::vec3(1.3f));
    NPCCtrl& npc = OpponentBuilder::Build(seat.transform());

    HudBuilder::Result hud = HudBuilder::Build(rack);
    PresentationTags::Build(hud.root->transform());
    FirstRunHelp::Build(hud.root->transform());

    GameObject& levelObj = GameObject::Create("LevelMgr");
    auto& level = levelObj.AddComponent<LevelMgr>();
    level._StartBtn = hud.startButton;
    level._GameUIObj = hud.root;
    level._BG = hud.background;
    level._EnemyBloodCtrl = hud.enemyPips;
    level._PlayerBloodCtrl = hud.playerPips;
    level._GameUI = hud.hud;
    level._BoomsCtrl = &rack;
    level._NPCCtrl = &npc;
    hud.startButton->GetComponent<engine::Button>()->AddCall(&level, "StartGame");
}

}  // namespace

void GameScene::Register() { engine::SceneManager::Register("Game", BuildGame); }

}  // namespace content
