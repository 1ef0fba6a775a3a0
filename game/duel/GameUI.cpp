/*
 * Turns taps on the duel's HUD into moves and keeps the item counts of whoever is choosing. A
 * chosen cup's slot waits in cupIndex while the action panel is open, and from there the player
 * drinks it through LevelMgr, looks into it or goes back to the buttons. A tap on an item with
 * none left either grants one at once or, where the rules say so, asks for an advertisement whose
 * reward comes back through AddLoupe or AddBandage. The light switch spends a change, or under
 * rules with passes gives the opening drink away for a bandage.
 */
#include "game/duel/GameUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/SeenCupTags.h"
#include "game/duel/ShowWaterUI.h"
#include "game/frame/GameSounds.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

using engine::Log;

const engine::MethodTable& GameUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<GameUI>({
        {"BoomBtnShow", &GameUI::BoomBtnShow},
        {"BoomBtnHide", &GameUI::BoomBtnHide},
        {"DrinkWater", &GameUI::DrinkWater},
        {"UseLoupe", &GameUI::UseLoupe},
        {"CloseLoupeUI", &GameUI::CloseLoupeUI},
        {"UseBandage", &GameUI::UseBandage},
        {"AddLoupe", &GameUI::AddLoupe, engine::MethodTable::Caller::Host},
        {"AddBandage", &GameUI::AddBandage, engine::MethodTable::Caller::Host},
        {"AdWatched", &GameUI::AdWatched, engine::MethodTable::Caller::Host},
        {"ChangeLight", &GameUI::ChangeLight},
        {"OpenSetting", &GameUI::OpenSetting},
        {"WinGameVideo", &GameUI::WinGameVideo},
        {"ShowBag", &GameUI::ShowBag},
        {"HideBag", &GameUI::HideBag},
        {"Addittions", &GameUI::Addittions},
    });
    return table;
}

void GameUI::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_LevelMarkList);
    r.Visit(_BoomBtnList);
    r.Visit(_WinVideo);
    r.Visit(_Loupe);
    r.Visit(_Bandage);
    r.Visit(_LoupeUI);
    r.Visit(_LoupeTxt);
    r.Visit(_BandageTxt);
}

void GameUI::Start() {
    _LoupeIndex = 1;
    _BandageIndex = 1;
}

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
// Null both without a level and for a level that has no moments, so callers need a single test.
DuelMoments* Moments() {
    LevelMgr* level = LevelMgr::instance();
    return level ? level->_Moments.Get() : nullptr;
}
}  // namespace

// The marks lie in three groups of three, one group per level. The first of each group always
// shows, then the third for the current level and the second for the other two: level 1 lights 0,
// 3 and 6, then 1, 5 and 7. A level outside 0 to 2 keeps just the first marks.
void GameUI::RefreshLevelShow(int level) {
    for (auto& m : _LevelMarkList) Show(m, false);
    auto mark = [this](size_t i) {
        if (i < _LevelMarkList.size()) Show(_LevelMarkList[i], true);
    };
    mark(0);
    mark(3);
    mark(6);
    if (level < 0 || level > 2) return;
    for (int g = 0; g < 3; ++g) mark(static_cast<size_t>(3 * g + (g == level ? 2 : 1)));
}

void GameUI::BoomBtnShow() {
    LevelMgr* level = LevelMgr::instance();
    // Buttons only while the player may choose: not during a drink or the opponent's turn,
    // and not over the open action panel.
    if (!level->PlayerMayChoose() || (_LoupeUI && _LoupeUI->activeSelf())) return;
    const BoomsCtrl::SlotMap* map = level->_BoomsCtrl ? level->_BoomsCtrl->GetBoomCount() : nullptr;
    if (!map) return;
    // A cup's slot is also the index of its button. This loop shows buttons and hides none, so a
    // used cup's button stays away because BoomBtnHide ran before.
    for (const auto& [slot, cup] : *map)
        if (!BoomsCtrl::IsUsed(cup) && slot >= 0 && slot < static_cast<int>(_BoomBtnList.size()))
            Show(_BoomBtnList[slot], true);
    Show(_Loupe, true);
    Show(_Bandage, true);
    RefreshIndex();
}

void GameUI::BoomBtnHide() {
    for (auto& b : _BoomBtnList) Show(b, false);
    Show(_Loupe, false);
    Show(_Bandage, false);
}

// The index is a table slot, not a place in the rack's contents; LevelMgr does that conversion. It
// is stored because DrinkWater and UseLoupe take no argument.
void GameUI::UseBoom(int index) {
    BoomBtnHide();
    Show(_LoupeUI, true);
    cupIndex = index;
    GameSounds::CupChosen();
}

