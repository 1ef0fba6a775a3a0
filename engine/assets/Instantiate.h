#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

// Copies an object tree (a template or a live object): every component is copied, handles
// into the tree point into the copy, the copy's root is named "<name>(Clone)" and keeps
// the original's active flag. It goes last under parent (or at the active scene's root),
// keeping the original's world placement when worldPositionStays, else its local one.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

// The copy itself, before it is named, placed or put in a scene: every component copied and
// every handle listed by VisitRefs remapped into the copy.
std::unique_ptr<GameObject> CopyTree(const GameObject& original);

// Trees copied so far (CopyTree calls): the benches tell the frames that copy apart.
size_t CopiesMade();

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    const GameObject& src = component.gameObject();
    GameObject& copy = Instantiate(src, parent, worldPositionStays);
    return copy.GetComponent<T>();
}

}  // namespace engine
