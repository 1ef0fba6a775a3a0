/*
 * Drives the game by the event system's submit and back commands and by scripted taps, then reads
 * the effect from open panels, the rack and the time scale. A command is followed by at least one
 * world step before its result is checked. The duel cases start from the shared duel fixture,
 * while the menu case boots the game itself to show that going back means something else there.
 */
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "content/ScriptedTap.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/UiManager.h"

namespace {

class KeyCommandsTest : public DuelTest {
protected:
    static void Enter() { engine::EventSystem::Current().Submit(); }
    static void Back() { engine::EventSystem::Current().Back(); }
    // A null lookup counts as closed, so a panel never created and one already gone read the same.
    static bool Open(const char* panel) { return UiManager::instance()->GetUiByName(panel) != nullptr; }
};

}  // namespace

TEST_F(KeyCommandsTest, EnterPressesTheScreensMainControl) {
    Enter();
    Run(0.1);
    EXPECT_FALSE(Active("StartBtn")) << "Enter started the duel";
    // A filled rack shows that the press really began the duel and did not merely hide the button.
    EXPECT_FALSE(level->booms.empty());
}

TEST_F(KeyCommandsTest, EscapeOpensTheSettingsInTheDuelAndClosesThemAgain) {
    StartDuel();
    Run(1.0);
    Back();
    world.Step(kFrame);
    ASSERT_TRUE(Open("SettingUI"));
    EXPECT_EQ(host.Count("ADShowInterstitial"), 1) << "as the settings button does";
    // With the scale at 0, the second Back has to work in a frame where scaled time stands still.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Back();
    world.Step(kFrame);
    EXPECT_FALSE(Open("SettingUI")) << "the top panel's way back";
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(KeyCommandsTest, EscapeOverThePopupClosesItAndNothingOpensOverTheEnd) {
    StartDuel();
    // With none left, the tap on Change brings up AddChangeUI; the later check for 0 then proves
    // that Back granted nothing.
    level->_ChangeCount = 0;
    ASSERT_TRUE(Tap("Change"));
    ASSERT_TRUE(Open("AddChangeUI"));
    Back();
    world.Step(kFrame);
    EXPECT_FALSE(Open("AddChangeUI"));
    EXPECT_FALSE(Open("SettingUI"));
    EXPECT_EQ(level->_ChangeCount, 0) << "closed, not confirmed";
    UiManager::instance()->CreatUi("GameOverUI");
    Back();
    world.Step(kFrame);
    EXPECT_FALSE(Open("SettingUI")) << "the game-over screen leads on by itself";
}

TEST_F(KeyCommandsTest, ScriptedTapsPressEachControlOnceWhenItShows) {
    TimedLog log;
    // A repeated name means a second press: the first Bandage uses the starting one, the second
    // finds none and asks for the award.
    content::ScriptedTap::Spawn({"StartBtn", "Bandage", "Bandage"});
    Run(0.5);
    EXPECT_FALSE(Active("StartBtn")) << "the first tap started the duel";
    ASSERT_TRUE(RunUntilPlayerChooses());
    Run(1.0);
    EXPECT_EQ(log.Count("=====绷带道具数量不够====="), 1) << "the bandage was tapped twice: used, then empty";
    EXPECT_EQ(host.Count("ADShowAward(AddBandage)"), 1);
    // Two more seconds give an unwanted third press time to show up in the log.
    Run(2.0);
    EXPECT_EQ(log.Count("=====绷带道具数量不够====="), 1) << "and no more";
}

namespace {

class MenuKeysTest : public GameFixture {};

}  // namespace

TEST_F(MenuKeysTest, EscapeClosesTheTopPageOfTheMenuAndOpensNothingThere) {
    Begin("Boot");
    Run(2.2);
    GameObject* menu = UiManager::instance()->GetUiByName("MainUI");
    ASSERT_NE(menu, nullptr);
    engine::Transform* page = menu->transform().Find("PrivacyPagePanel");
    ASSERT_NE(page, nullptr);
    // Shown directly, so the case depends on the page's way back and not on the button that opens
    // it.
    page->gameObject().SetActive(true);
    world.Step(kFrame);
    engine::EventSystem::Current().Back();
    world.Step(kFrame);
    EXPECT_FALSE(page->gameObject().activeSelf()) << "the page's way back was pressed";
    engine::EventSystem::Current().Back();
    world.Step(kFrame);
    EXPECT_EQ(UiManager::instance()->GetUiByName("SettingUI"), nullptr) << "no settings outside the duel";
    EXPECT_NE(UiManager::instance()->GetUiByName("MainUI"), nullptr);
}
