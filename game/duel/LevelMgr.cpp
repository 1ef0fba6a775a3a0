/*
 * Runs the duel as a loop: RollBoom deals a rack, CheckBoom waits and starts the round of
 * whoever's turn it is, UseBoom or UseBoomEnemy begins a drink, and BoomDetermination judges it,
 * turns the round over and goes back to CheckBoom. A level's end goes through LevelUp or GameOver,
 * which deal the next level or close the game. phase_ holds off taps between these steps, and the
 * waits are tweens whose completion carries the loop on. In a game for two the second player sits
 * in the rival's place, and both rounds pass through HandOff and HandedOver first.
 */
#include "game/duel/LevelMgr.h"

#include <fmt/format.h>

#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelMotion.h"
#include "game/duel/DuelPace.h"
#include "game/duel/GameUI.h"
#include "game/duel/NPCCtrl.h"
#include "game/duel/PipBreak.h"
#include "game/duel/RackDraw.h"
#include "game/duel/RulesTable.h"
#include "game/frame/GameSounds.h"
#include "game/frame/MusicManager.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

using engine::Log;
using engine::Tweens;

const engine::MethodTable& LevelMgr::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LevelMgr>({
        {"StartGame", &LevelMgr::StartGame},
        {"ADCount", &LevelMgr::ADCount},
        {"Additions", &LevelMgr::Additions},
        {"ChangeRound", &LevelMgr::ChangeRound},
        {"ShowBoomBtn", &LevelMgr::ShowBoomBtn},
        {"HideBoomBtn", &LevelMgr::HideBoomBtn},
    });
    return table;
}

void LevelMgr::VisitRefs(engine::RefRemapper& r) {
    r.Visit(boomsList);
    r.Visit(_StartBtn);
    r.Visit(_GameUIObj);
    r.Visit(_BG);
    r.Visit(_EnemyBloodCtrl);
    r.Visit(_PlayerBloodCtrl);
    r.Visit(_GameUI);
    r.Visit(_BoomsCtrl);
    r.Visit(_NPCCtrl);
    r.Visit(_Moments);
}

void LevelMgr::Awake() {
    // A copy, so a later DuelRules::SetCurrent does not alter a duel already set up.
    rules_ = DuelRules::Current();
    players_ = playersNext == 2 ? 2 : 1;
    passesLeft_[0] = passesLeft_[1] = rules_.passesPerGame;
    GameSounds::Preload();
    // Its own creation step: found by the singleton lookup, never registered here.
    if (_GameUI) _GameUI->BoomBtnHide();
    if (_StartBtn) _StartBtn->SetActive(true);
}

void LevelMgr::Start() {
    MusicManager::GetInstance().PlayBkMusic("BkMusic");
    InvokeRepeating("ADCount", 25.f, 25.f);
    // The flag is cleared as it is read, so it starts one game and not the next as well.
    if (std::exchange(startAtOnce, false)) StartGame();
}

// Reports a game given up midway. Setting over_ first makes a second call silent, and a game that
// has ended by itself is not reported as left.
void LevelMgr::Left() {
    if (!started_ || over_) return;
    over_ = true;
    if (onGameLeft) onGameLeft(*this);
}

void LevelMgr::ADCount() { AdvertisingSystem::ADCountDown(); }

// A rack of three stands in slots 1 to 3 while its contents are numbered 0 to 2, so slot 3 is
// content 2. Other racks use the same number for both. Slot 0 of a three-cup rack gives -1, so
// callers must check the range before indexing.
int LevelMgr::ContentIndex(int slot) const {
    const int count = _BoomsCtrl ? _BoomsCtrl->boomcount : 0;
    return count == 3 ? slot - 1 : slot;
}

void LevelMgr::StartGame() {
    if (_StartBtn) _StartBtn->SetActive(false);
    started_ = true;
    passesLeft_[0] = passesLeft_[1] = rules_.passesPerGame;
    rackInLevel_ = 0;
    summary = {};
    otherLoupes_ = otherBandages_ = 1;
    hudSeat_ = 1;
    levelWins_[0] = levelWins_[1] = 0;
    lastLevelWinner_ = 0;
    if (onGameStart) onGameStart(*this);
    // Must come before the deal, which draws its numbers from DuelDice.
    DuelDice::BeginLevel(_Level);
    RefreshLevel();
    SetHpByLevel();
    // Last, because dealing also starts the first turn's wait, and by then the marks and pips
    // should be those of this level.
    RollBoom();
}

