#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Turns SDL events into what the game sees: mouse and touch as pointer events at output
// pixel positions for the UI event system, Enter as submit, and the window's close,
// focus, minimise and resize events as actions for the loop.
class InputMapper {
public:
    enum class Action { None, Quit, Pause, Resume, Resized };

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

private:
    Action PauseState();
    void ReleaseFinger(SDL_FingerID finger);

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
