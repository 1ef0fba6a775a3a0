#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with the engine's lifecycle callbacks and invocation by name.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool IsBehaviour() const final { return true; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True while OnEnable has run and OnDisable has not.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Not overriding it takes the behaviour off the frame's update list (see World).
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The public operations callable by name (Invoke, SendMessage, UI wiring).
    virtual const MethodTable& Methods() const;

    // Invocation by name on the scaled clock. An unknown name logs and does nothing.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Calls the named operation now; false (and a log line) when it is not in the table.
    bool CallMethod(std::string_view method);
    bool CallMethod(std::string_view method, const std::string& text);

    // Routines run on this behaviour and stop when it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool updates_ = true;
    int liveIndex_ = -1;
    friend class Lifecycle;
    friend class World;
};

}  // namespace engine
