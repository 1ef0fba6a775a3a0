#include "game/duel/BoomsCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelMotion.h"
#include "game/duel/DuelPace.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/GameSounds.h"
#include "game/frame/UiManager.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Tweens;

void BoomsCtrl::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_BoomInitPos);
    r.Visit(_BoomQuotaPos);
    r.Visit(_BoomEvenPos);
    r.Visit(_BoomQuotaPosShow);
    r.Visit(_BoomEvenPosShow);
    for (auto& [slot, cup] : boomDic) r.Visit(cup);
    r.Visit(_Turntable);
}

bool BoomsCtrl::IsUsed(const Ref<CupCtrl>& cup) { return !cup || cup->isBoom; }

bool BoomsCtrl::OnItsSlot(const CupCtrl* cup) {
    // Play cups sit at their anchor's origin; a lift or a carry moves them off it.
    constexpr float kOff = 0.01f;
    return cup && !cup->isBoom && cup->gameObject().activeInHierarchy() &&
           glm::length(cup->transform().localPosition()) < kOff;
}

std::vector<int> BoomsCtrl::SlotsFor(int count) {
    switch (count) {
        // Slots 1 to 3 are the middle of the 0 to 4 that a rack of five uses on the same anchors,
        // so a rack of three leaves both ends bare.
        case 3:
            return {1, 2, 3};
        case 4:
            return {0, 1, 2, 3};
        case 5:
            return {0, 1, 2, 3, 4};
        default:
            return {};
    }
}

const std::vector<Ref<GameObject>>* BoomsCtrl::PlayAnchors(int count) const {
    if (count == 4) return &_BoomQuotaPos;
    if (count == 3 || count == 5) return &_BoomEvenPos;
    return nullptr;
}

const std::vector<Ref<GameObject>>* BoomsCtrl::ShowAnchors(int count) const {
    if (count == 4) return &_BoomQuotaPosShow;
    if (count == 3 || count == 5) return &_BoomEvenPosShow;
    return nullptr;
}

void BoomsCtrl::DestroyFirstChildren(const std::vector<Ref<GameObject>>& anchors) {
    for (const auto& a : anchors)
        if (a && a->transform().childCount() > 0) engine::Destroy(&a->transform().GetChild(0).gameObject());
}

// boomcount picks the list, so before the first rack, when it is 0, every slot gives null.
GameObject* BoomsCtrl::PlayAnchor(int slot) const {
    const auto* play = PlayAnchors(boomcount);
    if (!play || slot < 0 || slot >= static_cast<int>(play->size())) return nullptr;
    return (*play)[static_cast<size_t>(slot)].Get();
}

void BoomsCtrl::StowShowAnchors(bool stowed) {
    // Walked in place, twice at most: called every frame, so no list is built.
    size_t count = 0;
    for (const auto* list : {&_BoomEvenPosShow, &_BoomQuotaPosShow})
        for (const auto& a : *list) count += a ? 1 : 0;
    if (showHomes_.size() != count) {
        showHomes_.clear();
        for (const auto* list : {&_BoomEvenPosShow, &_BoomQuotaPosShow})
            for (const auto& a : *list)
                if (a) showHomes_.push_back(a->transform().localPosition());
    }
    size_t i = 0;
    for (const auto* list : {&_BoomEvenPosShow, &_BoomQuotaPosShow})
        for (const auto& a : *list) {
            if (!a) continue;
            glm::vec3 p = showHomes_[i++];
            if (stowed) p.y += kStowHeight;
            a->transform().SetLocalPosition(p);
        }
}

namespace {
// The last result, or the level-won screen over the knockout: the next rack waits for both.
bool ResultUp() {
    LevelMgr* level = LevelMgr::instance();
    return (level && level->_Moments && level->_Moments->ResultShowing()) ||
           UiManager::instance()->GetUiByName("LevelUpUI");
}
}  // namespace

void BoomsCtrl::Update() {
    if (!realCupsWaiting_ || ResultUp()) return;
    realCupsWaiting_ = false;
    StowShowAnchors(false);
    realCupsOut_ = true;
}

void BoomsCtrl::SwapInPlayCups() {
    realCupsWaiting_ = false;
    StowShowAnchors(true);
    realCupsOut_ = false;
    for (auto& [slot, cup] : boomDic)
        if (cup) cup->gameObject().SetActive(true);
}

void BoomsCtrl::ClearShowBoom() {
    DestroyFirstChildren(_BoomEvenPosShow);
    DestroyFirstChildren(_BoomQuotaPosShow);
}

void BoomsCtrl::ClearBoom() {
    DestroyFirstChildren(_BoomEvenPos);
    DestroyFirstChildren(_BoomQuotaPos);
}

