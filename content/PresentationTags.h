#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace content {

// Also marks the cup the rival looked at and put back. The colour-blind-safe look of the
// presentation: while the rack's real cups are shown,
// each carries a tag with a shape and a word (skull and "Poison", drop and "Water"), and
// poison is dark where water is light.
class PresentationTags : public engine::Behaviour {
    ENGINE_COMPONENT(PresentationTags)
public:
    std::vector<engine::Ref<engine::GameObject>> tags;
    // Over the cup the rival looked at and put back (Fair duel), while it stands.
    engine::Ref<engine::GameObject> putBackTag;

    // Builds the hidden tags on the HUD.
    static PresentationTags& Build(engine::Transform& hud);

    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& t : tags) r.Visit(t);
        r.Visit(putBackTag);
    }

protected:
    void Update() override;

private:
    void ShowPutBack();
    int look_ = -1;
};

}  // namespace content
