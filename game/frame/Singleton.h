#pragma once
#include <memory>

#include "engine/core/World.h"

// Shared instance of a plain manager, made on first request and kept for the run (the
// world's lifetime, so that each test world starts clean).
template <class T>
class Singleton {
public:
    static T& instance() {
        if (!inst_) {
            inst_ = std::make_unique<T>();
            engine::World::Current().OnTeardown([] { inst_.reset(); });
        }
        return *inst_;
    }
    virtual void Init() {}
    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    static inline std::unique_ptr<T> inst_;
};
