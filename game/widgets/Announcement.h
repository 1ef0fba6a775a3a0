#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Says its labels (those that show, in order, without their markup) to the player's screen
// reader each time its object shows: a result, a level won, the end of the game. Waits
// for the frame after it shows, when the labels hold the current language.
class Announcement : public engine::Behaviour {
    ENGINE_COMPONENT(Announcement)
public:
    std::vector<engine::Ref<engine::Text>> labels;

    // The labels' words as one message: sentences joined with a space.
    std::string Message() const;

    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& l : labels) r.Visit(l);
    }

protected:
    void OnEnable() override { pending_ = true; }
    void Update() override;

private:
    bool pending_ = false;
};
