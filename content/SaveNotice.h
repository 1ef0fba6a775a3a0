#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace content {

// A band across the top of the screen, above every panel, telling the player that
// progress cannot be saved: at start when the data folder takes no file, and whenever a
// save fails. It lets taps through and goes after a few seconds.
class SaveNotice : public engine::Behaviour {
    ENGINE_COMPONENT(SaveNotice)
public:
    static constexpr float kShowSeconds = 6.f;

    engine::Ref<engine::GameObject> band;

    // On its own canvas under `parent` (an object that survives scene loads).
    static SaveNotice& Build(engine::Transform& parent);

    bool shown() const { return band && band->activeSelf(); }

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(band); }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
    int failuresSeen_ = 0;
    float left_ = 0.f;
};

}  // namespace content
