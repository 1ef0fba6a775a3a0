/*
 * Keeps a scene's root objects in an ordered list that owns them. Adding, taking and moving roots,
 * and destroying the scene, each report a hierarchy change.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() { GameObject::HierarchyChanged(); }

// A negative index, or one at or past the end, appends.
void Scene::AddRoot(std::unique_ptr<GameObject> obj, int index) {
    GameObject::HierarchyChanged();
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(obj));
    } else {
        roots_.insert(roots_.begin() + index, std::move(obj));
    }
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    GameObject::HierarchyChanged();
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == obj; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

int Scene::IndexOfRoot(const GameObject* obj) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

// The index counts positions after the object is taken out: with roots A, B, C, moving A to 2
// gives B, C, A. An object that is not a root here changes nothing.
void Scene::MoveRoot(GameObject* obj, int index) {
    GameObject::HierarchyChanged();
    auto owned = TakeRoot(obj);
    if (!owned) return;
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

}  // namespace engine
