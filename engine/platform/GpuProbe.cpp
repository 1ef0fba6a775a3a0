/*
 * Decides whether a window should draw through the GPU, and opens a renderer that does. Gather
 * reads the machine's facts, Decide turns them into a verdict without loading a driver, and
 * Resolve settles an open verdict, on desktop Linux by running the program again. That second
 * process finds the probe variable set, goes through RunChild and prints one line, which AskChild
 * reads from a pipe. A child that stays silent or hangs counts as software, so the parent never
 * waits on a driver for long.
 */
#include "engine/platform/GpuProbe.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;
// Defined for desktop Linux alone, where the program can start itself again through
// /proc/self/exe; elsewhere Resolve has no child to ask.
#define LASTSIP_GPU_PROBE_CHILD 1
#endif

namespace engine {
namespace {

// Unset and empty variables both give an empty string.
std::string Env(const char* name) {
    const char* v = SDL_getenv(name);
    return v ? v : "";
}

// The comparison is exact: "0" is off, but "FALSE" counts as on.
bool Truthy(std::string_view v) { return !v.empty() && v != "0" && v != "false" && v != "no"; }

// The host part of an X display name, "" for a local one ("", ":0", "unix:0").
std::string DisplayHost(const std::string& display) {
    // The last colon ends the host: "box:10.0" gives "box", a remote display, while ":0" gives an
    // empty host.
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return "";
    std::string host = display.substr(0, colon);
    // "/tmp/.X11-unix/X0" style paths (launchd on macOS) and "unix" are local sockets.
    if (host == "unix" || (!host.empty() && host.front() == '/')) return "";
    return host;
}

// Asks the X server through the libX11 SDL has already loaded; true when it cannot be
// told, so that the driver is asked instead.
bool X11OffersDirectRendering() {
    // A missing library, a missing symbol or a display that will not open leaves the answer true,
    // because a mistaken false would rule the GPU out without asking the driver.
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return true;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    auto open = reinterpret_cast<Open>(SDL_LoadFunction(lib, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(SDL_LoadFunction(lib, "XCloseDisplay"));
    auto query = reinterpret_cast<Query>(SDL_LoadFunction(lib, "XQueryExtension"));
    bool direct = true;
    if (open && close && query) {
        if (void* display = open(nullptr)) {
            int op = 0, event = 0, error = 0;
            direct = query(display, "DRI3", &op, &event, &error) || query(display, "DRI2", &op, &event, &error);
            close(display);
        }
    }
    SDL_UnloadObject(lib);
    return direct;
}

bool HasRenderNode() {
    // With the error code a missing /dev/dri is an empty listing, so the answer is false and
    // nothing is thrown.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

#ifdef LASTSIP_GPU_PROBE_CHILD
// Runs this program again with the probe variable set and reads its one line. A driver
// that hangs or crashes answers software.
GpuProbe::Verdict AskChild() {
    // This verdict stands whenever no usable line arrives: no pipe, a timeout, a crash or an
    // unknown word.
    GpuProbe::Verdict v{GpuProbe::Answer::Software, "the GL driver gave no answer"};
    int fds[2];
    if (pipe(fds) != 0) return v;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    envText.push_back(std::string(GpuProbe::kChildVariable) + "=1");
    // Pointers are taken only once envText is complete, because a growing vector moves its strings
    // and would leave them dangling.
    std::vector<char*> envp;
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own writing end, or read would not see the end of the output when the
    // child exits.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        v.why = "the GL driver could not be asked";
        return v;
    }
    std::string out;
    // One deadline covers the whole answer, not each read: if the first piece takes 2 s, poll may
    // wait at most 3 s more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[256];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Zero means the child still runs, hung or just on its way out. Reading is over by now, so
    // killing it loses nothing, and the blocking wait then reaps it so that no zombie stays.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (out.rfind("hardware", 0) == 0) {
        // "hardware " is nine characters long, so in "hardware opengl" the line ends at 15 and
        // substr(9, 6) yields "opengl".
        const auto end = out.find('\n');
        return {GpuProbe::Answer::Hardware, "the GL driver draws on a GPU: " + out.substr(9, end - 9)};
    }
    if (out.rfind("software", 0) == 0) return {GpuProbe::Answer::Software, "the GL driver draws on the CPU"};
    return v;
}
#endif

}  // namespace

GpuProbe::Facts GpuProbe::Gather() {
    Facts f;
    f.videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    f.renderNode = HasRenderNode();
    f.display = Env("DISPLAY");
    f.alwaysSoftware = Env("LIBGL_ALWAYS_SOFTWARE");
    f.galliumDriver = Env("GALLIUM_DRIVER");
    f.loaderOverride = Env("MESA_LOADER_DRIVER_OVERRIDE");
    // Only worth asking where the other facts leave the answer open.
    if (f.videoDriver == "x11" && f.renderNode && DisplayHost(f.display).empty())
        f.x11DirectRendering = X11OffersDirectRendering();
    // When the X server was not asked, x11DirectRendering stays false. Decide reads it only under
    // the same conditions, so the two must change together.
    return f;
}

GpuProbe::Verdict GpuProbe::Decide(const Facts& f) {
    // Elsewhere SDL's accelerated renderer is the system's own (Direct3D, Metal) and
    // reports honestly whether it is hardware.
    if (f.videoDriver != "x11" && f.videoDriver != "wayland" && f.videoDriver != "kmsdrm")
        return {Answer::Hardware, "the system's renderer"};
    // The first match wins and supplies the reason for the log, so a request for software is
    // reported even where there is no render node either.
    if (Truthy(f.alwaysSoftware)) return {Answer::Software, "LIBGL_ALWAYS_SOFTWARE is set"};
    for (const char* soft : {"llvmpipe", "softpipe", "swr", "swrast", "kms_swrast"})
        if (f.galliumDriver == soft || f.loaderOverride == soft)
            return {Answer::Software, std::string("a software GL driver is asked for (") + soft + ")"};
    if (!f.renderNode) return {Answer::Software, "no GPU render node"};
    if (f.videoDriver == "x11") {
        const std::string host = DisplayHost(f.display);
        if (!host.empty()) return {Answer::Software, "a remote display (" + f.display + ")"};
        if (!f.x11DirectRendering) return {Answer::Software, "the X server offers no direct rendering"};
    }
    return {Answer::AskDriver, "only the GL driver can tell"};
}

GpuProbe::Verdict GpuProbe::Resolve(const Facts& facts) {
    Verdict v = Decide(facts);
#ifdef LASTSIP_GPU_PROBE_CHILD
    if (v.answer == Answer::AskDriver) v = AskChild();
#else
    // With no child to ask, the GPU gets the benefit of the doubt; OpenGpuRenderer can still turn
    // down a software GL driver.
    if (v.answer == Answer::AskDriver) v.answer = Answer::Hardware;
#endif
    return v;
}

SDL_Renderer* GpuProbe::OpenGpuRenderer(SDL_Window* window, bool anyGl) {
    // Vertical sync is preferred but not required, so a refusal leads to a second try without it.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return nullptr;
    SDL_RendererInfo info{};
    bool hardware = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                    std::string(info.name ? info.name : "") != "software";
    if (hardware && !anyGl && std::string(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // SDL's OpenGL renderer has a current context at this point, so the driver can name
        // itself. If it gives no name, the renderer still counts as hardware.
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = get ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
        const std::string gl = name ? name : "";
        if (gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
            gl.find("Software Rasterizer") != std::string::npos)
            hardware = false;
    }
    if (hardware) return r;
    SDL_DestroyRenderer(r);
    return nullptr;
}

bool GpuProbe::IsChild() { return Truthy(Env(kChildVariable)); }

int GpuProbe::RunChild() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The answer starts as software, so a failure in any later step needs no handling of its own.
    std::string line = "software\n";
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
            if (SDL_Renderer* r = OpenGpuRenderer(w, false)) {
                SDL_RendererInfo info{};
                SDL_GetRendererInfo(r, &info);
                line = std::string("hardware ") + (info.name ? info.name : "?") + "\n";
            }
        }
    }
    std::fputs(line.c_str(), stdout);
    // _Exit does not flush stdio, and output to a pipe is buffered, so without this the parent
    // would read nothing.
    std::fflush(stdout);
    // No teardown: a driver's exit path is the last place to risk a hang.
    std::_Exit(0);
}

}  // namespace engine
