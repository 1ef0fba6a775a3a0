#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "content/Content.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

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
    bool headless = false;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string speed;
    long frames = -1;
    std::string scene = "Boot";
    cli.add_flag("--headless", headless, "No window and no sound device");
    cli.add_option("--seed", seed, "Seed for reproducible runs");
    cli.add_option("--data-dir", dataDir, "Where the preference store lives");
    cli.add_option("--speed", speed, "Game clock multiplier N, or 'max' (headless default: max)");
    cli.add_option("--frames", frames, "Stop after N frames");
    cli.add_option("--scene", scene, "First scene to load");
    CLI11_PARSE(cli, argc, argv);

    double speedFactor = 1.0;
    bool maxSpeed = headless;
    if (!speed.empty()) {
        if (speed == "max") {
            maxSpeed = true;
        } else {
            try {
                speedFactor = std::stod(speed);
            } catch (...) {
                speedFactor = 0;
            }
            if (!(speedFactor > 0)) {
                std::fprintf(stderr, "--speed takes a positive number or 'max', not '%s'\n", speed.c_str());
                return 2;
            }
            maxSpeed = false;
        }
    }

    content::RegisterAll();
    engine::ResourceStore::SetDefaultRoot(DefaultAssetsDir(argv[0]));
    engine::World world;
    engine::PrefsStore prefs(dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir));
    world.SetPrefs(&prefs);
    engine::Random::InitState(seed ? *seed
                                   : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    if (!world.scenes().LoadSceneNow(scene)) return 2;

    const double step = 1.0 / 60.0;
    for (long f = 0; frames < 0 || f < frames; ++f) {
        world.Step(step);
        if (world.quitRequested) break;
        if (!maxSpeed) std::this_thread::sleep_for(std::chrono::duration<double>(step / speedFactor));
    }
    engine::Application::NotifyQuit();
    return 0;
}
