/*
 * Builds, links, clones, searches and retires the object tree. Ownership runs downward through
 * unique_ptrs, from scene to root and from transform to child, while parent_, scene_ and
 * gameObject_ are raw back pointers that must be rewritten whenever ownership moves. Structural
 * changes come first and the Lifecycle refresh last, because its callbacks run game code that may
 * read the tree. Changes that could alter what Find answers bump a shared hierarchy version, which
 * keys the kept lookups.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The transform goes into slot 0 before anything else can be attached; RemoveComponent, CloneTree
// and ReplaceTransform all rely on that position. With scene_ still null, the object counts as
// inactive.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    HierarchyChanged();
    // Other components first, the transform (and with it the children) last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

// Runs no Lifecycle refresh, since the new object holds nothing but its transform; components
// added later get theirs through Attach.
GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *obj;
    HierarchyChanged();
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        ref.SetSceneRecursive(parent->gameObject().scene());
    } else {
        SceneManager& sm = World::Current().scenes();
        Scene* scene = sm.activeScene() ? sm.activeScene() : &sm.persistentScene();
        scene->AddRoot(std::move(obj));
        ref.SetSceneRecursive(scene);
    }
    return ref;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this;;) {
        if (!g->activeSelf_) return false;
        Transform* p = g->transform_->parent();
        // The root decides for the whole chain: a template without a scene, or a scene still
        // building, makes every object below it inactive even when all the activeSelf_ flags are
        // true.
        if (!p) return g->scene_ != nullptr && !g->scene_->building();
        g = &p->gameObject();
    }
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    HierarchyChanged();
}

void GameObject::SetActive(bool value) {
    // Setting the same value again must not bump the version or run callbacks.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    HierarchyChanged();
    Lifecycle::Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // Comes after the back pointer and the list entry are set, because Awake and OnEnable may run
    // here and look up the object or its components.
    Lifecycle::RefreshComponent(c, activeInHierarchy());
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    // This reference is valid until slot 0 is overwritten at the end, which frees the old
    // transform. Placement, parent and children must be taken over before that, and each child's
    // parent_ pointed at the new transform.
    Transform& old = *transform_;
    t->localPosition_ = old.localPosition_;
    t->localRotation_ = old.localRotation_;
    t->localScale_ = old.localScale_;
    t->parent_ = old.parent_;
    t->children_ = std::move(old.children_);
    for (auto& child : t->children_) {
        child->transform_->parent_ = t.get();
        child->transform_->Moved();
    }
    t->gameObject_ = this;
    transform_ = t.get();
    components_[0] = std::move(t);
}

std::unique_ptr<Component> GameObject::RemoveComponent(Component* c) {
    // The search starts past slot 0, so asking for the transform yields nullptr like an unknown
    // component. No teardown callbacks run here; the component is simply handed to the caller.
    auto it = std::find_if(components_.begin() + 1, components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    HierarchyChanged();
    std::unique_ptr<GameObject> owned;
    if (Transform* p = transform_->parent_) {
        auto& v = p->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == this; });
        if (it != v.end()) {
            owned = std::move(*it);
            v.erase(it);
        }
        transform_->parent_ = nullptr;
        transform_->Moved();
    } else if (scene_) {
        owned = scene_->TakeRoot(this);
    }
    return owned;
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> obj, Transform* parent, bool worldPositionStays) {
    GameObject& ref = *obj;
    // Read before linking, while local and world placement still agree. For example, an object at
    // x = 5 adopted under an unrotated, unscaled parent at x = 2 stays at world x = 5, which makes
    // its local x 3. Scale is not compensated.
    const glm::vec3 wp = ref.transform_->localPosition_;
    const glm::quat wr = ref.transform_->localRotation_;
    HierarchyChanged();
    if (parent) {
        ref.transform_->parent_ = parent;
        ref.transform_->Moved();
        parent->children_.push_back(std::move(obj));
        ref.SetSceneRecursive(parent->gameObject().scene());
        if (worldPositionStays) {
            // A detached root's local placement is its world placement.
            ref.transform_->SetPosition(wp);
            ref.transform_->SetRotation(wr);
        }
    } else {
        SceneManager& sm = World::Current().scenes();
        Scene* scene = sm.activeScene() ? sm.activeScene() : &sm.persistentScene();
        scene->AddRoot(std::move(obj));
        ref.SetSceneRecursive(scene);
    }
    // Activity is worked out from the parent chain and the scene, so both must be in place before
    // this may wake behaviours.
    Lifecycle::Refresh(ref);
    return ref;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // Each object stores its own scene pointer, so a move between scenes has to reach the whole
    // subtree.
    ForEachInTree(*this, [scene](GameObject& g) { g.scene_ = scene; });
}

// The copy has no scene, so nothing in it wakes until it is adopted into one. Handles held by the
// components are not remapped here; that step belongs to Instantiate.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    // The copied transform keeps this placement (and its concrete type). Not through
    // ReplaceTransform: that keeps the old transform's placement, here the blank one.
    auto t = std::unique_ptr<Transform>(static_cast<Transform*>(transform_->Clone().release()));
    t->gameObject_ = copy.get();
    copy->transform_ = t.get();
    copy->components_[0] = std::move(t);
    for (size_t i = 1; i < components_.size(); ++i) {
        auto c = components_[i]->Clone();
        c->gameObject_ = copy.get();
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : transform_->children_) {
        auto cc = child->CloneTree();
        cc->transform_->parent_ = copy->transform_;
        copy->transform_->children_.push_back(std::move(cc));
    }
    return copy;
}

namespace {
template <class... Text>
bool Send(GameObject& obj, bool fromHost, std::string_view method, const Text&... text) {
    // Receivers are collected before any call, because a called operation may add components and
    // so invalidate a loop over the component list.
    std::vector<Behaviour*> receivers;
    bool refused = false;
    for (const auto& c : obj.components())
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c.get());
            const MethodTable::Method* m = b->Methods().Find(method);
            if (m && fromHost && !m->host)
                refused = true;
            else if (m)
                receivers.push_back(b);
        }
    // A refusal matters only if nobody accepts. With one behaviour that marks the operation for
    // the host and another that does not, the first is called, the second is passed over silently
    // and the result is true.
    if (receivers.empty()) {
        if (refused)
            Log::Errorf("Host message '{}' for '{}' refused: that operation is not one the host may call", method,
                        obj.name());
        else
            Log::Errorf("SendMessage '{}' has no receiver on '{}'", method, obj.name());
        return false;
    }
    for (Behaviour* b : receivers) b->CallMethod(method, text...);
    return true;
}
}  // namespace

bool GameObject::SendMessage(std::string_view method) { return Send(*this, false, method); }
bool GameObject::SendMessage(std::string_view method, const std::string& text) {
    return Send(*this, false, method, text);
}
bool GameObject::SendHostMessage(std::string_view method, const std::string& text) {
    return Send(*this, true, method, text);
}

namespace {
// Depth first through active objects only: an inactive object hides its whole subtree.
GameObject* FindActive(GameObject& obj, std::string_view name) {
    if (!obj.activeSelf()) return nullptr;
    // Parents are tested before children and siblings in order, so the first match in that order
    // wins when names repeat.
    if (obj.name() == name) return &obj;
    Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindActive(t.GetChild(i).gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    SceneManager& scenes = World::Current().scenes();
    // A null `kept` means there is no stored answer; a stored but empty handle is itself an answer
    // and returns nullptr without a search.
    if (const Ref<GameObject>* kept = scenes.KeptFind(name, hierarchyVersion_)) return kept->Get();
    GameObject* found = nullptr;
    scenes.ForEachScene([&](Scene& s) {
        if (s.building()) return;
        for (size_t i = 0; i < s.rootCount() && !found; ++i) found = FindActive(s.GetRoot(i), name);
    });
    // Misses are passed on too, so a repeated lookup of an absent name need not walk the tree
    // again.
    scenes.KeepFind(name, hierarchyVersion_, found);
    return found;
}

void Destroy(Object* object) {
    if (!object || object->IsDestroyRequested()) return;
    // The cast also catches Transform subtypes. An object must keep its transform, as transform()
    // dereferences it unchecked.
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    // Marking at once hides a component from GetComponent and turns a second Destroy into a no-op,
    // although the removal itself comes later.
    object->MarkDestroyRequested();
    World::Current().RequestDestroy(*object);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Errorf("DontDestroyOnLoad: '{}' is not a root object; only roots can survive loads", object.name());
        return;
    }
    Scene* from = object.scene();
    Scene& to = World::Current().scenes().persistentScene();
    // Nothing to do for a detached object or one already in the persistent scene.
    if (!from || from == &to) return;
    auto owned = from->TakeRoot(&object);
    if (!owned) return;
    to.AddRoot(std::move(owned));
    // `object` is still valid here, since only its owning pointer changed hands.
    object.SetSceneRecursive(&to);
}

}  // namespace engine
