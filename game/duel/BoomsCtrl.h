#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
class Tween;
}  // namespace engine
class CupCtrl;

// The cup rack on the turntable: presents each rack (half turn, play cups into numbered
// slots, turn back), keeps the slot map and plays the player's drinking animation.
class BoomsCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(BoomsCtrl)
public:
    using SlotMap = std::map<int32_t, engine::Ref<CupCtrl>>;

    std::vector<engine::Ref<engine::GameObject>> _BoomInitPos;
    std::vector<engine::Ref<engine::GameObject>> _BoomQuotaPos;
    std::vector<engine::Ref<engine::GameObject>> _BoomEvenPos;
    std::vector<engine::Ref<engine::GameObject>> _BoomQuotaPosShow;
    std::vector<engine::Ref<engine::GameObject>> _BoomEvenPosShow;
    std::vector<int32_t> _BoomOBj;
    SlotMap boomDic;
    engine::Ref<engine::GameObject> _Turntable;
    bool isPlayer = true;
    std::shared_ptr<engine::Material> _LightRed;
    std::shared_ptr<engine::Material> _LightWhite;
    int32_t boomcount = 0;

    void ShowBoom(const std::vector<engine::Ref<engine::GameObject>>& booms);
    bool UseBoom(int index);
    CupCtrl* UseBoomEnemy(int index);
    const SlotMap* GetBoomCount();
    int GetBoomNum() const { return boomcount; }
    void ChangeLight() { isPlayer = !isPlayer; }
    void RoundChangeLight(bool isEnemy) { isPlayer = !isEnemy; }
    void ClearShowBoom();
    void ClearBoom();

    // The play anchor of `slot` in the rack presented last, or null.
    engine::GameObject* PlayAnchor(int slot) const;
    // Where a presentation anchor waits once the table has turned back: high above the
    // table, out of the camera's view, holding its cup until the next rack clears it.
    static constexpr float kStowHeight = 40.f;

    // A drunk cup's object is gone; its slot stays in the map as used.
    static bool IsUsed(const engine::Ref<CupCtrl>& cup);
    // The cup stands where its slot put it: not drunk, not lifted or carried. What marks a
    // cup on the table (its tags) stays with the table, not with a glass in the air.
    static bool OnItsSlot(const CupCtrl* cup);
    // The slots of a rack of `count` cups (3: 1..3, 4: 0..3, 5: 0..4).
    static std::vector<int> SlotsFor(int count);

    void VisitRefs(engine::RefRemapper& r) override;

    // The presentation's real cups are on the table (not lifted out of view).
    bool ShowingRealCups() const { return realCupsOut_; }
    // A new rack is rolled but not shown yet: the last one's result (or the level-won
    // screen) is still up.
    bool RackWaiting() const { return realCupsWaiting_; }
    // Game seconds until the turntable stands still; 0 when it does.
    float TurningLeft() const;

protected:
    // The real cups come out once the last result has been read.
    void Update() override;

private:
    // Swaps the real cups for the play cups as the table starts to turn back (the rival
    // may reach for one then): the two sets are never in view together.
    void SwapInPlayCups();
    // Play anchor and presentation anchor lists for a rack of `count` cups.
    const std::vector<engine::Ref<engine::GameObject>>* PlayAnchors(int count) const;
    const std::vector<engine::Ref<engine::GameObject>>* ShowAnchors(int count) const;
    engine::Tween& Turn(glm::vec3 euler, float seconds);
    // The end of the presentation: the cup buttons, where the turn allows them.
    void PresentationOver();
    static void DestroyFirstChildren(const std::vector<engine::Ref<engine::GameObject>>& anchors);
    // Lifts the presentation anchors out of view, or sets them back on the table.
    void StowShowAnchors(bool stowed);
    // Each presentation anchor's place on the table, taken before the first stow.
    std::vector<glm::vec3> showHomes_;
    bool realCupsWaiting_ = false;
    bool realCupsOut_ = false;
    double turningUntil_ = 0.0;
};
