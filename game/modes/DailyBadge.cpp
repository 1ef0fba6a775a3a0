#include "game/modes/DailyBadge.h"

#include "engine/ui/Text.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"

void DailyBadge::Update() {
    // The challenge begins at the start control, so the chip follows it rather than the scene's start.
    const bool daily = DailyChallenge::Active();
    if (daily == shown_ && !stamp_.Changed()) return;
    shown_ = daily;
    if (engine::GameObject* chip = _Chip.Get(); chip && chip->activeSelf() != daily) chip->SetActive(daily);
    if (daily && _Text) _Text->SetText(ModeText::Pick("每日挑战 · ", "Daily challenge · ") + DailyChallenge::Date());
}
