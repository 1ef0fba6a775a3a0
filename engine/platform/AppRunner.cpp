#include "engine/platform/AppRunner.h"

#include <csignal>

#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/ScreenshotRun.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/FontFace.h"
#include "engine/ui/Canvas.h"

namespace engine {

int AppRunner::Run(World& world, const RunOptions& options) {
    // Headless runs lay the UI out as the window would; the window loop and the
    // screenshot set their own size again.
    Canvas::SetScreenSize(options.width, options.height);
    // Before SDL starts: it leaves alone the signals that already have a handler.
    StopSignal::Install();
    int code = 0;
    if (options.headless && options.screenshot.empty()) {
        code = HeadlessLoop(world, options).Run();
    } else {
        // Only runs that draw need a font.
        std::string error;
        auto font = FontFace::Find(options.font, ResourceStore::Of(world).root(), &error);
        if (!font) {
            Log::Error(error);
            code = 1;
        } else if (!options.screenshot.empty()) {
            code = ScreenshotRun(world, options, *font).Run();
        } else {
            code = WindowLoop(world, options, *font).Run();
        }
    }
    const int sig = StopSignal::raised();
    if (sig) {
        Log::Infof("Stopping on {}: saving as on quit", sig == SIGINT ? "SIGINT" : "SIGTERM");
        // As a shell reports a program a signal ended, so scripts can tell it was stopped.
        code = 128 + sig;
    }
    Application::NotifyQuit();
    StopSignal::Restore();
    if (code == 0) code = world.exitCode;
    // The quit's save is the one that keeps the run's progress: a script must see it lost.
    if (world.prefs() && world.prefs()->lastSaveFailed()) {
        Log::Errorf("The last save failed: this run's progress is not in {}", world.prefs()->file().string());
        if (code == 0) code = kSaveFailedExitCode;
    }
    return code;
}

}  // namespace engine
