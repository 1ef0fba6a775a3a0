#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false);
    ~Scene();

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    // While a builder runs, objects in the scene are not yet active: every Awake of a
    // scene runs after the whole scene is built and wired.
    bool building() const { return building_; }

    size_t rootCount() const { return roots_.size(); }
    GameObject& GetRoot(size_t i) const { return *roots_[i]; }

    void AddRoot(std::unique_ptr<GameObject> obj, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    int IndexOfRoot(const GameObject* obj) const;
    void MoveRoot(GameObject* obj, int index);

private:
    std::string name_;
    bool persistent_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    friend class SceneManager;
};

}  // namespace engine
