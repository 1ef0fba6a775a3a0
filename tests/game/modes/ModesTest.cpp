#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Text.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelMotion.h"
#include "game/duel/DuelPace.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/MusicManager.h"
#include "game/frame/UiManager.h"
#include "game/host/HostDescription.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/Results.h"
#include "game/screens/AdStandIn.h"
#include "game/screens/LanguageManager.h"
#include "support/GameFixture.h"

namespace {

// Adds to the game fixture the clean-up of the static daily and language state, and two helpers
// for setting up a duel.
class ModesTest : public GameFixture {
protected:
    // Runs even when an ASSERT has ended the test body early, so a day begun or a language chosen
    // in one test does not reach the next.
    ~ModesTest() override {
        DailyChallenge::Leave();
        LanguageManager::mLanguage = Language::Chinese;
    }
    // A Fair duel on the desktop host, its magnifier empty and used: the advertisement's
    // stand-in plays for it. The test puts the recording host back at its end.
    GameUI* AskForAnAdvertisedMagnifier() {
        // The world is handed a raw pointer, so the host lives in a member that outlasts this
        // call. Members of this class are destroyed before the base fixture, which is why a test
        // puts the other host back before it ends.
        desktop = std::make_unique<engine::DesktopHost>(HostDescription::Desktop());
        world.SetHost(desktop.get());
        Begin("Game");
        LevelMgr* level = LevelMgr::instance();
        level->SetRules(*DuelRules::FromName("fair"));
        GameUI* hud = level->_GameUI.Get();
        Run(0.1);
        // With a count of 0, using the magnifier asks for an advertisement instead of spending
        // one. The count stays 0 until that ends, then becomes 1.
        hud->_LoupeIndex = 0;
        hud->UseLoupe();
        return hud;
    }
    std::unique_ptr<engine::DesktopHost> desktop;
    // The first racks of a game: each rack's cup count and mix, in play order.
    std::vector<std::vector<LevelMgr::WaterType>> FirstRacks(int racks) {
        // StartGame deals the first rack, and each RollBoom replaces it, so the racks are copied
        // out one by one. FirstRacks(4) is the starting rack and three rolls.
        LevelMgr* level = LevelMgr::instance();
        level->StartGame();
        std::vector<std::vector<LevelMgr::WaterType>> out{level->booms};
        for (int i = 1; i < racks; ++i) {
            level->RollBoom();
            out.push_back(level->booms);
        }
        return out;
    }
};

// Levels count from 0 here, so 2 is the third and last level. The cups, dodges and items are
// fixed, which leaves a test to vary only what it checks.
GameRecord Game(bool won, int level, int pips) {
    GameRecord g;
    g.won = won;
    g.level = level;
    g.pipsLeft = pips;
    g.cupsDrunk = 7;
    g.poisonDodged = 2;
    g.itemsUsed = 1;
    return g;
}

}  // namespace

TEST_F(ModesTest, ResultsCountGamesStreaksAndBestLevelPerMode) {
    Begin("Boot");
    // The streak runs 1, 2, 0, 1 over these four games, so it ends at 1 with a best of 2. The best
    // level is the highest index plus one: 2 gives 3.
    Results::Record("fair", Game(true, 2, 3));
    Results::Record("fair", Game(true, 2, 1));
    Results::Record("fair", Game(false, 1, 2));
    Results::Record("fair", Game(true, 2, 4));
    // A loss at index 0 still counts as having reached level 1, and it leaves the tally of the
    // other mode alone.
    Results::Record("classic", Game(false, 0, 1));
    const Results::Tally fair = Results::Of("fair"), classic = Results::Of("classic");
    EXPECT_EQ(fair.played, 4);
    EXPECT_EQ(fair.won, 3);
    EXPECT_EQ(fair.bestLevel, 3);
    EXPECT_EQ(fair.streak, 1) << "a loss ends a streak";
    EXPECT_EQ(fair.bestStreak, 2);
    EXPECT_EQ(classic.played, 1);
    EXPECT_EQ(classic.won, 0);
    EXPECT_EQ(classic.bestLevel, 1);
    GameRecord last;
    // Starts as the wrong mode, so that reading "classic" afterwards proves LastGame wrote it.
    std::string mode = "fair";
    ASSERT_TRUE(Results::LastGame(last, mode));
    EXPECT_EQ(mode, "classic");
    EXPECT_EQ(last.cupsDrunk, 7);
    // Kept apart from the save record, whose form is fixed.
    EXPECT_EQ(engine::Prefs::GetString("PlayerData").find("played"), std::string::npos);
    EXPECT_TRUE(engine::Prefs::HasKey("LastSip.Results.fair"));
}

