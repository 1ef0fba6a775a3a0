/*
 * Turns SDL events into calls on the current EventSystem and tells the caller, through the
 * returned Action, what is left for it to do: quit, pause, resume, resize or toggle fullscreen.
 * Mouse and touch positions are converted to output pixels with the sizes given to SetSizes, which
 * has to be called again after a resize. Fingers, mouse buttons, keys and controllers all end in
 * the same few EventSystem calls. Between events the mapper remembers the window's state, the held
 * buttons, the fingers' ids and each controller's stick position.
 */
#include "engine/platform/InputMapper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

// Buttons other than right and middle, the side buttons included, act as the left pointer.
int MouseButtonPointer(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return PointerEventData::kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return PointerEventData::kMouseMiddle;
        default:
            return PointerEventData::kMouseLeft;
    }
}

}  // namespace

void InputMapper::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // Sizes are at least 1 because ToOutput divides by the window's size, and a window may report
    // 0. The canvas gets the output size, so its units match the converted pointer positions.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    outputWidth_ = std::max(outputWidth, 1);
    outputHeight_ = std::max(outputHeight, 1);
    Canvas::SetScreenSize(outputWidth_, outputHeight_);
}

// Window coordinates and output pixels differ on high-density screens: with an 800x600 window and
// a 1600x1200 output, (400, 300) becomes (800, 600).
glm::vec2 InputMapper::ToOutput(float x, float y) const {
    return {x * static_cast<float>(outputWidth_) / static_cast<float>(windowWidth_),
            y * static_cast<float>(outputHeight_) / static_cast<float>(windowHeight_)};
}

// A finger's pointer id is the index of its slot, and it keeps that id until it is released. New
// fingers take the lowest free slot: with A in 0 and B in 1, lifting A and touching with C gives C
// the id 0 while B stays 1. Without `claim` an unknown finger gives -1 and takes no slot.
int InputMapper::FingerPointer(SDL_FingerID finger, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return static_cast<int>(i);
    if (!claim) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingers_[i] = finger;
            fingerUsed_[i] = true;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger);
    fingerUsed_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

// The slot is marked free and not erased, since erasing would shift the ids of fingers still on
// the screen. An unknown finger changes nothing.
void InputMapper::ReleaseFinger(SDL_FingerID finger) {
    const int id = FingerPointer(finger, false);
    if (id >= 0) fingerUsed_[static_cast<size_t>(id)] = false;
}

// Reports only changes of the combined state, because minimising usually brings a focus loss as
// well. Whichever of the two comes first returns Pause and the other None; on the way back, Resume
// waits until the window is both shown and focused.
InputMapper::Action InputMapper::PauseState() {
    const bool paused = minimised_ || !focused_;
    if (paused == paused_) return Action::None;
    paused_ = paused;
    return paused ? Action::Pause : Action::Resume;
}

namespace {
// The controller's buttons that hurry the duel while held, as Space does; A also presses.
bool IsActionButton(Uint8 button) {
    return button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_X || button == SDL_CONTROLLER_BUTTON_Y;
}
}  // namespace

