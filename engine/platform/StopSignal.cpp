#include "engine/platform/StopSignal.h"

#include <algorithm>
#include <csignal>
#include <thread>

namespace engine {
namespace {

volatile std::sig_atomic_t g_raised = 0;

extern "C" void OnStopSignal(int sig) {
    if (g_raised != 0) {
        // Asked twice: the game did not stop in time, so stop the way it used to.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_raised = sig;
}

}  // namespace

void StopSignal::Install() {
    Reset();
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

void StopSignal::Restore() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

int StopSignal::raised() { return g_raised; }

void StopSignal::Reset() { g_raised = 0; }

void StopSignal::SleepUntil(std::chrono::steady_clock::time_point due) {
    // Short naps: a slow --speed may leave seconds between frames.
    constexpr auto nap = std::chrono::milliseconds(20);
    for (auto now = std::chrono::steady_clock::now(); now < due && !raised(); now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(due - now, nap));
}

}  // namespace engine
