/*
 * Runs the game from a command line through RunGame and judges each run by its exit code, its
 * output text and the files it leaves behind. One table of bad arguments feeds a parameterised
 * test, and separate tests cover an empty data folder, a last save that fails, and the version and
 * help texts. Runs that could save are pointed at a fresh temporary folder, by --data-dir or,
 * where that value is empty on purpose, by HOME and XDG_DATA_HOME. A run therefore starts with no
 * earlier data, and a file found afterwards came from that run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "PlatformTestKit.h"

namespace platformtest {
namespace {

// Values the program once wrapped or took without bound, options it did not know (exit
// 109) or choices it refused (105): each is refused before anything runs, exit code 2
// and one line naming the option.
struct RefusedCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    const char* args;
    // Text the output must contain. It is the option at fault, or the argument itself where no
    // option is involved, as with "extra".
    const char* option;
};

// GoogleTest finds this by argument-dependent lookup, and a failure then shows the arguments
// instead of the struct's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.args; }

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefuses, WithExitCode2AndTheOptionsName) {
    TempDir dir;
    // The folder is quoted so that a path with spaces stays one argument. The case's arguments
    // come last, which lets MissingValue end the line right after --seed.
    const ProcessResult r =
        RunGame("", std::string("--headless --data-dir '") + dir.path().string() + "' " + GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Exactly one line end: a usage text or a second message after the refusal would fail here.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(GetParam().option), std::string::npos) << r.output;
    // The folder began empty, so a prefs.json in it would show that the run had started and saved.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json")) << "nothing ran";
}

// The numbers sit just outside a limit or far past it: 18446744073709551616 is 2^64, one more than
// 64 unsigned bits hold, and --at 100000 is over 27 hours in seconds. Rows about other options
// also carry --frames 1, which is valid, so the option named is the one at fault.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefuses,
    ::testing::Values(RefusedCase{"NegativeSeed", "--frames 1 --seed -1", "--seed"},
                      RefusedCase{"SeedPast64Bits", "--frames 1 --seed 18446744073709551616", "--seed"},
                      RefusedCase{"FramesPast64Bits", "--frames 99999999999999999999", "--frames"},
                      RefusedCase{"NegativeFrames", "--frames -5", "--frames"},
                      RefusedCase{"SpeedTooSlow", "--frames 1 --speed 1e-11", "--speed"},
                      RefusedCase{"AtPastAnHour", "--frames 1 --screenshot x.png --at 100000", "--at"},
                      RefusedCase{"UnknownOption", "--frames 1 --bogus", "--bogus"},
                      RefusedCase{"StrayArgument", "--frames 1 extra", "extra"},
                      RefusedCase{"MissingValue", "--frames 1 --seed", "--seed"},
                      RefusedCase{"EmptySeed", "--frames 1 --seed ''", "--seed"},
                      RefusedCase{"RefusedLanguage", "--frames 1 --lang fr", "--lang"},
                      RefusedCase{"RefusedRules", "--frames 1 --rules hard", "--rules"},
                      RefusedCase{"RefusedQuickTurns", "--frames 1 --quick-turns yes", "--quick-turns"},
                      RefusedCase{"RefusedRenderer", "--frames 1 --renderer fast", "--renderer"},
                      RefusedCase{"SizeOutOfRange", "--frames 1 --size 0x960", "--size"},
                      RefusedCase{"NoHostConfig", "--frames 1 --host-config /no/such/file.json", "--host-config"},
                      // The racks are seeded from the date's text: no other spelling of a day.
                      RefusedCase{"DateWithASign", "--frames 1 --daily 2026-+1-01", "--daily"},
                      RefusedCase{"DateWithABlank", "--frames 1 --daily '2026- 1-01'", "--daily"},
                      RefusedCase{"DateSignedYear", "--frames 1 --daily +026-01-01", "--daily"},
                      RefusedCase{"DateBlankYear", "--frames 1 --daily ' 202-01-01'", "--daily"},
                      RefusedCase{"DateNegativeYear", "--frames 1 --daily -001-01-01", "--daily"},
                      RefusedCase{"DateNotReal", "--frames 1 --daily 2026-02-30", "--daily"},
                      // One player's one try a day.
                      RefusedCase{"DailyForTwo", "--frames 1 --daily --players 2", "--daily"},
                      RefusedCase{"MalformedShareCode", "--frames 1 --share LS1-fair-steady-S7-P3", "--share"},
                      RefusedCase{"ShareCodeAndSeed", "--frames 1 --share LS1-fair-steady-S7 --seed 7", "--share"},
                      // A share code's day is the daily's: once any ten characters passed.
                      RefusedCase{"ShareCodeOfNoDay", "--frames 1 --share LS1-fair-steady-xxxxxxxxxx", "--share"},
                      RefusedCase{"ShareCodeOfNoRealDay", "--frames 1 --share LS1-fair-steady-2026-02-30", "--share"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty folder name once fell back to the real default folder and overwrote its record.
TEST(CommandLine, AnEmptyDataFolderIsRefused) {
    TempDir home;
    // Both variables lead to the temporary folder, so a fallback to the default place would write
    // where the last check looks.
    const std::string env = "HOME='" + home.path().string() + "' XDG_DATA_HOME='" + home.path().string() + "'";
    // The quotes hand over an empty argument. Without them --data-dir would have no value at all,
    // which is a different case.
    const ProcessResult r = RunGame(env, "--headless --frames 1 --data-dir ''");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--data-dir"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing was written to the default folder";
}

// A run whose last save failed once exited 0, its results lost unseen.
TEST(CommandLine, AHeadlessRunWhoseLastSaveFailedExitsNonZero) {
    TempDir dir;
    // A plain file stands where the data folder should be, so nothing can be saved beneath it. The
    // unnamed stream closes at the end of the statement, before the game starts.
    std::ofstream(dir.path() / "in-the-way") << "x";
    const ProcessResult lost =
        RunGame("", "--headless --frames 30 --data-dir '" + (dir.path() / "in-the-way").string() + "'");
    EXPECT_EQ(lost.exitCode, 4) << lost.output;
    EXPECT_NE(lost.output.find("The last save failed"), std::string::npos) << lost.output;
    // The same run with a usable path is the control: it shows that exit code 4 came from the save
    // and not from the 30 frames.
    const ProcessResult kept =
        RunGame("", "--headless --frames 30 --data-dir '" + (dir.path() / "data").string() + "'");
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
}

TEST(CommandLine, VersionAndHelpExitZeroAndSayWhatEachValueIs) {
    const ProcessResult version = RunGame("", "--version");
    EXPECT_EQ(version.exitCode, 0);
    // The macro is a string literal joined to its neighbours, and the whole output is compared, so
    // one extra line fails.
    EXPECT_EQ(version.output, "last-sip " LASTSIP_VERSION "\n");
    const ProcessResult help = RunGame("", "--help");
    EXPECT_EQ(help.exitCode, 0);
    // Each piece is looked for anywhere in the text, so the help can be reordered or laid out anew
    // as long as these spellings stay.
    for (const char* kind : {"--seed N", "--data-dir DIR", "--speed N|max", "--size WxH", "--lang zh|en",
                             "--rules classic|fair", "--quick-turns on|off", "--daily [YYYY-MM-DD]", "--at SEC",
                             "--screenshot FILE", "leave the date out for today's"})
        EXPECT_NE(help.output.find(kind), std::string::npos) << kind << " in\n" << help.output;
}

}  // namespace
}  // namespace platformtest
