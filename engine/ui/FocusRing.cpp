/*
 * Frames the control that shows the focus with eight images used as bars. Awake builds them
 * hidden; Update asks the event system for the control, then hides the bars or has Place lay them
 * out around its box in canvas units. Bars 0 to 3 are the dark outer band and 4 to 7 the bright
 * inner one.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

FocusRing& FocusRing::Spawn(Transform* parent) {
    GameObject& obj = GameObject::Create("FocusRing", parent);
    obj.AddComponent<RectTransform>();
    obj.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    return obj.AddComponent<FocusRing>();
}

void FocusRing::Awake() {
    for (size_t i = 0; i < bars_.size(); ++i) {
        RectTransform& rt = RectTransform::Create(transform(), "Bar", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
        rt.pivot = {0.f, 0.f};
        Image& img = rt.gameObject().AddComponent<Image>();
        // The ring's canvas is in front, so bars that took rays would block presses on
        // neighbouring controls.
        img.raycastTarget = false;
        img.color = i < 4 ? glm::vec4(0.05f, 0.04f, 0.1f, 0.9f) : glm::vec4(1.f, 0.86f, 0.25f, 1.f);
        rt.gameObject().SetActive(false);
        bars_[i] = &img;
    }
}

void FocusRing::Place(int first, float x, float y, float w, float h, float t) {
    // The side bars are 2 * t taller than the box and fill the corners; the other two span only w,
    // so the translucent dark bars do not overlap and blend twice.
    const std::array<glm::vec4, 4> boxes = {glm::vec4(x - t, y - t, t, h + 2 * t),
                                            glm::vec4(x + w, y - t, t, h + 2 * t), glm::vec4(x, y - t, w, t),
                                            glm::vec4(x, y + h, w, t)};
    for (int i = 0; i < 4; ++i) {
        Image* img = bars_[static_cast<size_t>(first + i)].Get();
        if (!img) continue;
        RectTransform* rt = img->rectTransform();
        const glm::vec4& b = boxes[static_cast<size_t>(i)];
        rt->anchoredPosition = {b.x, b.y};
        rt->sizeDelta = {b.z, b.w};
        img->gameObject().SetActive(true);
    }
}

void FocusRing::Update() {
    GameObject* target = EventSystem::Current().VisibleFocus();
    RectTransform* rt = target ? RectTransformOf(target->transform()) : nullptr;
    shown_ = rt != nullptr;

    if (!shown_) {
        for (auto& b : bars_)
            if (b && b->gameObject().activeSelf()) b->gameObject().SetActive(false);
        return;
    }
    // The control's screen box in canvas units (y up).
    const Rect screen = rt->ScreenRect();
    const glm::vec2 a = Canvas::ScreenToCanvas({screen.x, screen.y + screen.height});
    const glm::vec2 b = Canvas::ScreenToCanvas({screen.x + screen.width, screen.y});
    const float x = std::min(a.x, b.x) - kGap, y = std::min(a.y, b.y) - kGap;
    const float w = std::abs(b.x - a.x) + 2 * kGap, h = std::abs(b.y - a.y) + 2 * kGap;
    // For a control spanning 100 to 300 across, x is 92 and w is 216: the bright left bar covers
    // 83 to 92 and the dark one 79 to 83.
    Place(0, x - kBand, y - kBand, w + 2 * kBand, h + 2 * kBand, kEdge);
    Place(4, x, y, w, h, kBand);
}

}  // namespace engine
