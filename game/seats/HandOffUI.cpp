/*
 * Fills the hand-over screen each time it is enabled, so the title has the seat and language of
 * that moment, and passes the player's tap on to the level controller through Ready.
 */
#include "game/seats/HandOffUI.h"

#include <fmt/format.h>

#include "engine/core/ObjectQuery.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/screens/LanguageManager.h"
#include "game/seats/SeatNames.h"

const engine::MethodTable& HandOffUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<HandOffUI>({{"Ready", &HandOffUI::Ready}});
    return table;
}

void HandOffUI::OnEnable() {
    // Only in the duel: asking for the level controller elsewhere would make one.
    const LevelMgr* level = engine::FindObjectOfType<LevelMgr>();
    // Without a duel the title falls back to seat 1.
    const int seat = level ? level->Seat() : 1;
    SeatNames::Apply();
    if (title)
        title->SetText(LanguageManager::mLanguage == Language::English ? fmt::format("Pass to player {}", seat)
                                                                       : fmt::format("请交给玩家 {}", seat));
}

void HandOffUI::Ready() {
    // Without a level controller the tap does nothing.
    if (LevelMgr* level = engine::FindObjectOfType<LevelMgr>()) level->HandedOver();
}
