/*
 * Holds the registered toggles and turns the others off when one reports that it is on. It writes
 * isOn_ directly, since Toggle::Set would refuse to switch off while allowSwitchOff is false.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // Registering twice is harmless, as SetGroup and OnEnable may both do it.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Walks by index and rereads the size because a listener may register or unregister toggles,
    // which would invalidate iterators.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (!t || t == &on || !t->isOn_) continue;
        t->isOn_ = false;
        t->UpdateGraphic();
        t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->UpdateGraphic();
        t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
