#pragma once
#include "engine/core/GameObject.h"

class NPCCtrl;

namespace content {

// The opponent across the table: a simple figure with an animator whose poses answer
// "IsDrink", "IsDeath", "isBtn" and "isDrink", its right hand and its drinking point.
class OpponentBuilder {
public:
    static NPCCtrl& Build(engine::Transform& parent);
};

}  // namespace content
