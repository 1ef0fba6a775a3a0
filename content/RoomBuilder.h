#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Mesh;
}

namespace content {

// The room both the menu and the duel are set in: camera, light, back wall and table.
class RoomBuilder {
public:
    static void Build();
    // The lazy Susan the cups stand on: walnut with a brass edge, one unit of radius
    // `radius` and 0.04 thick, centred on its origin.
    static std::shared_ptr<engine::Mesh> Turntable(float radius);
    // A mesh in one colour; `queue` is its material's render queue (the default queue
    // unless given).
    static engine::GameObject& Solid(engine::Transform* parent, const std::string& name,
                                     std::shared_ptr<engine::Mesh> mesh, glm::vec4 color, glm::vec3 pos,
                                     int queue = 2000);
    // The static room is the backdrop, drawn once and kept; the turntable's disc draws
    // after it and before what stands on it.
    static constexpr int kRoomQueue = 1000;
    static constexpr int kTableTopQueue = 1500;
};

}  // namespace content
