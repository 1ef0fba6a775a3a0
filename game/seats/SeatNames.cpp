/*
 * Renames the two pip rows after their seats when the scene holds a two-player duel. It can be run
 * repeatedly, since each run writes the same texts again.
 */
#include "game/seats/SeatNames.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Transform.h"
#include "game/duel/LevelMgr.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/LanguageTextComponent.h"

namespace {

void NameSeat(const char* row, int seat) {
    engine::GameObject* pips = engine::GameObject::Find(row);
    // Each lookup passes null on to the next, so a missing row, child or label leaves that row
    // unnamed.
    engine::Transform* who = pips ? pips->transform().Find("Who") : nullptr;
    auto* label = who ? who->gameObject().GetComponent<LanguageTextComponent>() : nullptr;
    if (!label) return;
    label->ChineseText = fmt::format("玩家 {}", seat);
    label->EnglishText = fmt::format("Player {}", seat);
    // Changing the stored texts alone draws nothing; this puts the current language's one on
    // screen.
    label->ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace

void SeatNames::Apply() {
    // Only in the duel: asking for the level controller elsewhere would make one.
    const LevelMgr* level = engine::FindObjectOfType<LevelMgr>();
    if (!level || level->Players() != 2) return;
    NameSeat("PlayerPips", 1);
    NameSeat("EnemyPips", 2);
}
