/*
 * Fills the three lines of an end screen when the redraw stamp reports a change. A game for two
 * shows the seats' tallies and returns early; otherwise the last game kept by Results supplies the
 * summary and the mode's tally, and DailyChallenge the share line. Each label may be absent.
 */
#include "game/modes/EndSummary.h"

#include "engine/core/ObjectQuery.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/Results.h"
#include "game/seats/SeatTexts.h"

void EndSummary::Update() {
    if (!stamp_.Changed()) return;
    // A game for two counts for its seats, not the player's own results.
    if (const LevelMgr* level = engine::FindObjectOfType<LevelMgr>(); level && level->Players() == 2) {
        if (summary) summary->SetText(SeatTexts::Tally(level->LevelsWon(1), level->LevelsWon(2)));
        if (results) results->SetText(Results::SeatsLine(level->Rules().Name()));
        if (share) share->SetText("");
        return;
    }
    GameRecord last;
    std::string mode;
    // With no game kept, the labels stay as they are.
    if (!Results::LastGame(last, mode)) return;
    if (summary) summary->SetText(Results::SummaryLine(last));
    const std::string verified = Results::VerifiedLine();
    if (results) results->SetText(Results::TallyLine(mode) + (verified.empty() ? "" : " · " + verified));
    if (share) {
        GameRecord daily;
        const std::string date = DailyChallenge::StoredDate();
        // The line is built from the stored daily record and its date, so a try without a stored
        // result leaves the label empty.
        const bool shown = last.daily && !date.empty() && DailyChallenge::Result(date, daily);
        share->SetText(shown ? DailyChallenge::ShareLine(date, daily) + ModeText::Pick("（已复制）", " (copied)") : "");
    }
}