TEST_F(ModesTest, TheTallyLineWaitsForAFirstGameBeforeItShowsABestLevel) {
    Begin("Boot");
    LanguageManager::mLanguage = Language::English;
    EXPECT_EQ(Results::TallyLine("fair"), "Fair duel: not played yet");
    // One lost game is enough to switch the line from "not played yet" to figures. Index 1 is
    // shown as level 2.
    Results::Record("fair", Game(false, 1, 2));
    EXPECT_EQ(Results::TallyLine("fair"), "Fair duel: played 1, won 0 · best level 2 · streak 0 (best 0)");
    LanguageManager::mLanguage = Language::Chinese;
    EXPECT_EQ(Results::TallyLine("classic"), "经典：还没玩过");
}

TEST_F(ModesTest, ResultsSurviveADamagedEntry) {
    Begin("Boot");
    // The closing brace is missing, so the text does not parse and the whole tally falls back to
    // zeros.
    engine::Prefs::SetString(Results::Key("classic"), R"({"played": "many", "won": -3, "bestLevel": 99)");
    const Results::Tally t = Results::Of("classic");
    EXPECT_EQ(t.played, 0);
    EXPECT_EQ(t.won, 0);
    // This one parses, but its numbers contradict each other: 5 wins in 2 games are cut to 2, and
    // level 99 is cut to 3.
    engine::Prefs::SetString(Results::Key("classic"), R"({"played": 2, "won": 5, "bestLevel": 99})");
    EXPECT_EQ(Results::Of("classic").won, 2) << "never more wins than games";
    EXPECT_EQ(Results::Of("classic").bestLevel, 3);
    // Fields of the wrong type fall back one by one: a number for the rules reads as "classic",
    // and a text for the win reads as false. The record as a whole still counts as a last game.
    engine::Prefs::SetString(Results::kLastGameKey, R"({"rules": 3, "won": "yes", "level": 1})");
    GameRecord last;
    std::string mode = "fair";
    ASSERT_TRUE(Results::LastGame(last, mode));
    EXPECT_EQ(mode, "classic");
    EXPECT_FALSE(last.won);
    // The date is a number rather than a text, so it reads as no date and no day's result can
    // match it.
    engine::Prefs::SetString(DailyChallenge::kKey, R"({"date": 20261224, "played": "true"})");
    EXPECT_EQ(DailyChallenge::StoredDate(), "");
    EXPECT_FALSE(DailyChallenge::Result("2026-12-24", last));
}

TEST_F(ModesTest, AWholeGameIsRecordedWhenItEnds) {
    Begin("Game");
    LevelMgr* level = LevelMgr::instance();
    level->StartGame();
    // No rules are chosen in this test, so the game is counted under classic and the fair tally
    // must stay empty.
    level->GameOver();
    EXPECT_EQ(Results::Of("classic").played, 1);
    EXPECT_EQ(Results::Of("fair").played, 0);
}

