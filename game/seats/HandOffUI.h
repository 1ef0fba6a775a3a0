#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

// Between the turns of a game for two: an opaque screen over the table, "Pass to player
// 2", until that player taps; then his turn goes on. The pip rows are named after the
// two players.
class HandOffUI : public engine::Behaviour {
    ENGINE_COMPONENT(HandOffUI)
public:
    engine::Ref<engine::Text> title;

    void Ready();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(title); }

protected:
    void OnEnable() override;
};
