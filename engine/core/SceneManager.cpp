/*
 * Loads scenes by name from a process-wide registry of builder functions. A load request only
 * records the name; ApplyPendingLoad later tears down the active scene, builds the new one, wakes
 * its objects and then calls the loaded handlers. The asynchronous form spreads progress over
 * several steps before making the same request. A separate persistent scene is left alone by loads
 * and emptied only by UnloadAll. The manager also keeps results of finds by name, each valid for
 * one version number.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Built on first use, so a builder may register during static initialisation. The transparent
// comparator lets a string_view be looked up without making a string.
std::map<std::string, SceneManager::Builder, std::less<>>& registry() {
    static std::map<std::string, SceneManager::Builder, std::less<>> r;
    return r;
}

// Reports progress over a few frames, then asks for the switch at the end of that frame.
class SceneLoadOperation : public AsyncOperation {
public:
    // Holds the manager by reference, so the manager must outlive the operation.
    SceneLoadOperation(SceneManager& sm, std::string name) : AsyncOperation(4), sm_(sm), name_(std::move(name)) {}
    bool Step() override {
        if (isDone()) return true;
        // The request has been made; the operation finishes only once the manager no longer has a
        // load pending.
        if (switching_) {
            if (!sm_.HasPendingLoad()) Finish();
            return isDone();
        }
        if (++frames_ >= 4) {
            switching_ = true;
            progress_ = 0.9f;
            sm_.LoadScene(name_);
        } else {
            // Steps one to three report 0.225, 0.45 and 0.675; the fourth reports 0.9 and requests
            // the switch.
            progress_ = 0.225f * static_cast<float>(frames_);
        }
        return false;
    }

private:
    SceneManager& sm_;
    std::string name_;
    int frames_ = 0;
    bool switching_ = false;
};

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { registry()[name] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return registry().find(name) != registry().end(); }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& entry : registry()) names.push_back(entry.first);
    return names;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered; the current scene stays", name);
        return false;
    }
    // A later request before the switch replaces this one, so the last name wins.
    pending_ = std::string(name);
    return true;
}

AsyncOp SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered; the current scene stays", name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(*this, std::string(name));
    World::Current().AddOperation(op);
    return op;
}

void SceneManager::DestroySceneObjects(Scene& scene) {
    // Every root gets its final callbacks before any root is freed, so a callback can still reach
    // the others.
    for (size_t i = 0; i < scene.rootCount(); ++i) Lifecycle::Teardown(scene.GetRoot(i));
    scene.roots_.clear();
    GameObject::HierarchyChanged();
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = registry().find(name);
    // Checked before anything is torn down, so an unknown name leaves the current scene untouched.
    if (it == registry().end()) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered; the current scene stays", name);
        return false;
    }
    if (active_) DestroySceneObjects(*active_);
    active_ = std::make_unique<Scene>(std::string(name));
    Scene& scene = *active_;
    scene.building_ = true;
    GameObject::HierarchyChanged();
    it->second(scene);
    scene.building_ = false;
    GameObject::HierarchyChanged();
    // Awake and OnEnable for the whole scene once it is wired, over a snapshot: an Awake
    // may move its root to the kept objects or add roots.
    std::vector<Ref<GameObject>> roots;
    // Handles rather than pointers: a root destroyed by an earlier Awake reads as empty and is
    // skipped.
    for (size_t i = 0; i < scene.rootCount(); ++i) roots.emplace_back(&scene.GetRoot(i));
    for (auto& r : roots)
        if (GameObject* g = r.Get()) Lifecycle::Refresh(*g);
    for (size_t i = 0; i < loadedHandlers_.size(); ++i) loadedHandlers_[i].second(scene);
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return;
    // The request is emptied before loading, so a LoadScene made by an Awake or a handler during
    // this load stays pending instead of being cleared.
    std::string name = std::move(pending_);
    pending_.clear();
    LoadSceneNow(name);
}

int SceneManager::AddSceneLoaded(LoadedHandler handler) {
    loadedHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& v = loadedHandlers_;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

void SceneManager::UnloadAll() {
    if (active_) DestroySceneObjects(*active_);
    DestroySceneObjects(*persistent_);
    active_.reset();
    loadedHandlers_.clear();
}

// A null return means nothing is kept for this version; a pointer to an empty handle means the
// kept object is null or has since died.
const Ref<GameObject>* SceneManager::KeptFind(std::string_view name, uint64_t version) const {
    auto it = found_.find(name);
    return it != found_.end() && it->second.version == version ? &it->second.object : nullptr;
}

void SceneManager::KeepFind(std::string_view name, uint64_t version, GameObject* found) {
    auto it = found_.find(name);
    if (it == found_.end()) it = found_.emplace(std::string(name), KeptFound{}).first;
    it->second = KeptFound{Ref<GameObject>(found), version};
}

}  // namespace engine
