/*
 * Checks how Playhead turns times passed in by the caller into a position, an end and a cycle
 * count. Because the tests supply each time themselves, long pauses cost no waiting. The table
 * cases call Start, then perhaps Pause and Resume, and put all three queries at the same instant.
 * The separate tests cover clock rounding at the end, switching the loop off part way and pausing
 * twice.
 */
#include <gtest/gtest.h>

#include "engine/media/Playhead.h"

namespace mediatest {
namespace {

using engine::Playhead;

// Times are seconds after Start. The last three fields are the expected answers at queryAt.
struct PlayheadCase {
    const char* name;
    double length;
    bool loop;
    double pauseAt;   // < 0: never paused
    double resumeAt;  // < 0: never resumed
    double queryAt;
    double position;
    bool finished;
    // Whole clip lengths played, counted even past the end of a one-shot: 7 s of a 1 s clip give
    // 7. A clip of zero length gives 0.
    long cycles;
};
void PrintTo(const PlayheadCase& c, std::ostream* os) { *os << c.name; }

class PlayheadCases : public ::testing::TestWithParam<PlayheadCase> {};

TEST_P(PlayheadCases, ReportsPositionAndEnd) {
    const PlayheadCase& c = GetParam();
    SCOPED_TRACE(c.name);
    Playhead p;
    const double start = 10.0;  // the clock need not start at zero
    p.Start(start, c.length, c.loop);
    if (c.pauseAt >= 0) p.Pause(start + c.pauseAt);
    if (c.resumeAt >= 0) p.Resume(start + c.resumeAt);
    // Time spent paused does not count: paused at 0.4, resumed at 2.0 and queried at 2.3 gives 0.4
    // + 0.3 = 0.7.
    EXPECT_NEAR(p.Position(start + c.queryAt), c.position, 1e-9);
    EXPECT_EQ(p.Finished(start + c.queryAt), c.finished);
    EXPECT_EQ(p.Cycles(start + c.queryAt), c.cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Playhead, PlayheadCases,
    ::testing::Values(PlayheadCase{"one-shot half way", 1.0, false, -1, -1, 0.5, 0.5, false, 0},
                      PlayheadCase{"one-shot just before its end", 1.0, false, -1, -1, 0.999, 0.999, false, 0},
                      PlayheadCase{"one-shot at its end", 1.0, false, -1, -1, 1.0, 1.0, true, 1},
                      PlayheadCase{"one-shot long after stays at the end", 1.0, false, -1, -1, 7.0, 1.0, true, 7},
                      PlayheadCase{"loop wraps round", 1.0, true, -1, -1, 2.25, 0.25, false, 2},
                      PlayheadCase{"loop exactly on a cycle is at its start", 0.5, true, -1, -1, 1.5, 0.0, false, 3},
                      PlayheadCase{"paused holds its place", 1.0, false, 0.4, -1, 30.0, 0.4, false, 0},
                      PlayheadCase{"resumed goes on from the pause", 1.0, false, 0.4, 2.0, 2.3, 0.7, false, 0},
                      PlayheadCase{"resumed ends late by the pause", 1.0, false, 0.4, 2.0, 2.6, 1.0, true, 1},
                      PlayheadCase{"empty clip has ended at once", 0.0, false, -1, -1, 0.0, 0.0, true, 0},
                      PlayheadCase{"empty loop has ended too", 0.0, true, -1, -1, 0.0, 0.0, true, 0}),
    [](const auto& info) {
        // GoogleTest names may hold only letters, digits and underscores, so "one-shot half way"
        // becomes "one_shot_half_way".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Playhead, AClipEndsOnTheFrameOfItsLengthDespiteClockRounding) {
    // 105 frames of 1/60 s summed in double read 1.7499999999999987, a hair short of 1.75.
    Playhead p;
    p.Start(0.0, 1.75, false);
    double now = 0.0;
    for (int i = 0; i < 104; ++i) now += 1.0 / 60.0;
    EXPECT_FALSE(p.Finished(now)) << "after 104 frames (" << now << " s)";
    now += 1.0 / 60.0;
    // Guards the premise: if the sum reached 1.75 exactly, the next check would pass without any
    // tolerance in Finished.
    ASSERT_LT(now, 1.75) << "the rounding this test is about did not happen";
    EXPECT_TRUE(p.Finished(now)) << "after 105 frames (" << now << " s)";
}

TEST(Playhead, TurningLoopOffPlaysOutTheCurrentCycle) {
    Playhead p;
    p.Start(0.0, 1.0, true);
    // At 2.25 the third cycle is a quarter through, so the clip must end at 3.0 and not at once,
    // though more than one length has passed.
    p.SetLoop(false, 2.25);
    EXPECT_NEAR(p.Position(2.25), 0.25, 1e-9);
    EXPECT_FALSE(p.Finished(2.99));
    EXPECT_TRUE(p.Finished(3.0));
}

TEST(Playhead, TurningLoopOffWhilePausedKeepsThePlaceInTheCycle) {
    Playhead p;
    p.Start(0.0, 1.0, true);
    p.Pause(1.6);
    // Paused at 1.6 the place is 0.6 into the second cycle. After the resume at 10.0 the remaining
    // 0.4 s puts the end at 10.4.
    p.SetLoop(false, 5.0);
    EXPECT_NEAR(p.Position(9.0), 0.6, 1e-9);
    p.Resume(10.0);
    EXPECT_FALSE(p.Finished(10.39));
    EXPECT_TRUE(p.Finished(10.4));
}

TEST(Playhead, PausingTwiceKeepsTheFirstPlace) {
    Playhead p;
    p.Start(0.0, 2.0, false);
    p.Pause(0.5);
    // If this second call moved the pause, the position after the resume would be 1.5.
    p.Pause(1.5);
    p.Resume(3.0);
    EXPECT_NEAR(p.Position(3.0), 0.5, 1e-9);
}

}  // namespace
}  // namespace mediatest
