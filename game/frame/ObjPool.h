#pragma once
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "game/frame/PoolItem.h"
#include "game/frame/Singleton.h"

// Hands out objects made from templates and takes them back for reuse, one entry per
// template path (or template name). It never destroys an object.
class ObjPool : public Singleton<ObjPool> {
public:
    std::map<std::string, engine::Ref<engine::GameObject>> prefabCacheDic;
    std::map<std::string, PoolItem> dicObjPool;

    std::map<std::string, PoolItem>& DicObjPool() { return dicObjPool; }

    void addPrefabPool(engine::GameObject* prefabObj);
    void PreCreatioin(engine::GameObject* prefabObj, engine::Transform* objParent);
    engine::GameObject* GetObj(const std::string& path, engine::Transform* parent_, bool isSetAsLastSibling);
    engine::GameObject* GetObj(engine::GameObject* prefabObj, engine::Transform* parent_, bool isSetAsLastSibling);
    void RemoveNullUsed(const std::string& key);
    void RemoveAllNullUsed();
    // The object is passed as a handle: it may have been destroyed already.
    void Recycle(const std::string& key, const engine::Ref<engine::GameObject>& obj);
    void Recycle(engine::GameObject* prefabObj, const engine::Ref<engine::GameObject>& obj);
    void Recycle(engine::GameObject* prefabObj, const engine::Ref<engine::GameObject>& obj, const std::string& path);
    void RecycleTypeAll(const std::string& key);
    void RecycleTypeAll(engine::GameObject* prefabObj);
    PoolItem* GetPoolItem(const std::string& key);
    void clearPoolMap();

    // The handed-out list is swept only once it grows this long.
    static constexpr size_t kSweepAt = 256;

private:
    PoolItem& AddPoolItem(const std::string& key);
    engine::GameObject* LoadPrefab(const std::string& path);
    engine::GameObject* Hand(PoolItem& item, const std::string& key, engine::GameObject* prefab,
                             engine::Transform* parent, bool isSetAsLastSibling, bool switchOnReused);
};
