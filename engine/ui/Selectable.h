#pragma once
#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

// The base of controls: tracks hover and press and tints its target graphic for the
// normal, highlighted, pressed and disabled states, fading over colors.fadeDuration on the
// unscaled clock. A control that is not interactable shows the disabled tint and its
// subclasses ignore clicks, drags and submits. Subclasses that override the pointer
// operations call the base first.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_COMPONENT(Selectable)
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the tint; the Graphic on this object when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // The interactable flag; subclasses also check IsActive() before acting.
    bool IsInteractable() const { return interactable_; }
    bool IsActive() const { return isActiveAndEnabled(); }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    SelectionState currentSelectionState() const;

    // Shows a state's tint, faded unless instant. The next pointer change re-evaluates.
    void DoStateTransition(SelectionState state, bool instant);
    // Shows the tint of the current state.
    void EvaluateAndTransitionToSelectionState();
    // The tint a state shows (colour times multiplier).
    glm::vec4 StateColor(SelectionState state) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Runs whenever a control acts on a press (a button clicked, a toggle flipped): the
    // game's tap sound lives there. Empty by default.
    static void SetPressFeedback(std::function<void()> feedback);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(RefRemapper& r) override { r.Visit(targetGraphic); }

protected:
    // Subclasses call this as they act on a press.
    static void PressFeedback();

private:
    void StartFade(glm::vec4 to, float duration);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    glm::vec4 fadeFrom_{1.f};
    glm::vec4 fadeTo_{1.f};
    float fadeDuration_ = 0.f;
    float fadeElapsed_ = 0.f;
    bool fading_ = false;
};

}  // namespace engine