// LevelMgr checks again that the player may choose, so a tap that comes too late starts no drink.
void GameUI::DrinkWater() {
    Show(_LoupeUI, false);
    LevelMgr::instance()->UseBoom(cupIndex);
}

void GameUI::RefreshIndex() {
    if (_LoupeTxt) _LoupeTxt->SetText(std::to_string(_LoupeIndex));
    if (_BandageTxt) _BandageTxt->SetText(std::to_string(_BandageIndex));
}

void GameUI::UseLoupe() {
    if (_LoupeIndex >= 1) {
        --_LoupeIndex;
        ++LevelMgr::instance()->summary.itemsUsed;
        RefreshIndex();
        const bool poison = LevelMgr::instance()->GetIsBoom(cupIndex);
        poison ? GameSounds::LoupePoison() : GameSounds::LoupeWater();
        // Besides marking the cup for the player, the tag is what ChangeLight reads to tell that
        // the rack has been looked at.
        if (auto* tags = gameObject().GetComponent<SeenCupTags>()) tags->Remember(cupIndex, poison);
        if (engine::GameObject* popup = UiManager::instance()->CreatUi("ShowWaterUI"))
            if (auto* tips = popup->GetComponent<ShowWaterUI>()) tips->InitTips(poison);
        // A look does not end the turn: the panel closes and the cup buttons return for another
        // choice.
        CloseLoupeUI();
        return;
    }
    Log::Info("=====放大镜道具数量不够=====");
    // With none left the rules part ways. On watched advertisements the count stays at zero until
    // the host reports back; otherwise the item is added right away, and a further tap is needed
    // to use it.
    if (LevelMgr::instance()->Rules().itemsOnWatchedAd) {
        RequestItemAd(LoupeAd(), "AddLoupe", LevelMgr::instance()->Rules().adLoupesPerLevel);
        return;
    }
    AdvertisingSystem::ADShowAward("AddLoupe");
    ++_LoupeIndex;
    RefreshIndex();
    if (DuelMoments* m = Moments()) m->AdGranted(true);
}

// The panel has to go first, as BoomBtnShow refuses to show anything while it is open.
void GameUI::CloseLoupeUI() {
    Show(_LoupeUI, false);
    BoomBtnShow();
}

void GameUI::UseBandage() {
    if (_BandageIndex >= 1) {
        --_BandageIndex;
        ++LevelMgr::instance()->summary.itemsUsed;
        RefreshIndex();
        // The count is kept here, but the healing is LevelMgr's, which knows whose pips are meant
        // and the level's cap.
        LevelMgr::instance()->UseBandage();
        return;
    }
    Log::Info("=====绷带道具数量不够=====");
    if (LevelMgr::instance()->Rules().itemsOnWatchedAd) {
        RequestItemAd(BandageAd(), "AddBandage", LevelMgr::instance()->Rules().adBandagesPerLevel);
        return;
    }
    AdvertisingSystem::ADShowAward("AddBandage");
    ++_BandageIndex;
    RefreshIndex();
    if (DuelMoments* m = Moments()) m->AdGranted(false);
}

void GameUI::AddLoupe() {
    // Where items come on watched advertisements, a reward needs a pending request and is
    // announced here. In the other modes it adds one unasked and says nothing, since the tap path
    // makes its own announcement.
    const bool onAd = LevelMgr::instance()->Rules().itemsOnWatchedAd;
    if (onAd && !TakeItemAd(LoupeAd())) return;
    ++_LoupeIndex;
    RefreshIndex();
    if (DuelMoments* m = Moments(); m && onAd) m->AdGranted(true);
}

void GameUI::AddBandage() {
    const bool onAd = LevelMgr::instance()->Rules().itemsOnWatchedAd;
    if (onAd && !TakeItemAd(BandageAd())) return;
    ++_BandageIndex;
    RefreshIndex();
    if (DuelMoments* m = Moments(); m && onAd) m->AdGranted(false);
}

void GameUI::AdWatched(const std::string& tag) {
    // Classic hands the item out at the tap already; the host's word changes nothing.
    if (!LevelMgr::instance()->Rules().itemsOnWatchedAd) return;
    // These are the same tags that RequestItemAd hands to the advertising system, so both ends
    // must change together.
    if (tag == "AddLoupe") {
        AddLoupe();
    } else if (tag == "AddBandage") {
        AddBandage();
    } else {
        Log::Warningf("[items] unknown advertisement reward {}", tag);
    }
}

