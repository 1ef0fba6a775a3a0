// The save record as the cloud or a hand-edited store may hand it over: it reads or is
// refused, and a record that reads saves to a text that reads back the same.
#include "FuzzInput.h"
#include "game/data/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    const bool saving = PlayerData::isSave;
    if (auto record = PlayerData::GetCloudData(fuzz::Text(data, size))) {
        const std::string saved = record->ToJson();
        auto again = PlayerData::GetCloudData(saved);
        fuzz::Require(again != nullptr, "a saved record does not read back");
        fuzz::Require(again->ToJson() == saved, "a saved record reads back different");
    }
    PlayerData::isSave = saving;
    return 0;
}
