/*
 * Keeps an on/off state in step with its group, its graphic and its listeners. Clicks and submits
 * pass through InternalToggle to Set, where a group may refuse switching off. The toggle registers
 * with its group when enabled and leaves it when disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.Get() == g) return;
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = g;
    // A toggle that is not active yet registers later, in OnEnable.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        // A toggle that joins while on wins: the members already on are turned off.
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    const bool inGroup = g && g->isActiveAndEnabled() && IsActive();
    // The one that is on stays on unless the group lets it go.
    if (!value && inGroup && !g->allowSwitchOff) return;
    // Stored before the group is told, so listeners of the toggles it turns off already see this
    // one on. The notify flag covers this toggle's event alone; the others still raise theirs.
    isOn_ = value;
    if (value && inGroup) g->NotifyToggleOn(*this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    PressFeedback();
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.pointerId == PointerEventData::kMouseRight || eventData.pointerId == PointerEventData::kMouseMiddle)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) { InternalToggle(); }

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
    UpdateGraphic();
}

// Content sets `graphic` after the component is added; show it right before the first frame.
void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::VisitRefs(RefRemapper& r) {
    Selectable::VisitRefs(r);
    r.Visit(graphic);
    r.Visit(group_);
    onValueChanged.VisitRefs(r);
}

}  // namespace engine
