#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BoomsCtrl;
class CupCtrl;

// A tag on each cup the magnifier has shown, while that cup stands: a skull and a word
// for poison, a drop and a word for water. Only what the player was already shown; it
// leaves with the cup, when it is judged or the rack is new.
class SeenCupTags : public engine::Behaviour {
    ENGINE_COMPONENT(SeenCupTags)
public:
    // One HUD tag per slot (parent covering the canvas), each with a "Poison" and a
    // "Water" child look.
    std::vector<engine::Ref<engine::GameObject>> _Tags;
    engine::Ref<BoomsCtrl> _Rack;
    // The cup buttons by slot, each with the same two looks, shown over the button's own
    // plate while its cup carries a tag.
    std::vector<engine::Ref<engine::GameObject>> _Buttons;
    // Canvas units between the cup's base and the tag's bottom: on the glass, below its button.
    float lift = 60.f;

    // The cup standing in `slot` now has been shown to hold poison or water.
    void Remember(int slot, bool poison);
    // Whether `slot` carries a tag now (its cup still stands), and what it says.
    bool Tagged(int slot) const;
    bool TaggedPoison(int slot) const;

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Update() override;

private:
    struct Seen {
        engine::Ref<CupCtrl> cup;
        bool poison = false;
    };
    // Drops what no longer stands in its slot.
    void Forget();
    void Place(int slot, engine::GameObject& tag) const;

    std::map<int, Seen> seen_;
};