// Takes one event at a time. Input goes straight to the EventSystem and mostly returns None; an
// Action other than None is the caller's to carry out.
InputMapper::Action InputMapper::Handle(const SDL_Event& e) {
    EventSystem& events = EventSystem::Current();
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Action::Quit;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    return PauseState();
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    return PauseState();
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    return PauseState();
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    return PauseState();
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // The stored sizes are untouched here, so positions are scaled by the old ones
                    // until the caller passes new ones to SetSizes. SDL can send both events for
                    // one resize, so the caller may see this twice.
                    return Action::Resized;
                case SDL_WINDOWEVENT_LEAVE:
                    // With a button held SDL keeps sending the mouse, so the drag goes on.
                    if (buttonsDown_ == 0) events.PointerCancel(PointerEventData::kMouseLeft);
                    return Action::None;
                default:
                    return Action::None;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
            const glm::vec2 p = ToOutput(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const int id = MouseButtonPointer(e.button.button);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                ++buttonsDown_;
                events.PointerDown(p, id);
            } else {
                // A release whose press was never counted must not push the count below zero, or
                // the test for 0 when the mouse leaves the window would fail later.
                buttonsDown_ = std::max(0, buttonsDown_ - 1);
                events.PointerUp(p, id);
            }
            return Action::None;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
            const glm::vec2 p = ToOutput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Each held button is its own pointer; the left one also tracks hovering.
            if (e.motion.state & SDL_BUTTON_RMASK) events.PointerMove(p, PointerEventData::kMouseRight);
            if (e.motion.state & SDL_BUTTON_MMASK) events.PointerMove(p, PointerEventData::kMouseMiddle);
            events.PointerMove(p, PointerEventData::kMouseLeft);
            return Action::None;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::None;
            // The pointer's place is read from SDL's mouse state, which is in window coordinates
            // and so needs the same conversion as a click.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            events.Scroll(ToOutput(static_cast<float>(mx), static_cast<float>(my)),
                          glm::vec2(e.wheel.preciseX, e.wheel.preciseY));
            return Action::None;
        }
        // ToOutput is not used for touches: a fraction times the output size is already in pixels,
        // so 0.5 on a 1600 wide output is 800.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(outputWidth_),
                              e.tfinger.y * static_cast<float>(outputHeight_));
            if (e.type == SDL_FINGERDOWN) {
                events.PointerDown(p, FingerPointer(e.tfinger.fingerId, true));
            } else if (e.type == SDL_FINGERMOTION) {
                // A move or lift from a finger whose press was not seen has no id and is dropped.
                const int id = FingerPointer(e.tfinger.fingerId, false);
                if (id >= 0) events.PointerMove(p, id);
            } else {
                const int id = FingerPointer(e.tfinger.fingerId, false);
                if (id >= 0) events.PointerUp(p, id);
                // The slot is freed only after PointerUp has used its id, so the id cannot pass to
                // another finger while this press is still open.
                ReleaseFinger(e.tfinger.fingerId);
            }
            return Action::None;
        }
        case SDL_KEYDOWN:
            return Key(e.key);
        case SDL_KEYUP:
            // Space held is the action key: it hurries the duel's waits.
            if (e.key.keysym.sym == SDLK_SPACE) events.ActionKey(false);
            return Action::None;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in `which` when a controller is added but an instance id
            // when one is removed, which is why the two methods take different arguments.
            OpenController(e.cdevice.which);
            return Action::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            return Action::None;
        case SDL_CONTROLLERBUTTONDOWN:
            // The press is handled before the held state is set, the same order Key uses for
            // Space.
            ControllerButton(e.cbutton.button);
            if (IsActionButton(e.cbutton.button)) events.ActionKey(true);
            return Action::None;
        case SDL_CONTROLLERBUTTONUP:
            if (IsActionButton(e.cbutton.button)) events.ActionKey(false);
            return Action::None;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis);
            return Action::None;
        case SDL_APP_WILLENTERBACKGROUND:
            // Going to the background on a phone shares the minimised flag, so it pauses and
            // resumes by the same rule as a desktop window.
            minimised_ = true;
            return PauseState();
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            return PauseState();
        default:
            return Action::None;
    }
}

InputMapper::~InputMapper() { CloseControllers(); }

// The mapper owns the opened handles. The list is emptied after closing them, so a second call,
// such as the destructor's, closes nothing twice.
void InputMapper::CloseControllers() {
    for (auto& c : controllers_) SDL_GameControllerClose(c.handle);
    controllers_.clear();
}

