/*
 * Carries a dated challenge from arming to its stored result. Arm notes a date, BeginIfArmed
 * switches DuelDice to that day's racks and stores an unplayed record, and Finish replaces the
 * record with the outcome and copies the share line. Whether a challenge is in play, and whose
 * day, is read from DuelDice; the state here covers only what is armed and whether the running try
 * counts. One record is kept under kKey, so the try of a new date replaces the one before.
 */
#include "game/modes/DailyChallenge.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Prefs.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/duel/DuelDice.h"
#include "game/duel/LevelMgr.h"
#include "game/modes/ModeText.h"
#include "game/modes/StoredJson.h"

using engine::Prefs;
using nlohmann::json;
using StoredJson::Get;

namespace {
// The challenge waiting for a start. The other fields matter only to a BeginIfArmed call that
// finds `on` true.
struct Armed {
    std::string date;
    bool anyTries = false;
    bool on = false;
    bool counted = true;
};
Armed armed;
// Whether the challenge in play is its day's try, stored at its start and end.
bool counting = true;

json Stored() { return StoredJson::Read(DailyChallenge::kKey); }
}  // namespace

std::string DailyChallenge::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two platforms' functions take their arguments in opposite order. Both fill the caller's
    // own tm rather than the shared one localtime returns.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so 126, 11 and 24 give 2026-12-24. The zero
    // padding keeps the text in the form ValidDate accepts.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool DailyChallenge::ValidDate(const std::string& date) {
    // Exactly four, two and two digits: the racks are seeded from this text, so no sign,
    // blank or other spelling of the same date may pass.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    int y = 0;
    unsigned m = 0, d = 0;
    for (size_t i = 0; i < date.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (date[i] < '0' || date[i] > '9') return false;
        const int digit = date[i] - '0';
        if (i < 4)
            y = y * 10 + digit;
        else if (i < 7)
            m = m * 10 + static_cast<unsigned>(digit);
        else
            d = d * 10 + static_cast<unsigned>(digit);
    }
    // The digits alone would let impossible days through; ok() refuses 2025-02-29 and accepts
    // 2024-02-29.
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}}.ok();
}

// Replaces whatever was armed before. Nothing is stored and no racks change until BeginIfArmed.
void DailyChallenge::Arm(const std::string& date, bool anyTries, bool counted) {
    armed = {date, anyTries, true, counted};
}
bool DailyChallenge::Armed() { return armed.on; }
void DailyChallenge::Disarm() {
    armed = {};
    counting = true;
}

bool DailyChallenge::BeginIfArmed() {
    if (!armed.on) return false;
    // The challenge stays armed on this path, so a later start for one player can still begin it.
    if (LevelMgr::playersNext == 2) {
        engine::Log::Infof("[daily] {} is one player's try: not in a game for two", armed.date);
        return false;
    }
    // This branch comes before the Tried test and the write below, so a spent date can be played
    // and the stored record stays as it was. Clearing `counting` makes Finish skip its write as
    // well.
    if (!armed.counted) {
        armed.on = false;
        counting = false;
        DuelDice::UseDaily(armed.date);
        engine::Log::Infof("[daily] {} begins, not counted as that day's try", armed.date);
        return true;
    }
    if (!armed.anyTries && Tried(armed.date)) {
        engine::Log::Infof("[daily] {} was played already", armed.date);
        armed.on = false;
        return false;
    }
    // A command-line challenge stays armed for every start of the run.
    if (!armed.anyTries) armed.on = false;
    counting = true;
    DuelDice::UseDaily(armed.date);
    // Stored before play, with played false, so leaving the game midway still spends the try:
    // Tried looks at the date alone, while Result stays false until Finish writes.
    StoredJson::Write(kKey, json{{"date", armed.date}, {"played", false}});
    engine::Log::Infof("[daily] {} begins", armed.date);
    return true;
}

bool DailyChallenge::Active() { return DuelDice::Daily(); }
const std::string& DailyChallenge::Date() { return DuelDice::DailyDate(); }
void DailyChallenge::Leave() { DuelDice::UseEngine(); }

std::string DailyChallenge::StoredDate() { return Get<std::string>(Stored(), "date", ""); }

bool DailyChallenge::Tried(const std::string& date) {
    if (Get<std::string>(Stored(), "date", "") == date) return true;
    // A record damaged after its try began still names the date: that try stays spent.
    return Prefs::GetString(StoredJson::AsideKey(kKey)).find('"' + date + '"') != std::string::npos;
}

bool DailyChallenge::Result(const std::string& date, GameRecord& out) {
    const json j = Stored();
    // `out` is written only after both tests pass, so on false the caller's record is unchanged.
    if (Get<std::string>(j, "date", "") != date || !Get<bool>(j, "played", false)) return false;
    out.won = Get<bool>(j, "won", false);
    out.level = StoredJson::Int(j, "level", 0, 2, 0);
    out.pipsLeft = StoredJson::Int(j, "pipsLeft", 0, std::numeric_limits<int>::max(), 0);
    out.daily = true;
    return true;
}

void DailyChallenge::Finish(const GameRecord& game) {
    // A game on ordinary racks leaves both the record and the clipboard alone.
    if (!Active()) return;
    const std::string date = Date();
    if (counting)
        StoredJson::Write(kKey, json{{"date", date},
                                     {"played", true},
                                     {"won", game.won},
                                     {"level", game.level},
                                     {"pipsLeft", game.pipsLeft}});
    // Outside the `counting` test: an uncounted try stores nothing but still gets its line copied.
    engine::Application::SetClipboardText(ShareLine(date, game));
}

std::string DailyChallenge::ShareLine(const std::string& date, const GameRecord& g) {
    if (ModeText::English()) {
        const std::string pips = fmt::format("{} {}", g.pipsLeft, g.pipsLeft == 1 ? "pip" : "pips");
        if (g.won) return fmt::format("Last Sip {}: all 3 levels won, {} left", date, pips);
        // After a loss the pips are the rival's, not the player's.
        return fmt::format("Last Sip {}: lost on level {}, the rival had {} left", date, g.level + 1, pips);
    }
    if (g.won) return fmt::format("最后一口 {}：三关全胜，剩{}格血", date, g.pipsLeft);
    // Levels count from 0, so a loss stored with level 1 reads as level 2, here as in the English
    // line.
    return fmt::format("最后一口 {}：第{}关，对手还剩{}格血", date, g.level + 1, g.pipsLeft);
}
