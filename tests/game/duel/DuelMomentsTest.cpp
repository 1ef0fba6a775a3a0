/*
 * Plays the duel through its HUD buttons and checks what the player is shown at its turning
 * points: result and turn banners, toasts, breaking pips, the cup ledger, the ring at the chosen
 * cup, the table light and the reduced-motion setting. Progress is read from the duel's log: the
 * fixture counts verdict lines and steps the world frame by frame until the count a case wants is
 * reached. Where the outcome matters, cup contents and health are written straight into the level
 * controller, after the rack is rolled and before the cup is judged. Settings held in statics
 * outlive a fixture, so the cases that change them also put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuelFixture.h"
#include "engine/core/ObjectQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/CupHighlight.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelMotion.h"
#include "game/duel/DuelPace.h"
#include "game/duel/HudBanner.h"
#include "game/duel/PipBreak.h"
#include "game/duel/ScreenFlash.h"
#include "game/duel/TableLight.h"
#include "game/frame/UiManager.h"
#include "game/screens/LanguageManager.h"

using engine::GameObject;
using W = LevelMgr::WaterType;

namespace {

// The duel in English unless a case asks for Chinese.
class MomentsTest : public DuelTest {
protected:
    // Stored before the scene loads, as the texts are checked in this language: 1 is English, 0
    // Chinese.
    void BeforeBegin() override { prefs.SetInt("Language", english ? 1 : 0); }

    // Valid once SetUp has found the level; it dereferences without a check.
    DuelMoments& moments() { return *level->_Moments; }
    static std::string TitleOf(HudBanner& b) { return b._Title->text(); }
    // A banner may have a title and no second line; that reads as an empty string here.
    static std::string LineOf(HudBanner& b) { return b._Line ? b._Line->text() : std::string(); }
    // Adds up both verdict lines, water and poison, for the player and the rival alike. The cases
    // rely on this running total: after the player's first drink it is 1, and the rival's next
    // makes it 2.
    int Judged() const {
        return judgedLog_.Count("<color=green>水杯没毒</color>") + judgedLog_.Count("<color=red>水杯有毒</color>");
    }
    // Steps until `n` drinks have been judged since the fixture started; false on timeout.
    bool RunUntilJudged(int n, double limit = 20.0) {
        // This overload hides DuelTest::RunUntilJudged(double), so in these fixtures
        // RunUntilJudged(2) means two judgments in total, not a limit of 2 s. The count is checked
        // before the step: a total already reached returns at once, and on success no further
        // frame runs after the verdict.
        for (double t = 0; t < limit; t += kFrame) {
            if (Judged() >= n) return true;
            world.Step(kFrame);
        }
        return false;
    }
    // The player drinks a cup holding `w`; returns once it is judged.
    void PlayerDrinks(W w) {
        // An ASSERT in a helper leaves the helper alone; the calling case carries on after the
        // failure is recorded.
        ASSERT_TRUE(RunUntilPlayerChooses());
        // Filled once the choice is open, so the cups of the rack now on the table are the ones
        // changed.
        MakeEveryCup(w);
        // Taken before the tap, so the wait ends with this drink's verdict whatever was judged
        // earlier.
        const int before = Judged();
        DrinkFirstCup();
        ASSERT_TRUE(RunUntilJudged(before + 1));
    }
    // Picks effects by their active object, not by breaking(): one whose motion is over may still
    // be listed while its husk is left standing. The pointers are borrowed from the row's own
    // list.
    std::vector<PipBreak*> Breaking(BloodCtrl& pips) {
        std::vector<PipBreak*> out;
        for (auto& fx : pips._BreakFx)
            if (fx && fx->gameObject().activeSelf()) out.push_back(fx.Get());
        return out;
    }

    // Read by BeforeBegin, so a derived fixture must change it there, before calling this class's
    // version.
    bool english = true;
    // Built with the fixture, ahead of SetUp, so no verdict of the duel is missed.
    TimedLog judgedLog_;
};

// One judgment and what it must show: `player` says whose cup is judged, `content` what it holds,
// and `flash` whether the screen flash runs.
struct JudgmentCase {
    const char* name;
    bool player;
    W content;
    bool english;
    const char* title;
    const char* line;
    bool flash;
};

// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace; without
// it a failing case would print the struct's raw bytes.
void PrintTo(const JudgmentCase& c, std::ostream* os) { *os << c.name; }

class JudgmentMoments : public MomentsTest, public ::testing::WithParamInterface<JudgmentCase> {
protected:
    // The parameter's language has to be in `english` before the base version stores it.
    void BeforeBegin() override {
        english = GetParam().english;
        MomentsTest::BeforeBegin();
    }
};

}  // namespace

// Checks the banner in the very frame of the verdict, since RunUntilJudged does not step again
// after seeing it, and then that it is gone 0.1 s after its time.
TEST_P(JudgmentMoments, EveryJudgmentSaysWhoseDrinkItWasAndWhatItHeld) {
    const JudgmentCase& c = GetParam();
    StartDuel();
    // Health to spare, so no judgment here ends the level.
    level->_PlayerBloodCtrl->SetBlood(6, false);
    level->_EnemyBloodCtrl->SetBlood(6, false);
    if (c.player) {
        PlayerDrinks(c.content);
    } else {
        // The player drinks first, so the rival's case needs a harmless player turn. That brings
        // the total to 1; the cups are then refilled for the rival, whose verdict is the second.
        PlayerDrinks(W::water);
        MakeEveryCup(c.content);
        ASSERT_TRUE(RunUntilJudged(2)) << "the rival drinks next";
    }
    HudBanner& banner = *moments()._ResultBanner;
    ASSERT_TRUE(banner.showing());
    EXPECT_EQ(TitleOf(banner), c.title);
    EXPECT_EQ(LineOf(banner), c.line);
    EXPECT_FALSE(moments()._TurnBanner->showing()) << "one message at a time";
    EXPECT_EQ(moments()._Flash->flashing(), c.flash) << "only the player's poison washes the screen";
    Run(DuelMoments::kResultSeconds + 0.1);
    EXPECT_FALSE(banner.showing()) << "the result clears before the next turn";
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. `flash` is true just in the player's poison rows; a rival's poison must leave the
// screen alone.
INSTANTIATE_TEST_SUITE_P(
    Moments, JudgmentMoments,
    ::testing::Values(JudgmentCase{"PlayerWater", true, W::water, true, "Safe!", "Your cup was water", false},
                      JudgmentCase{"PlayerPoison", true, W::posion, true, "Poisoned!", "Your cup was poison", true},
                      JudgmentCase{"RivalWater", false, W::water, true, "Safe!", "Your rival's cup was water", false},
                      JudgmentCase{"RivalPoison", false, W::posion, true, "Poisoned!", "Your rival drank poison",
                                   false},
                      JudgmentCase{"PlayerWaterZh", true, W::water, false, "安全", "你这杯是清水", false},
                      JudgmentCase{"PlayerPoisonZh", true, W::posion, false, "中毒了!", "你这杯有毒", true},
                      JudgmentCase{"RivalPoisonZh", false, W::posion, false, "中毒了!", "对手喝下了毒药", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Measures the banners against the turn lines in the log. The first turn line comes 4 s after the
// start; the two extra frames absorb rounding in the summed frame times.
TEST_F(MomentsTest, EachTurnIsAnnouncedWhenItStarts) {
    StartDuel();
    TimedLog log;
    Run(4.0 + 2 * kFrame);
    ASSERT_EQ(log.Count("=====玩家回合====="), 1);
    ASSERT_TRUE(moments()._TurnBanner->showing());
    EXPECT_EQ(TitleOf(*moments()._TurnBanner), "Your turn");
    MakeEveryCup(W::water);
    ASSERT_TRUE(RunUntilPlayerChooses());
    DrinkFirstCup();
    // The judgment passes the turn: once its result is read, the rival's turn is announced,
    // before he reaches for a cup, and it is gone while his cup is at his lips.
    Run(4.0 + DuelMoments::kResultSeconds + 2 * kFrame);
    // The announcement runs ahead of the turn itself: the banner is already up while the log has
    // no line for the rival's turn yet.
    ASSERT_EQ(log.Count("=====电脑回合====="), 0);
    EXPECT_FALSE(moments()._ResultBanner->showing());
    ASSERT_TRUE(moments()._TurnBanner->showing());
    EXPECT_EQ(TitleOf(*moments()._TurnBanner), "Rival's turn");
    // The rest of the 4 s pause. Counted from the tap, the two runs make (4 + kResultSeconds) + (4
    // - kResultSeconds) = 8 s and two frames: 4 s of drink and 4 s of pause, after which the turn
    // line must be there.
    Run(4.0 - DuelMoments::kResultSeconds);
    ASSERT_EQ(log.Count("=====电脑回合====="), 1);
    Run(2.0);
    EXPECT_FALSE(moments()._TurnBanner->showing()) << "not over the cup at his lips";
}

// Shows the same banner twice and looks at it just past half its time: gone with quick turns,
// still up without.
TEST_F(MomentsTest, QuickTurnsShortenTheBannersToo) {
    StartDuel();
    DuelPace::SetQuick(true);
    moments()._TurnBanner->Show("", "Your turn", "", "", glm::vec4(1.f), DuelMoments::kTurnSeconds);
    Run(DuelMoments::kTurnSeconds * 0.5 + 2 * kFrame);
    // Kept in a variable so that the static setting can be put back before the checks; this
    // fixture has no TearDown that does it, and the second banner must run at the built pace.
    const bool stillShowing = moments()._TurnBanner->showing();
    DuelPace::SetQuick(false);
    EXPECT_FALSE(stillShowing) << "gone at half its time with quick turns";
    moments()._TurnBanner->Show("", "Your turn", "", "", glm::vec4(1.f), DuelMoments::kTurnSeconds);
    Run(DuelMoments::kTurnSeconds * 0.5 + 2 * kFrame);
    EXPECT_TRUE(moments()._TurnBanner->showing()) << "the whole time at the built pace";
}

// With one pip left the poison ends the game. The effect is a separate object laid over the pip,
// so its rectangle is compared with the pip's, to within half a unit.
TEST_F(MomentsTest, AFatalHitShowsItsLitPipBreakingAboveTheEndScreen) {
    StartDuel();
    BloodCtrl& me = *level->_PlayerBloodCtrl;
    me.SetBlood(1, false);
    PlayerDrinks(W::posion);
    ASSERT_NE(UiManager::instance()->GetUiByName("GameOverUI"), nullptr);
    EXPECT_TRUE(me._BloodList[0]->activeSelf()) << "the pip itself stays lit";
    const auto breaking = Breaking(me);
    ASSERT_EQ(breaking.size(), 1u);
    const engine::Rect pip = engine::RectTransformOf(me._BloodList[0]->transform())->WorldRect();
    const engine::Rect fx = engine::RectTransformOf(breaking[0]->transform())->WorldRect();
    EXPECT_NEAR(fx.x, pip.x, 0.5f);
    EXPECT_NEAR(fx.y, pip.y, 0.5f);
    EXPECT_NEAR(fx.width, pip.width, 0.5f);
    EXPECT_TRUE(breaking[0]->breaking());
    // Counted in unscaled time, so the break can be followed even if the game's clock is held.
    RunUnscaled(1.5);
    EXPECT_FALSE(breaking[0]->breaking()) << "the break plays out";
    // Here the husk stays because the row is not set anew; in the level-won case below it must be
    // invisible from the start.
    EXPECT_GT(breaking[0]->_Husk->color.a, 0.5f) << "what is left of the pip stays";
    EXPECT_LT(breaking[0]->_Left->color.a, 0.05f) << "the halves are gone";
}

// A hit of 2 on a row of 2 ends the level with one cup. The row is refilled for the next level in
// the same moment, so the breaks have to play over pips that already belong to the new level.
TEST_F(MomentsTest, TheRivalsLastPipsBreakWhileTheLevelWonScreenStopsTheGame) {
    StartDuel();
    BloodCtrl& rival = *level->_EnemyBloodCtrl;
    PlayerDrinks(W::water);
    rival.SetBlood(2, false);
    level->_hitDamage = 2;
    MakeEveryCup(W::posion);
    ASSERT_TRUE(RunUntilJudged(2));
    ASSERT_NE(UiManager::instance()->GetUiByName("LevelUpUI"), nullptr);
    // The stopped clock is checked one frame after the verdict.
    world.Step(kFrame);
    ASSERT_EQ(engine::Time::timeScale(), 0.f) << "the level-won screen holds the game";
    // 4 is the new level's health, not what the hit left (2 - 2 = 0).
    EXPECT_EQ(rival._Hp, 4) << "the next level has set the row at once";
    EXPECT_FALSE(moments()._ResultBanner->showing()) << "no banner waits behind the screen for the next rack";
    const auto breaking = Breaking(rival);
    ASSERT_EQ(breaking.size(), 2u) << "both pips the hit took break";
    for (PipBreak* fx : breaking) EXPECT_EQ(fx->_Husk->color.a, 0.f) << "no husk over the new level's pips";
    RunUnscaled(0.5);
    EXPECT_TRUE(breaking[0]->breaking()) << "it plays on the unscaled clock";
    // 1.5 s in all since the check above. The row is asked again, as the earlier list would still
    // hold the finished effects.
    RunUnscaled(1.0);
    EXPECT_TRUE(Breaking(rival).empty()) << "and is gone when done";
}

TEST_F(MomentsTest, AnItemGrantedForAnAdvertisementSaysSo) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // With none in stock, the tap takes the advertisement path and grants one.
    hud->_BandageIndex = 0;
    ASSERT_TRUE(Tap(hud->_Bandage.Get()));
    ASSERT_TRUE(moments()._Toast->showing());
    EXPECT_EQ(TitleOf(*moments()._Toast), "+1 bandage, granted for an advertisement");
    Run(DuelMoments::kToastSeconds + 0.1);
    EXPECT_FALSE(moments()._Toast->showing());
    // Granted while an advertisement covers the screen: read once it has gone.
    hud->_BandageIndex = 0;
    ASSERT_TRUE(Tap(hud->_Bandage.Get()));
    UiManager::instance()->CreatUi("AdStandInUI");
    // Longer than the toast's whole time, so it can still be up only if its time does not run out
    // behind the advertisement. After the close it gets kToastSeconds to be read and must then go.
    Run(DuelMoments::kToastSeconds + 1.0);
    EXPECT_TRUE(moments()._Toast->showing()) << "it waits behind the advertisement";
    UiManager::instance()->CloseUiByName("AdStandInUI");
    Run(DuelMoments::kToastSeconds + 0.1);
    EXPECT_FALSE(moments()._Toast->showing());
    // The magnifier takes the same path from inside the action panel, so a cup has to be chosen
    // first.
    hud->_LoupeIndex = 0;
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(FirstShownSlot())].Get()));
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    ASSERT_TRUE(moments()._Toast->showing());
    EXPECT_EQ(TitleOf(*moments()._Toast), "+1 magnifier, granted for an advertisement");
    EXPECT_TRUE(hud->_LoupeUI->activeSelf()) << "the action panel stays open";
}

// Uses the rack as it was rolled instead of refilling it, since the chip's numbers must agree with
// the cups really there. With 2 poison and 1 water, drinking a poison must leave 1 and 1.
TEST_F(MomentsTest, TheLedgerCountsTheRacksCupsDownAsTheyAreJudged) {
    StartDuel();
    Run(kFrame * 2);
    GameObject* chip = Active("Ledger");
    ASSERT_NE(chip, nullptr) << "the chip is up with the rack";
    // Looks the text up afresh on each call, so the same helper serves before and after the drink.
    auto count = [chip](const char* name) {
        return chip->transform().Find(name)->gameObject().GetComponent<engine::Text>()->text();
    };
    int poison = 0;
    for (W w : level->booms) poison += w == W::posion ? 1 : 0;
    const int water = static_cast<int>(level->booms.size()) - poison;
    EXPECT_EQ(count("Poison"), std::to_string(poison));
    EXPECT_EQ(count("Water"), std::to_string(water));
    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = FirstShownSlot();
    // A rack of three uses the slots from 1 on, so slot 1 is cup 0; in other racks slot and cup
    // index are the same. The content is read before the drink, while the list still stands as
    // rolled.
    const int index = rack->boomcount == 3 ? slot - 1 : slot;
    const bool drankPoison = level->booms[static_cast<size_t>(index)] == W::posion;
    // The first cup may be poison; six pips keep it from ending the level and changing the rack.
    level->_PlayerBloodCtrl->SetBlood(6, false);
    const int before = Judged();
    DrinkFirstCup();
    ASSERT_TRUE(RunUntilJudged(before + 1));
    world.Step(kFrame);
    EXPECT_EQ(count("Poison"), std::to_string(poison - (drankPoison ? 1 : 0)));
    EXPECT_EQ(count("Water"), std::to_string(water - (drankPoison ? 0 : 1)));
}

TEST_F(MomentsTest, ThePresentationCupsLeaveTheViewOnceTheTableHasTurnedBack) {
    StartDuel();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    // Judges a cup by its position alone, not its outline. The test on z comes first because a
    // point behind the camera can still project to coordinates inside the screen.
    auto inView = [&](const engine::Ref<GameObject>& cup) {
        const glm::vec3 p = camera->WorldToScreenPoint(cup->transform().position(), screen.x, screen.y);
        return p.z > 0.f && p.x >= 0.f && p.x <= screen.x && p.y >= 0.f && p.y <= screen.y;
    };
    // A copy, so the same cups are followed to the end even if the level changes its own list.
    std::vector<engine::Ref<GameObject>> shown = level->boomsList;
    ASSERT_FALSE(shown.empty());
    Run(2.0 + 2 * kFrame);
    for (auto& cup : shown) EXPECT_TRUE(inView(cup)) << "shown in front during the presentation";
    // About 6.1 s after the start, when the table has turned back to the player.
    Run(4.1);
    for (auto& cup : shown) {
        // The reference tests false once its object is destroyed, so this must come before the cup
        // is used.
        ASSERT_TRUE(cup) << "the presentation cups stay until the next rack";
        EXPECT_FALSE(inView(cup)) << cup->name() << " is out of view after the turn back";
    }
}

// Follows one slot through panel, reveal and drink; markedSlot() is -1 whenever no cup is marked.
// The ring must come and go twice, once for the magnifier and once for the drink.
TEST_F(MomentsTest, TheChosenCupIsRingedWhileItsPanelRevealAndDrinkAreOn) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    CupHighlight* ring = level->gameObject().GetComponent<CupHighlight>();
    ASSERT_NE(ring, nullptr);
    const int slot = FirstShownSlot();
    EXPECT_EQ(ring->markedSlot(), -1);
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    world.Step(kFrame);
    EXPECT_EQ(ring->markedSlot(), slot) << "the action panel is open";
    const glm::vec3 anchor = rack->PlayAnchor(slot)->transform().position();
    const glm::vec3 at = ring->_Ring->transform().position();
    // The height is left out: the ring has to be centred on the cup's place, not level with it.
    EXPECT_NEAR(at.x, anchor.x, 1e-3f);
    EXPECT_NEAR(at.z, anchor.z, 1e-3f);
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    world.Step(kFrame);
    EXPECT_EQ(ring->markedSlot(), slot) << "the reveal is up";
    // Just past the reveal's 2 s; the same cup can then be chosen again.
    Run(2.1);
    EXPECT_EQ(ring->markedSlot(), -1) << "back to choosing";
    level->_PlayerBloodCtrl->SetBlood(6, false);
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Drink")));
    // 3.0 s falls inside the 4 s drink; the next 1.1 s brings it to 4.1 s, just past the verdict.
    Run(3.0);
    EXPECT_EQ(ring->markedSlot(), slot) << "the drink is on";
    Run(1.1);
    EXPECT_EQ(ring->markedSlot(), -1) << "judged";
}

// Spends two changes: the first turns the light red, the second turns it back, and both are paid
// for, so the count goes 5, 4, 3.
TEST_F(MomentsTest, ASpentChangeSwitchesTheTableLightAndCountsDown) {
    StartDuel();
    auto* light = level->gameObject().GetComponent<TableLight>();
    ASSERT_NE(light, nullptr);
    GameObject* change = Active("Change");
    ASSERT_NE(change, nullptr);
    engine::Text* count = change->transform().Find("Badge/Count")->gameObject().GetComponent<engine::Text>();
    world.Step(kFrame);
    EXPECT_EQ(count->text(), "5");
    EXPECT_FALSE(light->_Pool->gameObject().activeSelf());
    const glm::vec3 lamp = engine::FindObjectOfType<engine::Light>()->color;
    // The room (its wall) and what stands on the table (a presented cup's liquid).
    const engine::Material& wall =
        *GameObject::Find("Wall")->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0];
    ASSERT_FALSE(level->boomsList.empty());
    // References to the live materials, so color() later reads the present state; the starting
    // colours are copied below for comparison.
    const engine::Material& liquid = *level->boomsList[0]
                                          ->transform()
                                          .Find("Liquid")
                                          ->gameObject()
                                          .GetComponent<engine::MeshRenderer>()
                                          ->sharedMaterials()[0];
    const glm::vec4 wallWhite = wall.color(), liquidWhite = liquid.color();
    ASSERT_TRUE(Tap(change));
    // Long enough for the change of light to finish, as redness must be exactly 1 afterwards.
    RunUnscaled(0.5);
    EXPECT_EQ(count->text(), "4");
    EXPECT_TRUE(light->_Pool->gameObject().activeSelf()) << "the red light lies on the table";
    EXPECT_FLOAT_EQ(light->redness(), 1.f);
    // Green is the channel to watch: red light takes it away, while red itself could stay as it
    // was.
    EXPECT_LT(wall.color().g, wallWhite.g * 0.6f) << "the room turns red";
    EXPECT_EQ(liquid.color(), liquidWhite) << "the cups keep their colours";
    EXPECT_EQ(engine::FindObjectOfType<engine::Light>()->color, lamp) << "the lamp on the table stays white";
    ASSERT_TRUE(Tap(change));
    RunUnscaled(0.5);
    EXPECT_EQ(count->text(), "3");
    EXPECT_FALSE(light->_Pool->gameObject().activeSelf());
    EXPECT_NEAR(wall.color().g, wallWhite.g, 1e-4f);
}

namespace {

class ReducedMotion : public MomentsTest, public ::testing::WithParamInterface<bool> {
protected:
    // The setting is static and would otherwise carry over into later tests.
    void TearDown() override { DuelMotion::SetReduced(false); }
};

}  // namespace

// The reduced-motion setting leaves out the shake and the flashes and brings the cup only
// part of the way up for the close-up; the duel's times stay the same.
TEST_P(ReducedMotion, LeavesOutShakesAndFlashesAndShortensTheCloseUpButKeepsTheTimes) {
    // Set before the duel starts, so the whole run is played under one setting. Six pips on both
    // sides let the two poisons be judged without ending the level.
    const bool reduced = GetParam();
    DuelMotion::SetReduced(reduced);
    StartDuel();
    level->_PlayerBloodCtrl->SetBlood(6, false);
    level->_EnemyBloodCtrl->SetBlood(6, false);
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::posion);
    // Fetched before the tap, while the slot is still shown; at() throws if the rack has no cup
    // there.
    CupCtrl* cup = rack->boomDic.at(FirstShownSlot()).Get();
    const double tapped = DrinkFirstCup();
    // Halfway through the 4 s drink, when the close-up is at its nearest. In full motion the cup
    // is within 0.05 of the point before the eye; reduced, it stays more than 1 unit short.
    Run(2.0 + kFrame);
    const float toEye = glm::distance(cup->transform().position(), glm::vec3(0.f, 0.2f, -9.f));
    if (reduced) {
        EXPECT_GT(toEye, 1.f) << "the close-up came all the way up";
    } else {
        EXPECT_LT(toEye, 0.05f);
    }
    ASSERT_TRUE(RunUntilJudged(1));
    // The same 4 s is expected in both modes: the setting may change the picture, not the timing.
    EXPECT_NEAR(judgedLog_.TimesOf("<color=red>水杯有毒</color>").front() - tapped, 4.0, 0.1)
        << "the drink took longer or shorter";
    EXPECT_EQ(moments()._Flash->flashing(), !reduced);
    // The HUD shakes for the player's poison...
    float moved = 0.f;
    // The largest offset over 20 frames is kept, since a shake passes through its rest position.
    // Reduced motion must give exactly 0, not merely a small shake.
    for (int f = 0; f < 20; ++f) {
        world.Step(kFrame);
        moved = std::max(moved, glm::length(level->_GameUIObj->transform().localPosition()));
    }
    EXPECT_EQ(moved > 0.f, !reduced) << "HUD moved by " << moved;
    // ...and the room flashes dark for the rival's.
    MakeEveryCup(W::posion);
    ASSERT_TRUE(RunUntilJudged(2));
    // The lowest red over 40 frames catches a flash that is already fading back. Below 0.9 counts
    // as a flash, which leaves room for slight changes of tint.
    float darkest = 1.f;
    for (int f = 0; f < 40; ++f) {
        world.Step(kFrame);
        darkest = std::min(darkest, level->_BG->color.r);
    }
    EXPECT_EQ(darkest < 0.9f, !reduced) << "darkest background red " << darkest;
}

// Bool() runs the case with false and true, named Full and Reduced.
INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotion, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Reduced" : "Full"); });

namespace {

// Nothing stored: the system's language, here English, is the game's.
class FirstStartMoments : public MomentsTest {
protected:
    // Leaves out the base version on purpose of the case: that one would store a language, and the
    // system's would not be asked. The override is static, hence the reset in TearDown.
    void BeforeBegin() override { LanguageManager::systemLanguage = Language::English; }
    void TearDown() override { LanguageManager::systemLanguage.reset(); }
};

}  // namespace

TEST_F(FirstStartMoments, SpeakTheSystemsLanguageWhenNoneWasChosen) {
    StartDuel();
    Run(4.0 + 2 * kFrame);
    ASSERT_TRUE(moments()._TurnBanner->showing());
    EXPECT_EQ(TitleOf(*moments()._TurnBanner), "Your turn");
    // Falling back to the system's language must not store it as if the player had chosen it.
    EXPECT_FALSE(prefs.HasKey("Language"));
}
