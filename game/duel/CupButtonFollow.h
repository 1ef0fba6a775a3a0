#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

class BoomsCtrl;

// Keeps a cup button centred over the play cup in its slot, wherever the turntable has
// put it, and inside the canvas. The button's parent must cover the canvas.
class CupButtonFollow : public engine::Behaviour {
    ENGINE_COMPONENT(CupButtonFollow)
public:
    int slot = 0;
    engine::Ref<BoomsCtrl> rack;
    // Canvas units above the cup's base.
    float lift = 215.f;

    // Where the button's bottom centre goes (canvas units) for a cup base at `cupPoint`.
    static glm::vec2 Place(glm::vec2 cupPoint, glm::vec2 size, glm::vec2 canvas, float lift);

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(rack); }

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
