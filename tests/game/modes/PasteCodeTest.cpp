#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/FirstRunHelp.h"
#include "engine/core/Application.h"
#include "engine/core/ObjectQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelRules.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "game/modes/DailyChallenge.h"
#include "game/record/Recorder.h"
#include "game/screens/LanguageManager.h"
#include "support/GameFixture.h"

namespace {

// The menu's Replays sheet open, the clipboard holding `text`, and "Paste code" tapped.
class PasteCodeTest : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        // The first-run help would cover the duel's start.
        prefs.SetInt(content::FirstRunHelp::kSeenKey, 1);
        ASSERT_NE(BootToMenu(host), nullptr);
        LanguageManager::mLanguage = Language::English;
    }
    void TearDown() override {
        LanguageManager::mLanguage = Language::Chinese;
        LevelMgr::playersNext = 1;
    }
    void Paste(const std::string& text) {
        UiManager::instance()->CreatUi("RecordsUI");
        Run(0.2);
        engine::Application::SetClipboardText(text);
        ASSERT_TRUE(Tap("Paste"));
        Run(1.0);
    }
    static std::string Note() {
        engine::GameObject* note = Active("PasteNote");
        return note ? note->GetComponent<engine::Text>()->text() : "";
    }
};

}  // namespace

// A code starts its game: its rules, rival and players, and its racks from its game seed,
// its day or its seed; the sheet is gone and the duel waits for its start.
TEST_F(PasteCodeTest, ACodeStartsTheGameItNames) {
    const std::string today = DailyChallenge::Today();
    const struct {
        std::string code;
        const char* rules;
        const char* rival;
        int players;
        std::function<void()> check;
    } cases[] = {
        {"LS1-fair-gambler-G0123456789ab", "fair", "gambler", 1,
         [] {
             EXPECT_EQ(DuelDice::GameSeed(), "0123456789ab");
             EXPECT_TRUE(Recorder::Current().CheckSource().ok) << Recorder::Current().CheckSource().line;
         }},
        {"  ls1-classic-none-g0123456789AB-p2\n", "classic", "", 2,
         [] { EXPECT_EQ(Recorder::Current().ShareCode(), "LS1-classic-none-G0123456789ab-P2"); }},
        {"LS1-fair-steady-S7", "fair", "steady", 1,
         [] {
             EXPECT_EQ(Recorder::Current().seed, "7");
             EXPECT_EQ(DuelDice::GameSeed(), "");
             EXPECT_FALSE(DuelDice::Daily());
         }},
        // Today's code is the day's one try.
        {"LS1-fair-cautious-" + today, "fair", "cautious", 1,
         [today] {
             EXPECT_EQ(DuelDice::DailyDate(), today);
             EXPECT_TRUE(DailyChallenge::Tried(today));
         }},
        // Another day's plays its racks, counted as no day's try.
        {"LS1-classic-none-2026-12-24", "classic", "", 1,
         [today] {
             EXPECT_EQ(Recorder::Current().daily, "2026-12-24");
             EXPECT_FALSE(DailyChallenge::Tried("2026-12-24"));
             EXPECT_FALSE(DailyChallenge::Tried(today));
             EXPECT_TRUE(Recorder::Current().CheckSource().ok) << Recorder::Current().CheckSource().line;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prefs.DeleteAll();
        Boot();
        Paste(c.code);
        EXPECT_EQ(Note(), "");
        LevelMgr* level = engine::FindObjectOfType<LevelMgr>();
        ASSERT_NE(level, nullptr) << "the duel did not load";
        EXPECT_EQ(DuelRules::Current().Name(), c.rules);
        EXPECT_EQ(DuelRules::Current().rival.name, c.rival);
        EXPECT_EQ(LevelMgr::playersNext, c.players);
        // The duel's own start, as a tap delivers it.
        engine::Button* start = level->_StartBtn->GetComponent<engine::Button>();
        ASSERT_NE(start, nullptr);
        engine::PointerEventData tap;
        tap.pointerId = engine::PointerEventData::kMouseLeft;
        start->OnPointerClick(tap);
        Run(0.5);
        ASSERT_TRUE(Recorder::InGame());
        c.check();
    }
}

// A text that is not a playable code says why on the sheet, in one line, and starts nothing.
TEST_F(PasteCodeTest, ATextThatIsNoCodeSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "The clipboard holds no share code"},
        {"  \n", "The clipboard holds no share code"},
        {"hello", "Not a share code: a share code begins with LS1-"},
        {"LS1-fair-nobody-S7", "Not a share code: 'nobody' names no rival of ours"},
        {"LS1-fair-steady-2999-01-01", "That day's challenge has not come yet"},
        {"LS1-fair-steady-2026-02-30", "That code names no real day"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        Paste(text);
        EXPECT_EQ(Note(), says);
        EXPECT_EQ(engine::FindObjectOfType<LevelMgr>(), nullptr) << "a game started";
        EXPECT_FALSE(DuelDice::Daily());
        UiManager::instance()->CloseUiByName("RecordsUI");
        Run(0.2);
    }
}
