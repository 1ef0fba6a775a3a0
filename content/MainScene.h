#pragma once

namespace content {

// The scene "Main": the room behind the main menu, with the cups waiting on the table.
class MainScene {
public:
    static void Register();
};

}  // namespace content