// What a game's end writes, field by field, each with a value of its own so that two
// swapped fields show; a daily game is marked daily and keeps its own result too.
TEST_F(ModesTest, AGamesEndKeepsEveryFieldAndTheDailyMark) {
    // The player's and the rival's pips differ in each case, so taking the wrong side shows: the
    // first case, a loss with 3 against 4, must store 4, and the second, a win with 5 against 1,
    // must store 5.
    const struct {
        bool won, daily;
        int level, playerPips, rivalPips;
    } cases[] = {{false, false, 1, 3, 4}, {true, false, 2, 5, 1}, {false, true, 0, 1, 2}, {true, true, 2, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + (c.daily ? ", daily" : ""));
        Begin("Game");
        LevelMgr* level = LevelMgr::instance();
        level->StartGame();
        if (c.daily) {
            // With true as the second argument a day can be begun again, as the rack test below
            // does; with the date alone a second try is refused.
            DailyChallenge::Arm("2026-12-24", true);
            ASSERT_TRUE(DailyChallenge::BeginIfArmed());
        }
        // Written after StartGame, so that the start of the game cannot replace the values under
        // test.
        level->_Level = c.level;
        level->_PlayerBloodCtrl->_Hp = c.playerPips;
        level->_EnemyBloodCtrl->_Hp = c.rivalPips;
        level->summary = {.cupsDrunk = 9, .poisonDodged = 5, .itemsUsed = 3};
        // Calling the end hook directly stores the game without playing it out or waiting for an
        // end screen.
        LevelMgr::onGameEnd(*level, c.won);
        GameRecord last;
        std::string mode;
        ASSERT_TRUE(Results::LastGame(last, mode));
        EXPECT_EQ(last.won, c.won);
        EXPECT_EQ(last.level, c.level);
        EXPECT_EQ(last.pipsLeft, c.won ? c.playerPips : c.rivalPips) << "the player's on a win, the rival's on a loss";
        EXPECT_EQ(last.cupsDrunk, 9);
        EXPECT_EQ(last.poisonDodged, 5);
        EXPECT_EQ(last.itemsUsed, 3);
        EXPECT_EQ(last.daily, c.daily);
        GameRecord day;
        // An ordinary game must leave no result for the day, so this expects false for the first
        // two cases.
        EXPECT_EQ(DailyChallenge::Result("2026-12-24", day), c.daily);
        if (c.daily) {
            EXPECT_EQ(day.won, c.won);
            EXPECT_EQ(day.level, c.level);
            EXPECT_EQ(day.pipsLeft, last.pipsLeft);
        }
        // Ends the daily mode and removes the stored day, so each case reads back only what it
        // wrote itself.
        DailyChallenge::Leave();
        engine::Prefs::DeleteKey(DailyChallenge::kKey);
    }
}

TEST_F(ModesTest, TheDaysRacksAreTheSameWhateverTheSeed) {
    Begin("Game");
    DailyChallenge::Arm("2026-12-24", true);
    ASSERT_TRUE(DailyChallenge::BeginIfArmed());
    // The two seeds differ on purpose: if the racks drew from the run's generator, the second list
    // would differ from the first.
    engine::Random::InitState(11);
    const auto first = FirstRacks(4);
    engine::Random::InitState(987654);
    // The rival and the bot draw from the run's generator in between; the racks must not move.
    for (int i = 0; i < 17; ++i) engine::Random::Range(0, 10);
    // Beginning the day again takes its racks back to the first one; otherwise the second list
    // would carry on from where the first stopped.
    DailyChallenge::Arm("2026-12-24", true);
    ASSERT_TRUE(DailyChallenge::BeginIfArmed());
    EXPECT_EQ(FirstRacks(4), first);
    DailyChallenge::Arm("2026-12-25", true);
    ASSERT_TRUE(DailyChallenge::BeginIfArmed());
    EXPECT_NE(FirstRacks(4), first) << "another day, other racks";
}

TEST_F(ModesTest, TheDuelSaysWhenItIsTheDailyChallenge) {
    Begin("Game");
    // The chip follows the daily state while frames run, so each change of state is followed by a
    // short Run before looking for it.
    Run(0.1);
    EXPECT_EQ(Active("DailyChip"), nullptr) << "an ordinary game carries no chip";
    DailyChallenge::Arm("2026-12-24", true);
    ASSERT_TRUE(DailyChallenge::BeginIfArmed());
    LanguageManager::mLanguage = Language::English;
    Run(0.1);
    engine::GameObject* chip = Active("DailyChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->transform().Find("Day")->gameObject().GetComponent<engine::Text>()->text(),
              "Daily challenge · 2026-12-24");
    // Leaving the day takes the chip away in the same scene, without a reload.
    DailyChallenge::Leave();
    Run(0.1);
    EXPECT_EQ(Active("DailyChip"), nullptr);
}

