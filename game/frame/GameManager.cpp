/*
 * Sets up the run and holds the state that spans it. Awake keeps the object across scenes and
 * loads the player record; Start then begins the tick and opens the loading screen, and pausing or
 * quitting saves the record. The prefab methods are thin wrappers that put "Prefab/" before a name
 * and leave the work to the object pool.
 */
#include "game/frame/GameManager.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerData.h"
#include "game/frame/ResourcesLoad.h"
#include "game/frame/UiManager.h"

using engine::GameObject;

const engine::MethodTable& GameManager::Methods() const {
    // Built once, on the first call, and shared from then on. A method started by name, as
    // CheckTime is in Start, needs its entry here.
    static const engine::MethodTable table = engine::MethodTable::Of<GameManager>({
        {"CheckTime", &GameManager::CheckTime},
        {"SaveGame", &GameManager::SaveGame},
        {"CleraPlayerData", &GameManager::CleraPlayerData},
    });
    return table;
}

void GameManager::Awake() {
    // Its own creation-time work: it is registered by the first lookup, not here.
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(60);
    GetLocalPlayerData();
    // Drawn from the engine generator so that --seed replays a run.
    Random.seed(engine::Random::NextUInt());
}

void GameManager::Start() {
    InvokeRepeating("CheckTime", 0.f, 0.1f);
    UiManager::instance()->CreatUi("LoadingUI");
}

void GameManager::Update() {
    // Listeners run in the order they were added.
    for (size_t i = 0; i < frameActionList.size(); ++i) frameActionList[i]();
}

void GameManager::OnApplicationPause(bool paused) {
    // The callback also reports resuming; only going into a pause saves.
    if (!paused) return;
    if (isDbugLog) engine::Log::Info("切屏感知");
    if (playerData) playerData->Save();
}

void GameManager::OnApplicationQuit() {
    if (isDbugLog) engine::Log::Info("退出感知");
    if (playerData) playerData->Save();
}

void GameManager::OnDestroy() {
    StopAllRoutines();
    // The record reads the table through a class-wide pointer: it must not outlive us.
    if (PlayerData::taskConfig == &configMag.TaskInfoCfg) PlayerData::taskConfig = nullptr;
}

// This class does not remove listeners, so whatever an action captures must stay valid as long as
// the manager updates.
void GameManager::AddUpdateListener(std::function<void()> action) { frameActionList.push_back(std::move(action)); }

void GameManager::GetLocalPlayerData() {
    // Set before the record is loaded and initialised, so the table is in reach during both calls.
    PlayerData::taskConfig = &configMag.TaskInfoCfg;
    playerData = PlayerData::GetLocalData();
    playerData->InitData();
}

void GameManager::SaveGame() {
    if (playerData) playerData->Save();
}

void GameManager::CleraPlayerData() { PlayerData::ClearLocalData(); }

// Counts tenths of a second on the repeating timer: 600 ticks are about a minute.
void GameManager::CheckTime() { ++TimeNumber; }

void GameManager::SpritPropImage(const std::string& id, engine::Image& image) {
    image.sprite = ResourcesLoad::instance().Load<engine::Sprite>("Icon/" + id, false);
}

void GameManager::SpritPropImageByPath(const std::string& path, engine::Image& image) {
    image.sprite = engine::Resources::Load<engine::Sprite>(path);
}

GameObject* GameManager::AddPrefab(const std::string& name, engine::Transform* fatherTransform) {
    return ObjPool::instance().GetObj("Prefab/" + name, fatherTransform, true);
}

void GameManager::DestroyPrefab(const std::string& name, const engine::Ref<GameObject>& obj) {
    // "Tips(Clone)" goes back under "Prefab/Tips"; any other shape of name is used whole.
    std::string key = name;
    const size_t open = name.find('(');
    // The second find starts after the first bracket and rejects names with two: "Tips(1)(Clone)"
    // stays whole.
    if (open != std::string::npos && name.find('(', open + 1) == std::string::npos) key = name.substr(0, open);
    ObjPool::instance().Recycle("Prefab/" + key, obj);
}

// Here the caller names the prefab itself, and `path` is used as given, with no bracket cut off.
void GameManager::DestroyPrefab(GameObject* prefab, const engine::Ref<GameObject>& obj, const std::string& path) {
    ObjPool::instance().Recycle(prefab, obj, "Prefab/" + path);
}

PoolItem* GameManager::GetPoolItem(const std::string& name) {
    return ObjPool::instance().GetPoolItem("Prefab/" + name);
}

// Lists the active roots of the persistent scene; inactive ones are left out.
std::vector<GameObject*> GameManager::GetPersistentRootObjects() const {
    std::vector<GameObject*> roots;
    engine::Scene& kept = engine::World::Current().scenes().persistentScene();
    for (size_t i = 0; i < kept.rootCount(); ++i)
        if (kept.GetRoot(i).activeInHierarchy()) roots.push_back(&kept.GetRoot(i));
    return roots;
}
