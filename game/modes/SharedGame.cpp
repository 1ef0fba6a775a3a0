/*
 * Starts the game named by a share code that has already been taken apart. The day and the seed
 * are checked before any option is stored; then the rules, rival and players are set, and the
 * racks come from one source: the day, the game seed or the seed. The menu's own GameStart then
 * opens the duel.
 */
#include "game/modes/SharedGame.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Random.h"
#include "engine/platform/RunOptions.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"
#include "game/record/Recorder.h"
#include "game/record/RecordsPanel.h"
#include "game/screens/MainUI.h"

void SharedGame::Install() { RecordsPanel::onPlayCode = &SharedGame::Play; }

bool SharedGame::Play(const DuelRecord::Shared& code, std::string& why) {
    if (!code.daily.empty()) {
        if (!DailyChallenge::ValidDate(code.daily)) {
            why = ModeText::Pick("这个代码的日期不存在", "That code names no real day");
            return false;
        }
        const std::string today = DailyChallenge::Today();
        // Dates in this form sort as text.
        if (code.daily > today) {
            why = ModeText::Pick("那天的每日挑战还没到", "That day's challenge has not come yet");
            return false;
        }
        // Only today's challenge is limited to one try, so a past day's code can be played again.
        if (code.daily == today && DailyChallenge::Tried(today)) {
            why = ModeText::Pick("今天的每日挑战已经玩过了", "Today's challenge was played already");
            return false;
        }
    }
    // Read here, though only the last branch below uses it, so that a bad seed is refused while
    // the player's stored options are still unchanged.
    uint64_t seed = 0;
    if (!code.seed.empty() && !engine::RunOptions::ParseSeed(code.seed, seed, nullptr)) {
        why = ModeText::Pick("这个代码的种子读不出来", "That code's seed cannot be read");
        return false;
    }
    PlayOptions::SetRules(code.rules);
    if (!code.rival.empty()) PlayOptions::SetRival(code.rival);
    PlayOptions::SetPlayers(code.players);
    if (!code.daily.empty()) {
        // The last argument is true for today's code alone; another day's game is not the counted
        // try.
        DailyChallenge::Arm(code.daily, false, code.daily == DailyChallenge::Today());
        if (!DailyChallenge::BeginIfArmed()) {
            why = ModeText::Pick("这天的挑战现在不能开始", "That day's challenge cannot start now");
            return false;
        }
    } else if (!code.gameSeed.empty()) {
        Recorder::SetGameSeed(code.gameSeed);
    } else {
        // The run's first game from that seed, as --seed starts it.
        engine::Random::InitState(seed);
        Recorder::SetSeed(code.seed);
    }
    engine::Log::Infof("[share] playing the code's game: {}",
                       code.daily.empty() ? code.gameSeed + code.seed : code.daily);
    if (auto* menu = engine::FindObjectOfType<MainUI>()) menu->GameStart();
    return true;
}