TEST_F(ModesTest, OneTryADayAndItsShareLineGoesToTheClipboard) {
    Begin("Boot");
    std::vector<std::string> lines;
    // The clipboard text is looked for in the log. The sink refers to the local vector, so it has
    // to be removed before that vector goes out of scope.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    DailyChallenge::Arm("2026-12-24");
    ASSERT_TRUE(DailyChallenge::BeginIfArmed());
    EXPECT_TRUE(DailyChallenge::Tried("2026-12-24")) << "the try counts from its start";
    // Finish stores the result and copies the share line in the language in force at that moment.
    // It runs before the switch to English, which is why the search further down looks for the
    // Chinese text.
    DailyChallenge::Finish(Game(false, 2, 2));
    LanguageManager::mLanguage = Language::English;
    GameRecord stored;
    // Index 2 is told as level 3, and on a loss the 2 pips are the rival's.
    ASSERT_TRUE(DailyChallenge::Result("2026-12-24", stored));
    EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", stored),
              "Last Sip 2026-12-24: lost on level 3, the rival had 2 pips left");
    LanguageManager::mLanguage = Language::Chinese;
    EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", stored), "最后一口 2026-12-24：第3关，对手还剩2格血");
    EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", Game(true, 2, 5)), "最后一口 2026-12-24：三关全胜，剩5格血");
    LanguageManager::mLanguage = Language::English;
    EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", Game(true, 2, 5)),
              "Last Sip 2026-12-24: all 3 levels won, 5 pips left");
    LanguageManager::mLanguage = Language::Chinese;
    engine::Log::RemoveSink(sink);
    bool copied = false;
    // The clipboard mark and the level must stand in the same log line; finding them in two
    // separate lines would prove nothing.
    for (const auto& l : lines)
        copied |= l.find("[clipboard]") != std::string::npos && l.find("第3关") != std::string::npos;
    EXPECT_TRUE(copied);
    DailyChallenge::Leave();
    // Armed without the second argument, so the try already spent counts. The refusal must also
    // leave the dice in ordinary, not daily, mode.
    DailyChallenge::Arm("2026-12-24");
    EXPECT_FALSE(DailyChallenge::BeginIfArmed()) << "a second try the same day is refused";
    EXPECT_FALSE(DuelDice::Daily());
}

TEST(DailyChallenge, DatesAreCheckedAndTodayHasTheForm) {
    // A date has exactly ten characters, four, two and two digits between dashes, and must exist
    // in the calendar: 29 February is good in 2024, a leap year, and not in 2026. Year 0000 is
    // accepted.
    const struct {
        const char* date;
        bool valid;
    } cases[] = {{"2026-12-24", true},
                 {"2024-02-29", true},
                 {"2026-02-29", false},
                 {"2026-13-01", false},
                 {"2026-1-01", false},
                 {"26-12-24x", false},
                 {"", false},
                 {"2026-12-24 ", false},
                 // Signs and blanks inside the fields: other texts, so other racks.
                 {"2026-+1-01", false},
                 {"2026- 1-01", false},
                 {"+026-01-01", false},
                 {" 202-01-01", false},
                 {"-001-01-01", false},
                 {"2026-01-+1", false},
                 {"2026-01- 1", false},
                 {"0000-01-01", true}};
    for (const auto& c : cases) EXPECT_EQ(DailyChallenge::ValidDate(c.date), c.valid) << "'" << c.date << "'";
    EXPECT_TRUE(DailyChallenge::ValidDate(DailyChallenge::Today()));
}

