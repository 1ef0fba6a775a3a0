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
    static engine::GameObject& Solid(engine::Transform* parent, const std::string& name,
                                     std::shared_ptr<engine::Mesh> mesh, glm::vec4 color, glm::vec3 pos);
};

}  // namespace content
