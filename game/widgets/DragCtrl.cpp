#include "game/widgets/DragCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

bool DragCtrl::IsRaycastLocationValid(glm::vec2 /*sp*/, const engine::Camera* /*eventCamera*/) {
    return isRaycastLocationValid;
}

void DragCtrl::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    engine::Transform& self = transform();
    self.SetAsLastSibling();
    nowparent = self.parent();
    isRaycastLocationValid = false;
    if (engine::Transform* list = IconList.Get()) {
        self.SetParent(list, true);
    } else {
        // Without a container the icon is dragged inside its own parent rather than lost
        // at the scene root, outside every canvas.
        engine::Log::Warningf("DragCtrl on '{}' has no IconList; dragging it inside its own parent",
                              gameObject().name());
    }
    ShowSelect(true);
    engine::EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void DragCtrl::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform& self = transform();
    engine::Transform* space = self.parent();
    if (!space) return;
    // The pointer as the event system last saw it, whichever handler is asking.
    const engine::PointerEventData* pointer = engine::EventSystem::Current().GetPointerData(eventData.pointerId);
    const glm::vec2 screen = pointer ? pointer->position : eventData.position;
    glm::vec2 local(0.f);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(space);
    if (!rect || !engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, screen, mCamera.Get(), local))
        local = glm::vec2(0.f);
    // A point in the container's own space, relative to its pivot: placed through the world
    // position so that the icon's own anchors do not shift it.
    self.SetPosition(glm::vec3(space->localToWorldMatrix() * glm::vec4(local, 0.f, 1.f)));
}

void DragCtrl::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    engine::Transform& self = transform();
    // A parent that died during the drag leaves the icon where it was dropped.
    if (engine::Transform* home = nowparent.Get()) {
        self.SetParent(home, true);
        self.SetPosition(home->position());
    }
    isRaycastLocationValid = true;
}

void DragCtrl::OClickBtn() {}

void DragCtrl::ShowSelect(bool shown) {
    selectShown_ = shown;
    if (engine::Transform* select = transform().Find("Select")) select->gameObject().SetActive(shown);
}

void DragCtrl::Update() {
    if (selectShown_ && engine::EventSystem::Current().currentSelectedGameObject() != &gameObject()) ShowSelect(false);
}

const engine::MethodTable& DragCtrl::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<DragCtrl>({{"OClickBtn", &DragCtrl::OClickBtn}});
    return table;
}

void DragCtrl::VisitRefs(engine::RefRemapper& r) {
    r.Visit(mCamera);
    r.Visit(nowparent);
    r.Visit(IconList);
}
