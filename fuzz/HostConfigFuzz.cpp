// The desktop host's --host-config file: any content loads or keeps the defaults.
#include "FuzzInput.h"
#include "engine/platform/DesktopHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteScratch("host.json", data, size);
    engine::DesktopHost::Settings settings;
    engine::DesktopHost::LoadSettings(file, settings);
    return 0;
}
