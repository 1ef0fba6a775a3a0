/*
 * Sends hand-made SDL events through SDL's own queue into InputMapper and checks both ends: what
 * reaches the UI, and which actions go back to the window loop. The fixture starts SDL, loads a
 * scene with one target, and sets the window and output sizes that turn event positions into
 * screen positions. Presses and submits are read from a recorder on the target, while back, menu
 * and shortcut keys are caught by callbacks on the current event system. The mapper keeps state
 * between events, such as held fingers and pauses, so the order in which a test feeds them
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/InputMapper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::InputMapper;

// Sits on the target and keeps what the event system delivers to it. Presses and releases are
// stored in order of arrival, so an index tells which came first.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::ISubmitHandler {
    ENGINE_COMPONENT(PointerRecorder)
public:
    struct Press {
        glm::vec2 position;
        int id;
    };
    std::vector<Press> downs, ups;
    int submits = 0;
    void OnPointerDown(engine::PointerEventData& e) override { downs.push_back({e.position, e.pointerId}); }
    void OnPointerUp(engine::PointerEventData& e) override { ups.push_back({e.position, e.pointerId}); }
    void OnSubmit(engine::BaseEventData&) override { ++submits; }
};

// SDL with the dummy video driver (no display), and a canvas with one 200 × 200 target
// centred at canvas point (540, 960): the middle of a 540 × 960 window.
class InputMapperTest : public ::testing::Test {
public:
    // Public and static because the parameter tables are built outside the fixture. Positions are
    // window pixels, and a which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
    // touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        // Follows from the type, so the two fields cannot disagree.
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        return e;
    }
    // Finger positions are fractions of the window, not pixels: 0.5, 0.5 in a 540 × 960 window is
    // pixel 270, 480.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = 1;
        return e;
    }

protected:
    InputMapperTest() {
        engine::Log::SetStderr(false);
        // Must be set before SDL starts, because the video driver is chosen at that moment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so the result is kept for
        // the tests that need SDL to assert.
        sdlReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        engine::SceneManager::Register("InputTest", [](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Canvas");
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Canvas>();
            engine::GameObject& target = engine::GameObject::Create("Target", &root.transform());
            auto& rt = target.AddComponent<engine::RectTransform>();
            // With both anchors at zero the position counts from the canvas's lower-left corner.
            // The canvas has two units to a window pixel here, so the 200 units of the target
            // cover pixels 220 to 320 across and 430 to 530 down. Presses meant to hit must stay
            // inside that.
            rt.anchorMin = rt.anchorMax = glm::vec2(0.f);
            rt.anchoredPosition = glm::vec2(540.f, 960.f);
            rt.sizeDelta = glm::vec2(200.f, 200.f);
            target.AddComponent<engine::Image>();
            target.AddComponent<PointerRecorder>();
        });
        // Loads at once, so the target already exists when the next line looks it up.
        world.scenes().LoadSceneNow("InputTest");
        recorder = engine::GameObject::Find("Target")->GetComponent<PointerRecorder>();
        // Window and output are the same size, so a mouse position passes through unscaled unless
        // a test sets other sizes.
        mapper.SetSizes(540, 960, 540, 960);
        // Starting SDL can queue events of its own. They are dropped here so that Feed returns
        // just the actions of what a test sends.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~InputMapperTest() override {
        // SDL counts how often a subsystem was started, so the quit is made only if the start
        // succeeded.
        if (sdlReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        engine::Log::SetStderr(true);
    }

    // Sends the event through SDL's queue and the mapper, as the window loop does.
    std::vector<InputMapper::Action> Feed(SDL_Event e) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error.
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // Holds one action per event polled, None included, so comparing the whole list also shows
        // an event that should not have been there.
        std::vector<InputMapper::Action> actions;
        SDL_Event got;
        while (SDL_PollEvent(&got)) actions.push_back(mapper.Handle(got));
        return actions;
    }

    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    bool sdlReady = false;
    // Declared before the world and the mapper, so it is built before them and destroyed after
    // them.
    engine::LogCapture log;
    engine::World world;
    InputMapper mapper;
    PointerRecorder* recorder = nullptr;
};

struct PressCase {
    const char* name;
    glm::ivec2 windowSize;  // the output is always 540 x 960
    SDL_Event event;
    // Empty means that the press must not reach the target; expectedId is then not read.
    std::optional<glm::vec2> expectedScreen;
    int expectedId;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class InputMapperPress : public InputMapperTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(InputMapperPress, ReachesTheEventSystemAtTheCanvasPosition) {
    ASSERT_TRUE(sdlReady) << SDL_GetError();
    const PressCase& c = GetParam();
    // Replaces the fixture's window size. With a 270 × 480 window and a 540 × 960 output, a press
    // at 135, 240 must arrive as 270, 480.
    mapper.SetSizes(c.windowSize.x, c.windowSize.y, 540, 960);
    Feed(c.event);
    if (!c.expectedScreen) {
        EXPECT_TRUE(recorder->downs.empty()) << "the press should not reach the target";
        return;
    }
    ASSERT_EQ(recorder->downs.size(), 1u);
    const auto& press = recorder->downs[0];
    EXPECT_NEAR(press.position.x, c.expectedScreen->x, 0.01f);
    EXPECT_NEAR(press.position.y, c.expectedScreen->y, 0.01f);
    EXPECT_EQ(press.id, c.expectedId);
    // The target's centre, in canvas units (origin bottom-left).
    const glm::vec2 canvas = engine::Canvas::ScreenToCanvas(press.position);
    // 540 output pixels span 1080 canvas units, so 270 becomes 540 and 480 becomes 960.
    EXPECT_NEAR(canvas.x, 540.f, 0.1f);
    EXPECT_NEAR(canvas.y, 960.f, 0.1f);
}

// SDL's finger id 77 must come out as pointer 0, since the mapper hands out its own small ids. The
// copy SDL makes of a touch as a mouse press must be dropped, or one tap would press twice.
INSTANTIATE_TEST_SUITE_P(
    Events, InputMapperPress,
    ::testing::Values(
        PressCase{"LeftButton",
                  {540, 960},
                  InputMapperTest::Mouse(SDL_MOUSEBUTTONDOWN, 270, 480),
                  glm::vec2(270, 480),
                  engine::PointerEventData::kMouseLeft},
        PressCase{"RightButton",
                  {540, 960},
                  InputMapperTest::Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT),
                  glm::vec2(270, 480),
                  engine::PointerEventData::kMouseRight},
        PressCase{"HighDensityOutput",
                  {270, 480},
                  InputMapperTest::Mouse(SDL_MOUSEBUTTONDOWN, 135, 240),
                  glm::vec2(270, 480),
                  engine::PointerEventData::kMouseLeft},
        PressCase{
            "Finger", {540, 960}, InputMapperTest::Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 77), glm::vec2(270, 480), 0},
        PressCase{"OutsideTheTarget", {540, 960}, InputMapperTest::Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), std::nullopt, 0},
        PressCase{"MouseCopyOfATouch",
                  {540, 960},
                  InputMapperTest::Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                  std::nullopt,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// The release is a few pixels away from the press but still on the target. It must carry the id of
// the press and its own position, 275 and not 270.
TEST_F(InputMapperTest, ReleaseGoesToThePressedPointer) {
    ASSERT_TRUE(sdlReady);
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 275, 482));
    ASSERT_EQ(recorder->ups.size(), 1u);
    EXPECT_EQ(recorder->ups[0].id, engine::PointerEventData::kMouseLeft);
    EXPECT_NEAR(recorder->ups[0].position.x, 275.f, 0.01f);
}

// Finger 1001 takes id 0 and 2002 takes id 1. When 1001 lifts, 0 is free, so 3003 gets 0 while
// 2002 still holds 1. The small offsets, 0.52 × 540 = 280.8 and 0.51 × 960 = 489.6, keep the
// presses on the target.
TEST_F(InputMapperTest, TwoFingersAreTwoPointersAndIdsAreReused) {
    ASSERT_TRUE(sdlReady);
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1001));
    Feed(Finger(SDL_FINGERDOWN, 0.52f, 0.5f, 2002));
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1001));
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.51f, 3003));
    ASSERT_EQ(recorder->downs.size(), 3u);
    EXPECT_EQ(recorder->downs[0].id, 0);
    EXPECT_EQ(recorder->downs[1].id, 1);
    EXPECT_EQ(recorder->downs[2].id, 0) << "a lifted finger's id is free again";
    ASSERT_EQ(recorder->ups.size(), 1u);
    EXPECT_EQ(recorder->ups[0].id, 0);
}

TEST_F(InputMapperTest, EnterAndSpaceSubmitToTheSelectedObjectOncePerPressButAltEnterDoesNot) {
    ASSERT_TRUE(sdlReady);
    // A submit goes to the selected object, so without this the recorder would count nothing.
    engine::EventSystem::Current().SetSelectedGameObject(engine::GameObject::Find("Target"));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    Feed(key);
    // SDL marks the key events it repeats while a key is held; these must not submit again.
    key.key.repeat = 1;  // held down
    Feed(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_SPACE;
    Feed(key);
    // One for Enter and one for Space; the repeated Enter adds none.
    EXPECT_EQ(recorder->submits, 2);
    // Alt+Enter is the full-screen switch, as F11 is, and never a submit.
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    const std::vector<InputMapper::Action> toggle{InputMapper::Action::ToggleFullscreen};
    // The list must hold exactly this one action.
    EXPECT_EQ(Feed(key), toggle);
    key.key.keysym.sym = SDLK_F11;
    key.key.keysym.mod = KMOD_NONE;
    EXPECT_EQ(Feed(key), toggle);
    EXPECT_EQ(recorder->submits, 2);
}

TEST_F(InputMapperTest, EscapeAndTheBackKeyGoBackOncePerPress) {
    ASSERT_TRUE(sdlReady);
    int backs = 0;
    engine::EventSystem::Current().onBack = [&backs] { ++backs; };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key.key.keysym.sym = sym;
        // Set back for each key, or the Back key's first press would look like a repeat left over
        // from Escape.
        key.key.repeat = 0;
        Feed(key);
        key.key.repeat = 1;
        Feed(key);
    }
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(recorder->submits, 0);
    // The callback refers to the local counter, so it is taken off before the counter goes out of
    // scope.
    engine::EventSystem::Current().onBack = nullptr;
}

// What keys and controllers asked of the event system, in order.
struct FocusLog {
    std::vector<std::string> seen;
    // The callbacks keep this object's address, so it must not be copied or moved while events are
    // being fed.
    explicit FocusLog(engine::EventSystem& events) {
        events.onBack = [this] { seen.push_back("back"); };
        events.onMenu = [this] { seen.push_back("menu"); };
        events.onShortcut = [this](char c) { seen.push_back(std::string("key ") + c); };
        events.onUnhandledSubmit = [this] { seen.push_back("submit"); };
    }
};

TEST_F(InputMapperTest, DigitsAndLettersAreShortcutsOnlyWithoutCtrlOrAlt) {
    ASSERT_TRUE(sdlReady);
    FocusLog focus(engine::EventSystem::Current());
    struct Press {
        SDL_Keycode sym;
        Uint16 mod;
    };
    // Six presses, of which four count: Ctrl+B and Alt+2 are dropped, and the keypad's 5 arrives
    // as the plain character 5. The last B comes without a modifier, to show that the letter
    // itself is accepted.
    for (const Press p : {Press{SDLK_1, KMOD_NONE}, Press{SDLK_KP_5, KMOD_NONE}, Press{SDLK_m, KMOD_NONE},
                          Press{SDLK_b, KMOD_LCTRL}, Press{SDLK_2, KMOD_RALT}, Press{SDLK_b, KMOD_NONE}}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = p.sym;
        key.key.keysym.mod = p.mod;
        Feed(key);
    }
    EXPECT_EQ(focus.seen, (std::vector<std::string>{"key 1", "key 5", "key m", "key b"}));
}

// SDL's virtual joystick stands in for a controller: it is opened when it arrives, its
// d-pad and stick move the focus, A submits, B goes back, Start is the menu, and after it
// is unplugged nothing is left open.
TEST_F(InputMapperTest, AControllerPluggedInWhileRunningDrivesTheFocusAndCanLeave) {
    ASSERT_TRUE(sdlReady);
    // The fixture starts only video and events, so the controller subsystem is started here and
    // stopped at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    auto& events = engine::EventSystem::Current();
    FocusLog focus(events);
    // A control the focus can land on.
    engine::GameObject::Find("Target")->AddComponent<engine::Selectable>();
    // The full count of axes and buttons is declared, so SDL's controller constants can serve as
    // indexes below. The result is a device index, negative on failure.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The update makes SDL compare the virtual device with its last known state and queue the
    // differences as events, which the mapper then handles.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event got;
        while (SDL_PollEvent(&got)) mapper.Handle(got);
    };
    pump();
    ASSERT_EQ(mapper.controllerCount(), 1) << "the controller was not opened when it arrived";
    // SDL finds a joystick by instance id only while it is open, so this relies on the mapper
    // having opened it in the first pump. The device index is a different number and has to be
    // converted first.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    // Pumps after the press and again after the release. Without the first pump the button would
    // be up again before SDL looked, and no press would be seen.
    auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(stick, b, SDL_PRESSED);
        pump();
        SDL_JoystickSetVirtualButton(stick, b, SDL_RELEASED);
        pump();
    };
    // The d-pad's first move shows the focus on the one control there is.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(events.focusVisible());
    EXPECT_EQ(events.currentSelectedGameObject(), engine::GameObject::Find("Target"));
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(recorder->submits, 1) << "A presses the focused control";
    press(SDL_CONTROLLER_BUTTON_B);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(focus.seen, (std::vector<std::string>{"back", "menu"}));
    // A lean past the push point moves once, however long it is held.
    events.SetSelectedGameObject(nullptr);
    // An axis runs from -32768 to 32767, so 30000 is a lean of about nine tenths. The step to
    // 31000 makes SDL report the axis again while the stick is still held over.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    pump();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 31000);
    pump();
    EXPECT_EQ(events.currentSelectedGameObject(), engine::GameObject::Find("Target"));
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(mapper.controllerCount(), 0) << "an unplugged controller stays open";
    // Called before the subsystem quits, since controllers have to be closed while it is still
    // running. With the count already at 0 it must cope with an empty set.
    mapper.CloseControllers();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// One action is expected for each event, in the same order, with None where the loop has nothing
// to do.
struct WindowCase {
    const char* name;
    std::vector<Uint8> events;
    std::vector<InputMapper::Action> actions;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class InputMapperWindow : public InputMapperTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(InputMapperWindow, TurnsWindowChangesIntoLoopActions) {
    ASSERT_TRUE(sdlReady);
    std::vector<InputMapper::Action> got;
    // The events go to one mapper in turn, so what it remembers from one shapes its answer to the
    // next.
    for (Uint8 ev : GetParam().events)
        for (InputMapper::Action a : Feed(Window(ev))) got.push_back(a);
    EXPECT_EQ(got, GetParam().actions);
}

using A = InputMapper::Action;
// The game runs only while the window is both focused and not minimised. In MinimiseWithFocus the
// lost focus pauses, minimising changes nothing, restoring still lacks the focus, and the regained
// focus resumes. The order is reversed in FocusReturningToAMinimisedWindow: focus comes back, but
// the window is still minimised, so there is no resume.
INSTANTIATE_TEST_SUITE_P(Sequences, InputMapperWindow,
                         ::testing::Values(WindowCase{"Close", {SDL_WINDOWEVENT_CLOSE}, {A::Quit}},
                                           WindowCase{"MinimiseAndRestore",
                                                      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                                      {A::Pause, A::Resume}},
                                           WindowCase{"FocusLostAndBack",
                                                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                      {A::Pause, A::Resume}},
                                           // Minimising takes the focus too; the game hears one pause and one resume.
                                           WindowCase{"MinimiseWithFocus",
                                                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                      {A::Pause, A::None, A::None, A::Resume}},
                                           WindowCase{"FocusReturningToAMinimisedWindow",
                                                      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                      {A::Pause, A::None}},
                                           WindowCase{"Resize", {SDL_WINDOWEVENT_SIZE_CHANGED}, {A::Resized}},
                                           WindowCase{"Moved", {SDL_WINDOWEVENT_MOVED}, {A::None}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputMapperTest, QuitEventQuits) {
    ASSERT_TRUE(sdlReady);
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(Feed(e), std::vector<A>{A::Quit});
}

// The canvas takes the output's size, not the window's. Window positions scale by output over
// window: 150 × 600 / 300 = 300 and 200 × 800 / 400 = 400. No event is sent, so this test does not
// ask whether SDL started.
TEST_F(InputMapperTest, SizesSetTheCanvasScreen) {
    mapper.SetSizes(300, 400, 600, 800);
    EXPECT_EQ(engine::Canvas::ScreenSize(), glm::ivec2(600, 800));
    EXPECT_EQ(mapper.ToOutput(150.f, 200.f), glm::vec2(300.f, 400.f));
}

}  // namespace
