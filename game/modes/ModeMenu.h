#pragma once
#include <string>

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
    engine::Ref<engine::Image> classicBtn, fairBtn;
    engine::Ref<engine::Text> modeInfo, results, lastGame, dailyLabel;
    engine::Ref<engine::GameObject> dailyBtn;
    // The Fair duel's rival: the button that turns to the next one, its caption and his
    // line with a careful and a random player's chances against him.
    engine::Ref<engine::GameObject> rivalBtn;
    engine::Ref<engine::Text> rivalLabel, rivalInfo;

    void ChooseClassic();
    void ChooseFair();
    void NextRival();
    // The last games kept, to watch again or share.
    void OpenRecords();
    // "Careful player 51% · random 11%": against this rival, from the exact model.
    static std::string RivalOdds(const std::string& rival);
    // Plays today's challenge, once a day.
    void Daily();
    // Runs just before the menu's start: an armed challenge begins.
    void BeforeStart();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(classicBtn);
        r.Visit(fairBtn);
        r.Visit(modeInfo);
        r.Visit(results);
        r.Visit(lastGame);
        r.Visit(dailyLabel);
        r.Visit(dailyBtn);
        r.Visit(rivalBtn);
        r.Visit(rivalLabel);
        r.Visit(rivalInfo);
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
    std::string day_;
    float sinceDayCheck_ = 0.f;
};
