// The host's channel settings message ("mail\flag\flag..."): it parses or is refused.
#include "FuzzInput.h"
#include "game/host/AndroidParmInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const auto info = MyNamespace::AndroidParmInfo::Parse(text, &error);
    fuzz::Require(info.has_value() || !error.empty(), "a refused message gives no reason");
    MyNamespace::AndroidParmInfo::ParseFlag(text);
    return 0;
}
