/*
 * Decides whether a component may receive events, refusing one whose destruction is requested even
 * while its object is active.
 */
#include "engine/ui/ExecuteEvents.h"

namespace engine {

bool ExecuteEvents::IsLiveComponent(const Component& c) {
    if (c.IsDestroyRequested()) return false;
    if (c.IsBehaviour()) return static_cast<const Behaviour&>(c).isActiveAndEnabled();
    return c.HasGameObject() && c.gameObject().activeInHierarchy();
}

}  // namespace engine
