#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// Keeps a glass's highlight on the side that faces the room's lamp: however the glass is
// turned about its axis, the shine turns back so it stays where the light would put it.
class GlassShine : public engine::Behaviour {
    ENGINE_COMPONENT(GlassShine)
public:
    void Update() override;
};

}  // namespace content
