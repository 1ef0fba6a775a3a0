#pragma once
#include "engine/ui/BaseEventData.h"

namespace engine {

// Told when Enter is pressed while this object is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

}  // namespace engine
