/*
 * Drives the main menu by taps and checks the log-out question, the choice of rules, the language
 * marks and the daily challenge. Each tap is followed through to what it changes: a host call, a
 * stored preference, a button colour or a label. Rules, language and player count are static and
 * outlive the menu, so cases that change them put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Prefs.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/DuelDice.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/RulesTable.h"
#include "game/frame/UiManager.h"
#include "game/host/HandlerAndroidInfo.h"
#include "game/host/HostDescription.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/LanguageMarks.h"
#include "game/modes/ModeMenu.h"
#include "game/modes/Results.h"
#include "game/screens/LanguageManager.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The menu with every host control shown, as the desktop runs it; the host's calls are
// recorded by a wrapper round the desktop host.
class MenuModesTest : public GameFixture {
protected:
    // Both overloads record the call and then pass it on, so a test can count host calls while the
    // desktop host still answers them.
    class Host : public engine::DesktopHost {
    public:
        explicit Host(RecordingHost& record) : DesktopHost(HostDescription::Desktop()), record_(record) {}
        void Call(std::string_view method) override {
            record_.Call(method);
            DesktopHost::Call(method);
        }
        void Call(std::string_view method, std::string_view arg) override {
            record_.Call(method, arg);
            DesktopHost::Call(method, arg);
        }

    private:
        // Only a reference: the recorder belongs to the fixture and must outlive this host.
        RecordingHost& record_;
    };

    void SetUp() override {
        desktop = std::make_unique<Host>(host);
        menu = BootToMenu(*desktop);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { LanguageManager::mLanguage = Language::Chinese; }
    // Gives null for an unknown path, which lets a test assert on it.
    GameObject* Control(const char* path) {
        engine::Transform* t = menu->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Does not check for null, so the path must exist and its object must carry an Image.
    glm::vec4 ColourOf(const char* path) { return Control(path)->GetComponent<engine::Image>()->color; }

    std::unique_ptr<Host> desktop;
    GameObject* menu = nullptr;
};

}  // namespace

TEST_F(MenuModesTest, LogOutAsksFirst) {
    // Stores one finished classic game, so the last line can show that logging out leaves the
    // local results alone.
    Results::Record("classic", GameRecord{});
    EXPECT_FALSE(Active("LogoutBtn")) << "the host's controls wait in the More sheet";
    ASSERT_TRUE(Tap(Control("MoreSheetBtn")));
    ASSERT_TRUE(Tap(Control("MoreSheet/LogoutBtn")));
    EXPECT_EQ(host.Count("CancelAccount"), 0);
    ASSERT_TRUE(Active("LogoutConfirmPanel"));
    ASSERT_TRUE(Tap(Control("LogoutConfirmPanel/Box/No")));
    EXPECT_FALSE(Active("LogoutConfirmPanel"));
    EXPECT_EQ(host.Count("CancelAccount"), 0);
    // Asks again after No, which also shows that refusing leaves the button usable.
    ASSERT_TRUE(Tap(Control("MoreSheet/LogoutBtn")));
    // What the question says is what Yes does: it asks the host, and keeps what is stored here.
    for (Language language : {Language::Chinese, Language::English}) {
        language == Language::English ? LanguageManager::ChangeEnglish() : LanguageManager::ChangeChinese();
        Run(0.1);
        // Read after a short run so that the label has changed to the new language. Neither
        // wording may promise to delete anything, since Yes only calls the host.
        const std::string question = Control("LogoutConfirmPanel/Box/Text")->GetComponent<engine::Text>()->text();
        for (const char* claim : {"删除", "go with it", "for good"})
            EXPECT_EQ(question.find(claim), std::string::npos) << question;
    }
    ASSERT_TRUE(Tap(Control("LogoutConfirmPanel/Box/Yes")));
    EXPECT_EQ(host.Count("CancelAccount"), 1);
    EXPECT_FALSE(Active("LogoutConfirmPanel"));
    EXPECT_EQ(Results::Of("classic").played, 1);
}

TEST_F(MenuModesTest, TheChosenModeIsStoredAndPlayed) {
    ASSERT_TRUE(Tap(Control("ModeCard/FairBtn")));
    Run(0.1);
    EXPECT_EQ(engine::Prefs::GetString("LastSip.Rules"), "fair");
    EXPECT_EQ(ColourOf("ModeCard/FairBtn"), ModeMenu::kOn);
    EXPECT_EQ(ColourOf("ModeCard/ClassicBtn"), ModeMenu::kOff);
    ASSERT_TRUE(Tap(Control("StartBtn")));
    Run(0.5);
    ASSERT_NE(LevelMgr::instance(), nullptr);
    EXPECT_EQ(LevelMgr::instance()->Rules().Name(), "fair");
    // The current rules are static, so classic is put back for the cases that follow.
    DuelRules::SetCurrent(DuelRules::Classic());
}

// Every row of the rules table has its button, which stores its mode, lights alone and
// shows the mode's line.
TEST_F(MenuModesTest, EachModeOfTheRulesTableHasItsButton) {
    const auto& rows = RulesTable::Modes();
    for (const RulesTable::Mode& row : rows) {
        const std::string control = ModeMenu::ButtonName(row.rules.Name());
        SCOPED_TRACE(control);
        ASSERT_TRUE(Tap(Control(("ModeCard/" + control).c_str())));
        Run(0.1);
        EXPECT_EQ(engine::Prefs::GetString("LastSip.Rules"), row.rules.Name());
        EXPECT_EQ(DuelRules::Current().Name(), row.rules.Name());
        for (const RulesTable::Mode& other : rows) {
            const std::string name = ModeMenu::ButtonName(other.rules.Name());
            // Compares addresses, which works because both loops walk the same table by reference;
            // exactly one button, that of row, may be lit.
            EXPECT_EQ(ColourOf(("ModeCard/" + name).c_str()), &other == &row ? ModeMenu::kOn : ModeMenu::kOff) << name;
        }
        // zhInfo is the Chinese line, so this relies on the language being Chinese, as TearDown
        // leaves it.
        EXPECT_EQ(Control("ModeCard/ModeInfo")->GetComponent<engine::Text>()->text(), row.zhInfo);
    }
    DuelRules::SetCurrent(DuelRules::Classic());
}

TEST_F(MenuModesTest, TheLanguageThatIsOnIsLitAndMoreFunShowsSomething) {
    ASSERT_TRUE(Tap(Control("English")));
    Run(0.1);
    EXPECT_EQ(ColourOf("English"), LanguageMarks::kOn);
    EXPECT_EQ(ColourOf("Chinese"), LanguageMarks::kOff);
    ASSERT_TRUE(Tap(Control("Chinese")));
    Run(0.1);
    EXPECT_EQ(ColourOf("Chinese"), LanguageMarks::kOn);
    EXPECT_EQ(ColourOf("English"), LanguageMarks::kOff) << "only the language that is on is lit";
    ASSERT_TRUE(Tap(Control("MoreSheetBtn")));
    ASSERT_TRUE(Tap(Control("MoreSheet/MoreBtn")));
    Run(0.1);
    EXPECT_NE(UiManager::instance()->GetUiByName("AdStandInUI"), nullptr) << "the desktop's stand-in plays";
}

// The daily challenge is one player's one try a day: with two players chosen its button
// says so and starts nothing, and an armed challenge does not begin.
TEST_F(MenuModesTest, TheDailyIsNotOfferedToTwoPlayers) {
    // Set directly, without the language button, because the label checked below is compared in
    // English.
    LanguageManager::mLanguage = Language::English;
    ASSERT_TRUE(Tap(Control("ModeCard/PlayersBtn")));
    Run(0.1);
    ASSERT_EQ(LevelMgr::playersNext, 2);
    GameObject* daily = Control("DailyBtn");
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(daily->transform().Find("Day")->gameObject().GetComponent<engine::Text>()->text(),
              "Daily challenge: one player only");
    // Calls the handler itself, as a tap on the disabled button would not get that far; it too
    // must refuse while two players are chosen.
    menu->GetComponent<ModeMenu>()->Daily();
    Run(0.5);
    EXPECT_FALSE(DailyChallenge::Tried(DailyChallenge::Today())) << "no try is spent";
    EXPECT_FALSE(DuelDice::Daily());
    // Arming by hand skips the menu, so the refusal here has to come from BeginIfArmed, and the
    // day's try must stay unspent.
    DailyChallenge::Arm(DailyChallenge::Today());
    EXPECT_FALSE(DailyChallenge::BeginIfArmed());
    EXPECT_FALSE(DailyChallenge::Tried(DailyChallenge::Today()));
    // One player again: the day's try is offered.
    ASSERT_TRUE(Tap(Control("ModeCard/PlayersBtn")));
    Run(0.1);
    EXPECT_TRUE(daily->GetComponent<engine::Button>()->IsInteractable());
    LevelMgr::playersNext = 1;
}
