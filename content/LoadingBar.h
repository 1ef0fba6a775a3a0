#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace content {

// Fills the loading screen's bar over the time the screen stays up (game clock).
class LoadingBar : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingBar)
public:
    engine::Ref<engine::Image> fill;
    float seconds = 2.f;

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(fill); }

protected:
    void Update() override;

private:
    float elapsed_ = 0.f;
};

}  // namespace content
