// A more-games list as packaged JSON: it reads or is refused with a reason.
#include "FuzzInput.h"
#include "game/host/ItemData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    std::string error;
    const auto list = ItemData::FromJson(fuzz::Text(data, size), &error);
    fuzz::Require(list.has_value() || !error.empty(), "a refused list gives no reason");
    return 0;
}
