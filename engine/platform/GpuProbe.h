#pragma once
#include <string>

// SDL stays out of this header: main asks it whether it is the probe.
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Whether a window's GPU renderer is worth having, decided without loading a GL driver
// where the machine answers plainly: loading Mesa to learn that it draws on the CPU
// keeps some 65 MB mapped for the rest of the run. Where only the driver can tell, a
// fresh copy of the program asks it and exits, so its memory goes back.
class GpuProbe {
public:
    // What the machine tells without a GL driver.
    struct Facts {
        // SDL's video driver: "x11", "wayland", "windows", ...
        std::string videoDriver;
        // A /dev/dri/renderD* node: the only way Mesa reaches a GPU on Linux.
        bool renderNode = false;
        // DISPLAY as set ("" when unset).
        std::string display;
        // The X server offers DRI3 or DRI2, so clients may draw on its GPU (Xvfb and
        // VNC servers offer neither).
        bool x11DirectRendering = false;
        // LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER, MESA_LOADER_DRIVER_OVERRIDE as set.
        std::string alwaysSoftware;
        std::string galliumDriver;
        std::string loaderOverride;
    };
    enum class Answer { Software, Hardware, AskDriver };
    struct Verdict {
        Answer answer = Answer::AskDriver;
        // Why, for the log: "no GPU render node", ...
        std::string why;
    };

    // The facts of this machine; SDL's video must be initialised.
    static Facts Gather();
    // Pure, so every case can be tested.
    static Verdict Decide(const Facts& facts);
    // Software or hardware, asking a fresh copy of the program when Decide cannot tell.
    static Verdict Resolve(const Facts& facts);

    // A renderer that draws with the GPU, or null. Unless `anyGl`, OpenGL drivers that
    // rasterise on the CPU (Mesa's llvmpipe) do not count: our own rasteriser beats them.
    static SDL_Renderer* OpenGpuRenderer(SDL_Window* window, bool anyGl);

    // The copy of the program that asks the driver runs with this in its environment;
    // main hands it to RunChild before anything else.
    static constexpr const char* kChildVariable = "LASTSIP_GPU_PROBE";
    static bool IsChild();
    // Prints "hardware NAME" or "software" and returns the exit code.
    static int RunChild();
};

}  // namespace engine
