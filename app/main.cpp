#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/Content.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/RenderAssets.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "last-sip";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/last-sip";
    return ".last-sip";
}

std::filesystem::path DefaultAssetsDir(const char* argv0) {
    if (const char* env = std::getenv("LASTSIP_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::is_directory(dir / "assets" / "Music", ec)) return dir / "assets";
    }
    (void)argv0;
    return LASTSIP_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Last Sip: a duel of nerve over cups of water and poison."};
    engine::RunOptions run;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string speed;
    std::string size;
    std::string scene = "Demo";
    cli.add_flag("--headless", run.headless, "No window and no sound device");
    cli.add_option("--seed", seed, "Seed for reproducible runs");
    cli.add_option("--data-dir", dataDir, "Where the preference store lives");
    cli.add_option("--speed", speed, "Game clock multiplier N, or 'max' (headless default: max)");
    cli.add_option("--frames", run.frames, "Stop after N frames");
    cli.add_option("--scene", scene, "First scene to load");
    auto* shot = cli.add_option("--screenshot", run.screenshot, "Render the frame at --at seconds to this PNG, then exit");
    cli.add_option("--at", run.screenshotAt, "Seconds of game time for --screenshot")->needs(shot)->check(CLI::NonNegativeNumber);
    cli.add_option("--size", size, "Window or screenshot size in pixels, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--font", run.font, "A font file to use instead of the one fontconfig finds");
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    run.maxSpeed = run.headless;
    if ((!speed.empty() && !run.ParseSpeed(speed, &error)) || (!size.empty() && !run.ParseSize(size, &error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    content::RegisterAll();
    engine::RenderAssets::Install();
    engine::Media::InstallLoaders();
    // Only a window plays sound; headless runs and screenshots keep time silently, and
    // only what is shown decodes video frames.
    const bool window = !run.headless && run.screenshot.empty();
    engine::Media::UseAudio(window ? engine::AudioMode::Mixer : engine::AudioMode::Silent);
    engine::Media::SetVideoDecoding(!run.headless || !run.screenshot.empty());
    engine::ResourceStore::SetDefaultRoot(DefaultAssetsDir(argv[0]));
    engine::World world;
    engine::PrefsStore prefs(dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir));
    world.SetPrefs(&prefs);
    engine::Random::InitState(seed ? *seed
                                   : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    if (!world.scenes().LoadSceneNow(scene)) return 2;
    const int code = engine::AppRunner::Run(world, run);
    engine::Media::Shutdown();
    return code;
}
