#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/modes/PlayOptions.h"
#include "support/GameFixture.h"

namespace {

// A Classic duel for two on one device.
class TwoPlayersTest : public GameFixture {
protected:
    void SetUp() override {
        // Stored like the menu's choice, which the start-up puts in force.
        engine::Prefs::SetInt(PlayOptions::kPlayersKey, 2);
        engine::Prefs::SetString(PlayOptions::kRulesKey, rules);
        Begin("Game");
        ASSERT_EQ(LevelMgr::playersNext, 2);
        level = LevelMgr::instance();
        hud = level->_GameUI.Get();
        ASSERT_TRUE(Tap("StartBtn"));
    }
    void TearDown() override { LevelMgr::playersNext = 1; }
    engine::GameObject* HandOff() { return engine::GameObject::Find("HandOffUI(Clone)"); }
    // The next seat takes the device and may choose.
    void HandOver() {
        ASSERT_TRUE(RunUntil([&] { return HandOff() != nullptr; }));
        ASSERT_TRUE(Tap(&HandOff()->transform().Find("Ready")->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return level->PlayerMayChoose(); }));
    }
    void DrinkAndWait(int slot) {
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("Drink")->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return !level->DrinkInProgress() && level->phase() == LevelMgr::Phase::Waiting; }));
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 60; ++i) {
            if (done()) return true;
            world.Step(1.0 / 60);
        }
        return false;
    }
    bool AnyCupButton() const {
        for (const auto& b : hud->_BoomBtnList)
            if (b && b->activeInHierarchy()) return true;
        return false;
    }
    int StandingSlot() const {
        for (const auto& [slot, cup] : level->_BoomsCtrl->boomDic)
            if (!BoomsCtrl::IsUsed(cup)) return slot;
        return -1;
    }
    std::string rules = "classic";
    LevelMgr* level = nullptr;
    GameUI* hud = nullptr;
};

// A Fair duel for two: items only for a watched advertisement, one per item and level.
class FairTwoPlayersTest : public TwoPlayersTest {
protected:
    void SetUp() override {
        rules = "fair";
        TwoPlayersTest::SetUp();
    }
};

}  // namespace

// Before every turn the table is hidden behind an opaque screen naming the next player,
// and nothing can be chosen until that player taps.
TEST_F(TwoPlayersTest, TheHandOffHidesTheTableUntilTheNextPlayerTaps) {
    for (int seat : {1, 2}) {
        SCOPED_TRACE(seat);
        ASSERT_TRUE(RunUntil([&] { return HandOff() != nullptr; }));
        EXPECT_EQ(level->Seat(), seat);
        engine::GameObject* screen = HandOff();
        const auto* backdrop = screen->GetComponent<engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_FLOAT_EQ(backdrop->color.a, 1.f) << "the table must not show through";
        const auto* rt = engine::RectTransformOf(screen->transform());
        ASSERT_NE(rt, nullptr);
        EXPECT_GE(rt->rect().width, 1080.f);
        EXPECT_GE(rt->rect().height, 1920.f);
        Run(5.0);
        EXPECT_FALSE(level->PlayerMayChoose()) << "no choice while the device is being passed";
        EXPECT_FALSE(AnyCupButton());
        ASSERT_TRUE(Tap(&screen->transform().Find("Ready")->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return level->PlayerMayChoose(); }));
        EXPECT_EQ(HandOff(), nullptr);
        EXPECT_TRUE(AnyCupButton());
        // This seat drinks a cup; its judgment hits this seat's own pips.
        BloodCtrl* own = seat == 1 ? level->_PlayerBloodCtrl.Get() : level->_EnemyBloodCtrl.Get();
        BloodCtrl* other = seat == 1 ? level->_EnemyBloodCtrl.Get() : level->_PlayerBloodCtrl.Get();
        const int slot = StandingSlot();
        const bool poison = level->GetIsBoom(slot);
        const int ownHp = own->_Hp, otherHp = other->_Hp;
        // A spent magnifier is this seat's alone.
        if (seat == 1) hud->_LoupeIndex = 0;
        if (seat == 2) {
            EXPECT_EQ(hud->_LoupeIndex, 1) << "player 2 has a magnifier of his own";
        }
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("Drink")->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return !level->DrinkInProgress() && level->phase() == LevelMgr::Phase::Waiting; }));
        Run(0.5);
        EXPECT_EQ(own->_Hp, ownHp - (poison ? 1 : 0));
        EXPECT_EQ(other->_Hp, otherHp);
        if (own->_Hp <= 0) break;
    }
    if (level->Seat() == 1) {
        ASSERT_TRUE(RunUntil([&] { return HandOff() != nullptr; }));
        ASSERT_TRUE(Tap(&HandOff()->transform().Find("Ready")->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return level->PlayerMayChoose(); }));
        EXPECT_EQ(hud->_LoupeIndex, 0) << "player 1's spent magnifier stays spent";
    }
}

