#pragma once
#include "engine/core/GameObject.h"

namespace content {

// The main menu's host-driven parts: the channel settings with the controls and mail label
// they show, the more-games panel, and the privacy and third-party pages.
class MainMenuHost {
public:
    struct Controls {
        engine::GameObject* privacy = nullptr;
        engine::GameObject* logout = nullptr;
        engine::GameObject* quit = nullptr;
        // Where the host's own buttons go (the menu's "More" sheet); the pages cover the menu.
        engine::Transform* sheet = nullptr;
    };
    // Slots of the sheet's grid of host buttons, two a row, from the top.
    static glm::vec2 SheetSlot(int i);
    static void Build(engine::Transform& menu, const Controls& controls);
    // The pages and the more-games panel cover the menu: draw them over every control.
    static void BringPagesToFront(engine::Transform& menu);
};

}  // namespace content
