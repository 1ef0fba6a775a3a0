#include "engine/core/Application.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

int Application::targetFrameRate() { return World::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
void Application::Quit() { World::Current().quitRequested = true; }
bool Application::quitRequested() { return World::Current().quitRequested; }

void Application::NotifyPause(bool paused) {
    World::Current().ForEachLive([paused](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationPause(paused);
    });
}

void Application::NotifyQuit() {
    World::Current().ForEachLive([](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationQuit();
    });
}

}  // namespace engine