void LevelMgr::RollBoom() {
    booms.clear();
    boomsList.clear();
    // Counts the cups judged in this rack; when it reaches the rack's size, CheckBoom deals again.
    _UnlessBoom = 0;
    phase_ = Phase::Waiting;
    ++waitNumber_;
    if (_GameUI) _GameUI->BoomBtnHide();

    // Outside the game's levels the rack stays empty. One deal, whose draws anyone can
    // make again from the day or the game seed.
    RackDraw::Dealt dealt;
    if (const RulesTable::Level* row = RulesTable::LevelAt(_Level)) dealt = RackDraw::Deal(*row, DuelDice::Range);
    for (bool poison : dealt.poison) booms.push_back(poison ? WaterType::posion : WaterType::water);
    Log::Info("=====水杯随机生成完成=====");
    judged_.assign(booms.size(), false);

    std::vector<engine::GameObject*> cups;
    for (WaterType w : booms) {
        const char* path = w == WaterType::water ? "Prefab/Boom/Water" : "Prefab/Boom/Poison";
        engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(path);
        if (!tmpl) Log::Errorf("=====水杯模板缺失===== {}", path);
        // A missing template leaves a null in its place, so the positions in dealt.shown still
        // point at the right cups; the loop below skips the null.
        cups.push_back(tmpl ? &engine::Instantiate(*tmpl) : nullptr);
    }
    for (size_t slot : dealt.shown)
        if (cups[slot]) boomsList.emplace_back(cups[slot]);

    // The rule sees the number before it is raised, so a level's first rack counts as 0. This
    // overwrites any turn set earlier, which is how a new rack decides its own opener.
    isPlayerRound = rules_.PlayerDrinksFirst(rackInLevel_++);
    rackCode.clear();
    if (onRackRolled) onRackRolled(*this);
    if (_BoomsCtrl) _BoomsCtrl->ShowBoom(boomsList);
    CheckBoom();
}

void LevelMgr::CheckBoom() {
    if (static_cast<int>(booms.size()) == _UnlessBoom) {
        RollBoom();
        return;
    }
    // The tween moves nothing and serves as a timer: 4 seconds at the built-in pace, 2 at a factor
    // of 0.5. The turn is read when it completes, so a change made during the wait still counts.
    Tweens::Value(this, 0.f, 2.f, DuelPace::Seconds(4.f)).OnComplete([this] {
        ++waitNumber_;
        if (isPlayerRound) {
            PlayerRound();
        } else {
            EnemyRound();
        }
    });
}

void LevelMgr::PlayerRound() {
    Log::Info("=====玩家回合=====");
    if (_Moments) _Moments->TurnStarts(true);
    if (players_ == 2) return HandOff();
    Tweens::Value(this, 0.f, 1.f, DuelPace::Seconds(1.5f)).OnComplete([this] {
        ++waitNumber_;
        // BoomBtnShow asks whether the player may choose, so the phase has to change before it is
        // called.
        phase_ = Phase::PlayerChoosing;
        if (_GameUI) _GameUI->BoomBtnShow();
    });
}

void LevelMgr::EnemyRound() {
    Log::Info("=====电脑回合=====");
    phase_ = Phase::Waiting;
    if (_Moments) _Moments->TurnStarts(HolderTurn());
    // In a game for two this is the second player's round, so the NPC is left out of it.
    if (players_ == 2) return HandOff();
    if (_NPCCtrl) _NPCCtrl->EnemyRound();
}

void LevelMgr::HandOff() {
    phase_ = Phase::Waiting;
    Log::Infof("[players] pass to player {}", Seat());
    // The table stays hidden until the seat's player taps, so neither sees the other's
    // choice or magnifier.
    UiManager::instance()->CreatUi("HandOffUI");
}

void LevelMgr::HandedOver() {
    UiManager::instance()->CloseUiByName("HandOffUI");
    // Besides a one-player game, this turns away a call that comes when someone is already
    // choosing or drinking.
    if (players_ != 2 || phase_ != Phase::Waiting) return;
    // The HUD's items are the seat's own.
    if (_GameUI && hudSeat_ != Seat()) {
        std::swap(_GameUI->_LoupeIndex, otherLoupes_);
        std::swap(_GameUI->_BandageIndex, otherBandages_);
        _GameUI->RefreshIndex();
        hudSeat_ = Seat();
    }
    Log::Infof("[players] player {} chooses", Seat());
    Tweens::Value(this, 0.f, 1.f, DuelPace::Seconds(1.5f)).OnComplete([this] {
        phase_ = Phase::PlayerChoosing;
        if (_GameUI) _GameUI->BoomBtnShow();
    });
}

