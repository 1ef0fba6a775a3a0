#pragma once

namespace engine {

class GameObject;
class Component;
class Behaviour;

// Brings callbacks in line with the hierarchy: Awake on first activation, OnEnable and
// OnDisable whenever "active in hierarchy and enabled" changes.
class Lifecycle {
public:
    static void Refresh(GameObject& root);
    static void RefreshComponent(Component& c, bool objectActive);
    // Final callbacks before an object is freed.
    static void Teardown(GameObject& root);
    static void Teardown(Component& c);
};

}  // namespace engine
