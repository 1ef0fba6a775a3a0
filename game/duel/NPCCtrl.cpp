#include "game/duel/NPCCtrl.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelPace.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/GameSounds.h"

using engine::Tweens;

void NPCCtrl::Awake() { standing_.reserve(16); }  // more than a rack holds, as the duel loads

// Kept as a local position because IsBtn brings the hand back with LocalMove.
void NPCCtrl::Start() {
    if (_RHand) _StartPos = _RHand->transform().localPosition();
}

bool NPCCtrl::PutBackResting() const { return putBack_ && !lifting_; }

void NPCCtrl::SetParam(const char* name, bool value) {
    if (engine::Animator* a = ani.Get()) a->SetBool(name, value);
}

void NPCCtrl::EnemyRound() {
    LevelMgr* level = LevelMgr::instance();
    // His tell: a pause that grows with his own odds of poison, from the mix he can count.
    const LevelMgr::Mix mix = level->StandingMix();
    const float pause = level->Rules().rival.HesitationFor(mix.water, mix.poison);
    if (pause <= 0.f) return Pick();
    engine::Log::Infof("[rival] hesitates {:.1f} s: {} of {} standing may be poison", pause, mix.poison,
                       mix.water + mix.poison);
    hesitating_ = true;
    Tweens::Value(this, 0.f, 1.f, DuelPace::Seconds(pause)).OnComplete([this] {
        hesitating_ = false;
        Pick();
    });
}

void NPCCtrl::Pick() {
    LevelMgr* level = LevelMgr::instance();
    // Kept between turns: asked each turn, it allocates nothing once it has held a rack.
    std::vector<int>& standing = standing_;
    standing.clear();
    if (level->_BoomsCtrl)
        if (const auto* map = level->_BoomsCtrl->GetBoomCount())
            for (const auto& [slot, cup] : *map)
                if (!BoomsCtrl::IsUsed(cup)) standing.push_back(slot);

    // His hand waits for the table to stand still and for "Rival's turn" to be seen, a
    // moment at most; the carry takes the rest of its 2 s, so the drink is judged when it
    // always was.
    const float wait = ReachWait(*level);
    ::CupCtrl* chosen = nullptr;
    bool looked = false;
    if (!standing.empty()) {
        int slot = standing[DuelDice::RivalRange(0, static_cast<int>(standing.size()))];
        if (MaybeLook(slot, wait)) {
            // Poison under his magnifier: back it goes, and he draws again from the others.
            looked = true;
            std::erase(standing, slot);
            slot = standing[DuelDice::RivalRange(0, static_cast<int>(standing.size()))];
        }
        chosen = level->UseBoomEnemy(slot);
    }
    _CupCtrl = chosen;
    if (chosen && looked) {
        // The looked-at cup is down again before he lifts the next; the carry takes the rest
        // of its 2 s, so the drink is judged when it always was.
        engine::Ref<::CupCtrl> next = chosen;
        Tweens::Value(this, 0.f, 1.f, wait + DuelPace::Seconds(kLookSeconds)).OnComplete([this, next, wait] {
            if (!next) return;
            GameSounds::CupChosen();
            CarryAndDrink(next->gameObject(), DuelPace::Seconds(2.f - kLookSeconds) - wait);
        });
        return;
    }
    if (chosen && wait > 0.f) {
        engine::Ref<::CupCtrl> next = chosen;
        Tweens::Value(this, 0.f, 1.f, wait).OnComplete([this, next, wait] {
            if (!next) return;
            GameSounds::CupChosen();
            CarryAndDrink(next->gameObject(), DuelPace::Seconds(2.f) - wait);
        });
        return;
    }
    if (chosen) {
        GameSounds::CupChosen();
        CupCtrl(chosen->gameObject());
        return;
    }
    engine::Log::Info("=====未获取到水杯=====");
    // Never stall the duel: give the turn back to the level's own wait, which rolls a
    // new rack when nothing is left or tries this turn again.
    level->CheckBoom();
}

float NPCCtrl::ReachWait(const LevelMgr& level) {
    float wait = level._BoomsCtrl ? level._BoomsCtrl->TurningLeft() : 0.f;
    if (level._Moments) wait = std::max(wait, level._Moments->TurnBannerUnseenFor());
    return std::min(wait, DuelPace::Seconds(kMostReachWait));
}

