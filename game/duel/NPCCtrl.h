#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class CupCtrl;
class LevelMgr;

// The computer opponent: a blind random pick among the cups still standing (after a look
// through his magnifier, and a pause, as his personality has it), brought to its drinking
// point and drunk, with a poisoned pose when it was poison.
class NPCCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(NPCCtrl)
public:
    // Seconds (built pace) he spends looking at a cup and setting it down again, out of
    // the 2 s his pick takes to reach his lips.
    static constexpr float kLookSeconds = 1.f;
    // The most (built pace) his hand waits, out of those 2 s, for the table to stand still
    // and for his turn's banner to be seen.
    static constexpr float kMostReachWait = 0.5f;

    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::GameObject> _RHand;
    engine::Ref<engine::GameObject> _Target;
    glm::vec3 _StartPos{0.f};
    engine::Ref<::CupCtrl> _CupCtrl;

    void EnemyRound();
    // He is pausing before his pick (his tell).
    bool Hesitating() const { return hesitating_; }
    // The cup the rival looked at and put back this rack (poison), or empty.
    const engine::Ref<::CupCtrl>& PutBack() const { return putBack_; }
    // That cup stands on the table again (not lifted while he looks).
    bool PutBackResting() const;
    // The drinking animation for `cup`; it ends in the judgment of the chosen cup.
    void CupCtrl(engine::GameObject& cup);
    void IsBtn(engine::Transform& targetPos, engine::GameObject& obj);

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(ani);
        r.Visit(_RHand);
        r.Visit(_Target);
        r.Visit(_CupCtrl);
        r.Visit(putBack_);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetParam(const char* name, bool value);
    void Pick();
    void JudgeChosenCup();
    // Brings `cup` to his lips in `seconds`, then drinks (2 s) and has it judged.
    void CarryAndDrink(engine::GameObject& cup, float seconds);
    // `wait`: game seconds before his hand moves.
    bool MaybeLook(int slot, float wait);
    static float ReachWait(const LevelMgr& level);

    int loupesLeft_ = 0;
    // The standing cups' slots as Pick last counted them.
    std::vector<int> standing_;
    int loupeLevel_ = -1;
    engine::Ref<::CupCtrl> putBack_;
    bool lifting_ = false;
    bool hesitating_ = false;
};
