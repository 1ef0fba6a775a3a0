/*
 * Passes process-level requests on to the current World or to function objects installed from
 * outside. Frame rate and quitting are plain fields on the World, and pause and quit notices go
 * out to its live behaviours. The clipboard and announcement hooks sit in function-local statics
 * that start empty. Without them, copied text stays in the process and announcements are dropped.
 */
#include "engine/core/Application.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& ClipboardBackend() {
    static std::function<bool(const std::string&)> backend;
    return backend;
}
std::function<std::string()>& ClipboardReader() {
    static std::function<std::string()> reader;
    return reader;
}
// What a run without a system clipboard last copied.
std::string& StandInClipboard() {
    static std::string text;
    return text;
}
std::function<void(const std::string&)>& AnnounceBackend() {
    static std::function<void(const std::string&)> backend;
    return backend;
}
}  // namespace

int Application::targetFrameRate() { return World::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
void Application::Quit(int code) {
    World& world = World::Current();
    world.quitRequested = true;
    // A zero code keeps an earlier one: Quit(3) followed by Quit() still leaves exitCode at 3.
    if (code != 0) world.exitCode = code;
}
bool Application::quitRequested() { return World::Current().quitRequested; }

void Application::NotifyPause(bool paused) {
    World::Current().ForEachLive([paused](Behaviour& b) {
        // Tested at call time, so a behaviour that an earlier callback switched off is skipped.
        if (b.isActiveAndEnabled()) b.OnApplicationPause(paused);
    });
}

void Application::NotifyQuit() {
    World::Current().ForEachLive([](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationQuit();
    });
}

void Application::SetClipboardText(const std::string& text) {
    // Stored even when a backend takes the text, so GetClipboardText can return it while no reader
    // is set.
    StandInClipboard() = text;
    auto& backend = ClipboardBackend();
    // A backend that returns false counts as no copy, and the text gets the plain log line below.
    if (backend && backend(text)) {
        Log::Infof("[clipboard] copied: {}", text);
        return;
    }
    Log::Infof("[clipboard] {}", text);
}

void Application::SetClipboardBackend(std::function<bool(const std::string&)> backend) {
    ClipboardBackend() = std::move(backend);
}

std::string Application::GetClipboardText() {
    if (auto& reader = ClipboardReader()) return reader();
    return StandInClipboard();
}

void Application::SetClipboardReader(std::function<std::string()> reader) { ClipboardReader() = std::move(reader); }

void Application::Announce(const std::string& text) {
    if (auto& backend = AnnounceBackend(); backend && !text.empty()) backend(text);
}

bool Application::Announcing() { return static_cast<bool>(AnnounceBackend()); }

void Application::SetAnnounceBackend(std::function<void(const std::string&)> backend) {
    AnnounceBackend() = std::move(backend);
}

}  // namespace engine
