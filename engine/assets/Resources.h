#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/assets/ResourceStore.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// A background load: the asset is ready (or known missing) when the operation is done.
class ResourceRequest : public AsyncOperation {
public:
    explicit ResourceRequest(Object* asset) : AsyncOperation(1), asset_(asset) {}
    Object* asset() const { return isDone() ? asset_.Get() : nullptr; }
    template <class T>
    T* assetAs() const {
        return dynamic_cast<T*>(asset());
    }

private:
    Ref<Object> asset_;
};

// Packaged resources by path without extension: templates (GameObject), sprites, audio
// and video clips, texts, and any kind a module registers a loader for.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        ResourceStore& store = ResourceStore::Of(World::Current());
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!ResourceStore::IsSafePath(path)) {
                store.Load(typeid(GameObject), path);  // logs the refusal
                return nullptr;
            }
            return store.LoadTemplate(path);
        } else {
            return static_cast<T*>(store.Load(typeid(T), path));
        }
    }

    // Completes in the next frame; a routine can `co_await` it.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        auto op = std::make_shared<ResourceRequest>(Load<T>(path));
        World::Current().AddOperation(op);
        return op;
    }
};

}  // namespace engine
