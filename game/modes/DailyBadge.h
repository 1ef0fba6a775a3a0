#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/modes/RedrawStamp.h"

namespace engine {
class Text;
}

// The duel's chip that says it is the daily challenge, and whose day: shown only while
// the day's racks are in play.
class DailyBadge : public engine::Behaviour {
    ENGINE_COMPONENT(DailyBadge)
public:
    engine::Ref<engine::GameObject> _Chip;
    engine::Ref<engine::Text> _Text;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_Chip);
        r.Visit(_Text);
    }

protected:
    void Update() override;

private:
    RedrawStamp stamp_;
    bool shown_ = false;
};
