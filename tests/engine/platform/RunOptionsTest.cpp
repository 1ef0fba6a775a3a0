#include <gtest/gtest.h>

#include "engine/platform/RunOptions.h"

namespace {

struct SpeedCase {
    const char* text;
    bool ok;
    bool maxSpeed;
    double speed;
};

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
        EXPECT_DOUBLE_EQ(o.speed, 1.0) << "a refused value changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RunOptionsSpeed,
                         ::testing::Values(SpeedCase{"max", true, true, 0}, SpeedCase{"2", true, false, 2},
                                           SpeedCase{"0.5", true, false, 0.5}, SpeedCase{"10.25", true, false, 10.25},
                                           SpeedCase{"0", false, false, 0}, SpeedCase{"-3", false, false, 0},
                                           SpeedCase{"fast", false, false, 0}, SpeedCase{"2x", false, false, 0},
                                           SpeedCase{"", false, false, 0}, SpeedCase{"inf", false, false, 0}));

TEST(RunOptions, ANumberAfterMaxTurnsMaxOff) {
    engine::RunOptions o;
    ASSERT_TRUE(o.ParseSpeed("max", nullptr));
    ASSERT_TRUE(o.ParseSpeed("3", nullptr));
    EXPECT_FALSE(o.maxSpeed);
    EXPECT_DOUBLE_EQ(o.speed, 3.0);
}

struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};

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
        EXPECT_EQ(o.width, 540);
        EXPECT_EQ(o.height, 960);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RunOptionsSize,
                         ::testing::Values(SizeCase{"540x960", true, 540, 960}, SizeCase{"1x1", true, 1, 1},
                                           SizeCase{"1080x1920", true, 1080, 1920}, SizeCase{"0x10", false, 0, 0},
                                           SizeCase{"10x", false, 0, 0}, SizeCase{"x10", false, 0, 0},
                                           SizeCase{"10*10", false, 0, 0}, SizeCase{"-5x10", false, 0, 0},
                                           SizeCase{"99999x10", false, 0, 0}, SizeCase{"10x10x10", false, 0, 0}));

}  // namespace
