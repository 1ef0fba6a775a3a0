/*
 * Checks that one half-second step moves the world clock by that much.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
TEST(World, StepsTheClock) {
    engine::World w;
    w.Step(0.5);
    EXPECT_DOUBLE_EQ(w.clock().time, 0.5);
}
