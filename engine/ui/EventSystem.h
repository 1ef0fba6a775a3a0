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
// clicked.
class EventSystem {
public:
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
    // What the game makes of those two (the screen's main control, closing the top panel).
    std::function<void()> onUnhandledSubmit;
    std::function<void()> onBack;
    // The action key (Space, a controller button) going down or up.
    void ActionKey(bool down);
    std::function<void(bool down)> onActionKey;
    // A press that no control took (it landed on the scene or a plain picture), then its
    // release or cancel: a tap or a hold on the background.
    std::function<void(int pointerId, bool down)> onUnclaimedPress;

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

    std::vector<std::unique_ptr<PointerState>> pointers_;
    Ref<GameObject> selected_;
    mutable uint64_t raycastCount_ = 0;
    mutable bool raycasting_ = false;
    // Scratch lists kept between calls so steady input does not allocate.
    mutable std::vector<RaycastResult> hits_;
    mutable std::vector<class Canvas*> canvases_;
    mutable std::vector<Graphic*> graphics_;
    std::vector<Ref<GameObject>> chain_;
};

}  // namespace engine