// Gives the turn away without drinking: no cup is used up and the rack's count stays as it is. A
// refusal returns false and changes nothing. The other round starts directly, without CheckBoom's
// wait, so the buttons and the action panel have to be put away here.
bool LevelMgr::PassTurn() {
    if (!MayPass()) return false;
    --passesLeft_[SeatIndex()];
    phase_ = Phase::Waiting;
    if (_GameUI) {
        _GameUI->BoomBtnHide();
        if (_GameUI->_LoupeUI) _GameUI->_LoupeUI->SetActive(false);
    }
    Log::Info("=====玩家让对手先喝=====");
    // The second player of a game for two passes to the first.
    isPlayerRound = !isPlayerRound;
    isPlayerRound ? PlayerRound() : EnemyRound();
    return true;
}

void LevelMgr::UseBoom(int index) {
    // One drink at a time, and only on the player's own turn; the second player of a game
    // for two drinks as the first does, the glass up to his eye.
    if (!PlayerMayChoose()) return;
    // When BoomsCtrl refuses the slot, the phase stays on choosing and the player can pick again.
    if (_BoomsCtrl && _BoomsCtrl->UseBoom(index)) {
        // Two numbers are kept for one cup: its place in `booms`, which BoomDetermination judges
        // by, and the slot it stood in.
        _boomIndex = ContentIndex(index);
        drinkSlot_ = index;
        phase_ = Phase::Drinking;
        if (_Moments) _Moments->DrinkStarts(DuelPace::Seconds(2.f));
    }
}

// Does the same bookkeeping as UseBoom but does not check the turn, which is left to the caller.
// Null means the slot gave no cup, and then the phase and the indices are untouched.
CupCtrl* LevelMgr::UseBoomEnemy(int key) {
    CupCtrl* cup = _BoomsCtrl ? _BoomsCtrl->UseBoomEnemy(key) : nullptr;
    if (!cup) {
        Log::Info("=====炸弹使用错误=====");
        return nullptr;
    }
    _boomIndex = ContentIndex(key);
    drinkSlot_ = key;
    phase_ = Phase::Drinking;
    return cup;
}

// One letter per cup in the order of `booms`, so poison, water, water reads PWW. Cups already
// drunk stay in it.
std::string LevelMgr::RackText() const {
    std::string text;
    for (WaterType w : booms) text += w == WaterType::posion ? 'P' : 'W';
    return text;
}

// Goes by what has been judged, so a cup being drunk still counts until BoomDetermination marks
// it. StandingMix goes by the cups BoomsCtrl reports as used instead.
int LevelMgr::CupsLeft(WaterType w) const {
    int left = 0;
    for (size_t i = 0; i < booms.size(); ++i)
        if (booms[i] == w && (i >= judged_.size() || !judged_[i])) ++left;
    return left;
}

// Takes a slot. One outside the rack also gives false, so false alone does not prove there is
// water.
bool LevelMgr::GetIsBoom(int index) {
    const int i = ContentIndex(index);
    return i >= 0 && i < static_cast<int>(booms.size()) && booms[i] == WaterType::posion;
}

const std::map<int, engine::Ref<CupCtrl>>* LevelMgr::GetBoomNum() {
    return _BoomsCtrl ? _BoomsCtrl->GetBoomCount() : nullptr;
}

