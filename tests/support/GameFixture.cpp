/*
 * Sets up a game world for tests and offers the steps they share: starting a scene, booting to the
 * menu and tapping controls. The constructor installs services, assets, preferences and host
 * before any scene starts, and seeds the random generator with a fixed value so that runs repeat.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "content/Content.h"
#include "content/Startup.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/Media.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/UiManager.h"
#include "game/host/HandlerAndroidInfo.h"

// Matches the whole entry, so a call made with an argument counts only when given as
// "Method(arg)".
int RecordingHost::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TimedLog::TimedLog() {
    id_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view m) {
        // The clock belongs to a world, so lines logged while none is current get time 0.
        lines_.emplace_back(engine::World::HasCurrent() ? engine::Time::time() : 0.0, std::string(m));
    });
}

// The sink captures this object, so it must be gone before the object is.
TimedLog::~TimedLog() { engine::Log::RemoveSink(id_); }

std::vector<double> TimedLog::TimesOf(const std::string& line) const {
    std::vector<double> out;
    for (const auto& [t, l] : lines_)
        if (l == line) out.push_back(t);
    return out;
}

GameFixture::GameFixture() {
    engine::Log::SetStderr(false);
    content::Startup::InstallServices(false, false);
    engine::ResourceStore::Of(world).SetRoot(LASTSIP_ASSETS_DIR);
    world.SetPrefs(&prefs);
    world.SetHost(&host);
    engine::Random::InitState(7);
}

GameFixture::~GameFixture() { engine::Log::SetStderr(true); }

void GameFixture::Begin(const std::string& scene) { ASSERT_TRUE(content::Startup::Begin(world, scene)); }

engine::GameObject* GameFixture::BootToMenu(engine::HostBridge& menuHost) {
    // The host is swapped before the boot, so calls made while loading reach menuHost and not the
    // recorder.
    world.SetHost(&menuHost);
    MyNamespace::HandlerAndroidInfo::ResetSettings();
    Begin("Boot");
    Run(2.3);
    return UiManager::instance()->GetUiByName("MainUI");
}

bool GameFixture::Tap(engine::GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rt = engine::RectTransformOf(control->transform());
    return rt && engine::EventSystem::Current().Click(*rt);
}

bool GameFixture::Tap(const std::string& activeObjectName) { return Tap(Active(activeObjectName)); }
