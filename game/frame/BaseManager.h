#pragma once
#include <memory>

#include "engine/core/World.h"

// Shared instance of a plain manager, made on the first GetInstance and kept for the run.
template <class T>
class BaseManager {
public:
    static T& GetInstance() {
        if (!instance) {
            instance = std::make_unique<T>();
            engine::World::Current().OnTeardown([] { instance.reset(); });
        }
        return *instance;
    }

protected:
    static inline std::unique_ptr<T> instance;
};