bool NPCCtrl::MaybeLook(int slot, float wait) {
    LevelMgr* level = LevelMgr::instance();
    const DuelRules& rules = level->Rules();
    if (loupeLevel_ != level->_Level) {
        loupeLevel_ = level->_Level;
        loupesLeft_ = rules.rival.loupesPerLevel;
    }
    const LevelMgr::Mix mix = level->StandingMix();
    if (!rules.RivalLooks(loupesLeft_, mix.water, mix.poison)) return false;
    --loupesLeft_;
    const bool poison = level->GetIsBoom(slot);
    engine::Log::Infof("[rival] looks at cup {}: {}", slot, poison ? "poison, puts it back" : "water");
    if (!poison || !level->_BoomsCtrl) return false;
    auto it = level->_BoomsCtrl->boomDic.find(slot);
    if (it == level->_BoomsCtrl->boomDic.end()) return false;
    putBack_ = it->second;
    // Lifted and set down where the player can see which cup it was.
    if (::CupCtrl* cup = putBack_.Get()) {
        engine::Transform& t = cup->transform();
        const glm::vec3 rest = t.localPosition();
        const float half = DuelPace::Seconds(kLookSeconds * 0.45f);
        lifting_ = true;
        Tweens::LocalMove(t, rest + glm::vec3(0.f, 0.8f, 0.f), half).SetDelay(wait).OnComplete([this, rest, half] {
            ::CupCtrl* c = putBack_.Get();
            if (!c) {
                lifting_ = false;
                return;
            }
            Tweens::LocalMove(c->transform(), rest, half).OnComplete([this] { lifting_ = false; });
        });
    }
    return true;
}

void NPCCtrl::CupCtrl(engine::GameObject& cup) { CarryAndDrink(cup, DuelPace::Seconds(2.f)); }

void NPCCtrl::CarryAndDrink(engine::GameObject& cup, float seconds) {
    if (!_Target) return;
    GameSounds::CupLifted();
    if (LevelMgr* level = LevelMgr::instance(); level && level->_Moments) level->_Moments->DrinkStarts(seconds);
    Tweens::Move(cup.transform(), _Target->transform().position(), seconds).OnComplete([this] {
        SetParam("IsDrink", true);
        GameSounds::Gulp();
        Tweens::Value(this, 0.f, 1.f, DuelPace::Seconds(2.f)).OnComplete([this] { JudgeChosenCup(); });
    });
}

void NPCCtrl::JudgeChosenCup() {
    ::CupCtrl* cup = _CupCtrl.Get();
    if (!cup) {
        engine::Log::Info("=====未获取到水杯=====");
        SetParam("IsDrink", false);
        return;
    }
    // A true result puts on the poisoned pose, which the timer below takes off again after 2 s
    // before pacing.
    if (cup->Explode()) {
        SetParam("IsDeath", true);
        SetParam("IsDrink", false);
        Tweens::Value(this, 0.f, 1.f, DuelPace::Seconds(2.f)).OnComplete([this] { SetParam("IsDeath", false); });
    } else {
        SetParam("IsDeath", false);
        SetParam("IsDrink", false);
    }
}

// Each step starts when the one before completes. The times don't go through DuelPace: 2 + 1.35 +
// 1 + 1 + 1 + 2 = 8.35 s pass until the cup is set off.
void NPCCtrl::IsBtn(engine::Transform& targetPos, engine::GameObject& obj) {
    if (!_RHand) return;
    engine::Transform& hand = _RHand->transform();
    engine::Ref<engine::GameObject> objRef = &obj;
    Tweens::Move(hand, targetPos.position() + glm::vec3(-0.5f, 0.4f, 0.7f), 2.f).OnComplete([this, objRef] {
        SetParam("isBtn", true);
        Tweens::Value(this, 0.f, 2.f, 1.35f).OnComplete([this, objRef] {
            engine::Transform& h = _RHand->transform();
            Tweens::MoveAxis(h, 0, h.position().x + 0.7f, 1.f).OnComplete([this, objRef] {
                engine::Transform& hh = _RHand->transform();
                // The object is tested because 4.35 s have passed since the call; once parented,
                // it travels with the hand.
                if (objRef) objRef->transform().SetParent(&hh, true);
                Tweens::LocalMove(hh, _StartPos, 1.f).OnComplete([this] {
                    Tweens::LocalMoveAxis(_RHand->transform(), 0, 0.00055285f, 1.f).OnComplete([this] {
                        SetParam("isBtn", false);
                        SetParam("isDrink", true);
                        Tweens::Value(this, 0.f, 1.f, 2.f).OnComplete([this] {
                            // Before any turn there is no chosen cup to judge.
                            if (::CupCtrl* cup = _CupCtrl.Get()) {
                                cup->Explode();
                            } else {
                                engine::Log::Info("=====未获取到水杯=====");
                            }
                            SetParam("isBtn", false);
                            SetParam("isDrink", false);
                            // Only x is restored, the one axis moved since the hand returned to
                            // _StartPos.
                            Tweens::LocalMoveAxis(_RHand->transform(), 0, _StartPos.x, 0.5f).SetDelay(1.f);
                        });
                    });
                });
            });
        });
    });
}
