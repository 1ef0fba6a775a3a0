#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/DebugSwitch.h"
#include "game/frame/ConfigManager.h"
#include "game/frame/MonoSingleton.h"
#include "game/frame/ObjPool.h"

namespace engine {
class Image;
}
class PlayerData;

// The one manager that lives for the whole run: frame rate, the player record (loaded at
// creation, saved on pause and quit), a seeded generator, a tenth-second tick, per-frame
// listeners for plain managers, the home of their routines, and the loading screen.
class GameManager : public MonoSingleton<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    static inline bool& isDbugLog = DebugSwitch::on;
    static inline int TI_LI_MAX_NUMBER = 100;
    static inline int TI_LI_CD_NUMBER = 600;

    std::shared_ptr<PlayerData> playerData;
    ConfigManager configMag;
    std::mt19937 Random;
    int TimeNumber = 0;
    std::vector<std::function<void()>> frameActionList;

    void AddUpdateListener(std::function<void()> action);
    void GetLocalPlayerData();
    void SaveGame();
    void CleraPlayerData();
    void SpritPropImage(const std::string& id, engine::Image& image);
    void SpritPropImageByPath(const std::string& path, engine::Image& image);
    engine::GameObject* AddPrefab(const std::string& name, engine::Transform* fatherTransform);
    void DestroyPrefab(const std::string& name, const engine::Ref<engine::GameObject>& obj);
    void DestroyPrefab(engine::GameObject* prefab, const engine::Ref<engine::GameObject>& obj, const std::string& path);
    PoolItem* GetPoolItem(const std::string& name);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void CheckTime();
    std::vector<engine::GameObject*> GetPersistentRootObjects() const;
};
