// A duel's record as a player may paste or edit it: it reads or is refused with a reason,
// its check never throws, and a record that reads writes a text that reads back the same.
#include "FuzzInput.h"
#include "game/record/DuelRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    std::string error;
    if (auto record = DuelRecord::Parse(fuzz::Text(data, size), error)) {
        const DuelRecord::Check check = record->Verify();
        fuzz::Require(!check.line.empty(), "a check says nothing");
        fuzz::Require(check.ok == (check.badRack == 0 && !record->racks.empty()), "a check names no rack");
        const std::string saved = record->ToJson();
        std::string again;
        auto back = DuelRecord::Parse(saved, again);
        fuzz::Require(back.has_value(), "a written record does not read back");
        fuzz::Require(back->ToJson() == saved, "a written record reads back different");
    } else {
        fuzz::Require(!error.empty(), "a refused record gives no reason");
    }
    return 0;
}
