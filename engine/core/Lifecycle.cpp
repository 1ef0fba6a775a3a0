#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void RefreshTree(GameObject& obj, bool parentActive) {
    const bool active = parentActive && obj.activeSelf();
    // Callbacks may add components or children; walk by index and re-read sizes.
    for (size_t i = 0; i < obj.components().size(); ++i) Lifecycle::RefreshComponent(*obj.components()[i], active);
    Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount();) {
        GameObject& child = t.GetChild(i).gameObject();
        RefreshTree(child, active);
        // A callback may have moved the child elsewhere; then the next sibling sits at i now.
        if (i < t.childCount() && &t.GetChild(i).gameObject() == &child) ++i;
    }
}

}  // namespace

void Lifecycle::Refresh(GameObject& root) {
    Transform* p = root.transform().parent();
    const bool parentActive =
        p ? p->gameObject().activeInHierarchy() : (root.scene() != nullptr && !root.scene()->building());
    RefreshTree(root, parentActive);
}

void Lifecycle::RefreshComponent(Component& c, bool objectActive) {
    if (!c.IsBehaviour() || c.IsDestroyRequested()) return;
    auto& b = static_cast<Behaviour&>(c);
    if (objectActive && !b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Awake may have switched things off again.
    const bool shouldLive =
        b.enabled_ && b.HasGameObject() && b.gameObject().activeInHierarchy() && !b.IsDestroyRequested();
    if (shouldLive && !b.live_) {
        b.live_ = true;
        World& w = World::Current();
        w.AddLive(b);
        if (!b.started_) w.AddPendingStart(b);
        b.OnEnable();
    } else if (!shouldLive && b.live_) {
        b.live_ = false;
        World::Current().RemoveLive(b);
        b.OnDisable();
    }
}

void Lifecycle::Teardown(Component& c) {
    if (!c.IsBehaviour()) return;
    auto& b = static_cast<Behaviour&>(c);
    if (b.live_) {
        b.live_ = false;
        World::Current().RemoveLive(b);
        b.OnDisable();
    }
    if (b.awoken_) {
        b.awoken_ = false;
        b.OnDestroy();
    }
    World::Current().routines().StopAll(b);
}

void Lifecycle::Teardown(GameObject& root) {
    root.MarkDestroyRequested();
    // Marked components never wake again, whatever the callbacks below do.
    for (size_t i = 0; i < root.components().size(); ++i) {
        Component& c = *root.components()[i];
        Teardown(c);
        c.MarkDestroyRequested();
    }
    Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i) Teardown(t.GetChild(i).gameObject());
}

}  // namespace engine
