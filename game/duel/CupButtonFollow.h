#pragma once
#include "engine/core/Behaviour.h"

class BoomsCtrl;

// Keeps a cup button over the play cup in its slot, wherever the turntable has put it.
class CupButtonFollow : public engine::Behaviour {
    ENGINE_COMPONENT(CupButtonFollow)
public:
    int slot = 0;
    engine::Ref<BoomsCtrl> rack;
    // Canvas units above the cup's base.
    float lift = 150.f;

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(rack); }

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
