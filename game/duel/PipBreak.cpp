#include "game/duel/PipBreak.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/DuelMotion.h"

void PipBreak::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_Husk);
    r.Visit(_Left);
    r.Visit(_Right);
}

void PipBreak::Break(const engine::GameObject& pip) {
    // Root canvases share one canvas space: lay this over the pip's rectangle there. The
    // parent covers the canvas from its bottom-left.
    auto* mine = engine::RectTransformOf(*this);
    auto* theirs = engine::RectTransformOf(pip.transform());
    if (mine && theirs) {
        const engine::Rect r = theirs->WorldRect();
        mine->anchorMin = mine->anchorMax = {0.f, 0.f};
        mine->pivot = {0.5f, 0.5f};
        mine->anchoredPosition = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        mine->sizeDelta = {r.width, r.height};
    }
    elapsed_ = 0.f;
    husk_ = true;
    gameObject().SetActive(true);
    Pose();
}

void PipBreak::Clear() {
    husk_ = false;
    if (elapsed_ >= seconds) gameObject().SetActive(false);
    Pose();
}

void PipBreak::Update() {
    if (elapsed_ >= seconds) return;  // the husk stays until the row is set again
    elapsed_ = std::min(elapsed_ + engine::Time::unscaledDeltaTime(), seconds);
    Pose();
    if (elapsed_ >= seconds && !husk_) gameObject().SetActive(false);
}

void PipBreak::Pose() {
    // A beat of shaking, then the halves part, tip outward and drop as they fade.
    const float shake = 0.18f;
    const float t = std::max(0.f, elapsed_ - shake) / (seconds - shake);
    const float jitter =
        elapsed_ < shake && !DuelMotion::Reduced() ? ((static_cast<int>(elapsed_ * 60.f) % 2) ? 5.f : -5.f) : 0.f;
    const float apart = 60.f * t;
    const float drop = 140.f * t * t;
    const float fade = 1.f - t;
    auto pose = [&](engine::Image* half, float side) {
        if (!half) return;
        half->transform().SetLocalPosition({side * apart + jitter, -drop, 0.f});
        half->transform().SetLocalEulerAngles({0.f, 0.f, -side * 35.f * t});
        half->color.a = fade;
    };
    pose(_Left.Get(), -1.f);
    pose(_Right.Get(), 1.f);
    if (engine::Image* husk = _Husk.Get()) husk->color.a = husk_ ? std::min(1.f, t * 3.f) * 0.9f : 0.f;
}
