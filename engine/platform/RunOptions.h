#pragma once
#include <cstdint>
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
    // When set, --at counts unscaled seconds from the first log line containing this text
    // (so moments behind a screen that stops the game clock can be reached).
    std::string screenshotAfter;
    // Window size, and the size of screenshots and of the headless canvas.
    int width = 540;
    int height = 960;
    // True when --size asked for the size: the window then opens at it, neither fitted
    // to the screen nor at the size the last run left.
    bool sizeGiven = false;
    // A font file to use instead of the one the game ships.
    std::string font;
    // The window's title and the program's name in messages; the game sets both.
    std::string title;
    std::string program;
    // What draws the window: auto takes a hardware renderer where the machine has one.
    // Screenshots and tests always draw in software.
    enum class Renderer { Auto, Software, Gpu };
    Renderer renderer = Renderer::Auto;

    // The latest --at a screenshot may ask for, in seconds of game time: a whole game is
    // a few minutes, and a later frame would only keep the machine busy.
    static constexpr double kMaxScreenshotAt = 3600.0;
    // --speed bounds: beyond them the loop's clock arithmetic stops meaning anything.
    static constexpr double kMinSpeed = 1e-6;
    static constexpr double kMaxSpeed = 1e6;

    // "--speed" text: a number from kMinSpeed to kMaxSpeed, or "max". False, with
    // `error`, otherwise (and nothing changes).
    bool ParseSpeed(std::string_view text, std::string* error);
    // "--frames" text: a whole number, 0 or more, that fits.
    bool ParseFrames(std::string_view text, std::string* error);
    // "--at" text: seconds of game time from 0 to kMaxScreenshotAt.
    bool ParseAt(std::string_view text, std::string* error);
    // "--seed" text: a whole number from 0 to 2^64 - 1; no sign, no wrapping.
    static bool ParseSeed(std::string_view text, uint64_t& seed, std::string* error);
    // "--size" text: "WxH" with both at least 1. False, with `error`, otherwise.
    bool ParseSize(std::string_view text, std::string* error);
    // "--renderer" text: auto, software or gpu. False, with `error`, otherwise.
    bool ParseRenderer(std::string_view text, std::string* error);
};

}  // namespace engine
