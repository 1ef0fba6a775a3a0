#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelRules.h"
#include "game/duel/RackDraw.h"
#include "game/frame/MonoSingleton.h"

namespace engine {
class Image;
}
class BloodCtrl;
class GameUI;
class BoomsCtrl;
class NPCCtrl;
class CupCtrl;
class DuelMoments;

// Runs the duel: levels, racks of cups, alternating turns with fixed waits, the judgment
// of every drink, pips, the next level, the win clip and the game-over screen.
class LevelMgr : public MonoSingleton<LevelMgr> {
    ENGINE_COMPONENT(LevelMgr)
public:
    enum class WaterType : int32_t { water = 0, posion = 1 };
    enum class Boom : int32_t { Bombshell = 0, Bomb = 1 };

    std::vector<WaterType> booms;
    std::vector<engine::Ref<engine::GameObject>> boomsList;
    engine::Ref<engine::GameObject> _StartBtn;
    engine::Ref<engine::GameObject> _GameUIObj;
    engine::Ref<engine::Image> _BG;
    int32_t _Level = 0;
    int32_t _ChangeCount = 5;
    int32_t _boomIndex = 0;
    int32_t _UnlessBoom = 0;
    engine::Ref<BloodCtrl> _EnemyBloodCtrl;
    engine::Ref<BloodCtrl> _PlayerBloodCtrl;
    engine::Ref<GameUI> _GameUI;
    engine::Ref<BoomsCtrl> _BoomsCtrl;
    engine::Ref<NPCCtrl> _NPCCtrl;
    int32_t _hitDamage = 1;
    bool isPlayerRound = true;
    // Banners, flashes and sounds around the duel's steps; may be absent.
    engine::Ref<DuelMoments> _Moments;

    void StartGame();
    void LevelUp();
    void GameOver();
    void RollBoom();
    void CheckBoom();
    const std::map<int, engine::Ref<CupCtrl>>* GetBoomNum();
    void UseBoom(int index);
    bool GetIsBoom(int index);
    CupCtrl* UseBoomEnemy(int key);
    bool BoomDetermination();
    bool UseBandage();
    bool Additions();
    void ChangeRound();
    void RefreshLevel();
    void ShowBoomBtn();
    void HideBoomBtn();
    int GetChangeCount() const { return _ChangeCount; }
    void SetChangeCount(int x) { _ChangeCount -= x; }
    void SetHpByLevel();
    void BGShake();

    // Where the duel stands between the specified waits: waiting out a wait (presentation,
    // the pause before a turn, the opponent picking), the player choosing, or a drink under
    // way until its judgment.
    enum class Phase { Waiting, PlayerChoosing, Drinking };
    Phase phase() const { return phase_; }

    // True while the player may pick a cup: the player's turn has shown its buttons and
    // no drink is under way. The HUD only shows cup buttons then.
    bool PlayerMayChoose() const { return (isPlayerRound || players_ == 2) && phase_ == Phase::PlayerChoosing; }
    bool DrinkInProgress() const { return phase_ == Phase::Drinking; }
    // The rules' pass (Fair duel's switch): how many are left this game, whether one may
    // be used now (the player's turn, before the rack's first drink), and using it: the
    // rival opens the rack in the player's stead.
    // In a game for two each seat has its own, and a pass gives the rack to the other seat.
    int PassesLeft() const { return passesLeft_[SeatIndex()]; }
    bool MayPass() const { return PassesLeft() > 0 && PlayerMayChoose() && _UnlessBoom == 0; }
    bool PassTurn();
    // A fixed wait is running that the player may hurry: the game is on, nobody is choosing.
    bool InFixedWait() const { return started_ && !over_ && phase_ != Phase::PlayerChoosing; }
    // Counts the duel's steps (a rack presented, a wait over, a judgment, a level's end),
    // so a wait can be told apart from the next.
    int WaitNumber() const { return waitNumber_; }
    // The slot of the cup being drunk, or -1 when no drink is under way.
    int DrinkingSlot() const { return phase_ == Phase::Drinking ? drinkSlot_ : -1; }
    // Cups of the current rack holding `w` that are not judged yet.
    int CupsLeft(WaterType w) const;

