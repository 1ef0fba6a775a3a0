/*
 * Turns raw pointer, wheel and key input into calls on UI handlers, with one system per world.
 * Each pointer id has its own state, which a press fills, moves update and a release or cancel
 * clears; a raycast finds the front graphic, and hover, press, drag and click targets follow from
 * it. Keyboard focus shares the selected object with clicks and uses the same raycast to ask
 * whether a control can be reached. Handlers run in the middle of these steps and may change the
 * scene, so targets are held as references and some are looked up again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

struct WorldEntry {
    World* world;
    std::unique_ptr<EventSystem> system;
};

// A function-local static is built on first use, so it does not depend on the order in which
// globals are set up.
std::vector<WorldEntry>& Entries() {
    static std::vector<WorldEntry> entries;
    return entries;
}

// Relies on the mouse button ids forming one run that goes down from left to middle.
bool IsMouse(int pointerId) {
    return pointerId <= PointerEventData::kMouseLeft && pointerId >= PointerEventData::kMouseMiddle;
}

// Walks the canvases and their graphics front to back; fn returns false to stop.
template <class Fn>
void ForEachHit(glm::vec2 screenPos, std::vector<Canvas*>& canvases, std::vector<Graphic*>& graphics, Fn&& fn) {
    Canvas::GetCanvasesInDrawOrder(canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        canvases[i]->GetGraphicsInDrawOrder(graphics);
        for (size_t j = graphics.size(); j-- > 0;) {
            Graphic* g = graphics[j];
            if (!g->Raycast(screenPos)) continue;
            RaycastResult hit;
            hit.gameObject = &g->gameObject();
            hit.graphic = g;
            hit.canvas = canvases[i];
            hit.screenPosition = screenPos;
            if (!fn(hit)) return;
        }
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    World& world = World::Current();
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.world == &world) return *e.system;
    entries.push_back(WorldEntry{&world, std::make_unique<EventSystem>()});
    World* key = &world;
    // Without this the entry would outlive its world, and a later world at the same address would
    // be handed the old system. The key is only compared, not dereferenced.
    world.OnTeardown([key] {
        auto& list = Entries();
        std::erase_if(list, [key](const WorldEntry& e) { return e.world == key; });
    });
    return *entries.back().system;
}

void EventSystem::RaycastAll(glm::vec2 screenPos, std::vector<RaycastResult>& out) const {
    out.clear();
    ++raycastCount_;
    // A raycast filter may itself raycast; the nested call gets lists of its own.
    if (raycasting_) {
        std::vector<Canvas*> canvases;
        std::vector<Graphic*> graphics;
        ForEachHit(screenPos, canvases, graphics, [&](const RaycastResult& h) {
            out.push_back(h);
            return true;
        });
        return;
    }
    raycasting_ = true;
    ForEachHit(screenPos, canvases_, graphics_, [&](const RaycastResult& h) {
        out.push_back(h);
        return true;
    });
    raycasting_ = false;
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPos) const {
    ++raycastCount_;
    RaycastResult front;
    // Returning false ends the walk at the first hit, which is the frontmost; with no hit the
    // result stays empty.
    auto take = [&](const RaycastResult& h) {
        front = h;
        return false;
    };
    if (raycasting_) {
        std::vector<Canvas*> canvases;
        std::vector<Graphic*> graphics;
        ForEachHit(screenPos, canvases, graphics, take);
        return front;
    }
    raycasting_ = true;
    ForEachHit(screenPos, canvases_, graphics_, take);
    raycasting_ = false;
    return front;
}

// States are held by pointer, so a reference to one stays valid if a handler brings in a new
// pointer id and the list grows.
EventSystem::PointerState& EventSystem::GetState(int pointerId) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return *p;
    auto s = std::make_unique<PointerState>();
    s->data.pointerId = pointerId;
    pointers_.push_back(std::move(s));
    return *pointers_.back();
}

// Looks up without creating, so asking about an unknown pointer gives null and leaves no state
// behind.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter;
}

// Objects in both the old and the new chain get neither call. Moving from button A to button B
// inside one panel exits A and enters B, while the panel stays hovered. A null target empties the
// chain and exits everything.
void EventSystem::UpdateHover(PointerState& s, GameObject* newTarget) {
    PointerEventData& d = s.data;
    // The chain from the new target up to its root, nearest first.
    chain_.clear();
    for (GameObject* g = newTarget; g;) {
        chain_.emplace_back(g);
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    if (chain_ == s.hovered) {
        d.pointerEnter = newTarget;
        return;
    }
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* g) {
        return std::find_if(list.begin(), list.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; }) !=
               list.end();
    };
    // Exits first, from the innermost object out, then enters the same way.
    // The lists trade storage, so hovering on allocates nothing once both have grown.
    std::vector<Ref<GameObject>>& old = left_;
    old.clear();
    old.swap(s.hovered);
    for (auto& r : old)
        if (GameObject* g = r.Get(); g && !contains(chain_, g))
            ExecuteEvents::Execute(g, d, &IPointerExitHandler::OnPointerExit);
    d.pointerEnter = newTarget;
    for (auto& r : chain_)
        if (GameObject* g = r.Get(); g && !contains(old, g))
            ExecuteEvents::Execute(g, d, &IPointerEnterHandler::OnPointerEnter);
    s.hovered.assign(chain_.begin(), chain_.end());
}

// Records the press and picks its targets: who gets the release and perhaps the click, and who
// gets a drag. Hover is brought up to date first, so enter calls come before the down call.
void EventSystem::PointerDown(glm::vec2 screenPos, int pointerId) {
    PointerState& s = GetState(pointerId);
    PointerEventData& d = s.data;
    // A press that never saw its release (a lost event) ends without a click.
    if (s.down) ReleasePress(s, false);

    d.Reset();
    d.delta = glm::vec2(0.f);
    d.position = screenPos;
    d.pressPosition = screenPos;
    d.scrollDelta = glm::vec2(0.f);
    const RaycastResult hit = Raycast(screenPos);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject.Get();
    UpdateHover(s, over);

    d.eligibleForClick = true;
    d.dragging = false;
    // Set again for each press before the drag target hears of it, so a handler that clears it
    // affects this press alone.
    d.useDragThreshold = true;
    s.down = true;
    // Code-driven taps (the bot, a key pressing a control) leave the focus ring alone.
    if (pointerId != kInjectedPointer) focusVisible_ = false;
    d.selectedObject = selected_;

    // The object that took the down call owns the press; failing that, the nearest click handler
    // does, so a control that handles only clicks is still tracked.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Time::unscaledTime();
    // Compares with the time of the previous press, not its release. lastPress is written when a
    // press ends, so pressing A, B, then A quickly starts the count at 1 again.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kMultiClickInterval) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;

    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Remembered so that the release can send the matching false call, even if something else lies
    // under the pointer by then.
    s.unclaimed = !pressed && !d.pointerDrag;
    if (s.unclaimed && onUnclaimedPress) onUnclaimedPress(pointerId, true);
}

// Does nothing unless the pointer is down on something that takes drags. Crossing the threshold
// sends the begin call and the first drag call in the same move.
void EventSystem::ProcessMove(PointerState& s) {
    PointerEventData& d = s.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!s.down || !drag) return;
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        // Squared lengths are compared, which saves a square root: a move of (3, 4) gives 25 and
        // just reaches a threshold of 5.
        if (d.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // A drag is never also a click, whoever takes it (a list item that passes drags on).
        d.eligibleForClick = false;
    }
    // Once a drag runs, a press taken by another object is released.
    if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != drag) {
        ExecuteEvents::Execute(pressed, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        // ReleasePress will find no pressed object after this, so lastPress has to be noted here.
        d.lastPress = pressed;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again because the begin or up handler may have changed the drag target.
    if (GameObject* stillDrag = d.pointerDrag.Get()) ExecuteEvents::Execute(stillDrag, d, &IDragHandler::OnDrag);
}

void EventSystem::Track(PointerState& s, glm::vec2 screenPos) {
    PointerEventData& d = s.data;
    // Must come before the position is overwritten, or the delta would be zero.
    d.delta = screenPos - d.position;
    d.position = screenPos;
    d.pointerCurrentRaycast = Raycast(screenPos);
    UpdateHover(s, d.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::PointerMove(glm::vec2 screenPos, int pointerId) {
    PointerState& s = GetState(pointerId);
    Track(s, screenPos);
    ProcessMove(s);
}

// Ends a press in a fixed order: up, click, drop, end of drag. With allowClick false, the click
// and drop are skipped but up and end-of-drag calls still go out, so handlers can leave their
// pressed or dragging state.
void EventSystem::ReleasePress(PointerState& s, bool allowClick) {
    PointerEventData& d = s.data;
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = d.pointerPress.Get();
    if (pressed) ExecuteEvents::Execute(pressed, d, &IPointerUpHandler::OnPointerUp);

    // The click handler now under the pointer must be the object that was pressed, so sliding off
    // a button before letting go gives no click.
    if (allowClick && pressed && d.eligibleForClick &&
        pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over)) {
        ExecuteEvents::Execute(pressed, d, &IPointerClickHandler::OnPointerClick);
        if (pressed->GetComponent<Selectable>()) selected_ = pressed;
    }
    // Comes before the end-of-drag call and before pointerDrag is cleared, so the drop handler can
    // still see what is being dragged.
    if (allowClick && d.dragging && d.pointerDrag) ExecuteEvents::ExecuteHierarchy(over, d, &IDropHandler::OnDrop);

    d.eligibleForClick = false;
    if (pressed) d.lastPress = pressed;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get()) ExecuteEvents::Execute(drag, d, &IEndDragHandler::OnEndDrag);
    // Cleared after OnEndDrag, which still sees the drag as running.
    d.dragging = false;
    d.pointerDrag = nullptr;
    s.down = false;
    if (s.unclaimed) {
        s.unclaimed = false;
        if (onUnclaimedPress) onUnclaimedPress(d.pointerId, false);
    }
}

void EventSystem::PointerUp(glm::vec2 screenPos, int pointerId) {
    PointerState& s = GetState(pointerId);
    // The scene may have changed since the last move; look again.
    Track(s, screenPos);
    if (s.down) {
        // A release where the pointer already stood sends no extra drag call. A jump at release is
        // handled as a move first, and can turn a click into a drag.
        if (s.data.delta != glm::vec2(0.f)) ProcessMove(s);
        ReleasePress(s, true);
    }
    // A lifted finger hovers nothing; a mouse stays where it is.
    if (!IsMouse(pointerId)) UpdateHover(s, nullptr);
}

void EventSystem::PointerCancel(int pointerId) {
    PointerState& s = GetState(pointerId);
    if (s.down) ReleasePress(s, false);
    UpdateHover(s, nullptr);
}

void EventSystem::Scroll(glm::vec2 screenPos, glm::vec2 wheelDelta) {
    // The wheel shares the left button's state, so scrolling also updates the mouse's hover.
    PointerState& s = GetState(PointerEventData::kMouseLeft);
    PointerEventData& d = s.data;
    d.delta = screenPos - d.position;
    d.position = screenPos;
    const RaycastResult hit = Raycast(screenPos);
    d.pointerCurrentRaycast = hit;
    UpdateHover(s, hit.gameObject.Get());
    d.scrollDelta = wheelDelta;
    ExecuteEvents::ExecuteHierarchy(hit.gameObject.Get(), d, &IScrollHandler::OnScroll);
    // Cleared so later events of this pointer do not carry an old wheel step.
    d.scrollDelta = glm::vec2(0.f);
}

void EventSystem::Submit() {
    // A visible focus is checked and may be replaced; without the ring, the last selected object
    // is used as it is.
    GameObject* target = focusVisible_ ? VisibleFocus() : selected_.Get();
    BaseEventData data;
    // Read after VisibleFocus, which may have changed the selection.
    data.selectedObject = selected_;
    bool taken =
        target && target->activeInHierarchy() && ExecuteEvents::Execute(target, data, &ISubmitHandler::OnSubmit);
    // A focused control that knows only taps gets one, through the pointer path.
    if (!taken && focusVisible_ && target && CanFocus(target))
        if (auto* rt = RectTransformOf(target->transform())) taken = Click(*rt);
    if (!taken && onUnhandledSubmit) onUnhandledSubmit();
}

// Like the key entries below it, this just forwards to its callback; with none set, nothing
// happens.
void EventSystem::Back() {
    if (onBack) onBack();
}

void EventSystem::ActionKey(bool down) {
    if (onActionKey) onActionKey(down);
}

void EventSystem::Menu() {
    if (onMenu) onMenu();
}

void EventSystem::Shortcut(char key) {
    if (onShortcut) onShortcut(key);
}

bool EventSystem::CanFocus(GameObject* obj) const {
    if (!obj || !obj->activeInHierarchy()) return false;
    auto* sel = obj->GetComponent<Selectable>();
    if (!sel || !sel->IsActive() || !sel->IsInteractable()) return false;
    auto* rt = RectTransformOf(obj->transform());
    if (!rt) return false;
    // Reachable as a tap at its centre: nothing in front of it takes the press.
    const RaycastResult hit = Raycast(rt->ScreenCenter());
    const GameObject* over = hit.gameObject.Get();
    // A hit on a child, such as a button's label, counts as reaching the control.
    return over && over->transform().IsChildOf(*rt);
}

void EventSystem::FocusCandidates(std::vector<GameObject*>& out) const {
    out.clear();
    // Local lists are needed because CanFocus raycasts, which refills the member lists while these
    // are being walked.
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    Canvas::GetCanvasesInDrawOrder(canvases);
    for (Canvas* c : canvases) {
        c->GetGraphicsInDrawOrder(graphics);
        for (Graphic* g : graphics) {
            GameObject* obj = &g->gameObject();
            // The control is the selectable on the graphic's object or above it.
            for (Transform* t = &obj->transform(); t; t = t->parent())
                if (t->gameObject().GetComponent<Selectable>()) {
                    obj = &t->gameObject();
                    break;
                }
            // A control with several graphics turns up once for each, hence the duplicate check.
            // Graphics with no selectable above them are refused by CanFocus.
            if (std::find(out.begin(), out.end(), obj) == out.end() && CanFocus(obj)) out.push_back(obj);
        }
    }
    // Reading order: rows (centres within a third of the smaller height) top to bottom,
    // then left to right.
    auto centre = [](GameObject* o) { return RectTransformOf(o->transform())->ScreenCenter(); };
    auto height = [](GameObject* o) { return RectTransformOf(o->transform())->ScreenRect().height; };
    std::stable_sort(out.begin(), out.end(), [&](GameObject* a, GameObject* b) {
        const glm::vec2 ca = centre(a), cb = centre(b);
        // With heights 60 and 90 the limit is 20: centres 15 pixels apart vertically share a row
        // and sort by x, while centres 30 apart sort by y.
        const float row = std::min(height(a), height(b)) / 3.f;
        if (std::abs(ca.y - cb.y) > row) return ca.y < cb.y;
        return ca.x < cb.x;
    });
}

// Tries the game's own choice first and falls back to the first control in reading order only when
// asked to.
GameObject* EventSystem::StartFocus(bool orFirst) const {
    if (defaultFocus)
        if (GameObject* d = defaultFocus(); CanFocus(d)) return d;
    if (!orFirst) return nullptr;
    std::vector<GameObject*> list;
    FocusCandidates(list);
    return list.empty() ? nullptr : list.front();
}

// Takes obj unchecked; VisibleFocus replaces it later if it cannot hold the focus.
void EventSystem::Focus(GameObject* obj) {
    selected_ = obj;
    focusVisible_ = true;
}

GameObject* EventSystem::VisibleFocus() {
    if (!focusVisible_) return nullptr;
    // Lost with nothing to start on, the focus waits for a screen that has a start.
    if (!CanFocus(selected_.Get())) selected_ = StartFocus(false);
    return selected_.Get();
}

void EventSystem::Navigate(MoveDirection direction) {
    GameObject* from = CanFocus(selected_.Get()) ? selected_.Get() : nullptr;
    if (!focusVisible_ || !from) {
        focusVisible_ = true;
        // The first key press only shows the ring or finds it a start; moving begins with the next
        // one.
        selected_ = from ? from : StartFocus(true);
        return;
    }
    // Left and right on a slider move its value a tenth of the way.
    if (auto* slider = from->GetComponent<Slider>();
        slider && (direction == MoveDirection::Left || direction == MoveDirection::Right)) {
        // A range of 0 to 50 moves by 5. Up and down are not caught here, so they can still leave
        // the slider.
        const float step = (slider->maxValue - slider->minValue) / 10.f;
        slider->SetValue(slider->value() + (direction == MoveDirection::Right ? step : -step));
        return;
    }
    std::vector<GameObject*> list;
    FocusCandidates(list);
    if (list.empty()) return;
    if (direction == MoveDirection::Next || direction == MoveDirection::Previous) {
        auto at = std::find(list.begin(), list.end(), from);
        const long n = static_cast<long>(list.size());
        long i = at == list.end() ? 0 : at - list.begin();
        // Wraps at both ends. Adding n - 1 rather than -1 keeps the sum from going negative: with
        // 4 controls, previous from index 0 gives (0 + 3) % 4 = 3.
        i = (i + (direction == MoveDirection::Next ? 1 : n - 1)) % n;
        selected_ = list[static_cast<size_t>(i)];
        return;
    }
    // Screen y grows downwards.
    const glm::vec2 axis = direction == MoveDirection::Left    ? glm::vec2(-1, 0)
                           : direction == MoveDirection::Right ? glm::vec2(1, 0)
                           : direction == MoveDirection::Up    ? glm::vec2(0, -1)
                                                               : glm::vec2(0, 1);
    const glm::vec2 here = RectTransformOf(from->transform())->ScreenCenter();
    GameObject* best = nullptr;
    float bestScore = 0.f;
    for (GameObject* c : list) {
        if (c == from) continue;
        const glm::vec2 v = RectTransformOf(c->transform())->ScreenCenter() - here;
        const float along = glm::dot(v, axis);
        // Drops controls behind or level with the current one; they must lie more than half a
        // pixel ahead.
        if (along <= 0.5f) continue;
        const float across = std::abs(v.x * axis.y - v.y * axis.x);
        // Straight ahead beats nearer but far off to the side.
        const float score = along + 2.f * across;
        // A control 100 straight ahead scores 100 and beats one 60 ahead but 40 aside, at 60 + 80
        // = 140. On a tie the earlier in reading order stays.
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best) selected_ = best;
}

void EventSystem::ClickAt(glm::vec2 screenPos, int pointerId) {
    PointerDown(screenPos, pointerId);
    PointerUp(screenPos, pointerId);
}

// The press is sent whatever the centre hits; the result tells whether the target was in front. It
// is worked out beforehand because the click's handlers may change the scene.
bool EventSystem::Click(const RectTransform& target, int pointerId) {
    const glm::vec2 centre = target.ScreenCenter();
    const RaycastResult hit = Raycast(centre);
    const GameObject* over = hit.gameObject.Get();
    const bool landed = over && over->transform().IsChildOf(target);
    ClickAt(centre, pointerId);
    return landed;
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // At least one step, so the division is valid and a move is sent before the release. From x 0
    // to 100 in 4 steps, the moves go to 25, 50, 75 and 100.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps), pointerId);
    PointerUp(to, pointerId);
}

}  // namespace engine
