#include "game/modes/EndSummary.h"

#include "engine/ui/Text.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/Results.h"

void EndSummary::Update() {
    if (!stamp_.Changed()) return;
    GameRecord last;
    std::string mode;
    if (!Results::LastGame(last, mode)) return;
    if (summary) summary->SetText(Results::SummaryLine(last));
    const std::string verified = Results::VerifiedLine();
    if (results) results->SetText(Results::TallyLine(mode) + (verified.empty() ? "" : " · " + verified));
    if (share) {
        GameRecord daily;
        const std::string date = DailyChallenge::StoredDate();
        const bool shown = last.daily && !date.empty() && DailyChallenge::Result(date, daily);
        share->SetText(shown ? DailyChallenge::ShareLine(date, daily) + ModeText::Pick("（已复制）", " (copied)") : "");
    }
}
