#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"

// Records what the game asked of the host.
class RecordingHost : public engine::HostBridge {
public:
    std::vector<std::string> calls;
    void Call(std::string_view method) override { calls.emplace_back(method); }
    void Call(std::string_view method, std::string_view arg) override {
        calls.push_back(std::string(method) + "(" + std::string(arg) + ")");
    }
    int Count(const std::string& call) const;
};

// Log lines with the game clock at which they were written.
class TimedLog {
public:
    TimedLog();
    ~TimedLog();
    TimedLog(const TimedLog&) = delete;
    TimedLog& operator=(const TimedLog&) = delete;
    // Game times of every line equal to `line`.
    std::vector<double> TimesOf(const std::string& line) const;
    int Count(const std::string& line) const { return static_cast<int>(TimesOf(line).size()); }
    const std::vector<std::pair<double, std::string>>& lines() const { return lines_; }

private:
    int id_;
    std::vector<std::pair<double, std::string>> lines_;
};

// A fresh run of the game with its content, silent audio and no video decoding, a
// recording host and an in-memory preference store, seeded for repeatable racks.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Starts in a scene the way the program does (managers first).
    void Begin(const std::string& scene);
    // The game behind `menuHost`, from its loading screen to the menu, with the host's
    // settings as a fresh start has them; the menu's panel (null if it never opened).
    engine::GameObject* BootToMenu(engine::HostBridge& menuHost);
    // Steps 1/60 s frames until the scaled clock has moved on by `seconds`.
    void Run(double seconds) { world.AdvanceScaled(seconds); }
    // Steps unscaled time (for screens that stop the game clock).
    void RunUnscaled(double seconds) { world.Advance(seconds); }
    // Taps the centre of a control through the event system; false when it was not hit.
    bool Tap(engine::GameObject* control);
    bool Tap(const std::string& activeObjectName);
    // The active object with that name, searching the loaded scenes.
    static engine::GameObject* Active(const std::string& name) { return engine::GameObject::Find(name); }

    engine::World world;
    engine::PrefsStore prefs;
    RecordingHost host;
};
