#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CupCtrl;

namespace content {

// Plays the game through its real controls, as a player would tap them: menu start, cup
// buttons, the action panel, the items and the level-won screen. It chooses cups with the
// seeded generator, sometimes looks through the magnifier (and then never drinks a cup it
// saw was poison if another is left) and ends the run once the game is over: when the
// menu is back, or at the end screen if it started in the duel scene.
class AutoplayBot : public engine::Behaviour {
    ENGINE_COMPONENT(AutoplayBot)
public:
    // Unscaled seconds between two taps, so the game's own waits show on screen.
    float thinkSeconds = 0.35f;
    // How often it looks at the screen while there is nothing to tap.
    static constexpr float kPollSeconds = 0.1f;
    // Unscaled seconds spent looking at the cups before choosing one.
    float deliberateSeconds = 2.f;
    // Unscaled seconds with no control of the game taken: far longer than any of the game's
    // waits, so the run is stuck (a panel that stops the clock and is not on top, a scene
    // with no controls), and the bot gives up with exit code kStuckExitCode.
    float giveUpSeconds = 120.f;
    static constexpr int kStuckExitCode = 3;
    // How it hurries the duel's waits: not at all, holding the pointer on the table, double
    // tapping it at each wait, or both. Each exchange (from its drink to its next chance
    // to choose) is then logged with its length in unscaled seconds.
    enum class Hurry { None, Hold, Tap, Both };
    Hurry hurry = Hurry::None;
    bool timeExchanges = false;
    // Unscaled seconds it stays on the menu a finished game brought back (its result card)
    // before it ends the run: for a picture of it.
    float lingerAtEnd = 0.f;
    static bool ParseHurry(const std::string& name, Hurry& out);
    // What happened, for the run's last lines.
    int levelsWon = 0;
    bool won = false;
    bool lost = false;

    // The standing cups it believes it knows, by slot: true for poison.
    std::vector<std::pair<int, bool>> Known() const;

    // Creates the bot on an object that survives scene loads.
    static AutoplayBot& Spawn();

protected:
    void Awake() override;
    void Update() override;

private:
    bool Tap(engine::GameObject* control);
    bool TapChild(const char* panel, const char* child);
    void PlayTurn();
    int KnownPoison(int slot) const;  // 1 poison, 0 water, -1 unknown
    void Learn(int slot, bool poison);
    void LearnPutBack();
    void Finish();
    void GiveUp();
    void HurryTheDuel();
    void TimeExchange();

    float wait_ = 0.f;
    float sinceTap_ = 0.f;
    bool menuFlow_ = false;
    bool ended_ = false;
    bool levelUpSeen_ = false;
    int chosenSlot_ = -1;
    int lookedSlot_ = -1;  // the magnifier's cup until its reveal is read
    bool lookedThisTurn_ = false;
    bool bandagedThisTurn_ = false;
    bool onlyPoisonLeft_ = false;
    bool deliberated_ = false;
    std::vector<std::pair<engine::Ref<CupCtrl>, bool>> knowledge_;
    // The cup buttons shown, and those known safe, unknown and poison, as PlayTurn sorted them.
    std::vector<int> shown_, safe_, unknown_, poison_;
    bool pressing_ = false;
    double lastDoubleTap_ = -1.0;
    double drankAt_ = -1.0;
};

}  // namespace content
