#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class NPCCtrl;

// Debug trigger: each flag fires its action once per setting.
class TestScirpts : public engine::Behaviour {
    ENGINE_COMPONENT(TestScirpts)
public:
    bool InitBoom = false;
    bool isPut = false;
    engine::Ref<engine::GameObject> b;
    engine::Ref<NPCCtrl> npcCtrl;

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(b);
        r.Visit(npcCtrl);
    }

protected:
    void Update() override;
};
