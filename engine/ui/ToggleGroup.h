#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// Makes its live toggles exclusive: at most one is on.
class ToggleGroup : public Behaviour {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    // A copy starts with no members: its toggles register as they come alive.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

    // When true, the toggle that is on can be clicked off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first member that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    // Toggle's bookkeeping.
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    void NotifyToggleOn(Toggle& t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
