/*
 * Counts finished games per mode and writes the lines that tell of them. Install hooks the end of
 * a game: the hook builds a GameRecord, Record adds it to the mode's tally and keeps it as the
 * last game, and a loss also arms the menu's result card. The tallies live only in the preference
 * store, so each reader parses the JSON afresh and brings odd values back into range.
 */
#include "game/modes/Results.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/DuelRules.h"
#include "game/duel/LevelMgr.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/ResultCard.h"
#include "game/modes/StoredJson.h"
#include "game/record/Recorder.h"

using engine::Prefs;
using nlohmann::json;
using StoredJson::Get;

namespace {
// "1 cup", "2 cups".
std::string Count(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

// No level is best before a game was played.
std::string Best(const Results::Tally& t) { return t.bestLevel > 0 ? std::to_string(t.bestLevel) : "-"; }
}  // namespace

namespace {

// A count, 0 or more, from the record.
int Field(const json& j, const char* name) { return StoredJson::Int(j, name, 0, std::numeric_limits<int>::max(), 0); }

}  // namespace

void Results::Install() {
    // The hook captures nothing, so it depends on no object's lifetime.
    LevelMgr::onGameEnd = [](const LevelMgr& level, bool won) {
        // A replay plays a game already counted.
        if (Recorder::Replaying()) return;
        GameRecord g;
        g.won = won;
        g.level = level._Level;
        // The pips left are the winner's: the player's after a win, the rival's after a loss. A
        // missing control or a count below zero is recorded as 0.
        const BloodCtrl* pips = won ? level._PlayerBloodCtrl.Get() : level._EnemyBloodCtrl.Get();
        g.pipsLeft = pips ? std::max(0, pips->GetHp()) : 0;
        g.cupsDrunk = level.summary.cupsDrunk;
        g.poisonDodged = level.summary.poisonDodged;
        g.itemsUsed = level.summary.itemsUsed;
        g.daily = DailyChallenge::Active();
        Record(level.Rules().Name(), g);
        if (!won) ResultCard::Arm(g, level.Rules().Name());
        DailyChallenge::Finish(g);
        engine::Log::Infof("[results] {} {}: level {}, {} pips left", level.Rules().Name(), won ? "won" : "lost",
                           g.level + 1, g.pipsLeft);
    };
}

std::string Results::Key(const std::string& mode) { return "LastSip.Results." + mode; }

// A mode with no record reads as all zeros. The limits keep the figures consistent with each
// other: 9 won of 5 played reads as 5 won, and a best streak of 2 beside a current one of 4 reads
// as 4.
Results::Tally Results::Of(const std::string& mode) {
    const json j = StoredJson::Read(Key(mode));
    Tally t;
    t.played = Field(j, "played");
    t.won = std::min(Field(j, "won"), t.played);
    t.bestLevel = std::min(Field(j, "bestLevel"), 3);
    t.streak = Field(j, "streak");
    t.bestStreak = std::max(Field(j, "bestStreak"), t.streak);
    return t;
}

// Reads the tally, changes it and writes it back. With a streak and best of 2, a win makes both 3;
// a loss then sets the streak to 0 and leaves the best at 3.
void Results::Record(const std::string& mode, const GameRecord& game) {
    Tally t = Of(mode);
    t.played = StoredJson::Bump(t.played);
    // Counts the level reached, lost or won: a loss at level index 1 gives a best level of 2.
    t.bestLevel = std::max(t.bestLevel, game.level + 1);
    if (game.won) {
        t.won = StoredJson::Bump(t.won);
        t.streak = StoredJson::Bump(t.streak);
        t.bestStreak = std::max(t.bestStreak, t.streak);
    } else {
        t.streak = 0;
    }
    StoredJson::Write(Key(mode), json{{"played", t.played},
                                      {"won", t.won},
                                      {"bestLevel", t.bestLevel},
                                      {"streak", t.streak},
                                      {"bestStreak", t.bestStreak}});
    StoredJson::Write(kLastGameKey, json{{"rules", mode},
                                         {"won", game.won},
                                         {"level", game.level},
                                         {"pipsLeft", game.pipsLeft},
                                         {"cupsDrunk", game.cupsDrunk},
                                         {"poisonDodged", game.poisonDodged},
                                         {"itemsUsed", game.itemsUsed},
                                         {"daily", game.daily}});
}

bool Results::LastGame(GameRecord& out, std::string& mode) {
    const json j = StoredJson::Read(kLastGameKey);
    // The level's presence tells whether there is a last game. Without it, `out` and `mode` are
    // left untouched.
    if (!j.contains("level")) return false;
    const auto rules = DuelRules::FromName(Get<std::string>(j, "rules", ""));
    mode = (rules ? *rules : DuelRules::Classic()).Name();
    out.won = Get<bool>(j, "won", false);
    // Kept to 2 because the level is counted from 0 and shown one higher.
    out.level = std::min(Field(j, "level"), 2);
    out.pipsLeft = Field(j, "pipsLeft");
    out.cupsDrunk = Field(j, "cupsDrunk");
    out.poisonDodged = Field(j, "poisonDodged");
    out.itemsUsed = Field(j, "itemsUsed");
    out.daily = Get<bool>(j, "daily", false);
    return true;
}

std::string Results::TallyLine(const std::string& mode) {
    // The unplayed text is picked by language at run time, so it needs fmt::runtime: fmt checks
    // plain format strings while compiling.
    const Tally t = Of(mode);
    // Before a first game there is no best level to show, only an empty slot.
    if (t.played == 0)
        return fmt::format(fmt::runtime(ModeText::Pick("{}：还没玩过", "{}: not played yet")),
                           ModeText::ModeName(mode));
    if (ModeText::English())
        return fmt::format("{}: played {}, won {} · best level {} · streak {} (best {})", ModeText::ModeName(mode),
                           t.played, t.won, Best(t), t.streak, t.bestStreak);
    return fmt::format("{}：{}局 胜{}局 · 最高第{}关 · 连胜{}（最佳{}）", ModeText::ModeName(mode), t.played, t.won,
                       Best(t), t.streak, t.bestStreak);
}

std::string Results::SummaryLine(const GameRecord& g) {
    if (ModeText::English())
        return fmt::format("Level {} reached · {} drunk · {} dodged · {} used", g.level + 1,
                           Count(g.cupsDrunk, "cup", "cups"), Count(g.poisonDodged, "poison", "poisons"),
                           Count(g.itemsUsed, "item", "items"));
    return fmt::format("到达第{}关 · 喝了{}杯 · 躲过毒药{}次 · 用了{}件道具", g.level + 1, g.cupsDrunk, g.poisonDodged,
                       g.itemsUsed);
}

std::string Results::ShortSummary(const GameRecord& g) {
    if (ModeText::English())
        return fmt::format("{} · level {} · {} · {} dodged · {}", g.won ? "won" : "lost", g.level + 1,
                           Count(g.cupsDrunk, "cup", "cups"), g.poisonDodged, Count(g.itemsUsed, "item", "items"));
    return fmt::format("{} · 第{}关 · {}杯 · 躲毒{}次 · 道具{}件", g.won ? "胜" : "负", g.level + 1, g.cupsDrunk,
                       g.poisonDodged, g.itemsUsed);
}

// Only a stored 1 gives the line. ResultCard adds its separator only when the text is not empty.
std::string Results::VerifiedLine() {
    return Prefs::GetInt(Recorder::kVerifiedKey, 0) == 1 ? ModeText::Pick("杯局已验证", "Racks verified") : "";
}
