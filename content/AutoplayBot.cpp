#include "content/AutoplayBot.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelHurry.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/frame/UiManager.h"

using engine::GameObject;

namespace content {
namespace {

GameObject* Visible(const char* name) { return GameObject::Find(name); }

// The level controller is a singleton that a lookup would make: ask for it only where
// the duel scene has one.
bool InDuel() {
    const engine::Scene* scene = engine::World::Current().scenes().activeScene();
    return scene && scene->name() == "Game";
}

GameObject* ChildOf(GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
}

int CountOn(const engine::Ref<engine::Text>& label) {
    if (!label) return 0;
    try {
        return std::stoi(label->text());
    } catch (...) {
        return 0;
    }
}

}  // namespace

bool AutoplayBot::ParseHurry(const std::string& name, Hurry& out) {
    static const std::pair<const char*, Hurry> kNames[] = {
        {"none", Hurry::None}, {"hold", Hurry::Hold}, {"tap", Hurry::Tap}, {"both", Hurry::Both}};
    for (const auto& [n, h] : kNames)
        if (name == n) {
            out = h;
            return true;
        }
    return false;
}

AutoplayBot& AutoplayBot::Spawn() {
    GameObject& obj = GameObject::Create("AutoplayBot");
    engine::DontDestroyOnLoad(obj);
    return obj.AddComponent<AutoplayBot>();
}

bool AutoplayBot::Tap(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rt = engine::RectTransformOf(control->transform());
    if (!rt) return false;
    // A real tap at the control's centre: whatever is on top there gets it.
    const bool hit = engine::EventSystem::Current().Click(*rt);
    wait_ = thinkSeconds;
    if (hit) sinceTap_ = 0.f;
    return hit;
}

bool AutoplayBot::TapChild(const char* panel, const char* child) { return Tap(ChildOf(Visible(panel), child)); }

int AutoplayBot::KnownPoison(int slot) const {
    if (!InDuel()) return -1;
    LevelMgr* level = LevelMgr::instance();
    if (!level->_BoomsCtrl) return -1;
    auto it = level->_BoomsCtrl->boomDic.find(slot);
    if (it == level->_BoomsCtrl->boomDic.end()) return -1;
    for (const auto& [cup, poison] : knowledge_)
        if (cup && cup == it->second) return poison ? 1 : 0;
    return -1;
}

void AutoplayBot::Awake() {
    // Room for a rack's cups and a game's lessons: made as it is spawned, not mid-duel.
    for (auto* list : {&shown_, &safe_, &unknown_, &poison_}) list->reserve(16);
    knowledge_.reserve(64);
}

void AutoplayBot::Learn(int slot, bool poison) {
    if (!InDuel()) return;
    LevelMgr* level = LevelMgr::instance();
    if (!level->_BoomsCtrl) return;
    auto it = level->_BoomsCtrl->boomDic.find(slot);
    if (it != level->_BoomsCtrl->boomDic.end()) knowledge_.emplace_back(it->second, poison);
}

void AutoplayBot::LearnPutBack() {
    // A cup the rival looked at and set down again is poison, in plain view.
    if (!InDuel()) return;
    LevelMgr* level = LevelMgr::instance();
    if (!level->_NPCCtrl || !level->_BoomsCtrl) return;
    const engine::Ref<CupCtrl>& cup = level->_NPCCtrl->PutBack();
    if (!cup || BoomsCtrl::IsUsed(cup)) return;
    for (const auto& [slot, standing] : level->_BoomsCtrl->boomDic)
        if (standing == cup && KnownPoison(slot) < 0) Learn(slot, true);
}

std::vector<std::pair<int, bool>> AutoplayBot::Known() const {
    std::vector<std::pair<int, bool>> known;
    if (!InDuel()) return known;
    LevelMgr* level = LevelMgr::instance();
    if (!level->_BoomsCtrl) return known;
    for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
        if (!BoomsCtrl::IsUsed(cup))
            if (const int k = KnownPoison(slot); k >= 0) known.emplace_back(slot, k == 1);
    return known;
}

void AutoplayBot::Finish() {
    if (ended_) return;
    ended_ = true;
    engine::Log::Infof("[autoplay] game over: {}, levels won {}", won ? "won" : "lost", levelsWon);
    engine::Application::Quit();
}

void AutoplayBot::GiveUp() {
    ended_ = true;
    std::string open;
    for (const auto& panel : UiManager::instance()->UiObj)
        if (panel && panel->activeInHierarchy()) open += (open.empty() ? "" : ", ") + panel->name();
    const engine::Scene* scene = engine::World::Current().scenes().activeScene();
    engine::Log::Errorf("[autoplay] gave up: no control could be taken for {:.0f} s (scene {}, open: {})",
                        giveUpSeconds, scene ? scene->name() : "none", open.empty() ? "nothing" : open);
    engine::Application::Quit(kStuckExitCode);
}

namespace {
// Pointer id of the bot's presses on the table, apart from its taps on controls.
constexpr int kTablePointer = engine::EventSystem::kInjectedPointer - 1;

// A point on the table between the two sides, clear of the HUD's controls.
glm::vec2 TablePoint() {
    const glm::vec2 screen(engine::Canvas::ScreenSize());
    return {screen.x * 0.5f, screen.y * 0.58f};
}
}  // namespace

void AutoplayBot::HurryTheDuel() {
    auto& events = engine::EventSystem::Current();
    LevelMgr* level = InDuel() ? LevelMgr::instance() : nullptr;
    const bool wait = level && level->InFixedWait() && engine::Time::timeScale() == 1.f;
    const bool hold = hurry == Hurry::Hold || hurry == Hurry::Both;
    const bool tap = hurry == Hurry::Tap || hurry == Hurry::Both;
    if (pressing_ && !wait) {
        events.PointerUp(TablePoint(), kTablePointer);
        pressing_ = false;
    }
    if (!wait) return;
    const auto* duel = level->gameObject().GetComponent<DuelHurry>();
    const double now = engine::Time::unscaledTime();
    // One double tap a wait, a moment after it begins, as a player who has seen enough would.
    if (tap && duel && !duel->skipping() && now - lastDoubleTap_ > 0.35) {
        lastDoubleTap_ = now;
        if (pressing_) events.PointerUp(TablePoint(), kTablePointer);
        events.ClickAt(TablePoint(), kTablePointer);
        events.PointerDown(TablePoint(), kTablePointer);
        pressing_ = true;
        if (!hold) {
            events.PointerUp(TablePoint(), kTablePointer);
            pressing_ = false;
        }
        return;
    }
    if (hold && !pressing_) {
        events.PointerDown(TablePoint(), kTablePointer);
        pressing_ = true;
    }
}

void AutoplayBot::TimeExchange() {
    if (drankAt_ < 0.0) return;
    if (!InDuel() || Visible("LevelUpUI(Clone)") || Visible("GameOverUI(Clone)")) {
        drankAt_ = -1.0;
        return;
    }
    LevelMgr* level = LevelMgr::instance();
    GameUI* hud = level ? level->_GameUI.Get() : nullptr;
    if (!hud || !level->PlayerMayChoose()) return;
    for (const auto& b : hud->_BoomBtnList)
        if (b && b->activeInHierarchy()) {
            engine::Log::Infof("[autoplay] exchange {:.2f} s{}", engine::Time::unscaledTime() - drankAt_,
                               level->_UnlessBoom == 0 ? " (over a new rack)" : "");
            drankAt_ = -1.0;
            return;
        }
}

void AutoplayBot::Update() {
    if (ended_) return;
    sinceTap_ += engine::Time::unscaledDeltaTime();
    if (sinceTap_ > giveUpSeconds) return GiveUp();
    if (hurry != Hurry::None) HurryTheDuel();
    if (timeExchanges) TimeExchange();
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0.f) return;
    // Look again in a moment unless a tap below asks for a longer pause.
    wait_ = kPollSeconds;

