#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/duel/LevelMgr.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// One cup: what its template holds, a brief poison look, and its end once drunk.
class CupCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(CupCtrl)
public:
    std::shared_ptr<engine::Material> _Posion;
    std::shared_ptr<engine::Material> _Water;
    engine::Ref<engine::MeshRenderer> _cupWater;
    // The inner wall: hidden should a cup come right up to the camera, where it would only
    // add a third screen-filling glass layer behind the liquid. A drink's glass keeps its
    // inside: it shrinks as it comes (below).
    engine::Ref<engine::MeshRenderer> _cupInside;
    // Distance from the camera within which the inner wall is not drawn.
    static constexpr float kCloseUpDistance = 0.5f;
    // Nearer the camera than this, the cup shrinks as it comes: at the lips it shows as a
    // glass with its drink in the lower part of the view, not a pane over the whole HUD.
    static constexpr float kKeepSizeDistance = 4.5f;
    LevelMgr::WaterType _WaterType = LevelMgr::WaterType::water;
    bool isBoom = false;

    // Judges the drink, marks the cup used and removes it; true for poison.
    bool Explode();
    bool GetisBoom() const { return isBoom; }
    void ShowWaterType();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_cupWater);
        r.Visit(_cupInside);
    }

protected:
    void Start() override { isBoom = false; }
    void Update() override;

private:
    bool shrunk_ = false;
};
