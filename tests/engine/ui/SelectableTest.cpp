/*
 * Drives a Button through pointer and submit events, then checks its selection state, the tint on
 * its Image and its click count as frames are stepped. The fixture puts one button in the middle
 * of the canvas, and the tests send events through the shared event system before stepping enough
 * frames for the fade. Two further tests leave the tint alone: one clicks a copied template whose
 * buttons call a panel by method name, the other changes an event's listeners while it runs.
 */
#include "UiTestKit.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using State = engine::Selectable::SelectionState;

namespace uitest {
namespace {

// The members build on one another from top to bottom: the canvas, the image on it, then the
// button on the image's object. Keep them in that order, because the constructor body uses the
// finished button.
class SelectableTest : public UiTest {
protected:
    SelectableTest() {
        // At 60 steps a second, 0.1 s is six frames; the frame counts in the tests are chosen from
        // this.
        button.colors.fadeDuration = 0.1f;
        button.onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }

    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage("Button", canvas, {0, 0}, {300, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    // The middle of the 1080x1920 canvas. The 300x100 button covers x 390 to 690 and y 910 to 1010
    // around it.
    const glm::vec2 centre = Screen({540, 960});
};

TEST_F(SelectableTest, TintFadesToThePressedColourOverTheFadeDurationWhilePaused) {
    // A paused game (time scale 0) still fades its menus: the fade runs on the unscaled clock.
    engine::Time::SetTimeScale(0.f);
    const glm::vec4 normal = button.colors.normalColor, pressed = button.colors.pressedColor;
    ASSERT_TRUE(Near(image.tint, normal));

    events.PointerDown(centre);
    Frames(3);  // half the fade
    // The fade is linear, so three of six frames should give the midpoint. The wider tolerance of
    // 0.02 leaves room for a small timing difference.
    const glm::vec4 half = normal + (pressed - normal) * 0.5f;
    EXPECT_TRUE(Near(image.tint, half, 0.02f));
    Frames(3);
    EXPECT_TRUE(Near(image.tint, pressed));
    // The tint does not overwrite the image's own colour; the two are multiplied channel by
    // channel when drawn.
    EXPECT_TRUE(Near(image.DrawColor(), image.color * pressed));

    events.PointerUp(centre);
    Frames(6);
    EXPECT_TRUE(Near(image.tint, button.colors.highlightedColor)) << "the mouse is still over it";
}

TEST_F(SelectableTest, StatesFollowHoverAndPress) {
    // The steps share one button and must run in this order, since each starts from the state the
    // one before it left. Sliding back gives Pressed without a new press, so the button has to
    // remember the press while the pointer is away.
    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
    };
    const Step steps[] = {
        {"idle", [] {}, State::Normal},
        {"hover", [&] { events.PointerMove(centre); }, State::Highlighted},
        {"press", [&] { events.PointerDown(centre); }, State::Pressed},
        {"slide off while down",
         [&] {
             // Canvas y 300 is far below the button's lower edge at 910.
             events.PointerMove(Screen({540, 300}));
         },
         State::Normal},
        {"slide back", [&] { events.PointerMove(centre); }, State::Pressed},
        {"release", [&] { events.PointerUp(centre); }, State::Highlighted},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The state is checked before a frame is stepped, so it must change during the event
        // itself. The tint follows later, and ten frames outlast the six-frame fade.
        EXPECT_EQ(button.currentSelectionState(), s.state);
        Frames(10);
        EXPECT_TRUE(Near(image.tint, button.StateColor(s.state)));
    }
}

TEST_F(SelectableTest, ANonInteractableControlShowsTheDisabledTintAndTakesNoClicks) {
    button.SetInteractable(false);
    Frames(10);
    EXPECT_EQ(button.currentSelectionState(), State::Disabled);
    EXPECT_TRUE(Near(image.tint, button.colors.disabledColor));

    events.PointerDown(centre);
    Frames(10);
    EXPECT_TRUE(Near(image.tint, button.colors.disabledColor)) << "pressing shows nothing";
    events.PointerUp(centre);
    // Neither the press and release nor the submit may reach onClick while the button is not
    // interactable.
    events.Submit();
    EXPECT_EQ(clicks, 0);

    // The same listener must work again once the button is interactable, without being added anew.
    button.SetInteractable(true);
    events.ClickAt(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, SubmitClicksAndFlashesThePressedTint) {
    events.SetSelectedGameObject(&button.gameObject());
    events.Submit();
    // The click is counted at once, before the flash has had a frame to show.
    EXPECT_EQ(clicks, 1);
    Frames(6);
    EXPECT_TRUE(Near(image.tint, button.colors.pressedColor));
    // Twelve frames leave time for the flash to end and fade back. No pointer event was sent, so
    // it settles on the normal colour and not the highlighted one, though the object is still
    // selected.
    Frames(12);
    EXPECT_TRUE(Near(image.tint, button.colors.normalColor));
}

// A panel behaviour with operations wired to its buttons by name.
class Panel : public engine::Behaviour {
    ENGINE_COMPONENT(Panel)
public:
    // Shared by the template's panel and its copies, so a test clears it first. The object name in
    // front of each entry tells which panel ran.
    static inline std::vector<std::string> calls;
    void Close() { calls.push_back(gameObject().name() + ".Close"); }
    void Say(const std::string& text) { calls.push_back(gameObject().name() + ".Say " + text); }
    // Maps the names used by AddCall to member functions. The table is built on the first call and
    // shared by the instances.
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::Of<Panel>({{"Close", &Panel::Close}, {"Say", &Panel::Say}});
        return table;
    }
};

TEST_F(SelectableTest, ButtonsWiredByNameCallTheCopyOfTheirTemplate) {
    Panel::calls.clear();
    auto tmpl = GameObject::CreateDetached("Dialog");
    tmpl->AddComponent<engine::RectTransform>();
    Panel& panel = tmpl->AddComponent<Panel>();
    GameObject& close = GameObject::Create("Close", &tmpl->transform());
    close.AddComponent<engine::RectTransform>().sizeDelta = {200, 80};
    close.AddComponent<Image>();
    Button& closeButton = close.AddComponent<Button>();
    // Both calls are wired to the template's own panel. Instantiate has to redirect them to the
    // panel in the copy, or the entries would begin with "Dialog." and not "Dialog(Clone).".
    closeButton.AddCall(&panel, "Close");
    closeButton.AddCall(&panel, "Say", "bye");

    GameObject& copy = engine::Instantiate(*tmpl, &canvas.transform());
    Frames(1);
    events.ClickAt(centre);
    EXPECT_EQ(Panel::calls, (std::vector<std::string>{"Dialog(Clone).Close", "Dialog(Clone).Say bye"}));

    // Once the panel is gone its calls are skipped.
    Panel::calls.clear();
    engine::Destroy(copy.GetComponent<Panel>());
    Frames(1);
    // Invoked directly, so the result does not depend on where the pointer is or what it hits.
    copy.transform().Find("Close")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(Panel::calls.empty());
}

TEST_F(SelectableTest, ListenersMayRemoveThemselvesWhileTheEventRuns) {
    engine::UiEvent<> event;
    std::vector<int> order;
    // Declared ahead of the listener that captures it by reference. It receives its value when
    // AddListener returns, which is before the first Invoke.
    int second = 0;
    event.AddListener([&] { order.push_back(1); });
    second = event.AddListener([&] {
        order.push_back(2);
        // The lambda goes on using its captures after removing itself, so the event must keep the
        // running callable alive until it returns.
        event.RemoveListener(second);
        event.AddListener([&] { order.push_back(4); });
    });
    event.AddListener([&] { order.push_back(3); });
    // The first run gives 1, 2, 3: listener 3 is not skipped by the removal, and the newly added 4
    // has to wait. The second run gives 1, 3, 4, which leaves three listeners.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3, 4}));
    EXPECT_EQ(event.ListenerCount(), 3u);
}

}  // namespace
}  // namespace uitest
