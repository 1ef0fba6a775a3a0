#pragma once
#include <functional>
#include <string>

namespace engine {

// Process-level state the game may read or change.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the main loop to end after this frame; a non-zero `code` is the process's
    // exit code, for a run that could not do what it was asked.
    static void Quit(int code = 0);
    static bool quitRequested();
    // Tell every live behaviour; the platform loop calls these.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    // Puts text on the system clipboard where there is one (the window sets the backend);
    // without one the text is logged, so headless runs show what would have been copied.
    static void SetClipboardText(const std::string& text);
    static void SetClipboardBackend(std::function<bool(const std::string&)> backend);
    // The clipboard's text where there is one (the window sets the reader); without one
    // the text last put there in this run, so headless runs and tests can paste too.
    static std::string GetClipboardText();
    static void SetClipboardReader(std::function<std::string()> reader);
    // Says a message to the player's screen reader, where the platform has a way (the
    // browser page's live region); elsewhere nothing happens.
    static void Announce(const std::string& text);
    // Whether anything hears Announce (a screen reader's bridge), so a caller can spare
    // building what it would say.
    static bool Announcing();
    static void SetAnnounceBackend(std::function<void(const std::string&)> backend);
};

}  // namespace engine
