/*
 * Pins down the small helper functions for random draws, weighted picks, day counts, text,
 * rectangles, rounding and short number forms. The random tests seed the shared generator before
 * each test, then draw many times and check bounds or counts, so their tolerances are met or
 * missed the same way on each run. The remaining tests need no set-up and walk through tables of
 * inputs and expected results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/data/Util.h"

namespace {

// Seeded so that every draw-counting test sees the same sequence on every run.
class UtilRandom : public ::testing::Test {
protected:
    // The generator's state is global, so seeding here also keeps one test's draws from shifting
    // the sequence of the next.
    void SetUp() override { engine::Random::InitState(20240301); }
    engine::World world;
};

TEST_F(UtilRandom, RandomIntIncludesBothEnds) {
    std::set<int32_t> seen;
    for (int i = 0; i < 600; ++i) {
        const int32_t v = Util::randomInt(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // With 600 draws over three values, missing one by chance is practically impossible, so a gap
    // means that an end of the range is excluded.
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5}));
    EXPECT_EQ(Util::randomInt(7, 7), 7);
}

// The upper bound is the largest 32-bit integer, where adding one to make the range inclusive
// would overflow if done in 32 bits.
TEST_F(UtilRandom, RandomIntReachesTheTopOfTheRange) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Util::randomInt(top - 1, top));
    EXPECT_EQ(seen, (std::set<int32_t>{top - 1, top}));
}

// Both ends are allowed results, unlike the half-open range common for floating-point draws.
TEST_F(UtilRandom, RandomFloatStaysInRange) {
    for (int i = 0; i < 500; ++i) {
        const float v = Util::randomFloat(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 3.f);
    }
}

// At 25 per cent about 500 of 2000 tries should hit, and at 1 per cent about 20; the bounds leave
// room for chance. A probability of 0.5 is expected to give no hit at all, where a true half per
// cent would give about 10. Values outside 0 to 100 act like the nearest end.
TEST_F(UtilRandom, ResultRandomIsAPercentage) {
    const std::vector<std::pair<float, std::pair<int, int>>> cases{
        {0.f, {0, 0}},  {0.5f, {0, 0}},     {100.f, {2000, 2000}}, {250.f, {2000, 2000}},
        {-5.f, {0, 0}}, {25.f, {400, 600}}, {1.f, {5, 40}}};
    for (const auto& [probability, bounds] : cases) {
        SCOPED_TRACE(probability);
        int hits = 0;
        for (int i = 0; i < 2000; ++i) hits += Util::getResultRandom(probability);
        EXPECT_GE(hits, bounds.first);
        EXPECT_LE(hits, bounds.second);
    }
}

// The pick returns an index into the list, so -1 cannot be mistaken for an entry. It is returned
// for an empty list and also when the weights add up to zero or less, as 3 and -5 do.
TEST_F(UtilRandom, WeightedPickWithNothingToPickIsMinusOne) {
    EXPECT_EQ(Util::randByWeight(std::vector<std::pair<int32_t, int32_t>>{}), -1);
    EXPECT_EQ(Util::randByWeight(std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}}), -1);
    EXPECT_EQ(Util::randByWeight(std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, -5}}), -1);
    EXPECT_EQ(Util::randByWeight(std::vector<std::tuple<int32_t, float, int32_t>>{}), -1);
    EXPECT_EQ(Util::randByWeight(std::vector<std::tuple<int32_t, float, int32_t>>{{1, 50.f, 0}}), -1);
}

// Counts how often each index comes out of `draws` picks.
template <class List>
std::vector<int> Tally(const List& list, int draws) {
    std::vector<int> counts(list.size() + 1, 0);  // last slot counts -1
    for (int i = 0; i < draws; ++i) {
        const int32_t index = Util::randByWeight(list);
        // A pick of -1 is counted in the extra slot, so a list of two entries gives three counts
        // and the last should stay 0 when there is something to pick.
        counts[index < 0 ? list.size() : static_cast<size_t>(index)]++;
    }
    return counts;
}

TEST_F(UtilRandom, WeightedPickDrawsFromOneUpward) {
    // Weights 1 and 1 draw from [1, 2]: the first entry needs a draw of exactly 1.
    const std::vector<std::pair<int32_t, int32_t>> even{{10, 1}, {20, 1}};
    // The draw is continuous, so hitting exactly 1 practically does not happen and the second
    // entry takes all 2000 picks despite the equal weights.
    EXPECT_EQ(Tally(even, 2000), (std::vector<int>{0, 2000, 0}));

    // Weights 2 and 2 draw from [1, 4]: the first entry takes [1, 2], a third of the draws.
    const std::vector<std::pair<int32_t, int32_t>> twos{{10, 2}, {20, 2}};
    const std::vector<int> counts = Tally(twos, 3000);
    // The first entry covers a length of 1 out of 3, so about 1000 of 3000 picks. The margin of
    // 120 is more than four standard deviations.
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(UtilRandom, WeightedPickOfTotalOneAlwaysDrawsExactlyOne) {
    // The draw is then exactly 1, which an entry of weight 1 takes.
    EXPECT_EQ(Tally(std::vector<std::pair<int32_t, int32_t>>{{5, 1}}, 50), (std::vector<int>{50, 0}));
    // A leading weight of 0 leaves the running total at 0, below the draw of 1, so the pick moves
    // on to the second entry.
    EXPECT_EQ(Tally(std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {6, 1}}, 50), (std::vector<int>{0, 50, 0}));
}

// The draw lies between 1 and 3 here. The leading zero entry ends at 0 and cannot take it, and the
// middle entry takes all of it before the last is reached.
TEST_F(UtilRandom, WeightedPickSkipsZeroWeights) {
    EXPECT_EQ(Tally(std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 3}, {3, 0}}, 500),
              (std::vector<int>{0, 500, 0, 0}));
    EXPECT_EQ(Tally(std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 0}}, 500), (std::vector<int>{500, 0, 0}));
}

TEST_F(UtilRandom, TripleListsWeighByTheThirdElement) {
    // The middle elements would favour the first entry by 1000 to 0, the opposite of the real
    // weights 0 and 4, so reading the wrong element changes the outcome.
    const std::vector<std::tuple<int32_t, float, int32_t>> list{{1, 1000.f, 0}, {2, 0.f, 4}};
    EXPECT_EQ(Tally(list, 500), (std::vector<int>{0, 500, 0}));
}

TEST_F(UtilRandom, ShuffleKeepsTheElementsAndMovesThem) {
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    const std::vector<int> original = list;
    Util::shuffle(list);
    // Twenty distinct values have so many orders that getting the original one back by chance is
    // negligible. Sorting afterwards proves that none was lost or doubled.
    EXPECT_NE(list, original);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, original);

    std::vector<int> empty;
    Util::shuffle(empty);
    std::vector<int> one{7};
    Util::shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

// The result is the second date minus the first with times of day ignored: two minutes across
// midnight count as 1, and swapping them gives -1. From 28 February to 1 March is 2 days in 2024,
// a leap year, and 1 in 2023. The last row spans the whole date range, one less than the 3652059
// days it contains.
TEST(UtilDays, CountsCalendarDatesNotHours) {
    const std::vector<std::tuple<DateTime, DateTime, int32_t>> cases{
        {DateTime(2024, 3, 5, 23, 59), DateTime(2024, 3, 6, 0, 1), 1},
        {DateTime(2024, 3, 6, 0, 0), DateTime(2024, 3, 6, 23, 59, 59), 0},
        {DateTime(2024, 3, 6, 0, 1), DateTime(2024, 3, 5, 23, 59), -1},
        {DateTime(2024, 2, 28, 12), DateTime(2024, 3, 1, 1), 2},
        {DateTime(2023, 2, 28, 12), DateTime(2023, 3, 1, 1), 1},
        {DateTime(2023, 12, 31, 23), DateTime(2024, 1, 1), 1},
        {DateTime::MinValue(), DateTime::MaxValue(), 3652058}};
    for (const auto& [d1, d2, expected] : cases) {
        SCOPED_TRACE(d1.ToInvariantString() + " -> " + d2.ToInvariantString());
        EXPECT_EQ(Util::getTimeSubDay(d1, d2), expected);
    }
}

// A missing text gives an empty one. The Chinese case works on bytes as well, since in UTF-8 no
// part of a multi-byte character equals the at sign.
TEST(UtilText, AtSignsBecomeLineBreaks) {
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {std::nullopt, ""},  {"", ""},       {"no breaks", "no breaks"}, {"a@b", "a\nb"},
        {"ends@", "ends\n"}, {"@@", "\n\n"}, {"胜利@再来", "胜利\n再来"}};
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input.value_or("<none>"));
        EXPECT_EQ(Util::GetStringWithNewLine(input), expected);
    }
}

TEST(UtilRect, IsCentredOnThePoint) {
    const Rect r = Util::InitRect({10.f, 20.f}, {4.f, 6.f});
    // The position is the corner at the point less half the size: 10 - 2 = 8 and 20 - 3 = 17.
    EXPECT_EQ(r.position, glm::vec2(8.f, 17.f));
    EXPECT_EQ(r.size, glm::vec2(4.f, 6.f));
    EXPECT_EQ(r.center(), glm::vec2(10.f, 20.f));
}

// Halves go towards positive infinity, so -2.5 becomes -2 and not -3. Negative digits round to the
// left of the point: 1234.5 at -2 gives 1200. The later rows use scales or values so large that
// multiplying could overflow a float or lose precision, and the value must come back intact, while
// 123 at -50 rounds to 0.
TEST(UtilRound, HalvesGoUp) {
    const std::vector<std::tuple<float, int32_t, float>> cases{
        {2.5f, 0, 3.f},        {-2.5f, 0, -2.f},  {1.5f, 0, 2.f},      {0.49f, 0, 0.f},
        {-0.5f, 0, 0.f},       {-0.51f, 0, -1.f}, {1.2345f, 2, 1.23f}, {1.2345f, 3, 1.235f},
        {1234.5f, -2, 1200.f}, {7.f, 5, 7.f},     {1e10f, 0, 1e10f},   {-1e10f, 0, -1e10f},
        {1e8f, 2, 1e8f},       {1.5f, 50, 1.5f},  {123.f, -50, 0.f},   {3e38f, 2, 3e38f}};
    for (const auto& [value, digits, expected] : cases) {
        SCOPED_TRACE(testing::Message() << value << " to " << digits);
        // Compares with a small tolerance because results such as 1.235 have no exact float form.
        EXPECT_FLOAT_EQ(Util::Round(value, digits), expected);
    }
}

// The suffix is chosen before rounding, which is why 999999 with no decimals gives "1000K" and not
// "1M", and 999.99 gives "1000" with no suffix. Otherwise 1234.5 becomes 1.2345 thousands and
// prints as "1.23K". Trailing zeros are dropped, negative numbers are not shortened, and a tiny
// negative that rounds to zero loses its sign. Beyond the suffixes, 1e27 falls back to exponent
// form.
TEST(UtilNumdispose, AbbreviatesByThousands) {
    const std::vector<std::tuple<float, int32_t, std::string>> cases{
        {1234.5f, 2, "1.23K"},
        {1000000.f, 0, "1M"},
        {999.99f, 1, "1000"},
        {999999.f, 0, "1000K"},
        {-1500.f, 2, "-1500"},
        {0.f, 0, "0"},
        {1500.f, 1, "1.5K"},
        {12345678.f, 2, "12.35M"},
        {2.5e9f, 1, "2.5B"},
        {3e12f, 0, "3T"},
        {4.2e15f, 1, "4.2aa"},
        {999.f, 0, "999"},
        {12.345f, 1, "12.3"},
        {1e27f, 0, "1E+27"},
        {-0.2f, 0, "0"},
        {1234.5f, 0, "1K"},
        {std::numeric_limits<float>::infinity(), 0, "Infinity"}};
    for (const auto& [value, digits, expected] : cases) {
        SCOPED_TRACE(testing::Message() << value << " with " << digits);
        EXPECT_EQ(Util::Numdispose(value, digits), expected);
    }
}

}  // namespace
