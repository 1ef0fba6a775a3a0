/*
 * Forwards the four drag callbacks, event data unchanged, to the scroll view, fetching the
 * reference anew on each call.
 */
#include "game/widgets/DragEventSyn.h"

void DragEventSyn::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* s = parentScrollRect.Get()) s->OnInitializePotentialDrag(eventData);
}

void DragEventSyn::OnBeginDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* s = parentScrollRect.Get()) s->OnBeginDrag(eventData);
}

void DragEventSyn::OnDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* s = parentScrollRect.Get()) s->OnDrag(eventData);
}

void DragEventSyn::OnEndDrag(engine::PointerEventData& eventData) {
    // Tested again because the scroll view may have gone since the drag began; the end is then
    // dropped.
    if (engine::ScrollRect* s = parentScrollRect.Get()) s->OnEndDrag(eventData);
}
