#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Scenes are built by builders registered by name. A load replaces every loaded scene at
// the end of the frame, sparing the objects marked to survive loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedHandler = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> RegisteredNames();

    SceneManager();
    ~SceneManager();

    // Single-mode load at the end of this frame; false and a log line for an unknown name.
    bool LoadScene(std::string_view name);
    // Completes over a few frames, reporting progress; the switch happens when it is done.
    AsyncOp LoadSceneAsync(std::string_view name);
    // Replaces the loaded scenes at once (start-up, tests).
    bool LoadSceneNow(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() const { return *persistent_; }
    bool HasPendingLoad() const { return !pending_.empty(); }

    template <class Fn>
    void ForEachScene(Fn&& fn) const {
        if (active_) fn(*active_);
        fn(*persistent_);
    }

    int AddSceneLoaded(LoadedHandler handler);
    void RemoveSceneLoaded(int id);

    // End of frame: carries out a pending load.
    void ApplyPendingLoad();
    // Destroys every scene (world shutdown).
    void UnloadAll();

    // GameObject::Find's answers, each good while the hierarchy's version is the one it
    // was found at; null when there is none.
    const Ref<GameObject>* KeptFind(std::string_view name, uint64_t version) const;
    void KeepFind(std::string_view name, uint64_t version, GameObject* found);

private:
    void DestroySceneObjects(Scene& scene);
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::vector<std::pair<int, LoadedHandler>> loadedHandlers_;
    struct KeptFound {
        Ref<GameObject> object;
        uint64_t version = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, KeptFound, NameHash, std::equal_to<>> found_;
    int nextHandlerId_ = 1;
};

}  // namespace engine
