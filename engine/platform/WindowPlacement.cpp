/*
 * Chooses the desktop window's box and carries it between runs. Fit sizes and centres a first
 * window, while OnScreen checks a remembered box against the present screens and pulls it inside
 * one. Load and Store move the box and the full-screen flag through Prefs; Load does not check the
 * box, so OnScreen has to judge it before use.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Prefs.h"

namespace engine {

WindowPlacement::Box WindowPlacement::Fit(int wantW, int wantH, const Box& usable) {
    wantW = std::max(wantW, 1);
    wantH = std::max(wantH, 1);
    const int roomW = std::max(1, usable.w * kMaxScreenPercent / 100);
    const int roomH = std::max(1, usable.h * kMaxScreenPercent / 100);
    // With 1920x1080 usable the room is 1728x972; a wanted 1600x1200 is too tall, so it becomes
    // 1296x972 and lands at (312, 54).
    Box b{0, 0, wantW, wantH};
    // The side that runs out of room first sets the size; the other follows the shape.
    if (static_cast<int64_t>(wantW) * roomH > static_cast<int64_t>(roomW) * wantH) {
        if (wantW > roomW) b = {0, 0, roomW, std::max(1, static_cast<int>(std::lround(double(roomW) * wantH / wantW)))};
    } else if (wantH > roomH) {
        b = {0, 0, std::max(1, static_cast<int>(std::lround(double(roomH) * wantW / wantH))), roomH};
    }
    b.x = usable.x + (usable.w - b.w) / 2;
    b.y = usable.y + (usable.h - b.h) / 2;
    return b;
}

std::optional<WindowPlacement::Box> WindowPlacement::OnScreen(const Box& stored, const std::vector<Box>& usable) {
    if (stored.w < kMinSide || stored.h < kMinSide) return std::nullopt;
    for (const Box& u : usable) {
        const bool topOnIt =
            stored.y >= u.y && stored.y < u.y + u.h && stored.x + stored.w > u.x && stored.x < u.x + u.w;
        if (!topOnIt) continue;
        Box b = stored;
        b.w = std::min(b.w, u.w);
        b.h = std::min(b.h, u.h);
        // The size was cut to the area first, so the upper bound is not below the lower one, as
        // std::clamp requires.
        b.x = std::clamp(b.x, u.x, u.x + u.w - b.w);
        b.y = std::clamp(b.y, u.y, u.y + u.h - b.h);
        return b;
    }
    return std::nullopt;
}

std::optional<WindowPlacement::Saved> WindowPlacement::Load() {
    if (!Prefs::HasKey(kKeyWidth) || !Prefs::HasKey(kKeyHeight) || !Prefs::HasKey(kKeyX) || !Prefs::HasKey(kKeyY))
        return std::nullopt;
    Saved s;
    s.box = {Prefs::GetInt(kKeyX), Prefs::GetInt(kKeyY), Prefs::GetInt(kKeyWidth), Prefs::GetInt(kKeyHeight)};
    s.fullscreen = Prefs::GetInt(kKeyFullscreen) == 1;
    return s;
}

void WindowPlacement::Store(const Saved& saved) {
    Prefs::SetInt(kKeyX, saved.box.x);
    Prefs::SetInt(kKeyY, saved.box.y);
    Prefs::SetInt(kKeyWidth, saved.box.w);
    Prefs::SetInt(kKeyHeight, saved.box.h);
    Prefs::SetInt(kKeyFullscreen, saved.fullscreen ? 1 : 0);
    // The five values are saved together, after the last one is set.
    Prefs::Save();
}

}  // namespace engine
