#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The first enabled component of type T on an active object of the loaded scenes.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::Current().scenes().ForEachScene([&](Scene& s) {
        for (size_t i = 0; i < s.rootCount() && !found; ++i)
            ForEachInTree(s.GetRoot(i), [&](GameObject& g) {
                if (found || !g.activeInHierarchy()) return;
                if (T* c = g.GetComponent<T>()) {
                    if constexpr (std::is_base_of_v<Behaviour, T>) {
                        if (!c->enabled()) return;
                    }
                    found = c;
                }
            });
    });
    return found;
}

// Every component of type T in memory: active and inactive objects of the loaded scenes,
// objects kept across loads, and loaded templates.
template <class T>
void FindObjectsOfTypeAll(std::vector<T*>& out) {
    ObjectDB::ForEach([&](Object& o) {
        if (auto* t = dynamic_cast<T*>(&o); t && !t->IsDestroyRequested()) out.push_back(t);
    });
}

}  // namespace engine
