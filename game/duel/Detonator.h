#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// A trigger: when fired it pushes its part `boom` in along local Z, then asks for the
// judgment of the cup being drunk.
class Detonator : public engine::Behaviour {
    ENGINE_COMPONENT(Detonator)
public:
    engine::Ref<engine::GameObject> boom;
    bool isBoom = false;

    void Explode();
    bool GetisBoom() const { return isBoom; }

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(boom); }

protected:
    void Start() override { isBoom = false; }
};
