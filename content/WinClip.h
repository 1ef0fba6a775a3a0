#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace content {

// Beside the win clip's player and picture: when the clip is shown, loads the one drawn
// nearest the screen's size (the 1080x1920 one once the 540x960 one would be scaled up
// more than one and a half times, where it is shipped) and gives its picture to the
// image. Loaded then, not when the duel is built: the browser fetches the clip after the
// game has started, and the size may have changed since.
class WinClip : public engine::Behaviour {
    ENGINE_COMPONENT(WinClip)
public:
    std::string small = "Video/Win";
    std::string large = "Video/Win1080";

    // The resource path for a screen of that many device pixels.
    std::string PathFor(int screenWidth, int screenHeight) const;

protected:
    void OnEnable() override;
};

}  // namespace content
