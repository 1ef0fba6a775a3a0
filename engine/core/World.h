#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Invoker.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class PrefsStore;
class HostBridge;

// The slots of a frame that layers above core fill in: input before everything, tweens
// after routines, rendering after tweens.
enum class FramePhase { Input, Tweens, Render };

// Everything one running game owns: scenes, clocks, invocations, routines, loads, and the
// services of the layers above (tweens, resources) made on first use.
// Creating a World makes it current; tests make a fresh one per case.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame of `unscaledDelta` seconds, in the engine's fixed order.
    void Step(double unscaledDelta);
    // Steps at 1/60 s until `seconds` of unscaled time have passed (tests).
    void Advance(double seconds, double step = 1.0 / 60.0);
    // Steps until the scaled clock has advanced by `seconds` (tests; stops after maxFrames).
    void AdvanceScaled(double seconds, double step = 1.0 / 60.0, int maxFrames = 200'000);

    SceneManager& scenes() { return scenes_; }
    Clock& clock() { return clock_; }
    Invoker& invoker() { return invoker_; }
    RoutineScheduler& routines() { return routines_; }
    std::mt19937_64& rng() { return rng_; }

    // The world's one T, made with T(World&) on first use; services end in reverse order
    // of creation when the world ends, after its scenes and teardown callbacks.
    template <class T>
    T& Service();

    // Runs fn in its slot of every frame, in the order added; returns an id for RemovePhase.
    int AddPhase(FramePhase phase, std::function<void()> fn);
    void RemovePhase(int id);

    // Optional services.
    PrefsStore* prefs() const { return prefs_; }
    void SetPrefs(PrefsStore* p) { prefs_ = p; }
    HostBridge* host() const { return host_; }
    void SetHost(HostBridge* h) { host_ = h; }

    // Loads in flight, stepped once per frame before routines.
    void AddOperation(AsyncOp op) { operations_.push_back(std::move(op)); }

    // Host messages may arrive from another thread; they are delivered on the main
    // thread at the start of the next frame. Past kMaxQueuedMessages waiting, more are
    // dropped (a flooding host must not grow memory without end) and one line says so.
    static constexpr size_t kMaxQueuedMessages = 1024;
    void PostMessage(std::string objectName, std::string method, std::string text);

    void RequestDestroy(class Object& object);
    // Runs the deferred destroys now (end of frame).
    void FlushDestroys();

    // Runs when the world ends, after its scenes (services that live "for the run").
    void OnTeardown(std::function<void()> fn) { teardown_.push_back(std::move(fn)); }

    int targetFrameRate = -1;
    bool quitRequested = false;
    // What the run's process exits with when nothing else decides (a quit that failed).
    int exitCode = 0;

    // Live behaviours (OnEnable ran, OnDisable not yet), less those found to have no
    // Update of their own after their first frame.
    void AddLive(Behaviour& b);
    void RemoveLive(Behaviour& b);
    // Calls fn for each live behaviour over a snapshot, so callbacks may enable,
    // disable or create behaviours safely.
    template <class Fn>
    void ForEachLive(Fn&& fn) {
        if (iterating_) {
            std::vector<Ref<Behaviour>> copy(live_.begin(), live_.end());
            for (auto& r : copy)
                if (Behaviour* b = r.Get()) fn(*b);
            return;
        }
        iterating_ = true;
        snapshot_.assign(live_.begin(), live_.end());
        for (auto& r : snapshot_)
            if (Behaviour* b = r.Get()) fn(*b);
        iterating_ = false;
    }
    size_t LiveCount() const { return live_.size(); }
    void AddPendingStart(Behaviour& b);

private:
    void RunStarts();
    void RunUpdates();
    void DeliverMessages();
    void RunPhase(FramePhase phase);

    Clock clock_;
    SceneManager scenes_;
    Invoker invoker_;
    RoutineScheduler routines_;
    std::mt19937_64 rng_;
    PrefsStore* prefs_ = nullptr;
    HostBridge* host_ = nullptr;

    std::vector<AsyncOp> operations_;
    std::vector<Behaviour*> live_;
    std::vector<Ref<Behaviour>> snapshot_;
    bool iterating_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> startSnapshot_;
    std::vector<RefBase> pendingDestroy_;

    struct Message {
        std::string object, method, text;
    };
    std::mutex messagesMutex_;
    std::vector<Message> messages_;
    std::vector<Message> deliver_;
    size_t droppedMessages_ = 0;

    std::vector<std::function<void()>> teardown_;

    struct ServiceSlot {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    std::vector<ServiceSlot> services_;

    // Boxed so that a phase may add another while it runs.
    struct Phase {
        int id;
        FramePhase slot;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<std::unique_ptr<Phase>> phases_;
    int nextPhaseId_ = 1;
    bool phasesRemoved_ = false;

    World* previous_ = nullptr;
};

template <class T>
T& World::Service() {
    for (ServiceSlot& s : services_)
        if (s.type == typeid(T)) return *static_cast<T*>(s.object.get());
    auto made = std::make_unique<T>(*this);
    T& service = *made;
    services_.push_back(ServiceSlot{typeid(T), {made.release(), [](void* p) { delete static_cast<T*>(p); }}});
    return service;
}

// Adds a phase for as long as it lives.
class ScopedPhase {
public:
    ScopedPhase(World& world, FramePhase phase, std::function<void()> fn)
        : world_(world), id_(world.AddPhase(phase, std::move(fn))) {}
    ~ScopedPhase() { world_.RemovePhase(id_); }
    ScopedPhase(const ScopedPhase&) = delete;
    ScopedPhase& operator=(const ScopedPhase&) = delete;

private:
    World& world_;
    int id_;
};

}  // namespace engine
