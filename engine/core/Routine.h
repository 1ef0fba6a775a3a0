#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"

namespace engine {

// Awaitable: resume in the next frame.
struct NextFrame {};

// A stepwise routine: a C++20 coroutine resumed by the world once per frame, or when the
// operation it awaits completes. `co_yield progress` hands out a value and waits a frame.
class Routine {
public:
    struct promise_type {
        AsyncOp awaiting;
        float current = 0.f;
        bool hasCurrent = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always yield_value(float progress) {
            current = progress;
            hasCurrent = true;
            return {};
        }
        std::suspend_always await_transform(NextFrame) { return {}; }
        std::suspend_always await_transform(const AsyncOp& op) {
            awaiting = op;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Runs until the next suspension unless still waiting on an unfinished load.
    // Returns false once the routine has finished.
    bool Resume();
    // The last value handed out with co_yield.
    float Current() const { return handle_ ? handle_.promise().current : 0.f; }
    bool HasCurrent() const { return handle_ && handle_.promise().hasCurrent; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine so that its owner can watch it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
