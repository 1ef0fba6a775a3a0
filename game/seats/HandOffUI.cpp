#include "game/seats/HandOffUI.h"

#include <fmt/format.h>

#include "engine/core/ObjectQuery.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/LanguageTextComponent.h"

const engine::MethodTable& HandOffUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<HandOffUI>({{"Ready", &HandOffUI::Ready}});
    return table;
}

namespace {

// The pip rows name the two seats' players instead of "Rival" and "You".
void NameSeat(const char* row, int seat) {
    engine::GameObject* pips = engine::GameObject::Find(row);
    engine::Transform* who = pips ? pips->transform().Find("Who") : nullptr;
    auto* label = who ? who->gameObject().GetComponent<LanguageTextComponent>() : nullptr;
    if (!label) return;
    label->ChineseText = fmt::format("玩家 {}", seat);
    label->EnglishText = fmt::format("Player {}", seat);
    label->ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace

void HandOffUI::OnEnable() {
    // Only in the duel: asking for the level controller elsewhere would make one.
    const LevelMgr* level = engine::FindObjectOfType<LevelMgr>();
    const int seat = level ? level->Seat() : 1;
    NameSeat("PlayerPips", 1);
    NameSeat("EnemyPips", 2);
    if (title)
        title->SetText(LanguageManager::mLanguage == Language::English ? fmt::format("Pass to player {}", seat)
                                                                       : fmt::format("请交给玩家 {}", seat));
}

void HandOffUI::Ready() {
    if (LevelMgr* level = engine::FindObjectOfType<LevelMgr>()) level->HandedOver();
}
