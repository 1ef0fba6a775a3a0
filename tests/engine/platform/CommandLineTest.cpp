/*
 * Runs the game binary with out-of-range arguments and checks that it refuses them with exit code
 * 2, names the option in its output and leaves no preferences file in a fresh data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlatformTestKit.h"

namespace platformtest {
namespace {

// Values the program once wrapped or took without bound: each is now refused before
// anything runs, the message naming the option.
struct RefusedCase {
    const char* name;
    const char* args;
    const char* option;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.args; }

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefuses, WithExitCode2AndTheOptionsName) {
    TempDir dir;
    // The single quotes keep a folder path with spaces in one piece, while the case's arguments
    // stay unquoted so that the shell splits them into words.
    const ProcessResult r =
        RunGame("", std::string("--headless --data-dir '") + dir.path().string() + "' " + GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().option), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json")) << "nothing ran";
}

// 18446744073709551616 is 2 to the 64th, one more than a 64-bit seed can hold.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefuses,
    ::testing::Values(RefusedCase{"NegativeSeed", "--frames 1 --seed -1", "--seed"},
                      RefusedCase{"SeedPast64Bits", "--frames 1 --seed 18446744073709551616", "--seed"},
                      RefusedCase{"FramesPast64Bits", "--frames 99999999999999999999", "--frames"},
                      RefusedCase{"NegativeFrames", "--frames -5", "--frames"},
                      RefusedCase{"SpeedTooSlow", "--frames 1 --speed 1e-11", "--speed"},
                      RefusedCase{"AtPastAnHour", "--frames 1 --screenshot x.png --at 100000", "--at"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platformtest
