#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace content {

// Short hints at the player's first turn (choosing a cup, the magnifier, the bandage,
// the change, the hurry), shown once and skippable, ending on the rule modes side by side
// with each one's odds for a careful player. They sit above the table and leave the cup
// buttons, the action panel and the items free to tap.
class FirstRunHelp : public engine::Behaviour {
    ENGINE_COMPONENT(FirstRunHelp)
public:
    static constexpr const char* kSeenKey = "LastSip.HelpSeen";
    static constexpr int kHints = 5;
    static constexpr int kSteps = kHints + 1;  // the last: the modes
    // The mode suggested for a first game.
    static constexpr const char* kSuggested = "fair";

    engine::Ref<engine::GameObject> steps[kSteps];
    // Per mode of the rules table, in its order: the odds line and the "playing now" mark.
    std::vector<engine::Ref<engine::Text>> odds;
    std::vector<engine::Ref<engine::GameObject>> playing;

    static FirstRunHelp& Build(engine::Transform& hud);

    void Next();
    void Skip();
    // The player's choice on the last card: stored as the menu stores it; a mode other
    // than the one in play starts a new game in it (the first turn has barely begun).
    void Choose(const std::string& mode);
    int step() const { return step_; }

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& s : steps) r.Visit(s);
        r.Visit(odds);
        r.Visit(playing);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int step);
    void WriteModes();
    int step_ = -1;  // -1 before the first turn, kSteps once done
};

}  // namespace content