// Judges the cup that UseBoom or UseBoomEnemy recorded and returns whether it was poisoned. Water
// or poison, the turn goes to the other side, unless the hit ended the level or the game.
bool LevelMgr::BoomDetermination() {
    // Raised before anything is compared: the tests for the rack's last cup below, and
    // CheckBoom's, expect this cup to be included.
    ++_UnlessBoom;
    phase_ = Phase::Waiting;
    ++waitNumber_;
    if (_boomIndex < 0 || _boomIndex >= static_cast<int>(booms.size())) {
        Log::Errorf("=====炸弹使用错误===== {}", _boomIndex);
        return false;
    }
    if (isPlayerRound) {
        ++summary.cupsDrunk;
        // Water counts as a dodge only while poison still stands among the unused cups; with none
        // left there was nothing to dodge.
        if (booms[_boomIndex] == WaterType::water && PoisonStanding()) ++summary.poisonDodged;
    }
    if (static_cast<size_t>(_boomIndex) < judged_.size()) judged_[static_cast<size_t>(_boomIndex)] = true;
    if (_UnlessBoom == static_cast<int>(booms.size()) && onRackJudged) onRackJudged(*this);
    if (_Moments)
        _Moments->Judged(HolderTurn(), booms[_boomIndex] == WaterType::posion,
                         _UnlessBoom == static_cast<int>(booms.size()));
    if (booms[_boomIndex] == WaterType::posion) {
        BloodCtrl* drinker = isPlayerRound ? _PlayerBloodCtrl.Get() : _EnemyBloodCtrl.Get();
        // Read before the hit, which can deal the next level's rack and set a new turn before it
        // returns.
        const bool wasPlayer = HolderTurn();
        const bool ended = drinker ? drinker->Hit(_hitDamage) : false;
        if (wasPlayer) {
            GameSounds::PlayerPoisoned();
            if (_GameUIObj && !DuelMotion::Reduced())
                Tweens::ShakePosition(_GameUIObj->transform(), DuelPace::Seconds(2.f), 3.f, 10, 90.f, false, true);
        } else {
            MusicManager::GetInstance().PlaySound("Bomb");
            BGShake();
        }
        // After a won level the new rack has already set the turn to the player.
        if (!ended) isPlayerRound = !isPlayerRound;
        Log::Info("<color=red>水杯有毒</color>");
        // Back to 1 after each judged cup, poisoned or not, so the extra damage from Additions
        // lasts for one drink.
        _hitDamage = 1;
        // After a won level RollBoom has already started the new rack's wait; a second CheckBoom
        // would run two turns side by side.
        if (!ended) CheckBoom();
        if (!ended && _Moments) _Moments->TurnPasses(HolderTurn());
        return true;
    }
    isPlayerRound = !isPlayerRound;
    GameSounds::Relief();
    Log::Info("<color=green>水杯没毒</color>");
    _hitDamage = 1;
    CheckBoom();
    // Called after CheckBoom on purpose: if that dealt a new rack, the turn announced is the new
    // opener's and not simply the other side's.
    if (_Moments) _Moments->TurnPasses(HolderTurn());
    return false;
}

void LevelMgr::LevelUp() {
    if (players_ == 2) return SeatWinsLevel(1);
    if (_Moments) _Moments->LevelEnds();
    ++waitNumber_;
    if (_Level == RulesTable::LastLevel()) {
        // Set before the callback, so that leaving the screen afterwards is not reported by Left
        // as a game given up.
        over_ = true;
        if (onGameEnd) onGameEnd(*this, true);
        GameSounds::Win();
        // The clip takes the screen: no breaking pip is left drawn over it.
        for (BloodCtrl* pips : {_EnemyBloodCtrl.Get(), _PlayerBloodCtrl.Get()})
            if (pips)
                for (auto& fx : pips->_BreakFx)
                    if (fx) fx->gameObject().SetActive(false);
        if (_GameUI) _GameUI->WinGameVideo();
        return;
    }
    GameSounds::LevelWon();
    NextLevel();
}

// The level number goes up first because the dice, the deal, the pips and the marks are all looked
// up by it. The rack number returns to 0 so that the question of who opens starts afresh.
void LevelMgr::NextLevel() {
    ++_Level;
    rackInLevel_ = 0;
    DuelDice::BeginLevel(_Level);
    RollBoom();
    SetHpByLevel();
    RefreshLevel();
    UiManager::instance()->CreatUi("LevelUpUI");
}

void LevelMgr::SeatWinsLevel(int seat) {
    // Two people play every level; the one who wins more of them wins the game.
    ++levelWins_[seat - 1];
    lastLevelWinner_ = seat;
    Log::Infof("[players] player {} wins level {}", seat, _Level + 1);
    if (_Moments) _Moments->LevelEnds();
    if (_Level < RulesTable::LastLevel()) {
        GameSounds::LevelWon();
        NextLevel();
        return;
    }
    // Levels are compared after the last one: 2 to 1 for the first seat plays the win clip, and 1
    // to 2 shows the game-over screen. The callback's flag likewise means that the first seat won.
    const bool first = levelWins_[0] > levelWins_[1];
    over_ = true;
    if (onGameEnd) onGameEnd(*this, first);
    if (first) {
        GameSounds::Win();
        if (_GameUI) _GameUI->WinGameVideo();
    } else {
        GameSounds::GameOver();
        UiManager::instance()->CreatUi("GameOverUI");
    }
}

