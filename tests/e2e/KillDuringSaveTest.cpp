#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A record with many tasks, so that writing it takes long enough to be caught midway.
std::string BigPrefs(int tasks) {
    nlohmann::ordered_json dic = nlohmann::ordered_json::object();
    for (int i = 0; i < tasks; ++i)
        dic[std::to_string(i)] = {{"taskId", i},
                                  {"taskState", 0},
                                  {"taskTargetNumber", i},
                                  {"tasktype", i % 2},
                                  {"taskPrepositionTaskID", 0},
                                  {"isUnlock", false}};
    nlohmann::ordered_json record = {{"isSave", true}, {"palyerTaskDic", std::move(dic)}};
    return nlohmann::ordered_json{{"PlayerData", record.dump()}}.dump(2);
}

// How many tasks a stored preference file's record holds; -1 when it is not a whole one.
long TasksIn(const std::string& prefsText) {
    const auto prefs = nlohmann::json::parse(prefsText, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("PlayerData") || !prefs["PlayerData"].is_string()) return -1;
    const auto record = nlohmann::json::parse(prefs["PlayerData"].get<std::string>(), nullptr, false);
    if (!record.is_object() || !record.contains("palyerTaskDic")) return -1;
    return static_cast<long>(record["palyerTaskDic"].size());
}

}  // namespace

// Killed at any moment, a run that saves leaves either the old or the new whole record:
// never a torn one, never none. The moments are random but seeded, so a failure repeats
// (the process start varies, so not to the millisecond).
TEST(KillDuringSave, TheStoredFileIsAlwaysTheOldOrTheNewWholeRecord) {
    constexpr int kTasks = 50000;
    constexpr int kTrials = 30;
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path prefs = data / "prefs.json";
    const std::string old = BigPrefs(kTasks);
    const std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", data.string()};

    // One whole run first: how long it takes, and that it does write a new record.
    fs::create_directories(data);
    std::ofstream(prefs, std::ios::binary) << old;
    const auto start = GameProcess::Clock::now();
    double quitSeconds = 0;
    {
        GameProcess whole(args, dir.path() / "out.log");
        ASSERT_TRUE(whole.started());
        // The line the game writes on quitting, just before it saves.
        ASSERT_TRUE(whole.WaitForOutput("退出感知", std::chrono::seconds(60)));
        quitSeconds = std::chrono::duration<double>(GameProcess::Clock::now() - start).count();
        const int status = whole.Wait(std::chrono::seconds(60));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << whole.Output().substr(0, 2000);
    }
    const double runSeconds = std::chrono::duration<double>(GameProcess::Clock::now() - start).count();
    const std::string saved = ReadAll(prefs);
    ASSERT_NE(saved, old) << "the run must save something new for the trials to mean anything";
    ASSERT_EQ(TasksIn(saved), kTasks);

    std::mt19937 random(20241224);
    // A third of the moments anywhere in the run, the rest after the quit line, while it saves.
    std::uniform_real_distribution<double> anywhere(0.0, runSeconds * 1.1);
    std::uniform_real_distribution<double> saving(0.0, runSeconds - quitSeconds);
    int old_kept = 0, new_kept = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        std::ofstream(prefs, std::ios::binary | std::ios::trunc) << old;
        const bool whileSaving = trial % 3 != 0;
        const double at = whileSaving ? saving(random) : anywhere(random);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", killed " << at << " s after "
                                        << (whileSaving ? "the quit line" : "the start"));
        {
            GameProcess game(args, dir.path() / "out.log");
            ASSERT_TRUE(game.started());
            if (whileSaving) {
                ASSERT_TRUE(game.WaitForOutput("退出感知", std::chrono::seconds(60)));
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            game.Signal(SIGKILL);
            ASSERT_NE(game.Wait(std::chrono::seconds(60)), -1);
        }
        ASSERT_TRUE(fs::exists(prefs)) << "the file must never be missing";
        const std::string now = ReadAll(prefs);
        if (now == old) {
            ++old_kept;
            continue;
        }
        ASSERT_EQ(TasksIn(now), kTasks) << "neither the old file nor a whole new record (" << now.size() << " bytes)";
        ++new_kept;
    }
    RecordProperty("old", old_kept);
    RecordProperty("new", new_kept);
    std::printf("kill -9 trials: %d kept the old record, %d the new one\n", old_kept, new_kept);
}