TEST(DailyChallenge, TheShareLineSaysWhosePipsAndCountsOneAsOne) {
    const struct {
        bool won;
        int pips;
        const char* english;
        const char* chinese;
    } cases[] = {
        {true, 1, "Last Sip 2026-12-24: all 3 levels won, 1 pip left", "最后一口 2026-12-24：三关全胜，剩1格血"},
        {true, 4, "Last Sip 2026-12-24: all 3 levels won, 4 pips left", "最后一口 2026-12-24：三关全胜，剩4格血"},
        {false, 1, "Last Sip 2026-12-24: lost on level 1, the rival had 1 pip left",
         "最后一口 2026-12-24：第1关，对手还剩1格血"},
        {false, 3, "Last Sip 2026-12-24: lost on level 1, the rival had 3 pips left",
         "最后一口 2026-12-24：第1关，对手还剩3格血"},
    };
    for (const auto& c : cases) {
        // A win is given the last level, index 2, and a loss index 0, which the line tells as
        // level 1. The pair of 1 and several pips checks "pip" against "pips".
        GameRecord g = Game(c.won, c.won ? 2 : 0, c.pips);
        LanguageManager::mLanguage = Language::English;
        EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", g), c.english);
        LanguageManager::mLanguage = Language::Chinese;
        EXPECT_EQ(DailyChallenge::ShareLine("2026-12-24", g), c.chinese);
    }
}

// A stored record that is not one of ours: too deep to copy, cut short, or not text.
struct DamagedRecord {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string key;
    std::string text;
    // Whether the log should give the nesting as the reason, as opposed to text that is cut short
    // or is not an object.
    bool deep;
};

// Wraps the inner text in that many arrays inside a played field: depth 2 around "1" gives
// {"played":[[1]]}.
std::string Nested(int depth, const std::string& inner) {
    return "{\"played\":" + std::string(depth, '[') + inner + std::string(depth, ']') + "}";
}

// Joins the fixture with one damaged record per run, so every record goes through the same steps.
class DamagedRecordTest : public ModesTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, IsKeptAsideWithALogLineAndNeverOverwritten) {
    Begin("Boot");
    const DamagedRecord& c = GetParam();
    engine::Prefs::SetString(c.key, c.text);
    // The place for damaged text is already taken, which forces the older text to move on to
    // ".bad.1" rather than be lost.
    engine::Prefs::SetString(c.key + ".bad", "an older one");
    engine::LogCapture log;
    // The menu's lines read every record; none may take the game down.
    (void)Results::TallyLine("classic");
    (void)Results::Of("fair");
    GameRecord last;
    std::string mode = "classic";
    (void)Results::LastGame(last, mode);
    (void)DailyChallenge::Result("2026-12-24", last);
    // The first read that fails moves the text away from its key. Later reads then find nothing
    // there, which also keeps the log to one line.
    EXPECT_FALSE(engine::Prefs::HasKey(c.key));
    EXPECT_EQ(engine::Prefs::GetString(c.key + ".bad"), c.text);
    EXPECT_EQ(engine::Prefs::GetString(c.key + ".bad.1"), "an older one") << "an earlier one moves on";
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the lines that name the key.
    for (const auto& l : log.lines()) lines += l.find(c.key + " could not be read") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line says so";
    EXPECT_EQ(log.ContainsSubstring("nested too deep"), c.deep);
    // The next game writes a fresh record beside the kept text.
    Results::Record("classic", Game(true, 2, 1));
    // Both modes are recorded because the damaged key may belong to either one; whichever it is,
    // the kept text must stay as it was.
    Results::Record("fair", Game(true, 2, 1));
    EXPECT_EQ(engine::Prefs::GetString(c.key + ".bad"), c.text);
}

