/*
 * Once, at start, replaces the title and body with the lines SeatTexts builds for a two-player
 * duel. In other cases it returns early and the labels keep their own texts.
 */
#include "game/seats/SeatEndScreen.h"

#include "engine/core/ObjectQuery.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/LanguageTextComponent.h"

namespace {
void Say(engine::Text* text, const std::string& zh, const std::string& en) {
    auto* label = text ? text->gameObject().GetComponent<LanguageTextComponent>() : nullptr;
    if (!label) return;
    // Both languages go into the label component, so a later language switch still shows the
    // seat's words.
    label->ChineseText = zh;
    label->EnglishText = en;
    label->ChangLanguage(LanguageManager::mLanguage);
}
}  // namespace

void SeatEndScreen::Start() {
    // Only over the duel: asking for the level controller elsewhere would make one.
    const LevelMgr* level = engine::FindObjectOfType<LevelMgr>();
    if (!level || level->Players() != 2) return;
    const int wins1 = level->LevelsWon(1), wins2 = level->LevelsWon(2);
    // A level's winner comes from the controller; a game's winner is counted, so 2 to 1 gives seat
    // 1 and 1 to 2 gives seat 2.
    const int winner = screen == SeatTexts::Screen::LevelWon ? level->LastLevelWinner() : wins1 > wins2 ? 1 : 2;
    const SeatTexts::Lines lines = SeatTexts::For(screen, winner, wins1, wins2);
    Say(title.Get(), lines.titleZh, lines.titleEn);
    Say(body.Get(), lines.bodyZh, lines.bodyEn);
}
