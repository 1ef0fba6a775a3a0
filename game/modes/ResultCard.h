#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/modes/Results.h"

namespace engine {
class Text;
}

// The card the menu opens on after a lost game: how far the player got, the cups drunk and
// the poison dodged, the mode's best and streak, and a large "Play again" that starts the
// same mode at once (its button then starts the game as the menu's does). Closed, the menu
// is as always.
class ResultCard : public engine::Behaviour {
    ENGINE_COMPONENT(ResultCard)
public:
    engine::Ref<engine::GameObject> _Card;
    engine::Ref<engine::Text> _Reached, _Cups, _Best;

    // A game was lost in `mode`: the next menu opens on its card.
    static void Arm(const GameRecord& game, const std::string& mode);
    static bool Armed();

    // The lines of a card, in the current language.
    static std::string ReachedLine(const GameRecord& game);
    static std::string CupsLine(const GameRecord& game);
    static std::string BestLine(const Results::Tally& tally);

    void PlayAgain();
    // The game just lost, looked back on (the review page over the card).
    void Review();
    void Close();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Start() override;

private:
    std::string mode_;
};