// Both 600 and 100000 levels are beyond the depth that is read. The cut-short texts lack their
// closing brace, while "[1, 2]" is valid JSON but an array, where an object is needed.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(DamagedRecord{"ResultsNestedDeep", Results::Key("classic"), Nested(100000, "1"), true},
                      DamagedRecord{"LastGameNestedDeep", Results::kLastGameKey,
                                    std::string(100000, '[') + std::string(100000, ']'), true},
                      DamagedRecord{"DailyNestedDeep", DailyChallenge::kKey, Nested(600, ""), true},
                      DamagedRecord{"ResultsCutShort", Results::Key("fair"),
                                    R"({"played":41,"won":20,"bestLevel":3,"streak":2,"bestStreak":6)", false},
                      DamagedRecord{"DailyCutShort", DailyChallenge::kKey,
                                    R"({"date":"2026-12-24","played":true,"won":false)", false},
                      DamagedRecord{"LastGameNotAnObject", Results::kLastGameKey, "[1, 2]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModesTest, ADailyTryStaysSpentWhenItsRecordWasDamaged) {
    Begin("Boot");
    // The closing brace is missing, so this cannot be read as a record. The day must still be
    // spent, or damage to the text would hand out a second try.
    engine::Prefs::SetString(DailyChallenge::kKey, R"({"date":"2026-12-24","played":true,"won":false,"level":1)");
    DailyChallenge::Arm("2026-12-24");
    EXPECT_FALSE(DailyChallenge::BeginIfArmed()) << "the kept text still names the day";
    DailyChallenge::Arm("2026-12-25");
    EXPECT_TRUE(DailyChallenge::BeginIfArmed()) << "another day is still open";
}

TEST_F(ModesTest, StoredCountersReadInRangeAndSaturate) {
    Begin("Boot");
    // Values past the range of int stop at its top instead of wrapping: 4294967297 is 2^32 + 1 and
    // would become 1 if cut to 32 bits. Negative numbers, fractions such as 2.5 and quoted numbers
    // read as 0, while 41.0 is whole and reads as 41.
    const struct {
        const char* stored;
        int played;  // as read
        int afterAGame;
    } cases[] = {
        {R"({"played": 2147483647})", 2147483647, 2147483647},
        {R"({"played": 4294967297})", 2147483647, 2147483647},
        {R"({"played": 18446744073709551615})", 2147483647, 2147483647},
        {R"({"played": -5})", 0, 1},
        {R"({"played": 41.0})", 41, 42},
        {R"({"played": 2.5})", 0, 1},
        {R"({"played": 1e300})", 2147483647, 2147483647},
        {R"({"played": "41"})", 0, 1},
    };
    for (const auto& c : cases) {
        engine::Prefs::SetString(Results::Key("classic"), c.stored);
        EXPECT_EQ(Results::Of("classic").played, c.played) << c.stored;
        // One more game on a full counter must leave it at 2147483647, since adding 1 would
        // overflow a signed int; from 0 it goes to 1 as usual.
        Results::Record("classic", Game(false, 0, 1));
        EXPECT_EQ(Results::Of("classic").played, c.afterAGame) << c.stored;
    }
    // No best streak is stored, so the win has to raise it to the current streak, which is itself
    // already full.
    engine::Prefs::SetString(Results::Key("fair"), R"({"played": 9, "won": 9, "streak": 2147483647})");
    Results::Record("fair", Game(true, 2, 1));
    EXPECT_EQ(Results::Of("fair").streak, 2147483647);
    EXPECT_EQ(Results::Of("fair").bestStreak, 2147483647);
    // The level is held to 0 to 2 and the pips to 0 or more: 1e300 becomes level 2, -1e300 becomes
    // 0 pips, and -4294967297 becomes level 0.
    const struct {
        const char* stored;
        int level;
        int pips;
    } daily[] = {
        {R"({"date":"2026-12-24","played":true,"level":1e300,"pipsLeft":-1e300})", 2, 0},
        {R"({"date":"2026-12-24","played":true,"level":-4294967297,"pipsLeft":4294967297})", 0, 2147483647},
        {R"({"date":"2026-12-24","played":true,"level":1.0,"pipsLeft":2})", 1, 2},
    };
    for (const auto& c : daily) {
        engine::Prefs::SetString(DailyChallenge::kKey, c.stored);
        GameRecord g;
        ASSERT_TRUE(DailyChallenge::Result("2026-12-24", g)) << c.stored;
        EXPECT_EQ(g.level, c.level) << c.stored;
        EXPECT_EQ(g.pipsLeft, c.pips) << c.stored;
    }
}