// Works in three stages: focus moves, which accept key repeats, then the fullscreen keys, then
// presses that act once. Shortcuts are sent as characters, and SDL's codes for digits and letters
// already equal them. Keypad digits are counted from 1, so keypad 5 is '1' + 4, which is '5'.
// Ctrl, Alt or the system key suppresses shortcuts but not Enter, Space or Escape.
InputMapper::Action InputMapper::Key(const SDL_KeyboardEvent& key) {
    EventSystem& events = EventSystem::Current();
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // Moving the focus may repeat while the key is held; nothing else does.
    using Dir = EventSystem::MoveDirection;
    switch (sym) {
        case SDLK_LEFT:
            events.Navigate(Dir::Left);
            return Action::None;
        case SDLK_RIGHT:
            events.Navigate(Dir::Right);
            return Action::None;
        case SDLK_UP:
            events.Navigate(Dir::Up);
            return Action::None;
        case SDLK_DOWN:
            events.Navigate(Dir::Down);
            return Action::None;
        case SDLK_TAB:
            events.Navigate((mod & KMOD_SHIFT) ? Dir::Previous : Dir::Next);
            return Action::None;
        default:
            break;
    }
    if (key.repeat != 0) return Action::None;
    // Alt+Enter has to be tested before plain Enter, or switching to fullscreen would also submit
    // the focused control.
    if (sym == SDLK_F11 || (enter && (mod & KMOD_ALT))) return Action::ToggleFullscreen;
    if (enter || sym == SDLK_SPACE) {
        events.Submit();
        // Space stays down as the action key until Handle sees its release; Enter submits only.
        if (sym == SDLK_SPACE) events.ActionKey(true);
    } else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        events.Back();
    } else if (!(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        // Digits and letters as they are printed on the key, whatever the layout.
        if (sym >= SDLK_0 && sym <= SDLK_9)
            events.Shortcut(static_cast<char>(sym));
        else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
            events.Shortcut(static_cast<char>('1' + (sym - SDLK_KP_1)));
        else if (sym >= SDLK_a && sym <= SDLK_z)
            events.Shortcut(static_cast<char>(sym));
    }
    return Action::None;
}

// Joysticks that SDL has no controller mapping for are ignored.
void InputMapper::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts opens per device, so opening a known controller again would need a second close.
    // The instance id is compared because device indices change as controllers come and go.
    for (const auto& c : controllers_)
        if (c.id == id) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return;
    controllers_.push_back(Controller{handle, id});
}

// An id that was never opened is ignored. The loop ends right after the erase, which invalidates
// the iterator.
void InputMapper::CloseController(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (it->id == id) {
            SDL_GameControllerClose(it->handle);
            controllers_.erase(it);
            return;
        }
}

// Called for presses only, so one press is one step. The shoulder buttons step as Tab and
// Shift+Tab do, and buttons not listed here do nothing.
void InputMapper::ControllerButton(Uint8 button) {
    EventSystem& events = EventSystem::Current();
    using Dir = EventSystem::MoveDirection;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            events.Navigate(Dir::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            events.Navigate(Dir::Right);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            events.Navigate(Dir::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            events.Navigate(Dir::Down);
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            events.Navigate(Dir::Previous);
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            events.Navigate(Dir::Next);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            events.Submit();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            events.Back();
            break;
        case SDL_CONTROLLER_BUTTON_START:
            events.Menu();
            break;
        default:
            break;
    }
}

// Turns the left stick into single focus steps. Past kStickPush the lean becomes 1 or -1, and
// inside kStickRelease it becomes 0; a reading that meets neither test keeps the old lean, so a
// stick trembling near the push limit does not step again and again.
void InputMapper::ControllerAxis(const SDL_ControllerAxisEvent& axis) {
    const bool x = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!x && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    for (auto& c : controllers_) {
        if (c.id != axis.which) continue;
        // Each axis of each controller has its own lean, so a diagonal push steps once per axis
        // and two controllers do not disturb each other.
        int& lean = x ? c.leanX : c.leanY;
        const int v = axis.value;
        int now = lean;
        if (v >= kStickPush)
            now = 1;
        else if (v <= -kStickPush)
            now = -1;
        else if (v > -kStickRelease && v < kStickRelease)
            now = 0;
        // Only a change of lean goes further. A return to the centre is stored without moving the
        // focus and makes the next push count, while a swing straight from -1 to 1 steps at once.
        if (now == lean) return;
        lean = now;
        using Dir = EventSystem::MoveDirection;
        // Stick y grows downwards, as the screen's does.
        if (now != 0)
            EventSystem::Current().Navigate(x ? (now > 0 ? Dir::Right : Dir::Left) : (now > 0 ? Dir::Down : Dir::Up));
        return;
    }
}

}  // namespace engine
