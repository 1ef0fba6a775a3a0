#include "content/GameScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/FirstRunHelp.h"
#include "content/HudBuilder.h"
#include "content/MeshPart.h"
#include "content/OpponentBuilder.h"
#include "content/PresentationTags.h"
#include "content/RivalPoses.h"
#include "content/RoomBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupHighlight.h"
#include "game/duel/DuelHurry.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/LevelMusic.h"
#include "game/duel/LevelWonMarks.h"
#include "game/duel/NPCCtrl.h"
#include "game/duel/TableLight.h"
#include "game/seats/SeatNames.h"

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

std::shared_ptr<Material> Glow(glm::vec4 color, const std::string& name, int queue) {
    auto m = std::make_shared<Material>(color, name);
    m->SetUnlit(true);
    m->SetDoubleSided(true);
    m->SetRenderQueue(queue);
    return m;
}

// The ring under the cup in play, turning with the table among the anchors, and the
// marker over the cup on the HUD (the ring alone is seen almost edge-on from the seat).
void Highlight(GameObject& levelObj, GameObject& turntable, BoomsCtrl& rack, GameObject* marker) {
    auto ringMesh = Mesh::Lathe({{0.36f, 0.f}, {0.19f, 0.f}}, 40);
    auto mine = Glow({1.f, 0.80f, 0.30f, 0.9f}, "ChosenRing", 1600);
    MeshRenderer& ring = MeshPart::Add(&turntable.transform(), "ChosenRing", ringMesh, mine);
    ring.gameObject().SetActive(false);
    auto& highlight = levelObj.AddComponent<CupHighlight>();
    highlight._Ring = &ring.gameObject();
    highlight._Rack = &rack;
    highlight._Mine = mine;
    highlight._Rivals = Glow({1.f, 0.32f, 0.25f, 0.9f}, "RivalsRing", 1600);
    highlight._Marker = marker;
}

// Every material of the scene's objects but the turntable's (the table's contents).
std::vector<std::shared_ptr<Material>> RoomMaterials(const engine::Scene& scene, const GameObject& table) {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        const GameObject& root = scene.GetRoot(i);
        if (&root == &table) continue;
        std::vector<MeshRenderer*> parts;
        root.GetComponentsInChildren(parts, true);
        for (MeshRenderer* part : parts)
            for (const auto& m : part->sharedMaterials())
                if (m && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
}

void BuildGame(engine::Scene& scene) {
    RoomBuilder::Build();

    // The turntable: presentation anchors on its far half, play anchors on its near half,
    // so a half turn swaps them and the turn back leaves the play cups in front of you.
    GameObject& turntable = GameObject::Create("Turntable");
    turntable.transform().SetPosition({0.f, -1.2f, 0.f});
    turntable.transform().SetLocalScale(glm::vec3(2.f));
    // The disc draws before what lies on it (the light's pool, the ring) and what stands on
    // it: its triangles never sort over a cup's foot.
    RoomBuilder::Solid(&turntable.transform(), "Disc", RoomBuilder::Turntable(1.6f), glm::vec4(1.f), {0, 0, 0},
                       RoomBuilder::kTableTopQueue);
    RoomBuilder::Solid(&turntable.transform(), "Hub", Mesh::Cylinder(0.12f, 0.06f, 16), {0.62f, 0.5f, 0.28f, 1.f},
                       {0, 0.02f, 0}, RoomBuilder::kTableTopQueue + 1);

    auto& rack = turntable.AddComponent<BoomsCtrl>();
    rack._Turntable = &turntable;
    rack._BoomInitPos = Anchors(turntable.transform(), "Init", 5, 0.45f, 0.f);
    rack._BoomEvenPosShow = Anchors(turntable.transform(), "EvenShow", 5, 0.45f, 0.75f);
    rack._BoomQuotaPosShow = Anchors(turntable.transform(), "QuotaShow", 4, 0.5f, 0.75f);
    rack._BoomEvenPos = Anchors(turntable.transform(), "EvenPlay", 5, 0.45f, -0.6f);
    rack._BoomQuotaPos = Anchors(turntable.transform(), "QuotaPlay", 4, 0.5f, -0.6f);
    rack._LightRed = Glow({0.9f, 0.12f, 0.10f, 0.28f}, "LightRed", 1550);
    rack._LightWhite = Glow({1.f, 0.96f, 0.85f, 0.12f}, "LightWhite", 1550);
    // The red light's pool on the turntable, under the cups.
    MeshRenderer& pool = MeshPart::Add(&turntable.transform(), "LightPool", Mesh::Disc(1.55f, 48), rack._LightRed);
    pool.transform().SetLocalPosition({0.f, 0.025f, 0.f});
    pool.gameObject().SetActive(false);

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
    if (auto* acting = npc.GetComponent<RivalPoses>()) acting->playerPips = hud.playerPips;
    level._GameUI = hud.hud;
    level._BoomsCtrl = &rack;
    level._NPCCtrl = &npc;
    level._Moments = hud.moments;
    Highlight(levelObj, turntable, rack, hud.cupMarker);
    levelObj.AddComponent<LevelMusic>();
    levelObj.AddComponent<SeatNames>();
    levelObj.AddComponent<DuelHurry>()._Level = &level;
    auto& won = levelObj.AddComponent<LevelWonMarks>();
    won._Marks = hud.wonMarks;
    won._Level = &level;
    auto& light = levelObj.AddComponent<TableLight>();
    light._Rack = &rack;
    light._Pool = &pool;
    light._CountTxt = hud.changeCount;
    light._Room = RoomMaterials(scene, turntable);
    hud.startButton->GetComponent<engine::Button>()->AddCall(&level, "StartGame");
}

}  // namespace

void GameScene::Register() { engine::SceneManager::Register("Game", BuildGame); }

}  // namespace content
