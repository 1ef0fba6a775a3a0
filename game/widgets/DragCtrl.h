#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

// Lets the player pick up a UI object (an icon), drag it across IconList under the finger,
// and drops it back onto the origin of the parent it came from. While it is dragged it lets
// pointer rays through to whatever lies beneath. Its child "Select" shows from the moment
// it is picked up until another object takes the event system's selection (another icon
// picked up, a control clicked).
class DragCtrl : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::ICanvasRaycastFilter {
    ENGINE_COMPONENT(DragCtrl)
public:
    // Turns screen positions into positions inside IconList (unused by screen-space canvases).
    engine::Ref<engine::Camera> mCamera;
    // The parent when the drag began; the object goes back there.
    engine::Ref<engine::Transform> nowparent;
    bool isRaycastLocationValid = true;
    // The container the object is moved into while it is dragged.
    engine::Ref<engine::Transform> IconList;

    bool IsRaycastLocationValid(glm::vec2 sp, const engine::Camera* eventCamera) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // A tap on the icon; dragging is what moves it, so a tap changes nothing.
    void OClickBtn();

    void Update() override;
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

private:
    void ShowSelect(bool shown);
    bool selectShown_ = false;
};
