#pragma once
#include <string>
#include <string_view>

namespace engine {

// How the program runs: in a window, headless, or to take one screenshot.
struct RunOptions {
    bool headless = false;
    // Game clock multiplier for the loop; maxSpeed steps as fast as the machine goes.
    double speed = 1.0;
    bool maxSpeed = false;
    // Stop after this many frames (negative: no limit).
    long frames = -1;
    // Render the frame at `screenshotAt` seconds of scaled game time to this PNG and exit.
    std::string screenshot;
    double screenshotAt = 0.0;
    // Window size, and the size of screenshots and of the headless canvas.
    int width = 540;
    int height = 960;
    // A font file to use instead of the one the game ships.
    std::string font;
    std::string title = "Last Sip";

    // "--speed" text: a positive number or "max". False, with `error`, otherwise.
    bool ParseSpeed(std::string_view text, std::string* error);
    // "--size" text: "WxH" with both at least 1. False, with `error`, otherwise.
    bool ParseSize(std::string_view text, std::string* error);
};

}  // namespace engine
