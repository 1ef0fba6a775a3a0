#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told at the press when this object would take a drag (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
