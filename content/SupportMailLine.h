#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// The support-mail line arrives with a Chinese caption; in English it reads in English.
class SupportMailLine : public engine::Behaviour {
    ENGINE_COMPONENT(SupportMailLine)
protected:
    void Update() override;
};

}  // namespace content
