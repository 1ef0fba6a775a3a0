#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Ref.h"

// Shared instance of a scene-component manager. The lookup finds the scene's component
// (or makes one); a destroyed instance reads as empty, so a reloaded scene's is found anew.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    static T* instance() {
        if (T* live = Instance.Get()) return live;
        if (T* found = engine::FindObjectOfType<T>()) {
            Instance = found;
            static_cast<MonoSingleton<T>*>(found)->Init();
            return found;
        }
        engine::GameObject& obj = engine::GameObject::Create("Singleton of " + std::string(T::StaticTypeName()));
        T& made = obj.AddComponent<T>();
        Instance = &made;
        return &made;
    }

protected:
    virtual void Init() {}

    // Creation-time registration; classes with their own Awake skip it.
    void Awake() override {
        Instance = static_cast<T*>(this);
        Init();
    }

    static inline engine::Ref<T> Instance;
};
