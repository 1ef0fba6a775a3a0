#pragma once
#include <cstdint>

#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/FontFace.h"

namespace bench {

// A world set up as the game's own, without a window or sound, its log kept quiet, for
// the benches and the tools beside them.
struct GameRun {
    explicit GameRun(uint64_t seed) {
        engine::Log::SetStderr(false);
        content::Startup::InstallServices(false, false);
        engine::ResourceStore::Of(world).SetRoot(LASTSIP_ASSETS_DIR);
        world.SetPrefs(&prefs);
        engine::Random::InitState(seed);
    }
    ~GameRun() { engine::Log::SetStderr(true); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The shipped font, or an empty face without one.
    static engine::FontFace Font() {
        std::string error;
        const auto found = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
        return found ? *found : engine::FontFace{};
    }

    engine::World world;
    engine::PrefsStore prefs;
};

}  // namespace bench
