/*
 * Exercises toggles, a slider, image geometry and event listeners. The first two tests build
 * controls on a canvas, send pointer input through events at canvas points turned into screen
 * points, and read back the values and the listener calls. The image test compares the rectangles
 * from GetDrawRect with a table, without drawing, and the last test works on a bare UiEvent.
 * Controls placed directly on the canvas are offset from its centre, (540, 960).
 */
#include "UiTestKit.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;

namespace uitest {
namespace {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
    GameObject& canvas = MakeCanvas();
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    Image* checks[2];
    std::vector<std::string> changes;
    for (int i = 0; i < 2; ++i) {
        Image& bg = MakeImage("Toggle" + std::to_string(i), canvas, {0, i * 200.f}, {100, 100});
        toggles[i] = &bg.gameObject().AddComponent<Toggle>();
        checks[i] = &MakeImage("Check", bg.gameObject(), {0, 0}, {50, 50});
        // The check lies on top of its background, so it must let the pointer through for a click
        // to land on the object that holds the Toggle.
        checks[i]->raycastTarget = false;
        toggles[i]->graphic = checks[i];
        toggles[i]->SetGroup(&group);
        // The index is copied because the listener outlives this pass of the loop, while changes
        // is shared by both toggles so that their order is recorded.
        toggles[i]->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    toggles[0]->SetIsOn(true);
    Frames(1);
    EXPECT_TRUE(checks[0]->enabled());
    EXPECT_FALSE(checks[1]->enabled());

    // The second toggle is offset by 200 in y from the canvas centre, so its middle is at 960 +
    // 200 = 1160.
    events.ClickAt(Screen({540, 1160}));  // toggle 1
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(checks[0]->enabled());
    EXPECT_TRUE(checks[1]->enabled());
    // Clicking the one that is on leaves it on: the group does not allow none.
    events.ClickAt(Screen({540, 1160}));
    EXPECT_TRUE(toggles[1]->isOn());
    // The old toggle reports off before the new one reports on, and the second click on toggle 1
    // adds no entry since nothing changed.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));

    group.allowSwitchOff = true;
    events.ClickAt(Screen({540, 1160}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, PressingAndDraggingASliderSetsItsValue) {
    GameObject& canvas = MakeCanvas();
    Image& bg = MakeImage("Slider", canvas, {0, 0}, {400, 40});  // x 340..740
    Slider& slider = bg.gameObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    RectTransform& fillArea = MakeRect("Fill Area", bg.gameObject(), {0, 0}, {0, 0});
    fillArea.StretchToParent();
    RectTransform& fill = MakeRect("Fill", fillArea.gameObject(), {0, 0}, {0, 0});
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Frames(1);

    events.PointerDown(Screen({440, 960}));
    // The value is the pointer's share of the track: (440 - 340) / 400 * 10 = 2.5, and at 640 it
    // is 7.5.
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
    events.PointerMove(Screen({640, 960}));
    EXPECT_NEAR(slider.value(), 7.5f, 1e-4f);
    events.PointerMove(Screen({1000, 960}));  // past the end: clamped
    EXPECT_NEAR(slider.value(), 10.f, 1e-4f);
    events.PointerUp(Screen({1000, 960}));
    // One call for the press and one for each move; the release adds none, as the value stays at
    // 10.
    EXPECT_EQ(values.size(), 3u);

    slider.wholeNumbers = true;
    // With whole numbers 3.4 becomes 3, so the fill is 3 / 10 * 400 = 120 wide.
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.f);
    EXPECT_NEAR(fill.WorldRect().width, 120.f, 1e-3f) << "the fill covers 30% of the track";
}

TEST_F(ControlsTest, ImagesDrawKeepingAspectAndFill) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Picture", canvas, {0, 0}, {200, 100});
    engine::Sprite square(10, 10, std::vector<uint8_t>(400, 255));
    struct Case {
        const char* name;
        bool preserve;
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect local, uv;
    };
    // Local rectangles are measured from the image's centre, so 200 x 100 starts at (-100, -50). A
    // quarter from the right is 50 wide and starts at 100 - 50 = 50, with uv from 0.75. The bottom
    // half has uv y from 0.5, as v runs down from the top while local y runs up.
    const Case cases[] = {
        {"stretched",
         false,
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         0,
         1,
         {-100, -50, 200, 100},
         {0, 0, 1, 1}},
        {"aspect kept, centred",
         true,
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         0,
         1,
         {-50, -50, 100, 100},
         {0, 0, 1, 1}},
        {"filled from the left",
         false,
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         0,
         .25f,
         {-100, -50, 50, 100},
         {0, 0, .25f, 1}},
        {"filled from the right",
         false,
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         1,
         .25f,
         {50, -50, 50, 100},
         {.75f, 0, .25f, 1}},
        {"filled from the bottom",
         false,
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         0,
         .5f,
         {-100, -50, 200, 50},
         {0, .5f, 1, .5f}},
    };
    img.sprite = &square;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        img.preserveAspect = c.preserve;
        img.type = c.type;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        Rect local, uv;
        ASSERT_TRUE(img.GetDrawRect(local, uv));
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(uv, c.uv);
    }
    // The last case left the image Filled, which is what makes an amount of 0 count.
    img.fillAmount = 0;
    Rect local, uv;
    EXPECT_FALSE(img.GetDrawRect(local, uv)) << "an empty fill draws nothing";
}

// A listener runs where it is kept: one that adds many listeners (the list grows under
// it) still reads its own state after, and the added ones wait for the next Invoke. (The
// sanitized build catches a listener called from storage that moved.)
TEST(UiEventTest, AListenerThatAddsListenersKeepsItsStateAndTheNewOnesWait) {
    engine::UiEvent<int> event;
    std::vector<std::string> heard;
    const std::string name(40, 'x');  // past the short-string buffer: kept on the heap
    event.AddListener([&event, &heard, name](int v) {
        for (int i = 0; i < 64; ++i) event.AddListener([&heard, i](int w) { heard.push_back(std::to_string(i + w)); });
        heard.push_back(name + std::to_string(v));
    });
    event.Invoke(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], name + "1");
    // The first listener runs first and adds 64 more that wait in turn; then the 64 from the first
    // Invoke report 100 + 0 up to 100 + 63 = 163.
    event.Invoke(100);
    ASSERT_EQ(heard.size(), 1u + 1u + 64u);
    EXPECT_EQ(heard[1], name + "100");
    EXPECT_EQ(heard[2], "100");
    EXPECT_EQ(heard.back(), "163");
}

}  // namespace
}  // namespace uitest
