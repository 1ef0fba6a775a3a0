/*
 * Plays whole duels on a stepped clock and checks their timing, turns, endings, items, HUD and
 * sounds, then checks the shuffle on its own. A typical test starts the duel, runs until the
 * player may choose, overwrites the contents of the rack so the outcome is certain, and drinks.
 * The waits share one rhythm: a drink is judged 4 s after it starts and the next turn begins 4 s
 * after a judgment. So 4.1 s ends just past the player's judgment, and about 8 s more ends just
 * past the rival's. Changing either delay shifts nearly every wait here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "DuelFixture.h"
#include "content/WinClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/frame/GameSounds.h"
#include "game/frame/MusicManager.h"
#include "game/frame/UiManager.h"

TEST_F(DuelTest, ARackIsPresentedOnItsCourse) {
    TimedLog log;
    const double t0 = StartDuel();
    ASSERT_FALSE(level->booms.empty());
    EXPECT_FALSE(Active("StartBtn")) << "the start button hides";
    // Brackets the 2 s mark: this run stops two frames short of it, and the next three frames end
    // one frame past it, so a fill that comes early or late fails.
    Run(2.0 - 2 * kFrame);
    EXPECT_TRUE(rack->boomDic.empty()) << "no play cups before the half turn is done";
    Run(3 * kFrame);
    EXPECT_EQ(rack->boomDic.size(), level->booms.size()) << "play cups fill their slots at 2 s";
    // Takes off the three frames already spent. The runs now add up to 5.4 s less two frames, just
    // before the buttons are due.
    Run(3.4 - 3 * kFrame);
    EXPECT_FALSE(AnyCupButton());
    Run(0.2);
    // Must stop the test on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(log.Count("=====玩家回合====="), 1);
    EXPECT_NEAR(log.TimesOf("=====玩家回合=====")[0] - t0, 4.0, 2 * kFrame);
    Run(1.3);
    EXPECT_TRUE(AnyCupButton()) << "the buttons are up at 5.5 s";
    Run(0.4);
    ASSERT_EQ(log.Count("=====炸弹展示生成完成====="), 1);
    EXPECT_NEAR(log.TimesOf("=====炸弹展示生成完成=====")[0] - t0, 6.0, 2 * kFrame);
    int shown = 0;
    // The list may hold more buttons than the rack has cups, so the active ones are counted rather
    // than the size of the list.
    for (auto& b : hud->_BoomBtnList) shown += b->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(level->booms.size())) << "one button per standing cup";
}

TEST_F(DuelTest, DrinksAreJudgedFourSecondsAfterTheyStartAndTurnsAlternate) {
    TimedLog log;
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // Water in every cup makes both sides' drinks log the same harmless line, so entry 0 is the
    // player's judgment and entry 1 the rival's.
    MakeEveryCup(W::water);
    const double tap = DrinkFirstCup();
    EXPECT_FALSE(AnyCupButton()) << "no cup buttons during a drink";
    // With the drink at 0 s, the judgment falls at 4 s and the rival's turn at 8 s, so this stops
    // half a second into that turn. The 4 s run further down reaches 12.5 s, past the second
    // judgment at 12 s.
    Run(8.5);
    const auto judged = log.TimesOf("<color=green>水杯没毒</color>");
    ASSERT_GE(judged.size(), 1u);
    EXPECT_NEAR(judged[0] - tap, 4.0, 2 * kFrame);
    const auto enemyTurn = log.TimesOf("=====电脑回合=====");
    ASSERT_EQ(enemyTurn.size(), 1u);
    EXPECT_NEAR(enemyTurn[0] - judged[0], 4.0, 2 * kFrame) << "the next turn starts 4 s after a judgment";
    Run(4.0);
    // The times are fetched again, because the list taken earlier was read before the rival's
    // drink was judged.
    ASSERT_GE(log.TimesOf("<color=green>水杯没毒</color>").size(), 2u);
    EXPECT_NEAR(log.TimesOf("<color=green>水杯没毒</color>")[1] - enemyTurn[0], 4.0, 2 * kFrame)
        << "the opponent's drink is judged 4 s after its turn starts";
}

TEST_F(DuelTest, TheLastCupOfARackRollsANewOneForThePlayer) {
    StartDuel();
    // Turns alternate, so a rack of an even count ends on the opponent's drink and hands the
    // turn back anyway; an odd one ends on the player's, and only the new rack gives the
    // first turn back. Drink whole racks until an odd one is done.
    bool oddRackDone = false;
    // Rack sizes are random, so the loop stops at the first odd rack and gives up after eight. The
    // last check of the test then reports that no odd rack came.
    for (int racks = 0; racks < 8 && !oddRackDone; ++racks) {
        SCOPED_TRACE("rack " + std::to_string(racks));
        // Harmless cups keep both sides' health untouched, so no level ends in the middle of the
        // count.
        MakeEveryCup(W::water);
        // Read before drinking, because the last judgment replaces the rack and its size with it.
        const size_t cups = level->booms.size();
        for (size_t judged = 1; judged <= cups; ++judged) {
            // Only the player's turns need input. On the rival's turns the test just waits for his
            // drink to be judged.
            if (level->isPlayerRound) {
                ASSERT_TRUE(RunUntilPlayerChooses());
                DrinkFirstCup();
            }
            ASSERT_TRUE(RunUntilJudged());
            // The last judgment is left out because it starts a new rack, which puts the count
            // back to 0.
            if (judged < cups) {
                ASSERT_EQ(level->_UnlessBoom, static_cast<int>(judged));
            }
        }
        EXPECT_EQ(level->_UnlessBoom, 0) << "a new rack started at once";
        EXPECT_TRUE(level->isPlayerRound) << "every rack opens with the player's turn (" << cups << " cups before)";
        // With three cups the player drinks first and third, so plain alternation would pass the
        // turn to the rival. With four the rival drinks last, and the player would be next in
        // either case.
        oddRackDone = cups % 2 == 1;
    }
    EXPECT_TRUE(oddRackDone) << "no rack of an odd count came: the case that matters went untried";
}

TEST_F(DuelTest, TheOpponentsLastPipWinsTheLevelAndTheWonScreenStopsTime) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    ReadyTheRivalsLastPoison();
    Run(8.1);
    // Levels count from 0, so winning the first one gives 1, and both sides begin the new level
    // with 4 pips.
    EXPECT_EQ(level->_Level, 1);
    EXPECT_EQ(level->_EnemyBloodCtrl->_Hp, 4);
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 4);
    EXPECT_TRUE(level->isPlayerRound) << "the first turn of a level is the player's";
    ASSERT_NE(UiManager::instance()->GetUiByName("LevelUpUI"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    const double frozen = engine::Time::time();
    // The time scale is 0 here, so the wait is counted in unscaled time, while the game clock must
    // keep exactly the value it had.
    RunUnscaled(3.0);
    EXPECT_DOUBLE_EQ(engine::Time::time(), frozen) << "the duel stands still behind the screen";
    const engine::AnimatorStateInfo rival = level->_NPCCtrl->ani->GetCurrentAnimatorStateInfo(0);
    // A normalized time of 1 or more means the fall has played to its end, not merely begun.
    EXPECT_TRUE(rival.IsName("Down") && rival.normalizedTime >= 1.f) << "the won screen shows the rival down";
    GameObject* panel = UiManager::instance()->GetUiByName("LevelUpUI");
    ASSERT_TRUE(Tap(&panel->transform().Find("Panel/Continue")->gameObject()));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(host.Count("ADShowNative"), 1);
    // A restored time scale is not enough: the new level must also run on to a turn the player can
    // take.
    ASSERT_TRUE(RunUntilPlayerChooses());
}

// Each level has a loop of its own: a won level brings in the next one's.
TEST_F(DuelTest, TheMusicBuildsWithTheLevels) {
    // Names the playing loop by its file name without folder or extension. A missing source or
    // clip gives "(none)", so a failure prints a readable mismatch instead of following a null
    // pointer.
    auto track = [] {
        const engine::AudioSource* music = MusicManager::GetInstance().bkMusic.Get();
        const engine::AudioClip* clip = music ? music->clip.Get() : nullptr;
        return clip ? clip->file().stem().string() : std::string("(none)");
    };
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    EXPECT_EQ(track(), "BkMusic");
    ReadyTheRivalsLastPoison();
    Run(8.1);
    ASSERT_EQ(level->_Level, 1);
    // Unscaled, because the won screen holds game time at 0 and the change of loop has to happen
    // behind it.
    RunUnscaled(0.2);
    EXPECT_EQ(track(), "BkMusic2") << "the second level's loop, behind the won screen";
    EXPECT_TRUE(MusicManager::GetInstance().bkMusic->loop);
    // Setting the field without winning shows that the loop follows the level number itself: 0, 1
    // and 2 give BkMusic, BkMusic2 and BkMusic3.
    level->_Level = 2;
    RunUnscaled(0.2);
    EXPECT_EQ(track(), "BkMusic3");
}

TEST_F(DuelTest, WinningTheLastLevelPlaysTheClipThenOpensTheWinPanel) {
    TimedLog log;
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // Level 2 is the last one, so the next win ends the game instead of opening another level.
    level->_Level = 2;
    ReadyTheRivalsLastPoison();
    // Both counts are taken after the setup, so the comparisons below cover only the 8.1 s in
    // which the final drink is judged.
    const int racksBefore = log.Count("=====水杯随机生成完成=====");
    const int judgedBefore = level->_UnlessBoom;
    Run(8.1);
    EXPECT_EQ(level->_Level, 2) << "the level never goes past 2";
    EXPECT_EQ(log.Count("=====水杯随机生成完成====="), racksBefore) << "no new rack after the last level is won";
    EXPECT_EQ(level->_UnlessBoom, judgedBefore + 1) << "the won rack stays as it was judged";
    ASSERT_TRUE(hud->_WinVideo->activeSelf()) << "the win clip shows";
    auto* video = hud->_WinVideo->GetComponent<engine::VideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isPlaying());
    // Long enough for the clip to end, after which the panel must be open and the picture hidden.
    Run(10.0);
    EXPECT_NE(UiManager::instance()->GetUiByName("GameWinUI"), nullptr);
    EXPECT_FALSE(hud->_WinVideo->activeSelf());
}

TEST_F(DuelTest, AWinClipThatCannotPlayStillOpensTheWinPanel) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    auto* chooser = hud->_WinVideo->GetComponent<content::WinClip>();
    ASSERT_NE(chooser, nullptr);
    // Both choices get the bad name, so the clip fails whichever of the two is picked.
    chooser->small = chooser->large = "Video/NotShipped";
    level->_Level = 2;
    ReadyTheRivalsLastPoison();
    // The same wait as for a normal win, with no extra seconds for a clip: the panel must already
    // be open when it ends.
    Run(8.1);
    EXPECT_NE(UiManager::instance()->GetUiByName("GameWinUI"), nullptr) << "the won-game panel opens at once";
    EXPECT_FALSE(hud->_WinVideo->activeSelf()) << "no empty picture is left over the screen";
}

TEST_F(DuelTest, LosingTheLastPipOpensGameOverAndNoTurnFollows) {
    TimedLog log;
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // One pip left makes a single poisoned cup fatal.
    level->_PlayerBloodCtrl->SetBlood(1, false);
    MakeEveryCup(W::posion);
    DrinkFirstCup();
    Run(4.1);
    EXPECT_NE(UiManager::instance()->GetUiByName("GameOverUI"), nullptr);
    EXPECT_EQ(log.Count("游戏失败"), 1);
    Run(1.5);
    EXPECT_EQ(log.Count("=====电脑回合====="), 0) << "no turn after the game is lost";
}

TEST_F(DuelTest, CupButtonsWorkOnlyWhileThePlayerChooses) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::water);
    const int slot = FirstShownSlot();
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Drink")));
    // A second drink while the first is under way must not start.
    hud->UseBoom(slot == 0 ? 1 : 0);
    // These calls go straight to the HUD because the cup buttons are hidden during a drink. The
    // refusal must therefore come from the methods themselves, not from there being nothing to
    // tap.
    hud->DrinkWater();
    Run(4.1);
    EXPECT_EQ(level->_UnlessBoom, 1) << "one drink, one judgment";
    // During the opponent's turn, the rack's own call to show the buttons shows nothing.
    Run(4.0);
    // 8.1 s after the drink began, the rival's turn is 0.1 s old. This check makes sure the call
    // below really happens in his turn.
    EXPECT_FALSE(level->isPlayerRound);
    hud->BoomBtnShow();
    EXPECT_FALSE(AnyCupButton());
}

TEST_F(DuelTest, TheMagnifierRevealsTheCupThenAsksForAnAdvertisement) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // One magnifier is in stock, so the first use below spends it and the second finds none.
    EXPECT_EQ(hud->_LoupeTxt->text(), "1");
    MakeEveryCup(W::posion);
    const int slot = FirstShownSlot();
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    GameObject* popup = UiManager::instance()->GetUiByName("ShowWaterUI");
    ASSERT_NE(popup, nullptr);
    // The popup holds both pictures, so both are checked: one must be on and the other off.
    EXPECT_TRUE(popup->transform().Find("Poison")->gameObject().activeSelf());
    EXPECT_FALSE(popup->transform().Find("Water")->gameObject().activeSelf());
    EXPECT_EQ(hud->_LoupeIndex, 0);
    EXPECT_FALSE(hud->_LoupeUI->activeSelf()) << "back to the cup buttons";
    EXPECT_TRUE(AnyCupButton());
    // Together with the 0.2 s run below, this brackets the 2 s closing time from 1.9 s to 2.1 s.
    Run(1.9);
    EXPECT_NE(UiManager::instance()->GetUiByName("ShowWaterUI"), nullptr);
    Run(0.2);
    EXPECT_EQ(UiManager::instance()->GetUiByName("ShowWaterUI"), nullptr) << "the reveal closes after 2 s";
    // Out of magnifiers: an advertisement is asked for and the item granted at once.
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    EXPECT_EQ(host.Count("ADShowAward(AddLoupe)"), 1);
    EXPECT_EQ(hud->_LoupeIndex, 1);
    EXPECT_TRUE(hud->_LoupeUI->activeSelf()) << "nothing revealed: the panel stays";
    EXPECT_EQ(UiManager::instance()->GetUiByName("ShowWaterUI"), nullptr);
}

// Slots of a 3-cup rack run 1 to 3 over contents 0 to 2, of a 4-cup rack 0 to 3 over 0 to
// 3: the magnifier shows the content of the slot it was used on, whichever that is.
TEST_F(DuelTest, TheMagnifierShowsTheCupOfItsOwnSlotOnEveryRackSize) {
    StartDuel();
    for (const size_t cups : {3u, 4u}) {
        SCOPED_TRACE(std::to_string(cups) + " cups");
        // Each roll picks a size at random, so it is repeated until the wanted one comes. The
        // limit of 50 keeps the loop finite, and the assertion after it stops the test if the size
        // never came.
        for (int roll = 0; roll < 50 && level->booms.size() != cups; ++roll) level->RollBoom();
        ASSERT_EQ(level->booms.size(), cups);
        ASSERT_TRUE(RunUntilPlayerChooses());
        // Moves a single poisoned cup through every position, so a reveal that is off by one slot
        // fails for some position.
        for (size_t poisoned = 0; poisoned < cups; ++poisoned) {
            MakeEveryCup(W::water);
            level->booms[poisoned] = W::posion;
            // In a rack of three, content 0 stands in slot 1 and content 2 in slot 3. In a rack of
            // four, the two numbers are equal.
            const int poisonSlot = static_cast<int>(cups == 3 ? poisoned + 1 : poisoned);
            for (int slot = 0; slot < static_cast<int>(hud->_BoomBtnList.size()); ++slot) {
                // Buttons without a cup are skipped, such as slot 0 in a rack of three.
                if (!hud->_BoomBtnList[static_cast<size_t>(slot)]->activeInHierarchy()) continue;
                // Refilled for each cup, because a use at 0 asks for an advertisement and opens no
                // popup.
                hud->_LoupeIndex = 1;
                ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
                ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
                GameObject* popup = UiManager::instance()->GetUiByName("ShowWaterUI");
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->transform().Find("Poison")->gameObject().activeSelf(), slot == poisonSlot)
                    << "slot " << slot << ", poison in content " << poisoned;
            }
        }
        // On to a rack of the other size.
        level->RollBoom();
    }
}

TEST_F(DuelTest, BandagesHealWithinTheLevelsCap) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    // Each row gives a level, the health before, the health after and whether the bandage took
    // effect. Level 1 stops at 4 and level 2 at 6, while level 0 still heals from 9 to 10.
    struct Case {
        int level, hp, expectHp;
        bool healed;
    } cases[] = {{0, 2, 3, true},  {0, 9, 10, true}, {1, 3, 4, true},
                 {1, 4, 4, false}, {2, 5, 6, true},  {2, 6, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " hp " + std::to_string(c.hp));
        level->_Level = c.level;
        level->_PlayerBloodCtrl->SetBlood(c.hp, false);
        EXPECT_EQ(level->UseBandage(), c.healed);
        EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, c.expectHp);
    }
    // Through the HUD: the count falls even at full health, then an advertisement refills it.
    level->_Level = 1;
    // Level 1 at 4 pips is already full, so this tap spends the bandage and leaves the health at
    // 4. The second tap then finds none in stock.
    level->_PlayerBloodCtrl->SetBlood(4, false);
    ASSERT_TRUE(Tap(hud->_Bandage.Get()));
    EXPECT_EQ(hud->_BandageIndex, 0);
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 4);
    ASSERT_TRUE(Tap(hud->_Bandage.Get()));
    EXPECT_EQ(host.Count("ADShowAward(AddBandage)"), 1);
    EXPECT_EQ(hud->_BandageIndex, 1);
}

TEST_F(DuelTest, HealthBeyondThePipRowIsKeptAndCounted) {
    level->_PlayerBloodCtrl->SetBlood(8, false);
    auto& pips = level->_PlayerBloodCtrl->_BloodList;
    EXPECT_TRUE(std::all_of(pips.begin(), pips.end(), [](const auto& p) { return p->activeSelf(); }));
    EXPECT_EQ(level->_PlayerBloodCtrl->_Hp, 8);
    ASSERT_TRUE(level->_PlayerBloodCtrl->_OverflowTxt->gameObject().activeSelf());
    // The row holds six pips, so a health of 8 leaves 2 to be written as a number.
    EXPECT_EQ(level->_PlayerBloodCtrl->_OverflowTxt->text(), "+2");
    level->_PlayerBloodCtrl->SetBlood(3, false);
    EXPECT_FALSE(level->_PlayerBloodCtrl->_OverflowTxt->gameObject().activeSelf());
}

// At the lips the player's glass shows whole in the lower part of the view, with the
// HUD's rows still clear above it, instead of a pane over the whole screen.
TEST_F(DuelTest, ThePlayersGlassAtTheLipsShowsWholeInTheLowerView) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = FirstShownSlot();
    // The cups are keyed by slot. The pointer is kept because this same cup is measured on the
    // table and again at the lips.
    CupCtrl* cup = rack->boomDic.at(slot).Get();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    constexpr int kW = 1080, kH = 1920;
    // Projects the cup's foot and rim with its current transform and returns its height in pixels
    // and the row of its foot. It is evaluated anew on each call, so both measurements use the
    // same method.
    auto screenHeightOf = [&] {
        const glm::mat4 m = cup->transform().localToWorldMatrix();
        const glm::vec3 base = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(0, 0, 0, 1)), kW, kH);
        const glm::vec3 rim = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(0, 0.52f, 0, 1)), kW, kH);
        return std::pair{base.y - rim.y, base.y};  // screen rows run down
    };
    const float onTable = screenHeightOf().first;
    DrinkFirstCup();
    Run(2.05);  // moved, not yet tilted
    const auto [atLips, baseY] = screenHeightOf();
    // On a screen 1920 rows high, the glass must be under 864 rows tall, with its foot above row
    // 1824 and its rim below row 576.
    EXPECT_LT(atLips, 0.45f * kH) << "the glass, not a pane over the screen";
    EXPECT_GT(atLips, onTable) << "still nearer than the cups on the table";
    EXPECT_LT(baseY, 0.95f * kH) << "its foot on screen";
    EXPECT_GT(baseY - atLips, 0.3f * kH) << "its rim below the rival's row";
    RunUntilJudged();
}

// The empty slots reach the level's cap behind the pips, so a lost pip leaves a gap.
TEST_F(DuelTest, EmptyPipSlotsShowUpToTheLevelsCap) {
    auto shown = [](const std::vector<engine::Ref<GameObject>>& row) {
        return static_cast<int>(std::count_if(row.begin(), row.end(), [](const auto& o) { return o->activeSelf(); }));
    };
    StartDuel();
    for (BloodCtrl* side : {level->_PlayerBloodCtrl.Get(), level->_EnemyBloodCtrl.Get()}) {
        EXPECT_EQ(shown(side->_SlotList), 2) << "level 1 starts with two";
        side->Hit(1);
        EXPECT_EQ(shown(side->_BloodList), 1);
        EXPECT_EQ(shown(side->_SlotList), 2) << "the lost pip's slot stays";
    }
    // The hit left 1 pip. With true the 2 is added to it rather than replacing it, which gives 3,
    // one more than the two slots.
    level->_PlayerBloodCtrl->SetBlood(2, true);
    EXPECT_EQ(shown(level->_PlayerBloodCtrl->_SlotList), 3) << "a bandage past the cap brings its own slot";
    // Raising the cap alone opens the further slots, without any change of health.
    level->_PlayerBloodCtrl->SetCap(6);
    EXPECT_EQ(shown(level->_PlayerBloodCtrl->_SlotList), 6);
}

TEST_F(DuelTest, OutOfChangesTheGameSlowsBehindTheExtraChangesPopup) {
    StartDuel();
    // A single change left lets the first tap spend it and the second meet an empty stock.
    level->_ChangeCount = 1;
    GameObject* change = Active("Change");
    ASSERT_TRUE(Tap(change));
    EXPECT_EQ(level->_ChangeCount, 0);
    EXPECT_FALSE(rack->isPlayer);
    ASSERT_TRUE(Tap(change));
    GameObject* popup = UiManager::instance()->GetUiByName("AddChangeUI");
    ASSERT_NE(popup, nullptr);
    // The time scale is read only after the popup has had a frame to run.
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    ASSERT_TRUE(Tap(&popup->transform().Find("Panel/Confirm")->gameObject()));
    EXPECT_EQ(level->_ChangeCount, 5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(DuelTest, MusicLoopsAndEachPoisonedOpponentDrinkPlaysItsOwnSound) {
    Run(0.2);
    GameObject* music = Active("BkMusic");
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::water);
    DrinkFirstCup();
    Run(4.1);
    // Swapped after the player's water is judged and before the rival's turn begins, so only his
    // drink is poisoned.
    MakeEveryCup(W::posion);
    // Plenty of health keeps the rival in play, so the end of a level does not add a sound of its
    // own.
    level->_EnemyBloodCtrl->SetBlood(6, false);
    // From 4.1 s to 12.15 s after the player's drink began: the rival's judgment at 12 s has just
    // passed and its sound is still playing.
    Run(8.05);
    GameObject* sound = Active("Sound");
    ASSERT_NE(sound, nullptr) << "the poison sound has a holder";
    auto sounding = [sound] {
        std::vector<engine::AudioSource*> sources;
        sound->GetComponents(sources);
        return std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->isPlaying(); });
    };
    EXPECT_EQ(sounding(), 1) << "the poison's sound alone";
    ASSERT_EQ(MusicManager::GetInstance().soundList.size(), 1u);
    const engine::AudioSource* bomb = MusicManager::GetInstance().soundList[0].Get();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->clip->file().stem().string(), "Bomb");
    // Remembers which sources the holder has, to compare them with the list after the next two
    // sounds.
    std::vector<engine::AudioSource*> before;
    sound->GetComponents(before);
    Run(3.0);
    EXPECT_EQ(sounding(), 0);
    EXPECT_TRUE(MusicManager::GetInstance().soundList.empty()) << "ended sounds are let go";
    // The next sounds play on the sources that waited: none is made while they suffice.
    GameSounds::Tap();
    GameSounds::Gulp();
    std::vector<engine::AudioSource*> after;
    sound->GetComponents(after);
    // Compares the pointers one by one, so a source that was added, removed or replaced fails the
    // test.
    EXPECT_EQ(after, before);
    EXPECT_EQ(sounding(), 2) << "each sound on a source of its own";
}

TEST_F(DuelTest, EachMomentOfATurnIsHeardInOrder) {
    using Heard = std::vector<std::string>;
    StartDuel();
    // What is collected here is handed over by TakeHeard, and later lists hold only what came
    // after, so each expectation covers a single moment of the turn.
    Listen();
    EXPECT_EQ(TakeHeard(), (Heard{"Tap", "Turntable"})) << "the start control, the turntable's half turn";
    ASSERT_TRUE(RunUntilPlayerChooses());
    Listen();
    EXPECT_EQ(TakeHeard(), (Heard{"Turntable", "YourTurn"})) << "the turn back, then the cue of the player's turn";

    MakeEveryCup(W::water);
    DrinkFirstCup();
    Listen();
    EXPECT_EQ(TakeHeard(), (Heard{"Tap", "Choose", "Tap", "Lift"})) << "cup button, then the drink control";
    RunListening(4.1);
    EXPECT_EQ(TakeHeard(), (Heard{"Gulp", "Relief"})) << "the player's water";

    MakeEveryCup(W::posion);
    level->_EnemyBloodCtrl->SetBlood(6, false);
    RunListening(8.05);
    EXPECT_EQ(TakeHeard(), (Heard{"Choose", "Lift", "Gulp", "Bomb"})) << "the rival's poison";

    ASSERT_TRUE(RunUntilPlayerChooses());
    const int slot = FirstShownSlot();
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    Listen();
    EXPECT_EQ(TakeHeard(), (Heard{"YourTurn", "Tap", "Choose", "Tap", "LoupePoison"}));
    // One pip leaves room below the cap, so the bandage really heals and its sound is due.
    level->_PlayerBloodCtrl->SetBlood(1, false);
    ASSERT_TRUE(Tap(hud->_Bandage.Get()));
    Listen();
    EXPECT_EQ(TakeHeard(), (Heard{"Tap", "Heal"}));
    // Lets the 2 s reveal close before the next drink. A stray sound in this pause would show up
    // at the head of the next list.
    RunListening(2.1);
    DrinkFirstCup();
    RunListening(4.1);
    EXPECT_EQ(TakeHeard(), (Heard{"Tap", "Choose", "Tap", "Lift", "Gulp", "Cough"})) << "the player's poison";
    // A clip that is missing plays nothing: no voice.
    for (const auto& [source, voice] : seen)
        EXPECT_NE(voice, engine::AudioBackend::kNoVoice) << "every clip is packaged";
}

// One way a duel can end: the level it is played on, who drinks the fatal cup, and the sounds
// expected. The sound field names the sting that must be heard exactly once.
struct EndCase {
    const char* name;
    int level;
    bool playerLoses;
    const char* sound;
    const char* hit;  // the sound of the drink that ended it
};

class DuelEndTest : public DuelTest, public ::testing::WithParamInterface<EndCase> {};

// Brings either side to its last pip, lets it drink poison, and measures the gap between the sound
// of that drink and the sting that closes the level or the game.
TEST_P(DuelEndTest, TheEndIsHeardOnce) {
    const EndCase& c = GetParam();
    SCOPED_TRACE(c.name);
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    level->_Level = c.level;
    if (c.playerLoses) {
        level->_PlayerBloodCtrl->SetBlood(1, false);
        MakeEveryCup(W::posion);
        DrinkFirstCup();
        RunListening(4.1);
    } else {
        // The player always drinks first, so for the rival to lose, the player takes water and the
        // cups are poisoned only after that judgment.
        MakeEveryCup(W::water);
        DrinkFirstCup();
        RunListening(4.1);
        level->_EnemyBloodCtrl->_Hp = 1;
        MakeEveryCup(W::posion);
        RunListening(8.1);
    }
    RunListening(1.5);  // the sting follows the hit
    // Both times are read before TakeHeard hands the record over. A hit that was never heard gives
    // a negative time, which the assertion below catches.
    const double hit = HeardAt(c.hit), sting = HeardAt(c.sound);
    const std::vector<std::string> all = TakeHeard();
    EXPECT_EQ(std::count(all.begin(), all.end(), c.sound), 1) << ::testing::PrintToString(all);
    ASSERT_GE(hit, 0.0) << ::testing::PrintToString(all);
    EXPECT_GE(sting - hit, 0.5) << "the sting comes after the hit, not on the same instant";
    EXPECT_LE(sting - hit, 1.0) << "and while the hit still fades";
}

// Winning on level 0 and on level 2 calls for different stings, since only the second ends the
// game. The loss is played on level 1.
INSTANTIATE_TEST_SUITE_P(Duel, DuelEndTest,
                         ::testing::Values(EndCase{"a level won", 0, false, "LevelWon", "Bomb"},
                                           EndCase{"the last level won", 2, false, "Win", "Bomb"},
                                           EndCase{"the game lost", 1, true, "GameOver", "Cough"}));

TEST(Outoforder, EveryArrangementIsAboutEquallyLikely) {
    engine::World world;
    engine::Random::InitState(12345);
    std::map<std::vector<int>, int> seen;
    const int trials = 24000;
    for (int i = 0; i < trials; ++i) {
        // Each trial starts from the same order. Shuffling the previous result again would blur a
        // skew until the counts looked even.
        std::vector<int> bag{0, 1, 2, 3};
        LevelMgr::Outoforder(bag);
        ++seen[bag];
    }
    EXPECT_EQ(seen.size(), 24u) << "every order of four can come out";
    // 24000 trials over 24 orders give 1000 each, and a quarter either way allows 750 to 1250.
    // Chance alone strays by about 31, so leaving that band means a real bias.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, trials / 24, trials / 24 / 4) << "a skewed shuffle";
    std::vector<int> one{7};
    EXPECT_EQ(LevelMgr::Outoforder(one), std::vector<int>{7});
}

TEST(Outoforder, TheSameSeedReplaysTheSameShuffle) {
    // Builds a new world for every call, so only the seed can make two results agree or differ.
    auto run = [](uint64_t seed) {
        engine::World world;
        engine::Random::InitState(seed);
        std::vector<int> bag(10);
        // Ten distinct numbers have over 3.6 million orders, so two seeds would hardly give the
        // same one by chance.
        std::iota(bag.begin(), bag.end(), 0);
        return LevelMgr::Outoforder(bag);
    };
    EXPECT_EQ(run(99), run(99));
    EXPECT_NE(run(99), run(100));
}