void LevelMgr::GameOver() {
    // With two players, the first seat's defeat is a level for the second, and the game goes on if
    // levels remain.
    if (players_ == 2) return SeatWinsLevel(2);
    if (_Moments) _Moments->LevelEnds();
    ++waitNumber_;
    over_ = true;
    if (onGameEnd) onGameEnd(*this, false);
    GameSounds::GameOver();
    UiManager::instance()->CreatUi("GameOverUI");
}

void LevelMgr::SetHpByLevel() {
    const RulesTable::Level* row = RulesTable::LevelAt(_Level);
    if (!row) return;
    for (BloodCtrl* side : {_EnemyBloodCtrl.Get(), _PlayerBloodCtrl.Get()})
        if (side) {
            side->SetCap(row->pips);
            side->SetBlood(row->pips, false);
        }
}

bool LevelMgr::UseBandage() {
    // The pips of whoever is choosing: the second player's are the rival's seat's.
    BloodCtrl* pips = players_ == 2 && !isPlayerRound ? _EnemyBloodCtrl.Get() : _PlayerBloodCtrl.Get();
    const int hp = pips ? pips->_Hp : 0;
    const RulesTable::Level* row = RulesTable::LevelAt(_Level);
    // A bandageCap of 0 means no limit. With a cap of 3, a side at 3 pips is refused and one at 2
    // is healed.
    if (row && row->bandageCap > 0 && hp >= row->bandageCap) return false;
    if (pips) pips->SetBlood(1, true);
    GameSounds::Heal();
    return true;
}

// Raises the next hit from 1 to 2 and no further: a second call returns false until a cup has been
// judged.
bool LevelMgr::Additions() {
    if (_hitDamage > 1) return false;
    ++_hitDamage;
    return true;
}

// Flips the turn without starting a round, so it takes effect when CheckBoom's wait runs out.
void LevelMgr::ChangeRound() { isPlayerRound = !isPlayerRound; }

void LevelMgr::RefreshLevel() {
    if (_GameUI) _GameUI->RefreshLevelShow(_Level);
}

void LevelMgr::ShowBoomBtn() {
    if (_GameUI) _GameUI->BoomBtnShow();
}

void LevelMgr::HideBoomBtn() {
    if (_GameUI) _GameUI->BoomBtnHide();
}

void LevelMgr::BGShake() {
    engine::Image* bg = _BG.Get();
    // Flashing between black and white is what the reduced-motion setting leaves out.
    if (!bg || DuelMotion::Reduced()) return;
    const glm::vec4 black(0, 0, 0, 1), white(1, 1, 1, 1);
    const float step = DuelPace::Seconds(0.5f);
    auto get = [bg] { return bg->color; };
    auto set = [bg](glm::vec4 c) { bg->color = c; };
    // Each step starts when the one before completes: black, white, black, white, ending on white.
    // Four steps of 0.5 seconds take 2 at the built-in pace. The lambdas capture by value because
    // they run long after this method has returned.
    engine::Tweens::Color(bg, get, set, black, step).OnComplete([bg, get, set, black, white, step] {
        engine::Tweens::Color(bg, get, set, white, step).OnComplete([bg, get, set, black, white, step] {
            engine::Tweens::Color(bg, get, set, black, step).OnComplete([bg, get, set, white, step] {
                engine::Tweens::Color(bg, get, set, white, step);
            });
        });
    });
}

// Looks at unused cups alone. BoomDetermination asks it after a drink to learn whether there was
// poison left to avoid.
bool LevelMgr::PoisonStanding() const {
    if (!_BoomsCtrl) return false;
    for (const auto& [slot, cup] : _BoomsCtrl->boomDic) {
        const int i = ContentIndex(slot);
        if (!BoomsCtrl::IsUsed(cup) && i >= 0 && i < static_cast<int>(booms.size()) && booms[i] == WaterType::posion)
            return true;
    }
    return false;
}

// Gives how many of each kind stand and never which slot holds which, so a choice based on it
// rests on odds. Slots that match no content are left out, and without a BoomsCtrl the mix stays
// as first built.
LevelMgr::Mix LevelMgr::StandingMix() const {
    Mix mix;
    if (!_BoomsCtrl) return mix;
    for (const auto& [slot, cup] : _BoomsCtrl->boomDic) {
        const int i = ContentIndex(slot);
        if (BoomsCtrl::IsUsed(cup) || i < 0 || i >= static_cast<int>(booms.size())) continue;
        ++(booms[i] == WaterType::posion ? mix.poison : mix.water);
    }
    return mix;
}
