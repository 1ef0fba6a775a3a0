#include "game/duel/RackLedger.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"

void RackLedger::Update() {
    LevelMgr* level = LevelMgr::instance();
    if (!level) return;
    const bool onTable = !level->booms.empty();
    if (engine::GameObject* chip = _Chip.Get(); chip && chip->activeSelf() != onTable) chip->SetActive(onTable);
    if (!onTable) return;
    const int poison = level->CupsLeft(LevelMgr::WaterType::posion);
    const int water = level->CupsLeft(LevelMgr::WaterType::water);
    // Labels change only when a cup is judged or a rack is rolled.
    if (poison != poison_ && _PoisonTxt) _PoisonTxt->SetText(std::to_string(poison));
    if (water != water_ && _WaterTxt) _WaterTxt->SetText(std::to_string(water));
    if (level->rackCode != code_ && _CodeTxt) _CodeTxt->SetText(level->rackCode.empty() ? "" : "#" + level->rackCode);
    code_ = level->rackCode;
    poison_ = poison;
    water_ = water;
}