TEST_F(ModesTest, SettingsAreStoredUnderOurKeysAndRestoredAtStart) {
    Begin("Boot");
    PlayOptions::SetRules("fair");
    PlayOptions::SetQuickTurns(true);
    PlayOptions::SetColourSafe(true);
    PlayOptions::SetMusicVolume(0.25f);
    // Above the range on purpose; it is stored as 1.
    PlayOptions::SetSoundVolume(1.7f);
    EXPECT_EQ(engine::Prefs::GetString("LastSip.Rules"), "fair");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("LastSip.SoundVolume"), 1.f) << "volumes stay in 0 to 1";
    // What a fresh start finds.
    DuelRules::SetCurrent(DuelRules::Classic());
    // Set on DuelPace itself, not through PlayOptions, which would store the change and leave Load
    // nothing to bring back.
    DuelPace::SetQuick(false);
    MusicManager::GetInstance().ChangeBkValue(1.f);
    PlayOptions::Load();
    EXPECT_EQ(DuelRules::Current().Name(), "fair");
    // Quick turns halve a wait, so 4 seconds become 2.
    EXPECT_FLOAT_EQ(DuelPace::Seconds(4.f), 2.f);
    EXPECT_TRUE(PlayOptions::ColourSafe());
    EXPECT_FLOAT_EQ(MusicManager::GetInstance().bkValue, 0.25f);
    // These options outlast the scene, so they are put back for the tests that follow.
    PlayOptions::SetRules("classic");
    PlayOptions::SetQuickTurns(false);
    PlayOptions::SetColourSafe(false);
}

TEST_F(ModesTest, QuickTurnsHalveTheWaitBeforeATurn) {
    // Made before the scene, so that it catches the duel's log lines from the start.
    TimedLog log;
    Begin("Game");
    PlayOptions::SetQuickTurns(true);
    LevelMgr::instance()->StartGame();
    Run(2.2);
    // Switched off before the first ASSERT, which could otherwise leave the test with quick turns
    // still on.
    PlayOptions::SetQuickTurns(false);
    ASSERT_EQ(log.Count("=====玩家回合====="), 1);
    // The turn is due at 2 seconds plus one frame of 1/60, give or take three frames: between
    // about 1.97 and 2.07, which the 2.2 seconds run above covers.
    EXPECT_NEAR(log.TimesOf("=====玩家回合=====")[0], 2.0 + 1.0 / 60, 3.0 / 60);
}

TEST_F(ModesTest, OnTheDesktopAFairItemComesAfterTheStandInEnds) {
    GameUI* hud = AskForAnAdvertisedMagnifier();
    Run(0.1);
    ASSERT_NE(UiManager::instance()->GetUiByName("AdStandInUI"), nullptr) << "the stand-in plays";
    EXPECT_EQ(hud->_LoupeIndex, 0);
    RunUnscaled(AdStandInUI::kSeconds + 0.1);
    EXPECT_EQ(UiManager::instance()->GetUiByName("AdStandInUI"), nullptr);
    EXPECT_EQ(hud->_LoupeIndex, 1) << "the watched advertisement's magnifier";
    world.SetHost(&host);
}

