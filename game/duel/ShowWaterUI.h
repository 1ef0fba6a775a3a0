#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/duel/DuelPace.h"

// The magnifier's reveal popup: water or poison, for two seconds of game time.
class ShowWaterUI : public engine::Behaviour {
    ENGINE_COMPONENT(ShowWaterUI)
public:
    engine::Ref<engine::GameObject> _Position;
    engine::Ref<engine::GameObject> _Water;

    void InitTips(bool a);
    void CloseThis();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_Position);
        r.Visit(_Water);
    }

protected:
    void Start() override { Invoke("CloseThis", DuelPace::Seconds(2.f)); }
};
