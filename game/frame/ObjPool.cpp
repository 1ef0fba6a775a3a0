/*
 * Reuses game objects by moving their handles between the two lists of a pool entry. GetObj goes
 * through Hand, which takes a waiting object or makes a copy and records it as used; Recycle
 * switches it off and queues it again. Both directions must use the same key: the path for objects
 * fetched by path, the template's name for those fetched by template. Objects can be destroyed
 * elsewhere at any time, so handles are tested before reuse.
 */
#include "game/frame/ObjPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/frame/ResourcesLoad.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

void ObjPool::addPrefabPool(GameObject* prefabObj) {
    if (prefabObj) prefabCacheDic[prefabObj->name()] = prefabObj;
}

// Creates an empty entry on first use. A std::map reference survives later insertions, so Hand can
// keep using it until the map is cleared.
PoolItem& ObjPool::AddPoolItem(const std::string& key) { return dicObjPool[key]; }

GameObject* ObjPool::LoadPrefab(const std::string& path) {
    return ResourcesLoad::instance().Load<GameObject>(path, false);
}

void ObjPool::PreCreatioin(GameObject* prefabObj, Transform* objParent) {
    if (!prefabObj) return;
    GameObject& copy = engine::Instantiate(*prefabObj);
    copy.SetActive(false);
    copy.transform().SetParent(objParent, true);
    AddPoolItem(prefabObj->name()).queueUnused.push_back(Ref<GameObject>(copy));
}

GameObject* ObjPool::Hand(PoolItem& item, const std::string& key, GameObject* prefab, Transform* parent,
                          bool isSetAsLastSibling, bool switchOnReused) {
    // Below 256 entries dead handles may stay in the list, which saves a full scan on each
    // request.
    if (item.listUsed.size() >= kSweepAt) RemoveNullUsed(key);
    // A queued object destroyed meanwhile is dropped and the next one tried.
    while (!item.queueUnused.empty()) {
        // The handle is copied because pop_front would leave a reference to it dangling.
        Ref<GameObject> front = item.queueUnused.front();
        item.queueUnused.pop_front();
        GameObject* obj = front.Get();
        if (!obj || obj->IsDestroyRequested()) continue;
        obj->transform().SetParent(parent, false);
        item.listUsed.push_back(front);
        // A reused object keeps its sibling place.
        if (switchOnReused) obj->SetActive(true);
        return obj;
    }
    // With no template given, the key itself is the resource path to load.
    if (!prefab) prefab = LoadPrefab(key);
    if (!prefab) {
        engine::Log::Error("你想实例化到对象为空。 请检查路径！" + key);
        return nullptr;
    }
    GameObject& copy = engine::Instantiate(*prefab, parent, false);
    if (isSetAsLastSibling) copy.transform().SetAsLastSibling();
    item.listUsed.push_back(Ref<GameObject>(copy));
    return &copy;
}

GameObject* ObjPool::GetObj(const std::string& path, Transform* parent_, bool isSetAsLastSibling) {
    return Hand(AddPoolItem(path), path, nullptr, parent_, isSetAsLastSibling, true);
}

// A reused object is handed out still switched off, unlike in the path overload, so the caller has
// to switch it on.
GameObject* ObjPool::GetObj(GameObject* prefabObj, Transform* parent_, bool isSetAsLastSibling) {
    if (!prefabObj) return nullptr;
    const std::string key = prefabObj->name();
    return Hand(AddPoolItem(key), key, prefabObj, parent_, isSetAsLastSibling, false);
}

void ObjPool::RemoveNullUsed(const std::string& key) {
    auto it = dicObjPool.find(key);
    if (it == dicObjPool.end()) return;
    auto& used = it->second.listUsed;
    used.erase(std::remove_if(used.begin(), used.end(),
                              [](const Ref<GameObject>& r) { return !r || r->IsDestroyRequested(); }),
               used.end());
}

void ObjPool::RemoveAllNullUsed() {
    for (auto& [key, item] : dicObjPool) RemoveNullUsed(key);
}

// An unknown key returns before the object is touched, leaving it active. The used list is
// searched by handle, not by pointer, so the entry of an already destroyed object can still be
// removed.
void ObjPool::Recycle(const std::string& key, const Ref<GameObject>& obj) {
    auto it = dicObjPool.find(key);
    if (it == dicObjPool.end()) return;
    auto& used = it->second.listUsed;
    auto pos = std::find_if(used.begin(), used.end(), [&](const Ref<GameObject>& r) { return r.SameHandle(obj); });
    if (pos != used.end()) used.erase(pos);
    GameObject* live = obj.Get();
    if (!live || live->IsDestroyRequested()) return;
    live->SetActive(false);
    auto& queue = it->second.queueUnused;
    // Recycling the same object twice must not queue it twice, or two later requests would receive
    // the same object.
    if (std::none_of(queue.begin(), queue.end(), [&](const Ref<GameObject>& r) { return r.SameHandle(obj); }))
        queue.push_back(obj);
}

void ObjPool::Recycle(GameObject* prefabObj, const Ref<GameObject>& obj) {
    if (prefabObj) Recycle(prefabObj->name(), obj);
}

void ObjPool::Recycle(GameObject* prefabObj, const Ref<GameObject>& obj, const std::string& path) {
    if (!prefabObj) return;
    const std::string& name = prefabObj->name();
    // Rebuilds the path key from the template's name up to the first bracket: path "UI/" and name
    // "Cup(Clone)" give "UI/Cup". Without a bracket, find returns npos and the whole name is used.
    Recycle(path + name.substr(0, name.find('(')), obj);
}

void ObjPool::RecycleTypeAll(const std::string& key) {
    auto it = dicObjPool.find(key);
    if (it == dicObjPool.end()) return;
    for (auto& r : it->second.listUsed) {
        if (GameObject* obj = r.Get(); obj && !obj->IsDestroyRequested()) {
            it->second.queueUnused.push_back(r);
            obj->SetActive(false);
        }
    }
    // Clearing also drops the dead handles that the loop passed over.
    it->second.listUsed.clear();
}

void ObjPool::RecycleTypeAll(GameObject* prefabObj) {
    if (prefabObj) RecycleTypeAll(prefabObj->name());
}

// The pointer stays valid until clearPoolMap; an unknown key gives null and creates no entry.
PoolItem* ObjPool::GetPoolItem(const std::string& key) {
    auto it = dicObjPool.find(key);
    return it == dicObjPool.end() ? nullptr : &it->second;
}

// Only the handles are forgotten. The objects stay in the scene and can no longer be recycled
// under their old keys until an entry is made again.
void ObjPool::clearPoolMap() {
    prefabCacheDic.clear();
    dicObjPool.clear();
}
