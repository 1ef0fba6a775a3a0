#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Copies an object tree (a template or a live object): every component is copied, handles
// into the tree point into the copy, the copy's root is named "<name>(Clone)" and keeps
// the original's active flag. It goes last under parent (or at the active scene's root),
// keeping the original's world placement when worldPositionStays, else its local one.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    const GameObject& src = component.gameObject();
    GameObject& copy = Instantiate(src, parent, worldPositionStays);
    return copy.GetComponent<T>();
}

}  // namespace engine