    // Set by the result card's "Play again": the next duel starts as its scene starts, without
    // waiting for its start button. Used once.
    static inline bool startAtOnce = false;
    // Told once when a whole game ends, won or lost (for the results and the daily try).
    static inline std::function<void(const LevelMgr&, bool won)> onGameEnd;
    // Told once when a game is left before its end: the duel's scene goes (the menu) or
    // the program quits (the window closed).
    static inline std::function<void(const LevelMgr&)> onGameLeft;
    // How many people play the next duel: 1, or 2 on one device (the second takes the
    // rival's seat, his pips and his drinks, with items of his own).
    static inline int playersNext = 1;
    int Players() const { return players_; }
    // Levels each seat has won this game (a game for two plays all three).
    int LevelsWon(int seat) const { return seat == 1 || seat == 2 ? levelWins_[seat - 1] : 0; }
    // The seat that won the last level ended (0 before the first).
    int LastLevelWinner() const { return lastLevelWinner_; }
    // Whose turn it is: 1 the player's seat, 2 the rival's (a person in a game for two).
    int Seat() const { return isPlayerRound ? 1 : 2; }
    // The one whose turn it is holds the device: the player, or either seat in a game for
    // two. His drink is the close-up to the eye, and the duel speaks to him as "you".
    bool HolderTurn() const { return isPlayerRound || players_ == 2; }
    // The hand-off screen's tap: the seat's player has the device; his turn goes on.
    void HandedOver();
    // Told when a game starts, before its first rack.
    static inline std::function<void(LevelMgr&)> onGameStart;
    // Told when a rack is rolled (before anyone may choose) and when its last cup is judged.
    static inline std::function<void(LevelMgr&)> onRackRolled;
    static inline std::function<void(const LevelMgr&)> onRackJudged;
    // The short code of the rack's commitment, for the ledger chip; empty when none was made.
    std::string rackCode;
    // The rack in play in slot order, 'P' poison and 'W' water.
    std::string RackText() const;

    // The rules this duel plays by, fixed when the scene starts.
    const DuelRules& Rules() const { return rules_; }
    void SetRules(const DuelRules& rules) { rules_ = rules; }

    // What the player did this game, for the results and the last game's summary.
    struct Summary {
        int cupsDrunk = 0;
        int poisonDodged = 0;  // safe drinks while poison still stood
        int itemsUsed = 0;
    };
    Summary summary;

    // What the standing cups hold, as both sides can count it from the mix shown.
    struct Mix {
        int water = 0;
        int poison = 0;
    };
    Mix StandingMix() const;

    // Fisher-Yates on the racks' generator: every order equally likely, and replayable
    // from the run's seed (or the day's, for the daily challenge).
    template <class T>
    static std::vector<T>& Outoforder(std::vector<T>& bag);

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { Left(); }
    void OnApplicationQuit() override { Left(); }

private:
    void Left();
    void PlayerRound();
    void EnemyRound();
    void ADCount();
    int ContentIndex(int slot) const;
    bool PoisonStanding() const;

    // A turn of a game for two: the hand-off screen first, then the seat's choice.
    void HandOff();
    void NextLevel();
    void SeatWinsLevel(int seat);
    Phase phase_ = Phase::Waiting;
    int players_ = 1;
    // The items of the seat that is not at the HUD (the HUD shows whose turn it is).
    int otherLoupes_ = 1, otherBandages_ = 1;
    int hudSeat_ = 1;
    int levelWins_[2] = {0, 0};
    int lastLevelWinner_ = 0;
    DuelRules rules_;
    int rackInLevel_ = 0;
    int drinkSlot_ = -1;
    int waitNumber_ = 0;
    bool started_ = false;
    int passesLeft_[2] = {0, 0};
    int SeatIndex() const { return players_ == 2 ? Seat() - 1 : 0; }
    bool over_ = false;
    // Per content index: judged already.
    std::vector<bool> judged_;
};

template <class T>
std::vector<T>& LevelMgr::Outoforder(std::vector<T>& bag) {
    return RackDraw::Shuffle(bag, DuelDice::Range);
}
