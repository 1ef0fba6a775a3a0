#include "content/ScriptedTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

ScriptedTap& ScriptedTap::Spawn(const std::string& control) {
    engine::GameObject& obj = engine::GameObject::Create("ScriptedTap");
    engine::DontDestroyOnLoad(obj);
    auto& tap = obj.AddComponent<ScriptedTap>();
    tap.control = control;
    return tap;
}

void ScriptedTap::Update() {
    if (done_) return;
    engine::GameObject* target = engine::GameObject::Find(control);
    auto* rt = target ? engine::RectTransformOf(target->transform()) : nullptr;
    if (!rt) {
        shown_ = 0.f;
        return;
    }
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ < settleSeconds) return;
    done_ = true;
    if (engine::EventSystem::Current().Click(*rt))
        engine::Log::Infof("[tap] {}", control);
    else
        engine::Log::Warningf("[tap] nothing took the tap on {}", control);
}

}  // namespace content
