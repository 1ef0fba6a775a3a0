#pragma once
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider.
// fillRect's anchors stretch from the start to the value; handleRect's anchors sit on it.
// Both should be children of a full-size area (their parent gives the track); without
// either, the slider's own rectangle is the track.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void VisitRefs(RefRemapper& r) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    const RectTransform* TrackRect() const;

    float value_ = 0.f;
};

}  // namespace engine
