/*
 * Starts the real game as a child process, sends it SIGTERM or SIGINT once it is running, and
 * checks that it stops in order. Each case goes through the same steps: wait for a known output
 * line, signal, wait for the exit, then read the exit code, the log and the saved preferences. A
 * fresh temporary directory per case ensures that the record found was written by that run.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Ctrl-C or SIGTERM to any kind of run: the run stops as a quit does, saving on the way.
// A screenshot run once ignored both; a headless run died without saving.
struct StopCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int signal;
    std::vector<std::string> args;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunAndSavesAsOnQuit) {
    TempDir dir;
    std::vector<std::string> args = GetParam().args;
    // The parameter is const and the directory exists only now, so a copy gets the real path in
    // place of "DIR".
    for (std::string& a : args)
        if (a == "DIR") a = (dir.path() / "shot.png").string();
    args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
    GameProcess game(args, dir.path() / "out.log");
    ASSERT_TRUE(game.started());
    // The loading screen asks the host for its first advertisement once the loop runs.
    ASSERT_TRUE(game.WaitForOutput("ADShowSceneNative", std::chrono::seconds(30))) << game.Output();
    game.Signal(GetParam().signal);
    const int status = game.Wait(std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "the run did not stop: " << game.Output();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of stopping: " << game.Output();
    // SIGTERM is 15 and SIGINT is 2, giving 143 and 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal) << "the exit code tells a script it was stopped";

    const std::string out = game.Output();
    const size_t stopping = out.find("Stopping on");
    ASSERT_NE(stopping, std::string::npos) << out;
    // The search starts at the stop message, so an earlier save does not count.
    EXPECT_NE(out.find("本地存档", stopping), std::string::npos) << "the record is saved after the stop: " << out;
    std::ifstream prefs(dir.path() / "data/prefs.json");
    // With exceptions off, a missing or broken file gives a discarded value, which fails the
    // object check below.
    const auto stored = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored.contains("PlayerData")) << stored.dump();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png")) << "a stopped screenshot run writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Runs, StopSignal,
                         ::testing::Values(StopCase{"HeadlessTerm", SIGTERM, {"--headless", "--speed", "1"}},
                                           StopCase{"HeadlessInt", SIGINT, {"--headless", "--speed", "1"}},
                                           StopCase{"ScreenshotTerm", SIGTERM, {"--screenshot", "DIR", "--at", "3600"}},
                                           StopCase{"ScreenshotInt", SIGINT, {"--screenshot", "DIR", "--at", "3600"}},
                                           StopCase{"WindowTerm", SIGTERM, {}}, StopCase{"WindowInt", SIGINT, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
