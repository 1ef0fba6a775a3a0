#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

// A pip breaking, drawn over it: the two halves of the heart split and fall away and a
// dark husk is left where it stood. The pip underneath keeps its own state. It lives on a
// canvas above the panels, so the end of a level still shows it; unscaled clock.
class PipBreak : public engine::Behaviour {
    ENGINE_COMPONENT(PipBreak)
public:
    engine::Ref<engine::Image> _Husk;
    engine::Ref<engine::Image> _Left;
    engine::Ref<engine::Image> _Right;
    float seconds = 1.1f;

    // Breaks over `pip` (placed on it, wherever its row is).
    void Break(const engine::GameObject& pip);
    // The row is being set anew: the husk goes at once (a new pip may stand there), the
    // falling halves play out.
    void Clear();
    bool breaking() const { return gameObject().activeSelf() && elapsed_ < seconds; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Update() override;

private:
    void Pose();

    float elapsed_ = 0.f;
    bool husk_ = true;
};
