/*
 * Runs the game from start-up through loading, menu and duel and back again, looking at the active
 * scene, the open panels, the music and the stored preferences after set stretches of time. Waits
 * come in pairs around a change: just before it nothing may have happened, just after it must
 * have. The fixture's helpers give null or a placeholder for what is not there, so a missing panel
 * shows as a failed check. The language and the time scale are static state, which is why some
 * tests check or restore them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerData.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/LanguageTextComponent.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class GameFlowTest : public GameFixture {
protected:
    // The stem of the music's clip file, "" while none plays.
    static std::string MusicClip() {
        GameObject* music = Active("BkMusic");
        auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
        const engine::AudioClip* clip = source ? source->clip.Get() : nullptr;
        // A clip that is loaded but not playing also gives "". The stem drops folder and
        // extension, so the checks name the track alone.
        return clip && source->isPlaying() ? clip->file().stem().string() : "";
    }
    std::string SceneName() { return world.scenes().activeScene()->name(); }
    GameObject* Panel(const char* name) { return UiManager::instance()->GetUiByName(name); }
    // The path is relative to the panel, as in "Panel/Continue". Inactive children must be found
    // too: the privacy page is looked up while it is hidden.
    GameObject* Control(const char* panel, const char* path) {
        GameObject* p = Panel(panel);
        engine::Transform* t = p ? p->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    std::string LabelText(const char* panel, const char* path) {
        GameObject* g = Control(panel, path);
        auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    void ToMenu() {
        Begin("Boot");
        // Loading ends between 1.9 and 2.1 seconds, as the next test measures, so the menu is open
        // by 2.2. A failed ASSERT leaves this helper but not the test that called it.
        Run(2.2);
        ASSERT_NE(Panel("MainUI"), nullptr);
    }
};

}  // namespace

TEST_F(GameFlowTest, LoadingLeadsToTheMenuAndTheMenuToTheDuel) {
    Begin("Boot");
    Run(0.1);
    ASSERT_NE(Panel("LoadingUI"), nullptr) << "the loading screen opens at start-up";
    EXPECT_EQ(MusicClip(), "MenuMusic") << "the loading screen has the menu's theme";
    // Now at 1.9 seconds, still loading; the 0.2 below brings it to 2.1, when the menu must be
    // there. The two checks hold the loading time between those marks.
    Run(1.8);
    EXPECT_EQ(Panel("MainUI"), nullptr);
    Run(0.2);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_NE(Panel("MainUI"), nullptr);
    EXPECT_EQ(Panel("LoadingUI"), nullptr);
    // The host's count adds up over the whole test: 1 on reaching the menu, 2 once the duel is
    // entered.
    EXPECT_EQ(host.Count("ADShowSceneNative"), 1);
    Run(0.1);
    EXPECT_EQ(MusicClip(), "MenuMusic");
    ASSERT_TRUE(Tap(Control("MainUI", "StartBtn")));
    // Looked at before another frame runs, so the tap itself must close the menu, while the scene
    // changes in the frames after.
    EXPECT_EQ(Panel("MainUI"), nullptr) << "the menu closes before the duel loads";
    Run(0.1);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(MusicClip(), "BkMusic") << "the duel keeps its own loop";
    EXPECT_EQ(host.Count("ADShowSceneNative"), 2);
}

TEST_F(GameFlowTest, SettingsPauseContinueAndGoBackToTheMenu) {
    Begin("Game");
    ASSERT_TRUE(Tap("Setting"));
    EXPECT_EQ(host.Count("ADShowInterstitial"), 1);
    Run(0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    ASSERT_TRUE(Tap(Control("SettingUI", "Panel/Continue")));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(Panel("SettingUI"), nullptr);
    Run(0.1);
    ASSERT_TRUE(Tap("Setting"));
    // The open settings hold the time scale at 0, so this wait is counted in unscaled time.
    RunUnscaled(0.1);
    ASSERT_TRUE(Tap(Control("SettingUI", "Panel/Menu")));
    // Leaving by the menu button must undo the pause as Continue does, or the time scale of 0
    // would go along into the menu.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    Run(0.1);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_NE(Panel("MainUI"), nullptr);
}

TEST_F(GameFlowTest, GameOverReturnsToTheMenuAfterTwoSeconds) {
    Begin("Game");
    LevelMgr::instance()->GameOver();
    // 1.9 seconds is still in the duel and 2.1 is in the menu, which brackets the two seconds.
    Run(1.9);
    EXPECT_EQ(SceneName(), "Game");
    Run(0.2);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_NE(Panel("MainUI"), nullptr);
    EXPECT_EQ(Panel("GameOverUI"), nullptr);
}

// With no stored choice the system's language (as the program reads it) decides, and is
// not stored; with none known the default is Chinese. A stored choice always wins.
TEST_F(GameFlowTest, AFirstStartFollowsTheSystemAndAStoredChoiceWins) {
    // The value means nothing when stored is false. A stored 2 or -1 still counts as a choice and
    // comes out as Chinese, even with an English system, since 1 is the one value here that gives
    // English.
    struct Case {
        bool stored;
        int value;
        std::optional<Language> system;
        Language expect;
    } cases[] = {{false, 0, std::nullopt, Language::Chinese},      {false, 0, Language::English, Language::English},
                 {false, 0, Language::Chinese, Language::Chinese}, {true, 1, std::nullopt, Language::English},
                 {true, 0, Language::English, Language::Chinese},  {true, 1, Language::Chinese, Language::English},
                 {true, 2, Language::English, Language::Chinese},  {true, -1, std::nullopt, Language::Chinese}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.stored ? "stored " + std::to_string(c.value) : "nothing stored") + ", system " +
                     (!c.system                       ? "unknown"
                      : c.system == Language::English ? "English"
                                                      : "Chinese"));
        LanguageManager::systemLanguage = c.system;
        // A world and a store of its own for each case, so that no preference from the case before
        // can decide the language.
        engine::World w;
        engine::PrefsStore store;
        if (c.stored) store.SetInt("Language", c.value);
        // The preferences and the asset root go in before Boot is loaded, because the stored
        // choice has to be there when the start looks for it.
        w.SetPrefs(&store);
        engine::ResourceStore::Of(w).SetRoot(LASTSIP_ASSETS_DIR);
        w.scenes().LoadSceneNow("Boot");
        w.Advance(2.3);
        EXPECT_EQ(LanguageManager::mLanguage, c.expect);
        GameObject* menu = UiManager::instance()->GetUiByName("MainUI");
        ASSERT_NE(menu, nullptr);
        // The title shows that the language reached the panel, not just the static field.
        EXPECT_EQ(menu->transform().Find("Title")->gameObject().GetComponent<engine::Text>()->text(),
                  c.expect == Language::English ? "Last Sip" : "最后一口");
        EXPECT_EQ(store.HasKey("Language"), c.stored) << "the start stored a language nobody chose";
        // An odd value such as 2 must stay 2: the start reads it as Chinese without writing 0 over
        // it.
        if (c.stored) {
            EXPECT_EQ(store.GetInt("Language"), c.value) << "the stored form changed";
        }
    }
    // The field is static and would otherwise decide the language of later tests that store none.
    LanguageManager::systemLanguage.reset();
}

TEST_F(GameFlowTest, SwitchingLanguageUpdatesOpenPanelsAndIsStored) {
    ToMenu();
    GameObject* page = Control("MainUI", "PrivacyPagePanel");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf()) << "an inactive part of the open panel";
    ASSERT_TRUE(Tap(Control("MainUI", "English")));
    EXPECT_EQ(LabelText("MainUI", "Title"), "Last Sip");
    EXPECT_EQ(LabelText("MainUI", "PrivacyPagePanel/Title"), "Privacy") << "inactive children switch too";
    // The default of -5 is neither language, so a missing key cannot pass for a stored 0 or 1.
    EXPECT_EQ(prefs.GetInt("Language", -5), 1) << "the choice is kept for the next start";
    // A panel opened later comes up in the current language, on the frame it is made
    // (one made during a frame is drawn before its first Start).
    UiManager::instance()->CreatUi("GameOverUI");
    EXPECT_EQ(LabelText("GameOverUI", "Panel/Title"), "You were poisoned") << "before its first frame";
    Run(0.05);
    EXPECT_EQ(LabelText("GameOverUI", "Panel/Title"), "You were poisoned");
    // No frame runs between this call and the checks, so the open panel has to change within the
    // call.
    LanguageManager::ChangeChinese();
    EXPECT_EQ(LabelText("GameOverUI", "Panel/Title"), "你中毒了");
    EXPECT_EQ(prefs.GetInt("Language", -5), 0);
}

TEST_F(GameFlowTest, ASecondLanguageManagerRemovesItself) {
    ToMenu();
    // English differs from the default, so a second manager that set the language up again would
    // show as a fall back to Chinese.
    ASSERT_TRUE(Tap(Control("MainUI", "English")));
    GameObject& extra = GameObject::Create("Another");
    extra.AddComponent<LanguageManager>();
    Run(0.05);
    std::vector<LanguageManager*> managers;
    engine::FindObjectsOfTypeAll(managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_EQ(LanguageManager::mLanguage, Language::English) << "the language is not reset";
}

TEST_F(GameFlowTest, MusicStopsWithTheDuelAndStartsAfreshOnReturn) {
    Begin("Game");
    Run(5.0);
    GameObject* music = Active("BkMusic");
    ASSERT_NE(music, nullptr);
    // The Ref turns false once its object is destroyed. Menu and duel music share the name
    // "BkMusic", so looking up the name could not tell the old object from the new one.
    engine::Ref<engine::AudioSource> first = music->GetComponent<engine::AudioSource>();
    // Five seconds have run, and the margin of one allows for the start of the track.
    EXPECT_GT(first->time(), 4.0);
    world.scenes().LoadScene("Main");
    Run(0.1);
    EXPECT_FALSE(first) << "leaving the duel destroys the music";
    GameObject* menu = Active("BkMusic");
    ASSERT_NE(menu, nullptr) << "the menu has a theme of its own";
    const engine::AudioClip* theme = menu->GetComponent<engine::AudioSource>()->clip.Get();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->file().stem(), "MenuMusic");
    world.scenes().LoadScene("Game");
    Run(0.2);
    GameObject* again = Active("BkMusic");
    ASSERT_NE(again, nullptr);
    // About 0.2 seconds have passed since the load was asked for. A track carried over from the
    // first visit would stand beyond 4.
    EXPECT_LT(again->GetComponent<engine::AudioSource>()->time(), 0.5) << "the track starts from its beginning";
}

TEST_F(GameFlowTest, TheRecordIsSavedOnPauseAndQuit) {
    ToMenu();
    // With no record stored yet, the one found later must come from the pause.
    EXPECT_FALSE(prefs.HasKey("PlayerData"));
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(prefs.HasKey("PlayerData")) << "resuming saves nothing";
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(prefs.HasKey("PlayerData"));
    // Removed so that the next check sees the save made on quitting and not the one left by the
    // pause.
    prefs.DeleteKey("PlayerData");
    engine::Application::NotifyQuit();
    EXPECT_TRUE(prefs.HasKey("PlayerData"));
}

TEST_F(GameFlowTest, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
    // Set before the start, which is when the record is read.
    prefs.SetString("PlayerData", "{not json");
    ToMenu();
    EXPECT_EQ(prefs.GetString("PlayerData.bad"), "{not json") << "nothing is lost";
    engine::Application::NotifyPause(true);
    const std::string saved = prefs.GetString("PlayerData");
    // The record under the old key is now a fresh one in JSON, no longer the broken text.
    EXPECT_NE(saved.find("\"isSave\":true"), std::string::npos) << saved;
}
