#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

// Where a host without advertisements plays one: the desktop host sends the rewarded
// advertisement's tag here, a short skippable screen stands in for it, and at its end
// the tag goes back to the HUD as a watched advertisement.
class AdStandIn : public engine::Behaviour {
    ENGINE_COMPONENT(AdStandIn)
public:
    void Play(const std::string& tag);
    const engine::MethodTable& Methods() const override;
};

// The stand-in screen itself: a countdown, a skip control after the first second.
class AdStandInUI : public engine::Behaviour {
    ENGINE_COMPONENT(AdStandInUI)
public:
    static constexpr float kSeconds = 3.f;
    static constexpr float kSkipAfter = 1.f;

    std::string tag;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::GameObject> skip;

    void Skip();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(countdown);
        r.Visit(skip);
    }

protected:
    void Update() override;

private:
    void Finish();
    float shown_ = 0.f;
    bool done_ = false;
};
