#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HudBanner;
class ScreenFlash;

// What the duel shows around its own steps, so no moment passes unseen: whose turn it is,
// what every judged drink held, the player's poison hitting home, items granted for an
// advertisement. The duel calls it at those moments; it changes nothing of the duel
// itself. (The sounds of those moments are GameSounds'.)
class DuelMoments : public engine::Behaviour {
    ENGINE_COMPONENT(DuelMoments)
public:
    engine::Ref<HudBanner> _TurnBanner;
    engine::Ref<HudBanner> _ResultBanner;
    engine::Ref<HudBanner> _Toast;
    engine::Ref<ScreenFlash> _Flash;

    // Seconds each kind of message stays up (game time).
    static constexpr float kTurnSeconds = 1.6f;
    static constexpr float kResultSeconds = 2.2f;
    static constexpr float kToastSeconds = 2.4f;
    // The last result of a rack gives way sooner: the next rack is shown once it is gone.
    static constexpr float kLastResultSeconds = 1.2f;

    void TurnStarts(bool player);
    // `lastOfRack`: every cup of the rack has now been judged.
    void Judged(bool player, bool poison, bool lastOfRack = false);
    // The judgment passed the turn: to the rival, it is announced once the result is read,
    // before he reaches for a cup.
    void TurnPasses(bool toPlayer);
    // A drink starts: the cup reaches the drinker's lips in `carrySeconds` of game time.
    // The turn's banner has faded out by kGoneByShare of that, so it never covers the cup at
    // anybody's lips, however the player hurries.
    void DrinkStarts(float carrySeconds);
    static constexpr float kGoneByShare = 0.6f;
    // A turn banner just put up is seen this long (built pace) before the rival's hand moves.
    static constexpr float kSeenBeforeReach = 0.5f;
    // How much longer, in game seconds, the turn's banner needs to have been seen so; 0 when
    // none is up.
    float TurnBannerUnseenFor() const;
    // A result is up that the next rack's presentation waits for.
    bool ResultShowing() const;
    // A level or the game ended: its end screen says what happened, and a banner left
    // waiting behind it would greet the next rack with the last one's news.
    void LevelEnds();
    // An item given at once for a requested advertisement: `loupe` for the magnifier,
    // else the bandage.
    void AdGranted(bool loupe);
    // An empty item whose advertisement the rules do not allow (again) this level.
    void NoAdLeft(bool loupe);
    // The switch's pass could not be used: none left this game, no bandage to pay with,
    // or not now (only on the player's turn, before the rack's first drink or look).
    void NoPass(bool noneLeft, bool noBandage);

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    // A toast waits out the advertisement it speaks of, so it is read after it.
    void Update() override;

private:
    bool rivalTurnPending_ = false;
    bool rivalTurnShown_ = false;
    // The last judgment was the rack's last cup.
    bool rackOver_ = false;
};
