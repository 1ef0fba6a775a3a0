#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace content {

// Three short hints at the player's first turn (choosing a cup, the magnifier, the
// bandage), shown once and skippable. They sit above the table and leave the cup
// buttons, the action panel and the items free to tap.
class FirstRunHelp : public engine::Behaviour {
    ENGINE_COMPONENT(FirstRunHelp)
public:
    static constexpr const char* kSeenKey = "LastSip.HelpSeen";
    static constexpr int kSteps = 3;

    engine::Ref<engine::GameObject> steps[kSteps];

    static FirstRunHelp& Build(engine::Transform& hud);

    void Next();
    void Skip();
    int step() const { return step_; }

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& s : steps) r.Visit(s);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int step);
    int step_ = -1;  // -1 before the first turn, kSteps once done
};

}  // namespace content
