// Messages the host posts to the running game ("object\nmethod\ntext"), through the
// text conversion a Java host's strings take: whatever arrives, the game goes on.
#include <memory>

#include "FuzzInput.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/JavaText.h"

namespace {

class QuietHost : public engine::HostBridge {
public:
    void Call(std::string_view) override {}
    void Call(std::string_view, std::string_view) override {}
};

// The menu up, as the host finds the game when it answers its first requests.
engine::World& Game() {
    static QuietHost host;
    static engine::PrefsStore prefs;
    static std::unique_ptr<engine::World> world = [] {
        fuzz::ScratchDir();
        content::Startup::InstallServices(false, false);
        auto w = std::make_unique<engine::World>();
        engine::ResourceStore::Of(*w).SetRoot(LASTSIP_ASSETS_DIR);
        w->SetPrefs(&prefs);
        w->SetHost(&host);
        engine::Random::InitState(7);
        fuzz::Require(content::Startup::Begin(*w, "Boot"), "the game does not start");
        w->Advance(2.2);
        return w;
    }();
    return *world;
}

std::string Field(const std::string& text, size_t& at) {
    const size_t end = text.find('\n', at);
    std::string field = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = Game();
    const std::string input = fuzz::Text(data, size);
    size_t at = 0;
    const std::string object = Field(input, at);
    const std::string method = Field(input, at);
    // Through UTF-16 and back, as the bridge does; converting twice changes nothing more.
    const std::u16string java = engine::JavaText::FromUtf8(input.substr(at));
    const std::string text = engine::JavaText::ToUtf8(java);
    fuzz::Require(engine::JavaText::FromUtf8(text) == java, "text conversion is not stable");
    world.PostMessage(object, method, text);
    world.Step(1.0 / 60);
    return 0;
}
