#include "game/duel/CupHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupButtonFollow.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"

namespace {

constexpr glm::vec4 kMineTint{1.f, 0.82f, 0.32f, 1.f};
constexpr glm::vec4 kRivalsTint{1.f, 0.36f, 0.28f, 1.f};
// Canvas units between the cup's base and the marker's tip.
constexpr float kMarkerLift = 240.f;
// How far the marker bobs up and down, canvas units.
constexpr float kMarkerBob = 14.f;
// Over a cup at the rival's lips: the marker's tip on the glass (canvas units over its base).
constexpr float kCarriedLift = 50.f;
// World distance from the table to the rival's drinking point, about.
constexpr float kCarryDistance = 2.f;
// Canvas units between the top of a cup button and the marker's lowest bob above it.
constexpr float kMarkerGap = 6.f;

void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

float CupHighlight::LiftOver(int slot) const {
    // During the reveal the cup buttons are back: the marker floats clear above its cup's.
    LevelMgr* level = LevelMgr::instance();
    GameUI* hud = level ? level->_GameUI.Get() : nullptr;
    if (!hud || slot < 0 || static_cast<size_t>(slot) >= hud->_BoomBtnList.size()) return kMarkerLift;
    engine::GameObject* button = hud->_BoomBtnList[static_cast<size_t>(slot)].Get();
    if (!button || !button->activeInHierarchy()) return kMarkerLift;
    auto* follow = button->GetComponent<CupButtonFollow>();
    auto* rt = engine::RectTransformOf(button->transform());
    if (!follow || !rt) return kMarkerLift;
    return std::max(kMarkerLift, follow->lift + rt->sizeDelta.y + kMarkerBob + kMarkerGap);
}

int CupHighlight::Wanted(bool& rivals) const {
    rivals = false;
    LevelMgr* level = LevelMgr::instance();
    if (!level) return -1;
    if (level->DrinkInProgress()) {
        rivals = !level->HolderTurn();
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
        SetActive(ring, false);
        SetActive(_Marker.Get(), false);
        return;
    }
    if (slot != marked_) pulse_ = 0.f;
    marked_ = slot;
    pulse_ += engine::Time::deltaTime();
    ring->transform().SetLocalPosition(anchor->transform().localPosition() + glm::vec3(0.f, 0.004f, 0.f));
    SetActive(ring, true);
    if (auto* renderer = ring->GetComponent<engine::MeshRenderer>()) {
        const auto& look = rivals ? _Rivals : _Mine;
        if (look && renderer->sharedMaterial() != look.get()) renderer->SetSharedMaterial(look);
    }
    // A slow breath, so the eye finds it.
    const float s = 1.f + 0.08f * std::sin(pulse_ * 5.f);
    ring->transform().SetLocalScale(glm::vec3(s, 1.f, s));
    PlaceMarker(slot, rivals);
}

void CupHighlight::PlaceMarker(int slot, bool rivals) {
    engine::GameObject* marker = _Marker.Get();
    auto* rt = marker ? engine::RectTransformOf(marker->transform()) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!rt || !camera) return;
    // Over the cup itself while it stands or is carried to the rival; over its spot once
    // it is gone.
    engine::Transform* over = &_Rack->PlayAnchor(slot)->transform();
    auto it = _Rack->boomDic.find(slot);
    if (it != _Rack->boomDic.end() && it->second) over = &it->second->transform();
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(over->position(), screen.x, screen.y);
    // The player's own cup comes to the lips and fills the view: nothing to point at.
    const bool nearEye = !rivals && LevelMgr::instance()->DrinkInProgress();
    if (p.z <= 0.f || nearEye) {
        SetActive(marker, false);
        return;
    }
    SetActive(marker, true);
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.5f, 0.f};
    const float bob = kMarkerBob * std::sin(pulse_ * 6.f);
    // The rival's cup on its way to his lips: the marker comes down onto the glass, or it
    // would end up on his forehead.
    float lift = LiftOver(slot) + bob;
    if (rivals && over != &_Rack->PlayAnchor(slot)->transform()) {
        const float carried = std::clamp(
            glm::distance(over->position(), _Rack->PlayAnchor(slot)->transform().position()) / kCarryDistance, 0.f,
            1.f);
        lift += (kCarriedLift - lift) * carried;
    }
    rt->anchoredPosition = CupButtonFollow::Place(engine::Canvas::ScreenToCanvas({p.x, p.y}), rt->sizeDelta,
                                                  engine::Canvas::CanvasSize(), lift);
    if (auto* image = marker->GetComponent<engine::Image>()) image->color = rivals ? kRivalsTint : kMineTint;
}
