#include "engine/platform/AppRunner.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/ScreenshotRun.h"
#include "engine/platform/WindowLoop.h"
#include "engine/ui/Canvas.h"

namespace engine {

int AppRunner::Run(World& world, const RunOptions& options) {
    // Headless runs lay the UI out as the window would; the window loop and the
    // screenshot set their own size again.
    Canvas::SetScreenSize(options.width, options.height);
    int code = 0;
    if (!options.screenshot.empty())
        code = ScreenshotRun(world, options).Run();
    else if (options.headless)
        code = HeadlessLoop(world, options).Run();
    else
        code = WindowLoop(world, options).Run();
    Application::NotifyQuit();
    return code;
}

}  // namespace engine
