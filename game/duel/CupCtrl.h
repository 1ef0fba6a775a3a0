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
    LevelMgr::WaterType _WaterType = LevelMgr::WaterType::water;
    bool isBoom = false;

    // Judges the drink, marks the cup used and removes it; true for poison.
    bool Explode();
    bool GetisBoom() const { return isBoom; }
    void ShowWaterType();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(_cupWater); }

protected:
    void Start() override { isBoom = false; }
};
