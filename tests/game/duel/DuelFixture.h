#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/MusicManager.h"
#include "support/GameFixture.h"

using engine::GameObject;
using W = LevelMgr::WaterType;

// The scene "Game" with its level controller, HUD and cup rack at hand, and the player's
// moves through the HUD.
inline constexpr double kFrame = 1.0 / 60.0;

class DuelTest : public GameFixture {
protected:
    void SetUp() override {
        BeforeBegin();
        Begin("Game");
        level = LevelMgr::instance();
        ASSERT_NE(level, nullptr);
        hud = level->_GameUI.Get();
        rack = level->_BoomsCtrl.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(rack, nullptr);
    }

    // Runs before the scene loads (preferences such as the language).
    virtual void BeforeBegin() {}
    // Taps the start button; returns the game time of the first rack.
    double StartDuel() {
        EXPECT_TRUE(Tap("StartBtn")) << "the start button takes the tap";
        return engine::Time::time();
    }
    // Runs until the player's cup buttons are up (at most `limit` seconds).
    bool RunUntilPlayerChooses(double limit = 30.0) {
        for (double t = 0; t < limit; t += kFrame) {
            if (level->PlayerMayChoose() && AnyCupButton()) return true;
            world.Step(kFrame);
            Listen();
        }
        return false;
    }
    // Runs until the next judgment of this rack, or the roll of a new one after its last.
    bool RunUntilJudged(double limit = 30.0) {
        const int judged = level->_UnlessBoom;
        for (double t = 0; t < limit; t += kFrame) {
            world.Step(kFrame);
            if (level->_UnlessBoom != judged) return true;
        }
        return false;
    }
    bool AnyCupButton() const {
        return std::any_of(hud->_BoomBtnList.begin(), hud->_BoomBtnList.end(),
                           [](const auto& b) { return b && b->activeInHierarchy(); });
    }
    int FirstShownSlot() const {
        for (size_t i = 0; i < hud->_BoomBtnList.size(); ++i)
            if (hud->_BoomBtnList[i]->activeInHierarchy()) return static_cast<int>(i);
        return -1;
    }
    GameObject* PanelControl(const char* name) const {
        engine::Transform* t = hud->_LoupeUI->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // Chooses the first shown cup and drinks it through the HUD; returns the tap time.
    double DrinkFirstCup() {
        const int slot = FirstShownSlot();
        EXPECT_GE(slot, 0);
        EXPECT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        EXPECT_TRUE(hud->_LoupeUI->activeSelf()) << "a cup button opens the action panel";
        EXPECT_TRUE(Tap(PanelControl("Drink")));
        return engine::Time::time();
    }
    void MakeEveryCup(W w) { std::fill(level->booms.begin(), level->booms.end(), w); }
    // From the player's choice: the player drinks water, and the rival's turn comes with
    // one pip left and only poison to drink; its judgment comes 8 s later.
    void ReadyTheRivalsLastPoison() {
        MakeEveryCup(W::water);
        DrinkFirstCup();
        Run(4.1);
        level->_EnemyBloodCtrl->_Hp = 1;
        MakeEveryCup(W::posion);
    }

    // Notes the clip of every sound started since the last call ("(none)" when it had none).
    void Listen() {
        // A source plays one sound after another: each start is a voice of its own.
        for (const auto& source : MusicManager::GetInstance().soundList) {
            if (!source) continue;
            const std::pair start{source, source->voice()};
            if (std::find(seen.begin(), seen.end(), start) != seen.end()) continue;
            seen.push_back(start);
            const engine::AudioClip* clip = source->clip.Get();
            heard.push_back(clip ? clip->file().stem().string() : "(none)");
            heardAt.push_back(engine::Time::unscaledTime());
        }
    }
    void RunListening(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world.Step(kFrame);
            Listen();
        }
    }
    std::vector<std::string> TakeHeard() {
        heardAt.clear();
        return std::exchange(heard, {});
    }
    // When the last sound of that name since TakeHeard started (real seconds), or -1.
    double HeardAt(const std::string& name) const {
        for (size_t i = heard.size(); i-- > 0;)
            if (heard[i] == name) return heardAt[i];
        return -1.0;
    }

    LevelMgr* level = nullptr;
    GameUI* hud = nullptr;
    BoomsCtrl* rack = nullptr;
    std::vector<std::pair<engine::Ref<engine::AudioSource>, engine::AudioBackend::Voice>> seen;
    std::vector<std::string> heard;
    std::vector<double> heardAt;
};
