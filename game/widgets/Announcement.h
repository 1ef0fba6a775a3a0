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
    // Labels take the current language in their own Start, which may come after this
    // object's first Update: the message waits one frame more.
    void OnEnable() override { framesToWait_ = 2; }
    void Update() override;

private:
    int framesToWait_ = 0;
};
