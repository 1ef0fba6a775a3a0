/*
 * Checks the parsers behind the command line options against tables of accepted and refused texts.
 * A parser returns whether it took the text: if so it stores the value, and if not it names its
 * option in the error and leaves the stored value alone. Each case starts from fresh options, so
 * their defaults show whether a refusal changed anything.
 */
#include <gtest/gtest.h>

#include "engine/platform/RunOptions.h"

namespace {

struct SpeedCase {
    const char* text;
    bool ok;
    bool maxSpeed;
    // Not compared when the text is refused or turns on maximum speed.
    double speed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RunOptionsSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RunOptionsSpeed, ParsesOrRefusesWithAMessage) {
    const SpeedCase& c = GetParam();
    engine::RunOptions o;
    std::string error;
    EXPECT_EQ(o.ParseSpeed(c.text, &error), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(o.maxSpeed, c.maxSpeed);
        if (!c.maxSpeed) {
            EXPECT_DOUBLE_EQ(o.speed, c.speed);
        }
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_NE(error.find("--speed"), std::string::npos) << error;
        // 1.0 is the speed that fresh options start with.
        EXPECT_DOUBLE_EQ(o.speed, 1.0) << "a refused value changes nothing";
    }
}

// Accepted speeds include 0.000001 and 1000000. The texts inf and nan are numbers to the C
// library's parser, and 1e400 is too large for a double, so refusing them takes more than a syntax
// check.
INSTANTIATE_TEST_SUITE_P(Texts, RunOptionsSpeed,
                         ::testing::Values(SpeedCase{"max", true, true, 0}, SpeedCase{"2", true, false, 2},
                                           SpeedCase{"0.5", true, false, 0.5}, SpeedCase{"10.25", true, false, 10.25},
                                           SpeedCase{"0", false, false, 0}, SpeedCase{"-3", false, false, 0},
                                           SpeedCase{"fast", false, false, 0}, SpeedCase{"2x", false, false, 0},
                                           SpeedCase{"", false, false, 0}, SpeedCase{"inf", false, false, 0},
                                           SpeedCase{"nan", false, false, 0}, SpeedCase{"0.000001", true, false, 1e-6},
                                           SpeedCase{"1000000", true, false, 1e6},
                                           // so slow that the pacing deadline would overflow
                                           SpeedCase{"1.6e-11", false, false, 0}, SpeedCase{"1e7", false, false, 0},
                                           SpeedCase{"1e400", false, false, 0}));

TEST(RunOptions, ANumberAfterMaxTurnsMaxOff) {
    engine::RunOptions o;
    ASSERT_TRUE(o.ParseSpeed("max", nullptr));
    // Parses into the same options again: the later text wins, and has to clear the flag as well
    // as store the speed.
    ASSERT_TRUE(o.ParseSpeed("3", nullptr));
    EXPECT_FALSE(o.maxSpeed);
    EXPECT_DOUBLE_EQ(o.speed, 3.0);
}

struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RunOptionsSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RunOptionsSize, ParsesWidthByHeight) {
    const SizeCase& c = GetParam();
    engine::RunOptions o;
    std::string error;
    EXPECT_EQ(o.ParseSize(c.text, &error), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
    } else {
        EXPECT_NE(error.find("--size"), std::string::npos) << error;
        // 540 and 960 are the defaults. Both are checked so that a half-good text such as 10x
        // cannot leave its width behind.
        EXPECT_EQ(o.width, 540);
        EXPECT_EQ(o.height, 960);
    }
}

// 10x10x10 starts with a full size but has text left over, and 99999x10 is well formed but too
// wide.
INSTANTIATE_TEST_SUITE_P(Texts, RunOptionsSize,
                         ::testing::Values(SizeCase{"540x960", true, 540, 960}, SizeCase{"1x1", true, 1, 1},
                                           SizeCase{"1080x1920", true, 1080, 1920}, SizeCase{"0x10", false, 0, 0},
                                           SizeCase{"10x", false, 0, 0}, SizeCase{"x10", false, 0, 0},
                                           SizeCase{"10*10", false, 0, 0}, SizeCase{"-5x10", false, 0, 0},
                                           SizeCase{"99999x10", false, 0, 0}, SizeCase{"10x10x10", false, 0, 0}));

