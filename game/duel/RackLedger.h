#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

// A small chip for the rack in play: how many of its cups still hold poison and how many
// water, counting down as cups are judged. Only the mix the presentation showed, and the
// code of the rack's commitment.
class RackLedger : public engine::Behaviour {
    ENGINE_COMPONENT(RackLedger)
public:
    engine::Ref<engine::GameObject> _Chip;
    engine::Ref<engine::Text> _PoisonTxt;
    engine::Ref<engine::Text> _WaterTxt;
    // The short code of the rack's commitment, while the rack stands.
    engine::Ref<engine::Text> _CodeTxt;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_Chip);
        r.Visit(_PoisonTxt);
        r.Visit(_WaterTxt);
        r.Visit(_CodeTxt);
    }

protected:
    void Update() override;

private:
    int poison_ = -1;
    int water_ = -1;
    std::string code_;
};
