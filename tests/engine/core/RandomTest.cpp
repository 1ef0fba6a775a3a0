/*
 * Checks the bounds of the integer and float Range overloads and the replay of a seeded sequence.
 * The generator is reached through static calls, so its state is shared, and what a test draws
 * depends on the last InitState and the draws made since.
 */
#include <cmath>
#include <set>

#include "CoreTestKit.h"
#include "engine/core/Random.h"

using engine::Random;

namespace coretest {
namespace {

class RandomTest : public WorldTest {
protected:
    // The fixture is built anew for each test, so each one starts from this seed and its draws do
    // not depend on which tests ran before.
    RandomTest() { Random::InitState(12345); }
};

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{1, 4}, Case{-2, 2}, Case{5, 6}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max) << "the upper bound is excluded";
            seen.insert(v);
        }
        // The set drops repeats, so its size is the number of distinct values: Range(-2, 2) must
        // yield -2, -1, 0 and 1, which makes 4.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << "every value below the upper bound comes up";
    }
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its lower bound";
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    // Between two neighbouring floats every draw lands on one end or the other.
    const float lo = 1.f, hi = std::nextafter(1.f, 2.f);
    int low = 0, high = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        (v == lo ? low : high)++;
    }
    EXPECT_GT(low, 0) << "the lower end is reachable";
    EXPECT_GT(high, 0) << "the upper end is reachable";

    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-3.f, 5.f);
        ASSERT_GE(v, -3.f);
        ASSERT_LE(v, 5.f);
    }
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    // Alternates integer and float draws, so a replay has to hold for both overloads mixed in one
    // sequence.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(0.f, 1.f));
        }
        return out;
    };
    Random::InitState(777);
    const auto first = draw();
    Random::InitState(777);
    EXPECT_EQ(draw(), first) << "a seed must replay the run";
    Random::InitState(778);
    EXPECT_NE(draw(), first) << "another seed gives another sequence";
}

}  // namespace
}  // namespace coretest
