// The game's own records in the preference store (results per mode, the last game, the
// daily try) as a hand-edited or damaged store may hold them: every reader takes any
// text, an unreadable one is kept aside whole, and the next game's record reads back.
#include <string>

#include "FuzzInput.h"
#include "engine/assets/Prefs.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/Results.h"
#include "game/modes/StoredJson.h"

namespace {

void ReadEverything() {
    for (const std::string mode : {"classic", "fair"}) {
        const Results::Tally t = Results::Of(mode);
        fuzz::Require(t.played >= 0 && t.won >= 0 && t.won <= t.played && t.streak >= 0 && t.bestStreak >= t.streak &&
                          t.bestLevel >= 0 && t.bestLevel <= 3,
                      "a tally out of its range");
        (void)Results::TallyLine(mode);
    }
    GameRecord last;
    std::string mode;
    if (Results::LastGame(last, mode)) {
        fuzz::Require(last.level >= 0 && last.level <= 2 && last.pipsLeft >= 0, "a last game out of its range");
        (void)Results::SummaryLine(last);
        (void)Results::ShortSummary(last);
    }
    const std::string date = DailyChallenge::StoredDate();
    GameRecord daily;
    if (DailyChallenge::Result(date, daily)) {
        fuzz::Require(daily.level >= 0 && daily.level <= 2 && daily.pipsLeft >= 0, "a daily result out of its range");
        (void)DailyChallenge::ShareLine(date, daily);
    }
    (void)DailyChallenge::Tried("2026-12-24");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    const std::string text = fuzz::Text(data, size);
    const std::string keys[] = {Results::Key("classic"), Results::Key("fair"), Results::kLastGameKey,
                                DailyChallenge::kKey};
    for (const std::string& key : keys) {
        engine::PrefsStore& store = engine::Prefs::Store();
        store.DeleteAll();
        store.SetString(key, text);
        ReadEverything();
        // Read or kept aside, never lost.
        fuzz::Require(store.GetString(key, text) == text || store.GetString(StoredJson::AsideKey(key)) == text,
                      "an unreadable record was dropped");
        GameRecord g;
        g.won = true;
        g.level = 2;
        g.pipsLeft = 1;
        Results::Record("classic", g);
        fuzz::Require(Results::Of("classic").played >= 1, "a recorded game does not read back");
        ReadEverything();
    }
    return 0;
}
