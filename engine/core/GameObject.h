#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named object with an active flag, a transform and components. Roots belong to a
// scene (or to a template, which belongs to no scene and is never active); children
// belong to their parent's transform.
class GameObject final : public Object {
public:
    // Creates an object at the root of the active scene, or under parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates an object that belongs to no scene (templates, tests).
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");

    explicit GameObject(std::string name);
    ~GameObject() override;
    std::string_view TypeName() const override { return "GameObject"; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    // Adding a Transform subtype (RectTransform) replaces the plain transform.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            Attach(std::move(c));
        }
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyRequested()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every behaviour here that has it; logs when none does.
    bool SendMessage(std::string_view method);
    bool SendMessage(std::string_view method, const std::string& text);
    // A message from the host: only operations marked MethodTable::Caller::Host receive
    // it; anything else is refused with one log line.
    bool SendHostMessage(std::string_view method, const std::string& text);

    // Searches the loaded scenes for an active object with this name. The answer is
    // kept until the hierarchy next changes, so a lookup every frame costs a map probe.
    static GameObject* Find(std::string_view name);

    // Bumped whenever an object is added, removed, moved, renamed or (de)activated, or a
    // scene starts or stops building: whatever can change what Find answers.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }

    // Engine internals.
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    std::unique_ptr<Component> RemoveComponent(Component* c);
    void SetSceneRecursive(Scene* scene);
    // Takes the object away from its parent or scene; empty for a detached root.
    std::unique_ptr<GameObject> DetachFromOwner();
    // Places an owned, detached tree under parent (or at the active scene's root).
    static GameObject& Adopt(std::unique_ptr<GameObject> obj, Transform* parent, bool worldPositionStays);
    std::unique_ptr<GameObject> CloneTree() const;

private:
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    static inline uint64_t hierarchyVersion_ = 0;
};

// Visits obj and its descendants, parents first.
template <class Fn>
void ForEachInTree(GameObject& obj, Fn&& fn) {
    fn(obj);
    Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i) ForEachInTree(t.GetChild(i).gameObject(), fn);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (size_t i = 0; i < transform_->childCount(); ++i)
        if (auto* c = transform_->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (size_t i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i).gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Destroys a game object (with its children) or a component at the end of the frame.
// Destroying twice is harmless.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
// Moves a root object to the part of the world that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
