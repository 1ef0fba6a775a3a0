#include "game/duel/TableLight.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/LevelMgr.h"

void TableLight::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_Rack);
    r.Visit(_Bulb);
    r.Visit(_Pool);
    r.Visit(_CountTxt);
}

void TableLight::Start() {
    roomColours_.clear();
    for (const auto& m : _Room) roomColours_.push_back(m ? m->color() : glm::vec4(1.f));
    shownWhite_ = !_Rack || _Rack->isPlayer;
    red_ = shownWhite_ ? 0.f : 1.f;
    ApplyLook(shownWhite_);
}

void TableLight::ApplyLook(bool white) {
    BoomsCtrl* rack = _Rack.Get();
    if (!rack) return;
    if (engine::MeshRenderer* bulb = _Bulb.Get()) {
        const auto& look = white ? rack->_LightWhite : rack->_LightRed;
        if (look && bulb->sharedMaterial() != look.get()) bulb->SetSharedMaterial(look);
    }
    // The red pool lies on the table only under the red light; the white light is the
    // room's own.
    if (engine::MeshRenderer* pool = _Pool.Get()) {
        if (rack->_LightRed && pool->sharedMaterial() != rack->_LightRed.get())
            pool->SetSharedMaterial(rack->_LightRed);
        pool->gameObject().SetActive(!white);
    }
}

void TableLight::Update() {
    // The switch counts what it spends: the passes where the rules make it one, else the changes.
    if (LevelMgr* level = LevelMgr::instance();
        level && _CountTxt &&
        (level->Rules().passesPerGame > 0 ? level->PassesLeft() : level->_ChangeCount) != shownCount_) {
        shownCount_ = level->Rules().passesPerGame > 0 ? level->PassesLeft() : level->_ChangeCount;
        _CountTxt->SetText(std::to_string(std::max(shownCount_, 0)));
    }
    const bool white = !_Rack || _Rack->isPlayer;
    if (white != shownWhite_) {
        shownWhite_ = white;
        ApplyLook(white);
    }
    const float target = white ? 0.f : 1.f;
    if (red_ == target) return;
    // Unscaled: a switch shows at once even behind a slowed game.
    const float step = engine::Time::unscaledDeltaTime() / fadeSeconds;
    red_ = target > red_ ? std::min(target, red_ + step) : std::max(target, red_ - step);
    const glm::vec3 tint = glm::mix(glm::vec3(1.f), redTint, red_);
    for (size_t i = 0; i < _Room.size() && i < roomColours_.size(); ++i)
        if (_Room[i]) _Room[i]->SetColor(roomColours_[i] * glm::vec4(tint, 1.f));
}
