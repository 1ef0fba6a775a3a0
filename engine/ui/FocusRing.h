#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class Transform;

// The ring around the control that keys and controllers focus, drawn in front of every
// canvas while the focus shows (EventSystem::focusVisible). A bright band inside a dark
// one, so it reads on light and dark plates alike. Lives for the run.
class FocusRing : public Behaviour {
    ENGINE_COMPONENT(FocusRing)
public:
    // In canvas units.
    static constexpr float kGap = 8.f;
    static constexpr float kBand = 9.f;
    static constexpr float kEdge = 4.f;
    // In front of every panel.
    static constexpr int kSortingOrder = 30000;

    // A ring on a root canvas of its own, under `parent` (an object kept across scene
    // loads, with no canvas above it) or at the root of the scene.
    static FocusRing& Spawn(Transform* parent = nullptr);

    // Whether the ring shows this frame, and around what (tests, pictures).
    bool shown() const { return shown_; }

    void VisitRefs(RefRemapper& r) override {
        for (auto& b : bars_) r.Visit(b);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Place(int first, float x, float y, float w, float h, float t);

    // Left, right, bottom, top of the dark band, then of the bright one.
    std::array<Ref<Image>, 8> bars_;
    bool shown_ = false;
};

}  // namespace engine
