#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/modes/RedrawStamp.h"

namespace engine {
class Text;
}

// The end screens' lines: the game just played, the mode's results and, after the daily
// challenge, the share line that went to the clipboard.
class EndSummary : public engine::Behaviour {
    ENGINE_COMPONENT(EndSummary)
public:
    engine::Ref<engine::Text> summary, results, share;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(summary);
        r.Visit(results);
        r.Visit(share);
    }

protected:
    void Update() override;

private:
    RedrawStamp stamp_;
};
