#include "game/duel/CupHighlight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"

int CupHighlight::Wanted(bool& rivals) const {
    rivals = false;
    LevelMgr* level = LevelMgr::instance();
    if (!level) return -1;
    if (level->DrinkInProgress()) {
        rivals = !level->isPlayerRound;
        return level->DrinkingSlot();
    }
    GameUI* hud = level->_GameUI.Get();
    if (!hud) return -1;
    const bool panel = hud->_LoupeUI && hud->_LoupeUI->activeInHierarchy();
    const bool reveal = UiManager::instance()->GetUiByName("ShowWaterUI") != nullptr;
    return panel || reveal ? hud->cupIndex : -1;
}

void CupHighlight::Update() {
    engine::GameObject* ring = _Ring.Get();
    BoomsCtrl* rack = _Rack.Get();
    if (!ring || !rack) return;
    bool rivals = false;
    const int slot = Wanted(rivals);
    engine::GameObject* anchor = slot >= 0 ? rack->PlayAnchor(slot) : nullptr;
    if (!anchor) {
        marked_ = -1;
        if (ring->activeSelf()) ring->SetActive(false);
        return;
    }
    // The ring is a sibling of the anchors (never their child: a new rack clears what
    // the anchors hold), so it turns with the table.
    if (slot != marked_) pulse_ = 0.f;
    ring->transform().SetLocalPosition(anchor->transform().localPosition() + glm::vec3(0.f, 0.004f, 0.f));
    marked_ = slot;
    if (!ring->activeSelf()) ring->SetActive(true);
    if (auto* renderer = ring->GetComponent<engine::MeshRenderer>()) {
        const auto& look = rivals ? _Rivals : _Mine;
        if (look && renderer->sharedMaterial() != look.get()) renderer->SetSharedMaterial(look);
    }
    // A slow breath, so the eye finds it.
    pulse_ += engine::Time::deltaTime();
    const float s = 1.f + 0.08f * std::sin(pulse_ * 5.f);
    ring->transform().SetLocalScale(glm::vec3(s, 1.f, s));
}
