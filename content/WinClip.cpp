/*
 * Picks the win video by screen size each time the object is enabled, then gives the clip to the
 * player and the player's picture to the image beside it.
 */
#include "content/WinClip.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace content {

std::string WinClip::PathFor(int screenWidth, int screenHeight) const {
    // The tighter side decides: 1080x1920 gives min(2, 2) = 2 and asks for the large clip, while
    // 1080x1200 gives min(2, 1.25) = 1.25 and stays with the small one.
    const bool big = std::min(screenWidth / 540.f, screenHeight / 960.f) > 1.5f;
    if (big && !engine::ResourceStore::Of(engine::World::Current()).Locate(typeid(engine::VideoClip), large).empty())
        return large;
    return small;
}

void WinClip::OnEnable() {
    auto* player = gameObject().GetComponent<engine::VideoPlayer>();
    if (!player) return;
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    player->clip = engine::Resources::Load<engine::VideoClip>(PathFor(screen.x, screen.y));
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = player->picture();
}

}  // namespace content