// The whole-number options of the command line: each is refused, with its name in the
// message, rather than wrapped or cut into range.
enum class Whole { Frames, At, Seed };

struct WholeCase {
    Whole option;
    const char* text;
    bool ok;
    // A double, so that one field serves frame counts, seconds and seeds.
    double value;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    // Indexed by the enum's value, so the order must follow that of Whole.
    const char* names[] = {"--frames", "--at", "--seed"};
    *os << names[static_cast<int>(c.option)] << " '" << c.text << "'";
}

class RunOptionsWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RunOptionsWhole, TakesOnlyValuesInRange) {
    const WholeCase& c = GetParam();
    engine::RunOptions o;
    // ParseSeed is static and writes to the caller's variable. No accepted case expects 7, so a
    // seed that was not stored would show.
    uint64_t seed = 7;
    std::string error;
    bool ok = false;
    double value = 0;
    const char* name = "";
    switch (c.option) {
        case Whole::Frames:
            // Commas run left to right, so the value is read after the parser has had its chance
            // to store it.
            ok = o.ParseFrames(c.text, &error), value = static_cast<double>(o.frames), name = "--frames";
            break;
        case Whole::At:
            ok = o.ParseAt(c.text, &error), value = o.screenshotAt, name = "--at";
            break;
        case Whole::Seed:
            ok = engine::RunOptions::ParseSeed(c.text, seed, &error), value = static_cast<double>(seed),
            name = "--seed";
            break;
    }
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(c.text), std::string::npos) << "the message quotes the value: " << error;
        // The values before parsing: frames start at -1, the screenshot time at 0 and the seed at
        // the 7 set above.
        const double unchanged = c.option == Whole::Frames ? -1 : c.option == Whole::At ? 0 : 7;
        EXPECT_DOUBLE_EQ(value, unchanged) << "a refused value changes nothing";
    }
}

// The screenshot time may be 0 to 3600 inclusive, so 3600.5 is refused. Seeds are plain decimal
// digits: a sign, a trailing space or a 0x prefix is refused. The largest seed,
// 18446744073709551615, is compared as a double, where both sides round to 2 to the 64th.
INSTANTIATE_TEST_SUITE_P(
    Texts, RunOptionsWhole,
    ::testing::Values(WholeCase{Whole::Frames, "0", true, 0}, WholeCase{Whole::Frames, "120", true, 120},
                      WholeCase{Whole::Frames, "-1", false, 0}, WholeCase{Whole::Frames, "1.5", false, 0},
                      WholeCase{Whole::Frames, "99999999999999999999", false, 0},
                      WholeCase{Whole::Frames, "", false, 0}, WholeCase{Whole::At, "0", true, 0},
                      WholeCase{Whole::At, "2.5", true, 2.5}, WholeCase{Whole::At, "3600", true, 3600},
                      WholeCase{Whole::At, "3600.5", false, 0}, WholeCase{Whole::At, "1e300", false, 0},
                      WholeCase{Whole::At, "-1", false, 0}, WholeCase{Whole::At, "inf", false, 0},
                      WholeCase{Whole::At, "nan", false, 0}, WholeCase{Whole::Seed, "0", true, 0},
                      WholeCase{Whole::Seed, "42", true, 42},
                      WholeCase{Whole::Seed, "18446744073709551615", true, 18446744073709551615.0},
                      WholeCase{Whole::Seed, "18446744073709551616", false, 0}, WholeCase{Whole::Seed, "-1", false, 0},
                      WholeCase{Whole::Seed, "+1", false, 0}, WholeCase{Whole::Seed, "1 ", false, 0},
                      WholeCase{Whole::Seed, "0x10", false, 0}));

}  // namespace
