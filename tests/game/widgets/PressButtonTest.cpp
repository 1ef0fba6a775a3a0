/*
 * Checks how two buttons turn presses into clicks, double clicks and long presses. The fixture
 * places both on one canvas and records what their listeners hear, with the game time of long
 * presses. Press() holds a button for a number of 1/60 second frames, so the tests state time as
 * frame counts and read the records afterwards. NewButton repeats its long press every 0.1 s and
 * then gives no click, while MyButton fires one after 0.5 s and still clicks on release. Pausing,
 * leaving, hiding and disabling are tried in mid-press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/widgets/MyButton.h"
#include "game/widgets/NewButton.h"

using engine::Time;
using widgettest::kFrame;

namespace {

// What one button told its listeners, with the game time of every long press.
struct Heard {
    int clicks = 0;
    int doubles = 0;
    std::vector<double> longPresses;
};

class PressButtonTest : public widgettest::WidgetTest {
protected:
    // The listeners capture the fixture and write to separate records, `heard` for NewButton and
    // `myHeard` for MyButton, so an event from the wrong button shows up in the wrong record.
    PressButtonTest() {
        engine::GameObject& canvas = MakeCanvas();
        engine::Image& face = MakeImage("NewButton", canvas.transform(), {-250.f, 0.f}, {300.f, 150.f});
        newButton = &face.gameObject().AddComponent<NewButton>();
        newButton->onClick().AddListener([this] { ++heard.clicks; });
        newButton->OnDoubleClick().AddListener([this] { ++heard.doubles; });
        newButton->onLongPress().AddListener([this] { heard.longPresses.push_back(Time::time()); });

        engine::Image& face2 = MakeImage("MyButton", canvas.transform(), {250.f, 0.f}, {300.f, 150.f});
        myButton = &face2.gameObject().AddComponent<MyButton>();
        myButton->onClick.AddListener([this] { ++myHeard.clicks; });
        engine::UiEvent<> longPress;
        // The listener is attached before the event is handed over, so the test does not depend on
        // whether the button keeps a copy.
        longPress.AddListener([this] { myHeard.longPresses.push_back(Time::time()); });
        myButton->SetOnLongPress(longPress);
        Frames(2);
    }

    glm::vec2 Centre(engine::Component& c) const { return engine::RectTransformOf(c)->ScreenCenter(); }
    // A press held for `frames` frames, released where it went down.
    void Press(engine::Component& button, int frames) {
        // No frame runs after the release, so a check right after Press() sees only what was fired
        // during the hold or by the release itself.
        events.PointerDown(Centre(button));
        Frames(frames);
        events.PointerUp(Centre(button));
    }

    NewButton* newButton = nullptr;
    MyButton* myButton = nullptr;
    Heard heard;
    Heard myHeard;
};

TEST_F(PressButtonTest, NewButtonLongPressFiresEveryTenthOfASecondOfGameTime) {
    const double down = Time::time();
    // The hold has to exceed 0.1 s, which six frames only just reach, so the presses come at about
    // frames 7, 13 and 19. The next would be due near frame 25, after the release.
    Press(*newButton, 21);  // 0.35 s
    ASSERT_EQ(heard.longPresses.size(), 3u) << "a 0.35 s hold fires at about 0.1, 0.2 and 0.3 s";
    EXPECT_GT(heard.longPresses[0] - down, 0.1) << "the hold must last longer than 0.1 s";
    EXPECT_LE(heard.longPresses[0] - down, 0.1 + kFrame + 1e-9) << "and fires at most a frame later";
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("repeat " + std::to_string(i));
        EXPECT_NEAR(heard.longPresses[i] - heard.longPresses[i - 1], 0.1, 1e-6) << "repeats every 6 frames at 60 fps";
    }
    EXPECT_EQ(heard.clicks, 0) << "the release that ends a long press is not a click";
}

TEST_F(PressButtonTest, NewButtonHoldCountsOnlyGameTime) {
    // The time scale is global. The check that follows is an EXPECT and not an ASSERT, so the line
    // that sets the scale back to 1 is reached even on failure.
    Time::SetTimeScale(0.f);
    events.PointerDown(Centre(*newButton));
    Frames(60);
    EXPECT_TRUE(heard.longPresses.empty()) << "a second of a paused game is no time at all";
    Time::SetTimeScale(1.f);
    // Four frames are 0.067 s of game time and eight are 0.133 s, one on each side of the 0.1 s
    // limit. The paused second before them must add nothing.
    Frames(4);
    EXPECT_TRUE(heard.longPresses.empty()) << "0.07 s of game time is still a tap";
    Frames(4);
    EXPECT_EQ(heard.longPresses.size(), 1u) << "past 0.1 s of game time the hold becomes a long press";
    events.PointerUp(Centre(*newButton));
}

// A tap that completes a double click is not counted as a second click, so two quick taps give one
// click and one double. Further quick taps in the same run add to neither count.
struct TapCase {
    const char* name;
    std::vector<int> gapsInFrames;  // before each tap after the first
    int clicks;
    int doubles;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class NewButtonTaps : public PressButtonTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(NewButtonTaps, CountClicksAndDoubleClicks) {
    const TapCase& c = GetParam();
    // The first tap has no gap before it, so a case with n gaps makes n + 1 taps. Each tap lasts 3
    // frames, half of the long press limit.
    Press(*newButton, 3);
    for (int gap : c.gapsInFrames) {
        Frames(gap);
        Press(*newButton, 3);
    }
    EXPECT_EQ(heard.clicks, c.clicks);
    EXPECT_EQ(heard.doubles, c.doubles);
    EXPECT_TRUE(heard.longPresses.empty()) << "0.05 s taps are no long presses";
}

// A gap of 3 frames (0.05 s) continues a run of taps, and one of 30 frames (0.5 s) starts a new
// one. In DoubleClickTwice the gaps 3, 30, 3 make two separate pairs.
INSTANTIATE_TEST_SUITE_P(Sequences, NewButtonTaps,
                         ::testing::Values(TapCase{"OneTap", {}, 1, 0}, TapCase{"TwoQuickTaps", {3}, 1, 1},
                                           TapCase{"ThirdQuickTapFiresNothing", {3, 3}, 1, 1},
                                           TapCase{"FourthQuickTapFiresNothing", {3, 3, 3}, 1, 1},
                                           TapCase{"TwoSlowTaps", {30}, 2, 0},
                                           TapCase{"DoubleClickTwice", {3, 30, 3}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PressButtonTest, NewButtonTapRightAfterALongPressIsAClick) {
    // Eight frames lie past the first long press at about frame 7 and before the second near frame
    // 13, so exactly one fires.
    Press(*newButton, 8);  // 0.13 s: one long press
    ASSERT_EQ(heard.longPresses.size(), 1u);
    Frames(2);
    // Comes only two frames after the long press ended. If that release counted as a tap, this one
    // would be reported as a double click.
    Press(*newButton, 3);
    EXPECT_EQ(heard.clicks, 1) << "the tap is the first click the player made";
    EXPECT_EQ(heard.doubles, 0) << "a long press and a tap are not a double click";
    // Half a second ends the run of taps, so the next two form a pair of their own: one more click
    // and one double.
    Frames(30);
    Press(*newButton, 3);
    Frames(3);
    Press(*newButton, 3);
    EXPECT_EQ(heard.clicks, 2) << "a later double tap counts from one again";
    EXPECT_EQ(heard.doubles, 1);
}

TEST_F(PressButtonTest, NewButtonLeavingCancelsAHoldButNotARunningLongPress) {
    // The button is 150 high, so 400 pixels above or below its centre is well outside.
    const glm::vec2 outside = Centre(*newButton) + glm::vec2(0.f, 400.f);
    events.PointerDown(Centre(*newButton));
    Frames(3);
    events.PointerMove(outside);
    // The finger stays down for 33 frames in all, long enough for several long presses had leaving
    // not cancelled the hold.
    Frames(30);
    events.PointerUp(outside);
    EXPECT_TRUE(heard.longPresses.empty()) << "leaving before 0.1 s cancels the long press";

    Frames(30);
    events.PointerDown(Centre(*newButton));
    Frames(9);
    ASSERT_EQ(heard.longPresses.size(), 1u);
    events.PointerMove(outside);
    // 33 frames after the press, the repeats at about frames 7, 13, 19, 25 and 31 are due. Asking
    // for at least 4 leaves room for one frame more or less.
    Frames(24);
    EXPECT_GE(heard.longPresses.size(), 4u) << "a long press already running repeats outside the button";
    events.PointerUp(outside);
    const size_t atRelease = heard.longPresses.size();
    Frames(30);
    EXPECT_EQ(heard.longPresses.size(), atRelease) << "the release stops the repeats";
    EXPECT_EQ(heard.clicks, 0) << "releasing outside clicks nothing";
}

TEST_F(PressButtonTest, NewButtonHiddenMidLongPressStopsRepeating) {
    events.PointerDown(Centre(*newButton));
    Frames(9);
    ASSERT_EQ(heard.longPresses.size(), 1u);
    // The release happens while the button is hidden, so the button never hears of it. Hiding
    // itself has to end the long press, or the repeats would resume once it is shown again.
    newButton->gameObject().SetActive(false);
    events.PointerUp(Centre(*newButton));  // not delivered: the button is inactive
    newButton->gameObject().SetActive(true);
    Frames(30);
    EXPECT_EQ(heard.longPresses.size(), 1u) << "no finger is on the button any more";
}

TEST_F(PressButtonTest, NewButtonNotInteractableIgnoresTapsAndHolds) {
    newButton->SetInteractable(false);
    Press(*newButton, 3);
    Frames(30);
    // Held for 0.5 s, five times the long press limit, after a plain tap has been tried.
    Press(*newButton, 30);
    EXPECT_EQ(heard.clicks, 0);
    EXPECT_EQ(heard.doubles, 0);
    EXPECT_TRUE(heard.longPresses.empty());
}

TEST_F(PressButtonTest, NewButtonSubmitClicksAndFlashesThePressedLook) {
    auto* face = newButton->gameObject().GetComponent<engine::Image>();
    const glm::vec4 normal = newButton->StateColor(engine::Selectable::SelectionState::Normal);
    const glm::vec4 pressed = newButton->StateColor(engine::Selectable::SelectionState::Pressed);
    // Submit goes to the selected object, so the button has to be selected first.
    events.SetSelectedGameObject(&newButton->gameObject());
    events.Submit();
    EXPECT_EQ(heard.clicks, 1);
    // The tint fades, so the pressed look is never there at a known frame. Sampling 12 frames (0.2
    // s) and keeping the lowest red value finds it wherever it falls.
    float darkest = 1.f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        darkest = std::min(darkest, face->tint.r);
    }
    EXPECT_NEAR(darkest, pressed.r, 0.02f) << "the button shows its pressed look after a submit";
    Frames(12);
    EXPECT_NEAR(face->tint.r, normal.r, 1e-3f) << "and fades back one fade duration later";
}

TEST_F(PressButtonTest, NewButtonSubmitWhileNotInteractableDoesNothing) {
    newButton->SetInteractable(false);
    // Lets the fade to the disabled look finish before the colour is stored. Otherwise the fade
    // itself would change the tint and fail the comparison.
    Frames(12);
    auto* face = newButton->gameObject().GetComponent<engine::Image>();
    const glm::vec4 before = face->tint;
    events.SetSelectedGameObject(&newButton->gameObject());
    events.Submit();
    Frames(12);
    EXPECT_EQ(heard.clicks, 0);
    EXPECT_EQ(face->tint, before) << "the disabled look stays";
}

// `holdFrames` is the whole time the finger is down. With `leaveAfterHalf` it moves off the button
// halfway and is released outside.
struct HoldCase {
    const char* name;
    int holdFrames;
    bool leaveAfterHalf;
    int longPresses;
    int clicks;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class MyButtonHolds : public PressButtonTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MyButtonHolds, FireOneLongPressAfterHalfASecond) {
    const HoldCase& c = GetParam();
    const double down = Time::time();
    const glm::vec2 at = Centre(*myButton);
    events.PointerDown(at);
    if (c.leaveAfterHalf) {
        Frames(c.holdFrames / 2);
        events.PointerMove(at + glm::vec2(0.f, 400.f));
        // Subtracting the first half, rather than halving again, keeps the total right for odd
        // frame counts.
        Frames(c.holdFrames - c.holdFrames / 2);
        events.PointerUp(at + glm::vec2(0.f, 400.f));
    } else {
        Frames(c.holdFrames);
        events.PointerUp(at);
    }
    // Waits half a second after the release, so a long press that fires late or repeats would
    // still be counted.
    Frames(30);
    ASSERT_EQ(static_cast<int>(myHeard.longPresses.size()), c.longPresses);
    if (c.longPresses == 1) {
        EXPECT_GT(myHeard.longPresses[0] - down, 0.5);
        EXPECT_LE(myHeard.longPresses[0] - down, 0.5 + kFrame + 1e-9) << "at most a frame late";
    }
    EXPECT_EQ(myHeard.clicks, c.clicks);
}

// 36 frames are 0.6 s and 24 are 0.4 s, one on each side of the limit. The 48 frame case leaves
// after 24, before the limit, and is released outside, so it gives neither a long press nor a
// click.
INSTANTIATE_TEST_SUITE_P(Holds, MyButtonHolds,
                         ::testing::Values(HoldCase{"HeldForPointSix", 36, false, 1, 1},
                                           HoldCase{"HeldForTwoSeconds", 120, false, 1, 1},
                                           HoldCase{"ReleasedAtPointFour", 24, false, 0, 1},
                                           HoldCase{"LeftTheButtonWhileHolding", 48, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PressButtonTest, MyButtonWithoutALongPressEventStillClicks) {
    // An empty optional takes the event away. The 48 frame hold (0.8 s) would otherwise have fired
    // it, and the release still has to click.
    myButton->SetOnLongPress(std::nullopt);
    EXPECT_EQ(myButton->OnLongPress(), nullptr);
    Press(*myButton, 48);
    EXPECT_TRUE(myHeard.longPresses.empty());
    EXPECT_EQ(myHeard.clicks, 1);
}

TEST_F(PressButtonTest, MyButtonHiddenMidPressDoesNotFireLater) {
    events.PointerDown(Centre(*myButton));
    // 0.2 s into the press, before the long press is due. The second of game time after the button
    // is shown again is long enough for a forgotten press to fire.
    Frames(12);
    myButton->gameObject().SetActive(false);
    events.PointerUp(Centre(*myButton));
    myButton->gameObject().SetActive(true);
    Frames(60);
    EXPECT_TRUE(myHeard.longPresses.empty()) << "the finger lifted while the button was hidden";
}

TEST_F(PressButtonTest, MyButtonPausedGameFiresNoLongPress) {
    Time::SetTimeScale(0.f);
    // The release also happens while the game is paused, so the expected click shows that clicks
    // do not need game time to pass. The 30 frames at normal speed then check that no long press
    // follows.
    Press(*myButton, 60);
    Time::SetTimeScale(1.f);
    Frames(30);
    EXPECT_TRUE(myHeard.longPresses.empty());
    EXPECT_EQ(myHeard.clicks, 1);
}

}  // namespace
