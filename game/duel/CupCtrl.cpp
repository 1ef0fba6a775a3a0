#include "game/duel/CupCtrl.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/duel/DuelPace.h"

const engine::MethodTable& CupCtrl::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CupCtrl>({
        {"Explode", &CupCtrl::Explode},
        {"ShowWaterType", &CupCtrl::ShowWaterType},
    });
    return table;
}

bool CupCtrl::Explode() {
    const bool poison = LevelMgr::instance()->BoomDetermination();
    isBoom = true;
    // The judgment may already have cleared the rack (and this cup with it): harmless.
    engine::Destroy(&gameObject());
    return poison;
}

void CupCtrl::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!_cupInside || !camera) return;
    const float distance = glm::distance(transform().position(), camera->transform().position());
    _cupInside->enabled = distance > kCloseUpDistance;
    // Its size on screen stays what it was at kKeepSizeDistance (only the look: where it
    // goes and how it turns are the drink's own).
    if (distance < kKeepSizeDistance) {
        transform().SetLocalScale(glm::vec3(distance / kKeepSizeDistance));
        shrunk_ = true;
    } else if (shrunk_) {
        transform().SetLocalScale(glm::vec3(1.f));
        shrunk_ = false;
    }
}

void CupCtrl::ShowWaterType() {
    // A cup of water, or one with these references unset, keeps its look.
    if (_WaterType != LevelMgr::WaterType::posion || !_cupWater || !_Posion) return;
    _cupWater->material().CopyPropertiesFrom(*_Posion);
    // The callback runs later and captures these instead of this, so it can test whether the
    // liquid still exists.
    engine::Ref<engine::MeshRenderer> liquid = _cupWater;
    std::shared_ptr<engine::Material> water = _Water;
    // The tweened value is not used, just its length: 3 s, or 1.5 s with quick turns.
    engine::Tweens::Value(this, 0.f, 2.f, DuelPace::Seconds(3.f)).OnComplete([liquid, water] {
        if (liquid && water) liquid->material().CopyPropertiesFrom(*water);
    });
}
