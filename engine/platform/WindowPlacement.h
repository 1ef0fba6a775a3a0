#pragma once
#include <optional>
#include <vector>

namespace engine {

// Where the desktop window opens: the size the program asks for, shrunk to fit the screen
// it opens on, or where the player left it last time (kept in the preference store).
class WindowPlacement {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    struct Saved {
        Box box;
        bool fullscreen = false;
    };

    // A first window takes at most this many hundredths of the usable height (and width):
    // room for the title bar and the task bar on any screen.
    static constexpr int kMaxScreenPercent = 90;
    // Smaller than this a stored window is not taken back (a broken or hand-edited store).
    static constexpr int kMinSide = 120;

    // The wanted size scaled down, never up, keeping its shape, to fit kMaxScreenPercent of
    // `usable`, centred there.
    static Box Fit(int wantW, int wantH, const Box& usable);
    // The stored window if its top edge is on one of the screens' usable areas (so its
    // title bar can be grabbed), shrunk to that area; nothing when no screen shows it.
    static std::optional<Box> OnScreen(const Box& stored, const std::vector<Box>& usable);

    // The preference keys the window is kept under.
    static constexpr const char* kKeyX = "WindowX";
    static constexpr const char* kKeyY = "WindowY";
    static constexpr const char* kKeyWidth = "WindowWidth";
    static constexpr const char* kKeyHeight = "WindowHeight";
    static constexpr const char* kKeyFullscreen = "WindowFullscreen";
    // The last run's window from the current world's preference store, if it was kept.
    static std::optional<Saved> Load();
    static void Store(const Saved& saved);
};

}  // namespace engine
