#include "game/duel/RackLedger.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/LevelMgr.h"

void RackLedger::Update() {
    LevelMgr* level = LevelMgr::instance();
    if (!level) return;
    const bool onTable = !level->booms.empty();
    if (engine::GameObject* chip = _Chip.Get(); chip && chip->activeSelf() != onTable) chip->SetActive(onTable);
    if (!onTable) return;
    // Until the next rack is shown, the chip stays with the rack just finished: every cup
    // of it judged, under its code.
    const bool waiting = level->_BoomsCtrl && level->_BoomsCtrl->RackWaiting() && poison_ >= 0;
    const int poison = waiting ? 0 : level->CupsLeft(LevelMgr::WaterType::posion);
    const int water = waiting ? 0 : level->CupsLeft(LevelMgr::WaterType::water);
    const std::string& code = waiting ? code_ : level->rackCode;
    // Labels change only when a cup is judged or a rack is rolled.
    if (poison != poison_ && _PoisonTxt) _PoisonTxt->SetText(std::to_string(poison));
    if (water != water_ && _WaterTxt) _WaterTxt->SetText(std::to_string(water));
    if (code != code_ && _CodeTxt) _CodeTxt->SetText(code.empty() ? "" : "#" + code);
    code_ = code;
    poison_ = poison;
    water_ = water;
}
