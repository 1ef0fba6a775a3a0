#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class World;

// Turns pointer and key input into UI events. One per World (Current() makes it on first
// use). The platform feeds it screen pixels (origin top-left, y down) during the world's
// input phase and every event is delivered at once, inside the feeding call.
//
// A press goes to the nearest pointer-down handler at or above the top graphic under the
// pointer (raycast targets only, canvases front to back, later siblings in front). The
// release tells that object pointer-up, and a click follows only when the release lands
// on the same click handler. A press that moves past dragThreshold starts a drag in the
// nearest drag handler at or above the pressed object; that handler then gets every drag
// event until release, wherever the pointer goes. A drag is never a click, and a press
// that another object took is released (pointer-up) when the drag begins. Enter and exit go to every handler along the
// hovered object's parents. Submit goes to the selected object: the last selectable
// clicked, or the one keys and controllers moved the focus to.
//
// Focus (keys, controllers): the controls that can take it are the live, interactable
// selectables whose centre a tap would reach (not covered, not clipped away). Arrows move
// to the nearest one that way, Tab to the next in reading order (rows top to bottom, left
// to right). The focus shows (focusVisible) from the first move until the next pointer
// press; when it shows on a control that can no longer take it (its panel closed, another
// opened over it), it goes to defaultFocus, or waits for one; a move with nothing focused
// starts on defaultFocus, else on the first control in reading order.
class EventSystem {
public:
    enum class MoveDirection { Left, Right, Up, Down, Next, Previous };

    // Quick clicks closer than this (unscaled seconds) on one object count up.
    static constexpr double kMultiClickInterval = 0.3;
    // The id the code-driven helpers below use unless told otherwise.
    static constexpr int kInjectedPointer = -10;

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current World.
    static EventSystem& Current();

    // Movement before a press becomes a drag, in screen pixels.
    float dragThreshold = 10.f;

    // Input from the platform.
    void PointerDown(glm::vec2 screenPos, int pointerId = PointerEventData::kMouseLeft);
    void PointerMove(glm::vec2 screenPos, int pointerId = PointerEventData::kMouseLeft);
    void PointerUp(glm::vec2 screenPos, int pointerId = PointerEventData::kMouseLeft);
    // The pointer is gone (finger lifted off the window, mouse left it): ends a drag
    // without a drop or click, cancels a press and sends exits.
    void PointerCancel(int pointerId = PointerEventData::kMouseLeft);
    void Scroll(glm::vec2 screenPos, glm::vec2 wheelDelta);
    // Enter: ISubmitHandler on the selected object; with none that takes it (nothing
    // selected, or gone from view), onUnhandledSubmit.
    void Submit();
    // Escape, or Android's back key (SDL maps both here): onBack.
    void Back();
    // A controller's Start button: onMenu.
    void Menu();
    // A key with a character of its own (a digit, a letter, lower case): onShortcut.
    void Shortcut(char key);
    // Arrows, Tab, a d-pad or stick: moves the focus and shows it. The first move while
    // the focus does not show only shows it where it is (or where it starts).
    void Navigate(MoveDirection direction);
    // What the game makes of these (the screen's main control, closing the top panel...).
    std::function<void()> onUnhandledSubmit;
    std::function<void()> onBack;
    // The action key (Space, a controller button) going down or up.
    void ActionKey(bool down);
    std::function<void(bool down)> onActionKey;
    // A press that no control took (it landed on the scene or a plain picture), then its
    // release or cancel: a tap or a hold on the background.
    std::function<void(int pointerId, bool down)> onUnclaimedPress;
    std::function<void()> onMenu;
    std::function<void(char)> onShortcut;
    // Where the focus starts on what is showing (null: nowhere in particular).
    std::function<GameObject*()> defaultFocus;

    // True from a key or controller move until the next pointer press.
    bool focusVisible() const { return focusVisible_; }
    // Puts the focus on `obj` and shows it (a key that chose something on screen).
    void Focus(GameObject* obj);
    // The focused control when the focus shows, moved to where it starts first when it
    // can no longer take it; null when the focus does not show or nothing can take it.
    GameObject* VisibleFocus();
    // The controls that can take the focus now, in reading order.
    void FocusCandidates(std::vector<GameObject*>& out) const;
    bool CanFocus(GameObject* obj) const;

    // Input from code (the autoplay bot, tests), through the same path as real input.
    // A press and a release at a screen point.
    void ClickAt(glm::vec2 screenPos, int pointerId = kInjectedPointer);
    // A press and release at the centre of target on screen. True when the press landed on
    // target or something inside it (false: covered, hidden or off screen; still delivered).
    bool Click(const RectTransform& target, int pointerId = kInjectedPointer);
    // Press at from, `steps` moves to to, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int pointerId = kInjectedPointer);

    // Queries.
    // Every hit under a screen point, front first.
    void RaycastAll(glm::vec2 screenPos, std::vector<RaycastResult>& out) const;
    // The front hit, or an invalid result.
    RaycastResult Raycast(glm::vec2 screenPos) const;
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* obj) { selected_ = obj; }
    // The pointer's state, or null before its first event.
    const PointerEventData* GetPointerData(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeft) const;
    // Raycasts since creation (a cheap figure for benchmarks and tests).
    uint64_t raycastCount() const { return raycastCount_; }

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool unclaimed = false;
        // Hovered objects with an enter handler, nearest first.
        std::vector<Ref<GameObject>> hovered;
    };

    PointerState& GetState(int pointerId);
    // Moves the pointer to screenPos, raycasts there and updates what it hovers.
    void Track(PointerState& s, glm::vec2 screenPos);
    void UpdateHover(PointerState& s, GameObject* newTarget);
    void ProcessMove(PointerState& s);
    void ReleasePress(PointerState& s, bool allowClick);

    // defaultFocus when it can take the focus, else (orFirst) the first control in
    // reading order.
    GameObject* StartFocus(bool orFirst) const;

    std::vector<std::unique_ptr<PointerState>> pointers_;
    Ref<GameObject> selected_;
    bool focusVisible_ = false;
    mutable uint64_t raycastCount_ = 0;
    mutable bool raycasting_ = false;
    // Scratch lists kept between calls so steady input does not allocate.
    mutable std::vector<RaycastResult> hits_;
    mutable std::vector<class Canvas*> canvases_;
    mutable std::vector<Graphic*> graphics_;
    std::vector<Ref<GameObject>> chain_;
    // What a pointer hovered before its target changed.
    std::vector<Ref<GameObject>> left_;
};

}  // namespace engine
