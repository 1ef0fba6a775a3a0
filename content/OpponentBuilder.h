#pragma once
#include "engine/core/GameObject.h"

class NPCCtrl;

namespace content {

// The opponent across the table: a gentleman in a top hat with a face that acts (eyes,
// brows, mouth, a green flush when poisoned), jointed arms that take the glass to his
// lips, and the animator of RivalPoses; its right hand and its drinking point.
class OpponentBuilder {
public:
    static NPCCtrl& Build(engine::Transform& parent);
};

}  // namespace content
