#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
}
class BoomsCtrl;

// Marks the cup in play: the one the player has chosen while the action panel or the
// reveal is up, and the one being drunk, whoever drinks it. A glowing ring on the table
// stays on the cup's spot; a marker on the HUD floats over the cup itself, except on its
// way to the player's own lips. Gold for the player's, red for the rival's.
class CupHighlight : public engine::Behaviour {
    ENGINE_COMPONENT(CupHighlight)
public:
    // Child of the turntable, beside the anchors (never under one: a new rack clears them).
    engine::Ref<engine::GameObject> _Ring;
    // A HUD image whose parent covers the canvas.
    engine::Ref<engine::GameObject> _Marker;
    engine::Ref<BoomsCtrl> _Rack;
    std::shared_ptr<engine::Material> _Mine;
    std::shared_ptr<engine::Material> _Rivals;

    // The slot marked now, or -1.
    int markedSlot() const { return marked_; }

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(_Ring);
        r.Visit(_Marker);
        r.Visit(_Rack);
    }

protected:
    void Update() override;

private:
    // The slot to mark and whose it is.
    int Wanted(bool& rivals) const;
    void PlaceMarker(int slot, bool rivals);
    // Canvas units from the cup's base to the marker's tip.
    float LiftOver(int slot) const;

    int marked_ = -1;
    float pulse_ = 0.f;
};