    if (Visible("GameWinUI(Clone)")) {
        // Take in the win before going back.
        if (!won) {
            won = true;
            wait_ = 2.f;
            return;
        }
        if (!menuFlow_) return Finish();
        TapChild("GameWinUI(Clone)", "Panel/Menu");
        return;
    }
    if (Visible("GameOverUI(Clone)")) {
        lost = true;
        if (!menuFlow_) Finish();
        return;  // it goes back to the menu by itself
    }
    if (GameObject* menu = Visible("MainUI(Clone)")) {
        if (won || lost) {
            lingerAtEnd -= kPollSeconds;
            if (lingerAtEnd <= 0.f) return Finish();
            return;
        }
        // A moment on the menu first, as a player would take.
        if (!menuFlow_) {
            menuFlow_ = true;
            wait_ = 1.5f;
            return;
        }
        Tap(ChildOf(menu, "StartBtn"));
        return;
    }
    if (GameObject* levelWon = Visible("LevelUpUI(Clone)")) {
        // It shows after the knockout: read it once it is there.
        if (!ChildOf(levelWon, "Panel/Continue")) {
            levelUpSeen_ = false;
            return;
        }
        if (!levelUpSeen_) {
            ++levelsWon;
            levelUpSeen_ = true;
            wait_ = 1.f;
            return;
        }
        TapChild("LevelUpUI(Clone)", "Panel/Continue");
        return;
    }
    levelUpSeen_ = false;
    // The first-run hints: read them through, as a new player would.
    if (GameObject* help = Visible("FirstRunHelp")) {
        for (const char* step : {"HelpChooseCup", "HelpMagnifier", "HelpBandage", "HelpChange", "HelpHurry"})
            if (GameObject* card = ChildOf(help, step)) return void(Tap(ChildOf(card, "Next")));
        // The modes: keep the one in play.
        if (GameObject* card = ChildOf(help, "HelpModes"))
            if (LevelMgr* level = LevelMgr::instance())
                return void(Tap(ChildOf(card, ("Pick" + level->Rules().Name()).c_str())));
    }
    // An advertisement's stand-in: skip it as soon as it lets us.
    if (Visible("AdStandInUI(Clone)")) return void(TapChild("AdStandInUI(Clone)", "SkipAdvert"));
    // A game for two: it plays both seats, taking the device at every hand-off.
    if (Visible("HandOffUI(Clone)")) return void(TapChild("HandOffUI(Clone)", "Ready"));
    if (Visible("AddChangeUI(Clone)")) return void(TapChild("AddChangeUI(Clone)", "Panel/Close"));
    if (Visible("SettingUI(Clone)")) return void(TapChild("SettingUI(Clone)", "Panel/Continue"));
    if (GameObject* reveal = Visible("ShowWaterUI(Clone)")) {
        // The popup outlives the turn: read it once, for the cup the magnifier was used on.
        if (lookedSlot_ >= 0) {
            const bool poison = ChildOf(reveal, "Poison") != nullptr;
            if (poison || ChildOf(reveal, "Water")) {
                Learn(lookedSlot_, poison);
                lookedSlot_ = -1;
            }
        }
    }
    LearnPutBack();
    if (GameObject* start = Visible("StartBtn")) {
        Tap(start);
        return;
    }
    PlayTurn();
}

