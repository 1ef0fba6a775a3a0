#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/modes/RedrawStamp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The menu's own part: the rule mode chosen before the start, the results of the chosen
// mode and the last game, and the daily challenge.
class ModeMenu : public engine::Behaviour {
    ENGINE_COMPONENT(ModeMenu)
public:
    // One button per row of the rules table, in its order.
    std::vector<engine::Ref<engine::Image>> modeBtns;
    engine::Ref<engine::Text> modeInfo, results, lastGame, dailyLabel;
    engine::Ref<engine::GameObject> dailyBtn;
    // The rival of a mode with one: the button that turns to the next, its caption, and
    // his line with a careful and a random player's chances against him.
    engine::Ref<engine::GameObject> rivalBtn;
    engine::Ref<engine::Text> rivalLabel, rivalInfo;
    // One player or two on this device.
    engine::Ref<engine::Image> playersBtn;
    engine::Ref<engine::Text> playersLabel;

    // The rule mode of that name (the buttons pass their row's).
    void Choose(const std::string& mode);
    // The name of a mode's button on the card: "ClassicBtn" for "classic".
    static std::string ButtonName(const std::string& mode);
    void NextRival();
    void TogglePlayers();
    // "Careful player wins 51% · random 11%": against this rival in the chosen mode, from
    // the exact model.
    static std::string RivalOdds(const std::string& rival);
    // The last games kept, to watch again or share.
    void OpenRecords();
    // Plays today's challenge, once a day.
    void Daily();
    // Runs just before the menu's start: an armed challenge begins.
    void BeforeStart();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(modeBtns);
        r.Visit(modeInfo);
        r.Visit(results);
        r.Visit(lastGame);
        r.Visit(dailyLabel);
        r.Visit(dailyBtn);
        r.Visit(rivalBtn);
        r.Visit(rivalLabel);
        r.Visit(rivalInfo);
        r.Visit(playersBtn);
        r.Visit(playersLabel);
    }

    // The colours of a choice that is on and one that is off.
    static constexpr glm::vec4 kOn{0.80f, 0.55f, 0.12f, 1.f};
    static constexpr glm::vec4 kOff{0.32f, 0.30f, 0.28f, 1.f};

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    RedrawStamp stamp_;
    // The players' switch where the card puts it, beside the rival's; without a rival it
    // moves to the middle and this far down.
    static constexpr float kPlayersDrop = 60.f;
    glm::vec2 playersAt_{0.f};
    std::string day_;
    float sinceDayCheck_ = 0.f;
};
