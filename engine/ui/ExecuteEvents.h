#pragma once
#include <array>

#include "engine/core/GameObject.h"

namespace engine {

// Delivers UI events to the handler interfaces that components implement. A handler is
// live when its behaviour is active and enabled (a plain component: its object is active).
//
//   ExecuteEvents::Execute(obj, data, &IPointerClickHandler::OnPointerClick);
//
// A handler that wants the next handler above it to see an event too (an item inside a
// scroll view passing drags on) calls ExecuteOnParents(*this, data, &IDragHandler::OnDrag).
class ExecuteEvents {
public:
    template <class H>
    static bool IsLive(const H& handler);

    // Runs fn on every live H on target; true when there was at least one.
    template <class H, class D, class A>
    static bool Execute(GameObject* target, D& data, void (H::*fn)(A&));
    // The nearest object at or above start with a live H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    template <class H>
    static bool CanHandle(const GameObject* obj);
    // Runs fn on the nearest object at or above start that handles it; returns that object.
    template <class H, class D, class A>
    static GameObject* ExecuteHierarchy(GameObject* start, D& data, void (H::*fn)(A&));
    // The same, starting at the parent of from's object.
    template <class H, class D, class A>
    static GameObject* ExecuteOnParents(const Component& from, D& data, void (H::*fn)(A&));

private:
    static bool IsLiveComponent(const Component& c);
    static constexpr size_t kMaxHandlers = 16;
};

template <class H>
bool ExecuteEvents::IsLive(const H& handler) {
    const auto* c = dynamic_cast<const Component*>(&handler);
    return c && IsLiveComponent(*c);
}

template <class H>
bool ExecuteEvents::CanHandle(const GameObject* obj) {
    if (!obj) return false;
    for (const auto& c : obj->components())
        if (dynamic_cast<H*>(c.get()) && IsLiveComponent(*c)) return true;
    return false;
}

template <class H, class D, class A>
bool ExecuteEvents::Execute(GameObject* target, D& data, void (H::*fn)(A&)) {
    if (!target) return false;
    // Handlers may add components; collect first, then call.
    std::array<H*, kMaxHandlers> found{};
    size_t n = 0;
    for (const auto& c : target->components()) {
        if (n == kMaxHandlers) break;
        if (auto* h = dynamic_cast<H*>(c.get()); h && IsLiveComponent(*c)) found[n++] = h;
    }
    for (size_t i = 0; i < n; ++i) (found[i]->*fn)(static_cast<A&>(data));
    return n > 0;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g;) {
        if (CanHandle<H>(g)) return g;
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H, class D, class A>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, D& data, void (H::*fn)(A&)) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute(handler, data, fn);
    return handler;
}

template <class H, class D, class A>
GameObject* ExecuteEvents::ExecuteOnParents(const Component& from, D& data, void (H::*fn)(A&)) {
    if (!from.HasGameObject()) return nullptr;
    Transform* p = from.transform().parent();
    return p ? ExecuteHierarchy(&p->gameObject(), data, fn) : nullptr;
}

}  // namespace engine