void AutoplayBot::PlayTurn() {
    if (!InDuel()) return;
    LevelMgr* level = LevelMgr::instance();
    GameUI* hud = level->_GameUI.Get();
    if (!hud) return;

    // The action panel is open for the chosen cup: drink, look first, or think again.
    if (hud->_LoupeUI && hud->_LoupeUI->activeInHierarchy()) {
        GameObject* panel = hud->_LoupeUI.Get();
        const int known = KnownPoison(chosenSlot_);
        if (known == 1 && !onlyPoisonLeft_) {
            Tap(ChildOf(panel, "Back"));
        } else if (known < 0 && !lookedThisTurn_ && CountOn(hud->_LoupeTxt) > 0 && engine::Random::Range(0, 2) == 0) {
            lookedThisTurn_ = true;
            lookedSlot_ = chosenSlot_;
            Tap(ChildOf(panel, "UseLoupe"));
        } else {
            Tap(ChildOf(panel, "Drink"));
            drankAt_ = engine::Time::unscaledTime();
            lookedThisTurn_ = false;
            bandagedThisTurn_ = false;
        }
        return;
    }

    // Its lists are kept between turns: the bot allocates nothing the player's turn would not.
    std::vector<int>& shown = shown_;
    shown.clear();
    for (size_t slot = 0; slot < hud->_BoomBtnList.size(); ++slot)
        if (hud->_BoomBtnList[slot] && hud->_BoomBtnList[slot]->activeInHierarchy())
            shown.push_back(static_cast<int>(slot));
    if (shown.empty()) {
        deliberated_ = false;
        return;
    }
    // The cups are up: think it over for a moment, as a player would.
    if (!deliberated_) {
        deliberated_ = true;
        wait_ = deliberateSeconds;
        return;
    }

    // Now and then patch up first, when hurt and a bandage is left.
    BloodCtrl* me = level->_PlayerBloodCtrl.Get();
    if (!bandagedThisTurn_ && me && me->_Hp <= 1 && CountOn(hud->_BandageTxt) > 0 && hud->_Bandage &&
        engine::Random::Range(0, 3) != 0) {
        bandagedThisTurn_ = true;
        Tap(hud->_Bandage.Get());
        return;
    }

    std::vector<int>&safe = safe_, &unknown = unknown_, &poison = poison_;
    safe.clear();
    unknown.clear();
    poison.clear();
    for (int slot : shown) {
        const int k = KnownPoison(slot);
        (k == 0 ? safe : k == 1 ? poison : unknown).push_back(slot);
    }
    // With only cups known to be poison left there is no way out but to drink one.
    onlyPoisonLeft_ = safe.empty() && unknown.empty();
    const std::vector<int>& pool = !safe.empty() ? safe : !unknown.empty() ? unknown : poison;
    chosenSlot_ = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    Tap(hud->_BoomBtnList[static_cast<size_t>(chosenSlot_)].Get());
}

}  // namespace content
