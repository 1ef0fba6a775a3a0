#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}
class PipBreak;

// One side's health, drawn as a row of pips. When it runs out it ends the level (the
// opponent's) or the game (the player's).
class BloodCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(BloodCtrl)
public:
    enum class TeamTpye : int32_t { Enemy = 0, Player = 1 };

    std::vector<engine::Ref<engine::GameObject>> _BloodList;
    // Empty slots behind the pips, shown up to the level's cap, so a lost pip leaves a gap.
    std::vector<engine::Ref<engine::GameObject>> _SlotList;
    int32_t _Hp = 0;
    TeamTpye team = TeamTpye::Enemy;
    // Shows "+N" when the health is more than the row has pips (bandages at level 0).
    engine::Ref<engine::Text> _OverflowTxt;
    // Overlays that show the pips a fatal hit took breaking (the pips themselves stay lit).
    std::vector<engine::Ref<PipBreak>> _BreakFx;

    void SetBlood(int hp, bool isAdd);
    // The pips this level starts with; the empty slots reach that far (or the health, when more).
    void SetCap(int cap);
    int Cap() const { return cap_; }
    int GetHp() const { return _Hp; }
    bool Hit(int damge);

    // Breaks the lit pips at positions from .. to - 1 (as many as there are overlays).
    void ShowBreaking(int from, int to);

    static const char* TeamName(TeamTpye t) { return t == TeamTpye::Enemy ? "Enemy" : "Player"; }

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_BloodList);
        r.Visit(_SlotList);
        r.Visit(_OverflowTxt);
        r.Visit(_BreakFx);
    }

private:
    void ShowSlots();
    int cap_ = 0;
};
