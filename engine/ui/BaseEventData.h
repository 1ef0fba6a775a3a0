#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// What every UI event carries. A handler may Use() an event to tell later ones it is done.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    // The object the event system has selected (the target of submit).
    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

}  // namespace engine
