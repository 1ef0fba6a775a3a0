#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace coretest {

constexpr double kFrame = 1.0 / 60.0;

// Writes each lifecycle call as "<object>.<Callback>" to the running test's journal (a
// static, because Awake runs inside AddComponent, before any field could be set).
class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    static inline std::vector<std::string>* journal = nullptr;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject().name() + "." + what);
    }
};

// A fresh world with an empty scene loaded and log lines captured (and kept off stderr).
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        Recorder::journal = &journal;
        engine::Log::SetStderr(false);
        engine::SceneManager::Register("CoreTest.Empty", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("CoreTest.Empty");
    }
    ~WorldTest() override {
        engine::Log::SetStderr(true);
        Recorder::journal = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The log so far, one line each, for assertion messages.
    std::string LogText() const {
        std::string s;
        for (const auto& l : log.lines()) s += l + "\n";
        return s;
    }

    // What Recorders wrote, in order.
    std::vector<std::string> journal;
    engine::LogCapture log;
    engine::World world;
};

using TempDir = ::TempDir;

// Entries of the journal that start with prefix, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : journal)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace coretest
