/*
 * Works through a list of control names, frame by frame: finds the current one by name, waits
 * until it has been present for the settle time, clicks it through the event system and moves on.
 */
#include "content/ScriptedTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

ScriptedTap& ScriptedTap::Spawn(std::vector<std::string> controls) {
    engine::GameObject& obj = engine::GameObject::Create("ScriptedTap");
    engine::DontDestroyOnLoad(obj);
    auto& tap = obj.AddComponent<ScriptedTap>();
    tap.controls = std::move(controls);
    return tap;
}

void ScriptedTap::Update() {
    if (next_ >= controls.size()) return;
    const std::string& control = controls[next_];
    engine::GameObject* target = engine::GameObject::Find(control);
    auto* rt = target ? engine::RectTransformOf(target->transform()) : nullptr;
    if (!rt) {
        // Absence restarts the wait, so the control has to be there for settleSeconds without a
        // break.
        shown_ = 0.f;
        return;
    }
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ < settleSeconds) return;
    // Advanced before the click, so the log counts from 1 and a tap nothing takes isn't retried.
    ++next_;
    shown_ = 0.f;
    // "[tap#N]" lets --after wait for the Nth tap.
    if (engine::EventSystem::Current().Click(*rt))
        engine::Log::Infof("[tap#{}] {}", next_, control);
    else
        engine::Log::Warningf("[tap#{}] nothing took the tap on {}", next_, control);
}

}  // namespace content
