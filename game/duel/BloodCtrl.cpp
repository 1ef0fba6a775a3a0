/*
 * Keeps one side's health count and redraws its row from it. SetBlood and SetCap both end by
 * refreshing the empty slots, so either may come first. A hit that leaves health redraws through
 * SetBlood; a fatal one skips that, starts the break overlays and tells LevelMgr which side fell.
 */
#include "game/duel/BloodCtrl.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/PipBreak.h"

void BloodCtrl::SetBlood(int hp, bool isAdd) {
    if (isAdd) hp += _Hp;
    _Hp = hp;
    for (auto& pip : _BloodList)
        if (pip) pip->SetActive(false);
    for (auto& fx : _BreakFx)
        if (fx) fx->Clear();
    // Health beyond the row is kept and shown as a count beside it.
    for (int i = 0; i < _Hp && i < static_cast<int>(_BloodList.size()); ++i)
        if (_BloodList[i]) _BloodList[i]->SetActive(true);
    if (engine::Text* overflow = _OverflowTxt.Get()) {
        // With 5 pips and 7 health the surplus is 2, shown as "+2".
        const int surplus = _Hp - static_cast<int>(_BloodList.size());
        overflow->gameObject().SetActive(surplus > 0);
        if (surplus > 0) overflow->SetText(fmt::format("+{}", surplus));
    }
    ShowSlots();
}

void BloodCtrl::SetCap(int cap) {
    cap_ = cap;
    ShowSlots();
}

void BloodCtrl::ShowSlots() {
    // Health above the cap wins: cap 3 with health 5 reaches five slots.
    const int reach = std::max(cap_, _Hp);
    for (size_t i = 0; i < _SlotList.size(); ++i)
        if (engine::GameObject* slot = _SlotList[i].Get()) {
            const bool on = static_cast<int>(i) < reach;
            if (slot->activeSelf() != on) slot->SetActive(on);
        }
}

bool BloodCtrl::Hit(int damge) {
    const int before = _Hp;
    _Hp -= damge;
    if (_Hp >= 1) {
        engine::Log::Infof("<color=red>{0}扣血</color>", TeamName(team));
        // _Hp is already reduced, so it goes in as the new total, not as an amount to add.
        SetBlood(_Hp, false);
        return false;
    }
    // The last pips stay lit until the next level sets the row again; what shows them
    // broken is drawn over them.
    ShowBreaking(std::max(_Hp, 0), before);
    if (team == TeamTpye::Player) {
        engine::Log::Info("游戏失败");
        LevelMgr::instance()->GameOver();
    } else {
        engine::Log::Info("游戏胜利");
        LevelMgr::instance()->LevelUp();
    }
    return true;
}

// Health 2 hit for 3 arrives as from 0, to 2, so pips 0 and 1 break.
void BloodCtrl::ShowBreaking(int from, int to) {
    size_t fx = 0;
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(_BloodList.size()); ++i) {
        while (fx < _BreakFx.size() && !_BreakFx[fx]) ++fx;
        if (fx == _BreakFx.size() || !_BloodList[i]) return;
        _BreakFx[fx++]->Break(*_BloodList[i]);
    }
}
