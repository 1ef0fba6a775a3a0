#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/ScrollRect.h"

// Sits on an item inside a scroll view and hands every drag on the item to that scroll
// view, so that dragging an item scrolls the list instead of being swallowed by the item.
// Without a scroll view it ignores drags.
class DragEventSyn : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    ENGINE_COMPONENT(DragEventSyn)
public:
    engine::Ref<engine::ScrollRect> parentScrollRect;

    void InitScrollRect(engine::ScrollRect* _scrollRect) { parentScrollRect = _scrollRect; }

    // A finger landing on an item of a gliding list stops it, as on the list's background.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(parentScrollRect); }
};