namespace {
// Index into the two-element grant arrays: in a game for two seat 1 gives 0 and seat 2 gives 1;
// otherwise it is 0.
int SeatIndex() {
    const LevelMgr* level = LevelMgr::instance();
    return level && level->Players() == 2 ? level->Seat() - 1 : 0;
}
}  // namespace

GameUI::AdGrant& GameUI::LoupeAd() { return loupeAd_[SeatIndex()]; }
GameUI::AdGrant& GameUI::BandageAd() { return bandageAd_[SeatIndex()]; }

// The record is renewed by the first request on a new level, not when the level begins; its
// starting level of -1 makes the very first request do so too. With perLevel 2, two paid rewards
// are possible and the next request is turned down. Returns true only when an advertisement was
// asked for.
bool GameUI::RequestItemAd(AdGrant& grant, const char* tag, int perLevel) {
    const int level = LevelMgr::instance()->_Level;
    if (grant.level != level) grant = AdGrant{false, 0, level};
    if (grant.pending) return false;
    if (grant.granted >= perLevel) {
        Log::Infof("[items] no more {} advertisements this level", tag);
        // The record's address tells which item was asked for, so `grant` must be the current
        // seat's own record and not a copy.
        if (DuelMoments* m = Moments()) m->NoAdLeft(&grant == &LoupeAd());
        return false;
    }
    // Set before the call, so that a reward reported while ADShowAward is still running finds its
    // request.
    grant.pending = true;
    AdvertisingSystem::ADShowAward(tag);
    return true;
}

bool GameUI::TakeItemAd(AdGrant& grant) {
    // Only an advertisement we asked for pays out, and only once.
    if (!grant.pending) {
        Log::Info("[items] reward without a request ignored");
        return false;
    }
    grant.pending = false;
    // The level's limit counts rewards paid out, not requests made.
    ++grant.granted;
    return true;
}

void GameUI::ChangeLight() {
    LevelMgr* level = LevelMgr::instance();
    // Where the rules give the switch a pass (Fair duel), it is that and nothing else:
    // once a game, on the player's turn before the rack's first drink or look, for the
    // bandage, the rival opens the rack. The light swings over to him as it goes.
    if (level->Rules().passesPerGame > 0) {
        const SeenCupTags* seen = gameObject().GetComponent<SeenCupTags>();
        bool looked = false;
        // One tagged slot is enough to count as a look. Without a SeenCupTags component the loop
        // never runs and nothing counts as seen.
        for (int slot = 0; seen && slot < static_cast<int>(_BoomBtnList.size()); ++slot) looked |= seen->Tagged(slot);
        // MayPass is asked before anything is paid: PassTurn can refuse, and by then the bandage
        // would be gone.
        if (level->MayPass() && !looked && _BandageIndex >= 1) {
            --_BandageIndex;
            RefreshIndex();
            if (level->_BoomsCtrl) level->_BoomsCtrl->ChangeLight();
            level->PassTurn();
        } else if (DuelMoments* moments = level->_Moments.Get()) {
            // The two flags give the reason, no pass left or no bandage; both are false when
            // something else stood in the way, such as a look already taken.
            moments->NoPass(level->PassesLeft() <= 0, _BandageIndex < 1);
        }
        return;
    }
    if (level->_ChangeCount >= 1) {
        --level->_ChangeCount;
        if (level->_BoomsCtrl) level->_BoomsCtrl->ChangeLight();
        return;
    }
    Log::Info("=====切换次数不足=====");
    UiManager::instance()->CreatUi("AddChangeUI");
}

void GameUI::OpenSetting() {
    AdvertisingSystem::ADShowInterstitial();
    UiManager::instance()->CreatUi("SettingUI");
}

void GameUI::WinGameVideo() {
    engine::GameObject* clip = _WinVideo.Get();
    if (!clip) return;
    auto* player = clip->GetComponent<engine::VideoPlayer>();
    if (!player) return;
    clip->SetActive(true);
    // The callback keeps a Ref and tests it, because the clip ends much later and this component
    // may be gone by then.
    engine::Ref<GameUI> self = this;
    player->loopPointReached.push_back([self](engine::VideoPlayer& v) {
        if (self) self->Win(v);
    });
    clip->transform().SetAsLastSibling();
    player->Play();
}

// Runs when the clip reaches its end, and it is here, not in WinGameVideo, that the win screen
// opens.
void GameUI::Win(engine::VideoPlayer&) {
    if (!_WinVideo) return;
    UiManager::instance()->CreatUi("GameWinUI");
    _WinVideo->SetActive(false);
}