// The advertisements' grants are counted per seat: the first player's spent magnifier
// advertisement leaves the second player's own still to take.
TEST_F(FairTwoPlayersTest, EachSeatHasItsOwnAdvertisementGrants) {
    ASSERT_EQ(level->Rules().adLoupesPerLevel, 1);
    int asked = 0;
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        HandOver();
        ASSERT_EQ(level->_Level, 0) << "both turns in one level, whose grants are counted";
        const int seat = level->Seat();
        SCOPED_TRACE(seat);
        const int slot = StandingSlot();
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        // The starting magnifier, then the advertisement's.
        hud->UseLoupe();
        ASSERT_EQ(hud->_LoupeIndex, 0);
        hud->CloseLoupeUI();
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        hud->UseLoupe();
        EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), ++asked) << "this seat's advertisement is offered";
        hud->AdWatched("AddLoupe");
        EXPECT_EQ(hud->_LoupeIndex, 1) << "and pays this seat";
        hud->UseLoupe();
        hud->CloseLoupeUI();
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        hud->UseLoupe();
        EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), asked) << "one per seat and level";
        hud->CloseLoupeUI();
        DrinkAndWait(slot);
    }
}

// Each player holds the device for his own drink: the second player's glass comes up to
// the eye as the first's does, and the figure across the table, nobody's rival in a game
// for two, neither drinks for him nor laughs at the first player's poison.
TEST_F(TwoPlayersTest, TheSecondPlayerDrinksAsTheFirstDoesAndTheFigureKeepsOutOfIt) {
    engine::Animator* figure = level->_NPCCtrl ? level->_NPCCtrl->ani.Get() : nullptr;
    ASSERT_NE(figure, nullptr);
    const glm::vec3 eye(0.f, 0.2f, -9.f);
    for (int seat : {1, 2}) {
        SCOPED_TRACE(seat);
        HandOver();
        ASSERT_EQ(level->Seat(), seat);
        // The first player takes poison where there is some: the figure must not gloat.
        int slot = StandingSlot();
        for (const auto& [s, cup] : level->_BoomsCtrl->boomDic)
            if (!BoomsCtrl::IsUsed(cup) && level->GetIsBoom(s) == (seat == 1)) slot = s;
        const engine::Ref<CupCtrl> cup = level->_BoomsCtrl->boomDic.at(slot);
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(&hud->_LoupeUI->transform().Find("Drink")->gameObject()));
        float closest = 1e9f;
        bool figureActs = false;
        ASSERT_TRUE(RunUntil([&] {
            if (cup) closest = std::min(closest, glm::distance(cup->transform().position(), eye));
            figureActs |= figure->GetBool("IsDrink") || figure->GetBool("Gloat") || figure->GetBool("Worry");
            return !level->DrinkInProgress();
        }));
        Run(2.0);
        figureActs |= figure->GetBool("Gloat") || figure->GetBool("Worry");
        EXPECT_LT(closest, 0.5f) << "the glass comes up to the eye of whoever holds the device";
        EXPECT_FALSE(figureActs);
        if (level->_Level != 0) break;
    }
}
