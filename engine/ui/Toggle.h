#pragma once
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch. A click or submit flips it; in a group, turning one on turns the
// others off, and the one that is on stays on unless the group allows switching off.
// `graphic` (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Toggle)
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void VisitRefs(RefRemapper& r) override;

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    friend class ToggleGroup;
};

}  // namespace engine
