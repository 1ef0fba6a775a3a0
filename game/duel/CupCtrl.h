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
    // The inner wall: hidden once the cup is at the camera, where it would only add a
    // third nearly full-screen glass layer behind the liquid.
    engine::Ref<engine::MeshRenderer> _cupInside;
    // Distance from the camera within which the inner wall is not drawn.
    static constexpr float kCloseUpDistance = 3.f;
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
};
