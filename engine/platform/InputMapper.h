#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Turns SDL events into what the game sees: mouse and touch as pointer events at output
// pixel positions for the UI event system; keys and game controllers as its focus moves,
// submit, back, menu and shortcuts; and the window's close, focus, minimise and resize
// events, F11 and Alt+Enter as actions for the loop.
//
// Keys: arrows and Tab (Shift+Tab back) move the focus, Enter and Space submit, Escape
// goes back, digits and letters are shortcuts. Controllers (SDL's game-controller
// mapping, opened as they are plugged in): the d-pad or the left stick moves the focus,
// A submits, B goes back, Start is the menu, the shoulders are Tab and Shift+Tab.
class InputMapper {
public:
    enum class Action { None, Quit, Pause, Resume, Resized, ToggleFullscreen };
    // How far the stick must lean (of 32767) to move the focus, and come back to let go.
    static constexpr int kStickPush = 20000;
    static constexpr int kStickRelease = 12000;

    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Mouse positions come in window units; a high-DPI output has more pixels.
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    // Feeds one event to the current world's event system; says what else the loop must do.
    Action Handle(const SDL_Event& event);

    // An output pixel position for a window position.
    glm::vec2 ToOutput(float x, float y) const;
    // Touches get small pointer ids (0, 1, ...) in the order fingers land; the mouse
    // buttons use the event system's negative ids.
    int FingerPointer(SDL_FingerID finger, bool claim);

    bool paused() const { return paused_; }
    // Before the controller subsystem closes.
    void CloseControllers();
    // Controllers open now.
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    Action PauseState();
    void ReleaseFinger(SDL_FingerID finger);
    Action Key(const SDL_KeyboardEvent& key);
    void ControllerButton(Uint8 button);
    void ControllerAxis(const SDL_ControllerAxisEvent& axis);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);

    struct Controller {
        SDL_GameController* handle = nullptr;
        SDL_JoystickID id = -1;
        // The way the stick leans on each axis: -1, 0 or 1 (moves fire on the change).
        int leanX = 0, leanY = 0;
    };
    std::vector<Controller> controllers_;

    int windowWidth_ = 1, windowHeight_ = 1;
    int outputWidth_ = 1, outputHeight_ = 1;
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    int buttonsDown_ = 0;
    // Slot i holds the finger that has pointer id i.
    std::vector<SDL_FingerID> fingers_;
    std::vector<bool> fingerUsed_;
};

}  // namespace engine