void BoomsCtrl::ShowBoom(const std::vector<Ref<GameObject>>& booms) {
    ClearShowBoom();
    // Under the last result the table stays bare; Update brings the real cups out.
    realCupsWaiting_ = true;
    realCupsOut_ = false;
    StowShowAnchors(true);
    _BoomOBj.clear();
    const int n = static_cast<int>(booms.size());
    boomcount = n;

    const std::vector<int> slots = SlotsFor(n);
    const auto* show = ShowAnchors(n);
    for (int i = 0; show && i < n; ++i) {
        GameObject* cup = booms[i].Get();
        const int slot = slots[i];
        if (!cup || slot >= static_cast<int>(show->size()) || !(*show)[slot]) continue;
        cup->transform().SetParent(&(*show)[slot]->transform(), false);
        cup->transform().SetLocalPosition(glm::vec3(0.f));
        cup->transform().SetLocalScale(glm::vec3(1.f));
        cup->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        _BoomOBj.push_back(slot);
    }
    Log::Info("=====水杯展示完成=====");

    boomDic.clear();
    ClearBoom();
    if (!_Turntable) return;
    // The rack's first turn starts at 4 s: the table is back by then, so "Your turn" never
    // shows over a turning table and the rival's hand never reaches over one; it stands
    // still for what is left of the 6 s (the slot map at 2 s and the cup buttons at 6 s
    // keep their times).
    const float pause = DuelPace::Seconds(1.f);
    const float back = DuelPace::Seconds(1.f);
    const float still = DuelPace::Seconds(4.f) - pause - back;
    GameSounds::Turntable();
    Turn(glm::vec3(0, 180, 0), DuelPace::Seconds(2.f)).OnComplete([this, n, pause, back, still] {
        const auto* play = PlayAnchors(n);
        GameObject* tmpl = engine::Resources::Load<GameObject>("Prefab/Boom/Water");
        for (int slot : SlotsFor(n)) {
            if (!tmpl || !play || slot >= static_cast<int>(play->size()) || !(*play)[slot]) continue;
            GameObject& cup = engine::Instantiate(*tmpl, &(*play)[slot]->transform(), false);
            cup.transform().SetLocalPosition(glm::vec3(0.f));
            cup.transform().SetLocalScale(glm::vec3(1.f));
            // Out of sight until the real cups leave.
            cup.SetActive(false);
            boomDic[slot] = cup.GetComponent<CupCtrl>();
        }
        Tweens::Value(this, 0.f, 2.f, pause).OnComplete([this, back, still] {
            GameSounds::Turntable();
            SwapInPlayCups();
            Turn(glm::vec3(0, 0, 0), back).OnComplete([this, still] {
                // The real cups have had their moment: behind the play cups they would
                // only suggest an order that is not there.
                SwapInPlayCups();
                Tweens::Value(this, 0.f, 1.f, still).OnComplete([this] { PresentationOver(); });
            });
        });
    });
}

engine::Tween& BoomsCtrl::Turn(glm::vec3 euler, float seconds) {
    turningUntil_ = engine::Time::time() + seconds;
    return Tweens::LocalRotate(_Turntable->transform(), euler, seconds);
}

float BoomsCtrl::TurningLeft() const { return static_cast<float>(std::max(0.0, turningUntil_ - engine::Time::time())); }

void BoomsCtrl::PresentationOver() {
    if (LevelMgr* level = LevelMgr::instance(); level && level->_GameUI) level->_GameUI->BoomBtnShow();
    Log::Info("=====炸弹展示生成完成=====");
}

bool BoomsCtrl::UseBoom(int index) {
    auto it = boomDic.find(index);
    if (it == boomDic.end() || IsUsed(it->second)) return false;
    CupCtrl* cup = it->second.Get();
    Ref<CupCtrl> cupRef = cup;
    GameSounds::CupLifted();
    // The close-up: the cup comes up to the eye (part of the way with reduced motion).
    glm::vec3 eye(0.f, 0.2f, -9.f);
    if (DuelMotion::Reduced()) {
        const glm::vec3 from = cup->transform().position();
        eye = from + (eye - from) * DuelMotion::kReducedApproach;
    }
    Tweens::Move(cup->transform(), eye, DuelPace::Seconds(2.f)).OnComplete([cupRef] {
        if (!cupRef) return;
        GameSounds::Gulp();
        Tweens::Rotate(cupRef->transform(), glm::vec3(-120.f, 0.f, 0.f), DuelPace::Seconds(2.f)).OnComplete([cupRef] {
            if (cupRef) cupRef->Explode();
        });
    });
    return true;
}

CupCtrl* BoomsCtrl::UseBoomEnemy(int index) {
    auto it = boomDic.find(index);
    if (it != boomDic.end() && !IsUsed(it->second)) return it->second.Get();
    Log::Infof("=====Enemy获取炸弹信息错误编号：{}=====", index);
    return nullptr;
}

// Null when the last rack placed no cup. The pointer is to the live map, so it can be non-null yet
// empty during the half turn, and the next ShowBoom changes what it shows.
const BoomsCtrl::SlotMap* BoomsCtrl::GetBoomCount() {
    if (_BoomOBj.empty()) {
        Log::Info("=====炸弹数据返回错误=====");
        return nullptr;
    }
    return &boomDic;
}
