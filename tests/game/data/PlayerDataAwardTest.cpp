/*
 * Checks how a player record reads award texts, which are lists of id:amount entries separated by
 * semicolons. One form of AwardGive returns the text with its amounts scaled; the other form,
 * DeductProp and the prop check leave no balance behind and are judged by the error lines they
 * log. Malformed text must never throw: it logs one line and ends the call. The fixture captures
 * the log and turns the debug switch on, without which that line is not written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayerDataFixture.h"
#include "game/data/PropId.h"

namespace {

using PlayerDataAwards = PlayerDataFixture;

// An empty expected value means the text is refused, and the test then wants exactly one error
// line.
struct ScaleCase {
    const char* award;
    float number;
    std::optional<std::string> expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << '"' << c.award << "\" x " << c.number; }

// The fixture derives from the plain Test class, so the parameter comes in through
// WithParamInterface.
class PlayerDataAwardScale : public PlayerDataFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PlayerDataAwardScale, ScalesEachAmountTowardZero) {
    const ScaleCase& c = GetParam();
    PlayerData record;
    std::optional<std::string> scaled;
    ASSERT_NO_THROW(scaled = record.AwardGive(c.award, c.number, false));
    EXPECT_EQ(scaled, c.expected);
    EXPECT_EQ(log.Count("奖励异常"), c.expected ? 0 : 1);
}

// The fraction is cut after multiplying: 5 x 1.5 = 7.5 gives 7, and 2.5 x 3 = 7.5 also gives 7,
// where cutting 2.5 first would give 6. A product too large for 32 bits is held at 2147483647.
// Amounts may have decimals or an exponent, but ids must be whole numbers in range. One bad entry
// refuses the whole text, even after a good one.
INSTANTIATE_TEST_SUITE_P(
    Awards, PlayerDataAwardScale,
    ::testing::Values(ScaleCase{"8000:10;8001:5", 1.5f, "8000:15;8001:7"},
                      ScaleCase{"8000:10;8001:5", 0.f, "8000:0;8001:0"},
                      ScaleCase{"8000:-5", 1.5f, "8000:-7"},  // toward zero, not down
                      ScaleCase{"8000:2.5", 3.f, "8000:7"}, ScaleCase{"8000:10", -0.25f, "8000:-2"},
                      ScaleCase{"8000:1e3", 1.f, "8000:1000"},
                      ScaleCase{"+8000:4", 2.f, "+8000:8"},  // the id is copied as written
                      ScaleCase{"8000:100", 1e30f, "8000:2147483647"}, ScaleCase{"", 1.f, std::nullopt},
                      ScaleCase{"8000:10;", 1.f, std::nullopt}, ScaleCase{"8000", 1.f, std::nullopt},
                      ScaleCase{"8000:1:2", 1.f, std::nullopt}, ScaleCase{"8000:10;8001", 1.f, std::nullopt},
                      ScaleCase{"gold:10", 1.f, std::nullopt}, ScaleCase{"8000:ten", 1.f, std::nullopt},
                      ScaleCase{"8000.5:10", 1.f, std::nullopt}, ScaleCase{"99999999999:10", 1.f, std::nullopt},
                      ScaleCase{"8000:nan", 1.f, std::nullopt}));

struct CheckCase {
    const char* award;
    int expectedErrorLines;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.award << '"'; }

class PlayerDataAwardCheck : public PlayerDataFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PlayerDataAwardCheck, MalformedEntryLogsOnceAndStops) {
    const CheckCase& c = GetParam();
    PlayerData record;
    // The JSON form stands for the whole record, so comparing it afterwards shows whether a call
    // changed something that is saved.
    const std::string before = record.ToJson();
    ASSERT_NO_THROW(record.AwardGive(c.award, true));
    EXPECT_EQ(log.Count("奖励异常"), c.expectedErrorLines);
    // Cleared so that the second count belongs to DeductProp alone.
    log.Clear();
    ASSERT_NO_THROW(record.DeductProp(c.award));
    EXPECT_EQ(log.Count("奖励异常"), c.expectedErrorLines);
    EXPECT_EQ(record.ToJson(), before) << "the record keeps no balances to change";
}

// Spaces around the id and the amount are accepted. Amounts must be whole here, so 1.5 is an error
// although the scaling form takes decimals. In "x;y;z" three entries are bad but one line is
// logged.
INSTANTIATE_TEST_SUITE_P(Awards, PlayerDataAwardCheck,
                         ::testing::Values(CheckCase{"8000:10;8001:5", 0}, CheckCase{" 8000 : 10 ", 0},
                                           CheckCase{"", 1}, CheckCase{"8000:10;", 1}, CheckCase{"8000:1:2", 1},
                                           CheckCase{"8000", 1}, CheckCase{"x;y;z", 1},  // stops at the first
                                           CheckCase{"8000:10;;8001:5", 1}, CheckCase{"8000:1.5", 1},
                                           CheckCase{"8000:99999999999999999999", 1}, CheckCase{"abc:1;8001:5", 1}));

TEST_F(PlayerDataAwards, PropNumberCheckReadsOnlyTheFirstEntryAndAnswersFalse) {
    PlayerData record;
    // The number is the count of error lines. "8000:10;broken" logs none because its second entry
    // is not read, while a bad first entry logs one.
    const std::vector<std::pair<const char*, int>> cases{
        {"8000:10", 0}, {"8000:10;broken", 0}, {"8000", 1}, {"", 1}, {"8000:x;8001:5", 1}};
    for (const auto& [text, errors] : cases) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_FALSE(record.CheckPlayerPropNumber(text));
        EXPECT_EQ(log.Count("奖励异常"), errors);
    }
    // The overload taking an id and a number also answers false, even for an amount of 0.
    EXPECT_FALSE(record.CheckPlayerPropNumber(static_cast<int32_t>(PropId::Jb), 0));
}

TEST_F(PlayerDataAwards, AwardErrorLineFollowsTheDebugSwitch) {
    // Set after the fixture has turned it on; TearDown restores the earlier value. The refusal
    // itself does not depend on the switch, so the scaled form still returns nothing.
    GameManager::isDbugLog = false;
    PlayerData record;
    record.AwardGive("", false);
    EXPECT_EQ(record.AwardGive("bad", 2.f, false), std::nullopt);
    EXPECT_FALSE(log.Contains("奖励异常"));
}

}  // namespace
