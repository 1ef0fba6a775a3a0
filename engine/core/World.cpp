/*
 * Runs one game frame by frame and owns what lives through it. Step advances the clocks, then goes
 * through input, host messages, starts, updates, invocations, loads, routines, tweens and
 * rendering, and ends with deferred destroys and a pending scene load. Behaviours sit in a live
 * list that is walked through snapshots, so callbacks may change it. Host messages are queued
 * under a lock shared with their delivery; the other queues have none and belong to the main
 * thread.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : rng_(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    // Worlds stack: the one current before is remembered and comes back when this one ends, so
    // nested worlds must end in reverse order.
    previous_ = g_current;
    g_current = this;
    live_.reserve(1024);
    snapshot_.reserve(1024);
    pendingStart_.reserve(64);
    startSnapshot_.reserve(64);
    pendingDestroy_.reserve(64);
    operations_.reserve(16);
    phases_.reserve(8);
}

World::~World() {
    scenes_.UnloadAll();
    // Singletons made during teardown callbacks are released here too.
    for (size_t i = teardown_.size(); i-- > 0;) teardown_[i]();
    routines_.Clear();
    // A service ending may reach for another (even make one); each still finds the world.
    while (!services_.empty()) {
        ServiceSlot ending = std::move(services_.back());
        services_.pop_back();
    }  // `ending` is destroyed here, outside the list
    phases_.clear();
    // Last, so that the callbacks and services ending above still reach this world through
    // Current().
    g_current = previous_;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

void World::AddLive(Behaviour& b) {
    b.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&b);
}

void World::RemoveLive(Behaviour& b) {
    const int i = b.liveIndex_;
    if (i < 0 || i >= static_cast<int>(live_.size()) || live_[i] != &b) return;
    // Fills the gap with the last entry, so removal takes constant time but changes the order: A,
    // B, C without A is C, B. The -1 is written last because b may itself be that last entry.
    live_[i] = live_.back();
    live_[i]->liveIndex_ = i;
    live_.pop_back();
    b.liveIndex_ = -1;
}

int World::AddPhase(FramePhase phase, std::function<void()> fn) {
    const int id = nextPhaseId_++;
    phases_.push_back(std::make_unique<Phase>(Phase{id, phase, std::move(fn)}));
    return id;
}

void World::RemovePhase(int id) {
    // Only marked here: the phase may be the one running.
    for (auto& p : phases_)
        if (p->id == id) {
            p->removed = true;
            phasesRemoved_ = true;
        }
}

void World::RunPhase(FramePhase phase) {
    // The size is read again each round, so a phase added to this slot by a running one still runs
    // in this pass.
    for (size_t i = 0; i < phases_.size(); ++i) {
        Phase* p = phases_[i].get();
        if (p->slot == phase && !p->removed) p->fn();
    }
}

void World::AddPendingStart(Behaviour& b) { pendingStart_.emplace_back(b); }

void World::RequestDestroy(Object& object) { pendingDestroy_.emplace_back(Ref<Object>(object)); }

void World::PostMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard<std::mutex> lock(messagesMutex_);
    // Counted here, logged on the main thread: a host thread must not write the log.
    if (messages_.size() >= kMaxQueuedMessages) {
        ++droppedMessages_;
        return;
    }
    messages_.push_back(Message{std::move(objectName), std::move(method), std::move(text)});
}

void World::DeliverMessages() {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(messagesMutex_);
        dropped = droppedMessages_;
        droppedMessages_ = 0;
        if (messages_.empty() && dropped == 0) return;
        // Swapping takes the queue over under the lock and lets handlers run without it, so one
        // that posts a message doesn't deadlock; that message waits for the next frame.
        deliver_.swap(messages_);
    }
    if (dropped > 0)
        Log::Errorf("Host messages: {} dropped, more than {} were waiting for one frame", dropped, kMaxQueuedMessages);
    for (const Message& m : deliver_) {
        GameObject* target = GameObject::Find(m.object);
        if (!target) {
            Log::Errorf("Host message '{}' for '{}' dropped: no active object has that name", m.method, m.object);
            continue;
        }
        target->SendHostMessage(m.method, m.text);
    }
    deliver_.clear();
}

// Stops after 16 rounds, so Starts that keep making objects can't hang the frame; what is left
// waits for the next one.
void World::RunStarts() {
    // Objects made in a Start get their own Start before this frame's updates.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        startSnapshot_.swap(pendingStart_);
        for (auto& r : startSnapshot_) {
            Behaviour* b = r.Get();
            if (!b || b->started_ || !b->live_) continue;
            b->started_ = true;
            b->Start();
        }
        startSnapshot_.clear();
    }
}

void World::RunUpdates() {
    ForEachLive([this](Behaviour& b) {
        if (!b.live_ || !b.started_) return;
        b.Update();
        // Only the base's empty Update clears it: most behaviours never update, and
        // calling them every frame was a tenth of a headless game. Enabling adds it back.
        if (!b.updates_) RemoveLive(b);
    });
}

void World::Step(double unscaledDelta) {
    clock_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // Both factors apply to the scaled clock alone: 0.02 s at time scale 0.5 and speed 3 gives
    // 0.03 s.
    const double scale = static_cast<double>(clock_.timeScale) * clock_.speed;
    clock_.deltaTime = static_cast<float>(unscaledDelta * scale);
    clock_.unscaledTime += unscaledDelta;
    clock_.time += unscaledDelta * scale;
    ++clock_.frameCount;
    if (phasesRemoved_) {
        std::erase_if(phases_, [](const std::unique_ptr<Phase>& p) { return p->removed; });
        phasesRemoved_ = false;
    }

    RunPhase(FramePhase::Input);
    DeliverMessages();
    RunStarts();
    RunUpdates();
    invoker_.Run(clock_.time);

    // Walked by index, since a step may add another operation and grow the list.
    for (size_t i = 0; i < operations_.size(); ++i) operations_[i]->Step();
    operations_.erase(
        std::remove_if(operations_.begin(), operations_.end(), [](const AsyncOp& op) { return op->isDone(); }),
        operations_.end());
    routines_.Run();

    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Render);

    FlushDestroys();
    scenes_.ApplyPendingLoad();
}

void World::FlushDestroys() {
    // Teardown callbacks may destroy more; those go in the same pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].GetObject();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            Lifecycle::Teardown(*go);
            // Held until the end of this block, so the object is freed here, after its teardown
            // has run on it intact.
            std::unique_ptr<GameObject> owned = go->DetachFromOwner();
            if (!owned) Log::Errorf("Destroy: '{}' belongs to no scene (a template?) and is kept", go->name());
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            Lifecycle::Teardown(*c);
            if (c->HasGameObject()) c->gameObject().RemoveComponent(c);
        }
    }
    pendingDestroy_.clear();
}

void World::Advance(double seconds, double step) {
    // The slack absorbs rounding in the summed steps; without it, 60 steps of 1/60 could fall just
    // short of 1 second and cost a 61st.
    const double end = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < end) Step(step);
}

void World::AdvanceScaled(double seconds, double step, int maxFrames) {
    // At a scale of 0 the scaled clock stands still, and only maxFrames ends the loop.
    const double end = clock_.time + seconds - 1e-9;
    for (int i = 0; i < maxFrames && clock_.time < end; ++i) Step(step);
}

}  // namespace engine
