#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
}
class BoomsCtrl;

// A glowing ring on the table under the cup in play: the one the player has chosen while
// the action panel or the reveal is up, and the one being drunk, whoever drinks it. It
// stays on the cup's spot while the cup is carried to the lips.
class CupHighlight : public engine::Behaviour {
    ENGINE_COMPONENT(CupHighlight)
public:
    engine::Ref<engine::GameObject> _Ring;
    engine::Ref<BoomsCtrl> _Rack;
    std::shared_ptr<engine::Material> _Mine;
    std::shared_ptr<engine::Material> _Rivals;

    // The slot marked now, or -1.
    int markedSlot() const { return marked_; }

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_Ring);
        r.Visit(_Rack);
    }

protected:
    void Update() override;

private:
    // The slot to mark and whose it is.
    int Wanted(bool& rivals) const;

    int marked_ = -1;
    float pulse_ = 0.f;
};
