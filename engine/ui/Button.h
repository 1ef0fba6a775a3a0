#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A push button: a click (or submit) while interactable raises onClick. A submit also
// flashes the pressed tint for one fade duration.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Button)
public:
    UiEvent<> onClick;

    // Wires the click to an operation called by name on a behaviour (content wiring).
    int AddCall(Ref<Behaviour> target, std::string method, std::optional<std::string> text = std::nullopt) {
        return onClick.AddCall(std::move(target), std::move(method), std::move(text));
    }

    // Told of every press that raises onClick, before it does (a game's record of inputs).
    static inline std::function<void(Button&)> onAnyPress;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void Update() override;
    void VisitRefs(RefRemapper& r) override;

private:
    // Raises onClick when active and interactable.
    void Press();

    float submitFlashLeft_ = 0.f;
};

}  // namespace engine
