/*
 * Connects a behaviour to the current World. Calls by name are looked up in its method table, then
 * run at once or queued on the world's invoker with a due time; routines are handed to the world
 * as well. Changes of the enabled flag go through Lifecycle, which decides whether OnEnable or
 * OnDisable follows.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Only enabled_ is carried over. The awoken, started and live state keeps its defaults, so a clone
// goes through its own Awake.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() {
    // One freed while still live has to leave the world's bookkeeping first, unless no world is
    // current any more.
    if (live_ && World::HasCurrent()) World::Current().RemoveLive(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before it is attached, a component just stores the flag; Attach evaluates it later.
    if (HasGameObject()) Lifecycle::RefreshComponent(*this, gameObject().activeInHierarchy());
}

const MethodTable& Behaviour::Methods() const {
    static const MethodTable empty;
    return empty;
}

namespace {
const MethodTable::Method* FindOrLog(const Behaviour& b, std::string_view method, const char* what) {
    const MethodTable::Method* m = b.Methods().Find(method);
    if (!m) {
        Log::Errorf("{}: {} has no operation '{}' (add it to its method table)", what, b.TypeName(), method);
    }
    return m;
}

// Invocations carry no argument, so an operation that takes a text cannot be invoked.
const MethodTable::Method* FindParameterless(const Behaviour& b, std::string_view method, const char* what) {
    const MethodTable::Method* m = FindOrLog(b, method, what);
    if (m && !m->call) {
        Log::Errorf("{}: {}.{} takes a text; call it with SendMessage(name, text) instead", what, b.TypeName(), method);
        return nullptr;
    }
    return m;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
    const auto* m = FindParameterless(*this, method, "Invoke");
    if (!m) return;
    World& w = World::Current();
    // The due time is absolute: at time 10, a delay of 2.5 gives 12.5. Even a zero delay only
    // queues the call.
    w.invoker().Add(*this, *m, w.clock().time + delay, 0.f, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    const auto* m = FindParameterless(*this, method, "InvokeRepeating");
    if (!m) return;
    World& w = World::Current();
    w.invoker().Add(*this, *m, w.clock().time + firstDelay, period, true);
}

void Behaviour::CancelInvoke() { World::Current().invoker().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view method) { World::Current().invoker().Cancel(*this, method); }
bool Behaviour::IsInvoking(std::string_view method) const {
    return World::Current().invoker().IsInvoking(*this, method);
}

bool Behaviour::CallMethod(std::string_view method) {
    const auto* m = FindOrLog(*this, method, "Call");
    if (!m) return false;
    if (m->call) {
        m->call(*this);
    } else {
        m->callText(*this, std::string());
    }
    return true;
}

bool Behaviour::CallMethod(std::string_view method, const std::string& text) {
    const auto* m = FindOrLog(*this, method, "Call");
    if (!m) return false;
    // With a text, callText is preferred; an operation that has none is still called and the text
    // is dropped.
    if (m->callText) {
        m->callText(*this, text);
    } else {
        m->call(*this);
    }
    return true;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() { World::Current().routines().StopAll(*this); }

}  // namespace engine
