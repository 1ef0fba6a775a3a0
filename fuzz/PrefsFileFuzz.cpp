// The preference file on disk: any content loads (or is set aside) and the store saves
// and reloads afterwards.
#include <filesystem>

#include "FuzzInput.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/FileSync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FileSync::Install();
    const auto dir = fuzz::ScratchDir() / "prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    fuzz::WriteScratch("prefs/prefs.json", data, size);
    engine::PrefsStore store(dir);
    store.SetInt("Language", 1);
    fuzz::Require(store.Save(), "the store cannot save");
    engine::PrefsStore again(dir);
    fuzz::Require(again.GetInt("Language") == 1, "a saved store does not reload");
    return 0;
}