// The stand-in may be skipped only after its first second, and a skip pays like a watch.
TEST_F(ModesTest, TheStandInIsSkippableAfterItsFirstSecondAndASkipPays) {
    GameUI* hud = AskForAnAdvertisedMagnifier();
    // Stops 0.2 seconds short of the skip time. The 0.05 after the early skip still falls before
    // it, and the further 0.3 passes it by about 0.15.
    RunUnscaled(AdStandInUI::kSkipAfter - 0.2);
    engine::GameObject* screen = UiManager::instance()->GetUiByName("AdStandInUI");
    ASSERT_NE(screen, nullptr);
    AdStandInUI* standIn = screen->GetComponentInChildren<AdStandInUI>();
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(standIn->skip->activeInHierarchy()) << "no skip control in the first second";
    // Calls the skip directly because its control is still hidden, so the time limit has to hold
    // in Skip itself and not only in what is shown.
    standIn->Skip();  // as a key would
    RunUnscaled(0.05);
    ASSERT_NE(UiManager::instance()->GetUiByName("AdStandInUI"), nullptr) << "a skip too early is ignored";
    EXPECT_EQ(hud->_LoupeIndex, 0);
    RunUnscaled(0.3);
    ASSERT_TRUE(standIn->skip->activeInHierarchy()) << "the skip control after the first second";
    ASSERT_TRUE(Tap(standIn->skip.Get()));
    RunUnscaled(0.05);
    EXPECT_EQ(UiManager::instance()->GetUiByName("AdStandInUI"), nullptr) << "skipped, long before its end";
    EXPECT_EQ(hud->_LoupeIndex, 1) << "a skipped advertisement pays too";
    world.SetHost(&host);
}

TEST_F(ModesTest, TheSettingsScreenSetsAndStoresTheNewOptions) {
    Begin("Game");
    engine::GameObject* screen = UiManager::instance()->CreatUi("SettingUI");
    ASSERT_NE(screen, nullptr);
    RunUnscaled(0.1);
    // The result of Find is dereferenced at once, so each path must exist in the screen.
    auto control = [&](const char* path) { return &screen->transform().Find(path)->gameObject(); };
    // A press at the middle of a slider sets half volume.
    ASSERT_TRUE(Tap(control("Panel/Music")));
    // The tolerance of 0.02 allows for a tap that does not land on the exact middle of the slider.
    EXPECT_NEAR(engine::Prefs::GetFloat(PlayOptions::kMusicKey), 0.5f, 0.02f);
    EXPECT_NEAR(MusicManager::GetInstance().bkValue, 0.5f, 0.02f);
    ASSERT_TRUE(Tap(control("Panel/Sound")));
    EXPECT_NEAR(MusicManager::GetInstance().yxValue, 0.5f, 0.02f);
    ASSERT_TRUE(Tap(control("Panel/QuickTurns")));
    ASSERT_TRUE(Tap(control("Panel/ColourSafe")));
    RunUnscaled(0.1);
    EXPECT_EQ(engine::Prefs::GetInt(PlayOptions::kQuickTurnsKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PlayOptions::kColourSafeKey), 1);
    EXPECT_EQ(control("Panel/QuickTurns/Label")->GetComponent<engine::Text>()->text(), "快速回合：开");
    PlayOptions::SetQuickTurns(false);
    PlayOptions::SetColourSafe(false);

    // Reduced motion and larger text: stored, in force at once, and again at the next start.
    ASSERT_TRUE(Tap(control("Panel/ReducedMotion")));
    ASSERT_TRUE(Tap(control("Panel/LargeText")));
    RunUnscaled(0.1);
    EXPECT_EQ(engine::Prefs::GetInt(PlayOptions::kReducedMotionKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PlayOptions::kLargeTextKey), 1);
    EXPECT_TRUE(DuelMotion::Reduced());
    EXPECT_FLOAT_EQ(engine::Text::SizeScale(), PlayOptions::kLargeTextScale);
    EXPECT_EQ(control("Panel/LargeText/Label")->GetComponent<engine::Text>()->text(), "大号文字：开");
    // Resets only the live values and leaves the stored ones, as at a restart, so what Load brings
    // back can have come only from Prefs.
    DuelMotion::SetReduced(false);
    engine::Text::SetSizeScale(1.f);
    PlayOptions::Load();
    EXPECT_TRUE(DuelMotion::Reduced()) << "not in force after a restart";
    EXPECT_FLOAT_EQ(engine::Text::SizeScale(), PlayOptions::kLargeTextScale);
    // The text scale is shared by all texts, so it must be back at 1 before another test looks at
    // them.
    PlayOptions::SetReducedMotion(false);
    PlayOptions::SetLargeText(false);
    EXPECT_FLOAT_EQ(engine::Text::SizeScale(), 1.f);
}
